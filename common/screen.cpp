#include "screen.hpp"

#include <algorithm>

#include "console.hpp"
#include "errors.hpp"

namespace suite::screen {

namespace {

// Terminal colour number of each of the eight base colours of the PC palette
// (black, blue, green, cyan, red, magenta, brown, light grey); the palette's
// colours 8 to 15 are the bright forms of the same eight.
constexpr int ANSI_OF_PC[8] = {0, 4, 2, 6, 1, 5, 3, 7};

constexpr const char* CSI = "\x1b[";

// At program end a program that used the screen leaves what it drew but
// gives the shell back its own attributes and a visible cursor.
void screen_at_exit() {
  Console& c = console();
  if (!c.screen_used()) return;
  c.write_raw("\x1b[0m\x1b[?25h");
  c.flush();
}

// The console that the screen operations write to, marked as used.
Console& terminal() {
  Console& c = console();  // its own end-of-program hook comes first
  if (!c.screen_used()) {
    static bool hooked = false;
    if (!hooked) {
      // Hooks run in reverse order: this one before the console's last line
      // end, so that line end is written in the shell's attributes.
      add_exit_hook(screen_at_exit);
      hooked = true;
    }
    c.mark_screen_used();
  }
  return c;
}

void sgr(std::string_view params) {
  std::string s = CSI;
  s += params;
  s += 'm';
  terminal().write_raw(s);
}

}  // namespace

void clear() { terminal().write_raw("\x1b[2J\x1b[H"); }

void set_background(int colour) {
  // Only the eight base colours exist as backgrounds.
  sgr(std::to_string(40 + ANSI_OF_PC[colour & 7]));
}

void set_text_colour(int colour) {
  int c = colour & 31;  // 16 and up blink
  int base = c & 15;
  int code = base < 8 ? 30 + ANSI_OF_PC[base] : 90 + ANSI_OF_PC[base - 8];
  sgr(std::string(c >= 16 ? "5;" : "25;") + std::to_string(code));
}

void set_position(int row, int column) {
  row = std::clamp(row, 1, 25);
  column = std::clamp(column, 1, 80);
  terminal().write_raw(std::string(CSI) + std::to_string(row) + ';' +
                       std::to_string(column) + 'H');
}

void write_text(std::string_view text) { terminal().write_raw(cp437_to_utf8(text)); }

void hide_cursor() { terminal().write_raw("\x1b[?25l"); }

void show_cursor() { terminal().write_raw("\x1b[?25h"); }

void restore_mode() { terminal().write_raw("\x1b[0m\x1b[2J\x1b[H\x1b[?25h"); }

std::string strip_controls(std::string_view text) {
  std::string s;
  s.reserve(text.size());
  for (char ch : text) {
    auto b = static_cast<unsigned char>(ch);
    if (b >= 0x20 && b != 0x7F) s += ch;
  }
  return s;
}

}  // namespace suite::screen
