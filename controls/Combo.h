#pragma once
// The flat combo box: a borderless text field and a drop button inside a one-pixel outline, the
// items kept in a platform drop-down list hidden behind them. Tagged mode keeps a code beside
// each of the first 100 items (code=text); the list can be written to and read from a file.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "controls/ControlEnv.h"
#include "controls/FlatBox.h"
#include "controls/PropertyTable.h"
#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Frame.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/TextField.h"

namespace tarnwick::controls {

// Where the list file lives and how its text is encoded.
struct ComboFiles {
  platform::FileSystem& fs;
  const platform::CodePage& codePage;
  // The folder of the library that holds the control, without a trailing backslash.
  std::u16string libraryFolder;
};

class Combo {
 public:
  static constexpr int32_t kCodePlaces = 100;
  static constexpr size_t kMaxLineLength = 80;

  Combo(platform::ui::UserControl& frame, ControlEnv env, std::optional<ComboFiles> files = std::nullopt);
  Combo(const Combo&) = delete;
  Combo& operator=(const Combo&) = delete;

  std::u16string Text() const { return jTexto_->Text(); }
  void SetText(std::u16string_view v);
  const std::u16string& FileName() const { return fileName_; }
  void SetFileName(std::u16string_view v);
  void ResetPic();
  void UpdateItem(std::u16string_view Item, double Index);
  void AddItem(std::u16string_view Item, std::optional<double> Index = std::nullopt);
  std::u16string GetItem(std::optional<double> Index = std::nullopt) const;
  void RemoveItem(std::optional<double> Index = std::nullopt);
  // Writes the list file whole through a temporary file: on a failure, or when an item holds a
  // character the system code page cannot (nothing is written as "?"), the old file stays as it
  // was and the result is false.
  bool SaveToFile();
  bool LoadedFromFile();
  std::u16string GetTagCode();
  bool SetTagCode(std::u16string_view TgCode, int32_t& StartingFromIndex);
  platform::ColorRef BackColor() const { return jTexto_->BackColor(); }
  void SetBackColor(platform::ColorRef v);
  void Clear();
  platform::Font Font() const { return jTexto_->GetFont(); }
  void SetFont(const platform::Font& f);
  platform::ColorRef ForeColor() const { return jTexto_->ForeColor(); }
  void SetForeColor(platform::ColorRef v);
  platform::ui::WindowHandle hwnd() const { return frame_.hWnd(); }
  int16_t ListIndex() const { return static_cast<int16_t>(jCombo_->ListIndex()); }
  // PlatformError for an index below -1 or past the last item.
  void SetListIndex(int16_t v);
  int16_t ListCount() const { return static_cast<int16_t>(jCombo_->ListCount()); }
  bool Locked() const { return jTexto_->Locked(); }
  void SetLocked(bool v);
  int32_t MaxLength() const { return jTexto_->MaxLength(); }
  void SetMaxLength(int32_t v);
  std::u16string ToolTipText() const { return jTexto_->ToolTipText(); }
  void SetToolTipText(std::u16string_view v);
  const std::u16string& FieldName() const { return fieldName_; }
  void SetFieldName(std::u16string_view v);
  int32_t SelStart() const { return jTexto_->SelStart(); }
  int32_t SelLength() const { return jTexto_->SelLength(); }
  std::u16string SelText() const { return jTexto_->SelText(); }
  bool TagCode() const { return tagCode_; }
  void SetTagCode(bool v);
  int32_t InputMode();
  void SetInputMode(int32_t v);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool v);
  void OwnerSetFocus();

  // Parts and state, for tests and hosts that look.
  platform::ui::TextField& JTexto() { return *jTexto_; }
  platform::ui::PictureBox& JImgCbo() { return *jImgCbo_; }
  platform::ui::ComboBox& JCombo() { return *jCombo_; }
  platform::ui::Shape& ShapeBorder() { return *shapeBorder_; }
  // Which face the drop button shows: 0 normal, 1 hot, 2 pressed, 3 disabled.
  int32_t Face() const { return face_; }
  const std::u16string& tagCode(int32_t place) const { return tagCodes_[place]; }
  int32_t lastCodeIndex() const { return lastCodeIndex_; }
  // The lines of a list file's bytes: line feeds dropped, split at carriage returns, comments
  // reduced to ";", each cut to 80 characters; lines that are no text of the code page are left out.
  static std::vector<std::u16string> ReadListLines(std::string bytes, const platform::CodePage& cp);
  // The list file's name as the control works it out.
  std::u16string ListFilePath() const;

 private:
  static const PropertyTable<Combo>& Properties();
  void Set(std::u16string_view name, const platform::ui::PropValue& value);
  void LayoutCombo();
  void ShowEnabled();
  void ToggleDropDown();
  void ShowFace(int32_t face);
  bool SplitTagItem(std::u16string& item);
  void AddItemCore(std::u16string_view item, std::optional<int32_t> index);
  void CopyListText();
  void OnTextMouseDown(int16_t button, int16_t shift, float x, float y);
  void OnButtonMouseDown();

  platform::ui::UserControl& frame_;
  ControlEnv env_;
  FlatBox box_;
  std::optional<ComboFiles> files_;
  platform::ui::PictureBox* backMain_ = nullptr;
  platform::ui::TextField* jTexto_ = nullptr;
  platform::ui::PictureBox* jImgCbo_ = nullptr;
  platform::ui::Shape* shapeBorder_ = nullptr;
  platform::ui::ComboBox* jCombo_ = nullptr;

  bool enabled_ = false;
  int32_t inputMode_ = 0;
  bool tagCode_ = false;
  std::u16string fileName_;
  std::u16string fieldName_;
  std::array<std::u16string, kCodePlaces> tagCodes_;
  int32_t lastCodeIndex_ = 0;
  int32_t addedIndex_ = 0;
  std::u16string splitCode_;
  std::u16string splitText_;
  int32_t face_ = -1;
  // While set, the hidden list's selection notices leave the text field alone.
  bool quiet_ = false;
  // Last, so that the handlers detach before the members they use go.
  platform::ui::Subscriptions subs_;
};

}  // namespace tarnwick::controls
