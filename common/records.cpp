/*
 * Parses layout texts into item lists, then walks such a list either to format values into records
 * or to cut records into targets. write and read both fetch their list through layout_of, which
 * keeps parsed layouts for the whole run. Reals go out through exact_decimal and round_digits, so
 * rounding works on decimal digits and not on binary arithmetic. Errors take two ways: a wrong
 * layout, or a value or target that does not suit its item, is fatal at once, while bad input data
 * comes back as a ReadStatus that read_or_fail turns into a fatal report.
 */
#include "records.hpp"

#include <charconv>
#include <cmath>
#include <cstring>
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

// Every layout sits in its own allocation and no entry is ever removed, so the returned reference
// stays valid while the cache grows. A bad layout ends in parse_layout and is not stored.
const Layout& layout_of(std::string_view text) {
  static std::unordered_map<std::string, std::unique_ptr<Layout>> cache;
  std::string key(text);
  auto it = cache.find(key);
  if (it != cache.end()) return *it->second;
  auto L = std::make_unique<Layout>(parse_layout(text));
  // Taken before the move below, which leaves L empty.
  const Layout& ref = *L;
  cache.emplace(std::move(key), std::move(L));
  return ref;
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

}  // namespace

std::string format_integer(std::int64_t v, int w) { return fit(std::to_string(v), w); }

std::string format_fixed(float v, int w, int d) {
  // Nothing on the suite's paths writes a non-finite real; it fills the field.
  if (!std::isfinite(v)) return std::string(static_cast<std::size_t>(w), '*');
  Decimal dec = exact_decimal(v);
  // p digits stand before the point, so p + d significant digits leave d decimals. For 12.345 with
  // d = 2 that is 4 digits, 1235, shown as 12.35.
  bool nonzero = round_digits(dec, dec.p + d);
  std::string t;
  // A value that rounds to zero loses its sign: -0.001 with two decimals gives .00.
  if (nonzero && v < 0) t += '-';
  // Must be read after rounding, since a carry can raise p: 9.99 with one decimal becomes 10.0.
  int p = nonzero ? dec.p : 0;
  for (int i = 0; i < p; ++i) t += digit_at(dec, i);
  // A value below 1 normally starts with the point, so 0.5 in F6.2 is .50 after three blanks.
  // Without decimals that would leave a bare point, hence the 0.
  if (d == 0 && p <= 0) t += '0';
  t += '.';
  for (int i = 0; i < d; ++i) t += nonzero ? digit_at(dec, p + i) : '0';
  return fit(std::move(t), w);
}

// The mantissa starts with the point and its first digit is not 0 unless the value is. 12.5 in
// E10.4 gives .1250E+02 after one blank; -12.5 fills all ten characters.
std::string format_exponent(float v, int w, int d) {
  if (!std::isfinite(v)) return std::string(static_cast<std::size_t>(w), '*');
  Decimal dec = exact_decimal(v);
  bool nonzero = round_digits(dec, d);
  std::string t;
  if (nonzero && v < 0) t += '-';
  t += '.';
  for (int i = 0; i < d; ++i) t += nonzero ? digit_at(dec, i) : '0';
  // Zero has no exponent of its own and is written with E+00.
  int p = nonzero ? dec.p : 0;
  t += 'E';
  t += p < 0 ? '-' : '+';
  int ap = p < 0 ? -p : p;
  if (ap < 10) t += '0';
  t += std::to_string(ap);
  return fit(std::move(t), w);
}

// Right-justifies a short text but keeps the first characters of a long one: abc gives two blanks
// and abc for w = 5, and ab for w = 2.
std::string format_text(std::string_view text, int w) {
  if (w < 0) return std::string(text);
  std::size_t uw = static_cast<std::size_t>(w);
  if (uw >= text.size()) return std::string(uw - text.size(), ' ') + std::string(text);
  return std::string(text.substr(0, uw));
}

// -------------------------------------------------------- number input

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

