/*
 * Steers a GAME_CAMERA through a bout with a hierarchical state machine. Update sends an
 * UPDATE_EVENT to the current state; the states below COMBAT_STATE answer it with a placement that
 * computes DesiredEye, DesiredTarget and their heights, and FinishPlacement writes these into the
 * camera and updates it. Entering such a state sets the blend times, hence how fast the camera
 * follows, while Refresh jumps to the desired view instead. The intro state works apart from this:
 * it plays a recorded path straight into the perspective camera and puts the former view back on
 * exit.
 */
#include "COMMON/EXECUTION/game_camera_controller.h"

#include "COMMON/EXECUTION/game_combat.h"
#include "COMMON/EXECUTION/game_judoka_pair_motion_blender.h"
#include "COMMON/EXECUTION/game_judoka_pair_state_chart.h"
#include "KERNEL/COMMON/MATH/math_scalar.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_generic_type_of_.h"
#include "KERNEL/COMMON/PERSISTENT/LOGICAL/persistent_system.h"
#include "KERNEL/COMMON/SPATIAL/spatial_dynamic_hierarchy_node.h"
#include "KERNEL/COMMON/SPATIAL/spatial_perspective_camera.h"
#include "KERNEL/COMMON/VARIABLE/FIELD/variable_stack_table.h"
#include "KERNEL/COMMON/VARIABLE/MOTION/variable_motion.h"

#include <cmath>

// These settings are shared by all controllers and read anew whenever a placement uses them, so a
// changed value shows from the next update on.
REAL32 GAME_CAMERA_CONTROLLER::FightingJudokasCameraHeight = 1.4f;
REAL32 GAME_CAMERA_CONTROLLER::FightingJudokasTargetCameraHeight = 1.1f;
REAL32 GAME_CAMERA_CONTROLLER::FightingJudokasCameraDistance = 2.5f;
REAL32 GAME_CAMERA_CONTROLLER::MiniGameCameraHeight = 3.0f;
REAL32 GAME_CAMERA_CONTROLLER::MiniGameTargetCameraHeight = 1.0f;
REAL32 GAME_CAMERA_CONTROLLER::MiniGameCameraDistance = 4.0f;
REAL32 GAME_CAMERA_CONTROLLER::MiniGameCameraRotationSpeed = 30.0f;
REAL32 GAME_CAMERA_CONTROLLER::RefereeScoreCameraHeight = 0.8f;
REAL32 GAME_CAMERA_CONTROLLER::RefereeScoreTargetCameraHeight = 1.0f;
REAL32 GAME_CAMERA_CONTROLLER::RefereeScoreCameraDistance = 2.25f;

namespace
{
constexpr REAL32 NEAR_ZERO = 0.000001f;
// Compared with a squared length, where a small deviation doubles: a length of 1.000001 squares to
// about 1.000002, the edge of what still passes as unit length.
constexpr REAL32 NEAR_UNIT = 0.000002f;

// The rotation applied to the vector.
MATH_VECTOR_3 Rotate(const MATH_ROTATION &q, const MATH_VECTOR_3 &v)
{
    // A shortcut for the full quaternion product that holds only for a unit rotation. A quarter
    // turn about Y, (0, 0.7071, 0) with W 0.7071, takes (1, 0, 0) to t = (0, 0, -1.4142); the sum
    // is (1, 0, 0) + (0, 0, -1) + (-1, 0, 0) = (0, 0, -1).
    const MATH_VECTOR_3 axis(q.X, q.Y, q.Z);
    const MATH_VECTOR_3 t = axis.GetCrossProduct(v) * 2.0f;
    return v + t * q.W + axis.GetCrossProduct(t);
}

// Normalises the horizontal vector unless it is already of unit length or its x and z are
// both about zero.
void NormalizeHorizontal(MATH_VECTOR_3 &vector)
{
    const bool it_is_zero = std::fabs(vector.X) <= NEAR_ZERO && std::fabs(vector.Z) <= NEAR_ZERO;
    const REAL32 square_length = vector.GetSquareLength();
    // Leaving a near-zero vector alone avoids dividing by a length of about 0; the caller then
    // gets a vector that is not of unit length.
    if (it_is_zero || std::fabs(square_length - 1.0f) <= NEAR_UNIT)
        return;
    const REAL32 length = std::sqrt(square_length);
    vector = vector * (1.0f / length);
}

// The unit direction from the point to the other, made horizontal.
MATH_VECTOR_3 GetHorizontalDirection(const MATH_VECTOR_3 &from, const MATH_VECTOR_3 &to)
{
    MATH_VECTOR_3 direction;
    direction.SetNormalizedDifference(from, to);
    // Dropping the height shortens the vector, so it is normalised a second time: (0.6, 0.8, 0)
    // becomes (0.6, 0, 0), then (1, 0, 0). When one point is straight above the other, the answer
    // stays about zero.
    direction.Y = 0.0f;
    NormalizeHorizontal(direction);
    return direction;
}

REAL32 GetHorizontalSquareDistance(const MATH_VECTOR_3 &a, const MATH_VECTOR_3 &b)
{
    const REAL32 x = a.X - b.X;
    const REAL32 z = a.Z - b.Z;
    return x * x + z * z;
}

// Answers a state's name and parent; nothing else is handled.
REACTIVE_STATE AnswerState(REACTIVE_BASE_EVENT &event, const char *name, REACTIVE_STATE parent)
{
    if (event.Command == REACTIVE_COMMAND_GetStateName)
        event.SetStateName(name);
    // Returning the parent passes the event up to it; a state that has dealt with an event returns
    // null instead.
    return parent;
}

// Reads the vector track of the field name at the time; false when the motion has none.
bool GetTrackValue(MATH_VECTOR_3 &value, const VARIABLE_MOTION &motion, const char *field_name,
                   const PRIMITIVE_TIME &time)
{
    INT32 curve_index;
    const UINT16 identifier =
        VARIABLE_STACK_TABLE::GetInstance()->GetFieldIdentifier(PRIMITIVE_NAME(field_name));
    // On failure the caller's value is untouched, so whatever it held before the call serves as
    // the default.
    if (!motion.FindCurve(curve_index, identifier))
        return false;
    // Zeroed first, so that a component the curve does not write reads as 0.
    REAL32 components[4] = {};
    motion.GetValue(components, time, curve_index);
    value = MATH_VECTOR_3(components[0], components[1], components[2]);
    return true;
}
} // namespace

