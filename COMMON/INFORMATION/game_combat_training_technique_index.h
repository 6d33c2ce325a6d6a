#pragma once

#include "KERNEL/COMMON/PRIMITIVE/primitive_types.h"

// A training technique (a motion variant of a technique that the training mode and the
// computer opponent perform), 0 to 71, -1 for none.
typedef INT32 GAME_COMBAT_TRAINING_TECHNIQUE_INDEX;

// The number of training techniques.
constexpr INT32 GAME_COMBAT_TRAINING_TECHNIQUE_COUNT = 72;
