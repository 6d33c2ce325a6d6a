/*
 * Drives a camera and its controller without a real bout and checks where each view puts the eye
 * and the target. The camera tests set its points directly and call Update to see the blending.
 * The controller tests choose a state, then read the desired points, heights and blend times, or
 * the perspective camera itself for the flight. The fixture builds a fresh camera, controller,
 * pair and combat for each test, while the combat screen is one shared instance that keeps its
 * state between tests.
 */
#include "COMMON/EXECUTION/TEST/game_combat_test_screen.h"
#include "COMMON/EXECUTION/game_camera_controller.h"
#include "COMMON/EXECUTION/game_combat.h"
#include "COMMON/EXECUTION/game_judoka_pair_motion_blender.h"
#include "COMMON/INFORMATION/TEST/information_test.h"
#include "KERNEL/COMMON/MATH/math_scalar.h"
#include "KERNEL/COMMON/META/STREAM/TEST/meta_test_memory_stream.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_diagnostics.h"
#include "KERNEL/COMMON/SPATIAL/spatial_perspective_camera.h"
#include "KERNEL/COMMON/VARIABLE/MOTION/BLENDER/variable_motion_binding.h"
#include "KERNEL/COMMON/VARIABLE/MOTION/BLENDER/variable_motion_channel.h"
#include "KERNEL/COMMON/VARIABLE/MOTION/TEST/variable_motion_test_support.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/TEST/graphic_test_current_render_target.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_dynamic_object.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_target.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{
// Compares each coordinate within 0.0001. A failure is reported at these lines and not at the
// caller's, so the text must tell which point or case was meant.
void ExpectPoint(const MATH_VECTOR_3 &expected, const MATH_VECTOR_3 &actual, const char *what)
{
    EXPECT_NEAR(expected.X, actual.X, 1e-4f) << what;
    EXPECT_NEAR(expected.Y, actual.Y, 1e-4f) << what;
    EXPECT_NEAR(expected.Z, actual.Z, 1e-4f) << what;
}

// SetYRotation changes a rotation in place; this wrapper gives a value that can be used inside an
// expression.
MATH_ROTATION GetYRotation(REAL32 angle)
{
    MATH_ROTATION rotation;
    rotation.SetYRotation(angle);
    return rotation;
}

// A bout's camera world: a camera, its controller, a pair standing at the origin whose model
// has the two fighters' centre nodes, and a combat.
class GameCameraTest : public INFORMATION_TEST
{
protected:
    void SetUp() override
    {
        INFORMATION_TEST::SetUp();
        Camera = new GAME_CAMERA;
        Controller = new GAME_CAMERA_CONTROLLER(Camera.Get());
        Pair = MakeEntity();
        // The tests keep these two pointers to move the fighters apart from the pair. The
        // controller is not handed the nodes themselves, only the pair whose model holds them
        // under these names.
        PlayerOneCenter = AddNode(*Pair, "player_1_center");
        PlayerTwoCenter = AddNode(*Pair, "player_2_center");
        GAME_COMBAT_TEST_SCREEN &screen = GAME_COMBAT_TEST_SCREEN::GetInstance();
        // The one test screen serves as both of the first two arguments.
        Combat = new GAME_COMBAT(screen, screen, nullptr, nullptr, PRIMITIVE_TIME(60.0f));
        Controller->SetJudokaPair(Pair.Get(), nullptr);
        Controller->SetCombat(Combat.Get());
        // A square of 40 by 40 units around the origin; the follow view test relies on these
        // limits to see the eye being clamped.
        Controller->SetArea(GEOMETRIC_RECTANGLE(MATH_VECTOR_2(-20.0f, -20.0f), MATH_VECTOR_2(20.0f, 20.0f)));
    }
    void TearDown() override
    {
        // The controller was built on the camera, so it is released first. The pair and the combat
        // go later, when the fixture itself is destroyed.
        Controller = nullptr;
        Camera = nullptr;
        ClearPendingError();
        INFORMATION_TEST::TearDown();
    }

