// The embedded page script carries this build's registered domain, written
// in at build time, and nothing left to fill in.
#include <gtest/gtest.h>

#include <string>

#include "movek/build_config.h"
#include "page_script.h"

namespace shell {
namespace {

TEST(PageScript, CarriesTheRegisteredDomainOfTheBuild) {
    const std::string_view script = page_script();
    ASSERT_FALSE(script.empty());
    const std::string literal = "'" + std::string(movek::config::kRegisteredDomain) + "'";
    EXPECT_NE(script.find(literal), std::string_view::npos);
    EXPECT_EQ(script.find("@MOVEK_"), std::string_view::npos);
    EXPECT_EQ(page_script().data(), script.data());  // one text for every window
}

}  // namespace
}  // namespace shell
