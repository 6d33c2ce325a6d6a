/*
 * Decides where the referee should stand and what he should look at, as a state chart whose
 * current state picks the placement rule. Each Update sends one event to the chart, the state's
 * placement writes TargetPoint and LookAtPoint from the world poses of the pair and the referee,
 * and the target is then clamped to the area. The Go methods change state and can also apply the
 * result at once through UpdateNow. A placement that lacks a pose leaves both points as they were.
 */
#include "COMMON/EXECUTION/game_referee_controller.h"

#include "KERNEL/COMMON/MATH/math_scalar.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/SPATIAL/spatial_dynamic_hierarchy_node.h"
#include "KERNEL/COMMON/SPATIAL/spatial_dynamic_object.h"

#include <algorithm>
#include <cmath>

namespace
{
// How far behind the pair the referee salutes, how far beyond the camera distance and at most
// how far he follows, how far to the side, and how far he stands after a technique.
constexpr REAL32 SALUTE_DISTANCE = 1.5f;
constexpr REAL32 FOLLOW_EXTRA_DISTANCE = 1.5f;
// Caps only the distance behind the pair; with the side offset of 2 he can be aimed at a point
// about 5.39 away, the root of 25 + 4.
constexpr REAL32 FOLLOW_MAXIMUM_DISTANCE = 5.0f;
constexpr REAL32 FOLLOW_SIDE_DISTANCE = 2.0f;
constexpr REAL32 END_OF_TECHNIQUE_DISTANCE = 4.0f;

// The rotation applied to the X axis.
MATH_VECTOR_3 GetForward(const MATH_ROTATION &q)
{
    // This is the first column of the rotation matrix and assumes a unit quaternion. A quarter
    // turn about Y, with Y and W about 0.707, gives (0, 0, -1).
    return {1.0f - 2.0f * (q.Y * q.Y + q.Z * q.Z), 2.0f * (q.X * q.Y + q.Z * q.W),
            2.0f * (q.X * q.Z - q.Y * q.W)};
}

// The rotation applied to the Z axis.
MATH_VECTOR_3 GetSide(const MATH_ROTATION &q)
{
    return {2.0f * (q.X * q.Z + q.Y * q.W), 2.0f * (q.Y * q.Z - q.X * q.W),
            1.0f - 2.0f * (q.X * q.X + q.Y * q.Y)};
}

// The vector brought to unit length: zero stays zero, a unit vector stays as it is.
MATH_VECTOR_3 GetUnitVector(const MATH_VECTOR_3 &vector)
{
    // The zero band is answered separately so that the division below never meets a zero length.
    switch (GetLengthBand(vector.GetSquareLength()))
    {
    case MATH_LENGTH_BAND::Zero:
        return {0.0f, 0.0f, 0.0f};
    case MATH_LENGTH_BAND::Unit:
        return vector;
    default:
        return vector / vector.GetLength();
    }
}
} // namespace

META_DEFINE_CLASS_BUILDER(GAME_REFEREE_CONTROLLER)

void GAME_REFEREE_CONTROLLER::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GAME_REFEREE_CONTROLLER", sizeof(GAME_REFEREE_CONTROLLER),
                        REACTIVE_STATE_CHART::GetStaticMetaType());
}

GAME_REFEREE_CONTROLLER::GAME_REFEREE_CONTROLLER()
    : REACTIVE_STATE_CHART(false), TargetPoint(0.0f, 0.0f, 0.0f), LookAtPoint(0.0f, 0.0f, 0.0f)
{
    // The starting state must be set before Initialize, whose command DEFAULT_STATE answers by
    // moving on to COMBAT_STATE.
    SetCurrentState(&GAME_REFEREE_CONTROLLER::DEFAULT_STATE);
    Initialize();
}

GAME_REFEREE_CONTROLLER::~GAME_REFEREE_CONTROLLER()
{
    // Finalizing here lets the chart finish while this class's states can still answer; a chart
    // with no current state has nothing to finalize.
    if (!GetCurrentState().IsNull())
        Finalize();
}

