#include "apps/simhost/SimSession.h"

#include <algorithm>
#include <istream>
#include <ostream>

#include "apps/session/ScriptDocument.h"
#include "apps/session/ScriptPointer.h"
#include "apps/session/SessionVerbs.h"
#include "apps/simhost/PagePicture.h"
#include "base/error.h"
#include "base/text.h"
#include "platform/canvas/Color.h"
#include "platform/ui/ControlPath.h"
#include "platform/ui/ControlReading.h"
#include "platform/wordmodel/PageLayout.h"
#include "platform/wordmodel/SimSelection.h"

namespace tarnwick::sim {

namespace ui = platform::ui;
namespace pw = platform::word;
namespace office = platform::office;

namespace {
// A character sent as input (VK_PACKET), and the flags of its hook record.
constexpr uint32_t kPacketKey = 0xE7;
constexpr uint32_t kInjectedKey = 0x10;
constexpr uint32_t kKeyReleased = 0x80;
}  // namespace

// ---- the session

SimSession::SimSession(SimMachine& machine, office::AddinObject& addin, std::ostream& out, std::ostream& err)
    : m_(machine),
      addin_(addin),
      out_(out),
      err_(err),
      boxesShown_(machine.ui.MsgBoxes().size()),
      files_(machine.files, machine.codePage, [this](std::u16string_view path) { return AddinPath(path); }),
      verbs_(*this, boxesShown_) {}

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
  // Word's message loop runs on once its start is complete: what the add-in posted is handled.
  ResumeNext([&] { m_.ui.clock().DoEvents(); });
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
      if (RestartsWord(tokens)) return kRestartWord;
      if (!RunLine(tokens)) status = 1;
      m_.sys.processes().RunUntilIdle();
      ReportNewBoxes();
      lineErrors_.Flush(lineNo, err_);
      if (status == 1) return 1;
    } catch (const ScriptError& e) {
      ReportNewBoxes();
      lineErrors_.Flush(lineNo, err_);
      err_ << "line " << lineNo << ": " << e.what() << "\n";
      return 2;
    } catch (const PlatformError& e) {
      ReportNewBoxes();
      lineErrors_.Flush(lineNo, err_);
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
  if (const auto result = verbs_.Run(t)) return *result;
  Fail("unknown action: " + U8(t[0]));
}

void SimSession::TypeCharacter(char16_t c) {
  if (c == u'\n') c = u'\r';
  // Characters go where the keyboard focus is: a window of the add-in, or else Word's text. For
  // Word they come as input does, a key the low-level hooks see first (play mode takes them), as
  // a character sent as input comes on Windows: the packet key with the character for its scan
  // code, down and up.
  if (m_.ui.FromHandle(m_.ui.Focus()) != nullptr) {
    m_.ui.TypeText(std::u16string(1, c));
  } else {
    ui::KeyboardHookRecord key;
    key.vkCode = kPacketKey;
    key.scanCode = c;
    key.flags = kInjectedKey;
    key.time = static_cast<uint32_t>(m_.ui.Now());
    const bool taken = m_.ui.FeedKeyboardHook(ui::msg::kKeyDown, key);
    if (!taken) m_.word.Selection()->TypeText(std::u16string(1, c));
    key.flags = kInjectedKey | kKeyReleased;
    m_.ui.FeedKeyboardHook(ui::msg::kKeyUp, key);
  }
  m_.ui.Advance(50);
}

void SimSession::PressKey(const ScriptKey& key) {
  const auto [vk, shift] = key;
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

void SimSession::AnswerNextBox(int32_t button) { m_.ui.QueueMsgBoxAnswer(button); }
void SimSession::AnswerNextInput(const std::u16string& text) { m_.ui.QueueInputBoxAnswer(text); }
void SimSession::AnswerNextFile(const std::optional<std::u16string>& path) {
  m_.sys.fileDialogs().QueueAnswer(path);
}
void SimSession::AnswerNextMenu(const std::u16string& item) { m_.ui.QueuePopupChoice(item); }
void SimSession::AnswerNextLabelEdit(const std::u16string& text) { m_.ui.QueueLabelEdit(text); }
ui::PixelPoint SimSession::WordOrigin() { return m_.ui.input().ClientToScreen(m_.wordHwnd, {0, 0}); }

std::u16string SimSession::CanvasDrawing(std::u16string_view window) {
  ui::Form* form = m_.ui.FindForm(window);
  if (!form || !form->IsLoaded()) throw ScriptError("no open window " + ToUtf8(window));
  if (auto drawing = ui::CanvasDrawingOf(*form)) return *drawing;
  throw ScriptError(ToUtf8(window) + " has no drawing canvas");
}

std::vector<std::u16string> SimSession::BoxesShown() {
  std::vector<std::u16string> prompts;
  for (const auto& box : m_.ui.MsgBoxes()) prompts.push_back(box.prompt);
  return prompts;
}
void SimSession::SetText(std::u16string_view control, const std::u16string& text) {
  ui::Window& window = ResolveControl(control);
  if (auto* f = dynamic_cast<ui::TextField*>(&window))
    f->SetText(text);
  else if (auto* r = dynamic_cast<ui::RichTextBox*>(&window))
    r->SetText(text);
  else
    Fail("not a text box: " + U8(control));
}

bool SimSession::WindowOpen(std::u16string_view window) {
  const platform::ui::Form* form = m_.ui.FindForm(window);
  return form && form->IsLoaded() && form->Visible();
}
void SimSession::AnswerWeb(const std::u16string& url, const std::optional<std::string>& body) {
  if (body)
    m_.sys.http().Answer(url, platform::sys::HttpResponse{200, *body});
  else
    m_.sys.http().Answer(url, std::nullopt);
}
void SimSession::Wait(int32_t ms) { m_.ui.Advance(ms); }
void SimSession::Settle() { m_.ui.DoEvents(); }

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
  // The page's text as Word lays out its text column, with a quarter inch of white round it.
  const auto doc = m_.word.SimActiveDocument();
  const double column =
      (word::PageLayout::kPageWidth - 2 * word::PageLayout::kMarginLeft) / 72.0 * m_.ui.Dpi();
  const platform::Image image =
      DrawPagePicture(doc->ToRichText(), m_.canvas, static_cast<int32_t>(column), m_.ui.Dpi() / 4);
  m_.files.WriteBytes(OutPath(file), m_.canvas.EncodePng(image));
}

}  // namespace tarnwick::sim
