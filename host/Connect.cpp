#include "host/Connect.h"

#include "base/error.h"
#include "base/text.h"
#include "base/vbnum.h"
#include "base/winpath.h"
#include "commands/clsFunc.h"
#include "host/Ribbon.h"
#include "host/clsOfficeBtnCol.h"
#include "host/modResource.h"
#include "services/modApi.h"
#include "services/modBase.h"

namespace tarnwick {

namespace pw = platform::word;
namespace office = platform::office;
namespace ui = platform::ui;

namespace {

struct BarButton {
  std::u16string_view caption;
  std::u16string_view tag;
  int16_t bitmap;  // -1: none
  bool beginGroup;
  int32_t style;
};

struct BarPopup {
  std::u16string_view caption;
  bool beginGroup;
  int32_t maskColor;
  std::vector<BarButton> items;
};

constexpr int32_t kMaskBlack = 0;
constexpr int32_t kMaskGrey240 = 15790320;

const std::vector<BarButton>& BarButtons() {
  static const std::vector<BarButton> buttons{
      {u"化学输入(F2)", u"ChemInputMode", 101, false, 1},
      {u"即时搜(F3)", u"SearchEqNow", 102, false, 3},
      {u"生成上下标", u"AutoScript", 103, false, 1},
      {u"清除格式", u"clearFormat", 112, true, 1},
      {u"删除软回车", u"delShiftEnter", 113, false, 1},
      {u"删除空行", u"delBlankLine", 114, false, 1},
      {u"着重符", u"emSymbol", 115, false, 1},
      {u"设置下标", u"set2Sub2", 117, false, 1},
      {u"设置上标", u"set2Sup2", 116, false, 1},
      {u"转成图片", u"shp2Pic", 118, false, 1},
  };
  return buttons;
}

const std::vector<BarPopup>& BarPopups() {
  static const std::vector<BarPopup> popups{
      {u"化学绘图",
       true,
       kDefaultMaskColor,
       {{u"有机绘图", u"drawOrg", -1, false, 2},
        {u"化工流程", u"drawDiagram", 104, false, 3},
        {u"化学图库", u"picHome", -1, true, 3},
        {u"原子结构示意图", u"drawAtomic", 106, true, 3},
        {u"反应条件", u"drawCondition", 111, false, 3},
        {u"电子式", u"drawElec", 107, false, 3},
        {u"同位素", u"drawIso", 108, false, 3},
        {u"化合价", u"drawValence", 109, false, 3},
        {u"画线桥", u"drawLine", 110, true, 3}}},
      {u"PPT播放",
       false,
       kMaskGrey240,
       {{u"挖词填空(F6)", u"playWCTK", 129, true, 3},
        {u"播放(F5)", u"playPlay", 130, true, 3},
        {u"出卷辅助", u"showZJ", 131, true, 3}}},
      {u"常用符号",
       true,
       kDefaultMaskColor,
       {{u"化学符号", u"hxSymbol", 121, false, 3},
        {u"带圈数字", u"szSymbol", 122, false, 3},
        {u"单位符号", u"dwSymbol", 123, true, 3},
        {u"罗马字符", u"lmSymbol", 124, false, 3},
        {u"箭头符号", u"jtSymbol", 125, false, 3},
        {u"数学符号", u"sxSymbol", 126, false, 3},
        {u"运算符号", u"ysSymbol", 127, false, 3}}},
      {u"帮助",
       true,
       kDefaultMaskColor,
       {{u"使用帮助", u"showHelp", -1, false, 3},
        {u"软件设置", u"setting", 128, true, 3},
        {u"软件卸载", u"unInstall", -1, false, 2},
        {u"软件升级", u"update", -1, true, 2}}},
  };
  return popups;
}

// The spaces Word or a user may leave after the description label.
bool IsLabelSpace(char16_t c) { return c == u' ' || c == u'\u3000' || c == u'\t'; }

std::optional<int32_t> WholeNumber(std::u16string_view text) {
  if (text.empty() || text.size() > 9) return std::nullopt;
  size_t i = text[0] == u'-' ? 1 : 0;
  if (i == text.size()) return std::nullopt;
  int32_t value = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < u'0' || text[i] > u'9') return std::nullopt;
    value = value * 10 + (text[i] - u'0');
  }
  return text[0] == u'-' ? -value : value;
}

const office::IRibbonControl& ControlArg(const std::vector<office::Variant>& args, size_t index) {
  if (args.size() <= index) throw PlatformError(kErrInvalidArgument, "argument missing");
  const auto* control = std::get_if<office::IRibbonControl*>(&args[index]);
  if (!control || !*control) throw PlatformError(kErrTypeMismatch, "a ribbon control was expected");
  return **control;
}

}  // namespace

