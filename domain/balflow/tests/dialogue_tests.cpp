// BALFLOW's abort dialogue: the question after a large correction in an
// interactive run, on the console alone or below the info box when
// CORRECT.AUX was applied, and the abort path that hands the domain back
// (NOVI.BAU, DOMAIN.AUX deleted, the flows of FLOFLX.AUX listed).
#include <gtest/gtest.h>

#include "balflow_basins.hpp"
#include "virtual_screen.hpp"

namespace suite::testing::balflow {
namespace {

// 6 and -2 through parts 1 and 2 of THREE_SIDES: corrected by 44.44 %.
const std::string LARGE = rest({"9 9 0 -1 1 5 6.0 0.0 1",
                                "8 2 -1 0 1 5 -2.0 0.0 2",
                                "3 11 1 0 1 5 2.0 0.0 3"});

// The console up to the question: the correction, the warning, the bell,
// the pause (its typed line ends the line), the question.
const std::string WARNING =
    "The flows through the open boundary are corrected by   44.44%\r\n"
    "of their original values to give zero net flow.\r\n\r\n"
    "It seams that the flow through the open boundary is  prity incorrect."
    "\r\n\r\n\r\n\a\r\n\r\nPress ENTER to continue \r\n";
const std::string QUESTION =
    "\r\n\r\nDo you wish to abort the processing? (Y/N): \r\n";
const std::string SIGN =
    "\r\n\r\nA positive sign means an inflow into the basin."
    "\r\n\r\nPress ENTER to continue \r\n\r\n";

const std::string DOMAIN = crlf({"first line of the domain", "second line",
                                 "third line", "fourth line"});

std::string a80(std::string s) {
  s.resize(80, ' ');
  return s;
}

// The working directory of an abort: the domain, the parts, a flux list,
// the grid of ADJUST.AUX (DX = 0.5) and the layer thickness 20 (FACT 100).
void put_abort_files(const WorkDir& dir) {
  dir.put("REST.AUX", LARGE);
  dir.put("ADJUST.AUX", adjust(THREE_SIDES));
  dir.put("DOMAIN.AUX", DOMAIN);
  dir.put("FLOFLX.AUX", crlf({"   2   8  -.1500E+02", "   2   5   .4000E+01"}));
  dir.put("SLOJ.AUX", crlf({"20.0"}));
}

const std::string LISTING =
    "\r\n\r\nThe following flows must be taken into account:\r\n"
    "\r\nFlow:     -.15E+04 m^3/s"
    "\r\nFlow:      .40E+03 m^3/s";

// "N" and "n" decline: the run goes on with the correction and touches
// none of the abort files; every other answer aborts.
TEST(AbortQuestion, AnswersOnTheConsole) {
  struct Case {
    std::string answer;
    bool aborts;
  };
  for (const Case& c : {Case{"n", false}, Case{"N", false}, Case{"no", false},
                        Case{"y", true}, Case{"Y", true}, Case{"q", true},
                        Case{"", true}, Case{" n", true}}) {
    SCOPED_TRACE("answer '" + c.answer + "'");
    WorkDir dir;
    put_abort_files(dir);
    const Outcome r = run_balflow(dir, {"0"}, "\n" + c.answer + "\n\n");
    EXPECT_EQ(r.result.status, 0) << r.result.err;
    EXPECT_EQ(r.result.err, "");
    if (c.aborts) {
      EXPECT_EQ(r.result.out, WARNING + QUESTION + LISTING + SIGN);
      EXPECT_EQ(r.names, (Rows{"ADJUST.AUX", "FLOFLX.AUX", "NOVI.BAU",
                               "REST.AUX", "SLOJ.AUX"}));
      EXPECT_EQ(dir.get("NOVI.BAU"),
                crlf({a80("first line of the domain"), a80("second line"),
                      a80("third line")}));
    } else {
      EXPECT_EQ(r.result.out, WARNING + QUESTION +
                                  "\r\nThere are 3 parts of the open boundary.\r\n\r\n");
      EXPECT_EQ(r.names, (Rows{"ADJUST.AUX", "DOMAIN.AUX", "FLOFLX.AUX",
                               "REST.AUX", "SLOJ.AUX", "TEMEL2.AUX"}));
      EXPECT_EQ(dir.get("DOMAIN.AUX"), DOMAIN);
    }
  }
}

// NOVI.BAU holds the first three records of DOMAIN.AUX cut or padded to
// 80 characters; an empty record comes back as 80 blanks.
TEST(AbortPath, DomainRecordsOfEightyCharacters) {
  WorkDir dir;
  put_abort_files(dir);
  const std::string long_line(100, 'L');
  dir.put("DOMAIN.AUX", crlf({long_line, "ten chars.", ""}));
  const Outcome r = run_balflow(dir, {"0"}, "\ny\n\n");
  EXPECT_EQ(r.result.status, 0) << r.result.err;
  EXPECT_EQ(dir.get("NOVI.BAU"),
            crlf({std::string(80, 'L'), a80("ten chars."), a80("")}));
  EXPECT_FALSE(dir.has("DOMAIN.AUX"));
}

// The listing factor DX x HLAYER x 10: the grid of 100 rows from 0.0 to
// 9.9 has DX = 0.1, with 20 m it is 20. Only the first 10 of 12 records
// of FLOFLX.AUX are listed. The rest of ADJUST.AUX is not read.
TEST(AbortPath, FlowsInCubicMetresPerSecond) {
  WorkDir dir;
  put_abort_files(dir);
  dir.put("ADJUST.AUX", crlf({"100 60 0.0 9.9"}));
  Rows floflx;
  for (int i = 1; i <= 12; ++i)
    floflx.push_back(i == 1 ? "  12   7  -.1500E+02" : "  12   7   ." + std::to_string(i + 10) + "00E+01");
  dir.put("FLOFLX.AUX", crlf(floflx));
  const Outcome r = run_balflow(dir, {"-1"}, "\ny\n\n");
  EXPECT_EQ(r.result.status, 0) << r.result.err;
  std::string listing = "\r\n\r\nThe following flows must be taken into account:\r\n"
                        "\r\nFlow:     -.30E+03 m^3/s";
  // .1200E+01 x 20 = 24, ... .2000E+01 x 20 = 40.
  for (int i = 2; i <= 10; ++i)
    listing += "\r\nFlow:      ." + std::to_string(24 + 2 * (i - 2)) + "E+02 m^3/s";
  EXPECT_EQ(r.result.out, WARNING + QUESTION + listing + SIGN);
}

// A FLOFLX.AUX record whose flux is left empty lists the flux of the
// record before it again.
TEST(AbortPath, EmptyFluxKeepsThePreviousOne) {
  WorkDir dir;
  put_abort_files(dir);
  dir.put("FLOFLX.AUX", crlf({"   2   8  -.1500E+02", "   2   5,,", "   3   5 /"}));
  const Outcome r = run_balflow(dir, {"0"}, "\ny\n\n");
  EXPECT_EQ(r.result.status, 0) << r.result.err;
  EXPECT_EQ(r.result.out, WARNING + QUESTION +
                              "\r\n\r\nThe following flows must be taken into account:\r\n"
                              "\r\nFlow:     -.15E+04 m^3/s"
                              "\r\nFlow:     -.15E+04 m^3/s"
                              "\r\nFlow:     -.15E+04 m^3/s" +
                              SIGN);
}

// Without FLOFLX.AUX nothing is listed (ADJUST.AUX and SLOJ.AUX are not
// needed then), but the sign line and the pause still come.
TEST(AbortPath, NoFluxListWithoutFloflx) {
  WorkDir dir;
  dir.put("REST.AUX", LARGE);
  dir.put("DOMAIN.AUX", DOMAIN);
  const Outcome r = run_balflow(dir, {"0"}, "\ny\n\n");
  EXPECT_EQ(r.result.status, 0) << r.result.err;
  EXPECT_EQ(r.result.out, WARNING + QUESTION + SIGN);
  EXPECT_EQ(r.names, (Rows{"NOVI.BAU", "REST.AUX"}));
}

// The fatal ends of the abort path and what each leaves.
TEST(AbortPath, FatalEnds) {
  struct Case {
    const char* name;
    std::vector<std::string> remove;
    std::vector<std::pair<std::string, std::string>> put;
    std::string err;
    bool domain_kept;
    std::string novi;  // NOVI.BAU afterwards; empty: none
  };
  const std::string three = crlf({a80("first line of the domain"),
                                  a80("second line"), a80("third line")});
  const Case cases[] = {
      {"domain_missing", {"DOMAIN.AUX"}, {}, "DOMAIN.AUX", false, ""},
      // The records read so far stay in NOVI.BAU; DOMAIN.AUX is kept.
      {"domain_of_two_records", {}, {{"DOMAIN.AUX", crlf({"one", "two"})}},
       "DOMAIN.AUX", true, crlf({a80("one"), a80("two")})},
      {"novi_present", {}, {{"NOVI.BAU", "old\r\n"}}, "NOVI.BAU", true, "old\r\n"},
      // After DOMAIN.AUX has gone.
      {"adjust_missing", {"ADJUST.AUX"}, {}, "ADJUST.AUX", false, three},
      {"sloj_missing", {"SLOJ.AUX"}, {}, "SLOJ.AUX", false, three},
      {"grid_of_one_row", {}, {{"ADJUST.AUX", crlf({"1 60 0.0 9.9"})}},
       "ADJUST.AUX", false, three},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WorkDir dir;
    put_abort_files(dir);
    for (const auto& name : c.remove) std::filesystem::remove(dir.path() / name);
    for (const auto& [name, bytes] : c.put) dir.put(name, bytes);
    const Outcome r = run_balflow(dir, {"0"}, "\ny\n\n");
    EXPECT_EQ(r.result.status, 1);
    EXPECT_NE(r.result.err.find(c.err), std::string::npos) << r.result.err;
    EXPECT_EQ(dir.has("DOMAIN.AUX"), c.domain_kept);
    if (c.novi.empty())
      EXPECT_FALSE(dir.has("NOVI.BAU"));
    else
      EXPECT_EQ(dir.get("NOVI.BAU"), c.novi);
    EXPECT_FALSE(dir.has("TEMEL2.AUX"));
  }
}

// ------------------------------------------------------------ info box

using Screen = std::vector<std::string>;

std::string rep(int n, const std::string& s) {
  std::string r;
  for (int i = 0; i < n; ++i) r += s;
  return r;
}
std::string blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// The screen with the box of 59 columns at rows 7 to 16, the question in
// row 18; every other row blank.
Screen box_screen() {
  Screen s(25, blanks(80));
  const std::string side = " ║" + blanks(55) + "║ " + blanks(21);
  s[8] = " ╔" + rep(55, "═") + "╗ " + blanks(21);
  s[9] = side;
  s[10] = " ║  Parhaps, you did not take into account that the net  ║ " + blanks(21);
  s[11] = " ║ flow through the open boundary + the net flow through ║ " + blanks(21);
  s[12] = " ║ the flow points on the coastal boundary must be zero. ║ " + blanks(21);
  s[13] = side;
  s[14] = " ╚" + rep(55, "═") + "╝ " + blanks(21);
  s[17] = "Do you wish to abort the processing? (Y/N): " + blanks(36);
  return s;
}

void expect_screen(const Screen& expected, const VirtualScreen& v) {
  for (int r = 1; r <= VirtualScreen::ROWS; ++r)
    EXPECT_EQ(expected[static_cast<std::size_t>(r - 1)], v.text(r)) << "row " << r;
}

// A terminal that showed something on every row before the program ran.
VirtualScreen used_terminal() {
  VirtualScreen v;
  for (int r = 1; r < VirtualScreen::ROWS; ++r) v.feed(std::string(79, 'x') + "\r\n");
  return v;
}

void put_box_files(const WorkDir& dir) {
  put_abort_files(dir);
  dir.put("CORRECT.AUX", crlf({"1 3 0.0"}));
  dir.put("INDCOL.DAT", crlf({"1 14"}));
}

// Declined: the box on the cleared screen in the colours of INDCOL.DAT,
// the question two rows below it; the run goes on from row 21, where the
// next record starts a new line.
TEST(AbortBox, DeclinedBelowTheBox) {
  WorkDir dir;
  put_box_files(dir);
  const Outcome r = run_balflow(dir, {"0"}, "\nn\n");
  ASSERT_EQ(r.result.status, 0) << r.result.err;
  VirtualScreen v = used_terminal();
  v.feed(r.result.out);
  Screen expected = box_screen();
  expected[21] = "There are 3 parts of the open boundary." + blanks(41);
  expect_screen(expected, v);
  for (int row : {7, 9, 11, 15, 16})
    for (int col : {1, 2, 30, 58, 59}) {
      EXPECT_EQ(v.cell(row, col).bg, 1) << row << "," << col;
      EXPECT_EQ(v.cell(row, col).fg, 14) << row << "," << col;
    }
  EXPECT_EQ(v.cell(7, 60).bg, 0);  // the clear came before the colours
  EXPECT_TRUE(dir.has("TEMEL2.AUX"));
  EXPECT_TRUE(dir.has("DOMAIN.AUX"));
  EXPECT_FALSE(dir.has("NOVI.BAU"));
}

// Aborted: the sign line stands on row 23 (after the new line that row 21
// owes it and its empty record), the pause on row 25. A text colour above
// 15 blinks.
TEST(AbortBox, AbortedBelowTheBox) {
  WorkDir dir;
  put_box_files(dir);
  std::filesystem::remove(dir.path() / "FLOFLX.AUX");
  dir.put("INDCOL.DAT", crlf({"2,30"}));
  const Outcome r = run_balflow(dir, {"0"}, "\n\n\n");
  ASSERT_EQ(r.result.status, 0) << r.result.err;
  const std::string prompt = "Press ENTER to continue ";
  const std::size_t at = r.result.out.rfind(prompt);
  ASSERT_NE(at, std::string::npos);
  VirtualScreen v = used_terminal();
  v.feed(r.result.out.substr(0, at + prompt.size()));
  Screen expected = box_screen();
  expected[22] = "A positive sign means an inflow into the basin." + blanks(33);
  expected[24] = prompt + blanks(56);
  expect_screen(expected, v);
  EXPECT_EQ(v.cell(9, 2).bg, 2);
  EXPECT_EQ(v.cell(9, 2).fg, 14);
  EXPECT_TRUE(v.cell(9, 2).blink);
  EXPECT_TRUE(dir.has("NOVI.BAU"));
  EXPECT_FALSE(dir.has("DOMAIN.AUX"));
}

// Without INDCOL.DAT the run ends at the box: a cleared screen, status 0,
// no correction, no file written or deleted.
TEST(AbortBox, ColoursMissing) {
  WorkDir dir;
  put_box_files(dir);
  std::filesystem::remove(dir.path() / "INDCOL.DAT");
  const Outcome r = run_balflow(dir, {"0"}, "\ny\n\n");
  EXPECT_EQ(r.result.status, 0) << r.result.err;
  EXPECT_EQ(r.result.err, "");
  VirtualScreen v = used_terminal();
  v.feed(r.result.out);
  expect_screen(Screen(25, blanks(80)), v);
  EXPECT_EQ(r.names, (Rows{"ADJUST.AUX", "CORRECT.AUX", "DOMAIN.AUX",
                           "FLOFLX.AUX", "REST.AUX", "SLOJ.AUX"}));
}

// An unattended run never asks, box or not.
TEST(AbortBox, NoBoxInAnUnattendedRun) {
  WorkDir dir;
  put_box_files(dir);
  const Outcome r = run_balflow(dir, {"5"}, "\n");
  EXPECT_EQ(r.result.status, 0) << r.result.err;
  EXPECT_EQ(r.result.out,
            WARNING + "\r\nThere are 3 parts of the open boundary.\r\n\r\n");
  EXPECT_TRUE(dir.has("TEMEL2.AUX"));
}

}  // namespace
}  // namespace suite::testing::balflow
