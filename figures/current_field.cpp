/*
 * Loads a velocity grid row by row and condenses it into one plotting scale. Both components of a
 * row pass through the same helper, told apart by the offset added to the layer 1 index. The scale
 * needs the field and the wet mask filled beforehand.
 */
#include "current_field.hpp"

#include <cmath>
#include <vector>

namespace suite::field {

namespace {

ReadStatus read_layer_row(RecordSource& source, Velocity& vel, std::int32_t I,
                          std::int32_t layer_offset) {
  RowScratch<float> values_scratch;
  RowScratch<Target> targets_scratch;
  std::vector<float>& values = values_scratch.get();
  std::vector<Target>& targets = targets_scratch.get();
  values.resize(static_cast<std::size_t>(GRIDDIM.NCOLS), 0.0f);
  // The targets refer to elements of values, so the vector gets its full size first; growing it
  // later could leave them dangling.
  for (auto& v : values) targets.emplace_back(v);
  const ReadStatus s = read(source, "(10E8.2)", targets);
  if (s != ReadStatus::ok) return s;
  for (std::int32_t J = 1; J <= GRIDDIM.NCOLS; ++J)
    vel(add(IND1(I, J), layer_offset)) = values[static_cast<std::size_t>(J - 1)];
  return ReadStatus::ok;
}

}  // namespace

ReadStatus read_row(RecordSource& source, Velocity& vel, std::int32_t I) {
  const ReadStatus s = read_layer_row(source, vel, I, 0);
  if (s != ReadStatus::ok) return s;
  return read_layer_row(source, vel, I, GRIDDIM.NCELLS);
}

void read_row_or_fail(RecordSource& source, Velocity& vel, std::int32_t I) {
  const ReadStatus s = read_row(source, vel, I);
  if (s != ReadStatus::ok) read_failed(source, s);
}

void read_field_or_fail(RecordSource& source, Velocity& vel) {
  for (std::int32_t I = 1; I <= GRIDDIM.NROWS; ++I)
    read_row_or_fail(source, vel, I);
}

Scale mean_speed_scale(const Velocity& vel, const WetMask& wet) {
  float sum = 0.0f;
  std::int32_t count = 0;
  for (std::int32_t I = 1; I <= GRIDDIM.NROWS; ++I)
    for (std::int32_t J = 1; J <= GRIDDIM.NCOLS; ++J) {
      if (wet(IND1(I, J)) != 1) continue;
      const float vx = vel(IND1(I, J));
      const float vy = vel(IND2(I, J));
      sum = sum + std::sqrt(vx * vx + vy * vy);
      count = add(count, 1);
    }
  Scale s;
  s.UMEAN = count > 0 ? sum / static_cast<float>(count) : 0.0f;
  // The small-mean branch also keeps a zero UMEAN out of the division; a mean of 0.25 gives 2.0.
  s.VSCALE = s.UMEAN < 1.0E-4f ? s.UMEAN : 0.5f / s.UMEAN;
  return s;
}

}  // namespace suite::field
