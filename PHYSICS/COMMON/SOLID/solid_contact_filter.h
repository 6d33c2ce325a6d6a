#pragma once

#include "KERNEL/COMMON/GEOMETRIC/geometric_contact_filter.h"

// The physics layer's contact filter: the geometric filter's count and two bounds.
class SOLID_CONTACT_FILTER : public GEOMETRIC_CONTACT_FILTER
{
public:
    // Count 1, first value 3.4028235e38, second value -3.4028235e38.
    SOLID_CONTACT_FILTER() = default;
    // The count, first value 3.4028235e38, second value -3.4028235e38.
    explicit SOLID_CONTACT_FILTER(INT32 count) : GEOMETRIC_CONTACT_FILTER(count) {}
    // Count 1, the first value, second value -3.4028235e38.
    explicit SOLID_CONTACT_FILTER(REAL32 first_value) : GEOMETRIC_CONTACT_FILTER(first_value) {}

    META_DECLARE_CLASS()
};
