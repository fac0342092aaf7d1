// A picture's alternative text decoded as a drawing marker and its envelope rebuilt into a live
// drawing, as a double-click on a picture does. An odd first byte makes the rest the decoded
// marker (Base64-encoded here first), so the fuzzer reaches the drawing quickly.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "base/error.h"
#include "base/text.h"
#include "drawing/model/PicData.h"
#include "drawing/model/PictureMarker.h"
#include "drawing/model/vbdObjectCol.h"
#include "platform/sim/SimCodePage.h"
#include "services/modBase.h"
#include "tests/drawing/model/EditorControls.h"

using namespace tarnwick;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static testing::EditorControls controls;
  static sim::SimCodePage cp;
  if (size == 0) return 0;
  std::u16string text = FromUtf8(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
  if (data[0] & 1) text = Base64Encode(cp, u"VLMR:" + text);
  const auto marker = drawing::DecodeDrawingMarker(cp, text);
  if (!marker) return 0;
  drawing::DrawingFormOfKind(marker->kind);
  const auto body = drawing::ExtractPicData(marker->data);
  if (!body) return 0;
  drawing::vbdObjectCol col{&controls.canvas};
  ResumeNext([&] {
    col.LoadPicDataString(*body, controls.NewDict(), controls.picMs);
    col.GetPicDataString();
  });
  return 0;
}
