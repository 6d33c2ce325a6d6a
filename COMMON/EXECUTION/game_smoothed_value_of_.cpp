/*
 * Eases a point, an orbit pose or a rotation from a start to a target over time. The overloads in
 * the unnamed namespace give the blend, distance and equality of each type; the template's static
 * methods forward to them, so the timing code is shared. SetTarget or SetTargetAtSpeed begins a
 * move, Advance adds time to it, and Evaluate reads the value and settles a finished move. A
 * further value type needs its three overloads and an explicit instantiation at the end.
 */
#include "COMMON/EXECUTION/game_smoothed_value_of_.h"

#include "KERNEL/COMMON/MATH/math_scalar.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
MATH_VECTOR_3 GetValueBlend(const MATH_VECTOR_3 &first, const MATH_VECTOR_3 &second, REAL32 factor)
{
    return first + (second - first) * factor;
}

REAL32 GetValueDistance(const MATH_VECTOR_3 &first, const MATH_VECTOR_3 &second)
{
    return (second - first).GetLength();
}

bool AreValuesEqual(const MATH_VECTOR_3 &first, const MATH_VECTOR_3 &second)
{
    return first.X == second.X && first.Y == second.Y && first.Z == second.Z;
}

MATH_CYLINDRICAL_POSITION GetValueBlend(const MATH_CYLINDRICAL_POSITION &first,
                                        const MATH_CYLINDRICAL_POSITION &second, REAL32 factor)
{
    MATH_CYLINDRICAL_POSITION blend = first;
    blend.SetInterpolation(first, second, factor);
    return blend;
}

REAL32 GetValueDistance(const MATH_CYLINDRICAL_POSITION &first, const MATH_CYLINDRICAL_POSITION &second)
{
    return GetValueDistance(first.GetPosition(), second.GetPosition());
}

bool AreValuesEqual(const MATH_CYLINDRICAL_POSITION &first, const MATH_CYLINDRICAL_POSITION &second)
{
    return AreValuesEqual(first.Center, second.Center) && first.Radius == second.Radius &&
           first.Angle.Value == second.Angle.Value && first.Height == second.Height;
}

MATH_ROTATION GetValueBlend(const MATH_ROTATION &first, const MATH_ROTATION &second, REAL32 factor)
{
    MATH_ROTATION blend;
    blend.SetSlerp(first, second, factor);
    return blend;
}

// The dot product of two unit quaternions is the cosine of half the turn between them, hence the
// doubling: a dot of 0.7071 gives 45 degrees, so a turn of 90. The result is in radians.
REAL32 GetValueDistance(const MATH_ROTATION &first, const MATH_ROTATION &second)
{
    // q and -q are the same turn: the angle comes from the absolute dot product.
    return 2.0f * GetClampedArcCosine(std::fabs(MATH_ROTATION::GetDot(first, second)));
}

bool AreValuesEqual(const MATH_ROTATION &first, const MATH_ROTATION &second)
{
    return first == second;
}
} // namespace

template <typename VALUE>
VALUE GAME_SMOOTHED_VALUE_OF_<VALUE>::GetBlend(const VALUE &first, const VALUE &second, REAL32 factor)
{
    return GetValueBlend(first, second, factor);
}

template <typename VALUE>
REAL32 GAME_SMOOTHED_VALUE_OF_<VALUE>::GetDistance(const VALUE &first, const VALUE &second)
{
    return GetValueDistance(first, second);
}

template <typename VALUE>
bool GAME_SMOOTHED_VALUE_OF_<VALUE>::AreEqual(const VALUE &first, const VALUE &second)
{
    return AreValuesEqual(first, second);
}

template <typename VALUE> void GAME_SMOOTHED_VALUE_OF_<VALUE>::Reset(const VALUE &value)
{
    Start = value;
    Target = value;
    Elapsed = PRIMITIVE_TIME();
    Duration = PRIMITIVE_TIME();
}

template <typename VALUE>
void GAME_SMOOTHED_VALUE_OF_<VALUE>::SetTarget(const VALUE &target, const PRIMITIVE_TIME &duration)
{
    // Evaluate must run before the fields change, since it reads the old target and times. A move
    // from 0 to 10 redirected halfway restarts from 5, without a jump.
    Start = Evaluate();
    Target = target;
    Elapsed = PRIMITIVE_TIME();
    Duration = duration;
}

template <typename VALUE>
void GAME_SMOOTHED_VALUE_OF_<VALUE>::SetTargetAtSpeed(const VALUE &target, REAL32 speed,
                                                      const PRIMITIVE_TIME &minimum_duration)
{
    Start = Evaluate();
    Target = target;
    Elapsed = PRIMITIVE_TIME();
    const REAL32 distance = GetDistance(Start, Target);
    REAL32 second_count = 0.0f;
    // A distance of 10 at speed 4 takes 2.5 seconds; a minimum of 3 raises that to 3. An infinite
    // duration keeps the blend factor at 0, so the value stays at its start.
    if (distance > 0.0f)
        second_count = speed > 0.0f ? distance / speed : std::numeric_limits<REAL32>::infinity();
    Duration = PRIMITIVE_TIME(std::max(second_count, minimum_duration.GetSecondCount()));
}

template <typename VALUE> VALUE GAME_SMOOTHED_VALUE_OF_<VALUE>::Evaluate()
{
    const VALUE value = GetValueAt(Elapsed);
    // Without a duration or a distance the value answers the target and keeps its start.
    if (Duration.GetSecondCount() != 0.0f && !AreEqual(Start, Target) && Elapsed >= Duration)
    {
        // The finished move becomes rest at the target, and time past its end is dropped.
        Start = Target;
        Elapsed = PRIMITIVE_TIME();
        Duration = PRIMITIVE_TIME();
    }
    return value;
}

template <typename VALUE>
VALUE GAME_SMOOTHED_VALUE_OF_<VALUE>::EvaluateAhead(const PRIMITIVE_TIME &step) const
{
    // Nothing settles here, even when the step reaches past the end of the move.
    return GetValueAt(Elapsed + step);
}

template <typename VALUE> bool GAME_SMOOTHED_VALUE_OF_<VALUE>::ItIsAtTarget() const
{
    return Duration.GetSecondCount() == 0.0f || Elapsed >= Duration || AreEqual(Start, Target);
}

template <typename VALUE>
VALUE GAME_SMOOTHED_VALUE_OF_<VALUE>::GetValueAt(const PRIMITIVE_TIME &elapsed) const
{
    if (Duration.GetSecondCount() == 0.0f || elapsed >= Duration || AreEqual(Start, Target))
        return Target;
    // The test above has ruled out a zero divisor. The clamp holds a negative elapsed time at the
    // start; 0.5 seconds into a 2 second move gives 0.25.
    const REAL32 factor = std::clamp(elapsed.GetSecondCount() / Duration.GetSecondCount(), 0.0f, 1.0f);
    return GetBlend(Start, Target, factor);
}

template class GAME_SMOOTHED_VALUE_OF_<MATH_VECTOR_3>;
template class GAME_SMOOTHED_VALUE_OF_<MATH_CYLINDRICAL_POSITION>;
template class GAME_SMOOTHED_VALUE_OF_<MATH_ROTATION>;
