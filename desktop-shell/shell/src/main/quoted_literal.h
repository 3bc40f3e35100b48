// Text written as a double-quoted page-script string literal.
#pragma once

#include <string>
#include <string_view>

namespace shell {

// Between double quotes: "\\" for a backslash, "\"" for a double quote, "\t",
// "\r", "\n" and "\0" for tab, carriage return, line feed and NUL (NUL before
// an ASCII digit as "\u{0}", so it cannot read as an octal escape), and
// "\u{<lower-case hex>}" for every character that is not printable or that
// extends a grapheme; every other character as itself.
//
// Printable is GLib's g_unichar_isprint, less the separators other than the
// plain space (so no line break or unusual space hides in the literal);
// extending a grapheme is g_unichar_ismark (the combining marks Mn, Mc, Me).
// Invalid UTF-8 is read as U+FFFD.
std::string quoted_literal(std::string_view text);

// The main window's initialization script: the two page globals, then the
// page script unchanged.
std::string main_window_init_script(std::string_view start_address, std::string_view boot_language,
                                    std::string_view page_script);

}  // namespace shell
