/*
 * Places a sphere in world space from a bound matrix, a local offset and a radius. The world
 * sphere is a cached result: Update alone computes it, copying and assignment clear it, and
 * changing the binding, radius or offset leaves it as it was until the next Update.
 */
#include "WORLD/COMMON/VIRTUAL/virtual_hit_volume.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_simple_draw.h"

META_DEFINE_CLASS_BUILDER(VIRTUAL_HIT_VOLUME)

void VIRTUAL_HIT_VOLUME::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "VIRTUAL_HIT_VOLUME", sizeof(VIRTUAL_HIT_VOLUME), nullptr);
}

void VIRTUAL_HIT_VOLUME::RegisterMetaMembers(META_TYPE &type)
{
    // WorldSphere is not registered, since Update derives it from these three.
    type.AddAttribute("TransformMatrix", META_FIELD_OFFSET(VIRTUAL_HIT_VOLUME, TransformMatrix),
                      VARIABLE_TRANSFORM_MATRIX_BINDING::GetStaticMetaType(), META_TEXT(),
                      META_ATTRIBUTE_PersistentField);
    type.AddAttribute("Radius", META_FIELD_OFFSET(VIRTUAL_HIT_VOLUME, Radius), GetStaticMetaTypeOf<REAL32>(),
                      META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("Offset", META_FIELD_OFFSET(VIRTUAL_HIT_VOLUME, Offset),
                      MATH_VECTOR_3::GetStaticMetaType(), META_TEXT(), META_ATTRIBUTE_PersistentField);
}

VIRTUAL_HIT_VOLUME::VIRTUAL_HIT_VOLUME(const VIRTUAL_HIT_VOLUME &other)
    : TransformMatrix(other.TransformMatrix), Radius(other.Radius), Offset(other.Offset), WorldSphere()
{
}

VIRTUAL_HIT_VOLUME &VIRTUAL_HIT_VOLUME::operator=(const VIRTUAL_HIT_VOLUME &other)
{
    // Without this test, assigning a volume to itself would empty its world sphere.
    if (this == &other)
        return *this;
    TransformMatrix = other.TransformMatrix;
    Radius = other.Radius;
    Offset = other.Offset;
    WorldSphere = GEOMETRIC_SPHERE();
    return *this;
}

META_TYPE *VIRTUAL_HIT_VOLUME::GetMetaType() const
{
    return GetStaticMetaType();
}

void VIRTUAL_HIT_VOLUME::Update()
{
    const VARIABLE_TRANSFORM_MATRIX *transform_matrix = TransformMatrix.GetTransformMatrix();
    VALIDATE(transform_matrix != nullptr);
    if (transform_matrix == nullptr)
    {
        WorldSphere = GEOMETRIC_SPHERE();
        return;
    }
    const REAL32(&m)[4][4] = transform_matrix->GetValue().Element;
    const REAL32 x = Offset.X;
    const REAL32 y = Offset.Y;
    const REAL32 z = Offset.Z;
    // The offset has an implied fourth component of 1, so row 3 is the translation. With an
    // identity matrix whose row 3 is (5, 0, 0, 1), offset (1, 2, 3) gives w = 1 and centre (6, 2,
    // 3).
    const REAL32 reciprocal = 1.0f / (x * m[0][3] + y * m[1][3] + z * m[2][3] + m[3][3]);
    WorldSphere.Center.X = (x * m[0][0] + y * m[1][0] + z * m[2][0] + m[3][0]) * reciprocal;
    WorldSphere.Center.Y = (x * m[0][1] + y * m[1][1] + z * m[2][1] + m[3][1]) * reciprocal;
    WorldSphere.Center.Z = (x * m[0][2] + y * m[1][2] + z * m[2][2] + m[3][2]) * reciprocal;
    // A matrix that scales by 2 moves the centre accordingly but leaves the radius unchanged.
    WorldSphere.Radius = Radius;
    WorldSphere.ItIsEmpty = Radius <= 0.0f;
}

void VIRTUAL_HIT_VOLUME::Draw()
{
    // The centre and radius drawn below come from the cached sphere, so it is refreshed first.
    Update();
    BeginSimpleDraw();
    DrawSimpleSphere(WorldSphere.Center, WorldSphere.Radius, MATH_VECTOR_4(1.0f, 1.0f, 1.0f, 1.0f));
}
