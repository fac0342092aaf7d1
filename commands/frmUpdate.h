#pragma once
// The update check: fetches the maker's update page, reads the newest version out of its text and
// compares it with this version. The fetch runs beside Word's thread and is watched by a timer,
// so Word goes on answering while it is under way; it gives up after a few seconds or a page too
// large to be the update page.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "commands/ToolWindow.h"
#include "controls/ucLOGO.h"
#include "controls/ucXPBtn.h"
#include "core/AddinContext.h"
#include "platform/sys/Http.h"
#include "platform/ui/Form.h"

namespace tarnwick {

class frmUpdate : public std::enable_shared_from_this<frmUpdate> {
 public:
  static constexpr std::u16string_view kFormName = u"frmUpdate";
  static constexpr std::u16string_view kVersion = u"4.0";
  static constexpr int32_t kTimeoutMs = 5000;
  static constexpr size_t kMaxPageBytes = 1 << 20;
  static constexpr int32_t kPollMs = 50;

  static constexpr std::u16string_view kMsgConnecting = u"正在连接网站...";
  static constexpr std::u16string_view kMsgDone = u"升级检测完成！";
  static constexpr std::u16string_view kMsgUpdate = u"当前软件有更新，是否进入更新地址更新？";
  static constexpr std::u16string_view kMsgNoUpdate = u"软件无更新！";
  // When no version could be read: the fetch failed, or the page is not the update page.
  static constexpr std::u16string_view kMsgNotDone = u"升级检测未能完成！";
  static constexpr std::u16string_view kMsgFetchFailed = u"无法连接升级网站，升级检测未能完成，请稍后再试！";
  static constexpr std::u16string_view kMsgNoVersion = u"升级页面中没有找到版本号，升级检测未能完成！";

  // The update page: the build's update host and the page's path.
  static std::u16string PageAddress();
  // The newest version the page's text names ("" when the page lacks one of the marks).
  static std::u16string VersionOfPage(clsRegx& regx, std::u16string_view page);
  // The version as a number, nullopt when it is none (empty, or two points as in 4.0.1).
  static std::optional<float> VersionNumber(std::u16string_view version);

  explicit frmUpdate(AddinContext& ctx) : ctx_(ctx), address_(PageAddress()) {}

  // The command `update`: shows the window modeless, loading it when needed.
  static void Open(AddinContext& ctx);
  static std::shared_ptr<frmUpdate> Current(AddinContext& ctx);

  void Form_Load(platform::ui::Form& form);
  void Form_Unload();
  // The subscriptions to the form's Load and Unload, which go with the object.
  platform::ui::Subscriptions formEvents;

  void btnCheckUpdate_Click();
  void btnGoDown_Click();
  void btnQuit_Click();

  // Whether a fetch is under way.
  bool Checking() const { return request_ != nullptr; }
  controls::ucXPBtn& btnGoDown() { return *btnGoDown_; }
  platform::ui::Label& lblInfo() { return *lblInfo_; }
  // Another page address (tests serve the page themselves).
  void SetPageAddress(std::u16string address) { address_ = std::move(address); }

 private:
  void FetchTick();
  void Finish(std::optional<std::u16string> page);

  AddinContext& ctx_;
  std::u16string address_;
  platform::ui::Form* form_ = nullptr;
  std::unique_ptr<WindowControls> controls_;
  platform::ui::Label* lblInfo_ = nullptr;
  platform::ui::Timer* tmrFetch_ = nullptr;
  controls::ucXPBtn* btnGoDown_ = nullptr;
  std::unique_ptr<platform::sys::HttpRequest> request_;
};

}  // namespace tarnwick
