/*
 * Remembers the render states last sent so that repeated requests do not reach the device. Code
 * that sends a cached state by another way must update its entry too, or a later request may be
 * wrongly skipped.
 */
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_render_state_cache.h"

#include "HOST/DEVICE/host_device.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_system.h"

GRAPHIC_RENDER_STATE_CACHE &GRAPHIC_RENDER_STATE_CACHE::Get()
{
    // Built once, on the first call. The empty braces zero the entries not named below, and 0
    // counts as a known value, unlike -1.
    static GRAPHIC_RENDER_STATE_CACHE cache = []()
    {
        GRAPHIC_RENDER_STATE_CACHE start{};
        start.LastDeclarationIdentifier = -1;
        start.LastVertexBufferIdentifier = -1;
        start.AlphaBlending = -1;
        start.CullMode = -1;
        start.DepthFunction = -1;
        start.AlphaFunction = -1;
        start.AlphaReference = -1;
        start.ForgetShaderStates();
        return start;
    }();
    return cache;
}

void GRAPHIC_RENDER_STATE_CACHE::ForgetShaderStates()
{
    BlendIsSubtractive = -1;
    Fog = -1;
    // The 64-bit entry keeps -1 apart from opaque white, 0xFFFFFFFF, which would read as -1 in 32
    // bits.
    FogColor = -1;
    DepthBias = -1;
    DepthBiasAmount = -1;
}

void SetCachedRenderState(INT32 &cached_value, UINT32 state, INT32 value)
{
    if (cached_value == value)
        return;
    cached_value = value;
    if (HOST_DEVICE *device = GRAPHIC_SYSTEM::GetDevice())
        device->SetRenderState(state, UINT32(value));
}

void SetStencilMarking(INT32 function, UINT32 reference)
{
    GRAPHIC_RENDER_STATE_CACHE &cache = GRAPHIC_RENDER_STATE_CACHE::Get();
    SetCachedRenderState(cache.Stencil, HOST_RENDER_STATE_STENCIL_ENABLE, 1);
    SetCachedRenderState(cache.StencilFunction, HOST_RENDER_STATE_STENCIL_FUNCTION, function);
    // The reference and the mask have no cache entry, so they are sent on each call.
    if (HOST_DEVICE *device = GRAPHIC_SYSTEM::GetDevice())
    {
        device->SetRenderState(HOST_RENDER_STATE_STENCIL_REFERENCE, reference);
        device->SetRenderState(HOST_RENDER_STATE_STENCIL_MASK, 255);
    }
    SetCachedRenderState(cache.StencilFail, HOST_RENDER_STATE_STENCIL_FAIL, INT32(HOST_STENCIL_KEEP));
    SetCachedRenderState(cache.StencilZFail, HOST_RENDER_STATE_STENCIL_Z_FAIL, INT32(HOST_STENCIL_KEEP));
    SetCachedRenderState(cache.StencilPass, HOST_RENDER_STATE_STENCIL_PASS, INT32(HOST_STENCIL_REPLACE));
}