std::u16string AddinFolderOf(std::u16string_view libraryFile) {
  return WithTrailingBackslash(FolderOf(libraryFile));
}

std::optional<DrawingMarker> DecodeDrawingMarker(const platform::CodePage& cp, std::u16string_view altText) {
  constexpr std::u16string_view kLabel = u"说明:";
  constexpr std::u16string_view kPrefix = u"VLMR:";
  if (StartsWith(altText, kLabel)) {
    altText.remove_prefix(kLabel.size());
    while (!altText.empty() && IsLabelSpace(altText.front())) altText.remove_prefix(1);
  }
  std::u16string decoded = Base64Decode(cp, altText);
  if (!StartsWith(decoded, kPrefix)) return std::nullopt;
  decoded.erase(0, kPrefix.size());
  DrawingMarker marker;
  marker.kind = decoded.substr(0, 2);
  marker.data = decoded.size() > 3 ? decoded.substr(3) : std::u16string();
  return marker;
}

std::u16string_view DrawingFormOfKind(std::u16string_view kind) {
  if (kind == u"CD") return u"frmChemDrawer";
  if (kind == u"PC") return u"frmProc";
  if (kind == u"SM") return u"frmDrawSymbol";
  return {};
}

Connect::Connect(platform::Machine& machine) : ctx_(machine) {}

Connect::~Connect() {
  if (wdAppEv_) ResumeNext([&] { wdAppEv_->RemoveWindowBeforeDoubleClick(wdAppEvCookie_); });
}

void Connect::OnConnection(pw::Application& /*Application*/, int32_t /*ConnectMode*/) {
  ResumeNext([&] { ctx_.wdApp = &ctx_.word(); });
  ResumeNext([&] {
    wdAppEv_ = &ctx_.App();
    wdAppEvCookie_ = wdAppEv_->AddWindowBeforeDoubleClick(
        [this](pw::Selection& sel, bool& cancel) { wdAppEv_WindowBeforeDoubleClick(sel, cancel); });
  });
  ResumeNext([&] { ctx_.officeBtnCol = std::make_shared<clsOfficeBtnCol>(ctx_); });
  ResumeNext([&] { ctx_.regx = std::make_unique<clsRegx>(ctx_.machine.regex); });
  ResumeNext([&] { ctx_.xmlConfig = std::make_unique<clsXML>(ctx_.files(), ctx_.machine.xml); });
  ResumeNext([&] {
    HotKey_ = std::make_unique<clsRegHotkey>(ctx_.ui().windows(), ctx_.ui().hotkeys());
    HotKey_->HotkeyPress = [this](int32_t id) { HotKey_HotkeyPress(id); };
  });
  ResumeNext([&] { ctx_.twipsPerPixelX = static_cast<float>(ctx_.sys().screen().TwipsPerPixelX()); });
  ResumeNext([&] { ctx_.twipsPerPixelY = static_cast<float>(ctx_.sys().screen().TwipsPerPixelY()); });
  // Exactly one trailing backslash, whatever the folder: a drive root and a UNC share both survive.
  ResumeNext([&] { ctx_.sAppPath = AddinFolderOf(ctx_.sys().processes().ModuleFileName()); });
  ResumeNext([&] {
    if (!ctx_.xmlConfig) throw PlatformError(kErrObjectNotSet, "no configuration store");
    ctx_.xmlConfig->xmlFilePath(ctx_.sAppPath + u"Config.XML");
  });
  ResumeNext([&] { ctx_.App().AddIns()->Add(ctx_.sAppPath + std::u16string(kTemplateName)); });
  int32_t version = 0;
  ResumeNext([&] { version = ToInt32(Val(ctx_.App().Version())); });
  if (version != 11) return;
  BuildMainBar();
}

