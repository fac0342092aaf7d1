/*
 * Builds and runs the five-mode chemistry-figure dialog. Show keeps one instance for one mode.
 * Form_Load sets up the window and calls PlaceControls, which places the canvas and only the
 * current mode's settings panel from a shared layout, then wires that panel to its handlers. The
 * handlers parse the panel's text with Whole, clamp the numbers to the ranges below and redraw
 * through the canvas myDrawer_. Nearly every setup step and handler runs inside its own
 * ResumeNext, so one failing step does not stop the rest. Form_Unload drops the canvas and every
 * control pointer of the loading, and they stay null until the next load.
 */
#include "drawing/editor/frmDrawSymbol.h"

#include <algorithm>
#include <optional>

#include "base/error.h"
#include "base/text.h"
#include "base/vbnum.h"
#include "drawing/editor/ChemFigures.h"
#include "drawing/editor/EditorDialog.h"
#include "drawing/editor/ElecGrid.h"
#include "drawing/editor/PresetStore.h"
#include "drawing/editor/SendToWord.h"
#include "drawing/model/AtomShells.h"
#include "drawing/model/PicData.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/WindowSystem.h"
#include "services/modApi.h"
#include "services/modDialog.h"

TARNWICK_FORM_TEXT(frmDrawSymbol)

namespace tarnwick::drawing {

namespace ui = platform::ui;

namespace {

constexpr platform::ColorRef kSymbolDialogBack = 0xF4F9FF;
// Message id that PostQuit sends to this dialog when 退出 is pressed.
constexpr uint32_t kSymbolQuitMessage = 0x8000 + 18;
// Size in pixels of the designed layout.
constexpr int32_t kWidth = 476, kHeight = 244;
// Sensible ranges of what the spin boxes and lists may set.
constexpr int32_t kMinFont = 6, kMaxFont = 72, kMinAngle = 5, kMaxAngle = 90;
// Upper bounds for the electron radius and spacing lists; both lists also clamp to at least 1.
constexpr int32_t kMaxElecRad = 8, kMaxElecDiff = 10;
// Shown only by an explicit 生成 press when the atomic number is not a whole number from 1 to
// kMaxAtomicNumber.
constexpr std::u16string_view kBadAtomicNumber = u"原子序数应为1～118的整数。";

// The settings panels of the description, one per kind of figure.
constexpr std::u16string_view kPanels[] = {u"frameAtom", u"frameElec", u"frameCond", u"frameTWS"};

// Maps a mode to the one top-level panel that is placed for it. Valence and isotope share
// frameTWS, and any unknown mode falls back to the atom panel.
std::u16string_view PanelOf(int32_t mode) {
  switch (mode) {
    case frmDrawSymbol::kElec:
      return kPanels[1];
    case frmDrawSymbol::kCond:
      return kPanels[2];
    case frmDrawSymbol::kValence:
    case frmDrawSymbol::kIsotope:
      return kPanels[3];
    default:
      return kPanels[0];
  }
}

// A whole number written in decimal digits (a sign allowed); nothing else.
std::optional<int32_t> Whole(std::u16string_view text) {
  // Surrounding spaces are ignored, so " 7 " gives 7.
  text = Trim(text);
  // At most 9 characters, sign included, so at most 999999999. That always fits in int32_t, and
  // the loop cannot overflow.
  if (text.empty() || text.size() > 9) return std::nullopt;
  // A leading sign is skipped. A lone "+" or "-" then has no digits and is refused on the next
  // line.
  size_t i = text[0] == u'-' || text[0] == u'+' ? 1 : 0;
  // Example: "-12" sets i to 1, the loop builds 12 and the result is -12. "1e3" fails at 'e' and
  // gives nullopt.
  if (i == text.size()) return std::nullopt;
  int32_t v = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < u'0' || text[i] > u'9') return std::nullopt;
    v = v * 10 + (text[i] - u'0');
  }
  return text[0] == u'-' ? -v : v;
}

}  // namespace

std::u16string_view frmDrawSymbol::Caption(int32_t mode) {
  switch (mode) {
    case kElec:
      return u"生成电子式";
    case kCond:
      return u"生成反应条件";
    case kValence:
      return u"化合价绘制";
    case kIsotope:
      return u"同位素绘制";
    default:
      return u"生成原子结构示意图";
  }
}

// Example: mode 2 gives "SM2". ModeOfName reads this back for modes 0 to 4 only.
std::u16string frmDrawSymbol::ModeName(int32_t mode) { return u"SM" + FromUtf8(std::to_string(mode)); }

