#pragma once

#include "COMMON/EXECUTION/game_combat_screen.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_array_of_.h"

// The scrolling button strip of the mini-games and the advisory bars: a list of prompts
// (elements) moving towards a marker at the cue's scroll speed. Each element waits for its window
// to open and then for its arrival at the marker, the best moment to press, where it stops; the
// HUD steps the elements every frame, the match drives the cue through its handle.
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
    // Appends a prompt of the duration, delay and code after the last one: its window opens the
    // delay after the last one's end and it arrives the duration later, less the anticipation
    // delay; it accepts a press. The generator state goes with it.
    void AddElement(REAL32 duration, REAL32 delay, INT32 code, INT32 generator_state) override;
    // Moves every element on by the step: an element's window opens when its opening time runs
    // out and it stops at its arrival; an answered element that has arrived leaves once the next
    // window is close.
    void Update(REAL32 step);
    // Removes the first element, if any.
    void RemoveFirstElement() override;
    // Tells whether the second element's window opens within CLOSE_TIME of the first element's
    // arrival, while the first has arrived answered or, forced, whatever its state.
    bool IsNextElementClose(bool it_is_forced) const override;
    // Leaves the first element shown as a ghost for the duration: answered, it stops where it is.
    void AddGhostForFirstElement(REAL32 duration) override;
    // Shows an explosion at the first element.
    void ExplodeFirstElement() override { ++ExplosionCount; }
    // Returns the number of explosions shown since the last reset.
    INT32 GetExplosionCount() const { return ExplosionCount; }
    // Forgets the explosions shown.
    void Reset() override { ExplosionCount = 0; }
    // Gives every element's control back to the HUD and empties the list; the next element is
    // the first in the queue.
    void Clear() override
    {
        Elements.SetEmpty();
        NextElementTime = 0.0f;
    }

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
    // Seconds from now to the end of the last queued element, after which the next one queues.
    REAL32 NextElementTime;
    REAL32 ScrollSpeed;
    INT32 DisplaySetting;
    INT32 ExplosionCount;
};
