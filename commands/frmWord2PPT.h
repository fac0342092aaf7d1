#pragma once
// Play mode: the document full screen with every fill-in blank hidden, the answers shown one at a
// time from the keyboard. The window itself never shows anything; while it is loaded it holds
// the low-level keyboard hook that takes every key from Word, and when it goes (Esc, Word
// closing, the add-in disconnecting) the answers turn red again and the view is put back as the
// teacher had it. The hook only decides, from the window's own state, whether a key is taken; the
// work on Word is posted to the window and done by the message loop, as Windows drops a
// low-level hook that keeps it waiting (a long document can make a Word call slow).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/AddinContext.h"
#include "core/clsHOOK.h"
#include "platform/ui/Event.h"
#include "platform/ui/Form.h"

namespace tarnwick {

// A blank's place in the document's main text; entry 0, (0, 0), stands for the document's start.
struct BlankSpan {
  int32_t start = 0;
  int32_t end = 0;
  bool operator==(const BlankSpan&) const = default;
};

class frmWord2PPT : public std::enable_shared_from_this<frmWord2PPT> {
 public:
  static constexpr std::u16string_view kFormName = u"frmWord2PPT";
  // Visible = True: starts play mode; while it runs, nothing new starts.
  static void Show(AddinContext& ctx);
  static bool IsLoaded(AddinContext& ctx);

  explicit frmWord2PPT(AddinContext& ctx) : ctx_(ctx) {}

  void tHook_KBHook(int32_t Code, int32_t wParam, intptr_t lParam, int32_t& lRet);

  // Where the blanks are now (they follow edits), entry 0 first.
  std::vector<BlankSpan> blankSpans() const;
  int32_t revealedCount() const { return revealedCount_; }

 private:
  void Form_Load(platform::ui::Form& form);
  void Form_Unload();
  void HandleKey(uint32_t message, uint32_t vk, int32_t& lRet);
  // The posted work of one key: what to do and to which blank (1 to n).
  void PostWork(uintptr_t action, int32_t blank);
  void DoWork(uintptr_t code);
  void RevealAnswer(platform::word::Range& range);
  void HideAnswer(platform::word::Range& range);
  void CaretAt(int32_t pos);
  // Every answer red again; each blank once, whichever way play mode ends.
  void RestoreBlanks();
  void RestoreView();

  AddinContext& ctx_;
  platform::ui::Form* form_ = nullptr;
  platform::word::DocumentPtr doc_;
  std::vector<platform::word::RangePtr> blanks_;  // 1 to n in document order
  int32_t revealedCount_ = 0;  // as the keys taken so far left it; their work may still be posted
  bool ending_ = false;        // Esc taken; the end is posted
  bool posting_ = false;       // the window's message handling is installed
  std::shared_ptr<clsHOOK> tHook_;
  // The view as the teacher had it, put back at the end.
  bool viewSaved_ = false;
  int32_t viewType_ = 0;
  bool fullScreen_ = false;
  bool barSaved_ = false;
  bool barVisible_ = false;
  bool blanksRestored_ = false;
  platform::ui::Subscriptions subs_;
};

}  // namespace tarnwick
