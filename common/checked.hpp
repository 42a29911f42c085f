// Checked integer arithmetic and bounded arrays.
//
// The guarded programs stop with a fatal error naming the source line when an
// index leaves its array, a 32-bit operation overflows or a narrowing to a
// smaller integer does not fit. The other programs use the same helpers so
// that nothing ever indexes outside an array or overflows silently.
#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <source_location>

#include "errors.hpp"

namespace suite {

using SrcLoc = std::source_location;

template <class T = std::int32_t>
inline T narrow(std::int64_t v, const SrcLoc& where = SrcLoc::current()) {
  if (v < std::numeric_limits<T>::min() || v > std::numeric_limits<T>::max())
    fatal_check(Fault::overflow, "integer value does not fit", where);
  return static_cast<T>(v);
}

inline std::int32_t add(std::int32_t a, std::int32_t b,
                        const SrcLoc& where = SrcLoc::current()) {
  return narrow<std::int32_t>(std::int64_t{a} + b, where);
}
inline std::int32_t sub(std::int32_t a, std::int32_t b,
                        const SrcLoc& where = SrcLoc::current()) {
  return narrow<std::int32_t>(std::int64_t{a} - b, where);
}
inline std::int32_t mul(std::int32_t a, std::int32_t b,
                        const SrcLoc& where = SrcLoc::current()) {
  return narrow<std::int32_t>(std::int64_t{a} * b, where);
}
// Integer division truncating toward zero; division by zero is fatal.
inline std::int32_t div(std::int32_t a, std::int32_t b,
                        const SrcLoc& where = SrcLoc::current()) {
  if (b == 0) fatal_check(Fault::overflow, "integer division by zero", where);
  return narrow<std::int32_t>(std::int64_t{a} / b, where);
}
inline std::int32_t mod(std::int32_t a, std::int32_t b,
                        const SrcLoc& where = SrcLoc::current()) {
  if (b == 0) fatal_check(Fault::overflow, "integer division by zero", where);
  return narrow<std::int32_t>(std::int64_t{a} % b, where);
}

// Real to integer: truncation toward zero; a value beyond 32 bits is fatal.
inline std::int32_t trunc_int(float v, const SrcLoc& where = SrcLoc::current()) {
  if (!(v > -2147483904.0f && v < 2147483648.0f))
    fatal_check(Fault::overflow, "real value does not fit an integer", where);
  return static_cast<std::int32_t>(v);
}
// Real to nearest integer, halves away from zero.
inline std::int32_t round_int(float v, const SrcLoc& where = SrcLoc::current()) {
  return trunc_int(std::round(v), where);
}

// A fixed-capacity array indexed from 1, every index checked.
template <class T, std::size_t N>
class Array {
 public:
  static constexpr std::int64_t capacity = static_cast<std::int64_t>(N);

  T& operator()(std::int64_t i, const SrcLoc& where = SrcLoc::current()) {
    if (i < 1 || i > capacity)
      fatal_check(Fault::index_range, "array index out of bounds", where);
    return data_[static_cast<std::size_t>(i - 1)];
  }
  const T& operator()(std::int64_t i,
                      const SrcLoc& where = SrcLoc::current()) const {
    if (i < 1 || i > capacity)
      fatal_check(Fault::index_range, "array index out of bounds", where);
    return data_[static_cast<std::size_t>(i - 1)];
  }
  void fill(const T& v) { data_.fill(v); }
  T* data() { return data_.data(); }
  const T* data() const { return data_.data(); }

 private:
  std::array<T, N> data_{};
};

// A fixed-capacity two-dimensional array indexed from 1 (row, column).
template <class T, std::size_t R, std::size_t C>
class Array2 {
 public:
  T& operator()(std::int64_t i, std::int64_t j,
                const SrcLoc& where = SrcLoc::current()) {
    if (i < 1 || i > static_cast<std::int64_t>(R) || j < 1 ||
        j > static_cast<std::int64_t>(C))
      fatal_check(Fault::index_range, "array index out of bounds", where);
    return data_[static_cast<std::size_t>((i - 1) * C + (j - 1))];
  }
  const T& operator()(std::int64_t i, std::int64_t j,
                      const SrcLoc& where = SrcLoc::current()) const {
    return const_cast<Array2*>(this)->operator()(i, j, where);
  }
  void fill(const T& v) { data_.fill(v); }

 private:
  std::array<T, R * C> data_{};
};

}  // namespace suite
