// The gallery's index picData.xml over any bytes, read as the gallery window reads it: the
// category names and every category's items.
#include <cstddef>
#include <cstdint>

#include "base/error.h"
#include "gallery/GalleryStore.h"
#include "tests/fuzz/FuzzFiles.h"

using namespace tarnwick;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static testing::FuzzFiles files;
  files.Put(u"picData.xml", data, size);
  gallery::GalleryStore store(files.fs, files.xml, nullptr, u"C:\\A\\", [] { return 0.5; });
  if (!store.Open()) return 0;
  store.ClassNames();
  for (int32_t k = 0; k < store.ClassCount() && k < 64; ++k) ResumeNext([&] { store.ReadClassItems(k); });
  return 0;
}
