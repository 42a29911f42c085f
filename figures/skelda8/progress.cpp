#include "progress.hpp"

#include <algorithm>
#include <string>

#include "suite.hpp"

namespace skelda8 {

namespace {
constexpr std::size_t LINE_LENGTH = 34;
// Kept between calls.
std::string kept_line(LINE_LENGTH, ' ');

// The line is written over the current one and shown at once: it tells the
// user that the program is still at work.
void show(const std::string& text) {
  suite::say("('+',A34)", {text});
  suite::console().flush();
}
}  // namespace

void PROGRESS(std::int32_t& KCALL, std::int32_t& KSTEP) {
  if (KSTEP == 0) {
    show(std::string(LINE_LENGTH, ' '));
    return;
  }
  const std::int32_t R = suite::mod(KCALL, KSTEP);
  KCALL = suite::add(KCALL, 1);
  if (R == 0) {
    kept_line = "progressing";
    kept_line.resize(LINE_LENGTH, ' ');
  }
  // Positions 13 .. 12+R (1-based); a count beyond the line stops at its end.
  const std::int64_t last = std::min<std::int64_t>(std::int64_t{12} + R,
                                                   std::int64_t{LINE_LENGTH});
  for (std::int64_t p = 13; p <= last; ++p)
    kept_line[static_cast<std::size_t>(p - 1)] = '.';
  show(kept_line);
}

}  // namespace skelda8