    // A positionable whose model is a root node.
    static COUNTED_REF_TO_<VIRTUAL_POSITIONABLE> MakeEntity()
    {
        COUNTED_REF_TO_<VIRTUAL_POSITIONABLE> entity(new VIRTUAL_POSITIONABLE);
        VIRTUAL_DYNAMIC_OBJECT_REF representation(new VIRTUAL_DYNAMIC_OBJECT);
        GRAPHIC_DYNAMIC_OBJECT *graphic_object = new GRAPHIC_DYNAMIC_OBJECT;
        graphic_object->SetRootNode(new SPATIAL_DYNAMIC_HIERARCHY_NODE);
        representation->GraphicObject = graphic_object;
        // AddNode reaches the root node through the entity, so the model must be attached before
        // any node is added.
        entity->SetRepresentation(representation.Get());
        return entity;
    }
    // Adds a node of the name under the entity's root node.
    static SPATIAL_DYNAMIC_HIERARCHY_NODE *AddNode(VIRTUAL_POSITIONABLE &entity, const char *name)
    {
        SPATIAL_DYNAMIC_HIERARCHY_NODE *node = new SPATIAL_DYNAMIC_HIERARCHY_NODE;
        node->SetName(PRIMITIVE_NAME(name));
        node->SetParentNode(entity.GetRootNode());
        return node;
    }
    // The name of the controller's current state.
    std::string GetStateName() const { return Controller->GetStateName(Controller->GetCurrentState()); }
    SPATIAL_PERSPECTIVE_CAMERA &View() const { return *Camera->GetPerspectiveCamera(); }

    TEST_DIAGNOSTICS Diagnostics;
    // Members are constructed before SetUp and destroyed in reverse order after TearDown, so this
    // and the diagnostics outlast the camera and the controller declared below them.
    GRAPHIC_TEST_CURRENT_RENDER_TARGET RenderTarget;
    COUNTED_REF_TO_<GAME_CAMERA> Camera;
    COUNTED_REF_TO_<GAME_CAMERA_CONTROLLER> Controller;
    COUNTED_REF_TO_<VIRTUAL_POSITIONABLE> Pair;
    COUNTED_REF_TO_<GAME_COMBAT> Combat;
    SPATIAL_DYNAMIC_HIERARCHY_NODE *PlayerOneCenter = nullptr;
    SPATIAL_DYNAMIC_HIERARCHY_NODE *PlayerTwoCenter = nullptr;
};

// The bytes of a camera flight file whose keys hold the positions, the Y angles (about the
// vertical axis) and the fields of view.
std::string WriteFlight(const std::vector<MATH_VECTOR_3> &positions, const std::vector<REAL32> &y_angles,
                        const std::vector<REAL32> &fields_of_view)
{
    COUNTED_REF_TO_<SPATIAL_PERSPECTIVE_CAMERA_INFO> path(new SPATIAL_PERSPECTIVE_CAMERA_INFO);
    // The loop runs over the positions and indexes the other two lists with the same number, so
    // all three must have equal length.
    for (size_t index = 0; index < positions.size(); ++index)
    {
        path->PositionCurve.SampleTable.AppendItem(positions[index]);
        path->RotationCurve.SampleTable.AppendItem(MATH_EULER(0.0f, y_angles[index], 0.0f));
        path->YAngleCurve.SampleTable.AppendItem(fields_of_view[index]);
    }
    TEST_MEMORY_STREAM stream;
    stream.OpenMetaOutput(true);
    // Writes through the type's own description, so the bytes have the layout that the same type's
    // serialization uses.
    SPATIAL_PERSPECTIVE_CAMERA_INFO::GetStaticMetaType()->Serialize(path.Get(), stream);
    stream.Close();
    // Built from a range and not from a C string, because the binary data may contain zero bytes.
    return std::string(stream.Bytes.begin(), stream.Bytes.end());
}
} // namespace

TEST_F(GameCameraTest, TheCameraLooksThroughAWideLookAtViewAndTogglesAFixedView)
{
    // 1.5707964 radians is a quarter turn, so the view opens 90 degrees.
    EXPECT_EQ(View().PerspectiveMatrix.YAngle.GetValue(), 1.5707964f);
    EXPECT_EQ(View().PerspectiveMatrix.NearPlaneDistance.GetValue(), 1.0f);
    EXPECT_EQ(View().PerspectiveMatrix.FarPlaneDistance.GetValue(), 5000.0f);
    EXPECT_EQ(Camera->EyeHeight, 1.8f);
    EXPECT_EQ(Camera->TargetHeight, 1.4f);
    EXPECT_TRUE(View().ObserverMatrix.ItHasTargetPosition);

    // A fixed view is described by a rotation matrix instead of a target point. Switching it on
    // and off must flip both flags, or the view would be left with two descriptions or none.
    Camera->SetFixedView(true);
    EXPECT_FALSE(View().ObserverMatrix.ItHasTargetPosition);
    EXPECT_TRUE(View().ObserverMatrix.ItHasRotationMatrix);
    Camera->SetFixedView(false);
    EXPECT_TRUE(View().ObserverMatrix.ItHasTargetPosition);
    EXPECT_FALSE(View().ObserverMatrix.ItHasRotationMatrix);
    EXPECT_TRUE(Diagnostics.GetDiagnostics().empty());
}

