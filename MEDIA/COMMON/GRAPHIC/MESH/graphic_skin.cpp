#include "MEDIA/COMMON/GRAPHIC/MESH/graphic_skin.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

GRAPHIC_SKIN::GRAPHIC_SKIN()
    : SkinningMatrixTable(new GRAPHIC_SHADER_CONSTANT_EVALUATOR_SKINNING_MATRIX_TABLE)
{
    CheckFirstConstruction(this);
}

META_DEFINE_CLASS_BUILDER(GRAPHIC_SKIN)

void GRAPHIC_SKIN::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_SKIN", sizeof(GRAPHIC_SKIN), GRAPHIC_MESH::GetStaticMetaType());
}
