#pragma once

#include <cstdint>

// The bare GL quads the effect-file shader's drawing is measured against, for the benchmarks
// above HOST/: one program that shows a texture times a colour, moved by an offset, and quads
// of four vertices (x, y, z, u, v) streamed from memory, each with its two uniforms and its
// texture set again. All need the window's GL context current (the device lock held).

// Makes the program, a one-texel texture and the vertex buffer; false when the GL refuses.
bool CreateBareHostQuads();
// Draws the quads, count x 4 vertices of 5 floats, each with the colour and the offset, into the
// framebuffer bound now.
void DrawBareHostQuads(const float *vertices, std::int32_t count, const float tint[4], const float offset[4]);
// Releases what CreateBareHostQuads made.
void ReleaseBareHostQuads();
