// The legend's place, the shift dialogue and the start of PRESKO.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "figure_test_support.hpp"
#include "legend_shift.hpp"
#include "presko.hpp"
#include "scoped_env.hpp"
#include "virtual_screen.hpp"

namespace suite::figures {
namespace {

using suite::testing::CapturedConsole;
using test::InWorkDir;

// A Fortran format used as the prompt: the slash gives an empty line, the first blank of the text
// is carriage control and is not shown, and $ keeps the cursor on the line.
const char* PROMPT = "(/,' ENTER the value of n1 and n2: ',$)";
const std::string QUESTION = "\r\nDo you wish to shift LEGEND? (Y/N): ";
const std::string ASKED = QUESTION + "\r\n\r\n\r\nENTER the value of n1 and n2: ";

struct Shifted {
  LegendPlace place;
  int calls = 0;
  std::string out;
};

// NROWS = 30, NCOLS = 20: unshifted at (25, 15.2) with RLEG = 0.8.
Shifted shift(const std::string& typed, float HC = 0.4f) {
  // The grid must be set before the dialogue runs, because the unshifted place is computed from
  // NROWS and NCOLS.
  test::set_grid(30, 20);
  CapturedConsole cc(typed);
  Shifted s;
  s.place = legend_shift_dialogue(
      HC,
      [&] {
        // Stands in for starting the program: the callback only counts, so a test can tell whether
        // and how often the dialogue asked for it.
        ++s.calls;
        return std::optional<std::string>();
      },
      PROMPT);
  s.out = cc.output();
  return s;
}

TEST(LegendShift, UnshiftedPlace) {
  test::set_grid(30, 20);
  const LegendPlace p = unshifted_legend();
  // The expected values repeat the float arithmetic because EXPECT_EQ compares exactly; a decimal
  // literal such as 15.2f could differ in the last bit.
  EXPECT_EQ(p.XLEG, 0.8f * 30.0f + 1.0f);
  EXPECT_EQ(p.YLEG, 0.8f * 19.0f);
  EXPECT_EQ(p.RLEG, 0.8f * 30.0f / 30.0f);
  EXPECT_EQ(format_fixed(p.XLEG, 6, 2), " 25.00");
  EXPECT_EQ(format_fixed(p.YLEG, 6, 2), " 15.20");
}

TEST(LegendShift, OnlyYesShiftsAndStartsTheProgram) {
  // An empty line means no here, and so does " y": the answer is judged by its first character,
  // blanks included.
  for (const char* typed : {"n\n", "\n", "x\n", " y\n"}) {
    const Shifted s = shift(typed);
    EXPECT_EQ(s.calls, 0) << typed;
    EXPECT_EQ(s.out, QUESTION) << typed;
    EXPECT_EQ(s.place.XLEG, unshifted_legend().XLEG);
    EXPECT_EQ(s.place.YLEG, unshifted_legend().YLEG);
  }
  // "yes" passes on its first letter. The last case spreads the two numbers over lines with an
  // empty one before them, and the prompt still appears just once.
  for (const char* typed : {"y\n0 0\n", "Y\n0,0\n", "yes\n\n0\n0\n"}) {
    const Shifted s = shift(typed);
    EXPECT_EQ(s.calls, 1) << typed;
    EXPECT_EQ(s.out, ASKED) << typed;
  }
}

TEST(LegendShift, ShiftRules) {
  struct C { const char* typed; float HC; float x; float y; };
  const LegendPlace u = [] { test::set_grid(30, 20); return unshifted_legend(); }();
  // N1 = 3, N2 = 2 takes the legend from (25, 15.2) to (27.4, 13.6). A negative N1 ignores the
  // unshifted X and gives -0.8 - 25*HC, so HC = 1 puts it at -25.8.
  const C cases[] = {
      {"y\n3 2\n", 0.4f, u.XLEG + 0.8f * 3.0f, u.YLEG - 0.8f * 2.0f},  // +2.4, -1.6
      {"y\n0 -4\n", 0.4f, u.XLEG, u.YLEG},                            // N2 counts as 0
      {"y\n-1 0\n", 0.4f, -0.8f - 25.0f * 0.4f, u.YLEG},              // -10.8
      {"y\n-1 0\n", 1.0f, -0.8f - 25.0f, u.YLEG},
  };
  for (const C& c : cases) {
    const Shifted s = shift(c.typed, c.HC);
    EXPECT_EQ(s.place.XLEG, c.x) << c.typed;
    EXPECT_EQ(s.place.YLEG, c.y) << c.typed;
    EXPECT_EQ(s.place.RLEG, u.RLEG);
  }
  EXPECT_EQ(format_fixed(shift("y\n-1 0\n").place.XLEG, 6, 2), "-10.80");
}

TEST(LegendShift, NumbersThatAreNotWholeAreFatal) {
  // A fatal error ends the process with status 1, so the dialogue runs in a child to keep the test
  // program alive.
  auto r = suite::testing::run_in_child([] { shift("y\n1.5 2\n"); });
  EXPECT_EQ(r.status, 1);
}

// ----------------------------------------------------------- PRESKO

using suite::testing::ScopedEnv;

// A directory on PATH holding a PRESKO.EXE that records its arguments in
// the working directory after a pause; no command interpreter.
class PreskoOnPath {
 public:
  // getenv returns null when PATH is unset, and a std::string must not be built from null, hence
  // the empty text.
  PreskoOnPath() : old_path_(std::getenv("PATH") ? std::getenv("PATH") : "") {
    const auto exe = bin_.path() / "PRESKO.EXE";
    // The temporary stream is closed at the end of this statement, so the script is complete
    // before it is made executable and run. It writes the argument count, a colon and the
    // arguments, for example 1:13.
    std::ofstream(exe) << "#!/bin/sh\nsleep 0.2\necho \"$#:$*\" > PRESKO.ARG\n";
    ::chmod(exe.c_str(), 0755);
    ::setenv("PATH", (bin_.path().string() + ":" + old_path_).c_str(), 1);
  }
  ~PreskoOnPath() { ::setenv("PATH", old_path_.c_str(), 1); }

