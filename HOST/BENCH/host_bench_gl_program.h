#pragma once

#include <epoxy/gl.h>

// The bare GL programs of the benchmarks' references, for the benchmarks above HOST/. They need
// the window's GL context current (the device lock held).

// Compiles the two stages and links them into a program whose "Position" and "TexCoord0"
// attributes stand at the locations given; 0 when the GL refuses a stage or the link.
GLuint LinkBareHostProgram(const char *vertex_text, const char *fragment_text, GLuint position_location,
                           GLuint texture_coordinate_location);
