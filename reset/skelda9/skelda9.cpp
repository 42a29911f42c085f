// SKELDA9: after a current field has been constructed from two components,
// offers to repeat the construction and, when results of an earlier
// processing of concentration data exist, to erase them, since they came
// from the old current field. Talks through two info boxes and console
// questions; acts only by deleting files of the working directory.
//
// Markers tested by their existence only: GLOBAL.AUX (the field was built
// from two components), REARR.AUX, ZATON.AUX and REZUL.AUX (results of the
// concentration processing exist). DRAGA.AUX is the constructed field.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "suite.hpp"

namespace {

using namespace suite;

// The result files of the concentration processing, erased in this order.
constexpr std::array<std::string_view, 12> ERASELIST = {
    "ZATON.AUX",   "ZATOM.AUX",   "REZUL.AUX",   "SCALE.AUX",
    "ZAGA.AUX",    "TOCKE.AUX",   "SUBFLX.AUX",  "INFORM0.AUX",
    "INFORM2.AUX", "INFORM4.AUX", "INFORM5.AUX", "ULAZ.AUX"};

// Clears the screen and sets the colours of INDCOL.DAT (a missing file ends
// the program here, status 0), then draws the lines in the order given.
void show_box(std::span<const BoxLine> lines) {
  screen::clear();
  read_screen_colours();
  draw_lines(lines);
}

// Repeat box: 75-character lines at column 1 (corners in columns 3 and 71),
// 65-character messages at column 5. The bottom frame goes over the last
// side line; the cursor is left after the blank line of row 13.
void show_repeat_box() {
  const std::string blank(75, ' ');
  const std::string top = frame_line(2, FRAME_TL, FRAME_H, 67, FRAME_TR, 4);
  const std::string side = frame_line(2, FRAME_V, ' ', 67, FRAME_V, 4);
  const std::string bottom = frame_line(2, FRAME_BL, FRAME_H, 67, FRAME_BR, 4);
  const std::string m1 = padded(
      " The current field has been constructed from two components. If", 65);
  const std::string m2 = padded(
      " you are unstaisfied with the resulting field, the construction", 65);
  const std::string m3 = padded(" can be repeated. ", 65);
  const BoxLine lines[] = {
      {4, 1, blank},  {5, 1, top},   {6, 1, side},    {7, 1, side},
      {8, 1, side},   {9, 1, side},  {10, 1, side},   {11, 1, side},
      {12, 1, side},  {8, 5, m1},    {9, 5, m2},      {10, 5, m3},
      {12, 1, bottom}, {13, 1, blank}};
  show_box(lines);
}

// Erase box: 60-character lines at column 1 (corners in columns 3 and 58),
// 52-character messages at column 5, drawn after the frame; the cursor is
// left after the message of row 10.
void show_erase_box() {
  const std::string blank(60, ' ');
  const std::string top = frame_line(2, FRAME_TL, FRAME_H, 54, FRAME_TR, 2);
  const std::string side = frame_line(2, FRAME_V, ' ', 54, FRAME_V, 2);
  const std::string bottom = frame_line(2, FRAME_BL, FRAME_H, 54, FRAME_BR, 2);
  const std::string m1 =
      padded("Since you wish to change values of the current field", 52);
  const std::string m2 =
      padded("all the results of processing of concentration field", 52);
  const std::string m3 =
      padded("which are obtain in a previous phase must be erased.", 52);
  const BoxLine lines[] = {
      {6, 1, blank},  {7, 1, top},   {8, 1, side},  {9, 1, side},
      {10, 1, side},  {11, 1, bottom}, {12, 1, blank},
      {8, 5, m1},     {9, 5, m2},    {10, 5, m3}};
  show_box(lines);
}

// Deletes every existing file of the erase list. A file that exists and
// cannot be deleted is fatal, so no advice is given while results remain.
void erase_results() {
  for (std::string_view name : ERASELIST) delete_file(name);
}

// Deletes a file that must be there (opened without an error branch).
void delete_required(std::string_view name) {
  if (!delete_file(name))
    fatal(Fault::file_missing, "the file to be deleted does not exist",
          "delete", name);
}

bool is_yes(char answer) { return answer == 'Y' || answer == 'y'; }

}  // namespace

int main() {
  set_program_name("SKELDA9");

  // 1. Nothing asked yet.
  std::int32_t IREP = 0;
  say("(/)");

  // 2. A field built from two components: offer to repeat the construction.
  if (file_exists("GLOBAL.AUX")) {
    show_repeat_box();
    say("(/)");
    say("(' Do you wish to repeat the construction? (Y/N): ',$)");
    const char ANS = read_answer();
    if (is_yes(ANS)) IREP = 1;
  }

  // 3, 4. The erase box when results exist and either the construction is
  // repeated or REARR.AUX asks for it.
  const bool results = file_exists("ZATON.AUX") || file_exists("REZUL.AUX");
  const bool offer_erase =
      (IREP == 1 && results) || (file_exists("REARR.AUX") && results);

  bool erase_declined = false;
  if (offer_erase) {
    // 5. The erase box and its question.
    show_erase_box();
    say("(/)");
    say("(/)");
    say("(/,'     Do you wish to erase the existing results of the')");
    say("('     previous processing of data about concentration ')");
    say("('                  field? (Y/N): ',$)");
    const char ANS = read_answer();
    erase_declined = !is_yes(ANS);

    if (!erase_declined) {
      // 6. Erase, advise, and give back the start-up screen.
      erase_results();
      say("(/)");
      say("(/)");
      say("(/,'     You are advised to process data on concentration')");
      say("('     field from new current field  WITHOUT RETRYING.',/)");
      WAITEN();
      screen::restore_mode();
    }
  }

  // 7. A repeated construction starts from no current field.
  if (!erase_declined) {
    if (IREP == 0) end_program(0);
    delete_required("DRAGA.AUX");
    delete_required("GLOBAL.AUX");
  }

  // 8. The rearrangement request has been dealt with.
  delete_file("REARR.AUX");
  end_program(0);
}
