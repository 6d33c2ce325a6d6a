#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_simple_draw.h"

#include "HOST/DEVICE/host_device.h"
#include "HOST/DEVICE/host_device_codes.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_target.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_fx.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_cached_device_states.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_render_state_cache.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_system.h"

namespace
{
GRAPHIC_BLEND_FUNCTION SourceBlendFunction = GRAPHIC_BLEND_FUNCTION_SourceColor;
GRAPHIC_BLEND_FUNCTION DestinationBlendFunction = GRAPHIC_BLEND_FUNCTION_Zero;

// The device's blend factor of each blend function.
constexpr UINT32 BLEND_FACTOR_TABLE[10] = {HOST_BLEND_SOURCE_COLOR,
                                           HOST_BLEND_INVERSE_SOURCE_COLOR,
                                           HOST_BLEND_SOURCE_ALPHA,
                                           HOST_BLEND_INVERSE_SOURCE_ALPHA,
                                           HOST_BLEND_DESTINATION_COLOR,
                                           HOST_BLEND_INVERSE_DESTINATION_COLOR,
                                           HOST_BLEND_DESTINATION_ALPHA,
                                           HOST_BLEND_INVERSE_DESTINATION_ALPHA,
                                           HOST_BLEND_ONE,
                                           HOST_BLEND_ZERO};
} // namespace

UINT32 GetBlendFactor(GRAPHIC_BLEND_FUNCTION function)
{
    return BLEND_FACTOR_TABLE[INT32(function)];
}

void BeginSimpleDraw()
{
}

void BeginSimpleDrawWithInformation(GRAPHIC_SHADER_INFORMATION &)
{
    GRAPHIC_RENDER_TARGET::GetCurrentRenderTarget().WorldMatrix = MATH_MATRIX_4X4::Identity;
    HOST_DEVICE *device = GRAPHIC_SYSTEM::GetDevice();
    if (device == nullptr)
        return;
    const HOST_MATRIX identity = {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};
    device->SetTransform(HOST_TRANSFORM_WORLD, identity);
    UsePlainProgram(*device);
}

void UsePlainProgram(HOST_DEVICE &device)
{
    device.SetProgram(0);
    // The effect and the pixel shader bound last no longer hold the device: the effect's next
    // draw begins its pass again and the pixel shader's next binding selects its program.
    SetCachedDeviceState(GRAPHIC_FX::CURRENT_EFFECT_STATE_INDEX, 0xFFFFFFFFu);
    SetCachedDeviceState(GRAPHIC_CACHED_PIXEL_SHADER_STATE_INDEX, 0xFFFFFFFFu);
}

void SetOwnVertexDeclaration(HOST_DEVICE &device, HOST_DECLARATION_HANDLE declaration)
{
    GRAPHIC_RENDER_STATE_CACHE::Get().LastDeclarationIdentifier = -1;
    device.SetVertexDeclaration(declaration);
}

void SetBlendFunctions(GRAPHIC_BLEND_FUNCTION source, GRAPHIC_BLEND_FUNCTION destination)
{
    SourceBlendFunction = source;
    DestinationBlendFunction = destination;
    HOST_DEVICE *device = GRAPHIC_SYSTEM::GetDevice();
    if (device == nullptr)
        return;
    device->SetRenderState(HOST_RENDER_STATE_SOURCE_BLEND, GetBlendFactor(source));
    device->SetRenderState(HOST_RENDER_STATE_DESTINATION_BLEND, GetBlendFactor(destination));
}

void GetBlendFunctions(GRAPHIC_BLEND_FUNCTION &source, GRAPHIC_BLEND_FUNCTION &destination)
{
    source = SourceBlendFunction;
    destination = DestinationBlendFunction;
}

void EnableAlphaBlending()
{
    INT32 &cached = GRAPHIC_RENDER_STATE_CACHE::Get().AlphaBlending;
    if (cached == 1)
        return;
    cached = 1;
    HOST_DEVICE *device = GRAPHIC_SYSTEM::GetDevice();
    if (device != nullptr)
        device->SetRenderState(HOST_RENDER_STATE_ALPHA_BLEND_ENABLE, 1);
}

INT32 GetCachedAlphaBlending()
{
    return GRAPHIC_RENDER_STATE_CACHE::Get().AlphaBlending;
}

void ForgetCachedAlphaBlending()
{
    GRAPHIC_RENDER_STATE_CACHE::Get().AlphaBlending = -1;
}

void DrawSimpleLine(const MATH_VECTOR_3 &, const MATH_VECTOR_3 &, const MATH_VECTOR_4 &)
{
}

void DrawSimpleSphere(const MATH_VECTOR_3 &, REAL32, const MATH_VECTOR_4 &)
{
}
