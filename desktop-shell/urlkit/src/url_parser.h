// The basic URL parser: one state machine over the bytes of the input.
//
// The standard walks code points; this parser walks UTF-8 bytes, which gives
// the same result because every byte of a non-ASCII code point is handled
// alike (appended or percent-encoded) and all decisions look at ASCII only.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "urlkit/url.h"

namespace urlkit {

class UrlParser {
public:
    // `input` must already be free of tabs and newlines and be valid UTF-8.
    UrlParser(std::string_view input, const Url* base, Url& url, std::optional<ParserState> state_override);

    bool run();

    // Scheme helpers shared with the URL record.
    static bool is_special_scheme(std::string_view scheme);

private:
    enum class Step { Next, Done, Fail };
    static constexpr int kEof = -1;

    Step dispatch();
    Step scheme_start();
    Step scheme();
    Step no_scheme();
    Step special_relative_or_authority();
    Step path_or_authority();
    Step relative();
    Step relative_slash();
    Step special_authority_slashes();
    Step special_authority_ignore_slashes();
    Step authority();
    Step host();
    Step port();
    Step file();
    Step file_slash();
    Step file_host();
    Step path_start();
    Step path();
    Step opaque_path();
    Step query();
    Step fragment();

    bool scheme_change_allowed() const;
    void finish_path_segment(int c);

    int c() const { return at(pointer_); }
    int at(std::ptrdiff_t i) const {
        return i >= 0 && i < size() ? static_cast<unsigned char>(input_[static_cast<std::size_t>(i)]) : kEof;
    }
    std::ptrdiff_t size() const { return static_cast<std::ptrdiff_t>(input_.size()); }
    std::string_view rest_from(std::ptrdiff_t i) const {
        return i >= size() ? std::string_view{} : input_.substr(static_cast<std::size_t>(i));
    }
    std::string_view remaining() const { return rest_from(pointer_ + 1); }
    bool special() const { return url_.is_special(); }
    bool is_slash(int ch) const { return ch == '/' || (ch == '\\' && special()); }

    void set_scheme(std::string_view scheme);
    bool set_host_from_buffer();
    void copy_from_base_authority();
    void shorten_path();
    bool begin_query_or_fragment(int ch);
    void append_segment(std::string_view segment);

    std::string_view input_;
    const Url* base_;
    Url& url_;
    std::optional<ParserState> override_;
    ParserState state_;
    std::string buffer_;
    bool at_sign_seen_ = false;
    bool inside_brackets_ = false;
    bool password_token_seen_ = false;
    std::ptrdiff_t pointer_ = 0;
};

namespace detail {

// "C:" or "C|": an ASCII letter and ":" or "|".
bool is_windows_drive_letter(std::string_view text);
bool is_normalized_windows_drive_letter(std::string_view text);
bool starts_with_windows_drive_letter(std::string_view text);

}  // namespace detail

}  // namespace urlkit
