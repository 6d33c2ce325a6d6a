#pragma once

#include "PHYSICS/COMMON/SOLID/solid_dynamic_object.h"

// A dynamic body driven by a commanded velocity: each of its x, y and z components replaces
// the body's velocity component at every control step while its switch is on.
class SOLID_CONTROLLABLE_OBJECT : public SOLID_DYNAMIC_OBJECT
{
public:
    // The control switch on, the three component switches off, a zero commanded velocity.
    SOLID_CONTROLLABLE_OBJECT();

    // Hands the commanded velocity and the component switches to ApplyVelocityControl.
    void Control() override;

    // Sets the switch of the component (0 x, 1 y, 2 z).
    void SetComponentControl(INT32 component_index, bool it_is_controlled);
    // Tells whether the component (0 x, 1 y, 2 z) is controlled.
    bool GetComponentControl(INT32 component_index) const { return ComponentControlTable[component_index]; }
    // Sets one component (0 x, 1 y, 2 z) of the commanded velocity.
    void SetCommandedVelocityComponent(INT32 component_index, REAL32 value);
    // Returns the commanded velocity.
    const MATH_VECTOR_3 &GetCommandedVelocity() const { return CommandedVelocity; }
    // Gives each velocity component whose switch is set the velocity's component.
    void ApplyVelocityControl(const MATH_VECTOR_3 &velocity, const bool (&component_control_table)[3]);

    META_DECLARE_CLASS()

private:
    bool ComponentControlTable[3];
    MATH_VECTOR_3 CommandedVelocity;
};
