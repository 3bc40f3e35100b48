// Sets or unsets environment variables for one test and restores them after.
#pragma once

#include <cstdlib>
#include <map>
#include <optional>
#include <string>

class ScopedEnv {
 public:
  ScopedEnv() = default;
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;
  ~ScopedEnv() {
    for (const auto& [name, value] : saved_) {
      if (value) {
        ::setenv(name.c_str(), value->c_str(), 1);
      } else {
        ::unsetenv(name.c_str());
      }
    }
  }

  // nullopt unsets the variable.
  void set(const std::string& name, const std::optional<std::string>& value) {
    remember(name);
    if (value) {
      ::setenv(name.c_str(), value->c_str(), 1);
    } else {
      ::unsetenv(name.c_str());
    }
  }
  void unset(const std::string& name) { set(name, std::nullopt); }

 private:
  void remember(const std::string& name) {
    // Only the value from before the first change is kept. Setting a name twice would otherwise
    // save the test's own value and restore that.
    if (saved_.count(name) != 0) return;
    const char* old = std::getenv(name.c_str());
    // The text is copied at once, because a later setenv may change what the pointer from getenv
    // refers to.
    saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
  }

  // nullopt marks a variable that was not set, which is different from one set to an empty text.
  std::map<std::string, std::optional<std::string>> saved_;
};
