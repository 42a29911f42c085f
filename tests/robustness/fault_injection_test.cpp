// Runs that do not end normally. The procedures take a file that is present
// as the sign that its step succeeded, so whatever stops a program on the
// way must leave every file of the working directory as it was before the
// run, as a normal run leaves it, or (a new output) absent; nothing else,
// no temporary file either.
//
// Each program that creates or replaces a file runs on a small working
// directory under strace: once traced, to count its file system calls, then
// killed at each of them in turn, then with a full disk (ENOSPC) at each of
// its writes in turn. The same runs started with a standard stream closed
// must leave the files of a normal run and end with its status.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "chain.hpp"
#include "program_test.hpp"
#include "scoped_env.hpp"

namespace suite::testing {
namespace {

namespace fs = std::filesystem;
using chain::Files;
using chain::files_of;
using Names = std::vector<std::string>;

// ------------------------------------------------------------ the cases

// Files laid into the working directory: those of a folder of the test
// fixtures or of a demo working directory, all of them when none is named.
struct Folder {
  fs::path path;
  Names names;
};

Folder fixture(const std::string& folder, Names names) {
  return {fs::path(SUITE_FIXTURES) / "integration" / folder, std::move(names)};
}
Folder demo(const std::string& folder, Names names = {}) {
  return {fs::path(SUITE_EXAMPLES) / folder / "files", std::move(names)};
}

struct Step {
  std::string program;
  std::string typed;
  std::vector<std::string> args;
};

struct Case {
  std::string name;
  std::vector<Folder> files;
  std::vector<Step> before;  // normal runs that leave the run's inputs
  Step run;
  Names changes;             // the files a normal run creates, replaces or deletes
  int status = 0;            // of the run when nothing stops it
  // {X, Y}: X may differ from what it was before the run only when Y is
  // complete, as a normal run leaves it.
  std::vector<std::pair<std::string, std::string>> only_after = {};
  // Some report of a run with a full disk names this (typed names with
  // control bytes: their filtered form).
  std::string reported = {};
};

std::ostream& operator<<(std::ostream& os, const Case& c) { return os << c.name; }

// A typed plot-file name with an escape sequence in it (reverse video).
const std::string ESC_NAME = "MO\x1b[7mUTH";
const std::string ESC_NAME_SHOWN = "MO[7mUTH.WPG";

const Names OPEN_BAY = {"IZVOR.AUX", "ADJUST.AUX", "REST.AUX", "DOMAIN.AUX", "SLOJ.AUX"};
const Names CONTINUOUS_FIRST = {"BOUNCON.AUX", "DOMAIN.AUX", "INDCOL.DAT", "ZATON.AUX"};

const std::vector<Case> CASES = {
    {"VASKEL0", {fixture("open-bay", {"IZVOR.AUX"})}, {}, {"VASKEL0", "y\n", {}},
     {"TEMEL1.AUX"}},
    // FLOFLX.AUX new, then TEMEL1.AUX replaced.
    {"VASKEL1", {fixture("open-bay", OPEN_BAY)}, {{"VASKEL0", "y\n", {}}}, {"VASKEL1", "", {}},
     {"FLOFLX.AUX", "TEMEL1.AUX"}},
    {"VASKEL2", {fixture("lagoon", {"IZVOR.AUX", "ADJUST.AUX"})}, {{"VASKEL0", "n\n10.0\n", {}}},
     {"VASKEL2", "", {}}, {"FLOFLX.AUX", "TEMEL1.AUX"}},
    {"BALFLOW_unattended",
     {fixture("open-bay", OPEN_BAY)},
     {{"VASKEL0", "y\n", {}}, {"VASKEL1", "", {}}},
     {"BALFLOW", "\n", {"1"}},
     {"TEMEL2.AUX"}},
    // The abort: the head of DOMAIN.AUX copied to NOVI.BAU, then DOMAIN.AUX
    // deleted; the head must never be nowhere.
    {"BALFLOW_abort",
     {fixture("open-bay", OPEN_BAY)},
     {{"VASKEL0", "y\n", {}}, {"VASKEL1", "", {}}},
     {"BALFLOW", "\ny\n\n", {"0"}},
     {"DOMAIN.AUX", "NOVI.BAU"},
     0,
     {{"DOMAIN.AUX", "NOVI.BAU"}}},
    // First run: the reduced ADJUST.AUX.
    {"DORNAVE_first", {fixture("continuous-input", CONTINUOUS_FIRST)}, {},
     {"DORNAVE", "\n\n", {}}, {"ADJUST.AUX"}},
    // First run without ZATON.AUX: the failure marker, then the pause.
    {"DORNAVE_failure",
     {fixture("continuous-input", {"BOUNCON.AUX", "DOMAIN.AUX", "INDCOL.DAT"})},
     {},
     {"DORNAVE", "\n\n\n", {}},
     {"LOSE.AUX"}},
    // Second run: INFORM3.AUX, and only then ZATON.AUX replaced.
    {"DORNAVE_second",
     {fixture("continuous-input", CONTINUOUS_FIRST),
      fixture("continuous-input", {"IZVOR.AUX", "CENTRE.AUX", "CONFLX.AUX"})},
     {},
     {"DORNAVE", "\n", {}},
     {"INFORM3.AUX", "ZATON.AUX"},
     0,
     {{"ZATON.AUX", "INFORM3.AUX"}}},
    // Deviations from a global field.
    {"KVARNIS", {demo("07-kvarnis")}, {}, {"KVARNIS", "", {}}, {"PRODAT.AUX"}},
    // Two panels; without DRAGA0.AUX, OPASKA.AUX first.
    {"SKELDA8", {fixture("drawings", {"IZVOR.AUX", "DRAGA0.AUX", "DRAGA1.AUX"})}, {},
     {"SKELDA8", "", {}}, {"CRTEZ.AUX"}},
    {"SKELDA8_opaska", {fixture("drawings", {"IZVOR.AUX", "DRAGA1.AUX"})}, {},
     {"SKELDA8", "", {}}, {"CRTEZ.AUX", "OPASKA.AUX"}},
    // The plot files under a typed name with an escape sequence.
    {"KONCRT",
     {demo("10-koncrt")},
     {},
     {"KONCRT", ESC_NAME + "\nn\n0.5\n\n\n\ny\n1 0\n", {}},
     {ESC_NAME + ".WPG"},
     0,
     {},
     ESC_NAME_SHOWN},
    {"STRUCRT",
     {demo("09-strucrt")},
     {},
     {"STRUCRT", "y\n" + ESC_NAME + "\nn\n0.5\nWind-driven gyre\ny\ny\ny\n1 0\n", {}},
     {ESC_NAME + ".WPG"},
     0,
     {},
     ESC_NAME_SHOWN},
    // A shift asked for without PACKAGE.AUX ends the run with the plot file
    // open: it is completed and named at that ordinary end.
    {"KONCRT_no_package",
     {demo("10-koncrt", {"DOPUN2.AUX", "GRANICA.AUX", "IZVOR.AUX", "LEGEND.AUX",
                         "MOSAIC.AUX", "PIER.AUX", "POINT.AUX", "POLUPO.AUX", "TOCKE.AUX"})},
     {},
     {"KONCRT", "MOUTH\nn\n0.5\n\n\n\ny\n", {}},
     {"MOUTH.WPG"}},
    // The keyboard ends with the plot file open: a fatal error of the
    // program's own, after which the records written stay.
    {"KONCRT_keyboard_end", {demo("10-koncrt")}, {}, {"KONCRT", "MOUTH\nn\n0.5\n\n", {}},
     {"MOUTH.WPG"}, 1},
};

// ------------------------------------------------------------ the runs

// The calls at which a run is killed: those that open, write, name, sync,
// close or remove files.
const Names FILE_CALLS = {"open",   "openat",   "creat",     "write",  "close",
                          "fsync",  "fdatasync", "ftruncate", "fchmod", "link",
                          "linkat", "rename",   "renameat",  "renameat2", "unlink",
                          "unlinkat"};

std::string joined(const Names& names) {
  std::string s;
  for (const std::string& n : names) s += (s.empty() ? "" : ",") + n;
  return s;
}

fs::path strace_path() {
  const char* path = std::getenv("PATH");
  std::istringstream dirs(path != nullptr ? path : "/usr/bin:/bin");
  std::string dir;
  while (std::getline(dirs, dir, ':'))
    if (!dir.empty() && ::access((fs::path(dir) / "strace").c_str(), X_OK) == 0)
      return fs::path(dir) / "strace";
  return {};
}

// Found on the PATH of the test run, before the cases take PATH away.
const fs::path STRACE = strace_path();

// The program's command line with strace and its options in front. The
// leak checker of a sanitizer build cannot work under a tracer: it is off.
std::vector<std::string> under_strace(const Step& step, const Names& options) {
  const char* asan = std::getenv("ASAN_OPTIONS");
  std::vector<std::string> argv = {
      STRACE.string(), "-f", "-qq", "-E",
      "ASAN_OPTIONS=" + std::string(asan != nullptr ? asan : "") + ":detect_leaks=0"};
  argv.insert(argv.end(), options.begin(), options.end());
  argv.push_back(program_path(step.program).string());
  argv.insert(argv.end(), step.args.begin(), step.args.end());
  return argv;
}

void lay_out(const WorkDir& dir, const Files& files) {
  for (const auto& [name, bytes] : files) dir.put(name, bytes);
}

// The working directory of the case just before its run.
Files prepared(const Case& c) {
  WorkDir dir;
  for (const Folder& folder : c.files) {
    Names names = folder.names;
    if (names.empty())
      for (const auto& e : fs::directory_iterator(folder.path))
        names.push_back(e.path().filename().string());
    for (const std::string& name : names) {
      std::ifstream in(folder.path / name, std::ios::binary);
      std::ostringstream bytes;
      bytes << in.rdbuf();
      dir.put(name, bytes.str());
    }
  }
  for (const Step& s : c.before) {
    const RunResult r = run_program(s.program, dir, s.typed, s.args, 20);
    EXPECT_EQ(r.status, 0) << s.program << " before the run: " << r.err;
  }
  return files_of(dir);
}

// A name or text with its control bytes shown as \xNN.
std::string shown(const std::string& text) {
  static const char* hex = "0123456789abcdef";
  std::string s;
  for (char ch : text) {
    auto b = static_cast<unsigned char>(ch);
    if (b < 0x20 || b == 0x7f) s += std::string("\\x") + hex[b >> 4] + hex[b & 15];
    else s += ch;
  }
  return s;
}

// Where a file's bytes part from those of a normal run.
std::string difference(const std::string& got, const std::string& normal) {
  std::size_t at = 0;
  while (at < got.size() && at < normal.size() && got[at] == normal[at]) ++at;
  return " has " + std::to_string(got.size()) + " bytes, not " + std::to_string(normal.size()) +
         "; from byte " + std::to_string(at) + " it reads \"" + shown(got.substr(at, 40)) +
         "\", not \"" + shown(normal.substr(at, 40)) + "\"";
}

// What the traced normal run did: how often it made each call (in its
// busiest process), and for each write of the program itself whether it
// went to a file of the working directory.
struct Trace {
  std::map<std::string, int> calls;
  std::vector<bool> file_writes;
};

Trace traced_run(const Case& c, const Files& start) {
  WorkDir dir;
  lay_out(dir, start);
  const fs::path log = dir.path().string() + ".trace";
  const RunResult r = run_command(
      under_strace(c.run, {"-y", "-o", log.string(), "-e", "trace=" + joined(FILE_CALLS)}),
      dir, Launch{c.run.typed, {}, 60});
  EXPECT_EQ(r.status, c.status) << "traced run: " << r.err;

  Trace t;
  std::map<std::pair<std::string, std::string>, int> per_process;
  const std::string inside = fs::canonical(dir.path()).string() + "/";
  std::string program_pid;
  std::ifstream in(log);
  std::string line;
  while (std::getline(in, line)) {
    // "PID call(args) = result", the PID padded with blanks; resumed
    // halves and exit notes are no calls.
    const std::size_t blank = line.find(' ');
    const std::size_t start = line.find_first_not_of(' ', blank);
    const std::size_t paren = line.find('(');
    if (start == std::string::npos || paren == std::string::npos || paren < start) continue;
    const std::string pid = line.substr(0, blank);
    const std::string call = line.substr(start, paren - start);
    if (call.empty() || call.find_first_of(" <+-") != std::string::npos) continue;
    if (program_pid.empty()) program_pid = pid;
    const int n = ++per_process[{pid, call}];
    t.calls[call] = std::max(t.calls[call], n);
    if (call == "write" && pid == program_pid) {
      // write(FD</path/of/the/file>, ...
      const std::size_t lt = line.find('<', paren);
      t.file_writes.push_back(lt != std::string::npos &&
                              line.compare(lt + 1, inside.size(), inside) == 0);
    }
  }
  fs::remove(log);
  return t;
}

// The hidden name under which a replacement of the file waits for the
// rename that puts it in place: "." NAME ".new-" and six characters.
bool waiting_replacement(const std::string& hidden, const std::string& name) {
  const std::string head = "." + name + ".new-";
  return hidden.size() == head.size() + 6 && hidden.compare(0, head.size(), head) == 0;
}

// Whether the directory after a stopped run holds only what it may; else
// what is wrong. No sequence of calls puts a new file over an existing one
// without a name of its own for one call: a run killed at the rename of a
// replacement may leave that complete replacement under its hidden name,
// with the old file in place.
std::string wrong_files(const Case& c, const Files& before, const Files& normal,
                        const Files& left, bool killed_at_rename) {
  std::string wrong;
  auto as_before = [&](const std::string& name) {
    const auto b = before.find(name);
    const auto l = left.find(name);
    if (b == before.end() || l == left.end()) return b == before.end() && l == left.end();
    return b->second == l->second;
  };
  auto as_normal = [&](const std::string& name) {
    const auto n = normal.find(name);
    const auto l = left.find(name);
    if (n == normal.end() || l == left.end()) return n == normal.end() && l == left.end();
    return n->second == l->second;
  };
  auto complete_replacement = [&](const std::string& hidden, const std::string& bytes) {
    for (const auto& [name, old] : before)
      if (waiting_replacement(hidden, name) && as_before(name) && normal.count(name) != 0 &&
          normal.at(name) == bytes)
        return true;
    return false;
  };
  for (const auto& [name, bytes] : left) {
    if (as_before(name) || as_normal(name)) continue;
    if (killed_at_rename && complete_replacement(name, bytes)) continue;
    if (before.count(name) == 0 && normal.count(name) == 0)
      wrong += " " + shown(name) + " is left over;";
    else
      wrong += " " + shown(name) + " is cut or changed (" + std::to_string(bytes.size()) +
               " bytes);";
  }
  for (const auto& [name, bytes] : before)
    if (left.count(name) == 0 && !as_normal(name)) wrong += " " + shown(name) + " is lost;";
  for (const auto& [x, y] : c.only_after)
    if (!as_before(x) && !as_normal(y))
      wrong += " " + x + " changed before " + y + " was complete;";
  return wrong;
}

class Robustness : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    if (STRACE.empty()) GTEST_FAIL() << "strace is not installed (make deps installs it)";
    before_ = prepared(GetParam());
    WorkDir dir;
    lay_out(dir, before_);
    const RunResult r = run_program(GetParam().run.program, dir, GetParam().run.typed,
                                    GetParam().run.args, 20);
    ASSERT_EQ(r.status, GetParam().status) << r.err;
    normal_ = files_of(dir);
    Names changed;
    for (const auto& [name, bytes] : before_)
      if (normal_.count(name) == 0 || normal_.at(name) != bytes) changed.push_back(name);
    for (const auto& [name, bytes] : normal_)
      if (before_.count(name) == 0) changed.push_back(name);
    std::sort(changed.begin(), changed.end());
    Names expected = GetParam().changes;
    std::sort(expected.begin(), expected.end());
    ASSERT_EQ(changed, expected) << "the files a normal run changes";
  }

