// The number editing of the writer against the editing from the whole exact
// decimal expansion, over millions of 32-bit values in every layout the
// programs write.
//
// The writer takes the first eight significant digits of a real from its
// bits with 128-bit integer arithmetic and falls back on the exact expansion
// only for the smallest magnitudes. A slip in that arithmetic shows as a
// wrong digit, a wrong exponent or a wrong carry at one rounding position
// only, so the values are drawn where those happen: random bit patterns,
// decimal ties and their neighbours at every position, powers of ten and the
// values just below them, the ends of the range and the subnormals, both
// zeros and the values that are not finite.
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "records.hpp"

namespace {

// Fewer rounds under the sanitizers, which slow the exact expansion most.
#if defined(__SANITIZE_ADDRESS__)
constexpr int scale_down = 16;
#else
constexpr int scale_down = 1;
#endif

// The first eight significant digits of |v|, cut, from the full expansion.
struct Lead {
  std::uint32_t digits = 0;
  int p = 0;
};

Lead exact_lead(float v) {
  Lead r;
  const double x = std::fabs(static_cast<double>(v));
  if (x == 0.0) return r;
  char buf[200];
  const auto res = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific, 120);
  const std::string_view s(buf, static_cast<std::size_t>(res.ptr - buf));
  const std::size_t e = s.find('e');
  int exp10 = 0;
  std::from_chars(s.data() + e + 1 + (s[e + 1] == '+' ? 1 : 0), s.data() + s.size(), exp10);
  int n = 0;
  for (std::size_t i = 0; i < e && n < 8; ++i) {
    if (s[i] == '.') continue;
    r.digits = r.digits * 10 + static_cast<std::uint32_t>(s[i] - '0');
    ++n;
  }
  r.p = exp10 + 1;
  return r;
}

float nudge(float v, int ulps) {  // ulps steps along the floats, toward +-inf
  const float to = ulps < 0 ? -std::numeric_limits<float>::infinity()
                            : std::numeric_limits<float>::infinity();
  for (int i = 0; i < std::abs(ulps); ++i) v = std::nextafter(v, to);
  return v;
}

float from_text(const std::string& s) {
  float v = 0;
  std::from_chars(s.data(), s.data() + s.size(), v);  // out of range leaves 0
  return v;
}

// The values drawn, in turns.
class Values {
 public:
  explicit Values(std::uint32_t seed) : rng_(seed) {}

  float next() {
    float v = 0;
    switch (turn_++ % 6) {
      case 0:
      case 1:
        return std::bit_cast<float>(static_cast<std::uint32_t>(rng_()));
      case 2:
        v = decimal_tie();
        break;
      case 3:
        v = near_power_of_ten();
        break;
      case 4:
        v = near_an_end();
        break;
      case 5:
        v = binary_fraction();
        break;
    }
    return rng_() % 2 ? -v : v;
  }

 private:
  int below(int n) { return static_cast<int>(rng_() % static_cast<std::uint32_t>(n)); }

  // d1..dn5 x 10^k for n of 0 to 7 and a few floats around it: a tie at
  // the (n+1)th digit, the eighth at most.
  float decimal_tie() {
    const int n = below(8);
    std::string t = n == 0 ? "" : std::to_string(1 + below(9));
    for (int i = 1; i < n; ++i) t += static_cast<char>('0' + below(10));
    t += '5';
    const int k = below(86) - 46;
    return nudge(from_text(t + "e" + std::to_string(k)), below(7) - 3);
  }

  // 10^k, 0.99999995 x 10^k (a carry at the seventh digit) and their
  // neighbours.
  float near_power_of_ten() {
    const int k = below(86) - 46;
    const char* mant = below(2) ? "1" : "9.9999995";
    return nudge(from_text(std::string(mant) + "e" + std::to_string(k)), below(9) - 4);
  }

