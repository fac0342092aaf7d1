#pragma once
// Everything the clipboard held, taken before a command borrows the clipboard and put back when
// it is done, so that what the user copied is still there afterwards.
#include <optional>
#include <string>

#include "platform/clipboard.h"

namespace tarnwick {

struct SavedClipboard {
  std::optional<std::u16string> text;
  std::optional<std::string> rtf;
  std::optional<platform::ClipImage> bitmap, picture;

  static SavedClipboard Take(const platform::Clipboard& clip) {
    return {clip.GetText(), clip.GetRtf(), clip.GetImage(platform::ClipFormat::kBitmap),
            clip.GetImage(platform::ClipFormat::kPicture)};
  }
  void PutBack(platform::Clipboard& clip) const {
    clip.Clear();
    if (rtf) clip.SetRtf(*rtf);
    if (text) clip.SetText(*text);
    if (picture) clip.SetImage(platform::ClipFormat::kPicture, *picture);
    if (bitmap) clip.SetImage(platform::ClipFormat::kBitmap, *bitmap);
  }
};

}  // namespace tarnwick
