#pragma once

#include "COMMON/INFORMATION/COMBAT/PARAMETER/game_combat_parameter_table.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_time.h"
#include "KERNEL/COMMON/REACTIVE/reactive_state_chart.h"

// What drives one fighter: each step the match updates it, then lets it write its fighter's
// inputs into the combat parameter table; the base does nothing.
class GAME_JUDOKA_CONTROLLER : public REACTIVE_STATE_CHART
{
public:
    // Judoka index -1.
    GAME_JUDOKA_CONTROLLER();

    // The per-step operation: nothing here.
    virtual void Update(const PRIMITIVE_TIME &step) {}
    // Writes the fighter's inputs into the table: nothing here.
    virtual void WriteParameters(GAME_COMBAT_PARAMETER_TABLE &table, const PRIMITIVE_TIME &step) {}
    // The per-bout reset: nothing here.
    virtual void Reset() {}

    // Returns the judoka index: 0 player one, 1 player two, -1 unset.
    INT32 GetPlayerIndex() const { return PlayerIndex; }
    // Sets the judoka index.
    void SetPlayerIndex(INT32 player_index) { PlayerIndex = player_index; }

    META_DECLARE_CLASS()

private:
    INT32 PlayerIndex;
};
