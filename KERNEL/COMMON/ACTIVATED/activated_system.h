#pragma once

#include "KERNEL/COMMON/ACTIVATED/activated_trigger.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_array_of_.h"

// A list of triggers updated together, in insertion order.
class ACTIVATED_SYSTEM : public META_OBJECT
{
public:
    // References to the triggers, in insertion order.
    PRIMITIVE_COUNTED_ARRAY_OF_<COUNTED_REF_TO_<ACTIVATED_TRIGGER>> TriggerArray;

    // Appends a reference to the trigger.
    void AddTrigger(ACTIVATED_TRIGGER *trigger);
    // Removes the first entry that refers to the trigger; nothing when it is absent.
    void RemoveTrigger(const ACTIVATED_TRIGGER *trigger);
    // Updates every trigger of the list as it stood when the update began, in order.
    void Update(const PRIMITIVE_TIME &step);

    META_DECLARE_CLASS()
};
