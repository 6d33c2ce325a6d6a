/*
 * Checks the motion state of solid bodies without a physics simulation: each body is set up by
 * hand, one call is made and the stored values are read back. The dynamic object only stores what
 * it is given, the controllable object replaces chosen velocity components, and some derived
 * bodies override that step. The last test fixes the values with which the smaller types start.
 */
#include "PHYSICS/COMMON/SOLID/solid_car.h"
#include "PHYSICS/COMMON/SOLID/solid_character.h"
#include "PHYSICS/COMMON/SOLID/solid_contact_filter.h"
#include "PHYSICS/COMMON/SOLID/solid_locomoting_object.h"
#include "PHYSICS/COMMON/SOLID/solid_sensor.h"
#include "PHYSICS/COMMON/SOLID/solid_shape_cast_object.h"

#include <gtest/gtest.h>

TEST(SolidDynamicObject, VelocityDirectionAndSpeed)
{
    struct CASE
    {
        MATH_VECTOR_3 Velocity;
        MATH_VECTOR_3 Direction;
        REAL32 Speed;
    };
    // Direction is velocity divided by speed: (3, 0, 4) has length 5 and gives (0.6, 0, 0.8). A
    // zero velocity gives a zero direction instead of a division by zero. In the last case the
    // speed of 1e-7 is still reported, but it is too small for a direction.
    const CASE cases[] = {{{3, 0, 4}, {0.6f, 0, 0.8f}, 5},
                          {{0, 0, 0}, {0, 0, 0}, 0},
                          {{0, -1, 0}, {0, -1, 0}, 1},
                          {{1e-7f, 0, 0}, {0, 0, 0}, 1e-7f}};
    for (const CASE &test : cases)
    {
        // A new object for each case, so no velocity carries over from the one before.
        SOLID_DYNAMIC_OBJECT object;
        object.SetVelocity(test.Velocity);
        const MATH_VECTOR_3 direction = object.GetVelocityDirection();
        EXPECT_FLOAT_EQ(direction.X, test.Direction.X);
        EXPECT_FLOAT_EQ(direction.Y, test.Direction.Y);
        EXPECT_FLOAT_EQ(direction.Z, test.Direction.Z);
        EXPECT_FLOAT_EQ(object.GetSpeed(), test.Speed);
    }
}

TEST(SolidDynamicObject, StoresWhatItIsGivenAndIgnoresForces)
{
    SOLID_DYNAMIC_OBJECT object;
    EXPECT_EQ(object.GetRotation(), MATH_ROTATION::Identity);
    EXPECT_EQ(object.GetPosition(), MATH_VECTOR_3(0, 0, 0));
    EXPECT_EQ(object.GetVelocity(), MATH_VECTOR_3(0, 0, 0));
    EXPECT_FALSE(object.ItIsIntegrated());
    EXPECT_FALSE(object.ItIsControlled());
    EXPECT_EQ(object.GetMass(), 1.0f);

    object.SetPosition(MATH_VECTOR_3(1, 2, 3));
    object.SetRotation(MATH_ROTATION(0, 1, 0, 0));
    object.SetVelocity(MATH_VECTOR_3(4, 5, 6));
    object.SetAngularVelocity(MATH_VECTOR_4(0, 1, 0, 2));
    // Active, so that inactivity cannot be the reason why the calls below change nothing.
    object.SetActive(true);
    object.ApplyImpulse(MATH_VECTOR_3(10, 10, 10), object.GetPosition(), 1.0f);
    object.ApplyForce(object.GetPosition(), MATH_VECTOR_3(0, 10, 0));
    // A full second at velocity (4, 5, 6) would take the position from (1, 2, 3) to (5, 7, 9);
    // this class leaves it where it was.
    object.Integrate(PRIMITIVE_TIME(1.0f), 0.0f);
    EXPECT_EQ(object.GetPosition(), MATH_VECTOR_3(1, 2, 3));
    EXPECT_EQ(object.GetRotation(), MATH_ROTATION(0, 1, 0, 0));
    EXPECT_EQ(object.GetVelocity(), MATH_VECTOR_3(4, 5, 6));
    EXPECT_EQ(object.GetAngularVelocity(), MATH_VECTOR_4(0, 1, 0, 2));
}

