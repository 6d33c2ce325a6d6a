#pragma once

#include "COMMON/EXECUTION/game_referee.h"
#include "KERNEL/COMMON/MATH/math_range_of_.h"
#include "KERNEL/COMMON/REACTIVE/reactive_state_chart.h"
#include "WORLD/COMMON/VIRTUAL/virtual_camera.h"

// Decides where the referee should stand during a bout: each update its state computes a target
// point and a look-at point from the judoka pair, the referee and the camera, and the target is
// kept inside the area.
class GAME_REFEREE_CONTROLLER : public REACTIVE_STATE_CHART
{
public:
    // The controller's update event: the step.
    class UPDATE_EVENT : public REACTIVE_BASE_EVENT
    {
    public:
        PRIMITIVE_TIME Step;

        // The step.
        explicit UPDATE_EVENT(const PRIMITIVE_TIME &step) : Step(step) {}

        REACTIVE_DECLARE_EVENT_CLASS("GAME_REFEREE_CONTROLLER::UPDATE_EVENT")
    };

    // The step of an immediate update: one frame, 0.04 s.
    static constexpr REAL32 IMMEDIATE_STEP = 0.04f;

    // The judoka pair, whose transform root gives the position and rotation the states use.
    COUNTED_LINK_TO_<VIRTUAL_POSITIONABLE> JudokaPair;
    // The controller does nothing while the referee is null or dead.
    COUNTED_LINK_TO_<GAME_REFEREE> Referee;
    // The camera whose eye and target set the follow distance.
    COUNTED_LINK_TO_<VIRTUAL_CAMERA> Camera;
    // The rectangle (x, z) that bounds the target; empty at construction, when it bounds nothing.
    MATH_RANGE_OF_<MATH_VECTOR_2> Area;
    MATH_VECTOR_3 TargetPoint;
    MATH_VECTOR_3 LookAtPoint;

    // No links, an empty area, both points at the origin; enters DEFAULT, which goes to COMBAT.
    GAME_REFEREE_CONTROLLER();
    // Finalizes the chart while the controller's states still answer.
    ~GAME_REFEREE_CONTROLLER() override;

    // While the referee is alive: the chart processes the update event with the step, then the
    // target is clamped into the area.
    void Update(const PRIMITIVE_TIME &step);
    // While the referee is alive: an update of 0.04 s, the referee placed at the target facing
    // the look-at point, and his follow step of 0.04 s towards them.
    void UpdateNow();
    // Goes to COMBAT_IDLE.
    void GoIdle();
    // Go to their state, then UpdateNow when the flag is set.
    void GoSaluting(bool it_updates_now);
    void GoFollowJudokas(bool it_updates_now);
    void GoEndOfTechnique(bool it_updates_now);
    void GoShowWinner(bool it_updates_now);
    // Returns the point with x and z clamped into a non-empty area.
    MATH_VECTOR_3 ClampToArea(const MATH_VECTOR_3 &point) const;

    // The states; each answers "GAME_REFEREE_CONTROLLER::" and its name. DEFAULT's parent is Top,
    // COMBAT's DEFAULT, the others' COMBAT.
    virtual REACTIVE_STATE DEFAULT_STATE(REACTIVE_BASE_EVENT &event);
    virtual REACTIVE_STATE COMBAT_STATE(REACTIVE_BASE_EVENT &event);
    virtual REACTIVE_STATE COMBAT_IDLE_STATE(REACTIVE_BASE_EVENT &event);
    virtual REACTIVE_STATE COMBAT_SALUTING_STATE(REACTIVE_BASE_EVENT &event);
    virtual REACTIVE_STATE COMBAT_FOLLOW_JUDOKAS_STATE(REACTIVE_BASE_EVENT &event);
    virtual REACTIVE_STATE COMBAT_END_OF_TECHNIQUE_STATE(REACTIVE_BASE_EVENT &event);
    virtual REACTIVE_STATE COMBAT_SHOW_WINNER_STATE(REACTIVE_BASE_EVENT &event);

    // Gives the world translation and rotation of the entity's transform root, its matrices
    // refreshed first; false, nothing given, without one.
    static bool GetWorldPose(VIRTUAL_POSITIONABLE *entity, MATH_VECTOR_3 &position, MATH_ROTATION &rotation);

    META_DECLARE_CLASS()

private:
    // Answers a state's name and parent; on an update event runs the placement (when given)
    // and answers that it handled it.
    REACTIVE_STATE AnswerState(REACTIVE_BASE_EVENT &event, const char *name, REACTIVE_STATE parent,
                               void (GAME_REFEREE_CONTROLLER::*placement)());
    // The placements of the states.
    void PlaceForSalute();
    void PlaceToFollow();
    void PlaceAtEndOfTechnique();
};
