// The IZVOR.AUX reader: header, integer list record and mosaic, read piece by
// piece from a text so that the position after each piece shows.
#include "izvor.hpp"

#include <gtest/gtest.h>

#include <string>

#include "grid.hpp"

namespace {

using suite::ReadStatus;
using suite::TextSource;
namespace izvor = suite::izvor;

// Shows where the piece read before it has left the source. EXPECT is used because gtest's ASSERT
// macros cannot stand in a function that returns a value.
std::string next_record(TextSource& src) {
  std::string r;
  EXPECT_TRUE(src.get_record(r));
  return r;
}

// The step is (19 - 0) / (20 - 1) = 1. In the last text the third value is 7 instead of 0, which
// changes none of the checked results, and the surplus word is dropped with its line.
TEST(IzvorHeader, OneLineOrSpreadOverTwo) {
  for (const char* text : {"20 30 0 0.0 19.0 0.0\nNEXT\n",
                           "20 30 0\n0.0 19.0 0.0\nNEXT\n",
                           "20,30,7, 0.0 ,19.0,0.0 extra\nNEXT\n"}) {
    TextSource src(text);
    izvor::Header h;
    ASSERT_EQ(izvor::read_header(src, h), ReadStatus::ok) << text;
    EXPECT_EQ(h.NROWS, 20);
    EXPECT_EQ(h.NCOLS, 30);
    EXPECT_EQ(h.XMIN, 0.0f);
    EXPECT_EQ(h.XMAX, 19.0f);
    EXPECT_EQ(h.YMIN, 0.0f);
    EXPECT_EQ(izvor::grid_step(h), 1.0f);
    EXPECT_EQ(next_record(src), "NEXT") << text;
  }
}

// XMAX keeps its initial 0 because reading stops after two values.
TEST(IzvorHeader, FirstValuesOnly) {
  // A program that needs only the grid size reads two values and leaves
  // the rest of the line, bad or not.
  TextSource src("12 34 x y z\nNEXT\n");
  izvor::Header h;
  ASSERT_EQ(izvor::read_header(src, h, 2), ReadStatus::ok);
  EXPECT_EQ(h.NROWS, 12);
  EXPECT_EQ(h.NCOLS, 34);
  EXPECT_EQ(h.XMAX, 0.0f);
  EXPECT_EQ(next_record(src), "NEXT");
}

// A fraction is refused where an integer is due, and running out of text before the sixth value is
// told apart from a value that cannot be read.
TEST(IzvorHeader, MalformedOrShort) {
  struct C { const char* text; ReadStatus want; };
  for (C c : {C{"20 abc 0 0.0 19.0 0.0\n", ReadStatus::malformed},
              C{"20 30 0 0.0 19.x 0.0\n", ReadStatus::malformed},
              C{"20.5 30 0 0.0 19.0 0.0\n", ReadStatus::malformed},
              C{"20 30 0 0.0\n", ReadStatus::end_of_file},
              C{"", ReadStatus::end_of_file}}) {
    TextSource src(c.text);
    izvor::Header h;
    EXPECT_EQ(izvor::read_header(src, h), c.want) << c.text;
  }
}

// The first value is the count of those that follow. In the third text 9 is the last value wanted,
// so 11 and 13 go with the rest of its line. A count of 0 or less takes no values, and a slash
// ends the list early, so even a count of 2000000000 is met by a single value.
TEST(IzvorIntegerList, SkippedWholeWhereverItsValuesStand) {
  for (const char* text : {"3 5 7 9\nMOSAIC\n",
                           "3\n5 7 9\nMOSAIC\n",
                           "3 5\n\n7,\n9 11 13\nMOSAIC\n",
                           "0\nMOSAIC\n",
                           "-2 4\nMOSAIC\n",
                           "4 1 2/\nMOSAIC\n",
                           "2000000000 1 /\nMOSAIC\n"}) {
    TextSource src(text);
    ASSERT_EQ(izvor::skip_integer_list(src), ReadStatus::ok) << text;
    EXPECT_EQ(next_record(src), "MOSAIC") << text;
  }
}

// The first list lacks its third value; the others hold a word and a fraction where integers are
// due.
TEST(IzvorIntegerList, ShortOrMalformed) {
  TextSource cut("3 5 7\n");
  EXPECT_EQ(izvor::skip_integer_list(cut), ReadStatus::end_of_file);
  TextSource bad("3 5 x 9\n");
  EXPECT_EQ(izvor::skip_integer_list(bad), ReadStatus::malformed);
  TextSource real("2 5 7.5\n");
  EXPECT_EQ(izvor::skip_integer_list(real), ReadStatus::malformed);
}

// Columns 1, 81 and 100 are the start of the first line, the start of the second and its end, so a
// row joined one place off would show. The first code differs from row to row, which exposes rows
// stored in the wrong order.
TEST(IzvorMosaic, WholeFileWithRowsOfTwoLines) {
  // 3 rows of 100 columns: each row is a line of 80 codes and one of 20.
  std::string text = "3 100 0 10.0 12.0 5.0\n2 1 2\n";
  for (int i = 1; i <= 3; ++i) {
    std::string row(100, '0');
    row[0] = static_cast<char>('0' + i);
    row[80] = '2';
    row[99] = '3';
    text += row.substr(0, 80) + "\r\n" + row.substr(80) + "\r\n";
  }
  text += "TRAILER\n";
  TextSource src(text);
  izvor::Header h;
  ASSERT_EQ(izvor::read_header(src, h), ReadStatus::ok);
  izvor::set_grid(h);
  EXPECT_EQ(suite::GRIDDIM.NCELLS, 300);
  EXPECT_EQ(izvor::grid_step(h), 1.0f);
  ASSERT_EQ(izvor::skip_integer_list(src), ReadStatus::ok);
  // Static storage starts at zero, which the check on layer 2 relies on.
  static suite::GridArray<std::int32_t, 2> kg;
  ASSERT_EQ(izvor::read_knot_codes(src, kg), ReadStatus::ok);
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(kg(suite::IND1(i, 1)), i);
    EXPECT_EQ(kg(suite::IND1(i, 2)), 0);
    EXPECT_EQ(kg(suite::IND1(i, 81)), 2);
    EXPECT_EQ(kg(suite::IND1(i, 100)), 3);
    EXPECT_EQ(kg(suite::IND2(i, 1)), 0);  // layer 2 untouched
  }
  EXPECT_EQ(next_record(src), "TRAILER");
}

