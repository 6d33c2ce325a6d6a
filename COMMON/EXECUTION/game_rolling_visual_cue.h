#pragma once

#include "KERNEL/COMMON/META/OBJECT/meta_object.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_array_of_.h"

// The scrolling button strip of the mini-games: a list of prompts (elements) moving towards a
// marker at the cue's scroll speed. The HUD moves the elements and sets their window flags;
// the mini-games read the first element, answer it, add and remove elements.
class GAME_ROLLING_VISUAL_CUE : public META_OBJECT
{
public:
    // Flag bit of an element inside its active window.
    static constexpr UINT32 ACTIVE_WINDOW_BIT = 1;
    // Flag bit of an element that still accepts a press.
    static constexpr UINT32 ACCEPTS_PRESS_BIT = 3;

    // One prompt on the strip.
    struct ELEMENT
    {
        UINT32 Flags;
        // Seconds from the best moment of the window to now.
        REAL32 BestTime;
        REAL32 Duration;
        REAL32 Delay;
        INT32 Code;
        INT32 GeneratorState;
        // Seconds the answered element stays shown as a ghost, 0 before it is answered.
        REAL32 GhostDuration;
        // Set once the prompt was answered; HasFlag(ACTIVE_WINDOW_BIT) keeps its meaning.
        bool ItIsAnswered;
        // Set by the HUD once the element reaches the end of the strip.
        bool ItIsClose;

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
    // Appends a prompt of the duration, delay and code; the generator state goes with it.
    void AddElement(REAL32 duration, REAL32 delay, INT32 code, INT32 generator_state);
    // Removes the first element, if any.
    void RemoveFirstElement();
    // Tells whether the first element has reached the end of the strip.
    bool IsNextElementClose() const { return !Elements.IsEmpty() && Elements[0].ItIsClose; }
    // Leaves the first element shown as a ghost for the duration.
    void AddGhostForFirstElement(REAL32 duration);
    // Shows an explosion at the first element.
    void ExplodeFirstElement() { ++ExplosionCount; }
    // Returns the number of explosions shown since the last reset.
    INT32 GetExplosionCount() const { return ExplosionCount; }
    // Forgets the explosions shown.
    void Reset() { ExplosionCount = 0; }
    // Gives every element's control back to the HUD and empties the list.
    void Clear() { Elements.SetEmpty(); }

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
    REAL32 ScrollSpeed;
    INT32 DisplaySetting;
    INT32 ExplosionCount;
};
