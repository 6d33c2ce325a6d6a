/*
 * Checks where a referee controller sends its referee for a given pair, camera and area. The
 * fixture wires fresh objects into a controller; the tests then place the pair, request a mode
 * through a Go call, run Update and compare TargetPoint and LookAtPoint with worked positions. A
 * request made with false shows its result after the next Update, while the one made with true
 * must have moved the referee by the time it returns. The archive has to be written before the
 * referee is built, because he loads his model from it during construction.
 */
#include "COMMON/EXECUTION/TEST/game_referee_test_support.h"
#include "COMMON/EXECUTION/game_referee_controller.h"
#include "KERNEL/COMMON/MATH/math_scalar.h"

namespace
{
// A referee test with a controller, a pair standing on a node-only model and a camera.
class GameRefereeController : public REFEREE_TEST
{
protected:
    void SetUp() override
    {
        REFEREE_TEST::SetUp();
        WriteRefereeArchive();
        Referee = new TEST_REFEREE(PRIMITIVE_NAME("referee_entity"));
        VIRTUAL_DYNAMIC_OBJECT_REF representation(new VIRTUAL_DYNAMIC_OBJECT);
        representation->GraphicObject = MakeRefereeTestModel("pair_root");
        Pair->SetRepresentation(representation.Get());
        Camera->EyePosition = MATH_VECTOR_3(0.0f, 1.8f, 0.0f);
        Camera->TargetPosition = MATH_VECTOR_3(0.0f, 1.4f, 1.0f);
        Controller->JudokaPair = Pair.Get();
        Controller->Referee = Referee.Get();
        Controller->Camera = Camera.Get();
        // The bounds are ground coordinates, X and then Z, so a target is clamped to -8..8 on
        // either axis.
        Controller->Area =
            MATH_RANGE_OF_<MATH_VECTOR_2>(MATH_VECTOR_2(-8.0f, -8.0f), MATH_VECTOR_2(8.0f, 8.0f));
    }
    void TearDown() override
    {
        // The controller goes first because it was handed the referee and the pair, and all three
        // are gone before the base fixture tears down.
        Controller.Reset();
        Referee.Reset();
        Pair.Reset();
        REFEREE_TEST::TearDown();
    }

    // Puts the pair at the position turned by the angle about the vertical axis.
    void PlacePair(const MATH_VECTOR_3 &position, REAL32 angle)
    {
        MATH_ROTATION rotation;
        rotation.SetYRotation(angle);
        Pair->SetPose(MATH_POSE(position, rotation));
    }

    COUNTED_REF_TO_<GAME_REFEREE_CONTROLLER> Controller{new GAME_REFEREE_CONTROLLER};
    // Stays empty until SetUp, unlike its neighbours, since building him needs the archive on
    // disk.
    COUNTED_REF_TO_<TEST_REFEREE> Referee;
    COUNTED_REF_TO_<VIRTUAL_POSITIONABLE> Pair{new VIRTUAL_POSITIONABLE};
    COUNTED_REF_TO_<VIRTUAL_CAMERA> Camera{new VIRTUAL_CAMERA(false)};
};

void ExpectPoint(const MATH_VECTOR_3 &expected, const MATH_VECTOR_3 &actual)
{
    // The positions come out of rotations and square roots, so each axis gets a small tolerance
    // instead of an exact comparison.
    EXPECT_NEAR(expected.X, actual.X, 1e-5f);
    EXPECT_NEAR(expected.Y, actual.Y, 1e-5f);
    EXPECT_NEAR(expected.Z, actual.Z, 1e-5f);
}
} // namespace

