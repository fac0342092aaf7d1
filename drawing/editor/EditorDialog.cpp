/*
 * Builds the editor dialog around a chemDraw canvas and wires it up: form sizing and window setup,
 * a strip of tool buttons and ten edit buttons, the controls placed from a form description, the
 * font-size, border, arrow and branch lists, a hidden context menu, and a preset list kept in a
 * file under the application path. Handlers are subscriptions held in subs_, and they reach the
 * canvas through a function that may return null, so each one checks it. Place must run before
 * OnClick, OnEvent and the Wire methods, which look controls up in placed_. Unload restores the
 * window procedure and drops the subscriptions, and Release then drops the controls.
 */
#include "drawing/editor/EditorDialog.h"

#include "base/error.h"
#include "base/text.h"
#include "base/vbnum.h"
#include "core/WindowSetUp.h"
#include "drawing/editor/FlowBranch.h"
#include "drawing/editor/LabelText.h"
#include "drawing/editor/PresetStore.h"
#include "drawing/editor/ToolIcons.h"
#include "drawing/editor/chemDraw.h"
#include "drawing/model/PicData.h"
#include "drawing/model/PictureMarker.h"
#include "platform/sys/System.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/WindowSystem.h"
#include "services/modApi.h"
#include "services/modDialog.h"

