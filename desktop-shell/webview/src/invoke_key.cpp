/*
 * Draws random bytes from the kernel and turns them into printable text. The system call is tried
 * first, the device file is read only where that call does not exist, and a failure of the source
 * in use returns an Error instead of a key.
 */
#include "invoke_key.h"

#include <sys/random.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>

#include "webview/z85.h"

namespace webview::detail {

namespace {

// True when `buffer` was filled; errno-based message in `error` otherwise.
bool fill_from_getrandom(std::span<std::uint8_t> buffer, bool& unsupported, std::string& error) {
    std::size_t filled = 0;
    // getrandom may return fewer bytes than asked: after 10 of 16, the next turn asks for 6 at
    // offset 10.
    while (filled < buffer.size()) {
        ssize_t got = getrandom(buffer.data() + filled, buffer.size() - filled, 0);
        if (got < 0) {
            if (errno == EINTR) continue;
            // Only ENOSYS leads the caller to the fallback; other errors are final.
            unsupported = errno == ENOSYS;
            error = std::strerror(errno);
            return false;
        }
        filled += static_cast<std::size_t>(got);
    }
    return true;
}

bool fill_from_urandom(std::span<std::uint8_t> buffer, std::string& error) {
    std::ifstream in("/dev/urandom", std::ios::binary);
    if (in.read(reinterpret_cast<char*>(buffer.data()), static_cast<std::streamsize>(buffer.size()))) return true;
    error = "cannot read /dev/urandom";
    return false;
}

}  // namespace

Result<std::string> make_invoke_key() {
    std::array<std::uint8_t, 16> bytes{};
    bool unsupported = false;
    std::string error;
    if (!fill_from_getrandom(bytes, unsupported, error)) {
        if (!unsupported || !fill_from_urandom(bytes, error)) {
            return Error{"failed to make the invoke key: " + error};
        }
    }
    // Z85 encodes groups of 4 bytes, so 16 bytes leave no remainder and the result is dereferenced
    // directly.
    auto key = z85_encode(bytes);
    bytes.fill(0);
    return *key;
}

}  // namespace webview::detail
