#pragma once

#include "MEDIA/COMMON/DISPLAY/display_control_local_to_parent_positioning_function.h"

// An edge stored with a size choice, a scale and an offset; its evaluation keeps the value it
// was stored with.
class DISPLAY_CONTROL_POSITIONING_FUNCTION_RELATIVE_TO_SIZE
    : public DISPLAY_CONTROL_LOCAL_TO_PARENT_POSITIONING_FUNCTION
{
public:
    UINT32 WhichSize;
    REAL32 ScaleValue;
    REAL32 Offset;

    // All three 0.
    DISPLAY_CONTROL_POSITIONING_FUNCTION_RELATIVE_TO_SIZE();

    META_DECLARE_CLASS()
    // Registers "WhichSize", "ScaleValue" and "Offset", persistent.
    static void RegisterMetaMembers(META_TYPE &type);
};
