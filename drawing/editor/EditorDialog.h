#pragma once
// Steps the editor dialogs share. `EditorDialog` builds and owns, for one loading of a dialog,
// what the three dialogs set up alike: the form's look, size and icon, push buttons, the tool
// strip with its edit row, the controls of its description, the canvas menu, the unloading "退出" posts
// to the window, and the help page. The preset list of adData.txt (filled, an entry loaded on a
// pick, the drawing saved under a name the user types) is shared by the two dialogs that have it.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/error.h"
#include "controls/Combo.h"
#include "controls/FormControls.h"
#include "controls/ucXPBtn.h"
#include "controls/ucXPCheck.h"
#include "core/AddinContext.h"
#include "platform/forms/FormDescription.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Form.h"

namespace tarnwick::drawing {

class chemDraw;

// A tool button of a dialog's strip: its index in btnShp, its tooltip (from which its icon is
// drawn) and the shape number it arms (-1: "选择"); a group tool's label and whether its reversed
// form is drawn on the left side.
struct EditorTool {
  int16_t index;
  std::u16string_view tip;
  int32_t shape;
  std::u16string_view group = {};
  bool reversed = false;
};

// The organic dialog's tools in strip order; the process-flow dialog shows some of them.
std::span<const EditorTool> OrganicTools();
// The tool of button `index` among `tools`; null when there is none.
const EditorTool* FindTool(std::span<const EditorTool> tools, int16_t index);
// Arms the canvas with `tool`: "选择" makes the next press select, any other tool draws its shape.
void ArmTool(chemDraw& canvas, const EditorTool& tool);

// What the dialogs' descriptions may name: the described controls and the canvas.
const std::vector<forms::UserControlType>& CanvasControlTypes();

class EditorDialog {
 public:
  // How a dialog's window looks: its inside is width × height pixels of a 96-dpi screen (scaled
  // with the screen, as its layout is), less heightTrim at the bottom; a fixed border unless the
  // window may be sized.
  struct Look {
    std::u16string_view caption;  // empty: set later by the dialog
    bool fixedBorder = true;
    platform::ColorRef back = 0xF4F9FF;
    int32_t width = 0, height = 0, heightTrim = 0;
    // Centred on Word's window, else on the screen; either way wholly on the screen.
    bool onWord = true;
  };
  explicit EditorDialog(AddinContext& ctx) : ctx_(ctx) {}

  // Load: the window's caption, border, place, scale, colour, size and icon, each step on its own.
  void SetUpForm(platform::ui::Form& form, const Look& look);
  platform::ui::Form& form() { return *form_; }
  platform::ui::Subscriptions& subs() { return subs_; }
  controls::ControlEnv ControlsEnv() const { return {ctx_.ui(), ctx_.canvas()}; }
  // A length of the dialog's 96-dpi design in pixels of this screen.
  int32_t Scaled(double pixels96) const;

  // A push button at (x, y) of its container (the form for none), raising onClick.
  controls::ucXPBtn& AddButton(std::u16string_view name, int16_t index, platform::ui::Window* container,
                               int32_t x, int32_t y, int32_t w, int32_t h, std::function<void()> onClick);

  // On the gradient strip across the top: the tool buttons in its first row (pictures,
  // tooltips), the edit buttons in its second ("复制" and "粘贴" with captions), a grey line under
  // the tools ending at lineEnd.
  void MakeToolButtons(std::span<const EditorTool> tools, int32_t lineEnd,
                       std::function<void(int16_t)> onTool, std::function<void(int16_t)> onEdit);
  // Shows tool button index as the current one and the one before as plain.
  void Highlight(int16_t index);
  int16_t Highlighted() const { return highlighted_; }

