/*
 * Moves and animates the referee, combining a smoothed orbit around a look-at point with a state
 * chart for gestures. Follow is the step: it sends an update event to the current state, moves the
 * orbit pose, picks locomotion weights, turns the body, advances the blender and writes the pose.
 * The public calls for bows, scores, winners and penalties switch to a gesture state, and
 * AnswerGesture holds the behaviour those states share. Walking is both the initial state and the
 * one a gesture returns to. GestureSide, GestureTimer and ItShowsResult carry data between the
 * callers and the states.
 */
#include "COMMON/EXECUTION/game_referee.h"

#include "COMMON/EXECUTION/game_archive_mount.h"
#include "COMMON/EXECUTION/game_hud_view.h"
#include "COMMON/INFORMATION/game_tactical_advisor_system.h"
#include "KERNEL/COMMON/FOREIGN/foreign_system.h"
#include "KERNEL/COMMON/MATH/math_scalar.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/PERSISTENT/LOGICAL/persistent_system.h"
#include "KERNEL/COMMON/SPATIAL/spatial_dynamic_object.h"
#include "MEDIA/COMMON/AUDIO/audio_system_fmod.h"

#include <cmath>

namespace
{
// The home position and the turn of the home rotation about the vertical axis.
constexpr MATH_VECTOR_3 HOME_POSITION(-2.5f, 0.0f, 5.0f);
constexpr REAL32 HOME_ANGLE = 0.7853982f;
// The fades of the locomotion: 10 units into walking, 6 units for the weights.
const PRIMITIVE_TIME WALKING_FADE_TIME(10.0f * GAME_REFEREE::FADE_UNIT);
const PRIMITIVE_TIME WEIGHT_FADE_TIME(6.0f * GAME_REFEREE::FADE_UNIT);
// The margins of the follow step's choice of locomotion.
constexpr REAL32 STEP_BACK_MARGIN = 0.2f;
// Wider than the step back margin, so the referee lets the gap grow further before walking in than
// he lets it shrink before backing off.
constexpr REAL32 APPROACH_MARGIN = 0.5f;
// This margin is compared with a difference of headings, so it is an angle, while the two above
// are distances.
constexpr REAL32 STRAFE_MARGIN = 0.2f;
// A timed gesture goes back to walking once its timer is at most this.
constexpr REAL32 GESTURE_END_TIME = 2.0f;

MATH_ROTATION GetHomeRotation()
{
    MATH_ROTATION rotation;
    rotation.SetFromEuler(0.0f, HOME_ANGLE, 0.0f);
    return rotation;
}

// The angle of the point around the centre, as orbit poses measure it.
REAL32 GetHeading(const MATH_VECTOR_3 &centre, const MATH_VECTOR_3 &point)
{
    return GetNormalizedAngle(GetAngleOfDirection(point.Z - centre.Z, point.X - centre.X, 0.0f, 0.001f));
}

// Height is ignored, so a difference in Y never counts as distance to walk.
REAL32 GetGroundDistance(const MATH_VECTOR_3 &a, const MATH_VECTOR_3 &b)
{
    const REAL32 x = b.X - a.X;
    const REAL32 z = b.Z - a.Z;
    return std::sqrt(x * x + z * z);
}
} // namespace

META_DEFINE_CLASS_BUILDER(GAME_REFEREE)

void GAME_REFEREE::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GAME_REFEREE", sizeof(GAME_REFEREE), GAME_CHARACTER::GetStaticMetaType());
}

// Walking forward starts at weight 1, which leaves standing at 0 until ChooseLocomotionWeights
// first runs. No state is set here, which is why the destructor tests for one.
GAME_REFEREE::GAME_REFEREE()
    : StrafeLeftWeight(0.0f), StrafeRightWeight(0.0f), WalkForwardWeight(1.0f), WalkBackwardWeight(0.0f),
      HomePosition(HOME_POSITION), HomePose(GetOrbitPose(MATH_VECTOR_3(0.0f, 0.0f, 0.0f), HOME_POSITION)),
      Rotation(GetHomeRotation()), GestureSide(0), ItShowsResult(false)
{
}

