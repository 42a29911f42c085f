// DORNAVE's first run (no CENTRE.AUX): the two screens and the reduced
// ADJUST.AUX, run through the real program.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "dornave_fixture.hpp"

namespace {

using namespace dornave_test;
using suite::testing::crlf;
using suite::testing::run_program;
using suite::testing::WorkDir;

// Row i of a 3 x 85 mosaic with every code 0 to 4, as the mosaic text form
// writes it: 80 codes, then the last five on a line of their own.
std::vector<std::string> mosaic_lines(bool handed_back) {
  std::vector<std::string> lines;
  for (int i = 1; i <= 3; ++i) {
    std::string row;
    for (int j = 1; j <= 85; ++j) {
      // Row 1 begins 2, 3, 4, 0, 1; handed back it begins 2, 3, 2, 0, 1. Each row starts one code
      // further on, so swapped or shifted rows would show up in the comparison.
      int code = (i + j) % 5;
      if (handed_back && code == 4) code = 2;
      row += static_cast<char>('0' + code);
    }
    lines.push_back(row.substr(0, 80));
    lines.push_back(row.substr(80));
  }
  return lines;
}

std::string first_run_zaton() {
  std::vector<std::string> lines = {"   3  85  .5000E+00"};
  // The codes 4 stay in the input; the expected ADJUST.AUX has 2 in their place.
  for (auto& l : mosaic_lines(false)) lines.push_back(l);
  // What follows the mosaic is not read on the first run.
  lines.push_back("not a number");
  return crlf(lines);
}

std::string reduced_adjust() {
  // The second record is 14 zeros with blanks between them, 27 characters, filled up with 42
  // blanks to 69.
  std::vector<std::string> lines = {
      "   3  85  .5000E+00",
      "0 0 0 0 0 0 0 0 0 0 0 0 0 0" + std::string(42, ' ')};
  for (auto& l : mosaic_lines(true)) lines.push_back(l);
  return crlf(lines);
}

void put_first_run_inputs(const WorkDir& dir) {
  dir.put("BOUNCON.AUX", "");
  // The first record carries more text after the name and a second record follows, so the tests
  // also cover input beyond the name itself.
  dir.put("DOMAIN.AUX", crlf({"ABC                 more than twenty", "second"}));
  dir.put("INDCOL.DAT", crlf({"1 14"}));
  dir.put("ZATON.AUX", first_run_zaton());
}

// In the order in which names() lists the directory, because the vectors are compared element by
// element.
const std::vector<std::string> FIRST_RUN_INPUTS = {"BOUNCON.AUX", "DOMAIN.AUX",
                                                   "INDCOL.DAT", "ZATON.AUX"};

TEST(DornaveFirstRun, HandsBackTheReducedAdjust) {
  WorkDir dir;
  put_first_run_inputs(dir);
  // One typed line for each of the two screens.
  auto r = run_program("DORNAVE", dir, "\n\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(dir.get("ADJUST.AUX"), reduced_adjust());
  // The input must come through unchanged: the codes 4 are replaced in ADJUST.AUX only.
  EXPECT_EQ(dir.get("ZATON.AUX"), first_run_zaton());
  EXPECT_EQ(dir.names(),
            (std::vector<std::string>{"ADJUST.AUX", "BOUNCON.AUX", "DOMAIN.AUX",
                                      "INDCOL.DAT", "ZATON.AUX"}));
  // Both screens, each waiting for its line.
  EXPECT_NE(r.out.find("The users file ABC"), std::string::npos);
  EXPECT_NE(r.out.find("(c) finish the procedure by pressing <E>."),
            std::string::npos);
}

TEST(DornaveFirstRun, AdjustAlreadyThereIsKept) {
  WorkDir dir;
  put_first_run_inputs(dir);
  // Deliberately not in the reduced form, so that any rewriting of the file would be noticed.
  dir.put("ADJUST.AUX", "full form\r\n");
  auto r = run_program("DORNAVE", dir, "\n\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(dir.get("ADJUST.AUX"), "full form\r\n");
  EXPECT_EQ(dir.get("ZATON.AUX"), first_run_zaton());
  EXPECT_EQ(dir.names(),
            (std::vector<std::string>{"ADJUST.AUX", "BOUNCON.AUX", "DOMAIN.AUX",
                                      "INDCOL.DAT", "ZATON.AUX"}));
  // The second screen still appears: an existing ADJUST.AUX does not cut the run short.
  EXPECT_NE(r.out.find("(c) finish the procedure by pressing <E>."),
            std::string::npos);
}

TEST(DornaveFirstRun, WithoutZatonTakesTheFailurePath) {
  WorkDir dir;
  put_first_run_inputs(dir);
  std::filesystem::remove(dir.path() / "ZATON.AUX");
  // A third typed line is supplied for the pause that ends the failure message.
  auto r = run_program("DORNAVE", dir, "\n\n\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_FALSE(dir.has("ADJUST.AUX"));
  EXPECT_EQ(dir.get("LOSE.AUX"), crlf({"   0"}));
  // The misspellings are part of the expected program output and have to stay. This text has 58
  // characters, so the tail below expects 57 of them after the control blank and then 11 blanks,
  // 68 in all.
  const std::string first = " An error has been detected. A countinuous input cannot be";
  const std::string second = " defined sucessfully. Therefore, continuous input is skipped.";
  // Each (A69) record: the control blank, then the rest of the padded text.
  const std::string tail =
      first.substr(1) + std::string(69 - first.size(), ' ') + "\r\n" +
      second.substr(1) + std::string(69 - second.size(), ' ') + "\r\n" +
      "\r\nPress ENTER to continue ";
  EXPECT_NE(r.out.find(tail), std::string::npos) << r.out;
}

// ZATON.AUX is read whole before ADJUST.AUX is made: a faulty one is fatal
// and leaves no ADJUST.AUX at all.
TEST(DornaveFirstRun, FaultyZatonLeavesNoAdjust) {
  struct Case {
    const char* what;
    std::string zaton;
  };
  // The header and five of the six mosaic lines: row 3 has its first 80 codes but lacks the last
  // five.
  std::vector<std::string> short_mosaic = {"   3  85  .5000E+00"};
  for (int k = 0; k < 5; ++k) short_mosaic.push_back(mosaic_lines(false)[k]);
  const Case cases[] = {
      {"mosaic cut short", crlf(short_mosaic)},
      {"malformed header", crlf({"   3  8X  .5000E+00", "000"})},
      {"grid beyond 5000 knots", crlf({" 100 100  .5000E+00"})},
      {"empty file", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WorkDir dir;
    put_first_run_inputs(dir);
    dir.put("ZATON.AUX", c.zaton);
    auto r = run_program("DORNAVE", dir, "\n\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("ZATON.AUX"), std::string::npos) << r.err;
    // The directory holds just the inputs, so neither ADJUST.AUX nor LOSE.AUX was made. A faulty
    // ZATON.AUX thus ends with status 1, while a missing one takes the failure path with status 0.
    EXPECT_EQ(dir.names(), FIRST_RUN_INPUTS);
  }
}

TEST(DornaveFirstRun, MissingOrEmptyDomainIsFatal) {
  // Both variants must give the same result: a file without a record is treated like one that is
  // not there.
  for (const bool present : {false, true}) {
    SCOPED_TRACE(present ? "empty DOMAIN.AUX" : "no DOMAIN.AUX");
    WorkDir dir;
    put_first_run_inputs(dir);
    if (present)
      dir.put("DOMAIN.AUX", "");
    else
      std::filesystem::remove(dir.path() / "DOMAIN.AUX");
    auto r = run_program("DORNAVE", dir, "\n\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("DOMAIN.AUX"), std::string::npos) << r.err;
    EXPECT_FALSE(dir.has("ADJUST.AUX"));
    // No LOSE.AUX either: this error stops the program instead of taking the failure path.
    EXPECT_FALSE(dir.has("LOSE.AUX"));
  }
}

TEST(DornaveFirstRun, MissingScreenColoursEndTheRunSilently) {
  WorkDir dir;
  put_first_run_inputs(dir);
  std::filesystem::remove(dir.path() / "INDCOL.DAT");
  auto r = run_program("DORNAVE", dir, "\n\n");
  // Status 0 and an empty error stream look like success, so the file list and the screen output
  // are what tell this ending from a complete run.
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(dir.names(),
            (std::vector<std::string>{"BOUNCON.AUX", "DOMAIN.AUX", "ZATON.AUX"}));
  // The colours are read before the first line is drawn, so nothing of the user-file screen may
  // reach the output.
  EXPECT_EQ(r.out.find("The users file"), std::string::npos);
}

}  // namespace