TEST_F(GameCameraTest, ABlendTimeOfZeroPutsTheEyeAndTargetOnTheDesiredPointsAtOnce)
{
    Camera->Place(MATH_VECTOR_3(0.0f, 0.0f, 4.0f), MATH_VECTOR_3(0.0f, 0.0f, 0.0f));
    // EyePosition and TargetPosition are both input and output: they take the wanted points before
    // Update and hold the blended points after it. The heights are given apart, so the wanted
    // points have y 0 and the results 1.8 and 1.4.
    Camera->EyePosition = MATH_VECTOR_3(3.0f, 0.0f, 4.0f);
    Camera->TargetPosition = MATH_VECTOR_3(1.0f, 0.0f, 0.0f);
    Camera->EyeHeight = 1.8f;
    Camera->TargetHeight = 1.4f;
    Camera->Update(0.04f);
    ExpectPoint(MATH_VECTOR_3(3.0f, 1.8f, 4.0f), Camera->EyePosition, "eye");
    ExpectPoint(MATH_VECTOR_3(1.0f, 1.4f, 0.0f), Camera->TargetPosition, "target");
    ExpectPoint(Camera->EyePosition, View().ObserverMatrix.Position.GetValue(), "view position");
    ExpectPoint(Camera->TargetPosition, View().ObserverMatrix.TargetPosition.GetValue(), "view target");
}

TEST_F(GameCameraTest, BlendsRestartEachUpdateAndTheEyeSwingsAroundTheTarget)
{
    Camera->Place(MATH_VECTOR_3(0.0f, 0.0f, 4.0f), MATH_VECTOR_3(0.0f, 0.0f, 0.0f));
    // A step of zero seconds already shows the height of 1 that Place gives the eye.
    Camera->Update(0.0f);
    ExpectPoint(MATH_VECTOR_3(0.0f, 1.0f, 4.0f), Camera->EyePosition, "placed eye");

    // The eye heads a quarter turn round the target over 1 s: half the time takes it half the
    // angle (not half the chord), and the next update restarts from there.
    Camera->EyeBlendTime = PRIMITIVE_TIME(1.0f);
    // The first half second covers half of 90 degrees, giving 45. The second covers half of the
    // remaining 45, giving 67.5, which is 3/8 of pi.
    const REAL32 angles[] = {MATH_QUARTER_PI, 3.0f * MATH_PI / 8.0f};
    for (const REAL32 angle : angles)
    {
        // The wanted points are set again on each pass, because Update has overwritten them with
        // the blended ones.
        Camera->EyePosition = MATH_VECTOR_3(4.0f, 0.0f, 0.0f);
        Camera->TargetPosition = MATH_VECTOR_3(0.0f, 0.0f, 0.0f);
        Camera->TargetHeight = 0.0f;
        Camera->Update(0.5f);
        ExpectPoint(MATH_VECTOR_3(4.0f * std::sin(angle), 1.0f, 4.0f * std::cos(angle)), Camera->EyePosition,
                    "swinging eye");
    }

    // The target covers a quarter of what remains at each quarter-second step.
    Camera->EyeBlendTime = PRIMITIVE_TIME(0.0f);
    Camera->TargetBlendTime = PRIMITIVE_TIME(1.0f);
    // On the way from 0 to 4 the first step gives 0 + 4 / 4 = 1 and the second 1 + 3 / 4 = 1.75.
    const REAL32 target_xs[] = {1.0f, 1.75f};
    for (const REAL32 target_x : target_xs)
    {
        Camera->EyePosition = MATH_VECTOR_3(0.0f, 0.0f, 4.0f);
        Camera->TargetPosition = MATH_VECTOR_3(4.0f, 0.0f, 0.0f);
        Camera->Update(0.25f);
        ExpectPoint(MATH_VECTOR_3(target_x, 0.0f, 0.0f), Camera->TargetPosition, "target");
    }
}