TEST_F(GameRefereeController, StartsInCombatAndDoesNothingWithoutAReferee)
{
    EXPECT_EQ(GetStateName(*Controller), "GAME_REFEREE_CONTROLLER::COMBAT_STATE");
    // With no referee, both kinds of update must return without touching the state or the target,
    // even though the pair has moved.
    Controller->Referee = nullptr;
    PlacePair(MATH_VECTOR_3(1.0f, 0.0f, 1.0f), 0.0f);
    Controller->Update(PRIMITIVE_TIME(0.04f));
    Controller->UpdateNow();
    EXPECT_EQ(GetStateName(*Controller), "GAME_REFEREE_CONTROLLER::COMBAT_STATE");
    EXPECT_EQ(Controller->TargetPoint, MATH_VECTOR_3(0.0f, 0.0f, 0.0f));

    Controller->Referee = Referee.Get();
    // One ordinary update is enough to leave the starting state once a referee is present.
    Controller->Update(PRIMITIVE_TIME(0.04f));
    EXPECT_EQ(GetStateName(*Controller), "GAME_REFEREE_CONTROLLER::COMBAT_FOLLOW_JUDOKAS_STATE");
}

TEST_F(GameRefereeController, FollowsBehindThePairOnTheNearerSide)
{
    struct CASE
    {
        const char *Name;
        // The camera eye's ground distance from its target.
        REAL32 CameraDistance;
        // Chooses the side: the target nearer to this point wins. In the tie he stands at Z = 2,
        // which is 2 away from both Z = 0 and Z = 4.
        MATH_VECTOR_3 RefereePosition;
        // At camera distance 1 he stands 2.5 behind and 2 aside: X = 1 - 2.5 = -1.5, Z = 2 + 2 = 4
        // or 2 - 2 = 0. At distance 10 he stands 5 behind: X = 1 - 5 = -4.
        MATH_VECTOR_3 Target;
    };
    // The pair at (1, 0, 2) facing +X: behind is -X, the sides are -Z (first) and +Z.
    const CASE cases[] = {
        {"nearer the second side", 1.0f, {-4.0f, 0.0f, 5.0f}, {-1.5f, 0.0f, 4.0f}},
        {"nearer the first side", 1.0f, {-4.0f, 0.0f, -5.0f}, {-1.5f, 0.0f, 0.0f}},
        {"a tie takes the first", 1.0f, {-1.5f, 0.0f, 2.0f}, {-1.5f, 0.0f, 0.0f}},
        {"a far camera is capped at 5", 10.0f, {-4.0f, 0.0f, 5.0f}, {-4.0f, 0.0f, 4.0f}},
    };
    for (const CASE &test_case : cases)
    {
        SCOPED_TRACE(test_case.Name);
        PlacePair(MATH_VECTOR_3(1.0f, 0.0f, 2.0f), 0.0f);
        // The eye is above the origin, so this Z alone is the ground distance; the height
        // difference of 1.8 to 1.4 must not count.
        Camera->TargetPosition = MATH_VECTOR_3(0.0f, 1.4f, test_case.CameraDistance);
        Referee->SetPosition(test_case.RefereePosition);
        Controller->GoFollowJudokas(false);
        Controller->Update(PRIMITIVE_TIME(0.04f));
        ExpectPoint(test_case.Target, Controller->TargetPoint);
        ExpectPoint(MATH_VECTOR_3(1.0f, 0.0f, 2.0f), Controller->LookAtPoint);
    }
}

