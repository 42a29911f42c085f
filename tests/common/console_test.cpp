// The console byte stream: spacing of records, prompts, the line rule of
// keyboard reads, answers, BEEP, WAITEN and the end of the program.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "console.hpp"
#include "errors.hpp"
#include "freeformat.hpp"
#include "virtual_screen.hpp"

namespace suite {
namespace {

using testing::CapturedConsole;

TEST(Console, SpacingTableWithAndWithoutAnOpenLine) {
  struct Case {
    const char* name;
    const char* record;
    const char* with_line_open;   // after the record " A"
    const char* with_no_line;     // as the very first record
  };
  const Case cases[] = {
      {"blank", " Text", " A\r\nText", "Text"},
      {"other character", "XText", " A\r\nText", "Text"},
      {"zero", "0Text", " A\r\n\r\nText", "\r\nText"},
      {"one", "1Text", " A\r\n\f\b \rText", "\r\n\f\b \rText"},
      {"plus", "+Text", " A\rText", "\rText"},
      {"empty record", "", " A\r\n", ""},
  };
  for (const Case& c : cases) {
    {
      CapturedConsole cc;
      cc.get().put_record(" A", false);
      cc.get().put_record(c.record, false);
      // The first record shows "A" only: its blank is the control character.
      std::string expect = std::string(c.with_line_open).substr(1);
      EXPECT_EQ(cc.output(), expect) << c.name << " after an open line";
      EXPECT_TRUE(cc.get().line_open());
    }
    {
      CapturedConsole cc;
      cc.get().put_record(c.record, false);
      EXPECT_EQ(cc.output(), c.with_no_line) << c.name << " as the first record";
      EXPECT_TRUE(cc.get().line_open()) << c.name;
    }
  }
}

TEST(Console, FirstRecordStartsAtTheCursorAndTwoLinesFollowEachOther) {
  CapturedConsole cc;
  say("(' Text')");
  say("(' More')");
  EXPECT_EQ(cc.output(), "Text\r\nMore");
}

TEST(Console, RecordAfterAPromptShowsItsFirstCharacter) {
  CapturedConsole cc;
  say("(' Value: ',$)");
  EXPECT_TRUE(cc.get().prompt_open());
  say("('xyz')");
  EXPECT_FALSE(cc.get().prompt_open());
  say("(' next')");
  EXPECT_EQ(cc.output(), "Value: xyz\r\nnext");
}

TEST(Console, EmptyRecordAfterAPromptShowsItsBlank) {
  // An empty record is a record of one blank; after a prompt that blank is
  // shown like any first character, and the second record of (/) starts a
  // new line.
  CapturedConsole cc;
  say("(' Value: ',$)");
  say("(/)");
  EXPECT_FALSE(cc.get().prompt_open());
  say("(' next')");
  EXPECT_EQ(cc.output(), "Value:  \r\n\r\nnext");
}

TEST(Console, RecordsAfterATypedLine) {
  // After a typed line the cursor is at the start of a line: a control blank
  // writes no line end, "0" writes one.
  CapturedConsole cc("a\nb\n");
  say("(' Q1: ',$)");
  read_answer();
  say("(' after')");
  read_answer();  // the line rule ends "after" first
  say("('0zero')");
  EXPECT_EQ(cc.output(), "Q1: after\r\n\r\nzero");
}

TEST(Console, LineRuleBeforeAKeyboardRead) {
  {
    CapturedConsole cc("x\n");
    say("(' open line')");
    read_answer();
    EXPECT_EQ(cc.output(), "open line\r\n");
    EXPECT_FALSE(cc.get().line_open());
  }
  {
    CapturedConsole cc("x\n");
    read_answer();  // nothing open: nothing written
    EXPECT_EQ(cc.output(), "");
  }
}

TEST(Console, WorkedExampleOfTheCharacteristicLengthQuestion) {
  CapturedConsole cc("y\n");
  say("(/)");
  say("(' To proceed, the characteristic length of',F8.2,' km')", {12.5f});
  say("(' of the chosen region will be used.',/,/)");
  say("(' Enter Y/N if you agree/disagree: ',$)");
  EXPECT_EQ(read_answer(), 'y');
  say("(/)");
  cc.get().finish();
  EXPECT_EQ(cc.output(),
            "\r\n"
            "\r\nTo proceed, the characteristic length of   12.50 km"
            "\r\nof the chosen region will be used.\r\n\r\n"
            "\r\nEnter Y/N if you agree/disagree: "
            "\r\n"    // the (/) after the typed line
            "\r\n");  // program end with a line open
}

TEST(Console, AnswersAreTheFirstCharacterOfTheTypedLine) {
  struct Case {
    const char* typed;
    char answer;
  };
  const Case cases[] = {
      {"yes\n", 'y'}, {" Y\n", ' '}, {"\n", ' '},  {"N\r\n", 'N'},
      {"\r\n", ' '},  {"q", 'q'},    {"\xC9x\n", '\xC9'},
  };
  for (const Case& c : cases) {
    CapturedConsole cc(c.typed);
    EXPECT_EQ(read_answer(), c.answer) << "typed: " << c.typed;
  }
}

TEST(Console, TypedLinesAreReadOneAtATime) {
  CapturedConsole cc("first line\n\nthird\n");
  std::string line;
  ASSERT_TRUE(cc.get().get_record(line));
  EXPECT_EQ(line, "first line");
  ASSERT_TRUE(cc.get().get_record(line));
  EXPECT_EQ(line, "");
  ASSERT_TRUE(cc.get().get_record(line));
  EXPECT_EQ(line, "third");
}

TEST(Console, NumberInFreeFormatOverFurtherLines) {
  CapturedConsole cc("\n   \n 42 7\n99\n");
  say("(' Number: ',$)");
  std::int32_t n = 0;
  read_free_or_fail(console(), {n});
  EXPECT_EQ(n, 42);
  // The rest of the line with the value is skipped.
  std::int32_t m = 0;
  read_free_or_fail(console(), {m});
  EXPECT_EQ(m, 99);
  EXPECT_EQ(cc.output(), "Number: ");
}

TEST(Console, Beep) {
  {
    CapturedConsole cc;
    BEEP();
    EXPECT_EQ(cc.output(), "\a");
  }
  {
    CapturedConsole cc;
    say("(' text')");
    BEEP();
    EXPECT_EQ(cc.output(), "text\r\n\a");
  }
}

TEST(Console, WaitenIgnoresTheTypedLine) {
  for (const char* typed : {"\n", "some text\n"}) {
    CapturedConsole cc(std::string(typed) + "next\n");
    say("(' before')");
    WAITEN();
    EXPECT_EQ(cc.output(), "before\r\n\r\nPress ENTER to continue \r\n") << typed;
    // Exactly one line was taken.
    std::string line;
    cc.get().get_record(line);
    EXPECT_EQ(line, "next");
  }
}

TEST(Console, WaitenAtTheStartOfAProgram) {
  CapturedConsole cc("\n");
  WAITEN();
  EXPECT_EQ(cc.output(), "\r\nPress ENTER to continue \r\n");
  EXPECT_TRUE(cc.get().line_open());
}

TEST(Console, FinishWritesTheOwedLineEndOnce) {
  CapturedConsole cc("\n");
  cc.get().finish();
  EXPECT_EQ(cc.output(), "");
  say("(' x')");
  cc.get().finish();
  cc.get().finish();
  EXPECT_EQ(cc.output(), "x\r\n");
  read_answer();
  cc.get().finish();
  EXPECT_EQ(cc.output(), "x\r\n");
}

TEST(Console, CodePage437BytesAreShownAsUtf8) {
  EXPECT_EQ(cp437_to_utf8("plain \a\r\n"), "plain \a\r\n");
  EXPECT_EQ(cp437_to_utf8("\xC9\xCD\xBB\xBA\xC8\xBC"), "╔═╗║╚╝");
  EXPECT_EQ(cp437_to_utf8("\x80\x9E\xE1\xFA\xFF"), "Ç₧ß·\u00A0");
  CapturedConsole cc;
  say("(' \xFA Grad ',A1)", {"\xF8"});
  EXPECT_EQ(cc.output(), "· Grad °");
}

TEST(ConsoleDeathTest, EndOfKeyboardInputIsFatal) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        CapturedConsole cc("");
        read_answer();
      },
      ::testing::ExitedWithCode(1), "keyboard");
  EXPECT_EXIT(
      {
        // A number still missing when the lines run out.
        CapturedConsole cc("\n\n");
        std::int32_t n = 0;
        read_free_or_fail(console(), {n});
      },
      ::testing::ExitedWithCode(1), "keyboard");
  EXPECT_EXIT(
      {
        CapturedConsole cc("");
        WAITEN();
      },
      ::testing::ExitedWithCode(1), "keyboard");
}

}  // namespace
}  // namespace suite

