// The native share of an update chunk: decoding 1 MiB of base64 text with the
// shell's lenient decoder, beside GLib's strict decoder of the same text.
// Prints figures only; nothing here fails on a slow machine.
#include <glib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "update/lenient_base64.h"

namespace {

using Clock = std::chrono::steady_clock;

template <class F>
double best_seconds(int rounds, F&& fn) {
    double best = 1e9;
    for (int i = 0; i < rounds; ++i) {
        const auto started = Clock::now();
        fn();
        best = std::min(best, std::chrono::duration<double>(Clock::now() - started).count());
    }
    return best;
}

}  // namespace

int main() {
    constexpr std::size_t kTextLength = 1 << 20;  // one chunk of text
    std::mt19937 random(3);
    std::string bytes(kTextLength / 4 * 3, '\0');
    for (char& c : bytes) c = static_cast<char>(random());
    gchar* encoded = g_base64_encode(reinterpret_cast<const guchar*>(bytes.data()), bytes.size());
    const std::string text(encoded);
    g_free(encoded);
    std::string lines;
    for (std::size_t at = 0; at < text.size(); at += 76) lines += text.substr(at, 76) + "\n";

    const std::unique_ptr<std::uint8_t[]> out(new std::uint8_t[shell::lenient_base64_capacity(lines.size())]);
    constexpr int kRounds = 200;
    const double plain = best_seconds(kRounds, [&] { shell::decode_lenient_base64(text, out.get()); });
    const double in_lines = best_seconds(kRounds, [&] { shell::decode_lenient_base64(lines, out.get()); });
    const double glib = best_seconds(kRounds, [&] {
        gsize length = 0;
        g_free(g_base64_decode(text.c_str(), &length));
    });
    const double megabytes = static_cast<double>(bytes.size()) / 1e6;
    std::printf("decoding one chunk of 1 MiB of base64 text (%zu bytes out), best of %d\n", bytes.size(), kRounds);
    std::printf("%-40s %8.3f ms %9.0f MB/s\n", "lenient decoder", plain * 1e3, megabytes / plain);
    std::printf("%-40s %8.3f ms %9.0f MB/s\n", "lenient decoder, lines of 76", in_lines * 1e3, megabytes / in_lines);
    std::printf("%-40s %8.3f ms %9.0f MB/s\n", "GLib g_base64_decode (strict)", glib * 1e3, megabytes / glib);
    return 0;
}
