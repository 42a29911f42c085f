#include "files.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "errors.hpp"

namespace suite {

namespace fs = std::filesystem;

// One output being written: its descriptor, the records not yet written and
// how it gets its name.
namespace detail {
struct PendingFile {
  std::string target;        // the name the file gets when it is complete
  bool replacement = false;  // renamed over an existing file
  bool keep = false;         // named also at a fatal error of the program's own
  bool open = true;
  int fd = -1;
  std::string temp;  // the hidden name, while there is one
  int slot = -1;     // its entry in the signal-safe table
  std::string buffer;
};
}  // namespace detail

using detail::PendingFile;

namespace {

// Records go to the file in writes of about this size.
constexpr std::size_t BUFFER_SIZE = 64 * 1024;

// Reads errno, so call it before anything else can change that value.
std::string os_reason() { return std::strerror(errno); }

bool g_unnamed_files = true;

// ------------------------------------------- hidden temporary names
//
// The hidden names that exist at this moment, in a table that a signal
// handler can read: fixed slots, set and cleared with the signals blocked.

constexpr int MAX_TEMPS = 16;
constexpr std::size_t TEMP_NAME_SIZE = 256;
struct TempSlot {
  volatile std::sig_atomic_t used;
  char name[TEMP_NAME_SIZE];
};
TempSlot g_temps[MAX_TEMPS];

constexpr int CLEANED_SIGNALS[] = {SIGINT, SIGTERM, SIGHUP};

extern "C" void remove_temps_and_die(int sig) {
  for (TempSlot& slot : g_temps)
    if (slot.used) ::unlink(slot.name);
  struct sigaction dfl {};
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  ::sigaction(sig, &dfl, nullptr);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, sig);
  ::sigprocmask(SIG_UNBLOCK, &set, nullptr);
  ::raise(sig);
}

void install_signal_handlers() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  for (int sig : CLEANED_SIGNALS) {
    struct sigaction old {};
    if (::sigaction(sig, nullptr, &old) != 0) continue;
    // A signal ignored from the start (nohup) stays ignored.
    if (!(old.sa_flags & SA_SIGINFO) && old.sa_handler == SIG_IGN) continue;
    struct sigaction act {};
    act.sa_handler = remove_temps_and_die;
    sigemptyset(&act.sa_mask);
    for (int s : CLEANED_SIGNALS) sigaddset(&act.sa_mask, s);
    act.sa_flags = SA_RESTART;
    ::sigaction(sig, &act, nullptr);
  }
}

// Blocks the cleaned signals while a hidden name and its table entry change
// together.
class SignalsHeld {
 public:
  SignalsHeld() {
    sigset_t set;
    sigemptyset(&set);
    for (int sig : CLEANED_SIGNALS) sigaddset(&set, sig);
    ::sigprocmask(SIG_BLOCK, &set, &old_);
  }
  ~SignalsHeld() { ::sigprocmask(SIG_SETMASK, &old_, nullptr); }
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  sigset_t old_;
};

// ------------------------------------------------- open outputs

std::vector<PendingFile*>& open_files() {
  static std::vector<PendingFile*> files;
  return files;
}

void forget(PendingFile* p) {
  auto& files = open_files();
  files.erase(std::remove(files.begin(), files.end(), p), files.end());
}

// Enters a hidden name into the table (signals held by the caller); false
// when the table is full.
bool note_temp(PendingFile& p, const std::string& temp) {
  install_signal_handlers();
  p.temp = temp;
  for (int i = 0; i < MAX_TEMPS; ++i) {
    if (g_temps[i].used) continue;
    std::memcpy(g_temps[i].name, temp.c_str(), temp.size() + 1);
    g_temps[i].used = 1;
    p.slot = i;
    return true;
  }
  return false;
}

// Removes the hidden name, if there is one, from the directory and the table.
void drop_temp(PendingFile& p, bool unlink_it) {
  if (p.temp.empty()) return;
  SignalsHeld held;
  if (unlink_it) ::unlink(p.temp.c_str());
  if (p.slot >= 0) g_temps[p.slot].used = 0;
  p.slot = -1;
  p.temp.clear();
}

// Closes the file without giving it a name.
void discard(PendingFile& p) {
  if (!p.open) return;
  p.open = false;
  if (p.fd >= 0) ::close(p.fd);
  p.fd = -1;
  drop_temp(p, true);
  p.buffer.clear();
  p.buffer.shrink_to_fit();
  forget(&p);
}

void discard_all() {
  while (!open_files().empty()) discard(*open_files().front());
}

