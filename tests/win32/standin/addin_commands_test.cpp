// The document commands on Windows, end to end: the shipped Tarnwick.dll beside this program
// (run from the add-in folder), created through its class factory, connected to the stand-in for
// Word and driven through the ribbon's callbacks by name, against the same add-in connected to the
// simulated Word directly. After each command both documents are the same, formatting included.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/text.h"
#include "host/Connect.h"
#include "host/Registration.h"
#include "platform/sim/SimClipboard.h"
#include "platform/sim/word/SimWordApp.h"
#include "platform/win32/Win32Machine.h"
#include "platform/win32/WinText.h"
#include "platform/win32/com/Dispatch.h"
#include "platform/win32/com/OfficeAddinInterfaces.h"
#include "tests/win32/MessageBoxWatcher.h"
#include "tests/win32/standin/WordStandIn.h"

namespace tarnwick {
namespace {

namespace pw = platform::word;
namespace office = platform::office;
using sim::word::SimWordApp;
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

// A lesson's paragraph as a teacher pastes it: formulas with counts and charges, a soft return,
// blank lines.
constexpr char16_t kLesson[] =
    u"2H2+O2=2H2O\v氢气在氧气中燃烧\r\r\rCu2+ 与 SO42- 形成 CuSO4，Fe3O4 中铁为 +2 和 +3 "
    u"价\r\r重点：质量守恒\r";

class AddinCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    for (auto* word : {&direct_, &adapted_}) {
      word->sim->Documents()->Add();
      word->sim->Selection()->TypeText(kLesson);
    }
    // The add-in as Word loads it: the library's class factory.
    wchar_t exe[MAX_PATH];
    GetModuleFileNameW(nullptr, exe, MAX_PATH);
    std::wstring dll = exe;
    dll = dll.substr(0, dll.find_last_of(L'\\') + 1) + L"Tarnwick.dll";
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
  void TearDown() override {
    if (addin_) {
      addin_->OnDisconnection(office::ext_dm_HostShutdown, nullptr);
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

  // Runs a ribbon button's command on both and returns both documents.
  std::pair<std::u16string, std::u16string> Press(const std::u16string& command) {
    RibbonControl control(command);
    Var arg = Var::Object(&control);
    IDispatch* dispatch = nullptr;
    addin_->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&dispatch));
    win32::CallByName(dispatch, u"GetFunc", {arg}, DISPATCH_METHOD);
    dispatch->Release();
    struct Control final : office::IRibbonControl {
      explicit Control(std::u16string i) : id(std::move(i)) {}
      std::u16string Id() const override { return id; }
      std::u16string Tag() const override { return u""; }
      std::u16string id;
    } plain(command);
    direct_.addin->Invoke(u"GetFunc", {office::Variant(static_cast<office::IRibbonControl*>(&plain))});
    // The text dump with the HTML, which shows what the dump leaves out (emphasis dots).
    const auto state = [](SimWordApp& word) {
      const auto doc = word.SimActiveDocument();
      return doc->TextDump() + FromUtf8(doc->ToHtml());
    };
    return {state(*direct_.sim), state(*adapted_.sim)};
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

}  // namespace
}  // namespace tarnwick
