// The search for a continuation against a plain transcription of its
// rules: every search goes through the whole range of the code, nine times,
// passing over segments filed rows before IC-1 and stopping at the first
// free one filed beyond IC+1. In a range in row order chain_isolines goes
// through the segments of the row sought only; on random segment tables,
// in and out of row order, both must give the same chains in the same
// order and leave the same segments used.
//
// The tables are built so that the order in which candidates are met
// decides nearly every join: few distinct end points, many segments sharing
// each, knots crowded into a few rows and columns, and ends just inside and
// just outside the bound of 0.01.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "isolines.hpp"

namespace {

using namespace suite::koncrt;

struct Seg {
  std::int16_t C, I, J;
  float XA, YA, XB, YB;
};

void fill(SegmentTable& t, const std::vector<Seg>& segs) {
  t.NSEG = 0;
  t.LAST.fill(0);
  for (const Seg& s : segs) {
    ++t.NSEG;
    t.SEGC(t.NSEG) = s.C;
    t.SEGI(t.NSEG) = s.I;
    t.SEGJ(t.NSEG) = s.J;
    t.XA(t.NSEG) = s.XA;
    t.YA(t.NSEG) = s.YA;
    t.XB(t.NSEG) = s.XB;
    t.YB(t.NSEG) = s.YB;
    t.LAST(s.C) = t.NSEG;
  }
}

// ------------------------------------------------ the rules, written out

bool meets(float xc, float yc, float x, float y) {
  return std::fabs(xc - x) + std::fabs(yc - y) < 0.01f;
}

// Grows one side by going through the whole range lo..hi for each of the
// nine neighbour knots; appends the points found.
void full_scan_side(SegmentTable& t, int c, int lo, int hi, float XC, float YC,
                    int IC, int JC, std::vector<GridPoint>& points, int& count) {
  for (;;) {
    int found = 0;
    GridPoint next;
    for (int DI = -1; DI <= 1 && found == 0; ++DI)
      for (int DJ = -1; DJ <= 1 && found == 0; ++DJ)
        for (int k = lo; k <= hi; ++k) {
          if (t.SEGC(k) != c) continue;
          if (t.SEGI(k) < IC - 1) continue;
          if (t.SEGI(k) > IC + 1) break;
          if (t.SEGI(k) != IC + DI || t.SEGJ(k) != JC + DJ) continue;
          if (meets(XC, YC, t.XA(k), t.YA(k)))
            next = {t.XB(k), t.YB(k)};
          else if (meets(XC, YC, t.XB(k), t.YB(k)))
            next = {t.XA(k), t.YA(k)};
          else
            continue;
          found = k;
          break;
        }
    if (found == 0) return;
    ++count;
    points.push_back(next);
    t.SEGC(found) = 0;
    XC = next.x;
    YC = next.y;
    IC = t.SEGI(found);
    JC = t.SEGJ(found);
  }
}

std::vector<Polyline> full_scan_chains(SegmentTable& t) {
  std::vector<Polyline> lines;
  if (t.NSEG == 0) return lines;
  int START[MAX_CODE + 1];
  START[0] = 1;
  for (int c = 1; c <= MAX_CODE; ++c)
    START[c] = std::max(t.LAST(c) + 1, START[c - 1]);
  int MAXCODE = 1;
  for (int c = 1; c <= MAX_CODE; ++c)
    if (START[c] > START[c - 1]) MAXCODE = c;
  for (int c = 1; c <= MAXCODE; ++c) {
    const int lo = START[c - 1], hi = START[c] - 1;
    for (;;) {
      int seed = 0;
      for (int k = lo; k <= hi && seed == 0; ++k)
        if (t.SEGC(k) == c) seed = k;
      if (seed == 0) break;
      t.SEGC(seed) = 0;
      std::vector<GridPoint> side1{{t.XB(seed), t.YB(seed)}}, side2;
      int n1 = 1, n2 = 0;
      full_scan_side(t, c, lo, hi, t.XB(seed), t.YB(seed), t.SEGI(seed),
                     t.SEGJ(seed), side1, n1);
      full_scan_side(t, c, lo, hi, t.XA(seed), t.YA(seed), t.SEGI(seed),
                     t.SEGJ(seed), side2, n2);
      Polyline line;
      const GridPoint first_end{t.XA(seed), t.YA(seed)};
      if (side2.empty()) {
        line.start = first_end;
      } else {
        line.start = side2.back();
        for (int p = static_cast<int>(side2.size()) - 2; p >= 0; --p)
          line.path.push_back(side2[static_cast<std::size_t>(p)]);
        line.path.push_back(first_end);
      }
      line.path.insert(line.path.end(), side1.begin(), side1.end());
      lines.push_back(line);
    }
  }
  return lines;
}

// ------------------------------------------------ comparing the two

// Every chain as text, %a so that no bit of a coordinate is lost.
std::vector<std::string> as_text(const std::vector<Polyline>& lines) {
  std::vector<std::string> out;
  char buf[80];
  for (const Polyline& l : lines) {
    std::snprintf(buf, sizeof buf, "%a,%a", static_cast<double>(l.start.x),
                  static_cast<double>(l.start.y));
    std::string s = buf;
    for (GridPoint p : l.path) {
      std::snprintf(buf, sizeof buf, " %a,%a", static_cast<double>(p.x),
                    static_cast<double>(p.y));
      s += buf;
    }
    out.push_back(s);
  }
  return out;
}

std::vector<int> codes_left(const SegmentTable& t) {
  std::vector<int> v;
  for (int k = 1; k <= t.NSEG; ++k) v.push_back(t.SEGC(k));
  return v;
}

// Chains `segs` both ways; a failure names what differed.
void expect_same_chains(const std::vector<Seg>& segs, const std::string& what) {
  static SegmentTable fast, full;
  fill(fast, segs);
  fill(full, segs);
  std::vector<Polyline> got;
  ASSERT_TRUE(chain_isolines(fast, [&](const Polyline& l) { got.push_back(l); }))
      << what;
  const std::vector<Polyline> expected = full_scan_chains(full);
  ASSERT_EQ(as_text(got), as_text(expected)) << what;
  ASSERT_EQ(codes_left(fast), codes_left(full)) << what;
}

// ------------------------------------------------ random tables

// Few end points shared by many segments; an end may lie off its point by
// a little less or a little more than the bound allows.
struct TableMaker {
  std::mt19937 rng;
  explicit TableMaker(unsigned seed) : rng(seed) {}