// A write, close or rename refused by the operating system: no output gets
// its name, and the program ends with the report.
[[noreturn]] void file_failure(Fault number, const std::string& text,
                               std::string_view operation, const std::string& name) {
  discard_all();
  fatal(number, text, operation, name);
}

void files_at_exit();

void track(PendingFile* p) {
  static bool hooked = false;
  if (!hooked) {
    add_exit_hook(files_at_exit);
    hooked = true;
  }
  open_files().push_back(p);
}

// ------------------------------------------------------ creating

std::string proc_path(int fd) { return "/proc/self/fd/" + std::to_string(fd); }

// /proc/self/fd shows the descriptor, so linkat can name the unnamed file.
bool proc_shows(int fd) {
  struct stat by_fd {}, by_proc {};
  return ::fstat(fd, &by_fd) == 0 && ::stat(proc_path(fd).c_str(), &by_proc) == 0 &&
         by_fd.st_dev == by_proc.st_dev && by_fd.st_ino == by_proc.st_ino;
}

// An unnamed file in the working directory; -1 where the file system or
// /proc does not allow it. Any other refusal is fatal.
int open_unnamed(const std::string& target) {
  if (!g_unnamed_files) return -1;
  const int fd = ::open(".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0644);
  if (fd < 0) {
    if (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL || errno == ENOENT)
      return -1;
    file_failure(Fault::write_failed, "the file could not be created: " + os_reason(),
                 "create new file", target);
  }
  if (!proc_shows(fd)) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// The hidden name "." NAME ".new-" and six letters or digits.
std::string hidden_name(const std::string& target) {
  static const char LETTERS[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  unsigned char bytes[6] = {};
  if (::getrandom(bytes, sizeof bytes, 0) != static_cast<ssize_t>(sizeof bytes)) {
    static unsigned counter = 0;
    const unsigned seed = static_cast<unsigned>(::getpid()) * 7919u + ++counter;
    for (std::size_t i = 0; i < sizeof bytes; ++i)
      bytes[i] = static_cast<unsigned char>(seed >> (i * 5));
  }
  std::string name = "." + target + ".new-";
  for (unsigned char b : bytes) name += LETTERS[b % (sizeof LETTERS - 1)];
  return name;
}

// Where there are no unnamed files: a new file under a hidden name, with the
// permissions that creating the file itself would give.
void open_hidden(PendingFile& p) {
  if (p.target.size() + 13 >= TEMP_NAME_SIZE)
    fatal(Fault::capacity, "the name is too long for a temporary file", "create new file",
          p.target);
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string temp = hidden_name(p.target);
    SignalsHeld held;
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      file_failure(Fault::write_failed,
                   "no temporary file for the new contents: " + os_reason(),
                   "create new file", p.target);
    }
    p.fd = fd;
    if (!note_temp(p, temp)) {
      discard(p);
      fatal(Fault::capacity, "too many files are being written at once",
            "create new file", p.target);
    }
    return;
  }
  file_failure(Fault::write_failed, "no free name for a temporary file", "create new file",
               p.target);
}

// A replacement killed between naming its new contents and the rename
// leaves them under a hidden name beside the old file, which it kept. The
// next replacement of that file removes such leftovers first.
void remove_leftover_hidden_names(const std::string& target) {
  const std::string prefix = "." + target + ".new-";
  DIR* dir = ::opendir(".");
  if (dir == nullptr) return;
  std::vector<std::string> leftovers;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (name.size() == prefix.size() + 6 && name.starts_with(prefix) &&
        std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                    [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }))
      leftovers.emplace_back(name);
  }
  ::closedir(dir);
  for (const std::string& name : leftovers) ::unlink(name.c_str());
}

PendingFile* open_pending(const std::string& target, bool replacement) {
  auto* p = new PendingFile;
  p->target = target;
  p->replacement = replacement;
  p->buffer.reserve(BUFFER_SIZE);
  p->fd = open_unnamed(target);
  track(p);
  if (p->fd < 0) open_hidden(*p);
  return p;
}

// ---------------------------------------------------- completing

