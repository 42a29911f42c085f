// Files of the working directory under their exact upper-case names.
//
// Records end in CR LF on writing; on reading a record ends at LF and one CR
// before it is dropped; a last line without LF is a record too.
//
// An output appears whole or not at all. It is written as an unnamed file of
// the working directory and gets its name only when it is complete, at
// close(): a run that is killed, or whose write fails, leaves no cut file
// under the name of an output. Creating a file that already exists is a
// fatal error, at the creation and again when the name has appeared by the
// time the file is complete. A replacement is written in the same way and
// then renamed over the old file, so a failure on the way never loses the old
// file. Where the file system or /proc cannot give an unnamed file its name,
// a hidden temporary name (".NAME.new-XXXXXX") stands in; it is removed on
// every exit and on SIGINT, SIGTERM and SIGHUP.
//
// At a normal end every new output still open is completed and named, as
// every open file is closed at program end. A fatal error discards the
// outputs still open, except those whose records the program keeps
// (keep_records_on_fatal_error); a failed write or close discards them all.
// Every file is opened close-on-exec: a started program inherits none.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "records.hpp"

namespace suite {

bool file_exists(std::string_view name);

// Deletes the file; a file that exists and cannot be deleted is fatal.
// Returns false when there was no such file.
bool delete_file(std::string_view name);

namespace detail {
struct PendingFile;
}

class OutputFile : public RecordSink {
 public:
  // Creates a new file; fatal when it exists or cannot be created.
  static OutputFile create_new(std::string_view name);
  OutputFile(OutputFile&& other) noexcept;
  OutputFile& operator=(OutputFile&&) = delete;
  // A new file still open at the end of its scope is completed and named.
  ~OutputFile() override;
  // Records are gathered in one buffer and go to the file in large writes;
  // a write that fails is a fatal error naming the file.
  void put_record(std::string_view record, bool prompt) override;
  // Completes the file and gives it its name.
  void close();
  // The same, and the contents and the name are on the disk when it
  // returns: for an output that a later step acts on.
  void close_synced();
  // A fatal error of the program's own (not a failed write) gives the
  // records written so far the file's name, as a file closed at the end.
  void keep_records_on_fatal_error();
  const std::string& name() const { return name_; }

 protected:
  OutputFile(detail::PendingFile* file, std::string name)
      : file_(file), name_(std::move(name)) {}
  detail::PendingFile* file_ = nullptr;  // nothing once closed
  std::string name_;
};

// The new contents of an existing file (read, delete, create again). The old
// file stays until commit() puts the new one, complete and on the disk, in
// its place; one never committed is discarded, at any end of the program.
class ReplacementFile : public OutputFile {
 public:
  explicit ReplacementFile(std::string_view name);
  ReplacementFile(ReplacementFile&&) noexcept = default;
  ~ReplacementFile() override;
  void commit();
};

class InputFile : public RecordSource {
 public:
  // Opens an existing file; fatal when it cannot be opened.
  static InputFile open(std::string_view name);
  // Opens an existing file; nothing when it cannot be opened.
  static std::optional<InputFile> try_open(std::string_view name);
  bool get_record(std::string& record) override;
  std::string_view source_name() const override { return name_; }
  void close() {}
  // Goes back to the first record.
  void rewind() { pos_ = 0; }

 private:
  InputFile(std::string name, std::string bytes)
      : name_(std::move(name)), bytes_(std::move(bytes)) {}
  std::string name_;
  std::string bytes_;
  std::size_t pos_ = 0;
};

// Test seam: with false, outputs are written under hidden temporary names,
// as where the file system has no unnamed files.
void use_unnamed_files(bool on);

}  // namespace suite
