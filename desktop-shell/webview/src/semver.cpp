// Semantic Versioning 2.0.0: MAJOR.MINOR.PATCH[-PRE.RELEASE][+BUILD.META].
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "webview/manifest.h"

namespace webview {
namespace {

// Compares with ASCII bounds rather than calling std::isdigit, so the result does not depend on
// the locale and a negative char is simply not a digit.
bool is_digit(char c) { return c >= '0' && c <= '9'; }

bool is_identifier_char(char c) {
    return is_digit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-';
}

// Reads the text left to parse from the front; every step consumes what it accepts.
class VersionReader {
public:
    // Keeps only a view, so the characters behind `text` must outlive the reader.
    explicit VersionReader(std::string_view text) : rest_(text) {}

    bool at_end() const { return rest_.empty(); }

    // On a mismatch nothing is consumed, so a caller can test for an optional separator and go on
    // from the same place.
    bool take(char c) {
        if (rest_.empty() || rest_.front() != c) return false;
        rest_.remove_prefix(1);
        return true;
    }

    // A number part: digits, no leading zero unless it is "0", within 64 bits.
    std::optional<std::uint64_t> number(std::string_view what, std::string& error) {
        std::size_t length = 0;
        while (length < rest_.size() && is_digit(rest_[length])) ++length;
        if (length == 0) {
            error = describe_missing(what);
            return std::nullopt;
        }
        const std::string_view digits = rest_.substr(0, length);
        // A lone `0` passes, while `01` is refused here before its value is computed.
        if (digits.size() > 1 && digits.front() == '0') {
            error = "invalid leading zero in " + std::string(what);
            return std::nullopt;
        }
        std::uint64_t value = 0;
        constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
        for (char c : digits) {
            const auto digit = static_cast<std::uint64_t>(c - '0');
            // Tests before multiplying, because unsigned arithmetic would wrap silently. With
            // 1844674407370955161 read so far, a next digit 5 gives the limit 1844674407370955161
            // and passes, while a 6 gives 1844674407370955160 and fails.
            if (value > (kMax - digit) / 10) {
                error = "value of " + std::string(what) + " exceeds the largest 64-bit number";
                return std::nullopt;
            }
            value = value * 10 + digit;
        }
        rest_.remove_prefix(length);
        return value;
    }

    // One or more dot-separated identifiers. Numeric identifiers of the
    // pre-release may not have leading zeros; those of build metadata may.
    std::optional<std::vector<std::string>> identifiers(std::string_view what, bool numeric_zero_rule,
                                                        std::string& error) {
        std::vector<std::string> result;
        // The body runs before the first dot is looked for, so at least one identifier is
        // required: `1.0.0-` and `1.0.0-rc.` both end in the empty-identifier error.
        do {
            std::size_t length = 0;
            while (length < rest_.size() && is_identifier_char(rest_[length])) ++length;
            if (length == 0) {
                error = "empty identifier in " + std::string(what);
                return std::nullopt;
            }
            const std::string_view id = rest_.substr(0, length);
            // Only all-digit identifiers fall under the rule: `01` is refused, `0` and `0a` are
            // accepted.
            if (numeric_zero_rule && id.size() > 1 && id.front() == '0' && all_digits(id)) {
                error = "invalid leading zero in " + std::string(what) + " identifier";
                return std::nullopt;
            }
            result.emplace_back(id);
            rest_.remove_prefix(length);
        } while (take('.'));
        return result;
    }

    // Needs unread text, since it reads the front character; parse_version calls it only after
    // at_end() returned false.
    std::string describe_unexpected() const {
        return "unexpected character '" + std::string(1, rest_.front()) + "' after the version";
    }

private:
    static bool all_digits(std::string_view text) {
        for (char c : text)
            if (!is_digit(c)) return false;
        return true;
    }

    std::string describe_missing(std::string_view what) const {
        if (rest_.empty()) return "unexpected end of input while parsing " + std::string(what);
        return "unexpected character '" + std::string(1, rest_.front()) + "' while parsing " + std::string(what);
    }

    std::string_view rest_;
};

std::optional<SemVer> parse_version(std::string_view text, std::string& error) {
    if (text.empty()) {
        error = "empty string, expected a semver version";
        return std::nullopt;
    }
    VersionReader reader(text);
    SemVer version;
    static constexpr const char* kParts[] = {"major version number", "minor version number",
                                             "patch version number"};
    std::uint64_t* targets[] = {&version.major, &version.minor, &version.patch};
    for (int i = 0; i < 3; ++i) {
        // `1.2` runs out before the patch number and reports the end of input; `1x2` reports the
        // missing dot before the minor number.
        if (i > 0 && !reader.take('.')) {
            error = reader.at_end() ? std::string("unexpected end of input while parsing ") + kParts[i]
                                    : std::string("expected '.' before the ") + kParts[i];
            return std::nullopt;
        }
        auto value = reader.number(kParts[i], error);
        if (!value) return std::nullopt;
        *targets[i] = *value;
    }
    // The pre-release has to be tried before the build metadata. In `1.0.0+a-b` the hyphen belongs
    // to the build identifier `a-b`, because take('-') sees the plus sign first and declines.
    if (reader.take('-')) {
        auto pre = reader.identifiers("pre-release", true, error);
        if (!pre) return std::nullopt;
        version.pre_release = std::move(*pre);
    }
    if (reader.take('+')) {
        auto build = reader.identifiers("build metadata", false, error);
        if (!build) return std::nullopt;
        version.build_metadata = std::move(*build);
    }
    if (!reader.at_end()) {
        error = reader.describe_unexpected();
        return std::nullopt;
    }
    return version;
}

}  // namespace

std::optional<SemVer> SemVer::parse(std::string_view text, std::string* error) {
    std::string message;
    auto version = parse_version(text, message);
    // `error` may be null, and on success the caller's string is left untouched.
    if (!version && error) *error = std::move(message);
    return version;
}

}  // namespace webview
