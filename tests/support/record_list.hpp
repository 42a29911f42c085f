// A record source over a list of records held in memory; an empty list is a
// source at its end. The name stands in fatal reports like a file name.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "records.hpp"

namespace suite::testing {

class RecordList : public suite::RecordSource {
 public:
  explicit RecordList(std::vector<std::string> records,
                      std::string name = "RECORDS.AUX")
      : records_(std::move(records)), name_(std::move(name)) {}
  bool get_record(std::string& record) override {
    if (next_ >= records_.size()) return false;
    record = records_[next_++];
    return true;
  }
  std::string_view source_name() const override { return name_; }
  // How many records the reads have taken so far.
  std::size_t taken() const { return next_; }

 private:
  std::vector<std::string> records_;
  std::string name_;
  std::size_t next_ = 0;
};

}  // namespace suite::testing
