#pragma once
// The Windows headers for this folder. Their ANSI/Unicode macros (DeleteFile, CopyFile, DrawText,
// ShellExecute ...) would rename the platform's members of the same names, so they go; this code
// calls the wide functions by their own names.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
// After windows.h, which they need.
#include <oaidl.h>
#include <objbase.h>

#undef DeleteFile
#undef CopyFile
#undef DrawText
#undef ShellExecute
#undef GetObject
#undef LoadImage
#undef CreateWindow
#undef MessageBox
#undef GetMessage
#undef SendMessage
#undef PostMessage
#undef FindWindow
#undef CreateFont
#undef GetClassName
#undef GetForm
#undef GetWindowLong
#undef SetWindowLong
#undef CallWindowProc
#undef SetWindowsHookEx
#undef TextOut
