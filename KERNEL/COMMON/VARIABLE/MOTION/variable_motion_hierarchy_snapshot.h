#pragma once

#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_name.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_array_of_.h"

class SCRIPT_PROPERTY_TABLE;

// The node names of the hierarchy snapshot of the motion export settings.
class VARIABLE_MOTION_HIERARCHY_SNAPSHOT
{
public:
    // The prefix of the configuration keys whose values are node names.
    static constexpr const char *CONFIGURATION_PREFIX = "EXPORT\\MOTION\\HIERARCHY_SNAPSHOT\\";

    // Returns the number of names.
    INT32 GetNameCount() const { return NameArray.GetItemCount(); }
    // Returns the name at the index.
    const PRIMITIVE_NAME &GetName(INT32 index) const { return NameArray[index]; }

    // Sizes the names to the number of keys under "EXPORT\MOTION\HIERARCHY_SNAPSHOT\" and
    // stores each value, in key order, as the name of the same position.
    void ReadFromConfiguration(const SCRIPT_PROPERTY_TABLE &configuration);

private:
    PRIMITIVE_PLAIN_ARRAY_OF_<PRIMITIVE_NAME> NameArray;
};