META_DEFINE_CLASS_BUILDER(GAME_CAMERA_CONTROLLER)

void GAME_CAMERA_CONTROLLER::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GAME_CAMERA_CONTROLLER", sizeof(GAME_CAMERA_CONTROLLER),
                        META_OBJECT::GetStaticMetaType());
}

void GAME_CAMERA_CONTROLLER::RegisterMetaMembers(META_TYPE &type)
{
    // Pairs each name with the address of the static itself, not with a copy, so a value set
    // through the attribute is the one the placements read. A new setting has to be added here to
    // be reachable by name.
    const struct
    {
        const char *Name;
        REAL32 *Value;
    } settings[] = {{"FightingJudokasCameraHeight", &FightingJudokasCameraHeight},
                    {"FightingJudokasTargetCameraHeight", &FightingJudokasTargetCameraHeight},
                    {"FightingJudokasCameraDistance", &FightingJudokasCameraDistance},
                    {"MiniGameCameraHeight", &MiniGameCameraHeight},
                    {"MiniGameTargetCameraHeight", &MiniGameTargetCameraHeight},
                    {"MiniGameCameraDistance", &MiniGameCameraDistance},
                    {"MiniGameCameraRotationSpeed", &MiniGameCameraRotationSpeed},
                    {"RefereeScoreCameraHeight", &RefereeScoreCameraHeight},
                    {"RefereeScoreTargetCameraHeight", &RefereeScoreTargetCameraHeight},
                    {"RefereeScoreCameraDistance", &RefereeScoreCameraDistance}};
    for (const auto &setting : settings)
        type.AddStaticAttribute(setting.Name, setting.Value, GetStaticMetaTypeOf<REAL32>(), META_TEXT(),
                                META_ATTRIBUTE_StaticField | META_ATTRIBUTE_PersistentField);
}

GAME_CAMERA_CONTROLLER::GAME_CAMERA_CONTROLLER() : GAME_CAMERA_CONTROLLER(nullptr)
{
}

GAME_CAMERA_CONTROLLER::GAME_CAMERA_CONTROLLER(GAME_CAMERA *camera)
    : REACTIVE_STATE_CHART(false), Camera(camera), DesiredEye(0.0f, 0.0f, 0.0f),
      DesiredTarget(0.0f, 0.0f, 0.0f), DesiredEyeHeight(0.0f), DesiredTargetHeight(0.0f), PathKeyIndex(0),
      PathKeyFraction(0.0f), ItHasFinishedPath(0), ItIsInSaluteMode(0), SavedYAngle(0.0f),
      SavedPosition(0.0f, 0.0f, 0.0f), SavedTarget(0.0f, 0.0f, 0.0f)
{
    // Runs the initial transition during construction, so the controller can take updates at once.
    // The qualified call runs this class's version, whatever a subclass overrides.
    GAME_CAMERA_CONTROLLER::Initialize();
    for (COUNTED_REF_TO_<GAME_CAMERA_INTEREST> &interest : InterestTable)
        interest = new GAME_CAMERA_INTEREST;
}

GAME_CAMERA_CONTROLLER::~GAME_CAMERA_CONTROLLER()
{
    // Without a current state there is nothing to leave, so the chart is finalised only when it
    // has one.
    if (!GetCurrentState().IsNull())
        Finalize();
}

void GAME_CAMERA_CONTROLLER::Initialize()
{
    // The start state has to be in place before the base class initialises the chart, because
    // DEFAULT_STATE answers the Initialize command by moving on to COMBAT_STATE.
    SetCurrentState(&GAME_CAMERA_CONTROLLER::DEFAULT_STATE);
    REACTIVE_STATE_CHART::Initialize();
}

void GAME_CAMERA_CONTROLLER::Update(const PRIMITIVE_TIME &step)
{
    UPDATE_EVENT event(step);
    Process(event);
}

// States ------------------------------------------------------------------------------------

