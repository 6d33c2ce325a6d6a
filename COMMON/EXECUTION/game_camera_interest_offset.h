#pragma once

#include "KERNEL/COMMON/META/OBJECT/meta_object.h"

// The offset record of a camera interest: six 32-bit values, copied whole.
class GAME_CAMERA_INTEREST_OFFSET : public META_OBJECT
{
public:
    // The number of values.
    static constexpr INT32 VALUE_COUNT = 6;

    // Every value 0.
    GAME_CAMERA_INTEREST_OFFSET() : ValueTable() {}
    // The other's values.
    GAME_CAMERA_INTEREST_OFFSET(const GAME_CAMERA_INTEREST_OFFSET &other) = default;
    GAME_CAMERA_INTEREST_OFFSET &operator=(const GAME_CAMERA_INTEREST_OFFSET &other) = default;

    INT32 ValueTable[VALUE_COUNT];

    META_DECLARE_CLASS()
};
