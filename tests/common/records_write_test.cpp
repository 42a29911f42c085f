// Record writing: number text of I, F, E and A items and the walk of a layout
// over the values of one write.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "records.hpp"

namespace {

using suite::StringSink;
using suite::Value;

struct WriteCase {
  const char* layout;
  std::vector<Value> values;
  std::vector<std::string> records;
};

std::vector<std::string> written(const char* layout, const std::vector<Value>& values) {
  StringSink sink;
  suite::write(sink, layout, values);
  return sink.records;
}

// One value, one record: the number text of a single item.
TEST(RecordWrite, NumberTextOfSingleItems) {
  const std::string text69 = "first words" + std::string(58, ' ');
  const std::vector<WriteCase> cases = {
      // Iw
      {"(I4)", {0}, {"   0"}},
      {"(I4)", {-12}, {" -12"}},
      {"(I4)", {12345}, {"****"}},
      {"(I1)", {7}, {"7"}},
      {"(I1)", {10}, {"*"}},
      {"(I1)", {-1}, {"*"}},
      {"(I11)", {std::numeric_limits<std::int32_t>::min()}, {"-2147483648"}},
      {"(I3)", {std::int16_t{-99}}, {"-99"}},
      // Fw.d
      {"(F6.2)", {0.4f}, {"   .40"}},
      {"(F6.2)", {12.8f}, {" 12.80"}},
      {"(F6.2)", {-3.2f}, {" -3.20"}},
      {"(F6.2)", {-0.006f}, {"  -.01"}},
      {"(F6.2)", {-0.001f}, {"   .00"}},
      {"(F6.2)", {0.0f}, {"   .00"}},
      {"(F6.2)", {-0.0f}, {"   .00"}},
      {"(F6.2)", {1000.0f}, {"******"}},
      {"(F6.2)", {999.99f}, {"999.99"}},
      {"(F6.2)", {9.996f}, {" 10.00"}},  // carry into a new digit
      {"(F6.2)", {0.0004f}, {"   .00"}},
      {"(F4.0)", {0.3f}, {"  0."}},
      {"(F4.0)", {0.0f}, {"  0."}},
      {"(F4.0)", {2.5f}, {"  3."}},
      {"(F4.0)", {-0.5f}, {" -1."}},
      {"(F4.0)", {0.5f}, {"  1."}},
      {"(F5.2)", {0.125f}, {"  .13"}},  // a tie goes away from zero
      {"(F5.2)", {-0.125f}, {" -.13"}},
      {"(F10.2)", {123456.78f}, {" 123456.80"}},
      {"(F12.1)", {16777216.0f}, {"  16777220.0"}},
      {"(F8.3)", {0.0625f}, {"    .063"}},
      // Ew.d
      {"(E12.4)", {12.34f}, {"   .1234E+02"}},
      {"(E12.4)", {-0.000123f}, {"  -.1230E-03"}},
      {"(E12.4)", {0.0f}, {"   .0000E+00"}},
      {"(E10.4)", {0.0f}, {" .0000E+00"}},
      {"(E10.4)", {1.5f}, {" .1500E+01"}},  // one blank: ten columns
      {"(E8.2)", {99.96f}, {" .10E+03"}},
      {"(E8.2)", {-12.34f}, {"-.12E+02"}},
      {"(E8.2)", {-99.96f}, {"-.10E+03"}},
      {"(E7.2)", {-1.0f}, {"*******"}},
      {"(E8.2)", {-0.001f}, {"-.10E-02"}},
      {"(E10.4)", {1e-40f}, {" .1000E-39"}},
      {"(E15.6)", {123456.78f}, {"    .123457E+06"}},
      {"(E16.9)", {123456.78f}, {"  .123456800E+06"}},  // past 7 digits: 0
      {"(E12.4)", {0.99996f}, {"   .1000E+01"}},
      // Aw and A
      {"(A5)", {"AB"}, {"   AB"}},
      {"(A2)", {"ABCD"}, {"AB"}},
      {"(A)", {"ABCD"}, {"ABCD"}},
      {"(A69)", {text69}, {text69}},
      {"(A1)", {7}, {"\x07"}},  // an integer's byte: the bell
      {"(A2)", {0x4241}, {"AB"}},  // low-order byte first
  };
  for (const auto& c : cases) {
    EXPECT_EQ(written(c.layout, c.values), c.records) << c.layout;
  }
}

// Reals that are not finite never reach a file on the suite's normal paths;
// they fill the field with asterisks rather than writing garbage.
TEST(RecordWrite, NonFiniteRealsFillTheField) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_EQ(suite::format_fixed(inf, 8, 2), "********");
  EXPECT_EQ(suite::format_fixed(-inf, 6, 1), "******");
  EXPECT_EQ(suite::format_exponent(nan, 10, 4), "**********");
  EXPECT_EQ(suite::format_exponent(-inf, 10, 4), "**********");
}

