#pragma once

#include "KERNEL/COMMON/PRIMITIVE/primitive_types.h"

// The operations the tree's evaluation of expressions and the plain one share.

// The relations a comparison operator accepts.
enum SCRIPT_RELATION_FLAG : INT32
{
    SCRIPT_RELATION_FLAG_Equal = 1,
    SCRIPT_RELATION_FLAG_Less = 2,
    SCRIPT_RELATION_FLAG_Greater = 4
};

// The relation between two ordered values; none when they are unordered (NaN).
template <typename VALUE> INT32 GetScriptRelation(const VALUE &left, const VALUE &right)
{
    if (left < right)
        return SCRIPT_RELATION_FLAG_Less;
    if (left > right)
        return SCRIPT_RELATION_FLAG_Greater;
    if (left == right)
        return SCRIPT_RELATION_FLAG_Equal;
    return 0;
}

// The integer operations wrap at 32 bits, and a division by -1 negates (wrapping too) with a
// remainder of 0.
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
