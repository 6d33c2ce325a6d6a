#pragma once

#include "COMMON/EXECUTION/game_combat.h"
#include "KERNEL/COMMON/COUNTED/counted_link_to_.h"
#include "KERNEL/COMMON/META/OBJECT/meta_object.h"

// The game's level, as far as the match logic reaches it: the current combat and the combat
// kind of the running sequence (2 is the lesson). The level itself (its sequences, scene and
// update) grows from this one.
class GAME_LEVEL : public META_OBJECT
{
public:
    // The combat kind while no sequence runs.
    static constexpr INT32 NO_COMBAT_KIND = -1;
    // The combat kind of a lesson sequence.
    static constexpr INT32 LESSON_COMBAT_KIND = 2;

    // No combat, no sequence.
    GAME_LEVEL();

    // Returns the current combat, null when none runs.
    GAME_COMBAT *GetCurrentCombat() const { return CurrentCombat.Get(); }
    // Links the current combat (null for none).
    void SetCurrentCombat(GAME_COMBAT *combat) { CurrentCombat = combat; }
    // Returns the combat kind of the running sequence, NO_COMBAT_KIND when none runs.
    INT32 GetSequenceCombatKind() const { return SequenceCombatKind; }
    // Sets the combat kind of the running sequence.
    void SetSequenceCombatKind(INT32 kind) { SequenceCombatKind = kind; }

    // Returns the meta type name of the running sequence, empty when none runs.
    const PRIMITIVE_NAME &GetSequenceTypeName() const { return SequenceTypeName; }
    // Sets the meta type name of the running sequence.
    void SetSequenceTypeName(const PRIMITIVE_NAME &name) { SequenceTypeName = name; }
    // The running sequence's round count and each player's rounds won, for the quick-play end.
    INT32 SequenceRoundCount = 0;
    INT32 RoundCountTable[2] = {};
    // The running career's no-bow malus, set when the closing bow is missed.
    REAL32 NoBowMalus = 0.0f;

    META_DECLARE_CLASS()

private:
    COUNTED_LINK_TO_<GAME_COMBAT> CurrentCombat;
    INT32 SequenceCombatKind;
    PRIMITIVE_NAME SequenceTypeName;
};
