/*
 * Checks the time bookkeeping of SOLID_WORLD::Update and the calls it makes on the bodies in its
 * table. A recording body logs its per-step calls, and the tests compare that log and the world's
 * public time fields with values worked out by hand. The first test runs a table of settings
 * through one update each, the second checks the order of calls for two bodies, and the third pins
 * down the operations that do nothing. Bodies are put straight into DynamicObjectTable, because
 * AddObject leaves the table as it is.
 */
#include "PHYSICS/COMMON/SOLID/solid_controllable_object.h"
#include "PHYSICS/COMMON/SOLID/solid_world.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// A controllable body that writes down its per-step calls.
class RECORDING_OBJECT : public SOLID_CONTROLLABLE_OBJECT
{
public:
    // The words carry a trailing space except "end", so a whole update reads as one line with no
    // space at its end.
    void BeginStep() override { Calls += "begin "; }
    void EndStep() override { Calls += "end"; }
    void Control() override
    {
        Calls += "control ";
        // The base control still runs, so a test can check the resulting velocity as well as the
        // call.
        SOLID_CONTROLLABLE_OBJECT::Control();
    }
    void Integrate(const PRIMITIVE_TIME &step, REAL32 fraction) override
    {
        Calls += "integrate ";
        Steps.push_back(step.GetSecondCount());
        Fractions.push_back(fraction);
    }

    std::string Calls;
    std::vector<REAL32> Steps;
    std::vector<REAL32> Fractions;
};

// One update: the world's settings before it, the frame step given to it, and the state expected
// after it. The table below fills the fields by position, so their order matters.
struct UPDATE_CASE
{
    const char *Name;
    bool ItHasFixedStep;
    REAL32 MinimumAccumulatedTime;
    REAL32 MaximumAccumulatedTime;
    REAL32 MinimumStep;
    REAL32 MaximumStep;
    REAL32 Step;
    REAL32 AccumulatedTime;
    REAL32 FrameStep;
    REAL32 ExpectedStep;
    // Its length is also the expected number of sub-steps; an empty list means that none runs.
    std::vector<REAL32> ExpectedFractions;
    REAL32 ExpectedAccumulatedTime;
};
} // namespace

TEST(SolidWorld, UpdateClampsCountsAndRunsTheSubSteps)
{
    // In the second case 0.5 + 0.25 gives 0.75 to simulate; 0.75 / 0.5 + 0.99 = 2.49 is cut to 2
    // pieces of 0.375, with fractions 0 and 1. In the seventh, the step 0.1 is raised to 0.2,
    // which fits twice into 0.5 and leaves 0.1 waiting.
    const UPDATE_CASE cases[] = {
        {"all settings 0", false, 0, 0, 0, 0, 0, 0, 0.02f, 0, {}, 0},
        {"fixed, 0.75 in two pieces", true, 0, 1.0f, 0, 0.5f, 0, 0.5f, 0.25f, 0.375f, {0, 1}, 0},
        {"fixed, one piece", true, 0, 1.0f, 0, 0.5f, 0, 0, 0.3f, 0.3f, {0}, 0},
        {"fixed, three pieces", true, 0, 2.0f, 0, 0.5f, 0, 0, 1.5f, 0.5f, {0, 0.5f, 1}, 0},
        {"fixed, raised to the minimum step", true, 0, 1.0f, 0.25f, 0.5f, 0, 0, 0.1f, 0.25f, {}, 0.1f},
        {"fixed, zero maximum step", true, 0, 1.0f, 0, 0, 0, 0, 0.5f, 0, {}, 0.5f},
        {"raised to the minimum step", false, 0, 10.0f, 0.2f, 0.5f, 0.1f, 0, 0.5f, 0.2f, {0, 1}, 0.1f},
        {"lowered to the maximum step", false, 0, 10.0f, 0.2f, 0.5f, 0.9f, 0, 1.25f, 0.5f, {0, 1}, 0.25f},
        {"raised to the minimum accumulated time",
         false,
         1.0f,
         10.0f,
         0,
         0.5f,
         0.5f,
         0,
         0.25f,
         0.5f,
         {0, 1},
         0},
        {"a sub-step below the precision of the time left",
         false,
         0,
         1e10f,
         0,
         1.0f,
         1e-3f,
         0,
         1e9f,
         1e-3f,
         {},
         1e9f},
    };
    for (const UPDATE_CASE &test : cases)
    {
        // A fresh world for each case keeps the step and the leftover time of one case out of the
        // next.
        SOLID_WORLD world;
        world.ItHasFixedStep = test.ItHasFixedStep;
        world.MinimumAccumulatedTime = PRIMITIVE_TIME(test.MinimumAccumulatedTime);
        world.MaximumAccumulatedTime = PRIMITIVE_TIME(test.MaximumAccumulatedTime);
        world.MinimumStep = PRIMITIVE_TIME(test.MinimumStep);
        world.MaximumStep = PRIMITIVE_TIME(test.MaximumStep);
        world.Step = PRIMITIVE_TIME(test.Step);
        world.AccumulatedTime = PRIMITIVE_TIME(test.AccumulatedTime);
        // The reference in the table owns the body, so this plain pointer is good for as long as
        // the world lives.
        RECORDING_OBJECT *object = new RECORDING_OBJECT;
        // The integration switch starts off, and without it Fractions and Steps would stay empty.
        object->SetItIsIntegrated(true);
        world.DynamicObjectTable.AppendItem(SOLID_DYNAMIC_OBJECT_REF(object));

        world.Update(PRIMITIVE_TIME(test.FrameStep));
        EXPECT_FLOAT_EQ(world.Step.GetSecondCount(), test.ExpectedStep) << test.Name;
        EXPECT_EQ(object->Fractions, test.ExpectedFractions) << test.Name;
        // Each sub-step of an update gets the same length, the one left in world.Step.
        EXPECT_EQ(object->Steps,
                  std::vector<REAL32>(test.ExpectedFractions.size(), world.Step.GetSecondCount()))
            << test.Name;
        // Taking the step away repeatedly can leave a rounding remainder, hence a tolerance in
        // place of equality.
        EXPECT_NEAR(world.AccumulatedTime.GetSecondCount(), test.ExpectedAccumulatedTime, 1e-6f) << test.Name;
        EXPECT_FLOAT_EQ(world.UpdateTime.GetSecondCount(),
                        REAL32(test.ExpectedFractions.size()) * world.Step.GetSecondCount())
            << test.Name;
    }
}

