// A 25x80 virtual text screen fed with what a program wrote to its
// terminal: interprets the control sequences of the screen layer and the
// console's CR, LF, FF and BS, so tests can ask what stands where.
//
// Also CapturedConsole: an in-process console whose keyboard is a given text
// and whose output is kept, for unit tests of the console and the screen.
#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "console.hpp"

namespace suite::testing {

struct Cell {
  std::u32string::value_type ch = U' ';
  int fg = 7;       // palette 0..15
  int bg = 0;       // palette 0..7
  bool blink = false;
};

class VirtualScreen {
 public:
  static constexpr int ROWS = 25;
  static constexpr int COLS = 80;

  VirtualScreen();
  // Interprets the bytes (UTF-8 text, CR, LF, FF, BS, BEL and the control
  // sequences ESC[...). A sequence it does not know is kept in unknown().
  void feed(std::string_view utf8);
  const Cell& cell(int row, int col) const;  // 1-based
  // The characters of a row (or part of it) as UTF-8.
  std::string text(int row, int col = 1, int len = COLS) const;
  int cursor_row() const { return row_; }
  int cursor_col() const { return col_; }
  bool cursor_visible() const { return cursor_visible_; }
  int bells() const { return bells_; }
  // Sequences or bytes that this screen does not interpret.
  const std::vector<std::string>& unknown() const { return unknown_; }

 private:
  void put_char(char32_t c);
  void csi(std::string_view params, char final);
  void sgr(std::string_view params);
  void clear_all();
  void line_feed();
  void scroll();
  Cell cells_[ROWS][COLS];
  int row_ = 1, col_ = 1;
  bool wrap_pending_ = false;  // after the last column, as terminals do
  int fg_ = 7, bg_ = 0;
  bool blink_ = false;
  bool cursor_visible_ = true;
  int bells_ = 0;
  std::vector<std::string> unknown_;
  std::string pending_;  // an incomplete sequence or UTF-8 character
};

// Puts a console on temporary files in place of the program's for the life
// of the object: the keyboard holds `typed`, output() is what was written.
class CapturedConsole {
 public:
  explicit CapturedConsole(std::string_view typed = {});
  ~CapturedConsole();
  CapturedConsole(const CapturedConsole&) = delete;
  CapturedConsole& operator=(const CapturedConsole&) = delete;

  Console& get() { return console_; }
  std::string output();

 private:
  std::FILE* in_;
  std::FILE* out_;
  Console console_;
  Console* previous_;
};

// Runs body in a child process whose console reads `typed` and writes to a
// file, as a program would; a body that returns ends the child as a return
// from main does (status 0). Gives the exit status (128+signal when killed),
// the terminal output and standard error.
struct ChildRun {
  int status = -1;
  std::string out;
  std::string err;
};
ChildRun run_in_child(const std::function<void()>& body, std::string_view typed = {});

}  // namespace suite::testing
