#pragma once

#include <cstdint>

// The numbers the device speaks in: the codes that the engine's data files and settings carry.

// Answers of TestCooperativeLevel.
constexpr std::int32_t HOST_DEVICE_OK = 0;
constexpr std::int32_t HOST_DEVICE_LOST = std::int32_t(0x88760868u);
constexpr std::int32_t HOST_DEVICE_NOT_RESET = std::int32_t(0x88760869u);

// Pixel formats (the codes of DDS files), with the bytes of one pixel in memory order.
constexpr std::uint32_t HOST_FORMAT_R8G8B8 = 20;         // B, G, R
constexpr std::uint32_t HOST_FORMAT_A8R8G8B8 = 21;       // B, G, R, A
constexpr std::uint32_t HOST_FORMAT_X8R8G8B8 = 22;       // B, G, R, unused (alpha reads as 1)
constexpr std::uint32_t HOST_FORMAT_R5G6B5 = 23;         // 16 bits: R 15-11, G 10-5, B 4-0
constexpr std::uint32_t HOST_FORMAT_A1R5G5B5 = 25;       // 16 bits: A 15, R 14-10, G 9-5, B 4-0
constexpr std::uint32_t HOST_FORMAT_P8 = 41;             // an index, uploaded as one channel
constexpr std::uint32_t HOST_FORMAT_L8 = 50;             // luminance, sampled as L, L, L, 1
constexpr std::uint32_t HOST_FORMAT_V16U16 = 64;         // two signed normalised 16-bit channels, U first
constexpr std::uint32_t HOST_FORMAT_D24S8 = 75;          // depth and stencil
constexpr std::uint32_t HOST_FORMAT_D24X8 = 77;          // depth
constexpr std::uint32_t HOST_FORMAT_D16 = 80;            // depth
constexpr std::uint32_t HOST_FORMAT_A16B16G16R16F = 113; // R, G, B, A half floats
constexpr std::uint32_t HOST_FORMAT_R32F = 114;          // one float
constexpr std::uint32_t HOST_FORMAT_DXT1 = 0x31545844;   // 8-byte blocks of 4 x 4 pixels
constexpr std::uint32_t HOST_FORMAT_DXT5 = 0x35545844;   // 16-byte blocks of 4 x 4 pixels

// Texture usages.
constexpr std::uint32_t HOST_USAGE_MANAGED = 0;       // filled through level locks, survives Reset
constexpr std::uint32_t HOST_USAGE_RENDER_TARGET = 1; // drawn into through its surfaces
constexpr std::uint32_t HOST_USAGE_DEPTH_STENCIL = 2; // a depth format drawn into through its surface

// Cube faces, in their order.
constexpr std::uint32_t HOST_CUBE_FACE_POSITIVE_X = 0;
constexpr std::uint32_t HOST_CUBE_FACE_NEGATIVE_X = 1;
constexpr std::uint32_t HOST_CUBE_FACE_POSITIVE_Y = 2;
constexpr std::uint32_t HOST_CUBE_FACE_NEGATIVE_Y = 3;
constexpr std::uint32_t HOST_CUBE_FACE_POSITIVE_Z = 4;
constexpr std::uint32_t HOST_CUBE_FACE_NEGATIVE_Z = 5;
constexpr std::uint32_t HOST_CUBE_FACE_COUNT = 6;

// Flags of Clear.
constexpr std::uint32_t HOST_CLEAR_TARGET = 1;
constexpr std::uint32_t HOST_CLEAR_Z = 2;
constexpr std::uint32_t HOST_CLEAR_STENCIL = 4;

