// Forming a domain as the procedures do it: VASKEL0, VASKEL1 and VASKEL2 in
// a row in one working directory, then BALFLOW, each program reading what the
// one before it left. What each program computes is pinned by its own tests;
// these check what passes between them: TEMEL1.AUX from VASKEL0's flag-0
// form to the flag-1 form, FLOFLX.AUX from VASKEL1 to BALFLOW's listing, and
// that a program that does not do the work leaves every file as it was.
#include <gtest/gtest.h>

#include <string>

#include "chain.hpp"
#include "program_test.hpp"

namespace suite::testing::chain {
namespace {

// ------------------------------------------------------------ open basin

// A bay of 12 x 16 knots, 0.5 km apart: the sea along row 11 (part 1,
// half-cosine, 12.0), a channel in column 2 (part 2, linear, -6.0) and a
// tidal passage in column 15 (part 3, zero net flow, 3.0); two flow points,
// 4.0 at (2,8) on the upper coast (part 1) and -1.5 at (10,15) (part 3).
const Rows OPEN_BAY = {"IZVOR.AUX", "ADJUST.AUX", "REST.AUX", "DOMAIN.AUX", "SLOJ.AUX"};

// VASKEL0 on the bay: numbering 1 covers rows 2-11, columns 2-15 (14
// knots a row, NB1 = 15), numbering 2 ten knots a column (NB2 = 11), so
// NC = 12, XL = 3.0, YKM = 0.5 * 3 * 4 = 6 km, RB = 15/11, T1 = 45/26 and
// T2 = 33/26.
const std::string BAY_TEMEL1_FLAG0 =
    crlf({"      .1731E+01      .1269E+01      .3000E+01   0"});
const std::string BAY_TEMEL1_HEAD = "   .1731E+01   .1269E+01   .3000E+01   1";
// Each flux with its sign turned.
const std::string BAY_FLOFLX = crlf({"   2   8  -.4000E+01", "  10  15   .1500E+01"});

// Every value of a grid-field line: a blank or a minus, then .dddd E+dd.
bool is_field_line(const std::string& line, std::size_t values) {
  if (line.size() != 10 * values) return false;
  for (std::size_t k = 0; k < line.size(); k += 10) {
    const std::string v = line.substr(k, 10);
    if ((v[0] != ' ' && v[0] != '-') || v[1] != '.' || v[6] != 'E' ||
        (v[7] != '+' && v[7] != '-'))
      return false;
    for (std::size_t i : {2u, 3u, 4u, 5u, 8u, 9u})
      if (v[i] < '0' || v[i] > '9') return false;
  }
  return true;
}

TEST(OpenBasinChain, FieldAndFluxesPassFromTheVaskelProgramsToBalflow) {
  WorkDir dir;
  lay_out(dir, "open-bay", OPEN_BAY);
  const Files inputs = files_of(dir);

  // VASKEL0 starts the basin file; the user agrees to the length.
  RunResult r = step("VASKEL0", dir, "y\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("characteristic length of    6.00 km"), std::string::npos) << r.out;
  EXPECT_EQ(files_of(dir), changed(inputs, {{"TEMEL1.AUX", BAY_TEMEL1_FLAG0}}));

  // VASKEL1 reads VASKEL0's parameters back and writes them with flag 1
  // and the field: 12 grid rows of 16 values, ten and six to a line.
  r = step("VASKEL1", dir);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(dir.names(), (Rows{"ADJUST.AUX", "DOMAIN.AUX", "FLOFLX.AUX", "IZVOR.AUX",
                               "REST.AUX", "SLOJ.AUX", "TEMEL1.AUX"}));
  EXPECT_EQ(dir.get("FLOFLX.AUX"), BAY_FLOFLX);
  const std::string temel1 = dir.get("TEMEL1.AUX");
  const Rows lines = lines_of(temel1);
  ASSERT_EQ(lines.size(), 1u + 12 * 2);
  EXPECT_EQ(lines[0], BAY_TEMEL1_HEAD);
  for (std::size_t k = 1; k < lines.size(); ++k)
    EXPECT_TRUE(is_field_line(lines[k], k % 2 == 1 ? 10 : 6)) << k << ": " << lines[k];
  EXPECT_EQ(temel1.substr(temel1.size() - 2), "\r\n");

  // A retry (the procedure removes FLOFLX.AUX) reads the flag-1 form back:
  // the same parameters, the same field.
  const Files after_vaskel1 = files_of(dir);
  ASSERT_TRUE(std::filesystem::remove(dir.path() / "FLOFLX.AUX"));
  r = step("VASKEL1", dir);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(files_of(dir), after_vaskel1);

  // VASKEL2 finds REST.AUX and leaves everything as it is.
  r = step("VASKEL2", dir);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(files_of(dir), after_vaskel1);

  // BALFLOW, interactive: the correction of 6/19 = 31.58 % brings the
  // warning and its pause (ENTER), the user aborts ("y") and the flows of
  // VASKEL1's FLOFLX.AUX are listed in m^3/s: DX = 5.5/11 = 0.5 from
  // ADJUST.AUX and 20.0 from SLOJ.AUX give the factor 100.
  r = step("BALFLOW", dir, "\ny\n\n", {"0"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("corrected by   31.58%"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("The following flows must be taken into account:\r\n\r\n"
                       "Flow:     -.40E+03 m^3/s\r\n"
                       "Flow:      .15E+03 m^3/s\r\n\r\n"
                       "A positive sign means an inflow into the basin."),
            std::string::npos)
      << r.out;
  const std::string novi =
      crlf({"BAY.DAT" + std::string(73, ' '),
            "The bay with a channel and a passage" + std::string(44, ' '),
            "third line" + std::string(70, ' ')});
  EXPECT_EQ(files_of(dir), changed(after_vaskel1, {{"NOVI.BAU", novi}}, {"DOMAIN.AUX"}));

  // BALFLOW again, unattended (the pause still waits for ENTER): the
  // balance spreads the net 6.0 over parts 1 and 2 (12 - 4 = 8 and
  // -6 - 2 = -8) and TEMEL2.AUX comes beside VASKEL1's files, which stay.
  const Files before_balflow = files_of(dir);
  r = step("BALFLOW", dir, "\n", {"1"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out.find("Do you wish to abort"), std::string::npos) << r.out;
  ASSERT_TRUE(dir.has("TEMEL2.AUX"));
  const std::string temel2 = dir.get("TEMEL2.AUX");
  EXPECT_EQ(files_of(dir), changed(before_balflow, {{"TEMEL2.AUX", temel2}}));
  const Rows t2 = lines_of(temel2);
  ASSERT_EQ(t2.size(), 1u + 12 * 2);
  EXPECT_EQ(t2[0], "   1");
  // Row 6: the channel knot (6,2), halfway up part 2, carries 8 - 0.5*8 =
  // 4 (its side knots too); the passage knot (6,15) in the middle of part 3
  // dips to -2 * 3 (its side knots too); the water between carries 0.
  const Rows row6 =
      field_lines({"ccc0000000000ddd"}, {{'0', " .0000E+00"}, {'c', " .4000E+01"},
                                         {'d', "-.6000E+01"}});
  EXPECT_EQ(t2[11], row6[0]);
  EXPECT_EQ(t2[12], row6[1]);
  // Row 11, the sea: from (11,13) the half-cosine rises to 8 at (11,5);
  // the coast walked from (11,4) to the channel and the land beside it
  // carry 8, the coast walked back to (11,13) the total, 0.
  const Rows row11 = field_lines(
      {"88888abcdef00000"},
      {{'0', " .0000E+00"}, {'8', " .8000E+01"}, {'a', " .7604E+01"}, {'b', " .6494E+01"},
       {'c', " .4890E+01"}, {'d', " .3110E+01"}, {'e', " .1506E+01"}, {'f', " .3961E+00"}});
  EXPECT_EQ(t2[21], row11[0]);
  EXPECT_EQ(t2[22], row11[1]);
}

// ------------------------------------------------------------ closed basin

// A closed lagoon of 14 x 22 knots, 0.5 km apart, with its lower left corner
// land: a river brings 25.0 at (2,8), two outlets take 15.0 at (13,14) and
// 10.0 at (10,21). Its ADJUST.AUX holds three point-group records ahead of
// the flow points.
const Rows LAGOON = {"IZVOR.AUX", "ADJUST.AUX"};

// VASKEL0 on the lagoon: numbering 1 is 20 knots wide in rows 2-8
// (NB1 = 21), numbering 2 twelve knots high from column 6 on (NB2 = 13),
// so NC = 16 and the length shown is 0.5 * 16 = 8 km. The user types 10 km
// instead: XL = 10 * 0.25 / 0.5 = 5.0, split evenly.
const std::string LAGOON_TEMEL1_FLAG0 =
    crlf({"      .2500E+01      .2500E+01      .5000E+01   0"});

TEST(ClosedBasinChain, Vaskel1StandsAsideAndVaskel2RewritesVaskel0sFile) {
  WorkDir dir;
  lay_out(dir, "lagoon", LAGOON);
  const Files inputs = files_of(dir);

  RunResult r = step("VASKEL0", dir, "n\n10.0\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("characteristic length of    8.00 km"), std::string::npos) << r.out;
  const Files after_vaskel0 = changed(inputs, {{"TEMEL1.AUX", LAGOON_TEMEL1_FLAG0}});
  EXPECT_EQ(files_of(dir), after_vaskel0);

  // No REST.AUX: VASKEL1 ends without a word and touches nothing.
  r = step("VASKEL1", dir);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(files_of(dir), after_vaskel0);

  // VASKEL2 reads the flag-0 form and writes the flag-1 form. The sense of
  // circulation turns every outlet's flux into +: the bands of both outlets
  // run from beside the river over the upper coast and down the right-hand
  // side, and carry 15 + 10 = 25 (c) down to the outlet at (10,21); below it
  // only the band of (13,14) goes on (b, 15). Left of the river and along
  // the lower coast up to (13,14), nothing.
  r = step("VASKEL2", dir);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("No. of flow points at the coastal boundary is  3."), std::string::npos)
      << r.out;
  const std::string floflx = crlf({"   2   8  -.2500E+02", "  13  14   .1500E+02",
                                   "  10  21   .1000E+02"});
  const std::string temel1 = crlf(
      Rows{"   .2500E+01   .2500E+01   .5000E+01   1"} +
      field_lines({"0000000ccccccccccccccc", "0000000ccccccccccccccc", "0000000ccccccccccccccc",
                   "0000000ccccccccccccccc", "000000000000000000cccc", "000000000000000000cccc",
                   "000000000000000000cccc", "000000000000000000cccc", "000000000000000000cccc",
                   "000000000000000000cccc", "0000000000000bbbbbbbbb", "0000000000000bbbbbbbbb",
                   "0000000000000bbbbbbbbb", "0000000000000bbbbbbbbb"},
                  {{'0', " .0000E+00"}, {'b', " .1500E+02"}, {'c', " .2500E+02"}}));
  const Files after_vaskel2 =
      changed(after_vaskel0, {{"FLOFLX.AUX", floflx}, {"TEMEL1.AUX", temel1}});
  EXPECT_EQ(files_of(dir), after_vaskel2);

  // A retry reads the flag-1 form back and writes the same file again.
  ASSERT_TRUE(std::filesystem::remove(dir.path() / "FLOFLX.AUX"));
  r = step("VASKEL2", dir);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(files_of(dir), after_vaskel2);

  // BALFLOW has no open boundary to balance: it ends at once.
  r = step("BALFLOW", dir, {}, {"1"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(files_of(dir), after_vaskel2);
}

}  // namespace
}  // namespace suite::testing::chain
