// The start of a BALFLOW run: the command-line argument, the parts of
// REST.AUX, the corrections of CORRECT.AUX and the balance of the flows
// through the parts whose profile carries a net flow.
#pragma once

#include <cstdint>
#include <optional>

#include "domain_records.hpp"
#include "records.hpp"

namespace suite::balflow {

// RUNMODE from the first command-line argument, taken as a text of two
// characters (cut or padded with blanks) and read with (I2); nothing when
// there is no argument. A text that is not a number is fatal. The argument
// is used for nothing else.
std::optional<std::int16_t> read_runmode(int argc, const char* const* argv);

// The line of a run without argument: (A80) with " Fool, where are
// arguments?" padded to 80 characters.
void say_no_arguments();

// REST.AUX from an open file: up to ten parts, FLOW2 set to 0.
PartTable read_parts(RecordSource& rest);

// A profile kind other than 1, 2 and 3 is fatal (REST.AUX): such a part
// would count in the net flow but not in the running flow along the
// boundary. Checked once the run is known to balance the flows.
void require_known_kinds(const PartTable& parts);

// CORRECT.AUX from an open file: up to 30 records of three values (one not
// used, the part number n, the real r), each adding r to FLOW(n). The end of
// the file ends the list (an incomplete last record is not applied); a part
// number outside 1..10 is fatal, one beyond NPARTS changes an unused flow.
void apply_corrections(PartTable& parts, RecordSource& correct);

// The sum of |FLOW| over all parts, whatever their kind.
float total_flow(const PartTable& parts);

// The flows of the parts whose kind is not 3, summed in part order.
struct NetFlow {
  float SABS = 0.0f;  // sum of |FLOW|
  float SNET = 0.0f;  // sum of FLOW
  bool any = false;   // at least one part of a kind other than 3
};
NetFlow net_flow(const PartTable& parts);

// PCT = |SNET|*100/(SABS + 1): the size of the correction in per cent.
float correction_percent(const NetFlow& net);

// The console records of the correction: from 1 % on the two lines with
// PCT; above 25 % the warning, the bell and the ENTER pause (also in an
// unattended run). True when the warning was given (LWARN).
bool report_correction(float PCT);

// The balance: unless SABS is below EPS, every part of a kind other than 3
// gives up its share |FLOW|*SNET/SABS, so that their flows add up to zero.
void correct_flows(PartTable& parts, const NetFlow& net, float EPS);

}  // namespace suite::balflow
