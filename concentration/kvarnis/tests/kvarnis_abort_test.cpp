// KVARNIS's abort offer when drawings exist (CRTEZ.AUX): the box on a 25x80
// screen, its colours, the question below it, the answers that stop the
// processing (SLOJ.AUX deleted, nothing else done) and those that go on.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "kvarnis_fixture.hpp"
#include "program_test.hpp"
#include "virtual_screen.hpp"

namespace {

using namespace kvarnis_test;
using suite::testing::RunResult;
using suite::testing::run_program;
using suite::testing::VirtualScreen;

const std::string QUESTION = "Do you wish to proceede the processing? (Y/N): ";
const std::string SLOJ = " 2.5\r\n";

std::string rep(int n, const std::string& s) {
  std::string r;
  for (int i = 0; i < n; ++i) r += s;
  return r;
}
std::string blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

Files with_drawings(Files files) {
  return with(std::move(files), {{"CRTEZ.AUX", " 1\r\n"}, {"INDCOL.DAT", "1 14\r\n"},
                                 {"SLOJ.AUX", SLOJ}});
}

// The screen after the run, the typed line shown where the terminal echoes
// it: after the question.
VirtualScreen screen_of(const RunResult& r, const std::string& typed) {
  VirtualScreen v;
  // Something on every row before the program starts.
  for (int row = 1; row < VirtualScreen::ROWS; ++row) v.feed(std::string(79, 'x') + "\r\n");
  const std::size_t q = r.out.find(QUESTION);
  if (q == std::string::npos) {
    v.feed(r.out);
    return v;
  }
  v.feed(r.out.substr(0, q + QUESTION.size()));
  v.feed(typed + "\r\n");
  v.feed(r.out.substr(q + QUESTION.size()));
  return v;
}

// The box from column 10: rows 7 and 8 blank, the frame in rows 9 to 13
// with its corners in columns 12 and 67, the messages from column 14, a
// blank row 14; the rest of the screen as the clear left it.
std::vector<std::string> expected_box_screen() {
  std::vector<std::string> s(25, blanks(80));
  auto put = [&](int row, const std::string& line, int columns) {
    s[static_cast<std::size_t>(row - 1)] = blanks(9) + line + blanks(80 - 9 - columns);
  };
  auto message = [](const std::string& m) { return "  ║ " + m + " ║  "; };
  put(7, blanks(60), 60);
  put(8, blanks(60), 60);
  put(9, "  ╔" + rep(54, "═") + "╗  ", 60);
  put(10, message("  If some sampling points of depth have erronous    "), 60);
  put(11, message("locations, or because of any other reason, you can  "), 60);
  put(12, message("       ABORT the processing at this point.          "), 60);
  put(13, "  ╚" + rep(54, "═") + "╝  ", 60);
  put(14, blanks(60), 60);
  return s;
}

void expect_screen(const std::vector<std::string>& expected, const VirtualScreen& v) {
  for (int row = 1; row <= 25; ++row)
    EXPECT_EQ(expected[static_cast<std::size_t>(row - 1)], v.text(row)) << "row " << row;
}

std::string row_text(const std::string& text) {
  return text + blanks(80 - static_cast<int>(text.size()));
}

// The user goes on: the question two rows below the box, then the run's own
// messages below the typed answer, and PRODAT.AUX as without drawings.
TEST(KvarnisAbortOffer, BoxQuestionAndTheRunBelow) {
  WorkDir dir;
  const Files files = with_drawings(inputs());
  put_all(dir, files);
  const RunResult r = run_program("KVARNIS", dir, "y\n");
  ASSERT_EQ(0, r.status) << r.err;
  const VirtualScreen v = screen_of(r, "y");
  std::vector<std::string> expected = expected_box_screen();
  expected[15] = row_text(QUESTION + "y");
  expected[16] = row_text("A global field has been read out");
  expected[18] = row_text("The data No:    2 is outside the frame, Skipped.");
  expected[19] = row_text("The data No:    7 is outside the frame, Skipped.");
  expect_screen(expected, v);
  expect_files(dir, with(files, {{"PRODAT.AUX", PRODAT_DEVIATIONS}}));
}

// The box in the colours of INDCOL.DAT, background first; beyond the box
// the colours of the clear before them. A text colour of 16 and up blinks.
TEST(KvarnisAbortOffer, BoxInTheColoursOfINDCOL) {
  struct Case {
    const char* indcol;
    int bg, fg;
    bool blink;
  };
  for (const Case& c : {Case{"1 14\r\n", 1, 14, false}, Case{"2,30\r\n", 2, 14, true},
                        Case{"4\r\n 7\r\n", 4, 7, false}}) {
    WorkDir dir;
    put_all(dir, with(with_drawings(inputs()), {{"INDCOL.DAT", c.indcol}}));
    const RunResult r = run_program("KVARNIS", dir, "n\n");
    ASSERT_EQ(0, r.status) << r.err;
    const VirtualScreen v = screen_of(r, "n");
    for (int row : {7, 9, 10, 12, 13, 14}) {
      for (int col : {10, 12, 14, 40, 65, 67, 69}) {
        EXPECT_EQ(c.bg, v.cell(row, col).bg) << c.indcol << row << "," << col;
        EXPECT_EQ(c.fg, v.cell(row, col).fg) << c.indcol << row << "," << col;
        EXPECT_EQ(c.blink, v.cell(row, col).blink) << c.indcol << row << "," << col;
      }
      EXPECT_EQ(0, v.cell(row, 9).bg) << row;
      EXPECT_EQ(0, v.cell(row, 70).bg) << row;
    }
    EXPECT_EQ(0, v.cell(6, 10).bg);
    EXPECT_EQ(0, v.cell(15, 10).bg);
  }
}

struct Answer {
  const char* name;
  const char* typed;
  bool stops;
};
std::ostream& operator<<(std::ostream& os, const Answer& a) { return os << a.name; }

class KvarnisAnswer : public ::testing::TestWithParam<Answer> {};

// "N" or "n" as the first character stops: SLOJ.AUX is deleted and nothing
// else is read or written. Every other answer goes on with the run.
TEST_P(KvarnisAnswer, StopsOrGoesOn) {
  const Answer& a = GetParam();
  WorkDir dir;
  const Files files = with_drawings(inputs());
  put_all(dir, files);
  const RunResult r = run_program("KVARNIS", dir, std::string(a.typed) + "\n");
  ASSERT_EQ(0, r.status) << r.err;
  EXPECT_EQ("", r.err);
  if (a.stops) {
    expect_files(dir, without(files, {"SLOJ.AUX"}));
    EXPECT_EQ(std::string::npos, r.out.find("global field")) << r.out;
  } else {
    expect_files(dir, with(files, {{"PRODAT.AUX", PRODAT_DEVIATIONS}}));
  }
  EXPECT_EQ(expected_box_screen()[8], screen_of(r, a.typed).text(9));
}

INSTANTIATE_TEST_SUITE_P(Kvarnis, KvarnisAnswer,
                         ::testing::Values(Answer{"n", "n", true}, Answer{"N", "N", true},
                                           Answer{"no", "no", true}, Answer{"y", "y", false},
                                           Answer{"Y", "Y", false},
                                           Answer{"empty_line", "", false},
                                           Answer{"blank_then_n", " n", false},
                                           Answer{"other_letter", "x", false}),
                         [](const auto& info) { return info.param.name; });

// A stop without SLOJ.AUX deletes nothing and still ends the run.
TEST(KvarnisAbortOffer, StopWithoutSLOJ) {
  WorkDir dir;
  const Files files = without(with_drawings(inputs()), {"SLOJ.AUX"});
  put_all(dir, files);
  const RunResult r = run_program("KVARNIS", dir, "n\n");
  ASSERT_EQ(0, r.status) << r.err;
  expect_files(dir, files);
}

// A SLOJ.AUX that cannot be opened as a file (a directory of that name) is
// not deleted either: the stop ends the run as usual, with status 0.
TEST(KvarnisAbortOffer, StopWithASLOJThatIsNoFile) {
  WorkDir dir;
  const Files files = without(with_drawings(inputs()), {"SLOJ.AUX"});
  put_all(dir, files);
  std::filesystem::create_directory(dir.path() / "SLOJ.AUX");
  const RunResult r = run_program("KVARNIS", dir, "n\n");
  EXPECT_EQ(0, r.status) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "SLOJ.AUX"));
  EXPECT_FALSE(dir.has("PRODAT.AUX"));
}

