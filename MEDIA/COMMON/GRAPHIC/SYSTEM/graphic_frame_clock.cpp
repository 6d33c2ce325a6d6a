/*
 * Keeps one clock, made by the first call and shared by later callers.
 */
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_frame_clock.h"

#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"

VARIABLE_CLOCK &GetGraphicFrameClock()
{
    static COUNTED_REF_TO_<VARIABLE_CLOCK> frame_clock(new VARIABLE_CLOCK);
    return *frame_clock;
}