GAME_REFEREE::GAME_REFEREE(const PRIMITIVE_NAME &entity_name) : GAME_REFEREE()
{
    // The archive is mounted only while the entity is created and the blender is bound to its
    // fields.
    MountRefereeArchive();
    SetName(entity_name);
    Create();
    Blender = new GAME_REFEREE_BLENDER(FieldBindingTable);
    UnmountRefereeArchive();
    // This comes after the blender is made: Initialize makes DEFAULT_STATE pass on to
    // WALKING_STATE, whose entry sets up the blender's channels and would skip that without one.
    SetCurrentState(&GAME_REFEREE::DEFAULT_STATE);
    Initialize();
}

GAME_REFEREE::~GAME_REFEREE()
{
    // Finalize runs while the blender still exists, and is skipped for an instance that never had
    // a state.
    if (!GetCurrentState().IsNull())
        Finalize();
    // The blender's bindings point into the model's fields, which go with the entity part.
    Blender.Reset();
}

void GAME_REFEREE::MountRefereeArchive()
{
    PRIMITIVE_TEXT flattened_path(ARCHIVE_BASE_NAME);
    flattened_path.AppendCharacters("_flattened.pak");
    // The path that the mount returns is kept, as the unmount needs the archive that was really
    // chosen; an empty path means there is nothing to unmount.
    MountedArchivePath =
        MountArchiveFlattenedFirst(flattened_path, PRIMITIVE_TEXT(ARCHIVE_NAME), true, false);
}

void GAME_REFEREE::UnmountRefereeArchive()
{
    if (MountedArchivePath.GetCharacterCount() == 0)
        return;
    PERSISTENT_SYSTEM::GetInstance().UnmountArchive(PERSISTENT_FILE_PATH(MountedArchivePath.GetCharacters()));
    // Clearing the path makes a second call do nothing.
    MountedArchivePath = PRIMITIVE_TEXT();
}

void GAME_REFEREE::Walk()
{
    Become(&GAME_REFEREE::WALKING_STATE);
}

void GAME_REFEREE::Bow()
{
    Become(&GAME_REFEREE::BOW_STATE);
}

void GAME_REFEREE::GiveIppon(INT32 player)
{
    AnnounceScore(player, "Ippon", "ippon", &GAME_REFEREE::IPPON_STATE);
}

void GAME_REFEREE::GiveWazaAri(INT32 player)
{
    AnnounceScore(player, "Waza Ari", "waza_ari", &GAME_REFEREE::WAZA_ARI_STATE);
}

void GAME_REFEREE::GiveYuko(INT32 player)
{
    AnnounceScore(player, "Yuko", "yuko", &GAME_REFEREE::YUKO_STATE);
}

void GAME_REFEREE::GiveKoka(INT32 player)
{
    AnnounceScore(player, "Koka", "koka", &GAME_REFEREE::KOKA_STATE);
}

void GAME_REFEREE::ShowWinner(INT32 winner)
{
    // A winner other than -1, 0 or 1 leaves the current state as it is.
    if (winner == -1)
        Become(&GAME_REFEREE::EQUALITY_STATE);
    else if (winner == 0)
        Become(&GAME_REFEREE::VICTORY_RIGHT_STATE);
    else if (winner == 1)
        Become(&GAME_REFEREE::VICTORY_LEFT_STATE);
}

void GAME_REFEREE::ShowPenalty(INT32 code, INT32 player)
{
    // The side is stored before the change of state, because the gesture's entry reads it to
    // choose between the left and right animation. It is stored even for a code outside 0 to 3,
    // which starts no gesture.
    GestureSide = player;
    if (code == 0)
        Become(&GAME_REFEREE::NON_SALUTE_STATE);
    else if (code == 1)
        Become(&GAME_REFEREE::NON_COMBATIVITY_STATE);
    else if (code == 2 || code == 3)
        Become(&GAME_REFEREE::OUTSIDE_CONTEST_AREA_STATE);
}

