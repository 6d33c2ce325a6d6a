#pragma once

#include "WORLD/COMMON/VIRTUAL/virtual_positionable.h"

// An entity that steers its solid object, a controllable body: velocity components it commands,
// a horizontal speed it keeps, and a rotation it may hold.
class VIRTUAL_CHARACTER : public VIRTUAL_POSITIONABLE
{
public:
    // When false, UpdateSolidControl turns the body's three component switches off.
    bool ItControlsSolid;
    // When false, UpdateSolidControl holds the body at the pose's rotation.
    bool ItRotatesFreely;
    // Turn the body's x, y and z velocity component switches on.
    bool ItCommandsXVelocity;
    bool ItCommandsYVelocity;
    bool ItCommandsZVelocity;
    // When true, UpdateSolidControl pushes the body towards KeptSpeed.
    bool ItKeepsSpeed;
    // The velocity components given to the body.
    MATH_VECTOR_3 CommandedVelocity;
    // The horizontal speed aimed at.
    REAL32 KeptSpeed;
    // Force per unit of missing speed.
    REAL32 SpeedGain;

    // Not controlling, rotating freely, no switch, zero velocity, speed and gain.
    VIRTUAL_CHARACTER();
    // The same with the name and the representation name.
    VIRTUAL_CHARACTER(const PRIMITIVE_NAME &name, const PRIMITIVE_NAME &representation_name);

    // Does nothing: a character is not pushed.
    void ApplyImpact(const GEOMETRIC_SEGMENT &segment) override;
    // Returns the solid object's position.
    virtual MATH_VECTOR_3 GetPosition() const;
    // Returns the solid object's Z axis.
    virtual MATH_VECTOR_3 GetDirection() const;
    // Sets the body's component switches and commanded velocity, pushes it towards the kept
    // speed and, when it does not rotate freely, holds it at the pose's rotation.
    virtual void UpdateSolidControl();

    // The force that keeps the speed: (0, (KeptSpeed - horizontal speed of the body) x
    // SpeedGain, 0).
    MATH_VECTOR_3 GetSpeedKeepingForce() const;

    META_DECLARE_CLASS()
    // Adds nothing: the class has no attribute of its own.
    static void RegisterMetaMembers(META_TYPE &) {}
};
