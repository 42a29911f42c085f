// SKELDA9 on the text screen: what its terminal output leaves on a 25x80
// screen. The boxes at their rows and columns, the colours of INDCOL.DAT,
// the row on which each question lands, the screen cleared before each box
// and given back to its start-up state after an erase only.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "program_test.hpp"
#include "virtual_screen.hpp"

namespace {

using suite::testing::RunResult;
using suite::testing::VirtualScreen;
using suite::testing::WorkDir;
using suite::testing::program_path;
using suite::testing::run_program;

std::string rep(int n, const std::string& s) {
  std::string r;
  for (int i = 0; i < n; ++i) r += s;
  return r;
}
std::string blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

std::string padded(std::string s, std::size_t n) {
  s.resize(n, ' ');
  return s;
}

// A screen row as expected: text from column 1, blank up to column 80.
// Box characters count as one column each.
std::string row_of(const std::string& utf8, int columns) {
  return utf8 + blanks(80 - columns);
}

using Screen = std::vector<std::string>;  // rows 1..25 as index 0..24

Screen blank_screen() { return Screen(25, blanks(80)); }

// The repeat box: 75 columns, frame in columns 3 and 71, messages of 65
// characters from column 5.
void put_repeat_box(Screen& s) {
  const std::string top = "  ╔" + rep(67, "═") + "╗    ";
  const std::string side = "  ║" + blanks(67) + "║    ";
  const std::string bottom = "  ╚" + rep(67, "═") + "╝    ";
  auto message = [](const std::string& m) {
    return "  ║ " + padded(m, 65) + " ║    ";
  };
  s[3] = row_of(blanks(75), 75);
  s[4] = row_of(top, 75);
  s[5] = row_of(side, 75);
  s[6] = row_of(side, 75);
  s[7] = row_of(message(" The current field has been constructed from two components. If"), 75);
  s[8] = row_of(message(" you are unstaisfied with the resulting field, the construction"), 75);
  s[9] = row_of(message(" can be repeated. "), 75);
  s[10] = row_of(side, 75);
  s[11] = row_of(bottom, 75);
  s[12] = row_of(blanks(75), 75);
}

// The erase box: 60 columns, frame in columns 3 and 58, messages of 52
// characters from column 5.
void put_erase_box(Screen& s) {
  const std::string top = "  ╔" + rep(54, "═") + "╗  ";
  const std::string side = "  ║" + blanks(54) + "║  ";
  const std::string bottom = "  ╚" + rep(54, "═") + "╝  ";
  auto message = [](const std::string& m) { return "  ║ " + m + " ║  "; };
  s[5] = row_of(blanks(60), 60);
  s[6] = row_of(top, 60);
  s[7] = row_of(message("Since you wish to change values of the current field"), 60);
  s[8] = row_of(message("all the results of processing of concentration field"), 60);
  s[9] = row_of(message("which are obtain in a previous phase must be erased."), 60);
  s[10] = row_of(bottom, 60);
  s[11] = row_of(blanks(60), 60);
}

const std::string REPEAT_QUESTION = "Do you wish to repeat the construction? (Y/N): ";

// The three records of the erase question, from the given row on.
void put_erase_question(Screen& s, int first_row) {
  const std::string l1 = "    Do you wish to erase the existing results of the";
  const std::string l2 = "    previous processing of data about concentration ";
  const std::string l3 = "                 field? (Y/N): ";
  s[static_cast<std::size_t>(first_row - 1)] = row_of(l1, 52);
  s[static_cast<std::size_t>(first_row)] = row_of(l2, 52);
  s[static_cast<std::size_t>(first_row + 1)] = row_of(l3, 31);
}

Screen screen_rows(const VirtualScreen& v) {
  Screen s;
  for (int r = 1; r <= VirtualScreen::ROWS; ++r) s.push_back(v.text(r));
  return s;
}

void expect_screen(const Screen& expected, const VirtualScreen& v) {
  const Screen got = screen_rows(v);
  for (std::size_t r = 0; r < expected.size(); ++r)
    EXPECT_EQ(expected[r], got[r]) << "row " << r + 1;
}

// A terminal that showed something on every row before the program ran.
VirtualScreen used_terminal() {
  VirtualScreen v;
  for (int r = 1; r < VirtualScreen::ROWS; ++r) v.feed(std::string(79, 'x') + "\r\n");
  return v;
}

void put(const WorkDir& dir, const std::vector<std::string>& names) {
  for (const auto& n : names) dir.put(n, " " + n + "\r\n");
}

// Repeat box alone (the repeat declined, no results): the box, then the
// question three rows below it, after the line end owed by the first
// record of the run and the two empty records.
TEST(Skelda9Screen, RepeatBoxAndItsQuestion) {
  WorkDir dir;
  dir.put("INDCOL.DAT", "1 14\r\n");
  put(dir, {"GLOBAL.AUX", "DRAGA.AUX"});
  const RunResult r = run_program("SKELDA9", dir, "n\n");
  ASSERT_EQ(0, r.status) << r.err;
  VirtualScreen v = used_terminal();
  v.feed(r.out);
  Screen expected = blank_screen();
  put_repeat_box(expected);
  expected[15] = row_of(REPEAT_QUESTION, 47);
  expect_screen(expected, v);
  // Box lines in the colours of INDCOL.DAT; beyond column 75 the colours
  // of the clear before them.
  for (int row : {4, 5, 8, 12, 13}) {
    for (int col : {1, 3, 40, 71, 75}) {
      EXPECT_EQ(1, v.cell(row, col).bg) << row << "," << col;
      EXPECT_EQ(14, v.cell(row, col).fg) << row << "," << col;
      EXPECT_FALSE(v.cell(row, col).blink) << row << "," << col;
    }
    EXPECT_EQ(0, v.cell(row, 76).bg) << row;
    EXPECT_EQ(0, v.cell(row, 80).bg) << row;
  }
  EXPECT_EQ(0, v.cell(3, 1).bg);
}

// A text colour of 16 and more blinks.
TEST(Skelda9Screen, BlinkingTextColour) {
  WorkDir dir;
  dir.put("INDCOL.DAT", "2,30\r\n");
  put(dir, {"GLOBAL.AUX", "DRAGA.AUX"});
  const RunResult r = run_program("SKELDA9", dir, "n\n");
  ASSERT_EQ(0, r.status) << r.err;
  VirtualScreen v;
  v.feed(r.out);
  EXPECT_EQ(2, v.cell(5, 3).bg);
  EXPECT_EQ(14, v.cell(5, 3).fg);
  EXPECT_TRUE(v.cell(5, 3).blink);
}

// Both boxes, the erase declined: the screen is cleared before the erase
// box, whose question comes after the typed answer to the first one; the
// screen keeps the box after the run. Nothing is deleted.
TEST(Skelda9Screen, EraseBoxAfterTheRepeatBox) {
  WorkDir dir;
  dir.put("INDCOL.DAT", "1 14\r\n");
  put(dir, {"GLOBAL.AUX", "DRAGA.AUX", "REZUL.AUX"});
  const RunResult r = run_program("SKELDA9", dir, "y\nn\n");
  ASSERT_EQ(0, r.status) << r.err;
  VirtualScreen v = used_terminal();
  v.feed(r.out);
  Screen expected = blank_screen();
  put_erase_box(expected);
  put_erase_question(expected, 15);
  expect_screen(expected, v);
  // The second clear is done in the colours of the first box.
  EXPECT_EQ(1, v.cell(7, 3).bg);
  EXPECT_EQ(1, v.cell(7, 61).bg);
  EXPECT_EQ(1, v.cell(25, 80).bg);
  EXPECT_TRUE(dir.has("REZUL.AUX"));
  EXPECT_TRUE(dir.has("DRAGA.AUX"));
  EXPECT_TRUE(dir.has("GLOBAL.AUX"));
}

// Erase box as the first box: the line owed by the first record of the run
// is ended first, so the question stands one row lower.
TEST(Skelda9Screen, EraseBoxWithoutTheRepeatBox) {
  WorkDir dir;
  dir.put("INDCOL.DAT", "1 14\r\n");
  put(dir, {"REARR.AUX", "ZATON.AUX"});
  const RunResult r = run_program("SKELDA9", dir, "N\n");
  ASSERT_EQ(0, r.status) << r.err;
  VirtualScreen v = used_terminal();
  v.feed(r.out);
  Screen expected = blank_screen();
  put_erase_box(expected);
  put_erase_question(expected, 16);
  expect_screen(expected, v);
  EXPECT_FALSE(dir.has("REARR.AUX"));
  EXPECT_TRUE(dir.has("ZATON.AUX"));
}

// After an erase the advice and the pause stand below the box; only then is
// the start-up video mode restored (a blank screen in its own colours).
TEST(Skelda9Screen, StartUpScreenAfterTheErase) {
  WorkDir dir;
  dir.put("INDCOL.DAT", "1 14\r\n");
  put(dir, {"REARR.AUX", "ZATON.AUX"});
  const RunResult r = run_program("SKELDA9", dir, "Y\n\n");
  ASSERT_EQ(0, r.status) << r.err;
  const std::string prompt = "Press ENTER to continue ";
  const std::size_t at = r.out.find(prompt);
  ASSERT_NE(std::string::npos, at) << r.out;

  // The pause: the box still stands, moved up by the lines that scrolled
  // the screen, the advice below it.
  VirtualScreen before;
  before.feed(r.out.substr(0, at + prompt.size()));
  Screen box = blank_screen();
  put_erase_box(box);
  int top = 0;
  for (int row = 1; row <= 25 && top == 0; ++row)
    if (before.text(row) == box[6]) top = row;
  ASSERT_GT(top, 1);
  ASSERT_LE(top, 20);
  for (int row = top - 1; row <= top + 5; ++row)
    EXPECT_EQ(box[static_cast<std::size_t>(row - top + 6)], before.text(row)) << "row " << row;
  bool advice = false, field = false, pause = false;
  for (int row = top + 6; row <= 25; ++row) {
    const std::string t = before.text(row);
    advice |= t.rfind("    You are advised to process data on concentration", 0) == 0;
    field |= t.rfind("    field from new current field  WITHOUT RETRYING.", 0) == 0;
    pause |= t.rfind("Press ENTER to continue ", 0) == 0;
  }
  EXPECT_TRUE(advice);
  EXPECT_TRUE(field);
  EXPECT_TRUE(pause);
  EXPECT_EQ(1, before.cell(top, 3).bg);

  VirtualScreen after = used_terminal();
  after.feed(r.out);
  expect_screen(blank_screen(), after);
  for (int row : {1, 7, 25}) {
    EXPECT_EQ(0, after.cell(row, 3).bg) << row;
    EXPECT_EQ(7, after.cell(row, 3).fg) << row;
  }
  EXPECT_FALSE(dir.has("ZATON.AUX"));
}

// INDCOL.DAT missing at the first box: the screen is cleared and nothing
// else is shown.
TEST(Skelda9Screen, ClearedScreenWhenTheColoursAreMissing) {
  WorkDir dir;
  put(dir, {"GLOBAL.AUX", "DRAGA.AUX", "REARR.AUX", "ZATON.AUX"});
  const RunResult r = run_program("SKELDA9", dir, "y\ny\n\n");
  ASSERT_EQ(0, r.status) << r.err;
  VirtualScreen v = used_terminal();
  v.feed(r.out);
  expect_screen(blank_screen(), v);
}

// ------------------------------------------------------------------------
// INDCOL.DAT disappearing while the program waits for the answer to the
// repeat question: a run driven through pipes, the next answer typed only
// after the question has been shown.

class Dialogue {
 public:
  Dialogue(const std::string& program, const WorkDir& dir) {
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) throw std::runtime_error("pipe");
    const std::string exe = program_path(program).string();
    pid_ = fork();
    if (pid_ == 0) {
      if (chdir(dir.path().c_str()) != 0) _exit(126);
      dup2(in[0], 0);
      dup2(out[1], 1);
      int err = open("/dev/null", O_WRONLY);
      dup2(err, 2);
      close(in[0]);
      close(in[1]);
      close(out[0]);
      close(out[1]);
      close(err);
      execl(exe.c_str(), exe.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    close(in[0]);
    close(out[1]);
    to_ = in[1];
    from_ = out[0];
    signal(SIGPIPE, SIG_IGN);
  }
  ~Dialogue() {
    if (to_ >= 0) close(to_);
    if (from_ >= 0) close(from_);
    if (pid_ > 0 && !reaped_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }

  // Reads the output until it holds the text; false after the time-out or
  // the end of the output.
  bool wait_for(const std::string& text, int timeout_ms = 10000) {
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    while (out_.find(text) == std::string::npos) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) return false;
      if (!read_some(static_cast<int>(left.count()))) return false;
    }
    return true;
  }

