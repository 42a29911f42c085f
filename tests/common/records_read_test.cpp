// Record reading: fixed-column fields, the walk of a layout over the targets
// and the three results of a read.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "errors.hpp"
#include "record_list.hpp"
#include "records.hpp"

namespace {

using suite::ReadStatus;
using suite::Target;

// Records from a list; an empty list is a source at its end.
class Records : public suite::testing::RecordList {
 public:
  explicit Records(std::vector<std::string> r)
      : RecordList(std::move(r), "RECORDS.AUX") {}
};

struct IntCase {
  const char* layout;
  std::vector<std::string> records;
  ReadStatus status;
  std::vector<std::int32_t> values;  // expected when status is ok
};

TEST(RecordRead, IntegerFields) {
  const std::vector<IntCase> cases = {
      {"(I4)", {" 1 2"}, ReadStatus::ok, {12}},
      {"(I4)", {"    "}, ReadStatus::ok, {0}},
      {"(I4)", {""}, ReadStatus::ok, {0}},  // a short record supplies blanks
      {"(I4)", {"-12 "}, ReadStatus::ok, {-12}},
      {"(I4)", {"  +7"}, ReadStatus::ok, {7}},
      {"(2I4)", {"1,2"}, ReadStatus::ok, {1, 2}},  // a comma ends a field
      {"(3I4)", {"1,,3"}, ReadStatus::ok, {1, 0, 3}},
      {"(I3,I4)", {"12345"}, ReadStatus::ok, {123, 45}},
      {"(2I2)", {"1234567"}, ReadStatus::ok, {12, 34}},
      {"(I2,2X,I2)", {"12ab34"}, ReadStatus::ok, {12, 34}},
      {"(I2,/,I2)", {"1", "2"}, ReadStatus::ok, {1, 2}},
      {"(I11)", {"-2147483648"}, ReadStatus::ok, {-2147483648}},
      {"(I10)", {"2147483647"}, ReadStatus::ok, {2147483647}},
      // Beyond 32 bits is malformed, never wrapped.
      {"(I10)", {"2147483648"}, ReadStatus::malformed, {}},
      {"(I11)", {"-2147483649"}, ReadStatus::malformed, {}},
      {"(I12)", {"  4294967297"}, ReadStatus::malformed, {}},
      {"(I20)", {"18446744073709551617"}, ReadStatus::malformed, {}},
      // An integer field with a point, an exponent or a letter.
      {"(I4)", {"1.0"}, ReadStatus::malformed, {}},
      {"(I4)", {"  1."}, ReadStatus::malformed, {}},
      {"(I4)", {"1E2"}, ReadStatus::malformed, {}},
      {"(I4)", {"12a"}, ReadStatus::malformed, {}},
      {"(I4)", {"1-2"}, ReadStatus::malformed, {}},
      // The layout starts again on the next record while targets are left.
      {"(I2)", {"1", "2", "3"}, ReadStatus::ok, {1, 2, 3}},
      {"(2I1)", {"12", "3"}, ReadStatus::ok, {1, 2, 3}},
      // A record needed and none left.
      {"(I2)", {"1"}, ReadStatus::end_of_file, {1, 2}},
      {"(I2)", {}, ReadStatus::end_of_file, {1}},
      {"(I2,/,I2)", {"1"}, ReadStatus::end_of_file, {1, 2}},
  };
  for (const auto& c : cases) {
    Records src(c.records);
    std::size_t n = c.values.empty() ? 1 : c.values.size();
    std::vector<std::int32_t> got(n, -999);
    std::vector<Target> targets(got.begin(), got.end());
    ReadStatus s = suite::read(src, c.layout, targets);
    EXPECT_EQ(s, c.status) << c.layout << " " << (c.records.empty() ? "" : c.records[0]);
    if (s == ReadStatus::ok && c.status == ReadStatus::ok) {
      EXPECT_EQ(got, c.values) << c.layout << " " << c.records[0];
    }
  }
}

struct RealCase {
  const char* layout;
  const char* record;
  ReadStatus status;
  float value;
};

TEST(RecordRead, RealFields) {
  const std::vector<RealCase> cases = {
      {"(F10.2)", "      1234", ReadStatus::ok, 12.34f},  // last d digits decimals
      {"(F10.2)", "1234", ReadStatus::ok, 12.34f},
      {"(F10.2)", "      12.5", ReadStatus::ok, 12.5f},  // a point overrides d
      {"(F10.2)", "  1 2 . 5 ", ReadStatus::ok, 12.5f},  // blanks are ignored
      {"(F10.2)", "          ", ReadStatus::ok, 0.0f},
      {"(F10.2)", "", ReadStatus::ok, 0.0f},
      {"(F10.2)", "     -.125", ReadStatus::ok, -0.125f},
      {"(E10.4)", "   1.5E+02", ReadStatus::ok, 150.0f},
      {"(E10.4)", "     1.5E2", ReadStatus::ok, 150.0f},
      {"(E10.4)", "    1.5+02", ReadStatus::ok, 150.0f},  // a bare sign
      {"(E10.4)", "     1.5D2", ReadStatus::ok, 150.0f},  // D exponent
      {"(E10.4)", "    1.5-02", ReadStatus::ok, 0.015f},
      {"(E10.4)", "     15000", ReadStatus::ok, 1.5f},
      {"(E10.4)", "  15000E+1", ReadStatus::ok, 15.0f},  // d applies with an exponent
      {"(E12.4)", "   .1234E+02", ReadStatus::ok, 12.34f},
      {"(E8.2)", "-.12E+02", ReadStatus::ok, -12.0f},
      {"(E10.4)", " .1500E+01", ReadStatus::ok, 1.5f},
      {"(F10.2)", "1.5,", ReadStatus::ok, 1.5f},
      // One rounding only: a value just above halfway between two floats.
      {"(F40.2)", "1.00000005960464477539062500001", ReadStatus::ok,
       std::bit_cast<float>(0x3F800001u)},
      {"(F40.29)", "100000005960464477539062500001", ReadStatus::ok,
       std::bit_cast<float>(0x3F800001u)},
      {"(F40.2)", "1.00000005960464477539062499999", ReadStatus::ok, 1.0f},
      // Malformed fields.
      {"(F10.2)", "1.5E", ReadStatus::malformed, 0},
      {"(F10.2)", "1.5E+", ReadStatus::malformed, 0},
      {"(F10.2)", "1.5+", ReadStatus::malformed, 0},
      {"(F10.2)", "abc", ReadStatus::malformed, 0},
      {"(F10.2)", "1.2.3", ReadStatus::malformed, 0},
      {"(F10.2)", ".", ReadStatus::malformed, 0},
      {"(F10.2)", "-", ReadStatus::malformed, 0},
      {"(F10.2)", "E5", ReadStatus::malformed, 0},
      {"(F10.2)", "1.5Q2", ReadStatus::malformed, 0},
      {"(E10.4)", "1.0E99", ReadStatus::malformed, 0},  // beyond a 32-bit real
      // Beyond a 32-bit real with a negative exponent: 1E45 x 10^-2.
      {"(F60.2)", "1000000000000000000000000000000000000000000000.0E-2",
       ReadStatus::malformed, 0},
      {"(F60.0)", "1000000000000000000000000000000000000000000000", ReadStatus::malformed,
       0},
      // Below the smallest 32-bit real reads as zero, also with many digits.
      {"(E10.4)", "   1.0E-50", ReadStatus::ok, 0.0f},
      {"(F60.2)", "0.0000000000000000000000000000000000000000000000000123E+1",
       ReadStatus::ok, 0.0f},
      {"(F60.2)", "-.00000000000000000000000000000000000000000000000001", ReadStatus::ok,
       -0.0f},
  };
  for (const auto& c : cases) {
    Records src({c.record});
    float got = -999.0f;
    ReadStatus s = suite::read(src, c.layout, {got});
    EXPECT_EQ(s, c.status) << c.layout << " «" << c.record << "»";
    if (c.status == ReadStatus::ok) {
      EXPECT_EQ(std::bit_cast<std::uint32_t>(got), std::bit_cast<std::uint32_t>(c.value))
          << c.layout << " «" << c.record << "» read " << got;
    }
  }
}

TEST(RecordRead, TwoRealsSplitByAComma) {
  Records src({"1.5,2"});
  float a = 0, b = 0;
  ASSERT_EQ(suite::read(src, "(2F10.2)", {a, b}), ReadStatus::ok);
  EXPECT_EQ(a, 1.5f);
  EXPECT_EQ(b, 0.02f);
}

TEST(RecordRead, TextFields) {
  struct TextCase {
    const char* layout;
    const char* record;
    std::size_t length;
    const char* value;
  };
  const std::vector<TextCase> cases = {
      {"(A5)", "ABCDE", 3, "CDE"},  // the rightmost characters
      {"(A2)", "ABCD", 4, "AB  "},  // padded with blanks
      {"(A1)", "", 1, " "},
      {"(A)", "ABCDEF", 3, "ABC"},
      {"(A4)", "AB", 4, "AB  "},  // a short record supplies blanks
  };
  for (const auto& c : cases) {
    Records src({c.record});
    std::string t(c.length, '?');
    ASSERT_EQ(suite::read(src, c.layout, {t}), ReadStatus::ok) << c.layout;
    EXPECT_EQ(t, c.value) << c.layout << " «" << c.record << "»";
  }
}

TEST(RecordRead, MixedTargetsAndNarrowIntegers) {
  Records src({"   3   4   .1500E+01 name"});
  std::int32_t i = 0;
  std::int16_t j = 0;
  float x = 0;
  std::string t(4, ' ');
  ASSERT_EQ(suite::read(src, "(2I4,E12.4,1X,A4)", {i, j, x, t}), ReadStatus::ok);
  EXPECT_EQ(i, 3);
  EXPECT_EQ(j, 4);
  EXPECT_EQ(x, 1.5f);
  EXPECT_EQ(t, "name");

  Records wide({" 40000"});
  std::int16_t k = 0;
  EXPECT_EQ(suite::read(wide, "(I6)", {k}), ReadStatus::malformed);
}

// A read ends where its targets end: the rest of the record is skipped.
TEST(RecordRead, NextReadStartsOnTheNextRecord) {
  Records src({"12", "34", "56"});
  std::int32_t a = 0, b = 0;
  ASSERT_EQ(suite::read(src, "(I1)", {a}), ReadStatus::ok);
  ASSERT_EQ(suite::read(src, "(I1)", {b}), ReadStatus::ok);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 3);
  // A read without targets takes one record.
  ASSERT_EQ(suite::read(src, "()", {}), ReadStatus::ok);
  EXPECT_EQ(src.taken(), 3u);
  EXPECT_EQ(suite::read(src, "()", {}), ReadStatus::end_of_file);
}

