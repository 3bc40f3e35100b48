#include "page_script.h"

namespace shell {

std::string_view page_script() { return {}; }

}  // namespace shell