TEST_F(GameCameraTest, TheControllerStartsInCombatAndFollowsTheFightersOnItsFirstUpdate)
{
    EXPECT_EQ(GetStateName(), "GAME_CAMERA_CONTROLLER::COMBAT_STATE");
    for (INT32 index = 0; index < 3; ++index)
        EXPECT_EQ(Controller->GetInterest(index)->Kind, 2) << index;
    Controller->Update(PRIMITIVE_TIME(0.04f));
    EXPECT_EQ(GetStateName(), "GAME_CAMERA_CONTROLLER::COMBAT_FOLLOW_JUDOKAS_STATE");
    EXPECT_EQ(Camera->EyeBlendTime.GetSecondCount(), 0.4f);
    EXPECT_EQ(Camera->TargetBlendTime.GetSecondCount(), 0.0f);
}

TEST_F(GameCameraTest, TheFollowViewLooksAlongThePairAndKeepsTheEyeInsideTheArea)
{
    const struct
    {
        const char *Name;
        MATH_VECTOR_3 Position;
        REAL32 Angle;
        // The eye stands 2.5 units from the pair along its facing: 1 + 2.5 = 3.5, and after half a
        // turn 1 - 2.5 = -1.5. In the last case 19 + 2.5 = 21.5 and -25 are clamped to the area's
        // edges, 20 and -20.
        MATH_VECTOR_3 Eye;
    } cases[] = {{"facing +x", {1.0f, 0.0f, 2.0f}, 0.0f, {3.5f, 0.0f, 2.0f}},
                 {"turned half a turn", {1.0f, 0.0f, 2.0f}, MATH_PI, {-1.5f, 0.0f, 2.0f}},
                 {"outside the area", {19.0f, 0.0f, -25.0f}, 0.0f, {20.0f, 0.0f, -20.0f}}};
    for (const auto &test : cases)
    {
        // The pose has to be set before the state, since no Update runs in between and the desired
        // points are read straight after the call.
        Pair->SetPose(MATH_POSE(test.Position, GetYRotation(test.Angle)));
        Controller->SetFollowJudokasState(true);
        ExpectPoint(test.Eye, Controller->GetDesiredEye(), test.Name);
        // Only the eye is clamped; the target stays on the pair even when the pair is outside the
        // area.
        ExpectPoint(test.Position, Controller->GetDesiredTarget(), test.Name);
        EXPECT_EQ(Controller->GetDesiredEyeHeight(), 1.4f) << test.Name;
        EXPECT_EQ(Controller->GetDesiredTargetHeight(), 1.1f) << test.Name;
        // The refresh places the camera at the desired points at once, both heights 1.
        ExpectPoint(test.Eye + MATH_VECTOR_3(0.0f, 1.0f, 0.0f), Camera->EyePosition, test.Name);
    }
}

TEST_F(GameCameraTest, TheSaluteViewTakesItsFixedFramingForEachMode)
{
    const struct
    {
        bool ItIsInSaluteMode;
        MATH_VECTOR_3 Target;
        MATH_VECTOR_3 Direction;
        REAL32 Distance;
    } cases[] = {{true, {-0.000999396f, 0.0f, -0.00798349f}, {-0.999998f, 0.0f, -0.00198631f}, 4.4f},
                 {false, {-0.0207f, 0.0f, -0.066f}, {-0.999998f, 0.0f, -0.0198631f}, 2.5f}};
    for (const auto &test : cases)
    {
        // The second pass calls this while the controller is already in the saluting state, and
        // the framing must still change to the other mode's.
        Controller->SetSalutingState(true, test.ItIsInSaluteMode);
        EXPECT_EQ(GetStateName(), "GAME_CAMERA_CONTROLLER::COMBAT_SALUTING_STATE");
        const char *name = test.ItIsInSaluteMode ? "salute mode" : "fighting framing";
        ExpectPoint(test.Target, Controller->GetDesiredTarget(), name);
        // In salute mode the eye's x is about -0.001 - 4.4 = -4.401; in the other framing it is
        // about -0.021 - 2.5 = -2.521.
        ExpectPoint(test.Target + test.Direction * test.Distance, Controller->GetDesiredEye(), name);
        EXPECT_EQ(Camera->EyeBlendTime.GetSecondCount(), 40.0f) << name;
        EXPECT_EQ(Camera->TargetBlendTime.GetSecondCount(), 40.0f) << name;
    }
}