  // The runs of KONCRT and STRUCRT that shift the legend find no command
  // interpreter and no PRESKO.EXE: one that the environment of the test run
  // names would be started, and traced, too.
  WorkDir no_programs_;
  ScopedEnv no_interpreter_{"COMSPEC", std::nullopt};
  ScopedEnv no_search_{"PATH", no_programs_.path().string()};
  Files before_;  // the working directory before the run
  Files normal_;  // and after a normal run
};

TEST_P(Robustness, KilledOrOutOfRoomAnywhereLeavesWholeFilesOnly) {
  const Case& c = GetParam();
  const Trace trace = traced_run(c, before_);
  ASSERT_GT(trace.calls.count("write"), 0u);

  std::vector<std::string> failures;
  bool reported = c.reported.empty();
  auto stopped_run = [&](const std::string& how, const std::string& inject,
                         bool file_write) {
    WorkDir dir;
    lay_out(dir, before_);
    const RunResult r = run_command(under_strace(c.run, {"-o", "/dev/null", "-e", inject}), dir,
                                    Launch{c.run.typed, {}, 20});
    std::string wrong =
        wrong_files(c, before_, normal_, files_of(dir), inject.rfind("inject=rename", 0) == 0);
    if (file_write && r.status != 1) wrong += " status " + std::to_string(r.status) + ", not 1;";
    if (file_write && r.err.find("fatal error") == std::string::npos)
      wrong += " no fatal report;";
    if (r.err.find('\x1b') != std::string::npos)
      wrong += " an escape byte on standard error: " + shown(r.err) + ";";
    if (!c.reported.empty() && r.err.find(c.reported) != std::string::npos) reported = true;
    if (!wrong.empty()) failures.push_back(how + ":" + wrong);
  };

  for (const auto& [call, count] : trace.calls)
    for (int n = 1; n <= count; ++n)
      stopped_run("killed at " + call + " " + std::to_string(n),
                  "inject=" + call + ":signal=KILL:when=" + std::to_string(n), false);
  for (int n = 1; n <= trace.calls.at("write"); ++n) {
    const bool file_write =
        static_cast<std::size_t>(n) <= trace.file_writes.size() && trace.file_writes[n - 1];
    stopped_run("no room at write " + std::to_string(n) + (file_write ? " (a file)" : ""),
                "inject=write:error=ENOSPC:when=" + std::to_string(n), file_write);
  }

  std::string all;
  for (std::size_t k = 0; k < failures.size() && k < 20; ++k) all += "\n  " + failures[k];
  EXPECT_TRUE(failures.empty()) << failures.size() << " runs leave what they may not:" << all;
  EXPECT_TRUE(reported) << "no report of a full disk names " << shown(c.reported);
}