ReadStatus parse_integer_field(std::string_view field, std::int32_t& out) {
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
    // Testing at each digit keeps v from overflowing on a long field. The limit is one above the
    // largest positive value so that -2147483648 can pass; the range check after the sign is
    // applied refuses +2147483648.
    if (v > 2147483648LL) return ReadStatus::malformed;
  }
  if (s[0] == '-') v = -v;
  if (v > 2147483647LL || v < -2147483648LL) return ReadStatus::malformed;
  out = static_cast<std::int32_t>(v);
  return ReadStatus::ok;
}

// Gathers the digits without the point, counts those behind it, and converts digits and corrected
// exponent in one step, so the value is rounded only once. 1.5E3 becomes 15e2. 12345 without a
// point and with d = 2 becomes 12345e-2, that is 123.45. On malformed input out keeps its old
// value.
ReadStatus parse_real_field(std::string_view field, int d, float& out) {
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
    // The exponent letter may be missing when a sign stands there, so 1.5+3 reads as 1500.
    if (c == 'E' || c == 'e' || c == 'D' || c == 'd') ++i;
    else if (c != '+' && c != '-') return ReadStatus::malformed;
    bool eneg = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) eneg = s[i++] == '-';
    std::string_view rest = std::string_view(s).substr(i);
    // At most six digits, which keeps exp10 and the sums made with it small.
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
    // The library reports too small and too large alike, so the size is worked out from the
    // digits. 1.E-60 has m = 1 - 60 = -59 and becomes zero; 1.E60 has m = 61 and is malformed.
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

// ------------------------------------------------------------- writing

void write(RecordSink& sink, std::string_view layout_text,
           std::span<const Value> values) {
  const Layout& L = layout_of(layout_text);
  if (!values.empty() && !L.has_data)
    bad_layout(layout_text, "values given to a layout without data items");
  std::string rec;
  std::size_t vi = 0;
  // Stays true only while nothing follows the $: later text, blanks, a slash or a written value
  // clears it.
  bool last_dollar = false;
  for (;;) {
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
          // Ends the record here, so a layout whose last item is / sends an empty record after it.
          sink.put_record(rec, false);
          rec.clear();
          last_dollar = false;
          break;
        case Kind::dollar:
          last_dollar = true;
          break;
        default:
          for (int r = 0; r < it.repeat; ++r) {
            // Tested before each data item, so text up to that item is already in the record.
            // ('A=',I3,' B=',I3) with the single value 5 gives "A=  5 B=". The jump leaves both
            // loops and the switch at once.
            if (vi == values.size()) goto done;
            const auto& v = values[vi++].get();
            last_dollar = false;
            if (it.kind == Kind::I) {
              if (!std::holds_alternative<std::int32_t>(v))
                bad_layout(layout_text, "I item given a value that is not an integer");
              rec += format_integer(std::get<std::int32_t>(v), it.w);
            } else if (it.kind == Kind::F || it.kind == Kind::E) {
              if (!std::holds_alternative<float>(v))
                bad_layout(layout_text, "F or E item given a value that is not a real");
              float x = std::get<float>(v);
              rec += it.kind == Kind::F ? format_fixed(x, it.w, it.d)
                                        : format_exponent(x, it.w, it.d);
            } else if (std::holds_alternative<std::string_view>(v)) {
              rec += format_text(std::get<std::string_view>(v), it.w);
            } else if (std::holds_alternative<std::int32_t>(v)) {
              // An integer's bytes, low-order byte first (a control byte).
              std::uint32_t u = static_cast<std::uint32_t>(std::get<std::int32_t>(v));
              // With A1 only the low-order byte goes out, so the value 12 writes a form feed; an A
              // without width writes all four bytes.
              char bytes[4];
              for (int b = 0; b < 4; ++b) bytes[b] = static_cast<char>((u >> (8 * b)) & 0xFF);
              rec += format_text(std::string_view(bytes, 4), it.w);
            } else {
              bad_layout(layout_text, "A item given a real");
            }
          }
      }
    }
    // Stops before a fresh pass when the values end exactly with the layout. Otherwise the layout
    // starts again in a new record: five values under (2I4) give records of 2, 2 and 1.
    if (vi == values.size()) break;
    sink.put_record(rec, false);
    rec.clear();
    last_dollar = false;
  }
done:
  // Reached on both ways out, so even a write without values sends one record.
  sink.put_record(rec, last_dollar);
}

