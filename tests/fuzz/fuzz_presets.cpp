// The preset file adData.txt over any bytes, as the drawing dialogs read it: the list of names,
// the organic ones before the separator, and each entry's drawing data.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "base/error.h"
#include "drawing/editor/PresetStore.h"
#include "drawing/model/PicData.h"
#include "drawing/model/PictureMarker.h"
#include "tests/fuzz/FuzzFiles.h"

using namespace tarnwick;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static testing::FuzzFiles files;
  const std::u16string path = files.Put(u"adData.txt", data, size);
  const drawing::PresetList list = drawing::ReadPresets(files.fs, files.cp, path);
  if (list.organicCount > list.entries.size()) std::abort();
  for (const drawing::PresetEntry& e : list.entries) {
    if (e.envelope.empty()) std::abort();
    ResumeNext([&] {
      if (const auto body = drawing::ExtractPicData(e.envelope)) drawing::ParsePicData(*body);
    });
  }
  return 0;
}
