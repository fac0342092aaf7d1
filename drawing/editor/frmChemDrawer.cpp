#include "drawing/editor/frmChemDrawer.h"

#include "base/error.h"
#include "base/vbnum.h"
#include "drawing/editor/EditorDialog.h"
#include "drawing/editor/FlowBranch.h"
#include "drawing/editor/LabelText.h"
#include "drawing/editor/SendToWord.h"
#include "drawing/editor/ToolIcons.h"
#include "platform/sys/System.h"
#include "platform/ui/WindowSystem.h"
#include "services/modApi.h"

namespace tarnwick::drawing {

namespace ui = platform::ui;

namespace {

constexpr platform::ColorRef kDialogBack = 0xF4F9FF;
constexpr platform::ColorRef kWhite = 0xFFFFFF;
constexpr platform::ColorRef kHighlight = 0x80C0FF;
constexpr platform::ColorRef kPanelButton = 0xD0D0D0;
constexpr platform::ColorRef kRed = 0x0000FF;
constexpr platform::ColorRef kGrey = 0xC0C0C0;
constexpr int32_t kStripStyle = 13, kCurrentStyle = 7, kPanelStyle = 14;
constexpr int16_t kSelectTool = 0;
constexpr int32_t kNotYet = -2;
// Posted to the dialog by "退出": the dialog unloads once the button's own handling is over.
constexpr uint32_t kQuitMessage = 0x8000 + 17;
constexpr std::u16string_view kHelpPage = u"Velmora3.0使用帮助.chm::/化学绘图/有机绘图.htm";

// The edit strip: caption or tooltip of each button.
constexpr std::u16string_view kOperTips[] = {u"复制",   u"粘贴",   u"后退",   u"前进",     u"左对齐",
                                             u"右对齐", u"上对齐", u"下对齐", u"居中对齐", u"中间对齐"};

platform::Font PanelFont() {
  return platform::Font{u"宋体", 9, platform::FontUnit::kPoint, false, false, false, 134};
}

}  // namespace

const std::array<frmChemDrawer::Tool, 22>& frmChemDrawer::Tools() {
  static const std::array<Tool, 22> tools{{
      {0, u"选择", -1},
      {1, u"文本", kShpText},
      {2, u"直线", kShpLine},
      {3, u"连续曲线", kShpPolyline},
      {4, u"苯环（直）", kShpBenzeneUpright},
      {5, u"苯环（横）", kShpBenzeneFlat},
      {6, u"甲基", kShpGroup, u"CH3", true},
      {7, u"烷基", kShpAlkyl},
      {8, u"氢原子", kShpGroup, u"H", false},
      {9, u"溴原子", kShpGroup, u"Br", false},
      {10, u"氯原子", kShpGroup, u"Cl", false},
      {11, u"羟基", kShpGroup, u"OH", true},
      {12, u"醛基", kShpGroup, u"CHO", true},
      {13, u"羧基", kShpGroup, u"COOH", true},
      {14, u"硝基", kShpGroup, u"NO2", true},
      {15, u"氧原子", kShpGroup, u"O", false},
      {16, u"聚合物（左）", kShpPolymerLeft},
      {17, u"聚合物（右）", kShpPolymerRight},
      {18, u"流程支线（横）", kShpBranchLR},
      {19, u"流程支线（竖）", kShpBranchTB},
      {22, u"矩形", kShpRect},
      {23, u"椭圆", kShpEllipse},
  }};
  return tools;
}

std::shared_ptr<frmChemDrawer> frmChemDrawer::Show(AddinContext& ctx, const EditorEnv& env,
                                                   std::shared_ptr<frmChemDrawer> current) {
  ui::Form& form = ctx.ui().GetForm(kFormName);
  if (!form.IsLoaded() || !current) {
    if (form.IsLoaded()) form.UnloadForm();
    // A fresh object per loading: an unloaded dialog comes back empty.
    current = std::make_shared<frmChemDrawer>(ctx, env);
    frmChemDrawer* self = current.get();
    self->formSubs_ += form.Load.Subscribe([self, &form] { self->Form_Load(form); });
    self->formSubs_ += form.Unload.Subscribe([self](int16_t&) { self->Form_Unload(); });
    self->formSubs_ += form.events.Resize.Subscribe([self] { ResumeNext([&] { self->Form_Resize(); }); });
  }
  form.Show();
  return current;
}

void frmChemDrawer::Form_Load(ui::Form& form) {
  form_ = &form;
  const double tpp = ctx_.ui().TwipsPerPixelX();
  ResumeNext([&] { form.SetCaption(kCaption); });
  ResumeNext([&] { form.SetBorderStyle(ui::BorderStyle::kFixedSingle); });
  ResumeNext([&] { form.SetStartUpPosition(ui::StartUpPosition::kCenterScreen); });
  ResumeNext([&] { form.SetScaleMode(ui::ScaleMode::kPixels); });
  ResumeNext([&] { form.SetBackColor(kDialogBack); });
  ResumeNext([&] {
    form.Move(form.Left(), form.Top(), kWidth * tpp, kHeight * tpp);
    // The designed height holds the canvas and the panel's last buttons inside the frame.
    const int32_t caption = form.ScreenRect().Height() - ToInt32(form.ScaleHeight());
    form.SetHeight((kHeight + caption - 2) * tpp);
  });
  ResumeNext([&] {
    std::u16string icon = ctx_.sAppPath + u"vlmr.ico";
    SetFormIcon(ctx_.ui().windows(), ctx_.files(), ctx_.canvas(), form.hWnd(), icon, 0,
                ctx_.sAppPath + u"Tarnwick.exe");
  });
  ResumeNext([&] { BuildToolStrip(); });
  ResumeNext([&] {
    ui::UserControl& frame = form.AddUserControl(u"myDraw", chemDraw::kClassName);
    frame.Move(3, 50, 641, 369);
    myDraw_ = std::make_unique<chemDraw>(frame, env_);
    myDraw_->grbFontSize = 10;
    subs_ += myDraw_->DrawOver.Subscribe([this] { myDraw_DrawOver(); });
    subs_ += myDraw_->RightClick.Subscribe(
        [this](int16_t& b, int16_t& s, float& x, float& y) { myDraw_RightClick(b, s, x, y); });
    subs_ += myDraw_->resizeMe.Subscribe([this] { myDraw_resizeMe(); });
  });
  ResumeNext([&] { BuildSidePanel(); });
  ResumeNext([&] {
    ui::Menu& menu = form.AddMenu(u"chemDrawMenu", u"有机绘图菜单");
    menu.SetVisible(false);
    const auto item = [&](std::u16string_view name, std::u16string_view caption, void (chemDraw::*cmd)()) {
      ui::Menu& m = menu.AddItem(name, caption);
      if (cmd)
        subs_ += m.Click.Subscribe([this, cmd] {
          if (myDraw_) ((*myDraw_).*cmd)();
        });
    };
    item(u"mnuCopy", u"复制", &chemDraw::copyOBJS2Clip);
    item(u"mnuPaste", u"粘贴", &chemDraw::pasteOBJS);
    item(u"mnuSep", u"-", nullptr);
    item(u"mnuDel", u"删除", &chemDraw::DeleteOBJS);
    chemDrawMenu_ = &menu;
  });
  ResumeNext([&] {
    std::weak_ptr<frmChemDrawer> weak = weak_from_this();
    auto& windows = ctx_.ui().windows();
    prevProc_ = windows.SetWindowProc(
        form.hWnd(), [weak, &windows](ui::WindowHandle h, uint32_t m, uintptr_t w, intptr_t l) -> intptr_t {
          auto self = weak.lock();
          if (!self) return 0;
          if (m == kQuitMessage) {
            if (self->form_) self->form_->UnloadForm();
            return 0;
          }
          return windows.CallWindowProc(self->prevProc_, h, m, w, l);
        });
  });
  highlighted_ = kSelectTool;
  Highlight(kSelectTool);
  bListLoaded_ = false;
  ResumeNext([&] { bListLoaded_ = cb_ && FillPresetList(ctx_, *cb_, PresetKind::kOrganic); });
}

void frmChemDrawer::Form_Unload() {
  if (prevProc_ != 0 && form_)
    ResumeNext([&] { ctx_.ui().windows().RestoreWindowProc(form_->hWnd(), prevProc_); });
  prevProc_ = 0;
  subs_.Clear();
  myDraw_.reset();
  check1_.reset();
  btnShp_.clear();
  buttons_.clear();
  ucContainer1_.reset();
  picCont_ = nullptr;
  cb_ = nullptr;
  chemDrawMenu_ = nullptr;
}

void frmChemDrawer::Form_Resize() {
  if (auto* strip = form_ ? form_->FindControl(u"ucContainer1") : nullptr) strip->SetVisible(true);
}

controls::ucXPBtn& frmChemDrawer::AddButton(std::u16string_view name, int16_t index, ui::Window* container,
                                            int32_t x, int32_t y, int32_t w, int32_t h,
                                            std::function<void()> onClick) {
  ui::UserControl& frame = form_->AddUserControl(name, u"Quillon.ucXPBtn", container, index);
  frame.Move(x, y, w, h);
  if (onClick) {
    subs_ += frame.HostEvent.Subscribe(
        [onClick = std::move(onClick)](std::u16string_view e, std::vector<ui::PropValue>&) {
          if (e == u"Click") onClick();
        });
  }
  auto btn = std::make_unique<controls::ucXPBtn>(frame, ControlsEnv());
  frame.LoadProperties(nullptr);
  controls::ucXPBtn& b = *btn;
  buttons_.push_back(std::move(btn));
  return b;
}

void frmChemDrawer::BuildToolStrip() {
  ui::UserControl& strip = form_->AddUserControl(u"ucContainer1", u"Quillon.ucContainer");
  strip.Move(3, 0, 785, 57);
  ucContainer1_ = std::make_unique<controls::ucContainer>(strip, ControlsEnv());
  strip.LoadProperties(nullptr);
  ucContainer1_->Setstyle(1);
  ucContainer1_->SetBackLightColor(kWhite);
  ucContainer1_->SetBackDarkColor(kDialogBack);
  ucContainer1_->SetBorderColor(kWhite);

  const auto picture = [&](std::u16string_view tip) {
    return std::make_shared<const platform::Picture>(ToolIcon(ctx_.canvas(), tip));
  };
  const auto strip_button = [&](controls::ucXPBtn& b, std::u16string_view tip, bool caption) {
    b.SetButtonStyle(kStripStyle);
    b.SetBackColor(kWhite);
    b.SetMaskColor(kWhite);
    b.SetUseMaskColor(true);
    b.SetCaption(caption ? tip : u"");
    if (!caption) b.SetPicture(picture(tip));
  };
  int32_t x = 8;
  for (const Tool& t : Tools()) {
    const int16_t index = t.index;
    controls::ucXPBtn& b =
        AddButton(u"btnShp", index, nullptr, x, 1, 24, 24, [this, index] { btnShp_Click(index); });
    strip_button(b, t.tip, false);
    form_->FindControl(u"btnShp", index)->SetToolTipText(t.tip);
    btnShp_.emplace_back(index, &b);
    x += 26;
  }
  x = 8;
  for (int16_t i = 0; i < 10; ++i) {
    const bool caption = i < 2;
    const int32_t w = caption ? 40 : 25;
    controls::ucXPBtn& b = AddButton(u"btnOper", i, nullptr, x, 27, w, 25, [this, i] { btnOper_Click(i); });
    strip_button(b, kOperTips[i], caption);
    form_->FindControl(u"btnOper", i)->SetToolTipText(kOperTips[i]);
    x += w + 2;
  }
  ui::Line& line = form_->AddLine(u"Line1");
  line.SetEnds(3, 25, 3 + 785, 25);
  line.SetBorderColor(kGrey);
}

void frmChemDrawer::BuildSidePanel() {
  ui::PictureBox& panel = form_->AddPictureBox(u"picCont");
  panel.SetScaleMode(ui::ScaleMode::kPixels);
  panel.SetBorderStyle(ui::BorderStyle::kNone);
  panel.SetBackColor(kDialogBack);
  panel.Move(648, 48, 153, 377);
  picCont_ = &panel;

  const auto label = [&](std::u16string_view name, std::u16string_view caption, ui::Window* in, int32_t x,
                         int32_t y) {
    ui::Label& l = form_->AddLabel(name, in);
    l.SetCaption(caption);
    l.SetFont(PanelFont());
    l.SetBackColor(kDialogBack);
    l.Move(x, y, 56, 14);
    return &l;
  };
  const auto combo = [&](std::u16string_view name, ui::Window* in, int32_t x, int32_t y, int32_t w,
                         std::initializer_list<std::u16string_view> items, int32_t selected) {
    ui::ComboBox& c = form_->AddComboBox(name, in);
    c.SetFont(PanelFont());
    c.Move(x, y, w, 21);
    for (auto item : items) c.AddItem(item);
    if (selected >= 0) c.SetListIndex(selected);
    return &c;
  };
  const auto frame = [&](std::u16string_view name, std::u16string_view caption, int32_t y, int32_t h) {
    ui::Frame& f = form_->AddFrame(name, &panel);
    f.SetCaption(caption);
    f.SetFont(PanelFont());
    f.SetBackColor(kDialogBack);
    f.SetScaleMode(ui::ScaleMode::kPixels);
    f.Move(0, y, 137, h);
    return &f;
  };

  label(u"Label1", u"预置结构", &panel, 0, 12)->SetForeColor(kRed);
  cb_ = combo(u"cb", &panel, 56, 8, 81, {}, -1);
  subs_ += cb_->ClickEvent.Subscribe([this] { cb_Click(); });

  ui::Frame* text = frame(u"Frame1", u"文本设置", 40, 89);
  label(u"Label2", u"字体大小", text, 8, 24);
  ui::ComboBox* sizes =
      combo(u"cbFontSize", text, 64, 20, 65, {u"10", u"12", u"14", u"16", u"20", u"24", u"28"}, 0);
  sizes->SetEditable(true);
  const auto applySize = [this, sizes] {
    ResumeNext([&] {
      const auto size = ParseFontSize(sizes->Text());
      if (size && myDraw_) myDraw_->SetFontSize(*size);
    });
  };
  subs_ += sizes->ClickEvent.Subscribe(applySize);
  subs_ += sizes->events.KeyDown.Subscribe([applySize](int16_t& code, int16_t&) {
    if (code == 13) applySize();
  });
  {
    ui::UserControl& f = form_->AddUserControl(u"Check1", u"Quillon.ucXPCheck", text);
    f.Move(8, 56, 80, 20);
    check1_ = std::make_unique<controls::ucXPCheck>(f, ControlsEnv());
    f.LoadProperties(nullptr);
    check1_->SetCaption(u"带边框");
    check1_->SetBackColor(kDialogBack);
    subs_ += f.HostEvent.Subscribe([this](std::u16string_view e, std::vector<ui::PropValue>&) {
      // The box raises Click before it turns: it ends ticked when it is not ticked now.
      if (e == u"Click" && myDraw_ && check1_) myDraw_->SetShpBorder(check1_->Value() == 0);
    });
  }
  ui::Frame* line = frame(u"Frame2", u"线段", 136, 65);
  label(u"Label3", u"箭头样式", line, 8, 28);
  ui::ComboBox* arrows = combo(u"cbshp", line, 64, 24, 65, {u"——", u"—→", u"←—", u"←→"}, 0);
  subs_ += arrows->ClickEvent.Subscribe([this, arrows] {
    if (myDraw_) myDraw_->SetShpArrowType(arrows->ListIndex() + 1);
  });
  ui::Frame* branch = frame(u"Frame3", u"流程分支", 208, 97);
  label(u"Label4", u"分支方向", branch, 8, 28);
  ui::ComboBox* direct = combo(u"cbDirect", branch, 64, 24, 65, {u"左右", u"上下"}, 0);
  subs_ += direct->ClickEvent.Subscribe([this, direct] {
    if (myDraw_) myDraw_->SetFenZhiDirect(direct->Text() == u"左右" ? u"LR" : u"TB");
  });
  label(u"Label5", u"分支数目", branch, 8, 62);
  ui::ComboBox* count = combo(u"cbNum", branch, 64, 58, 65, {u"2", u"3", u"4", u"5", u"6"}, 1);
  subs_ += count->ClickEvent.Subscribe([this, count] {
    if (myDraw_) myDraw_->SetFenZhiNum(static_cast<int32_t>(Val(count->Text())));
  });

  const auto panel_button = [&](std::u16string_view name, std::u16string_view caption, ui::Window* in,
                                int32_t x, int32_t y, int32_t w, void (frmChemDrawer::*handler)()) {
    std::function<void()> click;
    if (handler) click = [this, handler] { (this->*handler)(); };
    controls::ucXPBtn& b = AddButton(name, -1, in, x, y, w, 25, std::move(click));
    b.SetButtonStyle(kPanelStyle);
    b.SetBackColor(kPanelButton);
    b.SetFont(PanelFont());
    b.SetCaption(caption);
  };
  panel_button(u"btnSend2Clip", u"发送到Word", &panel, 0, 312, 129, &frmChemDrawer::btnSend2Clip_Click);
  panel_button(u"btnHelp", u"帮助", &panel, 0, 344, 57, &frmChemDrawer::btnHelp_Click);
  panel_button(u"btnQuit", u"退出", &panel, 64, 344, 65, &frmChemDrawer::btnQuit_Click);
  // On the edit row above the preset list, where it is seen without widening the dialog.
  panel_button(u"btnSaveYJ", u"保存结构", nullptr, 648, 27, 89, &frmChemDrawer::btnSaveYJ_Click);
}

void frmChemDrawer::Highlight(int16_t index) {
  for (auto& [i, b] : btnShp_) {
    if (i == highlighted_) {
      b->SetButtonStyle(kStripStyle);
      b->SetBackColor(kWhite);
    }
  }
  highlighted_ = index;
  for (auto& [i, b] : btnShp_) {
    if (i == index) {
      b->SetButtonStyle(kCurrentStyle);
      b->SetBackColor(kHighlight);
    }
  }
}

void frmChemDrawer::btnShp_Click(int16_t index) {
  const Tool* tool = nullptr;
  for (const Tool& t : Tools()) {
    if (t.index == index) tool = &t;
  }
  if (!tool || tool->shape == kNotYet || !myDraw_) return;
  ResumeNext([&] {
    if (tool->shape < 0) {
      // "选择": the next press selects.
      myDraw_->ChangeMsMode(0);
    } else {
      myDraw_->ChangeMsMode(4);
      myDraw_->drawShp = tool->shape;
      if (!tool->group.empty()) myDraw_->SetAddString(std::u16string(tool->group), tool->reversed);
    }
  });
  Highlight(index);
}

void frmChemDrawer::myDraw_DrawOver() { Highlight(kSelectTool); }

void frmChemDrawer::myDraw_RightClick(int16_t /*Button*/, int16_t /*Shift*/, float X, float Y) {
  if (!chemDrawMenu_ || !form_) return;
  ui::Window& canvas = myDraw_->frame();
  ResumeNext([&] { form_->PopupMenu(*chemDrawMenu_, canvas.Left() + X + 2, canvas.Top() + Y + 2); });
}

void frmChemDrawer::myDraw_resizeMe() {
  if (!picCont_ || !form_) return;
  ui::Window& canvas = myDraw_->frame();
  picCont_->Move(canvas.Left() + canvas.Width() + 4, picCont_->Top());
  // The dialog's outer width follows the panel, one pixel beyond it.
  const ui::PixelRect outer = form_->ScreenRect();
  const int32_t frameWidth = outer.Width() - ToInt32(form_->ScaleWidth());
  const double tpp = ctx_.ui().TwipsPerPixelX();
  form_->SetWidth((ToInt32(picCont_->Left() + picCont_->Width()) + 1 + frameWidth) * tpp);
}

void frmChemDrawer::btnOper_Click(int16_t index) {
  if (!myDraw_) return;
  // Alignment numbers of the six buttons from index 4: left, right, top, bottom, centre, middle.
  static constexpr int32_t kAlign[] = {4, 6, 1, 3, 5, 2};
  switch (index) {
    case 0:
      myDraw_->copyOBJS2Clip();
      break;
    case 1:
      myDraw_->pasteOBJS();
      break;
    case 2:
      myDraw_->rec2Last();
      break;
    case 3:
      myDraw_->rec2Next();
      break;
    default:
      if (index >= 4 && index <= 9) myDraw_->AlignOBJ(kAlign[index - 4]);
      break;
  }
}

void frmChemDrawer::btnSend2Clip_Click() {
  if (myDraw_) SendDrawingToWord(ctx_, *myDraw_, kOrganicPrefix);
}

void frmChemDrawer::cb_Click() {
  if (bListLoaded_ && cb_ && myDraw_) LoadChosenPreset(ctx_, *cb_, PresetKind::kOrganic, *myDraw_);
}

void frmChemDrawer::btnSaveYJ_Click() {
  if (myDraw_) SavePresetAs(ctx_, *myDraw_, PresetKind::kOrganic);
}

void frmChemDrawer::btnHelp_Click() {
  ResumeNext([&] {
    ctx_.sys().processes().Shell(u"hh.exe \"" + ctx_.sAppPath + std::u16string(kHelpPage) + u"\"",
                                 platform::sys::WindowStyle::kNormalFocus);
  });
}

void frmChemDrawer::btnQuit_Click() {
  // Unloading here would destroy the button inside its own click.
  if (form_) ResumeNext([&] { ctx_.ui().windows().PostMessage(form_->hWnd(), kQuitMessage, 0, 0); });
}

}  // namespace tarnwick::drawing
