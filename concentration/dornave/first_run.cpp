#include "first_run.hpp"

#include "continue.hpp"
#include "failure.hpp"
#include "files.hpp"
#include "freeformat.hpp"
#include "grid.hpp"
#include "mosaic.hpp"
#include "records.hpp"
#include "screen.hpp"
#include "screens.hpp"

namespace dornave {

namespace {

constexpr const char* ADJUST = "ADJUST.AUX";
constexpr const char* ZATON = "ZATON.AUX";

// The counts record: ten point-group counts, the flow-point count and three
// more, all zero.
constexpr const char* NO_POINT_COUNTS = "0 0 0 0 0 0 0 0 0 0 0 0 0 0";

// A knot of an earlier continuous input goes back as an ordinary coastal
// knot.
constexpr std::int16_t COASTAL_CODE = 2;

}  // namespace

std::string read_user_file_name() {
  suite::InputFile domain = suite::InputFile::open("DOMAIN.AUX");
  std::string UFNAME(20, ' ');
  suite::read_or_fail(domain, "(A20)", {UFNAME});
  domain.close();
  return UFNAME;
}

void read_zaton_domain(suite::InputFile& zaton, ZatonDomain& domain) {
  std::int32_t N1 = 0, N2 = 0;
  suite::read_free_or_fail(zaton, {N1, N2, domain.ZH});
  suite::set_grid_dims(N1, N2, ZATON);
  suite::read_mosaic_or_fail(zaton, domain.KNOTS, 1);
  zaton.close();
}

void write_reduced_adjust(const ZatonDomain& domain) {
  static Knots handed_back;
  for (std::int32_t i = 1; i <= suite::GRIDDIM.NROWS; ++i)
    for (std::int32_t j = 1; j <= suite::GRIDDIM.NCOLS; ++j) {
      const std::int16_t code = domain.KNOTS(suite::IND1(i, j));
      handed_back(suite::IND1(i, j)) = code == INPUT_CODE ? COASTAL_CODE : code;
    }

  suite::OutputFile adjust = suite::OutputFile::create_new(ADJUST);
  suite::write(adjust, "(2I4,E11.4)",
               {suite::GRIDDIM.NROWS, suite::GRIDDIM.NCOLS, domain.ZH});
  suite::write(adjust, "(A69)", {message69(NO_POINT_COUNTS)});
  suite::write_mosaic(adjust, handed_back, 1);
  adjust.close();
}

void first_run() {
  // 1. A clean screen for the user-file screen.
  suite::screen::clear();

  // 2. The user's domain file.
  const std::string UFNAME = read_user_file_name();

  // 3, 4. What the file holds and how the coast is to be sampled.
  const suite::ScreenColours colours = show_user_file_screen(UFNAME);
  show_sampling_procedure_screen(colours);

  // 5. An ADJUST.AUX that is already there stays as it is.
  if (suite::file_exists(ADJUST)) return;

  // 6. Without ZATON.AUX there is no domain to hand back. No code-4 knot
  //    has been counted in this run: the marker holds 0.
  auto zaton = suite::InputFile::try_open(ZATON);
  if (!zaton) continuous_input_failed(0);

  // 7 to 11. The domain goes back with its point lists empty.
  static ZatonDomain domain;
  read_zaton_domain(*zaton, domain);
  write_reduced_adjust(domain);
}

}  // namespace dornave
