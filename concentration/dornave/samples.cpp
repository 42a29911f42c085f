/*
 * Reads and prepares what the second run interpolates from. read_centre comes first, since it sets
 * the GRIDDIM that the knot loops and plane indexes rely on; count_input_knots needs its mosaic
 * and must run before the band is marked, because it clears plane 1. A file that cannot be opened
 * is reported to the caller, while a malformed one ends the program.
 */
#include "samples.hpp"

#include <string>

#include "console.hpp"
#include "failure.hpp"
#include "files.hpp"
#include "freeformat.hpp"
#include "mosaic.hpp"

namespace dornave {

using suite::add;
using suite::GRIDDIM;
using suite::IND1;
using suite::IND2;
using suite::sub;

bool read_centre(Knots& KNOTS) {
  auto file = suite::InputFile::try_open("CENTRE.AUX");
  if (!file) return false;
  std::int32_t nrows = 0;
  std::int32_t ncols = 0;
  suite::read_free_or_fail(*file, {nrows, ncols});
  suite::set_grid_dims(nrows, ncols, "CENTRE.AUX");
  // Read only to get past the value that stands between the grid size and the mosaic.
  std::int32_t unused = 0;
  suite::read_free_or_fail(*file, {unused});
  suite::read_mosaic_or_fail(*file, KNOTS, 2);
  file->close();
  return true;
}

SampleReading read_samples(Samples& samples) {
  auto file = suite::InputFile::try_open("CONFLX.AUX");
  if (!file) return SampleReading::missing;
  samples.NSAMP = 0;
  // One sample per read; a value left empty in a record keeps what the
  // previous record gave.
  std::int32_t row = 0;
  std::int32_t col = 0;
  float conc = 0.0f;
  // With 650 samples stored the loop ends without reading on, so further records go unnoticed.
  while (samples.NSAMP < MAX_SAMPLES) {
    const suite::ReadStatus status = suite::read_free(*file, {row, col, conc});
    if (status == suite::ReadStatus::end_of_file) break;
    if (status != suite::ReadStatus::ok) suite::read_failed(*file, status);
    samples.NSAMP = add(samples.NSAMP, 1);
    samples.SROW(samples.NSAMP) = static_cast<float>(row);
    samples.SCOL(samples.NSAMP) = static_cast<float>(col);
    samples.SCONC(samples.NSAMP) = conc;
    // Tested after storing, so NSAMP already includes the negative sample when the caller gets
    // this result.
    if (conc < 0.0f) return SampleReading::negative;
  }
  file->close();
  return SampleReading::done;
}

void say_negative_sample() {
  suite::say("(/)");
  suite::say("(A69)", {message69(" Data on continuous input must be non-negative")});
  suite::say("(A69)", {message69(" Run VIMBARA once more, with the same option, and")});
  suite::say("(A69)", {message69("                 with  RETRYING.")});
}

void use_inner_end_values(Samples& samples) {
  // With a single sample there is no inner neighbour: it keeps its value.
  if (samples.NSAMP < 2) return;
  // The order matters with two samples: 5 and 8 become 8 and 8, as the second line copies the
  // value just replaced. Three samples 5, 7, 9 become 7, 7, 7.
  samples.SCONC(1) = samples.SCONC(2);
  samples.SCONC(samples.NSAMP) = samples.SCONC(sub(samples.NSAMP, 1));
}

std::int32_t count_input_knots(Knots& KNOTS) {
  std::int32_t count = 0;
  for (std::int32_t i = 1; i <= GRIDDIM.NROWS; ++i)
    for (std::int32_t j = 1; j <= GRIDDIM.NCOLS; ++j) {
      // Every knot is cleared, whatever its code, since the band count later tests each mark.
      KNOTS(IND1(i, j)) = 0;
      if (KNOTS(IND2(i, j)) == INPUT_CODE) count = add(count, 1);
    }
  return count;
}

void say_too_many_input_knots() {
  suite::say("(' The number of points along the coastal boundary belonging')");
  suite::say("(' to the continuous inflow must not exceed',I4,'.',/)",
             {MAX_INPUT_KNOTS});
}

bool read_izvor_header() {
  auto file = suite::InputFile::try_open("IZVOR.AUX");
  if (!file) return false;
  // The header goes into local variables, so GRIDDIM keeps the CENTRE.AUX size.
  std::int32_t nrows = 0;
  std::int32_t ncols = 0;
  std::int32_t k = 0;
  float xmin = 0.0f;
  float xmax = 0.0f;
  suite::read_free_or_fail(*file, {nrows, ncols, k, xmin, xmax});
  file->close();
  return true;
}

}  // namespace dornave