// Puts the referee in place at once: the smoothed pose and rotation are reset rather than given a
// target, so the next Follow starts from here and does not glide in from the old place. Without a
// model the home values are still stored.
void GAME_REFEREE::PlaceAt(const MATH_VECTOR_3 &position, const MATH_VECTOR_3 &look_at_point)
{
    const MATH_ROTATION rotation = GetFacingRotation(position, look_at_point);
    if (HasModel())
        SetPose(MATH_POSE(position, rotation));
    HomePosition = position;
    HomePose.Reset(GetOrbitPose(look_at_point, position));
    Rotation.Reset(rotation);
    if (!Blender.IsNull())
        Blender->FadeChannels(1.0f, 0.0f, PRIMITIVE_TIME());
}

void GAME_REFEREE::Follow(const PRIMITIVE_TIME &step, const MATH_VECTOR_3 &target_point,
                          const MATH_VECTOR_3 &look_at_point)
{
    // A hidden referee skips the whole step, so his gesture timer and his movement stand still as
    // well.
    if (!IsModelVisible())
        return;
    Update(step.GetSecondCount());
    UPDATE_EVENT event(step);
    // The state handles the event before the weights are chosen further down, so WALKING_STATE
    // works with the weights of the previous step.
    Process(event);
    // The position from before the move is kept, since both the choice of locomotion and the
    // facing below are worked out from it.
    const MATH_VECTOR_3 position = GetPose().Position;

    // The target is expressed as radius and angle around the look-at point, so the smoothed
    // movement follows the orbit instead of cutting straight across it.
    const MATH_CYLINDRICAL_POSITION target_pose = GetOrbitPose(look_at_point, target_point);
    HomePose.SetTargetAtSpeed(target_pose, FOLLOW_SPEED, PRIMITIVE_TIME());
    HomePose.Advance(step);
    const MATH_CYLINDRICAL_POSITION evaluated_pose = HomePose.Evaluate();
    HomePosition = evaluated_pose.GetPosition();
    ChooseLocomotionWeights(evaluated_pose, target_pose, position);

    Rotation.SetTargetAtSpeed(GetFacingRotation(position, look_at_point),
                              TURN_SPEED_FACTOR * step.GetSecondCount(), PRIMITIVE_TIME());
    Rotation.Advance(step);

    // The blender runs before the pose is written, so the pose set here is the last word on the
    // referee's place for the step.
    UpdateBlender(step);
    SetPose(MATH_POSE(HomePosition, Rotation.Evaluate()));
}

MATH_CYLINDRICAL_POSITION GAME_REFEREE::GetOrbitPose(const MATH_VECTOR_3 &centre, const MATH_VECTOR_3 &point)
{
    MATH_CYLINDRICAL_POSITION pose;
    // The centre is set first because the position is converted relative to it.
    pose.Center = centre;
    pose.SetFromPosition(point);
    return pose;
}

MATH_ROTATION GAME_REFEREE::GetFacingRotation(const MATH_VECTOR_3 &position, const MATH_VECTOR_3 &point)
{
    MATH_ROTATION rotation;
    // Only the ground plane counts. A point straight along +Z gives atan2(-1, 0), a turn of -90
    // degrees, which takes X to +Z. When both points coincide on the ground there is no direction,
    // and the turn is 0.
    const REAL32 x = point.X - position.X;
    const REAL32 z = point.Z - position.Z;
    // A turn a about Y takes X to (cos a, 0, -sin a).
    rotation.SetYRotation(x == 0.0f && z == 0.0f ? 0.0f : std::atan2(-z, x));
    return rotation;
}

void GAME_REFEREE::PlaySound(const PRIMITIVE_NAME &name)
{
    if (AUDIO_SYSTEM *system = AUDIO_SYSTEM::GetInstance())
        system->PlaySound(name);
}

