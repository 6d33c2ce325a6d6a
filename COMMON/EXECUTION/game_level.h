#pragma once

#include "COMMON/EXECUTION/game_combat.h"
#include "COMMON/EXECUTION/game_mode_services.h"
#include "KERNEL/COMMON/COUNTED/counted_link_to_.h"
#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "WORLD/COMMON/VIRTUAL/virtual_level.h"

class GAME_COMBAT_SEQUENCE;

// The game's level: the world the application runs, holding the running game mode, which it
// starts, updates every step and stops. Without a mode the world stands still.
class GAME_LEVEL : public VIRTUAL_LEVEL
{
public:
    // The combat kind while no sequence runs.
    static constexpr INT32 NO_COMBAT_KIND = -1;
    // The combat kind of a lesson sequence.
    static constexpr INT32 LESSON_COMBAT_KIND = 2;

    // No combat, no sequence; the graphic and solid worlds and the camera are made when asked.
    explicit GAME_LEVEL(bool it_initializes = false);
    // Releases the running sequence.
    ~GAME_LEVEL() override;

    // Shows the services' loading screen with the mode's dojo name, makes the mode the running
    // sequence, hands it the services' HUD and the services, starts it in this level and ends the
    // loading screen. Without services the mode starts with the screen it was handed; a mode
    // without either is refused with an error.
    void StartSequence(GAME_COMBAT_SEQUENCE *sequence);
    // Empties the audio system's sounds, ends the running sequence in this level, releases it
    // and drops the pools' unused entries; nothing without a sequence.
    void StopSequence();
    // Links the application's services the level hands its game modes (null for none); they
    // outlive the level.
    void SetServices(GAME_MODE_SERVICES *services) { Services = services; }
    // Returns the services, null when none are linked.
    GAME_MODE_SERVICES *GetServices() const { return Services; }
    // With a running sequence, the level's update, then the sequence's with the menu sequence;
    // nothing at all without one.
    void Update(REAL32 step) override;
    // Returns the running sequence, null when none runs.
    GAME_COMBAT_SEQUENCE *GetRunningSequence() const { return RunningSequence.Get(); }
    // Tells whether the running sequence has a second human player; false without one.
    bool IsTwoPlayerMode() const;
    // Returns the running sequence's AI level counted from 1; 0 without one.
    INT32 GetAIStrength() const;
    // Links the application's menu sequence (null for none).
    void SetMenuSequence(GAME_MODE_SERVICES::MENU_SEQUENCE *menu_sequence);
    // Returns the menu sequence, null when none.
    GAME_MODE_SERVICES::MENU_SEQUENCE *GetMenuSequence() const { return MenuSequence.Get(); }

    // Returns the current combat: the running sequence's, else the one linked; null when none.
    GAME_COMBAT *GetCurrentCombat() const;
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
    // Adds the script method GetAIStrength.
    static void RegisterMetaMembers(META_TYPE &type);

private:
    GAME_MODE_SERVICES *Services = nullptr;
    COUNTED_LINK_TO_<GAME_MODE_SERVICES::MENU_SEQUENCE> MenuSequence;
    COUNTED_REF_TO_<GAME_COMBAT_SEQUENCE> RunningSequence;
    COUNTED_LINK_TO_<GAME_COMBAT> CurrentCombat;
    INT32 SequenceCombatKind;
    PRIMITIVE_NAME SequenceTypeName;
};
