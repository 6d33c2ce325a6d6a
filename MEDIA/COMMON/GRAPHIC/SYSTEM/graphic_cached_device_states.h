#pragma once

#include "KERNEL/COMMON/PRIMITIVE/primitive_types.h"

// The graphic system's cache of device states, as far as the world reaches it: twelve cached
// values that spare the device a state it already holds. The device and the draws that read
// and set them grow from this.

// The number of cached device states.
inline constexpr INT32 GRAPHIC_CACHED_DEVICE_STATE_COUNT = 12;
// The indices of the shader whose states were applied last, of the pixel shader, vertex
// program and vertex program code bound last, and of the constants object filled last.
inline constexpr INT32 GRAPHIC_CACHED_SHADER_STATE_INDEX = 0;
inline constexpr INT32 GRAPHIC_CACHED_PIXEL_SHADER_STATE_INDEX = 1;
inline constexpr INT32 GRAPHIC_CACHED_VERTEX_PROGRAM_STATE_INDEX = 2;
inline constexpr INT32 GRAPHIC_CACHED_VERTEX_PROGRAM_CODE_STATE_INDEX = 3;
inline constexpr INT32 GRAPHIC_CACHED_CONSTANTS_STATE_INDEX = 4;
// The index of the texture of sampler stage 0; stages 1 to 3 follow it.
inline constexpr INT32 GRAPHIC_CACHED_TEXTURE_STATE_INDEX = 8;

// Sets every cached device state to all bits one, which matches no real state, so that the
// next draw sets each of them again.
void InvalidateCachedDeviceStates();
// The cached values, read and written through the functions below, which the draws call
// often enough to be inline.
extern UINT32 GRAPHIC_CachedDeviceStateTable[GRAPHIC_CACHED_DEVICE_STATE_COUNT];
// Reports a state index outside 0 to 11.
void ReportBadCachedDeviceStateIndex();

// Returns the cached state of the index (0 to 11).
inline UINT32 GetCachedDeviceState(INT32 state_index)
{
    if (state_index >= 0 && state_index < GRAPHIC_CACHED_DEVICE_STATE_COUNT) [[likely]]
        return GRAPHIC_CachedDeviceStateTable[state_index];
    ReportBadCachedDeviceStateIndex();
    return 0xFFFFFFFFu;
}
// Caches the value of the state of the index (0 to 11).
inline void SetCachedDeviceState(INT32 state_index, UINT32 value)
{
    if (state_index >= 0 && state_index < GRAPHIC_CACHED_DEVICE_STATE_COUNT) [[likely]]
        GRAPHIC_CachedDeviceStateTable[state_index] = value;
    else
        ReportBadCachedDeviceStateIndex();
}