// (80I1) for a row of 100 knots: 80 codes from one record, 20 from the next.
TEST(RecordRead, EightyCodesPerRecord) {
  std::string first(80, '1'), second = std::string(20, '2') + "999";
  Records src({first, second, "7"});
  std::vector<std::int32_t> codes(100, -1);
  std::vector<Target> targets(codes.begin(), codes.end());
  ASSERT_EQ(suite::read(src, "(80I1)", targets), ReadStatus::ok);
  for (int k = 0; k < 100; ++k) EXPECT_EQ(codes[k], k < 80 ? 1 : 2) << k;
  std::int32_t next = 0;
  ASSERT_EQ(suite::read(src, "(I1)", {next}), ReadStatus::ok);
  EXPECT_EQ(next, 7);
}

TEST(RecordRead, TextSourceIsOneRecord) {
  suite::TextSource arg(" 3", "argument");
  std::int32_t mode = -1;
  ASSERT_EQ(suite::read(arg, "(I2)", {mode}), ReadStatus::ok);
  EXPECT_EQ(mode, 3);
  EXPECT_EQ(suite::read(arg, "(I2)", {mode}), ReadStatus::end_of_file);
}

// A written record reads back through the same layout.
TEST(RecordRead, WrittenRecordsReadBack) {
  suite::StringSink sink;
  suite::write(sink, "(2I4,E11.4,I4,2E11.4)", {12, -3, 0.0625f, 7, -1.25e-3f, 4.5e6f});
  ASSERT_EQ(sink.records.size(), 1u);
  Records src(sink.records);
  std::int32_t a = 0, b = 0, c = 0;
  float x = 1, y = 1, z = 1;
  ASSERT_EQ(suite::read(src, "(2I4,E11.4,I4,2E11.4)", {a, b, x, c, y, z}), ReadStatus::ok);
  EXPECT_EQ(a, 12);
  EXPECT_EQ(b, -3);
  EXPECT_EQ(c, 7);
  EXPECT_EQ(x, 0.0625f);
  EXPECT_EQ(y, -1.25e-3f);
  EXPECT_EQ(z, 4.5e6f);
}

