#pragma once
// The add-in object Word creates from the registration: connection, start-up and disconnection,
// the ribbon and its callbacks, the Word 2003 bar, the hotkeys and the reopening of drawings.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "commands/CommandDescriptor.h"
#include "core/AddinContext.h"
#include "drawing/model/PictureMarker.h"
#include "host/TemplateBuilder.h"
#include "host/clsOfficeBtnCol.h"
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

  // ---- IDTExtensibility2: Word reaches the add-in only through the Application given here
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
  // The Word 2003 bar's buttons by tag; empty under later versions, null outside connection.
  clsOfficeBtnCol* officeBtnCol() const { return officeBtnCol_.get(); }
  clsRegHotkey* HotKey() const { return HotKey_.get(); }

 private:
  // A hotkey as pressed: its binding and the action it activates when it has no key action.
  struct BoundKey {
    HotkeyBinding binding;
    Action* action = nullptr;
  };

  void BuildMainBar();
  // Runs a change of command bars with Word's customization context set so that no template is
  // left with changes to save (see the definition).
  void InCustomizationContext(const std::function<void()>& change);
  void RegisterHotkeys();
  // Says that Config.XML was lost, once, if it was.
  void TellConfigLost();
  // Runs the action, if any, going on past its failure as Word would.
  void Activate(const Action* action);
  void RefreshRibbonControl(std::u16string_view id);
  bool WordIsForeground() const;

  AddinContext ctx_;
  TemplateBuilder templateBuilder_{ctx_};
  // By id, so a press finds its key once; in id order, as they have always been registered.
  std::map<int32_t, BoundKey> hotkeys_;
  // The ribbon follows the toggles while the add-in is connected.
  platform::ui::Subscriptions ribbonFollows_;
  std::unique_ptr<clsOfficeBtnCol> officeBtnCol_;
  std::unique_ptr<clsRegHotkey> HotKey_;
  platform::word::Application* wdAppEv_ = nullptr;
  platform::word::EventCookie wdAppEvCookie_ = 0;
  platform::word::CommandBarPtr mainBar_;
  platform::word::CommandBarControlPtr curPopup_;
  // The Config.XML found missing at connection, until the teacher is told.
  std::u16string configLost_;
};

// The add-in folder of a library file: its folder with exactly one trailing backslash.
std::u16string AddinFolderOf(std::u16string_view libraryFile);

// The marker rule is the editor's, shared with its send so both read a marker alike.
using drawing::DecodeDrawingMarker;
using drawing::DrawingFormOfKind;
using drawing::DrawingMarker;

}  // namespace tarnwick
