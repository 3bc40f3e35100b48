/*
 * Hands out the embedded script text as a view, without a copy.
 */
#include "page_script.h"

#include "shell_page_script_js.h"

namespace shell {

std::string_view page_script() { return embedded::shell_page_script_js_text(); }

}  // namespace shell
