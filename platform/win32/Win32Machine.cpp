/*
 * The platform machine is declared last, so every part it is given already exists.
 */
#include "platform/win32/Win32Machine.h"

namespace tarnwick::win32 {

Win32Machine::Win32Machine(bool perUserClasses)
    : sys_(perUserClasses), machine_{ui_, sys_, files_, codePage_, xml_, regex_, canvas_} {}

}  // namespace tarnwick::win32
