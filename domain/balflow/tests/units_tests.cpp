// BALFLOW's own pieces in process: FLOWPROF, the balance arithmetic, the
// argument and the readers of REST.AUX and CORRECT.AUX.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "balance.hpp"
#include "chain.hpp"
#include "records.hpp"

namespace suite::balflow {
namespace {

std::vector<float> profile(std::int32_t N, std::int32_t KIND, std::int32_t IE1,
                           std::int32_t IE2, float R) {
  static ProfileArray P;
  P.fill(9.0f);  // a profile must not keep anything of an earlier part
  EndCounts IE;
  IE(1) = IE1;
  IE(2) = IE2;
  FLOWPROF(N, KIND, IE, P, R);
  std::vector<float> v;
  for (std::int32_t L = 1; L <= N; ++L) v.push_back(P(L));
  return v;
}

// To 32-bit precision (a few units in the last place of values near 2).
void expect_near(const std::vector<float>& got, const std::vector<float>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < got.size(); ++i)
    EXPECT_NEAR(got[i], want[i], 1e-6f) << "knot " << i + 1;
}

TEST(Flowprof, TheThreeKinds) {
  // Linear, five knots, no exclusion: exact quarters.
  EXPECT_EQ(profile(5, 1, 0, 0, 0.0f),
            (std::vector<float>{0.0f, 0.25f, 0.5f, 0.75f, 1.0f}));
  // Half-cosine, six knots, both ends excluded: the span of four knots.
  expect_near(profile(6, 2, 1, 1, 0.0f), {0.0f, 0.0f, 0.25f, 0.75f, 1.0f, 1.0f});
  // Zero net, five knots: cos - 1 from 0 down to -2 and back; with a flow
  // of 3 over a running flow of 1 the knots get 1, -2, -5, -2, 1.
  std::vector<float> p = profile(5, 3, 0, 0, -1.0f);
  for (float& v : p) v = v * 3.0f + 1.0f;
  expect_near(p, {1.0f, -2.0f, -5.0f, -2.0f, 1.0f});
  // Zero net with both ends excluded: they keep 0.
  expect_near(profile(6, 3, 1, 1, -1.0f), {0.0f, 0.0f, -1.5f, -1.5f, 0.0f, 0.0f});
}

// A middle span of one knot or less has no step (M-1 = 0): no NaN and no
// value left over; kinds 1 and 2 end at 1, kind 3 takes cos(0) + R on a
// single span knot and 0 elsewhere.
TEST(Flowprof, SpanOfOneKnotOrLess) {
  struct Case {
    std::int32_t N, KIND, IE1, IE2;
    std::vector<float> want;
  };
  const Case cases[] = {
      {1, 1, 0, 0, {1.0f}},             // M = 1
      {1, 3, 1, 1, {0.0f}},             // M = -1
      {2, 2, 1, 0, {0.0f, 1.0f}},       // M = 1
      {2, 3, 0, 1, {0.0f, 0.0f}},       // M = 1, cos(0) - 1 on knot 1
      {3, 1, 1, 1, {0.0f, 0.0f, 1.0f}}, // M = 1
      {3, 3, 1, 1, {0.0f, 0.0f, 0.0f}},
      {4, 3, 1, 1, {0.0f, 0.0f, 0.0f, 0.0f}},  // M = 2: one whole wave
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.N) + " knots, kind " + std::to_string(c.KIND));
    const std::vector<float> got = profile(c.N, c.KIND, c.IE1, c.IE2, c.KIND == 3 ? -1.0f : 0.0f);
    for (float v : got) EXPECT_TRUE(std::isfinite(v));
    expect_near(got, c.want);
  }
  // The single span knot with another R: cos(0) + R.
  expect_near(profile(3, 3, 1, 1, 0.5f), {0.0f, 1.5f, 0.0f});
}

PartTable parts(const std::vector<std::pair<float, std::int32_t>>& flows) {
  PartTable t;
  for (const auto& [flow, kind] : flows) {
    t.NPARTS += 1;
    t.part(t.NPARTS).FLOW = flow;
    t.part(t.NPARTS).KIND = kind;
  }
  return t;
}

