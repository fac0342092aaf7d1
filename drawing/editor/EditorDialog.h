#pragma once
// Steps the editor dialogs share: the preset list of adData.txt (filled, an entry loaded on a
// pick, the drawing saved under a name the user types).
#include <string>

#include "core/AddinContext.h"
#include "platform/ui/ComboBox.h"

namespace tarnwick::drawing {

class chemDraw;

// Which entries a dialog offers: the organic ones, or every entry of the file.
enum class PresetKind { kOrganic, kAll };

// "请选择" and the names of the entries, item 0 chosen. False, the list left empty, when there is
// no file (or one too large to read, which the user is told).
bool FillPresetList(AddinContext& ctx, platform::ui::ComboBox& list, PresetKind kind);
// Loads the chosen item's entry of the file as it is now. "请选择", an item with no drawing behind
// it and a vanished file change nothing; a damaged entry is reported and changes nothing.
void LoadChosenPreset(AddinContext& ctx, const platform::ui::ComboBox& list, PresetKind kind,
                      chemDraw& canvas);
// Asks for a name and adds the canvas's drawing to the file. A cancelled or empty answer saves
// nothing; a name the file cannot hold, or a failed write, is reported.
void SavePresetAs(AddinContext& ctx, chemDraw& canvas, PresetKind kind);

}  // namespace tarnwick::drawing
