#pragma once

#include "KERNEL/COMMON/META/OBJECT/meta_object.h"

// The tactical events of a bout, one row of 23 flags per player, that the match, the referee,
// the controllers and the HUD raise and the presentation reads to choose its advice. Each
// event has a fixed default, false for events 0 to 21 and true for event 22 (the default
// message); an event has occurred for a player when the player's flag differs from it.
class GAME_TACTICAL_ADVISOR_SYSTEM : public META_OBJECT
{
public:
    // The number of tactical events.
    static constexpr INT32 EVENT_COUNT = 23;
    // The number of players, one row each.
    static constexpr INT32 PLAYER_COUNT = 2;
    // The event raised at a player's third penalty.
    static constexpr INT32 THIRD_SHIDO_EVENT = 2;

    // Both rows at the defaults.
    GAME_TACTICAL_ADVISOR_SYSTEM();

    // Returns the singleton, creating it with both rows at the defaults on first use.
    static GAME_TACTICAL_ADVISOR_SYSTEM &GetInstance();
    // Releases the singleton; the next GetInstance makes a new one.
    static void RemoveInstance();

    // Returns the event's default flag; false, with the check reported, outside 0 to 22.
    static bool GetEventDefault(INT32 event_index);

    // Sets the player's flag of the event to the opposite of the event's default. An event
    // outside 0 to 22 or a player outside 0 and 1 is refused with the check reported.
    void SetEventOccurred(INT32 event_index, INT32 player_index);
    // Puts the player's flag of the event back to the event's default, refused as above.
    void ClearEventOccurred(INT32 event_index, INT32 player_index);
    // Tells whether the player's flag of the event differs from its default; false, with the
    // check reported, outside the rows.
    bool HasEventOccurred(INT32 event_index, INT32 player_index) const;
    // Returns the player's flag of the event; false, with the check reported, outside the rows.
    bool GetEventFlag(INT32 event_index, INT32 player_index) const;
    // Puts both rows back to the defaults.
    void Reset();

    META_DECLARE_CLASS()

private:
    // Tells whether the event and the player address a flag, reporting the check when not.
    static bool IsValidFlag(INT32 event_index, INT32 player_index);

    bool EventFlagTable[PLAYER_COUNT][EVENT_COUNT];
};