  float near_an_end() {
    static const float ends[] = {
        0.0f,
        std::numeric_limits<float>::max(),
        std::numeric_limits<float>::min(),
        std::numeric_limits<float>::denorm_min(),
        0x1p-122f,  // where the leading digits stop being computed
        std::numeric_limits<float>::infinity(),
        std::numeric_limits<float>::quiet_NaN(),
        16777216.0f,  // 2^24, the end of the exact integers
        1e9f,        // where the leading digits need a division
    };
    const float v = ends[below(sizeof ends / sizeof ends[0])];
    return std::isfinite(v) ? std::fabs(nudge(v, below(41) - 20)) : v;
  }

  // n / 2^j, ties at many decimal positions in the sizes the programs see.
  float binary_fraction() {
    return std::ldexp(static_cast<float>(rng_() % (1u << 24)), -below(30));
  }

  std::mt19937 rng_;
  unsigned turn_ = 0;
};

std::string bits_of(float v) {
  char buf[16];
  const auto res = std::to_chars(buf, buf + sizeof buf, std::bit_cast<std::uint32_t>(v), 16);
  return "0x" + std::string(buf, res.ptr) + " (" + std::to_string(v) + ")";
}

// The leading digits of every value the writer computes them for are the
// exact ones, and they are computed for every value down to 2^-122.
TEST(NumberEditing, LeadingDigitsAreExact) {
  Values values(1001u);
  const int rounds = 8'000'000 / scale_down;
  int failures = 0;
  for (int i = 0; i < rounds && failures < 10; ++i) {
    const float v = values.next();
    std::uint32_t digits = 0;
    int p = 0;
    if (!suite::detail::leading_digits(v, digits, p)) {
      if (!std::isfinite(v) || std::fabs(v) < 0x1p-122f) continue;
      ++failures;
      ADD_FAILURE() << "no leading digits for " << bits_of(v);
      continue;
    }
    const Lead want = exact_lead(v);
    if (digits != want.digits || p != want.p) {
      ++failures;
      ADD_FAILURE() << bits_of(v) << ": got " << digits << " x 10^" << p << ", want "
                    << want.digits << " x 10^" << p;
    }
  }
}

struct Item {
  char kind;
  int w;
  int d;
};

// Every real item of the programs' layouts, and E15.7 of free format.
const Item program_items[] = {
    {'F', 5, 1},  {'F', 6, 2},   {'F', 7, 2},   {'F', 8, 2},   {'F', 10, 2},
    {'F', 10, 3}, {'E', 8, 2},   {'E', 9, 2},   {'E', 10, 2},  {'E', 10, 4},
    {'E', 11, 4}, {'E', 12, 4},  {'E', 15, 4},  {'E', 15, 6},  {'E', 15, 7},
};

std::string edited(const Item& it, float v) {
  return it.kind == 'F' ? suite::format_fixed(v, it.w, it.d)
                        : suite::format_exponent(v, it.w, it.d);
}

std::string edited_exact(const Item& it, float v) {
  return it.kind == 'F' ? suite::detail::format_fixed_exact(v, it.w, it.d)
                        : suite::detail::format_exponent_exact(v, it.w, it.d);
}

bool same_text(const Item& it, float v, int& failures) {
  const std::string got = edited(it, v);
  const std::string want = edited_exact(it, v);
  if (got == want) return true;
  ++failures;
  ADD_FAILURE() << it.kind << it.w << "." << it.d << " of " << bits_of(v) << ": got «" << got
                << "» want «" << want << "»";
  return false;
}

// Each value in every item of the programs.
TEST(NumberEditing, ProgramItemsGiveTheExactText) {
  Values values(2002u);
  const int rounds = 200'000 / scale_down;
  int failures = 0;
  for (int i = 0; i < rounds && failures < 10; ++i) {
    const float v = values.next();
    for (const Item& it : program_items) same_text(it, v, failures);
  }
}

