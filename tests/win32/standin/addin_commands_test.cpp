// The document commands on Windows, end to end: the shipped Tarnwick.dll beside this program
// (run from the add-in folder), created through its class factory, connected to the stand-in for
// Word and driven through the ribbon's callbacks by name, against the same add-in connected to the
// simulated Word directly. After each command both documents are the same, formatting included.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "apps/winstandin/WordStandIn.h"
#include "base/text.h"
#include "commands/CommandDescriptor.h"
#include "host/Connect.h"
#include "host/Registration.h"
#include "platform/canvas/PackedDib.h"
#include "platform/sim/SimClipboard.h"
#include "platform/win32/Win32Machine.h"
#include "platform/win32/WinText.h"
#include "platform/win32/com/Dispatch.h"
#include "platform/win32/com/OfficeAddinInterfaces.h"
#include "platform/wordmodel/SimWordApp.h"
#include "tests/support/SimWord.h"
#include "tests/win32/TestWindows.h"

namespace tarnwick {
namespace {

namespace pw = platform::word;
namespace office = platform::office;
using sim::word::SimWordApp;
using tarnwick::testing::Sim;
using win32::Var;

// The ribbon control Word passes to a callback: its Id is the command's name.
class RibbonControl final : public IDispatch {
 public:
  explicit RibbonControl(std::u16string id) : id_(std::move(id)) {}
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override {
    if (!IsEqualIID(riid, IID_IUnknown) && !IsEqualIID(riid, IID_IDispatch))
      return *object = nullptr, E_NOINTERFACE;
    *object = this;
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs_; }
  ULONG STDMETHODCALLTYPE Release() override { return --refs_; }  // owned by the test
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override { return *count = 0, S_OK; }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT, LCID, DISPID* ids) override {
    const std::u16string name = win32::Narrow16(names[0]);
    ids[0] = EqualsNoCase(name, u"Id") ? 1 : EqualsNoCase(name, u"Tag") ? 2 : DISPID_UNKNOWN;
    return ids[0] == DISPID_UNKNOWN ? DISP_E_UNKNOWNNAME : S_OK;
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS*, VARIANT* result, EXCEPINFO*,
                                   UINT*) override {
    Var value = Var::Text(id == 1 ? id_ : u"");
    if (result) VariantCopy(result, value.get());
    return S_OK;
  }

 private:
  std::u16string id_;
  ULONG refs_ = 1;
};

void Pump(DWORD ms) {
  const DWORD end = GetTickCount() + ms;
  while (static_cast<int32_t>(end - GetTickCount()) > 0) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    Sleep(5);
  }
}

// A lesson's paragraph as a teacher pastes it: formulas with counts and charges, a soft return,
// blank lines.
constexpr char16_t kLesson[] =
    u"2H2+O2=2H2O\v氢气在氧气中燃烧\r\r\rCu2+ 与 SO42- 形成 CuSO4，Fe3O4 中铁为 +2 和 +3 "
    u"价\r\r重点：质量守恒\r";

class AddinCommandsTest : public ::testing::Test {
 protected:
  // The Word the add-in connects to: 16.0, or 11.0 (Word 2003) for the command bar.
  virtual std::u16string Version() const { return u"16.0"; }

