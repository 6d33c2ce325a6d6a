/*
 * Rebuilds the filter list from the configuration values under one key prefix, trimming each value
 * and splitting it into one filter.
 */
#include "KERNEL/COMMON/VARIABLE/MOTION/variable_motion_curve_filter_table.h"

#include "KERNEL/COMMON/SCRIPT/CONFIGURATION/script_property_table.h"

void VARIABLE_MOTION_CURVE_FILTER_TABLE::ReadFromConfiguration(const SCRIPT_PROPERTY_TABLE &configuration)
{
    FilterArray.SetItemCount(0);
    PRIMITIVE_TEXT_ROPE values;
    configuration.GetTextsWithPrefix(values, PRIMITIVE_TEXT(CONFIGURATION_PREFIX));
    for (INT32 index = 0; index < values.GetItemCount(); ++index)
    {
        PRIMITIVE_TEXT value(values[index]);
        value.Trim();
        if (value.GetCharacterCount() == 0)
            continue;
        VARIABLE_MOTION_CURVE_FILTER filter;
        // "+ ARM* LEG?" gives the operation '+' and the patterns "ARM*" and "LEG?"; field 0 holds
        // the operation.
        filter.Operation = value.GetCharacters()[0];
        filter.FirstPattern = value.GetField(1, ' ');
        filter.SecondPattern = value.GetField(2, ' ');
        FilterArray.AppendItem(filter);
    }
}
