#pragma once
// The add-in object Word creates from the registration: connection, start-up and disconnection,
// the ribbon and its callbacks, the Word 2003 bar, the hotkeys and the reopening of drawings.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "host/AddinContext.h"
#include "host/clsRegHotkey.h"
#include "platform/office/Office.h"

namespace tarnwick {

inline constexpr std::u16string_view kProgId = u"Quillon.Connect";
inline constexpr std::u16string_view kAddinTitle = u"Velmora";
inline constexpr std::u16string_view kMainBarName = u"Velmora主菜单";
inline constexpr std::u16string_view kTemplateName = u"VudiZede.dot";

class Connect final : public platform::office::AddinObject {
 public:
  explicit Connect(platform::Machine& machine);
  ~Connect() override;

  // ---- IDTExtensibility2 (Word's own Application is used whatever is passed)
  void OnConnection(platform::word::Application& Application, int32_t ConnectMode) override;
  void OnDisconnection(int32_t RemoveMode) override;
  void OnAddInsUpdate() override {}
  void OnStartupComplete() override;
  void OnBeginShutdown() override {}

  // ---- IRibbonExtensibility
  std::u16string GetCustomUI(std::u16string_view RibbonID) override;

  // ---- the dispatch interface: the ribbon callbacks by name, without regard to case
  platform::office::Variant Invoke(std::u16string_view name,
                                   const std::vector<platform::office::Variant>& args) override;

  // ---- ribbon callbacks, in slot order
  std::optional<platform::Picture> GetImage(const platform::office::IRibbonControl& Control);
  bool getPressed(const platform::office::IRibbonControl& Control);
  void GetFunc(const platform::office::IRibbonControl& Control);
  void getFuncForBtn(const platform::office::IRibbonControl& Control, bool selectedId);
  void rxIRibbonUI_onLoad(platform::office::IRibbonUI* ribbon);

  // ---- events
  void HotKey_HotkeyPress(int32_t KeyID);
  void wdAppEv_WindowBeforeDoubleClick(platform::word::Selection& Sel, bool& Cancel);

  AddinContext& context() { return ctx_; }
  const platform::word::CommandBarPtr& mainBar() const { return mainBar_; }
  clsRegHotkey* HotKey() const { return HotKey_.get(); }

 private:
  void BuildMainBar();
  void RunCommand(std::u16string_view name);
  void InvalidateRibbonControl(std::u16string_view id);
  bool WordIsForeground() const;

  AddinContext ctx_;
  std::unique_ptr<clsRegHotkey> HotKey_;
  platform::word::Application* wdAppEv_ = nullptr;
  platform::word::EventCookie wdAppEvCookie_ = 0;
  platform::word::CommandBarPtr mainBar_;
  platform::word::CommandBarControlPtr curPopup_;
};

// The add-in folder of a library file: its folder with exactly one trailing backslash.
std::u16string AddinFolderOf(std::u16string_view libraryFile);

// The drawing a picture's alternative text carries: the dialog's form name and the data
// envelope; nullopt when the text does not begin with the marker prefix.
struct DrawingMarker {
  std::u16string kind;
  std::u16string data;
};
std::optional<DrawingMarker> DecodeDrawingMarker(const platform::CodePage& cp, std::u16string_view altText);
// The form of a marker's kind: frmChemDrawer, frmProc or frmDrawSymbol; "" for another kind.
std::u16string_view DrawingFormOfKind(std::u16string_view kind);

}  // namespace tarnwick
