// Files of the working directory under their exact upper-case names.
//
// Records end in CR LF on writing; on reading a record ends at LF and one CR
// before it is dropped; a last line without LF is a record too. Creating a
// file that already exists is a fatal error. A replacement writes the new
// file under a temporary name and renames it over the old one, so a failure
// on the way never loses the old file.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "records.hpp"

namespace suite {

bool file_exists(std::string_view name);

// Deletes the file; a file that exists and cannot be deleted is fatal.
// Returns false when there was no such file.
bool delete_file(std::string_view name);

class OutputFile : public RecordSink {
 public:
  // Creates a new file; fatal when it exists or cannot be created.
  static OutputFile create_new(std::string_view name);
  OutputFile(OutputFile&& other) noexcept;
  OutputFile& operator=(OutputFile&&) = delete;
  ~OutputFile() override;
  void put_record(std::string_view record, bool prompt) override;
  void close();
  const std::string& name() const { return name_; }

 protected:
  OutputFile(std::FILE* f, std::string name) : file_(f), name_(std::move(name)) {}
  std::FILE* file_ = nullptr;
  std::string name_;
};

// The new contents of an existing file (read, delete, create again), written
// under a temporary name until commit() puts it in place.
class ReplacementFile : public OutputFile {
 public:
  explicit ReplacementFile(std::string_view name);
  ReplacementFile(ReplacementFile&&) noexcept = default;
  ~ReplacementFile() override;
  // Closes the temporary file and renames it over the old name.
  void commit();

 private:
  std::string temp_;  // the new contents until commit(); reports name the target
  bool committed_ = false;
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

}  // namespace suite
