/*
 * Declares an image list with a name, an image size that starts at 16 by 16, and a vector of key
 * and picture pairs.
 */
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/forms/FormsForm.h"
#include "platform/ui/Form.h"

namespace tarnwick::forms {

class FormsImageList final : public platform::ui::ImageList {
 public:
  explicit FormsImageList(std::u16string name) : name_(std::move(name)) {}
  int32_t ImageWidth() const override { return w_; }
  int32_t ImageHeight() const override { return h_; }
  // Only records the size; the shown code never scales pictures already added, or added later, to
  // it.
  void SetImageSize(int32_t width, int32_t height) override {
    w_ = width;
    h_ = height;
  }
  int32_t Add(const platform::Picture& p, std::u16string_view key) override;
  int32_t Count() const override { return static_cast<int32_t>(images_.size()); }
  platform::Picture Item(int32_t number) const override;

 private:
  std::u16string name_;
  int32_t w_ = 16;
  int32_t h_ = 16;
  // Appended in call order; a repeated key is stored again as a separate entry.
  std::vector<std::pair<std::u16string, platform::Picture>> images_;
};

}  // namespace tarnwick::forms
