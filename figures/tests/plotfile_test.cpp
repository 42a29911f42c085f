// The plot-file pieces shared by KONCRT and STRUCRT: record forms, plot
// coordinates, label size, name and size dialogues, title and final box.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console.hpp"
#include "figure_test_support.hpp"
#include "plotfile.hpp"
#include "virtual_screen.hpp"

namespace suite::figures {
namespace {

using suite::testing::CapturedConsole;
using test::InWorkDir;
using test::PlotRecords;

// In HP-GL a label's text runs up to this character, so it must follow the text inside the record.
const std::string ETX = "\x03";

TEST(PlotRecords, FormsOfEveryRecord) {
  PlotRecords p;
  p.plot.header(11);
  // Numbers take six columns with two decimals. 101.6 fills all six and leaves no blank before it.
  p.plot.first_position(1.0f, 101.6f);
  p.plot.move(0.4f, 12.8f);
  // 1000.00 needs seven characters, so the field is filled with asterisks instead of a shortened
  // number.
  p.plot.draw(-3.2f, 1000.0f);
  p.plot.circle(0.4f);
  p.plot.circle(0.5f);
  EXPECT_EQ(p.sink.records,
            (std::vector<std::string>{
                "\"IP603,521,7721,7639;SC   0  14   0  14;\"",
                // No comma between X and Y: with Y of 100 or more they touch.
                "\"PA,  1.00101.60;SP1;\"",
                "\"PU;PA,   .40, 12.80;\"",
                "\"PD;PA, -3.20,******;\"",
                "\"CI   .40   1;\"",
                "\"CI   .50   1;\""}));
}

TEST(PlotRecords, LabelStartsInColumn21AndIsPaddedAfterTheQuote) {
  PlotRecords p;
  // The width counts the whole record: 20 characters before the text, then the text, ETX and the
  // quote. One character at width 23 therefore fits exactly, and two need 24.
  p.plot.label("1", 23);
  p.plot.label("10", 24);
  // The text has 11 characters, so the record is complete after 33 and seven blanks bring it to
  // 40. They stand outside the quotes and are not part of the label.
  p.plot.label("     LEGEND", 40);
  p.plot.label("", 30);
  ASSERT_EQ(p.sink.records.size(), 4u);
  EXPECT_EQ(p.sink.records[0], "\"CS30;SI0.20,0.40;LB1" + ETX + "\"");
  EXPECT_EQ(p.sink.records[1], "\"CS30;SI0.20,0.40;LB10" + ETX + "\"");
  EXPECT_EQ(p.sink.records[2],
            "\"CS30;SI0.20,0.40;LB     LEGEND" + ETX + "\"" + std::string(7, ' '));
  EXPECT_EQ(p.sink.records[3].size(), 30u);
  EXPECT_EQ(p.sink.records[3].substr(0, 22), "\"CS30;SI0.20,0.40;LB" + ETX + "\"");
  for (const auto& r : p.sink.records) EXPECT_EQ(r.substr(0, 20), "\"CS30;SI0.20,0.40;LB");
}

TEST(PlotRecords, LabelLongerThanItsWidthIsWrittenWhole) {
  // A 40-character text in a record of width 60 needs 62 characters: the
  // closing quote is never cut off.
  PlotRecords p;
  const std::string text(40, 'T');
  p.plot.label(text, 60);
  EXPECT_EQ(p.sink.records.at(0), "\"CS30;SI0.20,0.40;LB" + text + ETX + "\"");
}

TEST(PlotCoordinates, GridValuesAndKnots) {
  // A grid value v is plotted at 0.8*v + 1. Knot n has the grid value n - 1, so knot 3 and grid
  // value 2 share the place 2.60.
  EXPECT_EQ(plot_coord(0.0f), 1.0f);
  EXPECT_EQ(plot_coord(2.0f), 0.8f * 2.0f + 1.0f);
  EXPECT_EQ(knot_coord(1), 1.0f);
  EXPECT_EQ(knot_coord(3), 0.8f * 2.0f + 1.0f);
  // Compared as text, since 1 - 0.8 in float need not equal the literal 0.2f. Knot 0 lies one step
  // before the grid and is still accepted.
  EXPECT_EQ(format_fixed(knot_coord(0), 6, 2), "   .20");
}

TEST(LabelSize, HeightWidthAndSiText) {
  struct C { std::int32_t nrows; float h; const char* si; std::int32_t hh; };
  // HC is H*15/(NROWS + 3): 3*15/50 = 0.9 for the first case. The height is HC in hundredths,
  // rounded, and the width is half of HC; both stop at 99. The negative height gives -45/23 =
  // -1.957 and so -196, which is left uncapped.
  const C cases[] = {
      {47, 3.0f, "0.45,0.90", 90},   // HC = 0.9
      {7, 3.0f, "0.99,0.99", 99},    // HC = 4.5: both capped
      {27, 3.0f, "0.75,0.99", 99},   // HC = 1.5: only hh capped
      {197, 0.1f, "0.00,0.01", 1},   // HC = 0.0075: ww may be 0
      {97, 0.4f, "0.03,0.06", 6},    // HC = 0.06: digits 03 and 06
      {197, 0.01f, "", 0},           // HC = 0.00075: too small
      {20, -3.0f, "", -196},         // a negative height
      {20, 3.0e30f, "0.99,0.99", 99},  // far too big stays capped
  };
  for (const C& c : cases) {
    const float hc = label_height_cm(c.h, c.nrows);
    EXPECT_EQ(label_hundredths(hc), c.hh) << c.nrows << " " << c.h;
    // A height below one hundredth is the dialogue's sign to refuse the size, so no SI text is
    // expected for it. The width has no such limit and may be 0.
    if (c.hh >= 1) {
      EXPECT_EQ(si_text(label_width_hundredths(hc), label_hundredths(hc)), c.si)
          << c.nrows << " " << c.h;
    }
  }
  EXPECT_EQ(si_text(5, 40), "0.05,0.40");
  EXPECT_EQ(label_height_cm(3.0f, 47), 3.0f * 15.0f / 50.0f);
}

// ------------------------------------------------------ name dialogue

const std::string PROMPT =
    "Define the file-name that will contain the figure of"
    "\r\ncurrent field (omitting the extension): ";
// Only the second prompt line is passed in as a Fortran format; its first blank is carriage
// control and is absent from PROMPT.
const char* SECOND = "(' current field (omitting the extension): ',$)";

// Plot names are kept blank-padded to 30 characters. The text must not be longer than that, or the
// unsigned subtraction wraps round.
std::string padded(const std::string& s) { return s + std::string(30 - s.size(), ' '); }

// A 60-character output record whose first character is carriage control, so 59 characters reach
// the screen. The text must have between 1 and 60 characters.
std::string message60(const std::string& text) {
  return text.substr(1) + std::string(60 - text.size(), ' ');
}

TEST(NameDialogue, AcceptedNamesGetTheExtension) {
  struct C { const char* typed; const char* name; };
  // 25 characters is the longest name. In the fifth case character 26 is a blank, so the name is
  // taken and the rest of the line is ignored without a message.
  const C cases[] = {
      {"ABC\n", "ABC.WPG"},
      {"  ABC\n", "  ABC.WPG"},                   // leading blanks stay
      {"A B\n", "A B.WPG"},                        // an inner blank too
      {"ABCDEFGHIJKLMNOPQRSTUVWXY\n", "ABCDEFGHIJKLMNOPQRSTUVWXY.WPG"},  // 25
      {"ABCDEFGHIJKLMNOPQRSTUVWXY XYZW\n", "ABCDEFGHIJKLMNOPQRSTUVWXY.WPG"},
      {"abc   \r\n", "abc.WPG"},
  };
  for (const C& c : cases) {
    InWorkDir wd;
    CapturedConsole cc(c.typed);
    const std::string NAME = plot_name_dialogue(SECOND);
    EXPECT_EQ(NAME, padded(c.name)) << c.typed;
    EXPECT_EQ(plot_file_name(NAME), c.name);
    // The prompt, the typed line, then (/).
    EXPECT_EQ(cc.output(), "\r\n" + PROMPT + "\r\n") << c.typed;
    // The dialogue only settles the name; the plot file itself is not created by it.
    EXPECT_TRUE(wd.dir().names().empty());
  }
}

TEST(NameDialogue, RefusedNamesAreAskedAgain) {
  struct C { const char* typed; std::vector<std::string> messages; };
  // The second name is too long and also has a point: only the length is reported, so that check
  // comes first.
  const C cases[] = {
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZ\n", {" The name is too long. Try once more."}},
      {"ABCDEFGHIJKLMNOPQRSTUVWX.Z\n", {" The name is too long. Try once more."}},
      {"\n", {" The name is empty. Try once more."}},
      {"      \n", {" The name is empty. Try once more."}},
      {"A.B\n",
       {" There should not be \".\" in your definition of file-name.", " Try again."}},
  };
  for (const C& c : cases) {
    InWorkDir wd;
    // The valid name after the refused one ends the dialogue, which would otherwise keep asking.
    CapturedConsole cc(std::string(c.typed) + "OK\n");
    EXPECT_EQ(plot_name_dialogue(SECOND), padded("OK.WPG"));
    std::string expect = "\r\n" + PROMPT + "\r\n";
    for (const auto& m : c.messages) expect += "\r\n" + message60(m);
    // The prompt comes back after an extra empty line, which the first prompt does not have.
    expect += "\r\n\r\n" + PROMPT + "\r\n";
    EXPECT_EQ(cc.output(), expect) << c.typed;
  }
}

TEST(NameDialogue, ExistingFileIsDeletedOnlyWhenTheUserAgrees) {
  const std::string question =
      "\r\n\r\nThere exist a HPGL-file. Do you wish to overwrite it? (Y/N): ";
  {
    InWorkDir wd;
    wd.dir().put("ABC.WPG", "old");
    // The first n refuses and the same name is typed again; only the Y that follows lets the old
    // file be deleted.
    CapturedConsole cc("ABC\nn\nABC\nY\n");
    EXPECT_EQ(plot_name_dialogue(SECOND), padded("ABC.WPG"));
    EXPECT_EQ(cc.output(), "\r\n" + PROMPT + "\r\n" + question + "\r\n" + PROMPT +
                               "\r\n" + question);
    EXPECT_FALSE(wd.dir().has("ABC.WPG"));
  }
  {
    // Refused: the old file stays and another name is asked for.
    InWorkDir wd;
    wd.dir().put("ABC.WPG", "old");
    // An answer other than yes, here x, counts as a refusal, so a slip of the finger cannot cost
    // the user a file.
    CapturedConsole cc("ABC\nx\nDEF\n");
    EXPECT_EQ(plot_name_dialogue(SECOND), padded("DEF.WPG"));
    EXPECT_EQ(wd.dir().get("ABC.WPG"), "old");
  }
}

TEST(NameDialogue, NameLeadingOutOfTheWorkingDirectoryIsFatal) {
  InWorkDir wd;
  // The path is refused by ending the process, not by asking again, hence the child.
  auto r = suite::testing::run_in_child(
      [] { plot_name_dialogue(SECOND); }, "sub/X\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("sub/X.WPG"), std::string::npos) << r.err;
}

// ------------------------------------------------------ size dialogue

const std::string SIZE_Q =
    "\r\nDo you wish the standard characters to describe the drawing  (Y/N):";

TEST(SizeDialogue, StandardAndTypedHeights) {
  {
    CapturedConsole cc("y\n");
    LabelSize s = size_dialogue(47);
    EXPECT_EQ(s.H, 3.0f);
    EXPECT_EQ(s.HC, 3.0f * 15.0f / 50.0f);
    EXPECT_EQ(s.SI, "0.45,0.90");
    EXPECT_EQ(cc.output(), SIZE_Q);
  }
  {
    // "n", an empty line while the value is missing, then the height.
    CapturedConsole cc("n\n\n1.5\n");
    // HC = 1.5*15/50 = 0.45, whose half is 22.5 hundredths, rounded up to 0.23. The empty line
    // before the number is skipped without a second prompt.
    LabelSize s = size_dialogue(47);
    EXPECT_EQ(s.H, 1.5f);
    EXPECT_EQ(s.SI, "0.23,0.45");
    EXPECT_EQ(cc.output(), SIZE_Q +
                               "\r\nThe standard height is equal to the 3 grid steps"
                               "\r\n\r\nEnter the new value (in grid-steps): ");
  }
}

TEST(SizeDialogue, TooSmallAsksAgainFromTheStandardHeight) {
  // 0.01*15/200 = 0.00075 rounds to 0 hundredths and is refused. The question is then put again,
  // and the empty answer means yes.
  CapturedConsole cc("N\n0.01\n\n");
  LabelSize s = size_dialogue(197);
  // The refused 0.01 must not linger: the new round starts from 3 grid steps.
  EXPECT_EQ(s.H, 3.0f);
  // Computed from HC instead of spelled out, because 3*15/200 = 0.225 lies on the edge between 22
  // and 23 hundredths.
  EXPECT_EQ(s.SI, si_text(label_width_hundredths(s.HC), label_hundredths(s.HC)));
  EXPECT_EQ(cc.output(),
            SIZE_Q +
                "\r\nThe standard height is equal to the 3 grid steps"
                "\r\n\r\nEnter the new value (in grid-steps): "
                "\r\n\r\n" +
                message60(" The character size is too small. Try once more.") +
                "\r\n\r\n\r\n" + SIZE_Q);
}

TEST(SizeDialogue, NonNumericHeightIsFatal) {
  auto r = suite::testing::run_in_child([] { size_dialogue(20); }, "n\nabc\n");
  EXPECT_EQ(r.status, 1);
  // The message names the keyboard as the source of the bad number.
  EXPECT_NE(r.err.find("keyboard"), std::string::npos) << r.err;
}

// ---------------------------------------------------------------- title

TEST(Title, PromptLines) {
  CapturedConsole cc;
  title_prompt();
  EXPECT_EQ(cc.output(),
            "\r\n\r\n Enter title for the figure of reconstructed "
            "\r\n                current field");
}

TEST(Title, CentredOverTheGridInBothForms) {
  test::set_grid(11, 20);
  // Titles are held as 60 characters padded with blanks, so their length must be found from the
  // last character that is not blank.
  std::string TITLE = "Salinity";
  TITLE.resize(60, ' ');
  // L = 8: X = 0.4*(10 - 0.75*3*10) + 1 = -4, Y = 0.8*22 = 17.6.
  const std::string head = "\"IP603,521,7721,7639;SC   0  14   0  14;\"";
  const std::string pos = "\"PA, -4.00 17.60;SP1;\"";
  {
    PlotRecords p;
    // This form closes the label right after the title: 20 + 8 + 2 characters, then 30 blanks
    // outside the quotes up to the width of 60.
    write_title(p.plot, TITLE, 3.0f, TitleForm::only_when_given);
    EXPECT_EQ(p.sink.records,
              (std::vector<std::string>{
                  head, pos,
                  "\"CS30;SI0.20,0.40;LBSalinity" + ETX + "\"" + std::string(30, ' ')}));
  }
  {
    PlotRecords p;
    // This form pads inside the label instead: the 8 letters and 30 blanks make 38, and ETX and
    // the quote close the record at 60.
    write_title(p.plot, TITLE, 3.0f, TitleForm::always_38);
    ASSERT_EQ(p.sink.records.size(), 3u);
    EXPECT_EQ(p.sink.records[2],
              "\"CS30;SI0.20,0.40;LBSalinity" + std::string(30, ' ') + ETX + "\"");
  }
}

TEST(Title, BlankTitleAndCharactersBeyond40) {
  test::set_grid(11, 20);
  // Only characters 41..60: the title counts as blank.
  std::string TITLE = std::string(40, ' ') + "beyond the fortieth";
  TITLE.resize(60, ' ');
  {
    PlotRecords p;
    // A blank title still gets the header and the first position, so the pen is selected; only the
    // label is left out. X is then 1, the edge of the grid, with no centring.
    write_title(p.plot, TITLE, 3.0f, TitleForm::only_when_given);
    EXPECT_EQ(p.sink.records, (std::vector<std::string>{
                                  "\"IP603,521,7721,7639;SC   0  14   0  14;\"",
                                  "\"PA,  1.00 17.60;SP1;\""}));
  }
  {
    PlotRecords p;
    write_title(p.plot, TITLE, 3.0f, TitleForm::always_38);
    ASSERT_EQ(p.sink.records.size(), 3u);
    const std::string& label = p.sink.records[2];
    EXPECT_EQ(label, "\"CS30;SI0.20,0.40;LB" + std::string(38, ' ') + ETX + "\"");
    EXPECT_EQ(label.size(), 60u);
    // Index 58 is 20 characters before the text plus its 38, so ETX comes directly before the
    // closing quote.
    EXPECT_EQ(label[58], '\x03');
  }
}

TEST(Title, KoncrtShowsAtMostFortyCharacters) {
  test::set_grid(11, 20);
  // 41 characters: the b is the fortieth and the last one shown, the c is dropped.
  std::string TITLE = std::string(39, 'a') + "bc";
  TITLE.resize(60, ' ');
  PlotRecords p;
  write_title(p.plot, TITLE, 3.0f, TitleForm::only_when_given);
  ASSERT_EQ(p.sink.records.size(), 3u);
  // With 40 characters the record grows to 62, past the usual 60, instead of losing its end.
  EXPECT_EQ(p.sink.records[2],
            "\"CS30;SI0.20,0.40;LB" + std::string(39, 'a') + "b" + ETX + "\"");
  // L = 40: X = 0.4*(10 - 0.75*3*42) + 1.
  EXPECT_EQ(p.sink.records[1], "\"PA,-32.80 17.60;SP1;\"");
}

// ------------------------------------------------------------ final box

std::string utf8(const std::string& cp437) { return cp437_to_utf8(cp437); }

TEST(FinalBox, NameCentredOverTheFill) {
  CapturedConsole cc;
  // The name is passed with its padding, and the box has to find the length itself in order to
  // centre it.
  final_box(padded("ABC.WPG"), "plotting the current field has been created.");
  // With its two corners the rule is 48 characters wide. The 11 blanks after each line make 59, a
  // 60-character record less its carriage control.
  const std::string rule(46, '\xCD');
  // L = 7: the name and a blank from position 12 + 23/2 = 23 on.
  const std::string lines =
      "\r\n"
      "\r\n" + utf8("\xC9" + rule + "\xBB") + std::string(11, ' ') +
      "\r\n" + utf8("\xBA The file " + std::string(10, '\xFA') + "ABC.WPG " +
                    std::string(14, '\xFA') + "for \xBA") + std::string(11, ' ') +
      "\r\n" + utf8("\xBA plotting the current field has been created. \xBA") +
          std::string(11, ' ') +
      "\r\n" + utf8("\xC8" + rule + "\xBC") + std::string(11, ' ');
  EXPECT_EQ(cc.output(), lines);
}

TEST(FinalBox, LongestNameStartsOverTheBlankAfterTheFile) {
  CapturedConsole cc;
  const std::string name = "ABCDEFGHIJKLMNOPQRSTUVWXY.WPG";  // 29 characters
  // At 29 characters the start is 12 + (30 - 29)/2 = 12, counting the carriage control. That is
  // the blank after "file", so the name follows the word directly and three fill characters remain
  // before "for".
  final_box(padded(name), "x");
  const std::string out = cc.output();
  const std::string expect =
      utf8("\xBA The file" + name + " " + std::string(3, '\xFA') + "for \xBA");
  // Only the name line is looked for, as the rest of the box does not depend on the length of the
  // name.
  EXPECT_NE(out.find(expect), std::string::npos) << out;
}

}  // namespace
}  // namespace suite::figures
