#pragma once
// One simulated machine with Word and a document open, and an add-in context wired to it as the
// connection would: Word, the regex helper and the configuration store bound to Config.XML.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "base/text.h"
#include "commands/clsFunc.h"
#include "core/AddinContext.h"
#ifdef TARNWICK_GALLERY_DIR
#include "host/TemplateBuilder.h"
#include "tests/support/ShippedTemplate.h"
#endif
#include "platform/sim/SimMachine.h"
#include "tests/support/TempFolder.h"

namespace tarnwick::testing {

namespace pw = platform::word;

inline std::filesystem::path SourcePath(const char* rel) {
  return std::filesystem::path(TARNWICK_SOURCE_DIR) / rel;
}

// The shipped rule set, or any Config.XML text given in GB2312 bytes.
inline std::string ShippedConfig() {
  std::ifstream in(SourcePath("resources/Config.XML"), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The folder comes first: the machine's drives live in it.
struct MachineFolder {
  TempFolder folder;
};

class Machine : public MachineFolder, public sim::SimMachine {
 public:
  explicit Machine(const std::string& configBytes = ShippedConfig())
      : sim::SimMachine(folder.path()), ctx(machine) {
    files.CreateFolder(u"C:\\Tarnwick");
    if (!configBytes.empty()) files.WriteBytes(u"C:\\Tarnwick\\Config.XML", configBytes);
    ctx.wdApp = &word;
    ctx.sAppPath = u"C:\\Tarnwick\\";
    ctx.regx = std::make_unique<clsRegx>(regex);
    ctx.xmlConfig = std::make_unique<clsXML>(files, xml);
    ctx.xmlConfig->xmlFilePath(u"C:\\Tarnwick\\Config.XML");
    word.Documents()->Add();
  }

  sim::word::SimDocument& doc() { return *word.SimActiveDocument(); }
  sim::word::SimDocument& simDoc() { return *word.SimActiveDocument(); }
  pw::Selection& sel() { return *word.Selection(); }
  // The document as text with <sub> and <sup> marks, without the final paragraph mark.
  std::string Dump() {
    std::string s = ToUtf8(simDoc().TextDump());
    if (!s.empty() && s.back() == '\n') s.pop_back();
    return s;
  }
  void SetText(std::u16string_view text) {
    doc().Content()->SetText(text);
    sel().SetRange(0, 0);
  }
  // The user types one character at a time, the clock moving on between keystrokes.
  void Type(std::u16string_view text, int32_t msPerKey = 40) {
    for (char16_t c : text) {
      sel().TypeText(std::u16string(1, c));
      ui.Advance(msPerKey);
    }
  }
  bool Run(std::u16string_view command) { return clsFunc::Run(ctx, command); }
#ifdef TARNWICK_GALLERY_DIR
  // The shipped entries in the add-in folder, and the template Word builds from them on the
  // first need, as the add-in does; built and loaded here.
  bool InstallShippedTemplate() {
    WriteTemplateEntries(files, u"C:\\Tarnwick\\");
    auto builder = std::make_shared<TemplateBuilder>(ctx);
    ctx.ensureTemplate = [builder] { return builder->Ensure(); };
    return builder->Ensure();
  }
#endif

  AddinContext ctx;
};

// A Config.XML holding the given rules (ID, Name, IgnoreCase, srcStr, resStr, Desc in XML
// attribute syntax already escaped), as GB2312 bytes.
std::string ConfigWithRules(const std::vector<std::array<std::string, 3>>& rules);

}  // namespace tarnwick::testing
