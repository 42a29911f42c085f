#include "records.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <system_error>
#include <unordered_map>

#include "errors.hpp"

namespace suite {

// ---------------------------------------------------------------- sinks

void StringSink::put_record(std::string_view record, bool prompt) {
  records.emplace_back(record);
  last_prompt = prompt;
}

std::string StringSink::file_text() const {
  std::string s;
  for (const auto& r : records) {
    s += r;
    s += "\r\n";
  }
  return s;
}

// Splits the text once, at construction. A line end at the very end adds no empty record, so
// "a\nb\n" gives two records, but an empty text still gives one empty record.
TextSource::TextSource(std::string_view text, std::string_view name)
    : name_(name) {
  std::size_t pos = 0;
  for (;;) {
    std::size_t lf = text.find('\n', pos);
    std::string_view rec = text.substr(pos, lf == std::string_view::npos
                                                ? std::string_view::npos
                                                : lf - pos);
    if (!rec.empty() && rec.back() == '\r') rec.remove_suffix(1);
    records_.emplace_back(rec);
    if (lf == std::string_view::npos || lf + 1 == text.size()) break;
    pos = lf + 1;
  }
}

bool TextSource::get_record(std::string& record) {
  if (next_ >= records_.size()) return false;
  record = records_[next_++];
  return true;
}

// ------------------------------------------------------------- layouts

namespace {

enum class Kind { literal, blanks, slash, dollar, I, F, E, A };

// One layout entry. For I, F, E and A, w is the field width and repeat the count before the
// letter; for blanks, w is the number of spaces and repeat stays 1, so 5X is a single item with w
// 5. Only F and E use d.
struct Item {
  explicit Item(Kind k) : kind(k) {}
  Kind kind;
  int repeat = 1;
  int w = -1;  // -1: A without a width
  int d = 0;
  std::string text;  // literal
};

struct Layout {
  std::vector<Item> items;
  // Set once an I, F, E or A item was parsed. write and read test it because a layout without such
  // items would be restarted forever while values or targets remain.
  bool has_data = false;
};

[[noreturn]] void bad_layout(std::string_view layout, std::string_view why) {
  fatal(Fault::bad_input,
        "invalid record layout " + std::string(layout) + ": " + std::string(why),
        "parse layout");
}

// A single pass over the text with i as the shared position. Commas and blanks only separate items
// and may be left out. There are no nested groups: 2(I4) ends in the unknown item error.
Layout parse_layout(std::string_view s) {
  Layout L;
  std::size_t i = 0;
  auto skip = [&] {
    while (i < s.size() && (s[i] == ' ' || s[i] == ',')) ++i;
  };
  // Returns -1 when no digit stands at i, which the callers must tell apart from a written 0. The
  // limit of 10000 also keeps n far from overflow.
  auto number = [&]() -> int {
    int n = 0;
    bool any = false;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
      n = n * 10 + (s[i] - '0');
      if (n > 10000) bad_layout(s, "number too large");
      ++i;
      any = true;
    }
    return any ? n : -1;
  };
  while (i < s.size() && s[i] == ' ') ++i;
  if (i >= s.size() || s[i] != '(') bad_layout(s, "no opening parenthesis");
  ++i;
  bool closed = false;
  for (;;) {
    skip();
    if (i >= s.size()) break;
    char c = s[i];
    if (c == ')') {
      closed = true;
      ++i;
      break;
    }
    if (c == '\'' || c == '"') {
      Item it(Kind::literal);
      ++i;
      for (;;) {
        if (i >= s.size()) bad_layout(s, "unterminated literal");
        if (s[i] == c) {
          // A doubled quote inside a literal stands for one quote character, so 'it''s' gives
          // it's.
          if (i + 1 < s.size() && s[i + 1] == c) {
            it.text += c;
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        it.text += s[i++];
      }
      L.items.push_back(std::move(it));
      continue;
    }
    if (c == '/') {
      L.items.push_back(Item(Kind::slash));
      ++i;
      continue;
    }
    if (c == '$') {
      L.items.push_back(Item(Kind::dollar));
      ++i;
      continue;
    }
    // The number comes before the letter, so it is read before its meaning is known: a repeat
    // count for data items, the number of blanks for X. A missing one counts as 1 for both.
    int r = number();
    if (i >= s.size()) bad_layout(s, "item expected");
    char k = static_cast<char>(s[i] & ~0x20);  // upper case
    ++i;
    if (k == 'X') {
      Item it(Kind::blanks);
      it.w = r < 0 ? 1 : r;
      L.items.push_back(it);
      continue;
    }
    Item it(Kind::A);
    it.repeat = r < 0 ? 1 : r;
    if (it.repeat < 1) bad_layout(s, "repeat count below 1");
    if (k == 'I' || k == 'F' || k == 'E') {
      it.kind = k == 'I' ? Kind::I : k == 'F' ? Kind::F : Kind::E;
      it.w = number();
      // Catches a missing width, which number gives as -1, as well as a written 0.
      if (it.w < 1) bad_layout(s, "field width expected");
      if (k != 'I') {
        if (i >= s.size() || s[i] != '.') bad_layout(s, "decimals expected");
        ++i;
        it.d = number();
        if (it.d < 0) bad_layout(s, "decimals expected");
      }
    } else if (k == 'A') {
      it.w = number();  // -1: the text's own length
      if (it.w == 0) bad_layout(s, "A0");
    } else {
      bad_layout(s, "unknown item");
    }
    L.has_data = true;
    L.items.push_back(it);
  }
  // The loop also ends when the text runs out, so closed tells that case from a proper end.
  if (!closed) bad_layout(s, "no closing parenthesis");
  skip();
  if (i != s.size()) bad_layout(s, "text after the closing parenthesis");
  return L;
}

// Looked up by the layout's text as it stands, without a copy.
struct TextHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

// Every layout met so far, parsed, by its text. Nothing is ever removed, so
// the keys and the layouts stay where they are.
std::pair<const std::string*, const Layout*> parsed_layout(std::string_view text) {
  static std::unordered_map<std::string, std::unique_ptr<Layout>, TextHash, std::equal_to<>>
      cache;
  auto it = cache.find(text);
  if (it == cache.end())
    it = cache.emplace(std::string(text), std::make_unique<Layout>(parse_layout(text))).first;
  return {&it->first, it->second.get()};
}

// A layout is mostly a literal of the program, met again at the same
// address, so a few recent ones are kept by address in front of the table;
// a hit is still compared letter for letter.
const Layout& layout_of(std::string_view text) {
  struct Recent {
    const std::string* text = nullptr;
    const Layout* layout = nullptr;
  };
  static std::array<Recent, 16> recent;
  Recent& r = recent[(reinterpret_cast<std::uintptr_t>(text.data()) >> 3) % recent.size()];
  if (r.text != nullptr && *r.text == text) return *r.layout;
  const auto [key, layout] = parsed_layout(text);
  r = {key, layout};
  return *layout;
}

// ------------------------------------------------------- number output

// The exact decimal expansion of |v| as 0.DIGITS x 10^p, DIGITS without
// leading zero (zero: "0", p = 0).
struct Decimal {
  std::string digits;
  int p = 0;
};

// Drops the sign, which the format functions put back. For 12.5 the text is 1.25000...e+01, which
// gives the digits 125 and p = 2, that is 0.125 x 10^2.
Decimal exact_decimal(float v) {
  Decimal dec;
  double x = v < 0 ? -static_cast<double>(v) : static_cast<double>(v);
  if (x == 0.0) {
    dec.digits = "0";
    return dec;
  }
  // A float widened to double is exact, and 120 digits hold the whole
  // expansion of any float, so these are the exact digits.
  char buf[200];
  // One digit, the point, 120 decimals and a four-character exponent make 126 characters, well
  // within the buffer.
  auto res = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific, 120);
  std::string_view s(buf, static_cast<std::size_t>(res.ptr - buf));
  std::size_t e = s.find('e');
  std::string_view mant = s.substr(0, e);
  int exp10 = 0;
  // from_chars accepts a minus sign but no plus sign, so a plus is stepped over.
  std::from_chars(s.data() + e + 1 + (s[e + 1] == '+' ? 1 : 0), s.data() + s.size(), exp10);
  for (char c : mant)
    if (c != '.') dec.digits += c;
  while (dec.digits.size() > 1 && dec.digits.back() == '0') dec.digits.pop_back();
  dec.p = exp10 + 1;  // d.ddd x 10^e == 0.dddd x 10^(e+1)
  return dec;
}

// Rounds to k >= 0 significant digits (half away from zero on the exact
// value); a 32-bit real shows at most 7, later positions read as 0.
// Returns false when the rounded value is zero.
bool round_digits(Decimal& dec, int k) {
  if (dec.digits == "0") return false;
  int keep = k < 7 ? k : 7;
  // A negative k means the value is below a tenth of the last shown unit, so it cannot round up to
  // anything. 0.001 with one decimal has p = -2 and k = -1.
  if (keep < 0) {
    dec.digits = "0";
    dec.p = 0;
    return false;
  }
  // The digits are exact, so the first dropped one alone decides. This holds for k = 0 too: 0.07
  // with one decimal keeps no digit, but the 7 rounds it up to 0.1.
  bool up = static_cast<std::size_t>(keep) < dec.digits.size() &&
            dec.digits[static_cast<std::size_t>(keep)] >= '5';
  std::string d = dec.digits.substr(0, static_cast<std::size_t>(keep));
  // Carries through trailing nines. 0.999 to two digits goes from 99 to 00, gets a 1 in front,
  // loses the last 0 and has p raised by one, which is 0.10 x 10^1. With k = 0 there is no digit
  // to drop, so the 1 stays alone.
  if (up) {
    int idx = keep - 1;
    while (idx >= 0 && d[static_cast<std::size_t>(idx)] == '9') {
      d[static_cast<std::size_t>(idx)] = '0';
      --idx;
    }
    if (idx >= 0) {
      d[static_cast<std::size_t>(idx)]++;
    } else {
      d.insert(d.begin(), '1');
      if (keep > 0) d.pop_back();
      dec.p += 1;
    }
  }
  // An empty d, left by k = 0 without rounding up, counts as zero here.
  bool nonzero = d.find_first_not_of('0') != std::string::npos;
  if (!nonzero) {
    dec.digits = "0";
    dec.p = 0;
    return false;
  }
  dec.digits = d;
  return true;
}

// Positions outside the digits read as 0. This supplies the zeros after the point when p is
// negative, as in .05, and those behind the last kept digit.
char digit_at(const Decimal& dec, int idx) {  // 0-based position
  if (idx < 0 || static_cast<std::size_t>(idx) >= dec.digits.size()) return '0';
  return dec.digits[static_cast<std::size_t>(idx)];
}

// Right-justifies in w characters. A number that does not fit is replaced and not cut, since a cut
// one would read as a different number: 12345 in width 4 gives ****.
std::string fit(std::string text, int w) {
  if (static_cast<int>(text.size()) > w) return std::string(static_cast<std::size_t>(w), '*');
  return std::string(static_cast<std::size_t>(w) - text.size(), ' ') + text;
}

// Editing from the leading digits.
//
// Rounding at the seventh significant digit or earlier looks at no digit
// after the eighth, so the first eight significant digits of |v|, cut and
// not rounded, decide every text: the digit after the last one kept is 5 or
// more exactly when the rest of the exact value is half a unit or more.
//
// For |v| = m x 2^e (m < 2^24) and a scale s with |v| x 10^s in [10^7, 10^9),
// those digits are floor(m x 5^s x 2^(e+s)) for s >= 0, a product and a
// shift, and floor(m x 2^e / 10^-s) for s < 0, where m x 2^e is an integer
// below 2^128. The product m x 5^s fits 128 bits for s <= 44, which holds
// for |v| >= 2^-122 (about 1.9E-37); below that, subnormals included, the
// text comes from the whole exact expansion.

using u128 = unsigned __int128;

constexpr int max_scale = 44;

constexpr std::array<u128, max_scale + 1> powers_of_5 = [] {
  std::array<u128, max_scale + 1> t{};
  t[0] = 1;
  for (std::size_t i = 1; i < t.size(); ++i) t[i] = t[i - 1] * 5;
  return t;
}();

constexpr std::array<u128, 39> powers_of_10 = [] {
  std::array<u128, 39> t{};
  t[0] = 1;
  for (std::size_t i = 1; i < t.size(); ++i) t[i] = t[i - 1] * 10;
  return t;
}();

constexpr std::uint32_t ten_to_7 = 10000000u;
constexpr std::uint32_t ten_to_8 = 100000000u;

// |v| = 0.d1d2...d8... x 10^p with digits = d1..d8 as an integer in
// [10^7, 10^8); zero has digits 0 and p 0.
struct Leading {
  std::uint32_t digits = 0;
  int p = 0;
};

}  // namespace

namespace detail {

bool leading_digits(float v, std::uint32_t& digits, int& p) {
  const std::uint32_t bits = std::bit_cast<std::uint32_t>(v);
  const std::uint32_t frac = bits & 0x7FFFFFu;
  const int biased = static_cast<int>((bits >> 23) & 0xFFu);
  if (biased == 0xFF) return false;  // not finite
  const std::uint32_t m = biased == 0 ? frac : frac | 0x800000u;
  if (m == 0) {
    digits = 0;
    p = 0;
    return true;
  }
  const int e = (biased == 0 ? 1 : biased) - 150;        // |v| = m x 2^e
  const int b = static_cast<int>(std::bit_width(m)) + e;  // 2^(b-1) <= |v| < 2^b
  // floor((b-1) log10 2) + 1 (78913 / 2^18 is log10 2 close enough for
  // |b| < 1000): p is this or one more.
  const int p_low = ((b - 1) * 78913 >> 18) + 1;
  const int s = 8 - p_low;
  std::uint64_t t = 0;  // floor(|v| x 10^s), in [10^7, 10^9)
  if (s >= 0) {
    if (s > max_scale) return false;
    const u128 x = u128{m} * powers_of_5[static_cast<std::size_t>(s)];
    const int shift = e + s;
    if (shift >= 0) {
      t = static_cast<std::uint64_t>(x << shift);
    } else {
      if (-shift >= 128) return false;
      t = static_cast<std::uint64_t>(x >> -shift);
    }
  } else {
    // s < 0 means |v| >= 2^27, so e > 0, and m x 2^e < 2^128.
    const u128 n = u128{m} << e;
    const u128 div = powers_of_10[static_cast<std::size_t>(-s)];
    t = n >> 64 == 0 ? static_cast<std::uint64_t>(n) / static_cast<std::uint64_t>(div)
                     : static_cast<std::uint64_t>(n / div);
  }
  if (t >= 10 * std::uint64_t{ten_to_8}) return false;  // cannot happen
  if (t >= ten_to_8) {
    digits = static_cast<std::uint32_t>(t / 10);
    p = p_low + 1;
  } else {
    if (t < ten_to_7) return false;  // cannot happen
    digits = static_cast<std::uint32_t>(t);
    p = p_low;
  }
  return true;
}

std::string format_fixed_exact(float v, int w, int d) {
  if (!std::isfinite(v)) return std::string(static_cast<std::size_t>(w), '*');
  Decimal dec = exact_decimal(v);
  bool nonzero = round_digits(dec, dec.p + d);
  std::string t;
  if (nonzero && v < 0) t += '-';
  int p = nonzero ? dec.p : 0;
  for (int i = 0; i < p; ++i) t += digit_at(dec, i);
  if (d == 0 && p <= 0) t += '0';
  t += '.';
  for (int i = 0; i < d; ++i) t += nonzero ? digit_at(dec, p + i) : '0';
  return fit(std::move(t), w);
}

std::string format_exponent_exact(float v, int w, int d) {
  if (!std::isfinite(v)) return std::string(static_cast<std::size_t>(w), '*');
  Decimal dec = exact_decimal(v);
  bool nonzero = round_digits(dec, d);
  std::string t;
  if (nonzero && v < 0) t += '-';
  t += '.';
  for (int i = 0; i < d; ++i) t += nonzero ? digit_at(dec, i) : '0';
  int p = nonzero ? dec.p : 0;
  t += 'E';
  t += p < 0 ? '-' : '+';
  int ap = p < 0 ? -p : p;
  if (ap < 10) t += '0';
  t += std::to_string(ap);
  return fit(std::move(t), w);
}

}  // namespace detail

namespace {

// "00" "01" ... "99", two digits at a time.
constexpr std::array<char, 200> digit_pairs = [] {
  std::array<char, 200> t{};
  for (std::size_t i = 0; i < 100; ++i) {
    t[2 * i] = static_cast<char>('0' + i / 10);
    t[2 * i + 1] = static_cast<char>('0' + i % 10);
  }
  return t;
}();

// The digits shown after rounding |v| to k significant digits, half away
// from zero, at most 7 (see round_digits): eight digits in text, the first
// not 0, those after the last kept 0; false when the rounded value is zero.
bool round_leading(Leading lead, int k, char (&text)[8], int& p) {
  if (lead.digits == 0 || k < 0) return false;
  static constexpr std::uint32_t unit_of[] = {100000000u, 10000000u, 1000000u, 100000u,
                                              10000u,     1000u,     100u,     10u};
  const std::uint32_t unit = unit_of[k < 7 ? k : 7];
  std::uint32_t r = lead.digits / unit;
  if (lead.digits % unit >= unit / 2) ++r;
  r *= unit;  // at most 10^8
  if (r == 0) return false;
  p = lead.p;
  if (r == ten_to_8) {  // carry out of the first digit
    r = ten_to_7;
    ++p;
  }
  const std::uint32_t high = r / 10000;
  const std::uint32_t low = r % 10000;
  std::memcpy(text + 0, &digit_pairs[2 * (high / 100)], 2);
  std::memcpy(text + 2, &digit_pairs[2 * (high % 100)], 2);
  std::memcpy(text + 4, &digit_pairs[2 * (low / 100)], 2);
  std::memcpy(text + 6, &digit_pairs[2 * (low % 100)], 2);
  return true;
}

// Appends text right-justified in w columns, or w asterisks when it is wider.
void put_fitted(std::string& out, std::string_view text, int w) {
  const std::size_t uw = static_cast<std::size_t>(w);
  if (text.size() > uw) {
    out.append(uw, '*');
    return;
  }
  out.append(uw - text.size(), ' ');
  out.append(text);
}

void put_integer(std::string& out, std::int64_t v, int w) {
  char buf[24];
  const auto res = std::to_chars(buf, buf + sizeof buf, v);
  put_fitted(out, std::string_view(buf, static_cast<std::size_t>(res.ptr - buf)), w);
}

// Appends w blanks and points at the first of the last len of them, where
// a number's text of len characters goes.
char* extend(std::string& out, int w, long long len) {
  const std::size_t at = out.size();
  out.append(static_cast<std::size_t>(w), ' ');
  return out.data() + at + (w - len);
}

void put_fixed(std::string& out, float v, int w, int d) {
  Leading lead;
  if (!detail::leading_digits(v, lead.digits, lead.p)) {
    // Too small for the leading digits above, or not finite (nothing on the
    // suite's paths writes a non-finite real; it fills the field).
    out += detail::format_fixed_exact(v, w, d);
    return;
  }
  char digit[8];
  int p = 0;
  const bool nonzero = round_leading(lead, lead.p + d, digit, p);
  const bool minus = nonzero && v < 0;
  const int before = p > 0 ? p : 0;  // digits before the point
  const bool zero_before = d == 0 && p <= 0;
  const long long len = (minus ? 1 : 0) + before + (zero_before ? 1 : 0) + 1 +
                        static_cast<long long>(d);
  if (len > w) {
    out.append(static_cast<std::size_t>(w), '*');
    return;
  }
  char* q = extend(out, w, len);
  if (minus) *q++ = '-';
  // Significant digit i stands at position i; those before the first and
  // past the eighth are 0.
  auto put_digits = [&](int from, int count) {
    const int end = from + count;
    int i = from;
    for (const int stop = std::min(end, 0); i < stop; ++i) *q++ = '0';
    if (nonzero)
      for (const int stop = std::min(end, 8); i < stop; ++i) *q++ = digit[i];
    for (; i < end; ++i) *q++ = '0';
  };
  put_digits(0, before);
  if (zero_before) *q++ = '0';
  *q++ = '.';
  put_digits(p, d);
}

void put_exponent(std::string& out, float v, int w, int d) {
  Leading lead;
  if (!detail::leading_digits(v, lead.digits, lead.p)) {
    out += detail::format_exponent_exact(v, w, d);
    return;
  }
  char digit[8];
  int p = 0;
  const bool nonzero = round_leading(lead, d, digit, p);
  const bool minus = nonzero && v < 0;
  const int ap = p < 0 ? -p : p;  // below 100 for any float
  const long long len = (minus ? 1 : 0) + 1 + static_cast<long long>(d) + 4;
  if (len > w) {
    out.append(static_cast<std::size_t>(w), '*');
    return;
  }
  char* q = extend(out, w, len);
  if (minus) *q++ = '-';
  *q++ = '.';
  int i = 0;
  if (nonzero)
    for (const int stop = std::min(d, 8); i < stop; ++i) *q++ = digit[i];
  for (; i < d; ++i) *q++ = '0';
  *q++ = 'E';
  *q++ = p < 0 ? '-' : '+';
  *q++ = static_cast<char>('0' + ap / 10);
  *q = static_cast<char>('0' + ap % 10);
}

void put_text(std::string& out, std::string_view text, int w) {
  if (w < 0) {
    out.append(text);
    return;
  }
  const std::size_t uw = static_cast<std::size_t>(w);
  if (uw >= text.size()) {
    out.append(uw - text.size(), ' ');
    out.append(text);
  } else {
    out.append(text.substr(0, uw));
  }
}

}  // namespace

std::string format_integer(std::int64_t v, int w) {
  std::string s;
  put_integer(s, v, w);
  return s;
}

std::string format_fixed(float v, int w, int d) {
  std::string s;
  put_fixed(s, v, w, d);
  return s;
}

std::string format_exponent(float v, int w, int d) {
  std::string s;
  put_exponent(s, v, w, d);
  return s;
}

std::string format_text(std::string_view text, int w) {
  std::string s;
  put_text(s, text, w);
  return s;
}

// -------------------------------------------------------- number input

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }

