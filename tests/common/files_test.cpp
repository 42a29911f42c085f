// The file layer: new files, replacements, input records and existence.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fcntl.h>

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
  void TearDown() override {
    suite::use_unnamed_files(true);
    fs::current_path(old_);
  }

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

// A kill between naming the new contents and the rename leaves them under a
// hidden name; the next replacement of the same file clears that away, and
// nothing else that only looks like it.
TEST_F(Files, ReplacementRemovesTheLeftoverOfAKilledOne) {
  dir_.put("TEMEL1.AUX", "old\r\n");
  dir_.put(".TEMEL1.AUX.new-a1B2c3", "killed\r\n");
  dir_.put(".TEMEL1.AUX.new-short", "user's\r\n");
  dir_.put(".ZATON.AUX.new-a1B2c3", "other file's\r\n");
  {
    suite::ReplacementFile out("TEMEL1.AUX");
    suite::write(out, "('new')");
    out.commit();
  }
  EXPECT_EQ(dir_.get("TEMEL1.AUX"), "new\r\n");
  EXPECT_EQ(dir_.names(), (std::vector<std::string>{".TEMEL1.AUX.new-short",
                                                    ".ZATON.AUX.new-a1B2c3", "TEMEL1.AUX"}));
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

// A fatal error of the program's own names only the outputs whose records
// the program keeps; every other output open then never gets its name, and
// a replacement not yet committed leaves the old file.
TEST_F(FilesDeathTest, FatalErrorNamesOnlyTheKeptOutputs) {
  for (const bool unnamed : {true, false}) {
    SCOPED_TRACE(unnamed ? "unnamed files" : "hidden names");
    suite::use_unnamed_files(unnamed);
    dir_.put("ZATON.AUX", "old\r\n");
    EXPECT_EXIT(
        {
          auto drawing = suite::OutputFile::create_new("CRTEZ.AUX");
          drawing.keep_records_on_fatal_error();
          suite::write(drawing, "('panel one')");
          auto report = suite::OutputFile::create_new("INFORM3.AUX");
          suite::write(report, "('line one')");
          suite::ReplacementFile out("ZATON.AUX");
          suite::write(out, "('half')");
          suite::fatal(suite::Fault::malformed, "stop on the way", "read", "CONFLX.AUX");
        },
        ::testing::ExitedWithCode(1), "stop on the way");
    EXPECT_EQ(dir_.get("CRTEZ.AUX"), "panel one\r\n");
    EXPECT_EQ(dir_.get("ZATON.AUX"), "old\r\n");
    EXPECT_EQ(dir_.names(), (std::vector<std::string>{"CRTEZ.AUX", "ZATON.AUX"}));
    fs::remove("CRTEZ.AUX");
  }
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

// ------------------------------------------------ whole or not at all

// Whether this file system gives unnamed files (else the hidden names
// stand in even without the seam).
bool unnamed_files_work() {
  const int fd = ::open(".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

bool is_hidden_temporary(const std::string& name, const std::string& target) {
  const std::string head = "." + target + ".new-";
  return name.size() == head.size() + 6 && name.compare(0, head.size(), head) == 0;
}

// Room for this many bytes in any file the process writes; a longer write
// fails with EFBIG (the file-size limit, with SIGXFSZ ignored).
void limit_file_size(rlim_t bytes) {
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit room{};
  room.rlim_cur = room.rlim_max = bytes;
  ::setrlimit(RLIMIT_FSIZE, &room);
}

// A new output has no name while it is written: a run killed on the way
// leaves nothing under its name. close() and close_synced() name it.
TEST_F(Files, NameAppearsOnlyWhenTheFileIsComplete) {
  for (const bool synced : {false, true}) {
    SCOPED_TRACE(synced ? "close_synced" : "close");
    auto out = suite::OutputFile::create_new("OUT.AUX");
    suite::write(out, "('one')");
    EXPECT_FALSE(dir_.has("OUT.AUX"));
    if (unnamed_files_work()) {
      EXPECT_TRUE(dir_.names().empty());
    }
    if (synced)
      out.close_synced();
    else
      out.close();
    EXPECT_EQ(dir_.get("OUT.AUX"), "one\r\n");
    EXPECT_EQ(dir_.names(), std::vector<std::string>{"OUT.AUX"});
    fs::remove("OUT.AUX");
  }
}

// Without unnamed files the output is written under a hidden name, which
// the close turns into the file's own.
TEST_F(Files, HiddenNameStandsInWithoutUnnamedFiles) {
  suite::use_unnamed_files(false);
  auto out = suite::OutputFile::create_new("OUT.AUX");
  suite::write(out, "('one')");
  const std::vector<std::string> during = dir_.names();
  ASSERT_EQ(during.size(), 1u);
  EXPECT_TRUE(is_hidden_temporary(during[0], "OUT.AUX")) << during[0];
  out.close();
  EXPECT_EQ(dir_.get("OUT.AUX"), "one\r\n");
  EXPECT_EQ(dir_.names(), std::vector<std::string>{"OUT.AUX"});
}

// Records gathered in the buffer reach the file in order and whole, also
// when they fill the buffer many times over.
TEST_F(Files, LargeOutputIsWrittenWhole) {
  std::string expected;
  {
    auto out = suite::OutputFile::create_new("BIG.AUX");
    for (std::int32_t i = 0; i < 30000; ++i) {
      suite::write(out, "(I8,A)", {i, "x"});
      expected += suite::format_integer(i, 8) + "x\r\n";
    }
    const std::string long_record(100000, 'y');
    suite::write(out, "(A)", {long_record});
    expected += long_record + "\r\n";
    out.close();
  }
  EXPECT_EQ(dir_.get("BIG.AUX"), expected);
}

// "Create new" keeps its meaning at the naming too: a file of that name
// that appeared while the output was written stays as it is, and the run
// ends with the report naming the file.
TEST_F(FilesDeathTest, NameThatAppearedMeanwhileIsFatal) {
  for (const bool unnamed : {true, false}) {
    SCOPED_TRACE(unnamed ? "unnamed files" : "hidden names");
    suite::use_unnamed_files(unnamed);
    EXPECT_EXIT(
        {
          auto out = suite::OutputFile::create_new("ADJUST.AUX");
          suite::write(out, "('mine')");
          std::FILE* other = std::fopen("ADJUST.AUX", "wb");
          std::fputs("theirs", other);
          std::fclose(other);
          out.close();
        },
        ::testing::ExitedWithCode(1), "file already exists.*ADJUST\\.AUX");
    EXPECT_EQ(dir_.get("ADJUST.AUX"), "theirs");
    EXPECT_EQ(dir_.names(), std::vector<std::string>{"ADJUST.AUX"});
    fs::remove("ADJUST.AUX");
  }
}

// A write the operating system refuses ends the run with status 1 and the
// report naming the file; no output gets its name then, not even one whose
// records a fatal error of the program's own would keep.
TEST_F(FilesDeathTest, FailedWriteNamesNoOutput) {
  for (const bool unnamed : {true, false}) {
    SCOPED_TRACE(unnamed ? "unnamed files" : "hidden names");
    suite::use_unnamed_files(unnamed);
    EXPECT_EXIT(
        {
          limit_file_size(4096);
          auto drawing = suite::OutputFile::create_new("CRTEZ.AUX");
          drawing.keep_records_on_fatal_error();
          suite::write(drawing, "('panel one')");
          auto list = suite::OutputFile::create_new("PRODAT.AUX");
          const std::string record(10000, 'x');
          suite::write(list, "(A)", {record});
          list.close();
        },
        ::testing::ExitedWithCode(1), "write failed.*; file: PRODAT\\.AUX\n$");
    EXPECT_TRUE(dir_.names().empty());
  }
}

// The same for a replacement that cannot be written: the old file stays and
// no temporary file is left.
TEST_F(FilesDeathTest, FailedReplacementKeepsTheOldFileWithoutTemporary) {
  for (const bool unnamed : {true, false}) {
    SCOPED_TRACE(unnamed ? "unnamed files" : "hidden names");
    suite::use_unnamed_files(unnamed);
    dir_.put("ZATON.AUX", "old\r\n");
    EXPECT_EXIT(
        {
          limit_file_size(4096);
          suite::ReplacementFile out("ZATON.AUX");
          for (int i = 0; i < 1000; ++i) suite::write(out, "(A20)", {"record"});
          out.commit();
        },
        ::testing::ExitedWithCode(1), "write failed.*; file: ZATON\\.AUX\n$");
    EXPECT_EQ(dir_.get("ZATON.AUX"), "old\r\n");
    EXPECT_EQ(dir_.names(), std::vector<std::string>{"ZATON.AUX"});
  }
}

// At a normal end the outputs still open are completed and named, as every
// open file is closed at program end; a replacement never committed leaves
// the old file, and no hidden name is left.
TEST_F(FilesDeathTest, NormalEndNamesTheOpenOutputs) {
  for (const bool unnamed : {true, false}) {
    SCOPED_TRACE(unnamed ? "unnamed files" : "hidden names");
    suite::use_unnamed_files(unnamed);
    dir_.put("TEMEL1.AUX", "old\r\n");
    EXPECT_EXIT(
        {
          auto plot = suite::OutputFile::create_new("FIG.WPG");
          suite::write(plot, "('\"IP;\"')");
          suite::ReplacementFile temel("TEMEL1.AUX");
          suite::write(temel, "('new')");
          suite::end_program(0);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(dir_.get("FIG.WPG"), "\"IP;\"\r\n");
    EXPECT_EQ(dir_.get("TEMEL1.AUX"), "old\r\n");
    EXPECT_EQ(dir_.names(), (std::vector<std::string>{"FIG.WPG", "TEMEL1.AUX"}));
    fs::remove("FIG.WPG");
  }
}

// An output that cannot be named at a normal end turns the end into a fatal
// error, and the other outputs still open are settled as at one: those whose
// records the program keeps get their names, the rest go, hidden names too.
TEST_F(FilesDeathTest, NameThatAppearedAtANormalEndSettlesTheOtherOutputs) {
  for (const bool unnamed : {true, false}) {
    SCOPED_TRACE(unnamed ? "unnamed files" : "hidden names");
    suite::use_unnamed_files(unnamed);
    EXPECT_EXIT(
        {
          auto note = suite::OutputFile::create_new("OPASKA.AUX");
          suite::write(note, "('note')");
          auto drawing = suite::OutputFile::create_new("CRTEZ.AUX");
          drawing.keep_records_on_fatal_error();
          suite::write(drawing, "('panel one')");
          auto list = suite::OutputFile::create_new("PRODAT.AUX");
          suite::write(list, "('datum')");
          std::FILE* other = std::fopen("OPASKA.AUX", "wb");
          std::fputs("theirs", other);
          std::fclose(other);
          suite::end_program(0);
        },
        ::testing::ExitedWithCode(1), "file already exists.*OPASKA\\.AUX");
    EXPECT_EQ(dir_.get("OPASKA.AUX"), "theirs");
    EXPECT_EQ(dir_.get("CRTEZ.AUX"), "panel one\r\n");
    EXPECT_EQ(dir_.names(), (std::vector<std::string>{"CRTEZ.AUX", "OPASKA.AUX"}));
    fs::remove("OPASKA.AUX");
    fs::remove("CRTEZ.AUX");
  }
}

// Without unnamed files the hidden names go at a fatal error and at each of
// SIGINT, SIGTERM and SIGHUP, which then still ends the program as it would
// have without the clean-up.
TEST_F(FilesDeathTest, HiddenNamesAreRemovedOnFatalErrorAndSignals) {
  suite::use_unnamed_files(false);
  dir_.put("TEMEL1.AUX", "old\r\n");
  const auto write_both = [] {
    auto out = suite::OutputFile::create_new("FLOFLX.AUX");
    suite::write(out, "('flux')");
    suite::ReplacementFile temel("TEMEL1.AUX");
    suite::write(temel, "('new')");
    return std::make_pair(std::move(out), std::move(temel));
  };
  EXPECT_EXIT(
      {
        auto files = write_both();
        suite::fatal(suite::Fault::end_of_file, "cut short", "read", "ADJUST.AUX");
      },
      ::testing::ExitedWithCode(1), "cut short");
  EXPECT_EQ(dir_.names(), std::vector<std::string>{"TEMEL1.AUX"});
  for (const int sig : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(sig);
    EXPECT_EXIT(
        {
          auto files = write_both();
          if (dir_.names().size() != 3) std::_Exit(4);  // both hidden names are there
          std::raise(sig);
          std::_Exit(5);
        },
        ::testing::KilledBySignal(sig), "");
    EXPECT_EQ(dir_.get("TEMEL1.AUX"), "old\r\n");
    EXPECT_EQ(dir_.names(), std::vector<std::string>{"TEMEL1.AUX"});
  }
}

// Every descriptor of the file layer is close-on-exec: a program started
// meanwhile inherits none of them.
TEST_F(Files, DescriptorsAreCloseOnExec) {
  for (const bool unnamed : {true, false}) {
    SCOPED_TRACE(unnamed ? "unnamed files" : "hidden names");
    suite::use_unnamed_files(unnamed);
    dir_.put("TEMEL1.AUX", "old\r\n");
    auto out = suite::OutputFile::create_new("OUT.AUX");
    suite::ReplacementFile temel("TEMEL1.AUX");
    int seen = 0;
    for (int fd = 3; fd < 1024; ++fd) {
      const int flags = ::fcntl(fd, F_GETFD);
      if (flags < 0) continue;
      char target[4096] = {};
      const std::string link = "/proc/self/fd/" + std::to_string(fd);
      if (::readlink(link.c_str(), target, sizeof target - 1) < 0) continue;
      if (std::string(target).rfind(fs::current_path().string() + "/", 0) != 0) continue;
      ++seen;
      EXPECT_TRUE(flags & FD_CLOEXEC) << target;
    }
    EXPECT_EQ(seen, 2);
    out.close();
    temel.commit();
    fs::remove("OUT.AUX");
  }
}

}  // namespace
