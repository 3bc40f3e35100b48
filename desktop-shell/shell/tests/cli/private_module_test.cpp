// Where the program looks for its private modules: always in the private
// folder beside its own file, never on a library search path.
#include <gtest/gtest.h>

#include <string>

#include "private_module.h"

namespace {

const std::string kModuleDir = MOVEK_TEST_MODULE_DIR;

TEST(PrivateModulePath, FollowsTheProgramsOwnFolder) {
  const struct {
    const char* program;
    std::string module;
  } cases[] = {
      {"/usr/bin/movek-kavels", "/usr/bin/" + kModuleDir + "/libm.so"},
      {"/opt/movek kavels/bin/movek-kavels", "/opt/movek kavels/bin/" + kModuleDir + "/libm.so"},
      // The program's file replaced since it started: the same folder.
      {"/usr/bin/movek-kavels (deleted)", "/usr/bin/" + kModuleDir + "/libm.so"},
      {"/movek-kavels", "/" + kModuleDir + "/libm.so"},
  };
  for (const auto& c : cases) {
    char path[4096];
    ASSERT_TRUE(shell::private_module_path(c.program, "libm.so", path, sizeof path)) << c.program;
    EXPECT_EQ(path, c.module) << c.program;
  }
}

TEST(PrivateModulePath, APathThatDoesNotFitIsRefused) {
  char path[24];
  EXPECT_FALSE(shell::private_module_path("/usr/bin/movek-kavels", "libmovek-kavels-window.so",
                                          path, sizeof path));
}

TEST(PrivateModuleLoad, AMissingModuleIsAnErrorNotACrash) {
  char error[shell::kModuleErrorSize];
  const shell::ModuleEntry missing{"libmovek-kavels-no-such-module.so", "no_such_entry"};
  EXPECT_EQ(shell::load_module_entry(missing, error), nullptr);
  EXPECT_NE(std::string(error).find("libmovek-kavels-no-such-module.so"), std::string::npos)
      << error;
}

}  // namespace
