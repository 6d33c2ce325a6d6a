#pragma once

#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_render_state_cache.h"

// Marks the render-state cache's boolean, enumerated, colour-write and shader states unknown,
// so that a drawing test sends every state it needs to the device.
inline void ForgetRenderStatesForTest()
{
    GRAPHIC_RENDER_STATE_CACHE &cache = GRAPHIC_RENDER_STATE_CACHE::Get();
    cache.ZEnable = cache.ZWrite = cache.AlphaTest = cache.AlphaBlending = cache.Culling = -1;
    cache.CullMode = cache.DepthFunction = cache.AlphaFunction = cache.AlphaReference = -1;
    for (INT32 &flag : cache.ColorWriteArray)
        flag = -1;
    cache.ForgetShaderStates();
}