// A real field read character by character, its blanks passed over: an
// optional sign, digits with at most one point, then an optional exponent
// (E or D and an optionally signed integer, or a sign and an integer).
struct RealField {
  bool neg = false;
  bool point = false;
  std::size_t frac = 0;      // digits after the point
  long exp10 = 0;            // the exponent written, 0 without one
  std::size_t sig = 0;       // digits from the first that is not 0 on
  std::uint64_t digits = 0;  // those digits as an integer, while sig <= 19
};

enum class Scan { blank, number, malformed };

Scan scan_real(std::string_view field, RealField& r) {
  const char* p = field.data();
  const char* const end = p + field.size();
  while (p != end && is_blank(*p)) ++p;
  if (p == end) return Scan::blank;
  if (*p == '+' || *p == '-') r.neg = *p++ == '-';
  bool any = false;
  for (; p != end; ++p) {
    const unsigned digit = static_cast<unsigned char>(*p) - unsigned{'0'};
    if (digit < 10) {
      any = true;
      r.frac += r.point;
      if (digit != 0 || r.sig != 0) {
        if (r.sig < 19) r.digits = r.digits * 10 + digit;
        ++r.sig;
      }
    } else if (*p == '.' && !r.point) {
      r.point = true;
    } else if (!is_blank(*p)) {
      break;
    }
  }
  if (!any) return Scan::malformed;
  if (p == end) return Scan::number;
  if (*p == 'E' || *p == 'e' || *p == 'D' || *p == 'd') {
    ++p;
    while (p != end && is_blank(*p)) ++p;
  } else if (*p != '+' && *p != '-') {
    return Scan::malformed;
  }
  bool eneg = false;
  if (p != end && (*p == '+' || *p == '-')) eneg = *p++ == '-';
  int n = 0;
  long e = 0;
  for (; p != end; ++p) {
    const unsigned digit = static_cast<unsigned char>(*p) - unsigned{'0'};
    if (digit < 10) {
      if (++n > 6) return Scan::malformed;
      e = e * 10 + static_cast<long>(digit);
    } else if (!is_blank(*p)) {
      return Scan::malformed;
    }
  }
  if (n == 0) return Scan::malformed;
  r.exp10 = eneg ? -e : e;
  return Scan::number;
}

