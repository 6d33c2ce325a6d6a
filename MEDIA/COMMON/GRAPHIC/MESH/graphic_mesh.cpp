#include "MEDIA/COMMON/GRAPHIC/MESH/graphic_mesh.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

GRAPHIC_MESH::GRAPHIC_MESH() : RootBoundingBox(GEOMETRIC_BOX::Empty), Depth(0.0f), NextMeshArray()
{
    CheckFirstConstruction(this);
}

GRAPHIC_MESH *GRAPHIC_MESH::GetMeshOf(META_OBJECT *drawable)
{
    if (drawable == nullptr || !drawable->GetMetaType()->IsKindOf(GetStaticMetaType()))
        return nullptr;
    return static_cast<GRAPHIC_MESH *>(drawable);
}

VARIABLE_TRANSFORM_MATRIX &GRAPHIC_MESH::BindTransform(VARIABLE_TRANSFORM_MATRIX &matrix)
{
    Transform.Bind(matrix);
    return matrix;
}

const MATH_MATRIX_4X4 &GRAPHIC_MESH::GetWorldMatrix() const
{
    const VARIABLE_TRANSFORM_MATRIX *matrix = Transform.GetTransformMatrix();
    return matrix != nullptr ? matrix->GetValue() : MATH_MATRIX_4X4::Identity;
}

META_DEFINE_CLASS_BUILDER(GRAPHIC_MESH)

void GRAPHIC_MESH::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_MESH", sizeof(GRAPHIC_MESH), META_OBJECT::GetStaticMetaType());
}