TEST_F(GameCameraTest, TheMiniGameViewCirclesTheFightersUnlessTheCombatIsPaused)
{
    Controller->SetFollowJudokasState(true);
    // The turn expected below is measured from the +x axis, so the eye must stand there first, 2.5
    // units from the pair at the origin.
    ASSERT_NEAR(Camera->CurrentEyePosition.X, 2.5f, 1e-5f);
    Controller->SetMiniGameState(false);
    EXPECT_EQ(Camera->EyeBlendTime.GetSecondCount(), 2.0f);
    EXPECT_EQ(Camera->TargetBlendTime.GetSecondCount(), 0.4f);

    Combat->SetPaused(true);
    // Read after entering the state but before the update, so it shows whether a paused update
    // leaves the desired eye alone.
    const MATH_VECTOR_3 follow_eye = Controller->GetDesiredEye();
    Controller->Update(PRIMITIVE_TIME(0.04f));
    ExpectPoint(follow_eye, Controller->GetDesiredEye(), "paused");

    Combat->SetPaused(false);
    Controller->Update(PRIMITIVE_TIME(0.04f));
    // The angle is in radians, as std::cos takes it: cos 30 is about 0.154 and sin 30 about
    // -0.988, which puts the eye near (0.617, 0, 3.952), on a circle of radius 4.
    ExpectPoint(MATH_VECTOR_3(4.0f * std::cos(30.0f), 0.0f, -4.0f * std::sin(30.0f)),
                Controller->GetDesiredEye(), "turned by 30 radians");
    EXPECT_EQ(Controller->GetDesiredEyeHeight(), 3.0f);
    EXPECT_EQ(Controller->GetDesiredTargetHeight(), 1.0f);
}

TEST_F(GameCameraTest, TheScoreViewMovesInFrontOfTheNearerFighterOnlyWhenThePlaneLiesBeforeTheTarget)
{
    // Without a referee the referee views are not entered.
    Controller->SetRefereeGivesScoreState(true);
    Controller->SetRefereeGivesWinnerState(true);
    EXPECT_EQ(GetStateName(), "GAME_CAMERA_CONTROLLER::COMBAT_STATE");

    COUNTED_REF_TO_<VIRTUAL_POSITIONABLE> referee = MakeEntity();
    Controller->SetReferee(referee.Get());
    // The eye starts at (0, 0.8, 2.25) looking at (0, 1, 0); the plane stands one unit beyond
    // the nearer fighter towards the target.
    const struct
    {
        const char *Name;
        MATH_VECTOR_3 PlayerOne;
        MATH_VECTOR_3 PlayerTwo;
        MATH_VECTOR_3 Eye;
        // With the nearer fighter at z 3 the plane is at z 2. The eye goes (2.25 - 2) / 2.25 = 1/9
        // of the way to the target, so its height is 0.8 + 0.2 / 9 = 0.8222. With the fighter at z
        // 6 the plane is at z 5, behind the eye, which then stays at its start.
        REAL32 EyeHeight;
    } cases[] = {
        {"player one nearer, plane ahead",
         {0.0f, 1.0f, 3.0f},
         {5.0f, 1.0f, 5.0f},
         {0.0f, 0.0f, 2.0f},
         0.8222222f},
        {"player two nearer, plane ahead",
         {5.0f, 1.0f, 5.0f},
         {0.0f, 1.0f, 3.0f},
         {0.0f, 0.0f, 2.0f},
         0.8222222f},
        {"plane behind the eye", {0.0f, 1.0f, 6.0f}, {7.0f, 1.0f, 7.0f}, {0.0f, 0.0f, 2.25f}, 0.8f},
        // The plane one unit beyond a fighter behind the referee lies past the target: moving
        // there would look back at the referee from inside the near plane.
        {"plane beyond the target", {0.0f, 1.0f, -0.5f}, {7.0f, 1.0f, 7.0f}, {0.0f, 0.0f, 2.25f}, 0.8f},
    };
    for (const auto &test : cases)
    {
        // The pair stands at the origin, so a node's translation is also the fighter's place in
        // the world.
        PlayerOneCenter->Translation.SetValue(test.PlayerOne);
        PlayerTwoCenter->Translation.SetValue(test.PlayerTwo);
        // Each pass enters the same state again. The last two cases expect the starting eye
        // although an earlier case moved it to z 2, so every call must begin from the starting
        // framing and not from the previous result.
        Controller->SetRefereeGivesScoreState(true);
        EXPECT_EQ(GetStateName(), "GAME_CAMERA_CONTROLLER::COMBAT_REFEREE_GIVES_SCORE_STATE") << test.Name;
        EXPECT_EQ(Camera->EyeBlendTime.GetSecondCount(), 40.0f) << test.Name;
        ExpectPoint(test.Eye, Controller->GetDesiredEye(), test.Name);
        EXPECT_NEAR(Controller->GetDesiredEyeHeight(), test.EyeHeight, 1e-5f) << test.Name;
        EXPECT_EQ(Controller->GetDesiredTargetHeight(), 1.0f) << test.Name;
    }

    // Moves the referee off the origin, so that a target following the referee can be told from a
    // fixed one.
    referee->SetPose(MATH_POSE(MATH_VECTOR_3(1.0f, 0.0f, 1.0f), MATH_ROTATION()));
    Controller->SetRefereeGivesWinnerState(true);
    ExpectPoint(MATH_VECTOR_3(1.0f, 0.0f, 1.0f), Controller->GetDesiredTarget(), "winner target");
    ExpectPoint(MATH_VECTOR_3(-4.4f, 0.0f, 0.0f), Controller->GetDesiredEye(), "winner eye");
}

