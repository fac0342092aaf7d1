#pragma once
// Small window and Word helpers that many windows and commands share.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/canvas/Canvas.h"
#include "platform/files.h"
#include "platform/sys/Screen.h"
#include "platform/ui/Clock.h"
#include "platform/ui/Form.h"
#include "platform/ui/WindowManager.h"
#include "platform/word/Word.h"

namespace tarnwick {

// Horizontal logical pixels per inch of the screen.
int32_t GetScreenDpi(const platform::sys::Screen& screen);

// Blocks for `count` one-millisecond sleeps; messages are not processed meanwhile.
void DelayMs(platform::ui::Clock& clock, int32_t count);

// Word's main window (class "OpusApp"), 0 when there is none.
platform::ui::WindowHandle GetWordHwnd(const platform::ui::WindowManager& windows);

// [start, end) of the story the selection stands in (the main text, a header, a footer ...): the
// selection's offsets count within that story, so a range of the document's main text would name
// other characters.
platform::word::RangePtr SelectionStoryRange(platform::word::Application& word, int32_t start, int32_t end);

// The whole story the selection stands in, whatever kind it is (the main text, any header or
// footer, a text box, a footnote), its final paragraph mark included.
platform::word::RangePtr SelectionStory(platform::word::Application& word);

// Superscript and "Times New Roman" on [start, end) of the selection's story.
void SetRangeSuperscript(platform::word::Application& word, int32_t start, int32_t end);

// Up to n characters of the selection's story before the end of Word's selection.
std::u16string GetTextBeforeCursor(platform::word::Application& word, int32_t n);

// True for an existing normal file; never fails.
bool FileExists(const platform::FileSystem& files, std::u16string_view path);

// Whether the loaded template has the AutoText entry; any failure gives false.
bool AutoTextExists(platform::word::Application& word, std::u16string_view templateName,
                    std::u16string_view entry);

// Makes the form layered: pixels of colourKey become transparent and click-through, the rest is
// drawn at alpha / 255. The form's width becomes 0 (the caller sizes it). Each failing step is
// skipped; an alpha outside 0 to 255 leaves the attributes unset.
void SetFormTransparent(platform::ui::WindowManager& windows, platform::ui::Form& form, int32_t colourKey,
                        int32_t alpha);

// Sets the window's small icon from an icon file. A missing or empty file name is replaced, also
// in the caller's variable, by `fallback` (the add-in folder, the library's root name and
// ".exe"); when no icon can be read the small icon is cleared.
void SetFormIcon(platform::ui::WindowManager& windows, const platform::FileSystem& files,
                 const platform::Canvas& canvas, platform::ui::WindowHandle hwnd, std::u16string& iconFile,
                 int16_t iconIndex, std::u16string_view fallback);

}  // namespace tarnwick
