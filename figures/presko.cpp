#include "presko.hpp"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <optional>

#include "console.hpp"

extern char** environ;

namespace suite::figures {

namespace {

// The file of the program to start: the first absolute directory of PATH
// (the system's default search path when PATH is not set) that holds an
// executable regular file of that name. Empty, "." and other relative
// entries are passed over: they name the working directory or one below
// it, where the files of the run lie, not a place programs come from.
std::optional<std::string> find_on_path(const std::string& program) {
  std::string path;
  if (const char* p = std::getenv("PATH")) {
    path = p;
  } else {
    const std::size_t n = ::confstr(_CS_PATH, nullptr, 0);
    if (n > 0) {
      path.assign(n, '\0');
      ::confstr(_CS_PATH, path.data(), n);
      path.resize(n - 1);
    }
  }
  for (std::size_t start = 0; start <= path.size();) {
    std::size_t end = path.find(':', start);
    if (end == std::string::npos) end = path.size();
    const std::string dir = path.substr(start, end - start);
    start = end + 1;
    if (dir.empty() || dir.front() != '/') continue;
    const std::string file = dir.back() == '/' ? dir + program : dir + "/" + program;
    struct stat st {};
    if (::stat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
        ::access(file.c_str(), X_OK) == 0)
      return file;
  }
  return std::nullopt;
}

}  // namespace

void run_and_wait(const std::vector<std::string>& argv) {
  if (argv.empty()) return;
  // What the user has seen so far must stand before what the program shows.
  flush_console();
  const std::optional<std::string> file = find_on_path(argv[0]);
  if (!file) return;  // not found: nothing to start
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  if (::posix_spawn(&pid, file->c_str(), nullptr, nullptr, args.data(), environ) != 0)
    return;  // not started: nothing to wait for
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
}

void run_presko(std::string_view argument) {
  run_and_wait({std::string(PRESKO_PROGRAM), std::string(argument)});
}

}  // namespace suite::figures
