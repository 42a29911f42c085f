#include "isolines.hpp"

#include <cmath>
#include <string>

#include "errors.hpp"

namespace suite::koncrt {

Frame read_frame(RecordSource& polupo) {
  Frame f;
  std::int32_t unused = 0;
  read_or_fail(polupo, "(4F6.2,I2)", {f.XA, f.YA, f.XB, f.YB, unused});
  return f;
}

void read_segments(RecordSource& polupo, SegmentTable& table) {
  table.NSEG = 0;
  table.LAST.fill(0);
  for (std::int32_t n = 1; n <= MAX_SEGMENTS; ++n) {
    std::int16_t C = 0, I = 0, J = 0;
    float XA = 0.0f, YA = 0.0f, XB = 0.0f, YB = 0.0f;
    const ReadStatus s = read(polupo, "(3I3,4F6.2)", {C, I, J, XA, YA, XB, YB});
    if (s == ReadStatus::end_of_file) break;
    if (s != ReadStatus::ok) read_failed(polupo, s);
    if (C < 1 || C > MAX_CODE)
      fatal(Fault::bad_input,
            "segment " + std::to_string(n) + " has the isoline code " +
                std::to_string(C) + ", not one of 1 to 10",
            "read isoline segments", polupo.source_name());
    table.NSEG = n;
    table.SEGC(n) = C;
    table.SEGI(n) = I;
    table.SEGJ(n) = J;
    table.XA(n) = XA;
    table.YA(n) = YA;
    table.XB(n) = XB;
    table.YB(n) = YB;
    // Overwritten by each later segment of the code, so the last one read remains.
    table.LAST(C) = n;
  }
}

namespace {

// Ends of two segments meet when their grid values differ by less than
// 0.01 in the sum of both directions.
constexpr float JOIN = 0.01f;

// Differences of 0.004 and 0.005 add up to 0.009 and meet; 0.006 and 0.006 add up to 0.012 and do
// not.
bool meets(float xc, float yc, float x, float y) {
  return std::fabs(xc - x) + std::fabs(yc - y) < JOIN;
}

// The range START(c-1) .. START(c)-1 of each code, START(0) = 1.
struct CodeRanges {
  Array<std::int32_t, MAX_CODE + 1> START;  // START(c) at index c+1
  std::int32_t MAXCODE = 1;