// 10^k as floats, exact for k <= 10 (5^10 < 2^24).
constexpr float float_powers_of_10[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f,
                                        1e6f, 1e7f, 1e8f, 1e9f, 1e10f};

// The value of a well-formed field through std::from_chars, for what the
// short computation in parse_real_field does not cover: the significant
// digits handed over as text with the exponent of their last digit.
ReadStatus real_from_chars(std::string_view field, const RealField& r, long q,
                           float& out) {
  // Sign, digits, 'e' and the exponent; on the stack unless the field is
  // very wide.
  char small[64];
  std::string large;
  const std::size_t need = r.sig + 24;
  if (need > sizeof small) large.resize(need);
  char* const text = need > sizeof small ? large.data() : small;
  char* t = text;
  if (r.neg) *t++ = '-';
  // The significant digits again: the sign and the zeros before them and
  // the blanks and the point among them are passed over.
  std::size_t copied = 0;
  for (const char c : field) {
    if (copied == r.sig) break;
    if (c >= '1' && c <= '9') {
      *t++ = c;
      ++copied;
    } else if (c == '0' && copied != 0) {
      *t++ = c;
      ++copied;
    }
  }
  *t++ = 'e';
  t = std::to_chars(t, text + need, q).ptr;
  float v = 0.0f;
  const auto res = std::from_chars(text, t, v);
  if (res.ec == std::errc::result_out_of_range) {
    // Too small rounds to zero; too large cannot be held. The value lies
    // below 10^(sig + q).
    const bool tiny = static_cast<long long>(r.sig) + q <= 0;
    if (!tiny) return ReadStatus::malformed;
    v = r.neg ? -0.0f : 0.0f;
  } else if (res.ec != std::errc()) {
    return ReadStatus::malformed;
  }
  out = v;
  return ReadStatus::ok;
}

}  // namespace