// Accepts exactly three characters, "SM" followed by one digit from 0 to 4. "SM5", "SM12" and
// "sm1" all give nullopt.
std::optional<int32_t> frmDrawSymbol::ModeOfName(std::u16string_view name) {
  if (name.size() != 3 || name[0] != u'S' || name[1] != u'M' || name[2] < u'0' || name[2] > u'4')
    return std::nullopt;
  return name[2] - u'0';
}

std::shared_ptr<frmDrawSymbol> frmDrawSymbol::Show(AddinContext& ctx, const EditorEnv& env,
                                                   std::shared_ptr<frmDrawSymbol> current, int32_t mode) {
  ui::Form& form = ctx.ui().GetForm(kFormName);
  // A new instance is made when the form is not loaded, when there is none, or when the loaded one
  // has another mode. So a request for another mode always rebuilds the dialog.
  if (!form.IsLoaded() || !current || current->frmFlag_ != mode) {
    // The unload runs while current still holds the old instance. Its own Unload subscription can
    // therefore release that loading before the replacement subscribes.
    if (form.IsLoaded()) form.UnloadForm();
    current = std::make_shared<frmDrawSymbol>(ctx, env, mode);
    frmDrawSymbol* self = current.get();
    // The handlers capture a raw self pointer. They are held in the instance's own formSubs_, and
    // the instance must be owned by a shared_ptr for weak_from_this in Form_Load.
    self->formSubs_ += form.Load.Subscribe([self, &form] { self->Form_Load(form); });
    self->formSubs_ += form.Unload.Subscribe([self](int16_t&) { self->Form_Unload(); });
  }
  form.Show();
  return current;
}

controls::ucXPSpin& frmDrawSymbol::spin(std::u16string_view name) {
  return parts_.Placed<controls::ucXPSpin>(name);
}

void frmDrawSymbol::Form_Load(ui::Form& form) {
  form_ = &form;
  // Sizable: the save button of the electron panel is reached by widening the window.
  parts_.SetUpForm(form, {u"", false, kSymbolDialogBack, kWidth, kHeight, 0});
  // Reset before the controls are placed, because FillPresets in WireElecPanel sets it again only
  // once the list is filled.
  bPresetsLoaded_ = false;
  // The caption, the controls and the menu are separate ResumeNext steps, so a failure in one
  // still lets the later ones run.
  ResumeNext([&] { form.SetCaption(Caption(frmFlag_)); });
  ResumeNext([&] { PlaceControls(); });
  // The menu's actions reach the canvas through a getter. They therefore see null rather than a
  // freed canvas once Form_Unload has reset it.
  ResumeNext([&] {
    myMenu_ = &parts_.AddCanvasMenu(u"myMenu", u"我的菜单",
                                    {u"menuCopy", u"menuPaste", u"menuDilit", u"menuDelete"},
                                    [this] { return myDrawer_.get(); });
  });
  // A canvas that could not be made has said so already; there is nothing to fill.
  if (myDrawer_ && frmFlag_ == kValence) ResumeNext([&] { CreateHHJ(*myDrawer_); });
  if (myDrawer_ && frmFlag_ == kIsotope) ResumeNext([&] { CreateTWS(*myDrawer_); });
  // Only a weak reference is handed over, so the quit hook does not keep this dialog alive.
  parts_.InstallQuit(kSymbolQuitMessage, weak_from_this());
}

