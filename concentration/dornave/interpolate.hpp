// Interpolation of the coastal samples onto the knots near the continuous
// input.
//
// The band is every knot within three steps (in row and in column) of a
// code-4 knot, the knot itself excepted. At every band knot, and at every
// code-4 knot, the concentration is the mean of the nearest samples (all of
// them when there are at most ten, else the ten nearest of a candidate
// search) weighted by the inverse fourth power of their distance,
// normalised by the nearest one. All arithmetic is in 32-bit reals, in the
// order written here.
#pragma once

#include <cstdint>

#include "samples.hpp"

namespace dornave {

// Samples chosen at a knot, and the candidates of the search.
inline constexpr std::int32_t MAX_NEAR = 10;
inline constexpr std::int32_t MAX_CANDIDATES = 50;

// Candidate lists are sized for every sample, for the case where the search
// radius is 0 and every sample becomes a candidate; the ordinary search
// stops at MAX_CANDIDATES.
using CandReals = suite::Array<float, MAX_SAMPLES>;
using CandInts = suite::Array<std::int32_t, MAX_SAMPLES>;

// Marks plane 1 around every code-4 knot of plane 2.
void mark_band(Knots& KNOTS);

// NBCELL: the cells whose four corner knots are all band knots.
std::int32_t count_band_cells(const Knots& KNOTS);

// R2 = 2 * ((0.3 * NBCELL) / NSAMP), each step rounded to 32 bits.
float search_radius_base(std::int32_t NBCELL, std::int32_t NSAMP);

// Exchange sort of D(1..N) into ascending order; PERM(k) is the position
// that the k-th smallest value had. Equal values are exchanged too, so of
// several equal values the one met last in a pass ends first.
void SORT(CandReals& D, CandInts& PERM, std::int32_t N);

// The first PLACES passes of SORT. Pass i leaves in place i the smallest
// of D(i..N) and no later pass touches it, so D(1..PLACES) and
// PERM(1..PLACES) are what SORT leaves there; the later places are only
// partly sorted.
void sort_first(CandReals& D, CandInts& PERM, std::int32_t N,
                std::int32_t PLACES);

// The samples chosen at knot (I, J), nearest first (sample order when there
// are at most ten samples).
struct ChosenSamples {
  std::int32_t NNEAR = 0;
  suite::Array<std::int32_t, MAX_NEAR> sample;
};

// Candidate search at (I, J) with more than ten samples: the first (at most
// 50) samples in file order whose squared distance is at most RR; RR starts
// at 4 * R2 and is tripled until there are NNEAR candidates. RR_used tells
// the radius that was accepted (for the tests).
ChosenSamples choose_samples(std::int32_t I, std::int32_t J,
                             const Samples& samples, float R2,
                             float* RR_used = nullptr);

enum class KnotOutcome {
  ok,
  no_usable_sample,   // every chosen sample at a fourth power of 1.0E20 or more
  second_on_knot,     // a second chosen sample lies on the knot itself
};

// The concentration at knot (I, J) from its chosen samples.
KnotOutcome interpolate_knot(std::int32_t I, std::int32_t J,
                             const Samples& samples, float R2, float& conc);

// Fills CONC at every band knot and every code-4 knot, row by row; false at
// the first knot where the interpolation fails.
bool interpolate(SecondRun& run, float R2);

}  // namespace dornave
