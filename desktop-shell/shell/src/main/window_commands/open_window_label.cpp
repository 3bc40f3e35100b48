/*
 * Reduces a page's label to permitted characters, so different requests can name the same window.
 */
#include "open_window_label.h"

namespace shell {

namespace {

bool kept_in_label(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

}  // namespace

std::string open_window_label(const std::string* requested) {
    std::string label;
    if (requested) {
        for (char c : *requested) {
            if (label.size() == kLongestWindowLabel) break;
            if (kept_in_label(c)) label.push_back(c);
        }
    }
    // "my game!" becomes "mygame", while "!!" keeps nothing and takes the default label.
    return label.empty() ? std::string(kDefaultGameLabel) : label;
}

}  // namespace shell
