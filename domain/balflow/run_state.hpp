// The tables of one BALFLOW run: the open-boundary parts with their flows,
// the domain's knot array and the boundary field built along the parts.
#pragma once

#include <cstdint>

#include "domain_records.hpp"
#include "part_profile.hpp"

namespace suite {

struct BalflowRun {
  // 0 or less: an interactive run; 1 or more: no question is asked.
  std::int16_t RUNMODE = 0;
  // Parts of REST.AUX (kinds 1 to 3 only). FLOW2 is 0 once read; FLOW is
  // changed by CORRECT.AUX, the balance and the orientation; the end knots
  // are set by the mosaic check, and the chain reverses parts in place.
  PartTable parts;
  // The start knot of part 1 as read: the part after the last one for the
  // walk report.
  Knot first_start;
  bool LCORR = false;  // CORRECT.AUX could be opened and was applied
  // KG: layer 1 the mosaic of ADJUST.AUX (code 3 on every part knot after
  // the mosaic check), layer 3 the walk marks; layer 2 is not used.
  KnotArray kg;
  // The boundary field, one real per knot at IND1 positions.
  GridArray<float, 1> FIELD;
  std::int32_t NINC = 0;  // part knots found without code 3
  ProfileArray P;         // the profile of the part being laid
};

}  // namespace suite
