// A small stand-in for Word that checks the add-in library through COM alone: it creates the
// add-in by its ProgID, connects it to a minimal Application of its own, reads the ribbon XML
// (written to the file named by the first argument, for comparison with the other build's),
// calls ribbon callbacks by name as Word does, disconnects and releases it. Prints
// "N passed, M failed" and exits with 1 on any failure.
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "base/text.h"
#include "platform/win32/WinApi.h"
#include "platform/win32/WinText.h"
#include "platform/win32/com/Dispatch.h"
#include "platform/win32/com/OfficeAddinInterfaces.h"

// After windows.h, which it needs.
#include <olectl.h>

namespace {

using namespace tarnwick;
using namespace tarnwick::win32;

// Running totals for Check. The last line prints them, and any failure makes the exit code 1.
int passed = 0;
int failed = 0;

void Check(bool ok, const std::string& what) {
  ok ? ++passed : ++failed;
  // Flushing after each line puts every result out before the next step runs.
  std::printf("%s: %s\n", ok ? "ok" : "FAILED", what.c_str());
  std::fflush(stdout);
}

// An object with members by name, answering late-bound calls as Word's objects do.
class ScriptObject final : public IDispatch {
 public:
  using Member = std::function<Var(const std::vector<Var>& args)>;
  // Names are kept lower-cased and matched the same way in GetIDsOfNames, so a member added as
  // "Id" answers to "ID" or "id". A member's DISPID is its position plus one, and when a name is
  // added twice the first one wins.
  void Add(const std::u16string& name, Member member) {
    names_.push_back(LCase(name));
    members_.push_back(std::move(member));
  }
  // The count starts at 1 for the test's own hold, so 1 at the end means every AddRef by the
  // add-in was matched by a Release.
  long refs() const { return refs_; }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override {
    if (!object) return E_POINTER;
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDispatch)) {
      *object = static_cast<IDispatch*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++refs_); }
  // Owned by the test; the count shows whether the add-in let go.
  ULONG STDMETHODCALLTYPE Release() override { return static_cast<ULONG>(--refs_); }
  // No type information is offered, so callers must bind by name through GetIDsOfNames.
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    *count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT, LCID, DISPID* ids) override {
    // Only the first name is looked up; named arguments get no ids.
    const std::u16string name = LCase(Narrow16(names[0]));
    for (size_t i = 0; i < names_.size(); ++i) {
      if (names_[i] == name) {
        ids[0] = static_cast<DISPID>(i + 1);
        return S_OK;
      }
    }
    ids[0] = DISPID_UNKNOWN;
    return DISP_E_UNKNOWNNAME;
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT* result,
                                   EXCEPINFO*, UINT*) override {
    // DISPIDs outside 1..size, DISPID_UNKNOWN among them, answer DISP_E_MEMBERNOTFOUND.
    if (id < 1 || static_cast<size_t>(id) > members_.size()) return DISP_E_MEMBERNOTFOUND;
    std::vector<Var> args;
    // COM passes arguments last-first in rgvarg, so walking down from cArgs restores call order.
    // For Add(x, y), rgvarg[1] holds x and becomes args[0].
    for (UINT i = params->cArgs; i > 0; --i) args.emplace_back(params->rgvarg[i - 1]);
    Var value = members_[static_cast<size_t>(id - 1)](args);
    // The member's value is copied out; when there is no result pointer it is dropped.
    if (result) VariantCopy(result, value.get());
    return S_OK;
  }

 private:
  long refs_ = 1;
  std::vector<std::u16string> names_;
  std::vector<Member> members_;
};

Var Object(IDispatch* object) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_DISPATCH;
  v.pdispVal = object;
  return Var(v);  // copied: AddRef'd
}

// The control Word passes to a callback.
void MakeControl(ScriptObject& control, std::u16string id, std::u16string tag) {
  // Id and Tag answer the values fixed when the control was made, and Context answers an empty
  // value.
  control.Add(u"Id", [id](const std::vector<Var>&) { return Var::Text(id); });
  control.Add(u"Tag", [tag](const std::vector<Var>&) { return Var::Text(tag); });
  control.Add(u"Context", [](const std::vector<Var>&) { return Var(); });
}

// Keeps the trailing backslash, so "C:\a\b.dll" gives "C:\a\". A path with no backslash gives the
// empty string, since npos + 1 wraps to 0.
std::u16string FolderOf(std::u16string path) { return path.substr(0, path.find_last_of(u'\\') + 1); }

}  // namespace

