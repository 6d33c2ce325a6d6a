#pragma once

#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "WORLD/COMMON/INPUT/input_joypad.h"
#include "WORLD/COMMON/INPUT/input_reference.h"

class INPUT_SYSTEM;

// A logical pad: one button per game command, each a button of the physical game pad of the
// same index or, when none is connected for it, a keyboard key or a difference of two earlier
// buttons. Buttons 0 to 33 mean what the physical pad's buttons mean; 34 to 41 are second names
// of the stick directions, the same objects as 1, 2, 4, 3, 8, 9, 11 and 10. The pad needs no
// update of its own: updating the devices and reading through GetButton is enough.
class VIRTUAL_JOYPAD : public META_OBJECT
{
public:
    static constexpr INT32 BUTTON_COUNT = 42;

    // No button, shaped sticks, no device.
    VIRTUAL_JOYPAD();
    // Releases the buttons and the device.
    ~VIRTUAL_JOYPAD() override;

    // Sizes the button table to 42.
    virtual void CreateButtonTable();
    // Answers the button for the index: below 34, the connected physical pad's own button, else
    // a difference of two earlier buttons for the axes or the keyboard's key for the others;
    // 34 to 41 the button already stored at 1, 2, 4, 3, 8, 9, 11 or 10; above 41 a plain button
    // that reads 0. Without keyboard object, a plain button stands for the key.
    virtual INPUT_BUTTON_REF CreateButton(INT32 button_index, INT32 pad_index, INPUT_SYSTEM &input_system);
    // Builds the button table, then binds the physical pad of the index, connected or not, and
    // takes its stick mode; again on a built pad, rebuilds every button.
    virtual void Initialize(INT32 pad_index, INPUT_SYSTEM &input_system);
    // Evaluates the button of the index and answers it. An index outside the table is reported
    // and answers an inert button that reads 0.
    virtual INPUT_BUTTON *GetButton(INT32 index);

    // The fixed getters, each answering GetButton of one index.
    virtual INPUT_BUTTON *GetLeftStickPress() { return GetButton(0); }
    virtual INPUT_BUTTON *GetLeftStickLeft() { return GetButton(1); }
    virtual INPUT_BUTTON *GetLeftStickRight() { return GetButton(2); }
    virtual INPUT_BUTTON *GetLeftStickUp() { return GetButton(4); }
    virtual INPUT_BUTTON *GetLeftStickDown() { return GetButton(3); }
    virtual INPUT_BUTTON *GetLeftStickX() { return GetButton(5); }
    virtual INPUT_BUTTON *GetLeftStickY() { return GetButton(6); }
    virtual INPUT_BUTTON *GetRightStickPress() { return GetButton(7); }
    virtual INPUT_BUTTON *GetRightStickLeft() { return GetButton(8); }
    virtual INPUT_BUTTON *GetRightStickRight() { return GetButton(9); }
    virtual INPUT_BUTTON *GetRightStickUp() { return GetButton(11); }
    virtual INPUT_BUTTON *GetRightStickDown() { return GetButton(10); }
    virtual INPUT_BUTTON *GetRightStickX() { return GetButton(12); }
    virtual INPUT_BUTTON *GetRightStickY() { return GetButton(13); }
    virtual INPUT_BUTTON *GetDirectionPadLeft() { return GetButton(14); }
    virtual INPUT_BUTTON *GetDirectionPadRight() { return GetButton(15); }
    virtual INPUT_BUTTON *GetDirectionPadUp() { return GetButton(17); }
    virtual INPUT_BUTTON *GetDirectionPadDown() { return GetButton(16); }
    virtual INPUT_BUTTON *GetDirectionPadX() { return GetButton(18); }
    virtual INPUT_BUTTON *GetDirectionPadY() { return GetButton(19); }
    virtual INPUT_BUTTON *GetRightPadLeft() { return GetButton(20); }
    virtual INPUT_BUTTON *GetRightPadRight() { return GetButton(21); }
    virtual INPUT_BUTTON *GetRightPadUp() { return GetButton(23); }
    virtual INPUT_BUTTON *GetRightPadDown() { return GetButton(22); }
    virtual INPUT_BUTTON *GetRightPadX() { return GetButton(24); }
    virtual INPUT_BUTTON *GetRightPadY() { return GetButton(25); }
    virtual INPUT_BUTTON *GetTriggerLeft() { return GetButton(26); }
    virtual INPUT_BUTTON *GetTriggerLeftUp() { return GetButton(28); }
    virtual INPUT_BUTTON *GetTriggerLeftDown() { return GetButton(27); }
    virtual INPUT_BUTTON *GetTriggerRight() { return GetButton(29); }
    virtual INPUT_BUTTON *GetTriggerRightUp() { return GetButton(31); }
    virtual INPUT_BUTTON *GetTriggerRightDown() { return GetButton(30); }
    virtual INPUT_BUTTON *GetSecondTriggerLeft() { return GetButton(32); }
    virtual INPUT_BUTTON *GetSecondTriggerRight() { return GetButton(33); }
    virtual INPUT_BUTTON *GetLeftStickWest() { return GetButton(34); }
    virtual INPUT_BUTTON *GetLeftStickEast() { return GetButton(35); }
    virtual INPUT_BUTTON *GetLeftStickSouth() { return GetButton(37); }
    virtual INPUT_BUTTON *GetLeftStickNorth() { return GetButton(36); }
    virtual INPUT_BUTTON *GetRightStickWest() { return GetButton(38); }
    virtual INPUT_BUTTON *GetRightStickEast() { return GetButton(39); }
    virtual INPUT_BUTTON *GetRightStickSouth() { return GetButton(41); }
    virtual INPUT_BUTTON *GetRightStickNorth() { return GetButton(40); }
    // Returns the stick mode of the bound physical pad: 1 shaped, 2 raw.
    virtual INT32 GetStickMode() const { return StickMode; }

