/*
 * Keeps an ordered list of counted references to triggers and passes each update step to them in
 * turn, allowing for actions that change the list meanwhile.
 */
#include "KERNEL/COMMON/ACTIVATED/activated_system.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

void ACTIVATED_SYSTEM::AddTrigger(ACTIVATED_TRIGGER *trigger)
{
    TriggerArray.AppendItem(COUNTED_REF_TO_<ACTIVATED_TRIGGER>(trigger));
}

void ACTIVATED_SYSTEM::RemoveTrigger(const ACTIVATED_TRIGGER *trigger)
{
    for (INT32 index = 0; index < TriggerArray.GetItemCount(); ++index)
    {
        if (TriggerArray[index].Get() == trigger)
        {
            TriggerArray.ResizeRange(index, 1, 0);
            return;
        }
    }
}

void ACTIVATED_SYSTEM::Update(const PRIMITIVE_TIME &step)
{
    // Taken before the loop, so with 3 triggers a fourth appended by an action waits for the next
    // update; the second test in the loop stops it when the list has shrunk.
    const INT32 trigger_count = TriggerArray.GetItemCount();
    for (INT32 index = 0; index < trigger_count && index < TriggerArray.GetItemCount(); ++index)
    {
        // Held here: an action may remove its trigger from the list.
        const COUNTED_REF_TO_<ACTIVATED_TRIGGER> trigger = TriggerArray[index];
        if (!trigger.IsNull())
            trigger->Update(step);
    }
}

META_DEFINE_NAMED_CLASS(ACTIVATED_SYSTEM, "ACTIVATED_SYSTEM")
