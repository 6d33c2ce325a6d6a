/*
 * Backs the inline cache accessors and starts the table all ones, as invalidation leaves it, so
 * the first draw of all misses just as one after a reset does.
 */
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_cached_device_states.h"

#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_render_state_cache.h"

UINT32 GRAPHIC_CachedDeviceStateTable[GRAPHIC_CACHED_DEVICE_STATE_COUNT] = {
    0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu,
    0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};

void ReportBadCachedDeviceStateIndex()
{
    PRIMITIVE_AbortInFile(__FILE__, __LINE__,
                          "can't validate state_index < GRAPHIC_CACHED_DEVICE_STATE_COUNT");
}

void InvalidateCachedDeviceStates()
{
    for (UINT32 &state : GRAPHIC_CachedDeviceStateTable)
        state = 0xFFFFFFFFu;
    // This value lives outside the table, so the loop doesn't reach it.
    GRAPHIC_RENDER_STATE_CACHE::Get().LastVertexBufferIdentifier = -1;
}
