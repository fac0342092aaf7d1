#include "host/TemplateBuilder.h"

#include <functional>
#include <random>

#include "base/Shielded.h"
#include "base/text.h"
#include "base/winpath.h"
#include "gallery/WriteProbe.h"
#include "host/TemplateEntryList.h"
#include "platform/sys/Processes.h"
#include "platform/sys/System.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/WindowSystem.h"
#include "services/modDialog.h"

namespace tarnwick {

namespace pw = platform::word;
namespace ui = platform::ui;

namespace {

constexpr char16_t kTemplateFileName[] = u"VudiZede.dot";
constexpr int32_t kLockPollMs = 200;
constexpr int32_t kMaxSetAsideNumber = 99;

constexpr std::u16string_view kBuildFailed = u"无法创建自动图文集模板：";
constexpr std::u16string_view kWaitGivenUp = u"另一个 Word 正在创建自动图文集模板，请稍后再试。";
constexpr std::u16string_view kSetAside = u"VudiZede.dot 不是 Word 创建的模板，已改名保存为：\n";
constexpr std::u16string_view kSetAsideThen = u"\nVelmora 将重新创建自动图文集模板。";
constexpr std::u16string_view kCauseNotWritable =
    u"Velmora所在的文件夹不能写入，请让管理员为该文件夹开放写入权限。";
constexpr std::u16string_view kCauseFolder = u"该名称已被一个文件夹占用，请将它移走或改名后再试。";
constexpr std::u16string_view kCauseReadOnly = u"该文件是只读的，请去掉它的只读属性后再试。";
constexpr std::u16string_view kCauseUnreadable = u"该文件现在无法读取（可能正被其他程序使用），请稍后再试。";
constexpr std::u16string_view kCauseNoAsideName =
    u"VudiZede.dot.bak 等备份名都已被占用，请清理Velmora所在的文件夹后再试。";
constexpr std::u16string_view kCauseNotFound = u"找不到该文件。";
constexpr std::u16string_view kCauseDiskFull = u"磁盘已满。";
constexpr std::u16string_view kWordsOfWord = u"Word 的说明：";

// The file earlier versions shipped: the add-in's own format, which no Word reads. Its files
// begin so, with or without the XML declaration.
constexpr std::string_view kOldShippedDeclaration = "<?xml version=\"1.0\"?>";
constexpr std::string_view kOldShippedRoot = "<tarnwick-template version=\"1\">";

bool IsOldShipped(std::string_view head) {
  if (head.starts_with(kOldShippedDeclaration)) head.remove_prefix(kOldShippedDeclaration.size());
  while (!head.empty() && (head.front() == '\r' || head.front() == '\n')) head.remove_prefix(1);
  return head.starts_with(kOldShippedRoot);
}

std::u16string CauseOf(int32_t number) {
  switch (number) {
    case kErrPermissionDenied:
    case kErrPathAccess:
      return std::u16string(kCauseNotWritable);
    case kErrFileNotFound:
    case kErrPathNotFound:
      return std::u16string(kCauseNotFound);
    case kErrDiskFull:
      return std::u16string(kCauseDiskFull);
    default:
      return {};
  }
}

// A name of its own for each build: Words of other logon sessions may build beside this one.
std::u16string TemporaryName() {
  std::random_device random;
  const uint32_t value = random();
  static constexpr char16_t kHex[] = u"0123456789ABCDEF";
  std::u16string name = u"VudiZede.";
  for (int shift = 28; shift >= 0; shift -= 4) name += kHex[(value >> shift) & 15];
  return name + u".tmp.dot";
}

}  // namespace

template <class F>
void TemplateBuilder::Step(std::u16string_view name, std::u16string_view file, F&& f) {
  try {
    f();
  } catch (const PlatformError& e) {
    throw Failure{std::u16string(name), e.code(), std::u16string(file), CauseOf(e.code()), {}};
  }
}

template <class F>
void TemplateBuilder::SaveStep(std::u16string_view name, std::u16string_view target, F&& f) {
  try {
    f();
  } catch (const PlatformError& e) {
    Failure failure{std::u16string(name), e.code(), TemplatePath(), {}, {}};
    // The file system says what stands in the way; a refusal it does not show is not guessed
    // from Word's number.
    switch (gallery::ProbeWrite(ctx_.files(), target)) {
      case gallery::WriteBlock::kReadOnly:
        failure.cause = kCauseReadOnly;
        break;
      case gallery::WriteBlock::kFolderNotWritable:
        failure.cause = kCauseNotWritable;
        break;
      case gallery::WriteBlock::kNone:
        if (e.code() != kErrPermissionDenied && e.code() != kErrPathAccess) failure.cause = CauseOf(e.code());
        break;
    }
    failure.words = gallery::WordsOf(e);
    throw failure;
  }
}

std::u16string TemplateBuilder::TemplatePath() const { return ctx_.sAppPath + kTemplateFileName; }

TemplateBuilder::FileKind TemplateBuilder::Judge() const {
  const platform::FileSystem& files = ctx_.files();
  const std::u16string path = TemplatePath();
  const auto inTheWay = [&](std::u16string_view cause, int32_t number = 0) {
    return Failure{u"检查模板文件", number, path, std::u16string(cause), {}};
  };
  if (files.FolderExists(path)) throw inTheWay(kCauseFolder);
  if (!files.FileExists(path)) return FileKind::kMissing;
  std::string head;
  try {
    head = files.ReadHead(path, kHeadBytes);
  } catch (const PlatformError& e) {
    throw inTheWay(kCauseUnreadable, e.code());
  }
  bool built = false;
  ResumeNext([&] { built = ctx_.App().IsOwnTemplateFile(head); });
  if (built) return FileKind::kBuilt;
  // Nothing is built over a file that cannot be moved or replaced.
  uint32_t attributes = 0;
  ResumeNext([&] { attributes = files.GetAttributes(path); });
  if (attributes & platform::kAttrReadOnly) throw inTheWay(kCauseReadOnly);
  return IsOldShipped(head) ? FileKind::kOldShipped : FileKind::kOther;
}

bool TemplateBuilder::IsBuilt() const {
  try {
    return Judge() == FileKind::kBuilt;
  } catch (const Failure&) {
    return false;
  }
}

bool TemplateBuilder::Ensure() {
  if (ready_) return true;
  if (!ctx_.wdApp || busy_) return false;
  busy_ = true;
  struct Done {
    bool& busy;
    ~Done() { busy = false; }
  } done{busy_};
  return EnsureLocked();
}

bool TemplateBuilder::EnsureLocked() {
  try {
    if (Judge() == FileKind::kBuilt) {
      Load();
      ready_ = true;
      return true;
    }
  } catch (const Failure& failure) {
    Tell(failure);
    return false;
  }
  platform::sys::Processes& processes = ctx_.sys().processes();
  ui::Clock& clock = ctx_.ui().clock();
  bool locked = false;
  for (int32_t waited = 0;; waited += kLockPollMs) {
    ResumeNext([&] { locked = processes.TryNamedLock(kLockName); });
    if (locked || waited >= kLockWaitMs) break;
    clock.Sleep(kLockPollMs);
    // Word stays answering while it waits; a command given now finds this one busy.
    ResumeNext([&] { clock.DoEvents(); });
  }
  if (!locked) {
    ResumeNext([&] { ctx_.ui().dialogs().MsgBox(kWaitGivenUp, ui::kMbExclamation, kMsgTitle); });
    return false;
  }
  // Other Words wait for the lock: it goes however this build ends.
  struct Unlock {
    platform::sys::Processes& processes;
    ~Unlock() {
      Shielded([&] { processes.ReleaseNamedLock(kLockName); });
    }
  } unlock{processes};
  try {
    // Another Word may have built it while this one waited.
    const FileKind kind = Judge();
    if (kind != FileKind::kBuilt) {
      if (kind == FileKind::kOther) SetAside();
      Build();
    }
    Load();
    ready_ = true;
  } catch (const Failure& failure) {
    Tell(failure);
  }
  return ready_;
}

void TemplateBuilder::SetAside() {
  platform::FileSystem& files = ctx_.files();
  const std::u16string path = TemplatePath();
  std::u16string aside = path + u".bak";
  for (int32_t n = 2; files.FileExists(aside) || files.FolderExists(aside); ++n) {
    if (n > kMaxSetAsideNumber)
      throw Failure{u"保存原有文件", 0, path, std::u16string(kCauseNoAsideName), {}};
    aside = path + u"." + FromUtf8(std::to_string(n)) + u".bak";
  }
  Step(u"保存原有文件", path, [&] { files.RenameFile(path, aside); });
  ResumeNext([&] {
    ctx_.ui().dialogs().MsgBox(std::u16string(kSetAside) + aside + std::u16string(kSetAsideThen),
                               ui::kMbInformation, kMsgTitle);
  });
}

void TemplateBuilder::Load() {
  pw::Application& app = ctx_.App();
  const std::u16string path = TemplatePath();
  bool loaded = false;
  ResumeNext([&] {
    app.Templates()->Item(path);
    loaded = true;
  });
  if (!loaded) Step(u"AddIns.Add", path, [&] { app.AddIns()->Add(path); });
}

void TemplateBuilder::Build() {
  pw::Application& app = ctx_.App();
  platform::FileSystem& files = ctx_.files();
  const std::u16string path = TemplatePath();
  const std::u16string tmp = ctx_.sAppPath + TemporaryName();
  const std::u16string list = ctx_.sAppPath + std::u16string(kTemplateEntryList);
  pw::DocumentPtr templ, scratch;
  pw::AddInPtr addIn;
  // The teacher's window goes in front again afterwards, whatever Word did with the hidden ones.
  pw::WindowPtr teachers;
  ResumeNext([&] { teachers = app.ActiveWindow(); });
  int32_t alerts = pw::wdAlertsAll;
  bool alertsSet = false;
  bool restored = false, built = false;
  const auto restore = [&] {
    if (restored) return;
    restored = true;
    Shielded([&] { app.SetScreenUpdating(true); });
    if (alertsSet) Shielded([&] { app.SetDisplayAlerts(alerts); });
    if (teachers) Shielded([&] { teachers->Activate(); });
  };
  const auto undo = [&] {
    if (addIn) {
      // Marked saved, a half-built template goes without Word asking about it.
      Shielded([&] { app.Templates()->Item(tmp)->SetSaved(true); });
      Shielded([&] { addIn->SetInstalled(false); });
      Shielded([&] { addIn->Delete(); });
    }
    if (templ) Shielded([&] { templ->Close(false); });
    if (scratch) Shielded([&] { scratch->Close(false); });
    Shielded([&] {
      if (files.FileExists(tmp)) files.DeleteFile(tmp);
    });
    restore();
  };
  // Whatever ends the build (a failed step, or anything thrown on the way), Word gets its alerts
  // and its screen back and keeps no hidden document or half-built add-in: it never resets
  // DisplayAlerts by itself.
  struct Guard {
    const std::function<void()> atExit;
    ~Guard() { atExit(); }
  } guard{[&] {
    if (!built) undo();
  }};
  std::vector<TemplateEntrySpec> entries;
  Step(u"读取词条清单", list, [&] { entries = ReadTemplateEntryList(files.ReadBytes(list)); });
  Step(u"ScreenUpdating", {}, [&] { app.SetScreenUpdating(false); });
  // Word 2007 and later would show the compatibility checker for the 97-2003 format.
  Step(u"DisplayAlerts", {}, [&] {
    alerts = app.DisplayAlerts();
    app.SetDisplayAlerts(pw::wdAlertsNone);
    alertsSet = true;
  });
  Step(u"Documents.Add", {}, [&] { templ = app.Documents()->Add(true, false); });
  // A teacher's Normal template may give a new template some text of its own.
  Step(u"Range.Delete", {}, [&] { templ->Content()->Delete(); });
  SaveStep(u"Document.SaveAs", tmp, [&] { templ->SaveAs(tmp, pw::wdFormatTemplate, false); });
  Step(u"Document.Close", {}, [&] { templ->Close(false); });
  templ.reset();
  Step(u"AddIns.Add", path, [&] { addIn = app.AddIns()->Add(tmp, true); });
  Step(u"Documents.Add", {}, [&] { scratch = app.Documents()->Add(false, false); });
  // Based on Normal too: its text would go into every entry, and from there into her papers.
  Step(u"Range.Delete", {}, [&] { scratch->Content()->Delete(); });
  pw::AutoTextEntriesPtr autoText;
  Step(u"Templates", path, [&] { autoText = app.Templates()->Item(tmp)->AutoTextEntries(); });
  const std::u16string pictures = ctx_.sAppPath + std::u16string(kTemplateEntryFolder) + u"\\";
  for (const TemplateEntrySpec& e : entries) {
    const std::u16string what = u" " + e.name;
    int32_t at = 0;
    pw::RangePtr anchor;
    // An empty paragraph of its own at the end, so the entry takes only its shape and the mark.
    Step(u"Range.InsertParagraph" + what, {}, [&] {
      at = scratch->Content()->End() - 1;
      scratch->Range(at, at)->SetText(u"\r");
      anchor = scratch->Range(at, at);
    });
    pw::ShapePtr shape;
    if (e.line) {
      // From the box's top-left corner to its bottom-right one: the arrow tool's flips rely on it.
      Step(u"Shapes.AddLine" + what, {},
           [&] { shape = scratch->Shapes()->AddLine(0, 0, e.width, e.height, *anchor); });
      Step(u"Line" + what, {}, [&] {
        const auto line = shape->Line();
        line->SetEndArrowheadStyle(pw::msoArrowheadTriangle);
        line->SetWeight(1);
        line->ForeColor()->SetRGB(0);
      });
    } else {
      const std::u16string picture = pictures + e.pictureFile;
      Step(u"Shapes.AddPicture" + what, picture, [&] {
        shape =
            scratch->Shapes()->AddPicture(picture, false, true, e.left, e.top, e.width, e.height, *anchor);
      });
    }
    Step(u"Shape" + what, {}, [&] {
      shape->SetRelativeHorizontalPosition(e.relativeHorizontal);
      shape->SetRelativeVerticalPosition(e.relativeVertical);
      shape->SetLeft(e.left);
      shape->SetTop(e.top);
      shape->SetName(e.name);
      shape->SetAlternativeText(e.name);
    });
    // The shape's anchor paragraph, with no selection: Word's selection is the teacher's.
    Step(u"AutoTextEntries.Add" + what, path, [&] { autoText->Add(e.name, *shape->Anchor()); });
    Step(u"Shape.Delete" + what, {}, [&] {
      shape->Delete();
      scratch->Range(at, at + 1)->Delete();
    });
  }
  // A new template is based on Normal, which may hold the teacher's own entries.
  Step(u"AutoTextEntry.Delete", path, [&] {
    for (int32_t i = autoText->Count(); i >= 1; --i) {
      const pw::AutoTextEntryPtr entry = autoText->Item(i);
      const std::u16string name = entry->Name();
      bool listed = false;
      for (const TemplateEntrySpec& e : entries) listed = listed || EqualsNoCase(e.name, name);
      if (!listed) entry->Delete();
    }
  });
  SaveStep(u"Template.Save", tmp, [&] { app.Templates()->Item(tmp)->Save(); });
  // Unloaded through the object Word gave: Word may know it only by its name.
  Step(u"AddIn.Installed", path, [&] { addIn->SetInstalled(false); });
  Step(u"AddIn.Delete", path, [&] { addIn->Delete(); });
  addIn.reset();
  Step(u"Document.Close", {}, [&] { scratch->Close(false); });
  scratch.reset();
  restore();
  // The old shipped file, if Word holds it, lets go before the built one takes its name.
  UnloadAddIn();
  Step(u"重命名模板文件", path, [&] { files.RenameFile(tmp, path); });
  built = true;
}

void TemplateBuilder::UnloadAddIn() const {
  pw::AddInsPtr addIns;
  int32_t count = 0;
  ResumeNext([&] {
    addIns = ctx_.App().AddIns();
    count = addIns->Count();
  });
  for (int32_t i = count; i >= 1; --i) {
    bool deleted = false;
    ResumeNext([&] {
      const pw::AddInPtr addIn = addIns->Item(i);
      if (EqualsNoCase(addIn->Name(), kTemplateFileName) &&
          EqualsNoCase(WithTrailingBackslash(addIn->Path()), ctx_.sAppPath)) {
        addIn->Delete();
        deleted = true;
      }
    });
    if (deleted) return;
  }
}

void TemplateBuilder::Tell(const Failure& failure) {
  std::u16string text = std::u16string(kBuildFailed) + failure.step;
  if (failure.number != 0) text += u"（错误 " + FromUtf8(std::to_string(failure.number)) + u"）";
  if (!failure.file.empty()) text += u"\n" + failure.file;
  if (!failure.cause.empty()) text += u"\n" + failure.cause;
  if (!failure.words.empty()) text += u"\n" + std::u16string(kWordsOfWord) + failure.words;
  ResumeNext([&] { ctx_.ui().dialogs().MsgBox(text, ui::kMbExclamation, kMsgTitle); });
}

}  // namespace tarnwick
