#pragma once

#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_name.h"

// The names of up to six tracked points of a body.
class VARIABLE_POINT_NAME_LIST
{
public:
    static constexpr INT32 MAXIMUM_POINT_COUNT = 6;

    INT32 Count = 0;
    PRIMITIVE_NAME NameArray[MAXIMUM_POINT_COUNT];

    // Appends a name; false, nothing added, when the list holds six already.
    bool AddName(const PRIMITIVE_NAME &name)
    {
        if (Count >= MAXIMUM_POINT_COUNT)
            return false;
        NameArray[Count++] = name;
        return true;
    }
    // Returns the count, held within 0 to six.
    INT32 GetCount() const
    {
        return Count < 0 ? 0 : (Count > MAXIMUM_POINT_COUNT ? MAXIMUM_POINT_COUNT : Count);
    }
};
