#pragma once
// What the user had set on Word's shared find object (the one its Find and Replace dialog shows),
// taken before a command searches and put back when the command is done, so a command neither
// inherits another's leftovers nor leaves its own behind.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/word/Word.h"

namespace tarnwick {

class FindSettings {
 public:
  explicit FindSettings(platform::word::Find& find);
  ~FindSettings();
  FindSettings(const FindSettings&) = delete;
  FindSettings& operator=(const FindSettings&) = delete;

  // Puts the saved settings back; every step goes on past a failing one.
  void Restore();

 private:
  struct FontCriteria {
    std::u16string name;
    float size = 0;
    int32_t color = 0, bold = 0, italic = 0, underline = 0, underlineColor = 0;
    int32_t subscript = 0, superscript = 0, position = 0, emphasisMark = 0;
  };
  static FontCriteria Read(platform::word::Font& font);
  static void Write(platform::word::Font& font, const FontCriteria& c);

  platform::word::Find& find_;
  bool saved_ = false;
  bool restored_ = false;
  std::u16string text_, replacementText_;
  bool forward_ = true, wildcards_ = false, matchCase_ = false, format_ = false;
  int32_t wrap_ = 0, highlight_ = 0, replacementHighlight_ = 0;
  FontCriteria findFont_, replaceFont_;
};

}  // namespace tarnwick
