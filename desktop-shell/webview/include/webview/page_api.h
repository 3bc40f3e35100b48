// The layer's page scripts.
//
// The global page API script defines `window.__DESKTOP_SHELL__`:
//   core.invoke(command, args) -> Promise (resolved with the command's JSON
//                                 value, rejected with its error text)
//   core.transformCallback(fn, once) -> callback id
//   event.listen(name, handler) -> Promise<unlisten function>
//   event.once(name, handler)   -> Promise<unlisten function>
//   event.emit(name, payload), event.emitTo(label, name, payload) -> Promise
//   os.name -> "linux"
// An application lists it in its manifest's `page_api_scripts`; the layer
// injects those scripts when `global_page_api` is on. It relies on the
// per-run bridge script, which the layer always injects first.
#pragma once

#include <string>
#include <string_view>

namespace webview {

std::string_view page_api_script();

// The per-run bridge script: carries the operating-system name, the invoke
// key and the channel-fetch command name into the page.
std::string make_bridge_script(std::string_view invoke_key);

// The name of the layer's channel-fetch command, which hands a stored large
// result to the page; it is never refused by the access check.
inline constexpr std::string_view kChannelFetchCommand = "plugin:__channel|fetch";

// The operating-system name pages see.
inline constexpr std::string_view kOsName = "linux";

}  // namespace webview
