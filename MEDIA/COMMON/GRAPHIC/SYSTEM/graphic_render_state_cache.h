#pragma once

#include "KERNEL/COMMON/PRIMITIVE/primitive_types.h"

// The device states the graphic subsystems keep a copy of besides the twelve cached device
// states (graphic_cached_device_states.h), so that a state goes to the device only when it
// changes; -1 (all bits one) marks a value unknown.
struct GRAPHIC_RENDER_STATE_CACHE
{
    // The number of boolean states besides the colour-write flags.
    static constexpr INT32 FLAG_COUNT = 11;
    // The further flag that caches the scissor-test enable.
    static constexpr INT32 SCISSOR_TEST_FLAG_INDEX = 0;

    // The thirteenth state identifier, which only a device creation or reset forgets.
    INT32 LastDeclarationIdentifier;
    // The state identifier of the vertex buffer bound last; forgotten with the cached device
    // states.
    INT32 LastVertexBufferIdentifier;
    // Z enable, z write, alpha test, alpha blending, culling, stencil and five further flags.
    INT32 ZEnable;
    INT32 ZWrite;
    INT32 AlphaTest;
    INT32 AlphaBlending;
    INT32 Culling;
    INT32 Stencil;
    INT32 FurtherFlagArray[FLAG_COUNT - 6];
    // Red, green, blue, alpha.
    INT32 ColorWriteArray[4];
    // The engine's own values of the enumerated states.
    INT32 StencilFail;
    INT32 StencilZFail;
    INT32 StencilPass;
    INT32 StencilFunction;
    INT32 CullMode;
    INT32 DepthFunction;
    INT32 AlphaFunction;
    INT32 AlphaReference;
    REAL32 DepthBiasFactor;
    // The shaders' states: blend subtraction, fog enable and colour (0xAARRGGBB), depth bias on
    // and its amount; -1 unknown.
    INT32 BlendIsSubtractive;
    INT32 Fog;
    INT64 FogColor;
    INT32 DepthBias;
    INT32 DepthBiasAmount;
    // Set by a pass that imposes its own culling: shaders leave culling alone.
    bool CullingIsLocked;
    // Set by a depth-only pass: shaders leave the colour write mask alone.
    bool ColorWriteIsLocked;

    // Marks the shaders' states unknown, so that the next shader sends them again.
    void ForgetShaderStates();

    // The one cache of the program.
    static GRAPHIC_RENDER_STATE_CACHE &Get();
};

// Sends a render state to the device when its cache entry holds another value (unknown included),
// and keeps the entry true.
void SetCachedRenderState(INT32 &cached_value, UINT32 state, INT32 value);

// Turns the stencil test on: a fragment passes when the function holds between the reference and
// the stencil (all bits read), and writes the reference there; the stencil is kept elsewhere.
void SetStencilMarking(INT32 function, UINT32 reference);

// The engine's comparison values that the start of the graphic system sends.
constexpr INT32 GRAPHIC_COMPARE_LessOrEqual = 4;
constexpr INT32 GRAPHIC_COMPARE_Greater = 5;