void GAME_REFEREE::ChooseLocomotionWeights(const MATH_CYLINDRICAL_POSITION &evaluated_pose,
                                           const MATH_CYLINDRICAL_POSITION &target_pose,
                                           const MATH_VECTOR_3 &position)
{
    StrafeLeftWeight = 0.0f;
    StrafeRightWeight = 0.0f;
    WalkForwardWeight = 0.0f;
    WalkBackwardWeight = 0.0f;
    // With the target reached, all four weights stay 0 and WALKING_STATE gives the whole weight to
    // standing.
    if (GAME_SMOOTHED_VALUE_OF_<MATH_CYLINDRICAL_POSITION>::AreEqual(evaluated_pose, target_pose))
        return;
    const REAL32 pose_distance = evaluated_pose.Radius;
    const REAL32 distance = GetGroundDistance(evaluated_pose.Center, position);
    const REAL32 heading = evaluated_pose.Angle.Value;
    const REAL32 heading_difference =
        heading - GetNearestAngle(GetHeading(evaluated_pose.Center, position), heading);
    // At most one weight becomes 1, and distance goes before angle. With a new radius of 5, a
    // present distance of 4.7 is below 4.8 and means a step back, 5.6 is above 5.5 and means
    // walking forward, and anything from 4.8 to 5.5 leaves the choice to the heading.
    if (pose_distance - STEP_BACK_MARGIN > distance)
        WalkBackwardWeight = 1.0f;
    else if (distance > pose_distance + APPROACH_MARGIN)
        WalkForwardWeight = 1.0f;
    else if (heading_difference < -STRAFE_MARGIN)
        StrafeRightWeight = 1.0f;
    else if (heading_difference > STRAFE_MARGIN)
        StrafeLeftWeight = 1.0f;
}

void GAME_REFEREE::UpdateBlender(const PRIMITIVE_TIME &step)
{
    if (Blender.IsNull())
        return;
    // Channels advance even when no binding is active, so fades and times keep running; only the
    // evaluation is skipped.
    Blender->AdvanceChannels(step);
    COUNTED_REF_TO_<VARIABLE_MOTION_BINDING> binding;
    if (Blender->FindActiveBinding(binding))
        Blender->Evaluate();
}

bool GAME_REFEREE::HasModel() const
{
    const SPATIAL_DYNAMIC_OBJECT *graphic_object = FindGraphicObject(false);
    return graphic_object != nullptr && !graphic_object->TransformRootNode.IsNull();
}

bool GAME_REFEREE::IsModelVisible() const
{
    // HasModel has to come first, as it proves the graphic object is not null before it is
    // dereferenced.
    return HasModel() && FindGraphicObject(false)->ItIsVisible.GetValue();
}

void GAME_REFEREE::AnnounceScore(INT32 player, const char *label, const char *sound, REACTIVE_STATE state)
{
    // Player 1 selects the left animation and other values the right one; it is set before Become
    // so that the gesture's entry sees it.
    GestureSide = player;
    const FOREIGN_SYSTEM *system = FOREIGN_SYSTEM::GetInstance();
    // The message needs both the translations and a HUD, while the sound and the gesture go ahead
    // without them.
    if (system != nullptr && HudView != nullptr)
        HudView->SetRefereeMessage(system->GetTranslation(PRIMITIVE_NAME(label)));
    PlaySound(PRIMITIVE_NAME(sound));
    Become(state);
}

// Sets the influences with a zero fade time: standing gets the given value and the other
// locomotion channels get 0.
void GAME_REFEREE::SetLocomotionAtOnce(REAL32 standing_influence)
{
    if (Blender.IsNull())
        return;
    for (INT32 index = 0; index < GAME_REFEREE_MOTION_BLENDER::CHANNEL_COUNT; ++index)
    {
        VARIABLE_MOTION_CHANNEL *channel =
            Blender->MotionBlender->GetChannel(GAME_REFEREE_MOTION_BLENDER::CHANNEL(index));
        if (channel != nullptr)
            channel->SetInfluence(index == GAME_REFEREE_MOTION_BLENDER::STANDING_CHANNEL ? standing_influence
                                                                                         : 0.0f,
                                  PRIMITIVE_TIME());
    }
}

