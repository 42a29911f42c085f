// DORNAVE's second run: the data it works on and the reading of its inputs.
//
// The second run starts from CENTRE.AUX (the grid and its mosaic, code 4 on
// the coastal knots of the continuous input) and CONFLX.AUX (concentrations
// sampled along the coast). GRIDDIM is set from CENTRE.AUX record 1 and
// stays so for the whole run: every plane below is addressed with IND1, IND2
// and IND3 on the CENTRE.AUX grid, also when ZATON.AUX or IZVOR.AUX name
// another size.
#pragma once

#include <cstdint>

#include "checked.hpp"
#include "grid.hpp"

namespace dornave {

// Capacities: samples read from CONFLX.AUX, code-4 knots accepted.
inline constexpr std::int32_t MAX_SAMPLES = 650;
inline constexpr std::int32_t MAX_INPUT_KNOTS = 650;

// Knot code of a coastal knot of the continuous input.
inline constexpr std::int16_t INPUT_CODE = 4;

// KNOTS: three planes of NCELLS signed 16-bit values, all 0 at start.
//   plane 1 (IND1): band marks, 1 on a knot near the continuous input;
//   plane 2 (IND2): the CENTRE.AUX mosaic, codes 0..4;
//   plane 3 (IND3): the ZATON.AUX mosaic, filled when ZATON.AUX is read.
using Knots = suite::GridArray<std::int16_t, 3>;

// One 32-bit real per knot of the grid, at IND1(I, J).
using KnotReals = suite::GridArray<float, 1>;

// The coastal samples in the order of CONFLX.AUX: sample n is entry n.
// Row and column are read as integers and kept as reals.
struct Samples {
  std::int32_t NSAMP = 0;
  suite::Array<float, MAX_SAMPLES> SROW;
  suite::Array<float, MAX_SAMPLES> SCOL;
  suite::Array<float, MAX_SAMPLES> SCONC;
};

// Everything the second run hands on from the interpolation to the
// rewrite of ZATON.AUX.
struct SecondRun {
  Knots KNOTS;
  Samples samples;
  // Number of code-4 knots of plane 2; 0 until they are counted, and the
  // value the failure marker LOSE.AUX records.
  std::int32_t NB4 = 0;
  // CONC: the interpolated concentration at every band knot and at every
  // code-4 knot (the concentrations of the new Bi-points).
  KnotReals CONC;
};

// CENTRE.AUX: grid size (sets GRIDDIM; more than 5000 knots is fatal right
// after the first record), an unused integer, the mosaic into plane 2.
// False when the file cannot be opened; short or malformed is fatal.
bool read_centre(Knots& KNOTS);

enum class SampleReading {
  done,      // the end of the file or 650 samples
  missing,   // CONFLX.AUX cannot be opened
  negative,  // the last sample read has a concentration below 0.0
};

// CONFLX.AUX: one sample (row, column, concentration) per free-format
// record, at most 650; reading stops at the first negative concentration.
SampleReading read_samples(Samples& samples);

// The console message on a negative sample.
void say_negative_sample();

// The two end samples take the concentrations of their inner neighbours
// (nothing to do with fewer than two samples).
void use_inner_end_values(Samples& samples);

// Clears the band plane and counts the code-4 knots of plane 2.
std::int32_t count_input_knots(Knots& KNOTS);

// The console message on more than 650 code-4 knots.
void say_too_many_input_knots();

// IZVOR.AUX: its grid header is read (and not used). False when the file
// cannot be opened; a short or malformed header is fatal.
bool read_izvor_header();

}  // namespace dornave