void GAME_REFEREE_CONTROLLER::Update(const PRIMITIVE_TIME &step)
{
    if (!Referee.IsValid())
        return;
    UPDATE_EVENT event(step);
    Process(event);
    // Clamping comes after the event because the state's placement ignores the area. LookAtPoint
    // is not clamped, so he can still face a pair outside it.
    TargetPoint = ClampToArea(TargetPoint);
}

void GAME_REFEREE_CONTROLLER::UpdateNow()
{
    if (!Referee.IsValid())
        return;
    // The order matters: Update computes the points for the current state, PlaceAt puts him there
    // without walking, and Follow then runs one step from that resting pose.
    const PRIMITIVE_TIME step(IMMEDIATE_STEP);
    Update(step);
    Referee->PlaceAt(TargetPoint, LookAtPoint);
    Referee->Follow(step, TargetPoint, LookAtPoint);
}

void GAME_REFEREE_CONTROLLER::GoIdle()
{
    Become(&GAME_REFEREE_CONTROLLER::COMBAT_IDLE_STATE);
}

void GAME_REFEREE_CONTROLLER::GoSaluting(bool it_updates_now)
{
    // The state changes before UpdateNow so that the update event reaches the new state's
    // placement; the other Go methods rely on the same order.
    Become(&GAME_REFEREE_CONTROLLER::COMBAT_SALUTING_STATE);
    if (it_updates_now)
        UpdateNow();
}

void GAME_REFEREE_CONTROLLER::GoFollowJudokas(bool it_updates_now)
{
    Become(&GAME_REFEREE_CONTROLLER::COMBAT_FOLLOW_JUDOKAS_STATE);
    if (it_updates_now)
        UpdateNow();
}

void GAME_REFEREE_CONTROLLER::GoEndOfTechnique(bool it_updates_now)
{
    Become(&GAME_REFEREE_CONTROLLER::COMBAT_END_OF_TECHNIQUE_STATE);
    if (it_updates_now)
        UpdateNow();
}

void GAME_REFEREE_CONTROLLER::GoShowWinner(bool it_updates_now)
{
    Become(&GAME_REFEREE_CONTROLLER::COMBAT_SHOW_WINNER_STATE);
    if (it_updates_now)
        UpdateNow();
}

MATH_VECTOR_3 GAME_REFEREE_CONTROLLER::ClampToArea(const MATH_VECTOR_3 &point) const
{
    if (Area.ItIsEmpty)
        return point;
    // The area is flat: its Y bounds limit the point's Z, and the height passes through unchanged.
    // With X bounds of -4 and 4, an X of 5.5 becomes 4.
    MATH_VECTOR_3 result = point;
    result.X = std::max(std::min(result.X, Area.Maximum.X), Area.Minimum.X);
    result.Z = std::max(std::min(result.Z, Area.Maximum.Y), Area.Minimum.Y);
    return result;
}

bool GAME_REFEREE_CONTROLLER::GetWorldPose(VIRTUAL_POSITIONABLE *entity, MATH_VECTOR_3 &position,
                                           MATH_ROTATION &rotation)
{
    if (entity == nullptr || entity->GetRepresentation() == nullptr)
        return false;
    SPATIAL_DYNAMIC_OBJECT *graphic_object = entity->GetRepresentation()->GraphicObject.Get();
    if (graphic_object == nullptr || graphic_object->TransformRootNode.IsNull())
        return false;
    SPATIAL_DYNAMIC_HIERARCHY_NODE &node = *graphic_object->TransformRootNode;
    // The matrices are refreshed before reading so that the pose reflects the node's present
    // transform. The outputs are written only on success, so callers must test the result.
    node.UpdateTransformMatrices();
    position = node.GetWorldPosition();
    node.GetWorldRotation(rotation);
    return true;
}

