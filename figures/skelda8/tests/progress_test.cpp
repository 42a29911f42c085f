// The progress line: "progressing" and 0 to KSTEP-1 dots, one step a call,
// each call overwriting the console line with a ('+',A34) record.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "console.hpp"
#include "progress.hpp"
#include "virtual_screen.hpp"

namespace {

using skelda8::PROGRESS;
using suite::testing::CapturedConsole;

// The bytes of one ('+',A34) record: back to the start of the line, then
// the 34 characters.
std::string line(const std::string& text) {
  std::string shown = text;
  shown.resize(34, ' ');
  return "\r" + shown;
}

TEST(Progress, SixStepsThenOverAgain) {
  CapturedConsole cc;
  std::int32_t KCALL = 0;
  std::int32_t KSTEP = 6;
  std::string expected;
  const char* shown[] = {"progressing",       "progressing .",
                         "progressing ..",    "progressing ...",
                         "progressing ....",  "progressing .....",
                         "progressing",       "progressing ."};
  for (const char* s : shown) {
    PROGRESS(KCALL, KSTEP);
    expected += line(s);
  }
  EXPECT_EQ(KCALL, 8);
  EXPECT_EQ(KSTEP, 6);
  EXPECT_EQ(cc.output(), expected);
}

TEST(Progress, StepZeroWipesTheLineAndKeepsTheCount) {
  CapturedConsole cc;
  std::int32_t KCALL = 0;
  std::int32_t KSTEP = 6;
  PROGRESS(KCALL, KSTEP);
  PROGRESS(KCALL, KSTEP);
  std::int32_t wipe = 0;
  PROGRESS(KCALL, wipe);
  EXPECT_EQ(KCALL, 2);
  // The kept line is not touched by the wipe: the next call adds a dot.
  PROGRESS(KCALL, KSTEP);
  EXPECT_EQ(cc.output(), line("progressing") + line("progressing .") +
                             line("") + line("progressing .."));
}

// A step longer than the line has room for: the dots stop at position 34.
TEST(Progress, DotsNeverRunPastTheLine) {
  CapturedConsole cc;
  std::int32_t KCALL = 0;
  std::int32_t KSTEP = 40;
  for (int k = 0; k < 30; ++k) PROGRESS(KCALL, KSTEP);
  const std::string out = cc.output();
  EXPECT_EQ(out.substr(out.size() - 35),
            line("progressing " + std::string(22, '.')));
}

// The line is a sign of life while the program works: every state stands
// on the terminal when the call returns, not only at the program's end or
// when a buffer happens to fill.
TEST(Progress, EachStateReachesTheTerminalAtOnce) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  ASSERT_EQ(::fcntl(fds[0], F_SETFL, O_NONBLOCK), 0);
  std::FILE* out = ::fdopen(fds[1], "w");
  ASSERT_NE(out, nullptr);
  std::setvbuf(out, nullptr, _IOFBF, 4096);
  suite::Console terminal(stdin, out);
  suite::Console& previous = suite::use_console(terminal);
  auto arrived = [&] {
    std::string got;
    char buf[256];
    for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;)
      got.append(buf, static_cast<std::size_t>(n));
    return got;
  };
  std::int32_t KCALL = 0;
  std::int32_t KSTEP = 6;
  PROGRESS(KCALL, KSTEP);
  EXPECT_EQ(arrived(), line("progressing"));
  PROGRESS(KCALL, KSTEP);
  EXPECT_EQ(arrived(), line("progressing ."));
  std::int32_t wipe = 0;
  PROGRESS(KCALL, wipe);
  EXPECT_EQ(arrived(), line(""));
  suite::use_console(previous);
  std::fclose(out);
  ::close(fds[0]);
}

}  // namespace
