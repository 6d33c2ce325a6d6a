/*
 * Builds the meta type of the counted motion reference: a class type flagged as a reference, with
 * the motion's own meta type as its one template argument.
 */
#include "KERNEL/COMMON/VARIABLE/MOTION/variable_motion_ref.h"

#include "KERNEL/COMMON/META/TYPE/meta_generic_type_of_.h"

META_DEFINE_CLASS_BUILDER(
    VARIABLE_MOTION_REF,
    META_CLASS_TYPE_OF_<VARIABLE_MOTION_REF, META_COUNTED_HOLDER_TYPE_OF_<VARIABLE_MOTION_REF>>)

void VARIABLE_MOTION_REF::DefineMetaType(META_TYPE &type)
{
    META_TYPE *motion_type = VARIABLE_MOTION::GetStaticMetaType();
    DefineClassMetaType(type, "VARIABLE_MOTION_REF", sizeof(VARIABLE_MOTION_REF), nullptr);
    type.SetItIsReference(true);
    type.AddTemplateArgument(META_QUALIFIED_TYPE(motion_type, false, false, false));
}