ReadStatus parse_integer_field(std::string_view field, std::int32_t& out) {
  const char* p = field.data();
  const char* const end = p + field.size();
  while (p != end && is_blank(*p)) ++p;
  if (p == end) {
    out = 0;
    return ReadStatus::ok;
  }
  const bool neg = *p == '-';
  if (*p == '+' || *p == '-') ++p;
  std::int64_t v = 0;
  bool any = false;
  for (; p != end; ++p) {
    const char c = *p;
    if (is_blank(c)) continue;
    if (c < '0' || c > '9') return ReadStatus::malformed;
    v = v * 10 + (c - '0');
    if (v > 2147483648LL) return ReadStatus::malformed;
    any = true;
  }
  if (!any) return ReadStatus::malformed;
  if (neg) v = -v;
  if (v > 2147483647LL) return ReadStatus::malformed;
  out = static_cast<std::int32_t>(v);
  return ReadStatus::ok;
}

// The value is digits x 10^q, q the exponent written less the decimals. For
// digits up to 2^24 and |q| <= 10 both factors are exact floats, so one float
// multiplication or division gives the correctly rounded value, as
// std::from_chars does; every other value goes through std::from_chars.
ReadStatus parse_real_field(std::string_view field, int d, float& out) {
  RealField r;
  const Scan scan = scan_real(field, r);
  if (scan == Scan::blank) {
    out = 0.0f;
    return ReadStatus::ok;
  }
  if (scan == Scan::malformed) return ReadStatus::malformed;
  // Without a point the last d digits are decimals.
  long q = r.exp10 - (r.point ? static_cast<long>(r.frac) : static_cast<long>(d));
  if (r.sig == 0) {
    out = r.neg ? -0.0f : 0.0f;
    return ReadStatus::ok;
  }
  if (r.sig <= 19) {
    std::uint64_t m = r.digits;
    long k = q;
    if (m > (1u << 24) || k < -10)
      while (m % 10 == 0) {  // trailing zeros of the digits into the exponent
        m /= 10;
        ++k;
      }
    if (m <= (1u << 24) && k >= -10 && k <= 10) {
      const float f = static_cast<float>(m);
      const float v = k < 0 ? f / float_powers_of_10[static_cast<std::size_t>(-k)]
                          : f * float_powers_of_10[static_cast<std::size_t>(k)];
      out = r.neg ? -v : v;
      return ReadStatus::ok;
    }
  }
  return real_from_chars(field, r, q, out);
}

