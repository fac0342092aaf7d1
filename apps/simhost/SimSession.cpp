#include "apps/simhost/SimSession.h"

#include <algorithm>
#include <istream>
#include <ostream>

#include "apps/session/ScriptDocument.h"
#include "apps/session/ScriptPointer.h"
#include "base/error.h"
#include "base/text.h"
#include "platform/canvas/Color.h"
#include "platform/richtext/RtfWriter.h"
#include "platform/ui/ControlPath.h"
#include "platform/wordmodel/PageLayout.h"
#include "platform/wordmodel/SimSelection.h"

namespace tarnwick::sim {

namespace ui = platform::ui;
namespace pw = platform::word;
namespace office = platform::office;

// ---- the session

SimSession::SimSession(SimMachine& machine, office::AddinObject& addin, std::ostream& out, std::ostream& err)
    : m_(machine),
      addin_(addin),
      out_(out),
      err_(err),
      boxesShown_(machine.ui.MsgBoxes().size()),
      boxesChecked_(boxesShown_),
      files_(machine.files, machine.codePage, [this](std::u16string_view path) { return AddinPath(path); }) {}

SimSession::~SimSession() = default;

void SimSession::Start() {
  ResumeNext([&] { addin_.OnConnection(m_.word, office::ext_cm_Startup); });
  int32_t major = 0;
  ResumeNext([&] { major = ScriptNumber(m_.word.Version().substr(0, m_.word.Version().find(u'.'))); });
  if (major >= 12) {
    ribbon_ = std::make_unique<ScriptRibbon>(addin_);
    std::u16string xml;
    ResumeNext([&] { xml = addin_.GetCustomUI(u"Microsoft.Word.Document"); });
    if (!ribbon_->Load(xml)) err_ << "[tarnwick-sim] the add-in's ribbon XML could not be read\n";
  }
  ResumeNext([&] { addin_.OnStartupComplete(); });
  started_ = true;
  ReportNewBoxes();
}

void SimSession::Finish() {
  if (!started_) return;
  ResumeNext([&] { addin_.OnBeginShutdown(); });
  ResumeNext([&] { addin_.OnDisconnection(office::ext_dm_HostShutdown); });
  started_ = false;
  ReportNewBoxes();
}

bool SimSession::RibbonPressed(std::u16string_view id) const {
  const ScriptRibbon::Control* c = ribbon_ ? ribbon_->Find(id) : nullptr;
  return c && c->pressed;
}

void SimSession::ReportNewBoxes() {
  const auto& boxes = m_.ui.MsgBoxes();
  for (; boxesShown_ < boxes.size(); ++boxesShown_) {
    err_ << "[" << U8(boxes[boxesShown_].title) << "] " << U8(boxes[boxesShown_].prompt) << "\n";
  }
  err_.flush();
}

int SimSession::Run(std::istream& script) {
  std::string line;
  int& lineNo = lineNo_;
  int status = 0;
  while (std::getline(script, line)) {
    ++lineNo;
    try {
      const auto tokens = TokenizeScriptLine(line);
      if (tokens.empty()) continue;
      if (tokens[0] == u"restart-word" && tokens.size() == 1) return kRestartWord;
      if (!RunLine(tokens)) status = 1;
      m_.sys.processes().RunUntilIdle();
      ReportNewBoxes();
      if (status == 1) return 1;
    } catch (const ScriptError& e) {
      ReportNewBoxes();
      err_ << "line " << lineNo << ": " << e.what() << "\n";
      return 2;
    } catch (const PlatformError& e) {
      ReportNewBoxes();
      err_ << "line " << lineNo << ": " << e.what() << " (error " << e.code() << ")\n";
      return 2;
    }
  }
  return status;
}

std::u16string SimSession::InPath(std::u16string_view file) const {
  std::u16string p(file);
  std::replace(p.begin(), p.end(), u'/', u'\\');
  if (p.size() >= 2 && p[1] == u':') return p;
  return u"E:\\" + p;
}

std::u16string SimSession::OutPath(std::u16string_view file) const {
  std::u16string p(file);
  std::replace(p.begin(), p.end(), u'/', u'\\');
  if (p.size() >= 2 && p[1] == u':') return p;
  return u"D:\\" + p;
}

bool SimSession::RunLine(const std::vector<std::u16string>& t) {
  const std::u16string& action = t[0];
  if (const auto editorResult = RunEditorVerb(t)) return *editorResult;
  if (const auto documentResult =
          RunDocumentVerb(m_.word, m_.ui.input().ClientToScreen(m_.wordHwnd, {0, 0}), t, out_, err_)) {
    if (action == u"dblclick-picture") m_.ui.DoEvents();
    return *documentResult;
  }
  const auto need = [&](size_t n) {
    if (t.size() != n + 1) Fail(U8(action) + " takes " + std::to_string(n) + " argument(s)");
  };
  if (action == u"new") {
    need(0);
    m_.word.Documents()->Add();
  } else if (action == u"open") {
    need(1);
    m_.word.OpenDocument(InPath(t[1]));
  } else if (action == u"save") {
    need(1);
    const int32_t format = SaveFormatOf(t[1], word::SimWordApp::kFormatTextDump);
    m_.word.SaveDocument(*m_.word.SimActiveDocument(), OutPath(t[1]), format);
  } else if (action == u"type") {
    need(1);
    for (char16_t c : t[1]) TypeCharacter(c == u'\n' ? u'\r' : c);
  } else if (action == u"key") {
    need(1);
    PressKeyName(t[1]);
  } else if (action == u"ribbon") {
    need(1);
    if (ribbon_)
      ClickRibbon(t[1]);
    else
      ClickBar(t[1]);
  } else if (action == u"wait") {
    need(1);
    const int32_t ms = ScriptNumber(t[1]);
    if (ms < 0) Fail("wait takes a count of milliseconds");
    m_.ui.Advance(ms);
  } else if (action == u"settext") {
    need(2);
    ui::Window& control = ResolveControl(t[1]);
    if (auto* f = dynamic_cast<ui::TextField*>(&control))
      f->SetText(t[2]);
    else if (auto* r = dynamic_cast<ui::RichTextBox*>(&control))
      r->SetText(t[2]);
    else
      Fail("not a text box: " + U8(t[1]));
  } else if (action == u"answer") {
    need(1);
    m_.ui.QueueMsgBoxAnswer(MsgBoxAnswerOf(t[1]));
  } else if (action == u"input") {
    need(1);
    m_.ui.QueueInputBoxAnswer(t[1]);
  } else if (action == u"choose") {
    need(1);
    m_.sys.fileDialogs().QueueAnswer(t[1].empty() ? std::nullopt
                                                  : std::optional<std::u16string>(InPath(t[1])));
  } else if (action == u"menu") {
    need(1);
    m_.ui.QueuePopupChoice(t[1]);
  } else if (const auto snapshot = ParseSnapshot(t)) {
    Snapshot(snapshot->window, snapshot->file);
  } else if (const auto pointerResult = RunPointerVerb(t)) {
    return *pointerResult;
  } else if (const auto machineResult = RunMachineVerb(t)) {
    return *machineResult;
  } else if (const auto toolWindowResult = RunToolWindowVerb(t)) {
    return *toolWindowResult;
  } else if (const auto windowResult = RunWindowVerb(t)) {
    return *windowResult;
  } else if (const auto galleryResult = RunGalleryVerb(t)) {
    return *galleryResult;
  } else if (const auto helpResult = RunHelpVerb(t)) {
    return *helpResult;
  } else {
    Fail("unknown action: " + U8(action));
  }
  return true;
}

void SimSession::TypeCharacter(char16_t c) {
  // Characters go where the keyboard focus is: a window of the add-in, or else Word's text.
  if (m_.ui.FromHandle(m_.ui.Focus()) != nullptr) {
    m_.ui.TypeText(std::u16string(1, c));
  } else {
    m_.word.Selection()->TypeText(std::u16string(1, c));
  }
  m_.ui.Advance(50);
}

void SimSession::PressKeyName(std::u16string_view keyName) {
  const auto [vk, shift] = ParseKeyName(keyName);
  const size_t before = m_.ui.ForeignKeys().size();
  m_.ui.PressKey(vk, shift);
  m_.ui.DoEvents();
  // What reached Word's own window is Word's to handle, as its editor would.
  bool reachedWord = false;
  const auto& keys = m_.ui.ForeignKeys();
  for (size_t i = before; i < keys.size(); ++i) {
    if (keys[i].hwnd == m_.wordHwnd && keys[i].virtualKey == vk &&
        (keys[i].message == ui::msg::kKeyDown || keys[i].message == ui::msg::kSysKeyDown)) {
      reachedWord = true;
    }
  }
  if (reachedWord) WordEditorKey(m_.word, vk, shift);
  m_.ui.Advance(50);
}

void SimSession::ClickRibbon(std::u16string_view id) {
  ScriptRibbon::Control* c = ribbon_->Find(id);
  if (!c) Fail("no ribbon control " + U8(id));
  ribbon_->Click(*c);
  m_.ui.DoEvents();
}

void SimSession::ClickBar(std::u16string_view tag) {
  ClickBarButton(m_.word, tag);
  m_.ui.DoEvents();
}

ui::Window& SimSession::ResolveControl(std::u16string_view path) {
  const size_t dot = path.find(u'.');
  const std::u16string_view formName = path.substr(0, dot);
  ui::Form* form = m_.ui.FindForm(formName);
  if (!form || !form->IsLoaded()) Fail("no open window " + U8(formName));
  if (dot == std::u16string_view::npos) return *form;
  ui::Window* control = ui::FindControlByPath(*form, path.substr(dot + 1));
  if (!control) Fail("no control " + U8(path));
  return *control;
}

void SimSession::Snapshot(std::u16string_view window, std::u16string_view file) {
  if (window == u"Word") return SnapshotPage(file);
  ui::Form* form = m_.ui.FindForm(window);
  if (!form || !form->IsLoaded() || !form->Visible()) Fail("no open window " + U8(window));
  // The window looks as it has settled. A message box or menu answered since the last click stood
  // over the pointer and is gone: the window under the pointer hears of it by a move of nothing,
  // as a real machine sends one when the window under the pointer changes (a button that follows
  // the pointer by capture shows its hover face again, not the pressed one).
  if (m_.ui.input().AnsweredSinceClick()) {
    m_.ui.MoveMouse(m_.ui.input().GetCursorPos());
    m_.ui.DoEvents();
  }
  const platform::Image image = m_.ui.RenderWindow(*form);
  m_.files.WriteBytes(OutPath(file), m_.canvas.EncodePng(image));
  if (!snapshotBoxes_) return;
  const ui::PixelRect at = form->ScreenRect();
  std::vector<SnapshotBox> boxes;
  for (ui::Window* control : form->Controls()) {
    auto* box = dynamic_cast<ui::RichTextBox*>(control);
    bool shown = box != nullptr;
    for (ui::Window* w = box; shown && w; w = w->Container()) shown = w->Visible();
    if (!shown) continue;
    const ui::PixelRect r = box->ScreenRect();
    boxes.push_back({{r.left - at.left, r.top - at.top, r.right - at.left, r.bottom - at.top}, box->Text()});
  }
  m_.files.WriteBytes(OutPath(std::u16string(file) + u".boxes"), DescribeSnapshotBoxes(std::move(boxes)));
}

void SimSession::SnapshotPage(std::u16string_view file) {
  // The page's text as a reader shows it: the document's rich text in a box as wide as the page's
  // text column, on a white sheet that is never shown (so Word keeps the focus), cut below the
  // last line. A rich-text box draws neither pictures nor floating shapes.
  const auto doc = m_.word.SimActiveDocument();
  constexpr double kPoint = 20;    // twips
  constexpr double kMargin = 360;  // a quarter inch of white around the text
  const double column = (word::PageLayout::kPageWidth - 2 * word::PageLayout::kMarginLeft) * kPoint;
  const double height = word::PageLayout::kPageHeight * kPoint;
  ui::Form& page = m_.ui.GetForm(u"tarnwick-sim Word page");
  page.LoadForm();
  page.SetBorderStyle(ui::BorderStyle::kNone);
  page.Move(0, 0, column + 2 * kMargin, height);
  page.SetBackColor(platform::Rgb(255, 255, 255));
  ui::RichTextBox& text = page.AddRichTextBox(u"rtPage");
  text.SetHasBorder(false);
  text.Move(kMargin, kMargin, column, height - 2 * kMargin);
  text.SetTextRTF(RtfWriter(m_.codePage).Write(doc->ToRichText()));
  platform::Image image = m_.ui.RenderWindow(page);
  page.UnloadForm();
  int32_t last = 0;
  for (int32_t y = 0; y < image.height; ++y)
    for (int32_t x = 0; x < image.width; ++x)
      if ((image.At(x, y) & 0xFFFFFF) != 0xFFFFFF) last = y;
  const auto marginPx = static_cast<int32_t>(kMargin / m_.ui.TwipsPerPixelY());
  image.height = std::min(image.height, last + 1 + marginPx);
  image.pixels.resize(static_cast<size_t>(image.width) * image.height);
  m_.files.WriteBytes(OutPath(file), m_.canvas.EncodePng(image));
}

}  // namespace tarnwick::sim