void frmDrawSymbol::PlaceControls() {
  // Parsed once and kept for every later loading and every mode.
  static const forms::FormDescription layout =
      forms::LoadFormDescription(forms::embedded::frmDrawSymbol, CanvasControlTypes());
  // The filter below keeps every control except the top-level panels of other modes. For kValence,
  // for example, frameTWS is placed and frameAtom, frameElec and frameCond are skipped.
  const std::u16string_view panel = PanelOf(frmFlag_);
  parts_.Place(
      layout,
      [this](ui::UserControl& frame) {
        // The panels are made even when the canvas cannot be.
        ResumeNext([&] {
          // Built on the frame that Place hands over. If this throws, myDrawer_ stays null, and
          // the null checks in Form_Load and the send handler rely on that.
          myDrawer_ = std::make_unique<chemDraw>(frame, env_);
          myDrawer_->bNotAotoAdSorb = true;
          // Figures are lettered in Times New Roman, on this canvas only.
          myDrawer_->drawSettings().sDrawFontName = u"Times New Roman";
          // The subscription goes into parts_.subs(), so it lasts for this loading only.
          parts_.subs() += myDrawer_->RightClick.Subscribe(
              [this](int16_t& b, int16_t& s, float& x, float& y) { myDrawer_RightClick(b, s, x, y); });
        });
      },
      {},
      [panel](const forms::ControlDescription& c) {
        // A panel is recognised only as a control with no parent whose name is in kPanels.
        // Controls nested inside a panel are never filtered out here.
        const bool isPanel =
            c.parent < 0 && std::find(std::begin(kPanels), std::end(kPanels), c.name) != std::end(kPanels);
        return !isPanel || c.name == panel;
      });
  // Only the placed panel is wired; the controls of the other panels do not exist in this loading.
  switch (frmFlag_) {
    case kElec:
      ResumeNext([&] { WireElecPanel(); });
      break;
    case kCond:
      ResumeNext([&] { WireCondPanel(); });
      break;
    case kValence:
    case kIsotope:
      ResumeNext([&] { WireTwsPanel(); });
      break;
    default:
      ResumeNext([&] { WireAtomPanel(); });
      break;
  }
  // Send and quit exist in every mode, so they are wired after the switch.
  OnClick(u"btnSend2Clip", [this] { btnSend2Clip_Click(); });
  OnClick(u"btnQuit", [this] { btnQuit_Click(); });
}

void frmDrawSymbol::Form_Unload() {
  // The loading's events and controls are let go first. The pointers below are then cleared so
  // that no handler is left holding a stale control.
  parts_.Unload();
  opCond_.clear();
  txtUp_ = nullptr;
  txtDown_ = nullptr;
  // The canvas is dropped before Release, because it was built on a frame that parts_ placed.
  myDrawer_.reset();
  parts_.Release();
  cb_ = nullptr;
  myMenu_ = nullptr;
}

// Every click goes through ResumeNext. The default index -1 is passed on unchanged for an
// unindexed control; indexed buttons such as btnShp pass their element number.
void frmDrawSymbol::OnClick(std::u16string_view name, std::function<void()> onClick, int32_t index) {
  parts_.OnClick(
      name, [onClick = std::move(onClick)] { ResumeNext([&] { onClick(); }); }, index);
}

void frmDrawSymbol::WatchSpin(std::u16string_view name, std::function<void()> onChange) {
  // Watches the text of the spin's edit box, so typing and the arrows both trigger onChange.
  parts_.subs() += spin(name).TxtSpin().Change.Subscribe(
      [onChange = std::move(onChange)] { ResumeNext([&] { onChange(); }); });
}

void frmDrawSymbol::WireAtomPanel() {
  WatchSpin(u"spinAtomIndex", [this] { spinAtom_Change(); });
  WatchSpin(u"spinAngle", [this] { spinAtom_Change(); });
  WatchSpin(u"spinFontSize", [this] { spinFontSize_Change(); });
  OnClick(u"btnText3", [this] { ToolClick(kShpText); });
  OnClick(u"btnAtom", [this] { btnAtom_Click(); });
  OnClick(u"btnClearAtom", [this] { myDrawer_->ClearAll(); });
}

void frmDrawSymbol::WireElecPanel() {
  OnClick(u"btnDraw", [this] { ToolClick(16); });
  OnClick(u"btnText", [this] { ToolClick(kShpText); });
  OnClick(
      u"btnShp", [this] { ToolClick(19); }, 20);
  OnClick(
      u"btnShp", [this] { ToolClick(20); }, 21);
  // Kept so that FillPresets, cb_Change and presetList can reach the list after wiring.
  cb_ = &parts_.Placed<controls::Combo>(u"cb");
  parts_.OnEvent(u"cb", u"Change", [this] { ResumeNext([&] { cb_Change(); }); });
  WatchSizeList(parts_.Placed<ui::ComboBox>(u"cbFontSize"));
  ui::ComboBox& rad = parts_.Placed<ui::ComboBox>(u"cbElecRad");
  parts_.subs() += rad.ClickEvent.Subscribe([this, &rad] {
    // A typed radius is clamped to the range 1 to kMaxElecRad, so "12" gives 8 and "0" gives 1.
    // Text that is not a whole number keeps the previous radius, but the electrons are still
    // resized with the current values.
    if (auto v = Whole(rad.Text())) myDrawer_->lElecRad = std::clamp(*v, 1, kMaxElecRad);
    ResumeNext([&] {
      reSizeElec(*myDrawer_, static_cast<float>(myDrawer_->lElecRad),
                 static_cast<float>(myDrawer_->lElecDiff));
    });
  });
  ui::ComboBox& diff = parts_.Placed<ui::ComboBox>(u"cbElecDiff");
  parts_.subs() += diff.ClickEvent.Subscribe([this, &diff] {
    // The same rule for spacing: "15" gives kMaxElecDiff (10), and non-numbers leave lElecDiff
    // unchanged.
    if (auto v = Whole(diff.Text())) myDrawer_->lElecDiff = std::clamp(*v, 1, kMaxElecDiff);
    ResumeNext([&] {
      reSizeElec(*myDrawer_, static_cast<float>(myDrawer_->lElecRad),
                 static_cast<float>(myDrawer_->lElecDiff));
    });
  });
  OnClick(u"btnSaveElec", [this] { btnSaveElec_Click(); });
  // Runs after cb_ is set; with no list it leaves bPresetsLoaded_ false.
  FillPresets();
}

