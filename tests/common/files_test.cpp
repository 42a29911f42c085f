// The file layer: new files, replacements, input records and existence.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "errors.hpp"
#include "files.hpp"
#include "program_test.hpp"
#include "records.hpp"

namespace {

namespace fs = std::filesystem;
using suite::testing::WorkDir;

// Each test runs in a fresh working directory of its own.
class Files : public ::testing::Test {
 protected:
  void SetUp() override {
    old_ = fs::current_path();
    fs::current_path(dir_.path());
  }
  void TearDown() override { fs::current_path(old_); }

  std::vector<std::string> records_of(const std::string& bytes) {
    dir_.put("IN.AUX", bytes);
    auto in = suite::InputFile::open("IN.AUX");
    std::vector<std::string> r;
    std::string rec;
    while (in.get_record(rec)) r.push_back(rec);
    return r;
  }

  WorkDir dir_;
  fs::path old_;
};

using FilesDeathTest = Files;

TEST_F(Files, NewFileRecordsEndInCrLf) {
  {
    auto out = suite::OutputFile::create_new("OUT.AUX");
    suite::write(out, "(I3,/,A5)", {7, "ab "});
    suite::write(out, "(/)");
    out.close();
  }
  EXPECT_EQ(dir_.get("OUT.AUX"), "  7\r\n  ab \r\n\r\n\r\n");
  EXPECT_EQ(dir_.names(), std::vector<std::string>{"OUT.AUX"});
}

TEST_F(Files, FileWrittenWithoutCloseIsCompleteAtScopeEnd) {
  {
    auto out = suite::OutputFile::create_new("OUT.AUX");
    suite::write(out, "(I1)", {1});
  }
  EXPECT_EQ(dir_.get("OUT.AUX"), "1\r\n");
}

TEST_F(Files, ReadingRecords) {
  struct Case {
    std::string bytes;
    std::vector<std::string> records;
  };
  const std::vector<Case> cases = {
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\nb\n", {"a", "b"}},
      {"a\r\nb", {"a", "b"}},  // a last line without LF is a record
      {"a\r\r\n", {"a\r"}},    // only one CR before LF is dropped
      {"a\rb\n", {"a\rb"}},    // a CR elsewhere is data
      {"\r\n", {""}},
      {"\n\n", {"", ""}},
      {"x  \r\n", {"x  "}},  // trailing blanks are data
      {"", {}},
      {"\r", {"\r"}},
  };
  for (const auto& c : cases) EXPECT_EQ(records_of(c.bytes), c.records) << c.bytes;
}

TEST_F(Files, OpenReadAndRewind) {
  dir_.put("IN.AUX", "  12  34\r\n5\r\n");
  auto in = suite::InputFile::open("IN.AUX");
  std::int32_t a = 0, b = 0;
  ASSERT_EQ(suite::read(in, "(2I4)", {a, b}), suite::ReadStatus::ok);
  EXPECT_EQ(a, 12);
  EXPECT_EQ(b, 34);
  in.rewind();
  ASSERT_EQ(suite::read(in, "(I4)", {a}), suite::ReadStatus::ok);
  EXPECT_EQ(a, 12);
  EXPECT_EQ(in.source_name(), "IN.AUX");
}

TEST_F(Files, ExistsDeleteAndTryOpen) {
  EXPECT_FALSE(suite::file_exists("A.AUX"));
  EXPECT_FALSE(suite::InputFile::try_open("A.AUX").has_value());
  EXPECT_FALSE(suite::delete_file("A.AUX"));
  dir_.put("A.AUX", "x\r\n");
  EXPECT_TRUE(suite::file_exists("A.AUX"));
  EXPECT_TRUE(suite::InputFile::try_open("A.AUX").has_value());
  EXPECT_TRUE(suite::delete_file("A.AUX"));
  EXPECT_FALSE(suite::file_exists("A.AUX"));
  EXPECT_TRUE(dir_.names().empty());
}

TEST_F(Files, ReplacementCommitted) {
  dir_.put("TEMEL1.AUX", "old\r\n");
  {
    // The old file is read first, then replaced.
    auto in = suite::InputFile::open("TEMEL1.AUX");
    std::string old(3, ' ');
    ASSERT_EQ(suite::read(in, "(A3)", {old}), suite::ReadStatus::ok);
    suite::ReplacementFile out("TEMEL1.AUX");
    suite::write(out, "(A3,I2)", {old, 1});
    EXPECT_EQ(dir_.get("TEMEL1.AUX"), "old\r\n");  // not yet replaced
    out.commit();
  }
  EXPECT_EQ(dir_.get("TEMEL1.AUX"), "old 1\r\n");
  EXPECT_EQ(dir_.names(), std::vector<std::string>{"TEMEL1.AUX"});
}

TEST_F(Files, ReplacementNotCommittedKeepsTheOldFile) {
  dir_.put("ZATON.AUX", "old\r\n");
  {
    suite::ReplacementFile out("ZATON.AUX");
    suite::write(out, "('new')");
  }
  EXPECT_EQ(dir_.get("ZATON.AUX"), "old\r\n");
  EXPECT_EQ(dir_.names(), std::vector<std::string>{"ZATON.AUX"});
}

// The end state is the one of delete-then-create: same permissions.
TEST_F(Files, ReplacementHasThePermissionsOfANewFile) {
  {
    auto out = suite::OutputFile::create_new("NEW.AUX");
  }
  dir_.put("OLD.AUX", "old\r\n");
  {
    suite::ReplacementFile out("OLD.AUX");
    suite::write(out, "('new')");
    out.commit();
  }
  struct stat made {}, replaced {};
  ASSERT_EQ(::stat("NEW.AUX", &made), 0);
  ASSERT_EQ(::stat("OLD.AUX", &replaced), 0);
  EXPECT_EQ(replaced.st_mode & 07777, made.st_mode & 07777);
}

TEST_F(FilesDeathTest, CreatingAnExistingFileIsFatal) {
  suite::set_program_name("VASKEL0");
  dir_.put("TEMEL1.AUX", "keep\r\n");
  EXPECT_EXIT(suite::OutputFile::create_new("TEMEL1.AUX"), ::testing::ExitedWithCode(1),
              "VASKEL0.*exists.*TEMEL1\\.AUX");
  EXPECT_EQ(dir_.get("TEMEL1.AUX"), "keep\r\n");
}

TEST_F(FilesDeathTest, OpeningAMissingFileIsFatal) {
  EXPECT_EXIT(suite::InputFile::open("ADJUST.AUX"), ::testing::ExitedWithCode(1),
              "ADJUST\\.AUX");
}

// A fatal error keeps the records already written and never leaves a
// half-written replacement in place of the old file.
TEST_F(FilesDeathTest, FatalErrorKeepsWrittenRecordsAndTheOldFile) {
  dir_.put("ZATON.AUX", "old\r\n");
  EXPECT_EXIT(
      {
        auto report = suite::OutputFile::create_new("INFORM3.AUX");
        suite::write(report, "('line one')");
        suite::ReplacementFile out("ZATON.AUX");
        suite::write(out, "('half')");
        suite::fatal(suite::Fault::malformed, "stop on the way", "read", "CONFLX.AUX");
      },
      ::testing::ExitedWithCode(1), "stop on the way");
  EXPECT_EQ(dir_.get("INFORM3.AUX"), "line one\r\n");
  EXPECT_EQ(dir_.get("ZATON.AUX"), "old\r\n");
  EXPECT_EQ(dir_.names(), (std::vector<std::string>{"INFORM3.AUX", "ZATON.AUX"}));
}

// A replacement that cannot be written (here: room for 4096 bytes only)
// is reported under the name of the file it replaces, not the name of its
// temporary file, and the old file stays.
TEST_F(FilesDeathTest, FailedReplacementNamesTheFileItReplaces) {
  dir_.put("TEMEL1.AUX", "old\r\n");
  EXPECT_EXIT(
      {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit room{};
        room.rlim_cur = room.rlim_max = 4096;
        ::setrlimit(RLIMIT_FSIZE, &room);
        suite::ReplacementFile out("TEMEL1.AUX");
        const std::string record(10000, 'x');
        suite::write(out, "(A)", {record});
        out.commit();
      },
      ::testing::ExitedWithCode(1), "write failed.*; file: TEMEL1\\.AUX\n$");
  EXPECT_EQ(dir_.get("TEMEL1.AUX"), "old\r\n");
  EXPECT_EQ(dir_.names(), std::vector<std::string>{"TEMEL1.AUX"});
}

}  // namespace