TEST_P(Robustness, StartedWithAStandardStreamClosedLeavesTheFilesOfANormalRun) {
  const Case& c = GetParam();
  std::vector<int> streams = {1, 2};
  if (c.run.typed.empty()) streams.insert(streams.begin(), 0);
  for (int closed : streams) {
    SCOPED_TRACE("standard stream " + std::to_string(closed) + " closed");
    WorkDir dir;
    lay_out(dir, before_);
    std::vector<std::string> argv = {program_path(c.run.program).string()};
    argv.insert(argv.end(), c.run.args.begin(), c.run.args.end());
    const RunResult r = run_command(argv, dir, Launch{c.run.typed, {closed}, 20});
    EXPECT_EQ(r.status, c.status);
    const Files left = files_of(dir);
    for (const auto& [name, bytes] : left)
      if (normal_.count(name) == 0) ADD_FAILURE() << shown(name) << " is left over";
    for (const auto& [name, bytes] : normal_) {
      const auto l = left.find(name);
      if (l == left.end()) ADD_FAILURE() << shown(name) << " is missing";
      else if (l->second != bytes) ADD_FAILURE() << shown(name) << difference(l->second, bytes);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Programs, Robustness, ::testing::ValuesIn(CASES),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           return info.param.name;
                         });

}  // namespace
}  // namespace suite::testing
