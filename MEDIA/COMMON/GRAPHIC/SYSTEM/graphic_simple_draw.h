#pragma once

#include "KERNEL/COMMON/MATH/math_vector_3.h"
#include "KERNEL/COMMON/MATH/math_vector_4.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_blend_function.h"

#include <cstdint>

class GRAPHIC_SHADER_INFORMATION;
class HOST_DEVICE;
typedef std::uint32_t HOST_DECLARATION_HANDLE;

// The graphic system's simple drawing: the set-ups before drawing without a mesh's own shader,
// each applying one of the five default GPU shaders, the blend functions, the cached
// alpha-blending state, and the debug line and sphere of the world's traces and hit spheres.

// The six simple-draw set-ups. Each makes the current render target's world matrix the identity,
// applies one default GPU shader (its states and the current target's transforms) with the
// default shader information, unless the caller gives its own, and puts the device's plain
// program on, whose colour is the texture factor. Before the default shaders exist only the
// transforms are sent.
// The third default shader: debug lines, boxes and bones, the frame-rate text.
void BeginSimpleDraw();
// The first default shader with the caller's information: the Wavefront models.
void BeginSimpleDrawWithInformation(GRAPHIC_SHADER_INFORMATION &information);
// The first, second, fourth and fifth default shaders with the default information.
void BeginFirstShaderSimpleDraw();
void BeginSecondShaderSimpleDraw();
void BeginFourthShaderSimpleDraw();
void BeginFifthShaderSimpleDraw();
// Puts the device's plain program on; the next effect draw begins its pass again and the next
// pixel shader binding selects its program.
void UsePlainProgram(HOST_DEVICE &device);
// Binds a vertex declaration no mesh knows (quads, debug points, text) and forgets the one the
// render-state cache holds, so that the next mesh binds its own again.
void SetOwnVertexDeclaration(HOST_DEVICE &device, HOST_DECLARATION_HANDLE declaration);
// The device's blend factor of the blend function (0-9 give 3, 4, 5, 6, 9, 10, 7, 8, 2, 1).
UINT32 GetBlendFactor(GRAPHIC_BLEND_FUNCTION function);
// Sets the blend functions of what is drawn next: the device's source then destination factor.
void SetBlendFunctions(GRAPHIC_BLEND_FUNCTION source, GRAPHIC_BLEND_FUNCTION destination);
// Gives the blend functions last set (source colour and zero before any).
void GetBlendFunctions(GRAPHIC_BLEND_FUNCTION &source, GRAPHIC_BLEND_FUNCTION &destination);

// Switches alpha blending (render state 27) on; the state is sent only when its cached value is
// not already 1.
void EnableAlphaBlending();
// Returns the cached alpha-blending state: 1 on, 0 off, -1 unknown (the start).
INT32 GetCachedAlphaBlending();
// Marks the cached alpha-blending state unknown, so that the next switch sets it again.
void ForgetCachedAlphaBlending();

// Draws a line between the points in the colour through the graphic debug renderer, in its
// drawing states; nothing without a renderer or a device.
void DrawSimpleLine(const MATH_VECTOR_3 &start, const MATH_VECTOR_3 &end, const MATH_VECTOR_4 &color);
// Draws a wire sphere of the centre and radius in the colour the same way.
void DrawSimpleSphere(const MATH_VECTOR_3 &center, REAL32 radius, const MATH_VECTOR_4 &color);