  void SetUp() override {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    for (auto* word : {&direct_, &adapted_}) {
      word->sim->SetVersion(Version());
      word->sim->Documents()->Add();
      word->sim->Selection()->TypeText(kLesson);
    }
    // The add-in as Word loads it: the library's class factory.
    wchar_t exe[MAX_PATH];
    GetModuleFileNameW(nullptr, exe, MAX_PATH);
    std::wstring dll = exe;
    dll = dll.substr(0, dll.find_last_of(L'\\') + 1) +
          (sizeof(void*) == 8 ? L"Tarnwick64.dll" : L"Tarnwick.dll");
    library_ = LoadLibraryW(dll.c_str());
    ASSERT_NE(library_, nullptr) << "run from the add-in folder";
    using GetClassObject = HRESULT(STDAPICALLTYPE*)(REFCLSID, REFIID, void**);
    auto get = reinterpret_cast<GetClassObject>(
        reinterpret_cast<void*>(GetProcAddress(library_, "DllGetClassObject")));
    ASSERT_NE(get, nullptr);
    CLSID clsid{};
    CLSIDFromString(win32::Wide(kConnectClsid).c_str(), &clsid);
    IClassFactory* factory = nullptr;
    ASSERT_EQ(get(clsid, IID_IClassFactory, reinterpret_cast<void**>(&factory)), S_OK);
    ASSERT_EQ(
        factory->CreateInstance(nullptr, win32::kIID_IDTExtensibility2, reinterpret_cast<void**>(&addin_)),
        S_OK);
    factory->Release();
    standIn_ = standin::CreateApplication(adapted_.sim);
    ASSERT_EQ(addin_->OnConnection(standIn_, office::ext_cm_Startup, nullptr, nullptr), S_OK);
    direct_.addin = std::make_unique<Connect>(machine_.machine());
    direct_.addin->OnConnection(*direct_.sim, office::ext_cm_Startup);
  }
  void Disconnect() {
    if (addin_) addin_->OnDisconnection(office::ext_dm_HostShutdown, nullptr);
  }
  void TearDown() override {
    if (addin_) {
      Disconnect();
      addin_->Release();
    }
    if (direct_.addin) direct_.addin->OnDisconnection(office::ext_dm_HostShutdown);
    direct_.addin.reset();
    // Word holds nothing of the add-in, and the add-in nothing of Word, once it is disconnected.
    if (standIn_) {
      EXPECT_EQ(standin::AdvisedSinks(), 0);
      standIn_->Release();
    }
    CoUninitialize();
  }

  // Runs a ribbon button's command on both and returns both documents. `callback` is GetFunc
  // for a button, getFuncForBtn for a toggle (which Word calls with the new state).
  std::pair<std::u16string, std::u16string> Press(const std::u16string& command,
                                                  const std::u16string& callback = u"GetFunc") {
    RibbonControl control(command);
    IDispatch* dispatch = nullptr;
    addin_->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&dispatch));
    std::vector<Var> args{Var::Object(&control)};
    if (callback != u"GetFunc") args.push_back(Var::Bool(true));
    win32::CallByName(dispatch, callback, args, DISPATCH_METHOD);
    dispatch->Release();
    PressDirect(command, callback);
    return {State(*direct_.sim), State(*adapted_.sim)};
  }
  // The same command of the add-in on the simulated Word directly.
  void PressDirect(const std::u16string& command, const std::u16string& callback = u"GetFunc") {
    struct Control final : office::IRibbonControl {
      explicit Control(std::u16string i) : id(std::move(i)) {}
      std::u16string Id() const override { return id; }
      std::u16string Tag() const override { return u""; }
      std::u16string id;
    } control(command);
    std::vector<office::Variant> args{office::Variant(static_cast<office::IRibbonControl*>(&control))};
    if (callback != u"GetFunc") args.emplace_back(true);
    direct_.addin->Invoke(callback, args);
  }

  // The text dump with the HTML, which shows what the dump leaves out (emphasis dots).
  static std::u16string State(SimWordApp& word) {
    const auto doc = word.SimActiveDocument();
    return doc->TextDump() + FromUtf8(doc->ToHtml());
  }

  struct Word {
    Word(platform::FileSystem& files, const platform::CodePage& codePage)
        : sim(std::make_shared<SimWordApp>(files, codePage, clipboard)) {}
    sim::SimClipboard clipboard;
    std::shared_ptr<SimWordApp> sim;
    std::unique_ptr<Connect> addin;
  };

  win32::Win32Machine machine_;
  win32::MessageBoxWatcher watcher_;
  Word direct_{machine_.machine().files, machine_.machine().codePage};
  Word adapted_{machine_.machine().files, machine_.machine().codePage};
  HMODULE library_ = nullptr;
  win32::IDTExtensibility2* addin_ = nullptr;
  IDispatch* standIn_ = nullptr;
};

