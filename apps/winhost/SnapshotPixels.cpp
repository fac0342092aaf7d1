/*
 * Turns pixels into a PNG without a codec, and gets pixels by letting a callback draw into a
 * memory DIB; PrintWindowPixels is DrawnPixels with the window painting itself through
 * WM_PRINTCLIENT.
 */
#include "apps/winhost/SnapshotPixels.h"

#include <algorithm>

namespace tarnwick::winhost {

std::string EncodeSnapshotPng(int width, int height, const std::vector<uint32_t>& bgra) {
  const auto crcOf = [](const std::string& bytes) {
    uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char b : bytes) {
      crc ^= b;
      // Bitwise CRC-32 as PNG chunks carry it, taken over the chunk's type and data but not its
      // length.
      for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return crc ^ 0xFFFFFFFFu;
  };
  const auto be32 = [](uint32_t v) {
    return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                       static_cast<char>(v)};
  };
  const auto chunk = [&](const char* type, const std::string& data) {
    const std::string body = type + data;
    return be32(static_cast<uint32_t>(data.size())) + body + be32(crcOf(body));
  };
  std::string raw;
  for (int y = 0; y < height; ++y) {
    raw += '\0';  // no filter
    for (int x = 0; x < width; ++x) {
      // bgra must hold at least width*height pixels, row after row; red comes from bits 16-23,
      // blue from the low byte, and alpha is dropped.
      const uint32_t p = bgra[static_cast<size_t>(y) * width + x];
      raw += static_cast<char>(p >> 16);
      raw += static_cast<char>(p >> 8);
      raw += static_cast<char>(p);
    }
  }
  std::string z = "\x78\x01";
  uint32_t a = 1, b = 0;
  // Adler-32 of the raw rows, which ends the zlib stream after the blocks.
  for (unsigned char c : raw) a = (a + c) % 65521, b = (b + a) % 65521;
  // Stored blocks hold at most 65535 bytes: 100000 raw bytes give a block of 65535 and a last
  // block of 34465. Empty data still gets one last block of length zero, and the break ends the
  // loop that at == 0 would otherwise keep going.
  for (size_t at = 0; at < raw.size() || at == 0; at += 65535) {
    const size_t n = std::min<size_t>(65535, raw.size() - at);
    // Each block's header is the last-block flag, then the length and its complement, low byte
    // first.
    z += static_cast<char>(at + n >= raw.size() ? 1 : 0);
    z += static_cast<char>(n & 0xFF);
    z += static_cast<char>(n >> 8);
    z += static_cast<char>(~n & 0xFF);
    z += static_cast<char>((~n >> 8) & 0xFF);
    z += raw.substr(at, n);
    if (raw.empty()) break;
  }
  z += be32((b << 16) | a);
  const std::string header =
      be32(static_cast<uint32_t>(width)) + be32(static_cast<uint32_t>(height)) + std::string{8, 2, 0, 0, 0};
  return std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) + chunk("IDAT", z) + chunk("IEND", "");
}

std::vector<uint32_t> DrawnPixels(int width, int height, const std::function<bool(HDC)>& draw) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  // A negative height makes rows run top-down, the order EncodeSnapshotPng reads them in.
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  const HDC dc = CreateCompatibleDC(nullptr);
  const HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  std::vector<uint32_t> pixels;
  if (dc && bitmap && bits) {
    const HGDIOBJ old = SelectObject(dc, bitmap);
    if (draw(dc)) {
      GdiFlush();
      const auto* p = static_cast<const uint32_t*>(bits);
      pixels.assign(p, p + static_cast<size_t>(width) * height);
    }
    // The old bitmap goes back into the DC before the DIB is deleted.
    SelectObject(dc, old);
  }
  if (bitmap) DeleteObject(bitmap);
  if (dc) DeleteDC(dc);
  return pixels;
}

std::vector<uint32_t> PrintWindowPixels(HWND hwnd, int width, int height) {
  return DrawnPixels(width, height, [hwnd](HDC dc) {
    SendMessageW(hwnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT | PRF_CHILDREN);
    return true;
  });
}

}  // namespace tarnwick::winhost
