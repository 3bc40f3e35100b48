#include <gtest/gtest.h>

#include <glib.h>

#include "groups/path_ops.h"

namespace webview::detail {
namespace {

TEST(PathOps, Normalize) {
    const std::pair<const char*, const char*> cases[] = {
        {"", "."},          {".", "."},         {"/", "/"},         {"//a//b/", "/a/b"}, {"/a/./b/../c", "/a/c"},
        {"/../..", "/"},    {"a/../..", ".."},  {"../a/../../b", "../../b"},             {"a/b/..", "a"},
        {"./", "."},        {"a//", "a"}};
    for (const auto& [input, expected] : cases) EXPECT_EQ(normalize_path(input), expected) << input;
}

TEST(PathOps, JoinAndResolve) {
    using List = std::vector<std::string>;
    EXPECT_EQ(join_paths(List{"a", "", "b/", "../c"}), "a/c");
    EXPECT_EQ(join_paths(List{"/a", "/b"}), "/a/b");
    EXPECT_EQ(join_paths(List{}), ".");
    EXPECT_EQ(join_paths(List{"", ""}), ".");
    EXPECT_EQ(resolve_paths(List{"a", "/b", "c/../d"}, "/cwd"), "/b/d");
    EXPECT_EQ(resolve_paths(List{"a", "b"}, "/cwd"), "/cwd/a/b");
    EXPECT_EQ(resolve_paths(List{}, "/cwd"), "/cwd");
    EXPECT_EQ(resolve_paths(List{"../.."}, "/cwd"), "/");
}

TEST(PathOps, Parts) {
    EXPECT_EQ(path_dirname("/a/b/c.txt"), "/a/b");
    EXPECT_EQ(path_dirname("/a/b//"), "/a");
    EXPECT_EQ(path_dirname("/a"), "/");
    EXPECT_EQ(path_dirname("a"), ".");
    EXPECT_EQ(path_dirname(""), ".");
    EXPECT_EQ(path_dirname("//"), "/");
    EXPECT_EQ(path_basename("/a/b.tar.gz"), "b.tar.gz");
    EXPECT_EQ(path_basename("/a/b.tar.gz", ".gz"), "b.tar");
    EXPECT_EQ(path_basename("/a/.gz", ".gz"), ".gz");
    EXPECT_EQ(path_basename("dir/"), "dir");
    EXPECT_EQ(path_basename("/"), "");
    EXPECT_EQ(path_extname("/a/b.tar.gz"), ".gz");
    EXPECT_EQ(path_extname("/a/.profile"), "");
    EXPECT_EQ(path_extname("a."), ".");
    EXPECT_EQ(path_extname("a.d/b"), "");
    EXPECT_TRUE(path_is_absolute("/x"));
    EXPECT_FALSE(path_is_absolute("x/"));
    EXPECT_FALSE(path_is_absolute(""));
}

TEST(PathOps, AppDirectoriesAreNamedByTheIdentifier) {
    const std::string data = g_get_user_data_dir();
    EXPECT_EQ(app_directory("app-config", "io.x.y"), normalize_path(std::string(g_get_user_config_dir()) + "/io.x.y"));
    EXPECT_EQ(app_directory("app-data", "io.x.y"), normalize_path(data + "/io.x.y"));
    EXPECT_EQ(app_directory("app-local-data", "io.x.y"), normalize_path(data + "/io.x.y"));
    EXPECT_EQ(app_directory("app-cache", "io.x.y"), normalize_path(std::string(g_get_user_cache_dir()) + "/io.x.y"));
    EXPECT_EQ(app_directory("app-log", "io.x.y"), normalize_path(data + "/io.x.y/logs"));
    EXPECT_FALSE(app_directory("home", "io.x.y"));
    EXPECT_FALSE(app_directory("", "io.x.y"));
}

}  // namespace
}  // namespace webview::detail