TEST_F(AddinCommandsTest, DocumentCommandsChangeTheDocumentAsOnTheSimulatedWord) {
  const struct {
    const char16_t* command;
    int32_t start, end;  // the selection before the command
    bool changes;
  } cases[] = {
      {u"AutoScript", 23, 64, true},                              // the formulas of the second paragraph
      {u"set2Sub2", 0, 11, true},                                 // the equation
      {u"set2Sup2", 23, 27, true},                                // Cu2+
      {u"emSymbol", 12, 16, true},                                // 氢气在氧
      {u"playWCTK", 66, 70, true},                                // a blank over 重点：质
      {u"delShiftEnter", 0, 0, true},                             // the soft return
      {u"delBlankLine", 0, 0, true},                              // the empty paragraphs
      {u"clearFormat", 0, 5, true},   {u"shp2Pic", 0, 0, false},  // no shape selected: nothing to do
  };
  std::u16string before = direct_.sim->SimActiveDocument()->TextDump();
  for (const auto& c : cases) {
    direct_.sim->Selection()->SetRange(c.start, c.end);
    adapted_.sim->Selection()->SetRange(c.start, c.end);
    const auto [direct, adapted] = Press(c.command);
    EXPECT_EQ(ToUtf8(adapted), ToUtf8(direct)) << ToUtf8(c.command);
    EXPECT_EQ(direct != before, c.changes) << ToUtf8(c.command);
    before = direct;
  }
}

TEST_F(AddinCommandsTest, HotkeysOnWordsWindowRunTheirCommandAndGoWithTheDisconnection) {
  win32::WordWindow word;
  ASSERT_NE(word.hwnd, nullptr);
  // A hotkey edits the document only while Word is in front.
  ShowWindow(word.hwnd, SW_SHOW);
  SetForegroundWindow(word.hwnd);
  const LONG_PTR own = GetWindowLongPtrW(word.hwnd, GWLP_WNDPROC);
  ASSERT_EQ(addin_->OnStartupComplete(nullptr), S_OK);
  // Word's window is subclassed and F6 is the add-in's now.
  EXPECT_NE(GetWindowLongPtrW(word.hwnd, GWLP_WNDPROC), own);
  EXPECT_FALSE(RegisterHotKey(nullptr, 1, 0, VK_F6));

  // F6 on a selection marks it as a blank, as the ribbon's 挖词填空 does.
  adapted_.sim->Selection()->SetRange(66, 70);
  direct_.sim->Selection()->SetRange(66, 70);
  PostMessageW(word.hwnd, WM_HOTKEY, hotkey::kFillBlank, MAKELPARAM(0, VK_F6));
  Pump(300);
  PressDirect(u"playWCTK");
  const std::u16string marked = State(*direct_.sim);
  EXPECT_NE(marked.find(u"<blank>"), std::u16string::npos);
  EXPECT_EQ(ToUtf8(State(*adapted_.sim)), ToUtf8(marked));

  Disconnect();
  EXPECT_EQ(GetWindowLongPtrW(word.hwnd, GWLP_WNDPROC), own);
  EXPECT_TRUE(RegisterHotKey(nullptr, 1, 0, VK_F6));
  UnregisterHotKey(nullptr, 1);
}

TEST_F(AddinCommandsTest, ChemistryInputFormatsWhatIsTypedThroughItsHiddenWatcher) {
  // What a teacher types with 化学输入 on, character by character, as Word's window takes it.
  constexpr char16_t kTyped[] = u"2H2+O2=2H2O Fe3+ CO32- ";
  sim::SimClipboard clipboard;
  SimWordApp plain(machine_.machine().files, machine_.machine().codePage, clipboard);
  plain.Documents()->Add();
  plain.Selection()->TypeText(kLesson);
  for (auto* w : {direct_.sim.get(), adapted_.sim.get(), &plain}) {
    const int32_t end = w->ActiveDocument()->Content()->End() - 1;  // before the last paragraph mark
    w->Selection()->SetRange(end, end);
  }
  Press(u"ChemInputMode", u"getFuncForBtn");
  for (const char16_t* c = kTyped; *c; ++c) {
    for (auto* w : {direct_.sim.get(), adapted_.sim.get()}) w->Selection()->TypeText(std::u16string(1, *c));
    plain.Selection()->TypeText(std::u16string(1, *c));
    Pump(90);  // the watcher's 30 ms timer runs on the message loop
  }
  const std::u16string typed = State(*adapted_.sim);
  EXPECT_EQ(ToUtf8(typed), ToUtf8(State(*direct_.sim)));
  // The mode changed what was typed: counts lowered, charges raised.
  EXPECT_NE(
      ToUtf8(adapted_.sim->SimActiveDocument()->TextDump())
          .find("2H<sub>2</sub>+O<sub>2</sub>=2H<sub>2</sub>O Fe<sup>3+</sup> CO<sub>3</sub><sup>2-</sup> "),
      std::string::npos);
  EXPECT_EQ(plain.SimActiveDocument()->TextDump().find(u"<sub>"), std::u16string::npos);
  Press(u"ChemInputMode", u"getFuncForBtn");  // off again: the watcher goes with its window
}