// Any width and number of decimals: the positions past the seventh digit,
// the lone 0 of F w.0, fields one column too narrow, E w.0.
TEST(NumberEditing, AnyItemGivesTheExactText) {
  Values values(3003u);
  std::mt19937 rng(3004u);
  const int rounds = 1'000'000 / scale_down;
  int failures = 0;
  for (int i = 0; i < rounds && failures < 10; ++i) {
    const float v = values.next();
    const Item f{'F', 1 + static_cast<int>(rng() % 24), static_cast<int>(rng() % 12)};
    const Item e{'E', 1 + static_cast<int>(rng() % 20), static_cast<int>(rng() % 12)};
    same_text(f, v, failures);
    same_text(e, v, failures);
  }
  // Fixed-point text as long as the largest float needs.
  for (float v : {std::numeric_limits<float>::max(), -3.0e38f, 1.0e30f, 1.0e-30f}) {
    same_text({'F', 60, 9}, v, failures);
    same_text({'F', 90, 45}, v, failures);
  }
}

// Whole records of the programs' layouts, integers beside the reals.
TEST(NumberEditing, RecordsGiveTheExactText) {
  struct Layout {
    const char* text;
    std::vector<Item> items;  // 'I' for an integer item
  };
  const std::vector<Layout> layouts = {
      {"(10E10.4)", std::vector<Item>(10, {'E', 10, 4})},
      {"(4F7.2,2E12.4)",
       {{'F', 7, 2}, {'F', 7, 2}, {'F', 7, 2}, {'F', 7, 2}, {'E', 12, 4}, {'E', 12, 4}}},
      {"(2I4,E11.4,I4,2E11.4)",
       {{'I', 4, 0}, {'I', 4, 0}, {'E', 11, 4}, {'I', 4, 0}, {'E', 11, 4}, {'E', 11, 4}}},
      {"(2F10.2,E15.6)", {{'F', 10, 2}, {'F', 10, 2}, {'E', 15, 6}}},
      {"(3E15.4,I4)", {{'E', 15, 4}, {'E', 15, 4}, {'E', 15, 4}, {'I', 4, 0}}},
      {"(8F6.2)", std::vector<Item>(8, {'F', 6, 2})},
      {"(' Flow:     ',E8.2,' m^3/s')", {{'E', 8, 2}}},
  };
  Values values(4004u);
  std::mt19937 rng(4005u);
  const int rounds = 100'000 / scale_down;
  for (int i = 0; i < rounds; ++i) {
    const Layout& L = layouts[static_cast<std::size_t>(i) % layouts.size()];
    std::vector<suite::Value> row;
    std::string want;
    for (const Item& it : L.items) {
      if (it.kind == 'I') {
        const std::int32_t n = static_cast<std::int32_t>(rng()) >> (rng() % 32);
        row.emplace_back(n);
        const std::string t = std::to_string(n);
        want += t.size() > 4 ? "****" : std::string(4 - t.size(), ' ') + t;
      } else {
        const float v = values.next();
        row.emplace_back(v);
        want += edited_exact(it, v);
      }
    }
    if (L.text[1] == '\'') want = " Flow:     " + want + " m^3/s";
    suite::StringSink sink;
    suite::write(sink, L.text, row);
    ASSERT_EQ(sink.records, std::vector<std::string>{want}) << L.text;
  }
}

// Integer items against the decimal text of the value.
TEST(NumberEditing, IntegerItems) {
  std::mt19937 rng(5005u);
  const std::int32_t ends[] = {0, 1, -1, 9, 10, -9, -10, 99999, -9999, -10000,
                               std::numeric_limits<std::int32_t>::max(),
                               std::numeric_limits<std::int32_t>::min()};
  for (int i = 0; i < 200'000 / scale_down; ++i) {
    const std::int32_t n = i < 12 ? ends[i] : static_cast<std::int32_t>(rng()) >> (rng() % 32);
    const std::string t = std::to_string(n);
    for (int w : {1, 2, 3, 4, 5, 11}) {
      const std::string want = static_cast<int>(t.size()) > w
                                   ? std::string(static_cast<std::size_t>(w), '*')
                                   : std::string(static_cast<std::size_t>(w) - t.size(), ' ') + t;
      ASSERT_EQ(suite::format_integer(n, w), want) << n << " in I" << w;
    }
  }
}

}  // namespace
