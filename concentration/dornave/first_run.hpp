// DORNAVE's first run: no sampled coast yet (BOUNCON.AUX present, CENTRE.AUX
// absent).
//
// The user's domain file is named on the screen, the sampling procedure is
// explained on a second screen, and the domain goes back to the sampling
// program in the reduced ADJUST.AUX:
//
//   record 1   N1 N2 ZH as ZATON.AUX record 1                 (2I4,E11.4)
//   record 2   fourteen zeros "0 0 ... 0", blank-padded         (A69)
//   N1 rows    the ZATON.AUX mosaic with every code 4 as 2      (80I1) per row
//
// An ADJUST.AUX that is already there is never replaced. ZATON.AUX is read
// whole (header and mosaic) before ADJUST.AUX is created, so a short or
// malformed ZATON.AUX leaves no partial ADJUST.AUX behind.
//
// The entry point first_run() is declared in continue.hpp.
#pragma once

#include <string>

#include "files.hpp"
#include "samples.hpp"

namespace dornave {

// DOMAIN.AUX record 1 as (A20): the user's file name, 20 characters. The
// file must exist and hold a record.
std::string read_user_file_name();

// What the first run takes from ZATON.AUX: record 1 and the mosaic
// (GRIDDIM is set from N1 and N2).
struct ZatonDomain {
  float ZH = 0.0f;
  Knots KNOTS;  // plane 1: the mosaic
};

// Reads record 1 and the mosaic of an opened ZATON.AUX; fatal when short or
// malformed, or when the grid does not fit.
void read_zaton_domain(suite::InputFile& zaton, ZatonDomain& domain);

// Creates ADJUST.AUX (it must not exist) in the reduced form.
void write_reduced_adjust(const ZatonDomain& domain);

}  // namespace dornave