void frmDrawSymbol::WireCondPanel() {
  WatchSpin(u"spinFontsize2", [this] { spinFontsize2_Change(); });
  // Iterating over the addresses of the two fields lets one loop fill txtUp_ and txtDown_ and
  // subscribe each field's Change.
  for (controls::ucText** text : {&txtUp_, &txtDown_}) {
    *text = &parts_.Placed<controls::ucText>(text == &txtUp_ ? u"txtUp" : u"txtDown");
    parts_.subs() +=
        (*text)->TxtSpin().Change.Subscribe([this] { ResumeNext([&] { CreateReactionFromPanel(); }); });
  }
  // The three option buttons are collected in index order 0, 1, 2; CreateReactionFromPanel maps
  // them to the reaction kinds in that order.
  for (int16_t i = 0; i < 3; ++i) {
    opCond_.push_back(&parts_.Placed<controls::OptionButton>(u"opCond", i));
    // The raw host events are watched rather than a click event, so a mouse press selects the
    // option before the button is released.
    parts_.subs() += parts_.Placed<ui::UserControl>(u"opCond", i)
                         .HostEvent.Subscribe([this, i](std::u16string_view e, std::vector<ui::PropValue>&) {
                           // A press of the mouse chooses the kind at once; the space key clicks.
                           if (e == u"MouseDown" || e == u"Click") ResumeNext([&] { opCond_Click(i); });
                         });
  }
  OnClick(u"btnCond", [this] { CreateReactionFromPanel(); });
  // The panel's "清除" empties the canvas, as the atom panel's does.
  OnClick(u"btnClearCond", [this] { myDrawer_->ClearAll(); });
}

void frmDrawSymbol::WireTwsPanel() {
  OnClick(u"btnText2", [this] { ToolClick(kShpText); });
  OnClick(u"btnCopy", [this] { myDrawer_->copyOBJS2Clip(); });
  OnClick(u"btnPaste", [this] { myDrawer_->pasteOBJS(); });
  WatchSizeList(parts_.Placed<ui::ComboBox>(u"Combo3"));
}

// ---- handlers

void frmDrawSymbol::btnAtom_Click() { DrawAtom(true); }

// Live edits redraw silently, while btnAtom_Click asks DrawAtom to report a refused number.
void frmDrawSymbol::spinAtom_Change() { DrawAtom(false); }

// While the number is being typed a value outside the table is passed over; "生成" says why it
// draws nothing.
void frmDrawSymbol::DrawAtom(bool tellWhenRefused) {
  // Both spins are read on every call, so a change to either one redraws with the other's current
  // value.
  const auto z = Whole(spin(u"spinAtomIndex").Text());
  const auto angle = Whole(spin(u"spinAngle").Text());
  // An angle that is not a whole number also refuses the drawing, but without a message, since the
  // message speaks only of the atomic number.
  if (!z || !angle || *z < 1 || *z > kMaxAtomicNumber) {
    if (tellWhenRefused) ctx_.ui().dialogs().MsgBox(kBadAtomicNumber, ui::kMbExclamation, kMsgTitle);
    return;
  }
  // The angle is clamped rather than refused: "120" draws at 90 and "2" at 5. The figure is always
  // placed at 100, 100 on the canvas.
  CreateAtomic(*myDrawer_, 100, 100, *z, std::clamp(*angle, kMinAngle, kMaxAngle));
}

void frmDrawSymbol::spinFontSize_Change() {
  const auto size = Whole(spin(u"spinFontSize").Text());
  if (!size) return;
  // Sets the size used by the atom figure; "100" becomes 72 and "3" becomes 6. DrawAtom then
  // redraws it without a message.
  myDrawer_->grbFontSize = static_cast<float>(std::clamp(*size, kMinFont, kMaxFont));
  DrawAtom(false);
}