bool write_all(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) {
      errno = EIO;
      return false;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

void flush(PendingFile& p) {
  if (p.buffer.empty()) return;
  if (!write_all(p.fd, p.buffer.data(), p.buffer.size()))
    file_failure(Fault::write_failed, "the record could not be written: " + os_reason(),
                 "write", p.target);
  p.buffer.clear();
}

// The close checked while the file has no name yet. An unnamed file keeps
// its descriptor for linkat: the close of a duplicate reports what its own
// close would.
bool close_checked(PendingFile& p) {
  if (p.temp.empty()) {
    const int dup = ::fcntl(p.fd, F_DUPFD_CLOEXEC, 0);
    return dup >= 0 && ::close(dup) == 0;
  }
  const int rc = ::close(p.fd);
  p.fd = -1;
  return rc == 0;
}

// Everything written, on the disk when asked, and the close checked.
void finish_writing(PendingFile& p, bool sync) {
  flush(p);
  if (sync && ::fdatasync(p.fd) != 0)
    file_failure(Fault::write_failed, "the file could not be put on the disk: " + os_reason(),
                 "close", p.target);
  if (!close_checked(p))
    file_failure(Fault::write_failed, "the file could not be closed: " + os_reason(), "close",
                 p.target);
}

// The directory entry on the disk too.
void sync_directory(const std::string& target) {
  const int dir = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return;
  const int rc = ::fsync(dir);
  const int err = errno;
  ::close(dir);
  errno = err;
  if (rc != 0 && errno != EINVAL && errno != EROFS)
    file_failure(Fault::write_failed, "the name could not be put on the disk: " + os_reason(),
                 "close", target);
}

// Gives a complete new file its name. False, with errno, when that fails;
// EEXIST: the name has appeared meanwhile, and what it names stays.
bool link_name(PendingFile& p) {
  if (p.temp.empty())
    return ::linkat(AT_FDCWD, proc_path(p.fd).c_str(), AT_FDCWD, p.target.c_str(),
                    AT_SYMLINK_FOLLOW) == 0;
  SignalsHeld held;
  if (::renameat2(AT_FDCWD, p.temp.c_str(), AT_FDCWD, p.target.c_str(), RENAME_NOREPLACE) ==
      0) {
    drop_temp(p, false);
    return true;
  }
  if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) return false;
  // Without a rename that keeps an existing name: a second link, which
  // fails on an existing name, and where there are no links a test.
  if (::link(p.temp.c_str(), p.target.c_str()) == 0) {
    drop_temp(p, true);
    return true;
  }
  if (errno != EPERM && errno != EOPNOTSUPP) return false;
  struct stat st {};
  if (::lstat(p.target.c_str(), &st) == 0) {
    errno = EEXIST;
    return false;
  }
  if (::rename(p.temp.c_str(), p.target.c_str()) != 0) return false;
  drop_temp(p, false);
  return true;
}

void name_new(PendingFile& p) {
  if (!link_name(p)) {
    if (errno == EEXIST) {
      discard(p);
      fatal(Fault::file_exists, "the output file exists already", "create new file",
            p.target);
    }
    file_failure(Fault::write_failed, "the file could not be given its name: " + os_reason(),
                 "close", p.target);
  }
  if (p.fd < 0) return;
  const int rc = ::close(p.fd);
  p.fd = -1;
  if (rc != 0) {
    ::unlink(p.target.c_str());
    file_failure(Fault::write_failed, "the file could not be closed: " + os_reason(), "close",
                 p.target);
  }
}

// Puts a replacement, already on the disk, in place of the old file. No
// call names a file over an existing one, so the unnamed file first gets a
// hidden name, which the rename then moves; the signals wait meanwhile, and
// only a SIGKILL between the two calls leaves the hidden name behind.
void replace_old(PendingFile& p) {
  SignalsHeld held;
  const bool unnamed = p.temp.empty();
  for (int attempt = 0; unnamed; ++attempt) {
    const std::string temp = hidden_name(p.target);
    if (::linkat(AT_FDCWD, proc_path(p.fd).c_str(), AT_FDCWD, temp.c_str(),
                 AT_SYMLINK_FOLLOW) == 0) {
      note_temp(p, temp);  // renamed at once, also when the table is full
      break;
    }
    if (errno != EEXIST || attempt >= 100)
      file_failure(Fault::write_failed,
                   "the new contents could not be given a name: " + os_reason(), "replace",
                   p.target);
  }
  if (::rename(p.temp.c_str(), p.target.c_str()) != 0)
    file_failure(Fault::delete_failed,
                 "the new contents could not replace the file: " + os_reason(), "replace",
                 p.target);
  drop_temp(p, false);
  if (unnamed) {
    // Its data are on the disk and a close of a duplicate has been checked:
    // this close reports nothing more.
    ::close(p.fd);
    p.fd = -1;
  }
}

