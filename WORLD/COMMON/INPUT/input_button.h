#pragma once

#include "KERNEL/COMMON/META/OBJECT/meta_object.h"

// One input value as the game reads it: the value of the current input update and of the
// previous one, each stamped with the input frame that wrote it. Within one input update the
// first write of each wins; later writes wait for the input frame counter to advance.
class INPUT_BUTTON : public META_OBJECT
{
public:
    // The stamp of a value never written.
    static constexpr INT32 NO_STAMP = INT32(0x80000000u);

    // Value in the current input update: 0 or 1 for a digital button, -1 to 1 for an axis,
    // counts for mouse movements.
    REAL32 Value = 0.0f;
    // Value in the previous input update.
    REAL32 PreviousValue = 0.0f;
    // Input frame in which the value was last written.
    INT32 ValueStamp = NO_STAMP;
    // Input frame in which the previous value was last written.
    INT32 PreviousStamp = NO_STAMP;

    // Works the values out for the current input update; nothing in a plain button.
    virtual void Evaluate() {}

    // Evaluate, unless the value and the previous value were both written in this input frame:
    // a button is worked out once per input update however many read it.
    void EvaluateOnce()
    {
        if (!IsWritten())
            Evaluate();
    }
    // True when the value and the previous value were both written in this input frame.
    bool IsWritten() const { return !IsStale(ValueStamp) && !IsStale(PreviousStamp); }

    // True when the value is above 0 and the previous value exactly 0: a rising edge.
    bool IsJustPressed() const { return Value > 0.0f && PreviousValue == 0.0f; }

    // True when a value of that stamp may be written in the current input frame: the counter
    // is greater, or it has wrapped to a negative number while the stamp is positive.
    static bool IsStale(INT32 stamp) { return FrameCounter > stamp || (FrameCounter < 0 && stamp > 0); }
    // Writes the value and stamps it, unless it was written in this input frame.
    void SetValue(REAL32 value)
    {
        if (!IsStale(ValueStamp))
            return;
        Value = value;
        ValueStamp = FrameCounter;
    }
    // Writes the previous value and stamps it, unless it was written in this input frame.
    void SetPreviousValue(REAL32 previous_value)
    {
        if (!IsStale(PreviousStamp))
            return;
        PreviousValue = previous_value;
        PreviousStamp = FrameCounter;
    }

    // True when both values were written at the counter's present value: a sure sign, though
    // not the only one, of IsWritten.
    bool IsWrittenNow() const { return ValueStamp == FrameCounter && PreviousStamp == FrameCounter; }
    // True when both values were written before this input frame, or never: the next writes
    // write both.
    bool IsBehind() const
    {
        const INT32 frame_counter = FrameCounter;
        return ValueStamp < frame_counter && PreviousStamp < frame_counter;
    }
    // SetValue, then SetPreviousValue, of a button behind the counter.
    void WriteBehind(REAL32 value, REAL32 previous_value)
    {
        Value = value;
        PreviousValue = previous_value;
        ValueStamp = FrameCounter;
        PreviousStamp = FrameCounter;
    }

    // Returns the input frame counter, 0 at start.
    static INT32 GetFrameCounter() { return FrameCounter; }
    // Advances the input frame counter by one, from the largest integer to the smallest; the
    // input system does it at the start of every update.
    static void AdvanceFrameCounter() { FrameCounter = INT32(UINT32(FrameCounter) + 1u); }
    // Replaces the input frame counter.
    static void SetFrameCounter(INT32 frame_counter) { FrameCounter = frame_counter; }

    META_DECLARE_CLASS()

private:
    static INT32 FrameCounter;
};
