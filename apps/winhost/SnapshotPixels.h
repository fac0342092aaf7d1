#pragma once
// A window's pixels as it paints itself, and the PNG a snapshot is written as.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/win32/WinApi.h"

namespace tarnwick::winhost {

// A PNG of 8-bit RGB rows, its data in stored deflate blocks: a window's snapshot, written
// without a picture codec on the host.
std::string EncodeSnapshotPng(int width, int height, const std::vector<uint32_t>& bgra);

// The pixels of a 32-bit top-down bitmap of that size once `draw` has drawn into its DC; none
// when it could not.
std::vector<uint32_t> DrawnPixels(int width, int height, const std::function<bool(HDC)>& draw);

// The window as it paints itself (the same rendering WM_PAINT blits), into a memory bitmap.
std::vector<uint32_t> PrintWindowPixels(HWND hwnd, int width, int height);

}  // namespace tarnwick::winhost
