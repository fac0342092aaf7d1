/*
 * Runs the update check. A click starts one fetch of the update page, a timer polls it, and Finish
 * pulls a version out of the page text with a chain of regular expressions. That version is
 * compared as a float with kVersion. request_ holds the only fetch in flight and is reset when the
 * fetch is done or on unload, which lets the next check start. A newer version enables the
 * download button and, on OK, opens the page through the shell.
 */
#include "commands/frmUpdate.h"

#include "base/error.h"
#include "base/text.h"
#include "controls/ControlBitmaps.h"
#include "services/modDialog.h"

#ifndef TARNWICK_UPDATE_HOST
#define TARNWICK_UPDATE_HOST "update.tarnwick.example"
#endif

TARNWICK_FORM_TEXT(frmUpdate)

namespace tarnwick {

namespace ui = platform::ui;
using platform::Rgb;

std::u16string frmUpdate::PageAddress() {
  return u"http://" + FromUtf8(TARNWICK_UPDATE_HOST) + u"/post/21.html";
}

// Each step narrows the previous result: the body, the body without tags, the part between the
// first pattern's markers, the text between the version markers, and finally the first run of
// digits and dots.
std::u16string frmUpdate::VersionOfPage(clsRegx& regx, std::u16string_view text) {
  std::u16string page(text);
  page = regx.RegxGetInfo2Str(page, u"<body([\\s\\S]+)/body>", true, 0);
  page = regx.RegxRep(page, u"\\<[^\\>]+\\>", u"", true);
  page = regx.RegxGetInfo2Str(page, u"Velmora([\\s\\S]+?)更新列表[\\s\\S]+?[\\n\\r]+", true, 0);
  std::u16string version = regx.RegxGetInfo2Str(page, u"版本([\\s\\S]+?)版", true, 0);
  return regx.RegxGetInfo2Str(version, u"([\\d\\.]+)", true, 0);
}

std::optional<float> frmUpdate::VersionNumber(std::u16string_view v) {
  // Digits with at most one point, as the runtime converts a number; nothing else counts.
  if (v.empty() || v == u".") return std::nullopt;
  int points = 0;
  for (char16_t c : v) {
    if (c == u'.') {
      if (++points > 1) return std::nullopt;
    } else if (c < u'0' || c > u'9') {
      return std::nullopt;
    }
  }
  try {
    return std::stof(ToUtf8(v));
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

void frmUpdate::Open(AddinContext& ctx) {
  if (auto self = LoadToolWindow<frmUpdate>(ctx)) self->form_->Show();
}

std::shared_ptr<frmUpdate> frmUpdate::Current(AddinContext& ctx) {
  return WindowObject<frmUpdate>(ctx, kFormName);
}

void frmUpdate::Form_Load(ui::Form& form) {
  form_ = &form;
  static const forms::FormDescription layout =
      forms::LoadFormDescription(forms::embedded::frmUpdate, controls::DescribedControlTypes());
  forms::SetUpForm(form, layout);
  ToolWindowLoad(ctx_, form);
  controls_ = std::make_unique<WindowControls>(ctx_, form);
  const auto click = [this](void (frmUpdate::*handler)()) -> WindowControls::HostEvent {
    return [this, handler](std::u16string_view event, std::vector<ui::PropValue>&) {
      if (event == u"Click") (this->*handler)();
    };
  };
  controls_->Place(layout, {{u"btnGoDown", click(&frmUpdate::btnGoDown_Click)},
                            {u"btnCheckUpdate", click(&frmUpdate::btnCheckUpdate_Click)},
                            {u"btnQuit", click(&frmUpdate::btnQuit_Click)}});
  // The stored banner is narrower than the window: its last column's colour runs on to the edge.
  const platform::Image& banner = controls::ControlBitmaps::Get().Banner();
  if (!banner.IsEmpty()) {
    // This is the middle pixel of the last column; ARGB 0xFF336699 gives Rgb(0x33, 0x66, 0x99),
    // with the alpha dropped.
    const platform::Argb edge = banner.At(banner.width - 1, banner.height / 2);
    controls_->Get<controls::ucLOGO>(u"ucLOGO1")
        .Picture1()
        .SetBackColor(platform::Rgb((edge >> 16) & 0xFF, (edge >> 8) & 0xFF, edge & 0xFF));
  }
  lblInfo_ = &controls_->Get<ui::Label>(u"lblInfo");
  btnGoDown_ = &controls_->Get<controls::ucXPBtn>(u"btnGoDown");

  tmrFetch_ = &form.AddTimer(u"tmrFetch");
  tmrFetch_->SetInterval(kPollMs);
  // The timer stays off until a fetch is under way.
  tmrFetch_->SetEnabled(false);
  controls_->Keep(tmrFetch_->OnTimer.Subscribe([this] { FetchTick(); }));

  form.SetCaption(form.Caption() + u"-当前版本号：" + std::u16string(kVersion));
}

void frmUpdate::Form_Unload() {
  // A fetch still under way is abandoned, not waited for.
  request_.reset();
  tmrFetch_ = nullptr;
  controls_.reset();
  btnGoDown_ = nullptr;
  lblInfo_ = nullptr;
}

void frmUpdate::btnCheckUpdate_Click() {
  if (request_) return;  // one fetch at a time
  lblInfo_->SetCaption(kMsgConnecting);
  try {
    // A throw from Begin counts as a failed fetch and is reported the same way.
    request_ = ctx_.sys().http().Begin(address_, kTimeoutMs, kMaxPageBytes);
  } catch (const PlatformError&) {
    Finish(std::nullopt);
    return;
  }
  // A fetch that is already done is finished at once; the timer runs only while request_ is still
  // pending.
  FetchTick();
  if (request_) tmrFetch_->SetEnabled(true);
}

void frmUpdate::FetchTick() {
  if (!request_ || !request_->Done()) return;
  tmrFetch_->SetEnabled(false);
  std::optional<std::u16string> page;
  try {
    platform::sys::HttpResponse response = request_->Result();
    // Any status other than 200, or an error reading the result, leaves `page` empty and leads to
    // the fetch-failure message.
    if (response.status == 200) page = FromUtf8(response.body);
  } catch (const PlatformError&) {
  }
  // request_ is reset before Finish, so its dialogs do not block the next check.
  request_.reset();
  Finish(std::move(page));
}

void frmUpdate::Finish(std::optional<std::u16string> page) {
  auto& boxes = ctx_.ui().dialogs();
  if (!page) {
    lblInfo_->SetCaption(kMsgNotDone);
    boxes.MsgBox(kMsgFetchFailed, ui::kMbExclamation, kMsgTitle);
    return;
  }
  std::u16string version;
  if (ctx_.regx) ResumeNext([&] { version = VersionOfPage(*ctx_.regx, *page); });
  const std::optional<float> newest = VersionNumber(version);
  if (!newest) {
    lblInfo_->SetCaption(kMsgNotDone);
    boxes.MsgBox(kMsgNoVersion, ui::kMbExclamation, kMsgTitle);
    return;
  }
  lblInfo_->SetCaption(kMsgDone);
  // Versions are compared as floats: "1.10" reads as 1.1, below "1.9", so it counts as older. An
  // equal version reports no update.
  if (*newest > *VersionNumber(kVersion)) {
    const int32_t answer = boxes.MsgBox(kMsgUpdate, ui::kMbOkCancel | ui::kMbInformation, kMsgTitle);
    // Offered whichever button was pressed.
    if (btnGoDown_) btnGoDown_->SetEnabled(true);
    if (answer == ui::kMbOk) btnGoDown_Click();
  } else {
    boxes.MsgBox(kMsgNoUpdate, ui::kMbInformation, kMsgTitle);
  }
}

void frmUpdate::btnGoDown_Click() {
  ResumeNext([&] {
    // The form's window handle is passed, or 0 once the form is gone; a failure to open the page
    // is ignored.
    ctx_.sys().processes().ShellExecute(form_ ? static_cast<int32_t>(form_->hWnd()) : 0, u"", address_, u"",
                                        u"", platform::sys::kSwShowNormal);
  });
}

void frmUpdate::btnQuit_Click() { UnloadLater(ctx_, *form_); }

}  // namespace tarnwick
