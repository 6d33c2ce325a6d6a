#pragma once

#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_name.h"
#include "KERNEL/COMMON/VARIABLE/FIELD/variable_value_kind.h"

// One entry of the stack table: the name of a field identifier, the kind its name implies, and
// the scratch values the motion blenders mix in: one influence weight and one value slot of up
// to four reals per blender.
class VARIABLE_STACK_TABLE_ENTRY
{
public:
    static constexpr INT32 SLOT_COUNT = 12;
    static constexpr INT32 SLOT_REAL_COUNT = 4;

    PRIMITIVE_NAME Name;
    INT32 ValueKind = VARIABLE_VALUE_KIND_None;
    // The word given at insertion; every caller gives 3.
    INT32 InsertionWord = 3;
    REAL32 InfluenceWeightArray[SLOT_COUNT] = {1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f,
                                               1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f};
    REAL32 ValueSlotArray[SLOT_COUNT][SLOT_REAL_COUNT] = {};

    // Entries are the same entry when their names are.
    bool operator==(const VARIABLE_STACK_TABLE_ENTRY &other) const { return Name == other.Name; }
};
