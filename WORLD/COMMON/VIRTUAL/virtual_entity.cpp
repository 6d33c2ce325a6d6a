/*
 * Gives the base behaviour of a world entity, which has no representation of its own. Create
 * applies the property set through reflection, so the attribute names registered at the end are
 * also the names that properties must use. Position and impact both reach the physics body through
 * the virtual GetRepresentation, so a derived class that overrides it gets both without further
 * code. The remaining virtual methods are mostly empty hooks for derived classes.
 */
#include "WORLD/COMMON/VIRTUAL/virtual_entity.h"

#include "KERNEL/COMMON/GEOMETRIC/geometric_segment.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_generic_type_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"
#include "PHYSICS/COMMON/SOLID/solid_controllable_object.h"
#include "WORLD/COMMON/VIRTUAL/virtual_dynamic_object.h"

namespace
{
// The solid object of the entity's representation; null, with a check report, when it has none.
SOLID_CONTROLLABLE_OBJECT *GetCheckedSolidObject(const VIRTUAL_ENTITY &entity)
{
    const VIRTUAL_DYNAMIC_OBJECT *representation = entity.GetRepresentation();
    // The representation is tested first because its SolidObject is read in the same condition.
    if (representation == nullptr || representation->SolidObject.IsNull())
    {
        PRIMITIVE_AbortInFile(__FILE__, __LINE__, "can't validate the entity has a solid object");
        return nullptr;
    }
    return representation->SolidObject.Get();
}

// The vector brought to unit length: kept when its squared length is within 2e-6 of 1, zero when
// it is at most 1e-12.
MATH_VECTOR_3 GetNormalized(const MATH_VECTOR_3 &vector)
{
    const REAL32 square_length = vector.GetSquareLength();
    if (square_length >= 0.999998f && square_length <= 1.000002f)
        return vector;
    // A squared length of 1e-12 is a length of 1e-6; returning zero here keeps the division below
    // away from a zero length.
    if (square_length <= 1e-12f)
        return MATH_VECTOR_3(0.0f, 0.0f, 0.0f);
    return vector / vector.GetLength();
}
} // namespace

VIRTUAL_ENTITY::VIRTUAL_ENTITY() : REACTIVE_STATE_CHART(false), Type(0), ItIsCreated(false)
{
    CheckFirstConstruction(this);
}

// Delegating leaves ItIsCreated false even when the source was already created, so the copy needs
// its own Create.
VIRTUAL_ENTITY::VIRTUAL_ENTITY(const VIRTUAL_ENTITY &) : VIRTUAL_ENTITY()
{
}

void VIRTUAL_ENTITY::Create()
{
    // Name and Type are registered attributes too, so a property with either name replaces the
    // value set before. The flag stays false until all properties are written.
    PropertySet.ApplyToObject(this, GetMetaType());
    ItIsCreated = true;
}

bool VIRTUAL_ENTITY::HasRepresentation() const
{
    return false;
}

VIRTUAL_DYNAMIC_OBJECT *VIRTUAL_ENTITY::GetRepresentation() const
{
    return nullptr;
}

bool VIRTUAL_ENTITY::IsLocatable() const
{
    // Goes through the virtual call, while the solid object is found through GetRepresentation; a
    // derived class should override HasRepresentation and GetRepresentation together so that they
    // agree.
    return HasRepresentation();
}

MATH_VECTOR_3 VIRTUAL_ENTITY::GetSolidPosition() const
{
    const SOLID_CONTROLLABLE_OBJECT *solid_object = GetCheckedSolidObject(*this);
    return solid_object != nullptr ? solid_object->GetPosition() : MATH_VECTOR_3(0.0f, 0.0f, 0.0f);
}

void VIRTUAL_ENTITY::Reset()
{
}

void VIRTUAL_ENTITY::Dump(INT32 indent) const
{
    LogIndentation(indent);
    LogFormat("%s(%p) : name=%s\n", GetMetaType()->GetName().GetCharacters(), static_cast<const void *>(this),
              Name.GetNameCharacters());
}

void VIRTUAL_ENTITY::Update(REAL32)
{
}

void VIRTUAL_ENTITY::SetRepresentation(VIRTUAL_DYNAMIC_OBJECT *)
{
}

void VIRTUAL_ENTITY::FirstSpareEntityHook(void *)
{
}

void VIRTUAL_ENTITY::SecondSpareEntityHook(void *)
{
}

void VIRTUAL_ENTITY::ApplyImpact(const GEOMETRIC_SEGMENT &segment)
{
    SOLID_CONTROLLABLE_OBJECT *solid_object = GetCheckedSolidObject(*this);
    if (solid_object == nullptr)
        return;
    // From (0, 0, 0) to (3, 0, 4) the direction is (0.6, 0, 0.8); with Y set to 1 its length is
    // about 1.414, giving about (0.42, 0.71, 0.57). A body of mass 2 gets that times 20. A segment
    // of zero length, or a vertical one, pushes straight up, since only Y is left.
    MATH_VECTOR_3 push = GetNormalized(segment.Target - segment.Origin);
    push.Y = 1.0f;
    push = GetNormalized(push) * (10.0f * solid_object->GetMass());
    solid_object->SetActive(true);
    solid_object->ApplyImpulse(push, solid_object->GetPosition(), 1.0f);
}

META_DEFINE_CLASS_BUILDER(VIRTUAL_ENTITY)

void VIRTUAL_ENTITY::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "VIRTUAL_ENTITY", sizeof(VIRTUAL_ENTITY),
                        REACTIVE_STATE_CHART::GetStaticMetaType());
}

void VIRTUAL_ENTITY::RegisterMetaMembers(META_TYPE &type)
{
    // ItIsCreated is not registered, so it is not among the persistent attributes.
    type.AddAttribute("Name", META_FIELD_OFFSET(VIRTUAL_ENTITY, Name), PRIMITIVE_NAME::GetStaticMetaType(),
                      META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("Type", META_FIELD_OFFSET(VIRTUAL_ENTITY, Type), GetStaticMetaTypeOf<UINT32>(),
                      META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("PropertySet", META_FIELD_OFFSET(VIRTUAL_ENTITY, PropertySet),
                      PRIMITIVE_PROPERTY_SET::GetStaticMetaType(), META_TEXT(),
                      META_ATTRIBUTE_PersistentField);
}