void GAME_REFEREE::StartGesture(INT32 entry)
{
    if (Blender.IsNull())
        return;
    // The first value goes to locomotion and the second to actions, so the gesture takes over the
    // whole body at once.
    Blender->FadeChannels(0.0f, 1.0f, PRIMITIVE_TIME());
    VARIABLE_MOTION_CHANNEL *channel = Blender->ActionBlender->GetEntry(entry);
    if (channel == nullptr)
        return;
    // Rewound so that a gesture shown before plays from its beginning again.
    channel->Time = PRIMITIVE_TIME();
    Blender->ActionBlender->ActivateChannel(*channel, 1.0f, PRIMITIVE_TIME(), true);
}

// Common handler of the gesture states. Entry starts the animation for the side and sets the
// timer, exit gives the body back to locomotion, and an update checks the end condition. Null
// means the event was handled; otherwise the parent state is returned.
REACTIVE_STATE GAME_REFEREE::AnswerGesture(REACTIVE_BASE_EVENT &event, const char *name, INT32 left_entry,
                                           INT32 right_entry, REAL32 timer, GESTURE_END end)
{
    switch (event.Command)
    {
    case REACTIVE_COMMAND_GetStateName:
        event.SetStateName(name);
        break;
    case REACTIVE_COMMAND_Enter:
        StartGesture(GestureSide == 1 ? left_entry : right_entry);
        GestureTimer = PRIMITIVE_TIME(timer);
        return nullptr;
    case REACTIVE_COMMAND_Exit:
        if (!Blender.IsNull())
            Blender->FadeChannels(1.0f, 0.0f, PRIMITIVE_TIME());
        return nullptr;
    case REACTIVE_COMMAND_Process:
        if (event.IsKindOf(UPDATE_EVENT::GetStaticClassTag()))
        {
            // The timer is tested before the step is taken off.
            const PRIMITIVE_TIME step = static_cast<const UPDATE_EVENT &>(event).Step;
            // A timed gesture ends by its timer, the others as soon as ItShowsResult is false.
            // With a timer of 5 and steps of 0.5, updates test 5, 4.5 and so on, and the seventh
            // finds 2 and ends it, so the gesture lasts about 3 seconds rather than 5.
            if (end == TIMED_END ? GestureTimer.GetSecondCount() <= GESTURE_END_TIME : !ItShowsResult)
            {
                // For this kind of end, the dominant channel is also rewound before walking takes
                // over.
                if (end == KOKA_RESULT_END && !Blender.IsNull())
                {
                    VARIABLE_MOTION_BLENDER::CHANNEL_REF dominant_channel;
                    if (Blender->GetDominantChannel(dominant_channel))
                        dominant_channel->Time = PRIMITIVE_TIME();
                }
                Become(&GAME_REFEREE::WALKING_STATE);
            }
            GestureTimer -= step;
            return nullptr;
        }
        break;
    default:
        break;
    }
    return &GAME_REFEREE::DEFAULT_STATE;
}

REACTIVE_STATE GAME_REFEREE::DEFAULT_STATE(REACTIVE_BASE_EVENT &event)
{
    if (event.Command == REACTIVE_COMMAND_GetStateName)
        event.SetStateName("GAME_REFEREE::DEFAULT_STATE");
    else if (event.Command == REACTIVE_COMMAND_Initialize)
    {
        // The chart's first real state; its entry prepares the locomotion channels.
        SetCurrentState(&GAME_REFEREE::WALKING_STATE);
        return nullptr;
    }
    return &REACTIVE_STATE_CHART::Top;
}

// Swallows update events, so in this state neither the weights nor a timer change; other events go
// to the parent.
REACTIVE_STATE GAME_REFEREE::STANDING_STATE(REACTIVE_BASE_EVENT &event)
{
    if (event.Command == REACTIVE_COMMAND_GetStateName)
        event.SetStateName("GAME_REFEREE::STANDING_STATE");
    else if (event.Command == REACTIVE_COMMAND_Process && event.IsKindOf(UPDATE_EVENT::GetStaticClassTag()))
        return nullptr;
    return &GAME_REFEREE::DEFAULT_STATE;
}