// 10 (kind 1), -8 (kind 2) and 5 (kind 3): all flows 23, EPS 0.023; the
// net parts 18 and 2, PCT = 200/19; each net part gives up |FLOW| x 2/18.
TEST(Balance, ThreeKinds) {
  PartTable t = parts({{10.0f, 1}, {-8.0f, 2}, {5.0f, 3}});
  EXPECT_EQ(total_flow(t), 23.0f);
  const NetFlow net = net_flow(t);
  EXPECT_TRUE(net.any);
  EXPECT_EQ(net.SABS, 18.0f);
  EXPECT_EQ(net.SNET, 2.0f);
  EXPECT_EQ(correction_percent(net), 200.0f / 19.0f);
  correct_flows(t, net, 0.001f * 23.0f);
  EXPECT_FLOAT_EQ(t.part(1).FLOW, 10.0f - 10.0f * 2.0f / 18.0f);
  EXPECT_FLOAT_EQ(t.part(2).FLOW, -8.0f - 8.0f * 2.0f / 18.0f);
  EXPECT_EQ(t.part(3).FLOW, 5.0f);
  EXPECT_NEAR(t.part(1).FLOW + t.part(2).FLOW, 0.0f, 1e-6f);
}

// 0.1 and 0.0 (kind 1) beside 500 (kind 3): EPS = 0.5001 is above the net
// parts' 0.1, so nothing is corrected, though PCT = 10/1.1.
TEST(Balance, NetFlowsBelowEpsStay) {
  PartTable t = parts({{0.1f, 1}, {0.0f, 1}, {500.0f, 3}});
  const float EPS = 0.001f * total_flow(t);
  const NetFlow net = net_flow(t);
  EXPECT_NEAR(correction_percent(net), 10.0f / 1.1f, 1e-5f);
  correct_flows(t, net, EPS);
  EXPECT_EQ(t.part(1).FLOW, 0.1f);
  EXPECT_EQ(t.part(2).FLOW, 0.0f);
  EXPECT_EQ(t.part(3).FLOW, 500.0f);
}

TEST(Balance, AllPartsOfKindThree) {
  PartTable t = parts({{3.0f, 3}, {-1.0f, 3}});
  const NetFlow net = net_flow(t);
  EXPECT_FALSE(net.any);
  correct_flows(t, net, 0.004f);
  EXPECT_EQ(t.part(1).FLOW, 3.0f);
  EXPECT_EQ(t.part(2).FLOW, -1.0f);
}

TEST(Argument, TwoCharactersInI2) {
  struct Case {
    std::vector<const char*> argv;
    std::optional<std::int16_t> mode;
  };
  const Case cases[] = {
      {{"BALFLOW"}, std::nullopt},
      {{"BALFLOW", "123"}, 12},
      {{"BALFLOW", "1"}, 1},
      {{"BALFLOW", "0"}, 0},
      {{"BALFLOW", "-1"}, -1},
      {{"BALFLOW", ""}, 0},   // all blank
      {{"BALFLOW", " 7"}, 7},
      {{"BALFLOW", "1,5"}, 1},  // a comma ends the field
      {{"BALFLOW", "99", "x"}, 99},  // only the first argument counts
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.argv.size() > 1 ? c.argv[1] : "(none)");
    EXPECT_EQ(read_runmode(static_cast<int>(c.argv.size()), c.argv.data()), c.mode);
  }
}

TEST(Readers, PartsAndCorrections) {
  TextSource rest("9 9 0 -1 1 2 4.0 7.5 2\n9 4 0 1 1 3 -4.0 1.0 1\n", "REST.AUX");
  PartTable t = read_parts(rest);
  ASSERT_EQ(t.NPARTS, 2);
  EXPECT_EQ(t.part(1).FLOW2, 0.0f);
  EXPECT_EQ(t.part(2).FLOW2, 0.0f);
  EXPECT_EQ(t.part(2).KIND, 1);
  // 31 records adding 1 to part 1: the 31st is not read. Part 10 may be
  // named, though nothing uses its flow.
  std::string records;
  for (int i = 0; i < 31; ++i) records += "0 1 1.0\n";
  TextSource correct("0 10 2.5\n" + records, "CORRECT.AUX");
  apply_corrections(t, correct);
  EXPECT_EQ(t.part(1).FLOW, 4.0f + 29.0f);
  EXPECT_EQ(t.part(10).FLOW, 2.5f);
}

}  // namespace
}  // namespace suite::balflow