bool GAME_CAMERA_CONTROLLER::IsUpdate(const REACTIVE_BASE_EVENT &event)
{
    return event.Command == REACTIVE_COMMAND_Process && event.IsKindOf(UPDATE_EVENT::GetStaticClassTag());
}

const PRIMITIVE_TIME &GAME_CAMERA_CONTROLLER::GetStep(const REACTIVE_BASE_EVENT &event)
{
    // The cast is unchecked: call this only for an event that IsUpdate has accepted.
    return static_cast<const UPDATE_EVENT &>(event).Step;
}

REACTIVE_STATE GAME_CAMERA_CONTROLLER::DEFAULT_STATE(REACTIVE_BASE_EVENT &event)
{
    if (event.Command == REACTIVE_COMMAND_Initialize)
    {
        SetCurrentState(&GAME_CAMERA_CONTROLLER::COMBAT_STATE);
        return nullptr;
    }
    return AnswerState(event, "GAME_CAMERA_CONTROLLER::DEFAULT_STATE", &REACTIVE_STATE_CHART::Top);
}

REACTIVE_STATE GAME_CAMERA_CONTROLLER::INTRO_STATE(REACTIVE_BASE_EVENT &event)
{
    switch (event.Command)
    {
    case REACTIVE_COMMAND_Enter:
        EnterPath();
        return nullptr;
    case REACTIVE_COMMAND_Exit:
        ExitPath();
        return nullptr;
    default:
        // The state does not leave by itself at the end of the path. UpdatePath only raises
        // ItHasFinishedPath, and the change of state has to come from outside.
        if (IsUpdate(event))
        {
            UpdatePath(GetStep(event));
            return nullptr;
        }
    }
    return AnswerState(event, "GAME_CAMERA_CONTROLLER::INTRO_STATE", &GAME_CAMERA_CONTROLLER::DEFAULT_STATE);
}

REACTIVE_STATE GAME_CAMERA_CONTROLLER::OUTRO_STATE(REACTIVE_BASE_EVENT &event)
{
    // Consumes the update without placing anything, so the camera stays where the previous state
    // left it.
    if (IsUpdate(event))
        return nullptr;
    return AnswerState(event, "GAME_CAMERA_CONTROLLER::OUTRO_STATE", &GAME_CAMERA_CONTROLLER::DEFAULT_STATE);
}

REACTIVE_STATE GAME_CAMERA_CONTROLLER::COMBAT_STATE(REACTIVE_BASE_EVENT &event)
{
    // The substates consume their own updates, so one arrives here only while no substate is
    // active. It is spent on the transition to the follow state, whose first placement comes with
    // the next update.
    if (IsUpdate(event))
    {
        Become(&GAME_CAMERA_CONTROLLER::COMBAT_FOLLOW_JUDOKAS_STATE);
        return nullptr;
    }
    return AnswerState(event, "GAME_CAMERA_CONTROLLER::COMBAT_STATE", &GAME_CAMERA_CONTROLLER::DEFAULT_STATE);
}

REACTIVE_STATE GAME_CAMERA_CONTROLLER::COMBAT_SALUTING_STATE(REACTIVE_BASE_EVENT &event)
{
    if (event.Command == REACTIVE_COMMAND_Enter)
    {
        if (!Camera.IsNull())
        {
            // The order matters: the placement computes the desired points, Place puts the camera
            // there without a blend, and the blend times are set last because Place clears them.
            PlaceForSalute(PRIMITIVE_TIME(0.0f));
            Camera->Place(DesiredEye, DesiredTarget);
        }
        SetBlendTimes(40.0f, 40.0f);
        return nullptr;
    }
    if (IsUpdate(event))
    {
        PlaceForSalute(GetStep(event));
        return nullptr;
    }
    return AnswerState(event, "GAME_CAMERA_CONTROLLER::COMBAT_SALUTING_STATE",
                       &GAME_CAMERA_CONTROLLER::COMBAT_STATE);
}

REACTIVE_STATE GAME_CAMERA_CONTROLLER::COMBAT_FOLLOW_JUDOKAS_STATE(REACTIVE_BASE_EVENT &event)
{
    if (event.Command == REACTIVE_COMMAND_Enter)
    {
        // With a step of 0.02 seconds the eye covers 0.02 / 0.4 = 5% of its remaining way, while
        // the target, with a blend time of 0, stays on the pair at each update.
        SetBlendTimes(0.4f, 0.0f);
        return nullptr;
    }
    if (IsUpdate(event))
    {
        PlaceForFollow(GetStep(event));
        return nullptr;
    }
    return AnswerState(event, "GAME_CAMERA_CONTROLLER::COMBAT_FOLLOW_JUDOKAS_STATE",
                       &GAME_CAMERA_CONTROLLER::COMBAT_STATE);
}

