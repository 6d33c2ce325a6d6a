#pragma once

#include "KERNEL/COMMON/PRIMITIVE/primitive_types.h"

// The expressions' integer operations, shared by the tree's evaluation and the plain one: they
// wrap at 32 bits, and a division by -1 negates (wrapping too) with a remainder of 0.
inline INT32 AddScriptIntegers(INT32 left, INT32 right)
{
    return INT32(UINT32(left) + UINT32(right));
}

inline INT32 SubtractScriptIntegers(INT32 left, INT32 right)
{
    return INT32(UINT32(left) - UINT32(right));
}

inline INT32 MultiplyScriptIntegers(INT32 left, INT32 right)
{
    return INT32(UINT32(left) * UINT32(right));
}

// The divisor is not 0.
inline INT32 DivideScriptIntegers(INT32 left, INT32 right)
{
    return right == -1 ? SubtractScriptIntegers(0, left) : left / right;
}

// The divisor is not 0.
inline INT32 GetScriptIntegerRemainder(INT32 left, INT32 right)
{
    return right == -1 ? 0 : left % right;
}
