/*
 * Turns the fields of a character into commands on its solid object, which is looked up again by
 * each method that needs it. UpdateSolidControl sets the velocity switches, adds the force from
 * GetSpeedKeepingForce and imposes the pose's rotation, while GetPosition and GetDirection read
 * the body back. With no solid object the readers give zero vectors and the update does nothing.
 * The fields take effect when UpdateSolidControl runs, so an owner sets them before it.
 */
#include "WORLD/COMMON/VIRTUAL/virtual_character.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"
#include "PHYSICS/COMMON/SOLID/solid_controllable_object.h"

#include <cmath>

namespace
{
// The solid object of the character's representation; null, with a check report, when none.
SOLID_CONTROLLABLE_OBJECT *GetSolidObject(const VIRTUAL_CHARACTER &character)
{
    // The order matters: Representation is dereferenced only once HasRepresentation has answered
    // true.
    if (character.HasRepresentation() && !character.Representation->SolidObject.IsNull())
        return character.Representation->SolidObject.Get();
    PRIMITIVE_AbortInFile(__FILE__, __LINE__, "can't validate the character has a solid object");
    return nullptr;
}

// The rotation as axis and angle: the normalised axis and 2 acos(w); (0, 0, 1, 0) when the
// axis is too short to tell.
MATH_VECTOR_4 GetAxisAngle(const MATH_ROTATION &rotation)
{
    MATH_VECTOR_3 axis(rotation.X, rotation.Y, rotation.Z);
    const REAL32 square_length = axis.GetSquareLength();
    // The limit is on the squared length, so an axis shorter than 1e-6 counts as none; this also
    // keeps the division below away from zero.
    if (square_length <= 1e-12f)
        return MATH_VECTOR_4(0.0f, 0.0f, 1.0f, 0.0f);
    axis = axis / std::sqrt(square_length);
    // Rounding can leave W slightly outside -1 to 1, where acos gives NaN.
    const REAL32 w = rotation.W < -1.0f ? -1.0f : (rotation.W > 1.0f ? 1.0f : rotation.W);
    // A quarter turn about Y, (0, 0.7071, 0, 0.7071), gives (0, 1, 0, 1.5708).
    return MATH_VECTOR_4(axis.X, axis.Y, axis.Z, 2.0f * std::acos(w));
}
} // namespace

VIRTUAL_CHARACTER::VIRTUAL_CHARACTER()
    : ItControlsSolid(false), ItRotatesFreely(true), ItCommandsXVelocity(false), ItCommandsYVelocity(false),
      ItCommandsZVelocity(false), ItKeepsSpeed(false), CommandedVelocity(0.0f, 0.0f, 0.0f), KeptSpeed(0.0f),
      SpeedGain(0.0f)
{
    CheckFirstConstruction(this);
}

VIRTUAL_CHARACTER::VIRTUAL_CHARACTER(const PRIMITIVE_NAME &name, const PRIMITIVE_NAME &representation_name)
    : VIRTUAL_CHARACTER()
{
    Name = name;
    RepresentationName = representation_name;
}

void VIRTUAL_CHARACTER::ApplyImpact(const GEOMETRIC_SEGMENT &)
{
}

MATH_VECTOR_3 VIRTUAL_CHARACTER::GetPosition() const
{
    const SOLID_CONTROLLABLE_OBJECT *solid_object = GetSolidObject(*this);
    return solid_object != nullptr ? solid_object->GetPosition() : MATH_VECTOR_3(0.0f, 0.0f, 0.0f);
}

MATH_VECTOR_3 VIRTUAL_CHARACTER::GetDirection() const
{
    const SOLID_CONTROLLABLE_OBJECT *solid_object = GetSolidObject(*this);
    if (solid_object == nullptr)
        return MATH_VECTOR_3(0.0f, 0.0f, 0.0f);
    const MATH_ROTATION &rotation = solid_object->GetRotation();
    // The third column of the rotation's matrix, valid for a unit quaternion: identity gives (0,
    // 0, 1), a quarter turn about Y gives (1, 0, 0).
    return MATH_VECTOR_3(2.0f * (rotation.X * rotation.Z + rotation.W * rotation.Y),
                         2.0f * (rotation.Y * rotation.Z - rotation.W * rotation.X),
                         1.0f - 2.0f * (rotation.X * rotation.X + rotation.Y * rotation.Y));
}

void VIRTUAL_CHARACTER::UpdateSolidControl()
{
    SOLID_CONTROLLABLE_OBJECT *solid_object = GetSolidObject(*this);
    if (solid_object == nullptr)
        return;
    const bool component_switch_table[3] = {ItCommandsXVelocity, ItCommandsYVelocity, ItCommandsZVelocity};
    // ItKeepsSpeed alone also takes the second branch: the three switches go off there too, but
    // the force is applied.
    if (!ItControlsSolid ||
        !(ItCommandsXVelocity || ItCommandsYVelocity || ItCommandsZVelocity || ItKeepsSpeed))
    {
        for (INT32 component_index = 0; component_index < 3; ++component_index)
            solid_object->SetComponentControl(component_index, false);
    }
    else
    {
        for (INT32 component_index = 0; component_index < 3; ++component_index)
        {
            // Written for on and off alike, so a component no longer commanded is let go at the
            // next call.
            solid_object->SetComponentControl(component_index, component_switch_table[component_index]);
            if (component_switch_table[component_index])
                solid_object->SetCommandedVelocityComponent(component_index,
                                                            CommandedVelocity[component_index]);
        }
        if (ItKeepsSpeed)
            solid_object->ApplyForce(solid_object->GetPosition(), GetSpeedKeepingForce());
    }
    // Tested apart from ItControlsSolid, so a character that controls nothing can still have its
    // rotation held.
    if (!ItRotatesFreely)
    {
        solid_object->SetRotation(Pose.Orientation);
        solid_object->SetAngularVelocity(GetAxisAngle(Pose.Orientation));
    }
}

MATH_VECTOR_3 VIRTUAL_CHARACTER::GetSpeedKeepingForce() const
{
    const SOLID_CONTROLLABLE_OBJECT *solid_object = GetSolidObject(*this);
    if (solid_object == nullptr)
        return MATH_VECTOR_3(0.0f, 0.0f, 0.0f);
    const MATH_VECTOR_3 &velocity = solid_object->GetVelocity();
    // Y is left out: velocity (3, 7, 4) has horizontal speed 5, so KeptSpeed 8 and SpeedGain 2
    // give 6. Above KeptSpeed the sign turns negative.
    const REAL32 horizontal_speed = std::sqrt(velocity.X * velocity.X + velocity.Z * velocity.Z);
    return MATH_VECTOR_3(0.0f, (KeptSpeed - horizontal_speed) * SpeedGain, 0.0f);
}

META_DEFINE_CLASS_BUILDER(VIRTUAL_CHARACTER)

void VIRTUAL_CHARACTER::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "VIRTUAL_CHARACTER", sizeof(VIRTUAL_CHARACTER),
                        VIRTUAL_POSITIONABLE::GetStaticMetaType());
}