// Render states. Those with no note change the drawing directly; "kept" ones are only kept for
// the drawing side's programs.
enum HOST_RENDER_STATE : std::uint32_t
{
    HOST_RENDER_STATE_Z_ENABLE = 7,                 // 0 off, else on
    HOST_RENDER_STATE_FILL_MODE = 8,                // HOST_FILL_
    HOST_RENDER_STATE_SHADE_MODE = 9,               // kept
    HOST_RENDER_STATE_Z_WRITE_ENABLE = 14,          // 0 or 1
    HOST_RENDER_STATE_ALPHA_TEST_ENABLE = 15,       // kept
    HOST_RENDER_STATE_SOURCE_BLEND = 19,            // HOST_BLEND_
    HOST_RENDER_STATE_DESTINATION_BLEND = 20,       // HOST_BLEND_
    HOST_RENDER_STATE_CULL_MODE = 22,               // HOST_CULL_
    HOST_RENDER_STATE_Z_FUNCTION = 23,              // HOST_COMPARE_
    HOST_RENDER_STATE_ALPHA_REFERENCE = 24,         // kept, 0 to 255
    HOST_RENDER_STATE_ALPHA_FUNCTION = 25,          // kept, HOST_COMPARE_
    HOST_RENDER_STATE_ALPHA_BLEND_ENABLE = 27,      // 0 or 1
    HOST_RENDER_STATE_FOG_ENABLE = 28,              // kept
    HOST_RENDER_STATE_SPECULAR_ENABLE = 29,         // kept
    HOST_RENDER_STATE_FOG_COLOR = 34,               // kept, 0xAARRGGBB
    HOST_RENDER_STATE_FOG_TABLE_MODE = 35,          // kept, 0 for the programs' own fog
    HOST_RENDER_STATE_STENCIL_ENABLE = 52,          // 0 or 1
    HOST_RENDER_STATE_STENCIL_FAIL = 53,            // HOST_STENCIL_
    HOST_RENDER_STATE_STENCIL_Z_FAIL = 54,          // HOST_STENCIL_
    HOST_RENDER_STATE_STENCIL_PASS = 55,            // HOST_STENCIL_
    HOST_RENDER_STATE_STENCIL_FUNCTION = 56,        // HOST_COMPARE_
    HOST_RENDER_STATE_STENCIL_REFERENCE = 57,       // 0 to 255
    HOST_RENDER_STATE_STENCIL_MASK = 58,            // the bits compared
    HOST_RENDER_STATE_STENCIL_WRITE_MASK = 59,      // the bits written
    HOST_RENDER_STATE_TEXTURE_FACTOR = 60,          // kept, 0xAARRGGBB
    HOST_RENDER_STATE_LIGHTING = 137,               // kept
    HOST_RENDER_STATE_POINT_SIZE = 154,             // kept, a float's bits
    HOST_RENDER_STATE_COLOR_WRITE_ENABLE = 168,     // HOST_COLOR_WRITE_ bits
    HOST_RENDER_STATE_BLEND_OPERATION = 171,        // HOST_BLEND_OPERATION_
    HOST_RENDER_STATE_SCISSOR_TEST_ENABLE = 174,    // 0 or 1
    HOST_RENDER_STATE_SLOPE_SCALE_DEPTH_BIAS = 175, // kept, a float's bits
    HOST_RENDER_STATE_DEPTH_BIAS = 195,             // a float's bits, added to the depth
};

// The number of render states the device keeps (codes 0 to HOST_RENDER_STATE_COUNT - 1).
constexpr std::uint32_t HOST_RENDER_STATE_COUNT = 256;

// Comparisons (depth, alpha and stencil tests).
constexpr std::uint32_t HOST_COMPARE_NEVER = 1;
constexpr std::uint32_t HOST_COMPARE_LESS = 2;
constexpr std::uint32_t HOST_COMPARE_EQUAL = 3;
constexpr std::uint32_t HOST_COMPARE_LESS_EQUAL = 4;
constexpr std::uint32_t HOST_COMPARE_GREATER = 5;
constexpr std::uint32_t HOST_COMPARE_NOT_EQUAL = 6;
constexpr std::uint32_t HOST_COMPARE_GREATER_EQUAL = 7;
constexpr std::uint32_t HOST_COMPARE_ALWAYS = 8;

