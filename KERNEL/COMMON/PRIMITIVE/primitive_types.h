#pragma once

#include <cstddef>
#include <cstdint>

// Fixed-width value types of the engine.
typedef char CHAR;
typedef std::int8_t INT8;
typedef std::uint8_t UINT8;
typedef std::int16_t INT16;
typedef std::uint16_t UINT16;
typedef std::int32_t INT32;
typedef std::uint32_t UINT32;
typedef std::int64_t INT64;
typedef std::uint64_t UINT64;
typedef float REAL32;
typedef double REAL64;

// A 128-bit block of four 32-bit words, kept in memory order.
struct UINT128
{
    UINT32 Word[4];

    bool operator==(const UINT128 &other) const = default;
};

// The value that means "no index": a search that finds nothing, an empty child, an unset index.
constexpr INT32 NO_INDEX = INT32(0x80000000u);

static_assert(sizeof(REAL32) == 4 && sizeof(REAL64) == 8 && sizeof(UINT128) == 16);