void GAME_REFEREE_CONTROLLER::PlaceForSalute()
{
    MATH_VECTOR_3 position;
    MATH_ROTATION rotation;
    if (!GetWorldPose(JudokaPair.Get(), position, rotation))
        return;
    // He stands behind the pair along its X axis: a pair at the origin with no rotation gives the
    // target (-1.5, 0, 0).
    TargetPoint = position - GetForward(rotation) * SALUTE_DISTANCE;
    LookAtPoint = position;
}

void GAME_REFEREE_CONTROLLER::PlaceToFollow()
{
    MATH_VECTOR_3 position;
    MATH_ROTATION rotation;
    MATH_VECTOR_3 referee_position;
    MATH_ROTATION referee_rotation;
    if (!GetWorldPose(JudokaPair.Get(), position, rotation) ||
        !GetWorldPose(Referee.Get(), referee_position, referee_rotation))
        return;
    REAL32 distance = FOLLOW_EXTRA_DISTANCE;
    // The camera's horizontal eye-to-target distance is added, leaving height out. A distance of 3
    // gives 4.5, while 6 gives 7.5 and is cut to 5; without a camera it stays 1.5.
    if (const VIRTUAL_CAMERA *camera = Camera.Get())
    {
        const REAL32 x = camera->TargetPosition.X - camera->EyePosition.X;
        const REAL32 z = camera->TargetPosition.Z - camera->EyePosition.Z;
        distance += std::sqrt(x * x + z * z);
    }
    distance = std::min(distance, FOLLOW_MAXIMUM_DISTANCE);
    const MATH_VECTOR_3 behind = position - GetForward(rotation) * distance;
    const MATH_VECTOR_3 side = GetSide(rotation) * FOLLOW_SIDE_DISTANCE;
    const MATH_VECTOR_3 first = behind - side;
    const MATH_VECTOR_3 second = behind + side;
    // The nearer of the two points wins, and a tie takes the first. For an unrotated pair at the
    // origin and a distance of 5, they are (-5, 0, -2) and (-5, 0, 2); a referee at (-4, 0, 1) has
    // squared distances 10 and 2, so he takes the second.
    TargetPoint =
        (first - referee_position).GetSquareLength() <= (second - referee_position).GetSquareLength()
            ? first
            : second;
    LookAtPoint = position;
}

void GAME_REFEREE_CONTROLLER::PlaceAtEndOfTechnique()
{
    MATH_VECTOR_3 position;
    MATH_ROTATION rotation;
    MATH_VECTOR_3 referee_position;
    MATH_ROTATION referee_rotation;
    if (!GetWorldPose(JudokaPair.Get(), position, rotation) ||
        !GetWorldPose(Referee.Get(), referee_position, referee_rotation))
        return;
    // He keeps his present direction from the pair and only the distance changes: from (0, 0, 2),
    // with the pair at the origin, he is sent to (0, 0, 4).
    TargetPoint = position + GetUnitVector(referee_position - position) * END_OF_TECHNIQUE_DISTANCE;
    LookAtPoint = position;
}

REACTIVE_STATE GAME_REFEREE_CONTROLLER::AnswerState(REACTIVE_BASE_EVENT &event, const char *name,
                                                    REACTIVE_STATE parent,
                                                    void (GAME_REFEREE_CONTROLLER::*placement)())
{
    if (event.Command == REACTIVE_COMMAND_GetStateName)
        event.SetStateName(name);
    else if (event.Command == REACTIVE_COMMAND_Process && event.IsKindOf(UPDATE_EVENT::GetStaticClassTag()))
    {
        // The update counts as handled even without a placement. Passing it to the parent would
        // let COMBAT_STATE switch to following, and the idle and winner states could not last.
        if (placement != nullptr)
            (this->*placement)();
        return nullptr;
    }
    return parent;
}

