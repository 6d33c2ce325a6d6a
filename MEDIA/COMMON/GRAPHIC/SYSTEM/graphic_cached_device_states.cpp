#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_cached_device_states.h"

#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_render_state_cache.h"

namespace
{
UINT32 CachedDeviceStateTable[GRAPHIC_CACHED_DEVICE_STATE_COUNT] = {
    0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu,
    0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};

// Tells whether the index names a cached state, reporting the check when it does not.
bool IsStateIndex(INT32 state_index)
{
    if (state_index >= 0 && state_index < GRAPHIC_CACHED_DEVICE_STATE_COUNT)
        return true;
    PRIMITIVE_AbortInFile(__FILE__, __LINE__,
                          "can't validate state_index < GRAPHIC_CACHED_DEVICE_STATE_COUNT");
    return false;
}
} // namespace

void InvalidateCachedDeviceStates()
{
    for (UINT32 &state : CachedDeviceStateTable)
        state = 0xFFFFFFFFu;
    GRAPHIC_RENDER_STATE_CACHE::Get().LastVertexBufferIdentifier = -1;
}

UINT32 GetCachedDeviceState(INT32 state_index)
{
    return IsStateIndex(state_index) ? CachedDeviceStateTable[state_index] : 0xFFFFFFFFu;
}

void SetCachedDeviceState(INT32 state_index, UINT32 value)
{
    if (IsStateIndex(state_index))
        CachedDeviceStateTable[state_index] = value;
}
