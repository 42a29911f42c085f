// Small helpers of the figure-piece tests: a working directory to stand in
// while a piece opens its files, and the plot records collected in memory.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "grid.hpp"
#include "plotfile.hpp"
#include "program_test.hpp"
#include "records.hpp"

namespace suite::figures::test {

// Stands in a fresh working directory for the life of the object.
class InWorkDir {
 public:
  InWorkDir() : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(dir_.path());
  }
  ~InWorkDir() { std::filesystem::current_path(previous_); }
  InWorkDir(const InWorkDir&) = delete;
  InWorkDir& operator=(const InWorkDir&) = delete;
  const suite::testing::WorkDir& dir() const { return dir_; }

 private:
  suite::testing::WorkDir dir_;
  std::filesystem::path previous_;
};

// Plot records kept in memory, with the SI text of a standard run.
struct PlotRecords {
  StringSink sink;
  PlotFile plot{sink, "0.20,0.40"};
};

inline void set_grid(std::int32_t nrows, std::int32_t ncols) {
  set_grid_dims(nrows, ncols, "test");
}

// The move and draw records of the pen.
inline std::string mv(const char* xy) { return std::string("\"PU;PA,") + xy + ";\""; }
inline std::string dr(const char* xy) { return std::string("\"PD;PA,") + xy + ";\""; }

}  // namespace suite::figures::test