std::string format_record(std::string_view layout, std::initializer_list<Value> values) {
  StringSink s;
  write(s, layout, values);
  return s.records.empty() ? std::string() : s.records.front();
}

// ------------------------------------------------------------- reading

ReadStatus read(RecordSource& source, std::string_view layout_text,
                std::span<const Target> targets) {
  const Layout& L = layout_of(layout_text);
  std::string rec;
  if (!source.get_record(rec)) return ReadStatus::end_of_file;
  // Without targets the read just passes over one record, and the items of the layout, slashes
  // included, are not walked.
  if (targets.empty()) return ReadStatus::ok;
  if (!L.has_data) bad_layout(layout_text, "targets given to a layout without data items");
  std::size_t pos = 0;
  std::size_t ti = 0;
  // The next w characters of the record; a short record supplies blanks.
  auto take = [&](int w, bool comma_ends) {
    std::string f;
    for (int k = 0; k < w; ++k) {
      if (pos >= rec.size()) {
        f += ' ';
        continue;
      }
      char c = rec[pos++];
      // A comma ends a number field early and is itself used up: 12,345 under (2I4) gives 12 and
      // 345. Text fields and skipped positions take commas as ordinary characters.
      if (comma_ends && c == ',') break;
      f += c;
    }
    return f;
  };
  for (;;) {
    for (const Item& it : L.items) {
      switch (it.kind) {
        case Kind::literal:
          // Passes over as many characters as the literal has, without comparing them.
          take(static_cast<int>(it.text.size()), false);
          break;
        case Kind::blanks:
          take(it.w, false);
          break;
        case Kind::slash:
          // Whatever is left of the current record is dropped.
          if (!source.get_record(rec)) return ReadStatus::end_of_file;
          pos = 0;
          break;
        case Kind::dollar:
          break;
        default:
          for (int r = 0; r < it.repeat; ++r) {
            // Tested only at a data item, so a / standing before it still takes a record after the
            // last target was filled.
            if (ti == targets.size()) return ReadStatus::ok;
            const auto& t = targets[ti++].get();
            if (it.kind == Kind::A) {
              if (!std::holds_alternative<std::string*>(t))
                bad_layout(layout_text, "A item given a target that is not a text");
              std::string& dst = *std::get<std::string*>(t);
              std::size_t len = dst.size();
              int w = it.w < 0 ? static_cast<int>(len) : it.w;
              std::string f = take(w, false);
              // A field longer than the text gives its last characters, so abcdef read into a text
              // of 4 gives cdef. A shorter one is filled with blanks at the right, which keeps the
              // text's length.
              if (f.size() >= len) dst = f.substr(f.size() - len);
              else dst = f + std::string(len - f.size(), ' ');
              continue;
            }
            std::string f = take(it.w, true);
            if (it.kind == Kind::I) {
              std::int32_t v = 0;
              // Targets filled before the bad field keep their new values.
              if (parse_integer_field(f, v) != ReadStatus::ok) return ReadStatus::malformed;
              if (auto p = std::get_if<std::int32_t*>(&t)) {
                **p = v;
              } else if (auto q = std::get_if<std::int16_t*>(&t)) {
                // A number too large for a narrow target counts as malformed instead of being
                // wrapped.
                if (v < -32768 || v > 32767) return ReadStatus::malformed;
                **q = static_cast<std::int16_t>(v);
              } else if (auto b = std::get_if<std::int8_t*>(&t)) {
                if (v < -128 || v > 127) return ReadStatus::malformed;
                **b = static_cast<std::int8_t>(v);
              } else {
                bad_layout(layout_text, "I item given a target that is not an integer");
              }
            } else {
              float v = 0.0f;
              if (parse_real_field(f, it.d, v) != ReadStatus::ok) return ReadStatus::malformed;
              auto p = std::get_if<float*>(&t);
              if (!p) bad_layout(layout_text, "F or E item given a target that is not a real");
              **p = v;
            }
          }
      }
    }
    // Must come before the next get_record, or a row of exactly 80 codes under (80I1) would use up
    // the record of the row after it.
    if (ti == targets.size()) return ReadStatus::ok;
    if (!source.get_record(rec)) return ReadStatus::end_of_file;
    pos = 0;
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
