#pragma once
// The rich-text box on the system's rich-edit control. The control is the node's own native
// window (a child of its container), so focus, the caret, the selection's highlight, the input
// method and the clipboard are the system's; the window manager puts a procedure in front of the
// control's that raises the forms engine's events first and lets through to the control what
// their handlers did not take.
//
// Positions are the box's as the add-in counts them on every platform: a paragraph ends in CR LF,
// two characters, where the control keeps a lone CR. RTF read from the box is the control's
// content read with the project's RTF reader and written with its writer, so a label stored from
// this box holds the same bytes as one stored from the other platform's.
#include <functional>
#include <optional>
#include <string>

#include "platform/forms/FormsForm.h"
#include "platform/forms/FormsWindow.h"
#include "platform/ui/RichTextBox.h"
#include "platform/win32/WinApi.h"
// After the Windows headers, which it needs.
#include <richedit.h>

#include "platform/win32/Win32CodePage.h"

namespace tarnwick::richtext {
class RichText;
}

namespace tarnwick::win32 {

class Win32RichTextBox final : public forms::FormsWindow<platform::ui::RichTextBox> {
 public:
  // `controlClass` is the window class of the rich-edit library the window manager loaded.
  Win32RichTextBox(forms::FormsEngine& engine, forms::FormsForm* form, std::u16string name, int32_t index,
                   const wchar_t* controlClass);
  ~Win32RichTextBox() override;

  // The control's window, a child of `container`, with what was set before it existed; null (and
  // the system's error) when it cannot be made.
  HWND CreateControl(HWND container, const platform::ui::PixelRect& place, bool shown, HINSTANCE module);
  // Before the engine sees a message of the control: forget what the last one let through.
  void BeginMessage();
  // After the engine has seen it: the wParam the control gets, none when a handler took it.
  std::optional<WPARAM> LetThrough(UINT message, WPARAM wParam) const;
  // The control says its text changed (EN_CHANGE): Change, unless the box is changing it itself.
  void ControlChanged();

  bool CanTakeFocus() const override { return true; }
  void OnKeyDown(int32_t vk, int16_t shift) override;
  void OnChar(char16_t ch) override;
  void Paint(platform::Surface& target, int32_t x, int32_t y) override;
  platform::ui::PixelRect NonClient() const override;
  void SetFont(const platform::Font& f) override;
  void SetBackColor(platform::ColorRef c) override;

  std::u16string Text() const override;
  void SetText(std::u16string_view text) override;
  std::string TextRTF() const override;
  void SetTextRTF(std::string_view rtf) override;
  int32_t SelStart() const override;
  void SetSelStart(int32_t v) override;
  int32_t SelLength() const override;
  void SetSelLength(int32_t v) override;
  std::u16string SelText() const override;
  void SetSelText(std::u16string_view text) override;
  std::string SelRTF() const override;
  std::optional<int32_t> SelCharOffset() const override;
  void SetSelCharOffset(int32_t twips) override;
  std::optional<double> SelFontSize() const override;
  void SetSelFontSize(double points) override;
  std::optional<std::u16string> SelFontName() const override;
  void SetSelFontName(std::u16string_view name) override;
  std::optional<bool> SelBold() const override;
  void SetSelBold(bool v) override;
  std::optional<platform::ColorRef> SelColor() const override;
  void SetSelColor(platform::ColorRef c) override;
  void SetLocked(bool v) override;
  void SetHasBorder(bool v) override;
  void SetScrollBars(bool v) override;

 private:
  HWND Control() const;
  // The control's text with its lone CRs, and the box's positions of the control's.
  std::u16string ControlText() const;
  int32_t ToBox(const std::u16string& controlText, int32_t at) const;
  int32_t ToControl(const std::u16string& controlText, int32_t at) const;
  void SelectControl(int32_t start, int32_t end) const;
  // Each character's format in [from, to) of the control, read through the selection, which is
  // then put back with the format the caret types with.
  void EachFormat(int32_t from, int32_t to,
                  const std::function<void(int32_t, const CHARFORMAT2W&)>& visit) const;
  // The content (or the selection) as the control streams it out, read by the project's reader,
  // each character's format as the control keeps it (the control's RTF rounds sizes and offsets
  // to half points).
  richtext::RichText Read(bool selection) const;
  // Streams RTF in over everything or over the selection; false when the control refused it.
  bool StreamIn(std::string_view rtf, bool selection);
  // After RTF streamed in at `from`: the offsets, scripts and faces the reader read, where the
  // control (some versions) drops \up and \dn, or reads a face name in the wrong code page.
  void KeepFormats(const richtext::RichText& read, int32_t from);
  std::string StreamOut(bool selection) const;
  // The control's text is `text`, give or take the control's own last paragraph mark.
  bool HoldsText(std::u16string_view text) const;
  void Changed();

  const wchar_t* controlClass_;
  Win32CodePage codePage_;
  mutable int32_t quiet_ = 0;  // the box itself is changing the control: no Change from it
  // The control keeps one face a character; the East Asian one of the RTF last set in is the
  // whole content's, as typed text takes its neighbour's.
  std::u16string farEastFont_;
  std::optional<WPARAM> passKey_;
  std::optional<WPARAM> passChar_;
  bool locked_ = false;
  bool border_ = true;
  bool scrollBars_ = false;
};

}  // namespace tarnwick::win32
