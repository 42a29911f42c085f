// DORNAVE's four framed message screens.
//
// Every screen is a list of fixed-length lines drawn in order at fixed rows:
// box lines of 69 characters at column 7 (blank, frame, side, pause and
// message lines) and text lines of 57 characters at column 13, written over
// the inside of the side line of their row. The title line of a screen blinks
// (text colour + 16). Each screen waits for one typed line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "infobox.hpp"

namespace dornave {

inline constexpr int BOX_COLUMN = 7;
inline constexpr int BOX_WIDTH = 69;
inline constexpr int TEXT_COLUMN = 13;
inline constexpr int TEXT_WIDTH = 57;

struct ScreenLine {
  int row;
  int column;
  std::string text;    // code page 437 bytes, written whole
  bool title = false;  // drawn blinking
};

// The lines of each screen in drawing order.
std::vector<ScreenLine> dropped_points_lines();
std::vector<ScreenLine> nine_groups_lines();
std::vector<ScreenLine> user_file_lines(std::string_view ufname);
std::vector<ScreenLine> sampling_procedure_lines();

// The user's file name as it is shown: control bytes removed, 20 characters.
std::string shown_file_name(std::string_view ufname);

// The 57-character title line of the user-file screen: "The users file "
// and the name, moved right so that a short name stands near the middle.
std::string user_file_title(std::string_view ufname);

// Second run: earlier Bi-points on the new input are replaced; the run goes on.
void show_dropped_points_screen();
// Second run: groups 1..9 are all held; the caller ends the program.
void show_nine_groups_screen();
// First run: the screen is already cleared; returns the colours it read.
suite::ScreenColours show_user_file_screen(std::string_view ufname);
// First run, right after the user-file screen, in the same colours.
void show_sampling_procedure_screen(const suite::ScreenColours& colours);

}  // namespace dornave
