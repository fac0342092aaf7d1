#include "host/Connect.h"

#include <algorithm>
#include <vector>

#include "base/error.h"
#include "base/text.h"
#include "base/vbnum.h"
#include "base/winpath.h"
#include "commands/CommandTable.h"
#include "commands/clsFunc.h"
#include "drawing/editor/EditorWindows.h"
#include "drawing/model/PictureMarker.h"
#include "gallery/frmImgCont.h"
#include "host/Ribbon.h"
#include "host/modResource.h"
#include "platform/canvas/Picture.h"
#include "platform/sys/System.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/WindowSystem.h"
#include "services/ShippedConfig.h"
#include "services/modApi.h"
#include "services/modBase.h"

namespace tarnwick {

namespace pw = platform::word;
namespace office = platform::office;
namespace ui = platform::ui;

namespace {

constexpr std::u16string_view kConfigLost = u"找不到配置文件：";

// The bar's popup menus in order: caption and whether a separator goes before it.
struct BarPopup {
  BarMenu menu;
  std::u16string_view caption;
  bool beginGroup;
};
constexpr BarPopup kBarPopups[] = {
    {BarMenu::kDraw, u"化学绘图", true},
    {BarMenu::kPlay, u"PPT播放", false},
    {BarMenu::kSymbol, u"常用符号", true},
    {BarMenu::kHelp, u"帮助", true},
};

// The commands on `menu` of the bar, in its order.
std::vector<const CommandDescriptor*> BarItems(BarMenu menu) {
  std::vector<const CommandDescriptor*> items;
  for (const auto& c : Commands()) {
    if (c.bar.menu == menu) items.push_back(&c);
  }
  std::stable_sort(items.begin(), items.end(), [](const CommandDescriptor* a, const CommandDescriptor* b) {
    return a->bar.order < b->bar.order;
  });
  return items;
}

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

Connect::Connect(platform::Machine& machine) : ctx_(machine) {
  clsFunc::BindActions(ctx_);
  for (const auto& c : Commands()) {
    if (c.hotkey.id == 0) continue;
    Action* action = c.hotkey.action || c.name.empty() ? nullptr : ctx_.actions.Find(c.name);
    hotkeys_[c.hotkey.id] = {c.hotkey, action};
  }
}

Connect::~Connect() {
  if (wdAppEv_) ResumeNext([&] { wdAppEv_->RemoveWindowBeforeDoubleClick(wdAppEvCookie_); });
}

void Connect::OnConnection(pw::Application& Application, int32_t ConnectMode) {
  ctx_.wdApp = &Application;
  ribbonFollows_.Clear();
  for (const auto& c : Commands()) {
    if (!c.ribbon.toggle) continue;
    ribbonFollows_ += ctx_.actions.Get(c.name).Observe(
        [this, name = c.name](bool) { ResumeNext([&] { RefreshRibbonControl(name); }); });
  }
  ResumeNext([&] {
    wdAppEv_ = &ctx_.App();
    wdAppEvCookie_ = wdAppEv_->AddWindowBeforeDoubleClick(
        [this](pw::Selection& sel, bool& cancel) { wdAppEv_WindowBeforeDoubleClick(sel, cancel); });
  });
  ResumeNext([&] { officeBtnCol_ = std::make_unique<clsOfficeBtnCol>(ctx_); });
  // The editor's dialogs, for the draw commands and the double-click on a marked picture.
  ResumeNext([&] { drawing::InstallEditorWindows(ctx_); });
  // The gallery opens as usual when the template cannot be made: its drops and saves say so.
  ctx_.windows.showGallery = [this] {
    templateBuilder_.Ensure();
    gallery::frmImgCont::Show(ctx_);
  };
  ctx_.ensureTemplate = [this] { return templateBuilder_.Ensure(); };
  ResumeNext([&] { ctx_.regx = std::make_unique<clsRegx>(ctx_.machine.regex); });
  ResumeNext([&] { ctx_.xmlConfig = std::make_unique<clsXML>(ctx_.files(), ctx_.machine.xml); });
  ResumeNext([&] {
    HotKey_ = std::make_unique<clsRegHotkey>(ctx_.ui().windows(), ctx_.ui().hotkeys());
    HotKey_->HotkeyPress = [this](int32_t id) { HotKey_HotkeyPress(id); };
    HotKey_->Posted = [this](uintptr_t) { TellConfigLost(); };
  });
  ResumeNext([&] { ctx_.twipsPerPixelX = static_cast<float>(ctx_.sys().screen().TwipsPerPixelX()); });
  ResumeNext([&] { ctx_.twipsPerPixelY = static_cast<float>(ctx_.sys().screen().TwipsPerPixelY()); });
  // Exactly one trailing backslash, whatever the folder: a drive root and a UNC share both survive.
  ResumeNext([&] { ctx_.sAppPath = AddinFolderOf(ctx_.sys().processes().ModuleFileName()); });
  // Without its rules F2 and 添加 do nothing: a lost Config.XML is said, and the shipped one
  // takes its place.
  const std::u16string configPath = ctx_.sAppPath + u"Config.XML";
  bool configMissing = false;
  ResumeNext([&] { configMissing = !ctx_.files().FileExists(configPath); });
  ResumeNext([&] {
    if (!ctx_.xmlConfig) throw PlatformError(kErrObjectNotSet, "no configuration store");
    ctx_.xmlConfig->xmlFilePath(configPath, ShippedConfigXml());
  });
  configLost_ = configMissing ? configPath : u"";
  // Word times the connections of its start and may disable a slow add-in: a box waiting for the
  // teacher is shown once that start is complete. Connected later, Word is up already.
  if (ConnectMode != office::ext_cm_Startup) TellConfigLost();
  // Only a template Word wrote: anything else under the name (the old shipped file) Word cannot
  // read, and the first command that needs the template has Word build it (not here: Word is not
  // fully up while it connects add-ins).
  ResumeNext([&] {
    if (templateBuilder_.IsBuilt()) ctx_.App().AddIns()->Add(ctx_.sAppPath + std::u16string(kTemplateName));
  });
  int32_t version = 0;
  ResumeNext([&] { version = ToInt32(Val(ctx_.App().Version())); });
  if (version != 11) return;
  InCustomizationContext([&] { BuildMainBar(); });
}

// Word records changes to command bars, temporary ones too, in its customization context,
// Normal.dot unless set. They go to the add-in's template, marked saved afterwards, so that Word
// never asks the teacher to save Normal.dot for a bar that comes back at every start. Before
// that template exists (it is built on first need), Normal takes them and its Saved state is put
// back as it was. The teacher's own context is restored either way.
void Connect::InCustomizationContext(const std::function<void()>& change) {
  pw::Application* word = nullptr;
  ResumeNext([&] { word = &ctx_.App(); });
  if (!word) return change();
  pw::Application& app = *word;
  pw::TemplatePtr previous, own, normal;
  bool normalSaved = true;
  ResumeNext([&] { previous = app.CustomizationContext(); });
  ResumeNext([&] { own = app.Templates()->Item(ctx_.sAppPath + std::u16string(kTemplateName)); });
  const bool inOwn = own && ResumeNext([&] { app.SetCustomizationContext(*own); });
  bool inNormal = false;
  if (!inOwn) {
    inNormal = ResumeNext([&] {
      normal = app.NormalTemplate();
      normalSaved = normal->Saved();
      app.SetCustomizationContext(*normal);
    });
  }
  change();
  if (inOwn) ResumeNext([&] { own->SetSaved(true); });
  if (inNormal) ResumeNext([&] { normal->SetSaved(normalSaved); });
  if (previous && (inOwn || inNormal)) ResumeNext([&] { app.SetCustomizationContext(*previous); });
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
  const auto addButton = [&](pw::CommandBarControls& controls, const BarPlace& b, std::u16string_view tag) {
    if (!officeBtnCol_) throw PlatformError(kErrObjectNotSet, "no bar");
    return officeBtnCol_->AddBtn2003(controls, b.caption, tag, b.bitmap, b.beginGroup, b.style, b.maskColor);
  };
  pw::CommandBarControlPtr first;
  for (const CommandDescriptor* c : BarItems(BarMenu::kBar)) {
    ResumeNext([&] {
      if (!barControls) throw PlatformError(kErrObjectNotSet, "no bar");
      auto btn = addButton(*barControls, c->bar, c->name);
      if (!first) first = btn;
    });
  }
  ResumeNext([&] {
    if (!first) throw PlatformError(kErrObjectNotSet, "no first button");
    first->SetPicture(BitmapToPicture(ctx_, LoadResBitmap(ctx_, 101).pixels()));
  });
  for (const auto& popup : kBarPopups) {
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
    for (const CommandDescriptor* c : BarItems(popup.menu)) {
      ResumeNext([&] {
        if (!items) throw PlatformError(kErrObjectNotSet, "no popup");
        addButton(*items, c->bar, c->name);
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
    TellConfigLost();
    return;
  }
  if (!HotKey_) return TellConfigLost();
  HotKey_->SetMsgHook(hwnd);
  RegisterHotkeys();
  // Shown once Word's start-up calls have returned, when Word's window handles the message.
  if (configLost_.empty()) return;
  bool posted = false;
  ResumeNext([&] { posted = ctx_.ui().windows().PostMessage(hwnd, clsRegHotkey::kPostedMessage, 0, 0); });
  if (!posted) TellConfigLost();
}

void Connect::TellConfigLost() {
  if (configLost_.empty()) return;
  const std::u16string text = std::u16string(kConfigLost) + configLost_;
  configLost_.clear();
  ResumeNext([&] { ctx_.ui().dialogs().MsgBox(text, ui::kMbExclamation | ui::kMbOkOnly, kAddinTitle); });
}

void Connect::RegisterHotkeys() {
  for (const auto& [id, key] : hotkeys_) HotKey_->AddKey(id, key.binding.modifiers, key.binding.virtualKey);
}

void Connect::OnDisconnection(int32_t /*RemoveMode*/) {
  // Neither the ribbon nor the bar shows the modes ending as the add-in goes.
  ribbonFollows_.Clear();
  officeBtnCol_.reset();
  // The add-in's windows (the hidden input window among them) hold the shared state and run
  // timers on it: they go before it does; with them the modes end.
  for (auto* form : ctx_.ui().LoadedForms()) ResumeNext([&] { form->UnloadForm(); });
  const auto deleteBar = [&] {
    ResumeNext([&] {
      const auto bars = ctx_.App().CommandBars();
      for (int32_t i = bars->Count(); i >= 1; --i) {
        const auto bar = bars->Item(i);
        if (bar->Name() == kMainBarName) bar->Delete();
      }
    });
  };
  if (mainBar_)
    InCustomizationContext(deleteBar);
  else
    deleteBar();
  templateBuilder_.UnloadAddIn();
  templateBuilder_.Forget();
  ResumeNext([&] {
    if (HotKey_) HotKey_->SetMsgUnHook();
  });
  HotKey_.reset();
  ctx_.regx.reset();
  ctx_.xmlConfig.reset();
  ctx_.wdApp = nullptr;
  if (wdAppEv_) ResumeNext([&] { wdAppEv_->RemoveWindowBeforeDoubleClick(wdAppEvCookie_); });
  wdAppEv_ = nullptr;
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
  const Action* action = ctx_.actions.Find(Control.Id());
  return action && action->Checked();
}

void Connect::GetFunc(const office::IRibbonControl& Control) {
  std::u16string id;
  if (ResumeNext([&] { id = Control.Id(); })) Activate(ctx_.actions.Find(id));
}

// Word has flipped the toggle already. A changed state reaches the ribbon through the action;
// an unchanged one (the command opened nothing) is read back here, so the button shows the mode.
void Connect::getFuncForBtn(const office::IRibbonControl& Control, bool /*selectedId*/) {
  std::u16string id;
  if (!ResumeNext([&] { id = Control.Id(); })) return;
  const Action* action = ctx_.actions.Find(id);
  const bool before = action && action->Checked();
  Activate(action);
  if (!action || action->Checked() == before) ResumeNext([&] { RefreshRibbonControl(id); });
}

void Connect::rxIRibbonUI_onLoad(office::IRibbonUI* ribbon) { ctx_.ribbonUI = ribbon; }

void Connect::Activate(const Action* action) {
  if (action) ResumeNext([&] { action->Activate(); });
}

void Connect::RefreshRibbonControl(std::u16string_view id) {
  if (!ctx_.ribbonUI) throw PlatformError(kErrObjectNotSet, "no ribbon");
  ctx_.ribbonUI->InvalidateControl(id);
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
  const auto found = hotkeys_.find(KeyID);
  const BoundKey bound = found != hotkeys_.end() ? found->second : BoundKey{};
  const HotkeyBinding& key = bound.binding;
  KeyPress press{ctx_};
  const auto act = [&] {
    if (key.action) {
      ResumeNext([&] { key.action(press); });
    } else {
      Activate(bound.action);
    }
  };
  if (key.flow == KeyFlow::kBare) {
    act();
    return;
  }
  // A system-wide key pressed in another program must not edit the document behind it.
  if (key.editsDocument && !WordIsForeground()) return;

  ResumeNext([&] { ctx_.App().SetScreenUpdating(false); });
  if (key.flow == KeyFlow::kTaken) {
    ResumeNext([&] { ctx_.App().SetScreenUpdating(true); });
    return;
  }
  act();
  // Closing steps: normal position for what was inserted and for typing, never for the text the
  // user had selected.
  if (press.insertedStart >= 0) {
    ResumeNext([&] {
      const auto font = SelectionStoryRange(ctx_.App(), press.insertedStart, press.insertedEnd)->Font();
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
