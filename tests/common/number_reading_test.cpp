// The number reading of the record reader against the plain reading, over
// millions of random field texts in the widths and decimals the programs
// read.
//
// The reader scans a field once without copying it and computes a real from
// its digits in one float operation where both factors are exact, handing
// the rest to std::from_chars; the plain reading copies the field without
// its blanks and hands every real to std::from_chars. A slip shows as a
// different value (one unit in the last place, a lost sign of zero), a
// malformed field taken for a number or the reverse, so the texts are drawn
// where those happen: the fields the programs write, short and long digit
// strings near the ends of the short computation, halfway points between
// two floats written out in full, every exponent form, and fields with
// blanks, tabs, commas and stray characters anywhere.
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "record_list.hpp"
#include "records.hpp"

namespace {

using suite::ReadStatus;

#if defined(__SANITIZE_ADDRESS__)
constexpr int scale_down = 10;
#else
constexpr int scale_down = 1;
#endif

// The numeric items of the programs' read layouts, the other widths of the
// layouts they write, and free format (d = 0, any length).
struct Item {
  char kind;  // 'I', 'F' or 'E'
  int w;
  int d;
};
const Item read_items[] = {
    {'I', 1, 0},  {'I', 2, 0},  {'I', 3, 0},  {'I', 4, 0},  {'I', 5, 0},
    {'F', 6, 2},  {'E', 8, 2},  {'E', 10, 4}, {'E', 11, 4}, {'E', 12, 4},
    {'F', 5, 1},  {'F', 7, 2},  {'F', 10, 2}, {'F', 10, 3}, {'E', 15, 6},
    {'F', 24, 0}, {'E', 40, 0},
};

class Texts {
 public:
  explicit Texts(std::uint32_t seed) : rng_(seed) {}

  int below(int n) { return static_cast<int>(rng_() % static_cast<std::uint32_t>(n)); }
  bool chance(int percent) { return below(100) < percent; }

  // A field text for an item of width w, in turns.
  std::string field(const Item& it) {
    std::string t;
    switch (turn_++ % 7) {
      case 0:
        t = written(it);
        break;
      case 1:
        t = composed(false);
        break;
      case 2:
        t = composed(true);
        break;
      case 3:
        t = halfway();
        break;
      case 4:
        t = near_the_limits();
        break;
      case 5:
        t = stray(it.w);
        break;
      case 6:
        t = spread(written(it));
        break;
    }
    return fitted(t, it.w);
  }

 private:
  std::string digits(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += static_cast<char>('0' + below(10));
    return s;
  }

  float random_float() {
    switch (below(3)) {
      case 0:
        return std::bit_cast<float>(static_cast<std::uint32_t>(rng_()));
      case 1:  // the magnitudes of the suite's fields
        return std::ldexp(static_cast<float>(rng_() % (1u << 24)), below(40) - 34) *
               (chance(50) ? -1.0f : 1.0f);
      default:
        return static_cast<float>(below(20001) - 10000) / 100.0f;
    }
  }

  // As a program writes it, in the item's own layout or another one.
  std::string written(const Item& it) {
    const float v = random_float();
    if (it.kind == 'I' || chance(20))
      return suite::format_integer(static_cast<std::int32_t>(rng_()) >> below(32), it.w);
    const int w = chance(70) ? it.w : 6 + below(10);
    const int d = chance(70) ? it.d : below(7);
    return chance(50) ? suite::format_exponent(v, w, d) : suite::format_fixed(v, w, d);
  }

  // Sign, digits, point and exponent, each present or not; malformed adds
  // a second point, a lone sign, an empty or long exponent and the like.
  std::string composed(bool malformed) {
    std::string t;
    if (chance(30)) t += chance(50) ? '-' : '+';
    const int before = below(chance(80) ? 9 : 22);
    t += chance(30) ? std::string(static_cast<std::size_t>(below(4)), '0') : "";
    t += digits(before);
    if (chance(60)) {
      t += '.';
      t += digits(below(chance(80) ? 9 : 22));
    }
    if (chance(50)) {
      static const char* const marks[] = {"E", "e", "D", "d", "E+", "E-", "D-", "+", "-"};
      t += marks[below(9)];
      t += digits(below(chance(90) ? 4 : 9));
    }
    if (malformed) {
      static const char* const bad[] = {".", "+", "-", "E", "x", ".5", "E5", "1.2.", "--",
                                        "+-", "E+", "Q"};
      const std::string b = bad[below(12)];
      t.insert(static_cast<std::size_t>(below(static_cast<int>(t.size()) + 1)), b);
    }
    return t;
  }

