#include "console.hpp"

#include <cstdlib>

#include "errors.hpp"
#include "freeformat.hpp"

namespace suite {

namespace {

// Unicode code points of the code page 437 characters 80h to FFh.
constexpr char32_t CP437_HIGH[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // 88
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 90
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,  // 98
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // A0
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // A8
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // B0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // B8
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // C8
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // D0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // D8
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // E0
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  // E8
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // F0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  // F8
};

Console* g_console = nullptr;

// At every end of the program: the owed line end, then out with it all.
void console_at_exit() {
  console().finish();
  console().flush();
}

}  // namespace

void append_utf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::string cp437_to_utf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (char ch : bytes) {
    auto b = static_cast<unsigned char>(ch);
    if (b < 0x80) out += ch;
    else append_utf8(out, CP437_HIGH[b - 0x80]);
  }
  return out;
}

Console& console() {
  if (g_console == nullptr) {
    // Never destroyed: the exit hooks still use it while the program ends.
    static Console* program_console = new Console(stdin, stdout);
    g_console = program_console;
    add_exit_hook(console_at_exit);
    // A return from main ends the program too.
    std::atexit(run_exit_hooks);
  }
  return *g_console;
}

Console& use_console(Console& c) {
  Console& previous = console();
  g_console = &c;
  return previous;
}

void Console::emit(std::string_view bytes) {
  if (bytes.empty()) return;
  std::string shown = cp437_to_utf8(bytes);
  std::fwrite(shown.data(), 1, shown.size(), out_);
}

void Console::write_raw(std::string_view bytes) {
  if (bytes.empty()) return;
  std::fwrite(bytes.data(), 1, bytes.size(), out_);
}

void Console::flush() { std::fflush(out_); }

void Console::put_record(std::string_view record, bool prompt) {
  if (prompt_open_) {
    // The cursor waits after a prompt: the record goes on from there, its
    // first character shown (an empty record is one blank).
    emit(record.empty() ? std::string_view(" ") : record);
  } else {
    char c = record.empty() ? ' ' : record.front();
    switch (c) {
      case '0':
        emit(line_open_ ? "\r\n\r\n" : "\r\n");
        break;
      case '1':
        emit("\r\n\f\b \r");
        break;
      case '+':
        emit("\r");
        break;
      default:
        if (line_open_) emit("\r\n");
        break;
    }
    if (!record.empty()) emit(record.substr(1));
  }
  line_open_ = true;
  prompt_open_ = prompt;
}

bool Console::get_record(std::string& record) {
  if (line_open_ && !prompt_open_) emit("\r\n");
  prompt_open_ = false;
  flush();
  record.clear();
  bool any = false;
  for (;;) {
    int ch = std::getc(in_);
    if (ch == EOF) break;
    any = true;
    if (ch == '\n') break;
    record += static_cast<char>(ch);
  }
  if (!any)
    fatal(Fault::keyboard_end, "the keyboard gave no more lines where a typed line was needed",
          "read", "keyboard");
  if (!record.empty() && record.back() == '\r') record.pop_back();
  // The terminal ends the typed line itself when the user presses Enter.
  line_open_ = false;
  return true;
}

void Console::finish() {
  if (line_open_) emit("\r\n");
  line_open_ = false;
  prompt_open_ = false;
}

char read_answer() {
  std::string answer(1, ' ');
  read_or_fail(console(), "(A1)", {answer});
  return answer[0];
}

void BEEP() { say("(1X,A1)", {std::int32_t{7}}); }

void WAITEN() {
  say("(/,' Press ENTER to continue ',$)");
  read_free_or_fail(console(), {});
  say("(/)");
}

}  // namespace suite