// Without INDCOL.DAT the run ends at once after the clear: a blank screen,
// no question, nothing deleted or written.
TEST(KvarnisAbortOffer, WithoutINDCOLTheRunEndsAfterTheClear) {
  WorkDir dir;
  const Files files = without(with_drawings(inputs()), {"INDCOL.DAT"});
  put_all(dir, files);
  const RunResult r = run_program("KVARNIS", dir, "y\n");
  ASSERT_EQ(0, r.status) << r.err;
  EXPECT_EQ("", r.err);
  const VirtualScreen v = screen_of(r, "");
  expect_screen(std::vector<std::string>(25, blanks(80)), v);
  EXPECT_EQ(1, v.cursor_row());
  EXPECT_EQ(1, v.cursor_col());
  expect_files(dir, files);
}

// A malformed INDCOL.DAT is fatal before the question; SLOJ.AUX stays.
TEST(KvarnisAbortOffer, MalformedINDCOLIsFatal) {
  for (const char* indcol : {"1 x\r\n", "1\r\n", "1 40000\r\n"}) {
    WorkDir dir;
    const Files files = with(with_drawings(inputs()), {{"INDCOL.DAT", indcol}});
    put_all(dir, files);
    const RunResult r = run_program("KVARNIS", dir, "n\n");
    EXPECT_EQ(1, r.status) << indcol;
    EXPECT_EQ(std::string::npos, r.out.find(QUESTION)) << indcol;
    expect_files(dir, files);
  }
}

// Without CRTEZ.AUX there is no screen work: no control sequence at all,
// and INDCOL.DAT is not needed.
TEST(KvarnisAbortOffer, NoDrawingsNoScreen) {
  WorkDir dir;
  const Files files = with(inputs(), {{"SLOJ.AUX", SLOJ}});
  put_all(dir, files);
  const RunResult r = run_program("KVARNIS", dir, "n\n");
  ASSERT_EQ(0, r.status) << r.err;
  EXPECT_EQ(CONSOLE_DEVIATIONS, r.out);
  expect_files(dir, with(files, {{"PRODAT.AUX", PRODAT_DEVIATIONS}}));
}

}  // namespace
