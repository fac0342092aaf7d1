#pragma once
// The guard lives in base/ now, shared by every boundary of the add-in.
#include "base/Shielded.h"
