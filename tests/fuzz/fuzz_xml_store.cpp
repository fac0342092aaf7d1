// Binds the configuration store to a file holding the input, then reads and edits it as the
// add-in does. Nothing may crash, hang or leak, whatever the file holds.
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/error.h"
#include "services/clsXML.h"
#include "tests/fuzz/FuzzFiles.h"

using namespace tarnwick;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static testing::FuzzFiles files;
  const std::u16string path = files.Put(u"Config.XML", data, size);
  clsXML store(files.fs, files.xml);
  if (!ResumeNext([&] { store.xmlFilePath(path); })) return 0;
  store.GetItems2Arr(u"101");
  ResumeNext([&] { store.GetNodeAttr2Arr(u"1"); });
  ResumeNext([&] { store.GetAttrByTagName2Arr(u"Item", 3); });
  ResumeNext([&] { store.GetIDByTagName(u"Item", 1, u"101"); });
  store.AddElem(u"101", u"Item", u"77", u"", 4);
  ResumeNext([&] { store.SetAttr(u"77", u"Name", u"名"); });
  ResumeNext([&] { store.MoveXMLNode(u"77", u"", 1); });
  ResumeNext([&] { store.MoveXMLNode(u"77", u"1", 3); });
  ResumeNext([&] { store.DelNode(u"101"); });
  return 0;
}
