#pragma once

#include "MEDIA/COMMON/DISPLAY/display_control_local_to_parent_positioning_function.h"
#include "MEDIA/COMMON/DISPLAY/display_control_local_to_parent_positioning_function_ref.h"

// An edge that follows another edge at a fixed offset; the value shows one evaluation after the
// other edge changed.
class DISPLAY_CONTROL_POSITIONING_FUNCTION_OTHER_POSITION_OFFSET
    : public DISPLAY_CONTROL_LOCAL_TO_PARENT_POSITIONING_FUNCTION
{
public:
    // The edge followed.
    DISPLAY_CONTROL_LOCAL_TO_PARENT_POSITIONING_FUNCTION_REF OtherPosition;
    // Added to the followed edge's value.
    REAL32 Offset;

    // Follows nothing, offset 0.
    DISPLAY_CONTROL_POSITIONING_FUNCTION_OTHER_POSITION_OFFSET();

    // The value becomes the followed edge's value plus the offset, marked modified; nothing
    // without a followed edge.
    void Evaluate() override;

    META_DECLARE_CLASS()
    // Registers "OtherPosition" and "Offset", persistent.
    static void RegisterMetaMembers(META_TYPE &type);
};
