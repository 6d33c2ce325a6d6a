#pragma once

#include "KERNEL/COMMON/META/OBJECT/meta_object.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_array_of_.h"

// The scrolling button strip of the mini-games: a list of prompts (elements) moving towards a
// marker at the cue's scroll speed. Each element waits for its window to open and then for its
// arrival at the marker, the best moment to press, where it stops; the HUD steps the elements
// every frame, the mini-games read the first element, answer it, add and remove elements.
class GAME_ROLLING_VISUAL_CUE : public META_OBJECT
{
public:
    // Flag bit of an element inside its active window.
    static constexpr UINT32 ACTIVE_WINDOW_BIT = 1;
    // Flag bit of an element that still accepts a press.
    static constexpr UINT32 ACCEPTS_PRESS_BIT = 3;
    // Flag bit of an element that has reached the marker and stopped there.
    static constexpr UINT32 ARRIVED_BIT = 4;
    // Flag bit of an element whose press was given.
    static constexpr UINT32 GHOST_BIT = 6;
    // An answered element that has arrived leaves once the next window opens within this many
    // seconds.
    static constexpr REAL32 CLOSE_TIME = 0.2f;

    // One prompt on the strip.
    struct ELEMENT
    {
        UINT32 Flags;
        // Seconds left until the element arrives at the marker, the best moment of its window; 0
        // once it has arrived.
        REAL32 BestTime;
        // Seconds left until its window opens; 0 once it is open.
        REAL32 OpeningTime;
        REAL32 Duration;
        REAL32 Delay;
        INT32 Code;
        INT32 GeneratorState;
        // Seconds the answered element stays shown as a ghost, 0 before it is answered.
        REAL32 GhostDuration;
        // Set once the prompt was answered; HasFlag(ACTIVE_WINDOW_BIT) keeps its meaning.
        bool ItIsAnswered;

        // Tells whether the flag bit is set.
        bool HasFlag(UINT32 bit) const { return (Flags & (1u << bit)) != 0; }
        // Sets or clears the flag bit.
        void SetFlag(UINT32 bit, bool it_is_set)
        {
            Flags = it_is_set ? Flags | (1u << bit) : Flags & ~(1u << bit);
        }
    };

    // Seconds added to the duration of every prompt of the rolling duel.
    static REAL32 AnticipationDelay;
    // Scroll speed of the advisory bars' cues during a bout.
    static REAL32 GameSpeed;
    // Scroll speed of the mini-games' cues.
    static REAL32 MiniGameSpeed;

    // No element, speed 0, display setting 0.
    GAME_ROLLING_VISUAL_CUE();

    // Returns the expected button of a code: 1, 3 and 2 for the codes 4, 5 and 6, else the code.
    static INT32 GetExpectedCode(INT32 code);

    // Returns the number of elements.
    INT32 GetElementCount() const { return Elements.GetItemCount(); }
    // Returns the element of the index (0 is the first, nearest the marker).
    ELEMENT &GetElement(INT32 index) { return Elements[index]; }
    // Returns the first element, null when the cue is empty.
    ELEMENT *GetFirstElement() { return Elements.IsEmpty() ? nullptr : &Elements[0]; }
    // Appends a prompt of the duration, delay and code after the last one: its window opens the
    // delay after the last one's end and it arrives the duration later, less the anticipation
    // delay; it accepts a press. The generator state goes with it.
    void AddElement(REAL32 duration, REAL32 delay, INT32 code, INT32 generator_state);
    // Moves every element on by the step: an element's window opens when its opening time runs
    // out and it stops at its arrival; an answered element that has arrived leaves once the next
    // window is close.
    void Update(REAL32 step);
    // Removes the first element, if any.
    void RemoveFirstElement();
    // Tells whether the second element's window opens within CLOSE_TIME of the first element's
    // arrival, while the first has arrived answered or, forced, whatever its state.
    bool IsNextElementClose(bool it_is_forced) const;
    // Leaves the first element shown as a ghost for the duration: answered, it stops where it is.
    void AddGhostForFirstElement(REAL32 duration);
    // Shows an explosion at the first element.
    void ExplodeFirstElement() { ++ExplosionCount; }
    // Returns the number of explosions shown since the last reset.
    INT32 GetExplosionCount() const { return ExplosionCount; }
    // Forgets the explosions shown.
    void Reset() { ExplosionCount = 0; }
    // Gives every element's control back to the HUD and empties the list; the next element is
    // the first in the queue.
    void Clear()
    {
        Elements.SetEmpty();
        NextElementTime = 0.0f;
    }

    // Returns the scroll speed (negative scrolls the other way).
    REAL32 GetScrollSpeed() const { return ScrollSpeed; }
    // Sets the scroll speed.
    void SetScrollSpeed(REAL32 speed) { ScrollSpeed = speed; }
    // Returns the display setting.
    INT32 GetDisplaySetting() const { return DisplaySetting; }
    // Sets the display setting.
    void SetDisplaySetting(INT32 setting) { DisplaySetting = setting; }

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
