#include "panel.hpp"

#include <string>

#include "progress.hpp"
#include "suite.hpp"
#include "wet_edges.hpp"

namespace skelda8 {

using suite::GRIDDIM;
using suite::IND1;
using suite::IND2;

namespace {

constexpr std::int32_t VECTOR = 1;
constexpr std::int32_t LINE = 0;

void segment(suite::RecordSink& crtez, float x0, float y0, float x1, float y1,
             std::int32_t code) {
  suite::write(crtez, "(4F7.2,I2)", {x0, y0, x1, y1, code});
}

// Half a window unit per grid step.
float half_steps(std::int32_t n) { return static_cast<float>(n) * 0.5f; }

}  // namespace

Offsets panel_offsets(std::int32_t NPANEL) {
  if (NPANEL < 1 || NPANEL > 4)
    suite::fatal(suite::Fault::capacity,
                 "panel " + std::to_string(NPANEL) +
                     ": the drawing holds panels 1 to 4 only",
                 "place panel", "CRTEZ.AUX");
  const float far_x = half_steps(suite::sub(GRIDDIM.NROWS, 1)) + 2.0f;
  const float far_y = half_steps(suite::sub(GRIDDIM.NCOLS, 1)) + 2.0f;
  Offsets o;
  o.XOFF = (NPANEL == 1 || NPANEL == 3) ? 1.0f : far_x;
  o.YOFF = NPANEL > 2 ? 1.0f : far_y;
  return o;
}

void draw_panel(suite::RecordSink& crtez, std::int32_t NPANEL,
                const suite::field::Velocity& VEL,
                const suite::field::WetMask& WET, std::int32_t& KCALL,
                std::int32_t& KSTEP) {
  // Where the panel stands in the window.
  const Offsets o = panel_offsets(NPANEL);
  const float XOFF = o.XOFF;
  const float YOFF = o.YOFF;
  auto x_of = [&](std::int32_t I) { return half_steps(suite::sub(I, 1)) + XOFF; };
  auto y_of = [&](std::int32_t J) { return half_steps(suite::sub(J, 1)) + YOFF; };

  // Mean speed and scale of this field.
  const float VSCALE = suite::field::mean_speed_scale(VEL, WET).VSCALE;

  // Vectors: not halved with the panel, so a vector of mean speed is one
  // grid step of the panel long.
  for (std::int32_t I = 1; I <= GRIDDIM.NROWS; ++I) {
    PROGRESS(KCALL, KSTEP);
    for (std::int32_t J = 1; J <= GRIDDIM.NCOLS; ++J) {
      if (WET(IND1(I, J)) != 1) continue;
      const float X0 = x_of(I);
      const float Y0 = y_of(J);
      const float X1 = X0 + VEL(IND1(I, J)) * VSCALE;
      const float Y1 = Y0 + VEL(IND2(I, J)) * VSCALE;
      segment(crtez, X0, Y0, X1, Y1, VECTOR);
    }
  }

  // Frame around the grid.
  const float XA = XOFF;
  const float YA = YOFF;
  const float XB = half_steps(suite::sub(GRIDDIM.NROWS, 1)) + XOFF;
  const float YB = half_steps(suite::sub(GRIDDIM.NCOLS, 1)) + YOFF;
  segment(crtez, XA, YA, XB, YA, LINE);
  segment(crtez, XB, YA, XB, YB, LINE);
  segment(crtez, XB, YB, XA, YB, LINE);
  segment(crtez, XA, YB, XA, YA, LINE);

  // Wet edges, a side of two mixed cells once for each.
  for (const suite::field::Edge& e : suite::field::wet_edges(WET))
    segment(crtez, x_of(e.I1), y_of(e.J1), x_of(e.I2), y_of(e.J2), LINE);
}

}  // namespace skelda8
