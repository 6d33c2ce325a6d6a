#pragma once

#include "COMMON/EXECUTION/game_combat_screen.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_array_of_.h"

// The scrolling button strip of the mini-games and the advisory bars: a list of prompts
// (elements) moving towards a marker at the cue's scroll speed. The HUD moves the elements and
// sets their window flags; the match drives the cue through its handle.
class GAME_ROLLING_VISUAL_CUE : public GAME_COMBAT_SCREEN::ROLLING_CUE
{
public:
    // Seconds added to the duration of every prompt of the rolling duel.
    static REAL32 AnticipationDelay;
    // Scroll speed of the advisory bars' cues during a bout.
    static REAL32 GameSpeed;
    // Scroll speed of the mini-games' cues.
    static REAL32 MiniGameSpeed;

    // No element, speed 0, display setting 0.
    GAME_ROLLING_VISUAL_CUE();

    // Returns the number of elements.
    INT32 GetElementCount() const override { return Elements.GetItemCount(); }
    // Returns the element of the index (0 is the first, nearest the marker).
    ELEMENT &GetElement(INT32 index) { return Elements[index]; }
    // Returns the first element, null when the cue is empty.
    ELEMENT *GetFirstElement() override { return Elements.IsEmpty() ? nullptr : &Elements[0]; }
    // Appends a prompt of the duration, delay and code; the generator state goes with it.
    void AddElement(REAL32 duration, REAL32 delay, INT32 code, INT32 generator_state) override;
    // Removes the first element, if any.
    void RemoveFirstElement() override;
    // Tells whether the first element has reached the end of the strip.
    bool IsNextElementClose() const override { return !Elements.IsEmpty() && Elements[0].ItIsClose; }
    // Leaves the first element shown as a ghost for the duration.
    void AddGhostForFirstElement(REAL32 duration) override;
    // Shows an explosion at the first element.
    void ExplodeFirstElement() override { ++ExplosionCount; }
    // Returns the number of explosions shown since the last reset.
    INT32 GetExplosionCount() const { return ExplosionCount; }
    // Forgets the explosions shown.
    void Reset() override { ExplosionCount = 0; }
    // Gives every element's control back to the HUD and empties the list.
    void Clear() override { Elements.SetEmpty(); }

    // Returns the scroll speed (negative scrolls the other way).
    REAL32 GetScrollSpeed() const { return ScrollSpeed; }
    // Sets the scroll speed.
    void SetScrollSpeed(REAL32 speed) override { ScrollSpeed = speed; }
    // Returns the display setting.
    INT32 GetDisplaySetting() const { return DisplaySetting; }
    // Sets the display setting.
    void SetDisplaySetting(INT32 setting) override { DisplaySetting = setting; }
    // Returns the anticipation delay shared by every cue.
    REAL32 GetAnticipationDelay() const override { return AnticipationDelay; }

    META_DECLARE_CLASS()
    // Adds the three speeds and delays as static attributes.
    static void RegisterMetaMembers(META_TYPE &type);

private:
    PRIMITIVE_PLAIN_ARRAY_OF_<ELEMENT> Elements;
    REAL32 ScrollSpeed;
    INT32 DisplaySetting;
    INT32 ExplosionCount;
};