REACTIVE_STATE GAME_CAMERA_CONTROLLER::COMBAT_MINI_GAME_STATE(REACTIVE_BASE_EVENT &event)
{
    if (event.Command == REACTIVE_COMMAND_Enter)
    {
        // The eye follows five times slower than the target: a step of 0.02 seconds covers 1% of
        // the eye's remaining way and 5% of the target's.
        SetBlendTimes(2.0f, 0.4f);
        return nullptr;
    }
    if (IsUpdate(event))
    {
        PlaceForMiniGame(GetStep(event));
        return nullptr;
    }
    return AnswerState(event, "GAME_CAMERA_CONTROLLER::COMBAT_MINI_GAME_STATE",
                       &GAME_CAMERA_CONTROLLER::COMBAT_STATE);
}

REACTIVE_STATE GAME_CAMERA_CONTROLLER::COMBAT_END_OF_TECHNIQUE_STATE(REACTIVE_BASE_EVENT &event)
{
    if (event.Command == REACTIVE_COMMAND_Enter)
    {
        SetBlendTimes(1.0f, 1.0f);
        return nullptr;
    }
    if (IsUpdate(event))
    {
        PlaceForEndOfTechnique(GetStep(event));
        return nullptr;
    }
    return AnswerState(event, "GAME_CAMERA_CONTROLLER::COMBAT_END_OF_TECHNIQUE_STATE",
                       &GAME_CAMERA_CONTROLLER::COMBAT_STATE);
}

REACTIVE_STATE GAME_CAMERA_CONTROLLER::COMBAT_REFEREE_GIVES_SCORE_STATE(REACTIVE_BASE_EVENT &event)
{
    if (event.Command == REACTIVE_COMMAND_Enter)
    {
        // So long a blend barely moves the camera, and entering does not place it either. The cut
        // to the referee comes from the refresh that SetRefereeGivesScoreState makes on request.
        const REAL32 blend_time = (PRIMITIVE_TIME::GetSecond() * 40.0f).GetSecondCount();
        SetBlendTimes(blend_time, blend_time);
        return nullptr;
    }
    if (IsUpdate(event))
    {
        PlaceForScore(GetStep(event));
        return nullptr;
    }
    return AnswerState(event, "GAME_CAMERA_CONTROLLER::COMBAT_REFEREE_GIVES_SCORE_STATE",
                       &GAME_CAMERA_CONTROLLER::COMBAT_STATE);
}

REACTIVE_STATE GAME_CAMERA_CONTROLLER::COMBAT_REFEREE_GIVES_WINNER_STATE(REACTIVE_BASE_EVENT &event)
{
    if (event.Command == REACTIVE_COMMAND_Enter)
    {
        SetBlendTimes(40.0f, 40.0f);
        return nullptr;
    }
    if (IsUpdate(event))
    {
        PlaceForWinner(GetStep(event));
        return nullptr;
    }
    return AnswerState(event, "GAME_CAMERA_CONTROLLER::COMBAT_REFEREE_GIVES_WINNER_STATE",
                       &GAME_CAMERA_CONTROLLER::COMBAT_STATE);
}

// State shortcuts ---------------------------------------------------------------------------

void GAME_CAMERA_CONTROLLER::SetSalutingState(bool it_refreshes, bool it_is_in_salute_mode)
{
    // Set before the transition, because entering the saluting state already runs PlaceForSalute,
    // which reads this mode.
    ItIsInSaluteMode = it_is_in_salute_mode ? 1 : 0;
    Become(&GAME_CAMERA_CONTROLLER::COMBAT_SALUTING_STATE);
    if (it_refreshes)
        Refresh();
}

void GAME_CAMERA_CONTROLLER::SetFollowJudokasState(bool it_refreshes)
{
    Become(&GAME_CAMERA_CONTROLLER::COMBAT_FOLLOW_JUDOKAS_STATE);
    if (it_refreshes)
        Refresh();
}

void GAME_CAMERA_CONTROLLER::SetEndOfTechniqueState(bool it_refreshes)
{
    Become(&GAME_CAMERA_CONTROLLER::COMBAT_END_OF_TECHNIQUE_STATE);
    if (it_refreshes)
        Refresh();
}

void GAME_CAMERA_CONTROLLER::SetMiniGameState(bool it_refreshes)
{
    Become(&GAME_CAMERA_CONTROLLER::COMBAT_MINI_GAME_STATE);
    if (it_refreshes)
        Refresh();
}

void GAME_CAMERA_CONTROLLER::SetRefereeGivesScoreState(bool it_refreshes)
{
    // Without a referee the request is dropped and the current state goes on.
    if (!Referee.IsValid())
        return;
    Become(&GAME_CAMERA_CONTROLLER::COMBAT_REFEREE_GIVES_SCORE_STATE);
    if (it_refreshes)
        Refresh();
}

void GAME_CAMERA_CONTROLLER::SetRefereeGivesWinnerState(bool it_refreshes)
{
    // Only the referee is tested here. PlaceForWinner needs the pair as well and leaves the camera
    // alone while there is none.
    if (!Referee.IsValid())
        return;
    Become(&GAME_CAMERA_CONTROLLER::COMBAT_REFEREE_GIVES_WINNER_STATE);
    if (it_refreshes)
        Refresh();
}

void GAME_CAMERA_CONTROLLER::GoIntro()
{
    Become(&GAME_CAMERA_CONTROLLER::INTRO_STATE);
}

