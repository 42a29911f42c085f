// VASKEL2's diagnoses in OPIS.AUX: the main report for a failed walk or end
// cap and for the two failures of the ring, and the not-surrounded report.
// Each ends the run.
#include "outputs.hpp"
#include "vaskel2_steps.hpp"

namespace suite::vaskel2 {

namespace {

constexpr std::string_view LOOK_INTO =
    R"L((1X,"Look into file ANALYSIS.AUX for the diagnostic of error."))L";

// Reached when analyse_flow_point gets fewer than three entries in the point's neighbour list,
// before a ring or anchor is looked for.
[[noreturn]] void report_not_surrounded(Vaskel2Run& run, std::int32_t k) {
  const FlowPoint& f = run.flows.point(k);
  OutputFile opis = begin_diagnosis(ERR_NOT_SURROUNDED);
  write(opis,
        R"L((1X,"The flow point at",2I4," is not surrounded by boundary knots."))L",
        {f.FROW, f.FCOL});
  write(opis, "(/)");
  dump_layer_fields(opis, run.kg, 1, "(10I4)");
  finish_diagnosis(opis, LOOK_INTO);
}

}  // namespace

void report_flow_point(Vaskel2Run& run, std::int32_t k, std::int32_t ERRIDX) {
  // This call must not return: the default case below would otherwise report the same point as one
  // with a numerical midpoint.
  if (ERRIDX == ERR_NOT_SURROUNDED) report_not_surrounded(run, k);
  const FlowPoint& f = run.flows.point(k);
  OutputFile opis = begin_diagnosis(ERRIDX);
  write(opis, R"L((" The following flow point on the boundary:",/))L");
  write(opis, "(10I4)", {f.FROW, f.FCOL});
  write(opis, "(/)");
  switch (ERRIDX) {
    case ERR_NOT_CONNECTED: {
      // Flow point 1 is named as the other end because each walk starts from the knot S beside it.
      const FlowPoint& p1 = run.flows.point(1);
      write(opis, R"L((" should be conneceted with the flow points.",/))L");
      write(opis, "(10I4)", {p1.FROW, p1.FCOL});
      write(opis, "(/)");
      write_unsuccessful_try(opis);
      // Layer 3 still holds the marks of the failed walk or cap, since add_band_flux, which clears
      // it, runs only after build_band succeeds.
      dump_layer(opis, run.kg, 3);
      write(opis, "(/)");
      break;
    }
    case ERR_NO_NUMERICAL:
      write_needs_numerical_knots(opis, run.kg);
      break;
    // A new error code needs its own case, or it gets this text.
    default:  // ERR_NUMERICAL_MID
      write(opis,
            R"L((" should not have a numerical knot in its neighbourhood.",/))L");
      write(opis, "(/)");
      write_unsuccessful_try(opis);
      dump_numerical_knots(opis, run.kg);
      break;
  }
  finish_diagnosis(opis, LOOK_INTO);
}

}  // namespace suite::vaskel2
