// Program tests: the real binary in a fresh temporary working directory,
// answers on standard input, files and console compared byte for byte.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace suite::testing {

// Joins lines with CR LF after each, as the programs write records.
std::string crlf(std::initializer_list<std::string_view> lines);
std::string crlf(const std::vector<std::string>& lines);

// A fresh temporary directory, removed when the object goes.
class WorkDir {
 public:
  WorkDir();
  ~WorkDir();
  WorkDir(const WorkDir&) = delete;
  WorkDir& operator=(const WorkDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  void put(const std::string& name, std::string_view bytes) const;
  // Copies a fixture (relative to tests/fixtures) under the given name.
  void put_fixture(const std::string& name, const std::string& fixture) const;
  std::string get(const std::string& name) const;  // fails the test if absent
  bool has(const std::string& name) const;
  std::vector<std::string> names() const;  // sorted file names

 private:
  std::filesystem::path path_;
};

struct RunResult {
  int status = -1;   // exit status; 128+signal when killed
  std::string out;   // everything written to standard output
  std::string err;   // everything written to standard error
};

// Runs bin/<program> in the directory with the given standard input and
// arguments; a run longer than timeout_s seconds is killed (status 137).
RunResult run_program(const std::string& program, const WorkDir& dir,
                      std::string_view input = {},
                      const std::vector<std::string>& args = {},
                      int timeout_s = 30);

// How run_command starts the command.
struct Launch {
  std::string_view input;          // standard input
  std::vector<int> closed;         // standard streams (0, 1, 2) closed at start
  int timeout_s = 30;              // then the command and its children are killed
};

// Runs the command (argv[0] a path, e.g. a wrapper such as strace in front of
// a program) in the directory as run_program runs a program: as the leader
// of a process group of its own, with SIGINT and SIGQUIT at their defaults.
// What a closed stream would have received is empty in the result.
RunResult run_command(const std::vector<std::string>& argv, const WorkDir& dir,
                      const Launch& launch = {});

// Path of a built program and the contents of a fixture file.
std::filesystem::path program_path(const std::string& program);
std::string read_fixture(const std::string& fixture);

}  // namespace suite::testing
