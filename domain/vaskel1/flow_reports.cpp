// VASKEL1's diagnoses in OPIS.AUX: the flow-point report, told apart by the
// error index, and the end-knot report. Each ends the run.
#include "flow_steps.hpp"
#include "outputs.hpp"

namespace suite::vaskel1 {

namespace {

constexpr std::string_view LOOK_INTO =
    R"L((" Look into file ANALYSIS.AUX for the diagnostic of error. "))L";

// Doubled quotes inside a quoted format string print as one, so the second record ends in "3".
// Both callers dump layer 1 right after it, where the codes can be checked.
void say_code_three(RecordSink& opis) {
  write(opis, R"L((1X,"Look at the mosaic of knots. The points of open"))L");
  write(opis, R"L((1X,"boundary must have the code ""3"".",/))L");
}

}  // namespace

// ERRIDX 2 comes from a failed walk, first or retried; the others come from cut_band. NPT is read
// for index 2 alone.
void report_flow_point(Vaskel1Run& run, std::int32_t KF, std::int32_t NPT,
                       std::int32_t ERRIDX) {
  const FlowPoint& f = run.flows.point(KF);
  OutputFile opis = begin_diagnosis(ERRIDX);
  write(opis, R"L((" The following mesh point of the coastal boundary:",/))L");
  write(opis, "(10I4)", {f.FROW, f.FCOL});
  switch (ERRIDX) {
    case 2: {
      const OpenPart& p = run.parts.part(NPT);
      write(opis,
            R"L((/," should be conneceted by any of two open boundary end-points:",/))L");
      // Start knot, then end knot, four columns per number: (5,1) and (5,12) print as "   5   1
      // 5  12".
      write(opis, "(10I4)", {p.PSROW, p.PSCOL, p.PEROW, p.PECOL});
      write(opis, "(/)");
      write_unsuccessful_try(opis);
      // Layer 3 still holds this attempt's marks, because the report comes before any clearing.
      dump_layer(opis, run.kg, 3);
      write(opis, "(/)");
      say_code_three(opis);
      dump_layer(opis, run.kg, 1);
      break;
    }
    case 3:
      write(opis, R"L((/," is not surrounded by the boundary points.",/))L");
      dump_layer(opis, run.kg, 1);
      write(opis, "(/)");
      write(opis, R"L((" The considered point"))L");
      // Index 3 shares its closing text with index 4.
      [[fallthrough]];
    case 4:
      write_needs_numerical_knots(opis, run.kg);
      break;
    // Takes 0, no far knot found, and -1, a numerical midpoint knot.
    default:
      write(opis,
            R"L((/," should not have a numerical knot in its neighbourhood.",/))L");
      write(opis, "(/)");
      write_unsuccessful_try(opis);
      dump_numerical_knots(opis, run.kg);
      break;
  }
  finish_diagnosis(opis, LOOK_INTO);
}

// end_counts checks the start knot first, so when both ends fail only the start knot is reported.
void report_end_knot(Vaskel1Run& run, Knot end_knot) {
  OutputFile opis = begin_diagnosis(END_KNOT_ERRIDX);
  write(opis, R"L((" The point of open boundary:",2I4,"  is not surrounded"))L",
        {end_knot.row, end_knot.col});
  write(opis, R"L((1X,"by the other points of open boundary."))L");
  say_code_three(opis);
  dump_layer(opis, run.kg, 1);
  finish_diagnosis(opis, LOOK_INTO);
}

}  // namespace suite::vaskel1
