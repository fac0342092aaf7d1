// Exercises the text services on the shipped Config.XML: binds the configuration store in a
// simulated add-in folder, lists the chemistry-input rules and database paths, runs the rules
// over formulas typed one character at a time, and round-trips a picture marker through Base64.
//
// Usage: tarnwick-services [CONFIG.XML] [FORMULA ...]
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "base/error.h"
#include "base/text.h"
#include "platform/sim/SimCodePage.h"
#include "platform/sim/SimFileSystem.h"
#include "platform/sim/SimRegex.h"
#include "platform/sim/SimXml.h"
#include "services/clsRegx.h"
#include "services/clsXML.h"
#include "services/modBase.h"

using namespace tarnwick;

namespace {

// A typed character with its formatting: 0 normal, 1 subscript, 2 superscript.
struct Typed {
  char16_t c;
  int script;
};

// Builds markup that opens a tag only when the script changes and closes the previous tag first,
// so H, subscript 2, O gives "H<sub>2</sub>O".
std::string Show(const std::vector<Typed>& text) {
  std::u16string out;
  int open = 0;
  for (const auto& t : text) {
    if (t.script != open) {
      if (open) out += open == 1 ? u"</sub>" : u"</sup>";
      if (t.script) out += t.script == 1 ? u"<sub>" : u"<sup>";
      open = t.script;
    }
    out += t.c;
  }
  // Closes the tag still open after the last character, if any.
  if (open) out += open == 1 ? u"</sub>" : u"</sup>";
  return ToUtf8(out);
}

// Applies the first rule that matches the end of the up to eight characters before the caret.
void ApplyRules(clsRegx& regx, const std::vector<ChemInputRule>& rules, std::vector<Typed>& text) {
  // The window holds at most the last eight characters: for ten typed characters, from is 2.
  const size_t from = text.size() > 8 ? text.size() - 8 : 0;
  std::u16string window;
  for (size_t i = from; i < text.size(); ++i) window += text[i].c;
  for (const auto& rule : rules) {
    std::u16string m;
    // The appended $ makes only a match that ends at the caret count; a rule whose lookup fails is
    // skipped.
    if (!ResumeNext([&] { m = regx.RegxGetInfo2Str(window, rule.srcStr() + u"$", rule.IgnoreCase(), 0); }))
      continue;
    if (m.empty()) continue;
    const std::u16string r = regx.RegxRep(m, rule.srcStr(), rule.resStr());
    // A match the rule leaves unchanged still ends the search, and a two-character match
    // lowercases the last typed character.
    if (r == m) {
      if (m.size() == 2) text.back().c = LowerChar(text.back().c);
      return;
    }
    // B tags mark subscript and P tags superscript; each kind's spans are found with the other
    // kind's tags stripped from the result.
    const auto sub = regx.RegxGetTagSpans(regx.RegxRep(r, u"<[/]?[P]>", u""), u"<B>(.*?)</B>", true);
    const auto sup = regx.RegxGetTagSpans(regx.RegxRep(r, u"<[/]?[B]>", u""), u"<P>(.*?)</P>", true);
    const std::u16string plain = regx.RegxRep(r, u"<[/]?[PB]>", u"");
    // A result that only formats keeps what was typed, formatting included.
    if (plain != m) {
      // Replaces the matched tail with the untagged result, each new character unformatted.
      text.resize(text.size() - m.size());
      for (char16_t c : plain) text.push_back({c, 0});
    }
    // Spans count from the result's first character: with five characters and a two-character
    // result, base is 3.
    const size_t base = text.size() - plain.size();
    for (const auto& [spans, script] : {std::pair{sub, 1}, std::pair{sup, 2}}) {
      // A first span with a negative start means no part carries this script, so it is left alone.
      if (spans.front().start < 0) continue;
      for (const auto& s : spans) {
        for (int32_t k = 0; k < s.length; ++k) text[base + s.start + k].script = script;
      }
    }
    return;
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::filesystem::path config = argc > 1 ? argv[1] : TARNWICK_SOURCE_DIR "/resources/Config.XML";
  std::vector<std::u16string> formulas;
  for (int i = 2; i < argc; ++i) formulas.push_back(FromUtf8(argv[i]));
  // These formulas are used only when none are given after the configuration path.
  if (formulas.empty()) formulas = {u"H2O", u"SO42-", u"Ca(OH)2", u"CL2", u"Fe3+", u"C6H12O6"};

  // The process id keeps concurrent runs in separate simulated roots.
  const auto root =
      std::filesystem::temp_directory_path() / ("tarnwick-services-" + std::to_string(getpid()));
  sim::SimFileSystem fs(root);
  sim::SimCodePage cp;
  sim::SimXmlFactory xml(cp);
  sim::SimRegexEngine engine;
  const std::u16string folder = u"C:\\Program Files\\Velmora\\";
  fs.CreateFolder(folder);
  {
    std::ifstream in(config, std::ios::binary);
    if (!in) {
      std::cerr << "cannot read " << config << "\n";
      return 1;
    }
    std::stringstream bytes;
    bytes << in.rdbuf();
    fs.WriteBytes(folder + u"Config.XML", bytes.str());
  }

  int status = 0;
  try {
    clsXML store(fs, xml);
    store.xmlFilePath(folder + u"Config.XML");
    clsRegx regx(engine);
    const auto rules = store.GetItems2Arr(u"101");
    std::cout << "Config.XML: " << rules.size() << " chemistry-input rules\n";
    for (const auto& r : rules) {
      std::cout << "  " << ToUtf8(r.Name()) << (r.IgnoreCase() ? " (any case)" : "") << ": "
                << ToUtf8(r.srcStr()) << " -> " << ToUtf8(r.resStr()) << "\n";
    }
    for (const char16_t* id : {u"1005", u"1006"}) {
      std::optional<std::u16string> address;
      // A failed lookup leaves address empty, which prints as not set.
      ResumeNext([&] { address = store.GetNodeAttr(id, u"Address"); });
      std::cout << "database " << ToUtf8(id) << ": " << (address ? ToUtf8(*address) : "(not set)") << "\n";
    }
    std::cout << "typed with the input rules:\n";
    for (const auto& f : formulas) {
      std::vector<Typed> text;
      for (char16_t c : f) {
        text.push_back({c, 0});
        // Rules run after every character, as while typing, so later rules see the formatting and
        // replacements already made.
        ApplyRules(regx, rules, text);
      }
      std::cout << "  " << ToUtf8(f) << " => " << Show(text) << "\n";
    }
    const std::u16string marker = u"VLMR:CD://Start@\r\n苯环\r\n//End";
    // The marker mixes ASCII, line breaks and CJK text, and the output reports whether decoding
    // gives it back unchanged.
    const auto encoded = Base64Encode(cp, marker);
    std::cout << "marker in Base64: " << ToUtf8(encoded) << "\n"
              << "decoded again: " << (Base64Decode(cp, encoded) == marker ? "identical" : "DIFFERENT")
              << "\n";
  } catch (const PlatformError& e) {
    std::cerr << "error " << e.code() << ": " << e.what() << "\n";
    status = 1;
  }
  // The simulated root is removed whether the run ended normally or with a platform error.
  std::filesystem::remove_all(root);
  return status;
}
