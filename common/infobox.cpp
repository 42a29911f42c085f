/*
 * Composes box lines as fixed-length strings and passes colours and positioned text on to the
 * screen functions.
 */
#include "infobox.hpp"

#include "errors.hpp"
#include "files.hpp"
#include "freeformat.hpp"
#include "screen.hpp"

namespace suite {

// The result is lead + trail + count + 2 characters long, so 2, 10 and 2 give 16.
std::string frame_line(std::size_t lead, char left, char inner, std::size_t count,
                       char right, std::size_t trail) {
  std::string s(lead, ' ');
  s += left;
  s.append(count, inner);
  s += right;
  s.append(trail, ' ');
  return s;
}

std::string padded(std::string_view text, std::size_t length) {
  // substr cuts a long text and resize fills a short one, so the result has exactly length
  // characters.
  std::string s(text.substr(0, length));
  s.resize(length, ' ');
  return s;
}

ScreenColours read_screen_colours(ColourCheck check, const std::source_location& where) {
  std::optional<InputFile> file = InputFile::try_open("INDCOL.DAT");
  if (!file) end_program(0);
  ScreenColours colours;
  read_free_or_fail(*file, {colours.background, colours.text});
  file->close();
  if (colours.text < -32768 || colours.text > 32767) {
    if (check == ColourCheck::guarded)
      fatal_check(Fault::overflow, "text colour of INDCOL.DAT beyond 16 bits", where);
    // Keeps the low 16 bits as a signed number, so 40000 becomes -25536.
    colours.text = static_cast<std::int16_t>(colours.text);
  }
  screen::set_background(colours.background);
  screen::set_text_colour(colours.text);
  return colours;
}

void draw_lines(std::span<const BoxLine> lines) {
  for (const BoxLine& line : lines) {
    screen::set_position(line.row, line.column);
    screen::write_text(line.text);
  }
}

}  // namespace suite