  std::int32_t start(std::int32_t c) const { return START(c + 1); }
  std::int32_t first(std::int32_t c) const { return start(c - 1); }
  std::int32_t last(std::int32_t c) const { return start(c) - 1; }
};

// With LAST = 4, 0, 9 for codes 1 to 3 and 0 after them, START(0) to START(3) become 1, 5, 5, 10.
// Code 1 gets 1..4, code 2 the empty range 5..4 and code 3 gets 5..9; MAXCODE is 3.
CodeRanges code_ranges(const SegmentTable& t) {
  CodeRanges r;
  r.START(1) = 1;
  for (std::int32_t c = 1; c <= MAX_CODE; ++c) {
    const std::int32_t next = t.LAST(c) + 1;
    // An absent code has LAST 0, so the start is carried forward and its range comes out empty.
    r.START(c + 1) = next > r.START(c) ? next : r.START(c);
  }
  for (std::int32_t c = 1; c <= MAX_CODE; ++c)
    if (r.last(c) >= r.first(c)) r.MAXCODE = c;
  return r;
}

// The chain being built: the seed's first end, then the points of side 1
// and those of side 2 in the order they were found.
struct Chain {
  GridPoint first_end;
  std::vector<GridPoint> points;
  std::int32_t N1PT = 0, N2PT = 0;
};

// The range lo..hi of code c as the search for a continuation goes
// through it.
struct CodeScan {
  std::int32_t c = 0, lo = 1, hi = 0;
  // SEGI never decreases over lo..hi.
  bool in_row_order = false;
};

bool rows_ascend(const SegmentTable& t, std::int32_t lo, std::int32_t hi) {
  for (std::int32_t k = lo; k < hi; ++k)
    if (t.SEGI(k) > t.SEGI(k + 1)) return false;
  return true;
}

// In a range in row order: the first index filed under `row` or a later
// row, hi + 1 when there is none.
std::int32_t first_in_row(const SegmentTable& t, std::int32_t lo,
                          std::int32_t hi, std::int32_t row) {
  std::int32_t below = lo, above = hi + 1;
  while (below < above) {
    const std::int32_t mid = below + (above - below) / 2;
    if (t.SEGI(mid) < row)
      below = mid + 1;
    else
      above = mid;
  }
  return below;
}

// Grows one side of the chain from the current point (XC, YC) filed under
// knot (IC, JC). Returns false when the chain outgrows its buffer.
//
// The search goes through the range once for every neighbour knot, lower
// row first, within a row lower column first, and takes the first free
// segment under that knot with an end at the current point, end A before
// end B. It passes over segments filed rows before IC-1 and stops at the
// first free one filed beyond IC+1.
//
// In a range in row order the search for a knot of row IC+DI goes through
// the segments filed under that row only. Every segment before them lies in
// a row before IC+DI: the search would pass over it, since either its row
// is before IC-1 or its knot is not the one sought, and it would not stop
// there, since its row is not beyond IC+1. No segment after them lies in
// row IC+DI, so whether the search would stop there or go on, it would find
// nothing more. Either way the first match is the same.
bool grow_side(SegmentTable& t, const CodeScan& r, float XC, float YC,
               std::int32_t IC, std::int32_t JC, Chain& chain,
               std::int32_t& side_count) {
  const std::int32_t c = r.c;
  for (;;) {
    std::int32_t found = 0;
    GridPoint next;
    for (std::int32_t DI = -1; DI <= 1 && found == 0; ++DI) {
      std::int32_t from = r.lo, to = r.hi;
      if (r.in_row_order) {
        from = first_in_row(t, r.lo, r.hi, IC + DI);
        to = first_in_row(t, from, r.hi, IC + DI + 1) - 1;
      }
      for (std::int32_t DJ = -1; DJ <= 1 && found == 0; ++DJ) {
        for (std::int32_t k = from; k <= to; ++k) {
          if (t.SEGC(k) != c) continue;
          if (t.SEGI(k) < IC - 1) continue;
          if (t.SEGI(k) > IC + 1) break;
          if (t.SEGI(k) != IC + DI || t.SEGJ(k) != JC + DJ) continue;
          if (meets(XC, YC, t.XA(k), t.YA(k))) {
            next = {t.XB(k), t.YB(k)};
          } else if (meets(XC, YC, t.XB(k), t.YB(k))) {
            next = {t.XA(k), t.YA(k)};
          } else {
            continue;
          }
          found = k;
          break;
        }
      }
    }
    if (found == 0) return true;
    if (chain.N1PT + chain.N2PT + 1 > MAX_CHAIN_POINTS) return false;
    ++side_count;
    chain.points.push_back(next);
    t.SEGC(found) = 0;
    XC = next.x;
    YC = next.y;
    IC = t.SEGI(found);
    JC = t.SEGJ(found);
  }
}

// With side 1 holding a1 a2, side 2 holding b1 b2 b3 and first end f, the line starts at b3 and
// passes b2, b1, f, a1, a2. Side 2 is reversed because it was collected outward from the seed.
Polyline as_polyline(const Chain& chain) {
  Polyline line;
  const auto side1 = chain.points.begin();
  const auto side2 = side1 + chain.N1PT;
  if (chain.N2PT > 0) {
    line.start = chain.points.back();
    for (auto p = chain.points.end() - 1; p != side2;) line.path.push_back(*--p);
    line.path.push_back(chain.first_end);
  } else {
    line.start = chain.first_end;
  }
  line.path.insert(line.path.end(), side1, side2);
  return line;
}

}  // namespace

bool chain_isolines(SegmentTable& t,
                    const std::function<void(const Polyline&)>& draw) {
  if (t.NSEG == 0) return true;
  const CodeRanges ranges = code_ranges(t);
  for (std::int32_t c = 1; c <= ranges.MAXCODE; ++c) {
    CodeScan r;
    r.c = c;
    r.lo = ranges.first(c);
    r.hi = ranges.last(c);
    r.in_row_order = rows_ascend(t, r.lo, r.hi);
    // Segments are taken and never given back, so the free segment of
    // lowest index never lies before the last seed.
    std::int32_t seed = r.lo;
    for (;;) {
      while (seed <= r.hi && t.SEGC(seed) != c) ++seed;
      if (seed > r.hi) break;
      t.SEGC(seed) = 0;
      Chain chain;
      chain.first_end = {t.XA(seed), t.YA(seed)};
      chain.points.push_back({t.XB(seed), t.YB(seed)});
      chain.N1PT = 1;
      if (!grow_side(t, r, t.XB(seed), t.YB(seed), t.SEGI(seed),
                     t.SEGJ(seed), chain, chain.N1PT))
        return false;
      if (!grow_side(t, r, t.XA(seed), t.YA(seed), t.SEGI(seed),
                     t.SEGJ(seed), chain, chain.N2PT))
        return false;
      draw(as_polyline(chain));
    }
  }
  return true;
}

}  // namespace suite::koncrt