void Connect::BuildMainBar() {
  pw::CommandBarsPtr bars;
  ResumeNext([&] { bars = ctx_.App().CommandBars(); });
  // A bar left over from a run of Word that did not disconnect the add-in.
  ResumeNext([&] { bars->Item(kMainBarName)->Delete(); });
  ResumeNext([&] { mainBar_ = bars->Add(kMainBarName, pw::msoBarTop, false, true); });
  const auto onBar = [&](auto step) {
    ResumeNext([&] {
      if (!mainBar_) throw PlatformError(kErrObjectNotSet, "no bar");
      step(*mainBar_);
    });
  };
  onBar([](pw::CommandBar& b) { b.SetPosition(pw::msoBarTop); });
  onBar([](pw::CommandBar& b) { b.SetVisible(false); });
  onBar([](pw::CommandBar& b) { b.SetTop(200); });

  pw::CommandBarControlsPtr barControls;
  onBar([&](pw::CommandBar& b) { barControls = b.Controls(); });
  pw::CommandBarControlPtr first;
  for (const auto& b : BarButtons()) {
    ResumeNext([&] {
      if (!barControls || !ctx_.officeBtnCol) throw PlatformError(kErrObjectNotSet, "no bar");
      // The F3 picture is drawn on black.
      const int32_t mask = b.tag == u"SearchEqNow" ? kMaskBlack : kDefaultMaskColor;
      auto btn = ctx_.officeBtnCol->AddBtn2003(*barControls, b.caption, b.tag, b.bitmap, b.beginGroup,
                                               b.style, mask);
      if (!first) first = btn;
    });
  }
  ResumeNext([&] {
    if (!first) throw PlatformError(kErrObjectNotSet, "no first button");
    first->SetPicture(BitmapToPicture(ctx_, LoadResBitmap(ctx_, 101).pixels()));
  });
  for (const auto& popup : BarPopups()) {
    ResumeNext([&] {
      if (!barControls) throw PlatformError(kErrObjectNotSet, "no bar");
      curPopup_ = barControls->Add(pw::msoControlPopup, 1, {}, 0, true);
    });
    const auto onPopup = [&](auto step) {
      ResumeNext([&] {
        if (!curPopup_) throw PlatformError(kErrObjectNotSet, "no popup");
        step(*curPopup_);
      });
    };
    onPopup([&](pw::CommandBarControl& p) { p.SetCaption(popup.caption); });
    onPopup([&](pw::CommandBarControl& p) { p.SetVisible(true); });
    if (popup.beginGroup) onPopup([&](pw::CommandBarControl& p) { p.SetBeginGroup(true); });
    pw::CommandBarControlsPtr items;
    onPopup([&](pw::CommandBarControl& p) { items = p.Controls(); });
    for (const auto& item : popup.items) {
      ResumeNext([&] {
        if (!items || !ctx_.officeBtnCol) throw PlatformError(kErrObjectNotSet, "no popup");
        ctx_.officeBtnCol->AddBtn2003(*items, item.caption, item.tag, item.bitmap, item.beginGroup,
                                      item.style, popup.maskColor);
      });
    }
  }
  curPopup_.reset();
  onBar([](pw::CommandBar& b) { b.SetVisible(true); });
}

void Connect::OnStartupComplete() {
  ui::WindowHandle hwnd = 0;
  ResumeNext([&] { hwnd = GetWordHwnd(ctx_.ui().windows()); });
  if (hwnd == 0) {
    ResumeNext([&] { ctx_.ui().dialogs().MsgBox(u"快捷键注册失败！", ui::kMbOkOnly, kAddinTitle); });
    return;
  }
  if (!HotKey_) return;
  HotKey_->SetMsgHook(hwnd);
  for (const auto& k : kHotkeys) HotKey_->AddKey(k.id, k.modifiers, k.virtualKey);
}

void Connect::OnDisconnection(int32_t /*RemoveMode*/) {
  // The add-in's windows (the hidden input window among them) hold the shared state and run
  // timers on it: they go before it does.
  for (auto* form : ctx_.ui().LoadedForms()) ResumeNext([&] { form->UnloadForm(); });
  ctx_.bChemInputMode = false;
  ctx_.bSearchEqNow = false;
  ResumeNext([&] {
    const auto bars = ctx_.App().CommandBars();
    for (int32_t i = bars->Count(); i >= 1; --i) {
      const auto bar = bars->Item(i);
      if (bar->Name() == kMainBarName) bar->Delete();
    }
  });
  ResumeNext([&] { ctx_.App().AddIns()->Item(ctx_.sAppPath + std::u16string(kTemplateName))->Delete(); });
  ResumeNext([&] {
    if (HotKey_) HotKey_->SetMsgUnHook();
  });
  HotKey_.reset();
  ctx_.regx.reset();
  ctx_.xmlConfig.reset();
  ctx_.wdApp = nullptr;
  if (wdAppEv_) ResumeNext([&] { wdAppEv_->RemoveWindowBeforeDoubleClick(wdAppEvCookie_); });
  wdAppEv_ = nullptr;
  ctx_.officeBtnCol.reset();
  mainBar_.reset();
}

std::u16string Connect::GetCustomUI(std::u16string_view /*RibbonID*/) { return RibbonXml(); }

