/*
 * Escapes UTF-8 text into a script string literal and builds the main window's start script from
 * such literals. The text is decoded one character at a time, and each character becomes a short
 * escape, a code point escape or itself.
 */
#include "quoted_literal.h"

#include <glib.h>

#include <cstdio>
#include <utility>

namespace shell {

namespace {

bool written_as_is(gunichar c) {
    if (c == ' ') return true;
    switch (g_unichar_type(c)) {
        case G_UNICODE_SPACE_SEPARATOR:
        case G_UNICODE_LINE_SEPARATOR:
        case G_UNICODE_PARAGRAPH_SEPARATOR:
            return false;
        default:
            break;
    }
    return g_unichar_isprint(c) && !g_unichar_ismark(c);
}

void append_code_point(std::string& out, gunichar c) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "\\u{%x}", static_cast<unsigned>(c));
    out += buffer;
}

void append_char(std::string& out, gunichar c) {
    char buffer[6];
    out.append(buffer, static_cast<std::size_t>(g_unichar_to_utf8(c, buffer)));
}

// The next character of `text` from `at`, with its length in bytes; an
// invalid or cut-off sequence is read as one byte of U+FFFD.
std::pair<gunichar, std::size_t> next_char(std::string_view text, std::size_t at) {
    // NUL is taken out first because GLib's validating reader reports it as an incomplete
    // sequence, which would turn it into U+FFFD.
    if (text[at] == '\0') return {0, 1};
    const gunichar c = g_utf8_get_char_validated(text.data() + at, static_cast<gssize>(text.size() - at));
    // Stepping one byte guarantees progress. A three-byte character cut after two bytes (E2 82)
    // therefore gives two U+FFFD.
    if (c == static_cast<gunichar>(-1) || c == static_cast<gunichar>(-2)) return {0xFFFD, 1};
    return {c, static_cast<std::size_t>(g_utf8_next_char(text.data() + at) - (text.data() + at))};
}

bool is_ascii_digit(std::string_view text, std::size_t at) {
    return at < text.size() && text[at] >= '0' && text[at] <= '9';
}

}  // namespace

std::string quoted_literal(std::string_view text) {
    std::string out = "\"";
    for (std::size_t at = 0; at < text.size();) {
        const auto [c, length] = next_char(text, at);
        at += length;
        switch (c) {
            case '\\': out += "\\\\"; break;
            case '"': out += "\\\""; break;
            case '\t': out += "\\t"; break;
            case '\r': out += "\\r"; break;
            case '\n': out += "\\n"; break;
            case 0:
                if (is_ascii_digit(text, at)) {
                    append_code_point(out, 0);
                } else {
                    out += "\\0";
                }
                break;
            default:
                if (written_as_is(c)) {
                    append_char(out, c);
                } else {
                    append_code_point(out, c);
                }
        }
    }
    return out + "\"";
}

std::string main_window_init_script(std::string_view start_address, std::string_view boot_language,
                                    std::string_view page_script) {
    // The globals are assigned ahead of the page script so that it can read them as soon as it
    // runs.
    std::string script = "window.__MV_PANEL_URL=" + quoted_literal(start_address) + ";\n";
    script += "window.__MV_BOOT_LANG=" + quoted_literal(boot_language) + ";\n";
    script.append(page_script);
    return script;
}

}  // namespace shell
