#pragma once

#include "COMMON/EXECUTION/game_camera.h"
#include "COMMON/EXECUTION/game_camera_interest.h"
#include "KERNEL/COMMON/COUNTED/counted_link_to_.h"
#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_rectangle.h"
#include "KERNEL/COMMON/REACTIVE/reactive_state_chart.h"
#include "KERNEL/COMMON/SPATIAL/spatial_perspective_camera_info.h"
#include "WORLD/COMMON/VIRTUAL/virtual_positionable.h"

class GAME_COMBAT;
class GAME_JUDOKA_PAIR_MOTION_BLENDER;

// The bout's camera director: a state chart that computes the desired eye and target of its
// camera from the fighters, the referee and the pair's current motion, and plays the dojo's
// recorded camera flight. Positions and rotations of the pair and the referee are those of
// their transform roots.
class GAME_CAMERA_CONTROLLER : public REACTIVE_STATE_CHART
{
public:
    // The event of a controller update, carrying the step.
    class UPDATE_EVENT : public REACTIVE_BASE_EVENT
    {
    public:
        // Command Process with the step.
        explicit UPDATE_EVENT(const PRIMITIVE_TIME &step) : Step(step) {}

        REACTIVE_DECLARE_EVENT_CLASS("GAME_CAMERA_CONTROLLER::UPDATE_EVENT")

        PRIMITIVE_TIME Step;
    };

    // The eye and target heights, the distance of the salute, follow and winner views.
    static REAL32 FightingJudokasCameraHeight;
    static REAL32 FightingJudokasTargetCameraHeight;
    static REAL32 FightingJudokasCameraDistance;
    // The heights, distance and turn per update (radians) of the mini-game view.
    static REAL32 MiniGameCameraHeight;
    static REAL32 MiniGameTargetCameraHeight;
    static REAL32 MiniGameCameraDistance;
    static REAL32 MiniGameCameraRotationSpeed;
    // The heights and distance of the referee's score view.
    static REAL32 RefereeScoreCameraHeight;
    static REAL32 RefereeScoreTargetCameraHeight;
    static REAL32 RefereeScoreCameraDistance;
    // The salute distance in salute mode and the winner view's distance.
    static constexpr REAL32 SALUTE_DISTANCE = 4.4f;
    // Keys of the camera flight per second.
    static constexpr REAL32 PATH_KEYS_PER_SECOND = 25.0f;

    // No camera: the reflection's instance.
    GAME_CAMERA_CONTROLLER();
    // Takes the camera, enters DEFAULT (the chart goes to COMBAT) and makes the three interests.
    explicit GAME_CAMERA_CONTROLLER(GAME_CAMERA *camera);
    // Finalizes the chart while the controller's states still answer.
    ~GAME_CAMERA_CONTROLLER() override;

    // Makes DEFAULT_STATE current without entry actions, then runs the chart's Initialize.
    void Initialize() override;
    // Processes an update event with the step.
    virtual void Update(const PRIMITIVE_TIME &step);

    // The states; each answers its name "GAME_CAMERA_CONTROLLER::<state>".
    virtual REACTIVE_STATE DEFAULT_STATE(REACTIVE_BASE_EVENT &event);
    virtual REACTIVE_STATE INTRO_STATE(REACTIVE_BASE_EVENT &event);
    virtual REACTIVE_STATE OUTRO_STATE(REACTIVE_BASE_EVENT &event);
    virtual REACTIVE_STATE COMBAT_STATE(REACTIVE_BASE_EVENT &event);
    virtual REACTIVE_STATE COMBAT_SALUTING_STATE(REACTIVE_BASE_EVENT &event);
    virtual REACTIVE_STATE COMBAT_FOLLOW_JUDOKAS_STATE(REACTIVE_BASE_EVENT &event);
    virtual REACTIVE_STATE COMBAT_MINI_GAME_STATE(REACTIVE_BASE_EVENT &event);
    virtual REACTIVE_STATE COMBAT_END_OF_TECHNIQUE_STATE(REACTIVE_BASE_EVENT &event);
    virtual REACTIVE_STATE COMBAT_REFEREE_GIVES_SCORE_STATE(REACTIVE_BASE_EVENT &event);
    virtual REACTIVE_STATE COMBAT_REFEREE_GIVES_WINNER_STATE(REACTIVE_BASE_EVENT &event);

    // Reads the camera flight from "<dojo path>_dojo_animated_camera.bin" as a meta stream; a
    // missing or bad file leaves the flight empty.
    void LoadCameraPath(const PRIMITIVE_TEXT &dojo_path);

    // Goes to COMBAT_SALUTING with the salute mode; with it_refreshes, refreshes at once.
    void SetSalutingState(bool it_refreshes, bool it_is_in_salute_mode);
    // Goes to COMBAT_FOLLOW_JUDOKAS; with it_refreshes, refreshes at once.
    void SetFollowJudokasState(bool it_refreshes);
    // Goes to COMBAT_END_OF_TECHNIQUE; with it_refreshes, refreshes at once.
    void SetEndOfTechniqueState(bool it_refreshes);
    // Goes to COMBAT_MINI_GAME; with it_refreshes, refreshes at once.
    void SetMiniGameState(bool it_refreshes);
    // Goes to COMBAT_REFEREE_GIVES_SCORE when a referee is present; with it_refreshes, refreshes.
    void SetRefereeGivesScoreState(bool it_refreshes);
    // Goes to COMBAT_REFEREE_GIVES_WINNER when a referee is present; with it_refreshes, refreshes.
    void SetRefereeGivesWinnerState(bool it_refreshes);
    // Goes to INTRO, which plays the camera flight.
    void GoIntro();