office::Variant Connect::Invoke(std::u16string_view name, const std::vector<office::Variant>& args) {
  if (EqualsNoCase(name, u"GetImage")) {
    auto picture = GetImage(ControlArg(args, 0));
    return picture ? office::Variant(std::move(*picture)) : office::Variant();
  }
  if (EqualsNoCase(name, u"getPressed")) return getPressed(ControlArg(args, 0));
  if (EqualsNoCase(name, u"GetFunc")) {
    GetFunc(ControlArg(args, 0));
    return {};
  }
  if (EqualsNoCase(name, u"getFuncForBtn")) {
    getFuncForBtn(ControlArg(args, 0), false);
    return {};
  }
  if (EqualsNoCase(name, u"rxIRibbonUI_onLoad")) {
    const auto* ribbon = args.empty() ? nullptr : std::get_if<office::IRibbonUI*>(&args[0]);
    if (!ribbon) throw PlatformError(kErrTypeMismatch, "a ribbon was expected");
    rxIRibbonUI_onLoad(*ribbon);
    return {};
  }
  throw PlatformError(office::kErrNoSuchMember, "object doesn't support this property or method");
}

std::optional<platform::Picture> Connect::GetImage(const office::IRibbonControl& Control) {
  const std::u16string tag = Control.Tag();
  if (tag == u"-1") return std::nullopt;
  const auto id = WholeNumber(tag);
  if (!id) return std::nullopt;
  std::optional<platform::Picture> picture;
  ResumeNext([&] { picture = LoadResBitmap(ctx_, *id); });
  return picture;
}

bool Connect::getPressed(const office::IRibbonControl& Control) {
  const std::u16string id = Control.Id();
  if (id == u"SearchEqNow") return ctx_.bSearchEqNow;
  if (id == u"ChemInputMode") return ctx_.bChemInputMode;
  return false;
}

void Connect::GetFunc(const office::IRibbonControl& Control) {
  std::u16string id;
  if (ResumeNext([&] { id = Control.Id(); })) RunCommand(id);
}

// Word has flipped the toggle already; asking it to read the state back shows the mode as the
// command left it, also when the command opened nothing.
void Connect::getFuncForBtn(const office::IRibbonControl& Control, bool /*selectedId*/) {
  std::u16string id;
  if (!ResumeNext([&] { id = Control.Id(); })) return;
  RunCommand(id);
  InvalidateRibbonControl(id);
}

void Connect::rxIRibbonUI_onLoad(office::IRibbonUI* ribbon) { ctx_.ribbonUI = ribbon; }

void Connect::RunCommand(std::u16string_view name) {
  ResumeNext([&] { clsFunc::Run(ctx_, name); });
}

void Connect::InvalidateRibbonControl(std::u16string_view id) {
  ResumeNext([&] {
    if (!ctx_.ribbonUI) throw PlatformError(kErrObjectNotSet, "no ribbon");
    ctx_.ribbonUI->InvalidateControl(id);
  });
}

bool Connect::WordIsForeground() const {
  bool foreground = false;
  ResumeNext([&] {
    const ui::WindowHandle fg = ctx_.ui().windows().GetForegroundWindow();
    // The add-in's own windows belong to Word's process, so they count as Word.
    foreground = fg != 0 && ((HotKey_ && fg == HotKey_->hWnd()) || ctx_.ui().FromHandle(fg) != nullptr);
  });
  return foreground;
}

