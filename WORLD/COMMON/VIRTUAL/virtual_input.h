#pragma once

#include "WORLD/COMMON/INPUT/input_system.h"
#include "WORLD/COMMON/VIRTUAL/virtual_joypad.h"

// The logical input: the input system and one logical pad per player, which the application
// creates and updates once per update step.
class VIRTUAL_INPUT : public META_OBJECT
{
public:
    // No input system, no pad.
    VIRTUAL_INPUT();
    // Releases the pads, then the input system.
    ~VIRTUAL_INPUT() override;

    // True when the index names a logical pad; it says nothing of a physical pad.
    virtual bool HasJoypad(INT32 index) const;
    // Makes a logical pad.
    virtual COUNTED_REF_TO_<VIRTUAL_JOYPAD> CreateJoypad();
    // Makes the input system and initialises it for the window, whatever it answers, then makes
    // and initialises pad_count logical pads, pad i on physical pad i; again, it starts over.
    virtual void Initialize(void *window, INT32 pad_count);
    // Updates the input system.
    virtual void Update(const PRIMITIVE_TIME &step);
    // Returns the logical pad of the index; an index without pad is reported and answers null.
    virtual VIRTUAL_JOYPAD *GetJoypad(INT32 index);

    // Returns the input system's keyboard, null without one.
    INPUT_KEYBOARD *GetKeyboard() const;
    // Returns the input system, null before Initialize.
    INPUT_SYSTEM *GetInputSystem() const { return InputSystem.Get(); }
    // Returns the number of logical pads.
    INT32 GetJoypadCount() const { return JoypadTable.GetItemCount(); }

    META_DECLARE_CLASS()

protected:
    COUNTED_REF_TO_<INPUT_SYSTEM> InputSystem;
    VIRTUAL_JOYPAD_REF_ARRAY JoypadTable;
};
