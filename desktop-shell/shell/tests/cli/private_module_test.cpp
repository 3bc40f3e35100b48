// Where the program looks for its private modules: always in the private
// folder beside its own file, never on a library search path.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "private_module.h"

namespace {

struct Missing {
  static constexpr const char* file = "libmovek-kavels-no-such-module.so";
  static constexpr const char* symbol = "no_such_entry";
  using Function = int (*)();
};

std::string module_in(const std::string& program_folder) {
  return (std::filesystem::path(program_folder) / MOVEK_TEST_MODULE_DIR / "libm.so")
      .lexically_normal()
      .string();
}

TEST(PrivateModulePath, FollowsTheProgramsOwnFolder) {
  const struct {
    const char* program;
    std::string module;
  } cases[] = {
      {"/usr/bin/movek-kavels", module_in("/usr/bin")},
      {"/opt/movek kavels/bin/movek-kavels", module_in("/opt/movek kavels/bin")},
      // The program's file replaced since it started: the same folder.
      {"/usr/bin/movek-kavels (deleted)", module_in("/usr/bin")},
      {"/movek-kavels", module_in("/")},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(shell::private_module_path(c.program, "libm.so"), c.module) << c.program;
  }
  const std::string path = shell::private_module_path("/usr/bin/movek-kavels", "libm.so");
  EXPECT_EQ(path.front(), '/');
  EXPECT_EQ(path.find("/../"), std::string::npos) << path;
}

TEST(PrivateModulePath, AMissingModuleIsAnErrorNotACrash) {
  std::string error;
  EXPECT_EQ(shell::load_module_entry<Missing>(error), nullptr);
  EXPECT_NE(error.find("libmovek-kavels-no-such-module.so"), std::string::npos) << error;
}

}  // namespace