TEST_F(GameCameraTest, TheFlightPlaysTheDojoFileAtTwentyFiveKeysASecondThenRestoresTheView)
{
    // The controller is given only the part before "_dojo_animated_camera.bin". The angles 3 and
    // -3 lie on either side of pi, about 0.283 apart the short way round; a plain average would
    // give 0 and a view in the opposite direction.
    Files.Write("DOJO\\test_dojo_animated_camera.bin",
                WriteFlight({{0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 0.0f}},
                            {3.0f, -3.0f, -3.0f}, {1.0f, 2.0f, 2.0f}));
    Controller->LoadCameraPath(PRIMITIVE_TEXT("DOJO\\test"));
    ASSERT_EQ(Controller->GetPathKeyCount(), 3);
    const MATH_VECTOR_3 saved_position = View().ObserverMatrix.Position.GetValue();
    // Hidden on purpose, so that the check for a shown screen at the end proves that leaving the
    // flight shows it again.
    GAME_COMBAT_TEST_SCREEN::GetInstance().Hide();

    Controller->GoIntro();
    // At 25 keys a second, 0.02 s is half a key: the field of view is halfway from 1 to 2 and the
    // position halfway from x 0 to x 1.
    Controller->Update(PRIMITIVE_TIME(0.02f));
    EXPECT_EQ(Controller->GetPathKeyIndex(), 0);
    EXPECT_NEAR(Controller->GetPathKeyFraction(), 0.5f, 1e-4f);
    EXPECT_NEAR(View().PerspectiveMatrix.YAngle.GetValue(), 1.5f, 1e-4f);
    ExpectPoint(MATH_VECTOR_3(0.5f, 0.0f, 0.0f), View().ObserverMatrix.Position.GetValue(),
                "flight position");
    // Halfway from 3 to -3 the nearer way round is pi: the view looks along +z.
    ExpectPoint(MATH_VECTOR_3(0.5f, 0.0f, 1.0f), View().ObserverMatrix.TargetPosition.GetValue(),
                "flight target");
    EXPECT_FALSE(Controller->HasFinishedPath());

    // The total is now 0.06 s or 1.5 keys, still before the last key at index 2; the next step
    // makes it 0.1 s or 2.5 keys, past the end.
    Controller->Update(PRIMITIVE_TIME(0.04f));
    EXPECT_FALSE(Controller->HasFinishedPath());
    Controller->Update(PRIMITIVE_TIME(0.04f));
    EXPECT_TRUE(Controller->HasFinishedPath());

    Controller->SetFollowJudokasState(false);
    EXPECT_TRUE(GAME_COMBAT_TEST_SCREEN::GetInstance().IsShown());
    EXPECT_EQ(View().PerspectiveMatrix.YAngle.GetValue(), 1.5707964f);
    ExpectPoint(saved_position, View().ObserverMatrix.Position.GetValue(), "restored position");
}

