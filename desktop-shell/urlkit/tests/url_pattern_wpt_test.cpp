// Runs every case of the public URL Pattern conformance data
// (urlpatterntestdata.json): construction errors, component pattern strings,
// and test()/exec() results with their groups.
#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "urlkit/url_pattern.h"

namespace {

using nlohmann::json;
using urlkit::UrlPattern;
using urlkit::UrlPatternComponentResult;
using urlkit::UrlPatternInit;
using urlkit::UrlPatternResult;

const char* const kComponents[] = {"protocol", "username", "password", "hostname",
                                   "port",     "pathname", "search",   "hash"};

// Cases that need a regular-expression feature PCRE2 does not have, by their
// case name, with the reason. (None so far.)
const std::map<std::string, std::string> kKnownExceptions = {};

// Cases whose expected TypeError comes from the JavaScript binding for an
// argument combination the C++ API has no form for (components plus a
// separate base URL); the harness applies that rule itself.
int binding_rule_cases = 0;

// The data holds lone UTF-16 surrogates ("\ud83d"), which a JavaScript string
// turns into U+FFFD on its way into the API; do the same before parsing.
std::string replace_lone_surrogates(const std::string& text) {
    auto surrogate_at = [&](std::size_t i, unsigned low, unsigned high) {
        if (i + 6 > text.size() || text[i] != '\\' || text[i + 1] != 'u') return false;
        const unsigned value = std::stoul(text.substr(i + 2, 4), nullptr, 16);
        return value >= low && value <= high;
    };
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        if (surrogate_at(i, 0xD800, 0xDBFF) && surrogate_at(i + 6, 0xDC00, 0xDFFF)) {
            out += text.substr(i, 12);
            i += 11;
        } else if (surrogate_at(i, 0xD800, 0xDFFF)) {
            out += "\\ufffd";
            i += 5;
        } else {
            out += text.substr(i, 2);
            ++i;
        }
    }
    return out;
}

json load_cases() {
    std::ifstream file(WPT_DATA_DIR "/urlpatterntestdata.json");
    std::stringstream buffer;
    buffer << file.rdbuf();
    return json::parse(replace_lone_surrogates(buffer.str()));
}

UrlPatternInit init_of(const json& object) {
    UrlPatternInit init;
    auto set = [&](const char* key, std::optional<std::string>& field) {
        if (object.contains(key)) field = object[key].get<std::string>();
    };
    set("protocol", init.protocol);
    set("username", init.username);
    set("password", init.password);
    set("hostname", init.hostname);
    set("port", init.port);
    set("pathname", init.pathname);
    set("search", init.search);
    set("hash", init.hash);
    set("baseURL", init.base_url);
    return init;
}

urlkit::UrlPatternOptions options_of(const json& object) {
    return {object.is_object() && object.value("ignoreCase", false)};
}

// The constructor call as the JavaScript binding makes it. nullopt is a thrown
// TypeError; `error` says why.
std::optional<UrlPattern> construct(const json& args, std::string& error) {
    if (args.empty()) return UrlPattern::from_init({}, {}, &error);
    const json& input = args[0];
    if (input.is_object()) {
        // An init with a base URL argument is a TypeError in the binding.
        if (args.size() > 1 && args[1].is_string()) {
            ++binding_rule_cases;
            error = "init with a base URL";
            return std::nullopt;
        }
        return UrlPattern::from_init(init_of(input),
                                     args.size() > 1 ? options_of(args[1]) : urlkit::UrlPatternOptions{}, &error);
    }
    const std::string text = input.get<std::string>();
    if (args.size() == 1) return UrlPattern::from_string(text, std::nullopt, {}, &error);
    if (args.size() == 2 && args[1].is_object())
        return UrlPattern::from_string(text, std::nullopt, options_of(args[1]), &error);
    // Three arguments are (input, baseURL, options); a dictionary in the middle becomes "[object Object]".
    const std::string base = args[1].is_string() ? args[1].get<std::string>() : "[object Object]";
    return UrlPattern::from_string(text, base, args.size() > 2 ? options_of(args[2]) : urlkit::UrlPatternOptions{},
                                   &error);
}

