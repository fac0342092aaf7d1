/*
 * Handles onto the application's one view state; each is made anew on every call and holds only a
 * reference to the application, so each sees changes made through any other.
 */
#pragma once
// The active document window, its pane and view (see PageLayout.h for where text appears).
#include <memory>

#include "platform/word/Word.h"

namespace tarnwick::sim::word {

namespace pw = platform::word;
class SimWordApp;

class SimZoom final : public pw::Zoom {
 public:
  explicit SimZoom(SimWordApp& app) : app_(app) {}
  int32_t Percentage() const override;
  void SetPercentage(int32_t percent) override;

 private:
  SimWordApp& app_;
};

class SimView final : public pw::View {
 public:
  explicit SimView(SimWordApp& app) : app_(app) {}
  int32_t Type() const override;
  void SetType(int32_t type) override;
  bool FullScreen() const override;
  void SetFullScreen(bool on) override;
  pw::ZoomPtr Zoom() override { return std::make_shared<SimZoom>(app_); }

 private:
  SimWordApp& app_;
};

class SimPane final : public pw::Pane {
 public:
  explicit SimPane(SimWordApp& app) : app_(app) {}
  pw::ViewPtr View() override { return std::make_shared<SimView>(app_); }

 private:
  SimWordApp& app_;
};

class SimDocument;

// The window of one document, which was the active one when it was asked for.
class SimWindow final : public pw::Window {
 public:
  // Holds the document weakly, so a window handle does not keep a closed document alive; Activate
  // checks whether it is still open.
  SimWindow(SimWordApp& app, std::weak_ptr<SimDocument> doc) : app_(app), doc_(std::move(doc)) {}
  pw::ViewPtr View() override { return std::make_shared<SimView>(app_); }
  // The pane and its view are the application's, not this document's own.
  pw::PanePtr ActivePane() override { return std::make_shared<SimPane>(app_); }
  pw::SelectionPtr Selection() override;
  void GetPoint(int32_t& left, int32_t& top, int32_t& width, int32_t& height, const pw::Range& obj) override;
  pw::PointHit RangeFromPoint(int32_t x, int32_t y) override;
  void Activate() override;

 private:
  SimWordApp& app_;
  std::weak_ptr<SimDocument> doc_;
};

}  // namespace tarnwick::sim::word
