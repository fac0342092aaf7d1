#pragma once
#include "platform/ui/Window.h"

namespace tarnwick::platform::ui {

// The rich-text box control: formatted text, read and written as RTF, with a selection whose
// formatting can be read and set. WM_COPY and WM_PASTE sent to it copy the selection to the
// clipboard and paste the clipboard's rich text (or plain text) over the selection.
class RichTextBox : public Window {
 public:
  Event<> Change;

  virtual std::u16string Text() const = 0;
  virtual void SetText(std::u16string_view text) = 0;
  // The whole content as RTF; setting text that is not RTF sets it as plain text.
  virtual std::string TextRTF() const = 0;
  virtual void SetTextRTF(std::string_view rtf) = 0;

  virtual int32_t SelStart() const = 0;
  virtual void SetSelStart(int32_t v) = 0;
  virtual int32_t SelLength() const = 0;
  virtual void SetSelLength(int32_t v) = 0;
  virtual std::u16string SelText() const = 0;
  virtual void SetSelText(std::u16string_view text) = 0;
  virtual std::string SelRTF() const = 0;

  // Formatting of the selection: a value shared by every selected character, or nullopt when
  // they differ. Setting applies to the selection (or to what is typed next at the caret).
  // SelCharOffset is in twips, positive raised.
  virtual std::optional<int32_t> SelCharOffset() const = 0;
  virtual void SetSelCharOffset(int32_t twips) = 0;
  virtual std::optional<double> SelFontSize() const = 0;
  virtual void SetSelFontSize(double points) = 0;
  virtual std::optional<std::u16string> SelFontName() const = 0;
  virtual void SetSelFontName(std::u16string_view name) = 0;
  virtual std::optional<bool> SelBold() const = 0;
  virtual void SetSelBold(bool v) = 0;
  virtual std::optional<ColorRef> SelColor() const = 0;
  virtual void SetSelColor(ColorRef c) = 0;

  virtual void SetLocked(bool v) = 0;
  virtual void SetHasBorder(bool v) = 0;
  virtual void SetScrollBars(bool v) = 0;
};

}  // namespace tarnwick::platform::ui
