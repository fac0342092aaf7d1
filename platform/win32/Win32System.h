#pragma once
#include "platform/sys/System.h"
#include "platform/win32/Win32Http.h"
#include "platform/win32/Win32Processes.h"
#include "platform/win32/Win32Registry.h"

namespace tarnwick::win32 {

// The primary screen.
class Win32Screen final : public platform::sys::Screen {
 public:
  int32_t DpiX() const override;
  int32_t DpiY() const override;
};

// The system's common open and save dialogs (GetOpenFileNameW, GetSaveFileNameW).
class Win32FileDialogs final : public platform::sys::FileDialogs {
 public:
  std::optional<std::u16string> Show(const platform::sys::FileDialogRequest& request) override;
};

// The filter list as the dialog takes it: name, NUL, pattern, NUL for each, and a closing NUL.
std::wstring FileDialogFilter(const std::vector<platform::sys::FileFilter>& filters);

class Win32System final : public platform::sys::System {
 public:
  explicit Win32System(bool perUserClasses = false) : registry_(perUserClasses) {}
  platform::sys::Screen& screen() override { return screen_; }
  Win32Registry& registry() { return registry_; }
  platform::sys::Processes& processes() override { return processes_; }
  platform::sys::FileDialogs& fileDialogs() override { return fileDialogs_; }
  platform::sys::Http& http() override { return http_; }

 private:
  Win32Screen screen_;
  Win32Registry registry_;
  Win32Processes processes_;
  Win32FileDialogs fileDialogs_;
  Win32Http http_;
};

}  // namespace tarnwick::win32
