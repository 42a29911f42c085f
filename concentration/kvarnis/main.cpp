// KVARNIS: prepares measured data for the estimation of a concentration
// field. The data of MEASUR.AUX (X Y V per free-format record, X and Y in
// grid coordinates) go to PRODAT.AUX in the layout (2F10.2,E15.6). With a
// global field in MEANFI.DAT each value becomes its deviation from the field
// at the datum's position and data outside the grid are skipped; without one
// the data are copied unchanged.
//
// When drawings of the current fields exist (CRTEZ.AUX) the user is first
// offered to stop the processing; a stop deletes SLOJ.AUX, which tells the
// procedures outside that the user stopped. Every end the program reaches by
// itself has exit status 0.
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "abort_offer.hpp"
#include "global_field.hpp"
#include "izvor.hpp"
#include "suite.hpp"

namespace {

using namespace suite;

constexpr std::int32_t MAX_DATA = 600;

[[noreturn]] void stop_run() {
  say("(' Stop - Program terminated.')");
  end_program(0);
}

}  // namespace

int main() {
  set_program_name("KVARNIS");

  // 1. With drawings of the current fields the user may stop here.
  if (file_exists("CRTEZ.AUX") && kvarnis::user_stops()) {
    // Opened with an error branch: what cannot be opened as a file (a
    // directory of that name) is not deleted.
    if (InputFile::try_open("SLOJ.AUX")) delete_file("SLOJ.AUX");
    end_program(0);
  }

  // 2. The grid size, NROWS and NCOLS only.
  std::optional<InputFile> izvor = izvor::try_open();
  if (!izvor) end_program(0);
  izvor::Header header;
  izvor::read_header_or_fail(*izvor, header, 2);
  izvor::set_grid(header);
  izvor->close();

  // 3. No global field yet.
  static kvarnis::GlobalField GFIELD;
  kvarnis::clear_global_field(GFIELD);

  // 4. The global field, when there is one.
  bool GFLAG = false;
  switch (kvarnis::read_global_field(GFIELD)) {
    case kvarnis::FieldReading::absent:
      break;
    case kvarnis::FieldReading::incorrect:
      say("(1X,'The global field is incorrect')");
      stop_run();
    case kvarnis::FieldReading::read:
      say("(' A global field has been read out',/)");
      GFLAG = true;
      break;
  }

  // 5. The measured data and their list.
  std::optional<InputFile> measur = InputFile::try_open("MEASUR.AUX");
  if (!measur) end_program(0);
  // A fatal error on the way leaves no PRODAT.AUX: a part of the data would
  // pass for the whole list.
  OutputFile prodat = OutputFile::create_new("PRODAT.AUX");
  static Array2<float, MAX_DATA, 3> KEPT;
  std::int32_t NKEPT = 0;

  // 6. Up to 600 data, each copied at once, or kept as its deviation from
  // the global field when it lies inside the frame.
  float X = 0.0f;
  float Y = 0.0f;
  float V = 0.0f;
  for (std::int32_t L = 1; L <= MAX_DATA; ++L) {
    const ReadStatus status = read_free(*measur, {X, Y, V});
    if (status == ReadStatus::end_of_file) break;
    if (status != ReadStatus::ok) read_failed(*measur, status);
    if (!GFLAG) {
      write(prodat, "(2F10.2,E15.6)", {X, Y, V});
      continue;
    }
    if (!kvarnis::inside_frame(X, Y)) {
      say("(' The data No:',I5,' is outside the frame, Skipped.')", {L});
      continue;
    }
    const float GM = kvarnis::global_at(GFIELD, X, Y);
    const float deviation = V - GM;
    if (!std::isfinite(deviation))
      fatal(Fault::bad_input,
            "the deviation of datum No. " + std::to_string(L) +
                " from the global field of MEANFI.DAT is beyond a 32-bit real",
            "interpolate the global field", "MEASUR.AUX");
    NKEPT = add(NKEPT, 1);
    KEPT(NKEPT, 1) = X;
    KEPT(NKEPT, 2) = Y;
    KEPT(NKEPT, 3) = deviation;
  }

  // 7. The kept deviations, in the order of MEASUR.AUX.
  if (GFLAG) {
    for (std::int32_t K = 1; K <= NKEPT; ++K)
      write(prodat, "(2F10.2,E15.6)", {KEPT(K, 1), KEPT(K, 2), KEPT(K, 3)});
  }

  // 8. The list is complete.
  prodat.close();
  measur->close();
  end_program(0);
}
