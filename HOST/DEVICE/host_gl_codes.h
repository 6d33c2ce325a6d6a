#pragma once

#include <epoxy/gl.h>

#include <cstdint>

// The GL's names for the device's codes, and the switch of a GL capability.

// The GL comparison of a device comparison (never to always).
GLenum GetGlComparison(std::uint32_t comparison);
// The GL blend factor of a device blend factor.
GLenum GetGlBlendFactor(std::uint32_t factor);
// The GL blend equation of a device blend operation.
GLenum GetGlBlendEquation(std::uint32_t operation);
// The GL stencil operation of a device stencil operation.
GLenum GetGlStencilOperation(std::uint32_t operation);
// The GL polygon mode of a device fill mode.
GLenum GetGlPolygonMode(std::uint32_t fill_mode);
// Enables or disables a GL capability.
void EnableGl(GLenum capability, bool it_is_enabled);
