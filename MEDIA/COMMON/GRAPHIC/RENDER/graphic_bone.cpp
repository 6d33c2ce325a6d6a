/*
 * Starts a bone with an identity matrix and describes the class to the reflection system as a
 * child type of the hierarchy node, with that matrix as its one added attribute.
 */
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_bone.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"

GRAPHIC_BONE::GRAPHIC_BONE() : MeshToBoneMatrix(MATH_MATRIX_4X4::Identity)
{
    CheckFirstConstruction(this);
}

META_DEFINE_CLASS_BUILDER(GRAPHIC_BONE)

void GRAPHIC_BONE::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_BONE", sizeof(GRAPHIC_BONE),
                        SPATIAL_DYNAMIC_HIERARCHY_NODE::GetStaticMetaType());
}

void GRAPHIC_BONE::RegisterMetaMembers(META_TYPE &type)
{
    type.AddAttribute("MeshToBoneMatrix", META_FIELD_OFFSET(GRAPHIC_BONE, MeshToBoneMatrix),
                      GetStaticMetaTypeOf<MATH_MATRIX_4X4>(), META_TEXT(), META_ATTRIBUTE_PersistentField);
}
