/*
 * Puts the panel address global ahead of the page script, so it is set before that script runs.
 */
#include "further_window_script.h"

#include "quoted_literal.h"

namespace shell {

std::string further_window_init_script(std::string_view panel_address, std::string_view page_script) {
    std::string script = "window.__MV_PANEL_URL=" + quoted_literal(panel_address) + ";\n";
    script.append(page_script);
    return script;
}

}  // namespace shell
