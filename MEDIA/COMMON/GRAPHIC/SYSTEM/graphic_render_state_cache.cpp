#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_render_state_cache.h"

GRAPHIC_RENDER_STATE_CACHE &GRAPHIC_RENDER_STATE_CACHE::Get()
{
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
    FogColor = -1;
    DepthBias = -1;
    DepthBiasAmount = -1;
}