namespace {

// Blanks inside a number vanish as well, so "1 2" reads as 12.
std::string strip_blanks(std::string_view field) {
  std::string s;
  for (char c : field)
    if (c != ' ' && c != '\t') s += c;
  return s;
}

bool all_digits(std::string_view s) {
  // The callers rely on this to refuse a sign or an exponent letter with no digits after it.
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

}  // namespace

namespace detail {

ReadStatus parse_integer_field_plain(std::string_view field, std::int32_t& out) {
  std::string s = strip_blanks(field);
  if (s.empty()) {
    out = 0;
    return ReadStatus::ok;
  }
  std::size_t i = (s[0] == '+' || s[0] == '-') ? 1 : 0;
  if (!all_digits(std::string_view(s).substr(i))) return ReadStatus::malformed;
  std::int64_t v = 0;
  for (std::size_t k = i; k < s.size(); ++k) {
    v = v * 10 + (s[k] - '0');
    if (v > 2147483648LL) return ReadStatus::malformed;
  }
  if (s[0] == '-') v = -v;
  if (v > 2147483647LL || v < -2147483648LL) return ReadStatus::malformed;
  out = static_cast<std::int32_t>(v);
  return ReadStatus::ok;
}

ReadStatus parse_real_field_plain(std::string_view field, int d, float& out) {
  std::string s = strip_blanks(field);
  if (s.empty()) {
    out = 0.0f;
    return ReadStatus::ok;
  }
  std::size_t i = 0;
  bool neg = false;
  if (s[i] == '+' || s[i] == '-') neg = s[i++] == '-';
  std::string digits;
  bool point = false;
  long frac = 0;
  bool any = false;
  while (i < s.size()) {
    char c = s[i];
    if (c >= '0' && c <= '9') {
      digits += c;
      if (point) ++frac;
      any = true;
      ++i;
    } else if (c == '.' && !point) {
      point = true;
      ++i;
    } else {
      break;
    }
  }
  if (!any) return ReadStatus::malformed;
  long exp10 = 0;
  if (i < s.size()) {
    char c = s[i];
    if (c == 'E' || c == 'e' || c == 'D' || c == 'd') ++i;
    else if (c != '+' && c != '-') return ReadStatus::malformed;
    bool eneg = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) eneg = s[i++] == '-';
    std::string_view rest = std::string_view(s).substr(i);
    if (!all_digits(rest) || rest.size() > 6) return ReadStatus::malformed;
    for (char e : rest) exp10 = exp10 * 10 + (e - '0');
    if (eneg) exp10 = -exp10;
  }
  // Without a point the last d digits are decimals.
  long shift = point ? -frac : -static_cast<long>(d);
  std::string text = (neg ? "-" : "") + digits + "e" + std::to_string(exp10 + shift);
  float v = 0.0f;
  auto res = std::from_chars(text.data(), text.data() + text.size(), v);
  if (res.ec == std::errc::result_out_of_range) {
    // Too small rounds to zero; too large cannot be held. The value lies
    // below 10^m, m counted from its first non-zero digit.
    std::size_t lead = digits.find_first_not_of('0');
    bool tiny = lead == std::string::npos ||
                static_cast<long long>(digits.size() - lead) + exp10 + shift <= 0;
    if (!tiny) return ReadStatus::malformed;
    v = neg ? -0.0f : 0.0f;
  } else if (res.ec != std::errc()) {
    return ReadStatus::malformed;
  }
  out = v;
  return ReadStatus::ok;
}

}  // namespace detail

