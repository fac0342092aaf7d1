#pragma once
// Every control of the simulated forms engine: the engine's own and the rich-text box.
#include "platform/forms/FormsWidgets.h"
#include "platform/sim/ui/SimRichTextBox.h"
