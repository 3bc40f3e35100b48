// Conformance: every case of the public URL parsing and host-to-ASCII data.
#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "urlkit/url.h"

namespace {

using nlohmann::json;

json load(const std::string& name) {
    std::ifstream file(std::string(WPT_DATA_DIR) + "/" + name);
    EXPECT_TRUE(file.good()) << "missing conformance data " << name;
    return file.good() ? json::parse(file) : json::array();
}

// Describes every difference between a parse result and an expected case.
std::string check_url_case(const json& item) {
    const std::string input = item["input"];
    std::optional<urlkit::Url> base;
    if (item["base"].is_string()) {
        base = urlkit::Url::parse(item["base"].get<std::string>());
        if (!base) return "base does not parse";
    }
    std::optional<urlkit::Url> url = urlkit::Url::parse(input, base ? &*base : nullptr);
    if (item.value("failure", false)) return url ? "parsed as " + url->href() + ", expected failure" : "";
    if (!url) return "failed to parse";
    std::string problems;
    auto compare = [&](const char* key, const std::string& actual) {
        if (!item.contains(key)) return;
        const std::string expected = item[key];
        if (actual != expected) problems += std::string(" ") + key + "='" + actual + "' expected '" + expected + "'";
    };
    compare("href", url->href());
    compare("origin", url->origin());
    compare("protocol", url->protocol());
    compare("username", url->username());
    compare("password", url->password());
    compare("host", url->host());
    compare("hostname", url->hostname());
    compare("port", url->port());
    compare("pathname", url->pathname());
    compare("search", url->search());
    compare("hash", url->hash());
    // The serialisation parses again to itself.
    std::optional<urlkit::Url> again = urlkit::Url::parse(url->href());
    if (!again || again->href() != url->href()) problems += " href is not a fixed point";
    return problems;
}

std::string check_ascii_case(const json& item) {
    const std::string input = item["input"];
    const bool fails = item["output"].is_null();
    const std::string output = fails ? "" : item["output"].get<std::string>();
    std::string problems;
    std::optional<urlkit::Url> url = urlkit::Url::parse("https://" + input + "/x");
    if (fails && url) problems += " parsed as " + url->href();
    if (!fails && !url) problems += " failed to parse";
    if (!fails && url && (url->host() != output || url->hostname() != output || url->pathname() != "/x" ||
                          url->href() != "https://" + output + "/x"))
        problems += " parsed as " + url->href();
    for (bool hostname : {false, true}) {
        urlkit::Url setter = *urlkit::Url::parse("https://x/x");
        hostname ? setter.set_hostname(input) : setter.set_host(input);
        std::string actual = hostname ? setter.hostname() : setter.host();
        std::string expected = fails ? "x" : output;
        if (actual != expected)
            problems += std::string(hostname ? " hostname" : " host") + " setter gave '" + actual + "'";
    }
    return problems;
}

void run_cases(const json& data, std::string (*check)(const json&), const char* label) {
    std::size_t total = 0, passed = 0;
    std::vector<std::string> failures;
    for (const json& item : data) {
        if (!item.is_object()) continue;
        ++total;
        std::string problems = check(item);
        if (problems.empty()) {
            ++passed;
        } else {
            failures.push_back(item["input"].dump() + " base " + item.value("base", json()).dump() + ":" +
                               problems);
        }
    }
    std::cout << label << ": " << passed << " of " << total << " cases pass\n";
    for (const std::string& failure : failures) ADD_FAILURE() << label << " " << failure;
    EXPECT_GT(total, 0u);
}

TEST(UrlConformance, EveryUrlTestDataCase) { run_cases(load("urltestdata.json"), check_url_case, "urltestdata"); }

TEST(UrlConformance, EveryToAsciiCase) { run_cases(load("toascii.json"), check_ascii_case, "toascii"); }

}  // namespace