// ------------------------------------------------------------- writing

namespace {

// Appends one value with its data item.
void put_value(std::string& rec, const Item& it, const Value& value,
               std::string_view layout_text) {
  const auto& v = value.get();
  if (it.kind == Kind::I) {
    if (!std::holds_alternative<std::int32_t>(v))
      bad_layout(layout_text, "I item given a value that is not an integer");
    put_integer(rec, std::get<std::int32_t>(v), it.w);
  } else if (it.kind == Kind::F || it.kind == Kind::E) {
    if (!std::holds_alternative<float>(v))
      bad_layout(layout_text, "F or E item given a value that is not a real");
    const float x = std::get<float>(v);
    if (it.kind == Kind::F) put_fixed(rec, x, it.w, it.d);
    else put_exponent(rec, x, it.w, it.d);
  } else if (std::holds_alternative<std::string_view>(v)) {
    put_text(rec, std::get<std::string_view>(v), it.w);
  } else if (std::holds_alternative<std::int32_t>(v)) {
    // An integer's bytes, low-order byte first (a control byte).
    std::uint32_t u = static_cast<std::uint32_t>(std::get<std::int32_t>(v));
    char bytes[4];
    for (int b = 0; b < 4; ++b) bytes[b] = static_cast<char>((u >> (8 * b)) & 0xFF);
    put_text(rec, std::string_view(bytes, 4), it.w);
  } else {
    bad_layout(layout_text, "A item given a real");
  }
}

}  // namespace

