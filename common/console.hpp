// The console: records written with the spacing rule of their first
// character, typed lines read from the keyboard (standard input).
//
// Two states: an open line (text stands on the current line and its line end
// is owed) and an open prompt (the last record ended with $). The first
// character of a record chooses the spacing before it and is not shown:
// blank (or any other) a new line, '0' an empty line, '1' a new page,
// '+' back to the start of the line; after an open prompt the record is
// written whole. Before a keyboard read an open line is ended unless a prompt
// is open. Terminal output shows code page 437 bytes as UTF-8.
//
// The console of the program writes to standard output and reads standard
// input; output is flushed before every keyboard read. At any end of the
// program (return from main, end_program, a fatal error) the owed line end
// is written.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "records.hpp"

namespace suite {

class Console : public RecordSink, public RecordSource {
 public:
  explicit Console(std::FILE* in = stdin, std::FILE* out = stdout)
      : in_(in), out_(out) {}

  void put_record(std::string_view record, bool prompt) override;
  // One typed line (the line rule first), read as bytes without its line
  // end; end of input is a fatal error.
  bool get_record(std::string& record) override;
  std::string_view source_name() const override { return "keyboard"; }

  // Program end: the owed line end, if any.
  void finish();
  bool line_open() const { return line_open_; }
  bool prompt_open() const { return prompt_open_; }

  // Bytes for the terminal exactly as given (control sequences of the
  // screen layer); they leave the open-line and prompt state alone.
  void write_raw(std::string_view bytes);
  void flush();

  // Set by the screen layer on its first operation: such a program resets
  // the terminal's attributes and shows the cursor when it ends.
  void mark_screen_used() { screen_used_ = true; }
  bool screen_used() const { return screen_used_; }

 private:
  void emit(std::string_view bytes);
  std::FILE* in_;
  std::FILE* out_;
  bool line_open_ = false;
  bool prompt_open_ = false;
  bool screen_used_ = false;
};

// The program's console (standard input and output).
Console& console();
// Puts another console in place of the program's (tests); returns the one
// that was in place.
Console& use_console(Console& c);

// Flushes what was written to the terminal (before another program starts).
inline void flush_console() { console().flush(); }

// Writes console records (file-layout notation plus the spacing rules).
inline void say(std::string_view layout, std::initializer_list<Value> values = {}) {
  write(console(), layout, values);
}

// Reads one typed line with (A1): the first character, a blank when empty.
char read_answer();

// A record of the control blank and the bell character.
void BEEP();
// "Press ENTER to continue " and one typed line, then two empty records.
void WAITEN();

// The UTF-8 text that shows code page 437 bytes on the terminal: bytes below
// 80h stay as they are, 80h-FFh become their code page 437 characters.
std::string cp437_to_utf8(std::string_view bytes);
// Appends the UTF-8 form of one character.
void append_utf8(std::string& out, char32_t c);

}  // namespace suite
