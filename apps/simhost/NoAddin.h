#pragma once
// What Word runs when no add-in is registered to load: nothing answers, and the ribbon has no
// tab of its own.
#include "base/error.h"
#include "platform/office/Office.h"

namespace tarnwick::sim {

class NoAddin final : public platform::office::AddinObject {
 public:
  void OnConnection(platform::word::Application&, int32_t) override {}
  void OnDisconnection(int32_t) override {}
  void OnAddInsUpdate() override {}
  void OnStartupComplete() override {}
  void OnBeginShutdown() override {}
  std::u16string GetCustomUI(std::u16string_view) override {
    return u"<customUI xmlns=\"http://schemas.microsoft.com/office/2009/07/customui\"/>";
  }
  platform::office::Variant Invoke(std::u16string_view,
                                   const std::vector<platform::office::Variant>&) override {
    throw PlatformError(platform::office::kErrNoSuchMember, "no add-in is loaded");
  }
};

}  // namespace tarnwick::sim
