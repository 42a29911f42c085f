#include "presko.hpp"

#include <signal.h>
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

// The command interpreter: the file that COMSPEC names when it is an
// absolute path (whether or not it can be started), else command.com from
// PATH. A relative or empty COMSPEC would be looked up from the working
// directory and counts as unset.
std::optional<std::string> command_interpreter() {
  const char* comspec = std::getenv("COMSPEC");
  if (comspec != nullptr && comspec[0] == '/') return std::string(comspec);
  return find_on_path("command.com");
}

bool ignored(const struct sigaction& action) {
  return (action.sa_flags & SA_SIGINFO) == 0 && action.sa_handler == SIG_IGN;
}

// Starts the file with the argument vector and waits until it ends. SIGINT
// and SIGQUIT are ignored meanwhile, as system() does: the interrupt keys
// reach every process of the terminal's foreground group, and must end the
// child only. The child gets back the dispositions the caller had, and only
// descriptors 0 to 2, whether or not the caller's files close on exec.
void start_and_wait(const std::string& file, const std::vector<std::string>& argv) {
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);

  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  ::sigemptyset(&ignore.sa_mask);
  struct sigaction old_int {}, old_quit {};
  ::sigaction(SIGINT, &ignore, &old_int);
  ::sigaction(SIGQUIT, &ignore, &old_quit);

  sigset_t restored;
  ::sigemptyset(&restored);
  if (!ignored(old_int)) ::sigaddset(&restored, SIGINT);
  if (!ignored(old_quit)) ::sigaddset(&restored, SIGQUIT);
  posix_spawnattr_t attr;
  ::posix_spawnattr_init(&attr);
  ::posix_spawnattr_setsigdefault(&attr, &restored);
  ::posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF);
  posix_spawn_file_actions_t actions;
  ::posix_spawn_file_actions_init(&actions);
  ::posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);

  pid_t pid = 0;
  const int started =
      ::posix_spawn(&pid, file.c_str(), &actions, &attr, args.data(), environ);
  ::posix_spawn_file_actions_destroy(&actions);
  ::posix_spawnattr_destroy(&attr);
  if (started == 0) {  // else not started: nothing to wait for
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }

  ::sigaction(SIGINT, &old_int, nullptr);
  ::sigaction(SIGQUIT, &old_quit, nullptr);
}

}  // namespace

void run_and_wait(const std::vector<std::string>& argv) {
  if (argv.empty()) return;
  // What the user has seen so far must stand before what the program shows.
  flush_console();
  if (const std::optional<std::string> interpreter = command_interpreter()) {
    std::string line = argv[0];
    for (std::size_t i = 1; i < argv.size(); ++i) line += " " + argv[i];
    start_and_wait(*interpreter, {*interpreter, std::string(INTERPRETER_RUN), line});
    return;
  }
  // No interpreter: the program itself, the platform's last stand-in.
  if (const std::optional<std::string> file = find_on_path(argv[0]))
    start_and_wait(*file, argv);
}

void run_presko(std::string_view argument) {
  run_and_wait({std::string(PRESKO_PROGRAM), std::string(argument)});
}

}  // namespace suite::figures
