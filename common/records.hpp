// Formatted records in field notation.
//
// A layout is the parenthesised item list that the programs carry letter for
// letter, e.g. "(' Flow:     ',E8.2,' m^3/s')" or "(2I4,E11.4,I4,2E11.4)".
// Items: 'text' or "text", nX, [r]Iw, [r]Fw.d, [r]Ew.d, [r]Aw, [r]A, / and a
// final $. Layouts are parsed once and kept.
//
// Writing walks the layout over the values: a data item with no value left
// ends the write (literals and / before it are still written); the end of the
// layout with values left ends the record and starts the layout again.
// Reading walks it over the targets in the same way, record by record.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace suite {

// Where records go: a file, the console or a text in memory.
class RecordSink {
 public:
  virtual ~RecordSink() = default;
  // One record's characters; prompt is true when the layout ended with $.
  virtual void put_record(std::string_view record, bool prompt) = 0;
};

// Where records come from: a file, the console or a text variable.
class RecordSource {
 public:
  virtual ~RecordSource() = default;
  // The next record without its line end; false when none is left.
  virtual bool get_record(std::string& record) = 0;
  // The name used in error reports (a file name, "keyboard", ...).
  virtual std::string_view source_name() const = 0;
};

// Collects records in memory (tests, and texts formatted by a program).
class StringSink : public RecordSink {
 public:
  void put_record(std::string_view record, bool prompt) override;
  std::vector<std::string> records;
  bool last_prompt = false;
  // All records joined with CR LF after each, as a file would hold them.
  std::string file_text() const;
};

// A text variable read as one record (or several records split at LF).
class TextSource : public RecordSource {
 public:
  explicit TextSource(std::string_view text, std::string_view name = "text");
  bool get_record(std::string& record) override;
  std::string_view source_name() const override { return name_; }

 private:
  std::vector<std::string> records_;
  std::size_t next_ = 0;
  std::string name_;
};

// One value of a write. Reals are 32-bit; a double is refused on purpose.
class Value {
 public:
  Value(std::int32_t v) : v_(v) {}
  Value(std::int16_t v) : v_(std::int32_t{v}) {}
  Value(std::int8_t v) : v_(std::int32_t{v}) {}
  Value(float v) : v_(v) {}
  Value(double) = delete;
  Value(std::string_view v) : v_(v) {}
  Value(const std::string& v) : v_(std::string_view(v)) {}
  Value(const char* v) : v_(std::string_view(v)) {}
  const std::variant<std::int32_t, float, std::string_view>& get() const {
    return v_;
  }

 private:
  std::variant<std::int32_t, float, std::string_view> v_;
};

// One target of a read. A text target keeps its length: a std::string
// target is filled to its current size (the fixed length of the text).
class Target {
 public:
  Target(std::int32_t& v) : t_(&v) {}
  Target(std::int16_t& v) : t_(&v) {}
  Target(std::int8_t& v) : t_(&v) {}
  Target(float& v) : t_(&v) {}
  Target(std::string& v) : t_(&v) {}
  const std::variant<std::int32_t*, std::int16_t*, std::int8_t*, float*,
                     std::string*>&
  get() const {
    return t_;
  }

 private:
  std::variant<std::int32_t*, std::int16_t*, std::int8_t*, float*, std::string*>
      t_;
};

enum class ReadStatus { ok, end_of_file, malformed };

// A container kept between calls, so that calls made over and over (a
// record written or read, a grid row) allocate only when it must grow
// beyond what it held before. A call made while another holds the kept one
// (from inside a sink or a source) gets a container of its own.
template <class C>
class Scratch {
 public:
  Scratch() {
    if (busy()) {
      c_ = &own_;
    } else {
      busy() = true;
      c_ = &kept();
    }
    c_->clear();
  }
  ~Scratch() {
    if (c_ != &own_) busy() = false;
  }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;
  C& get() { return *c_; }

 private:
  static C& kept() {
    static thread_local C c;
    return c;
  }
  static bool& busy() {
    static thread_local bool b = false;
    return b;
  }
  C own_;
  C* c_;
};

// The values, targets or numbers of one grid row.
template <class T>
using RowScratch = Scratch<std::vector<T>>;

void write(RecordSink& sink, std::string_view layout,
           std::span<const Value> values);
inline void write(RecordSink& sink, std::string_view layout,
                  std::initializer_list<Value> values = {}) {
  write(sink, layout, std::span<const Value>(values.begin(), values.size()));
}

// A read with end and error branches: the caller handles the result.
ReadStatus read(RecordSource& source, std::string_view layout,
                std::span<const Target> targets);
inline ReadStatus read(RecordSource& source, std::string_view layout,
                       std::initializer_list<Target> targets) {
  return read(source, layout,
              std::span<const Target>(targets.begin(), targets.size()));
}

// A read without branches: end of file or a malformed number is fatal.
void read_or_fail(RecordSource& source, std::string_view layout,
                  std::span<const Target> targets);
inline void read_or_fail(RecordSource& source, std::string_view layout,
                         std::initializer_list<Target> targets) {
  read_or_fail(source, layout,
               std::span<const Target>(targets.begin(), targets.size()));
}

// The fatal report of a read that failed without a branch.
[[noreturn]] void read_failed(RecordSource& source, ReadStatus status);

// Number text of the output items, exposed for the programs and the tests.
std::string format_integer(std::int64_t v, int w);
std::string format_fixed(float v, int w, int d);     // Fw.d
std::string format_exponent(float v, int w, int d);  // Ew.d
std::string format_text(std::string_view text, int w);  // Aw (w < 0: A)

// The two ways of getting the digits of a real, exposed for the tests that
// hold them to the same text.
namespace detail {
// The first eight significant digits of |v|, cut and not rounded, as an
// integer in [10^7, 10^8), and p with 10^(p-1) <= |v| < 10^p (zero: 0 and 0),
// from 128-bit integer arithmetic on the bits of v. False when v is not
// finite or below 2^-122 (about 1.9E-37), where the arithmetic would not be
// exact.
bool leading_digits(float v, std::uint32_t& digits, int& p);
// Fw.d and Ew.d computed from the whole exact decimal expansion of v, the
// text format_fixed and format_exponent must give; they fall back on these
// where leading_digits does not hold.
std::string format_fixed_exact(float v, int w, int d);
std::string format_exponent_exact(float v, int w, int d);
}  // namespace detail

// Number input of a single field (blanks ignored, an all-blank field is 0).
ReadStatus parse_integer_field(std::string_view field, std::int32_t& out);
ReadStatus parse_real_field(std::string_view field, int d, float& out);

namespace detail {
// The plain reading of a field, exposed for the tests that hold the two to
// the same result: the field copied without its blanks, checked as a whole,
// and a real's digits handed to std::from_chars as text.
ReadStatus parse_integer_field_plain(std::string_view field, std::int32_t& out);
ReadStatus parse_real_field_plain(std::string_view field, int d, float& out);
}  // namespace detail

// Formats one record into a text variable (the first record of the write).
std::string format_record(std::string_view layout,
                          std::initializer_list<Value> values);

}  // namespace suite
