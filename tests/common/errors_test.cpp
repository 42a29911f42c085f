// The start of a program and its fatal report.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "errors.hpp"

namespace {

// A typed name or a word read from a file reaches the report without its
// control bytes: an escape sequence would otherwise drive the terminal.
TEST(FatalDeathTest, ReportDropsControlBytesOfOutsideText) {
  suite::set_program_name("KONCRT");
  EXPECT_EXIT(suite::fatal(suite::Fault::bad_input, "the name \"A\x1b[2JB\" is refused",
                           "name\x07 dialogue", "A\x1b[2JB\r.WPG"),
              ::testing::ExitedWithCode(1),
              "KONCRT: fatal error 11 \\(invalid input\\): the name \"A\\[2JB\" is refused; "
              "operation: name dialogue; file: A\\[2JB\\.WPG\n");
}

// Screen text shows every byte above 7Fh as a character of code page 437;
// the report passes them on as they are, so the C1 controls (80h to 9Fh;
// 9Bh starts a control sequence as ESC [ does) go too, raw or in their
// UTF-8 form, while other bytes of UTF-8 names stay.
TEST(FatalDeathTest, ReportDropsC1ControlsRawOrInUtf8) {
  suite::set_program_name("KONCRT");
  EXPECT_EXIT(suite::fatal(suite::Fault::bad_input, "A\xc2\x9b" "7mB C\x9b" "2JD",
                           "name dialogue", "\xc3\xa9\xc4\x80\xc2\xa0\xc2\x85X.WPG"),
              ::testing::ExitedWithCode(1),
              "KONCRT: fatal error 11 \\(invalid input\\): A7mB C2JD; "
              "operation: name dialogue; file: \xc3\xa9\xc4\x80\xc2\xa0X\\.WPG\n");
}

// A program started with a standard stream closed would hand its descriptor
// to the first file it opens; naming the program fills it with /dev/null.
TEST(StartDeathTest, ClosedStandardStreamsAreFilledBeforeAnyFileIsOpened) {
  for (int closed : {0, 1, 2}) {
    SCOPED_TRACE(closed);
    EXPECT_EXIT(
        {
          ::close(closed);
          suite::set_program_name("SKELDA8");
          const int file = ::open("/dev/zero", O_RDONLY);
          std::_Exit(file > 2 && ::fcntl(closed, F_GETFD) != -1 ? 0 : 2);
        },
        ::testing::ExitedWithCode(0), "");
  }
}

// A fatal error inside an exit hook (an output that cannot be completed at
// a normal end) ends the program from there: the hooks that had not run yet,
// such as the console's owed line end, still run, and before the report.
void note_line_end() { std::fputs("line end\n", stderr); }
void fail_once() {
  static bool failed = false;
  if (failed) return;
  failed = true;
  suite::fatal(suite::Fault::write_failed, "the record could not be written", "write",
               "PLOT.WPG");
}

TEST(ExitDeathTest, FatalErrorInsideAnExitHookStillRunsTheHooksAfterIt) {
  EXPECT_EXIT(
      {
        suite::add_exit_hook(note_line_end);
        suite::add_exit_hook(fail_once);
        suite::end_program(0);
      },
      ::testing::ExitedWithCode(1), "line end\n[A-Z0-9]+: fatal error 8 .*PLOT\\.WPG\n$");
}

}  // namespace