// Blend factors.
constexpr std::uint32_t HOST_BLEND_ZERO = 1;
constexpr std::uint32_t HOST_BLEND_ONE = 2;
constexpr std::uint32_t HOST_BLEND_SOURCE_COLOR = 3;
constexpr std::uint32_t HOST_BLEND_INVERSE_SOURCE_COLOR = 4;
constexpr std::uint32_t HOST_BLEND_SOURCE_ALPHA = 5;
constexpr std::uint32_t HOST_BLEND_INVERSE_SOURCE_ALPHA = 6;
constexpr std::uint32_t HOST_BLEND_DESTINATION_ALPHA = 7;
constexpr std::uint32_t HOST_BLEND_INVERSE_DESTINATION_ALPHA = 8;
constexpr std::uint32_t HOST_BLEND_DESTINATION_COLOR = 9;
constexpr std::uint32_t HOST_BLEND_INVERSE_DESTINATION_COLOR = 10;

// Blend operations.
constexpr std::uint32_t HOST_BLEND_OPERATION_ADD = 1;
constexpr std::uint32_t HOST_BLEND_OPERATION_SUBTRACT = 2;
constexpr std::uint32_t HOST_BLEND_OPERATION_REVERSE_SUBTRACT = 3;
constexpr std::uint32_t HOST_BLEND_OPERATION_MIN = 4;
constexpr std::uint32_t HOST_BLEND_OPERATION_MAX = 5;

// Stencil operations.
constexpr std::uint32_t HOST_STENCIL_KEEP = 1;
constexpr std::uint32_t HOST_STENCIL_ZERO = 2;
constexpr std::uint32_t HOST_STENCIL_REPLACE = 3;
constexpr std::uint32_t HOST_STENCIL_INCREMENT_SATURATE = 4;
constexpr std::uint32_t HOST_STENCIL_DECREMENT_SATURATE = 5;
constexpr std::uint32_t HOST_STENCIL_INVERT = 6;
constexpr std::uint32_t HOST_STENCIL_INCREMENT = 7;
constexpr std::uint32_t HOST_STENCIL_DECREMENT = 8;

// Cull modes: which triangles are dropped, by their winding on the screen.
constexpr std::uint32_t HOST_CULL_NONE = 1;
constexpr std::uint32_t HOST_CULL_CLOCKWISE = 2;
constexpr std::uint32_t HOST_CULL_COUNTER_CLOCKWISE = 3;

// Fill modes.
constexpr std::uint32_t HOST_FILL_POINT = 1;
constexpr std::uint32_t HOST_FILL_WIREFRAME = 2;
constexpr std::uint32_t HOST_FILL_SOLID = 3;

// Bits of the colour-write mask.
constexpr std::uint32_t HOST_COLOR_WRITE_RED = 1;
constexpr std::uint32_t HOST_COLOR_WRITE_GREEN = 2;
constexpr std::uint32_t HOST_COLOR_WRITE_BLUE = 4;
constexpr std::uint32_t HOST_COLOR_WRITE_ALPHA = 8;

// Shade modes.
constexpr std::uint32_t HOST_SHADE_FLAT = 1;
constexpr std::uint32_t HOST_SHADE_GOURAUD = 2;

// Transforms.
constexpr std::uint32_t HOST_TRANSFORM_VIEW = 2;
constexpr std::uint32_t HOST_TRANSFORM_PROJECTION = 3;
constexpr std::uint32_t HOST_TRANSFORM_WORLD = 256;

// Sampler states, with the values of the texture states.
constexpr std::uint32_t HOST_SAMPLER_U_TILING = 1;             // HOST_TILING_
constexpr std::uint32_t HOST_SAMPLER_V_TILING = 2;             // HOST_TILING_
constexpr std::uint32_t HOST_SAMPLER_W_TILING = 3;             // HOST_TILING_
constexpr std::uint32_t HOST_SAMPLER_MAGNIFICATION_FILTER = 5; // HOST_FILTER_
constexpr std::uint32_t HOST_SAMPLER_MINIFICATION_FILTER = 6;  // HOST_FILTER_
constexpr std::uint32_t HOST_SAMPLER_MIPMAP_BIAS = 8;          // a float's bits
constexpr std::uint32_t HOST_SAMPLER_COMPARE_MODE = 14;        // 0 off, 1 compares depth textures
constexpr std::uint32_t HOST_SAMPLER_COMPARE_FUNCTION = 15;    // HOST_COMPARE_, 0 for less or equal
constexpr std::uint32_t HOST_SAMPLER_STATE_COUNT = 16;