 private:
  ScopedEnv no_interpreter_{"COMSPEC", std::nullopt};
  suite::testing::WorkDir bin_;
  std::string old_path_;
};

TEST(Presko, StartedFromThePathWithItsArgumentAndWaitedFor) {
  PreskoOnPath presko;
  InWorkDir wd;
  run_presko("13");
  // Written after the pause: the call came back only once PRESKO had ended.
  EXPECT_EQ(wd.dir().get("PRESKO.ARG"), "1:13\n");
}

TEST(Presko, MissingOrFailingGoesUnnoticed) {
  ScopedEnv no_interpreter("COMSPEC", std::nullopt);
  {
    InWorkDir wd;
    run_presko("13");
    EXPECT_EQ(wd.dir().names(), (std::vector<std::string>{}));
  }
  {
    suite::testing::WorkDir bin;
    std::ofstream(bin.path() / "PRESKO.EXE") << "#!/bin/sh\nexit 3\n";
    ::chmod((bin.path() / "PRESKO.EXE").c_str(), 0755);
    const std::string old = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", (bin.path().string() + ":" + old).c_str(), 1);
    run_presko("06");
    ::setenv("PATH", old.c_str(), 1);
  }
  run_and_wait({});
}

TEST(Presko, NotTakenFromTheWorkingDirectory) {
  ScopedEnv no_interpreter("COMSPEC", std::nullopt);
  InWorkDir wd;
  wd.dir().put("PRESKO.EXE", "#!/bin/sh\necho ran > PRESKO.ARG\n");
  ::chmod((wd.dir().path() / "PRESKO.EXE").c_str(), 0755);
  run_presko("13");
  EXPECT_FALSE(wd.dir().has("PRESKO.ARG"));
}

TEST(Presko, NotTakenFromTheWorkingDirectoryWhateverPathSays) {
  // Empty, "." and relative entries of PATH all name the working directory
  // or one below it; only the absolute entries are searched.
  PreskoOnPath presko;  // an absolute directory holding the real one
  // PATH is surely set here, since the PreskoOnPath object above has just written it.
  const std::string with_real = std::getenv("PATH");
  InWorkDir wd;
  const char* script = "#!/bin/sh\necho ran > LOCAL.RAN\n";
  wd.dir().put("PRESKO.EXE", script);
  ::chmod((wd.dir().path() / "PRESKO.EXE").c_str(), 0755);
  std::filesystem::create_directory(wd.dir().path() / "bin");
  wd.dir().put("bin/PRESKO.EXE", script);
  ::chmod((wd.dir().path() / "bin" / "PRESKO.EXE").c_str(), 0755);
  for (const std::string& front : {std::string(":"), std::string(".:"),
                                   std::string("bin:"), std::string("::./bin:")}) {
    ::setenv("PATH", (front + with_real).c_str(), 1);
    run_presko("13");
    EXPECT_FALSE(wd.dir().has("LOCAL.RAN")) << front;
    EXPECT_EQ(wd.dir().get("PRESKO.ARG"), "1:13\n") << front;
    // Removing the record makes the next pass prove its own run; a file left from this one would
    // satisfy the check again.
    std::filesystem::remove(wd.dir().path() / "PRESKO.ARG");
  }
  ::setenv("PATH", (with_real + ":").c_str(), 1);  // a trailing empty entry
  run_presko("13");
  EXPECT_FALSE(wd.dir().has("LOCAL.RAN"));
  EXPECT_EQ(wd.dir().get("PRESKO.ARG"), "1:13\n");
  ::setenv("PATH", with_real.c_str(), 1);
}

TEST(Presko, ArgumentIsOneWordNeverAShellLine) {
  PreskoOnPath presko;
  InWorkDir wd;
  run_presko("13; echo x > INJECTED");
  // The count of 1 shows that the blanks and the semicolon did not split the argument.
  EXPECT_EQ(wd.dir().get("PRESKO.ARG"), "1:13; echo x > INJECTED\n");
  EXPECT_FALSE(wd.dir().has("INJECTED"));
}


// ------------------------------------------- how the command is found

// A stand-in that appends its name and its arguments, each in brackets,
// as one line to RAN.LOG in the working directory. It needs nothing from
// PATH, which the tests below set to their own directories only.
void put_stand_in(const std::filesystem::path& file, const std::string& name) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file) << "#!/bin/sh\n{ printf '%s' '" << name
                      << "'; for a in \"$@\"; do printf ' [%s]' \"$a\"; done; echo; }"
                         " >> RAN.LOG\n";
  ::chmod(file.c_str(), 0755);
}

