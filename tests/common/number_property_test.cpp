// Property test of the real output items over many random 32-bit values.
//
// The expected text is computed independently of the library: the float's
// bits give its exact value m * 2^e, which is expanded exactly into a decimal
// integer D and a scale b (value = D * 10^-b) by big-integer arithmetic; the
// value is then rounded half away from zero at the unit of the last digit
// shown (at most seven significant digits, later positions written as 0) by
// adding half a unit to D and dividing.
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "records.hpp"

namespace {

// Non-negative big integer, little-endian limbs in base 10^9.
class Big {
 public:
  static constexpr std::uint32_t base = 1000000000u;

  explicit Big(std::uint64_t v) {
    do {
      limbs_.push_back(static_cast<std::uint32_t>(v % base));
      v /= base;
    } while (v != 0);
  }

  void mul(std::uint32_t m) {  // m < 2^32
    std::uint64_t carry = 0;
    for (auto& l : limbs_) {
      std::uint64_t t = std::uint64_t{l} * m + carry;
      l = static_cast<std::uint32_t>(t % base);
      carry = t / base;
    }
    while (carry != 0) {
      limbs_.push_back(static_cast<std::uint32_t>(carry % base));
      carry /= base;
    }
  }
  // Multiplies by factor^n, in chunks that fit 32 bits.
  void mul_pow(std::uint32_t factor, int n) {
    while (n > 0) {
      std::uint64_t chunk = 1;
      for (; n > 0 && chunk * factor <= 0xFFFFFFFFu; --n) chunk *= factor;
      mul(static_cast<std::uint32_t>(chunk));
    }
  }

  // Divides by m (m <= 10^9), truncating.
  void div(std::uint32_t m) {
    std::uint64_t rem = 0;
    for (std::size_t i = limbs_.size(); i-- > 0;) {
      std::uint64_t cur = rem * base + limbs_[i];
      limbs_[i] = static_cast<std::uint32_t>(cur / m);
      rem = cur % m;
    }
    trim();
  }
  void div_pow10(int n) {
    for (; n >= 9; n -= 9) div(base);
    std::uint32_t m = 1;
    for (int i = 0; i < n; ++i) m *= 10;
    if (m != 1) div(m);
  }

  void add(const Big& o) {
    if (o.limbs_.size() > limbs_.size()) limbs_.resize(o.limbs_.size(), 0);
    std::uint32_t carry = 0;
    for (std::size_t i = 0; i < limbs_.size(); ++i) {
      std::uint32_t t = limbs_[i] + carry + (i < o.limbs_.size() ? o.limbs_[i] : 0);
      carry = t >= base ? 1 : 0;
      limbs_[i] = carry ? t - base : t;
    }
    if (carry) limbs_.push_back(1);
  }

  bool is_zero() const { return limbs_.size() == 1 && limbs_[0] == 0; }

  std::string str() const {
    std::string s = std::to_string(limbs_.back());
    for (std::size_t i = limbs_.size() - 1; i-- > 0;) {
      std::string part = std::to_string(limbs_[i]);
      s += std::string(9 - part.size(), '0') + part;
    }
    return s;
  }

  std::uint64_t small() const {  // the value, known to fit 64 bits
    std::uint64_t v = 0;
    for (std::size_t i = limbs_.size(); i-- > 0;) v = v * base + limbs_[i];
    return v;
  }

