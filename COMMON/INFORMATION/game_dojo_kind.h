#pragma once

#include "KERNEL/COMMON/PRIMITIVE/primitive_types.h"

// The dojo kinds: 0 "traditional", 1 "championship", 2 "stadium", 3 "world_championship",
// 4 "outdoor" (the temple arena), 5 "random".

// The number of dojo kinds.
constexpr INT32 DOJO_KIND_COUNT = 6;

// Returns the name of the dojo kind; "", with the check reported, outside 0 to 5.
const char *GetDojoKindName(INT32 dojo_kind_index);
