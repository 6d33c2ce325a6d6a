#pragma once

#include "KERNEL/COMMON/VARIABLE/variable_clock.h"

// Returns the graphic system's frame clock, made on first use; the frame loop that updates it
// grows from this.
VARIABLE_CLOCK &GetGraphicFrameClock();
