/*
 * Reads the leading records of the grid file and derives the grid size and step from them. The
 * header comes first, then the integer list, which must be consumed even though its values are
 * dropped, because the mosaic follows it. Plain readers hand the status back; the failing forms
 * wrap them.
 */
#include "izvor.hpp"

#include <string>

#include "checked.hpp"
#include "errors.hpp"
#include "freeformat.hpp"
#include "grid.hpp"

namespace suite::izvor {

std::optional<InputFile> try_open() { return InputFile::try_open(FILE_NAME); }

InputFile open() { return InputFile::open(FILE_NAME); }

ReadStatus read_header(RecordSource& source, Header& header, int count) {
  const Target all[] = {header.NROWS, header.NCOLS, header.K,
                        header.XMIN,  header.XMAX,  header.YMIN};
  // Keeps the span below within the six targets.
  if (count < 1 || count > 6)
    fatal(Fault::bad_input, "a grid header has one to six values",
          "read grid header", FILE_NAME);
  return read_free(source, std::span<const Target>(all, static_cast<std::size_t>(count)));
}

void read_header_or_fail(RecordSource& source, Header& header, int count) {
  const ReadStatus s = read_header(source, header, count);
  if (s != ReadStatus::ok) read_failed(source, s);
}

ReadStatus skip_integer_list(RecordSource& source) {
  // One reader takes both the count and the list, so they form a single read.
  FreeReader reader(source);
  std::int32_t nlist = 0;
  ReadStatus s = reader.next(nlist);
  // A "/" ends the read early: the values it leaves out are not looked for.
  for (std::int64_t i = 1;
       s == ReadStatus::ok && !reader.slash_seen() && i <= nlist; ++i) {
    std::int32_t discarded = 0;
    s = reader.next(discarded);
  }
  if (s != ReadStatus::ok) return s;
  return reader.finish();
}

void skip_integer_list_or_fail(RecordSource& source) {
  const ReadStatus s = skip_integer_list(source);
  if (s != ReadStatus::ok) read_failed(source, s);
}

void set_grid(const Header& header) {
  set_grid_dims(header.NROWS, header.NCOLS, FILE_NAME);
}

// Eleven rows from 0 to 100 have ten intervals, so the step is 10.
float grid_step(const Header& header) {
  if (header.NROWS < 2)
    fatal(Fault::bad_input,
          "NROWS = " + std::to_string(header.NROWS) +
              ": the grid step needs at least 2 grid rows",
          "compute grid step", FILE_NAME);
  return (header.XMAX - header.XMIN) / static_cast<float>(sub(header.NROWS, 1));
}

}  // namespace suite::izvor
