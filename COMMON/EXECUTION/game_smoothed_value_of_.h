#pragma once

#include "KERNEL/COMMON/MATH/math_cylindrical_position.h"
#include "KERNEL/COMMON/MATH/math_rotation.h"
#include "KERNEL/COMMON/MATH/math_vector_3.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_time.h"

// A value that moves from a start to a target over a duration: points and orbit poses
// (MATH_CYLINDRICAL_POSITION, the angle turning the shorter way) blend linearly, rotations
// spherically. Instances exist for MATH_VECTOR_3, MATH_CYLINDRICAL_POSITION and MATH_ROTATION.
template <typename VALUE> class GAME_SMOOTHED_VALUE_OF_
{
public:
    VALUE Start;
    VALUE Target;
    PRIMITIVE_TIME Elapsed;
    PRIMITIVE_TIME Duration;

    // Both ends the default value, at rest.
    GAME_SMOOTHED_VALUE_OF_() : Start(), Target(), Elapsed(), Duration() {}
    // Both ends the value, at rest.
    explicit GAME_SMOOTHED_VALUE_OF_(const VALUE &value) : Start(value), Target(value), Elapsed(), Duration()
    {
    }

    // Makes both ends the value, at rest.
    void Reset(const VALUE &value);
    // Restarts from the value evaluated now towards the target over the duration.
    void SetTarget(const VALUE &target, const PRIMITIVE_TIME &duration);
    // Restarts from the value evaluated now towards the target: the duration is the distance
    // to cover over the speed, raised to the minimum duration; a speed not above zero never
    // arrives unless there is no distance to cover.
    void SetTargetAtSpeed(const VALUE &target, REAL32 speed, const PRIMITIVE_TIME &minimum_duration);
    // Lets the step pass.
    void Advance(const PRIMITIVE_TIME &step) { Elapsed += step; }
    // Returns the current value; once a duration has passed over a distance the start becomes
    // the target and the elapsed time and the duration return to 0. Without a duration or a
    // distance it answers the target and changes nothing.
    VALUE Evaluate();
    // Returns the value the step from now, changing nothing.
    VALUE EvaluateAhead(const PRIMITIVE_TIME &step) const;
    // Tells whether the value rests on its target.
    bool ItIsAtTarget() const;

    // Returns the blend of two values by the factor (0 the first, 1 the second).
    static VALUE GetBlend(const VALUE &first, const VALUE &second, REAL32 factor);
    // Returns the distance between two values: a length for points and poses (between their
    // positions), the turn angle for rotations.
    static REAL32 GetDistance(const VALUE &first, const VALUE &second);
    // Tells whether two values are the same.
    static bool AreEqual(const VALUE &first, const VALUE &second);

private:
    // Returns the value after the elapsed time given.
    VALUE GetValueAt(const PRIMITIVE_TIME &elapsed) const;
};

extern template class GAME_SMOOTHED_VALUE_OF_<MATH_VECTOR_3>;
extern template class GAME_SMOOTHED_VALUE_OF_<MATH_CYLINDRICAL_POSITION>;
extern template class GAME_SMOOTHED_VALUE_OF_<MATH_ROTATION>;
