#include "zaton.hpp"

#include <string>

#include "errors.hpp"
#include "files.hpp"
#include "freeformat.hpp"
#include "mosaic.hpp"
#include "records.hpp"

namespace dornave {

namespace {

constexpr const char* ZATON = "ZATON.AUX";
constexpr const char* INFORM3 = "INFORM3.AUX";
constexpr const char* LIST12_LAYOUT = "(2I4,E11.4,I4,2E11.4)";
constexpr const char* LIST3_LAYOUT = "(2I4,E11.4,I4)";
constexpr const char* LIST4_LAYOUT = "(I4,E11.4)";

bool is_input_knot(const Knots& knots, std::int32_t i, std::int32_t j) {
  return knots(suite::IND2(i, j)) == INPUT_CODE;
}

// An integer carried from the old file into an I4 field of the new one; a
// value beyond the four columns would be written as asterisks, which no
// reader takes back.
void require_four_columns(std::int32_t value, const std::string& what) {
  // The sign takes one of the four columns, so the range is lopsided: -999 fits, while -1000 needs
  // five.
  if (value >= -999 && value <= 9999) return;
  suite::fatal(suite::Fault::bad_input,
               what + " holds " + std::to_string(value) +
                   ", which does not fit the four columns of its field",
               "rewrite ZATON.AUX", ZATON);
}

// Covers the integers copied from the old file; the reals go out in E fields and are not checked
// here.
void require_carried_values_fit(const ZatonData& z) {
  require_four_columns(z.NL5, "the fifth count");
  // Last index of each list. Counts 2, 0, 3, 1 give the ends 2, 2, 5, 6, so k = 3 moves from list
  // 1 straight to list 3; the inner loop is a while because empty lists must be stepped over.
  const std::int32_t ends[4] = {z.NL1, z.NL1 + z.NL2, z.NL1 + z.NL2 + z.NL3, z.total()};
  std::int32_t list = 1;
  for (std::int32_t k = 1; k <= z.total(); ++k) {
    while (k > ends[list - 1]) ++list;
    // A dropped record is not written again, so an oversized value in it must not stop the run.
    if (list == 1 && z.dropped(k)) continue;
    const std::string rec = "record " + std::to_string(k) + " of the point lists (list " +
                            std::to_string(list) + ")";
    require_four_columns(z.BIJ(k, 1), rec);
    // List 4 has neither a second index nor a group; those entries are not filled by the reader.
    if (list == 4) continue;
    require_four_columns(z.BIJ(k, 2), rec);
    require_four_columns(z.BG(k), rec);
  }
}

}  // namespace

std::int32_t ZatonData::total() const {
  return suite::add(suite::add(NL1, NL2), suite::add(NL3, NL4));
}

void read_zaton(ZatonData& z, Knots& knots) {
  using suite::read_free_or_fail;
  suite::InputFile f = suite::InputFile::open(ZATON);

  // N1 and N2 are not used: the mosaic has the grid of CENTRE.AUX.
  std::int32_t n1 = 0, n2 = 0;
  read_free_or_fail(f, {n1, n2, z.ZH});
  suite::read_mosaic_or_fail(f, knots, 3);
  read_free_or_fail(f, {z.ZR[0], z.ZR[1], z.ZR[2], z.ZR[3]});
  read_free_or_fail(f, {z.NL1, z.NL2, z.NL3, z.NL4, z.NL5});

  const std::int32_t counts[4] = {z.NL1, z.NL2, z.NL3, z.NL4};
  // 64 bits wide, so that four large counts cannot wrap around and slip under MAX_POINTS.
  std::int64_t sum = 0;
  for (int l = 0; l < 4; ++l) {
    // Tested before the sum is judged: counts of 700 and -100 would add up to an acceptable 600
    // and still overrun the arrays.
    if (counts[l] < 0)
      suite::fatal(suite::Fault::bad_input,
                   "list " + std::to_string(l + 1) + " has the negative count " +
                       std::to_string(counts[l]),
                   "read the list counts", ZATON);
    sum += counts[l];
  }
  if (sum > MAX_POINTS)
    suite::fatal(suite::Fault::capacity,
                 "lists 1 to 4 hold " + std::to_string(sum) +
                     " records, more than the " + std::to_string(MAX_POINTS) +
                     " that can be kept",
                 "read the point lists", ZATON);

  std::int32_t k = 0;
  // Lists 1 and 2 share one record layout, so a single loop reads both.
  for (std::int32_t n = 0; n < z.NL1 + z.NL2; ++n) {
    ++k;
    read_free_or_fail(f, {z.BIJ(k, 1), z.BIJ(k, 2), z.BC(k), z.BG(k),
                          z.BQ(k, 1), z.BQ(k, 2)});
  }
  for (std::int32_t n = 0; n < z.NL3; ++n) {
    ++k;
    read_free_or_fail(f, {z.BIJ(k, 1), z.BIJ(k, 2), z.BC(k), z.BG(k)});
  }
  for (std::int32_t n = 0; n < z.NL4; ++n) {
    ++k;
    read_free_or_fail(f, {z.BIJ(k, 1), z.BC(k)});
  }
  f.close();
}

std::int32_t drop_replaced(ZatonData& z, const Knots& knots) {
  z.NDROP = 0;
  for (std::int32_t k = 1; k <= z.NL1; ++k) {
    // Cleared before the grid test below, so a point off the grid ends up kept even if an earlier
    // call had marked it.
    z.dropped(k) = false;
    const std::int32_t i = z.BIJ(k, 1), j = z.BIJ(k, 2);
    // A point off the grid cannot lie on the new input.
    if (i < 1 || i > suite::GRIDDIM.NROWS || j < 1 || j > suite::GRIDDIM.NCOLS)
      continue;
    if (is_input_knot(knots, i, j)) {
      z.dropped(k) = true;
      z.NDROP = suite::add(z.NDROP, 1);
    }
  }
  return z.NDROP;
}

// Works by ticking off the groups of the kept points. If these are 1, 2 and 4 the result is 3; a
// group held by dropped points alone counts as free.
std::int32_t choose_group(const ZatonData& z) {
  // Groups 10 to 50 are accepted and hold nothing that is consulted.
  suite::Array<bool, 50> used;
  for (std::int32_t k = 1; k <= z.NL1; ++k) {
    // A group of zero or less reserves nothing and would not be a valid index into used.
    if (z.dropped(k) || z.BG(k) <= 0) continue;
    if (z.BG(k) > 50)
      suite::fatal(suite::Fault::index_range,
                   "Bi-point " + std::to_string(k) + " of list 1 has the group " +
                       std::to_string(z.BG(k)) + ", above 50",
                   "choose the group of the new Bi-points", ZATON);
    used(z.BG(k)) = true;
  }
  for (std::int32_t g = 1; g <= 9; ++g)
    if (!used(g)) return g;
  return 0;
}

std::int64_t records_after_rewrite(const ZatonData& z, std::int32_t nb4) {
  // Widened before nb4 is added, so this sum cannot wrap. With 600 records, 60 new points and 15
  // dropped it gives 645.
  return std::int64_t{z.total()} + nb4 - z.NDROP;
}

void rewrite_zaton(const ZatonData& z, Knots& knots, const KnotReals& conc,
                   std::int32_t nb4, std::int32_t ng) {
  using suite::write;
  const std::int32_t nrows = suite::GRIDDIM.NROWS, ncols = suite::GRIDDIM.NCOLS;

  // The new input's knots carry code 4 in the rewritten mosaic too.
  for (std::int32_t i = 1; i <= nrows; ++i)
    for (std::int32_t j = 1; j <= ncols; ++j)
      if (is_input_knot(knots, i, j)) knots(suite::IND3(i, j)) = INPUT_CODE;

  require_carried_values_fit(z);

  // The report first: when it cannot be made, ZATON.AUX is still the old one.
  suite::OutputFile inform = suite::OutputFile::create_new(INFORM3);
  suite::ReplacementFile out(ZATON);

  write(inform, R"x((/," GRID COORDINATES AND CONCENTRATIONS AT B-POINTS"))x");
  write(inform, R"x(("              OF THE CONTINUOUS INPUT",/))x");

  write(out, "(2I4,E11.4)", {nrows, ncols, z.ZH});
  suite::write_mosaic(out, knots, 3);
  write(out, "(4E15.6)", {z.ZR[0], z.ZR[1], z.ZR[2], z.ZR[3]});
  const std::int32_t nl1 = suite::sub(suite::add(z.NL1, nb4), z.NDROP);
  write(out, "(10I4)", {nl1, z.NL2, z.NL3, z.NL4, z.NL5});

  // The new group, knot by knot in row order.
  std::int32_t nnew = 0;
  for (std::int32_t i = 1; i <= nrows; ++i) {
    for (std::int32_t j = 1; j <= ncols; ++j) {
      if (!is_input_knot(knots, i, j)) continue;
      nnew = suite::add(nnew, 1);
      const float c = conc(suite::IND1(i, j));
      write(out, LIST12_LAYOUT, {i, j, c, ng, 0.0f, 0.0f});
      write(inform,
            R"x((" Boundary point:    ",3X,I3,11X,2I4,E10.2," ppb."))x",
            {nnew, i, j, c});
    }
  }
  // The report is complete and on the disk before the new ZATON.AUX takes
  // the place of the old one.
  inform.close_synced();

  // The earlier Bi-points that were kept, then lists 2 to 4 unchanged.
  std::int32_t k = 0;
  for (std::int32_t n = 0; n < z.NL1; ++n) {
    ++k;
    if (z.dropped(k)) continue;
    write(out, LIST12_LAYOUT,
          {z.BIJ(k, 1), z.BIJ(k, 2), z.BC(k), z.BG(k), z.BQ(k, 1), z.BQ(k, 2)});
  }
  for (std::int32_t n = 0; n < z.NL2; ++n) {
    ++k;
    write(out, LIST12_LAYOUT,
          {z.BIJ(k, 1), z.BIJ(k, 2), z.BC(k), z.BG(k), z.BQ(k, 1), z.BQ(k, 2)});
  }
  for (std::int32_t n = 0; n < z.NL3; ++n) {
    ++k;
    write(out, LIST3_LAYOUT, {z.BIJ(k, 1), z.BIJ(k, 2), z.BC(k), z.BG(k)});
  }
  for (std::int32_t n = 0; n < z.NL4; ++n) {
    ++k;
    write(out, LIST4_LAYOUT, {z.BIJ(k, 1), z.BC(k)});
  }
  out.commit();
}

}  // namespace dornave