// In each text the first row is good, so the failure has to be found in the second. An asterisk,
// which a mosaic dump prints for values outside 0..9, cannot be read back as a code.
TEST(IzvorMosaic, BadCodeOrCutShort) {
  suite::set_grid_dims(2, 4, "test");
  static suite::GridArray<std::int32_t, 2> kg;
  TextSource bad("0110\n01a0\n");
  EXPECT_EQ(izvor::read_knot_codes(bad, kg), ReadStatus::malformed);
  TextSource star("0110\n01*0\n");
  EXPECT_EQ(izvor::read_knot_codes(star, kg), ReadStatus::malformed);
  TextSource cut("0110\n");
  EXPECT_EQ(izvor::read_knot_codes(cut, kg), ReadStatus::end_of_file);
}

// Five rows give (2.5 - 1) / 4 = 0.375, which is exact in binary. With one row there is no
// interval to divide by, and the program ends with an error.
TEST(IzvorGridStep, NeedsTwoRows) {
  izvor::Header h;
  h.NROWS = 5;
  h.XMIN = 1.0f;
  h.XMAX = 2.5f;
  EXPECT_EQ(izvor::grid_step(h), 0.375f);
  h.NROWS = 1;
  EXPECT_EXIT(izvor::grid_step(h), ::testing::ExitedWithCode(1),
              "IZVOR.AUX");
}

}  // namespace
