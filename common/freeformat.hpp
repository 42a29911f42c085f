// Free-format records: values separated by blanks, tabs or commas, over as
// many records as needed; r*v repeats v r times, r* gives r empty values, an
// empty value leaves its target unchanged and / ends the read. The rest of
// the last record is skipped, so the next read starts on a new record.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>

#include "records.hpp"

namespace suite {

// One free-format read, value by value, for reads whose length depends on
// their own values (a count followed by that many values).
class FreeReader {
 public:
  explicit FreeReader(RecordSource& source);
  // Stores the next value; an empty value or a value after / leaves the
  // target as it was and still counts as ok.
  ReadStatus next(std::int32_t& target);
  ReadStatus next(float& target);
  // Ends the read: the rest of the current record is skipped (a read that
  // took no value still takes one record).
  ReadStatus finish();
  bool slash_seen() const { return slash_; }
  RecordSource& source() { return source_; }

 private:
  ReadStatus next_token(std::string& token, bool& empty);
  ReadStatus next_text(std::string& text, bool& empty);
  RecordSource& source_;
  std::string record_;
  std::size_t pos_ = 0;
  bool have_record_ = false;
  bool fetched_ = false;
  bool slash_ = false;
  bool need_separator_ = false;
  std::int64_t repeat_left_ = 0;
  std::string repeat_value_;  // empty: repeated empty values
};

// A whole free-format read into the targets (integers and reals only).
ReadStatus read_free(RecordSource& source, std::span<const Target> targets);
inline ReadStatus read_free(RecordSource& source,
                            std::initializer_list<Target> targets) {
  return read_free(source,
                   std::span<const Target>(targets.begin(), targets.size()));
}
void read_free_or_fail(RecordSource& source, std::span<const Target> targets);
inline void read_free_or_fail(RecordSource& source,
                              std::initializer_list<Target> targets) {
  read_free_or_fail(source,
                    std::span<const Target>(targets.begin(), targets.size()));
}

// One free-format record: a leading blank, integers in 11 columns, texts
// unchanged, a blank before each further value, at most 79 columns a record.
void write_free(RecordSink& sink, std::span<const Value> values);
inline void write_free(RecordSink& sink, std::initializer_list<Value> values) {
  write_free(sink, std::span<const Value>(values.begin(), values.size()));
}

}  // namespace suite
