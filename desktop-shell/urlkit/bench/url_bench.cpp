// Parsing speed over every input of the URL conformance data (each against
// its base, parsed once beforehand), and over one typical page address.
// Prints figures only; nothing here fails on a slow machine.
#include <chrono>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "urlkit/url.h"

namespace {

struct Case {
    std::string input;
    std::optional<urlkit::Url> base;
};

std::vector<Case> load_cases() {
    std::ifstream file(std::string(WPT_DATA_DIR) + "/urltestdata.json");
    std::vector<Case> cases;
    if (!file) return cases;
    for (const auto& item : nlohmann::json::parse(file)) {
        if (!item.is_object()) continue;
        Case c{item["input"].get<std::string>(), std::nullopt};
        if (item["base"].is_string()) c.base = urlkit::Url::parse(item["base"].get<std::string>());
        cases.push_back(std::move(c));
    }
    return cases;
}

// Runs `round` until at least `seconds` have passed; returns rounds per second.
template <typename Round>
double rounds_per_second(Round round, double seconds) {
    using Clock = std::chrono::steady_clock;
    std::size_t rounds = 0;
    const auto start = Clock::now();
    double elapsed = 0;
    do {
        for (int i = 0; i < 16; ++i) round();
        rounds += 16;
        elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    } while (elapsed < seconds);
    return static_cast<double>(rounds) / elapsed;
}

}  // namespace

int main() {
    const std::vector<Case> cases = load_cases();
    if (cases.empty()) {
        std::fprintf(stderr, "url_bench: no conformance data under %s\n", WPT_DATA_DIR);
        return 1;
    }
    std::size_t bytes = 0;
    for (const Case& c : cases) bytes += c.input.size();

    std::size_t parsed = 0;  // keeps the work observable
    auto all_cases = [&] {
        for (const Case& c : cases) parsed += urlkit::Url::parse(c.input, c.base ? &*c.base : nullptr).has_value();
    };
    rounds_per_second(all_cases, 0.3);  // warm-up
    const double data_rounds = rounds_per_second(all_cases, 3.0);
    std::printf("urltestdata: %zu inputs, %.0f parses/s (%.1f MB/s of input)\n", cases.size(),
                data_rounds * static_cast<double>(cases.size()), data_rounds * static_cast<double>(bytes) / 1e6);

    const std::string page = "https://app.movek.ir/app/kavels?standalone=1&sv=1.0.0.19";
    auto one_page = [&] { parsed += urlkit::Url::parse(page).has_value(); };
    std::printf("page address: %.0f parses/s\n", rounds_per_second(one_page, 2.0));

    const urlkit::Url url = *urlkit::Url::parse(page);
    std::size_t length = 0;
    auto serialise = [&] { length += url.href().size(); };
    std::printf("page address href: %.0f serialisations/s\n", rounds_per_second(serialise, 1.0));
    return parsed == 0 || length == 0;
}
