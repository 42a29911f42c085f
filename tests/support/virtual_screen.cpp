/*
 * Turns terminal output into a grid of cells that tests can query, and supplies consoles backed by
 * temporary files to produce such output. feed splits the bytes into escape sequences, control
 * bytes and UTF-8 characters; csi and sgr change cursor and colours, and put_char stores
 * characters with the colours then in force. Input cut off in the middle of a sequence waits in
 * pending_ for the next feed. CapturedConsole swaps the console within this process, while
 * run_in_child does so in a forked one, for bodies that may end the process.
 */
#include "virtual_screen.hpp"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace suite::testing {

using suite::append_utf8;

namespace {

// Terminal colour n shows PC palette colour PC_OF_ANSI[n] (the map is its own
// inverse: PC blue 1 is terminal blue 4 and back).
constexpr int PC_OF_ANSI[8] = {0, 4, 2, 6, 1, 5, 3, 7};

std::string hex_byte(unsigned char b) {
  const char* d = "0123456789ABCDEF";
  return std::string("\\x") + d[b >> 4] + d[b & 15];
}

}  // namespace

VirtualScreen::VirtualScreen() { clear_all(); }

// Blanks take the current colours, not the defaults, and the cursor stays where it is.
void VirtualScreen::clear_all() {
  for (auto& row : cells_)
    for (auto& c : row) c = Cell{U' ', fg_, bg_, false};
}

void VirtualScreen::scroll() {
  for (int r = 0; r + 1 < ROWS; ++r)
    for (int c = 0; c < COLS; ++c) cells_[r][c] = cells_[r + 1][c];
  for (int c = 0; c < COLS; ++c) cells_[ROWS - 1][c] = Cell{U' ', fg_, bg_, false};
}

// Moves down without touching the column; on row 25 the contents move up instead and row 1 is
// lost.
void VirtualScreen::line_feed() {
  if (row_ == ROWS) scroll();
  else ++row_;
}

void VirtualScreen::put_char(char32_t ch) {
  // The wrap waits for the next character: the 80th leaves the cursor in column 80, so filling row
  // 25 to its end doesn't scroll the screen.
  if (wrap_pending_) {
    col_ = 1;
    line_feed();
    wrap_pending_ = false;
  }
  cells_[row_ - 1][col_ - 1] = Cell{ch, fg_, bg_, blink_};
  if (col_ == COLS) wrap_pending_ = true;
  else ++col_;
}

void VirtualScreen::sgr(std::string_view params) {
  std::size_t pos = 0;
  // The body runs at least once, and an empty parameter counts as 0, so ESC[m resets the colours
  // just as ESC[0m does. A trailing semicolon also adds a final 0.
  do {
    std::size_t semi = params.find(';', pos);
    std::string_view p = params.substr(pos, semi == std::string_view::npos ? params.npos
                                                                          : semi - pos);
    int n = p.empty() ? 0 : std::stoi(std::string(p));
    if (n == 0) {
      fg_ = 7;
      bg_ = 0;
      blink_ = false;
    } else if (n == 5) {
      blink_ = true;
    } else if (n == 25) {
      blink_ = false;
    } else if (n >= 30 && n <= 37) {
      fg_ = PC_OF_ANSI[n - 30];
    } else if (n == 39) {
      fg_ = 7;
    } else if (n >= 40 && n <= 47) {
      bg_ = PC_OF_ANSI[n - 40];
    } else if (n == 49) {
      bg_ = 0;
    } else if (n >= 90 && n <= 97) {
      // Bright colours occupy 8 to 15: code 94 gives 8 + PC_OF_ANSI[4] = 9.
      fg_ = 8 + PC_OF_ANSI[n - 90];
    } else {
      unknown_.push_back("SGR " + std::string(p));
    }
    pos = semi == std::string_view::npos ? params.size() + 1 : semi + 1;
  } while (pos <= params.size());
}

void VirtualScreen::csi(std::string_view params, char final) {
  if (final == 'm') {
    sgr(params);
    return;
  }
  // Colour changes have returned above and keep a pending wrap; the sequences handled from here on
  // cancel it.
  wrap_pending_ = false;
  if (final == 'H') {
    int r = 1, c = 1;
    // Omitted numbers default to 1 and the rest are clamped: "5" goes to row 5, column 1, and
    // "30;90" to row 25, column 80.
    std::size_t semi = params.find(';');
    std::string a(params.substr(0, semi));
    std::string b = semi == std::string_view::npos ? "" : std::string(params.substr(semi + 1));
    if (!a.empty()) r = std::stoi(a);
    if (!b.empty()) c = std::stoi(b);
    row_ = std::clamp(r, 1, ROWS);
    col_ = std::clamp(c, 1, COLS);
  } else if (final == 'J' && params == "2") {
    clear_all();
  } else if (params == "?25" && final == 'l') {
    cursor_visible_ = false;
  } else if (params == "?25" && final == 'h') {
    cursor_visible_ = true;
  } else {
    unknown_.push_back("CSI " + std::string(params) + final);
  }
}

