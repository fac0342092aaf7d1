#pragma once
// The platform on Windows as one machine. Files, code pages, XML, regular expressions, the
// registry, processes, HTTP, the screen and the clipboard's text are the system's, and so is the
// window system apart from drawing (hidden forms and their timers, hotkeys, hooks, subclassing);
// the canvas comes later, and until then every call to it is a PlatformError that the add-in's
// steps go on past.
#include <memory>

#include "platform/Machine.h"
#include "platform/canvas/Canvas.h"
#include "platform/pcre2/Pcre2Regex.h"
#include "platform/pugixml/PugiXml.h"
#include "platform/ui/WindowSystem.h"
#include "platform/win32/Win32CodePage.h"
#include "platform/win32/Win32FileSystem.h"
#include "platform/win32/Win32System.h"
#include "platform/win32/ui/Win32WindowSystem.h"

namespace tarnwick::win32 {

class PendingCanvas final : public platform::Canvas {
 public:
  explicit PendingCanvas(platform::sys::Screen& screen) : screen_(screen) {}
  std::unique_ptr<platform::Surface> CreateSurface(int32_t, int32_t, platform::ColorRef) override;
  int32_t ScreenDpi() const override { return screen_.DpiX(); }
  platform::ColorRef TranslateColor(platform::ColorRef color, int32_t palette) const override;
  platform::ColorRef SysColor(int32_t index) const override;
  platform::Picture LoadPicture(std::string_view) const override;
  std::string EncodePng(const platform::Image&) const override;
  std::string EncodeJpeg(const platform::Image&, int32_t) const override;
  std::string EncodeMetafile(const platform::Picture&) const override;
  platform::Image Render(const platform::Picture&, int32_t, int32_t) const override;
  std::unique_ptr<platform::MetafileRecorder> RecordMetafile(int32_t, int32_t) override;
  platform::SizeI TextExtent(std::u16string_view, const platform::Font&) const override;

 private:
  platform::sys::Screen& screen_;
};

class Win32Machine {
 public:
  // `perUserClasses`: the classes root of the registry is the user's own (see Win32Registry).
  explicit Win32Machine(bool perUserClasses = false);
  platform::Machine& machine() { return machine_; }
  Win32System& sys() { return sys_; }
  Win32WindowSystem& ui() { return ui_; }

 private:
  Win32CodePage codePage_;
  Win32FileSystem files_;
  platform::PugiXmlFactory xml_{codePage_};
  platform::Pcre2RegexEngine regex_;
  Win32System sys_;
  PendingCanvas canvas_{sys_.screen()};
  Win32WindowSystem ui_{sys_.screen(), &canvas_};
  platform::Machine machine_;
};

}  // namespace tarnwick::win32