    // Links the pair, whose transform root and "player_1_center"/"player_2_center" nodes the
    // placements read, and the pair's motion blender.
    void SetJudokaPair(VIRTUAL_POSITIONABLE *pair, GAME_JUDOKA_PAIR_MOTION_BLENDER *motion_blender);
    // Links the referee (null for none).
    void SetReferee(VIRTUAL_POSITIONABLE *referee) { Referee = referee; }
    // Sets the area the desired eye is clamped into.
    void SetArea(const GEOMETRIC_RECTANGLE &area) { Area = area; }
    // Links the combat.
    void SetCombat(GAME_COMBAT *combat);

    // Returns the camera, null for the reflection's instance.
    GAME_CAMERA *GetCamera() const { return Camera.Get(); }
    // Returns the desired eye and target and their heights.
    const MATH_VECTOR_3 &GetDesiredEye() const { return DesiredEye; }
    const MATH_VECTOR_3 &GetDesiredTarget() const { return DesiredTarget; }
    REAL32 GetDesiredEyeHeight() const { return DesiredEyeHeight; }
    REAL32 GetDesiredTargetHeight() const { return DesiredTargetHeight; }
    // Returns the area.
    const GEOMETRIC_RECTANGLE &GetArea() const { return Area; }
    // Returns the camera flight.
    SPATIAL_PERSPECTIVE_CAMERA_INFO &GetCameraPath() { return CameraPath; }
    // Returns the number of keys of the camera flight.
    INT32 GetPathKeyCount() const;
    // Returns the time since the flight started.
    const PRIMITIVE_TIME &GetPathTime() const { return PathTime; }
    // Tells whether the flight has played to its end.
    bool HasFinishedPath() const { return ItHasFinishedPath != 0; }
    // Marks the flight finished or not.
    void SetFinishedPath(bool it_has_finished) { ItHasFinishedPath = it_has_finished ? 1 : 0; }
    // Starts the flight again from its first key.
    void RestartPath();
    // Returns the key index and fraction reached by the flight.
    INT32 GetPathKeyIndex() const { return PathKeyIndex; }
    REAL32 GetPathKeyFraction() const { return PathKeyFraction; }
    // Tells whether the salute view uses the salute distance.
    bool IsInSaluteMode() const { return ItIsInSaluteMode != 0; }
    // Returns the interest of the index: 0 player one, 1 player two, 2 the referee.
    GAME_CAMERA_INTEREST *GetInterest(INT32 index) const { return InterestTable[index].Get(); }

    META_DECLARE_CLASS()
    // Adds the ten static view settings.
    static void RegisterMetaMembers(META_TYPE &type);

private:
    // Processes a zero update, places the camera at the desired points and updates it.
    void Refresh();
    // Clamps the desired eye into the area and hands the desired values to the camera,
    // updating it with the step.
    void FinishPlacement(const PRIMITIVE_TIME &step);
    // The placements.
    void PlaceForSalute(const PRIMITIVE_TIME &step);
    void PlaceForFollow(const PRIMITIVE_TIME &step);
    void PlaceForMiniGame(const PRIMITIVE_TIME &step);
    void PlaceForEndOfTechnique(const PRIMITIVE_TIME &step);
    void PlaceForScore(const PRIMITIVE_TIME &step);
    void PlaceForWinner(const PRIMITIVE_TIME &step);
    // Moves the desired eye so that the fighter nearer the target does not hide it.
    void ClearViewOfFighters();
    // Sets both blend times of the camera.
    void SetBlendTimes(REAL32 eye_second_count, REAL32 target_second_count);
    // The flight's steps.
    void EnterPath();
    void UpdatePath(const PRIMITIVE_TIME &step);
    void ExitPath();
    // Tells whether the event is this class's update event.
    static bool IsUpdate(const REACTIVE_BASE_EVENT &event);
    // Returns the step of an update event.
    static const PRIMITIVE_TIME &GetStep(const REACTIVE_BASE_EVENT &event);
    // Returns the world position of the pair's node of the name; false without one.
    bool GetPairNodePosition(MATH_VECTOR_3 &position, const char *node_name) const;

    COUNTED_REF_TO_<GAME_CAMERA> Camera;
    MATH_VECTOR_3 DesiredEye;
    MATH_VECTOR_3 DesiredTarget;
    REAL32 DesiredEyeHeight;
    REAL32 DesiredTargetHeight;
    COUNTED_LINK_TO_<VIRTUAL_POSITIONABLE> JudokaPair;
    COUNTED_LINK_TO_<GAME_JUDOKA_PAIR_MOTION_BLENDER> MotionBlender;
    COUNTED_LINK_TO_<VIRTUAL_POSITIONABLE> Referee;
    GEOMETRIC_RECTANGLE Area;
    COUNTED_LINK_TO_<GAME_COMBAT> Combat;
    PRIMITIVE_TIME PathTime;
    SPATIAL_PERSPECTIVE_CAMERA_INFO CameraPath;
    INT32 PathKeyIndex;
    REAL32 PathKeyFraction;
    UINT8 ItHasFinishedPath;
    UINT8 ItIsInSaluteMode;
    REAL32 SavedYAngle;
    MATH_VECTOR_3 SavedPosition;
    MATH_VECTOR_3 SavedTarget;
    COUNTED_REF_TO_<GAME_CAMERA_INTEREST> InterestTable[3];
};
