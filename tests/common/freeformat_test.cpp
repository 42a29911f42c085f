// Free-format reading and writing.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "errors.hpp"
#include "freeformat.hpp"
#include "record_list.hpp"
#include "records.hpp"

namespace {

using suite::ReadStatus;
using suite::Target;

// Records from a list; an empty list is a source at its end.
class Records : public suite::testing::RecordList {
 public:
  explicit Records(std::vector<std::string> r)
      : RecordList(std::move(r), "FREE.AUX") {}
};

// Two integers and a real from one or more records.
TEST(FreeRead, SeparatorsAndRecords) {
  const std::vector<std::vector<std::string>> inputs = {
      {"3 4 1.5"},       {"3,4,1.5"},     {"3 , 4 ,1.5"}, {"3", "4 1.5"},
      {"3\t4\t1.5"},     {"  3   4  1.5  "}, {"", "3 4", "", "1.5"},
      {"3,", "4, 1.5"},  {"+3 4 15E-1"},  {"3 4 1.5 9 9"}, {"3 4 .15D1"},
      {"3 4 .15+1"},
      // A record end is a blank: a comma at the start of the next record is
      // the separator of the value before it, not an empty value.
      {"3", ",4", ", 1.5"},    {"3", "", " ,4,1.5"},
  };
  for (const auto& in : inputs) {
    Records src(in);
    std::int32_t a = 0, b = 0;
    float x = 0;
    ASSERT_EQ(suite::read_free(src, {a, b, x}), ReadStatus::ok) << in[0];
    EXPECT_EQ(a, 3) << in[0];
    EXPECT_EQ(b, 4) << in[0];
    EXPECT_EQ(x, 1.5f) << in[0];
  }
}

struct IntsCase {
  const char* record;
  ReadStatus status;
  std::vector<std::int32_t> values;  // targets start at 99
};

TEST(FreeRead, RepeatsEmptyValuesAndSlash) {
  const std::vector<IntsCase> cases = {
      {"2*7", ReadStatus::ok, {7, 7}},
      {"1,,3", ReadStatus::ok, {1, 99, 3}},  // an empty value
      {"1, ,3", ReadStatus::ok, {1, 99, 3}},
      {",,3", ReadStatus::ok, {99, 99, 3}},
      {"2*,5", ReadStatus::ok, {99, 99, 5}},  // r* gives r empty values
      {"2* 5", ReadStatus::ok, {99, 99, 5}},
      {"1 2*4", ReadStatus::ok, {1, 4, 4}},
      {"3*1", ReadStatus::ok, {1, 1}},
      {"2000000000*6", ReadStatus::ok, {6, 6, 6}},  // no copies are built
      {"1 / 2", ReadStatus::ok, {1, 99, 99}},       // a slash ends the read
      {"1/2", ReadStatus::ok, {1, 99, 99}},
      {"/", ReadStatus::ok, {99, 99}},
      {"1,/", ReadStatus::ok, {1, 99}},
      {"0*5", ReadStatus::malformed, {0}},
      {"-1*5", ReadStatus::malformed, {0}},
      {"*5", ReadStatus::malformed, {0}},
      {"x*5", ReadStatus::malformed, {0}},
      {"1.5", ReadStatus::malformed, {0}},  // a point in an integer value
      {"1E2", ReadStatus::malformed, {0}},
      {"abc", ReadStatus::malformed, {0}},
      {"2147483648", ReadStatus::malformed, {0}},
      {"-2147483648", ReadStatus::ok, {-2147483648}},
      {"12345678901", ReadStatus::malformed, {0}},
      {"1 2", ReadStatus::end_of_file, {0, 0, 0}},
  };
  for (const auto& c : cases) {
    Records src({c.record});
    std::vector<std::int32_t> got(c.values.size(), 99);
    std::vector<Target> targets(got.begin(), got.end());
    ReadStatus s = suite::read_free(src, targets);
    EXPECT_EQ(s, c.status) << "«" << c.record << "»";
    if (c.status == ReadStatus::ok) {
      EXPECT_EQ(got, c.values) << "«" << c.record << "»";
    }
  }
}

TEST(FreeRead, RealValues) {
  struct RealCase {
    const char* record;
    ReadStatus status;
    float value;
  };
  const std::vector<RealCase> cases = {
      {".1234E+02", ReadStatus::ok, 12.34f}, {"1.5+02", ReadStatus::ok, 150.0f},
      {"1.5D2", ReadStatus::ok, 150.0f},     {"1.5E-2", ReadStatus::ok, 0.015f},
      {"7", ReadStatus::ok, 7.0f},           {"-.5", ReadStatus::ok, -0.5f},
      {"2*2.5", ReadStatus::ok, 2.5f},       {"1.5.", ReadStatus::malformed, 0},
      {"1,5a", ReadStatus::ok, 1.0f},        {"x", ReadStatus::malformed, 0},
      {"1.5E", ReadStatus::malformed, 0},
  };
  for (const auto& c : cases) {
    Records src({c.record});
    float x = -1;
    ASSERT_EQ(suite::read_free(src, {x}), c.status) << c.record;
    if (c.status == ReadStatus::ok) {
      EXPECT_EQ(x, c.value) << c.record;
    }
  }
}

// Empty values over record ends: a comma after a comma is an empty value
// whether or not a record end stands between them.
TEST(FreeRead, EmptyValuesAcrossRecords) {
  const std::vector<std::pair<std::vector<std::string>, std::vector<std::int32_t>>> cases = {
      {{"1,", ",3"}, {1, 99, 3}},
      {{"1 ,", "", ",3"}, {1, 99, 3}},
      {{",", "2,3"}, {99, 2, 3}},
      {{"1", "2*", "3"}, {1, 99, 99}},
  };
  for (const auto& [records, want] : cases) {
    Records src(records);
    std::vector<std::int32_t> got(want.size(), 99);
    std::vector<Target> targets(got.begin(), got.end());
    ASSERT_EQ(suite::read_free(src, targets), ReadStatus::ok) << records[0];
    EXPECT_EQ(got, want) << "«" << records[0] << "» «" << records[1] << "»";
  }
}

// The rest of the last record is skipped: the next read starts on a new one.
TEST(FreeRead, NextReadStartsOnTheFollowingRecord) {
  Records src({"5 6 7", "8", "9 / 10", "11", "12"});
  std::int32_t a = 0, b = 0, c = 0, d = 0, e = 0;
  ASSERT_EQ(suite::read_free(src, {a, b}), ReadStatus::ok);
  EXPECT_EQ(a, 5);
  EXPECT_EQ(b, 6);
  ASSERT_EQ(suite::read_free(src, {c}), ReadStatus::ok);
  EXPECT_EQ(c, 8);
  d = 0;
  ASSERT_EQ(suite::read_free(src, {c, d}), ReadStatus::ok);
  EXPECT_EQ(c, 9);
  EXPECT_EQ(d, 0);  // the slash left it unchanged
  // A read without targets takes one record and ignores it.
  ASSERT_EQ(suite::read_free(src, {}), ReadStatus::ok);
  ASSERT_EQ(suite::read_free(src, {e}), ReadStatus::ok);
  EXPECT_EQ(e, 12);
  EXPECT_EQ(suite::read_free(src, {}), ReadStatus::end_of_file);
  EXPECT_EQ(suite::read_free(src, {e}), ReadStatus::end_of_file);
}

// A record written in (3E15.4,I4) reads back as three reals and an integer.
TEST(FreeRead, FixedColumnRecordReadsBack) {
  suite::StringSink sink;
  suite::write(sink, "(3E15.4,I4)", {12.34f, -0.5f, 1500.0f, 42});
  Records src(sink.records);
  float x = 0, y = 0, z = 0;
  std::int32_t n = 0;
  ASSERT_EQ(suite::read_free(src, {x, y, z, n}), ReadStatus::ok);
  EXPECT_EQ(x, 12.34f);
  EXPECT_EQ(y, -0.5f);
  EXPECT_EQ(z, 1500.0f);
  EXPECT_EQ(n, 42);
}

// A count read first decides how many values follow in the same read.
TEST(FreeRead, CountFromTheReadsOwnFirstValue) {
  Records src({"3 10", "20 30 40", "50"});
  suite::FreeReader r(src);
  std::int32_t n = 0;
  ASSERT_EQ(r.next(n), ReadStatus::ok);
  ASSERT_EQ(n, 3);
  std::vector<std::int32_t> v(static_cast<std::size_t>(n), 0);
  for (auto& x : v) ASSERT_EQ(r.next(x), ReadStatus::ok);
  ASSERT_EQ(r.finish(), ReadStatus::ok);
  EXPECT_EQ(v, (std::vector<std::int32_t>{10, 20, 30}));
  std::int32_t next = 0;
  ASSERT_EQ(suite::read_free(src, {next}), ReadStatus::ok);
  EXPECT_EQ(next, 50);
}

TEST(FreeRead, SixteenBitTargets) {
  Records src({"7 40000"});
  std::int16_t a = 0, b = 0;
  EXPECT_EQ(suite::read_free(src, {a, b}), ReadStatus::malformed);
  EXPECT_EQ(a, 7);
}

TEST(FreeReadDeathTest, ReadWithoutBranchIsFatal) {
  suite::set_program_name("TESTPROG");
  EXPECT_EXIT(
      {
        Records src({"1"});
        std::int32_t a = 0;
        std::int32_t b = 0;
        suite::read_free_or_fail(src, {a, b});
      },
      ::testing::ExitedWithCode(1), "TESTPROG.*end of file.*FREE\\.AUX");
  EXPECT_EXIT(
      {
        Records src({"1 x"});
        std::int32_t a = 0;
        std::int32_t b = 0;
        suite::read_free_or_fail(src, {a, b});
      },
      ::testing::ExitedWithCode(1), "TESTPROG.*malformed.*FREE\\.AUX");
}

TEST(FreeWrite, Records) {
  {
    suite::StringSink sink;
    suite::write_free(sink, {40});
    EXPECT_EQ(sink.records, std::vector<std::string>{"          40"});
    EXPECT_EQ(sink.records[0].size(), 12u);
  }
  {
    suite::StringSink sink;
    suite::write_free(sink, {40, -5});
    EXPECT_EQ(sink.records, std::vector<std::string>{"          40          -5"});
  }
  {
    suite::StringSink sink;
    suite::write_free(sink, {"PRESKO.EXE 11"});
    EXPECT_EQ(sink.records, std::vector<std::string>{" PRESKO.EXE 11"});
  }
  {
    // At most 79 columns a record: the seventh integer starts a new one.
    suite::StringSink sink;
    suite::write_free(sink, {1, 2, 3, 4, 5, 6, 7});
    ASSERT_EQ(sink.records.size(), 2u);
    EXPECT_EQ(sink.records[0].size(), 72u);
    EXPECT_EQ(sink.records[1], "           7");
  }
}

}  // namespace
