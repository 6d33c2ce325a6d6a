/*
 * Implements the plain edge, which keeps the number last written to it: SetValue stores it in
 * Field, GetValue reads it back, and derived edges share the same storage.
 */
#include "MEDIA/COMMON/DISPLAY/display_control_local_to_parent_positioning_function.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/VARIABLE/FIELD/variable_stack_table.h"

DISPLAY_CONTROL_LOCAL_TO_PARENT_POSITIONING_FUNCTION::DISPLAY_CONTROL_LOCAL_TO_PARENT_POSITIONING_FUNCTION()
    : Field(VARIABLE_STACK_TABLE::GetInstanceFieldIdentifier("real_position"))
{
    CheckFirstConstruction(this);
}

void DISPLAY_CONTROL_LOCAL_TO_PARENT_POSITIONING_FUNCTION::SetValue(REAL32 value)
{
    Field.Value = value;
    // Value is written as a plain member, so the change is flagged separately, once the new number
    // is in place. The flag is raised even when the number is the same.
    Field.SetItHasChanged();
}

META_DEFINE_CLASS_BUILDER(DISPLAY_CONTROL_LOCAL_TO_PARENT_POSITIONING_FUNCTION)

void DISPLAY_CONTROL_LOCAL_TO_PARENT_POSITIONING_FUNCTION::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "DISPLAY_CONTROL_LOCAL_TO_PARENT_POSITIONING_FUNCTION",
                        sizeof(DISPLAY_CONTROL_LOCAL_TO_PARENT_POSITIONING_FUNCTION),
                        META_OBJECT::GetStaticMetaType());
}

void DISPLAY_CONTROL_LOCAL_TO_PARENT_POSITIONING_FUNCTION::RegisterMetaMembers(META_TYPE &type)
{
    // ParentRectangle is not registered here, so the binding is not among the persistent
    // attributes.
    type.AddAttribute("Field", META_FIELD_OFFSET(DISPLAY_CONTROL_LOCAL_TO_PARENT_POSITIONING_FUNCTION, Field),
                      VARIABLE_REAL::GetStaticMetaType(), META_TEXT(), META_ATTRIBUTE_PersistentField);
}
