// The picture data string reader and its envelope: anything read must write back as a string that
// reads to the same drawing.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "base/error.h"
#include "base/text.h"
#include "drawing/model/PicData.h"
#include "drawing/model/PictureMarker.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tarnwick;
  using namespace tarnwick::drawing;
  const std::u16string text = FromUtf8(std::string_view(reinterpret_cast<const char*>(data), size));
  std::u16string body = text;
  if (const auto inner = ExtractPicData(text)) body = *inner;
  try {
    const auto objects = ParsePicData(body);
    const std::u16string written = WritePicData(objects);
    const auto again = ParsePicData(written);
    if (WritePicData(again) != written) std::abort();
    const auto unwrapped = ExtractPicData(MakeEnvelope(u"", written));
    if (!unwrapped || *unwrapped != written) std::abort();
  } catch (const PlatformError&) {
  }
  return 0;
}