REACTIVE_STATE GAME_REFEREE_CONTROLLER::DEFAULT_STATE(REACTIVE_BASE_EVENT &event)
{
    if (event.Command == REACTIVE_COMMAND_GetStateName)
        event.SetStateName("GAME_REFEREE_CONTROLLER::DEFAULT_STATE");
    else if (event.Command == REACTIVE_COMMAND_Initialize)
    {
        SetCurrentState(&GAME_REFEREE_CONTROLLER::COMBAT_STATE);
        return nullptr;
    }
    return &REACTIVE_STATE_CHART::Top;
}

REACTIVE_STATE GAME_REFEREE_CONTROLLER::COMBAT_STATE(REACTIVE_BASE_EVENT &event)
{
    if (event.Command == REACTIVE_COMMAND_GetStateName)
        event.SetStateName("GAME_REFEREE_CONTROLLER::COMBAT_STATE");
    else if (event.Command == REACTIVE_COMMAND_Process && event.IsKindOf(UPDATE_EVENT::GetStaticClassTag()))
    {
        // Reached only when no substate has consumed the update, so following is the default
        // behaviour. This event is spent on the change of state and computes no target itself.
        Become(&GAME_REFEREE_CONTROLLER::COMBAT_FOLLOW_JUDOKAS_STATE);
        return nullptr;
    }
    return &GAME_REFEREE_CONTROLLER::DEFAULT_STATE;
}

REACTIVE_STATE GAME_REFEREE_CONTROLLER::COMBAT_IDLE_STATE(REACTIVE_BASE_EVENT &event)
{
    if (event.Command == REACTIVE_COMMAND_Enter)
    {
        if (const GAME_REFEREE *referee = Referee.Get())
        {
            // On entry the target becomes the referee's own evaluated orbit pose, with its centre
            // as the look-at point. Later updates have no placement here, so he holds that spot
            // instead of finishing the walk to the former target.
            const MATH_CYLINDRICAL_POSITION pose = referee->HomePose.EvaluateAhead(PRIMITIVE_TIME());
            TargetPoint = pose.GetPosition();
            LookAtPoint = pose.Center;
        }
        return nullptr;
    }
    return AnswerState(event, "GAME_REFEREE_CONTROLLER::COMBAT_IDLE_STATE",
                       &GAME_REFEREE_CONTROLLER::COMBAT_STATE, nullptr);
}

REACTIVE_STATE GAME_REFEREE_CONTROLLER::COMBAT_SALUTING_STATE(REACTIVE_BASE_EVENT &event)
{
    return AnswerState(event, "GAME_REFEREE_CONTROLLER::COMBAT_SALUTING_STATE",
                       &GAME_REFEREE_CONTROLLER::COMBAT_STATE, &GAME_REFEREE_CONTROLLER::PlaceForSalute);
}

REACTIVE_STATE GAME_REFEREE_CONTROLLER::COMBAT_FOLLOW_JUDOKAS_STATE(REACTIVE_BASE_EVENT &event)
{
    return AnswerState(event, "GAME_REFEREE_CONTROLLER::COMBAT_FOLLOW_JUDOKAS_STATE",
                       &GAME_REFEREE_CONTROLLER::COMBAT_STATE, &GAME_REFEREE_CONTROLLER::PlaceToFollow);
}

REACTIVE_STATE GAME_REFEREE_CONTROLLER::COMBAT_END_OF_TECHNIQUE_STATE(REACTIVE_BASE_EVENT &event)
{
    return AnswerState(event, "GAME_REFEREE_CONTROLLER::COMBAT_END_OF_TECHNIQUE_STATE",
                       &GAME_REFEREE_CONTROLLER::COMBAT_STATE,
                       &GAME_REFEREE_CONTROLLER::PlaceAtEndOfTechnique);
}

REACTIVE_STATE GAME_REFEREE_CONTROLLER::COMBAT_SHOW_WINNER_STATE(REACTIVE_BASE_EVENT &event)
{
    // With no placement, the points left by the previous state stay in force while the winner is
    // shown.
    return AnswerState(event, "GAME_REFEREE_CONTROLLER::COMBAT_SHOW_WINNER_STATE",
                       &GAME_REFEREE_CONTROLLER::COMBAT_STATE, nullptr);
}
