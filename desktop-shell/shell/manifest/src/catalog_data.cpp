// Command names of every permission catalog. The builder derives the
// permission identifiers from them ("allow-" / "deny-" + name with "-").
#include "catalog_data.h"

#include "webview/acl.h"

namespace shell::manifest::data {
namespace {

using Name = std::string_view;
constexpr Name kLayerVersion = webview::acl::kLayerVersionCommand;

// --- The application's own page commands (no default set) -----------------
constexpr Name kOwnCommands[] = {
    "zolf_devtools", "zolf_private_window", "zolf_set_options", "movek_app_ready", "movek_gate_open",
    "movek_gate_show", "movek_open_app_window", "movek_open_window", "movek_signin_forget",
    "movek_signin_forget_here", "movek_signin_mint", "movek_signin_share", "movek_signin_state",
    "movek_update_begin", "movek_update_chunk", "movek_update_install", "movek_window_ctl", "tts_available",
    "tts_speak", "tts_stop",
};

// --- app --------------------------------------------------------------------
constexpr Name kAppCommands[] = {
    "app_hide", "app_show", "bundle_type", "default_window_icon", "fetch_data_store_identifiers",
    "identifier", kLayerVersion, "name", "register_listener", "remove_data_store", "remove_listener",
    "set_app_theme", "set_dock_visibility", "supports_multiple_windows", "version",
};
constexpr Name kAppDefault[] = {
    "version", "name", kLayerVersion, "identifier", "bundle_type", "register_listener", "remove_listener",
    "supports_multiple_windows",
};

// --- event --------------------------------------------------------------------
constexpr Name kEventCommands[] = {"emit", "emit_to", "listen", "unlisten"};
constexpr Name kEventDefault[] = {"listen", "unlisten", "emit", "emit_to"};

// --- image --------------------------------------------------------------------
constexpr Name kImageCommands[] = {"from_bytes", "from_path", "new", "rgba", "size"};
constexpr Name kImageDefault[] = {"new", "from_bytes", "from_path", "rgba", "size"};

// --- menu ---------------------------------------------------------------------
constexpr Name kMenuCommands[] = {
    "append", "create_default", "get", "insert", "is_checked", "is_enabled", "items", "new", "popup", "prepend",
    "remove", "remove_at", "set_accelerator", "set_as_app_menu", "set_as_help_menu_for_nsapp",
    "set_as_window_menu", "set_as_windows_menu_for_nsapp", "set_checked", "set_enabled", "set_icon",
    "set_text", "text",
};
constexpr Name kMenuDefault[] = {
    "new", "append", "prepend", "insert", "remove", "remove_at", "items", "get", "popup", "create_default",
    "set_as_app_menu", "set_as_window_menu", "text", "set_text", "is_enabled", "set_enabled",
    "set_accelerator", "set_as_windows_menu_for_nsapp", "set_as_help_menu_for_nsapp", "is_checked",
    "set_checked", "set_icon",
};

// --- path ---------------------------------------------------------------------
constexpr Name kPathCommands[] = {
    "basename", "dirname", "extname", "is_absolute", "join", "normalize", "resolve", "resolve_directory",
};
constexpr Name kPathDefault[] = {
    "resolve_directory", "resolve", "normalize", "join", "dirname", "extname", "basename", "is_absolute",
};

// --- resources ----------------------------------------------------------------
constexpr Name kResourcesCommands[] = {"close"};
constexpr Name kResourcesDefault[] = {"close"};

// --- tray ---------------------------------------------------------------------
constexpr Name kTrayCommands[] = {
    "get_by_id", "new", "remove_by_id", "set_icon", "set_icon_as_template", "set_icon_with_as_template",
    "set_menu", "set_show_menu_on_left_click", "set_temp_dir_path", "set_title", "set_tooltip", "set_visible",
};
constexpr Name kTrayDefault[] = {
    "new", "get_by_id", "remove_by_id", "set_icon", "set_menu", "set_tooltip", "set_title", "set_visible",
    "set_temp_dir_path", "set_icon_as_template", "set_icon_with_as_template", "set_show_menu_on_left_click",
};

// --- webview ------------------------------------------------------------------
constexpr Name kWebviewCommands[] = {
    "clear_all_browsing_data", "create_webview", "create_webview_window", "get_all_webviews",
    "internal_toggle_devtools", "print", "reparent", "set_webview_auto_resize", "set_webview_background_color",
    "set_webview_focus", "set_webview_position", "set_webview_size", "set_webview_zoom", "webview_close",
    "webview_hide", "webview_position", "webview_show", "webview_size",
};
constexpr Name kWebviewDefault[] = {
    "get_all_webviews", "webview_position", "webview_size", "internal_toggle_devtools",
};

// --- window -------------------------------------------------------------------
constexpr Name kWindowCommands[] = {
    "activity_name", "available_monitors", "center", "close", "create", "current_monitor", "cursor_position",
    "destroy", "get_all_windows", "hide", "inner_position", "inner_size", "internal_toggle_maximize",
    "is_always_on_top", "is_closable", "is_decorated", "is_enabled", "is_focused", "is_fullscreen",
    "is_maximizable", "is_maximized", "is_minimizable", "is_minimized", "is_resizable", "is_visible",
    "maximize", "minimize", "monitor_from_point", "outer_position", "outer_size", "primary_monitor",
    "request_user_attention", "scale_factor", "scene_identifier", "set_always_on_bottom", "set_always_on_top",
    "set_background_color", "set_badge_count", "set_badge_label", "set_closable", "set_content_protected",
    "set_cursor_grab", "set_cursor_icon", "set_cursor_position", "set_cursor_visible", "set_decorations",
    "set_effects", "set_enabled", "set_focus", "set_focusable", "set_fullscreen", "set_icon",
    "set_ignore_cursor_events", "set_max_size", "set_maximizable", "set_min_size", "set_minimizable",
    "set_overlay_icon", "set_position", "set_progress_bar", "set_resizable", "set_shadow",
    "set_simple_fullscreen", "set_size", "set_size_constraints", "set_skip_taskbar", "set_theme", "set_title",
    "set_title_bar_style", "set_visible_on_all_workspaces", "show", "start_dragging", "start_resize_dragging",
    "theme", "title", "toggle_maximize", "unmaximize", "unminimize",
};
constexpr Name kWindowDefault[] = {
    "get_all_windows", "scale_factor", "inner_position", "outer_position", "inner_size", "outer_size",
    "is_fullscreen", "is_minimized", "is_maximized", "is_focused", "is_decorated", "is_resizable",
    "is_maximizable", "is_minimizable", "is_closable", "is_visible", "is_enabled", "title", "current_monitor",
    "primary_monitor", "monitor_from_point", "available_monitors", "cursor_position", "theme",
    "is_always_on_top", "activity_name", "scene_identifier", "internal_toggle_maximize",
};

constexpr CommandGroup kGroups[] = {
    {"__app-acl__", kOwnCommands, std::nullopt},
    {"core:app", kAppCommands, kAppDefault},
    {"core:event", kEventCommands, kEventDefault},
    {"core:image", kImageCommands, kImageDefault},
    {"core:menu", kMenuCommands, kMenuDefault},
    {"core:path", kPathCommands, kPathDefault},
    {"core:resources", kResourcesCommands, kResourcesDefault},
    {"core:tray", kTrayCommands, kTrayDefault},
    {"core:webview", kWebviewCommands, kWebviewDefault},
    {"core:window", kWindowCommands, kWindowDefault},
};

constexpr Name kUmbrellaMembers[] = {
    "core:path:default", "core:event:default", "core:window:default", "core:webview:default",
    "core:app:default",  "core:image:default", "core:resources:default", "core:menu:default",
    "core:tray:default",
};

}  // namespace

std::span<const CommandGroup> command_groups() { return kGroups; }

std::span<const std::string_view> umbrella_members() { return kUmbrellaMembers; }

}  // namespace shell::manifest::data