  int pick(int lo, int hi) {
    return std::uniform_int_distribution<int>(lo, hi)(rng);
  }

  float end_coordinate() {
    static const float off[] = {0.0f,    0.0f,   0.0f,  0.004f,
                                -0.004f, 0.006f, 0.011f};
    return static_cast<float>(pick(0, 2)) * 0.5f + off[pick(0, 6)];
  }

  std::vector<Seg> segments(int n, int max_code) {
    std::vector<Seg> segs;
    for (int k = 0; k < n; ++k) {
      Seg s{};
      s.C = static_cast<std::int16_t>(pick(1, max_code));
      s.I = static_cast<std::int16_t>(pick(-1, 7));
      s.J = static_cast<std::int16_t>(pick(1, 4));
      s.XA = end_coordinate();
      s.YA = end_coordinate();
      s.XB = end_coordinate();
      s.YB = end_coordinate();
      segs.push_back(s);
    }
    return segs;
  }
};

bool by_row(const Seg& a, const Seg& b) { return a.I < b.I; }
bool by_code_then_row(const Seg& a, const Seg& b) {
  return a.C != b.C ? a.C < b.C : a.I < b.I;
}

// The orders a file may come in. Stable sorts keep the random order of the
// segments within a row, so that lower index and lower column disagree.
enum class Order {
  required,           // by code, within a code by row
  rows_only,          // by row, codes mixed: every range in row order,
                      // with other codes' segments inside it
  code_blocks_mixed,  // each code's block in row order, blocks in any order
  nearly_required,    // the required order with a few neighbours swapped
  any,                // no order at all
};

std::vector<Seg> arrange(std::vector<Seg> segs, Order order, TableMaker& m) {
  switch (order) {
    case Order::required:
      std::stable_sort(segs.begin(), segs.end(), by_code_then_row);
      break;
    case Order::rows_only:
      std::stable_sort(segs.begin(), segs.end(), by_row);
      break;
    case Order::code_blocks_mixed: {
      int rank[MAX_CODE + 1];
      for (int c = 0; c <= MAX_CODE; ++c) rank[c] = c;
      std::shuffle(rank + 1, rank + MAX_CODE + 1, m.rng);
      std::stable_sort(segs.begin(), segs.end(), [&](const Seg& a, const Seg& b) {
        return rank[a.C] != rank[b.C] ? rank[a.C] < rank[b.C] : a.I < b.I;
      });
      break;
    }
    case Order::nearly_required: {
      std::stable_sort(segs.begin(), segs.end(), by_code_then_row);
      if (segs.size() < 2) break;
      const int swaps = m.pick(1, 3);
      for (int s = 0; s < swaps; ++s) {
        const auto k = static_cast<std::size_t>(
            m.pick(0, static_cast<int>(segs.size()) - 2));
        std::swap(segs[k], segs[k + 1]);
      }
      break;
    }
    case Order::any:
      std::shuffle(segs.begin(), segs.end(), m.rng);
      break;
  }
  return segs;
}

struct OrderCase {
  const char* name;
  Order order;
};

void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }

class ChainSearchTest : public ::testing::TestWithParam<OrderCase> {};

TEST_P(ChainSearchTest, SameChainsAsTheFullScan) {
  TableMaker m(20240615u + static_cast<unsigned>(GetParam().order));
  for (int trial = 0; trial < 600; ++trial) {
    const int n = m.pick(1, trial < 300 ? 30 : 250);
    const int max_code = m.pick(1, 4);
    const std::vector<Seg> segs =
        arrange(m.segments(n, max_code), GetParam().order, m);
    expect_same_chains(segs, std::string(GetParam().name) + ", trial " +
                                 std::to_string(trial));
    if (HasFatalFailure()) return;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Koncrt, ChainSearchTest,
    ::testing::Values(OrderCase{"required", Order::required},
                      OrderCase{"rows_only", Order::rows_only},
                      OrderCase{"code_blocks_mixed", Order::code_blocks_mixed},
                      OrderCase{"nearly_required", Order::nearly_required},
                      OrderCase{"any", Order::any}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ChainSearch, WanderingLinesOverManyRows) {
  // Twenty lines of a hundred half steps each wander over a 70 x 70 grid,
  // crossing themselves and each other; each segment is filed under the
  // knot of its cell and drawn from either end. In the required order,
  // with each row's segments in random order.
  TableMaker m(99u);
  std::vector<Seg> segs;
  for (int line = 0; line < 20; ++line) {
    float x = static_cast<float>(m.pick(20, 100)) * 0.5f;
    float y = static_cast<float>(m.pick(20, 100)) * 0.5f;
    for (int step = 0; step < 100; ++step) {
      static const float step_x[] = {0.5f, -0.5f, 0.0f, 0.0f};
      static const float step_y[] = {0.0f, 0.0f, 0.5f, -0.5f};
      const int dir = m.pick(0, 3);
      const float nx = std::clamp(x + step_x[dir], 0.0f, 69.0f);
      const float ny = std::clamp(y + step_y[dir], 0.0f, 69.0f);
      const auto row =
          static_cast<std::int16_t>(std::floor(std::min(x, nx)) + 1);
      const auto col =
          static_cast<std::int16_t>(std::floor(std::min(y, ny)) + 1);
      if (m.pick(0, 1) == 0)
        segs.push_back({1, row, col, x, y, nx, ny});
      else
        segs.push_back({1, row, col, nx, ny, x, y});
      x = nx;
      y = ny;
    }
  }
  std::shuffle(segs.begin(), segs.end(), m.rng);
  std::stable_sort(segs.begin(), segs.end(), by_row);
  expect_same_chains(segs, "wandering lines");
}

}  // namespace
