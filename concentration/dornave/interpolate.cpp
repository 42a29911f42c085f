#include "interpolate.hpp"

#include <cmath>
#include <string>

#include "errors.hpp"
#include "grid.hpp"

namespace dornave {

using suite::add;
using suite::GRIDDIM;
using suite::IND1;
using suite::IND2;
using suite::sub;

namespace {

// Band mark of plane 1.
constexpr std::int16_t IN_BAND = 1;

// The reach of the band around a code-4 knot, in rows and in columns.
constexpr std::int32_t BAND_REACH = 3;

// Knots whose fourth power of the distance reaches this are of no use.
constexpr float FAR_AWAY = 1.0E20f;

// Squared distance, in grid steps, between knot (I, J) and sample L.
float squared_distance(std::int32_t I, std::int32_t J, const Samples& samples,
                       std::int32_t L) {
  const float di = static_cast<float>(I) - samples.SROW(L);
  const float dj = static_cast<float>(J) - samples.SCOL(L);
  const float di2 = di * di;
  const float dj2 = dj * dj;
  return di2 + dj2;
}

bool in_band(const Knots& KNOTS, std::int32_t I, std::int32_t J) {
  return KNOTS(IND1(I, J)) == IN_BAND;
}

}  // namespace

void mark_band(Knots& KNOTS) {
  for (std::int32_t i = 1; i <= GRIDDIM.NROWS; ++i)
    for (std::int32_t j = 1; j <= GRIDDIM.NCOLS; ++j) {
      // Codes are read from plane 2 and marks go to plane 1, so a fresh mark never widens the band
      // further.
      if (KNOTS(IND2(i, j)) != INPUT_CODE) continue;
      for (std::int32_t di = -BAND_REACH; di <= BAND_REACH; ++di)
        for (std::int32_t dj = -BAND_REACH; dj <= BAND_REACH; ++dj) {
          // The centre is skipped, not cleared: another code-4 knot within reach still marks it.
          if (di == 0 && dj == 0) continue;
          const std::int32_t ii = add(i, di);
          const std::int32_t jj = add(j, dj);
          if (ii < 1 || ii > GRIDDIM.NROWS || jj < 1 || jj > GRIDDIM.NCOLS)
            continue;
          KNOTS(IND1(ii, jj)) = IN_BAND;
        }
    }
}

std::int32_t count_band_cells(const Knots& KNOTS) {
  std::int32_t cells = 0;
  // A cell is named by its corner with the lowest row and column, so the last row and column start
  // none. A lone code-4 knot well inside the grid gives 6 x 6 = 36 cells less the 4 touching its
  // unmarked centre: 32.
  for (std::int32_t i = 1; i <= sub(GRIDDIM.NROWS, 1); ++i)
    for (std::int32_t j = 1; j <= sub(GRIDDIM.NCOLS, 1); ++j)
      if (in_band(KNOTS, i, j) && in_band(KNOTS, i, add(j, 1)) &&
          in_band(KNOTS, add(i, 1), add(j, 1)) && in_band(KNOTS, add(i, 1), j))
        cells = add(cells, 1);
  return cells;
}

float search_radius_base(std::int32_t NBCELL, std::int32_t NSAMP) {
  // NSAMP must not be 0; main ends the run before that. With 32 cells and 16 samples: 9.6, then
  // 0.6, and the result is about 1.2.
  const float share = 0.3f * static_cast<float>(NBCELL);
  const float per_sample = share / static_cast<float>(NSAMP);
  return 2.0f * per_sample;
}

void sort_first(CandReals& D, CandInts& PERM, std::int32_t N,
                std::int32_t PLACES) {
  // Every index below lies in 1..N: one check of N covers the loops, which
  // then work on the arrays' storage.
  if (N > CandReals::capacity)
    suite::fatal_check(suite::Fault::index_range, "array index out of bounds");
  for (std::int32_t i = 1; i <= N; ++i) PERM(i) = i;
  float* const d = D.data();  // place k at d[k - 1]
  std::int32_t* const perm = PERM.data();
  const std::int32_t passes = PLACES < sub(N, 1) ? PLACES : sub(N, 1);
  // Pass i exchanges place i with every later place holding a distance not
  // above the one place i holds by then; place i is kept in registers.
  for (std::int32_t i = 0; i < passes; ++i) {
    float di = d[i];
    std::int32_t pi = perm[i];
    for (std::int32_t j = i + 1; j < N; ++j)
      if (d[j] <= di) {
        const float dj = d[j];
        const std::int32_t pj = perm[j];
        d[j] = di;
        perm[j] = pi;
        di = dj;
        pi = pj;
      }
    d[i] = di;
    perm[i] = pi;
  }
}

void SORT(CandReals& D, CandInts& PERM, std::int32_t N) {
  sort_first(D, PERM, N, sub(N, 1));
}

ChosenSamples choose_samples(std::int32_t I, std::int32_t J,
                             const Samples& samples, float R2,
                             float* RR_used) {
  ChosenSamples chosen;
  const std::int32_t NSAMP = samples.NSAMP;
  chosen.NNEAR = NSAMP <= MAX_NEAR ? NSAMP : MAX_NEAR;
  if (NSAMP <= MAX_NEAR) {
    for (std::int32_t n = 1; n <= NSAMP; ++n) chosen.sample(n) = n;
    return chosen;
  }

  CandInts CAND;
  CandReals CDIST;
  CandInts PERM;
  std::int32_t M = 0;
  float RR = 4.0f * R2;
  bool every_sample = false;
  for (;;) {
    M = 0;
    for (std::int32_t L = 1; L <= NSAMP; ++L) {
      const float d2 = squared_distance(I, J, samples, L);
      if (d2 <= RR) {
        M = add(M, 1);
        CAND(M) = L;
        CDIST(M) = d2;
        if (M == MAX_CANDIDATES) break;
      }
    }
    if (M >= chosen.NNEAR) break;
    if (RR == 0.0f) {
      // Without band cells the radius is 0 and tripling never widens it:
      // every sample is a candidate.
      M = 0;
      for (std::int32_t L = 1; L <= NSAMP; ++L) {
        M = add(M, 1);
        CAND(M) = L;
        CDIST(M) = squared_distance(I, J, samples, L);
      }
      every_sample = true;
      break;
    }
    RR = RR * 3.0f;
  }
  if (RR_used != nullptr) *RR_used = RR;

  // When every sample is a candidate, only the NNEAR nearest of them are
  // taken: the sort stops once their places are fixed.
  if (every_sample)
    sort_first(CDIST, PERM, M, chosen.NNEAR);
  else
    SORT(CDIST, PERM, M);
  for (std::int32_t n = 1; n <= chosen.NNEAR; ++n)
    chosen.sample(n) = CAND(PERM(n));
  return chosen;
}

KnotOutcome interpolate_knot(std::int32_t I, std::int32_t J,
                             const Samples& samples, float R2, float& conc) {
  const ChosenSamples chosen = choose_samples(I, J, samples, R2);
  const std::int32_t NNEAR = chosen.NNEAR;

  suite::Array<float, MAX_NEAR> DD;
  suite::Array<float, MAX_NEAR> W;
  float DMIN4 = FAR_AWAY;
  std::int32_t LMIN = 0;
  for (std::int32_t n = 1; n <= NNEAR; ++n) {
    const float d2 = squared_distance(I, J, samples, chosen.sample(n));
    DD(n) = d2 * d2;
    // LMIN stays 0 when no chosen sample is nearer than 100000 grid steps, whose fourth power is
    // 1.0E20. Among equals the first is kept.
    if (DD(n) < DMIN4) {
      DMIN4 = DD(n);
      LMIN = n;
    }
  }
  if (LMIN == 0) return KnotOutcome::no_usable_sample;

  for (std::int32_t n = 1; n <= NNEAR; ++n) {
    if (n == LMIN) continue;
    // A zero here means that the nearest sample is on the knot too, and the weight would be 0 / 0.
    if (DD(n) == 0.0f) return KnotOutcome::second_on_knot;
    W(n) = DMIN4 / DD(n);
  }
  // Set directly because the nearest sample may lie on the knot; the others then weigh 0 and its
  // concentration is taken unchanged. Samples 10 at distance 1 and 44 at distance 2 weigh 1 and
  // 1/16, giving 12.75 / 1.0625 = 12.
  W(LMIN) = 1.0f;

  float SW = 0.0f;
  float SWC = 0.0f;
  for (std::int32_t n = 1; n <= NNEAR; ++n) {
    SW = SW + W(n);
    const float weighted = samples.SCONC(chosen.sample(n)) * W(n);
    SWC = SWC + weighted;
  }
  conc = SWC / SW;
  return KnotOutcome::ok;
}

bool interpolate(SecondRun& run, float R2) {
  for (std::int32_t i = 1; i <= GRIDDIM.NROWS; ++i)
    for (std::int32_t j = 1; j <= GRIDDIM.NCOLS; ++j) {
      // A code-4 knot far from every other one is not in the band, yet it
      // becomes a Bi-point and needs its concentration too.
      if (!in_band(run.KNOTS, i, j) && run.KNOTS(IND2(i, j)) != INPUT_CODE)
        continue;
      float conc = 0.0f;
      // Both failure outcomes are treated alike; concentrations already stored for earlier knots
      // remain in CONC.
      if (interpolate_knot(i, j, run.samples, R2, conc) != KnotOutcome::ok)
        return false;
      // A Bi-point's concentration beyond the 32-bit reals would be written
      // into ZATON.AUX and INFORM3.AUX as asterisks.
      if (!std::isfinite(conc) && run.KNOTS(IND2(i, j)) == INPUT_CODE)
        suite::fatal(suite::Fault::bad_input,
                     "the concentration at knot (" + std::to_string(i) + "," +
                         std::to_string(j) +
                         ") goes beyond the range of 32-bit reals: the "
                         "concentrations of CONFLX.AUX are too large",
                     "interpolate the coastal samples", "CONFLX.AUX");
      run.CONC(IND1(i, j)) = conc;
    }
  return true;
}

}  // namespace dornave
