#pragma once

#include "KERNEL/COMMON/PRIMITIVE/primitive_types.h"

// How a hash table hashes and compares its keys. Texts, static texts and names answer their
// own GetHashCode (FNV-1 of their characters) and compare with ==; 32-bit integers use the
// integer hash.
template <typename KEY> struct PRIMITIVE_HASH_KEY_OF_
{
    // Returns the key's hash code.
    static UINT32 GetHashCode(const KEY &key) { return key.GetHashCode(); }
    // Tells whether two keys are equal.
    static bool IsEqual(const KEY &left, const KEY &right) { return left == right; }
};

// The integer hash: the key multiplied by 0x9E3779B1, modulo 2^32.
inline UINT32 GetIntegerHashCode(UINT32 key)
{
    return key * 0x9E3779B1u;
}

template <> struct PRIMITIVE_HASH_KEY_OF_<UINT32>
{
    static UINT32 GetHashCode(UINT32 key) { return GetIntegerHashCode(key); }
    static bool IsEqual(UINT32 left, UINT32 right) { return left == right; }
};

template <> struct PRIMITIVE_HASH_KEY_OF_<INT32>
{
    static UINT32 GetHashCode(INT32 key) { return GetIntegerHashCode(UINT32(key)); }
    static bool IsEqual(INT32 left, INT32 right) { return left == right; }
};

// Pointer-sized keys (addresses): the high half of the key times the 64-bit golden ratio. Every
// bit of the address reaches the low bits that a power-of-two bucket count keeps, so that the
// zeros of aligned addresses do not leave most buckets empty.
template <> struct PRIMITIVE_HASH_KEY_OF_<UINT64>
{
    static UINT32 GetHashCode(UINT64 key) { return UINT32((key * 0x9E3779B97F4A7C15ull) >> 32); }
    static bool IsEqual(UINT64 left, UINT64 right) { return left == right; }
};
