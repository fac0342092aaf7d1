#pragma once
// The canvas pictures of one platform checked against the other's. With TARNWICK_CANVAS_PICTURES
// naming a folder, the run on this machine writes each picture there as PNG, and the Windows run
// compares with them: shapes pixel by pixel (a channel may differ by more than 40 on at most 2% of
// the pixels), text by where its ink lies (each side of the inked box within one pixel). Without
// the variable nothing is written or compared. The Windows run leaves its own pictures beside them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/canvas/Canvas.h"

namespace tarnwick::platform {

// Bounds of the pixels that are not white; empty when there are none.
inline RectI InkBox(const Image& image) {
  RectI r{image.width, image.height, 0, 0};
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x)
      if ((image.At(x, y) & 0xFFFFFF) != 0xFFFFFF) {
        r.left = std::min(r.left, x);
        r.top = std::min(r.top, y);
        r.right = std::max(r.right, x + 1);
        r.bottom = std::max(r.bottom, y + 1);
      }
  return r.IsEmpty() ? RectI{} : r;
}
inline RectI InkBox(const Surface& surface) { return InkBox(surface.GetImage()); }

enum class Compare { kPixels, kInk };

inline void MatchOtherPlatform(const Canvas& canvas, const std::string& name, const Surface& surface,
                               Compare compare) {
  const char* folder = std::getenv("TARNWICK_CANVAS_PICTURES");
  if (!folder || !*folder) return;
  const std::string path = std::string(folder) + "/" + name + ".png";
  const Image mine = surface.GetImage();
#ifndef _WIN32
  (void)compare;
  std::ofstream(path, std::ios::binary) << canvas.EncodePng(mine);
#else
  std::ifstream in(path, std::ios::binary);
  ASSERT_TRUE(in) << "no picture of the other platform at " << path;
  // This platform's beside it, for people to look at.
  std::ofstream(std::string(folder) + "/" + name + ".windows.png", std::ios::binary)
      << canvas.EncodePng(mine);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const Image theirs = canvas.LoadPicture(bytes).pixels();
  ASSERT_EQ(theirs.width, mine.width) << name;
  ASSERT_EQ(theirs.height, mine.height) << name;
  if (compare == Compare::kInk) {
    const RectI a = InkBox(mine), b = InkBox(theirs);
    ASSERT_FALSE(a.IsEmpty()) << name << ": no ink";
    const auto box = [](const RectI& r) {
      return std::to_string(r.left) + ", " + std::to_string(r.top) + ", " + std::to_string(r.right) + ", " +
             std::to_string(r.bottom);
    };
    EXPECT_TRUE(std::abs(a.left - b.left) <= 1 && std::abs(a.top - b.top) <= 1 &&
                std::abs(a.right - b.right) <= 1 && std::abs(a.bottom - b.bottom) <= 1)
        << name << ": ink at (" << box(a) << "), on the other platform at (" << box(b) << ")";
    return;
  }
  size_t off = 0;
  for (size_t i = 0; i < mine.pixels.size(); ++i) {
    for (int shift = 0; shift <= 16; shift += 8) {
      const int d = static_cast<int>((mine.pixels[i] >> shift) & 0xFF) -
                    static_cast<int>((theirs.pixels[i] >> shift) & 0xFF);
      if (std::abs(d) > 40) {
        ++off;
        break;
      }
    }
  }
  EXPECT_LE(off * 50, mine.pixels.size())
      << name << ": " << off << " of " << mine.pixels.size() << " pixels differ from the other platform's";
#endif
}

}  // namespace tarnwick::platform
