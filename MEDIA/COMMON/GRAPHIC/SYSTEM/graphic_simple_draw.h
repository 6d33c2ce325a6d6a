#pragma once

#include "KERNEL/COMMON/MATH/math_vector_3.h"
#include "KERNEL/COMMON/MATH/math_vector_4.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_blend_function.h"

#include <cstdint>

class GRAPHIC_SHADER_INFORMATION;
class HOST_DEVICE;
typedef std::uint32_t HOST_DECLARATION_HANDLE;

// The graphic system's simple drawing, as far as the world's debug traces and hit spheres
// reach it: the set-up before debug drawing, the blend functions and the cached alpha-blending
// state. The debug lines and spheres draw nothing in this build; the screen, its device and the
// whole render-state cache grow from this.

// Sets the current render target's world transform to the identity and applies the plain
// shader before debug drawing; there is no render target to set up in this build.
void BeginSimpleDraw();
// Sets the current render target's world transform to the identity, on the device too, and
// draws what follows with the device's plain program, whose colour is the texture factor; the
// next effect draw begins its pass again and the next pixel shader binding selects its program.
// The mesh's information takes no part in the plain program.
void BeginSimpleDrawWithInformation(GRAPHIC_SHADER_INFORMATION &information);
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

// Draws a debug line between the points in the colour; nothing is drawn in this build.
void DrawSimpleLine(const MATH_VECTOR_3 &start, const MATH_VECTOR_3 &end, const MATH_VECTOR_4 &color);
// Draws a debug sphere of the centre and radius in the colour; nothing is drawn in this build.
void DrawSimpleSphere(const MATH_VECTOR_3 &center, REAL32 radius, const MATH_VECTOR_4 &color);