void Connect::HotKey_HotkeyPress(int32_t KeyID) {
  if (KeyID == 103) {
    RunCommand(u"ChemInputMode");
    InvalidateRibbonControl(u"ChemInputMode");
    return;
  }
  const bool editsDocument = (KeyID >= 1 && KeyID <= 10) || KeyID == 21 || (KeyID >= 31 && KeyID <= 34) ||
                             KeyID == 101 || KeyID == 102;
  // A system-wide key pressed in another program must not edit the document behind it.
  if (editsDocument && !WordIsForeground()) return;

  ResumeNext([&] { ctx_.App().SetScreenUpdating(false); });
  // What the key inserted, so the closing steps touch only that and the typing format.
  int32_t insertedStart = -1;
  int32_t insertedEnd = -1;
  const auto insertAfter = [&](std::u16string_view text) {
    ResumeNext([&] {
      const auto sel = ctx_.App().Selection();
      const int32_t end = sel->End();
      sel->InsertAfter(text);
      insertedStart = end;
      insertedEnd = end + static_cast<int32_t>(text.size());
    });
  };
  const auto pickResult = [&](int16_t index) {
    ResumeNext([&] {
      if (ctx_.windows.searchPickResult) ctx_.windows.searchPickResult(index);
    });
  };

  if (KeyID >= 1 && KeyID <= 9) {
    if (ctx_.bSearchEqNow) {
      pickResult(static_cast<int16_t>(KeyID - 1));
    } else {
      insertAfter(std::u16string(1, static_cast<char16_t>(0x2460 + KeyID - 1)));
    }
  } else if (KeyID == 10) {
    if (ctx_.bSearchEqNow) pickResult(9);
  } else if (KeyID == 20) {
    RunCommand(u"SearchEqNow");
    InvalidateRibbonControl(u"SearchEqNow");
  } else if (KeyID == 21) {
    ResumeNext([&] {
      const auto sel = ctx_.App().Selection();
      const int32_t type = sel->Type();
      if (type == pw::wdSelectionNormal) {
        const auto range = ctx_.App().ActiveDocument()->Range(sel->Start(), sel->End());
        sel->Collapse(pw::wdCollapseEnd);
        const auto font = range->Font();
        ResumeNext([&] { font->SetUnderline(pw::wdUnderlineSingle); });
        ResumeNext([&] { font->SetColor(255); });
        ResumeNext([&] { font->SetUnderlineColor(0); });
        ResumeNext([&] { font->SetPosition(3); });
      } else if (type == pw::wdSelectionIP) {
        ctx_.ui().dialogs().MsgBox(u"请先选择文字内容，然后再按下F6键", ui::kMbInformation | ui::kMbOkOnly,
                                   u"温馨提示");
      }
    });
  } else if (KeyID >= 31 && KeyID <= 34) {
    static constexpr char16_t kArrows[] = u"←↑→↓";
    insertAfter(std::u16string(1, kArrows[KeyID - 31]));
  } else if (KeyID == 101) {
    insertAfter(u"\u00B7");
  } else if (KeyID == 102) {
    ResumeNext([&] {
      const auto sel = ctx_.App().Selection();
      const int32_t start = sel->Start();
      sel->SetText(u"\u3001");
      insertedStart = start;
      insertedEnd = start + 1;
    });
  } else if (KeyID == 104) {
    ResumeNext([&] {
      if (ctx_.windows.showPlayMode) ctx_.windows.showPlayMode();
    });
  } else if (KeyID >= 105 && KeyID <= 107) {
    ResumeNext([&] { ctx_.App().SetScreenUpdating(true); });
    return;
  }

  // Closing steps: normal position for what was inserted and for typing, never for the text the
  // user had selected.
  if (insertedStart >= 0) {
    ResumeNext([&] {
      const auto font = ctx_.App().ActiveDocument()->Range(insertedStart, insertedEnd)->Font();
      font->SetSubscript(false);
      font->SetSuperscript(false);
    });
  }
  ResumeNext([&] { ctx_.App().Selection()->Collapse(pw::wdCollapseEnd); });
  ResumeNext([&] { ctx_.App().Selection()->Font()->SetSubscript(false); });
  ResumeNext([&] { ctx_.App().Selection()->Font()->SetSuperscript(false); });
  ResumeNext([&] { ctx_.App().SetScreenUpdating(true); });
}

void Connect::wdAppEv_WindowBeforeDoubleClick(pw::Selection& Sel, bool& Cancel) {
  std::optional<std::u16string> altText;
  int32_t type = 0;
  if (!ResumeNext([&] { type = Sel.Type(); })) return;
  if (type == pw::wdSelectionInlineShape) {
    ResumeNext([&] { altText = Sel.InlineShapes()->Item(1)->AlternativeText(); });
  } else if (type == pw::wdSelectionShape) {
    ResumeNext([&] { altText = Sel.ShapeRange()->AlternativeText(); });
  }
  if (!altText) return;
  const auto marker = DecodeDrawingMarker(ctx_.codePage(), *altText);
  // Without the editor's dialogs the user keeps Word's own action (picture formatting); once
  // they exist, a marked picture is the add-in's, even of a kind that opens nothing.
  if (!marker || !ctx_.windows.drawingDialog) return;
  const std::u16string_view form = DrawingFormOfKind(marker->kind);
  if (form.empty()) {
    Cancel = true;
    return;
  }
  DrawingDialog* dialog = nullptr;
  ResumeNext([&] { dialog = ctx_.windows.drawingDialog(form); });
  if (!dialog) return;  // that dialog is not built: Word keeps its action
  Cancel = true;
  if (ResumeNext([&] { dialog->Show(); })) {
    ResumeNext([&] { dialog->CreateObjByString(marker->data); });
  }
}

}  // namespace tarnwick
