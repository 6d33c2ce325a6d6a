#pragma once

#include "COMMON/EXECUTION/game_character.h"
#include "COMMON/EXECUTION/game_referee_blender.h"
#include "COMMON/EXECUTION/game_smoothed_value_of_.h"
#include "KERNEL/COMMON/MATH/math_cylindrical_position.h"
#include "KERNEL/COMMON/REACTIVE/reactive_base_event.h"

class GAME_HUD_VIEW;

// The animated referee of a bout: a character whose chart walks him and plays his gestures
// (bow, scores, penalties, equality, victory) through a top blender that fades between his
// locomotion and his gestures. Each step he follows a target around a look-at point; his
// forward axis is X.
class GAME_REFEREE : public GAME_CHARACTER
{
public:
    // The referee's update event: the step.
    class UPDATE_EVENT : public REACTIVE_BASE_EVENT
    {
    public:
        PRIMITIVE_TIME Step;

        // The step.
        explicit UPDATE_EVENT(const PRIMITIVE_TIME &step) : Step(step) {}

        REACTIVE_DECLARE_EVENT_CLASS("GAME_REFEREE::UPDATE_EVENT")
    };

    // The referee's archive, and the name the flattened copy adds to its base.
    static constexpr const char *ARCHIVE_NAME = "judoka_referee.pak";
    static constexpr const char *ARCHIVE_BASE_NAME = "judoka_referee";
    // The unit of the referee's fades: one frame, 0.04 s.
    static constexpr REAL32 FADE_UNIT = 0.04f;
    // The speed at which his position follows its target, in units a second.
    static constexpr REAL32 FOLLOW_SPEED = 1.5f;
    // The turn speed of his rotation over the step, in radians a second per second of step.
    static constexpr REAL32 TURN_SPEED_FACTOR = 500.0f;

    // The locomotion weights the follow step writes.
    REAL32 StrafeLeftWeight;
    REAL32 StrafeRightWeight;
    REAL32 WalkForwardWeight;
    REAL32 WalkBackwardWeight;
    COUNTED_REF_TO_<GAME_REFEREE_BLENDER> Blender;
    MATH_VECTOR_3 HomePosition;
    // His orbit pose around what he looks at, moving towards its target.
    GAME_SMOOTHED_VALUE_OF_<MATH_CYLINDRICAL_POSITION> HomePose;
    // His rotation, turning towards its target.
    GAME_SMOOTHED_VALUE_OF_<MATH_ROTATION> Rotation;
    PRIMITIVE_TIME GestureTimer;
    // The player a gesture concerns: 1 selects the left variant, any other value the right.
    INT32 GestureSide;
    // Set by the match while it shows a result: score gestures hold while it is set.
    bool ItShowsResult;

    // The fields set, nothing loaded, no chart state (for the reflection system).
    GAME_REFEREE();
    // The fields set; mounts the referee archive, takes the name, loads the model, makes the
    // blender on its fields, unmounts the archive, then enters DEFAULT, which goes to WALKING.
    explicit GAME_REFEREE(const PRIMITIVE_NAME &entity_name);
    // Finalizes the chart while the referee's states still answer.
    ~GAME_REFEREE() override;

    // Mounts "judoka_referee_flattened.pak" when it exists, else "judoka_referee.pak" when it
    // exists, first among the enabled archives, and records which.
    void MountRefereeArchive();
    // Unmounts the archive recorded by MountRefereeArchive.
    void UnmountRefereeArchive();

    // Goes to WALKING.
    void Walk();
    // Goes to BOW.
    void Bow();
    // Announce a score for the player: the gesture side, the HUD's referee message, the sound,
    // then the score state.
    void GiveIppon(INT32 player);
    void GiveWazaAri(INT32 player);
    void GiveYuko(INT32 player);
    void GiveKoka(INT32 player);
    // -1 goes to EQUALITY, 0 to VICTORY_RIGHT, 1 to VICTORY_LEFT; other values change nothing.
    void ShowWinner(INT32 winner);
    // Sets the gesture side; code 0 goes to NON_SALUTE, 1 to NON_COMBATIVITY, 2 and 3 to
    // OUTSIDE_CONTEST_AREA; other codes change nothing.
    void ShowPenalty(INT32 code, INT32 player);
    // Puts him at the position facing the point, rests his orbit pose and rotation there, and
    // gives the top blender's locomotion channel influence 1 and the gesture channel 0 at once.
    void PlaceAt(const MATH_VECTOR_3 &position, const MATH_VECTOR_3 &look_at_point);
    // The follow step: nothing while his model is hidden; else his update and his chart's
    // update event, his orbit pose towards the target around the look-at point at 1.5 units a
    // second, one locomotion weight chosen, his rotation turned towards the point at 500 x step
    // radians a second, the blender advanced and evaluated, and his pose written.
    void Follow(const PRIMITIVE_TIME &step, const MATH_VECTOR_3 &target_point,
                const MATH_VECTOR_3 &look_at_point);
    // Returns the orbit pose of the point around the centre.
    static MATH_CYLINDRICAL_POSITION GetOrbitPose(const MATH_VECTOR_3 &centre, const MATH_VECTOR_3 &point);
    // Returns the rotation about Y that turns his X axis from the position towards the point,
    // horizontally; the identity when they share x and z.
    static MATH_ROTATION GetFacingRotation(const MATH_VECTOR_3 &position, const MATH_VECTOR_3 &point);