// What the stand-ins logged, and a clean log for the next case.
std::string take_log(const InWorkDir& wd) {
  if (!wd.dir().has("RAN.LOG")) return "";
  const std::string log = wd.dir().get("RAN.LOG");
  std::filesystem::remove(wd.dir().path() / "RAN.LOG");
  return log;
}

TEST(Presko, InterpreterFirstThenCommandComThenPreskoItself) {
  InWorkDir wd;
  const suite::testing::WorkDir tools;
  const auto shell = tools.path() / "shell" / "SHELL.EXE";
  const std::string dos = (tools.path() / "dos").string();
  const std::string dos2 = (tools.path() / "dos2").string();
  const std::string suite = (tools.path() / "suite").string();
  put_stand_in(shell, "SHELL.EXE");
  put_stand_in(dos + "/command.com", "command.com");
  put_stand_in(dos2 + "/command.com", "later command.com");
  put_stand_in(suite + "/PRESKO.EXE", "PRESKO.EXE");
  // What a relative COMSPEC would name.
  put_stand_in(wd.dir().path() / "SHELL.EXE", "working-directory SHELL.EXE");

  struct C {
    const char* what;
    std::optional<std::string> comspec;
    std::string path;
    const char* ran;
  };
  const C cases[] = {
      {"COMSPEC names the interpreter", shell.string(), dos + ":" + suite,
       "SHELL.EXE [/c] [PRESKO.EXE 13]\n"},
      {"a COMSPEC that cannot be started: nothing, unnoticed",
       (tools.path() / "NONE.EXE").string(), dos + ":" + suite, ""},
      {"no COMSPEC: the first command.com on PATH", std::nullopt,
       suite + ":" + dos + ":" + dos2, "command.com [/c] [PRESKO.EXE 13]\n"},
      {"a relative COMSPEC counts as unset", "SHELL.EXE", dos + ":" + suite,
       "command.com [/c] [PRESKO.EXE 13]\n"},
      {"an empty COMSPEC counts as unset", "", dos + ":" + suite,
       "command.com [/c] [PRESKO.EXE 13]\n"},
      {"no interpreter: PRESKO.EXE itself with its argument", std::nullopt, suite,
       "PRESKO.EXE [13]\n"},
      {"nothing to start", std::nullopt, tools.path().string(), ""},
  };
  for (const C& c : cases) {
    ScopedEnv comspec("COMSPEC", c.comspec);
    ScopedEnv path("PATH", c.path);
    run_presko("13");
    EXPECT_EQ(take_log(wd), c.ran) << c.what;
  }
}

TEST(Presko, NothingStartedFromTheWorkingDirectory) {
  // A command.com and a PRESKO.EXE in the working directory and in a folder
  // below it are never run, whatever COMSPEC and PATH say in relative or
  // empty terms: the only absolute directory holds a PRESKO.EXE.
  InWorkDir wd;
  const suite::testing::WorkDir tools;
  put_stand_in(tools.path() / "PRESKO.EXE", "PRESKO.EXE");
  for (const char* name : {"command.com", "PRESKO.EXE"}) {
    put_stand_in(wd.dir().path() / name, std::string("local ") + name);
    put_stand_in(wd.dir().path() / "bin" / name, std::string("local bin/") + name);
  }
  const std::string abs = tools.path().string();
  struct C {
    std::optional<std::string> comspec;
    std::string path;
  };
  const C cases[] = {
      {std::nullopt, ":" + abs},        {std::nullopt, ".:" + abs},
      {std::nullopt, "bin:" + abs},     {std::nullopt, "::./bin:" + abs},
      {std::nullopt, abs + ":"},        {"command.com", ".:" + abs},
      {"./command.com", ":" + abs},     {"bin/command.com", "bin:" + abs},
  };
  for (const C& c : cases) {
    ScopedEnv comspec("COMSPEC", c.comspec);
    ScopedEnv path("PATH", c.path);
    run_presko("13");
    EXPECT_EQ(take_log(wd), "PRESKO.EXE [13]\n")
        << "COMSPEC " << c.comspec.value_or("unset") << ", PATH " << c.path;
  }
}