// Completes the file and gives it its name; fatal on any failure.
void complete(PendingFile& p, bool sync) {
  if (!p.open) return;
  sync = sync || p.replacement;
  finish_writing(p, sync);
  if (p.replacement)
    replace_old(p);
  else
    name_new(p);
  p.open = false;
  forget(&p);
  if (sync && !p.replacement) sync_directory(p.target);
}

// At a fatal error: the complete records of a kept file get its name if
// nothing fails on the way; otherwise the file is discarded in silence (the
// report of the fatal error follows).
void complete_quietly(PendingFile& p) {
  if (write_all(p.fd, p.buffer.data(), p.buffer.size()) && close_checked(p)) link_name(p);
  discard(p);
}

// At the end of the program: the outputs still open are named at a normal
// end, discarded at a fatal error except those kept (after a failed write
// none is open any more); a replacement never committed leaves the old file.
void files_at_exit() {
  const bool fatal_end = ending_by_fatal_error();
  while (!open_files().empty()) {
    PendingFile& p = *open_files().front();
    if (p.replacement || (fatal_end && !p.keep))
      discard(p);
    else if (fatal_end)
      complete_quietly(p);
    else
      complete(p, false);
  }
}

}  // namespace

void use_unnamed_files(bool on) { g_unnamed_files = on; }

bool file_exists(std::string_view name) {
  std::error_code ec;
  // The error_code form does not throw for a failed lookup; it answers false.
  return fs::exists(fs::path(std::string(name)), ec);
}

bool delete_file(std::string_view name) {
  std::string n(name);
  if (!file_exists(n)) return false;
  if (::unlink(n.c_str()) != 0)
    file_failure(Fault::delete_failed, "the file could not be deleted: " + os_reason(),
                 "delete", n);
  return true;
}

// ---------------------------------------------------------- OutputFile

OutputFile OutputFile::create_new(std::string_view name) {
  std::string n(name);
  struct stat st {};
  if (::lstat(n.c_str(), &st) == 0)
    fatal(Fault::file_exists, "the output file exists already", "create new file", n);
  if (errno != ENOENT)
    file_failure(Fault::write_failed, "the file could not be created: " + os_reason(),
                 "create new file", n);
  return OutputFile(open_pending(n, false), n);
}

OutputFile::OutputFile(OutputFile&& other) noexcept
    : file_(other.file_), name_(std::move(other.name_)) {
  // Leaves a single owner of the stream; otherwise both destructors would close it.
  other.file_ = nullptr;
}

OutputFile::~OutputFile() {
  if (file_ == nullptr) return;
  complete(*file_, false);
  delete file_;
}

void OutputFile::put_record(std::string_view record, bool) {
  if (file_ == nullptr || !file_->open)
    fatal(Fault::write_failed, "the file is closed", "write", name_);
  std::string& buffer = file_->buffer;
  buffer.append(record);
  buffer.append("\r\n");
  if (buffer.size() >= BUFFER_SIZE) flush(*file_);
}

void OutputFile::close() {
  if (file_ == nullptr) return;
  complete(*file_, false);
  delete file_;
  file_ = nullptr;
}

void OutputFile::close_synced() {
  if (file_ == nullptr) return;
  complete(*file_, true);
  delete file_;
  file_ = nullptr;
}

void OutputFile::keep_records_on_fatal_error() {
  if (file_ != nullptr) file_->keep = true;
}

// ----------------------------------------------------- ReplacementFile

ReplacementFile::ReplacementFile(std::string_view name)
    : OutputFile(nullptr, std::string(name)) {
  remove_leftover_hidden_names(name_);
  file_ = open_pending(name_, true);
}

ReplacementFile::~ReplacementFile() {
  if (file_ == nullptr) return;
  discard(*file_);
  delete file_;
  file_ = nullptr;
}

void ReplacementFile::commit() { close(); }

// ----------------------------------------------------------- InputFile

std::optional<InputFile> InputFile::try_open(std::string_view name) {
  std::string n(name);
  // Not blocking on a FIFO in the file's place; only a regular file is read.
  const int fd = ::open(n.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return std::nullopt;
  }
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(st.st_size));
  char chunk[BUFFER_SIZE / 4];
  for (;;) {
    const ssize_t got = ::read(fd, chunk, sizeof chunk);
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      const std::string reason = os_reason();
      ::close(fd);
      fatal(Fault::file_missing, "the file could not be read: " + reason, "read", n);
    }
    bytes.append(chunk, static_cast<std::size_t>(got));
  }
  ::close(fd);
  return InputFile(n, std::move(bytes));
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
