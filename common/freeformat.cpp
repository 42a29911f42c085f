/*
 * Reads and writes free-format values. For each value, next calls next_text, which handles repeats
 * and the slash and takes raw pieces from next_token, which fetches records when needed. The state
 * kept between calls is the position, an owed separator, the repeats left and the slash flag.
 * finish must come last, and since it leaves the slash flag set, each read needs its own
 * FreeReader.
 */
#include "freeformat.hpp"

#include <string>

#include "errors.hpp"

namespace suite {

FreeReader::FreeReader(RecordSource& source) : source_(source) {}

namespace {
bool is_blank(char c) { return c == ' ' || c == '\t'; }
}  // namespace

// The next value of the read: its text, or empty=true for an empty value.
ReadStatus FreeReader::next_token(std::string& token, bool& empty) {
  token.clear();
  empty = false;
  for (;;) {
    if (!have_record_) {
      if (!source_.get_record(record_)) return ReadStatus::end_of_file;
      have_record_ = true;
      fetched_ = true;
      pos_ = 0;
      // A record end counts as a blank: a comma that follows it still
      // belongs to the value before it.
    }
    while (pos_ < record_.size() && is_blank(record_[pos_])) ++pos_;
    if (pos_ >= record_.size()) {
      // need_separator_ is kept across the record end, so a comma opening the next record still
      // closes the earlier value.
      have_record_ = false;
      continue;
    }
    char c = record_[pos_];
    if (c == ',') {
      ++pos_;
      // The first comma after a value only closes it. In "5,,7" the first comma is skipped, the
      // second yields an empty value, and then 7 is read.
      if (need_separator_) {
        need_separator_ = false;
        continue;
      }
      empty = true;  // two commas with nothing between them
      return ReadStatus::ok;
    }
    if (c == '/') {
      ++pos_;
      // Returned with empty still false, so the caller has to test slash_ before using the token.
      slash_ = true;
      return ReadStatus::ok;
    }
    // The slash also stops a token: "5/" gives 5 now and the end of the read on the next call.
    while (pos_ < record_.size() && !is_blank(record_[pos_]) &&
           record_[pos_] != ',' && record_[pos_] != '/')
      token += record_[pos_++];
    need_separator_ = true;
    return ReadStatus::ok;
  }
}

ReadStatus FreeReader::next_text(std::string& text, bool& empty) {
  if (slash_) {
    empty = true;
    return ReadStatus::ok;
  }
  // Repeats are served before any new text is scanned.
  if (repeat_left_ > 0) {
    --repeat_left_;
    text = repeat_value_;
    empty = repeat_value_.empty();
    return ReadStatus::ok;
  }
  std::string token;
  ReadStatus s = next_token(token, empty);
  if (s != ReadStatus::ok) return s;
  if (slash_) {
    empty = true;
    return ReadStatus::ok;
  }
  if (empty) return ReadStatus::ok;
  std::size_t star = token.find('*');
  if (star != std::string::npos) {
    std::string_view count = std::string_view(token).substr(0, star);
    std::int32_t r = 0;
    // The count must be plain digits and at least 1, so "*5", "+2*5" and "0*5" are malformed.
    if (count.empty() || count.find_first_not_of("0123456789") != std::string_view::npos ||
        parse_integer_field(count, r) != ReadStatus::ok || r < 1)
      return ReadStatus::malformed;
    repeat_value_ = token.substr(star + 1);
    // For "3*5" this call returns the first 5 and leaves 2 more; "2*" yields two empty values.
    repeat_left_ = r - 1;
    text = repeat_value_;
    empty = repeat_value_.empty();
    return ReadStatus::ok;
  }
  text = token;
  return ReadStatus::ok;
}

ReadStatus FreeReader::next(std::int32_t& target) {
  std::string text;
  bool empty = false;
  ReadStatus s = next_text(text, empty);
  if (s != ReadStatus::ok || empty) return s;
  // Rejects text such as "1.5" before parsing. The target is assigned only after a successful
  // parse.
  if (text.find_first_not_of("+-0123456789") != std::string::npos) return ReadStatus::malformed;
  std::int32_t v = 0;
  if (parse_integer_field(text, v) != ReadStatus::ok) return ReadStatus::malformed;
  target = v;
  return ReadStatus::ok;
}

ReadStatus FreeReader::next(float& target) {
  std::string text;
  bool empty = false;
  ReadStatus s = next_text(text, empty);
  if (s != ReadStatus::ok || empty) return s;
  float v = 0.0f;
  if (parse_real_field(text, 0, v) != ReadStatus::ok) return ReadStatus::malformed;
  target = v;
  return ReadStatus::ok;
}

ReadStatus FreeReader::finish() {
  // A read that took no value still takes one record.
  if (!fetched_) {
    if (!source_.get_record(record_)) return ReadStatus::end_of_file;
    fetched_ = true;
  }
  // Drops the unread rest of the record and any unused repeats.
  have_record_ = false;
  repeat_left_ = 0;
  return ReadStatus::ok;
}

ReadStatus read_free(RecordSource& source, std::span<const Target> targets) {
  FreeReader r(source);
  for (const Target& t : targets) {
    ReadStatus s = ReadStatus::ok;
    const auto& v = t.get();
    if (auto p = std::get_if<std::int32_t*>(&v)) {
      s = r.next(**p);
    } else if (auto q = std::get_if<float*>(&v)) {
      s = r.next(**q);
    } else if (auto h = std::get_if<std::int16_t*>(&v)) {
      // Starts from the target's present value, so an empty item stores the same number back.
      std::int32_t x = **h;
      s = r.next(x);
      if (s == ReadStatus::ok) {
        if (x < -32768 || x > 32767) return ReadStatus::malformed;
        **h = static_cast<std::int16_t>(x);
      }
    } else {
      fatal(Fault::bad_input, "free-format read into a text or byte target", "read",
            source.source_name());
    }
    // Targets filled before the failure keep their new values.
    if (s != ReadStatus::ok) return s;
    // After a slash the remaining targets stay as they were.
    if (r.slash_seen()) break;
  }
  return r.finish();
}

void read_free_or_fail(RecordSource& source, std::span<const Target> targets) {
  ReadStatus s = read_free(source, targets);
  if (s != ReadStatus::ok) read_failed(source, s);
}

void write_free(RecordSink& sink, std::span<const Value> values) {
  std::string rec = " ";
  bool first = true;
  for (const Value& val : values) {
    const auto& v = val.get();
    std::string item;
    if (auto i = std::get_if<std::int32_t>(&v)) item = format_integer(*i, 11);
    else if (auto f = std::get_if<float>(&v)) item = format_exponent(*f, 15, 7);
    else item = std::string(std::get<std::string_view>(v));
    // Values are separated by one blank; a value that would pass column 79
    // starts a new record.
    if (!first && rec.size() + 1 + item.size() > 79) {
      sink.put_record(rec, false);
      rec.assign(1, ' ');
    } else if (!first) {
      rec.push_back(' ');
    }
    rec.append(item);
    first = false;
  }
  // Runs even without values, which gives a record of one blank.
  sink.put_record(rec, false);
}

}  // namespace suite
