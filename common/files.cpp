/*
 * Reads and writes whole record files, stopping the program when the system refuses an operation.
 * InputFile loads all bytes at opening and cuts records from memory, while OutputFile writes
 * through a C stream. ReplacementFile writes to a temporary file that commit renames over the
 * target. Names of uncommitted temporaries sit in one shared set, which an exit hook empties.
 */
#include "files.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "errors.hpp"

namespace suite {

namespace fs = std::filesystem;

namespace {

// Temporary files of replacements not yet committed: removed at any exit.
std::set<std::string>& pending_temps() {
  static std::set<std::string> s;
  return s;
}

// std::exit does not destroy local objects, so after a fatal error this hook, not the
// ReplacementFile destructor, removes the temporaries.
void remove_pending_temps() {
  for (const auto& t : pending_temps()) ::unlink(t.c_str());
  pending_temps().clear();
}

void register_temp(const std::string& name) {
  static bool hooked = false;
  if (!hooked) {
    add_exit_hook(remove_pending_temps);
    hooked = true;
  }
  pending_temps().insert(name);
}

// Reads errno, so call it before anything else can change that value.
std::string os_reason() { return std::strerror(errno); }

}  // namespace

bool file_exists(std::string_view name) {
  std::error_code ec;
  // The error_code form does not throw for a failed lookup; it answers false.
  return fs::exists(fs::path(std::string(name)), ec);
}

bool delete_file(std::string_view name) {
  std::string n(name);
  if (!file_exists(n)) return false;
  if (::unlink(n.c_str()) != 0)
    fatal(Fault::delete_failed, "the file could not be deleted: " + os_reason(), "delete", n);
  return true;
}

// ---------------------------------------------------------- OutputFile

OutputFile OutputFile::create_new(std::string_view name) {
  std::string n(name);
  // O_EXCL makes the existence test and the creation one step, so an existing file is never
  // truncated.
  int fd = ::open(n.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
  if (fd < 0) {
    if (errno == EEXIST)
      fatal(Fault::file_exists, "the output file exists already", "create new file", n);
    fatal(Fault::write_failed, "the file could not be created: " + os_reason(),
          "create new file", n);
  }
  std::FILE* f = ::fdopen(fd, "wb");
  if (f == nullptr) fatal(Fault::write_failed, os_reason(), "create new file", n);
  return OutputFile(f, n);
}

OutputFile::OutputFile(OutputFile&& other) noexcept
    : file_(other.file_), name_(std::move(other.name_)) {
  // Leaves a single owner of the stream; otherwise both destructors would close it.
  other.file_ = nullptr;
}

OutputFile::~OutputFile() {
  // A failed close goes unreported here; call close() to have it checked.
  if (file_ != nullptr) std::fclose(file_);
}

void OutputFile::put_record(std::string_view record, bool) {
  if (file_ == nullptr) fatal(Fault::write_failed, "the file is closed", "write", name_);
  // The stream is buffered, so a full disk may show up only in close(). An empty record writes
  // just the CR LF.
  if (std::fwrite(record.data(), 1, record.size(), file_) != record.size() ||
      std::fwrite("\r\n", 1, 2, file_) != 2)
    fatal(Fault::write_failed, "the record could not be written: " + os_reason(), "write",
          name_);
}

void OutputFile::close() {
  if (file_ == nullptr) return;
  int rc = std::fclose(file_);
  // Cleared before the check because fclose gives up the stream even when it fails.
  file_ = nullptr;
  if (rc != 0) fatal(Fault::write_failed, "the file could not be closed: " + os_reason(),
                     "close", name_);
}

// ----------------------------------------------------- ReplacementFile

namespace {
// The dot goes before the whole target string, so the target must be a bare name. The temporary
// then lies in the same directory, where rename can replace the target in one step.
std::FILE* open_temp(const std::string& target, std::string& temp_name) {
  std::string tmpl = "." + target + ".new-XXXXXX";
  // mkstemp overwrites the X characters in place and needs a writable, null-terminated buffer.
  std::vector<char> buf(tmpl.begin(), tmpl.end());
  buf.push_back('\0');
  int fd = ::mkstemp(buf.data());
  if (fd < 0)
    fatal(Fault::write_failed, "no temporary file for the new contents: " + os_reason(),
          "create new file", target);
  temp_name = buf.data();
  // Registered at once, so a failure in the steps below still gets the file removed.
  register_temp(temp_name);
  // mkstemp makes the file private; the replaced file gets the permissions
  // that creating it anew would give.
  ::mode_t mask = ::umask(0);
  ::umask(mask);
  // A mask of 022 gives 0644, a mask of 077 gives 0600.
  if (::fchmod(fd, 0644 & ~mask) != 0)
    fatal(Fault::write_failed, "the temporary file cannot be prepared: " + os_reason(),
          "create new file", target);
  std::FILE* f = ::fdopen(fd, "wb");
  if (f == nullptr) fatal(Fault::write_failed, os_reason(), "create new file", target);
  return f;
}
}  // namespace

ReplacementFile::ReplacementFile(std::string_view name)
    : OutputFile(nullptr, std::string(name)) {
  // Opened in the body because temp_ does not exist yet while the base class is being built.
  file_ = open_temp(name_, temp_);
}

ReplacementFile::~ReplacementFile() {
  if (!committed_) {
    if (file_ != nullptr) {
      std::fclose(file_);
      file_ = nullptr;
    }
    if (!temp_.empty()) {
      ::unlink(temp_.c_str());
      pending_temps().erase(temp_);
    }
  }
}

void ReplacementFile::commit() {
  if (committed_) return;
  // Closing first writes out the buffered bytes; if that fails, the program ends with the old file
  // untouched.
  OutputFile::close();
  if (::rename(temp_.c_str(), name_.c_str()) != 0)
    fatal(Fault::delete_failed, "the new contents could not replace the file: " + os_reason(),
          "replace", name_);
  pending_temps().erase(temp_);
  committed_ = true;
}

// ----------------------------------------------------------- InputFile

std::optional<InputFile> InputFile::try_open(std::string_view name) {
  std::string n(name);
  std::error_code ec;
  // Directories and other special files count as not openable.
  if (!fs::is_regular_file(fs::path(n), ec)) return std::nullopt;
  std::ifstream in(n, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  return InputFile(n, ss.str());
}

InputFile InputFile::open(std::string_view name) {
  auto f = try_open(name);
  if (!f) fatal(Fault::file_missing, "the required file could not be opened", "open",
                std::string(name));
  return std::move(*f);
}

bool InputFile::get_record(std::string& record) {
  if (pos_ >= bytes_.size()) return false;
  std::size_t lf = bytes_.find('\n', pos_);
  std::size_t end = lf == std::string::npos ? bytes_.size() : lf;
  std::size_t stop = end;
  // Only a CR directly before an LF is dropped. For "A\r\nB" the first call gives "A" and moves
  // pos_ to 3, the second gives "B", the third returns false.
  if (lf != std::string::npos && stop > pos_ && bytes_[stop - 1] == '\r') --stop;
  record.assign(bytes_, pos_, stop - pos_);
  pos_ = lf == std::string::npos ? bytes_.size() : lf + 1;
  return true;
}

}  // namespace suite
