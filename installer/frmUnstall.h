#pragma once
// The uninstall program's window: a panel with the banner and three buttons, "重新安装"
// (register again), "删除" (remove everything) and "退出". The program's logic (`clsUnstall`)
// outlives the window; the window calls it from its buttons and, when it unloads, lets it start
// the batch file that deletes the program after a removal.
#include <memory>
#include <string>

#include "controls/ControlEnv.h"
#include "controls/ucContainer.h"
#include "controls/ucXPBtn.h"
#include "installer/clsUnstall.h"
#include "platform/files.h"
#include "platform/forms/FormDescription.h"
#include "platform/ui/Event.h"
#include "platform/ui/Form.h"

namespace tarnwick {

class frmUnstall {
 public:
  static constexpr std::u16string_view kFormName = u"frmUnstall";
  // A message the window posts to itself to unload once the button's click is over.
  static constexpr uint32_t kUnloadMessage = 0x0400 + 1;

  // The window over the program's logic. The form is the window system's and may be loaded
  // again by a later run: this object handles its events from Show to its unloading only.
  frmUnstall(clsUnstall& logic, controls::ControlEnv env, const platform::FileSystem& files);
  ~frmUnstall();
  frmUnstall(const frmUnstall&) = delete;
  frmUnstall& operator=(const frmUnstall&) = delete;

  // Loads the window and shows it; PlatformError while another run's window is open.
  void Show();
  bool IsLoaded() const { return loaded_; }
  platform::ui::Form& form() { return form_; }

  void btnSetup_Click();
  void btnDel_Click();
  void btnQuit_Click();

  // The controls while the window is loaded (null otherwise).
  controls::ucXPBtn* btnSetup() const { return btnSetup_.get(); }
  controls::ucXPBtn* btnDel() const { return btnDel_.get(); }
  controls::ucXPBtn* btnQuit() const { return btnQuit_.get(); }
  controls::ucContainer* ucContainer1() const { return ucContainer1_.get(); }

 private:
  void Form_Load();
  void Form_QueryUnload(int16_t& cancel);
  void Form_Unload();
  // The objects of the described panel and buttons, made on their placed frames.
  void MakeControl(platform::ui::UserControl& frame, const forms::ControlDescription& d);
  std::unique_ptr<controls::ucXPBtn> MakeButton(platform::ui::UserControl& frame,
                                                const std::u16string& caption, platform::ColorRef foreColor,
                                                platform::Picture picture, void (frmUnstall::*onClick)());
  // Unloads after the event that asked for it has run to its end: the buttons that raised it
  // must not go while their own handlers still run.
  void PostUnload();
  void SetButtonsEnabled(bool enabled);

  clsUnstall& logic_;
  controls::ControlEnv env_;
  const platform::FileSystem& files_;
  platform::ui::Form& form_;
  std::unique_ptr<controls::ucContainer> ucContainer1_;
  std::unique_ptr<controls::ucXPBtn> btnSetup_, btnDel_, btnQuit_;
  int32_t previousProc_ = 0;
  bool loaded_ = false;
  // The form's events and the controls' events, for one loading.
  platform::ui::Subscriptions loadSubs_;
  platform::ui::Subscriptions formSubs_;
};

}  // namespace tarnwick