constexpr std::uint32_t HOST_FILTER_LINEAR = 1;
constexpr std::uint32_t HOST_FILTER_LINEAR_NEAREST_MIPMAP = 2;
constexpr std::uint32_t HOST_FILTER_LINEAR_LINEAR_MIPMAP = 3;

constexpr std::uint32_t HOST_TILING_CLAMP = 1;
constexpr std::uint32_t HOST_TILING_REPEAT = 2;

// Primitive kinds.
constexpr std::uint32_t HOST_PRIMITIVE_POINT_LIST = 1;
constexpr std::uint32_t HOST_PRIMITIVE_LINE_LIST = 2;
constexpr std::uint32_t HOST_PRIMITIVE_LINE_STRIP = 3;
constexpr std::uint32_t HOST_PRIMITIVE_TRIANGLE_LIST = 4;
constexpr std::uint32_t HOST_PRIMITIVE_TRIANGLE_STRIP = 5;
constexpr std::uint32_t HOST_PRIMITIVE_TRIANGLE_FAN = 6;

// Index formats of user-memory draws.
constexpr std::uint32_t HOST_FORMAT_INDEX16 = 101;
constexpr std::uint32_t HOST_FORMAT_INDEX32 = 102;

// Buffer lock flags.
constexpr std::uint32_t HOST_LOCK_READ_ONLY = 0x10;

// Types of vertex elements.
constexpr std::uint8_t HOST_VERTEX_FLOAT1 = 0;
constexpr std::uint8_t HOST_VERTEX_FLOAT2 = 1;
constexpr std::uint8_t HOST_VERTEX_FLOAT3 = 2;
constexpr std::uint8_t HOST_VERTEX_FLOAT4 = 3;
constexpr std::uint8_t HOST_VERTEX_COLOR = 4;  // B, G, R, A bytes, read as normalised R, G, B, A
constexpr std::uint8_t HOST_VERTEX_UBYTE4 = 5; // four bytes read as 0 to 255
constexpr std::uint8_t HOST_VERTEX_SHORT2 = 6;
constexpr std::uint8_t HOST_VERTEX_SHORT4 = 7;
constexpr std::uint8_t HOST_VERTEX_DEC3N = 14; // three signed normalised 10-bit fields

// Usages of vertex elements; each usage and index has its attribute location.
constexpr std::uint8_t HOST_VERTEX_POSITION = 0;      // location 0
constexpr std::uint8_t HOST_VERTEX_BLEND_WEIGHT = 1;  // location 6
constexpr std::uint8_t HOST_VERTEX_BLEND_INDICES = 2; // location 5
constexpr std::uint8_t HOST_VERTEX_NORMAL = 3;        // location 1
constexpr std::uint8_t HOST_VERTEX_TEXCOORD = 5;      // location 7 + index
constexpr std::uint8_t HOST_VERTEX_TANGENT = 6;       // location 4
constexpr std::uint8_t HOST_VERTEX_USAGE_COLOR = 10;  // location 2 + index (two colours)

// The most elements and streams of a vertex declaration.
constexpr std::uint32_t HOST_VERTEX_ELEMENT_COUNT = 28;
constexpr std::uint32_t HOST_VERTEX_STREAM_COUNT = 2;

// Texture stages and the number of states of each.
constexpr std::uint32_t HOST_TEXTURE_STAGE_COUNT = 8;
constexpr std::uint32_t HOST_TEXTURE_STAGE_STATE_COUNT = 33;
