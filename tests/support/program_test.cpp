/*
 * Gives tests a temporary working directory and runs a command in it as a child process, returning
 * its exit status and what it wrote to standard output and standard error. Input is written to a
 * file before the fork, and output is read back from files after the child has been reaped, so no
 * pipe can fill up and stall either side. Missing files and overlong runs are recorded as test
 * failures while the calling test goes on.
 */
#include "program_test.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;

namespace suite::testing {

std::string crlf(std::initializer_list<std::string_view> lines) {
  std::string s;
  for (auto l : lines) {
    s += l;
    s += "\r\n";
  }
  return s;
}

std::string crlf(const std::vector<std::string>& lines) {
  std::string s;
  for (const auto& l : lines) {
    s += l;
    s += "\r\n";
  }
  return s;
}

static std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

WorkDir::WorkDir() {
  std::string tmpl = (fs::temp_directory_path() / "suite-test-XXXXXX").string();
  // mkdtemp writes the chosen name over the X's in place, so it gets a writable copy ending in a
  // null byte.
  std::vector<char> buf(tmpl.begin(), tmpl.end());
  buf.push_back('\0');
  char* made = mkdtemp(buf.data());
  if (made == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = made;
}

WorkDir::~WorkDir() {
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ec;
  fs::remove_all(path_, ec);
}

void WorkDir::put(const std::string& name, std::string_view bytes) const {
  std::ofstream out(path_ / name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void WorkDir::put_fixture(const std::string& name, const std::string& fixture) const {
  put(name, read_fixture(fixture));
}

std::string WorkDir::get(const std::string& name) const {
  if (!has(name)) {
    // This failure does not stop the test: the caller continues with an empty string.
    ADD_FAILURE() << "expected file " << name << " in the working directory";
    return {};
  }
  return slurp(path_ / name);
}

bool WorkDir::has(const std::string& name) const {
  return fs::exists(path_ / name);
}

std::vector<std::string> WorkDir::names() const {
  std::vector<std::string> v;
  for (const auto& e : fs::directory_iterator(path_)) v.push_back(e.path().filename().string());
  // Directory iteration has no specified order; sorting makes the lists comparable.
  std::sort(v.begin(), v.end());
  return v;
}

fs::path program_path(const std::string& program) {
  return fs::path(SUITE_BIN_DIR) / program;
}

std::string read_fixture(const std::string& fixture) {
  fs::path p = fs::path(SUITE_FIXTURES) / fixture;
  if (!fs::exists(p)) {
    ADD_FAILURE() << "missing fixture " << p;
    return {};
  }
  return slurp(p);
}

RunResult run_program(const std::string& program, const WorkDir& dir,
                      std::string_view input, const std::vector<std::string>& args,
                      int timeout_s) {
  std::vector<std::string> argv = {program_path(program).string()};
  argv.insert(argv.end(), args.begin(), args.end());
  return run_command(argv, dir, Launch{input, {}, timeout_s});
}

RunResult run_command(const std::vector<std::string>& argv, const WorkDir& dir,
                      const Launch& launch) {
  RunResult r;
  // The redirections live beside the working directory, not in it.
  fs::path in_path = dir.path().string() + ".stdin";
  fs::path out_path = dir.path().string() + ".stdout";
  fs::path err_path = dir.path().string() + ".stderr";
  {
    // The inner scope closes the stream, which flushes the input to disk before the child opens
    // it.
    std::ofstream f(in_path, std::ios::binary);
    f.write(launch.input.data(), static_cast<std::streamsize>(launch.input.size()));
  }
  std::vector<char*> args;
  // These pointers refer to the strings in argv, which must stay unchanged until execv.
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = fork();
  if (pid == 0) {
    // As a shell starts a job: a group of its own, so that a signal sent to
    // the group reaches the command and its children and nothing of the test
    // run, and a run past its time goes with its children; the interrupt
    // keys with their default dispositions.
    setpgid(0, 0);
    signal(SIGINT, SIG_DFL);
    signal(SIGQUIT, SIG_DFL);
    // _exit skips the exit handlers and stdio buffers copied from the test process, which would
    // otherwise run or be flushed twice.
    if (chdir(dir.path().c_str()) != 0) _exit(126);
    int in = open(in_path.c_str(), O_RDONLY);
    int out = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    close(in);
    close(out);
    close(err);
    // Closing comes after the dup2 calls, which would open the stream again. The output files
    // already exist by then, so a closed stream reads back as empty.
    for (int fd : launch.closed) close(fd);
    // execv does not search PATH and returns only on failure; a relative path would be resolved
    // from the new working directory.
    execv(args[0], args.data());
    _exit(127);
  }
  int status = 0;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(launch.timeout_s);
  for (;;) {
    // WNOHANG returns at once while the child is running, which lets the loop check the deadline.
    pid_t w = waitpid(pid, &status, WNOHANG);
    if (w == pid) break;
    if (std::chrono::steady_clock::now() > deadline) {
      // The negative pid addresses the whole process group. The blocking wait then reaps the
      // child, and SIGKILL (9) gives status 128 + 9 = 137.
      kill(-pid, SIGKILL);
      waitpid(pid, &status, 0);
      ADD_FAILURE() << argv[0] << " did not end within " << launch.timeout_s << " s";
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  if (WIFEXITED(status)) r.status = WEXITSTATUS(status);
  else if (WIFSIGNALED(status)) r.status = 128 + WTERMSIG(status);
  r.out = slurp(out_path);
  r.err = slurp(err_path);
  // These files lie outside the working directory, so the WorkDir destructor would not remove
  // them.
  fs::remove(in_path);
  fs::remove(out_path);
  fs::remove(err_path);
  return r;
}

}  // namespace suite::testing
