/*
 * Clears the screen, draws a framed message box and turns the user's reply into a stop or go-on
 * decision. The frame lines are built first, then handed over with the messages as one list of
 * positioned texts, and the question follows once the box stands.
 */
#include "abort_offer.hpp"

#include <string>
#include <string_view>

#include "console.hpp"
#include "infobox.hpp"
#include "screen.hpp"

namespace kvarnis {

namespace {

constexpr std::string_view MESSAGE_1 = "  If some sampling points of depth have erronous    ";
constexpr std::string_view MESSAGE_2 = "locations, or because of any other reason, you can  ";
constexpr std::string_view MESSAGE_3 = "       ABORT the processing at this point.          ";
// 52 characters and a blank on either side fill the 54 inside the frame, so the right edge stays
// intact.
static_assert(MESSAGE_1.size() == 52 && MESSAGE_2.size() == 52 && MESSAGE_3.size() == 52);

// Two blanks, the left character, 54 inner characters, the right character,
// two blanks: 60 characters.
std::string box_line(char left, char inner, char right) {
  return suite::frame_line(2, left, inner, 54, right, 2);
}

}  // namespace

bool user_stops() {
  suite::screen::clear();
  suite::read_screen_colours();

  suite::screen::set_position(6, 10);
  suite::say("(/)");

  const std::string blank(60, ' ');
  const std::string top = box_line(suite::FRAME_TL, suite::FRAME_H, suite::FRAME_TR);
  const std::string side = box_line(suite::FRAME_V, ' ', suite::FRAME_V);
  const std::string bottom = box_line(suite::FRAME_BL, suite::FRAME_H, suite::FRAME_BR);
  // Messages follow the side lines of their rows, whose blank interior would otherwise cover them.
  const suite::BoxLine lines[] = {
      {7, 10, blank},     {8, 10, blank},     {9, 10, top},
      {10, 10, side},     {11, 10, side},     {12, 10, side},
      {13, 10, bottom},   {14, 10, blank},    {10, 14, MESSAGE_1},
      {11, 14, MESSAGE_2}, {12, 14, MESSAGE_3}};
  suite::draw_lines(lines);

  suite::say("(/)");
  suite::say("(/,' Do you wish to proceede the processing? (Y/N): ',$)");
  const char ANS = suite::read_answer();
  // Any other reply, an empty line included, means go on.
  return ANS == 'N' || ANS == 'n';
}

}  // namespace kvarnis