TEST_F(GameCameraTest, AFlightOfFewerThanTwoKeysOrABadFileEndsAtTheFirstUpdate)
{
    const std::string good =
        WriteFlight({{0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}}, {0.0f, 0.0f}, {1.0f, 1.0f});
    const struct
    {
        // The name is also part of the file name, so every case loads a path of its own.
        const char *Name;
        bool ItIsWritten;
        std::string Content;
    } cases[] = {{"missing file", false, ""},
                 {"one key", true, WriteFlight({{0.0f, 0.0f, 0.0f}}, {0.0f}, {1.0f})},
                 {"truncated", true, good.substr(0, good.size() / 2)},
                 {"garbage", true, std::string(64, '\x7f')}};
    for (const auto &test : cases)
    {
        const std::string dojo = std::string("DOJO\\") + test.Name;
        if (test.ItIsWritten)
            Files.Write(dojo + "_dojo_animated_camera.bin", test.Content);
        Controller->LoadCameraPath(PRIMITIVE_TEXT(dojo.c_str()));
        // A file that is missing or cannot be read must not leave an error pending; it shows only
        // as a path with fewer than two keys.
        EXPECT_FALSE(IsErrorPending()) << test.Name;
        EXPECT_LT(Controller->GetPathKeyCount(), 2) << test.Name;
        Controller->GoIntro();
        // A thousandth of a second is only 0.025 of a key, so the flight ends here for lack of
        // keys and not because its time has run out.
        Controller->Update(PRIMITIVE_TIME(0.001f));
        EXPECT_TRUE(Controller->HasFinishedPath()) << test.Name;
    }
}

TEST_F(GameCameraTest, TheEndOfTechniqueViewLooksAcrossTheFightersWhereTheMotionEnds)
{
    COUNTED_REF_TO_<GAME_JUDOKA_PAIR_MOTION_BLENDER> blender(new GAME_JUDOKA_PAIR_MOTION_BLENDER);
    // The fixture passed no blender with the pair, so the pair is set again together with one.
    Controller->SetJudokaPair(Pair.Get(), blender.Get());
    Controller->SetEndOfTechniqueState(true);
    EXPECT_EQ(Controller->GetDesiredEyeHeight(), 0.0f) << "nothing without a channel of the motion";

    // The pair's ground ends at (2, 0, 1), player one a metre behind it and player two a metre
    // ahead: the eye looks from 4 m along (-d.z, 0, -d.x) of their direction d = (0, 0, 1).
    VARIABLE_MOTION_CURVE_TABLE table;
    AddMotionTestCurve(table, "ground_position", {{1.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 1.0f}});
    AddMotionTestCurve(table, "player_1_ground_translation", {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -1.0f}});
    AddMotionTestCurve(table, "player_2_ground_translation", {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}});
    VARIABLE_MOTION_REF motion = MakeMotionTestMotion("camera_test_throw", table, false);
    // The curves become visible to the controller through this named channel. The call above, made
    // before it was set up, had to leave the desired height at 0.
    VARIABLE_MOTION_CHANNEL &channel = blender->GetChannel(PRIMITIVE_NAME("judokas_holding_main_motion"));
    channel.Binding->InitializeFromMotion(*motion, blender->FieldArray);
    Pair->SetPose(MATH_POSE(MATH_VECTOR_3(1.0f, 0.0f, 0.0f), MATH_ROTATION()));

    Controller->SetEndOfTechniqueState(true);
    EXPECT_EQ(Camera->EyeBlendTime.GetSecondCount(), 1.0f);
    // The numbers work out as the pair's position (1, 0, 0), plus the ground curve's end (2, 0,
    // 1), plus 4 times (-1, 0, 0), which is (-1, 0, 1).
    ExpectPoint(MATH_VECTOR_3(-1.0f, 0.0f, 1.0f), Controller->GetDesiredEye(), "eye");
    // The expected target equals the pair's present position, not the place where the ground curve
    // ends.
    ExpectPoint(MATH_VECTOR_3(1.0f, 0.0f, 0.0f), Controller->GetDesiredTarget(), "target");
    EXPECT_EQ(Controller->GetDesiredEyeHeight(), 1.0f);
    EXPECT_EQ(Controller->GetDesiredTargetHeight(), 0.7f);
    ClearPendingError();
}
