// The band, the search radius, the choice of the samples, SORT and the
// weighted concentration, on grids and samples small enough to follow by
// hand.
#include <gtest/gtest.h>

#include <cstdint>
#include <algorithm>
#include <ostream>
#include <random>
#include <utility>
#include <vector>

#include "grid.hpp"
#include "interpolate.hpp"
#include "samples.hpp"

namespace {

using dornave::CandInts;
using dornave::CandReals;
using dornave::ChosenSamples;
using dornave::choose_samples;
using dornave::count_band_cells;
using dornave::interpolate;
using dornave::interpolate_knot;
using dornave::KnotOutcome;
using dornave::Knots;
using dornave::mark_band;
using dornave::Samples;
using dornave::SecondRun;
using dornave::SORT;
using suite::IND1;
using suite::IND2;

struct Sample {
  int row, col;
  float conc;
};

Samples make_samples(const std::vector<Sample>& list) {
  Samples s;
  for (const Sample& x : list) {
    ++s.NSAMP;
    s.SROW(s.NSAMP) = static_cast<float>(x.row);
    s.SCOL(s.NSAMP) = static_cast<float>(x.col);
    s.SCONC(s.NSAMP) = x.conc;
  }
  return s;
}

std::vector<std::int32_t> chosen_list(const ChosenSamples& c) {
  std::vector<std::int32_t> v;
  for (std::int32_t n = 1; n <= c.NNEAR; ++n) v.push_back(c.sample(n));
  return v;
}

// ---------------------------------------------------------------- SORT

struct SortCase {
  std::vector<float> d;
  std::vector<float> sorted;
  std::vector<std::int32_t> perm;
};

class SortTest : public ::testing::TestWithParam<SortCase> {};

TEST_P(SortTest, ExchangeSortOrdersAndPermutes) {
  const SortCase& c = GetParam();
  CandReals D;
  CandInts PERM;
  PERM.fill(-7);  // PERM is set by SORT itself
  for (std::size_t k = 0; k < c.d.size(); ++k) D(k + 1) = c.d[k];
  SORT(D, PERM, static_cast<std::int32_t>(c.d.size()));
  std::vector<float> got_d;
  std::vector<std::int32_t> got_perm;
  for (std::size_t k = 0; k < c.d.size(); ++k) {
    got_d.push_back(D(k + 1));
    got_perm.push_back(PERM(k + 1));
  }
  EXPECT_EQ(got_d, c.sorted);
  EXPECT_EQ(got_perm, c.perm);
}

INSTANTIATE_TEST_SUITE_P(
    Dornave, SortTest,
    ::testing::Values(
        // The later of two equal values ends first.
        SortCase{{3.0f, 1.0f, 3.0f, 2.0f}, {1.0f, 2.0f, 3.0f, 3.0f}, {2, 4, 3, 1}},
        // All equal: every comparison exchanges, the order is reversed.
        SortCase{{5.0f, 5.0f, 5.0f}, {5.0f, 5.0f, 5.0f}, {3, 2, 1}},
        // Already ascending and distinct: nothing moves.
        SortCase{{1.0f, 2.0f, 4.0f}, {1.0f, 2.0f, 4.0f}, {1, 2, 3}},
        // Descending, with a tie in the middle.
        SortCase{{9.0f, 4.0f, 4.0f, 1.0f}, {1.0f, 4.0f, 4.0f, 9.0f}, {4, 3, 2, 1}},
        SortCase{{8.0f}, {8.0f}, {1}},
        SortCase{{}, {}, {}}));

// SORT against the exchange sort written out plainly, on random lists full
// of equal values: every place, value and position, after a full sort and
// after the first passes only.
TEST(DornaveSortFirst, IsThePlainExchangeSort) {
  std::mt19937 rng(3103u);
  auto pick = [&rng](int lo, int hi) {
    return std::uniform_int_distribution<int>(lo, hi)(rng);
  };
  for (int trial = 0; trial < 600; ++trial) {
    const int N = pick(0, trial < 500 ? 30 : 650);
    const int PLACES = pick(0, N + 1);
    std::vector<float> d(static_cast<std::size_t>(N) + 1);
    std::vector<std::int32_t> perm(d.size());
    static CandReals D;
    static CandInts PERM;
    const int distinct = pick(1, 8);
    for (int k = 1; k <= N; ++k) {
      d[k] = D(k) = static_cast<float>(pick(1, distinct));
      perm[k] = k;
    }
    for (int i = 1; i <= std::min(PLACES, N - 1); ++i)
      for (int j = i + 1; j <= N; ++j)
        if (d[j] <= d[i]) {
          std::swap(d[i], d[j]);
          std::swap(perm[i], perm[j]);
        }
    dornave::sort_first(D, PERM, N, PLACES);
    for (int k = 1; k <= N; ++k) {
      ASSERT_EQ(D(k), d[k]) << "trial " << trial << ", place " << k;
      ASSERT_EQ(PERM(k), perm[k]) << "trial " << trial << ", place " << k;
    }
  }
}

// The first passes of SORT fix the first places: on random lists full of
// equal values, every place up to PLACES holds what the full sort puts
// there, value and position both.
TEST(DornaveSortFirst, FirstPlacesAreThoseOfTheFullSort) {
  std::mt19937 rng(3102u);
  auto pick = [&rng](int lo, int hi) {
    return std::uniform_int_distribution<int>(lo, hi)(rng);
  };
  for (int trial = 0; trial < 2200; ++trial) {
    const int N = pick(0, trial < 2000 ? 25 : 650);
    const int PLACES = pick(0, N + 1);
    const int distinct = pick(1, 8);
    static CandReals full_d, first_d;
    static CandInts full_perm, first_perm;
    for (int k = 1; k <= N; ++k)
      full_d(k) = first_d(k) = static_cast<float>(pick(1, distinct));
    SORT(full_d, full_perm, N);
    dornave::sort_first(first_d, first_perm, N, PLACES);
    for (int k = 1; k <= std::min(PLACES, N); ++k) {
      ASSERT_EQ(first_d(k), full_d(k)) << "trial " << trial << ", place " << k;
      ASSERT_EQ(first_perm(k), full_perm(k))
          << "trial " << trial << ", place " << k;
    }
  }
}

// ---------------------------------------------------------------- band

struct BandCase {
  const char* name;
  int nrows, ncols;
  std::vector<std::pair<int, int>> input_knots;  // code 4
  int band_knots;
  int band_cells;
};

void PrintTo(const BandCase& c, std::ostream* os) { *os << c.name; }

class BandTest : public ::testing::TestWithParam<BandCase> {};

TEST_P(BandTest, BandAndBandCells) {
  const BandCase& c = GetParam();
  suite::set_grid_dims(c.nrows, c.ncols, "test");
  static Knots KNOTS;
  KNOTS.fill(0);
  for (auto [i, j] : c.input_knots) KNOTS(IND2(i, j)) = 4;
  // Knot codes of the band knots do not matter: a few land knots.
  KNOTS(IND2(1, c.ncols)) = 0;
  mark_band(KNOTS);
  int marked = 0;
  for (int i = 1; i <= c.nrows; ++i)
    for (int j = 1; j <= c.ncols; ++j) {
      ASSERT_TRUE(KNOTS(IND1(i, j)) == 0 || KNOTS(IND1(i, j)) == 1);
      marked += KNOTS(IND1(i, j));
    }
  EXPECT_EQ(marked, c.band_knots);
  EXPECT_EQ(count_band_cells(KNOTS), c.band_cells);
}

INSTANTIATE_TEST_SUITE_P(
    Dornave, BandTest,
    ::testing::Values(
        // 7 x 7 square less the knot itself; the 16 cells touching the
        // centre knot are not band cells.
        BandCase{"lone_centre", 9, 9, {{5, 5}}, 48, 32},
        // Clipped at the corner: rows and columns 1..4 less (1,1).
        BandCase{"lone_corner", 9, 9, {{1, 1}}, 15, 8},
        // Two neighbours mark each other: rows 1..4, columns 1..5.
        BandCase{"pair_at_edge", 9, 9, {{1, 1}, {1, 2}}, 20, 12},
        // A single row has no cells at all.
        BandCase{"single_row", 1, 12, {{1, 4}}, 6, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- radius

TEST(DornaveRadius, FormedInThirtyTwoBitSteps) {
  // 0.3 x 1 rounds up in 32 bits; divided by 5 and doubled it stays above
  // the 32-bit value nearest to 0.12.
  EXPECT_EQ(dornave::search_radius_base(1, 5), 0.120000005f);
  EXPECT_NE(dornave::search_radius_base(1, 5), 0.12f);
  EXPECT_EQ(dornave::search_radius_base(20, 4), 3.0f);
  EXPECT_EQ(dornave::search_radius_base(0, 11), 0.0f);
}

// Eleven samples in one row at 11, 10, ..., 1 steps from knot (10,10), in
// this file order: sample L lies 12 - L steps away.
Samples eleven_in_a_row() {
  std::vector<Sample> list;
  for (int L = 1; L <= 11; ++L) list.push_back({10, 10 + (12 - L), float(L)});
  return make_samples(list);
}

TEST(DornaveChoice, TenOrFewerSamplesAreAllTakenInFileOrder) {
  suite::set_grid_dims(20, 30, "test");
  Samples s = make_samples({{10, 20, 1.0f}, {10, 10, 2.0f}, {1, 1, 3.0f}});
  float RR = -1.0f;
  ChosenSamples c = choose_samples(10, 10, s, 0.5f, &RR);
  EXPECT_EQ(chosen_list(c), (std::vector<std::int32_t>{1, 2, 3}));
  EXPECT_EQ(RR, -1.0f);  // no radius used
}

TEST(DornaveChoice, TenSamplesAreStillTakenWithoutASearch) {
  suite::set_grid_dims(20, 30, "test");
  // Ten samples, the farthest first and one far outside every radius: all
  // of them are chosen, in file order, and no radius is used.
  std::vector<Sample> list;
  for (int L = 1; L <= 9; ++L) list.push_back({10, 10 + (10 - L), float(L)});
  list.insert(list.begin(), {10000, 10, 0.5f});
  Samples s = make_samples(list);
  float RR = -1.0f;
  ChosenSamples c = choose_samples(10, 10, s, 0.5f, &RR);
  EXPECT_EQ(chosen_list(c),
            (std::vector<std::int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  EXPECT_EQ(RR, -1.0f);
}

TEST(DornaveChoice, RadiusIsTripledUntilTenCandidates) {
  suite::set_grid_dims(20, 30, "test");
  Samples s = eleven_in_a_row();
  // RR = 4 x 0.5 = 2 holds one sample (1 step); 6 two, 18 four, 54 seven,
  // 162 all eleven.
  float RR = 0.0f;
  ChosenSamples c = choose_samples(10, 10, s, 0.5f, &RR);
  EXPECT_EQ(RR, 162.0f);
  EXPECT_EQ(chosen_list(c),
            (std::vector<std::int32_t>{11, 10, 9, 8, 7, 6, 5, 4, 3, 2}));

  // The next knot starts again from 4 x R2: at (10,18) sample L lies
  // |4 - L| steps away, so RR = 18 holds eight samples and 54 all eleven.
  c = choose_samples(10, 18, s, 0.5f, &RR);
  EXPECT_EQ(RR, 54.0f);
  ASSERT_EQ(c.NNEAR, 10);
  EXPECT_EQ(c.sample(1), 4);  // on the knot itself
}

TEST(DornaveChoice, TriplingIsA32BitMultiply) {
  suite::set_grid_dims(20, 30, "test");
  Samples s = eleven_in_a_row();
  // 4 x 0.1 tripled five times (about 97.2) holds the nine samples up to 9
  // steps away; the sixth tripling takes in the tenth. Each tripling is a
  // 32-bit product of the last one.
  float RR = 0.0f;
  choose_samples(10, 10, s, 0.1f, &RR);
  float expect = 4.0f * 0.1f;
  for (int k = 0; k < 6; ++k) expect = expect * 3.0f;
  EXPECT_EQ(RR, expect);
  EXPECT_GE(RR, 100.0f);
}

TEST(DornaveChoice, OnlyTheFirstFiftyCandidatesInFileOrder) {
  suite::set_grid_dims(20, 30, "test");
  // Samples 1..49 lie 9 steps away, sample 50 eight steps, samples 51..59
  // one step and sample 60 on the knot; all within RR = 100. The scan stops
  // at the 50th candidate, so the nearer samples further down are not used.
  std::vector<Sample> list;
  for (int L = 1; L <= 49; ++L) list.push_back({10, 19, 1.0f});
  list.push_back({10, 18, 2.0f});
  for (int L = 51; L <= 59; ++L) list.push_back({10, 11, 3.0f});
  list.push_back({10, 10, 4.0f});
  Samples s = make_samples(list);
  float RR = 0.0f;
  ChosenSamples c = choose_samples(10, 10, s, 25.0f, &RR);
  EXPECT_EQ(RR, 100.0f);
  // Among the equal distances the exchanges put the later candidates
  // first.
  EXPECT_EQ(chosen_list(c),
            (std::vector<std::int32_t>{50, 49, 48, 47, 46, 45, 44, 43, 42, 41}));
}

TEST(DornaveChoice, WithoutBandCellsEverySampleIsACandidate) {
  // A radius of 0 never widens; the search takes all samples instead.
  suite::set_grid_dims(1, 40, "test");
  std::vector<Sample> list;
  for (int L = 1; L <= 12; ++L) list.push_back({1, 3 * L, float(L)});
  Samples s = make_samples(list);
  ChosenSamples c = choose_samples(1, 36, s, 0.0f);
  EXPECT_EQ(chosen_list(c),
            (std::vector<std::int32_t>{12, 11, 10, 9, 8, 7, 6, 5, 4, 3}));
}

TEST(DornaveChoice, WithoutBandCellsTheNearestTenAreThoseOfTheFullSort) {
  // Radius 0: every sample is a candidate, and the ten chosen must be the
  // first ten places of a full SORT of all of them. The samples crowd onto
  // seven columns two apart and the knots lie between or beside them, so
  // that the distances tie over and over, across the tenth place too.
  suite::set_grid_dims(1, 700, "test");
  std::mt19937 rng(650u);
  for (int trial = 0; trial < 60; ++trial) {
    const int NSAMP =
        trial == 0 ? 650 : std::uniform_int_distribution<int>(11, 650)(rng);
    std::vector<Sample> list;
    for (int L = 1; L <= NSAMP; ++L)
      list.push_back({1, 350 + 2 * std::uniform_int_distribution<int>(-3, 3)(rng),
                      static_cast<float>(L)});
    const Samples s = make_samples(list);
    for (const int J : {343, 349, 351, 355, 370}) {
      static CandReals D;
      static CandInts PERM;
      for (int L = 1; L <= NSAMP; ++L) {
        const float dj = static_cast<float>(J - list[L - 1].col);
        D(L) = dj * dj;
      }
      SORT(D, PERM, NSAMP);
      std::vector<std::int32_t> expected(PERM.data(), PERM.data() + 10);
      EXPECT_EQ(chosen_list(choose_samples(1, J, s, 0.0f)), expected)
          << "trial " << trial << ", knot (1," << J << ")";
    }
  }
}

// ---------------------------------------------------------------- weights

TEST(DornaveWeights, InverseFourthPowerNormalisedByTheNearest) {
  suite::set_grid_dims(9, 9, "test");
  // At (5,5): sample 1 two steps away (DD 16), sample 2 one step (DD 1,
  // LMIN = 2), sample 3 two steps (DD 16). Weights 1/16, 1, 1/16:
  // SW = 1.125, SWC = 26/16 + 10 + 42/16 = 14.25.
  Samples s = make_samples({{5, 7, 26.0f}, {5, 6, 10.0f}, {7, 5, 42.0f}});
  float conc = 0.0f;
  ASSERT_EQ(interpolate_knot(5, 5, s, 1.0f, conc), KnotOutcome::ok);
  EXPECT_EQ(conc, 14.25f / 1.125f);

  // Two samples at the same smallest distance both weigh 1; the far one
  // (4 steps, DD 256) 1/256.
  s = make_samples({{5, 6, 10.0f}, {6, 5, 30.0f}, {5, 9, 512.0f}});
  ASSERT_EQ(interpolate_knot(5, 5, s, 1.0f, conc), KnotOutcome::ok);
  EXPECT_EQ(conc, 42.0f / 2.00390625f);

  // A sample on the knot gives its concentration unchanged.
  s = make_samples({{5, 6, 100.0f}, {5, 5, 7.3f}, {1, 1, -3.0f}});
  ASSERT_EQ(interpolate_knot(5, 5, s, 1.0f, conc), KnotOutcome::ok);
  EXPECT_EQ(conc, 7.3f);
}

TEST(DornaveWeights, FailureTests) {
  suite::set_grid_dims(9, 9, "test");
  float conc = -1.0f;
  // Two chosen samples on the knot itself.
  Samples s = make_samples({{5, 6, 1.0f}, {5, 5, 2.0f}, {5, 5, 3.0f}});
  EXPECT_EQ(interpolate_knot(5, 5, s, 1.0f, conc), KnotOutcome::second_on_knot);
  // Every sample 10^5 steps or more away: no fourth power below 1.0E20.
  s = make_samples({{100005, 5, 1.0f}, {5, -99995, 2.0f}});
  EXPECT_EQ(interpolate_knot(5, 5, s, 1.0f, conc), KnotOutcome::no_usable_sample);
  // Just inside: 99999 steps.
  s = make_samples({{100004, 5, 1.0f}});
  EXPECT_EQ(interpolate_knot(5, 5, s, 1.0f, conc), KnotOutcome::ok);
  EXPECT_EQ(conc, 1.0f);
}

TEST(DornaveInterpolate, EveryBandKnotAndEveryInputKnotGetsAValue) {
  suite::set_grid_dims(9, 12, "test");
  static SecondRun run;
  run.KNOTS.fill(0);
  run.CONC.fill(-1.0f);
  // A lone code-4 knot at (5,3) (not a band knot) and one at (2,11).
  run.KNOTS(IND2(5, 3)) = 4;
  run.KNOTS(IND2(2, 11)) = 4;
  run.samples = make_samples({{5, 3, 6.0f}, {2, 10, 8.0f}});
  mark_band(run.KNOTS);
  ASSERT_EQ(run.KNOTS(IND1(5, 3)), 0);
  ASSERT_TRUE(interpolate(run, 1.0f));
  EXPECT_EQ(run.CONC(IND1(5, 3)), 6.0f);   // the sample on it
  EXPECT_EQ(run.CONC(IND1(2, 10)), 8.0f);  // a band knot with a sample on it
  for (int i = 1; i <= 9; ++i)
    for (int j = 1; j <= 12; ++j) {
      const bool wanted = run.KNOTS(IND1(i, j)) == 1 || run.KNOTS(IND2(i, j)) == 4;
      EXPECT_EQ(run.CONC(IND1(i, j)) != -1.0f, wanted) << i << "," << j;
    }
}

TEST(DornaveInterpolate, StopsAtTheFirstFailingKnot) {
  suite::set_grid_dims(9, 9, "test");
  static SecondRun run;
  run.KNOTS.fill(0);
  run.CONC.fill(-1.0f);
  run.KNOTS(IND2(5, 5)) = 4;
  // Two samples on band knot (7,7); knots before it in row order are done.
  run.samples = make_samples({{7, 7, 1.0f}, {7, 7, 2.0f}});
  mark_band(run.KNOTS);
  EXPECT_FALSE(interpolate(run, 1.0f));
  EXPECT_NE(run.CONC(IND1(7, 6)), -1.0f);
  EXPECT_EQ(run.CONC(IND1(7, 7)), -1.0f);
  EXPECT_EQ(run.CONC(IND1(7, 8)), -1.0f);
}

// ---------------------------------------------------------------- end values

struct EndCase {
  std::vector<float> before, after;
};

class EndValueTest : public ::testing::TestWithParam<EndCase> {};

TEST_P(EndValueTest, EndsTakeTheirInnerNeighbours) {
  std::vector<Sample> list;
  for (float c : GetParam().before) list.push_back({1, 1, c});
  Samples s = make_samples(list);
  dornave::use_inner_end_values(s);
  std::vector<float> got;
  for (std::int32_t n = 1; n <= s.NSAMP; ++n) got.push_back(s.SCONC(n));
  EXPECT_EQ(got, GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(
    Dornave, EndValueTest,
    ::testing::Values(EndCase{{4.0f}, {4.0f}},  // one sample keeps its value
                      EndCase{{4.0f, 6.0f}, {6.0f, 6.0f}},
                      EndCase{{5.0f, 7.0f, 9.0f}, {7.0f, 7.0f, 7.0f}},
                      EndCase{{5.0f, 7.0f, 9.0f, 11.0f}, {7.0f, 7.0f, 9.0f, 9.0f}}));

}  // namespace
