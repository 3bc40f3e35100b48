// The window commands' rules: op words, size defaults and clamps, labels of
// further windows, and their page script.
#include <gtest/gtest.h>

#include <string>

#include "window_commands/further_window_script.h"
#include "window_commands/open_window_label.h"
#include "window_commands/window_ctl.h"
#include "window_commands/window_sizes.h"

namespace shell {
namespace {

TEST(WindowOps, ExactWordsOnly) {
    EXPECT_EQ(parse_window_op("size"), WindowOp::Size);
    EXPECT_EQ(parse_window_op("close"), WindowOp::Close);
    EXPECT_EQ(parse_window_op("front"), WindowOp::Front);
    EXPECT_EQ(parse_window_op("framed"), WindowOp::Framed);
    EXPECT_EQ(parse_window_op("frameless"), WindowOp::Frameless);
    EXPECT_EQ(parse_window_op("maximize"), WindowOp::Maximize);
    EXPECT_EQ(parse_window_op("fullscreen"), WindowOp::Fullscreen);
    // Near misses: other case, a blank at either end, another spelling, and the start of two valid
    // words. Nothing is trimmed, folded or completed.
    for (const char* word : {"Size", "SIZE", "", " size", "size ", "maximise", "fullScreen", "frame"}) {
        EXPECT_EQ(parse_window_op(word), std::nullopt) << '"' << word << '"';
    }
}

// One request with the sizes expected from both commands, which share their defaults and upper
// limits but not their lower ones.
struct SizeCase {
    std::optional<double> width, height;
    double ctl_width, ctl_height, open_width, open_height;
};

TEST(WindowSizes, DefaultsThenClamps) {
    const std::optional<double> none;
    // A missing side takes its default, 1280 or 800, and the clamp comes after. The least size is
    // 320 by 240 for window_ctl and 480 by 360 for open_window; the greatest is 7680 by 4320 for
    // both. So 400 by 300 stays as it is for the first and becomes 480 by 360 for the second.
    for (const SizeCase& c : {
             SizeCase{none, none, 1280, 800, 1280, 800},
             SizeCase{100, 10000, 320, 4320, 480, 4320},
             SizeCase{-5, none, 320, 800, 480, 800},
             SizeCase{none, 600, 1280, 600, 1280, 600},
             SizeCase{200, none, 320, 800, 480, 800},
             SizeCase{400, 300, 400, 300, 480, 360},
             SizeCase{99999, -1e300, 7680, 240, 7680, 360},
             SizeCase{640.5, 480.25, 640.5, 480.25, 640.5, 480.25},
         }) {
        const auto ctl = window_ctl_size(c.width, c.height);
        const auto open = open_window_size(c.width, c.height);
        // Exact comparison of doubles holds here, as a size is passed on or replaced by a limit.
        // The 640.5 row shows that fractions aren't rounded away.
        EXPECT_EQ(ctl.width, c.ctl_width);
        EXPECT_EQ(ctl.height, c.ctl_height);
        EXPECT_EQ(open.width, c.open_width);
        EXPECT_EQ(open.height, c.open_height);
    }
}

TEST(OpenWindowLabel, Table) {
    const std::string sixty(60, 'x');
    struct Case {
        // A pointer, so that a missing label can stand beside an empty one. Both give the default
        // label, as does a label with no character that may stay.
        const std::string* label;
        std::string expected;
    };
    // The literal of mixed is split in two because the escape \xa8 would otherwise take the b
    // after it as one more hex digit.
    const std::string blanks = " ab !c! ", bangs = "!!!", empty, kept = "movek-battle-x_2",
                      persian = "\xd8\xa8\xd8\xa7\xd8\xb2\xdb\x8c", mixed = "a\xd8\xa8" "b";
    for (const Case& c : {Case{nullptr, "movek-game"}, Case{&empty, "movek-game"}, Case{&bangs, "movek-game"},
                          Case{&persian, "movek-game"}, Case{&blanks, "abc"}, Case{&sixty, std::string(48, 'x')},
                          Case{&kept, "movek-battle-x_2"}, Case{&mixed, "ab"}}) {
        EXPECT_EQ(open_window_label(c.label), c.expected) << (c.label ? *c.label : "(none)");
    }
    // Characters are dropped before the cut at 48: the 47 letters a and then b fill the label, and
    // c and d are lost. Cutting first would take in the leading "!" and leave only the 47 letters.
    const std::string long_mixed = "!" + std::string(47, 'a') + "!!b" + "cd";
    EXPECT_EQ(open_window_label(&long_mixed), std::string(47, 'a') + "b");
}

// A further window gets the panel address but no boot language, unlike the main window. The
// address is quoted for JavaScript, so a quote and a backslash in it each get a backslash in
// front.
TEST(FurtherWindowScript, PanelAddressThenPageScript) {
    EXPECT_EQ(further_window_init_script("https://app.example/p?a=\"1\"&b=\\", "run();\n"),
              "window.__MV_PANEL_URL=\"https://app.example/p?a=\\\"1\\\"&b=\\\\\";\nrun();\n");
    EXPECT_EQ(further_window_init_script("https://h/", ""), "window.__MV_PANEL_URL=\"https://h/\";\n");
}

}  // namespace
}  // namespace shell