void GAME_CAMERA_CONTROLLER::SetJudokaPair(VIRTUAL_POSITIONABLE *pair,
                                           GAME_JUDOKA_PAIR_MOTION_BLENDER *motion_blender)
{
    // Either may be null: the placements that use them test them first and then leave the camera
    // as it is.
    JudokaPair = pair;
    MotionBlender = motion_blender;
}

void GAME_CAMERA_CONTROLLER::SetCombat(GAME_COMBAT *combat)
{
    Combat = combat;
}

void GAME_CAMERA_CONTROLLER::Refresh()
{
    // The zero step makes the current state compute its desired points afresh. If its placement
    // gives up early, for want of a pair or a referee, the points of the last placement are used
    // below.
    Update(PRIMITIVE_TIME(0.0f));
    if (Camera.IsNull())
        return;
    // Placing clears the blend times; the state's own are kept for the updates that follow.
    const PRIMITIVE_TIME eye_blend_time = Camera->EyeBlendTime;
    const PRIMITIVE_TIME target_blend_time = Camera->TargetBlendTime;
    // Place also sets both heights to 1, and the update after it runs with these and without
    // blending. The state's own heights return with its next placement.
    Camera->Place(DesiredEye, DesiredTarget);
    Camera->Update(0.0f);
    Camera->EyeBlendTime = eye_blend_time;
    Camera->TargetBlendTime = target_blend_time;
}

// Placements --------------------------------------------------------------------------------

void GAME_CAMERA_CONTROLLER::SetBlendTimes(REAL32 eye_second_count, REAL32 target_second_count)
{
    if (Camera.IsNull())
        return;
    Camera->EyeBlendTime = PRIMITIVE_TIME(eye_second_count);
    Camera->TargetBlendTime = PRIMITIVE_TIME(target_second_count);
}

void GAME_CAMERA_CONTROLLER::FinishPlacement(const PRIMITIVE_TIME &step)
{
    // The area is flat: its Y bounds limit the world's Z. Only the eye is held inside, each axis
    // on its own, so with a maximum X of 5 an eye at X 6.5 moves to 5 and its distance to the
    // target changes. This happens even without a camera, as Refresh uses the same point.
    if (!Area.ItIsEmpty)
    {
        DesiredEye.X = std::fmin(std::fmax(DesiredEye.X, Area.Minimum.X), Area.Maximum.X);
        DesiredEye.Z = std::fmin(std::fmax(DesiredEye.Z, Area.Minimum.Y), Area.Maximum.Y);
    }
    if (Camera.IsNull())
        return;
    // The camera replaces its eye and target with blended points during its update, so the goals
    // are kept in the Desired fields and written again each time, before the update.
    Camera->EyePosition = DesiredEye;
    Camera->TargetPosition = DesiredTarget;
    Camera->EyeHeight = DesiredEyeHeight;
    Camera->TargetHeight = DesiredTargetHeight;
    Camera->Update(step.GetSecondCount());
}

void GAME_CAMERA_CONTROLLER::PlaceForSalute(const PRIMITIVE_TIME &step)
{
    const bool it_is_in_salute_mode = ItIsInSaluteMode != 0;
    const REAL32 distance = it_is_in_salute_mode ? SALUTE_DISTANCE : FightingJudokasCameraDistance;
    // The salute is framed from constant points, independent of where the pair stands. Outside
    // salute mode, with a distance of 2.5, the eye comes to about (-2.5207, 0, -0.1157), looking
    // almost along X.
    DesiredTarget = it_is_in_salute_mode ? MATH_VECTOR_3(-0.000999396f, 0.0f, -0.00798349f)
                                         : MATH_VECTOR_3(-0.0207f, 0.0f, -0.066f);
    const MATH_VECTOR_3 direction = it_is_in_salute_mode ? MATH_VECTOR_3(-0.999998f, 0.0f, -0.00198631f)
                                                         : MATH_VECTOR_3(-0.999998f, 0.0f, -0.0198631f);
    DesiredEye = DesiredTarget + direction * distance;
    DesiredEyeHeight = FightingJudokasCameraHeight;
    DesiredTargetHeight = FightingJudokasTargetCameraHeight;
    FinishPlacement(step);
}

void GAME_CAMERA_CONTROLLER::PlaceForFollow(const PRIMITIVE_TIME &step)
{
    // Leaving before FinishPlacement means that the camera gets no update at all and holds its
    // view.
    if (!JudokaPair.IsValid())
        return;
    const MATH_POSE pose = JudokaPair->GetPose();
    DesiredTarget = pose.Position;
    // The eye stands out along the pair's own X axis, so it swings round as the pair turns. An
    // unrotated pair at (1, 0, 2) puts it at (3.5, 0, 2) with a distance of 2.5.
    DesiredEye = pose.Position +
                 Rotate(pose.Orientation, MATH_VECTOR_3(1.0f, 0.0f, 0.0f)) * FightingJudokasCameraDistance;
    DesiredEyeHeight = FightingJudokasCameraHeight;
    DesiredTargetHeight = FightingJudokasTargetCameraHeight;
    FinishPlacement(step);
}

