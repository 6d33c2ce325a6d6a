#pragma once

#include "KERNEL/COMMON/MATH/math_vector_3.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_time.h"
#include "PHYSICS/COMMON/SOLID/solid_dynamic_object.h"
#include "PHYSICS/COMMON/SOLID/solid_reference.h"
#include "PHYSICS/COMMON/SOLID/solid_static_object.h"

// The physics scene beside the drawable one. No physics engine stands behind it: adding and
// removing bodies does nothing, queries find nothing, and an update only keeps the time
// bookkeeping of its sub-steps (which runs the per-step operations of the bodies it holds).
class SOLID_WORLD : public META_COUNTED_OBJECT
{
public:
    // Every time 0, the fixed sub-step switch off, no body.
    SOLID_WORLD();

    // Answers whether the segment from the start to the end meets a body (the flag asks for
    // the nearest contact only): false.
    virtual bool FindSegmentContact(const MATH_VECTOR_3 &start, const MATH_VECTOR_3 &end, bool it_is_nearest);
    // The same, ignoring the given body: false.
    virtual bool FindSegmentContactIgnoring(const MATH_VECTOR_3 &start, const MATH_VECTOR_3 &end,
                                            bool it_is_nearest, const SOLID_DYNAMIC_OBJECT *ignored_object);

    // Adds the frame step to the accumulated time, clamps it, works out the sub-step length and
    // count, then runs the sub-steps: every body's begin step; per sub-step, every body's
    // control (when switched on) and integration (when switched on, with the sub-step's
    // fraction), the sub-step taken from the accumulated time; every body's end step.
    void Update(const PRIMITIVE_TIME &frame_step);
    // Takes a body into the scene; does nothing.
    void AddObject(SOLID_DYNAMIC_OBJECT *object);
    // Takes a body out of the scene; does nothing.
    void RemoveObject(SOLID_DYNAMIC_OBJECT *object);
    // Takes a static body into the scene; does nothing.
    void AddStaticObject(SOLID_STATIC_OBJECT *object);

    // The time settings and the bookkeeping, read and written by the world's owner.
    PRIMITIVE_TIME MinimumAccumulatedTime;
    PRIMITIVE_TIME MaximumAccumulatedTime;
    bool ItHasFixedStep;
    PRIMITIVE_TIME MinimumStep;
    PRIMITIVE_TIME MaximumStep;
    // The sub-step length.
    PRIMITIVE_TIME Step;
    // The time simulated so far in the current update.
    PRIMITIVE_TIME UpdateTime;
    // The time waiting to be simulated.
    PRIMITIVE_TIME AccumulatedTime;
    SOLID_STATIC_OBJECT_REF_ARRAY StaticObjectTable;
    // The bodies the update steps, in order.
    SOLID_DYNAMIC_OBJECT_REF_ARRAY DynamicObjectTable;

    META_DECLARE_CLASS()

private:
    // Clamps the accumulated time between its minimum and its maximum.
    void ClampAccumulatedTime();
    // Works out the sub-step length from the accumulated time or from the held step.
    void ComputeStep();
    // The number of whole sub-steps the accumulated time holds; none for a step that is not
    // positive or too small to lower it.
    INT32 CountSubSteps() const;
    // Runs the sub-steps over the bodies.
    void RunSubSteps(INT32 sub_step_count);
};
