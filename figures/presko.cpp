#include "presko.hpp"

#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>

#include <cerrno>

#include "console.hpp"

extern char** environ;

namespace suite::figures {

void run_and_wait(const std::vector<std::string>& argv) {
  if (argv.empty()) return;
  // What the user has seen so far must stand before what the program shows.
  flush_console();
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  if (::posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0)
    return;  // not started: nothing to wait for
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
}

void run_presko(std::string_view argument) {
  run_and_wait({std::string(PRESKO_PROGRAM), std::string(argument)});
}

}  // namespace suite::figures