    // Plays the sound of the name through the audio system.
    virtual void PlaySound(const PRIMITIVE_NAME &name);
    // Links the HUD his words are shown on (null for none).
    void SetHudView(GAME_HUD_VIEW *hud_view) { HudView = hud_view; }

    // The states; each answers "GAME_REFEREE::" and its name, and DEFAULT as parent (DEFAULT
    // answers Top).
    virtual REACTIVE_STATE DEFAULT_STATE(REACTIVE_BASE_EVENT &event);
    virtual REACTIVE_STATE STANDING_STATE(REACTIVE_BASE_EVENT &event);
    virtual REACTIVE_STATE WALKING_STATE(REACTIVE_BASE_EVENT &event);
    virtual REACTIVE_STATE BOW_STATE(REACTIVE_BASE_EVENT &event);
    virtual REACTIVE_STATE OUTSIDE_CONTEST_AREA_STATE(REACTIVE_BASE_EVENT &event);
    virtual REACTIVE_STATE IPPON_STATE(REACTIVE_BASE_EVENT &event);
    virtual REACTIVE_STATE WAZA_ARI_STATE(REACTIVE_BASE_EVENT &event);
    virtual REACTIVE_STATE YUKO_STATE(REACTIVE_BASE_EVENT &event);
    virtual REACTIVE_STATE KOKA_STATE(REACTIVE_BASE_EVENT &event);
    virtual REACTIVE_STATE NON_COMBATIVITY_STATE(REACTIVE_BASE_EVENT &event);
    virtual REACTIVE_STATE NON_SALUTE_STATE(REACTIVE_BASE_EVENT &event);
    virtual REACTIVE_STATE INSIDE_DANGER_ZONE_STATE(REACTIVE_BASE_EVENT &event);
    virtual REACTIVE_STATE PENALTY_LEFT_STATE(REACTIVE_BASE_EVENT &event);
    virtual REACTIVE_STATE PENALTY_RIGHT_STATE(REACTIVE_BASE_EVENT &event);
    virtual REACTIVE_STATE EQUALITY_STATE(REACTIVE_BASE_EVENT &event);
    virtual REACTIVE_STATE VICTORY_LEFT_STATE(REACTIVE_BASE_EVENT &event);
    virtual REACTIVE_STATE VICTORY_RIGHT_STATE(REACTIVE_BASE_EVENT &event);

    META_DECLARE_CLASS()

private:
    // How a gesture ends.
    enum GESTURE_END
    {
        // Once the gesture timer is at most 2.
        TIMED_END,
        // Once ItShowsResult is clear.
        RESULT_END,
        // The same, restarting the dominant channel first.
        KOKA_RESULT_END
    };

    // Answers a gesture state's commands: its name and parent; on entry the gesture of the entry
    // of its side (left for side 1) with the timer; the update by its end; on exit the
    // locomotion back at once.
    REACTIVE_STATE AnswerGesture(REACTIVE_BASE_EVENT &event, const char *name, INT32 left_entry,
                                 INT32 right_entry, REAL32 timer, GESTURE_END end);
    // Fades the top blender to the gestures at once and plays the gesture entry from its start.
    void StartGesture(INT32 entry);
    // Sets the HUD's referee message to the translation of the label, plays the sound and goes
    // to the state.
    void AnnounceScore(INT32 player, const char *label, const char *sound, REACTIVE_STATE state);
    // Sets the five locomotion influences at once, standing to the value given, the others to 0.
    void SetLocomotionAtOnce(REAL32 standing_influence);
    // Chooses the locomotion weight of the follow step from the evaluated and target poses and
    // the current position.
    void ChooseLocomotionWeights(const MATH_CYLINDRICAL_POSITION &evaluated_pose,
                                 const MATH_CYLINDRICAL_POSITION &target_pose, const MATH_VECTOR_3 &position);
    // Advances the blender by the step and evaluates it when one of its channels drives fields.
    void UpdateBlender(const PRIMITIVE_TIME &step);
    // Tells whether the model has a graphic object with a transform root node.
    bool HasModel() const;
    // Tells whether that graphic object is visible.
    bool IsModelVisible() const;

    PRIMITIVE_TEXT MountedArchivePath;
    GAME_HUD_VIEW *HudView = nullptr;
};
