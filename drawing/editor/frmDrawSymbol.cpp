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

namespace tarnwick::drawing {

namespace ui = platform::ui;

namespace {

constexpr platform::ColorRef kDialogBack = 0xF4F9FF;
constexpr platform::ColorRef kRed = 0x0000FF;
constexpr platform::ColorRef kToolBack = 15133689, kCopyBack = 12648384, kGenerateBack = 14800597,
                             kControlBack = 13684944, kWhite = 0xFFFFFF;
constexpr int32_t kToolStyle = 7, kGenerateStyle = 6, kControlStyle = 14;
constexpr uint32_t kQuitMessage = 0x8000 + 18;
// Sizes in pixels of the designed layout.
constexpr int32_t kWidth = 476, kHeight = 244;
constexpr int32_t kPanelX = 312, kPanelY = 3, kPanelW = 161, kPanelH = 169;
// Sensible ranges of what the spin boxes and lists may set.
constexpr int32_t kMinFont = 6, kMaxFont = 72, kMinAngle = 5, kMaxAngle = 90;
constexpr int32_t kMaxElecRad = 8, kMaxElecDiff = 10;
constexpr std::u16string_view kMsgTitle = u"温馨提示";
constexpr std::u16string_view kBadAtomicNumber = u"原子序数应为1～118的整数。";

platform::Font ButtonFont() {
  return platform::Font{u"宋体", 9, platform::FontUnit::kPoint, false, false, false, 134};
}
platform::Font SpinFont() { return platform::Font{u"Tahoma", 8.25f}; }

// A whole number written in decimal digits (a sign allowed); nothing else.
std::optional<int32_t> Whole(std::u16string_view text) {
  text = Trim(text);
  if (text.empty() || text.size() > 9) return std::nullopt;
  size_t i = text[0] == u'-' || text[0] == u'+' ? 1 : 0;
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

std::u16string frmDrawSymbol::ModeName(int32_t mode) { return u"SM" + FromUtf8(std::to_string(mode)); }

std::optional<int32_t> frmDrawSymbol::ModeOfName(std::u16string_view name) {
  if (name.size() != 3 || name[0] != u'S' || name[1] != u'M' || name[2] < u'0' || name[2] > u'4')
    return std::nullopt;
  return name[2] - u'0';
}

std::shared_ptr<frmDrawSymbol> frmDrawSymbol::Show(AddinContext& ctx, const EditorEnv& env,
                                                   std::shared_ptr<frmDrawSymbol> current, int32_t mode) {
  ui::Form& form = ctx.ui().GetForm(kFormName);
  if (!form.IsLoaded() || !current || current->frmFlag_ != mode) {
    if (form.IsLoaded()) form.UnloadForm();
    current = std::make_shared<frmDrawSymbol>(ctx, env, mode);
    frmDrawSymbol* self = current.get();
    self->formSubs_ += form.Load.Subscribe([self, &form] { self->Form_Load(form); });
    self->formSubs_ += form.Unload.Subscribe([self](int16_t&) { self->Form_Unload(); });
  }
  form.Show();
  return current;
}

controls::ucXPSpin& frmDrawSymbol::spin(std::u16string_view name) {
  for (auto& [n, s] : spins_)
    if (n == name) return *s;
  throw PlatformError(kErrInvalidArgument, "no such spin box");
}

void frmDrawSymbol::Form_Load(ui::Form& form) {
  form_ = &form;
  // Sizable: the save button of the electron panel is reached by widening the window.
  parts_.SetUpForm(form, {u"", false, kDialogBack, kWidth, kHeight, 0});
  ResumeNext([&] {
    ui::UserControl& frame = form.AddUserControl(u"myDrawer", chemDraw::kClassName);
    frame.Move(3, 4, 305, 238);
    myDrawer_ = std::make_unique<chemDraw>(frame, env_);
    myDrawer_->bNotAotoAdSorb = true;
    // Figures are lettered in Times New Roman, on this canvas only.
    myDrawer_->drawSettings().sDrawFontName = u"Times New Roman";
    parts_.subs() += myDrawer_->RightClick.Subscribe(
        [this](int16_t& b, int16_t& s, float& x, float& y) { myDrawer_RightClick(b, s, x, y); });
  });
  bPresetsLoaded_ = false;
  ResumeNext([&] { form.SetCaption(Caption(frmFlag_)); });
  switch (frmFlag_) {
    case kElec:
      ResumeNext([&] { BuildElecPanel(); });
      break;
    case kCond:
      ResumeNext([&] { BuildCondPanel(); });
      break;
    case kValence:
    case kIsotope:
      ResumeNext([&] { BuildTwsPanel(); });
      break;
    default:
      ResumeNext([&] { BuildAtomPanel(); });
      break;
  }
  ResumeNext([&] {
    ui::Frame& f = AddPanel(u"Frame3", u"控制", kPanelX, 176, 65);
    AddButton(u"btnSend2Clip", -1, &f, 8, 20, 80, 25, u"发送到Word", kControlStyle,
              [this] { btnSend2Clip_Click(); });
    AddButton(u"btnQuit", -1, &f, 96, 20, 57, 25, u"退出", kControlStyle, [this] { btnQuit_Click(); });
  });
  ResumeNext([&] {
    myMenu_ = &parts_.AddCanvasMenu(u"myMenu", u"我的菜单",
                                    {u"menuCopy", u"menuPaste", u"menuDilit", u"menuDelete"},
                                    [this] { return myDrawer_.get(); });
  });
  // A canvas that could not be made has said so already; there is nothing to fill.
  if (myDrawer_ && frmFlag_ == kValence) ResumeNext([&] { CreateHHJ(*myDrawer_); });
  if (myDrawer_ && frmFlag_ == kIsotope) ResumeNext([&] { CreateTWS(*myDrawer_); });
  parts_.InstallQuit(kQuitMessage, weak_from_this());
}

void frmDrawSymbol::Form_Unload() {
  parts_.Unload();
  opCond_.clear();
  txtUp_.reset();
  txtDown_.reset();
  spins_.clear();
  myDrawer_.reset();
  parts_.Release();
  cb_ = nullptr;
  myMenu_ = nullptr;
}

controls::ucXPBtn& frmDrawSymbol::AddButton(std::u16string_view name, int16_t index, ui::Window* container,
                                            int32_t x, int32_t y, int32_t w, int32_t h,
                                            std::u16string_view caption, int32_t style,
                                            std::function<void()> onClick) {
  std::function<void()> click;
  if (onClick) click = [onClick = std::move(onClick)] { ResumeNext([&] { onClick(); }); };
  controls::ucXPBtn& b = parts_.AddButton(name, index, container, x, y, w, h, std::move(click));
  b.SetButtonStyle(style);
  b.SetBackColor(style == kGenerateStyle ? kGenerateBack : style == kControlStyle ? kControlBack : kToolBack);
  b.SetFont(ButtonFont());
  b.SetCaption(caption);
  if (style == kToolStyle) {
    b.SetMaskColor(kWhite);
    b.SetUseMaskColor(true);
  }
  return b;
}

controls::ucXPSpin& frmDrawSymbol::AddSpin(std::u16string_view name, ui::Window* in, int32_t x, int32_t y,
                                           std::u16string_view text, int32_t min, int32_t max, int32_t step,
                                           std::function<void()> onChange) {
  ui::UserControl& frame = form_->AddUserControl(name, u"Quillon.ucXPSpin", in);
  frame.Move(x, y, 65, 21);
  auto spin = std::make_unique<controls::ucXPSpin>(frame, parts_.ControlsEnv());
  frame.LoadProperties(nullptr);
  spin->SetFont(SpinFont());
  spin->SetMin(min);
  spin->SetMax(max);
  spin->SetLargeChange(step);
  spin->SetText(text);
  parts_.subs() +=
      spin->TxtSpin().Change.Subscribe([onChange = std::move(onChange)] { ResumeNext([&] { onChange(); }); });
  controls::ucXPSpin& s = *spin;
  spins_.emplace_back(std::u16string(name), std::move(spin));
  return s;
}

ui::Frame& frmDrawSymbol::AddPanel(std::u16string_view name, std::u16string_view caption, int32_t x,
                                   int32_t y, int32_t h) {
  return parts_.AddFrame(name, caption, nullptr, x, y, kPanelW, h);
}

namespace {

ui::ComboBox& AddList(ui::Form& form, std::u16string_view name, ui::Window* in, int32_t x, int32_t y,
                      int32_t from, int32_t to, std::vector<int32_t> items = {}) {
  ui::ComboBox& c = form.AddComboBox(name, in);
  c.SetFont(ButtonFont());
  c.Move(x, y, 65, 21);
  if (items.empty())
    for (int32_t i = from; i <= to; ++i) items.push_back(i);
  for (int32_t v : items) c.AddItem(FromUtf8(std::to_string(v)));
  return c;
}

const std::vector<int32_t> kFontSizes{10, 12, 14, 16, 20, 24, 28};

}  // namespace

void frmDrawSymbol::BuildAtomPanel() {
  ui::Frame& f = AddPanel(u"frameAtom", u"设置", kPanelX, kPanelY, kPanelH);
  parts_.AddLabel(u"Label1", u"原子序数", &f, 8, 24, 60);
  AddSpin(u"spinAtomIndex", &f, 80, 20, u"10", 1, kMaxAtomicNumber, 1, [this] { spinAtom_Change(); });
  parts_.AddLabel(u"Label2", u"包角", &f, 8, 52, 60);
  AddSpin(u"spinAngle", &f, 80, 48, u"50", kMinAngle, kMaxAngle, 5, [this] { spinAtom_Change(); });
  parts_.AddLabel(u"Label3", u"字体大小", &f, 8, 80, 60);
  AddSpin(u"spinFontSize", &f, 80, 76, u"10", kMinFont, kMaxFont, 1, [this] { spinFontSize_Change(); });
  AddButton(u"btnText3", -1, &f, 8, 106, 24, 24, u"A", kToolStyle, [this] { ToolClick(kShpText); });
  AddButton(u"btnAtom", -1, &f, 8, 136, 65, 25, u"生成", kGenerateStyle, [this] { btnAtom_Click(); });
  AddButton(u"btnClearAtom", -1, &f, 80, 136, 65, 25, u"清除", kGenerateStyle,
            [this] { myDrawer_->ClearAll(); });
}

void frmDrawSymbol::BuildElecPanel() {
  ui::Frame& f = AddPanel(u"frameElec", u"设置", kPanelX, kPanelY, kPanelH);
  AddButton(u"btnDraw", -1, &f, 8, 16, 24, 24, u"：", kToolStyle, [this] { ToolClick(16); });
  AddButton(u"btnText", -1, &f, 36, 16, 24, 24, u"A", kToolStyle, [this] { ToolClick(kShpText); });
  AddButton(u"btnShp", 20, &f, 64, 16, 24, 24, u"[", kToolStyle, [this] { ToolClick(19); });
  AddButton(u"btnShp", 21, &f, 92, 16, 24, 24, u"]", kToolStyle, [this] { ToolClick(20); });
  parts_.AddLabel(u"Label4", u"预置结构", &f, 8, 48, 60).SetForeColor(kRed);
  cb_ = &form_->AddComboBox(u"cb", &f);
  cb_->SetFont(ButtonFont());
  cb_->Move(80, 44, 73, 21);
  parts_.subs() += cb_->ClickEvent.Subscribe([this] { ResumeNext([&] { cb_Click(); }); });
  parts_.AddLabel(u"Label5", u"字体大小", &f, 8, 72, 60);
  ui::ComboBox& fs = AddList(*form_, u"cbFontSize", &f, 80, 68, 0, 0, kFontSizes);
  fs.SetListIndex(0);
  WatchSizeList(fs);
  parts_.AddLabel(u"Label6", u"电子大小", &f, 8, 96, 60);
  ui::ComboBox& rad = AddList(*form_, u"cbElecRad", &f, 80, 92, 1, kMaxElecRad);
  rad.SetListIndex(0);
  parts_.subs() += rad.ClickEvent.Subscribe([this, &rad] {
    if (auto v = Whole(rad.Text())) myDrawer_->lElecRad = std::clamp(*v, 1, kMaxElecRad);
    ResumeNext([&] {
      reSizeElec(*myDrawer_, static_cast<float>(myDrawer_->lElecRad),
                 static_cast<float>(myDrawer_->lElecDiff));
    });
  });
  parts_.AddLabel(u"Label7", u"电子距离", &f, 8, 120, 60);
  ui::ComboBox& diff = AddList(*form_, u"cbElecDiff", &f, 80, 116, 1, kMaxElecDiff);
  diff.SetListIndex(1);
  parts_.subs() += diff.ClickEvent.Subscribe([this, &diff] {
    if (auto v = Whole(diff.Text())) myDrawer_->lElecDiff = std::clamp(*v, 1, kMaxElecDiff);
    ResumeNext([&] {
      reSizeElec(*myDrawer_, static_cast<float>(myDrawer_->lElecRad),
                 static_cast<float>(myDrawer_->lElecDiff));
    });
  });
  // Inside the panel, where a teacher sees it without widening the window.
  AddButton(u"btnSaveElec", -1, &f, 8, 142, 145, 23, u"保存电子式", kControlStyle,
            [this] { btnSaveElec_Click(); });
  FillPresets();
}

void frmDrawSymbol::BuildCondPanel() {
  ui::Frame& f = AddPanel(u"frameCond", u"设置", kPanelX, kPanelY, kPanelH);
  parts_.AddLabel(u"Label8", u"字号", &f, 8, 24, 60);
  AddSpin(u"spinFontsize2", &f, 80, 20, u"10", kMinFont, kMaxFont, 1, [this] { spinFontsize2_Change(); });
  const auto text = [&](std::u16string_view name, std::u16string_view caption, int32_t y) {
    parts_.AddLabel(name == u"txtUp" ? u"Label9" : u"Label10", caption, &f, 8, y + 4, 60);
    ui::UserControl& frame = form_->AddUserControl(name, u"Quillon.ucText", &f);
    frame.Move(56, y, 97, 21);
    auto t = std::make_unique<controls::ucText>(frame, parts_.ControlsEnv());
    frame.LoadProperties(nullptr);
    t->SetFont(SpinFont());
    parts_.subs() +=
        t->TxtSpin().Change.Subscribe([this] { ResumeNext([&] { CreateReactionFromPanel(); }); });
    return t;
  };
  txtUp_ = text(u"txtUp", u"上条件", 48);
  txtDown_ = text(u"txtDown", u"下条件", 76);
  const char16_t* captions[] = {u"=", u"→", u"←→"};
  for (int16_t i = 0; i < 3; ++i) {
    ui::UserControl& frame = form_->AddUserControl(u"opCond", u"Quillon.OptionButton", &f, i);
    frame.Move(8 + 48 * i, 106, 44, 20);
    auto op = std::make_unique<controls::OptionButton>(frame, parts_.ControlsEnv(), &options_);
    frame.LoadProperties(nullptr);
    op->SetFont(ButtonFont());
    op->SetBackColor(kDialogBack);
    op->SetCaption(captions[i]);
    op->SetValue(i == 0);
    parts_.subs() += frame.HostEvent.Subscribe([this, i](std::u16string_view e, std::vector<ui::PropValue>&) {
      // A press of the mouse chooses the kind at once; the space key clicks.
      if (e == u"MouseDown" || e == u"Click") ResumeNext([&] { opCond_Click(i); });
    });
    opCond_.push_back(std::move(op));
  }
  AddButton(u"btnCond", -1, &f, 8, 136, 65, 25, u"生成", kGenerateStyle,
            [this] { CreateReactionFromPanel(); });
  // The panel's "清除" empties the canvas, as the atom panel's does.
  AddButton(u"btnClearCond", -1, &f, 80, 136, 65, 25, u"清除", kGenerateStyle,
            [this] { myDrawer_->ClearAll(); });
}

void frmDrawSymbol::BuildTwsPanel() {
  ui::Frame& f = AddPanel(u"frameTWS", u"设置", kPanelX, kPanelY, kPanelH);
  AddButton(u"btnText2", -1, &f, 8, 20, 24, 24, u"A", kToolStyle, [this] { ToolClick(kShpText); });
  // Wide enough for their two-character captions.
  AddButton(u"btnCopy", -1, &f, 36, 20, 36, 24, u"复制", kToolStyle, [this] {
    myDrawer_->copyOBJS2Clip();
  }).SetBackColor(kCopyBack);
  AddButton(u"btnPaste", -1, &f, 76, 20, 36, 24, u"粘贴", kToolStyle, [this] {
    myDrawer_->pasteOBJS();
  }).SetBackColor(kCopyBack);
  parts_.AddLabel(u"Label11", u"字体大小", &f, 8, 60, 60);
  ui::ComboBox& fs = AddList(*form_, u"Combo3", &f, 80, 56, 0, 0, kFontSizes);
  fs.SetListIndex(0);
  WatchSizeList(fs);
}

// ---- handlers

void frmDrawSymbol::btnAtom_Click() { DrawAtom(true); }

void frmDrawSymbol::spinAtom_Change() { DrawAtom(false); }

// While the number is being typed a value outside the table is passed over; "生成" says why it
// draws nothing.
void frmDrawSymbol::DrawAtom(bool tellWhenRefused) {
  const auto z = Whole(spin(u"spinAtomIndex").Text());
  const auto angle = Whole(spin(u"spinAngle").Text());
  if (!z || !angle || *z < 1 || *z > kMaxAtomicNumber) {
    if (tellWhenRefused) ctx_.ui().dialogs().MsgBox(kBadAtomicNumber, ui::kMbExclamation, kMsgTitle);
    return;
  }
  CreateAtomic(*myDrawer_, 100, 100, *z, std::clamp(*angle, kMinAngle, kMaxAngle));
}

void frmDrawSymbol::spinFontSize_Change() {
  const auto size = Whole(spin(u"spinFontSize").Text());
  if (!size) return;
  myDrawer_->grbFontSize = static_cast<float>(std::clamp(*size, kMinFont, kMaxFont));
  DrawAtom(false);
}

void frmDrawSymbol::CreateReactionFromPanel() {
  if (!myDrawer_ || !txtUp_ || !txtDown_ || opCond_.size() < 3) return;
  std::u16string_view kind;
  if (opCond_[0]->Value())
    kind = u"DY";
  else if (opCond_[1]->Value())
    kind = u"JT";
  else if (opCond_[2]->Value())
    kind = u"KN";
  CreateReaction(*myDrawer_, txtUp_->Text(), txtDown_->Text(), kind, true);
}

void frmDrawSymbol::opCond_Click(int16_t index) {
  for (size_t i = 0; i < opCond_.size(); ++i) opCond_[i]->SetValue(static_cast<int16_t>(i) == index);
  CreateReactionFromPanel();
}

void frmDrawSymbol::spinFontsize2_Change() {
  const auto size = Whole(spin(u"spinFontsize2").Text());
  if (!size) return;
  myDrawer_->grbFontSize = static_cast<float>(std::clamp(*size, kMinFont, kMaxFont));
  CreateReactionFromPanel();
}

void frmDrawSymbol::ToolClick(int32_t shape) { myDrawer_->ArmTool(shape); }

void frmDrawSymbol::WatchSizeList(ui::ComboBox& list) {
  // A pick, or Enter on the list, applies its size.
  parts_.subs() += list.ClickEvent.Subscribe([this, &list] { ResumeNext([&] { SizeList_Click(list); }); });
  parts_.subs() += list.events.KeyDown.Subscribe([this, &list](int16_t& code, int16_t&) {
    if (code == ui::vk::kReturn) ResumeNext([&] { SizeList_Click(list); });
  });
}

void frmDrawSymbol::SizeList_Click(ui::ComboBox& list) {
  const auto size = Whole(list.Text());
  if (!size) return;
  // The size of what is typed next, and of the labels selected now.
  myDrawer_->SetFontSize(static_cast<float>(std::clamp(*size, kMinFont, kMaxFont)));
}

void frmDrawSymbol::FillPresets() { bPresetsLoaded_ = cb_ && FillPresetList(ctx_, *cb_, PresetKind::kAll); }

void frmDrawSymbol::cb_Click() {
  if (bPresetsLoaded_ && cb_) LoadChosenPreset(ctx_, *cb_, PresetKind::kAll, *myDrawer_);
}

void frmDrawSymbol::btnSaveElec_Click() { SavePresetAs(ctx_, *myDrawer_, PresetKind::kAll); }

void frmDrawSymbol::btnSend2Clip_Click() {
  if (!myDrawer_) return;
  SendDrawingToWord(ctx_, *myDrawer_, kSymbolPrefix, ModeName(frmFlag_), frmFlag_ != kAtom);
}

void frmDrawSymbol::btnQuit_Click() { parts_.PostQuit(); }

void frmDrawSymbol::myDrawer_RightClick(int16_t, int16_t, float X, float Y) {
  if (myMenu_ && form_ && myDrawer_) parts_.PopUpAtCanvas(*myMenu_, *myDrawer_, X, Y);
}

}  // namespace tarnwick::drawing