TEST(SolidWorld, EachSubStepControlsThenIntegratesEveryBodyBetweenTheBeginAndEndSteps)
{
    SOLID_WORLD world;
    // The maximum starts at 0, which would clamp the frame step away and leave no sub-step to run.
    world.MaximumAccumulatedTime = PRIMITIVE_TIME(1.0f);
    world.MaximumStep = PRIMITIVE_TIME(0.25f);
    world.Step = PRIMITIVE_TIME(0.25f);
    RECORDING_OBJECT *controlled = new RECORDING_OBJECT;
    controlled->SetItIsIntegrated(true);
    controlled->SetComponentControl(1, true);
    controlled->SetCommandedVelocityComponent(1, 2.0f);
    RECORDING_OBJECT *idle = new RECORDING_OBJECT;
    // The constructor of a controllable body turns control on, while integration starts off; with
    // both off only the begin and end calls remain.
    idle->SetItIsControlled(false);
    world.DynamicObjectTable.AppendItem(SOLID_DYNAMIC_OBJECT_REF(controlled));
    world.DynamicObjectTable.AppendItem(SOLID_DYNAMIC_OBJECT_REF(idle));

    world.Update(PRIMITIVE_TIME(0.5f));
    // 0.5 holds two sub-steps of 0.25, so the control and integrate pair appears twice between one
    // begin and one end.
    EXPECT_EQ(controlled->Calls, "begin control integrate control integrate end");
    EXPECT_EQ(idle->Calls, "begin end");
    // Only the y switch is on, so x and z keep their starting 0.
    EXPECT_EQ(controlled->GetVelocity(), MATH_VECTOR_3(0, 2, 0));
    // 0.5 and 0.25 are exact in binary, so the remainder can be compared with 0 exactly.
    EXPECT_EQ(world.AccumulatedTime.GetSecondCount(), 0.0f);
}

TEST(SolidWorld, BodiesAreNeitherAddedNorRemovedAndQueriesFindNothing)
{
    SOLID_WORLD world;
    const SOLID_DYNAMIC_OBJECT_REF object(new SOLID_CONTROLLABLE_OBJECT);
    world.AddObject(object.Get());
    world.AddStaticObject(nullptr);
    EXPECT_EQ(world.DynamicObjectTable.GetItemCount(), 0);
    EXPECT_EQ(world.StaticObjectTable.GetItemCount(), 0);
    // The count of 1 is the test's own reference: AddObject took none.
    EXPECT_EQ(object->GetReferenceCount(), 1);
    world.RemoveObject(object.Get());
    EXPECT_FALSE(world.FindSegmentContact(MATH_VECTOR_3(0, 0, 0), MATH_VECTOR_3(0, 0, 1), true));
    EXPECT_FALSE(world.FindSegmentContactIgnoring(MATH_VECTOR_3(0, 0, 0), MATH_VECTOR_3(0, 0, 1), false,
                                                  object.Get()));
    EXPECT_EQ(world.AccumulatedTime.GetSecondCount(), 0.0f);
    EXPECT_FALSE(world.ItHasFixedStep);
}
