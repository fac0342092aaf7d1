#pragma once
// The add-in's windows found and read by their forms names, through the window query its form
// windows on this thread answer.
#include <optional>
#include <string>
#include <string_view>

#include "platform/win32/WinApi.h"
#include "platform/win32/ui/WindowQuery.h"

namespace tarnwick::winhost {

// The add-in's window of that form and control path (with what else `ask` asks of it); none when
// no loaded form has it. NotYetOnWindows when the window could not open for want of what Windows
// cannot give it yet, which is not the script's fault.
std::optional<win32::WindowQuery> FindAddinWindow(std::u16string_view form, std::u16string_view path,
                                                  win32::WindowQuery ask = {});

// The window that WINDOW[.CONTROL] names, with what else `ask` asks of it; a script error, as
// tarnwick-sim says it, when the window is not open or has no such control.
win32::WindowQuery AskAddinWindow(std::u16string_view target, win32::WindowQuery ask = {});

// What a reading ask finds in the window: its text, its lines or its drawing; none when the
// window has none of that kind.
std::optional<std::u16string> ReadAddinWindow(std::u16string_view target, win32::WindowQuery::Ask ask);

}  // namespace tarnwick::winhost
