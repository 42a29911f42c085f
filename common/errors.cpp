#include "errors.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

#include "screen.hpp"

namespace suite {

namespace {
std::string g_program = "PROGRAM";
std::vector<ExitHook>& hooks() {
  static std::vector<ExitHook> h;
  return h;
}
bool g_fatal = false;

const char* fault_text(Fault f) {
  switch (f) {
    case Fault::file_missing: return "file not found";
    case Fault::file_exists: return "file already exists";
    case Fault::end_of_file: return "end of file";
    case Fault::malformed: return "malformed number";
    case Fault::index_range: return "index out of bounds";
    case Fault::overflow: return "integer overflow";
    case Fault::grid_dims: return "grid dimensions out of range";
    case Fault::write_failed: return "write failed";
    case Fault::delete_failed: return "delete failed";
    case Fault::capacity: return "capacity exceeded";
    case Fault::bad_input: return "invalid input";
    case Fault::keyboard_end: return "end of keyboard input";
  }
  return "error";
}

// A program started with standard input, output or error closed would hand
// that descriptor to the first file it opens, and its console text or fatal
// report would land in that file. /dev/null takes each closed one first; it
// stands for the console, so it stays open in a started program too.
void fill_closed_standard_streams() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    // The descriptors below fd are open, so fd is the lowest free one.
    if (open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY) == fd) continue;
    fatal(Fault::file_missing, "a closed standard stream cannot be put on /dev/null",
          "start", "/dev/null");
  }
}
// Outside text for the report: without the control bytes that screen text
// drops, and without the C1 controls (80h to 9Fh). Screen text shows those
// as characters of code page 437, but the report passes its bytes on as they
// are, and a terminal takes 9Bh, raw or in its UTF-8 form C2h 9Bh, for the
// start of a control sequence as it takes ESC [. The other bytes of a UTF-8
// name stay.
std::string report_text(std::string_view text) {
  const std::string s = screen::strip_controls(text);
  std::string out;
  out.reserve(s.size());
  int continuing = 0;  // continuation bytes still owed to a UTF-8 lead byte
  for (std::size_t i = 0; i < s.size(); ++i) {
    const auto b = static_cast<unsigned char>(s[i]);
    const bool c1 = b >= 0x80 && b <= 0x9F;
    if (b >= 0x80 && b <= 0xBF && continuing > 0) {
      --continuing;
    } else if (c1) {
      continue;
    } else if (b == 0xC2 && i + 1 < s.size() &&
               static_cast<unsigned char>(s[i + 1]) >= 0x80 &&
               static_cast<unsigned char>(s[i + 1]) <= 0x9F) {
      ++i;
      continue;
    } else {
      continuing = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
    }
    out += s[i];
  }
  return out;
}

}  // namespace

void set_program_name(std::string_view name) {
  g_program = std::string(name);
  fill_closed_standard_streams();
}
std::string_view program_name() { return g_program; }

void add_exit_hook(ExitHook hook) { hooks().push_back(hook); }

bool ending_by_fatal_error() { return g_fatal; }

// A fatal error inside a hook (an output that cannot be completed at a
// normal end) comes back here: the hooks not finished yet run for that end,
// the interrupted one first, so that it settles what it had left as at a
// fatal error. A hook that fails again is not entered a third time.
void run_exit_hooks() {
  static int depth = 0;
  if (depth == 2) return;
  ++depth;
  std::vector<ExitHook>& h = hooks();
  while (!h.empty()) {
    const ExitHook hook = h.back();
    hook();
    const auto done = std::find(h.rbegin(), h.rend(), hook);
    if (done != h.rend()) h.erase(std::next(done).base());
  }
  std::fflush(stdout);
  --depth;
}

void fatal(Fault number, std::string_view text, std::string_view operation,
           std::string_view file) {
  g_fatal = true;
  run_exit_hooks();
  // Text, operation and file may carry what was typed or read from a file:
  // their control bytes are dropped, so that the report cannot send control
  // sequences to the terminal.
  std::string msg = g_program + ": fatal error " +
                    std::to_string(static_cast<int>(number)) + " (" +
                    fault_text(number) + "): " + report_text(text);
  if (!operation.empty()) msg += "; operation: " + report_text(operation);
  if (!file.empty()) msg += "; file: " + report_text(file);
  msg += "\n";
  std::fputs(msg.c_str(), stderr);
  std::fflush(stderr);
  // The exit hooks have settled every open output (common/files.cpp).
  std::exit(1);
}

void fatal_check(Fault number, std::string_view what,
                 const std::source_location& where) {
  std::string op = std::string("check at ") + where.file_name() + ":" +
                   std::to_string(where.line());
  fatal(number, what, op);
}

void end_program(int status) {
  run_exit_hooks();
  std::exit(status);
}

}  // namespace suite
