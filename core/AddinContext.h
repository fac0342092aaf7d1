#pragma once
// The add-in's shared state: the one object that `Connect` owns and hands to every command,
// window and helper. It replaces the add-in's global variables, so several add-ins can run side
// by side in one process (as the tests do).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "base/error.h"
#include "core/Action.h"
#include "platform/Machine.h"
#include "platform/office/Office.h"
#include "services/EquationStoreCache.h"
#include "services/clsRegx.h"
#include "services/clsXML.h"

namespace tarnwick {

class clsHOOK;

// A dialog of the structure editor as the host reaches it: made visible, then given a drawing.
class DrawingDialog {
 public:
  virtual ~DrawingDialog() = default;
  // Visible = True: creates and loads the single instance when needed, shows it modeless.
  virtual void Show() = 0;
  // CreateObjByString of the dialog's canvas control.
  virtual void CreateObjByString(std::u16string_view sStr) = 0;
  // For a dialog of several modes (frmDrawSymbol): unloads it and shows it in that mode.
  virtual void ShowMode(int32_t mode) {
    static_cast<void>(mode);
    Show();
  }
};

// Windows of later parts of the add-in that the host calls into. Each stays empty until the part
// that owns the window fills it in; an empty link does nothing.
struct AddinWindows {
  // frmChemDrawer, frmProc, frmDrawSymbol by form name; null when not available.
  std::function<DrawingDialog*(std::u16string_view formName)> drawingDialog;
  // The instant search window: RichTextBox1_MouseUP then RichTextBox1_DblClick on result `index`.
  std::function<void(int16_t index)> searchPickResult;
  // frmWord2PPT.Visible = True.
  std::function<void()> showPlayMode;
  // The picture gallery frmImgCont, shown.
  std::function<void()> showGallery;
};

class AddinContext {
 public:
  explicit AddinContext(platform::Machine& m)
      : machine(m), chemInputMode(actions.Get(u"ChemInputMode")), searchEqNow(actions.Get(u"SearchEqNow")) {}
  AddinContext(const AddinContext&) = delete;
  AddinContext& operator=(const AddinContext&) = delete;

  platform::Machine& machine;

  // ---- set at connection, released at disconnection
  platform::word::Application* wdApp = nullptr;
  std::unique_ptr<clsRegx> regx;
  std::unique_ptr<clsXML> xmlConfig;
  // ---- set at connection, kept until the library is unloaded
  float twipsPerPixelX = 0;
  float twipsPerPixelY = 0;
  // The add-in folder, ending in exactly one backslash.
  std::u16string sAppPath;
  // The ribbon, from its onLoad callback (Word 2007 and later); null under Word 2003.
  platform::office::IRibbonUI* ribbonUI = nullptr;

  // ---- the user's actions; the host binds each command's to it and shows the toggles
  ActionSet actions;
  // The two toggles, checked while their mode is on. Each is written only by its mode's window.
  Action& chemInputMode;  // chemistry input on
  Action& searchEqNow;    // instant search window open

  // ---- mode flags
  bool toldLibraryMissing = false;      // the missing equation library has been reported this session
  int32_t configBreakTold = 0;          // the last break of Config.XML said (its store's breaks())
  bool toldLibraryUnreachable = false;  // the configured library's absence has been reported
  bool galleryIndexChecked = false;     // the gallery's index has been checked for shared IDs

  // The equation library as the search last indexed it.
  EquationStoreCache equations;

  // ---- drawing globals, written by the structure editor's canvas
  int32_t lScreenDpi = 0;
  std::u16string sDrawFontName;

  // The one live low-level hook object; the hook procedures reach it through here.
  std::shared_ptr<clsHOOK> hookObj;

  AddinWindows windows;
  // Makes sure the add-in template with its AutoText entries is loaded in Word, having Word build
  // it on first need; false when it is not (the user has been told why). Empty: nothing to do.
  std::function<bool()> ensureTemplate;
  // The object behind each loaded tool window, by form name; a window drops its own at unload.
  std::map<std::u16string, std::shared_ptr<void>, std::less<>> windowObjects;

  // ---- shortcuts to the machine
  platform::ui::WindowSystem& ui() const { return machine.ui; }
  platform::sys::System& sys() const { return machine.sys; }
  platform::FileSystem& files() const { return machine.files; }
  const platform::CodePage& codePage() const { return machine.codePage; }
  platform::Canvas& canvas() const { return machine.canvas; }

  // Word as the add-in holds it: fails as an unset object would outside connection.
  platform::word::Application& App() const {
    if (!wdApp) throw PlatformError(kErrObjectNotSet, "Word is not connected");
    return *wdApp;
  }
};

}  // namespace tarnwick
