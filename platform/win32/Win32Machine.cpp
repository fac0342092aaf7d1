#include "platform/win32/Win32Machine.h"

#include "base/error.h"
#include "platform/win32/WinApi.h"

namespace tarnwick::win32 {

namespace {

[[noreturn]] void NotYet(const char* what) {
  throw PlatformError(kErrObjectNotSet, std::string(what) + " is not built for Windows yet");
}

}  // namespace

std::unique_ptr<platform::Surface> PendingCanvas::CreateSurface(int32_t, int32_t, platform::ColorRef) {
  NotYet("drawing");
}

platform::ColorRef PendingCanvas::TranslateColor(platform::ColorRef color, int32_t palette) const {
  if (palette != 0) return platform::kInvalidColor;
  if (color >= 0 && color <= 0xFFFFFF) return color;
  const auto bits = static_cast<uint32_t>(color);
  if ((bits & 0xFFFFFF00u) == 0x80000000u) return SysColor(static_cast<int32_t>(bits & 0xFF));
  return platform::kInvalidColor;
}

platform::ColorRef PendingCanvas::SysColor(int32_t index) const {
  if (index < 0 || index > COLOR_MENUBAR) return platform::kInvalidColor;
  return static_cast<platform::ColorRef>(GetSysColor(index));
}

platform::Picture PendingCanvas::LoadPicture(std::string_view) const { NotYet("reading pictures"); }
std::string PendingCanvas::EncodePng(const platform::Image&) const { NotYet("PNG writing"); }
std::string PendingCanvas::EncodeJpeg(const platform::Image&, int32_t) const { NotYet("JPEG writing"); }
std::string PendingCanvas::EncodeMetafile(const platform::Picture&) const { NotYet("metafiles"); }
platform::Image PendingCanvas::Render(const platform::Picture&, int32_t, int32_t) const { NotYet("drawing"); }
std::unique_ptr<platform::MetafileRecorder> PendingCanvas::RecordMetafile(int32_t, int32_t) {
  NotYet("metafiles");
}
platform::SizeI PendingCanvas::TextExtent(std::u16string_view, const platform::Font&) const {
  NotYet("text measuring");
}

Win32Machine::Win32Machine(bool perUserClasses)
    : sys_(perUserClasses), machine_{ui_, sys_, files_, codePage_, xml_, regex_, canvas_} {}

}  // namespace tarnwick::win32