REACTIVE_STATE GAME_REFEREE::WALKING_STATE(REACTIVE_BASE_EVENT &event)
{
    switch (event.Command)
    {
    case REACTIVE_COMMAND_GetStateName:
        event.SetStateName("GAME_REFEREE::WALKING_STATE");
        break;
    case REACTIVE_COMMAND_Enter:
        if (!Blender.IsNull())
        {
            // All locomotion channels are rewound together, so the blend starts from a common
            // time.
            for (INT32 index = 0; index < GAME_REFEREE_MOTION_BLENDER::CHANNEL_COUNT; ++index)
            {
                if (VARIABLE_MOTION_CHANNEL *channel =
                        Blender->MotionBlender->GetChannel(GAME_REFEREE_MOTION_BLENDER::CHANNEL(index)))
                    channel->Time = PRIMITIVE_TIME();
            }
            // Starts from pure standing; the updates then lead the influences towards the chosen
            // weights while the whole locomotion fades in.
            SetLocomotionAtOnce(1.0f);
            Blender->FadeChannels(1.0f, 0.0f, WALKING_FADE_TIME);
        }
        return nullptr;
    case REACTIVE_COMMAND_Exit:
        // Locomotion influences drop to 0 at once, so nothing of the walk is left under the
        // gesture that follows.
        SetLocomotionAtOnce(0.0f);
        return nullptr;
    case REACTIVE_COMMAND_Process:
        if (event.IsKindOf(UPDATE_EVENT::GetStaticClassTag()))
        {
            if (Blender.IsNull())
                return nullptr;
            const GAME_REFEREE_MOTION_BLENDER &motion_blender = *Blender->MotionBlender;
            // The order must match the channel numbers, with standing first. Standing takes what
            // the other four leave: 1 when all are 0, and 0 when one of them is 1.
            const REAL32 weights[GAME_REFEREE_MOTION_BLENDER::CHANNEL_COUNT] = {
                1.0f - (StrafeLeftWeight + StrafeRightWeight + WalkForwardWeight + WalkBackwardWeight),
                StrafeLeftWeight, StrafeRightWeight, WalkForwardWeight, WalkBackwardWeight};
            for (INT32 index = 0; index < GAME_REFEREE_MOTION_BLENDER::CHANNEL_COUNT; ++index)
            {
                const bool it_is_standing = index == GAME_REFEREE_MOTION_BLENDER::STANDING_CHANNEL;
                VARIABLE_MOTION_CHANNEL *channel =
                    motion_blender.GetChannel(GAME_REFEREE_MOTION_BLENDER::CHANNEL(index));
                // While a result is shown, the moving channels are left as they are and standing
                // alone is led towards 1.
                if (channel == nullptr || (ItShowsResult && !it_is_standing))
                    continue;
                channel->RetargetInfluence(ItShowsResult ? 1.0f : weights[index], WEIGHT_FADE_TIME);
            }
            return nullptr;
        }
        break;
    default:
        break;
    }
    return &GAME_REFEREE::DEFAULT_STATE;
}

REACTIVE_STATE GAME_REFEREE::BOW_STATE(REACTIVE_BASE_EVENT &event)
{
    // The bow has no side, so both entries are the same animation.
    return AnswerGesture(event, "GAME_REFEREE::BOW_STATE", 0, 0, 5.0f, TIMED_END);
}

REACTIVE_STATE GAME_REFEREE::OUTSIDE_CONTEST_AREA_STATE(REACTIVE_BASE_EVENT &event)
{
    // A timer of 4 against the end at 2 gives about 2 seconds, one less than the gestures started
    // with 5.
    return AnswerGesture(event, "GAME_REFEREE::OUTSIDE_CONTEST_AREA_STATE", 26, 27, 4.0f, TIMED_END);
}

REACTIVE_STATE GAME_REFEREE::IPPON_STATE(REACTIVE_BASE_EVENT &event)
{
    // Held for as long as ItShowsResult stays true; the timer of 5 plays no part in this kind of
    // end.
    return AnswerGesture(event, "GAME_REFEREE::IPPON_STATE", 1, 2, 5.0f, RESULT_END);
}

