#pragma once
// A simulated machine with Word and the add-in object created on it (not yet connected).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "host/Connect.h"
#include "platform/sim/SimMachine.h"
#include "platform/wordmodel/SimDocument.h"
#include "services/EquationStore.h"
#include "tests/support/ShippedTemplate.h"
#include "tests/support/TempFolder.h"

namespace tarnwick::testing {

// The ribbon object Word hands to onLoad; records what the add-in invalidates.
class RecordingRibbon final : public platform::office::IRibbonUI {
 public:
  void Invalidate() override { invalidated.push_back(u"*"); }
  void InvalidateControl(std::u16string_view id) override { invalidated.emplace_back(id); }
  std::vector<std::u16string> invalidated;
};

class FakeControl final : public platform::office::IRibbonControl {
 public:
  FakeControl(std::u16string id, std::u16string tag) : id_(std::move(id)), tag_(std::move(tag)) {}
  std::u16string Id() const override { return id_; }
  std::u16string Tag() const override { return tag_; }

 private:
  std::u16string id_, tag_;
};

class HostTest : public ::testing::Test {
 protected:
  explicit HostTest(std::u16string version = u"16.0", std::u16string library = u"C:\\Addin\\Tarnwick.dll") {
    std::filesystem::create_directories(tmp_.path() / "C" / "Addin");
    std::filesystem::copy(std::filesystem::path(TARNWICK_SOURCE_DIR) / "resources" / "Config.XML",
                          tmp_.path() / "C" / "Addin" / "Config.XML");
    machine_ = std::make_unique<sim::SimMachine>(tmp_.path(), std::move(library), std::move(version));
    // The entries Word builds the template from; the template itself is built on first need.
    WriteTemplateEntries(machine_->files, u"C:\\Addin\\");
    // Installed with its equation library, as the add-in ships (empty here: no test reads it).
    EquationStore::CreateEmpty(machine_->files, u"C:\\Addin\\vleq.db");
    connect_ = std::make_unique<Connect>(machine_->machine);
  }

  void ConnectAndStart() {
    connect_->OnConnection(machine_->word, platform::office::ext_cm_Startup);
    connect_->rxIRibbonUI_onLoad(&ribbon_);
    connect_->OnStartupComplete();
  }

  // A new document holding `text`, the selection at [start, end).
  std::shared_ptr<sim::word::SimDocument> Document(std::u16string_view text, int32_t start, int32_t end) {
    machine_->word.Documents()->Add();
    auto doc = machine_->word.SimActiveDocument();
    machine_->word.Selection()->TypeText(text);
    machine_->word.Selection()->SetRange(start, end);
    return doc;
  }

  AddinContext& ctx() { return connect_->context(); }

  // A template that Word wrote (without entries), as a former build leaves it.
  void PutBuiltTemplate() {
    sim::word::TemplateState state;
    machine_->files.WriteBytes(u"C:\\Addin\\VudiZede.dot",
                               sim::word::SimTemplate::Serialize(machine_->word, state));
  }

  TempFolder tmp_;
  std::unique_ptr<sim::SimMachine> machine_;
  std::unique_ptr<Connect> connect_;
  RecordingRibbon ribbon_;
};

}  // namespace tarnwick::testing
