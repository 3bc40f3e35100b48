// A small X11 client for the end-to-end tests, since the test display has no
// window manager:
//   movek-e2e-x11 list                  top-level windows as a JSON array
//   movek-e2e-x11 close <window>        ask a window to close (WM_DELETE_WINDOW)
//   movek-e2e-x11 shot <window|root> <file.png>
//                                       saves the picture, prints its size and
//                                       its most common colours as JSON
// It talks to the display named by DISPLAY. Exit status 0 on success, 1 on a
// failure (with a message on standard error), 2 on bad usage.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <cairo-xlib.h>
#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using DisplayPtr = std::unique_ptr<Display, decltype(&XCloseDisplay)>;

// Gives the bytes of a text property, or nullopt when it is absent, cannot be read, or is stored
// under another type or item size.
std::optional<std::string> text_property(Display* dpy, Window win, const char* name,
                                         const char* type) {
  Atom property = XInternAtom(dpy, name, False);
  Atom wanted = XInternAtom(dpy, type, False);
  Atom actual = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  // The length argument counts 32-bit units, so 1 << 16 reads at most 262,144 bytes; a longer
  // value is cut there and the remainder is only reported in after.
  if (XGetWindowProperty(dpy, win, property, 0, 1 << 16, False, wanted, &actual, &format, &count,
                         &after, &data) != Success || data == nullptr) {
    return std::nullopt;
  }
  std::optional<std::string> value;
  // With format 8, count is a number of bytes. Passing it to the constructor copies exactly that
  // many, so the result does not depend on a terminating NUL.
  if (actual == wanted && format == 8) value = std::string(reinterpret_cast<char*>(data), count);
  XFree(data);
  return value;
}

// Reads a single number, such as a process id; nullopt covers both a missing property and one of
// another shape.
std::optional<unsigned long> cardinal_property(Display* dpy, Window win, const char* name) {
  Atom actual = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(dpy, win, XInternAtom(dpy, name, False), 0, 1, False, XA_CARDINAL,
                         &actual, &format, &count, &after, &data) != Success || data == nullptr) {
    return std::nullopt;
  }
  std::optional<unsigned long> value;
  // Xlib hands out format 32 items as C longs, which take 8 bytes on 64-bit Linux, so the buffer
  // is read as unsigned long and not as a 32-bit type.
  if (format == 32 && count == 1) value = *reinterpret_cast<unsigned long*>(data);
  XFree(data);
  return value;
}

// Builds the JSON entry for one window. Missing title, pid or class become null, so the keys are
// the same for each window.
nlohmann::json describe(Display* dpy, Window win) {
  // Zeroed first, because the attribute call may fail for a window that has just gone: map_state 0
  // is IsUnmapped, so such a window is listed as not mapped with zero geometry.
  XWindowAttributes attrs{};
  XGetWindowAttributes(dpy, win, &attrs);
  nlohmann::json item = {{"id", win},
                         {"mapped", attrs.map_state == IsViewable},
                         {"override_redirect", attrs.override_redirect != 0},
                         {"x", attrs.x}, {"y", attrs.y},
                         {"width", attrs.width}, {"height", attrs.height}};
  // The UTF-8 title wins; the older WM_NAME is a fallback and is taken only when its type is
  // STRING. Its bytes are Latin-1 and are not converted here, which matters when the list is
  // dumped.
  auto title = text_property(dpy, win, "_NET_WM_NAME", "UTF8_STRING");
  if (!title) title = text_property(dpy, win, "WM_NAME", "STRING");
  item["title"] = title ? nlohmann::json(*title) : nlohmann::json();
  auto pid = cardinal_property(dpy, win, "_NET_WM_PID");
  item["pid"] = pid ? nlohmann::json(*pid) : nlohmann::json();
  XClassHint hint{};
  // On success Xlib allocates both strings and the caller owns them, so res_name is freed too
  // although it is not reported.
  if (XGetClassHint(dpy, win, &hint)) {
    item["class"] = hint.res_class ? hint.res_class : "";
    XFree(hint.res_name);
    XFree(hint.res_class);
  } else {
    item["class"] = nullptr;
  }
  return item;
}

// Lists the direct children of the root window. Without a window manager to wrap them in frames,
// these are the applications' own top-level windows, in stacking order from bottom to top.
int list_windows(Display* dpy) {
  Window root_return = 0, parent = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  if (!XQueryTree(dpy, DefaultRootWindow(dpy), &root_return, &parent, &children, &count)) {
    std::fputs("cannot read the window tree\n", stderr);
    return 1;
  }
  nlohmann::json list = nlohmann::json::array();
  for (unsigned int i = 0; i < count; ++i) list.push_back(describe(dpy, children[i]));
  if (children) XFree(children);
  // The replace handler turns invalid UTF-8, such as a Latin-1 title, into replacement characters;
  // the default handler would throw and no list would be printed.
  std::puts(list.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).c_str());
  return 0;
}

