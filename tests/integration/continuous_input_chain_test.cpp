// A continuous concentration input as the procedures make it: DORNAVE's
// first run hands the domain back in ADJUST.AUX, which the domain programs
// read in place of the full form; its second run rewrites ZATON.AUX, which a
// later second run and a later first run read back; SKELDA9 erases it with
// the other concentration results, after which a first run has no domain
// to hand back.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "chain.hpp"
#include "program_test.hpp"

namespace suite::testing::chain {
namespace {

// A bay of 10 x 12 knots, 0.5 km apart: coast (2) on three sides, the open
// boundary (3) along row 9. In ZATON.AUX an earlier continuous input holds
// the knots (2,4) to (2,6) (code 4) and two of its Bi-points, (2,4) and
// (2,5), are in group 1; (2,10) is in group 2; lists 2 to 4 hold one
// record each.
const Rows BAY = {"000000000000", "022222222220", "021111111120", "021111111120",
                  "021111111120", "021111111120", "021111111120", "021111111120",
                  "023333333320", "000000000000"};
const Rows FIRST_RUN = {"BOUNCON.AUX", "DOMAIN.AUX", "INDCOL.DAT", "ZATON.AUX"};

// The reduced ADJUST.AUX: ZATON.AUX's grid record, fourteen zero counts and
// the mosaic with every 4 turned into 2, that is the bay itself.
const std::string HANDED_BACK =
    crlf(Rows{"  10  12  .5000E+00", "0 0 0 0 0 0 0 0 0 0 0 0 0 0" + std::string(42, ' ')} +
         BAY);

void remove_file(const WorkDir& dir, const std::string& name) {
  ASSERT_TRUE(std::filesystem::remove(dir.path() / name)) << name;
}

// The domain programs on a working directory that holds an ADJUST.AUX:
// VASKEL0 (the user agrees), VASKEL1 and BALFLOW unattended. The basin has
// one open-boundary part along row 9 of zero net flow (5.0) and the
// continuous inflow of FLOWCON.AUX, 4.0 at (2,5), as its only flow point.
void form_open_basin(const WorkDir& dir) {
  lay_out(dir, "continuous-input", {"IZVOR.AUX", "REST.AUX", "FLOWCON.AUX"});
  for (const char* program : {"VASKEL0", "VASKEL1", "BALFLOW"}) {
    const RunResult r = program == std::string("BALFLOW") ? step(program, dir, {}, {"1"})
                                                          : step(program, dir, "y\n");
    EXPECT_EQ(r.status, 0) << program << ": " << r.err;
  }
}

TEST(ContinuousInputChain, HandedBackDomainReadsLikeTheFullForm) {
  WorkDir dir;
  lay_out(dir, "continuous-input", FIRST_RUN);
  const Files inputs = files_of(dir);

  // First run: two screens, each ended by a typed line.
  RunResult r = step("DORNAVE", dir, "\n\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(files_of(dir), changed(inputs, {{"ADJUST.AUX", HANDED_BACK}}));

  // A closed basin's procedure: VASKEL2 finds no flow-point record in the
  // handed-back form and ends without a word, touching nothing.
  const Files handed = files_of(dir);
  r = step("VASKEL2", dir);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(files_of(dir), handed);

  // An open basin's procedure on the handed-back form, and the same
  // procedure on the domain in the full form: the same files, byte for
  // byte, and the same console.
  form_open_basin(dir);
  WorkDir full;
  full.put("ADJUST.AUX", read_fixture("integration/continuous-input/ADJUST-FULL.AUX"));
  form_open_basin(full);

  EXPECT_EQ(dir.get("FLOFLX.AUX"), crlf({"   2   5   .4000E+01"}));
  // VASKEL0's parameters T1, T2, XL come back with flag 1.
  EXPECT_EQ(lines_of(dir.get("TEMEL1.AUX")).at(0), "   .1237E+01   .1012E+01   .2250E+01   1");
  // BALFLOW: the zero-net cosine of part 1, reversed by the land below
  // it, rises over (9,5) to (9,8) to 5 x 1.809 and back, between its side
  // knots in rows 8 and 10.
  const Rows t2 = lines_of(dir.get("TEMEL2.AUX"));
  ASSERT_EQ(t2.size(), 1u + 10 * 2);
  const Rows row9 = field_lines(
      {"0000abba0000"}, {{'0', " .0000E+00"}, {'a', " .3455E+01"}, {'b', " .9045E+01"}});
  for (std::size_t line : {15u, 17u, 19u}) EXPECT_EQ(t2[line], row9[0]) << line;
  for (const char* name : {"FLOFLX.AUX", "TEMEL1.AUX", "TEMEL2.AUX"})
    EXPECT_EQ(dir.get(name), full.get(name)) << name;
  EXPECT_EQ(dir.names(), (Rows{"ADJUST.AUX", "BOUNCON.AUX", "DOMAIN.AUX", "FLOFLX.AUX",
                               "FLOWCON.AUX", "INDCOL.DAT", "IZVOR.AUX", "REST.AUX",
                               "TEMEL1.AUX", "TEMEL2.AUX", "ZATON.AUX"}));
}

// The sampling program's result: the new input from (2,5) to (2,8), four
// samples of 12.0, so that every band knot gets 12.0.
const Rows SAMPLED = {"CENTRE.AUX", "CONFLX.AUX"};

// ZATON.AUX after the second run: the new input's knots added to the
// mosaic; the counts 3 + 4 - 1 (the Bi-point (2,5) lies on the new input
// and is dropped); the new group 3 (1 and 2 are held) first, in row order,
// then the Bi-points kept and lists 2 to 4 as they were.
std::string rewritten_zaton() {
  Rows mosaic = BAY;
  mosaic[1] = "022444442220";
  return crlf(Rows{"  10  12  .5000E+00"} + mosaic +
              Rows{"    .100000E+01    .000000E+00    .000000E+00    .000000E+00",
                   "   6   1   1   1   0",
                   "   2   5  .1200E+02   3  .0000E+00  .0000E+00",
                   "   2   6  .1200E+02   3  .0000E+00  .0000E+00",
                   "   2   7  .1200E+02   3  .0000E+00  .0000E+00",
                   "   2   8  .1200E+02   3  .0000E+00  .0000E+00",
                   "   2   4  .8000E+01   1  .0000E+00  .0000E+00",
                   "   2  10  .3000E+01   2  .0000E+00  .0000E+00",
                   "   5   2  .1000E+01   1  .2500E+00  .0000E+00",
                   "   9   6  .0000E+00   1",
                   "   1  .1000E+01"});
}

std::string inform3() {
  Rows lines = {"", " GRID COORDINATES AND CONCENTRATIONS AT B-POINTS",
                "              OF THE CONTINUOUS INPUT", ""};
  for (int n = 1; n <= 4; ++n)
    lines.push_back(" Boundary point:" + std::string(9, ' ') + std::to_string(n) +
                    std::string(14, ' ') + "2   " + std::to_string(n + 4) + "   .12E+02 ppb.");
  return crlf(lines);
}

const std::string DROPPED_SCREEN = "ATTENTION !";

TEST(ContinuousInputChain, ZatonPassesFromRunToRunUntilSkelda9ErasesIt) {
  WorkDir dir;
  lay_out(dir, "continuous-input", FIRST_RUN);
  lay_out(dir, "continuous-input", {"IZVOR.AUX"});

  RunResult r = step("DORNAVE", dir, "\n\n");
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_EQ(dir.get("ADJUST.AUX"), HANDED_BACK);

  // Second run: the dropped-points screen, then the rewrite.
  lay_out(dir, "continuous-input", SAMPLED);
  Files before = files_of(dir);
  r = step("DORNAVE", dir, "\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find(DROPPED_SCREEN), std::string::npos);
  const Files after_second =
      changed(before, {{"ZATON.AUX", rewritten_zaton()}, {"INFORM3.AUX", inform3()}});
  EXPECT_EQ(files_of(dir), after_second);

  // The same stretch once more (the procedure removes INFORM3.AUX): the
  // run reads its own ZATON.AUX back, drops the four Bi-points of group 3,
  // which frees the group for the new ones, and writes the same file.
  remove_file(dir, "INFORM3.AUX");
  r = step("DORNAVE", dir, "\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find(DROPPED_SCREEN), std::string::npos);
  EXPECT_EQ(files_of(dir), after_second);

  // A first run on the rewritten ZATON.AUX (the procedure removes
  // ADJUST.AUX and CENTRE.AUX): the new input's knots are coast again.
  remove_file(dir, "ADJUST.AUX");
  remove_file(dir, "CENTRE.AUX");
  before = files_of(dir);
  r = step("DORNAVE", dir, "\n\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(files_of(dir), changed(before, {{"ADJUST.AUX", HANDED_BACK}}));

  // The current field is changed: SKELDA9 finds REARR.AUX and ZATON.AUX
  // and the user agrees to erase ("Y", then ENTER at the pause). ZATON.AUX
  // goes with the other results; INFORM3.AUX, ADJUST.AUX and REARR.AUX
  // are not results of the list and stay.
  dir.put("REARR.AUX", "");
  dir.put("REZUL.AUX", " 1\r\n");
  dir.put("TOCKE.AUX", " 1\r\n");
  before = files_of(dir);
  r = step("SKELDA9", dir, "Y\n\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("WITHOUT RETRYING."), std::string::npos);
  EXPECT_EQ(files_of(dir), changed(before, {}, {"ZATON.AUX", "REZUL.AUX", "TOCKE.AUX"}));

  // Without ZATON.AUX a first run has no domain to hand back: it leaves
  // the failure marker and no ADJUST.AUX.
  remove_file(dir, "ADJUST.AUX");
  r = step("DORNAVE", dir, "\n\n\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("An error has been detected. A countinuous input cannot be"),
            std::string::npos);
  EXPECT_TRUE(dir.has("LOSE.AUX"));
  EXPECT_FALSE(dir.has("ADJUST.AUX"));
  EXPECT_EQ(dir.names(), (Rows{"BOUNCON.AUX", "CONFLX.AUX", "DOMAIN.AUX", "INDCOL.DAT",
                               "INFORM3.AUX", "IZVOR.AUX", "LOSE.AUX", "REARR.AUX"}));
}

}  // namespace
}  // namespace suite::testing::chain