  // Creates the controls of the dialog's description in order; `canvas` makes the canvas on the
  // frame the description gives it, `tools` the strip's buttons at its "...tools" line. `wanted`,
  // when given, leaves out the controls it refuses.
  void Place(const forms::FormDescription& description,
             const std::function<void(platform::ui::UserControl&)>& canvas,
             const std::function<void()>& tools = {},
             std::function<bool(const forms::ControlDescription&)> wanted = {});
  // A control the description placed, by name; none before the dialog loads or after it unloads.
  template <class C>
  C& Placed(std::u16string_view name, int32_t index = -1) const {
    if (!placed_) throw PlatformError(kErrInvalidArgument, "the dialog is not loaded");
    return placed_->Get<C>(name, index);
  }
  // Runs onClick when the described button of that name is clicked.
  void OnClick(std::u16string_view name, std::function<void()> onClick, int32_t index = -1);
  // Runs onEvent when the described control of that name raises the event.
  void OnEvent(std::u16string_view name, std::u16string_view event, std::function<void()> onEvent);
  // The "文本设置" pieces: the size list "cbFontSize" (a pick or Enter applies it to the selected
  // labels; text that is no size changes nothing) and the check box "带边框" (Check1) that
  // borders the selection. The canvas is asked for at each use, as it may be gone.
  void WireTextSettings(std::function<chemDraw*()> canvas);
  // The "线段" list "cbshp" and the "流程分支" lists "cbDirect" and "cbNum".
  void WireArrowList(std::function<chemDraw*()> canvas);
  // A shape just drawn has no arrowheads: the list shows "——" again (applying nothing), so that
  // choosing the arrow style last chosen is a change and reaches the new shape.
  void ShowNoArrows();
  void WireBranchLists(std::function<chemDraw*()> canvas);

  // The hidden pop-up menu of the canvas: copy, paste, a separator and delete, by the names given.
  platform::ui::Menu& AddCanvasMenu(std::u16string_view name, std::u16string_view caption,
                                    const std::u16string_view (&items)[4], std::function<chemDraw*()> canvas);
  // Pops the menu up beside the pointer at (X, Y) of the canvas.
  void PopUpAtCanvas(platform::ui::Menu& menu, chemDraw& canvas, float X, float Y);
  // While the canvas's grip is dragged: the panel keeps 4 pixels right of the canvas and the
  // window's width follows the panel, one pixel beyond it.
  void FollowCanvasGrip(platform::ui::Window& panel, chemDraw& canvas);

  // "退出" posts a message that unloads the window once the button's own handling is over;
  // owner is the dialog, which must still be alive when it comes.
  void InstallQuit(uint32_t message, std::weak_ptr<const void> owner);
  void PostQuit();
  // Starts the help viewer at a page of the help file, without waiting for it.
  void OpenHelp(std::u16string_view page);

  // Unload: the window procedure put back and every event of this loading dropped, then the
  // controls released.
  void Unload();
  void Release();

 private:
  AddinContext& ctx_;
  platform::ui::Form* form_ = nullptr;
  int32_t prevProc_ = 0;
  uint32_t quitMessage_ = 0;
  int16_t highlighted_ = 0;
  std::vector<std::unique_ptr<controls::ucXPBtn>> buttons_;
  std::vector<std::pair<int16_t, controls::ucXPBtn*>> tools_;
  std::unique_ptr<controls::FormControls> placed_;
  controls::ucXPCheck* check_ = nullptr;
  platform::ui::ComboBox* arrows_ = nullptr;
  bool quietArrows_ = false;
  platform::ui::Subscriptions subs_;
};

// The edit row's buttons, 0 to 9: copy, paste, back, forward and the six alignments.
void RunEditButton(chemDraw& canvas, int16_t index);

// Which entries a dialog offers: the organic ones, or every entry of the file.
enum class PresetKind { kOrganic, kAll };

// "请选择" and the names of the entries, item 0 chosen. False, the list left empty, when there is
// no file (or one too large to read, which the user is told).
bool FillPresetList(AddinContext& ctx, controls::Combo& list, PresetKind kind);
// Loads the chosen item's entry of the file as it is now. "请选择", an item with no drawing behind
// it and a vanished file change nothing; a damaged entry is reported and changes nothing.
void LoadChosenPreset(AddinContext& ctx, const controls::Combo& list, PresetKind kind, chemDraw& canvas);
// Asks for a name and adds the canvas's drawing to the file. A cancelled or empty answer saves
// nothing; a name the file cannot hold, or a failed write, is reported.
void SavePresetAs(AddinContext& ctx, chemDraw& canvas, PresetKind kind);

}  // namespace tarnwick::drawing
