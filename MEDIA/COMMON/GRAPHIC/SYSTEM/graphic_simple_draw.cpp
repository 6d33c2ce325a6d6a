/*
 * Prepares the device for drawing that brings no mesh shader of its own, and draws debug lines and
 * spheres through the parent renderer. The Begin functions all pass through one helper, which
 * resets the world matrix, applies a default shader and puts the plain program on last. The blend
 * functions are remembered here, while alpha blending and the vertex declaration are tracked in
 * the shared render-state cache, so code that changes either behind the cache must mark it
 * unknown. Functions that fetch the device themselves skip the device work while there is none.
 */
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_simple_draw.h"

#include "HOST/DEVICE/host_device.h"
#include "HOST/DEVICE/host_device_codes.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_target.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_fx.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_gpu_shader.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_information.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_cached_device_states.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_parent_renderer.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_render_state_cache.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_system.h"

namespace
{
// The pair last given to SetBlendFunctions, kept so that GetBlendFunctions can answer without
// asking the device.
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

// The enumerator's value is the table index, so the table must stay in the enumeration's order:
// value 2 reads the third entry, HOST_BLEND_SOURCE_ALPHA. The index is not checked and must lie in
// 0 to 9.
UINT32 GetBlendFactor(GRAPHIC_BLEND_FUNCTION function)
{
    return BLEND_FACTOR_TABLE[INT32(function)];
}

namespace
{
// The index of each set-up's default shader.
constexpr INT32 FIRST_SHADER_INDEX = 0;
constexpr INT32 SECOND_SHADER_INDEX = 1;
constexpr INT32 THIRD_SHADER_INDEX = 2;
constexpr INT32 FOURTH_SHADER_INDEX = 3;
constexpr INT32 FIFTH_SHADER_INDEX = 4;

// The set-up of every simple draw with the default shader of the index.
void BeginSimpleDrawWithShader(INT32 shader_index, GRAPHIC_SHADER_INFORMATION &information)
{
    // The matrix is reset before the transforms are sent, because they are taken from the current
    // target; a later reset would leave the last mesh's placement in force. It happens even
    // without a device.
    GRAPHIC_RENDER_TARGET::GetCurrentRenderTarget().WorldMatrix = MATH_MATRIX_4X4::Identity;
    HOST_DEVICE *device = GRAPHIC_SYSTEM::GetDevice();
    if (device == nullptr)
        return;
    // Without a default shader at this index the transforms still go out, so the draw is placed
    // correctly with whatever states are set.
    if (GRAPHIC_GPU_SHADER *shader = GRAPHIC_GPU_SHADER::GetDefaultShader(shader_index))
        shader->ApplyStates(information);
    else
        GRAPHIC_GPU_SHADER::SetTransforms();
    // Comes after the shader's states, so that the plain program is the one in place when the
    // caller draws.
    UsePlainProgram(*device);
}
} // namespace

void BeginSimpleDraw()
{
    BeginSimpleDrawWithShader(THIRD_SHADER_INDEX, GRAPHIC_SHADER_INFORMATION::GetDefault());
}

void BeginSimpleDrawWithInformation(GRAPHIC_SHADER_INFORMATION &information)
{
    BeginSimpleDrawWithShader(FIRST_SHADER_INDEX, information);
}

void BeginFirstShaderSimpleDraw()
{
    BeginSimpleDrawWithShader(FIRST_SHADER_INDEX, GRAPHIC_SHADER_INFORMATION::GetDefault());
}

void BeginSecondShaderSimpleDraw()
{
    BeginSimpleDrawWithShader(SECOND_SHADER_INDEX, GRAPHIC_SHADER_INFORMATION::GetDefault());
}

void BeginFourthShaderSimpleDraw()
{
    BeginSimpleDrawWithShader(FOURTH_SHADER_INDEX, GRAPHIC_SHADER_INFORMATION::GetDefault());
}

void BeginFifthShaderSimpleDraw()
{
    BeginSimpleDrawWithShader(FIFTH_SHADER_INDEX, GRAPHIC_SHADER_INFORMATION::GetDefault());
}

void UsePlainProgram(HOST_DEVICE &device)
{
    // The program is changed directly on the device, so the two cached states below must be reset
    // with it; otherwise a later effect or pixel shader could take its own program for still bound
    // and skip selecting it.
    device.SetProgram(0);
    // The effect and the pixel shader bound last no longer hold the device: the effect's next
    // draw begins its pass again and the pixel shader's next binding selects its program.
    SetCachedDeviceState(GRAPHIC_FX::CURRENT_EFFECT_STATE_INDEX, 0xFFFFFFFFu);
    SetCachedDeviceState(GRAPHIC_CACHED_PIXEL_SHADER_STATE_INDEX, 0xFFFFFFFFu);
}

void SetOwnVertexDeclaration(HOST_DEVICE &device, HOST_DECLARATION_HANDLE declaration)
{
    // The cache identifies declarations by mesh identifier and cannot describe this one. With -1
    // in place the next mesh finds no match and binds its own declaration, even if it is the mesh
    // that was drawn last.
    GRAPHIC_RENDER_STATE_CACHE::Get().LastDeclarationIdentifier = -1;
    device.SetVertexDeclaration(declaration);
}

void SetBlendFunctions(GRAPHIC_BLEND_FUNCTION source, GRAPHIC_BLEND_FUNCTION destination)
{
    // Remembered before the device test, so GetBlendFunctions reports the latest pair even when
    // nothing could be sent.
    SourceBlendFunction = source;
    DestinationBlendFunction = destination;
    HOST_DEVICE *device = GRAPHIC_SYSTEM::GetDevice();
    if (device == nullptr)
        return;
    // Both factors are sent on each call without comparing them with the former pair. This sets
    // only the factors; whether blending takes place is the separate state switched by
    // EnableAlphaBlending.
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
    // A reference into the shared cache, so the assignment below updates what other users of the
    // cache see. From -1 or 0 the state is sent; from 1 the call ends at once.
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

// Call this after the device's blend switch was changed without the cache; a cached 1 would
// otherwise make EnableAlphaBlending return without sending anything.
void ForgetCachedAlphaBlending()
{
    GRAPHIC_RENDER_STATE_CACHE::Get().AlphaBlending = -1;
}

void DrawSimpleLine(const MATH_VECTOR_3 &start, const MATH_VECTOR_3 &end, const MATH_VECTOR_4 &color)
{
    GRAPHIC_PARENT_RENDERER *renderer = GRAPHIC_PARENT_RENDERER::GetInstance();
    if (renderer == nullptr || GRAPHIC_SYSTEM::GetDevice() == nullptr)
        return;
    // The renderer draws strips, so a single line is passed as a strip of two points.
    const MATH_VECTOR_3 point_array[2] = {start, end};
    renderer->BeginDrawing();
    renderer->SetColor(color.X, color.Y, color.Z, color.W);
    renderer->DrawLineStrip(point_array, 2);
    renderer->EndDrawing();
}

void DrawSimpleSphere(const MATH_VECTOR_3 &center, REAL32 radius, const MATH_VECTOR_4 &color)
{
    GRAPHIC_PARENT_RENDERER *renderer = GRAPHIC_PARENT_RENDERER::GetInstance();
    if (renderer == nullptr || GRAPHIC_SYSTEM::GetDevice() == nullptr)
        return;
    renderer->BeginDrawing();
    renderer->SetColor(color.X, color.Y, color.Z, color.W);
    // The sphere is given only a radius, so its centre comes from the renderer's matrix.
    renderer->SetTranslation(center);
    renderer->DrawSphere(radius);
    // Takes the translation off again, so that the next shape drawn through the shared renderer is
    // not shifted by this centre.
    renderer->ResetMatrix();
    renderer->EndDrawing();
}