void GAME_CAMERA_CONTROLLER::PlaceForMiniGame(const PRIMITIVE_TIME &step)
{
    // A paused combat freezes the camera. The camera itself is required here, unlike in the other
    // placements, because its current eye is the starting point of the turn.
    if ((Combat.IsValid() && Combat->IsPaused()) || !JudokaPair.IsValid() || Camera.IsNull())
        return;
    const MATH_VECTOR_3 position = JudokaPair->GetPose().Position;
    DesiredTarget = position;
    // The turn starts from where the camera is now, not from the last desired eye. The goal
    // therefore keeps the same angle ahead of the camera, which goes on circling the pair while it
    // blends.
    const MATH_VECTOR_3 direction = GetHorizontalDirection(position, Camera->CurrentEyePosition);
    const REAL32 cosine = std::cos(MiniGameCameraRotationSpeed);
    const REAL32 sine = std::sin(MiniGameCameraRotationSpeed);
    const MATH_VECTOR_3 turned(direction.X * cosine + direction.Z * sine, 0.0f,
                               direction.Z * cosine - direction.X * sine);
    DesiredEye = position + turned * MiniGameCameraDistance;
    DesiredEye.Y = position.Y;
    DesiredEyeHeight = MiniGameCameraHeight;
    DesiredTargetHeight = MiniGameTargetCameraHeight;
    FinishPlacement(step);
}

void GAME_CAMERA_CONTROLLER::PlaceForEndOfTechnique(const PRIMITIVE_TIME &step)
{
    if (!JudokaPair.IsValid() || !MotionBlender.IsValid())
        return;
    // This motion is the fallback; the motion of the transition under way takes its place when the
    // combat's state chart has one.
    PRIMITIVE_NAME motion_name("judokas_holding_main_motion");
    const GAME_JUDOKA_PAIR_STATE_CHART *chart = Combat.IsValid() ? Combat->GetPairStateChart() : nullptr;
    if (chart != nullptr && chart->CurrentTransition.IsValid())
        motion_name = PRIMITIVE_NAME(chart->CurrentTransition->MotionName.GetCharacters());
    GAME_JUDOKA_PAIR_MOTION_BLENDER::CHANNEL_REF channel;
    // Without a loaded motion there is no final pose to frame, so the view is left alone.
    if (!MotionBlender->FindChannel(channel, motion_name) || !channel->HasMotion())
        return;
    const VARIABLE_MOTION &motion = *channel->GetMotion();
    const PRIMITIVE_TIME end = motion.GetDuration();
    MATH_VECTOR_3 ground(0.0f, 0.0f, 0.0f);
    MATH_VECTOR_3 player_one(0.0f, 0.0f, 0.0f);
    MATH_VECTOR_3 player_two(0.0f, 0.0f, 0.0f);
    // The tracks are sampled at the motion's end, so the camera heads for where the technique
    // finishes while it may still be playing. A missing track leaves its vector at zero.
    GetTrackValue(ground, motion, "ground_position", end);
    GetTrackValue(player_one, motion, "player_1_ground_translation", end);
    GetTrackValue(player_two, motion, "player_2_ground_translation", end);
    const MATH_VECTOR_3 position = JudokaPair->GetPose().Position;
    const MATH_VECTOR_3 ground_point = position + ground;
    const MATH_VECTOR_3 direction =
        GetHorizontalDirection(ground_point + player_one, ground_point + player_two);
    DesiredEye = ground_point + MATH_VECTOR_3(-direction.Z, 0.0f, -direction.X) * 4.0f;
    DesiredEye.Y = ground_point.Y;
    DesiredTarget = position;
    DesiredEyeHeight = 1.0f;
    DesiredTargetHeight = 0.7f;
    FinishPlacement(step);
}

void GAME_CAMERA_CONTROLLER::PlaceForScore(const PRIMITIVE_TIME &step)
{
    if (!Referee.IsValid())
        return;
    const MATH_POSE pose = Referee->GetPose();
    // The eye stands out along the referee's own Z axis, at the set distance from him. Its Y is
    // then put to 0, so that DesiredEyeHeight alone gives the height used by ClearViewOfFighters.
    DesiredEye = pose.Position +
                 Rotate(pose.Orientation, MATH_VECTOR_3(0.0f, 0.0f, 1.0f)) * RefereeScoreCameraDistance;
    DesiredEye.Y = 0.0f;
    DesiredTarget = pose.Position;
    DesiredEyeHeight = RefereeScoreCameraHeight;
    DesiredTargetHeight = RefereeScoreTargetCameraHeight;
    // Reads all four desired values and may change the eye and its height, so it belongs after
    // they are set and before they reach the camera.
    ClearViewOfFighters();
    FinishPlacement(step);
}