const std::string& getter(const UrlPattern& p, const std::string& component) {
    if (component == "protocol") return p.protocol();
    if (component == "username") return p.username();
    if (component == "password") return p.password();
    if (component == "hostname") return p.hostname();
    if (component == "port") return p.port();
    if (component == "pathname") return p.pathname();
    if (component == "search") return p.search();
    return p.hash();
}

const UrlPatternComponentResult& result_part(const UrlPatternResult& r, const std::string& component) {
    if (component == "protocol") return r.protocol;
    if (component == "username") return r.username;
    if (component == "password") return r.password;
    if (component == "hostname") return r.hostname;
    if (component == "port") return r.port;
    if (component == "pathname") return r.pathname;
    if (component == "search") return r.search;
    return r.hash;
}

bool in_list(const json& entry, const char* key, const std::string& component) {
    if (!entry.contains(key)) return false;
    for (const auto& item : entry[key]) {
        if (item == component) return true;
    }
    return false;
}

// The pattern string a getter should return where the case does not say:
// the text given, "*" after an earlier given component, or the base URL's.
std::string default_component_pattern(const json& entry, const std::string& component) {
    const json& args = entry["pattern"];
    static const std::map<std::string, std::vector<std::string>> earlier = {
        {"protocol", {}},
        {"hostname", {"protocol"}},
        {"port", {"protocol", "hostname"}},
        {"username", {}},
        {"password", {}},
        {"pathname", {"protocol", "hostname", "port"}},
        {"search", {"protocol", "hostname", "port", "pathname"}},
        {"hash", {"protocol", "hostname", "port", "pathname", "search"}},
    };
    if (in_list(entry, "exactly_empty_components", component)) return "";
    const bool init_given = !args.empty() && args[0].is_object();
    if (init_given && args[0].contains(component) && !args[0][component].get<std::string>().empty()) {
        return args[0][component];
    }
    if (init_given) {
        for (const auto& c : earlier.at(component)) {
            if (args[0].contains(c)) return "*";
        }
    }
    std::optional<std::string> base;
    if (init_given && args[0].contains("baseURL"))
        base = args[0]["baseURL"];
    else if (args.size() > 1 && args[1].is_string())
        base = args[1];
    if (base && component != "username" && component != "password") {
        const auto url = urlkit::Url::parse(*base);
        if (component == "protocol") return url->scheme();
        if (component == "hostname") return url->hostname();
        if (component == "port") return url->port();
        if (component == "pathname") return url->pathname();
        if (component == "search") return url->query().value_or("");
        return url->fragment().value_or("");
    }
    return "*";
}

struct Inputs {
    bool is_error = false;
    std::function<bool(const UrlPattern&)> test;
    std::function<std::optional<UrlPatternResult>(const UrlPattern&)> exec;
};

Inputs inputs_of(const json& list) {
    if (list.empty()) {
        return {false, [](const UrlPattern& p) { return p.test(UrlPatternInit{}); },
                [](const UrlPattern& p) { return p.exec(UrlPatternInit{}); }};
    }
    if (list[0].is_object()) {
        // test(init, baseURL) is a TypeError in the binding.
        if (list.size() > 1) {
            ++binding_rule_cases;
            return {true, {}, {}};
        }
        const UrlPatternInit init = init_of(list[0]);
        return {false, [init](const UrlPattern& p) { return p.test(init); },
                [init](const UrlPattern& p) { return p.exec(init); }};
    }
    const std::string text = list[0];
    std::optional<std::string> base;
    if (list.size() > 1) base = list[1].get<std::string>();
    return {false, [text, base](const UrlPattern& p) { return p.test(text, base); },
            [text, base](const UrlPattern& p) { return p.exec(text, base); }};
}

