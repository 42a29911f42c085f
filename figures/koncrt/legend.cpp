/*
 * Reads station and legend records and builds the short fixed-layout labels written into the
 * figure. Readers return false at the normal end of their list, and other read errors go to
 * read_failed. The caller passes the same record object each time, so values left empty can carry
 * over.
 */
#include "legend.hpp"

#include "errors.hpp"
#include "files.hpp"
#include "freeformat.hpp"

namespace suite::koncrt {

std::string station_label(std::int32_t n) {
  std::string label = "S" + std::to_string(n);
  // Pads one-digit numbers, so labels are three characters wide for stations 1 to 99.
  label.resize(3, ' ');
  return label;
}

void skip_station_header(RecordSource& tocke) {
  float unused = 0.0f;
  read_free_or_fail(tocke, {unused});
}

bool read_station(RecordSource& tocke, Station& s) {
  const ReadStatus r = read_free(tocke, {s.X, s.Y});
  if (r == ReadStatus::end_of_file) return false;
  if (r != ReadStatus::ok) read_failed(tocke, r);
  return true;
}

std::string unit_label(bool LEGFLAG, const std::string& UNITTXT) {
  if (!LEGFLAG) return "   ppb (mg/l)";
  // 7 + 4 + 2 gives 13 characters, the same width as the default text.
  return std::string(7, ' ') + UNITTXT.substr(0, 4) + std::string(2, ' ');
}

namespace {
// Valid only for 0 to 9, which read_legend_entry checks before an entry is used.
char digit(std::int32_t K) { return static_cast<char>('0' + K); }
}  // namespace

std::string entry_label(std::int32_t K, float V) {
  return std::string(" ") + digit(K) + "     " + format_exponent(V, 8, 2) + " ";
}

std::string code_mark(std::int32_t K) { return std::string(" ") + digit(K) + "  "; }

bool read_legend_entry(RecordSource& dopun2, RecordSource& point, LegendEntry& e) {
  const ReadStatus r = read_free(dopun2, {e.K, e.XP, e.YP});
  if (r == ReadStatus::end_of_file) return false;
  if (r != ReadStatus::ok) read_failed(dopun2, r);
  if (e.K < 0 || e.K > 9)
    fatal(Fault::bad_input,
          "the legend entry has the code " + std::to_string(e.K) +
              ", not one digit 0 to 9",
          "read legend entries", dopun2.source_name());
  // Read only after a DOPUN2 entry was accepted, which keeps the two files in step line by line.
  read_or_fail(point, "(E12.4)", {e.V});
  return true;
}

std::optional<std::string> presko_argument() {
  std::optional<InputFile> package = InputFile::try_open(PACKAGE_FILE);
  // Relies on end_program not returning, since package is dereferenced below.
  if (!package) end_program(0);
  std::string letter(1, ' ');
  read_or_fail(*package, "(A1)", {letter});
  package->close();
  if (letter == "A") return std::string("11");
  if (letter == "M") return std::string("06");
  return std::nullopt;
}

}  // namespace suite::koncrt
