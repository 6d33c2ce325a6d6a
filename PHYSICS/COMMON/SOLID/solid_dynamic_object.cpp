/*
 * Holds a body's pose and velocities as plain values and gives the per-step operations empty
 * bodies for derived classes to override. Both switches start off, so the world makes only the
 * begin and end calls on a plain body until its owner turns control or integration on.
 */
#include "PHYSICS/COMMON/SOLID/solid_dynamic_object.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

SOLID_DYNAMIC_OBJECT::SOLID_DYNAMIC_OBJECT()
    : ItIntegrates(false), ItControls(false), Rotation(MATH_ROTATION::Identity),
      Position(MATH_VECTOR_3::Zero), AngularVelocity(0.0f, 0.0f, 0.0f, 0.0f), Velocity(MATH_VECTOR_3::Zero)
{
}

void SOLID_DYNAMIC_OBJECT::Integrate(const PRIMITIVE_TIME &, REAL32)
{
}

void SOLID_DYNAMIC_OBJECT::Control()
{
}

void SOLID_DYNAMIC_OBJECT::BeginStep()
{
}

void SOLID_DYNAMIC_OBJECT::EndStep()
{
}

MATH_VECTOR_3 SOLID_DYNAMIC_OBJECT::GetVelocityDirection() const
{
    // Normalising a copy leaves the stored velocity at its full length.
    MATH_VECTOR_3 direction = Velocity;
    direction.Normalize();
    return direction;
}

REAL32 SOLID_DYNAMIC_OBJECT::GetSpeed() const
{
    return Velocity.GetLength();
}

void SOLID_DYNAMIC_OBJECT::SetActive(bool)
{
}

void SOLID_DYNAMIC_OBJECT::ApplyImpulse(const MATH_VECTOR_3 &, const MATH_VECTOR_3 &, REAL32)
{
}

void SOLID_DYNAMIC_OBJECT::ApplyForce(const MATH_VECTOR_3 &, const MATH_VECTOR_3 &)
{
}

META_DEFINE_NAMED_CLASS(SOLID_DYNAMIC_OBJECT, "SOLID_DYNAMIC_OBJECT")
