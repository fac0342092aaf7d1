// The RTF reader on arbitrary bytes: a clear PlatformError or rich text whose runs cover its text,
// and what it read writes out and reads back.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/error.h"
#include "platform/richtext/RtfReader.h"
#include "platform/richtext/RtfWriter.h"
#include "platform/sim/SimCodePage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const tarnwick::sim::SimCodePage cp;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  try {
    const tarnwick::sim::RichText rt = tarnwick::sim::RtfReader(cp).Read(input);
    int64_t covered = 0;
    for (const auto& run : rt.runs) covered += run.length;
    if (covered != rt.Length()) __builtin_trap();
    const std::string again = tarnwick::sim::RtfWriter(cp).Write(rt);
    if (tarnwick::sim::RtfReader(cp).Read(again).text != rt.text) __builtin_trap();
  } catch (const tarnwick::PlatformError&) {
  }
  return 0;
}
