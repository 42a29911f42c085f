// An environment variable set, or unset, for the life of a test object.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

namespace suite::testing {

// Sets an environment variable, or unsets it when there is no value, for
// the life of the object. The tests choose the command interpreter
// themselves: one named by the environment of the test run must not start.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::optional<std::string>& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    set(value);
  }
  ~ScopedEnv() { set(old_); }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  void set(const std::optional<std::string>& value) {
    if (value) ::setenv(name_, value->c_str(), 1);
    else ::unsetenv(name_);
  }
  const char* name_;
  std::optional<std::string> old_;
};

}  // namespace suite::testing