void write(RecordSink& sink, std::string_view layout_text,
           std::span<const Value> values) {
  const Layout& L = layout_of(layout_text);
  if (!values.empty() && !L.has_data)
    bad_layout(layout_text, "values given to a layout without data items");
  Scratch<std::string> buffer;
  std::string& rec = buffer.get();
  std::size_t vi = 0;
  bool last_dollar = false;
  // One walk of the layout; false when a data item found no value left.
  auto walk = [&] {
    for (const Item& it : L.items) {
      switch (it.kind) {
        case Kind::literal:
          rec += it.text;
          last_dollar = false;
          break;
        case Kind::blanks:
          rec.append(static_cast<std::size_t>(it.w), ' ');
          last_dollar = false;
          break;
        case Kind::slash:
          sink.put_record(rec, false);
          rec.clear();
          last_dollar = false;
          break;
        case Kind::dollar:
          last_dollar = true;
          break;
        default:
          for (int r = 0; r < it.repeat; ++r) {
            if (vi == values.size()) return false;
            put_value(rec, it, values[vi++], layout_text);
            last_dollar = false;
          }
      }
    }
    return true;
  };
  while (walk() && vi != values.size()) {
    sink.put_record(rec, false);
    rec.clear();
    last_dollar = false;
  }
  sink.put_record(rec, last_dollar);
}

