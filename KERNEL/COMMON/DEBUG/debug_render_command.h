#pragma once

#include "KERNEL/COMMON/PRIMITIVE/primitive_types.h"

#include <bit>

// The kinds of the commands a retained renderer records.
enum DEBUG_RENDER_COMMAND_KIND : INT32
{
    DEBUG_RENDER_COMMAND_KIND_None = -1,
    // Word 1 the first point, word 2 the point count.
    DEBUG_RENDER_COMMAND_KIND_LineStrip = 1,
    // Word 1 the first index, word 2 the index count, word 3 the first point, word 4 the point count.
    DEBUG_RENDER_COMMAND_KIND_IndexedLines = 2,
    // As the indexed lines.
    DEBUG_RENDER_COMMAND_KIND_IndexedTriangles = 3,
    // Low byte of word 1: 0 screen text, 1 text at a position; word 2 the text; words 3 and 4
    // column and row; words 5 to 7 the position.
    DEBUG_RENDER_COMMAND_KIND_Text = 4,
    // Words 1 to 4 red, green, blue, alpha.
    DEBUG_RENDER_COMMAND_KIND_Color = 5,
    // Words 1 to 4 the clear colour.
    DEBUG_RENDER_COMMAND_KIND_Clear = 6,
    // Words 1 to 3 the three points.
    DEBUG_RENDER_COMMAND_KIND_Orientation = 8,
    // Word 1 the matrix.
    DEBUG_RENDER_COMMAND_KIND_Matrix = 9
};

// One recorded drawing command: a kind and seven words of operands.
struct DEBUG_RENDER_COMMAND
{
    // A command of no kind, which replays as nothing.
    DEBUG_RENDER_COMMAND() : Kind(DEBUG_RENDER_COMMAND_KIND_None), Word{} {}

    // Returns operand word 1 to 7 as a real.
    REAL32 GetReal(INT32 index) const { return std::bit_cast<REAL32>(Word[index - 1]); }
    // Stores a real in operand word 1 to 7.
    void SetReal(INT32 index, REAL32 value) { Word[index - 1] = std::bit_cast<UINT32>(value); }
    // Returns operand word 1 to 7 as an integer.
    INT32 GetInteger(INT32 index) const { return INT32(Word[index - 1]); }
    // Stores an integer in operand word 1 to 7.
    void SetInteger(INT32 index, INT32 value) { Word[index - 1] = UINT32(value); }

    INT32 Kind;
    UINT32 Word[7];
};

static_assert(sizeof(DEBUG_RENDER_COMMAND) == 32);
