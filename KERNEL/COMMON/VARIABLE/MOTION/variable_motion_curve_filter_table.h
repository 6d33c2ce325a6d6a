#pragma once

#include "KERNEL/COMMON/PRIMITIVE/primitive_array_of_.h"
#include "KERNEL/COMMON/VARIABLE/MOTION/variable_motion_curve_filter.h"

class SCRIPT_PROPERTY_TABLE;

// The curve filters of the motion export settings, in reading order.
class VARIABLE_MOTION_CURVE_FILTER_TABLE
{
public:
    // The prefix of the configuration keys whose values are filters.
    static constexpr const char *CONFIGURATION_PREFIX = "EXPORT\\MOTION\\CURVE_FILTER\\";

    // Returns the number of filters.
    INT32 GetFilterCount() const { return FilterArray.GetItemCount(); }
    // Returns the filter at the index.
    const VARIABLE_MOTION_CURVE_FILTER &GetFilter(INT32 index) const { return FilterArray[index]; }

    // Empties the table, then reads a filter from each value under "EXPORT\MOTION\CURVE_FILTER\",
    // trimmed, in key order: the operation is its first character, the patterns its fields 1
    // and 2 when cut at single blanks. Empty values are skipped.
    void ReadFromConfiguration(const SCRIPT_PROPERTY_TABLE &configuration);

private:
    PRIMITIVE_PLAIN_ARRAY_OF_<VARIABLE_MOTION_CURVE_FILTER> FilterArray;
};