void GAME_CAMERA_CONTROLLER::ClearViewOfFighters()
{
    // Moves the eye along its line of sight to a plane one unit past the fighter, towards the
    // referee. With the referee at the origin, the eye at Z 2.25 and height 0.8, the target height
    // 1 and a fighter at Z 1.5, the plane lies at Z 0.5 and the line meets it at a height of about
    // 0.956; that becomes the new eye.
    const MATH_VECTOR_3 eye = DesiredEye + MATH_VECTOR_3(0.0f, DesiredEyeHeight, 0.0f);
    const MATH_VECTOR_3 target = DesiredTarget + MATH_VECTOR_3(0.0f, DesiredTargetHeight, 0.0f);
    MATH_VECTOR_3 normal(DesiredTarget.X - DesiredEye.X, 0.0f, DesiredTarget.Z - DesiredEye.Z);
    // An eye straight above or below the target gives no horizontal direction to build the plane
    // from.
    if (std::fabs(normal.X) <= NEAR_ZERO && std::fabs(normal.Z) <= NEAR_ZERO)
        return;
    if (std::fabs(normal.GetSquareLength() - 1.0f) > NEAR_UNIT)
        normal = normal * (1.0f / std::sqrt(normal.GetSquareLength()));

    MATH_VECTOR_3 player_one;
    MATH_VECTOR_3 player_two;
    if (!GetPairNodePosition(player_one, "player_1_center") ||
        !GetPairNodePosition(player_two, "player_2_center"))
        return;
    // Only the fighter nearer to the referee counts, player one when both are equally near.
    const MATH_VECTOR_3 &fighter =
        GetHorizontalSquareDistance(player_two, target) < GetHorizontalSquareDistance(player_one, target)
            ? player_two
            : player_one;

    MATH_VECTOR_3 direction;
    direction.SetNormalizedDifference(eye, target);
    const REAL32 denominator = normal.GetDotProduct(direction);
    if (std::fabs(denominator) <= NEAR_ZERO)
        return;
    // The distance along the line of sight to the plane; a negative one means that the plane is
    // behind the eye and nothing needs clearing. The fighter's sideways offset plays no part, so
    // the eye moves up even when he stands beside the line.
    const REAL32 parameter = normal.GetDotProduct(fighter + normal - eye) / denominator;
    if (parameter < 0.0f)
        return;
    // A plane beyond the target would put the eye past the referee, looking back at him from
    // inside the near plane.
    const REAL32 target_distance = (target - eye).GetLength();
    if (parameter >= target_distance)
        return;
    const MATH_VECTOR_3 intersection = eye + direction * parameter;
    if ((target - intersection).GetLength() < target_distance)
    {
        DesiredEye = MATH_VECTOR_3(intersection.X, 0.0f, intersection.Z);
        DesiredEyeHeight = intersection.Y;
    }
}

void GAME_CAMERA_CONTROLLER::PlaceForWinner(const PRIMITIVE_TIME &step)
{
    if (!Referee.IsValid() || !JudokaPair.IsValid())
        return;
    DesiredTarget = Referee->GetPose().Position;
    // The eye is set off from the pair along the world's X axis, whichever way the pair faces,
    // while the target is the referee. The distance between eye and target thus depends on where
    // both stand.
    DesiredEye = JudokaPair->GetPose().Position + MATH_VECTOR_3(-1.0f, 0.0f, 0.0f) * SALUTE_DISTANCE;
    DesiredEyeHeight = FightingJudokasCameraHeight;
    DesiredTargetHeight = FightingJudokasTargetCameraHeight;
    FinishPlacement(step);
}

bool GAME_CAMERA_CONTROLLER::GetPairNodePosition(MATH_VECTOR_3 &position, const char *node_name) const
{
    SPATIAL_DYNAMIC_HIERARCHY_NODE *root = JudokaPair.IsValid() ? JudokaPair->GetRootNode() : nullptr;
    SPATIAL_DYNAMIC_HIERARCHY_NODE *node = root != nullptr ? root->GetNode(node_name) : nullptr;
    // On failure the position is left as it was, so the caller must not use it.
    if (node == nullptr)
        return false;
    VARIABLE_TRANSFORM_MATRIX world_matrix;
    node->GetWorldMatrix(world_matrix);
    // The matrix keeps its translation in the fourth row.
    position = MATH_VECTOR_3(world_matrix.Value.Element[3][0], world_matrix.Value.Element[3][1],
                             world_matrix.Value.Element[3][2]);
    return true;
}

// Camera flight -----------------------------------------------------------------------------

void GAME_CAMERA_CONTROLLER::LoadCameraPath(const PRIMITIVE_TEXT &dojo_path)
{
    // The old path is dropped first: if the file is absent or cannot be read, the controller has
    // no keys, and the intro finishes on its first update instead of flying the previous path.
    CameraPath = SPATIAL_PERSPECTIVE_CAMERA_INFO();
    PRIMITIVE_TEXT path(dojo_path);
    path.AppendCharacters("_dojo_animated_camera.bin");
    PERSISTENT_SYSTEM &system = PERSISTENT_SYSTEM::GetInstance();
    if (!system.HasInputFile(path))
        return;
    // Read into a local and copied only once complete, so a failed read leaves no partial path
    // behind. The curves are decompressed here because UpdatePath indexes their samples directly.
    SPATIAL_PERSPECTIVE_CAMERA_INFO camera_path;
    if (!system.ReadObjectFile(camera_path, path))
        return;
    camera_path.PositionCurve.Decompress();
    camera_path.RotationCurve.Decompress();
    camera_path.YAngleCurve.Decompress();
    CameraPath = camera_path;
}