TEST_F(GameRefereeController, SalutesAndEndsTechniquesAroundThePairInsideTheArea)
{
    // The pair turned a quarter about Y: its X axis points to -Z.
    PlacePair(MATH_VECTOR_3(2.0f, 0.0f, 1.0f), MATH_PI / 2.0f);
    // Behind the pair is now +Z, and saluting stands 1.5 behind: Z = 1 + 1.5 = 2.5.
    Controller->GoSaluting(false);
    Controller->Update(PRIMITIVE_TIME(0.04f));
    ExpectPoint(MATH_VECTOR_3(2.0f, 0.0f, 2.5f), Controller->TargetPoint);
    ExpectPoint(MATH_VECTOR_3(2.0f, 0.0f, 1.0f), Controller->LookAtPoint);

    Referee->SetPosition(MATH_VECTOR_3(2.0f, 0.0f, -2.0f));
    // This mode ignores the pair's facing and stands 4 from the pair towards the referee: he is at
    // Z = -2, so the target is Z = 1 - 4 = -3.
    Controller->GoEndOfTechnique(false);
    Controller->Update(PRIMITIVE_TIME(0.04f));
    ExpectPoint(MATH_VECTOR_3(2.0f, 0.0f, -3.0f), Controller->TargetPoint);
    Referee->SetPosition(MATH_VECTOR_3(2.0f, 0.0f, 1.0f));
    Controller->Update(PRIMITIVE_TIME(0.04f));
    // On the pair there is no direction to stand off in.
    ExpectPoint(MATH_VECTOR_3(2.0f, 0.0f, 1.0f), Controller->TargetPoint);

    // Beyond the area on both axes, each clamped on its own.
    PlacePair(MATH_VECTOR_3(20.0f, 0.0f, -3.0f), MATH_PI / 2.0f);
    // The stand-off gives Z = -3 - 4 = -7, which is inside and stays, while X = 20 is cut to 8.
    Referee->SetPosition(MATH_VECTOR_3(20.0f, 0.0f, -30.0f));
    Controller->Update(PRIMITIVE_TIME(0.04f));
    ExpectPoint(MATH_VECTOR_3(8.0f, 0.0f, -7.0f), Controller->TargetPoint);
    Referee->SetPosition(MATH_VECTOR_3(20.0f, 0.0f, -40.0f));
    // Now Z = -30 - 4 = -34 is outside as well and becomes -8.
    PlacePair(MATH_VECTOR_3(20.0f, 0.0f, -30.0f), MATH_PI / 2.0f);
    Controller->Update(PRIMITIVE_TIME(0.04f));
    ExpectPoint(MATH_VECTOR_3(8.0f, 0.0f, -8.0f), Controller->TargetPoint);
}

TEST_F(GameRefereeController, IdleTakesTheHomePoseAndUpdateNowPlacesTheReferee)
{
    Referee->PlaceAt(MATH_VECTOR_3(-2.5f, 0.0f, 5.0f), MATH_VECTOR_3(0.0f, 0.0f, 1.0f));
    // PlaceAt recorded the home pose, and GoIdle copies it into both points at once, before an
    // Update runs.
    Controller->GoIdle();
    ExpectPoint(MATH_VECTOR_3(-2.5f, 0.0f, 5.0f), Controller->TargetPoint);
    ExpectPoint(MATH_VECTOR_3(0.0f, 0.0f, 1.0f), Controller->LookAtPoint);
    Controller->Update(PRIMITIVE_TIME(0.04f));
    EXPECT_EQ(GetStateName(*Controller), "GAME_REFEREE_CONTROLLER::COMBAT_IDLE_STATE");

    PlacePair(MATH_VECTOR_3(1.0f, 0.0f, 0.0f), 0.0f);
    // Passing true places the referee during the call: 1.5 behind the pair is X = 1 - 1.5 = -0.5,
    // and his home moves there too.
    Controller->GoSaluting(true);
    ExpectPoint(MATH_VECTOR_3(-0.5f, 0.0f, 0.0f), Referee->GetPose().Position);
    ExpectPoint(MATH_VECTOR_3(-0.5f, 0.0f, 0.0f), Referee->HomePosition);
    EXPECT_EQ(Referee->GetPose().Orientation, MATH_ROTATION::Identity) << "facing the pair along X";
    // Having been placed instead of walked there, he must show no locomotion.
    EXPECT_EQ(Referee->StrafeLeftWeight + Referee->StrafeRightWeight + Referee->WalkForwardWeight +
                  Referee->WalkBackwardWeight,
              0.0f);
}
