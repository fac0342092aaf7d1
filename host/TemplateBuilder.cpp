#include "host/TemplateBuilder.h"

#include "base/text.h"
#include "base/winpath.h"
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
constexpr char16_t kTemporaryFileName[] = u"VudiZede.tmp.dot";
constexpr int32_t kLockPollMs = 200;

}  // namespace

template <class F>
void TemplateBuilder::Step(std::u16string_view name, F&& f) {
  try {
    f();
  } catch (const PlatformError& e) {
    throw Failure{std::u16string(name), e.code()};
  }
}

std::u16string TemplateBuilder::TemplatePath() const { return ctx_.sAppPath + kTemplateFileName; }
std::u16string TemplateBuilder::TemporaryPath() const { return ctx_.sAppPath + kTemporaryFileName; }

bool TemplateBuilder::IsBuilt() const {
  bool built = false;
  ResumeNext([&] {
    const std::u16string path = TemplatePath();
    built = ctx_.files().FileExists(path) && ctx_.App().IsOwnTemplateFile(ctx_.files().ReadBytes(path));
  });
  return built;
}

bool TemplateBuilder::Ensure() {
  if (ready_) return true;
  if (!ctx_.wdApp) return false;
  if (IsBuilt()) {
    try {
      Load();
      ready_ = true;
    } catch (const Failure& failure) {
      Tell(failure);
    }
    return ready_;
  }
  platform::sys::Processes& processes = ctx_.sys().processes();
  bool locked = false;
  for (int32_t waited = 0;; waited += kLockPollMs) {
    ResumeNext([&] { locked = processes.TryNamedLock(kLockName); });
    if (locked || waited >= kLockWaitMs) break;
    ctx_.ui().clock().Sleep(kLockPollMs);
  }
  if (!locked) {
    Tell({u"等待另一个 Word 创建模板", 0});
    return false;
  }
  try {
    // Another Word may have built it while this one waited.
    if (!IsBuilt()) Build();
    Load();
    ready_ = true;
  } catch (const Failure& failure) {
    Tell(failure);
  }
  ResumeNext([&] { processes.ReleaseNamedLock(kLockName); });
  return ready_;
}

void TemplateBuilder::Load() {
  pw::Application& app = ctx_.App();
  const std::u16string path = TemplatePath();
  bool loaded = false;
  ResumeNext([&] {
    app.Templates()->Item(path);
    loaded = true;
  });
  if (!loaded) Step(u"AddIns.Add", [&] { app.AddIns()->Add(path); });
}

