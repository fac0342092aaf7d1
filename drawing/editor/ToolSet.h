#pragma once
// The canvas's tools and its interaction mode: each mode has its tool (the select tool, a grab,
// or the creation tool armed for a shape number), and the mode changes only by what the tools
// return and the canvas sets.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "drawing/editor/EditMode.h"
#include "drawing/editor/Tool.h"

namespace tarnwick::drawing {

class CreateTool;

class ToolSet {
 public:
  explicit ToolSet(DrawingEdit& edit);
  ~ToolSet();
  ToolSet(const ToolSet&) = delete;
  ToolSet& operator=(const ToolSet&) = delete;

  Tool& Current() const { return *modeTools_[static_cast<size_t>(mode_)]; }
  EditMode mode() const { return mode_; }
  void SetMode(EditMode mode) { mode_ = mode; }
  // The shape number the armed tool draws.
  int32_t shape() const { return drawShp_; }
  // The creation modes go to the tool that draws `shape` (one that makes nothing when none does).
  void Arm(int32_t shape);

 private:
  template <class T, class... Args>
  T& Keep(Args&&... args) {
    auto tool = std::make_unique<T>(edit_, std::forward<Args>(args)...);
    T& kept = *tool;
    tools_.push_back(std::move(tool));
    return kept;
  }
  template <class T, class... Args>
  void AddCreate(int32_t shape, Args&&... args) {
    createTools_[shape] = &Keep<T>(shape, std::forward<Args>(args)...);
  }

  DrawingEdit& edit_;
  EditMode mode_ = EditMode::kIdle;
  int32_t drawShp_ = 0;
  std::vector<std::unique_ptr<Tool>> tools_;
  // The tool of each mode; the three creation modes share the armed tool.
  std::array<Tool*, kEditModeCount> modeTools_{};
  std::map<int32_t, CreateTool*> createTools_;
  CreateTool* noShape_ = nullptr;  // armed for a shape number no tool draws
};

}  // namespace tarnwick::drawing
