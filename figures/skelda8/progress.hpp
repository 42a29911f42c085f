// The progress line of SKELDA8: one console line, "progressing" and then
// 0 to KSTEP-1 dots, brought up to date by overwriting it at every call.
#pragma once

#include <cstdint>

namespace skelda8 {

// KSTEP = 0 wipes the line (34 blanks) and leaves KCALL alone. Otherwise
// R = MOD(KCALL, KSTEP) and KCALL goes up by one; R = 0 starts the kept line
// anew as "progressing", and positions 13 to 12+R get a dot. The kept line
// is written as ('+',A34) over the current console line.
void PROGRESS(std::int32_t& KCALL, std::int32_t& KSTEP);

}  // namespace skelda8