void TemplateBuilder::Build() {
  pw::Application& app = ctx_.App();
  platform::FileSystem& files = ctx_.files();
  const std::u16string path = TemplatePath();
  const std::u16string tmp = TemporaryPath();
  pw::DocumentPtr templ, scratch;
  pw::AddInPtr addIn;
  const auto undo = [&] {
    if (addIn) {
      ResumeNext([&] { addIn->SetInstalled(false); });
      ResumeNext([&] { addIn->Delete(); });
    }
    if (templ) ResumeNext([&] { templ->Close(false); });
    if (scratch) ResumeNext([&] { scratch->Close(false); });
    ResumeNext([&] {
      if (files.FileExists(tmp)) files.DeleteFile(tmp);
    });
    ResumeNext([&] { app.SetScreenUpdating(true); });
  };
  try {
    std::vector<TemplateEntrySpec> entries;
    Step(u"读取词条清单", [&] {
      entries = ReadTemplateEntryList(files.ReadBytes(ctx_.sAppPath + std::u16string(kTemplateEntryList)));
    });
    Step(u"ScreenUpdating", [&] { app.SetScreenUpdating(false); });
    // A temporary file left by a build that did not end is only ever ours.
    Step(u"删除临时文件", [&] {
      if (files.FileExists(tmp)) files.DeleteFile(tmp);
    });
    Step(u"Documents.Add", [&] { templ = app.Documents()->Add(true, false); });
    // A teacher's Normal template may give a new template some text of its own.
    Step(u"Range.Delete", [&] { templ->Content()->Delete(); });
    Step(u"Document.SaveAs", [&] { templ->SaveAs(tmp, pw::wdFormatTemplate, false); });
    Step(u"Document.Close", [&] { templ->Close(false); });
    templ.reset();
    Step(u"AddIns.Add", [&] { addIn = app.AddIns()->Add(tmp, true); });
    Step(u"Documents.Add", [&] { scratch = app.Documents()->Add(false, false); });
    pw::AutoTextEntriesPtr autoText;
    Step(u"Templates", [&] { autoText = app.Templates()->Item(tmp)->AutoTextEntries(); });
    const std::u16string pictures = ctx_.sAppPath + std::u16string(kTemplateEntryFolder) + u"\\";
    for (const TemplateEntrySpec& e : entries) {
      const std::u16string what = u" " + e.name;
      int32_t at = 0;
      pw::RangePtr anchor;
      // An empty paragraph of its own at the end, so the entry takes only its shape.
      Step(u"Range.InsertParagraph" + what, [&] {
        at = scratch->Content()->End() - 1;
        scratch->Range(at, at)->SetText(u"\r");
        anchor = scratch->Range(at, at);
      });
      pw::ShapePtr shape;
      if (e.line) {
        // From the box's top-left corner to its bottom-right one: the arrow tool's flips rely on it.
        Step(u"Shapes.AddLine" + what,
             [&] { shape = scratch->Shapes()->AddLine(0, 0, e.width, e.height, *anchor); });
        Step(u"Line" + what, [&] {
          const auto line = shape->Line();
          line->SetEndArrowheadStyle(pw::msoArrowheadTriangle);
          line->SetWeight(1);
          line->ForeColor()->SetRGB(0);
        });
      } else {
        Step(u"Shapes.AddPicture" + what, [&] {
          shape = scratch->Shapes()->AddPicture(pictures + e.pictureFile, false, true, e.left, e.top, e.width,
                                                e.height, *anchor);
        });
      }
      Step(u"Shape" + what, [&] {
        shape->SetRelativeHorizontalPosition(e.relativeHorizontal);
        shape->SetRelativeVerticalPosition(e.relativeVertical);
        shape->SetLeft(e.left);
        shape->SetTop(e.top);
        shape->SetName(e.name);
        shape->SetAlternativeText(e.name);
      });
      // The range that selecting the shape gives, as the gallery's own save takes it.
      Step(u"AutoTextEntries.Add" + what, [&] {
        shape->Select(true);
        autoText->Add(e.name, *app.Selection()->Range());
      });
      Step(u"Range.Delete" + what, [&] { scratch->Range(at, at + 1)->Delete(); });
    }
    Step(u"Template.Save", [&] { app.Templates()->Item(tmp)->Save(); });
    // Unloaded through the object Word gave: Word may know it only by its name.
    Step(u"AddIn.Installed", [&] { addIn->SetInstalled(false); });
    Step(u"AddIn.Delete", [&] { addIn->Delete(); });
    addIn.reset();
    Step(u"Document.Close", [&] { scratch->Close(false); });
    scratch.reset();
    ResumeNext([&] { app.SetScreenUpdating(true); });
    // The old shipped file, if Word holds it, lets go before the built one takes its name.
    UnloadAddIn();
    Step(u"重命名模板文件", [&] { files.RenameFile(tmp, path); });
  } catch (const Failure&) {
    undo();
    throw;
  }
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
  std::u16string text = u"无法创建自动图文集模板：" + failure.step;
  if (failure.number != 0) text += u"（错误 " + FromUtf8(std::to_string(failure.number)) + u"）";
  ResumeNext([&] { ctx_.ui().dialogs().MsgBox(text, ui::kMbExclamation, kMsgTitle); });
}

}  // namespace tarnwick
