#pragma once

#include "HOST/DEVICE/host_device.h"

// The states a device keeps: render and texture stage states, transforms, viewport and scissor
// rectangle. Both device backends keep theirs in one.
class HOST_DEVICE_STATE
{
public:
    // Gives every state its default for a render target of the size.
    void SetDefaults(std::int32_t target_width, std::int32_t target_height);
    // True when the render state exists and can take the value.
    static bool ItAcceptsRenderState(std::uint32_t state, std::uint32_t value);
    // The matrix of a transform kind; null for another kind.
    HOST_MATRIX *FindTransform(std::uint32_t kind);
    // The matrix of a transform kind; null for another kind.
    const HOST_MATRIX *FindTransform(std::uint32_t kind) const;
    // The render state as a float (states that hold a float's bits).
    float GetRenderStateFloat(std::uint32_t state) const;

    std::uint32_t RenderStateTable[HOST_RENDER_STATE_COUNT];
    std::uint32_t TextureStageStateTable[HOST_TEXTURE_STAGE_COUNT][HOST_TEXTURE_STAGE_STATE_COUNT];
    HOST_MATRIX World;
    HOST_MATRIX View;
    HOST_MATRIX Projection;
    HOST_VIEWPORT Viewport;
    HOST_RECTANGLE ScissorRectangle;
};
