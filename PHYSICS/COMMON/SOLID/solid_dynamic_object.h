#pragma once

#include "KERNEL/COMMON/MATH/math_rotation.h"
#include "KERNEL/COMMON/MATH/math_vector_3.h"
#include "KERNEL/COMMON/MATH/math_vector_4.h"
#include "KERNEL/COMMON/META/OBJECT/meta_counted_object.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_time.h"

// A moving body of the physics scene. It stores the pose and the velocities it is given and
// hands them back; forces, impulses and the per-step operations do nothing, since no physics
// engine stands behind the layer.
class SOLID_DYNAMIC_OBJECT : public META_COUNTED_OBJECT
{
public:
    // Both per-step switches off, identity rotation, zero position and velocities.
    SOLID_DYNAMIC_OBJECT();

    // Advances the body by the sub-step, the fraction telling where the sub-step lies in the
    // update (0 for the first, 1 for the last); does nothing here.
    virtual void Integrate(const PRIMITIVE_TIME &step, REAL32 fraction);
    // Applies the body's control before its integration; does nothing here.
    virtual void Control();
    // Prepares the body before the first sub-step of an update; does nothing here.
    virtual void BeginStep();
    // Finishes the body after the last sub-step of an update; does nothing here.
    virtual void EndStep();

    // Tells whether the world integrates the body at each sub-step.
    bool ItIsIntegrated() const { return ItIntegrates; }
    // Tells whether the world runs the body's control at each sub-step.
    bool ItIsControlled() const { return ItControls; }
    // Sets the integration switch.
    void SetItIsIntegrated(bool it_is_integrated) { ItIntegrates = it_is_integrated; }
    // Sets the control switch.
    void SetItIsControlled(bool it_is_controlled) { ItControls = it_is_controlled; }

    // Returns the stored position.
    const MATH_VECTOR_3 &GetPosition() const { return Position; }
    // Stores the position.
    void SetPosition(const MATH_VECTOR_3 &position) { Position = position; }
    // Returns the stored rotation.
    const MATH_ROTATION &GetRotation() const { return Rotation; }
    // Stores the rotation.
    void SetRotation(const MATH_ROTATION &rotation) { Rotation = rotation; }
    // Returns the stored angular velocity: axis x, y, z and angular speed.
    const MATH_VECTOR_4 &GetAngularVelocity() const { return AngularVelocity; }
    // Stores the angular velocity: axis x, y, z and angular speed.
    void SetAngularVelocity(const MATH_VECTOR_4 &angular_velocity) { AngularVelocity = angular_velocity; }
    // Returns the stored velocity.
    const MATH_VECTOR_3 &GetVelocity() const { return Velocity; }
    // Stores the velocity.
    void SetVelocity(const MATH_VECTOR_3 &velocity) { Velocity = velocity; }
    // Returns the velocity normalised: unchanged near unit length, (0, 0, 0) near zero length.
    MATH_VECTOR_3 GetVelocityDirection() const;
    // Returns the velocity's length.
    REAL32 GetSpeed() const;
    // Returns the body's mass: 1.0.
    REAL32 GetMass() const { return 1.0f; }

    // Wakes or sends the body to sleep; does nothing.
    void SetActive(bool it_is_active);
    // Pushes the body at the position by the force times the factor; does nothing.
    void ApplyImpulse(const MATH_VECTOR_3 &force, const MATH_VECTOR_3 &position, REAL32 factor);
    // Applies the force at the position; does nothing.
    void ApplyForce(const MATH_VECTOR_3 &position, const MATH_VECTOR_3 &force);

    META_DECLARE_CLASS()

private:
    bool ItIntegrates;
    bool ItControls;
    MATH_ROTATION Rotation;
    MATH_VECTOR_3 Position;
    MATH_VECTOR_4 AngularVelocity;
    MATH_VECTOR_3 Velocity;
};
