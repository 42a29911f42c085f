/*
 * Brings the flows of the open-boundary parts from input to balance, changing FLOW in the part
 * table in place. The order matters: corrections are added first, then net_flow sums the result,
 * and that one NetFlow serves both the percentage shown to the user and correct_flows. A NetFlow
 * is a snapshot, so it must be taken anew if a flow changes before the balance. Parts of kind 3
 * stay out of the sums and keep their flow.
 */
#include "balance.hpp"

#include <cmath>
#include <string>

#include "console.hpp"
#include "errors.hpp"
#include "freeformat.hpp"
#include "screen.hpp"

namespace suite::balflow {

std::optional<std::int16_t> read_runmode(int argc, const char* const* argv) {
  if (argc < 2 || argv[1] == nullptr) return std::nullopt;
  std::string text(argv[1]);
  // Only two characters are ever looked at: "10x" is read as 10, and the error message below shows
  // the cut text too.
  text.resize(2, ' ');
  TextSource source(text, "command-line argument");
  std::int16_t RUNMODE = 0;
  const ReadStatus s = read(source, "(I2)", {RUNMODE});
  if (s != ReadStatus::ok)
    fatal(Fault::malformed, "the argument \"" + screen::strip_controls(text) +
                                "\" is not a number",
          "read (I2)", "command line");
  return RUNMODE;
}

void say_no_arguments() {
  std::string line = " Fool, where are arguments?";
  line.resize(80, ' ');
  say("(A80)", {line});
}

PartTable read_parts(RecordSource& rest) {
  PartTable parts = read_rest(rest);
  for (std::int32_t k = 1; k <= parts.NPARTS; ++k) parts.part(k).FLOW2 = 0.0f;
  return parts;
}

void require_known_kinds(const PartTable& parts) {
  for (std::int32_t k = 1; k <= parts.NPARTS; ++k) {
    const OpenPart& p = parts.part(k);
    if (p.KIND < 1 || p.KIND > 3)
      fatal(Fault::bad_input,
            "part " + std::to_string(k) + " has the profile kind " +
                std::to_string(p.KIND) +
                "; the kinds are 1 (linear), 2 (half-cosine) and 3 (zero net "
                "flow)",
            "check parts", "REST.AUX");
  }
}

void apply_corrections(PartTable& parts, RecordSource& correct) {
  // One set of targets for all records: a value left empty keeps what the
  // record before gave it.
  std::int32_t unused = 0;
  std::int32_t n = 0;
  float r = 0.0f;
  for (std::int32_t i = 1; i <= 30; ++i) {
    const ReadStatus s = read_free(correct, {unused, n, r});
    if (s == ReadStatus::end_of_file) break;
    if (s != ReadStatus::ok) read_failed(correct, s);
    if (n < 1 || n > MAX_PARTS)
      fatal(Fault::bad_input,
            "record " + std::to_string(i) + " names part " + std::to_string(n) +
                "; the parts are numbered 1 to 10",
            "apply corrections", correct.source_name());
    // Corrections add up, so two records for part 2 with 5 and -3 raise its flow by 2.
    parts.part(n).FLOW += r;
  }
}

float total_flow(const PartTable& parts) {
  float SABS = 0.0f;
  for (std::int32_t k = 1; k <= parts.NPARTS; ++k)
    SABS += std::fabs(parts.part(k).FLOW);
  return SABS;
}

NetFlow net_flow(const PartTable& parts) {
  NetFlow net;
  for (std::int32_t k = 1; k <= parts.NPARTS; ++k) {
    const OpenPart& p = parts.part(k);
    if (p.KIND == 3) continue;
    net.SABS += std::fabs(p.FLOW);
    net.SNET += p.FLOW;
    net.any = true;
  }
  return net;
}

float correction_percent(const NetFlow& net) {
  // The 1 added to SABS keeps the divisor above zero when there is no flow, and it lowers the
  // result for small flows. SNET = 10 with SABS = 30 gives 1000 / 31, about 32.3 %; a single flow
  // of 1 gives 50 %, not 100 %.
  return std::fabs(net.SNET) * 100.0f / (net.SABS + 1.0f);
}

bool report_correction(float PCT) {
  if (PCT >= 1.0f) {
    say(R"L((1X,"The flows through the open boundary are corrected by",F8.2,"%"))L",
        {PCT});
    say(R"L((1X,"of their original values to give zero net flow.",/))L");
  }
  // Exactly 25 % gives no warning, and the negated test also sends a NaN down this way.
  if (!(PCT > 25.0f)) return false;
  say(R"L((" It seams that the flow through the open boundary is  prity incorrect."))L");
  say("(/)");
  BEEP();
  WAITEN();
  return true;
}

void correct_flows(PartTable& parts, const NetFlow& net, float EPS) {
  float SABS = net.SABS;
  // Flows this small against the total, which includes kind 3, are left unbalanced rather than
  // divided by a tiny sum. The return below also covers a table with parts of kind 3 only.
  if (SABS < EPS) SABS = 0.0f;
  if (SABS == 0.0f) return;
  for (std::int32_t k = 1; k <= parts.NPARTS; ++k) {
    OpenPart& p = parts.part(k);
    if (p.KIND == 3) continue;
    // Taking the share from |FLOW| shrinks flows of the same sign as SNET and enlarges the others.
    // Flows 30 and -10 have SNET = 20 and SABS = 40, and become 30 - 15 = 15 and -10 - 5 = -15.
    // When all flows have one sign, each becomes zero.
    p.FLOW = p.FLOW - std::fabs(p.FLOW) * net.SNET / SABS;
  }
}

}  // namespace suite::balflow
