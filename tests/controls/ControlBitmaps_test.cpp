/*
 * Checks that every bitmap the controls draw matches its PNG file under resources/controls, and
 * that the logo control shows the banner at its own size.
 */
#include "controls/ControlBitmaps.h"

#include <filesystem>
#include <fstream>

#include "ControlFixture.h"
#include "controls/ucLOGO.h"

namespace tarnwick::controls::testing {
namespace {

namespace fs = std::filesystem;

// The bitmaps the controls draw are shipped as PNG files with the same pixels.
TEST_F(ControlFixture, ShippedBitmapsMatch) {
  const fs::path dir = fs::path(TARNWICK_SOURCE_DIR) / "resources" / "controls";
  // With TARNWICK_WRITE_RESOURCES set, each file is first rewritten from the bitmap in memory, so
  // the comparison below then only confirms the round trip.
  const bool write = std::getenv("TARNWICK_WRITE_RESOURCES") != nullptr;
  for (const auto& [name, image] : ControlBitmaps::Get().Files()) {
    if (write) std::ofstream(dir / name, std::ios::binary) << canvas.EncodePng(*image);
    std::ifstream in(dir / name, std::ios::binary);
    ASSERT_TRUE(in) << name;
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    platform::Picture pic = canvas.LoadPicture(bytes);
    EXPECT_EQ(pic.pixels().width, image->width) << name;
    EXPECT_EQ(pic.pixels().height, image->height) << name;
    // The loaded pixels are compared by encoding both through the same PNG encoder, not by the
    // file's bytes.
    EXPECT_EQ(canvas.EncodePng(pic.pixels()), canvas.EncodePng(*image)) << name;
  }
}

TEST_F(ControlFixture, BannerFillsTheControl) {
  const platform::Image& banner = ControlBitmaps::Get().Banner();
  const int w = banner.width, h = banner.height;
  ui::UserControl& f = AddFrame(u"ucLOGO1", u"Quillon.ucLOGO", 10, 10, w, h);
  ucLOGO logo(f, env());
  const platform::Surface& shown = logo.Picture1().surface();
  EXPECT_EQ(shown.Width(), w);
  EXPECT_EQ(shown.Height(), h);
  // The top-left, centre and bottom-right pixels must match the banner's own pixels at the same
  // coordinates.
  for (platform::PointI p : {platform::PointI{0, 0}, {w / 2, h / 2}, {w - 1, h - 1}})
    EXPECT_EQ(shown.GetPixel(p.x, p.y), platform::ColorRefOf(banner.At(p.x, p.y))) << p.x << "," << p.y;
}

}  // namespace
}  // namespace tarnwick::controls::testing
