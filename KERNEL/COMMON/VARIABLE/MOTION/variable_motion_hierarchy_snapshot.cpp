/*
 * Replaces the stored node names with the configuration values found under one key prefix; the
 * array is sized first, then each slot is overwritten from its text.
 */
#include "KERNEL/COMMON/VARIABLE/MOTION/variable_motion_hierarchy_snapshot.h"

#include "KERNEL/COMMON/SCRIPT/CONFIGURATION/script_property_table.h"

void VARIABLE_MOTION_HIERARCHY_SNAPSHOT::ReadFromConfiguration(const SCRIPT_PROPERTY_TABLE &configuration)
{
    PRIMITIVE_TEXT_ROPE values;
    configuration.GetTextsWithPrefix(values, PRIMITIVE_TEXT(CONFIGURATION_PREFIX));
    NameArray.SetItemCount(values.GetItemCount());
    for (INT32 index = 0; index < values.GetItemCount(); ++index)
        NameArray[index].SetFromText(values[index]);
}