// How a layout is walked over the values of one write.
TEST(RecordWrite, LayoutWalk) {
  std::vector<Value> row25;
  for (int k = 1; k <= 25; ++k) row25.emplace_back(static_cast<float>(k) * 1.5f);
  const std::vector<WriteCase> cases = {
      {"(2I4,E12.4)", {3, 4, 1.5f}, {"   3   4   .1500E+01"}},
      // The literal after the last value is still written.
      {"(' Flow:     ',E8.2,' m^3/s')", {1.5f}, {" Flow:      .15E+01 m^3/s"}},
      // No values: two empty records.
      {"(/)", {}, {"", ""}},
      {"('A',/,'B')", {}, {"A", "B"}},
      // Output stops at the first data item without a value.
      {"(' a',I2,' b',I2,' c')", {1}, {" a 1 b"}},
      {"(I3)", {}, {""}},
      {"('x=',I3)", {}, {"x="}},
      // The layout starts again on a new record while values are left.
      {"(I2,'x')", {1, 2, 3}, {" 1x", " 2x", " 3x"}},
      {"(2I3,/,I3)", {1, 2, 3, 4}, {"  1  2", "  3", "  4"}},
      {"(3I2)", {1, 2, 3, 4, 5, 6, 7}, {" 1 2 3", " 4 5 6", " 7"}},
      // nX, literals in both quotes, doubled quote characters.
      {"(2X,I1,1X,'|')", {5}, {"  5 |"}},
      {"('it''s',\"a \"\"b\"\"\")", {}, {"it'sa \"b\""}},
      {"(' Code:',I2,\" (\",A,')')", {4, "text"}, {" Code: 4 (text)"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(written(c.layout, c.values), c.records) << c.layout;
  }

  // (10E10.4) with one grid row of 25 values: 10, 10 and 5 values a line.
  auto rows = written("(10E10.4)", row25);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].size(), 100u);
  EXPECT_EQ(rows[1].size(), 100u);
  EXPECT_EQ(rows[2].size(), 50u);
  EXPECT_EQ(rows[0].substr(0, 20), " .1500E+01 .3000E+01");
  EXPECT_EQ(rows[2].substr(40), " .3750E+02");
}

TEST(RecordWrite, DollarLeavesThePromptOpen) {
  StringSink sink;
  suite::write(sink, "(' Answer (Y/N): ',$)");
  ASSERT_EQ(sink.records, std::vector<std::string>{" Answer (Y/N): "});
  EXPECT_TRUE(sink.last_prompt);
  suite::write(sink, "(' done')");
  EXPECT_FALSE(sink.last_prompt);
}

// Writes share one record buffer. A sink that writes records of its own
// while it takes one (as a report written from inside a sink would) must not
// overwrite the record it was handed, nor be handed a mixed one.
TEST(RecordWrite, SinkThatWritesWhileTakingARecord) {
  struct Echo : suite::RecordSink {
    StringSink inner;
    std::vector<std::string> taken;
    void put_record(std::string_view record, bool) override {
      suite::write(inner, "('echo',I3,F6.2)", {7, 1.5f});
      taken.emplace_back(record);
    }
  } echo;
  suite::write(echo, "(2I4,/,E10.4)", {1, 2, 2.5f});
  EXPECT_EQ(echo.taken, (std::vector<std::string>{"   1   2", " .2500E+01"}));
  EXPECT_EQ(echo.inner.records, std::vector<std::string>(2, "echo  7  1.50"));
}

TEST(RecordWrite, FormatRecordGivesTheFirstRecordAsText) {
  EXPECT_EQ(suite::format_record("(I2,'-',I2)", {1, 2}), " 1- 2");
  EXPECT_EQ(suite::format_record("(I2)", {1, 2}), " 1");
}

TEST(RecordWrite, FileTextEndsEveryRecordWithCrLf) {
  StringSink sink;
  suite::write(sink, "(I1,/,I1)", {1, 2});
  EXPECT_EQ(sink.file_text(), "1\r\n2\r\n");
}

// A layout that cannot be carried out is a fatal error (exit status 1).
TEST(RecordWriteDeathTest, BadLayoutsAreFatal) {
  StringSink sink;
  // Values left and no data item: the walk could never end.
  EXPECT_EXIT(suite::write(sink, "('abc')", {1}), ::testing::ExitedWithCode(1),
              "layout");
  EXPECT_EXIT(suite::write(sink, "(/)", {1.0f}), ::testing::ExitedWithCode(1), "layout");
  EXPECT_EXIT(suite::write(sink, "(Q5)", {1}), ::testing::ExitedWithCode(1), "layout");
  EXPECT_EXIT(suite::write(sink, "(I4", {1}), ::testing::ExitedWithCode(1), "layout");
  EXPECT_EXIT(suite::write(sink, "('abc", {}), ::testing::ExitedWithCode(1), "layout");
  EXPECT_EXIT(suite::write(sink, "(F6)", {1.0f}), ::testing::ExitedWithCode(1), "layout");
  // A value of the wrong kind for its item.
  EXPECT_EXIT(suite::write(sink, "(I4)", {1.0f}), ::testing::ExitedWithCode(1), "layout");
  EXPECT_EXIT(suite::write(sink, "(F6.2)", {1}), ::testing::ExitedWithCode(1), "layout");
}

}  // namespace
