#pragma once

#include "KERNEL/COMMON/META/OBJECT/meta_counted_object.h"

// The limits of a contact search: a count and two bounds. The library gives it no operation.
class GEOMETRIC_CONTACT_FILTER : public META_COUNTED_OBJECT
{
public:
    INT32 Count;
    REAL32 FirstValue;
    REAL32 SecondValue;

    // Count 1, first value 3.4028235e38, second value -3.4028235e38.
    GEOMETRIC_CONTACT_FILTER() : GEOMETRIC_CONTACT_FILTER(1, 3.4028235e38f) {}
    // The count and the first value, second value -3.4028235e38.
    GEOMETRIC_CONTACT_FILTER(INT32 count, REAL32 first_value)
        : Count(count), FirstValue(first_value), SecondValue(-3.4028235e38f)
    {
    }
    // The count, first value 3.4028235e38, second value -3.4028235e38.
    explicit GEOMETRIC_CONTACT_FILTER(INT32 count) : GEOMETRIC_CONTACT_FILTER(count, 3.4028235e38f) {}
    // Count 1, the first value, second value -3.4028235e38.
    explicit GEOMETRIC_CONTACT_FILTER(REAL32 first_value) : GEOMETRIC_CONTACT_FILTER(1, first_value) {}

    META_DECLARE_CLASS()
};