INT32 GAME_CAMERA_CONTROLLER::GetPathKeyCount() const
{
    const INT32 position_count = CameraPath.PositionCurve.SampleTable.GetItemCount();
    const INT32 rotation_count = CameraPath.RotationCurve.SampleTable.GetItemCount();
    // The smaller count keeps an index valid in both curves: 100 positions and 90 rotations give
    // 90 keys. The angle curve is left out, as UpdatePath checks its length separately.
    return position_count < rotation_count ? position_count : rotation_count;
}

void GAME_CAMERA_CONTROLLER::RestartPath()
{
    // Unlike EnterPath, this keeps the saved view, so restarting in mid-flight does not replace it
    // with a view from the path. The key index follows from the time at the next update.
    PathTime = PRIMITIVE_TIME(0.0f);
    ItHasFinishedPath = 0;
}

void GAME_CAMERA_CONTROLLER::EnterPath()
{
    // Reset ahead of the camera test, so that the path's clock also runs properly without a
    // camera.
    ItHasFinishedPath = 0;
    PathKeyIndex = 0;
    PathTime = PRIMITIVE_TIME(0.0f);
    SPATIAL_PERSPECTIVE_CAMERA *camera = !Camera.IsNull() ? Camera->GetPerspectiveCamera() : nullptr;
    if (camera == nullptr)
        return;
    SavedYAngle = camera->PerspectiveMatrix.YAngle.GetValue();
    SavedPosition = camera->ObserverMatrix.Position.GetValue();
    SavedTarget = camera->ObserverMatrix.TargetPosition.GetValue();
}

void GAME_CAMERA_CONTROLLER::UpdatePath(const PRIMITIVE_TIME &step)
{
    PathTime += step;
    const REAL32 key_position = PathTime.GetSecondCount() * PATH_KEYS_PER_SECOND;
    // The whole part picks the key and the rest is the way to the next one: a key position of
    // 12.25 lies a quarter of the way from key 12 to key 13.
    PathKeyIndex = INT32(key_position);
    PathKeyFraction = key_position - REAL32(PathKeyIndex);
    // Interpolation needs a following key, so 90 keys end the path once the index reaches 89. The
    // test comes before the one for the camera, so the end is reported even when there is none;
    // the last view stays until the state is left.
    if (PathKeyIndex + 1 >= GetPathKeyCount())
    {
        ItHasFinishedPath = 1;
        return;
    }
    SPATIAL_PERSPECTIVE_CAMERA *camera = !Camera.IsNull() ? Camera->GetPerspectiveCamera() : nullptr;
    if (camera == nullptr)
        return;
    const INT32 next = PathKeyIndex + 1;
    const REAL32 t = PathKeyFraction;
    const PRIMITIVE_ARRAY_OF_<REAL32> &y_angles = CameraPath.YAngleCurve.SampleTable;
    // The angle curve may be shorter than the others; past its end the field of view keeps the
    // last value set.
    if (next < y_angles.GetItemCount())
        camera->PerspectiveMatrix.YAngle.SetValue(y_angles[PathKeyIndex] +
                                                  (y_angles[next] - y_angles[PathKeyIndex]) * t);

    const MATH_VECTOR_3 &position_0 = CameraPath.PositionCurve.SampleTable[PathKeyIndex];
    const MATH_VECTOR_3 &position_1 = CameraPath.PositionCurve.SampleTable[next];
    const MATH_VECTOR_3 position = position_0 + (position_1 - position_0) * t;
    const MATH_EULER &angles_0 = CameraPath.RotationCurve.SampleTable[PathKeyIndex];
    const MATH_EULER &angles_1 = CameraPath.RotationCurve.SampleTable[next];
    // Takes the equivalent of the second angle nearest to the first, so the camera turns the short
    // way. From 3.0 to -3.0 radians the goal becomes about 3.283, and halfway gives 3.142 instead
    // of 0.
    const auto interpolate_angle = [t](REAL32 a, REAL32 b) { return a + (GetNearestAngle(b, a) - a) * t; };
    MATH_ROTATION rotation;
    rotation.SetFromEuler(interpolate_angle(angles_0.X, angles_1.X),
                          interpolate_angle(angles_0.Y, angles_1.Y),
                          interpolate_angle(angles_0.Z, angles_1.Z));
    camera->ObserverMatrix.Position.SetValue(position);
    // The camera looks down its own negative Z axis, so the target goes one unit that way from the
    // position. Both are written to the perspective camera itself, past the blending of
    // GAME_CAMERA.
    camera->SetTarget(position - Rotate(rotation, MATH_VECTOR_3(0.0f, 0.0f, 1.0f)));
}

void GAME_CAMERA_CONTROLLER::ExitPath()
{
    // Comes before the camera test, so the display returns on leaving the intro even when there is
    // no camera to restore.
    if (GAME_COMBAT *combat = Combat.Get())
        combat->GetHudView().Show();
    SPATIAL_PERSPECTIVE_CAMERA *camera = !Camera.IsNull() ? Camera->GetPerspectiveCamera() : nullptr;
    if (camera == nullptr)
        return;
    camera->PerspectiveMatrix.YAngle.SetValue(SavedYAngle);
    camera->ObserverMatrix.Position.SetValue(SavedPosition);
    camera->SetTarget(SavedTarget);
}