// Without a branch, the end of the file or a malformed number is fatal: the
// report goes to standard error and names the source, exit status 1.
TEST(RecordReadDeathTest, ReadWithoutBranchIsFatal) {
  suite::set_program_name("TESTPROG");
  EXPECT_EXIT(
      {
        Records src({});
        std::int32_t v = 0;
        suite::read_or_fail(src, "(I4)", {v});
      },
      ::testing::ExitedWithCode(1), "TESTPROG.*end of file.*RECORDS\\.AUX");
  EXPECT_EXIT(
      {
        Records src({"12x4"});
        std::int32_t v = 0;
        suite::read_or_fail(src, "(I4)", {v});
      },
      ::testing::ExitedWithCode(1), "TESTPROG.*malformed.*RECORDS\\.AUX");
}

TEST(RecordReadDeathTest, WrongTargetKindIsFatal) {
  Records src({"1234"});
  float x = 0;
  std::int32_t i = 0;
  EXPECT_EXIT(suite::read(src, "(I4)", {x}), ::testing::ExitedWithCode(1), "layout");
  EXPECT_EXIT(suite::read(src, "(F4.1)", {i}), ::testing::ExitedWithCode(1), "layout");
  EXPECT_EXIT(suite::read(src, "('x')", {i}), ::testing::ExitedWithCode(1), "layout");
}

}  // namespace
