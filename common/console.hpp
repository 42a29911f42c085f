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
#pragma once

#include <string>
#include <string_view>

#include "records.hpp"

namespace suite {

class Console : public RecordSink, public RecordSource {
 public:
  void put_record(std::string_view record, bool prompt) override;
  // One typed line (the line rule first); end of input is fatal.
  bool get_record(std::string& record) override;
  std::string_view source_name() const override { return "keyboard"; }

  // Program end: the owed line end, if any.
  void finish();
  bool line_open() const { return line_open_; }
  bool prompt_open() const { return prompt_open_; }

 private:
  void emit(std::string_view bytes);
  bool line_open_ = false;
  bool prompt_open_ = false;
};

Console& console();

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

// The UTF-8 text that shows code page 437 bytes on the terminal.
std::string cp437_to_utf8(std::string_view bytes);

}  // namespace suite
