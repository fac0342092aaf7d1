#pragma once
// A canvas for the Windows tests that reads and writes bitmap files in a raw form of its own, so
// that code converting pictures through the canvas can be checked without a picture codec.
#include <cstring>
#include <memory>
#include <string>

#include "base/error.h"
#include "platform/canvas/Canvas.h"

namespace tarnwick::win32 {

// "RAW", the width, the height, the pixels.
class RawCanvas final : public platform::Canvas {
 public:
  static std::string Encode(const platform::Image& image) {
    std::string out = "RAW";
    out.append(reinterpret_cast<const char*>(&image.width), 4);
    out.append(reinterpret_cast<const char*>(&image.height), 4);
    out.append(reinterpret_cast<const char*>(image.pixels.data()), image.pixels.size() * 4);
    return out;
  }
  platform::Picture LoadPicture(std::string_view bytes) const override {
    platform::Image image;
    if (bytes.size() < 11 || bytes.substr(0, 3) != "RAW")
      throw PlatformError(platform::kErrInvalidPicture, "not a raw picture");
    std::memcpy(&image.width, bytes.data() + 3, 4);
    std::memcpy(&image.height, bytes.data() + 7, 4);
    image.pixels.resize(static_cast<size_t>(image.width) * image.height);
    if (bytes.size() != 11 + image.pixels.size() * 4)
      throw PlatformError(platform::kErrInvalidPicture, "short");
    std::memcpy(image.pixels.data(), bytes.data() + 11, image.pixels.size() * 4);
    return platform::Picture::FromBitmap(image);
  }
  std::string EncodePng(const platform::Image& image) const override { return Encode(image); }

  std::unique_ptr<platform::Surface> CreateSurface(int32_t, int32_t, platform::ColorRef) override {
    Unused();
  }
  int32_t ScreenDpi() const override { return 96; }
  platform::ColorRef TranslateColor(platform::ColorRef c, int32_t) const override { return c; }
  platform::ColorRef SysColor(int32_t) const override { return 0; }
  std::string EncodeJpeg(const platform::Image&, int32_t) const override { Unused(); }
  platform::SizeI TextExtent(std::u16string_view, const platform::Font&) const override { Unused(); }

 private:
  [[noreturn]] static void Unused() { throw PlatformError(kErrObjectNotSet, "not in this test"); }
};

}  // namespace tarnwick::win32
