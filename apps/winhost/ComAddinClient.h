#pragma once
// The add-in object of Tarnwick.dll as the session's ribbon driver reaches it over COM.
#include <string>
#include <string_view>
#include <vector>

#include "platform/office/Office.h"
#include "platform/win32/WinApi.h"
#include "platform/win32/com/OfficeAddinInterfaces.h"

namespace tarnwick::winhost {

// The add-in as the script's ribbon driver reaches it: its callbacks by name through its
// IDispatch, and its custom UI.
class ComAddinClient final : public platform::office::AddinObject {
 public:
  explicit ComAddinClient(win32::IDTExtensibility2* addin) : addin_(addin) {}
  void OnConnection(platform::word::Application&, int32_t) override {}
  void OnDisconnection(int32_t) override {}
  void OnAddInsUpdate() override {}
  void OnStartupComplete() override {}
  void OnBeginShutdown() override {}
  std::u16string GetCustomUI(std::u16string_view ribbonId) override;
  // The add-in's callback of that name through its IDispatch, the ribbon's control and the ribbon
  // given as objects answering their members by name.
  platform::office::Variant Invoke(std::u16string_view name,
                                   const std::vector<platform::office::Variant>& args) override;

 private:
  win32::IDTExtensibility2* addin_;
};

}  // namespace tarnwick::winhost
