// The default window icon: 32 x 32 RGBA in program data.
#include <gtest/gtest.h>

#include "manifest/window_icon.h"
#include "manifest_fixture.h"

namespace {

struct Pixel {
    std::uint8_t r, g, b, a;
};

// Rows follow each other without padding, four bytes to a pixel: (16, 16) starts at byte (16 * 32
// + 16) * 4 = 2112. Nothing checks the range, so x and y must stay below the icon's width and
// height.
Pixel pixel_at(const webview::WindowIcon& icon, std::uint32_t x, std::uint32_t y) {
    const auto* p = icon.rgba.data() + (static_cast<std::size_t>(y) * icon.width + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

TEST(WindowIcon, Is32By32Rgba) {
    const auto icon = shell::manifest::window_icon();
    EXPECT_EQ(icon.width, 32u);
    EXPECT_EQ(icon.height, 32u);
    // 32 * 32 pixels of four bytes each.
    EXPECT_EQ(icon.rgba.size(), 4096u);
}

TEST(WindowIcon, ManifestRefersToTheSamePixels) {
    const auto& icon = shell::manifest::testing_support::manifest().window_icon;
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->rgba.data(), shell::manifest::window_icon().rgba.data());
}

TEST(WindowIcon, CornersAreTransparent) {
    const auto icon = shell::manifest::window_icon();
    // The first element names std::pair and so fixes the type of the list; the bare braces after
    // it convert to that type. The last two points are neighbours of the top-left corner, so the
    // clear area there is wider than one pixel.
    for (auto [x, y] : {std::pair{0u, 0u}, {31u, 0u}, {0u, 31u}, {31u, 31u}, {1u, 0u}, {0u, 1u}}) {
        EXPECT_EQ(pixel_at(icon, x, y).a, 0) << x << "," << y;
    }
}

TEST(WindowIcon, TransparentPixelsCarryNoColour) {
    const auto icon = shell::manifest::window_icon();
    for (std::uint32_t y = 0; y < 32; ++y) {
        for (std::uint32_t x = 0; x < 32; ++x) {
            const Pixel p = pixel_at(icon, x, y);
            // The combined value is zero just when red, green and blue are all zero. Pixels with
            // some opacity are left out.
            if (p.a == 0) {
                EXPECT_EQ(p.r | p.g | p.b, 0) << x << "," << y;
            }
        }
    }
}

TEST(WindowIcon, CentreIsOpaqueTeal) {
    const Pixel centre = pixel_at(shell::manifest::window_icon(), 16, 16);
    EXPECT_EQ(centre.a, 255);
    EXPECT_LT(centre.r, 60);    // teal: little red,
    EXPECT_GT(centre.g, 100);   // green and blue about equal
    EXPECT_GT(centre.b, 100);
}

// The middle of each side is filled although the corners are clear, so the background reaches the
// border of the image.
TEST(WindowIcon, EdgeMidpointsAreOpaqueLightBackground) {
    const auto icon = shell::manifest::window_icon();
    for (auto [x, y] : {std::pair{16u, 0u}, {0u, 16u}, {31u, 16u}, {16u, 31u}}) {
        const Pixel p = pixel_at(icon, x, y);
        EXPECT_EQ(p.a, 255) << x << "," << y;
        EXPECT_GT(p.r, 200) << x << "," << y;
        EXPECT_GT(p.g, 230) << x << "," << y;
        EXPECT_GT(p.b, 230) << x << "," << y;
    }
}

TEST(WindowIcon, ArmTipsCarryOrange) {
    // The bar across the top-left tip passes through (9, 9) on the 32-unit layout.
    const Pixel tip = pixel_at(shell::manifest::window_icon(), 8, 8);
    // Much red with little blue tells orange from both other colours tested here: the teal centre
    // has red below 60, the light background has blue above 230.
    EXPECT_GT(tip.r, 200);
    EXPECT_GT(tip.g, 90);
    EXPECT_LT(tip.b, 90);
}

}  // namespace