  // The exact midpoint between a float and the next, cut at some digit and
  // nudged by one there: the cases where a rounding slip shows.
  std::string halfway() {
    const float a = std::fabs(random_float());
    if (!std::isfinite(a) || a == std::numeric_limits<float>::max()) return "1";
    const double b = static_cast<double>(std::nextafter(a, std::numeric_limits<float>::infinity()));
    const double mid = (static_cast<double>(a) + b) / 2;  // exact in a double
    char buf[900];
    const int keep = 1 + below(30);
    auto res = std::to_chars(buf, buf + sizeof buf, mid, std::chars_format::scientific, keep);
    std::string t(buf, res.ptr);
    if (chance(50)) {
      // One more or less at the last digit kept, carries aside.
      const std::size_t e = t.find('e');
      char& last = t[e - 1];
      if (last != '.') last = static_cast<char>(chance(50) ? (last < '9' ? last + 1 : last)
                                                           : (last > '0' ? last - 1 : last));
    }
    if (chance(50)) t.erase(t.find('.'), 1);  // no point: d decimals count
    return t;
  }

  // Around 2^24 digits, 10^10 and 10^-10, the end of the floats, the
  // subnormals and zero.
  std::string near_the_limits() {
    static const char* const texts[] = {
        "16777216", "16777217", "16777215", "167772161", "33554432", "33554433",
        "10000000000", "1E10", "1E11", "1E-10", "1E-11", "12345678E-10", "123E-12",
        "3.4028235E38", "3.4028236E38", "3.40282357E38", "1E39", "-3.4028235E+38",
        "1.17549435E-38", "1.4E-45", "7E-46", "7.1E-46", "7.006492E-46", "1E-46", "0E99",
        "-0", "-.000", "0000000000000000000000001", "9999999999999999999", "99999999999999999999",
        "18446744073709551615", "18446744073709551616", "1.0000000596046448", ".99999997",
        "2147483647", "2147483648", "-2147483648", "-2147483649", "1E999999", "1E-999999",
        "1E0000001",
    };
    std::string t = texts[below(sizeof texts / sizeof texts[0])];
    if (chance(30)) t.insert(0, chance(50) ? "-" : "+");
    return t;
  }

  // Characters of every kind a field may hold.
  std::string stray(int w) {
    static const char alphabet[] = " \t0123456789+-.EeDd,xQ";
    std::string t;
    const int n = below(w + 3);
    for (int i = 0; i < n; ++i) t += alphabet[below(sizeof alphabet - 1)];
    return t;
  }

  // Blanks and tabs between the characters, a comma now and then.
  std::string spread(std::string t) {
    const int n = below(4);
    for (int i = 0; i < n; ++i)
      t.insert(static_cast<std::size_t>(below(static_cast<int>(t.size()) + 1)),
               chance(80) ? " " : chance(50) ? "\t" : ",");
    return t;
  }

  // Right-justified in w columns, or left as it is: the reader cuts the
  // record, so a longer text is the start of the next field.
  std::string fitted(std::string t, int w) {
    if (chance(20)) return t;
    if (static_cast<int>(t.size()) < w)
      t.insert(0, static_cast<std::size_t>(w - static_cast<int>(t.size())), ' ');
    return t;
  }