void frmDrawSymbol::CreateReactionFromPanel() {
  // Returns quietly until the canvas, both text fields and all three option buttons exist, so
  // events that arrive during wiring draw nothing.
  if (!myDrawer_ || !txtUp_ || !txtDown_ || opCond_.size() < 3) return;
  // The first selected option wins. With none selected, kind stays empty and is still passed on.
  std::u16string_view kind;
  if (opCond_[0]->Value())
    kind = u"DY";
  else if (opCond_[1]->Value())
    kind = u"JT";
  else if (opCond_[2]->Value())
    kind = u"KN";
  // The true argument is passed with every reaction drawn from this panel.
  CreateReaction(*myDrawer_, txtUp_->Text(), txtDown_->Text(), kind, true);
}

void frmDrawSymbol::opCond_Click(int16_t index) {
  // Radio behaviour by hand: only the clicked index is set and the other two are cleared. The
  // reaction is then rebuilt with the new kind.
  for (size_t i = 0; i < opCond_.size(); ++i) opCond_[i]->SetValue(static_cast<int16_t>(i) == index);
  CreateReactionFromPanel();
}

void frmDrawSymbol::spinFontsize2_Change() {
  const auto size = Whole(spin(u"spinFontsize2").Text());
  if (!size) return;
  // Like spinFontSize_Change, but it redraws the reaction instead of the atom.
  myDrawer_->grbFontSize = static_cast<float>(std::clamp(*size, kMinFont, kMaxFont));
  CreateReactionFromPanel();
}

// Arms the canvas with a shape number. Callers pass kShpText or the numbers used by the electron
// panel's buttons.
void frmDrawSymbol::ToolClick(int32_t shape) { myDrawer_->ArmTool(shape); }

void frmDrawSymbol::WatchSizeList(ui::ComboBox& list) {
  // A pick, or Enter on the list, applies its size.
  parts_.subs() += list.ClickEvent.Subscribe([this, &list] { ResumeNext([&] { SizeList_Click(list); }); });
  // Enter applies the size, so a size typed into the list's edit box takes effect without a pick.
  parts_.subs() += list.events.KeyDown.Subscribe([this, &list](int16_t& code, int16_t&) {
    if (code == ui::vk::kReturn) ResumeNext([&] { SizeList_Click(list); });
  });
}

void frmDrawSymbol::SizeList_Click(ui::ComboBox& list) {
  // A non-numeric entry changes nothing. Otherwise the size is clamped to the range 6 to 72, as in
  // the spin handlers.
  const auto size = Whole(list.Text());
  if (!size) return;
  // The size of what is typed next, and of the labels selected now.
  myDrawer_->SetFontSize(static_cast<float>(std::clamp(*size, kMinFont, kMaxFont)));
}

// The flag becomes true only after the fill returns. Any Change raised while the list is being
// filled therefore finds it false, and cb_Change loads nothing.
void frmDrawSymbol::FillPresets() { bPresetsLoaded_ = cb_ && FillPresetList(ctx_, *cb_, PresetKind::kAll); }

void frmDrawSymbol::cb_Change() {
  // Loads the picked preset into the canvas only once the list has been filled.
  if (bPresetsLoaded_ && cb_) LoadChosenPreset(ctx_, *cb_, PresetKind::kAll, *myDrawer_);
}

void frmDrawSymbol::btnSaveElec_Click() { SavePresetAs(ctx_, *myDrawer_, PresetKind::kAll); }

void frmDrawSymbol::btnSend2Clip_Click() {
  if (!myDrawer_) return;
  // The marker names the mode through ModeName, for example "SM3" for valence. The last argument
  // is false only in atom mode.
  SendDrawingToWord(ctx_, *myDrawer_, kSymbolPrefix, ModeName(frmFlag_), frmFlag_ != kAtom);
}

void frmDrawSymbol::btnQuit_Click() { parts_.PostQuit(); }

void frmDrawSymbol::myDrawer_RightClick(int16_t, int16_t, float X, float Y) {
  // The popup appears only while the menu, the form and the canvas all exist; it is placed at the
  // canvas coordinates of the click.
  if (myMenu_ && form_ && myDrawer_) parts_.PopUpAtCanvas(*myMenu_, *myDrawer_, X, Y);
}

}  // namespace tarnwick::drawing
