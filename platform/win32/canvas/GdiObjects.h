#pragma once
// Every GDI object of the canvas is made and deleted here, where it is counted: a leak shows in
// LiveGdiObjects even where the system does not count a process's handles.
#include "platform/win32/WinApi.h"

namespace tarnwick::win32::gdi {

// GDI objects (DCs, bitmaps, fonts, pens, metafiles) the canvas holds now.
long LiveGdiObjects();

HDC MemoryDc();
HBITMAP Dib(const BITMAPINFO& info, void** bits);
HFONT Font(const LOGFONTW& font);
HPEN Pen(DWORD style, const LOGBRUSH& brush);
HENHMETAFILE Emf(const void* bytes, UINT size);
HENHMETAFILE CopyEmf(HENHMETAFILE emf);
HDC EmfDc(const RECT& frame);
HENHMETAFILE CloseEmfDc(HDC dc);
// A GDI+ metafile made from an EMF takes the handle over: it is no longer the canvas's.
void HandedOver(HENHMETAFILE emf);

void Delete(HGDIOBJ object);
void DeleteDc(HDC dc);
void DeleteEmf(HENHMETAFILE emf);

// A DC's selected object put back when the scope ends.
class Selected {
 public:
  Selected(HDC dc, HGDIOBJ object) : dc_(dc), old_(SelectObject(dc, object)) {}
  ~Selected() { SelectObject(dc_, old_); }
  Selected(const Selected&) = delete;
  Selected& operator=(const Selected&) = delete;

 private:
  HDC dc_;
  HGDIOBJ old_;
};

}  // namespace tarnwick::win32::gdi
