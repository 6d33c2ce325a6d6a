#pragma once

#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "KERNEL/COMMON/META/OBJECT/meta_object.h"
#include "KERNEL/COMMON/VARIABLE/FIELD/variable_binding.h"
#include "KERNEL/COMMON/VARIABLE/variable_real.h"
#include "KERNEL/COMMON/VARIABLE/variable_rectangle.h"

// One edge of a control: its value in the frame of the parent's bottom-left corner, in screen
// units, and the parent rectangle it was placed against. The base keeps what was last written.
class DISPLAY_CONTROL_LOCAL_TO_PARENT_POSITIONING_FUNCTION : public META_OBJECT
{
public:
    // The parent's rectangle variable, counted as bound while set.
    VARIABLE_BINDING ParentRectangle;
    // The edge's value, named "real_position".
    VARIABLE_REAL Field;

    // Unbound, value 0.
    DISPLAY_CONTROL_LOCAL_TO_PARENT_POSITIONING_FUNCTION();
    ~DISPLAY_CONTROL_LOCAL_TO_PARENT_POSITIONING_FUNCTION() override = default;

    // Brings the value up to date; the base keeps it.
    virtual void Evaluate() {}

    // Writes the value and marks it modified.
    void SetValue(REAL32 value);
    // Returns the value.
    REAL32 GetValue() const { return Field.GetValue(); }
    // Binds the parent rectangle, letting go of the one bound before.
    void SetParentRectangle(VARIABLE_RECTANGLE &rectangle) { ParentRectangle.Bind(rectangle); }

    META_DECLARE_CLASS()
    // Registers "Field", persistent.
    static void RegisterMetaMembers(META_TYPE &type);
};
