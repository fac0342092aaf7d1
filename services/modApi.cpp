/*
 * Thin helpers over the platform's window, file and Word objects. The Word helpers work on a range
 * taken from the selection, so offsets count within whatever story the selection stands in. The
 * file, template and window helpers run each platform call under ResumeNext, so a failure becomes
 * a false result or a skipped step instead of an error.
 */
#include "services/modApi.h"

#include <optional>

#include "base/error.h"

namespace tarnwick {

namespace pw = platform::word;
namespace ui = platform::ui;

int32_t GetScreenDpi(const platform::sys::Screen& screen) { return screen.DpiX(); }

void DelayMs(ui::Clock& clock, int32_t count) {
  // One sleep per millisecond asked for, so a count of 0 or less returns at once.
  for (int32_t i = 0; i < count; ++i) clock.Sleep(1);
}

ui::WindowHandle GetWordHwnd(const ui::WindowManager& windows) { return windows.FindWindow(u"OpusApp"); }

pw::RangePtr SelectionStoryRange(pw::Application& word, int32_t start, int32_t end) {
  // A range moved by SetRange stays in its own story.
  const pw::RangePtr range = word.Selection()->Range();
  range->SetRange(start, end);
  return range;
}

pw::RangePtr SelectionStory(pw::Application& word) {
  // Measured from the selection's own range: the story may be any section's header or footer, a
  // first page's, a text box or a footnote, none of which the document's sections would name.
  const pw::RangePtr range = word.Selection()->Range();
  range->SetRange(0, range->StoryLength());
  return range;
}

void SetRangeSuperscript(pw::Application& word, int32_t start, int32_t end) {
  const pw::RangePtr range = SelectionStoryRange(word, start, end);
  range->Font()->SetSuperscript(true);
  range->Font()->SetName(u"Times New Roman");
}

std::u16string GetTextBeforeCursor(pw::Application& word, int32_t n) {
  const int32_t e = word.Selection()->End();
  // When fewer than n characters precede the end, the range starts at 0: end 3 with n 5 gives [0,
  // 3), and end 10 with n 4 gives [6, 10).
  return SelectionStoryRange(word, e <= n ? 0 : e - n, e)->Text();
}

bool FileExists(const platform::FileSystem& files, std::u16string_view path) {
  bool exists = false;
  // exists stays false when the query fails, so an error reads as a missing file.
  ResumeNext([&] { exists = files.FileExists(path); });
  return exists;
}

bool AutoTextExists(pw::Application& word, std::u16string_view templateName, std::u16string_view entry) {
  // The result is ResumeNext's: the two Item lookups either run through or fail, and the entry
  // found is not used.
  return ResumeNext([&] { word.Templates()->Item(templateName)->AutoTextEntries()->Item(entry); });
}

void SetFormTransparent(ui::WindowManager& windows, ui::Form& form, int32_t colourKey, int32_t alpha) {
  const ui::WindowHandle hwnd = form.hWnd();
  ResumeNext([&] { windows.SetWindowLong(hwnd, ui::kGwlStyle, windows.GetWindowLong(hwnd, ui::kGwlStyle)); });
  ResumeNext([&] {
    // The OR keeps the window's other extended style bits and only adds layering.
    windows.SetWindowLong(hwnd, ui::kGwlExStyle,
                          windows.GetWindowLong(hwnd, ui::kGwlExStyle) | ui::kWsExLayered);
  });
  ResumeNext([&] { form.SetWidth(0); });
  ResumeNext([&] { form.SetBackColor(static_cast<platform::ColorRef>(colourKey)); });
  // This check comes after the width and colour are set, so an alpha out of range still changes
  // those two; it also keeps the uint8_t cast below from wrapping.
  if (alpha < 0 || alpha > 255) return;
  ResumeNext([&] {
    windows.SetLayeredWindowAttributes(hwnd, static_cast<platform::ColorRef>(colourKey),
                                       static_cast<uint8_t>(alpha), ui::kLwaColorKey | ui::kLwaAlpha);
  });
}

void SetFormIcon(ui::WindowManager& windows, const platform::FileSystem& files,
                 const platform::Canvas& canvas, ui::WindowHandle hwnd, std::u16string& iconFile,
                 int16_t iconIndex, std::u16string_view fallback) {
  if (iconFile.empty() || !FileExists(files, iconFile)) iconFile = fallback;
  std::optional<platform::Picture> icon;
  // Only index 0 loads the file. Any other index, a failed read or a picture that is not an icon
  // leaves icon empty, and the call below then clears the small icon.
  if (iconIndex == 0) {
    ResumeNext([&] {
      platform::Picture p = canvas.LoadPicture(files.ReadBytes(iconFile));
      if (p.kind() == platform::PictureKind::kIcon) icon = std::move(p);
    });
  }
  ResumeNext([&] { windows.SetSmallIcon(hwnd, icon); });
}

}  // namespace tarnwick
