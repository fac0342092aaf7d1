#include "platform/codepage.h"

#include "base/text.h"

namespace tarnwick::platform {

int32_t CodePageOfEncodingName(std::u16string_view name) {
  struct Entry {
    const char16_t* name;
    int32_t codePage;
  };
  static constexpr Entry kNames[] = {
      {u"utf-8", 65001},     {u"utf8", 65001},        {u"gb2312", 936},       {u"gbk", 936},
      {u"x-gbk", 936},       {u"cp936", 936},         {u"gb18030", 54936},    {u"big5", 950},
      {u"shift_jis", 932},   {u"windows-1252", 1252}, {u"iso-8859-1", 28591}, {u"us-ascii", 20127},
      {u"windows-936", 936},
  };
  const auto lower = LCase(Trim(name));
  for (const auto& e : kNames) {
    if (lower == e.name) return e.codePage;
  }
  return 0;
}

}  // namespace tarnwick::platform
