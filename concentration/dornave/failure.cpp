/*
 * Ends a run whose input cannot be built: LOSE.AUX is written and closed before the messages, so
 * the marker is complete while the program waits for ENTER.
 */
#include "failure.hpp"

#include <string>

#include "console.hpp"
#include "errors.hpp"
#include "files.hpp"
#include "records.hpp"

namespace dornave {

std::string message69(std::string_view text) {
  std::string s(text);
  // Also cuts a longer text to 69 characters.
  s.resize(69, ' ');
  return s;
}

void continuous_input_failed(std::int32_t marker) {
  {
    auto lose = suite::OutputFile::create_new("LOSE.AUX");
    suite::write(lose, "(10I4)", {marker});
    lose.close();
  }
  suite::say("(A69)",
             {message69(" An error has been detected. A countinuous input cannot be")});
  suite::say("(A69)",
             {message69(" defined sucessfully. Therefore, continuous input is skipped.")});
  suite::WAITEN();
  suite::end_program(0);
}

}  // namespace dornave
