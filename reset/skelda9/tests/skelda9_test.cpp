// SKELDA9 runs: which files are left after each combination of marker files
// and answers, the console texts that go with it, and the fatal ends.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "program_test.hpp"

namespace {

using suite::testing::RunResult;
using suite::testing::WorkDir;
using suite::testing::read_fixture;
using suite::testing::run_program;

const std::vector<std::string> ERASELIST = {
    "ZATON.AUX",   "ZATOM.AUX",   "REZUL.AUX",   "SCALE.AUX",
    "ZAGA.AUX",    "TOCKE.AUX",   "SUBFLX.AUX",  "INFORM0.AUX",
    "INFORM2.AUX", "INFORM4.AUX", "INFORM5.AUX", "ULAZ.AUX"};

const std::string REPEAT_QUESTION =
    "Do you wish to repeat the construction? (Y/N): ";
const std::string ERASE_QUESTION = "                 field? (Y/N): ";
const std::string ADVICE = "WITHOUT RETRYING.";

// Each file gets a content of its own so that a file left in place can be
// compared byte for byte.
std::string content_of(const std::string& name) {
  return " contents of " + name + "\r\n  1.5  2.5\r\n";
}

void put_files(const WorkDir& dir, const std::vector<std::string>& names) {
  dir.put_fixture("INDCOL.DAT", "skelda9/INDCOL.DAT");
  for (const auto& n : names) dir.put(n, content_of(n));
}

// Every file of `before` not in `deleted` is still there, unchanged, and
// nothing else but INDCOL.DAT is in the directory.
void expect_left(const WorkDir& dir, const std::vector<std::string>& before,
                 const std::vector<std::string>& deleted) {
  std::set<std::string> expected = {"INDCOL.DAT"};
  for (const auto& n : before) expected.insert(n);
  for (const auto& n : deleted) {
    ASSERT_TRUE(expected.count(n)) << n << " listed as deleted but not made";
    expected.erase(n);
  }
  const auto names = dir.names();
  EXPECT_EQ(std::vector<std::string>(expected.begin(), expected.end()), names);
  for (const auto& n : expected) {
    if (n != "INDCOL.DAT" && dir.has(n)) {
      EXPECT_EQ(content_of(n), dir.get(n)) << n;
    }
  }
  EXPECT_EQ(read_fixture("skelda9/INDCOL.DAT"), dir.get("INDCOL.DAT"));
}

bool shows(const RunResult& r, const std::string& text) {
  return r.out.find(text) != std::string::npos;
}

std::vector<std::string> with(std::vector<std::string> a,
                              const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

struct Outcome {
  const char* name;
  std::vector<std::string> before;  // besides INDCOL.DAT
  const char* answers;              // typed lines
  std::vector<std::string> deleted;
  bool repeat_box;
  bool erase_box;
  bool advice;
};

// The unrelated files that must survive every run.
const std::vector<std::string> OTHERS = {"DRAGA0.AUX", "TEMEL1.AUX"};

const std::vector<Outcome> OUTCOMES = {
    // GLOBAL.AUX absent.
    {"NoGlobalNoMarkers", with({"ZATON.AUX", "REZUL.AUX", "DRAGA.AUX"}, OTHERS),
     "", {}, false, false, false},
    {"NoGlobalRearrWithoutResults", with({"REARR.AUX", "SCALE.AUX", "DRAGA.AUX"}, OTHERS),
     "", {}, false, false, false},
    {"NoGlobalEraseAgreed",
     with({"REARR.AUX", "ZATON.AUX", "SCALE.AUX", "INFORM0.AUX", "ULAZ.AUX"}, OTHERS),
     "Y\n\n", {"ZATON.AUX", "SCALE.AUX", "INFORM0.AUX", "ULAZ.AUX"}, false, true, true},
    {"NoGlobalEraseAgreedLowerCase", with(with({"REARR.AUX", "DRAGA.AUX"}, ERASELIST), OTHERS),
     "yes\nwhatever\n", ERASELIST, false, true, true},
    {"NoGlobalEraseDeclined", with({"REARR.AUX", "REZUL.AUX", "ZAGA.AUX"}, OTHERS),
     "N\n", {"REARR.AUX"}, false, true, false},
    {"NoGlobalEraseLeadingBlankIsNo", with({"REARR.AUX", "ZATON.AUX"}, OTHERS),
     " Y\n", {"REARR.AUX"}, false, true, false},
    // Repeat declined.
    {"RepeatDeclinedNoEraseBox", with({"GLOBAL.AUX", "DRAGA.AUX", "ZATON.AUX", "REZUL.AUX"}, OTHERS),
     "n\n", {}, true, false, false},
    {"RepeatDeclinedEmptyAnswer", with({"GLOBAL.AUX", "DRAGA.AUX", "REARR.AUX"}, OTHERS),
     "\n", {}, true, false, false},
    {"RepeatDeclinedEraseAgreed",
     with({"GLOBAL.AUX", "DRAGA.AUX", "REARR.AUX", "REZUL.AUX", "TOCKE.AUX", "INFORM5.AUX"}, OTHERS),
     "N\ny\n\n", {"REZUL.AUX", "TOCKE.AUX", "INFORM5.AUX"}, true, true, true},
    {"RepeatDeclinedEraseDeclined",
     with({"GLOBAL.AUX", "DRAGA.AUX", "REARR.AUX", "ZATON.AUX", "ZATOM.AUX"}, OTHERS),
     "x\nn\n", {"REARR.AUX"}, true, true, false},
    // Repeat agreed.
    {"RepeatAgreedOnlyField", with({"GLOBAL.AUX", "DRAGA.AUX"}, OTHERS),
     "Y\n", {"GLOBAL.AUX", "DRAGA.AUX"}, true, false, false},
    {"RepeatAgreedNoResults",
     with({"GLOBAL.AUX", "DRAGA.AUX", "REARR.AUX", "SCALE.AUX", "INFORM2.AUX"}, OTHERS),
     "y\n", {"GLOBAL.AUX", "DRAGA.AUX", "REARR.AUX"}, true, false, false},
    {"RepeatAgreedEraseAgreed",
     with(with({"GLOBAL.AUX", "DRAGA.AUX", "REARR.AUX"}, ERASELIST), OTHERS),
     "y\ny\n\n", with({"GLOBAL.AUX", "DRAGA.AUX", "REARR.AUX"}, ERASELIST), true, true, true},
    {"RepeatAgreedEraseAgreedNoRearr",
     with({"GLOBAL.AUX", "DRAGA.AUX", "REZUL.AUX", "INFORM4.AUX", "SUBFLX.AUX"}, OTHERS),
     "y\nY\n\n", {"REZUL.AUX", "INFORM4.AUX", "SUBFLX.AUX", "DRAGA.AUX", "GLOBAL.AUX"},
     true, true, true},
    {"RepeatAgreedEraseDeclined",
     with({"GLOBAL.AUX", "DRAGA.AUX", "REZUL.AUX", "ZATON.AUX"}, OTHERS),
     "y\nn\n", {}, true, true, false},
    {"RepeatAgreedEraseDeclinedWithRearr",
     with({"GLOBAL.AUX", "DRAGA.AUX", "REARR.AUX", "REZUL.AUX"}, OTHERS),
     "Y\n\n", {"REARR.AUX"}, true, true, false},
};

void PrintTo(const Outcome& o, std::ostream* os) { *os << o.name; }

class OutcomeTest : public ::testing::TestWithParam<Outcome> {};

TEST_P(OutcomeTest, LeavesTheFilesOfTheOutcome) {
  const Outcome& o = GetParam();
  WorkDir dir;
  put_files(dir, o.before);
  const RunResult r = run_program("SKELDA9", dir, o.answers);
  EXPECT_EQ(0, r.status) << r.err;
  EXPECT_EQ("", r.err);
  expect_left(dir, o.before, o.deleted);
  EXPECT_EQ(o.repeat_box, shows(r, REPEAT_QUESTION));
  EXPECT_EQ(o.repeat_box, shows(r, "unstaisfied"));
  EXPECT_EQ(o.erase_box, shows(r, ERASE_QUESTION));
  EXPECT_EQ(o.erase_box, shows(r, "which are obtain in a previous phase"));
  EXPECT_EQ(o.advice, shows(r, ADVICE));
  EXPECT_EQ(o.advice, shows(r, "Press ENTER to continue "));
}

INSTANTIATE_TEST_SUITE_P(Skelda9, OutcomeTest, ::testing::ValuesIn(OUTCOMES),
                         [](const auto& info) { return std::string(info.param.name); });

// Without GLOBAL.AUX and REARR.AUX the run writes its two empty records and
// nothing else: no screen is touched.
TEST(Skelda9Console, NoBoxWritesOnlyTheEmptyRecords) {
  WorkDir dir;
  put_files(dir, {"ZATON.AUX"});
  const RunResult r = run_program("SKELDA9", dir);
  EXPECT_EQ(0, r.status);
  EXPECT_EQ("\r\n\r\n", r.out);
}

// After the erase the console gives the advice and the pause with the
// spacing of its records, starting after the typed answer.
TEST(Skelda9Console, AdviceAndPauseAfterTheErase) {
  WorkDir dir;
  put_files(dir, {"REARR.AUX", "ZATON.AUX"});
  const RunResult r = run_program("SKELDA9", dir, "y\n\n");
  ASSERT_EQ(0, r.status);
  const std::string expected =
      ERASE_QUESTION + "\r\n\r\n\r\n\r\n\r\n" +
      "    You are advised to process data on concentration\r\n"
      "    field from new current field  WITHOUT RETRYING.\r\n"
      "\r\n\r\nPress ENTER to continue ";
  EXPECT_NE(std::string::npos, r.out.find(expected)) << r.out;
}

// INDCOL.DAT missing at the box: the program ends at once without a word,
// status 0, and nothing is deleted.
TEST(Skelda9Colours, MissingAtTheRepeatBox) {
  WorkDir dir;
  const std::vector<std::string> files = {"GLOBAL.AUX", "DRAGA.AUX", "REARR.AUX",
                                          "ZATON.AUX"};
  for (const auto& n : files) dir.put(n, content_of(n));
  const RunResult r = run_program("SKELDA9", dir, "y\ny\n\n");
  EXPECT_EQ(0, r.status);
  EXPECT_EQ("", r.err);
  EXPECT_FALSE(shows(r, "Do you wish"));
  EXPECT_FALSE(shows(r, "current field"));
  std::vector<std::string> names(files.begin(), files.end());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, dir.names());
}

TEST(Skelda9Colours, MissingAtTheEraseBox) {
  WorkDir dir;
  const std::vector<std::string> files = {"REARR.AUX", "ZATON.AUX", "REZUL.AUX"};
  for (const auto& n : files) dir.put(n, content_of(n));
  const RunResult r = run_program("SKELDA9", dir, "y\n\n");
  EXPECT_EQ(0, r.status);
  EXPECT_EQ("", r.err);
  EXPECT_FALSE(shows(r, "Do you wish"));
  EXPECT_FALSE(shows(r, "obtain"));
  std::vector<std::string> names(files.begin(), files.end());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, dir.names());
}