TEST(Presko, ChildInheritsNoOpenFileButTheConsole) {
  // The caller holds a file open without close-on-exec, at a low and at a
  // high descriptor; the interpreter lists the files behind its own.
  InWorkDir wd;
  const suite::testing::WorkDir tools;
  tools.put("SHELL.EXE",
            "#!/bin/sh\nfor f in /proc/$$/fd/*; do echo \"${f##*/} $(readlink \"$f\")\"; "
            "done > FDS.LOG\n");
  ::chmod((tools.path() / "SHELL.EXE").c_str(), 0755);
  ScopedEnv comspec("COMSPEC", (tools.path() / "SHELL.EXE").string());
  const int fd = ::open("OPEN.DAT", O_WRONLY | O_CREAT, 0644);
  ASSERT_GE(fd, 0);
  const int high = ::fcntl(fd, F_DUPFD, 40);
  ASSERT_GE(high, 40);
  run_presko("13");
  ::close(high);
  ::close(fd);
  const std::string fds = "\n" + wd.dir().get("FDS.LOG");
  EXPECT_EQ(fds.find("OPEN.DAT"), std::string::npos) << fds;
  EXPECT_NE(fds.find("\n1 "), std::string::npos) << fds;
  EXPECT_NE(fds.find("\n2 "), std::string::npos) << fds;
}

volatile sig_atomic_t caught = 0;
void count_signal(int) { caught = caught + 1; }

TEST(Presko, InterruptKeysIgnoredWhileTheChildRunsAndRestoredAfter) {
  // The child sends SIGINT and SIGQUIT to its caller, which sits them out;
  // it logs the signals it ignores itself (SigIgn, bit n-1 for signal n):
  // none where the caller had its own handlers, both where the caller
  // ignored them already, as a child of system() has them.
  struct C {
    const char* what;
    void (*caller)(int);
    unsigned long long child_ignores;  // of SIGINT (2) and SIGQUIT (4)
  };
  const C cases[] = {{"caller with handlers", count_signal, 0},
                     {"caller ignoring them", SIG_IGN, 2 | 4}};
  for (const C& c : cases) {
    InWorkDir wd;
    const suite::testing::WorkDir tools;
    tools.put("SHELL.EXE",
              "#!/bin/sh\nsed -n 's/^SigIgn:[[:space:]]*//p' /proc/$$/status > SIG.LOG\n"
              "kill -INT $PPID\nkill -QUIT $PPID\n");
    ::chmod((tools.path() / "SHELL.EXE").c_str(), 0755);
    ScopedEnv comspec("COMSPEC", (tools.path() / "SHELL.EXE").string());
    struct sigaction set {}, old_int {}, old_quit {};
    set.sa_handler = c.caller;
    ::sigemptyset(&set.sa_mask);
    ::sigaction(SIGINT, &set, &old_int);
    ::sigaction(SIGQUIT, &set, &old_quit);
    caught = 0;

    run_presko("13");
    const int while_running = caught;
    struct sigaction now_int {}, now_quit {};
    ::sigaction(SIGINT, nullptr, &now_int);
    ::sigaction(SIGQUIT, nullptr, &now_quit);
    if (c.caller == count_signal) ::raise(SIGINT);  // caught again
    const int after = caught;
    ::sigaction(SIGINT, &old_int, nullptr);
    ::sigaction(SIGQUIT, &old_quit, nullptr);

    EXPECT_EQ(while_running, 0) << c.what;
    EXPECT_EQ(now_int.sa_handler, c.caller) << c.what;
    EXPECT_EQ(now_quit.sa_handler, c.caller) << c.what;
    EXPECT_EQ(after, c.caller == count_signal ? 1 : 0) << c.what;
    const std::string mask = wd.dir().get("SIG.LOG");
    ASSERT_FALSE(mask.empty()) << c.what;
    EXPECT_EQ(std::stoull(mask, nullptr, 16) & (2 | 4), c.child_ignores)
        << c.what << ": SigIgn " << mask;
  }
}

}  // namespace
}  // namespace suite::figures
