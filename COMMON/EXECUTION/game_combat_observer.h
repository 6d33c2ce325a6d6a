#pragma once

#include "COMMON/EXECUTION/game_combat.h"
#include "COMMON/EXECUTION/game_mode_services.h"
#include "KERNEL/COMMON/COUNTED/counted_link_to_.h"
#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"

// Turns the course of a bout into reactions of the dojo's audience: a podium scene excites it,
// the opening camera flight stirs it, and each new kind of pair state that the fighters reach
// near the end of its motion gives its own reaction. The audience is made for the dojo and
// updated at every step.
class GAME_COMBAT_OBSERVER : public META_OBJECT
{
public:
    // Initialize; no match.
    GAME_COMBAT_OBSERVER();

    // Empties the dojo name, drops the audience and forgets the last pair-state type (0).
    void Initialize();
    // Keeps the name in lower case (letters A to Z), makes a new audience of the services, sets it
    // up on the stands' regions and loads it for the name as given, then sets its volumes by that
    // exact name:
    // "traditional" and "outdoor" 0.8, 0.8, 0.8; "championship" 0.2, 0.4, 0.6; "stadium" 0.2, 0.5, 0.8;
    // "world_championship" 0.2, 0.6, 1.0; any other name leaves the audience's own.
    void SetDojo(GAME_MODE_SERVICES &services, const PRIMITIVE_TEXT &dojo_name,
                 const GAME_MODE_SERVICES::AUDIENCE::STAND_REGION_ARRAY &stand_regions = {});
    // Links the observed match (null for none).
    void SetCombat(GAME_COMBAT *combat) { Combat = combat; }
    // Gives the audience its reaction to the match (a podium scene: level 2 for 0.5 s; the
    // camera flight: level 1 for 0.5 s; else a new pair-state type once the motion is past
    // 90 %: by type), then updates the audience with the step.
    void Update(const PRIMITIVE_TIME &step);

    // Returns the dojo name, in lower case.
    const PRIMITIVE_TEXT &GetDojoName() const { return DojoName; }
    // Returns the audience, null before SetDojo.
    GAME_MODE_SERVICES::AUDIENCE *GetAudience() const { return Audience.Get(); }
    // Returns the last pair-state type that gave a reaction.
    INT32 GetLastStateType() const { return LastStateType; }
    // Returns the observed match, null when unset or gone.
    GAME_COMBAT *GetCombat() const { return Combat.Get(); }

    META_DECLARE_CLASS()

protected:
    // Returns a new audience of the services for SetDojo.
    virtual GAME_MODE_SERVICES::AUDIENCE *CreateAudience(GAME_MODE_SERVICES &services);

private:
    // Asks the audience, when there is one, for the reaction level over the seconds.
    void React(INT32 level, REAL32 second_count);
    // Reacts to a pair-state type the match has reached that differs from the last one, once
    // the motion time is above 90 %.
    void ObservePairState(const GAME_COMBAT &combat);

    COUNTED_REF_TO_<GAME_MODE_SERVICES::AUDIENCE> Audience;
    INT32 LastStateType;
    COUNTED_LINK_TO_<GAME_COMBAT> Combat;
    PRIMITIVE_TEXT DojoName;
};
