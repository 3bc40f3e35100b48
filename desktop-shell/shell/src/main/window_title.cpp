/*
 * Picks one of two configured titles, asking for the locale on each call instead of keeping the
 * choice.
 */
#include "window_title.h"

#include "movek/build_config.h"
#include "shared_signin/locale.h"

namespace shell {

std::string window_title_for(bool prefers_persian) {
    return std::string(prefers_persian ? movek::config::kWindowTitleFa : movek::config::kWindowTitleEn);
}

std::string localized_window_title() { return window_title_for(shared_signin::locale_prefers_persian()); }

}  // namespace shell
