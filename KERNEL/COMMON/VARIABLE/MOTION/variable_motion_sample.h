#pragma once

#include "KERNEL/COMMON/PRIMITIVE/primitive_types.h"

// One sample of an uncompressed curve: four reals, of which as many leading ones as the
// curve's value kind holds are meaningful.
class VARIABLE_MOTION_SAMPLE
{
public:
    static constexpr INT32 COMPONENT_COUNT = 4;

    REAL32 ComponentArray[COMPONENT_COUNT] = {0.0f, 0.0f, 0.0f, 0.0f};
};

static_assert(sizeof(VARIABLE_MOTION_SAMPLE) == 16);
