// Throughput of the access check's origin patterns: test() of the two remote
// patterns against parsed page addresses, and compiling them (the access
// table compiles three per command at start-up).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "urlkit/origin_pattern.h"
#include "urlkit/url.h"

namespace {

using Clock = std::chrono::steady_clock;

const char* const kAddresses[] = {
    "https://app.movek.ir/app/kavels?standalone=1&sv=1.0.0.19",
    "https://app.movek.ir/app/kavels/board/12345?tab=moves#last",
    "https://zolf.movek.ir/game/room/42",
    "https://a.b.movek.ir/",
    "https://app.movek.ir:8443/app/kavels",
    "http://app.movek.ir/app/kavels",
    "https://movek.ir/",
    "https://evilmovek.ir/app/kavels",
    "https://movek.ir.evil.example/app",
    "https://user:pw@app.movek.ir/x",
};

// Best calls per second over a few rounds of `body` (each making
// `calls_per_round` calls); the best round is the least disturbed one.
template <typename Body>
double best_rate(std::size_t calls_per_round, Body body) {
    double best = 0;
    for (int round = 0; round < 5; ++round) {
        std::size_t calls = 0;
        const auto start = Clock::now();
        double elapsed = 0;
        do {
            body();
            calls += calls_per_round;
            elapsed = std::chrono::duration<double>(Clock::now() - start).count();
        } while (elapsed < 0.2);
        best = std::max(best, static_cast<double>(calls) / elapsed);
    }
    return best;
}

}  // namespace

int main() {
    std::vector<urlkit::Url> urls;
    for (const char* address : kAddresses) urls.push_back(*urlkit::Url::parse(address));

    std::printf("URL Pattern origin checks (%zu parsed addresses in the mix)\n", urls.size());
    for (const char* text : {"https://app.movek.ir", "https://*.movek.ir"}) {
        const auto pattern = urlkit::compile_origin_pattern(text);
        if (!pattern) return 1;
        std::size_t matched = 0;
        for (const auto& url : urls) matched += pattern->test(url);
        volatile std::size_t sink = 0;
        const double rate = best_rate(urls.size(), [&] {
            for (const auto& url : urls) sink = sink + pattern->test(url);
        });
        std::printf("  %-22s test(Url): %10.0f tests/s  (%6.1f ns/test, %zu of %zu addresses match)\n", text, rate,
                    1e9 / rate, matched, urls.size());
    }
    // The access table: the same rule texts compiled once per command, all kept.
    constexpr std::size_t kCommands = 112;
    const double table_rate = best_rate(2 * kCommands, [] {
        std::vector<urlkit::UrlPattern> table;
        for (std::size_t i = 0; i < kCommands; ++i) {
            table.push_back(*urlkit::compile_origin_pattern("https://app.movek.ir"));
            table.push_back(*urlkit::compile_origin_pattern("https://*.movek.ir"));
        }
    });
    std::printf("  compile, repeated texts kept alive: %9.0f patterns/s (%6.1f us/pattern)\n", table_rate,
                1e6 / table_rate);
    std::size_t serial = 0;
    const double distinct_rate = best_rate(1, [&] {
        const std::string text = "https://h" + std::to_string(serial++) + ".movek.ir";
        volatile bool ok = urlkit::compile_origin_pattern(text).has_value();
        (void)ok;
    });
    std::printf("  compile, distinct texts:            %9.0f patterns/s (%6.1f us/pattern)\n", distinct_rate,
                1e6 / distinct_rate);
    return 0;
}
