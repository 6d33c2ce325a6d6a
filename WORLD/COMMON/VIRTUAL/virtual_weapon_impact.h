#pragma once

#include "KERNEL/COMMON/GEOMETRIC/geometric_segment.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_time.h"

// One shot of a weapon: the segment from where it started to the point it hit, and the time
// since it was fired. Its trace is shown for 0.24 s, shrinking towards the point hit; an entry
// whose ItHasImpact is false is free. A plain value whose one virtual operation answers its type.
class VIRTUAL_WEAPON_IMPACT
{
public:
    // The time a trace is shown, as its reciprocal: 1 / 0.24 s.
    static constexpr REAL32 TRACE_TIME_FACTOR = 4.1666665f;

    // Free: no impact, ThrowTime 0.
    VIRTUAL_WEAPON_IMPACT() : ItHasImpact(false), Impact(), ThrowTime() {}
    // A live impact of the segment, ThrowTime 0.
    explicit VIRTUAL_WEAPON_IMPACT(const GEOMETRIC_SEGMENT &impact)
        : ItHasImpact(true), Impact(impact), ThrowTime()
    {
    }
    VIRTUAL_WEAPON_IMPACT(const VIRTUAL_WEAPON_IMPACT &) = default;
    VIRTUAL_WEAPON_IMPACT &operator=(const VIRTUAL_WEAPON_IMPACT &) = default;
    virtual ~VIRTUAL_WEAPON_IMPACT() = default;

    // Returns the type of the object's class.
    virtual META_TYPE *GetMetaType() const;

    // Adds the step to ThrowTime.
    void Advance(const PRIMITIVE_TIME &step) { ThrowTime += step; }
    // Gives the part of the shot still shown at ThrowTime: from Origin + (Target - Origin) x a
    // to Target, with a = ThrowTime x 4.1666665; false, the trace untouched, once a is above 1.
    bool GetTrace(GEOMETRIC_SEGMENT &trace) const;
    // Draws a live impact's trace in white, switching alpha blending on first once a is above 0;
    // frees the entry instead once a is above 1. The drawing itself shows nothing in this build.
    void Draw();

    bool ItHasImpact;
    GEOMETRIC_SEGMENT Impact;
    PRIMITIVE_TIME ThrowTime;

    META_DECLARE_VALUE_CLASS()
    // Adds ItHasImpact, Impact and ThrowTime.
    static void RegisterMetaMembers(META_TYPE &type);

private:
    // Returns a = ThrowTime x 4.1666665, the share of the trace's time gone.
    REAL32 GetTraceAge() const { return ThrowTime.GetSecondCount() * TRACE_TIME_FACTOR; }
};