std::string format_record(std::string_view layout, std::initializer_list<Value> values) {
  StringSink s;
  write(s, layout, values);
  return s.records.empty() ? std::string() : s.records.front();
}

// ------------------------------------------------------------- reading

namespace {

// The record and the column reached in it. A field is the next w characters;
// those beyond the end of a short record read as blanks.
struct Columns {
  std::string_view rec;
  std::size_t pos = 0;

  void skip(std::size_t w) { pos += std::min(w, rec.size() - pos); }

  // A numeric field without the blanks a short record supplies (they are
  // ignored anyway); a comma ends it early and is passed over.
  std::string_view numeric(std::size_t w) {
    const std::size_t end = pos + std::min(w, rec.size() - pos);
    const std::size_t start = pos;
    for (; pos < end; ++pos)
      if (rec[pos] == ',') return rec.substr(start, pos++ - start);
    return rec.substr(start, end - start);
  }

  // A text field of w characters into a target of fixed length: its
  // rightmost characters when w is at least that length, else the w
  // characters and blanks.
  void text(std::size_t w, std::string& dst) {
    const std::size_t len = dst.size();
    const std::size_t have = std::min(w, rec.size() - pos);
    const std::size_t from = w >= len ? w - len : 0;  // first column taken
    for (std::size_t k = 0; k < len; ++k) {
      const std::size_t col = from + k;
      dst[k] = col < have ? rec[pos + col] : ' ';
    }
    pos += have;
  }
};

// Stores one numeric field into its target; false when it is malformed or
// does not fit the target.
bool store_number(const Item& it, std::string_view field, const Target& target,
                  std::string_view layout_text) {
  const auto& t = target.get();
  if (it.kind == Kind::I) {
    std::int32_t v = 0;
    if (parse_integer_field(field, v) != ReadStatus::ok) return false;
    if (auto p = std::get_if<std::int32_t*>(&t)) {
      **p = v;
    } else if (auto q = std::get_if<std::int16_t*>(&t)) {
      if (v < -32768 || v > 32767) return false;
      **q = static_cast<std::int16_t>(v);
    } else if (auto b = std::get_if<std::int8_t*>(&t)) {
      if (v < -128 || v > 127) return false;
      **b = static_cast<std::int8_t>(v);
    } else {
      bad_layout(layout_text, "I item given a target that is not an integer");
    }
    return true;
  }
  float v = 0.0f;
  if (parse_real_field(field, it.d, v) != ReadStatus::ok) return false;
  auto p = std::get_if<float*>(&t);
  if (!p) bad_layout(layout_text, "F or E item given a target that is not a real");
  **p = v;
  return true;
}

}  // namespace

ReadStatus read(RecordSource& source, std::string_view layout_text,
                std::span<const Target> targets) {
  const Layout& L = layout_of(layout_text);
  Scratch<std::string> buffer;
  std::string& rec = buffer.get();
  if (!source.get_record(rec)) return ReadStatus::end_of_file;
  if (targets.empty()) return ReadStatus::ok;
  if (!L.has_data) bad_layout(layout_text, "targets given to a layout without data items");
  Columns cols{rec};
  std::size_t ti = 0;
  for (;;) {
    for (const Item& it : L.items) {
      switch (it.kind) {
        case Kind::literal:
          cols.skip(it.text.size());
          break;
        case Kind::blanks:
          cols.skip(static_cast<std::size_t>(it.w));
          break;
        case Kind::slash:
          if (!source.get_record(rec)) return ReadStatus::end_of_file;
          cols = Columns{rec};
          break;
        case Kind::dollar:
          break;
        case Kind::A:
          for (int r = 0; r < it.repeat; ++r) {
            if (ti == targets.size()) return ReadStatus::ok;
            const auto& t = targets[ti++].get();
            if (!std::holds_alternative<std::string*>(t))
              bad_layout(layout_text, "A item given a target that is not a text");
            std::string& dst = *std::get<std::string*>(t);
            cols.text(it.w < 0 ? dst.size() : static_cast<std::size_t>(it.w), dst);
          }
          break;
        default:
          for (int r = 0; r < it.repeat; ++r) {
            if (ti == targets.size()) return ReadStatus::ok;
            const std::string_view field = cols.numeric(static_cast<std::size_t>(it.w));
            if (!store_number(it, field, targets[ti++], layout_text))
              return ReadStatus::malformed;
          }
      }
    }
    if (ti == targets.size()) return ReadStatus::ok;
    if (!source.get_record(rec)) return ReadStatus::end_of_file;
    cols = Columns{rec};
  }
}

void read_failed(RecordSource& source, ReadStatus status) {
  // Any other status is reported as a malformed number, so call this only after a read that did
  // not return ok.
  if (status == ReadStatus::end_of_file)
    fatal(Fault::end_of_file, "a record was needed and none was left", "read",
          source.source_name());
  fatal(Fault::malformed, "malformed number in a record", "read", source.source_name());
}

void read_or_fail(RecordSource& source, std::string_view layout,
                  std::span<const Target> targets) {
  ReadStatus s = read(source, layout, targets);
  if (s != ReadStatus::ok) read_failed(source, s);
}

}  // namespace suite
