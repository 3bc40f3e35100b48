#include "boot_language.h"

#include <glib.h>

#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string_view>

namespace shell {

std::string boot_language_from(const EnvLookup& lookup) {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = lookup(name);
        if (!value || !g_utf8_validate(value, -1, nullptr)) continue;
        std::string_view text(value);
        text = text.substr(0, text.find_first_of("_.-@"));
        gchar* lower = g_utf8_strdown(text.data(), static_cast<gssize>(text.size()));
        std::string language(lower);
        g_free(lower);
        if (language.size() == 2) return language;
    }
    return {};
}

std::string boot_language() {
    return boot_language_from([](const char* name) { return std::getenv(name); });
}

}  // namespace shell
