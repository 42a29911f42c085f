// The mosaic text form and the real grid field, row by row over a layer.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "errors.hpp"
#include "grid.hpp"
#include "mosaic.hpp"
#include "record_list.hpp"
#include "records.hpp"

namespace {

using suite::GRIDDIM;
using suite::GridArray;
using suite::IND1;
using suite::IND2;
using suite::ReadStatus;

// Records from a list; an empty list is a source at its end.
class Records : public suite::testing::RecordList {
 public:
  explicit Records(std::vector<std::string> r)
      : RecordList(std::move(r), "MOSAIC.AUX") {}
};

void grid(std::int32_t nrows, std::int32_t ncols) {
  GRIDDIM = suite::GridDim{};
  suite::set_grid_dims(nrows, ncols, "test grid");
}

// Rows of NCOLS 5, 80 and 81: ceil(NCOLS/80) lines a row, every row on a new
// line, and the text reads back into the same codes.
TEST(Mosaic, RowsOfFiveEightyAndEightyOneKnots) {
  struct Shape {
    std::int32_t ncols;
    std::vector<std::size_t> line_lengths;  // of one row
  };
  const std::vector<Shape> shapes = {{5, {5}}, {80, {80}}, {81, {80, 1}}, {170, {80, 80, 10}}};
  for (const auto& s : shapes) {
    grid(3, s.ncols);
    static GridArray<std::int32_t, 1> codes;
    for (std::int32_t i = 1; i <= GRIDDIM.NROWS; ++i)
      for (std::int32_t j = 1; j <= GRIDDIM.NCOLS; ++j) codes(IND1(i, j)) = (i * 7 + j) % 5;
    suite::StringSink sink;
    suite::write_mosaic(sink, codes);
    ASSERT_EQ(sink.records.size(), 3 * s.line_lengths.size()) << s.ncols;
    std::string row1;
    for (std::size_t k = 0; k < sink.records.size(); ++k) {
      EXPECT_EQ(sink.records[k].size(), s.line_lengths[k % s.line_lengths.size()])
          << "NCOLS " << s.ncols << " line " << k;
      if (k < s.line_lengths.size()) row1 += sink.records[k];
    }
    std::string want;
    for (std::int32_t j = 1; j <= s.ncols; ++j) want += static_cast<char>('0' + (7 + j) % 5);
    EXPECT_EQ(row1, want);

    Records src(sink.records);
    static GridArray<std::int32_t, 1> back;
    back.fill(-1);
    ASSERT_EQ(suite::read_mosaic(src, back), ReadStatus::ok);
    for (std::int32_t k = 1; k <= GRIDDIM.NCELLS; ++k) ASSERT_EQ(back(k), codes(k)) << k;
  }
}

TEST(Mosaic, CodesOutsideOneDigitPrintAsAsterisks) {
  grid(1, 5);
  GridArray<std::int32_t, 1> codes;
  const std::int32_t row[] = {0, 1, 10, 3, -1};
  for (std::int32_t j = 1; j <= 5; ++j) codes(IND1(1, j)) = row[j - 1];
  suite::StringSink sink;
  suite::write_mosaic(sink, codes);
  EXPECT_EQ(sink.records, std::vector<std::string>{"01*3*"});
}

TEST(Mosaic, ShortAndLongLines) {
  // «0111» for NCOLS = 6: the missing positions read 0; a blank reads 0.
  grid(2, 6);
  {
    GridArray<std::int32_t, 1> codes;
    codes.fill(9);
    Records src({"0111", "2 2"});
    ASSERT_EQ(suite::read_mosaic(src, codes), ReadStatus::ok);
    std::vector<std::int32_t> got;
    for (std::int32_t k = 1; k <= 12; ++k) got.push_back(codes(k));
    EXPECT_EQ(got, (std::vector<std::int32_t>{0, 1, 1, 1, 0, 0, 2, 0, 2, 0, 0, 0}));
  }
  // «0111222» for NCOLS = 4: the rest is ignored, the next row starts on
  // the next line.
  grid(2, 4);
  {
    GridArray<std::int32_t, 1> codes;
    Records src({"0111222", "3333"});
    ASSERT_EQ(suite::read_mosaic(src, codes), ReadStatus::ok);
    std::vector<std::int32_t> got;
    for (std::int32_t k = 1; k <= 8; ++k) got.push_back(codes(k));
    EXPECT_EQ(got, (std::vector<std::int32_t>{0, 1, 1, 1, 3, 3, 3, 3}));
  }
}

TEST(Mosaic, LettersAsterisksAndMissingLines) {
  grid(2, 4);
  GridArray<std::int32_t, 1> codes;
  for (const char* bad : {"01*3", "01a3", "0-13"}) {
    Records src({bad, "0000"});
    EXPECT_EQ(suite::read_mosaic(src, codes), ReadStatus::malformed) << bad;
  }
  Records short_file({"0110"});
  EXPECT_EQ(suite::read_mosaic(short_file, codes), ReadStatus::end_of_file);
}

// Another layer of a multi-layer array, 16-bit elements.
TEST(Mosaic, SecondLayerOfSixteenBitArray) {
  grid(2, 3);
  GridArray<std::int16_t, 3> planes;
  planes.fill(0);
  for (std::int32_t i = 1; i <= 2; ++i)
    for (std::int32_t j = 1; j <= 3; ++j) {
      planes(IND1(i, j)) = 1;
      planes(IND2(i, j)) = static_cast<std::int16_t>(i + j);
    }
  suite::StringSink sink;
  suite::write_mosaic(sink, planes, 2);
  EXPECT_EQ(sink.records, (std::vector<std::string>{"234", "345"}));

  Records src({"987", "654"});
  ASSERT_EQ(suite::read_mosaic(src, planes, 3), ReadStatus::ok);
  EXPECT_EQ(planes(13), 9);
  EXPECT_EQ(planes(18), 4);
  EXPECT_EQ(planes(IND1(2, 3)), 1);  // layer 1 untouched
  EXPECT_EQ(planes(IND2(2, 3)), 5);  // layer 2 untouched
}

// A real grid field row of 25 values: three lines of 100, 100 and 50
// characters, in the exponent form of E10.4.
TEST(RealField, RowsOfTwentyFiveValues) {
  grid(2, 25);
  GridArray<float, 1> field;
  for (std::int32_t k = 1; k <= GRIDDIM.NCELLS; ++k) field(k) = 0.0f;
  field(IND1(1, 1)) = 1.5f;
  field(IND1(1, 2)) = -12.34f;
  field(IND1(2, 25)) = 0.000123f;
  suite::StringSink sink;
  suite::write_real_field(sink, field);
  ASSERT_EQ(sink.records.size(), 6u);
  const std::size_t lengths[] = {100, 100, 50, 100, 100, 50};
  for (std::size_t k = 0; k < 6; ++k) EXPECT_EQ(sink.records[k].size(), lengths[k]) << k;
  EXPECT_EQ(sink.records[0].substr(0, 30), " .1500E+01-.1234E+02 .0000E+00");
  EXPECT_EQ(sink.records[5].substr(40), " .1230E-03");

  Records src(sink.records);
  GridArray<float, 1> back;
  back.fill(-1.0f);
  ASSERT_EQ(suite::read_real_field(src, back), ReadStatus::ok);
  EXPECT_EQ(back(IND1(1, 1)), 1.5f);
  EXPECT_EQ(back(IND1(1, 2)), -12.34f);
  EXPECT_EQ(back(IND1(2, 25)), 0.000123f);
  EXPECT_EQ(back(IND1(2, 24)), 0.0f);
}

TEST(RealField, EmptyFieldsAndFieldsWithoutPoint) {
  grid(1, 4);
  GridArray<float, 1> field;
  field.fill(-1.0f);
  // An empty field reads 0.0, a field without a point takes its last four
  // digits as decimals, a short line supplies blanks.
  Records src({"          " "     15000" "  -2.5E+01"});
  ASSERT_EQ(suite::read_real_field(src, field), ReadStatus::ok);
  EXPECT_EQ(field(1), 0.0f);
  EXPECT_EQ(field(2), 1.5f);
  EXPECT_EQ(field(3), -25.0f);
  EXPECT_EQ(field(4), 0.0f);

  Records bad({" .1500E+01     x.5"});
  EXPECT_EQ(suite::read_real_field(bad, field), ReadStatus::malformed);
}

TEST(MosaicDeathTest, ReadWithoutBranchIsFatal) {
  grid(1, 3);
  GridArray<std::int32_t, 1> codes;
  EXPECT_EXIT(
      {
        Records src({"1*1"});
        suite::read_mosaic_or_fail(src, codes);
      },
      ::testing::ExitedWithCode(1), "malformed.*MOSAIC\\.AUX");
  GridArray<float, 1> field;
  EXPECT_EXIT(
      {
        Records src({});
        suite::read_real_field_or_fail(src, field);
      },
      ::testing::ExitedWithCode(1), "end of file.*MOSAIC\\.AUX");
}

}  // namespace
