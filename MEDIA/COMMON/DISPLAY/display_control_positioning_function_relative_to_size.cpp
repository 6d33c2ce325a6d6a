/*
 * Defines an edge that carries a size choice, a scale and an offset beside the value inherited
 * from the base edge. Evaluate is not overridden, so these three numbers do not move the edge:
 * GetValue returns whatever Field holds.
 */
#include "MEDIA/COMMON/DISPLAY/display_control_positioning_function_relative_to_size.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"

DISPLAY_CONTROL_POSITIONING_FUNCTION_RELATIVE_TO_SIZE::DISPLAY_CONTROL_POSITIONING_FUNCTION_RELATIVE_TO_SIZE()
    : WhichSize(0), ScaleValue(0.0f), Offset(0.0f)
{
    CheckFirstConstruction(this);
}

META_DEFINE_CLASS_BUILDER(DISPLAY_CONTROL_POSITIONING_FUNCTION_RELATIVE_TO_SIZE)

void DISPLAY_CONTROL_POSITIONING_FUNCTION_RELATIVE_TO_SIZE::DefineMetaType(META_TYPE &type)
{
    // The parent type is the base edge, matching the C++ inheritance; Field is registered there
    // and is not repeated below.
    DefineClassMetaType(type, "DISPLAY_CONTROL_POSITIONING_FUNCTION_RELATIVE_TO_SIZE",
                        sizeof(DISPLAY_CONTROL_POSITIONING_FUNCTION_RELATIVE_TO_SIZE),
                        DISPLAY_CONTROL_LOCAL_TO_PARENT_POSITIONING_FUNCTION::GetStaticMetaType());
}

void DISPLAY_CONTROL_POSITIONING_FUNCTION_RELATIVE_TO_SIZE::RegisterMetaMembers(META_TYPE &type)
{
    // Each attribute pairs a raw member offset with a type, so the type given must match the
    // member's declaration: UINT32 here, REAL32 for the two that follow.
    type.AddAttribute("WhichSize",
                      META_FIELD_OFFSET(DISPLAY_CONTROL_POSITIONING_FUNCTION_RELATIVE_TO_SIZE, WhichSize),
                      GetStaticMetaTypeOf<UINT32>(), META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("ScaleValue",
                      META_FIELD_OFFSET(DISPLAY_CONTROL_POSITIONING_FUNCTION_RELATIVE_TO_SIZE, ScaleValue),
                      GetStaticMetaTypeOf<REAL32>(), META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("Offset",
                      META_FIELD_OFFSET(DISPLAY_CONTROL_POSITIONING_FUNCTION_RELATIVE_TO_SIZE, Offset),
                      GetStaticMetaTypeOf<REAL32>(), META_TEXT(), META_ATTRIBUTE_PersistentField);
}