// A colours file that is there but cannot be used (a value missing, a
// malformed value, a text colour beyond 16 bits) is fatal, before anything
// is deleted.
TEST(Skelda9Colours, UnusableColoursFileIsFatal) {
  for (const char* colours : {"1\r\n", "1 x\r\n", "1 70000\r\n"}) {
    WorkDir dir;
    const std::vector<std::string> files = {"GLOBAL.AUX", "DRAGA.AUX", "REZUL.AUX"};
    for (const auto& n : files) dir.put(n, content_of(n));
    dir.put("INDCOL.DAT", colours);
    const RunResult r = run_program("SKELDA9", dir, "y\ny\n\n");
    EXPECT_EQ(1, r.status) << colours;
    EXPECT_NE(std::string::npos, r.err.find("INDCOL.DAT")) << colours << r.err;
    EXPECT_FALSE(shows(r, "Do you wish")) << colours;
    std::vector<std::string> names = files;
    names.push_back("INDCOL.DAT");
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, dir.names()) << colours;
  }
}

// Repeat agreed without DRAGA.AUX: fatal, and GLOBAL.AUX and REARR.AUX are
// then not deleted. An erase agreed before still took place.
TEST(Skelda9Fatal, DragaMissingWhenTheConstructionIsRepeated) {
  {
    WorkDir dir;
    const std::vector<std::string> before = {"GLOBAL.AUX", "REARR.AUX"};
    put_files(dir, before);
    const RunResult r = run_program("SKELDA9", dir, "Y\n");
    EXPECT_EQ(1, r.status);
    EXPECT_NE(std::string::npos, r.err.find("DRAGA.AUX")) << r.err;
    expect_left(dir, before, {});
  }
  {
    WorkDir dir;
    const std::vector<std::string> before = {"GLOBAL.AUX", "REARR.AUX", "ZATON.AUX",
                                             "ULAZ.AUX"};
    put_files(dir, before);
    const RunResult r = run_program("SKELDA9", dir, "y\ny\n\n");
    EXPECT_EQ(1, r.status);
    EXPECT_NE(std::string::npos, r.err.find("DRAGA.AUX")) << r.err;
    EXPECT_TRUE(shows(r, ADVICE));
    expect_left(dir, before, {"ZATON.AUX", "ULAZ.AUX"});
  }
}