// What a window manager sends when the user clicks a window's close button.
int close_window(Display* dpy, Window win) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = win;
  event.xclient.message_type = XInternAtom(dpy, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(dpy, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  // With an empty event mask the server delivers the event to the client that created the window.
  // That client then decides whether to close, so success here means the request was sent, not
  // that the window is gone.
  if (!XSendEvent(dpy, win, False, NoEventMask, &event)) {
    std::fputs("cannot send the close request\n", stderr);
    return 1;
  }
  // Waits until the server has processed the request, so the event has been handled by the server
  // before the tool exits.
  XSync(dpy, False);
  return 0;
}

// The picture's size and its most common colours ("#rrggbb" -> pixels).
nlohmann::json picture_summary(cairo_surface_t* image) {
  // Cairo requires a flush before the pixel memory is read directly, so that pending drawing has
  // reached it.
  cairo_surface_flush(image);
  const int width = cairo_image_surface_get_width(image);
  const int height = cairo_image_surface_get_height(image);
  const int stride = cairo_image_surface_get_stride(image);
  const unsigned char* data = cairo_image_surface_get_data(image);
  std::map<std::uint32_t, long> counts;
  for (int y = 0; y < height; ++y) {
    // Rows are stride bytes apart, which may be more than width * 4, so each row start is computed
    // from the stride.
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
    // In RGB24 the top byte of each pixel is unused and undefined; masking it keeps equal colours
    // from being counted apart.
    for (int x = 0; x < width; ++x) ++counts[row[x] & 0xffffffu];
  }
  std::vector<std::pair<long, std::uint32_t>> ranked;
  for (const auto& [colour, count] : counts) ranked.emplace_back(count, colour);
  // Sorting through reverse iterators gives descending order: highest count first, and on equal
  // counts the larger colour value first, so 0xffffff comes before 0x000000.
  std::sort(ranked.rbegin(), ranked.rend());
  nlohmann::json colours = nlohmann::json::object();
  // Keeps the 16 most frequent colours. The JSON object orders its keys by name, so a reader must
  // compare the counts and not rely on position.
  for (std::size_t i = 0; i < ranked.size() && i < 16; ++i) {
    // Exactly "#", six hex digits and the terminating NUL; the mask above ensures that the value
    // never needs more digits.
    char name[8];
    std::snprintf(name, sizeof name, "#%06x", static_cast<unsigned>(ranked[i].second));
    colours[name] = ranked[i].first;
  }
  return {{"width", width}, {"height", height}, {"colours", colours}};
}

// Copies the window into an in-memory image, then derives both the PNG and the printed summary
// from that one copy, so they describe the same moment.
int screenshot(Display* dpy, Window win, const char* file) {
  XWindowAttributes attrs{};
  // An unmapped window has no contents on screen to copy, and a window that has vanished fails the
  // attribute call; both end here.
  if (!XGetWindowAttributes(dpy, win, &attrs) || attrs.map_state != IsViewable) {
    std::fputs("the window is not on screen\n", stderr);
    return 1;
  }
  cairo_surface_t* source =
      cairo_xlib_surface_create(dpy, win, attrs.visual, attrs.width, attrs.height);
  cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, attrs.width, attrs.height);
  cairo_t* cr = cairo_create(image);
  cairo_set_source_surface(cr, source, 0, 0);
  cairo_paint(cr);
  cairo_destroy(cr);
  // The status is kept instead of acted on at once, so both surfaces are released before either
  // return.
  cairo_status_t status = cairo_surface_write_to_png(image, file);
  nlohmann::json summary = picture_summary(image);
  cairo_surface_destroy(image);
  cairo_surface_destroy(source);
  if (status != CAIRO_STATUS_SUCCESS) {
    std::fprintf(stderr, "cannot write %s: %s\n", file, cairo_status_to_string(status));
    return 1;
  }
  std::puts(summary.dump().c_str());
  return 0;
}

// Accepts "root" or a number in C notation: 0x1a00003 and 27262979 name the same window, the
// second being the form that list prints.
std::optional<Window> window_arg(Display* dpy, const std::string& text) {
  if (text == "root") return DefaultRootWindow(dpy);
  char* end = nullptr;
  unsigned long id = std::strtoul(text.c_str(), &end, 0);
  // The empty check is needed because strtoul stops at once on "", where *end is already the NUL,
  // and the text would pass as window 0. Trailing characters, as in "12x", are refused.
  if (text.empty() || *end != '\0') return std::nullopt;
  return static_cast<Window>(id);
}

// Xlib's default handler ends the process on a protocol error. With this one the failing call
// returns its failure value and the caller's own check decides.
int ignore_x_errors(Display*, XErrorEvent*) { return 0; }

}  // namespace

int main(int argc, char** argv) {
  const std::string usage = "usage: movek-e2e-x11 list | close <window> | shot <window|root> <file.png>\n";
  if (argc < 2) {
    std::fputs(usage.c_str(), stderr);
    return 2;
  }
  DisplayPtr dpy(XOpenDisplay(nullptr), &XCloseDisplay);
  if (!dpy) {
    std::fputs("cannot open the display\n", stderr);
    return 1;
  }
  // Windows may vanish while they are read; such a window reads as empty.
  XSetErrorHandler(ignore_x_errors);
  const std::string command = argv[1];
  // The argument count is part of the match, so "list extra" falls through to the usage text and
  // status 2.
  if (command == "list" && argc == 2) return list_windows(dpy.get());
  if ((command == "close" && argc == 3) || (command == "shot" && argc == 4)) {
    auto win = window_arg(dpy.get(), argv[2]);
    if (!win) {
      std::fputs(usage.c_str(), stderr);
      return 2;
    }
    return command == "close" ? close_window(dpy.get(), *win) : screenshot(dpy.get(), *win, argv[3]);
  }
  std::fputs(usage.c_str(), stderr);
  return 2;
}
