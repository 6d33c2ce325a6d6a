#pragma once

#include "COMMON/EXECUTION/game_mode_services.h"
#include "COMMON/PRESENTATION/game_audience_crowd.h"
#include "KERNEL/COMMON/MATH/math_vector_3.h"
#include "MEDIA/COMMON/AUDIO/SOUND/audio_sound.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_dynamic_object.h"

#include <string>
#include <vector>

class GAME_AUDIENCE_TIME_CONSTANT_EVALUATOR;

// The audience of a dojo: the crowd animated on its stands, its idle sound and the camera
// flashes among the spectators, all following an excitement level (0 to 2) that the bout asks
// to move towards a target over a time. Made, set up, loaded and driven by the bout's observer.
class GAME_AUDIENCE_MANAGER : public GAME_MODE_SERVICES::AUDIENCE
{
public:
    // The seconds a flash stays visible.
    static constexpr REAL32 FLASH_ON_SECONDS = 0.05f;
    // The seconds the idle sound takes to die away once the audience goes.
    static constexpr REAL32 IDLE_FADE_SECONDS = 5.0f;

    // Every volume 0, the animations 0, 0.5 and 1, the flash rates 0.1, 3 and 10 a second,
    // excitement, target and rate 0, transition time 0.
    GAME_AUDIENCE_MANAGER();
    // Fades the idle sound out over 5 seconds (it stops at silence), the audio system updating
    // it until then, takes the flash out of the static world and lets go of the crowd and its
    // clock.
    ~GAME_AUDIENCE_MANAGER() override;

    // Only in a current graphic world with zones: transition time 1000 ms, target, rate and
    // level 0, a new clock, and the crowd built from the stands' meshes.
    void SetUp(const STAND_REGION_ARRAY &stand_regions) override;
    // For a dojo kind that is not empty: starts "audience_idle" at volume 0 and, when the file
    // "<kind>_flash.txt" and the dynamic object "flash_<kind>_entity" exist, reads the flash
    // positions and puts the flash, hidden, in the current static world; otherwise no flashes.
    void Load(const PRIMITIVE_TEXT &dojo_kind) override;
    // Asks the excitement to move to the level (kept within 0 to 2), one level per transition
    // time.
    void SetExcitement(INT32 level, const PRIMITIVE_TIME &transition_time) override;
    // Moves the excitement on, starts "audience_idle" again when another sound took its
    // channel, sets the idle volume and the crowd's animation value from the excitement, runs
    // the flashes and moves the crowd's clock on.
    void Update(const PRIMITIVE_TIME &step) override;

    // Sets the idle-sound volume of the excitement level; a level outside 0 to 2 is refused
    // with the check reported.
    void SetCrowdVolume(INT32 level, REAL32 volume) override;
    // Returns the idle-sound volume of the excitement level; 0, with the check reported,
    // outside 0 to 2.
    REAL32 GetCrowdVolume(INT32 level) const;
    // Returns the level the excitement was last asked to move to.
    INT32 GetTargetExcitement() const { return TargetExcitement; }
    // Returns the time of one level's move, in milliseconds.
    REAL32 GetTransitionTime() const { return TransitionTime; }
    // Returns the current level, and its direction (-1, 0 or +1).
    REAL32 GetExcitement() const { return Excitement; }
    REAL32 GetExcitementRate() const { return ExcitementRate; }
    // Returns the playing idle sound, null when none.
    AUDIO_SOUND *GetIdleSound() const { return IdleSound.Get(); }
    // Returns the flash, null when the dojo has none, and where it can go off.
    GRAPHIC_DYNAMIC_OBJECT *GetFlashEntity() const { return FlashEntity.Get(); }
    const std::vector<MATH_VECTOR_3> &GetFlashPositions() const { return FlashPositions; }
    // Returns the seconds left until the next flash, and of the visible one.
    REAL32 GetNextFlashTime() const { return NextFlashTime; }
    REAL32 GetFlashOnTime() const { return FlashOnTime; }
    // Returns the crowd, and its clock (null before the set-up).
    GAME_AUDIENCE_CROWD &GetCrowd() { return *Crowd; }
    GAME_AUDIENCE_TIME_CONSTANT_EVALUATOR *GetTime() const { return Time.Get(); }

    // The flash file of the dojo kind, "<kind>_flash.txt", and its flash, the dynamic object
    // "flash_<kind>_entity".
    static std::string GetFlashFileName(const std::string &dojo_kind) { return dojo_kind + "_flash.txt"; }
    static std::string GetFlashEntityName(const std::string &dojo_kind)
    {
        return "flash_" + dojo_kind + "_entity";
    }

    // Reads the points of a flash file: one "x,y,z" of three reals per line. A line that is not
    // three reals is reported with its number and skipped; blank lines are skipped.
    static std::vector<MATH_VECTOR_3> ReadFlashPositions(const char *text, const char *file_name);

    META_DECLARE_CLASS()

private:
    // Moves the excitement by the step towards the target, stopping at it.
    void MoveExcitement(REAL32 second_count);
    // Interpolates the three values of the levels at the current excitement.
    REAL32 Interpolate(const REAL32 (&values)[EXCITEMENT_LEVEL_COUNT]) const;
    // Hides the flash once its time is over, and sets the next one off at a random position
    // turned towards the camera.
    void UpdateFlashes(REAL32 second_count);

    REAL32 CrowdVolumes[EXCITEMENT_LEVEL_COUNT];
    REAL32 CrowdAnimations[EXCITEMENT_LEVEL_COUNT];
    REAL32 FlashRates[EXCITEMENT_LEVEL_COUNT];
    INT32 TargetExcitement;
    REAL32 TransitionTime;
    REAL32 ExcitementRate;
    REAL32 Excitement;
    AUDIO_SOUND_REF IdleSound;
    GRAPHIC_DYNAMIC_OBJECT_REF FlashEntity;
    std::vector<MATH_VECTOR_3> FlashPositions;
    REAL32 FlashOnTime;
    REAL32 NextFlashTime;
    COUNTED_REF_TO_<GAME_AUDIENCE_CROWD> Crowd;
    COUNTED_REF_TO_<GAME_AUDIENCE_TIME_CONSTANT_EVALUATOR> Time;
};