// A file of the erase list that is there but cannot be deleted (here a
// directory with something in it) stops the run before the advice: the
// files before it in the list are gone, the rest and the markers stay.
TEST(Skelda9Fatal, EraseListFileThatCannotBeDeleted) {
  WorkDir dir;
  const std::vector<std::string> before = {"GLOBAL.AUX", "DRAGA.AUX", "REARR.AUX",
                                           "ZATON.AUX", "ZAGA.AUX"};
  put_files(dir, before);
  std::filesystem::create_directory(dir.path() / "SCALE.AUX");
  std::ofstream(dir.path() / "SCALE.AUX" / "KEEP") << "x";
  const RunResult r = run_program("SKELDA9", dir, "y\ny\n\n");
  EXPECT_EQ(1, r.status);
  EXPECT_NE(std::string::npos, r.err.find("SCALE.AUX")) << r.err;
  EXPECT_FALSE(shows(r, ADVICE));
  EXPECT_FALSE(shows(r, "Press ENTER"));
  EXPECT_FALSE(dir.has("ZATON.AUX"));
  EXPECT_TRUE(dir.has("SCALE.AUX"));
  for (const char* n : {"ZAGA.AUX", "GLOBAL.AUX", "DRAGA.AUX", "REARR.AUX"})
    EXPECT_TRUE(dir.has(n)) << n;
}

}  // namespace