    // True when the physical pad shows activity or any button's stored value is not 0; the
    // buttons are not evaluated.
    bool HasActivity() const;
    // Returns the number of buttons.
    INT32 GetButtonCount() const { return ButtonTable.GetItemCount(); }
    // Returns the bound physical pad, null when there is none.
    INPUT_JOYPAD *GetDevice() const { return Device.Get(); }

    META_DECLARE_CLASS()

protected:
    INPUT_BUTTON_REF_ARRAY ButtonTable;
    INT32 StickMode;
    COUNTED_REF_TO_<INPUT_JOYPAD> Device;

private:
    // Reports an index that names no button and answers the inert button.
    INPUT_BUTTON *GetInertButton();
    // A button of the table that was the bound pad's own at the last Initialize, and its route
    // in the pad.
    struct PAD_BUTTON_SLOT
    {
        const INPUT_BUTTON *Button;
        INPUT_JOYPAD::BUTTON_ROUTE Route;
    };

    // Evaluates the button of the index, behind the input frame counter: straight through the
    // bound pad while its slot still holds it and the pad's buttons are as they were, else
    // through the button's own evaluation.
    void EvaluateBehindButton(INPUT_BUTTON *button, INT32 index);
    // Finds, for each button of the table, whether it is the bound pad's own and its route there.
    void FindPadButtons();

    INPUT_BUTTON_REF InertButton;
    PAD_BUTTON_SLOT PadButtonArray[BUTTON_COUNT];
    // The pad of the slots and its button change count when they were filled.
    COUNTED_REF_TO_<INPUT_JOYPAD> SlotPad;
    UINT32 SlotChangeCount;
};

// A table of owning references to logical pads.
class VIRTUAL_JOYPAD_REF_ARRAY : public PRIMITIVE_PLAIN_ARRAY_OF_<COUNTED_REF_TO_<VIRTUAL_JOYPAD>>
{
public:
    META_DECLARE_VALUE_CLASS()
};
