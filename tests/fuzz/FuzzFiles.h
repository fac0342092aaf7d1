#pragma once
// The files of a simulated machine for every input of a fuzz target: the folder C:\A exists, and
// the input is written as the file a target reads.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/pugixml/PugiXml.h"
#include "platform/sim/SimCodePage.h"
#include "platform/sim/SimFileSystem.h"
#include "tests/support/TempFolder.h"

namespace tarnwick::testing {

struct FuzzFiles {
  TempFolder temp;
  sim::SimFileSystem fs{temp.path()};
  sim::SimCodePage cp;
  platform::PugiXmlFactory xml{cp};

  FuzzFiles() { fs.CreateFolder(u"C:\\A"); }

  // The path of C:\A\`name`, which now holds the input.
  std::u16string Put(std::u16string_view name, const uint8_t* data, size_t size) {
    const std::u16string path = u"C:\\A\\" + std::u16string(name);
    fs.WriteBytes(path, std::string(reinterpret_cast<const char*>(data), size));
    return path;
  }
};

}  // namespace tarnwick::testing