  std::mt19937 rng_;
  unsigned turn_ = 0;
};

std::string shown(std::string_view s) {
  std::string r = "«";
  for (char c : s) r += c == '\t' ? std::string("\\t") : std::string(1, c);
  return r + "»";
}

const char* status_name(ReadStatus s) {
  return s == ReadStatus::ok ? "ok" : s == ReadStatus::malformed ? "malformed" : "end of file";
}

// One field: the same status, and on success the same value bit for bit (a
// malformed field leaves the target as it was).
bool same_reading(const Item& it, std::string_view field, int& failures) {
  if (it.kind == 'I') {
    std::int32_t got = -77, want = -77;
    const ReadStatus gs = suite::parse_integer_field(field, got);
    const ReadStatus ws = suite::detail::parse_integer_field_plain(field, want);
    if (gs == ws && got == want) return true;
    ++failures;
    ADD_FAILURE() << "I" << it.w << " " << shown(field) << ": got " << status_name(gs) << " "
                  << got << ", want " << status_name(ws) << " " << want;
    return false;
  }
  float got = -77.0f, want = -77.0f;
  const ReadStatus gs = suite::parse_real_field(field, it.d, got);
  const ReadStatus ws = suite::detail::parse_real_field_plain(field, it.d, want);
  if (gs == ws && std::bit_cast<std::uint32_t>(got) == std::bit_cast<std::uint32_t>(want))
    return true;
  ++failures;
  ADD_FAILURE() << it.kind << it.w << "." << it.d << " " << shown(field) << ": got "
                << status_name(gs) << " " << got << " (0x" << std::hex
                << std::bit_cast<std::uint32_t>(got) << "), want " << status_name(ws) << " "
                << want << " (0x" << std::bit_cast<std::uint32_t>(want) << std::dec << ")";
  return false;
}

// Each text as an integer field and as a real field with every number of
// decimals the items use.
TEST(NumberReading, FieldsReadAsThePlainReadingDoes) {
  Texts texts(7007u);
  const int rounds = 1'000'000 / scale_down;
  int failures = 0;
  for (int i = 0; i < rounds && failures < 10; ++i) {
    const Item& it = read_items[static_cast<std::size_t>(i) % std::size(read_items)];
    const std::string t = texts.field(it);
    same_reading(it, t, failures);
    for (const Item& other : {Item{'I', 0, 0}, Item{'F', 0, 0}, Item{'F', 0, 2},
                              Item{'E', 0, 4}, Item{'E', 0, 9}})
      same_reading(other, t, failures);
  }
}

// Every digit string up to six digits with the point anywhere and every
// exponent from -12 to 12: the whole range of the short computation and
// its edges, each both ways.
TEST(NumberReading, ShortNumbersAndEveryExponent) {
  int failures = 0;
  std::mt19937 rng(8008u);
  const int rounds = 300'000 / scale_down;
  for (int i = 0; i < rounds && failures < 10; ++i) {
    const int n = 1 + static_cast<int>(rng() % 9);
    std::string t;
    for (int k = 0; k < n; ++k) t += static_cast<char>('0' + rng() % 10);
    const int at = static_cast<int>(rng() % static_cast<unsigned>(n + 2));
    if (at <= n) t.insert(static_cast<std::size_t>(at), ".");
    t += "E" + std::to_string(static_cast<int>(rng() % 25) - 12);
    if (rng() % 2) t.insert(0, "-");
    same_reading({'E', 0, static_cast<int>(rng() % 8)}, t, failures);
  }
}

// The field a record gives an item: the next w characters, fewer when the
// record ends first, up to a comma that is passed over.
std::string_view cut(std::string_view rec, std::size_t& pos, int w) {
  const std::size_t start = pos;
  std::size_t n = 0;
  while (n < static_cast<std::size_t>(w) && pos < rec.size()) {
    ++n;
    if (rec[pos++] == ',') return rec.substr(start, n - 1);
  }
  return rec.substr(start, n);
}

// The read layouts of the programs, whole records at a time: the cutting of
// the fields, commas and short records included, then the plain reading.
TEST(NumberReading, RecordsReadAsThePlainReadingDoes) {
  struct Layout {
    const char* text;
    std::vector<Item> items;
  };
  auto times = [](int n, Item it) { return std::vector<Item>(static_cast<std::size_t>(n), it); };
  const std::vector<Layout> layouts = {
      {"(80I1)", times(80, {'I', 1, 0})},
      {"(10E10.4)", times(10, {'E', 10, 4})},
      {"(10E8.2)", times(10, {'E', 8, 2})},
      {"(4I3)", times(4, {'I', 3, 0})},
      {"(I2)", {{'I', 2, 0}}},
      {"(E12.4)", {{'E', 12, 4}}},
      {"(4F6.2,I2)", {{'F', 6, 2}, {'F', 6, 2}, {'F', 6, 2}, {'F', 6, 2}, {'I', 2, 0}}},
      {"(3I3,4F6.2)",
       {{'I', 3, 0}, {'I', 3, 0}, {'I', 3, 0}, {'F', 6, 2}, {'F', 6, 2}, {'F', 6, 2},
        {'F', 6, 2}}},
      {"(2I4,E11.4,I4,2E11.4)",
       {{'I', 4, 0}, {'I', 4, 0}, {'E', 11, 4}, {'I', 4, 0}, {'E', 11, 4}, {'E', 11, 4}}},
  };
  Texts texts(9009u);
  const int rounds = 60'000 / scale_down;
  for (int i = 0; i < rounds; ++i) {
    const Layout& L = layouts[static_cast<std::size_t>(i) % layouts.size()];
    // One or two records' worth of targets, the second record short at times.
    const std::size_t n = L.items.size() * (texts.chance(30) ? 2 : 1) -
                          (texts.chance(20) ? static_cast<std::size_t>(texts.below(2)) : 0);
    std::vector<std::string> records(2);
    for (std::size_t k = 0; k < 2 * L.items.size(); ++k) {
      std::string& rec = records[k / L.items.size()];
      const Item& it = L.items[k % L.items.size()];
      std::string f = it.kind == 'I' && texts.chance(60) ? std::to_string(texts.below(10))
                                                          : texts.field(it);
      if (static_cast<int>(f.size()) < it.w && texts.chance(80))
        f.insert(0, static_cast<std::size_t>(it.w) - f.size(), ' ');
      rec += f;
    }
    for (auto& rec : records)
      if (texts.chance(20)) rec.resize(static_cast<std::size_t>(texts.below(static_cast<int>(rec.size()) + 1)));

    // Expected: the plain reading of the cut fields, record by record.
    ReadStatus want = ReadStatus::ok;
    std::vector<std::int32_t> want_i(n, -77);
    std::vector<float> want_f(n, -77.0f);
    std::size_t pos = 0;
    for (std::size_t k = 0; k < n && want == ReadStatus::ok; ++k) {
      if (k == L.items.size()) pos = 0;
      const std::string& rec = records[k / L.items.size()];
      const Item& it = L.items[k % L.items.size()];
      const std::string_view f = cut(rec, pos, it.w);
      want = it.kind == 'I' ? suite::detail::parse_integer_field_plain(f, want_i[k])
                            : suite::detail::parse_real_field_plain(f, it.d, want_f[k]);
    }

    std::vector<std::int32_t> got_i(n, -77);
    std::vector<float> got_f(n, -77.0f);
    std::vector<suite::Target> targets;
    for (std::size_t k = 0; k < n; ++k) {
      if (L.items[k % L.items.size()].kind == 'I') targets.emplace_back(got_i[k]);
      else targets.emplace_back(got_f[k]);
    }
    suite::testing::RecordList src(records);
    const ReadStatus got = suite::read(src, L.text, targets);
    std::string where = std::string(L.text) + " " + shown(records[0]) + " " + shown(records[1]);
    ASSERT_EQ(status_name(got), status_name(want)) << where;
    if (got != ReadStatus::ok) continue;
    ASSERT_EQ(got_i, want_i) << where;
    for (std::size_t k = 0; k < n; ++k)
      ASSERT_EQ(std::bit_cast<std::uint32_t>(got_f[k]), std::bit_cast<std::uint32_t>(want_f[k]))
          << where << " value " << k + 1;
  }
}

}  // namespace