class AddinCommands2003Test : public AddinCommandsTest {
 protected:
  std::u16string Version() const override { return u"11.0"; }
};

TEST_F(AddinCommands2003Test, TheCommandBarsButtonsClickThroughTheirEvents) {
  auto bar = adapted_.sim->CommandBars()->Item(u"Velmora主菜单");
  pw::CommandBarControlPtr button;
  for (int32_t i = 1; i <= bar->Controls()->Count(); ++i) {
    if (bar->Controls()->Item(i)->Tag() == u"clearFormat") button = bar->Controls()->Item(i);
  }
  ASSERT_NE(button, nullptr);
  for (auto* w : {&direct_, &adapted_}) {
    w->sim->Selection()->SetRange(0, 11);
    w->sim->Selection()->Font()->SetBold(true);
    w->sim->Selection()->SetRange(0, 5);
  }
  button->Execute();  // the user's click, through the button's connection point
  PressDirect(u"clearFormat");
  const std::u16string cleared = State(*direct_.sim);
  EXPECT_EQ(ToUtf8(State(*adapted_.sim)), ToUtf8(cleared));
  EXPECT_EQ(adapted_.sim->SimActiveDocument()->Range(0, 5)->Font()->Bold(), 0);

  // Its picture and mask reached Word as picture objects of the same pixels the add-in gives a
  // Word it calls directly (the stand-in keeps them as DIBs).
  auto directBar = direct_.sim->CommandBars()->Item(u"Velmora主菜单");
  pw::CommandBarControlPtr directButton;
  for (int32_t i = 1; i <= directBar->Controls()->Count(); ++i) {
    if (directBar->Controls()->Item(i)->Tag() == u"clearFormat")
      directButton = directBar->Controls()->Item(i);
  }
  ASSERT_NE(directButton, nullptr);
  const platform::Canvas& canvas = machine_.machine().canvas;
  for (const auto& [given, expected] : {std::pair{Sim(button)->Picture(), Sim(directButton)->Picture()},
                                        std::pair{Sim(button)->Mask(), Sim(directButton)->Mask()}}) {
    ASSERT_TRUE(given && expected);
    const auto pixels = platform::DibToImage(given->png);
    ASSERT_TRUE(pixels);
    EXPECT_EQ(*pixels, canvas.LoadPicture(expected->png).pixels());
  }

  // No template is built before its first need, so the bar went to Normal's customizations and
  // Normal's Saved state was put back: Word asks the teacher to save nothing. (With the template
  // built, the bar goes to its customizations: the simulated Word's connection test shows it.)
  EXPECT_TRUE(adapted_.sim->NormalTemplate()->Saved());
  EXPECT_TRUE(adapted_.sim->addIns().empty());

  // The disconnection deletes the bar and lets go of its buttons' events; Normal stays saved.
  Disconnect();
  EXPECT_THROW(adapted_.sim->CommandBars()->Item(u"Velmora主菜单"), PlatformError);
  EXPECT_EQ(standin::AdvisedSinks(), 0);
  EXPECT_TRUE(adapted_.sim->addIns().empty());
  EXPECT_TRUE(adapted_.sim->NormalTemplate()->Saved());
}

}  // namespace
}  // namespace tarnwick
