// KVARNIS run through the real program without drawings (no CRTEZ.AUX, so
// no screen work): the deviations and the plain copy, the limit of 600 data,
// the stop on an incorrect global field, the silent ends and the fatal ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "kvarnis_fixture.hpp"
#include "program_test.hpp"

namespace {

using namespace kvarnis_test;
using suite::testing::RunResult;
using suite::testing::run_program;

RunResult run_kvarnis(const WorkDir& dir, const std::string& typed = {}) {
  return run_program("KVARNIS", dir, typed);
}

// ------------------------------------------------------------ main path

// With the global field: the deviations of the data inside the grid, in
// file order, a message for each datum outside; nothing on the screen.
TEST(KvarnisRun, DeviationsFromTheGlobalField) {
  WorkDir dir;
  put_all(dir, inputs());
  const RunResult r = run_kvarnis(dir);
  EXPECT_EQ(0, r.status) << r.err;
  EXPECT_EQ("", r.err);
  EXPECT_EQ(CONSOLE_DEVIATIONS, r.out);
  expect_files(dir, with(inputs(), {{"PRODAT.AUX", PRODAT_DEVIATIONS}}));
}

// Without MEANFI.DAT every datum is copied unchanged, those outside the grid
// included, and nothing is said.
TEST(KvarnisRun, WithoutGlobalFieldTheDataAreCopied) {
  WorkDir dir;
  const Files files = without(inputs(), {"MEANFI.DAT"});
  put_all(dir, files);
  const RunResult r = run_kvarnis(dir);
  EXPECT_EQ(0, r.status) << r.err;
  EXPECT_EQ("", r.out);
  expect_files(dir, with(files, {{"PRODAT.AUX", PRODAT_COPY}}));
}

// A grid of the full 5000 knots (50 x 100, G = I*J): data on the last row
// and the last column read no knot beyond the grid, which would lie beyond
// the field's 5000 places.
TEST(KvarnisRun, LastRowAndColumnOfAFullGrid) {
  WorkDir dir;
  std::vector<std::string> meanfi = {" .0000E+00 .0000E+00"};
  for (int I = 1; I <= 50; ++I) {
    for (int first = 1; first <= 100; first += 10) {
      std::string line;
      for (int J = first; J < first + 10; ++J) {
        const std::string digits = std::to_string(I * J);
        line += " ." + digits +
                std::string(4 - digits.size(), '0') + "E+0" + std::to_string(digits.size());
      }
      meanfi.push_back(line);
    }
  }
  const Files files = {
      {"IZVOR.AUX", crlf({" 50 100 0 0.0 49.0 0.0"})},
      {"MEANFI.DAT", crlf(meanfi)},
      {"MEASUR.AUX", crlf({"50 99.5 0", "49.5 100 0", "50 100 5000", "1 1 1"})},
  };
  put_all(dir, files);
  const RunResult r = run_kvarnis(dir);
  EXPECT_EQ(0, r.status) << r.err;
  EXPECT_EQ(READ_OUT, r.out);
  expect_files(dir, with(files, {{"PRODAT.AUX", crlf({
                                     "     50.00     99.50   -.497500E+04",
                                     "     49.50    100.00   -.495000E+04",
                                     "     50.00    100.00    .000000E+00",
                                     "      1.00      1.00    .000000E+00",
                                 })}}));
}

// Data whose value nearly cancels the field: their small deviations show the
// rounding of every step in 32-bit reals, in the order A1, A2, A3 and then
// ((G(I,J) + FI*FJ*A3) + FI*A1) + FJ*A2. The same sums in double precision
// would give -.269633E-03, -.377554E-03 and .139416E-03; adding the FI*FJ*A3
// term last would give -.274658E-03, -.366211E-03 and .152588E-03.
TEST(KvarnisRun, DeviationsInThirtyTwoBitSteps) {
  WorkDir dir;
  const Files files = {
      {"IZVOR.AUX", crlf({" 2 2 0 0.0 1.0 0.0"})},
      {"MEANFI.DAT", crlf({" .0000E+00 .0000E+00", "  909.9095  521.6931", "  201.7722  321.6690"})},
      {"MEASUR.AUX", crlf({"1.557 1.105 504.431", "1.626 1.372 440.524", "1.941 1.152 257.220"})},
  };
  put_all(dir, files);
  const RunResult r = run_kvarnis(dir);
  EXPECT_EQ(0, r.status) << r.err;
  EXPECT_EQ(READ_OUT, r.out);
  expect_files(dir, with(files, {{"PRODAT.AUX", crlf({
                                     "      1.56      1.11   -.244141E-03",
                                     "      1.63      1.37   -.427246E-03",
                                     "      1.94      1.15    .122070E-03",
                                 })}}));
}

// ------------------------------------------------------ 600 data at most

// E15.6 of a whole number 1..999.
std::string e15_6(int n) {
  const std::string d = std::to_string(n);
  return std::string(15 - 11, ' ') + "." + d + std::string(6 - d.size(), '0') + "E+0" +
         std::to_string(d.size());
}

// 600 data are read and a 601st record never is: here it is malformed.
// With the global field, datum L sits on knot (2,3) with the value 6 + L
// (deviation L) unless it is one of five outside the grid; those keep
// their place in the numbering and in the limit, so 595 are written.
TEST(KvarnisRun, SixHundredDataWithTheGlobalField) {
  WorkDir dir;
  const std::vector<int> out_of_grid = {1, 100, 300, 599, 600};
  std::vector<std::string> measur;
  std::vector<std::string> prodat;
  std::string console = READ_OUT;
  for (int L = 1; L <= 600; ++L) {
    if (std::find(out_of_grid.begin(), out_of_grid.end(), L) != out_of_grid.end()) {
      measur.push_back("0.5 2 " + std::to_string(L));
      console += outside(L);
    } else {
      measur.push_back("2 3 " + std::to_string(6 + L));
      prodat.push_back("      2.00      3.00" + e15_6(L));
    }
  }
  measur.push_back("not a datum");
  measur.push_back("2 3 1");
  const Files files = with(inputs(), {{"MEASUR.AUX", crlf(measur)}});
  put_all(dir, files);
  const RunResult r = run_kvarnis(dir);
  EXPECT_EQ(0, r.status) << r.err;
  EXPECT_EQ(console, r.out);
  EXPECT_EQ(595u, prodat.size());
  expect_files(dir, with(files, {{"PRODAT.AUX", crlf(prodat)}}));
}

TEST(KvarnisRun, SixHundredDataCopied) {
  WorkDir dir;
  std::vector<std::string> measur;
  std::vector<std::string> prodat;
  for (int L = 1; L <= 600; ++L) {
    measur.push_back("0 0 " + std::to_string(L));
    prodat.push_back("       .00       .00" + e15_6(L));
  }
  measur.push_back("not a datum");
  const Files files = with(without(inputs(), {"MEANFI.DAT"}), {{"MEASUR.AUX", crlf(measur)}});
  put_all(dir, files);
  const RunResult r = run_kvarnis(dir);
  EXPECT_EQ(0, r.status) << r.err;
  EXPECT_EQ("", r.out);
  expect_files(dir, with(files, {{"PRODAT.AUX", crlf(prodat)}}));
}

// An empty MEASUR.AUX gives an empty PRODAT.AUX.
TEST(KvarnisRun, NoDataGiveAnEmptyList) {
  WorkDir dir;
  const Files files = with(inputs(), {{"MEASUR.AUX", crlf({"", "  "})}});
  put_all(dir, files);
  const RunResult r = run_kvarnis(dir);
  EXPECT_EQ(0, r.status) << r.err;
  EXPECT_EQ(READ_OUT, r.out);
  expect_files(dir, with(files, {{"PRODAT.AUX", ""}}));
}

// ---------------------------------------------- incorrect global field

struct IncorrectField {
  const char* name;
  std::vector<std::string> meanfi;
};
std::ostream& operator<<(std::ostream& os, const IncorrectField& c) { return os << c.name; }

class KvarnisIncorrectField : public ::testing::TestWithParam<IncorrectField> {};

// The message and the stop message, status 0, and no PRODAT.AUX.
TEST_P(KvarnisIncorrectField, StopsWithoutPRODAT) {
  WorkDir dir;
  const Files files = with(inputs(), {{"MEANFI.DAT", crlf(GetParam().meanfi)}});
  put_all(dir, files);
  const RunResult r = run_kvarnis(dir);
  EXPECT_EQ(0, r.status) << r.err;
  EXPECT_EQ("The global field is incorrect\r\nStop - Program terminated.\r\n", r.out);
  expect_files(dir, files);
}

INSTANTIATE_TEST_SUITE_P(
    Kvarnis, KvarnisIncorrectField,
    ::testing::Values(
        IncorrectField{"one_row_too_few", {MEANFI_LINES[0], MEANFI_LINES[1], MEANFI_LINES[2]}},
        IncorrectField{"record_1_alone", {MEANFI_LINES[0]}},
        IncorrectField{"malformed_value",
                       {MEANFI_LINES[0], MEANFI_LINES[1],
                        " .2000E+01 .4000E+01 .60x0E+01 .8000E+01", MEANFI_LINES[3]}},
        IncorrectField{"value_beyond_32_bits",
                       {MEANFI_LINES[0], MEANFI_LINES[1], MEANFI_LINES[2],
                        " .3000E+01 .6000E+01 .9000E+39 .1200E+02"}}),
    [](const auto& info) { return info.param.name; });

// ------------------------------------------------------ silent ends

struct SilentEnd {
  const char* name;
  Files files;
  std::string console;
};
std::ostream& operator<<(std::ostream& os, const SilentEnd& c) { return os << c.name; }

class KvarnisSilentEnd : public ::testing::TestWithParam<SilentEnd> {};

TEST_P(KvarnisSilentEnd, EndsWithoutOutput) {
  WorkDir dir;
  put_all(dir, GetParam().files);
  const RunResult r = run_kvarnis(dir);
  EXPECT_EQ(0, r.status) << r.err;
  EXPECT_EQ("", r.err);
  EXPECT_EQ(GetParam().console, r.out);
  expect_files(dir, GetParam().files);
}

INSTANTIATE_TEST_SUITE_P(
    Kvarnis, KvarnisSilentEnd,
    ::testing::Values(
        SilentEnd{"no_grid_file", without(inputs(), {"IZVOR.AUX"}), ""},
        SilentEnd{"no_data_without_global_field", without(inputs(), {"MEASUR.AUX", "MEANFI.DAT"}),
                  ""},
        SilentEnd{"no_data_after_the_global_field", without(inputs(), {"MEASUR.AUX"}), READ_OUT}),
    [](const auto& info) { return info.param.name; });

// ------------------------------------------------------------ fatal ends

struct FatalEnd {
  const char* name;
  Files files;
  std::string named;  // the file the report names
};
std::ostream& operator<<(std::ostream& os, const FatalEnd& c) { return os << c.name; }

class KvarnisFatalEnd : public ::testing::TestWithParam<FatalEnd> {};

// Status 1, a report naming the file, and the directory as it was: a
// PRODAT.AUX begun before the fatal error is removed again.
TEST_P(KvarnisFatalEnd, StopsWithStatusOneAndLeavesNoPRODAT) {
  WorkDir dir;
  put_all(dir, GetParam().files);
  const RunResult r = run_kvarnis(dir);
  EXPECT_EQ(1, r.status) << r.err;
  EXPECT_NE(std::string::npos, r.err.find("KVARNIS")) << r.err;
  EXPECT_NE(std::string::npos, r.err.find(GetParam().named)) << r.err;
  expect_files(dir, GetParam().files);
}

const std::string MEASUR_BAD_THIRD = crlf({"2.5 3.5 10.0", "2 3 6.5", "3.0 2.5 seven", "3 4 20"});

INSTANTIATE_TEST_SUITE_P(
    Kvarnis, KvarnisFatalEnd,
    ::testing::Values(
        FatalEnd{"grid_header_malformed", with(inputs(), {{"IZVOR.AUX", crlf({" 3 x 0 0.0 2.0 0.0"})}}),
                 "IZVOR.AUX"},
        FatalEnd{"grid_header_short", with(inputs(), {{"IZVOR.AUX", crlf({" 3"})}}), "IZVOR.AUX"},
        FatalEnd{"grid_beyond_5000_knots",
                 with(inputs(), {{"IZVOR.AUX", crlf({" 50 101 0 0.0 49.0 0.0"})}}), "IZVOR.AUX"},
        FatalEnd{"grid_without_rows", with(inputs(), {{"IZVOR.AUX", crlf({" 0 4 0 0.0 2.0 0.0"})}}),
                 "IZVOR.AUX"},
        FatalEnd{"global_field_record_1_missing", with(inputs(), {{"MEANFI.DAT", ""}}),
                 "MEANFI.DAT"},
        FatalEnd{"global_field_record_1_malformed",
                 with(inputs(), {{"MEANFI.DAT", crlf({" .1000E+01 abc", MEANFI_LINES[1],
                                                      MEANFI_LINES[2], MEANFI_LINES[3]})}}),
                 "MEANFI.DAT"},
        FatalEnd{"datum_malformed_copied",
                 with(without(inputs(), {"MEANFI.DAT"}), {{"MEASUR.AUX", MEASUR_BAD_THIRD}}),
                 "MEASUR.AUX"},
        FatalEnd{"datum_malformed_with_global_field",
                 with(inputs(), {{"MEASUR.AUX", MEASUR_BAD_THIRD}}), "MEASUR.AUX"},
        FatalEnd{"list_exists_already", with(inputs(), {{"PRODAT.AUX", "old\r\n"}}),
                 "PRODAT.AUX"},
        // G(1,1) = -3e38: the deviation of 3e38 from it is beyond a 32-bit
        // real and would be written as asterisks.
        FatalEnd{"deviation_beyond_32_bits",
                 with(inputs(),
                      {{"MEANFI.DAT", crlf({MEANFI_LINES[0],
                                            "-.3000E+39 .2000E+01 .3000E+01 .4000E+01",
                                            MEANFI_LINES[2], MEANFI_LINES[3]})},
                       {"MEASUR.AUX", crlf({"2 3 1", "1 1 .3E39"})}}),
                 "MEASUR.AUX"}),
    [](const auto& info) { return info.param.name; });

// The interpolation itself can leave 32 bits: G = 3e38 at the four knots
// around the datum makes A3 infinite, and 0 x infinity is no number.
TEST(KvarnisRun, InterpolationBeyond32BitsIsFatal) {
  WorkDir dir;
  const Files files = with(
      inputs(), {{"MEANFI.DAT", crlf({MEANFI_LINES[0], " .3000E+39 .3000E+39 .3000E+01 .4000E+01",
                                      " .3000E+39 .3000E+39 .6000E+01 .8000E+01",
                                      MEANFI_LINES[3]})},
                 {"MEASUR.AUX", crlf({"1 1.5 0"})}});
  put_all(dir, files);
  const RunResult r = run_kvarnis(dir);
  EXPECT_EQ(1, r.status) << r.err;
  EXPECT_NE(std::string::npos, r.err.find("No. 1")) << r.err;
  expect_files(dir, files);
}

}  // namespace
