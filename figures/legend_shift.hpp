// The legend's place to the right of the grid and the dialogue that lets
// the user move it: the program starts PRESKO with its numbered argument,
// waits until it ends and then asks for the shift in grid steps.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace suite::figures {

// Plot coordinates of the legend's first line and the line spacing unit.
struct LegendPlace {
  float XLEG = 0.0f;
  float YLEG = 0.0f;
  float RLEG = 0.0f;
};

// The unshifted place from GRIDDIM: XLEG = 0.8*NROWS + 1,
// YLEG = 0.8*(NCOLS-1), RLEG = 0.8*NROWS/30.
LegendPlace unshifted_legend();

// PRESKO's argument, chosen once the user has asked for a shift; nothing
// when no program is to be started. It may end the program itself.
using PreskoArgument = std::function<std::optional<std::string>()>;

// The shift question; on "Y" or "y": (/), PRESKO with the chosen argument,
// the program's prompt for the two whole numbers (`prompt`, a console
// layout ending with $) and the shift of the place. HC is the label height
// in centimetres.
LegendPlace legend_shift_dialogue(float HC, const PreskoArgument& argument,
                                  std::string_view prompt);

}  // namespace suite::figures