  void type(const std::string& lines) {
    ssize_t n = write(to_, lines.data(), lines.size());
    EXPECT_EQ(static_cast<ssize_t>(lines.size()), n);
  }

  // Ends the input, reads the rest of the output, returns the exit status.
  int finish() {
    close(to_);
    to_ = -1;
    while (read_some(10000)) {
    }
    int status = 0;
    waitpid(pid_, &status, 0);
    reaped_ = true;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }

  const std::string& output() const { return out_; }

 private:
  bool read_some(int timeout_ms) {
    pollfd p{from_, POLLIN, 0};
    if (poll(&p, 1, timeout_ms) <= 0) return false;
    char buf[4096];
    const ssize_t n = read(from_, buf, sizeof buf);
    if (n <= 0) return false;
    out_.append(buf, static_cast<std::size_t>(n));
    return true;
  }

  pid_t pid_ = -1;
  int to_ = -1, from_ = -1;
  bool reaped_ = false;
  std::string out_;
};

TEST(Skelda9Screen, ColoursMissingAtTheSecondBox) {
  WorkDir dir;
  dir.put("INDCOL.DAT", "1 14\r\n");
  const std::vector<std::string> files = {"GLOBAL.AUX", "DRAGA.AUX", "REARR.AUX",
                                          "ZATON.AUX", "REZUL.AUX"};
  put(dir, files);
  Dialogue run("SKELDA9", dir);
  ASSERT_TRUE(run.wait_for(REPEAT_QUESTION)) << run.output();
  std::filesystem::remove(dir.path() / "INDCOL.DAT");
  run.type("y\ny\n\n");
  const std::size_t shown = run.output().size();
  EXPECT_EQ(0, run.finish());
  const std::string rest = run.output().substr(shown);
  EXPECT_EQ(std::string::npos, rest.find("obtain")) << rest;
  EXPECT_EQ(std::string::npos, rest.find("Do you wish")) << rest;
  // The repeat box was shown, then the screen was cleared for the second.
  VirtualScreen v;
  v.feed(run.output());
  expect_screen(blank_screen(), v);
  // Nothing deleted: the run ended before the erase and before the field
  // of the repeated construction was removed.
  std::vector<std::string> expected = files;
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(expected, dir.names());
}

}  // namespace
