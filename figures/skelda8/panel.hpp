// One panel of the SKELDA8 drawing: a current field at half size in one
// quarter of the window, as plot segment records (4F7.2,I2) of CRTEZ.AUX.
//
// Panel 1 lies at low x and high y, panel 2 at high x and high y, panel 3 at
// low x and low y, panel 4 at high x and low y; knot (I,J) stands at
// ((I-1)*0.5 + XOFF, (J-1)*0.5 + YOFF). A panel holds, in this order, one
// vector per wet knot (code 1), its frame and its wet edges (code 0).
#pragma once

#include <cstdint>

#include "current_field.hpp"
#include "records.hpp"

namespace skelda8 {

struct Offsets {
  float XOFF = 0.0f;
  float YOFF = 0.0f;
};

// The offsets of panel 1..4; any other number is fatal.
Offsets panel_offsets(std::int32_t NPANEL);

// Appends panel NPANEL of the field to the drawing. PROGRESS is called with
// the run's counter once before each grid row's vectors.
void draw_panel(suite::RecordSink& crtez, std::int32_t NPANEL,
                const suite::field::Velocity& VEL,
                const suite::field::WetMask& WET, std::int32_t& KCALL,
                std::int32_t& KSTEP);

}  // namespace skelda8
