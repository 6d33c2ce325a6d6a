#pragma once

#include "KERNEL/COMMON/META/OBJECT/meta_counted_object.h"

// The identifier of a display adapter as four 32-bit words, compared word by word; all zero
// when default-constructed.
class GRAPHIC_GUID
{
public:
    UINT32 Value1 = 0;
    UINT32 Value2 = 0;
    UINT32 Value3 = 0;
    UINT32 Value4 = 0;

    // True when the four words are equal.
    bool operator==(const GRAPHIC_GUID &other) const = default;

    META_DECLARE_VALUE_CLASS()
    // Adds the persistent words "value1" to "value4".
    static void RegisterMetaMembers(META_TYPE &type);
};

static_assert(sizeof(GRAPHIC_GUID) == 16);