TEST(SolidControllableObject, ControlReplacesOnlyTheSwitchedComponents)
{
    SOLID_CONTROLLABLE_OBJECT object;
    EXPECT_TRUE(object.ItIsControlled());
    for (INT32 index = 0; index < 3; ++index)
        EXPECT_FALSE(object.GetComponentControl(index));
    EXPECT_EQ(object.GetCommandedVelocity(), MATH_VECTOR_3(0, 0, 0));

    object.SetVelocity(MATH_VECTOR_3(1, 2, 3));
    // All three commands are set while every switch is off, so the first Control call must not
    // touch the velocity.
    object.SetCommandedVelocityComponent(0, 7);
    object.SetCommandedVelocityComponent(1, 8);
    object.SetCommandedVelocityComponent(2, 9);
    object.Control();
    EXPECT_EQ(object.GetVelocity(), MATH_VECTOR_3(1, 2, 3)) << "no switch set";
    // With switch 1 alone, Y takes the commanded 8 while X and Z keep 1 and 3, although 7 and 9
    // are commanded for them.
    object.SetComponentControl(1, true);
    object.Control();
    EXPECT_EQ(object.GetVelocity(), MATH_VECTOR_3(1, 8, 3));
    // Overwrites the result of the last step: the switch and the command stay set, so the next
    // Control call brings Y back to 8.
    object.SetVelocity(MATH_VECTOR_3(1, 2, 3));
    object.Control();
    EXPECT_EQ(object.GetVelocity(), MATH_VECTOR_3(1, 8, 3)) << "at each control step";

    // A car controls as its base; locomoting bodies and characters do not.
    SOLID_CAR car;
    SOLID_LOCOMOTING_OBJECT locomoting;
    SOLID_CHARACTER character;
    // The calls go through base pointers, so each body runs its own override of Control. With the
    // same switch and command, the car's X becomes 5 and the other two stay at zero.
    for (SOLID_CONTROLLABLE_OBJECT *body : {static_cast<SOLID_CONTROLLABLE_OBJECT *>(&car),
                                            static_cast<SOLID_CONTROLLABLE_OBJECT *>(&locomoting),
                                            static_cast<SOLID_CONTROLLABLE_OBJECT *>(&character)})
    {
        body->SetComponentControl(0, true);
        body->SetCommandedVelocityComponent(0, 5);
        body->Control();
    }
    EXPECT_EQ(car.GetVelocity(), MATH_VECTOR_3(5, 0, 0));
    EXPECT_EQ(locomoting.GetVelocity(), MATH_VECTOR_3(0, 0, 0));
    EXPECT_EQ(character.GetVelocity(), MATH_VECTOR_3(0, 0, 0));
}

TEST(SolidBodies, StartValues)
{
    const SOLID_CONTACT_FILTER filter;
    EXPECT_EQ(filter.Count, 1);
    // The largest finite REAL32; SecondValue starts at its negative.
    EXPECT_EQ(filter.FirstValue, 3.4028235e38f);
    EXPECT_EQ(filter.SecondValue, -3.4028235e38f);
    // The argument's type picks the constructor: the integer 4 sets Count and leaves FirstValue at
    // its start, while 2.5f sets FirstValue and leaves Count at 1.
    EXPECT_EQ(SOLID_CONTACT_FILTER(4).Count, 4);
    EXPECT_EQ(SOLID_CONTACT_FILTER(4).FirstValue, 3.4028235e38f);
    EXPECT_EQ(SOLID_CONTACT_FILTER(2.5f).Count, 1);
    EXPECT_EQ(SOLID_CONTACT_FILTER(2.5f).FirstValue, 2.5f);

    // The start index is -2, so code that looks for an unset index must not test for -1.
    EXPECT_EQ(SOLID_SHAPE_CAST_OBJECT().Index, -2);
    const SOLID_CHARACTER_NODE_BINDING binding;
    EXPECT_EQ(binding.Scale, 1.0f);
    EXPECT_EQ(binding.Rotation, MATH_ROTATION::Identity);
    EXPECT_EQ(binding.Node.Get(), nullptr);
    const SOLID_SENSOR sensor;
    // Unlike a controllable object, which reports true from the start.
    EXPECT_FALSE(sensor.ItIsControlled());
}
