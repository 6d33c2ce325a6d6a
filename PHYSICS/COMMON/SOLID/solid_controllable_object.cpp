/*
 * Lets a commanded velocity override chosen components of a body's stored velocity. The setters
 * fill the command and its switches, and Control, called by the world at each sub-step, passes
 * both to ApplyVelocityControl.
 */
#include "PHYSICS/COMMON/SOLID/solid_controllable_object.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

SOLID_CONTROLLABLE_OBJECT::SOLID_CONTROLLABLE_OBJECT()
    : ComponentControlTable{false, false, false}, CommandedVelocity(MATH_VECTOR_3::Zero)
{
    // The base constructor leaves this switch off, and the world would then skip Control.
    SetItIsControlled(true);
}

void SOLID_CONTROLLABLE_OBJECT::Control()
{
    ApplyVelocityControl(CommandedVelocity, ComponentControlTable);
}

void SOLID_CONTROLLABLE_OBJECT::SetComponentControl(INT32 component_index, bool it_is_controlled)
{
    // The index must be 0, 1 or 2; it is used as given.
    ComponentControlTable[component_index] = it_is_controlled;
}

void SOLID_CONTROLLABLE_OBJECT::SetCommandedVelocityComponent(INT32 component_index, REAL32 value)
{
    CommandedVelocity[component_index] = value;
}

void SOLID_CONTROLLABLE_OBJECT::ApplyVelocityControl(const MATH_VECTOR_3 &velocity,
                                                     const bool (&component_control_table)[3])
{
    // Starting from the current velocity keeps the components whose switch is off: (1, 5, 3) with
    // only y commanded to 2 becomes (1, 2, 3).
    MATH_VECTOR_3 controlled_velocity = GetVelocity();
    for (INT32 index = 0; index < 3; ++index)
    {
        if (component_control_table[index])
            controlled_velocity[index] = velocity[index];
    }
    SetVelocity(controlled_velocity);
}

META_DEFINE_NAMED_CLASS(SOLID_CONTROLLABLE_OBJECT, "SOLID_CONTROLLABLE_OBJECT")
