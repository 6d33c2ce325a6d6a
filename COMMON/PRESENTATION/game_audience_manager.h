#pragma once

#include "COMMON/EXECUTION/game_combat_screen.h"

// The audience of a dojo, as far as the bout reaches it: set up, loaded for a dojo kind, its
// idle-sound volume at each of the three excitement levels, the excitement level it is asked to
// move to over a time, and its step; the bout drives it through its handle. The crowd, its sound
// and its flashes grow from this one.
class GAME_AUDIENCE_MANAGER : public GAME_COMBAT_SCREEN::AUDIENCE
{
public:
    // Every volume 0, target level 0, transition time 0.
    GAME_AUDIENCE_MANAGER();

    // Prepares the audience in the current dojo; nothing to prepare in this build.
    void SetUp() override;
    // Loads the audience of the dojo kind; nothing to load in this build.
    void Load(const PRIMITIVE_TEXT &dojo_kind) override;
    // Asks the excitement to move to the level (0 to 2), one level per transition time.
    void SetExcitement(INT32 level, const PRIMITIVE_TIME &transition_time) override;
    // Moves the audience on by the step; nothing moves in this build.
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

    META_DECLARE_CLASS()

private:
    REAL32 CrowdVolumes[EXCITEMENT_LEVEL_COUNT];
    INT32 TargetExcitement;
    REAL32 TransitionTime;
};