 private:
  void trim() {
    while (limbs_.size() > 1 && limbs_.back() == 0) limbs_.pop_back();
  }
  std::vector<std::uint32_t> limbs_;
};

// |x| = D * 10^-b exactly, and p with 10^(p-1) <= |x| < 10^p.
struct Exact {
  Big D{0};
  int b = 0;
  int p = 0;
  bool zero = true;
};

Exact expand(float x) {
  std::uint32_t bits = std::bit_cast<std::uint32_t>(x);
  std::uint32_t frac = bits & 0x7FFFFFu;
  int biased = static_cast<int>((bits >> 23) & 0xFFu);
  std::uint64_t m = biased == 0 ? frac : (frac | 0x800000u);
  int e = (biased == 0 ? 1 : biased) - 150;  // |x| = m * 2^e
  Exact r;
  if (m == 0) return r;
  r.zero = false;
  r.D = Big(m);
  if (e >= 0) {
    r.D.mul_pow(2, e);
    r.b = 0;
  } else {
    r.D.mul_pow(5, -e);  // m * 2^e = m * 5^-e / 10^-e
    r.b = -e;
  }
  r.p = static_cast<int>(r.D.str().size()) - r.b;
  return r;
}

// |x| / 10^q rounded half away from zero (the result fits 64 bits here).
std::uint64_t round_at(const Exact& x, int q) {
  int t = x.b + q;  // |x| / 10^q = D / 10^t
  Big n = x.D;
  if (t <= 0) {
    n.mul_pow(10, -t);
    return n.small();
  }
  Big half(5);
  half.mul_pow(10, t - 1);
  n.add(half);
  n.div_pow10(t);
  return n.small();
}

std::string fit(const std::string& s, int w) {
  if (static_cast<int>(s.size()) > w) return std::string(static_cast<std::size_t>(w), '*');
  return std::string(static_cast<std::size_t>(w) - s.size(), ' ') + s;
}

std::string expected_fixed(float v, int w, int d) {
  Exact x = expand(v);
  std::string units = "0";  // the shown magnitude in units of 10^-d
  if (!x.zero) {
    int k = x.p + d;
    int q = k <= 7 ? -d : x.p - 7;  // unit of the last digit rounded
    std::uint64_t n = round_at(x, q);
    if (n != 0) units = std::to_string(n) + std::string(static_cast<std::size_t>(q + d), '0');
  }
  bool shown_zero = units == "0";
  std::string intpart, decimals;
  if (units.size() > static_cast<std::size_t>(d)) {
    intpart = units.substr(0, units.size() - static_cast<std::size_t>(d));
    decimals = units.substr(units.size() - static_cast<std::size_t>(d));
  } else {
    decimals = std::string(static_cast<std::size_t>(d) - units.size(), '0') + units;
  }
  if (intpart == "0" && d > 0) intpart.clear();
  std::string t = (std::signbit(v) && !shown_zero ? "-" : "") + intpart + "." + decimals;
  return fit(t, w);
}

std::string expected_exponent(float v, int w, int d) {
  Exact x = expand(v);
  int shown = d < 7 ? d : 7;
  std::string mant(static_cast<std::size_t>(d), '0');
  int p = 0;
  bool neg = false;
  if (!x.zero) {
    p = x.p;
    std::uint64_t n = round_at(x, p - shown);
    std::uint64_t limit = 1;
    for (int i = 0; i < shown; ++i) limit *= 10;
    if (n == limit) {  // carry out of the first digit
      n = limit / 10;
      ++p;
    }
    std::string digits = std::to_string(n);
    EXPECT_EQ(digits.size(), static_cast<std::size_t>(shown)) << v;
    mant = digits + std::string(static_cast<std::size_t>(d - shown), '0');
    neg = std::signbit(v);
  }
  int ap = p < 0 ? -p : p;
  std::string exp = std::to_string(ap);
  if (exp.size() < 2) exp = "0" + exp;
  std::string t = std::string(neg ? "-" : "") + "." + mant + "E" + (p < 0 ? "-" : "+") + exp;
  return fit(t, w);
}

// The independent reference agrees with the worked examples.
TEST(NumberProperty, ReferenceMatchesWorkedExamples) {
  EXPECT_EQ(expected_fixed(0.125f, 5, 2), "  .13");
  EXPECT_EQ(expected_fixed(123456.78f, 10, 2), " 123456.80");
  EXPECT_EQ(expected_fixed(-0.001f, 6, 2), "   .00");
  EXPECT_EQ(expected_fixed(-0.006f, 6, 2), "  -.01");
  EXPECT_EQ(expected_fixed(0.3f, 4, 0), "  0.");
  EXPECT_EQ(expected_fixed(-0.5f, 4, 0), " -1.");
  EXPECT_EQ(expected_exponent(99.96f, 8, 2), " .10E+03");
  EXPECT_EQ(expected_exponent(-0.000123f, 12, 4), "  -.1230E-03");
  EXPECT_EQ(expected_exponent(0.0f, 10, 4), " .0000E+00");
  EXPECT_EQ(expected_exponent(1.5f, 10, 4), " .1500E+01");
}

float random_finite(std::mt19937& rng) {
  for (;;) {
    float v = std::bit_cast<float>(static_cast<std::uint32_t>(rng()));
    if (std::isfinite(v)) return v;
  }
}

// Values of a moderate size, where fixed-point text is not all asterisks.
float random_moderate(std::mt19937& rng) {
  std::uint32_t bits = static_cast<std::uint32_t>(rng());
  std::uint32_t exponent = 100 + bits % 58;  // about 2^-27 .. 2^30
  bits = (bits & 0x807FFFFFu) | (exponent << 23);
  return std::bit_cast<float>(bits);
}

// Binary fractions n / 2^j: exact ties at many decimal positions.
float random_tie(std::mt19937& rng) {
  float n = static_cast<float>(rng() % (1u << 20));
  float v = std::ldexp(n, -static_cast<int>(rng() % 14));
  return rng() % 2 ? -v : v;
}

TEST(NumberProperty, FixedAndExponentRoundHalfAwayFromZero) {
  std::mt19937 rng(20260101u);
  const int rounds = 25000;
  int failures = 0;
  for (int i = 0; i < rounds && failures < 20; ++i) {
    float v = i % 4 == 0 ? random_tie(rng) : i % 4 == 1 ? random_finite(rng) : random_moderate(rng);
    int d = static_cast<int>(rng() % 7);
    int w = 1 + static_cast<int>(rng() % 16);
    std::string want = expected_fixed(v, w, d);
    std::string got = suite::format_fixed(v, w, d);
    if (got != want) {
      ++failures;
      ADD_FAILURE() << "F" << w << "." << d << " of " << std::bit_cast<std::uint32_t>(v)
                    << " (" << v << "): got «" << got << "» want «" << want << "»";
    }

    int de = 1 + static_cast<int>(rng() % 9);
    int we = de + 3 + static_cast<int>(rng() % 7);
    want = expected_exponent(v, we, de);
    got = suite::format_exponent(v, we, de);
    if (got != want) {
      ++failures;
      ADD_FAILURE() << "E" << we << "." << de << " of " << std::bit_cast<std::uint32_t>(v)
                    << " (" << v << "): got «" << got << "» want «" << want << "»";
    }
  }
}

// The layout interpreter gives the same text as the item formatters.
TEST(NumberProperty, LayoutsUseTheSameNumberText) {
  std::mt19937 rng(77u);
  for (int i = 0; i < 500; ++i) {
    float v = random_moderate(rng);
    EXPECT_EQ(suite::format_record("(F10.2,E12.4)", {v, v}),
              expected_fixed(v, 10, 2) + expected_exponent(v, 12, 4));
  }
}

// Written numbers read back: integers exactly, reals as the nearest float to
// their shortest decimal text (one rounding only).
TEST(NumberProperty, ReadingRoundTrips) {
  std::mt19937 rng(4242u);
  for (int i = 0; i < 20000; ++i) {
    std::int32_t n = static_cast<std::int32_t>(rng());
    std::int32_t back = 0;
    ASSERT_EQ(suite::parse_integer_field(suite::format_integer(n, 11), back),
              suite::ReadStatus::ok);
    ASSERT_EQ(back, n);

    float v = random_finite(rng);
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    float x = 0;
    ASSERT_EQ(suite::parse_real_field(std::string_view(buf, res.ptr - buf), 0, x),
              suite::ReadStatus::ok)
        << buf;
    ASSERT_EQ(std::bit_cast<std::uint32_t>(x), std::bit_cast<std::uint32_t>(v)) << buf;
  }
}

}  // namespace