void VirtualScreen::feed(std::string_view bytes) {
  std::string data = pending_ + std::string(bytes);
  pending_.clear();
  std::size_t i = 0;
  while (i < data.size()) {
    auto b = static_cast<unsigned char>(data[i]);
    if (b == 0x1B) {
      if (i + 1 >= data.size()) {
        pending_ = data.substr(i);
        return;
      }
      if (data[i + 1] != '[') {
        unknown_.push_back("ESC " + hex_byte(static_cast<unsigned char>(data[i + 1])));
        i += 2;
        continue;
      }
      // Bytes 0x20 to 0x3F are collected as parameters and the first byte outside that range is
      // the final one: ESC[2J gives params "2" and final 'J'.
      std::size_t j = i + 2;
      while (j < data.size() && static_cast<unsigned char>(data[j]) >= 0x20 &&
             static_cast<unsigned char>(data[j]) <= 0x3F)
        ++j;
      if (j >= data.size()) {
        pending_ = data.substr(i);
        return;
      }
      csi(std::string_view(data).substr(i + 2, j - i - 2), data[j]);
      i = j + 1;
      continue;
    }
    if (b < 0x20 || b == 0x7F) {
      switch (b) {
        case '\r':
          col_ = 1;
          wrap_pending_ = false;
          break;
        case '\n':
        case '\f':
          // The column is kept, so a new line at the left edge needs a CR as well.
          wrap_pending_ = false;
          line_feed();
          break;
        case '\b':
          wrap_pending_ = false;
          if (col_ > 1) --col_;
          break;
        case '\a':
          ++bells_;
          break;
        default:
          unknown_.push_back("control " + hex_byte(b));
      }
      ++i;
      continue;
    }
    // UTF-8.
    int len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
    // Zero means a byte that can't start a character, such as a stray continuation byte; skipping
    // just that one lets decoding pick up again at the next.
    if (len == 0) {
      unknown_.push_back("invalid UTF-8 " + hex_byte(b));
      ++i;
      continue;
    }
    if (i + len > data.size()) {
      pending_ = data.substr(i);
      return;
    }
    // The mask strips the length bits from the lead byte, then each continuation byte adds six
    // bits: E2 94 80 gives 2, then 148, then 0x2500.
    char32_t c = len == 1 ? b : b & (0x7F >> len);
    bool ok = true;
    for (int k = 1; k < len; ++k) {
      auto cb = static_cast<unsigned char>(data[i + k]);
      if ((cb & 0xC0) != 0x80) ok = false;
      c = (c << 6) | (cb & 0x3F);
    }
    // Only the lead byte is dropped, so the bytes after it are interpreted afresh: C3 41 records
    // C3 and still shows 'A'.
    if (!ok) {
      unknown_.push_back("invalid UTF-8 " + hex_byte(b));
      ++i;
      continue;
    }
    put_char(c);
    i += static_cast<std::size_t>(len);
  }
}

const Cell& VirtualScreen::cell(int row, int col) const {
  if (row < 1 || row > ROWS || col < 1 || col > COLS)
    throw std::out_of_range("virtual screen position outside 25x80");
  return cells_[row - 1][col - 1];
}

std::string VirtualScreen::text(int row, int col, int len) const {
  std::string s;
  // Stops at column 80 when len reaches further; a row outside the screen makes cell throw.
  for (int c = col; c < col + len && c <= COLS; ++c) append_utf8(s, cell(row, c).ch);
  return s;
}

// ------------------------------------------------------ CapturedConsole

CapturedConsole::CapturedConsole(std::string_view typed)
    : in_(std::tmpfile()), out_(std::tmpfile()), console_(in_, out_) {
  if (in_ == nullptr || out_ == nullptr) throw std::runtime_error("tmpfile failed");
  if (!typed.empty()) std::fwrite(typed.data(), 1, typed.size(), in_);
  // Moves back to the start so that the console reads the typed text from its first byte.
  std::rewind(in_);
  previous_ = &use_console(console_);
}

CapturedConsole::~CapturedConsole() {
  // The earlier console goes back in place before the files under this one are closed.
  use_console(*previous_);
  std::fclose(in_);
  std::fclose(out_);
}

std::string CapturedConsole::output() {
  // Buffered output must reach the file first, since its position is then taken as the length.
  // Each call returns everything since construction.
  console_.flush();
  long end = std::ftell(out_);
  std::string s(static_cast<std::size_t>(end), '\0');
  std::rewind(out_);
  std::size_t got = std::fread(s.data(), 1, s.size(), out_);
  s.resize(got);
  // Returning to the end lets later writes append, and C stdio requires a reposition between
  // reading and writing.
  std::fseek(out_, 0, SEEK_END);
  return s;
}

// ------------------------------------------------------------ run_in_child

namespace {
std::string read_all(std::FILE* f) {
  std::string s;
  std::rewind(f);
  char buf[4096];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) s.append(buf, n);
  return s;
}
}  // namespace

ChildRun run_in_child(const std::function<void()>& body, std::string_view typed) {
  std::FILE* in = std::tmpfile();
  std::FILE* out = std::tmpfile();
  std::FILE* err = std::tmpfile();
  if (in == nullptr || out == nullptr || err == nullptr)
    throw std::runtime_error("tmpfile failed");
  if (!typed.empty()) std::fwrite(typed.data(), 1, typed.size(), in);
  std::rewind(in);
  // Text still buffered here would be copied by fork and written a second time when the child
  // exits.
  std::fflush(stdout);
  std::fflush(stderr);
  pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    ::dup2(::fileno(err), 2);
    // Being static, the console outlives body and is destroyed by std::exit, which skips automatic
    // objects.
    static Console child_console(in, out);
    use_console(child_console);
    body();
    std::exit(0);
  }
  int wstatus = 0;
  ::waitpid(pid, &wstatus, 0);
  ChildRun r;
  // Without WUNTRACED, waitpid reports only an exit or a death by signal, so the other branch can
  // use WTERMSIG directly.
  r.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
  // The child shares these file offsets and has moved them by writing, hence the rewind in
  // read_all.
  r.out = read_all(out);
  r.err = read_all(err);
  std::fclose(in);
  std::fclose(out);
  std::fclose(err);
  return r;
}

}  // namespace suite::testing