int wmain(int argc, wchar_t** argv) {
  // A missing output path ends the run with code 2, apart from the 1 used for failed checks.
  if (argc < 2) {
    std::printf("usage: tarnwick-com-client RIBBON-XML-OUT\n");
    return 2;
  }
  // The add-in is created in a single-threaded apartment on this thread.
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);

  CLSID clsid{};
  const bool known = SUCCEEDED(CLSIDFromProgID(L"Quillon.Connect", &clsid));
  Check(known, "the ProgID names a class");
  // Without a class nothing more can be tested, so the totals are printed and the comma expression
  // returns 1.
  if (!known) return std::printf("%d passed, %d failed\n", passed, failed), 1;
  wchar_t* server = nullptr;
  {
    HKEY key;
    wchar_t clsidText[64];
    StringFromGUID2(clsid, clsidText, 64);
    std::wstring path = std::wstring(L"CLSID\\") + clsidText + L"\\InprocServer32";
    // The library path is the default value of the class's InprocServer32 key. The buffer is
    // static so that server may still point into it after the block ends.
    static wchar_t buffer[1024];
    // The size is in bytes, as RegQueryValueExW counts it, not in characters.
    DWORD size = sizeof buffer;
    if (RegOpenKeyExW(HKEY_CLASSES_ROOT, path.c_str(), 0, KEY_READ, &key) == ERROR_SUCCESS) {
      if (RegQueryValueExW(key, nullptr, nullptr, nullptr, reinterpret_cast<BYTE*>(buffer), &size) ==
          ERROR_SUCCESS) {
        server = buffer;
      }
      RegCloseKey(key);
    }
  }
  Check(server != nullptr, "the class names its library");
  // If the value cannot be read, the folder is empty and the later file paths are relative.
  const std::u16string addinFolder = FolderOf(Narrow16(server ? server : L""));

  ComRef<IDTExtensibility2> addin;
  const HRESULT created = CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, kIID_IDTExtensibility2,
                                           reinterpret_cast<void**>(addin.out()));
  Check(SUCCEEDED(created) && addin, "the add-in object is created through COM");
  // A failed creation ends the run the same way a missing class does.
  if (!addin) return std::printf("%d passed, %d failed\n", passed, failed), 1;

  // A minimal Word: a version, and add-in templates that record what the add-in does to them.
  std::vector<std::u16string> added, deleted;
  ScriptObject app, addIns, templateAddIn;
  // Word names an add-in by its file and folder; the add-in finds its template by them.
  templateAddIn.Add(u"Name", [](const std::vector<Var>&) { return Var::Text(u"VudiZede.dot"); });
  // Path answers the folder without its trailing backslash.
  templateAddIn.Add(u"Path", [&](const std::vector<Var>&) {
    return Var::Text(addinFolder.substr(0, addinFolder.size() - 1));
  });
  templateAddIn.Add(u"Delete", [&](const std::vector<Var>&) {
    // Delete records the full template path, so the disconnection check can count one removal.
    deleted.push_back(addinFolder + u"VudiZede.dot");
    return Var();
  });
  // Add records its first argument and answers the same template object each time. Count is the
  // number of Add calls, and Item ignores its index.
  addIns.Add(u"Add", [&](const std::vector<Var>& args) {
    added.push_back(args.empty() ? u"" : args[0].AsText());
    return Object(&templateAddIn);
  });
  addIns.Add(u"Item", [&](const std::vector<Var>&) { return Object(&templateAddIn); });
  addIns.Add(u"Count", [&](const std::vector<Var>&) { return Var::Int(static_cast<int32_t>(added.size())); });
  app.Add(u"Version", [](const std::vector<Var>&) { return Var::Text(u"16.0"); });
  app.Add(u"AddIns", [&](const std::vector<Var>&) { return Object(&addIns); });

  // A template that Word built earlier (a compound file, as Word writes them): the connection
  // adds it; it builds none itself.
  const std::wstring built = Wide(addinFolder + u"VudiZede.dot");
  {
    // The file holds only the eight bytes written here. It is deleted straight after OnConnection,
    // so it exists only for the connection step.
    FILE* f = _wfopen(built.c_str(), L"wb");
    Check(f != nullptr, "a built template can be put beside the library");
    if (f) {
      std::fwrite("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 1, 8, f);
      std::fclose(f);
    }
  }
  // The test's Application goes in as the first argument with connect mode 0; the other arguments
  // are empty.
  Check(addin->OnConnection(&app, 0, nullptr, nullptr) == S_OK, "OnConnection succeeds");
  DeleteFileW(built.c_str());
  Check(added.size() == 1 && added[0] == addinFolder + u"VudiZede.dot",
        "the connection adds the template beside the library: " + ToUtf8(added.empty() ? u"" : added[0]));
  const std::wstring config = Wide(addinFolder + u"Config.XML");
  Check(GetFileAttributesW(config.c_str()) != INVALID_FILE_ATTRIBUTES,
        "the connection creates Config.XML beside the library");

  ComRef<IRibbonExtensibility> ribbon;
  Check(SUCCEEDED(addin->QueryInterface(kIID_IRibbonExtensibility, reinterpret_cast<void**>(ribbon.out()))),
        "the object offers the ribbon interface");
  BSTR xml = nullptr;
  // Both strings are freed here: the ribbon id after the call, the answer after its text is copied
  // out.
  BSTR ribbonId = SysAllocString(L"Microsoft.Word.Document");
  Check(ribbon && ribbon->GetCustomUI(ribbonId, &xml) == S_OK && xml, "GetCustomUI answers");
  SysFreeString(ribbonId);
  // The copy uses SysStringLen, so the text is not cut at the first null character.
  const std::u16string xmlText =
      xml ? std::u16string(reinterpret_cast<const char16_t*>(xml), SysStringLen(xml)) : u"";
  SysFreeString(xml);
  Check(xmlText.find(u"<customUI") != std::u16string::npos, "the custom UI is ribbon XML");
  // The XML is saved as UTF-8. If the file cannot be opened, nothing is written and no check
  // fails.
  if (FILE* out = _wfopen(argv[1], L"wb")) {
    const std::string bytes = ToUtf8(xmlText);
    fwrite(bytes.data(), 1, bytes.size(), out);
    fclose(out);
  }

  // The callbacks by name, in whatever case the XML spells them.
  IDispatch* dispatch = addin.get();
  ScriptObject chemInput, clearFormat, ribbonUI;
  // chemInput serves getPressed and getImage, and clearFormat's id picks the command that GetFunc
  // runs.
  MakeControl(chemInput, u"ChemInputMode", u"2000");
  MakeControl(clearFormat, u"clearFormat", u"2003");
  ribbonUI.Add(u"Invalidate", [](const std::vector<Var>&) { return Var(); });
  ribbonUI.Add(u"InvalidateControl", [](const std::vector<Var>&) { return Var(); });
  try {
    // onLoad comes first, so the add-in holds the ribbon object that the later callbacks may
    // invalidate.
    CallByName(dispatch, u"rxIRibbonUI_onLoad", {Object(&ribbonUI)}, DISPATCH_METHOD);
    Check(true, "rxIRibbonUI_onLoad takes the ribbon");
    const Var pressed = CallByName(dispatch, u"GETPRESSED", {Object(&chemInput)}, DISPATCH_METHOD);
    Check(pressed.ref().vt == VT_BOOL && pressed.ref().boolVal == VARIANT_FALSE,
          "getPressed, called as GETPRESSED, answers false for chemistry input before it is on");
    CallByName(dispatch, u"getfunc", {Object(&clearFormat)}, DISPATCH_METHOD);
    Check(true, "GetFunc, called as getfunc, runs a command by the control's id");
    const Var image = CallByName(dispatch, u"getImage", {Object(&chemInput)}, DISPATCH_METHOD);
    // The control's tag names the add-in's bitmap; Office shows a picture object of it.
    ComRef<IPicture> picture;
    SHORT type = PICTYPE_NONE;
    OLE_XSIZE_HIMETRIC width = 0;
    // Type and width stay PICTYPE_NONE and 0 unless the answer is an object offering IPicture, so
    // any other answer fails the check.
    if (image.ref().vt == VT_DISPATCH && image.ref().pdispVal &&
        SUCCEEDED(
            image.ref().pdispVal->QueryInterface(IID_IPicture, reinterpret_cast<void**>(picture.out())))) {
      picture->get_Type(&type);
      picture->get_Width(&width);
    }
    Check(type == PICTYPE_BITMAP && width > 0,
          "getImage answers a bitmap picture object of the control's bitmap");
  } catch (const std::exception& e) {
    // A throw from any callback skips the remaining callback checks and records a single failure.
    Check(false, std::string("a ribbon callback failed: ") + e.what());
  }
  bool unknown = false;
  // Only a thrown error counts as refused; a call that returns leaves unknown false.
  try {
    CallByName(dispatch, u"NoSuchCallback", {Object(&chemInput)}, DISPATCH_METHOD);
  } catch (const std::exception&) {
    unknown = true;
  }
  Check(unknown, "a name that is no callback is refused");

  // Disconnection runs before any release, so the template's Delete and the add-in's hold on app
  // can be checked.
  Check(addin->OnDisconnection(1, nullptr) == S_OK, "OnDisconnection succeeds");
  Check(deleted.size() == 1, "the disconnection removes the template from Word's add-ins");
  Check(app.refs() == 1,
        "the add-in released Word's Application (references left: " + std::to_string(app.refs() - 1) + ")");
  // Releasing both interfaces lets the object go before the controls' counts are read.
  ribbon.Reset();
  addin.Reset();
  Check(chemInput.refs() == 1 && clearFormat.refs() == 1, "the add-in kept no control");
  // Unloads libraries no longer in use before COM is shut down on this thread.
  CoFreeUnusedLibrariesEx(0, 0);
  CoUninitialize();
  std::printf("%d passed, %d failed\n", passed, failed);
  return failed == 0 ? 0 : 1;
}
