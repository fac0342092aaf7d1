#include "drawing/editor/frmProc.h"

#include "base/error.h"
#include "base/vbnum.h"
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
constexpr platform::ColorRef kGrey = 0xC0C0C0;
constexpr int32_t kStripStyle = 13, kCurrentStyle = 7, kPanelStyle = 14;
constexpr int16_t kSelectTool = 0;
// Posted to the dialog by "退出": the dialog unloads once the button's own handling is over.
constexpr uint32_t kQuitMessage = 0x8000 + 18;
constexpr std::u16string_view kHelpPage = u"Velmora3.0使用帮助.chm::/化学绘图/工艺流程绘制.htm";
constexpr std::u16string_view kOperTips[] = {u"复制",   u"粘贴",   u"后退",   u"前进",     u"左对齐",
                                             u"右对齐", u"上对齐", u"下对齐", u"居中对齐", u"中间对齐"};

platform::Font PanelFont() {
  return platform::Font{u"宋体", 9, platform::FontUnit::kPoint, false, false, false, 134};
}

}  // namespace

const std::array<frmProc::Tool, 6>& frmProc::Tools() {
  static const std::array<Tool, 6> tools{{
      {0, u"选择", -1},
      {1, u"文本", kShpText},
      {2, u"直线", kShpLine},
      {3, u"连续曲线", kShpPolyline},
      {18, u"流程支线（横）", kShpBranchLR},
      {19, u"流程支线（竖）", kShpBranchTB},
  }};
  return tools;
}

std::shared_ptr<frmProc> frmProc::Show(AddinContext& ctx, const EditorEnv& env,
                                       std::shared_ptr<frmProc> current) {
  ui::Form& form = ctx.ui().GetForm(kFormName);
  if (!form.IsLoaded() || !current) {
    if (form.IsLoaded()) form.UnloadForm();
    current = std::make_shared<frmProc>(ctx, env);
    frmProc* self = current.get();
    self->formSubs_ += form.Load.Subscribe([self, &form] { self->Form_Load(form); });
    self->formSubs_ += form.Unload.Subscribe([self](int16_t&) { self->Form_Unload(); });
    self->formSubs_ += form.events.Resize.Subscribe([self] {
      if (auto* strip = self->form_ ? self->form_->FindControl(u"ucContainer1") : nullptr)
        strip->SetVisible(true);
    });
  }
  form.Show();
  return current;
}

