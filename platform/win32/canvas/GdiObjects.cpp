/*
 * Wraps each GDI create and delete call so that one atomic counter rises for every handle made and
 * falls for every handle deleted or handed away, and LiveGdiObjects reads it. A create counts only
 * a non-null handle, and a delete counts only when the system reports success, so failed calls
 * leave the count unchanged.
 */
#include "platform/win32/canvas/GdiObjects.h"

#include <atomic>

namespace tarnwick::win32::gdi {
namespace {

std::atomic<long> live{0};

template <typename H>
H Counted(H handle) {
  if (handle) ++live;
  return handle;
}

}  // namespace

long LiveGdiObjects() { return live.load(); }

HDC MemoryDc() { return Counted(CreateCompatibleDC(nullptr)); }
HBITMAP Dib(const BITMAPINFO& info, void** bits) {
  return Counted(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, bits, nullptr, 0));
}
HFONT Font(const LOGFONTW& font) { return Counted(CreateFontIndirectW(&font)); }
HPEN Pen(DWORD style, const LOGBRUSH& brush) { return Counted(ExtCreatePen(style, 1, &brush, 0, nullptr)); }
HENHMETAFILE Emf(const void* bytes, UINT size) {
  return Counted(SetEnhMetaFileBits(size, static_cast<const BYTE*>(bytes)));
}
HENHMETAFILE CopyEmf(HENHMETAFILE emf) { return Counted(CopyEnhMetaFileW(emf, nullptr)); }
HDC EmfDc(const RECT& frame) {
  // The description literal holds two NUL-separated parts, and the literal's own terminator closes
  // the second.
  return Counted(CreateEnhMetaFileW(nullptr, nullptr, &frame, L"Tarnwick\0picture\0"));
}
HENHMETAFILE CloseEmfDc(HDC dc) {
  // The DC becomes the metafile: one object either way.
  HENHMETAFILE emf = CloseEnhMetaFile(dc);
  // Success leaves the count as it is, because the DC's count passes to the metafile; a failure
  // takes the DC off the count.
  if (!emf) --live;
  return emf;
}
void HandedOver(HENHMETAFILE emf) {
  if (emf) --live;
}

void Delete(HGDIOBJ object) {
  if (object && DeleteObject(object)) --live;
}
void DeleteDc(HDC dc) {
  if (dc && DeleteDC(dc)) --live;
}
void DeleteEmf(HENHMETAFILE emf) {
  if (emf && DeleteEnhMetaFile(emf)) --live;
}

}  // namespace tarnwick::win32::gdi