namespace suite {
namespace {

// A console writing to a named file, so that a child process that ends
// leaves its last bytes where the test can read them.
std::string end_of_program_output(void (*ending)(), const char* name) {
  std::string path = ::testing::TempDir() + "console_end_" + name + ".txt";
  std::remove(path.c_str());
  EXPECT_EXIT(
      {
        std::FILE* out = std::fopen(path.c_str(), "wb");
        static Console c(stdin, out);
        use_console(c);
        say("(' last words')");
        ending();
      },
      ::testing::ExitedWithCode(0), "");
  std::FILE* f = std::fopen(path.c_str(), "rb");
  std::string s;
  if (f != nullptr) {
    int ch;
    while ((ch = std::fgetc(f)) != EOF) s += static_cast<char>(ch);
    std::fclose(f);
  }
  std::remove(path.c_str());
  return s;
}

TEST(ConsoleDeathTest, OwedLineEndIsWrittenAtEveryEndOfTheProgram) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // exit() is what a return from main does.
  EXPECT_EQ(end_of_program_output([] { std::exit(0); }, "exit"), "last words\r\n");
  EXPECT_EQ(end_of_program_output([] { end_program(0); }, "end_program"),
            "last words\r\n");
}

TEST(ConsoleDeathTest, OwedLineEndComesBeforeAFatalReport) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  std::string path = ::testing::TempDir() + "console_end_fatal.txt";
  std::remove(path.c_str());
  EXPECT_EXIT(
      {
        std::FILE* out = std::fopen(path.c_str(), "wb");
        static Console c(stdin, out);
        use_console(c);
        say("(' Answer: ',$)");
        fatal(Fault::bad_input, "stop here");
      },
      ::testing::ExitedWithCode(1), "stop here");
  std::FILE* f = std::fopen(path.c_str(), "rb");
  ASSERT_NE(f, nullptr);
  char buf[64] = {};
  std::size_t n = std::fread(buf, 1, sizeof buf, f);
  std::fclose(f);
  std::remove(path.c_str());
  EXPECT_EQ(std::string(buf, n), "Answer: \r\n");
}

}  // namespace
}  // namespace suite
