#pragma once

#include "COMMON/EXECUTION/game_joypad.h"
#include "COMMON/EXECUTION/game_judoka_controller.h"
#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"

// The controller of a human player: each step its pad writes the player's inputs into the
// combat parameter table; the per-bout reset clears the pad's press counts.
class GAME_PLAYER_JUDOKA_CONTROLLER : public GAME_JUDOKA_CONTROLLER
{
public:
    // No pad: the reflection's instance.
    GAME_PLAYER_JUDOKA_CONTROLLER();
    // Takes the pad; the judoka index stays -1 until the creator sets it.
    explicit GAME_PLAYER_JUDOKA_CONTROLLER(GAME_JOYPAD *joypad);
    // Releases the pad.
    ~GAME_PLAYER_JUDOKA_CONTROLLER() override;

    // Lets the pad write the player's inputs; nothing without a pad.
    void WriteParameters(GAME_COMBAT_PARAMETER_TABLE &table, const PRIMITIVE_TIME &step) override;
    // Sets the pad's press counts to 0.
    void Reset() override;

    // Returns the pad, null when none.
    GAME_JOYPAD *GetJoypad() const { return Joypad.Get(); }

    META_DECLARE_CLASS()

private:
    COUNTED_REF_TO_<GAME_JOYPAD> Joypad;
};