namespace tarnwick::drawing {

namespace ui = platform::ui;

namespace {

constexpr std::u16string_view kTooLarge = u"预置文件adData.txt太大，无法读取。";
constexpr std::u16string_view kUnreadable =
    u"保存失败：预置文件中有按其编码无法读取的字节，保存会改动已有的预置结构，文件未改动。\n";

// The preset file's path is the application path with kPresetFileName appended.
std::u16string PresetPath(const AddinContext& ctx) { return ctx.sAppPath + std::u16string(kPresetFileName); }

void Tell(AddinContext& ctx, std::u16string_view text) {
  ctx.ui().dialogs().MsgBox(text, ui::kMbExclamation, kMsgTitle);
}

size_t Offered(const PresetList& list, PresetKind kind) {
  // An organic list offers only the first organicCount entries; every other kind offers all of
  // them.
  return kind == PresetKind::kOrganic ? list.organicCount : list.entries.size();
}

using platform::kWhite;
constexpr platform::ColorRef kHighlight = 0x80C0FF;
constexpr platform::ColorRef kGrey = 0xC0C0C0;
constexpr int32_t kStripStyle = 13, kCurrentStyle = 7;

// The edit row: caption or tooltip of each button.
constexpr std::u16string_view kOperTips[] = {u"复制",   u"粘贴",   u"后退",   u"前进",     u"左对齐",
                                             u"右对齐", u"上对齐", u"下对齐", u"居中对齐", u"中间对齐"};

}  // namespace

const std::vector<forms::UserControlType>& CanvasControlTypes() {
  // Built once, on the first call: the described control types plus chemDraw, so a form
  // description may name the canvas.
  static const std::vector<forms::UserControlType> types = [] {
    std::vector<forms::UserControlType> t = controls::DescribedControlTypes();
    t.push_back({u"chemDraw", {}});
    return t;
  }();
  return types;
}

int32_t EditorDialog::Scaled(double pixels96) const {
  // The dots per inch come from 1440 twips per inch over twips per pixel: 15 twips per pixel gives
  // 96, so no scaling, and 10 gives 144.
  return forms::ScaledPixels(pixels96, ToInt32(1440.0 / ctx_.ui().TwipsPerPixelX()));
}

void EditorDialog::SetUpForm(ui::Form& form, const Look& look) {
  form_ = &form;
  const double tpp = ctx_.ui().TwipsPerPixelX();
  const int32_t width = Scaled(look.width), height = Scaled(look.height);
  if (look.fixedBorder) ResumeNext([&] { form.SetBorderStyle(ui::BorderStyle::kFixedSingle); });
  ResumeNext([&] { form.SetScaleMode(ui::ScaleMode::kPixels); });
  ResumeNext([&] { form.SetBackColor(look.back); });
  ResumeNext([&] {
    // Move takes twips, so the scaled pixel size is multiplied by twips per pixel.
    form.Move(form.Left(), form.Top(), width * tpp, height * tpp);
    // The designed size is the inside of the window: the caption comes on top.
    const int32_t caption = form.ScreenRect().Height() - ToInt32(form.ScaleHeight());
    // The height is set again with the caption added and heightTrim taken off: a design height of
    // 300, a caption of 30 and a trim of 0 give 330 pixels.
    form.SetHeight((height + caption - Scaled(look.heightTrim)) * tpp);
  });
  // The teacher clicks into the document to put the caret where the drawing goes: the dialog
  // stays above Word meanwhile. Top-most as the gallery is, so that, opened while the gallery is
  // open, it stands in front of it as the last top-most window shown.
  const WindowLook window{
      .caption = look.caption,
      .start = look.onWord ? ui::StartUpPosition::kCenterOwner : ui::StartUpPosition::kCenterScreen,
      .aboveWord = true};
  SetUpWindow(ctx_, form, window);
}

controls::ucXPBtn& EditorDialog::AddButton(std::u16string_view name, int16_t index, ui::Window* container,
                                           int32_t x, int32_t y, int32_t w, int32_t h,
                                           std::function<void()> onClick) {
  // Buttons are added by name and index, so several can share a name and FindControl tells them
  // apart by index.
  ui::UserControl& frame = form_->AddUserControl(name, u"Quillon.ucXPBtn", container, index);
  frame.Move(x, y, w, h);
  // The click is subscribed on the host frame before the wrapper exists, and only its Click event
  // is passed on.
  if (onClick) {
    subs_ += frame.HostEvent.Subscribe(
        [onClick = std::move(onClick)](std::u16string_view e, std::vector<ui::PropValue>&) {
          if (e == u"Click") onClick();
        });
  }
  auto btn = std::make_unique<controls::ucXPBtn>(frame, ControlsEnv());
  frame.LoadProperties(nullptr);
  controls::ucXPBtn& b = *btn;
  // buttons_ owns the wrappers, so the reference returned lasts until Release.
  buttons_.push_back(std::move(btn));
  return b;
}

std::span<const EditorTool> OrganicTools() {
  // Indices match the buttons' control indices and skip 20 and 21, so lookups go through FindTool
  // by index, never by position.
  static constexpr EditorTool tools[] = {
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
  };
  return tools;
}

const EditorTool* FindTool(std::span<const EditorTool> tools, int16_t index) {
  for (const EditorTool& t : tools) {
    if (t.index == index) return &t;
  }
  return nullptr;
}

void ArmTool(chemDraw& canvas, const EditorTool& tool) {
  // A negative shape is the selection tool: the canvas goes idle instead of arming.
  if (tool.shape < 0) {
    canvas.ChangeMsMode(EditMode::kIdle);
    return;
  }
  canvas.ArmTool(tool.shape);
  // Group tools also pass their label text and the reversed flag; other tools leave the canvas's
  // string as it was.
  if (!tool.group.empty()) canvas.SetAddString(std::u16string(tool.group), tool.reversed);
}

void EditorDialog::MakeToolButtons(std::span<const EditorTool> tools, int32_t lineEnd,
                                   std::function<void(int16_t)> onTool, std::function<void(int16_t)> onEdit) {
  // An icon button gets a picture built from its tooltip text and no caption; a caption button
  // shows the tip as its text.
  const auto strip_button = [&](controls::ucXPBtn& b, std::u16string_view tip, bool caption) {
    b.SetButtonStyle(kStripStyle);
    b.SetBackColor(kWhite);
    b.SetMaskColor(kWhite);
    b.SetUseMaskColor(true);
    b.SetCaption(caption ? tip : u"");
    if (!caption) b.SetPicture(std::make_shared<const platform::Picture>(ToolIcon(ctx_.canvas(), tip)));
  };
  tools_.clear();
  // Laid out at 96 dpi, each edge scaled with the screen.
  const auto add = [&](std::u16string_view name, int16_t index, int32_t x, int32_t y, int32_t w, int32_t h,
                       std::function<void()> onClick) -> controls::ucXPBtn& {
    // Each edge is scaled separately and the size is the difference, so neighbouring buttons meet
    // without gaps or overlaps after rounding.
    const int32_t left = Scaled(x), top = Scaled(y);
    return AddButton(name, index, nullptr, left, top, Scaled(x + w) - left, Scaled(y + h) - top,
                     std::move(onClick));
  };
  int32_t x = 8;
  for (const EditorTool& t : tools) {
    const int16_t index = t.index;
    // Tool buttons are 24 wide on a 26-pixel step, a 2-pixel gap, along the top row.
    controls::ucXPBtn& b = add(u"btnShp", index, x, 1, 24, 24, [onTool, index] { onTool(index); });
    strip_button(b, t.tip, false);
    form_->FindControl(u"btnShp", index)->SetToolTipText(t.tip);
    tools_.emplace_back(index, &b);
    x += 26;
  }
  x = 8;
  // Ten edit buttons, matching kOperTips and RunEditButton's indices: the first two carry captions
  // and are 40 wide, the rest 25.
  for (int16_t i = 0; i < 10; ++i) {
    const bool caption = i < 2;
    const int32_t w = caption ? 40 : 25;
    // Under the grey line, ending where the canvas starts.
    controls::ucXPBtn& b = add(u"btnOper", i, x, 27, w, 23, [onEdit, i] { onEdit(i); });
    strip_button(b, kOperTips[i], caption);
    form_->FindControl(u"btnOper", i)->SetToolTipText(kOperTips[i]);
    x += w + 2;
  }
  ui::Line& line = form_->AddLine(u"Line1");
  // lineEnd arrives already scaled; only the other coordinates are scaled here.
  line.SetEnds(Scaled(3), Scaled(25), lineEnd, Scaled(25));
  line.SetBorderColor(kGrey);
  // highlighted_ starts at 0, so the first Highlight call gives the index-0 tool the plain strip
  // look.
  highlighted_ = 0;
}

void EditorDialog::Highlight(int16_t index) {
  // The previous button goes back to the strip look before the new one gets the current look; an
  // index with no button only clears.
  for (auto& [i, b] : tools_) {
    if (i == highlighted_) {
      b->SetButtonStyle(kStripStyle);
      b->SetBackColor(kWhite);
    }
  }
  highlighted_ = index;
  for (auto& [i, b] : tools_) {
    if (i == index) {
      b->SetButtonStyle(kCurrentStyle);
      b->SetBackColor(kHighlight);
    }
  }
}

void EditorDialog::Place(const forms::FormDescription& description,
                         const std::function<void(ui::UserControl&)>& canvas,
                         const std::function<void()>& tools,
                         std::function<bool(const forms::ControlDescription&)> wanted) {
  placed_ = std::make_unique<controls::FormControls>(*form_, ControlsEnv());
  forms::PlaceOptions options;
  options.computed = [&](std::u16string_view name, ui::Window*) {
    // The description's one computed control must be named tools; any other name, or no tools
    // callback, throws.
    if (name != u"tools" || !tools)
      throw PlatformError(kErrInvalidArgument, "the dialog makes no \"..." + ToUtf8(name) + "\"");
    // The rest of the dialog is made even when the strip's buttons cannot be.
    ResumeNext([&] { tools(); });
  };
  options.wanted = std::move(wanted);
  placed_->Place(
      description, {},
      [&](ui::UserControl& frame, const forms::ControlDescription& d) {
        // Returns true only for a control of the canvas's class, after passing its frame to the
        // canvas callback.
        if (d.type != chemDraw::kClassName) return false;
        canvas(frame);
        return true;
      },
      options);
}

void EditorDialog::OnClick(std::u16string_view name, std::function<void()> onClick, int32_t index) {
  // Get finds the placed control by name and index, and the handler fires on Click alone.
  subs_ += placed_->Get<ui::UserControl>(name, index)
               .HostEvent.Subscribe(
                   [onClick = std::move(onClick)](std::u16string_view e, std::vector<ui::PropValue>&) {
                     if (e == u"Click") onClick();
                   });
}

void EditorDialog::OnEvent(std::u16string_view name, std::u16string_view event,
                           std::function<void()> onEvent) {
  subs_ += placed_->Get<ui::UserControl>(name).HostEvent.Subscribe(
      [event = std::u16string(event), onEvent = std::move(onEvent)](std::u16string_view e,
                                                                    std::vector<ui::PropValue>&) {
        // The event name is copied into the handler, since the view passed in may not outlive the
        // subscription.
        if (e == event) onEvent();
      });
}

void EditorDialog::WireTextSettings(std::function<chemDraw*()> canvas) {
  // A size applies on a pick or on Enter only: applying on every key would take the text before
  // the key (1 for "14").
  ui::ComboBox* sizes = &placed_->Get<ui::ComboBox>(u"cbFontSize");
  const auto applySize = [canvas, sizes] {
    ResumeNext([&] {
      // A text that does not parse, or no canvas, leaves the font size as it was.
      const auto size = ParseFontSize(sizes->Text());
      if (chemDraw* cd = canvas(); size && cd) cd->SetFontSize(*size);
    });
  };
  subs_ += sizes->ClickEvent.Subscribe(applySize);
  subs_ += sizes->events.KeyDown.Subscribe([applySize](int16_t& code, int16_t&) {
    if (code == ui::vk::kReturn) applySize();
  });
  check_ = &placed_->Get<controls::ucXPCheck>(u"Check1");
  subs_ += placed_->Get<ui::UserControl>(u"Check1").HostEvent.Subscribe(
      [this, canvas](std::u16string_view e, std::vector<ui::PropValue>&) {
        // The box raises Click before it turns: it ends ticked when it is not ticked now.
        if (chemDraw* cd = canvas(); e == u"Click" && cd && check_) cd->SetShpBorder(check_->Value() == 0);
      });
  // The box shows the border of the label just selected, so one click turns it either way.
  if (chemDraw* cd = canvas()) {
    // After each mouse-up on the canvas the box shows the border of the first selected text object
    // with a label, or unticked when there is none.
    subs_ += cd->picDest().events.MouseUp.Subscribe([this, canvas](int16_t, int16_t, float, float) {
      ResumeNext([&] {
        chemDraw* c = canvas();
        if (!c || !check_) return;
        const ObjList& sel = c->selOBJS();
        for (size_t i = 1; i < sel.size(); ++i) {
          if (sel[i] && sel[i]->shpType == kShpText && sel[i]->TextCount() >= 1) {
            check_->SetValue(sel[i]->TextObjFromIndex(1)->bBorder ? 1 : 0);
            return;
          }
        }
        check_->SetValue(0);
      });
    });
  }
}

void EditorDialog::WireArrowList(std::function<chemDraw*()> canvas) {
  ui::ComboBox* arrows = &placed_->Get<ui::ComboBox>(u"cbshp");
  arrows_ = arrows;
  subs_ += arrows->ClickEvent.Subscribe([this, canvas, arrows] {
    if (quietArrows_) return;
    // The list counts from 0 and the arrow types from 1: item 0 sends type 1.
    if (chemDraw* cd = canvas()) cd->SetShpArrowType(arrows->ListIndex() + 1);
  });
}

void EditorDialog::ShowNoArrows() {
  if (!arrows_ || arrows_->ListIndex() == 0) return;
  // While quietArrows_ is set, the list's click handler ignores the Click that setting the index
  // may raise, so no arrow type reaches the canvas.
  quietArrows_ = true;
  ResumeNext([&] { arrows_->SetListIndex(0); });
  quietArrows_ = false;
}

void EditorDialog::WireBranchLists(std::function<chemDraw*()> canvas) {
  ui::ComboBox* direct = &placed_->Get<ui::ComboBox>(u"cbDirect");
  subs_ += direct->ClickEvent.Subscribe([canvas, direct] {
    // Any text other than 左右 sends TB.
    if (chemDraw* cd = canvas()) cd->SetFenZhiDirect(direct->Text() == u"左右" ? u"LR" : u"TB");
  });
  ui::ComboBox* count = &placed_->Get<ui::ComboBox>(u"cbNum");
  subs_ += count->ClickEvent.Subscribe([canvas, count] {
    if (chemDraw* cd = canvas()) cd->SetFenZhiNum(static_cast<int32_t>(Val(count->Text())));
  });
}

ui::Menu& EditorDialog::AddCanvasMenu(std::u16string_view name, std::u16string_view caption,
                                      const std::u16string_view (&items)[4],
                                      std::function<chemDraw*()> canvas) {
  ui::Menu& menu = form_->AddMenu(name, caption);
  // The menu is kept off the form's menu bar and shows only when PopUpAtCanvas pops it up.
  menu.SetVisible(false);
  const auto item = [&](std::u16string_view itemName, std::u16string_view itemCaption,
                        void (chemDraw::*cmd)()) {
    ui::Menu& m = menu.AddItem(itemName, itemCaption);
    if (cmd)
      subs_ += m.Click.Subscribe([canvas, cmd] {
        if (chemDraw* cd = canvas()) (cd->*cmd)();
      });
  };
  item(items[0], u"复制", &chemDraw::copyOBJS2Clip);
  item(items[1], u"粘贴", &chemDraw::pasteOBJS);
  // The third item, captioned -, gets no handler.
  item(items[2], u"-", nullptr);
  item(items[3], u"删除", &chemDraw::DeleteOBJS);
  return menu;
}

void EditorDialog::PopUpAtCanvas(ui::Menu& menu, chemDraw& canvas, float X, float Y) {
  ui::Window& frame = canvas.frame();
  // The press comes in drawing pixels; the frame's place, and the menu's, are the screen's.
  const double scale = canvas.objCol().ViewScale();
  // With a view scale of 1.5, a press at (100, 40) pops the menu 153 and 63 past the frame's left
  // and top.
  ResumeNext([&] { form_->PopupMenu(menu, frame.Left() + (X + 2) * scale, frame.Top() + (Y + 2) * scale); });
}

void EditorDialog::FollowCanvasGrip(ui::Window& panel, chemDraw& canvas) {
  ui::Window& frame = canvas.frame();
  // dx moves the panel's left to 4 scaled pixels right of the canvas frame; it is negative when
  // the frame has narrowed.
  const double dx = frame.Left() + frame.Width() + Scaled(4) - panel.Left();
  panel.Move(panel.Left() + dx, panel.Top());
  // "保存结构" stands on the edit row above the panel: it goes along with it.
  if (ui::Window* save = form_->FindControl(u"btnSaveYJ")) save->Move(save->Left() + dx, save->Top());
  const ui::PixelRect outer = form_->ScreenRect();
  const int32_t frameWidth = outer.Width() - ToInt32(form_->ScaleWidth());
  // The border width is the outer pixel width less the inside width; the form's inside ends one
  // pixel past the panel, converted to twips.
  form_->SetWidth((ToInt32(panel.Left() + panel.Width()) + Scaled(1) + frameWidth) *
                  ctx_.ui().TwipsPerPixelX());
}

void EditorDialog::InstallQuit(uint32_t message, std::weak_ptr<const void> owner) {
  quitMessage_ = message;
  auto& windows = ctx_.ui().windows();
  ResumeNext([&] {
    prevProc_ = windows.SetWindowProc(form_->hWnd(),
                                      [this, owner, message, &windows](ui::WindowHandle h, uint32_t m,
                                                                       uintptr_t w, intptr_t l) -> intptr_t {
                                        // The procedure holds the owner only weakly; once it is
                                        // gone, every message returns 0 without reaching the
                                        // previous procedure.
                                        const auto keep = owner.lock();
                                        if (!keep) return 0;
                                        if (m == message) {
                                          // The quit message unloads the form from within the
                                          // message handling, after the posting click has
                                          // returned.
                                          if (form_) form_->UnloadForm();
                                          return 0;
                                        }
                                        return windows.CallWindowProc(prevProc_, h, m, w, l);
                                      });
  });
}

void EditorDialog::PostQuit() {
  // Unloading at once would destroy the button inside its own click.
  if (form_) ResumeNext([&] { ctx_.ui().windows().PostMessage(form_->hWnd(), quitMessage_, 0, 0); });
}

void EditorDialog::OpenHelp(std::u16string_view page) {
  ResumeNext([&] {
    // The help page's path under the application folder is quoted in the shell command.
    ctx_.sys().processes().Shell(u"hh.exe \"" + ctx_.sAppPath + std::u16string(page) + u"\"",
                                 platform::sys::WindowStyle::kNormalFocus);
  });
}

void EditorDialog::Unload() {
  // The earlier procedure is restored only when InstallQuit replaced it; prevProc_ is reset either
  // way, so a second Unload leaves the window alone.
  if (prevProc_ != 0 && form_)
    ResumeNext([&] { ctx_.ui().windows().RestoreWindowProc(form_->hWnd(), prevProc_); });
  prevProc_ = 0;
  // Dropping the subscriptions stops every handler that captured this.
  subs_.Clear();
}

void EditorDialog::Release() {
  // The raw control pointers are nulled before placed_ goes, so handlers that test arrows_ or
  // check_ find null.
  arrows_ = nullptr;
  check_ = nullptr;
  placed_.reset();
  tools_.clear();
  buttons_.clear();
}

void RunEditButton(chemDraw& canvas, int16_t index) {
  // Alignment numbers of the six buttons from index 4: left, right, top, bottom, centre, middle.
  static constexpr int32_t kAlign[] = {4, 6, 1, 3, 5, 2};
  switch (index) {
    case 0:
      canvas.copyOBJS2Clip();
      break;
    case 1:
      canvas.pasteOBJS();
      break;
    case 2:
      canvas.rec2Last();
      break;
    case 3:
      canvas.rec2Next();
      break;
    default:
      // Indices 4 to 9 map through kAlign: index 6, the top button, sends 1.
      if (index >= 4 && index <= 9) canvas.AlignOBJ(kAlign[index - 4]);
      break;
  }
}

bool FillPresetList(AddinContext& ctx, controls::Combo& list, PresetKind kind) {
  const PresetList presets = ReadPresets(ctx.files(), ctx.codePage(), PresetPath(ctx));
  // Without the file the list is left untouched; a file too large is reported, and both return
  // false.
  if (!presets.exists) return false;
  if (presets.tooLarge) {
    Tell(ctx, kTooLarge);
    return false;
  }
  // Item 0 is the placeholder, so entry i sits at list index i + 1.
  list.AddItem(u"请选择");
  const size_t n = Offered(presets, kind);
  // The flat combo box takes no empty name: a file without entries lists "请选择" alone.
  for (size_t i = 0; i < n; ++i) list.AddItem(presets.entries[i].name);
  list.SetListIndex(0);
  return true;
}

void LoadChosenPreset(AddinContext& ctx, const controls::Combo& list, PresetKind kind, chemDraw& canvas) {
  const int32_t item = list.ListIndex();
  // Index 0 is the placeholder and a negative index means nothing is chosen; neither loads
  // anything.
  if (item <= 0) return;
  const PresetList presets = ReadPresets(ctx.files(), ctx.codePage(), PresetPath(ctx));
  if (presets.tooLarge) {
    Tell(ctx, kTooLarge);
    return;
  }
  // The file is read again when loading; if it now offers fewer entries than the list shows, the
  // pick is ignored.
  if (static_cast<size_t>(item) > Offered(presets, kind)) return;
  const std::u16string& envelope = presets.entries[static_cast<size_t>(item - 1)].envelope;
  // An entry without a drawing would only empty the canvas.
  const auto data = ExtractPicData(envelope);
  if (!data || Trim(*data).empty()) return;
  try {
    // The whole envelope, not only the extracted data, goes to the canvas.
    canvas.CreateObjByString(envelope);
  } catch (const PlatformError&) {
    Tell(ctx, u"该预置结构的数据已损坏，无法载入。");
  }
}

void SavePresetAs(AddinContext& ctx, chemDraw& canvas, PresetKind kind) {
  const auto name = ctx.ui().dialogs().InputBox(u"请输入名称", u"输入名称", u"");
  // A cancelled box or an empty name saves nothing.
  if (!name || name->empty()) return;
  if (const auto problem = PresetNameProblem(*name)) {
    Tell(ctx, *problem);
    return;
  }
  std::u16string unmappable;
  const std::u16string path = PresetPath(ctx);
  // The flag tells SavePreset whether the entry is organic; unmappable receives the character the
  // file's code page cannot hold, for the message.
  const PresetSave r = SavePreset(ctx.files(), ctx.codePage(), path, *name, canvas.GetDataString(),
                                  kind == PresetKind::kOrganic, &unmappable);
  // Each failure has its own message, kSaved shows none, and any other result gets the generic
  // message.
  if (r == PresetSave::kTooLarge)
    Tell(ctx, kTooLarge);
  else if (r == PresetSave::kUnmappable)
    Tell(ctx, u"保存失败：预置文件的编码不能保存字符“" + unmappable + u"”，请换用其它字符。\n" + path);
  else if (r == PresetSave::kUnreadable)
    Tell(ctx, std::u16string(kUnreadable) + path);
  else if (r == PresetSave::kFailed)
    Tell(ctx, u"保存失败：无法写入预置文件，原文件未改动。\n" + path);
  else if (r != PresetSave::kSaved)
    Tell(ctx, u"保存失败：绘图区没有内容或无法写入预置文件。");
}

}  // namespace tarnwick::drawing