REACTIVE_STATE GAME_REFEREE::WAZA_ARI_STATE(REACTIVE_BASE_EVENT &event)
{
    return AnswerGesture(event, "GAME_REFEREE::WAZA_ARI_STATE", 3, 4, 5.0f, RESULT_END);
}

REACTIVE_STATE GAME_REFEREE::YUKO_STATE(REACTIVE_BASE_EVENT &event)
{
    return AnswerGesture(event, "GAME_REFEREE::YUKO_STATE", 5, 6, 5.0f, RESULT_END);
}

REACTIVE_STATE GAME_REFEREE::KOKA_STATE(REACTIVE_BASE_EVENT &event)
{
    return AnswerGesture(event, "GAME_REFEREE::KOKA_STATE", 7, 8, 5.0f, KOKA_RESULT_END);
}

REACTIVE_STATE GAME_REFEREE::NON_COMBATIVITY_STATE(REACTIVE_BASE_EVENT &event)
{
    return AnswerGesture(event, "GAME_REFEREE::NON_COMBATIVITY_STATE", 23, 24, 5.0f, TIMED_END);
}

REACTIVE_STATE GAME_REFEREE::NON_SALUTE_STATE(REACTIVE_BASE_EVENT &event)
{
    // The advisor is told on entry alone, so each showing of the gesture reports once, for the
    // player that ShowPenalty stored in GestureSide. The event then goes on to the common handler,
    // which starts the animation.
    if (event.Command == REACTIVE_COMMAND_Enter)
        GAME_TACTICAL_ADVISOR_SYSTEM::GetInstance().SetEventOccurred(1, GestureSide);
    return AnswerGesture(event, "GAME_REFEREE::NON_SALUTE_STATE", 21, 22, 4.0f, TIMED_END);
}

REACTIVE_STATE GAME_REFEREE::INSIDE_DANGER_ZONE_STATE(REACTIVE_BASE_EVENT &event)
{
    return AnswerGesture(event, "GAME_REFEREE::INSIDE_DANGER_ZONE_STATE", 25, 25, 5.0f, TIMED_END);
}

REACTIVE_STATE GAME_REFEREE::PENALTY_LEFT_STATE(REACTIVE_BASE_EVENT &event)
{
    // The side is fixed by the state itself, so the same entry is passed twice and GestureSide has
    // no effect.
    return AnswerGesture(event, "GAME_REFEREE::PENALTY_LEFT_STATE", 19, 19, 5.0f, TIMED_END);
}

REACTIVE_STATE GAME_REFEREE::PENALTY_RIGHT_STATE(REACTIVE_BASE_EVENT &event)
{
    return AnswerGesture(event, "GAME_REFEREE::PENALTY_RIGHT_STATE", 20, 20, 5.0f, TIMED_END);
}

REACTIVE_STATE GAME_REFEREE::EQUALITY_STATE(REACTIVE_BASE_EVENT &event)
{
    // Ends by the timer and not by ItShowsResult, like both victory states, so the referee is
    // walking again after about 3 seconds even while the result is still shown.
    return AnswerGesture(event, "GAME_REFEREE::EQUALITY_STATE", 16, 16, 5.0f, TIMED_END);
}

REACTIVE_STATE GAME_REFEREE::VICTORY_LEFT_STATE(REACTIVE_BASE_EVENT &event)
{
    // ShowWinner comes here for winner 1 and to the right-hand state for winner 0, matching the
    // sides that GestureSide gives the scores.
    return AnswerGesture(event, "GAME_REFEREE::VICTORY_LEFT_STATE", 17, 17, 5.0f, TIMED_END);
}

REACTIVE_STATE GAME_REFEREE::VICTORY_RIGHT_STATE(REACTIVE_BASE_EVENT &event)
{
    return AnswerGesture(event, "GAME_REFEREE::VICTORY_RIGHT_STATE", 18, 18, 5.0f, TIMED_END);
}
