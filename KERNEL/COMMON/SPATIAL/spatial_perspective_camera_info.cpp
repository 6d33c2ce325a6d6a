/*
 * Copies a camera path and registers its three curves and its name as persistent fields. The copy
 * constructor, the assignment and the registration each list the members by hand, so a new member
 * has to be added to all three, or it is left out of copies or of the persistent data.
 */
#include "KERNEL/COMMON/SPATIAL/spatial_perspective_camera_info.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

SPATIAL_PERSPECTIVE_CAMERA_INFO::SPATIAL_PERSPECTIVE_CAMERA_INFO()
{
    CheckFirstConstruction(this);
}

// The base is named explicitly because a hand-written copy constructor would otherwise
// default-construct it.
SPATIAL_PERSPECTIVE_CAMERA_INFO::SPATIAL_PERSPECTIVE_CAMERA_INFO(const SPATIAL_PERSPECTIVE_CAMERA_INFO &other)
    : META_OBJECT(other), PositionCurve(other.PositionCurve), RotationCurve(other.RotationCurve),
      YAngleCurve(other.YAngleCurve), Name(other.Name)
{
    CheckFirstConstruction(this);
}

SPATIAL_PERSPECTIVE_CAMERA_INFO &
SPATIAL_PERSPECTIVE_CAMERA_INFO::operator=(const SPATIAL_PERSPECTIVE_CAMERA_INFO &other)
{
    // Only the path's own members are assigned; the base's assignment is not called, so the target
    // keeps its own META_OBJECT part.
    PositionCurve = other.PositionCurve;
    RotationCurve = other.RotationCurve;
    YAngleCurve = other.YAngleCurve;
    Name = other.Name;
    return *this;
}

META_DEFINE_CLASS_BUILDER(SPATIAL_PERSPECTIVE_CAMERA_INFO)

void SPATIAL_PERSPECTIVE_CAMERA_INFO::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "SPATIAL_PERSPECTIVE_CAMERA_INFO", sizeof(SPATIAL_PERSPECTIVE_CAMERA_INFO),
                        META_OBJECT::GetStaticMetaType());
}

void SPATIAL_PERSPECTIVE_CAMERA_INFO::RegisterMetaMembers(META_TYPE &type)
{
    typedef SPATIAL_PERSPECTIVE_CAMERA_INFO INFO;
    struct ATTRIBUTE
    {
        const char *Name;
        uintptr_t Offset;
        META_TYPE *Type;
    };
    // Each row ties a registered name to a member's offset and type. The type must match the
    // member's declaration, since nothing here checks the pair.
    const ATTRIBUTE attributes[] = {
        {"PositionCurve", META_FIELD_OFFSET(INFO, PositionCurve),
         MATH_SAMPLED_CURVE_OF_<MATH_VECTOR_3>::GetStaticMetaType()},
        {"RotationCurve", META_FIELD_OFFSET(INFO, RotationCurve),
         MATH_SAMPLED_CURVE_OF_<MATH_EULER>::GetStaticMetaType()},
        {"YAngleCurve", META_FIELD_OFFSET(INFO, YAngleCurve),
         MATH_SAMPLED_CURVE_OF_<REAL32>::GetStaticMetaType()},
        {"Name", META_FIELD_OFFSET(INFO, Name), PRIMITIVE_TEXT::GetStaticMetaType()}};
    for (const ATTRIBUTE &attribute : attributes)
        type.AddAttribute(attribute.Name, attribute.Offset, attribute.Type, META_TEXT(),
                          META_ATTRIBUTE_PersistentField);
}