std::string describe_groups(const std::map<std::string, std::optional<std::string>>& groups) {
    json out = json::object();
    for (const auto& [name, value] : groups) out[name] = value ? json(*value) : json(nullptr);
    return out.dump();
}

// Checks one case; returns the failures (empty when it passes).
std::vector<std::string> check_case(const json& entry) {
    std::vector<std::string> failures;
    std::string error;
    const auto pattern = construct(entry["pattern"], error);
    if (entry.value("expected_obj", json()) == "error") {
        if (pattern) failures.push_back("constructor should have failed");
        return failures;
    }
    if (!pattern) return {"constructor failed: " + error};
    const json expected_obj = entry.value("expected_obj", json::object());
    for (const std::string component : kComponents) {
        const std::string expected = expected_obj.contains(component)
                                         ? expected_obj[component].get<std::string>()
                                         : default_component_pattern(entry, component);
        if (getter(*pattern, component) != expected) {
            failures.push_back(component + " pattern is \"" + getter(*pattern, component) + "\", expected \"" +
                               expected + "\"");
        }
    }
    if (!entry.contains("expected_match")) return failures;
    const json& expected_match = entry["expected_match"];
    const Inputs inputs = inputs_of(entry.value("inputs", json::array()));
    if (expected_match == "error" || inputs.is_error) {
        if (!(expected_match == "error" && inputs.is_error)) failures.push_back("input error mismatch");
        return failures;
    }
    const bool expect_match = expected_match.is_object();
    if (inputs.test(*pattern) != expect_match) failures.push_back(expect_match ? "test() false" : "test() true");
    const auto result = inputs.exec(*pattern);
    if (result.has_value() != expect_match) {
        failures.push_back(expect_match ? "exec() gave no match" : "exec() matched");
        return failures;
    }
    if (!result) return failures;
    for (const std::string component : kComponents) {
        UrlPatternComponentResult expected;
        if (expected_match.contains(component)) {
            expected.input = expected_match[component]["input"];
            for (const auto& [name, value] : expected_match[component]["groups"].items()) {
                expected.groups[name] = value.is_null() ? std::nullopt : std::optional<std::string>(value);
            }
        } else if (!in_list(entry, "exactly_empty_components", component)) {
            expected.groups["0"] = "";
        }
        const auto& actual = result_part(*result, component);
        if (actual.input != expected.input || actual.groups != expected.groups) {
            failures.push_back("exec() " + component + ": input \"" + actual.input + "\" groups " +
                               describe_groups(actual.groups) + ", expected \"" + expected.input + "\" groups " +
                               describe_groups(expected.groups));
        }
    }
    return failures;
}

TEST(UrlPatternConformance, EveryDataCase) {
    const json cases = load_cases();
    int passed = 0, failed = 0, excused = 0, total = 0;
    for (const auto& entry : cases) {
        if (!entry.is_object()) continue;
        ++total;
        const std::string name =
            "Pattern: " + entry["pattern"].dump() + " Inputs: " + entry.value("inputs", json()).dump();
        const auto failures = check_case(entry);
        if (failures.empty()) {
            ++passed;
            EXPECT_EQ(kKnownExceptions.count(name), 0u) << "listed as an exception but passes: " << name;
            continue;
        }
        if (kKnownExceptions.count(name)) {
            ++excused;
            continue;
        }
        ++failed;
        std::string joined;
        for (const auto& f : failures) joined += "\n    " + f;
        ADD_FAILURE() << name << joined;
    }
    std::cout << "URL Pattern conformance: " << total << " cases, " << passed << " passed, " << excused
              << " known exceptions, " << failed << " failed (" << binding_rule_cases
              << " of them decided by the binding's rule for components plus a base URL)\n";
    EXPECT_GT(total, 300);
}

}  // namespace
