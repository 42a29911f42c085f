// A 25x80 virtual text screen fed with what a program wrote to its
// terminal: interprets the control sequences of the screen layer and the
// console's CR, LF, FF and BS, so tests can ask what stands where.
#pragma once

#include <string>
#include <string_view>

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
  void feed(std::string_view utf8);
  const Cell& cell(int row, int col) const;  // 1-based
  // The characters of a row (or part of it) as UTF-8.
  std::string text(int row, int col = 1, int len = COLS) const;
  int cursor_row() const { return row_; }
  int cursor_col() const { return col_; }
  bool cursor_visible() const { return cursor_visible_; }

 private:
  void put_char(char32_t c);
  void csi(std::string_view params, char final);
  void clear_all();
  void scroll();
  Cell cells_[ROWS][COLS];
  int row_ = 1, col_ = 1;
  int fg_ = 7, bg_ = 0;
  bool bright_ = false, blink_ = false;
  bool cursor_visible_ = true;
};

}  // namespace suite::testing
