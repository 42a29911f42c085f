// What the chain tests share: a working directory laid out from a fixture
// folder, the whole directory as a map of names to bytes (so that a step can
// be checked for what it left alone), and the grid-field text of the basin
// files as one letter per knot.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "program_test.hpp"

namespace suite::testing::chain {

using Rows = std::vector<std::string>;
using Files = std::map<std::string, std::string>;

// Copies the named files of tests/fixtures/integration/<folder> into the
// working directory under the same names.
inline void lay_out(const WorkDir& dir, const std::string& folder, const Rows& names) {
  for (const std::string& name : names) dir.put_fixture(name, "integration/" + folder + "/" + name);
}

// Every file of the working directory with its bytes.
inline Files files_of(const WorkDir& dir) {
  Files f;
  for (const std::string& name : dir.names()) f[name] = dir.get(name);
  return f;
}

// The files as they were, with some replaced or added and some removed.
inline Files changed(Files files, const Files& replaced, const Rows& removed = {}) {
  for (const auto& [name, bytes] : replaced) files[name] = bytes;
  for (const std::string& name : removed) files.erase(name);
  return files;
}

// Runs one step of a procedure; a step that does not end within 10 s fails.
inline RunResult step(const std::string& program, const WorkDir& dir,
                      std::string_view typed = {}, const std::vector<std::string>& args = {}) {
  return run_program(program, dir, typed, args, 10);
}

// A real grid field in the layout (10E10.4): one letter per knot, each
// letter standing for its ten-character text; every grid row starts a new
// line, ten values to a line.
inline Rows field_lines(const Rows& field, const std::map<char, std::string>& text) {
  Rows lines;
  for (const std::string& row : field) {
    std::string line;
    for (std::size_t j = 0; j < row.size(); ++j) {
      if (j > 0 && j % 10 == 0) {
        lines.push_back(line);
        line.clear();
      }
      line += text.at(row[j]);
    }
    lines.push_back(line);
  }
  return lines;
}

// The lines of a text file without their CR LF.
inline Rows lines_of(const std::string& bytes) {
  Rows lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find("\r\n", start);
    if (end == std::string::npos) {
      lines.push_back(bytes.substr(start));
      break;
    }
    lines.push_back(bytes.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

// Lines followed by more lines.
inline Rows operator+(Rows a, const Rows& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

}  // namespace suite::testing::chain