void frmProc::Form_Load(ui::Form& form) {
  form_ = &form;
  const double tpp = ctx_.ui().TwipsPerPixelX();
  ResumeNext([&] { form.SetCaption(kCaption); });
  ResumeNext([&] { form.SetBorderStyle(ui::BorderStyle::kFixedSingle); });
  ResumeNext([&] { form.SetStartUpPosition(ui::StartUpPosition::kCenterScreen); });
  ResumeNext([&] { form.SetScaleMode(ui::ScaleMode::kPixels); });
  ResumeNext([&] { form.SetBackColor(kWhite); });
  ResumeNext([&] {
    form.Move(form.Left(), form.Top(), kWidth * tpp, kHeight * tpp);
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
    frame.Move(3, 50, 649, 369);
    myDraw_ = std::make_unique<chemDraw>(frame, env_);
    subs_ += myDraw_->DrawOver.Subscribe([this] { Highlight(kSelectTool); });
    subs_ += myDraw_->RightClick.Subscribe(
        [this](int16_t&, int16_t&, float& x, float& y) { myDraw_RightClick(x, y); });
    subs_ += myDraw_->resizeMe.Subscribe([this] {
      if (!picCont_ || !form_ || !myDraw_) return;
      ui::Window& canvas = myDraw_->frame();
      picCont_->Move(canvas.Left() + canvas.Width() + 4, picCont_->Top());
      const ui::PixelRect outer = form_->ScreenRect();
      const int32_t frameWidth = outer.Width() - ToInt32(form_->ScaleWidth());
      form_->SetWidth((ToInt32(picCont_->Left() + picCont_->Width()) + 1 + frameWidth) *
                      ctx_.ui().TwipsPerPixelX());
    });
  });
  ResumeNext([&] { BuildSidePanel(); });
  ResumeNext([&] {
    ui::Menu& menu = form.AddMenu(u"myMenu", u"我的菜单");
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
    myMenu_ = &menu;
  });
  ResumeNext([&] {
    std::weak_ptr<frmProc> weak = weak_from_this();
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
}

void frmProc::Form_Unload() {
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
  myMenu_ = nullptr;
}

controls::ucXPBtn& frmProc::AddButton(std::u16string_view name, int16_t index, ui::Window* container,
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

void frmProc::BuildToolStrip() {
  ui::UserControl& strip = form_->AddUserControl(u"ucContainer1", u"Quillon.ucContainer");
  strip.Move(3, 0, 793, 57);
  ucContainer1_ = std::make_unique<controls::ucContainer>(strip, ControlsEnv());
  strip.LoadProperties(nullptr);
  ucContainer1_->Setstyle(1);
  ucContainer1_->SetBackLightColor(kWhite);
  ucContainer1_->SetBackDarkColor(kDialogBack);
  ucContainer1_->SetBorderColor(kWhite);
  const auto strip_button = [&](controls::ucXPBtn& b, std::u16string_view tip, bool caption) {
    b.SetButtonStyle(kStripStyle);
    b.SetBackColor(kWhite);
    b.SetMaskColor(kWhite);
    b.SetUseMaskColor(true);
    b.SetCaption(caption ? tip : u"");
    if (!caption) b.SetPicture(std::make_shared<const platform::Picture>(ToolIcon(ctx_.canvas(), tip)));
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
  const int32_t toolsEnd = x;
  x = 8;
  for (int16_t i = 0; i < 10; ++i) {
    const bool caption = i < 2;
    const int32_t w = caption ? 40 : 25;
    controls::ucXPBtn& b = AddButton(u"btnOper", i, nullptr, x, 27, w, 25, [this, i] { btnOper_Click(i); });
    strip_button(b, kOperTips[i], caption);
    form_->FindControl(u"btnOper", i)->SetToolTipText(kOperTips[i]);
    x += w + 2;
  }
  // The grey line runs under the tool buttons only.
  ui::Line& line = form_->AddLine(u"Line1");
  line.SetEnds(3, 25, toolsEnd, 25);
  line.SetBorderColor(kGrey);
}

void frmProc::BuildSidePanel() {
  ui::PictureBox& panel = form_->AddPictureBox(u"picCont");
  panel.SetScaleMode(ui::ScaleMode::kPixels);
  panel.SetBorderStyle(ui::BorderStyle::kNone);
  panel.SetBackColor(kWhite);
  panel.Move(656, 48, 153, 377);
  picCont_ = &panel;

  const auto label = [&](std::u16string_view name, std::u16string_view caption, ui::Window* in, int32_t x,
                         int32_t y) {
    ui::Label& l = form_->AddLabel(name, in);
    l.SetCaption(caption);
    l.SetFont(PanelFont());
    l.SetBackColor(kWhite);
    l.Move(x, y, 56, 14);
  };
  const auto combo = [&](std::u16string_view name, ui::Window* in, int32_t x, int32_t y,
                         std::initializer_list<std::u16string_view> items, int32_t selected) {
    ui::ComboBox& c = form_->AddComboBox(name, in);
    c.SetFont(PanelFont());
    c.Move(x, y, 65, 21);
    for (auto item : items) c.AddItem(item);
    c.SetListIndex(selected);
    return &c;
  };
  const auto frame = [&](std::u16string_view name, std::u16string_view caption, int32_t y, int32_t h) {
    ui::Frame& f = form_->AddFrame(name, &panel);
    f.SetCaption(caption);
    f.SetFont(PanelFont());
    f.SetBackColor(kWhite);
    f.SetScaleMode(ui::ScaleMode::kPixels);
    f.Move(0, y, 137, h);
    return &f;
  };

  ui::Frame* text = frame(u"Frame1", u"文本设置", 0, 105);
  label(u"Label2", u"字体大小", text, 8, 28);
  // A size applies on a pick or on Enter only: applying on every key would take the text before
  // the key (1 for "14") and keep a state per key.
  ui::ComboBox* sizes =
      combo(u"cbFontSize", text, 64, 24, {u"10", u"12", u"14", u"16", u"20", u"24", u"28"}, 0);
  sizes->SetEditable(true);
  const auto applySize = [this, sizes] {
    // Text that is no size (typed letters) changes nothing.
    const auto size = ParseFontSize(sizes->Text());
    if (size && myDraw_) myDraw_->SetFontSize(*size);
  };
  subs_ += sizes->ClickEvent.Subscribe(applySize);
  subs_ += sizes->events.KeyDown.Subscribe([applySize](int16_t& code, int16_t&) {
    if (code == ui::vk::kReturn) applySize();
  });
  {
    ui::UserControl& f = form_->AddUserControl(u"Check1", u"Quillon.ucXPCheck", text);
    f.Move(8, 64, 80, 20);
    check1_ = std::make_unique<controls::ucXPCheck>(f, ControlsEnv());
    f.LoadProperties(nullptr);
    check1_->SetCaption(u"带边框");
    check1_->SetBackColor(kWhite);
    subs_ += f.HostEvent.Subscribe([this](std::u16string_view e, std::vector<ui::PropValue>&) {
      // The box raises Click before it turns: it ends ticked when it is not ticked now.
      if (e == u"Click" && myDraw_ && check1_) myDraw_->SetShpBorder(check1_->Value() == 0);
    });
  }
  ui::Frame* line = frame(u"Frame2", u"线段", 112, 73);
  label(u"Label3", u"箭头样式", line, 8, 32);
  ui::ComboBox* arrows = combo(u"cbshp", line, 64, 28, {u"——", u"—→", u"←—", u"←→"}, 0);
  subs_ += arrows->ClickEvent.Subscribe([this, arrows] {
    if (myDraw_) myDraw_->SetShpArrowType(arrows->ListIndex() + 1);
  });
  ui::Frame* branch = frame(u"Frame3", u"流程分支", 192, 113);
  label(u"Label4", u"分支方向", branch, 8, 32);
  ui::ComboBox* direct = combo(u"cbDirect", branch, 64, 28, {u"左右", u"上下"}, 0);
  subs_ += direct->ClickEvent.Subscribe([this, direct] {
    if (myDraw_) myDraw_->SetFenZhiDirect(direct->Text() == u"左右" ? u"LR" : u"TB");
  });
  label(u"Label5", u"分支数目", branch, 8, 72);
  ui::ComboBox* count = combo(u"cbNum", branch, 64, 68, {u"2", u"3", u"4", u"5", u"6"}, 1);
  subs_ += count->ClickEvent.Subscribe([this, count] {
    if (myDraw_) myDraw_->SetFenZhiNum(static_cast<int32_t>(Val(count->Text())));
  });

  const auto panel_button = [&](std::u16string_view name, std::u16string_view caption, int32_t x, int32_t y,
                                int32_t w, void (frmProc::*handler)()) {
    controls::ucXPBtn& b = AddButton(name, -1, &panel, x, y, w, 25, [this, handler] { (this->*handler)(); });
    b.SetButtonStyle(kPanelStyle);
    b.SetBackColor(kPanelButton);
    b.SetFont(PanelFont());
    b.SetCaption(caption);
  };
  panel_button(u"btnSend2Clip", u"发送到Word", 0, 312, 129, &frmProc::btnSend2Clip_Click);
  panel_button(u"btnHelp", u"帮助", 0, 344, 57, &frmProc::btnHelp_Click);
  panel_button(u"btnQuit", u"退出", 64, 344, 65, &frmProc::btnQuit_Click);
}

void frmProc::Highlight(int16_t index) {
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

void frmProc::btnShp_Click(int16_t index) {
  const Tool* tool = nullptr;
  for (const Tool& t : Tools()) {
    if (t.index == index) tool = &t;
  }
  if (!tool || !myDraw_) return;
  ResumeNext([&] {
    if (tool->shape < 0) {
      myDraw_->ChangeMsMode(0);
    } else {
      myDraw_->ChangeMsMode(4);
      myDraw_->drawShp = tool->shape;
    }
  });
  Highlight(index);
}

void frmProc::btnOper_Click(int16_t index) {
  if (!myDraw_) return;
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

void frmProc::myDraw_RightClick(float X, float Y) {
  if (!myMenu_ || !form_ || !myDraw_) return;
  ui::Window& canvas = myDraw_->frame();
  ResumeNext([&] { form_->PopupMenu(*myMenu_, canvas.Left() + X + 2, canvas.Top() + Y + 2); });
}

void frmProc::btnSend2Clip_Click() {
  if (myDraw_) SendDrawingToWord(ctx_, *myDraw_, kProcPrefix);
}

void frmProc::btnHelp_Click() {
  ResumeNext([&] {
    ctx_.sys().processes().Shell(u"hh.exe \"" + ctx_.sAppPath + std::u16string(kHelpPage) + u"\"",
                                 platform::sys::WindowStyle::kNormalFocus);
  });
}

void frmProc::btnQuit_Click() {
  if (form_) ResumeNext([&] { ctx_.ui().windows().PostMessage(form_->hWnd(), kQuitMessage, 0, 0); });
}

}  // namespace tarnwick::drawing
