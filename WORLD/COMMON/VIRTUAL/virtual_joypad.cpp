/*
 * Builds the 42-entry button table of one pad index and answers its buttons evaluated on demand.
 * Initialize fills the table in ascending order through CreateButton, binds the device, then lets
 * FindPadButtons record which entries are the device's own and by what route they are read.
 * GetButton uses that record to read a button that is behind straight through the pad, and falls
 * back on the button's own evaluation once the pad's change count has moved.
 */
#include "WORLD/COMMON/VIRTUAL/virtual_joypad.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"
#include "WORLD/COMMON/INPUT/input_evaluated_button.h"
#include "WORLD/COMMON/INPUT/input_joypad.h"
#include "WORLD/COMMON/INPUT/input_system.h"

namespace
{
// The key of each button below 34 when no physical pad is connected; 0 for the axes.
constexpr UINT8 DefaultKeyArray[34] = {
    0x97, 0x1E, 0x20, 0x1F, 0x11, 0,    0,    0x97, 0xCB, 0xCD, 0xD0, 0xC8, 0,    0,    0x21, 0x23, 0x22,
    0x14, 0,    0,    0x2D, 0x2E, 0x39, 0x2F, 0,    0,    0x1D, 0x12, 0x13, 0x38, 0x14, 0x15, 0xD1, 0xC9,
};

// An axis button made of two earlier buttons: the first minus the second.
struct AXIS_BUTTON
{
    INT32 Index;
    INT32 FirstIndex;
    INT32 SecondIndex;
};

// Both operands have lower indices than their axis, so they are already in the table when the axis
// is made. {5, 2, 1} makes button 5 the value of 2 minus that of 1: with 1 at 1.0 and 2 at 0.0 it
// reads -1.0.
constexpr AXIS_BUTTON AxisButtonArray[] = {{5, 2, 1},    {6, 4, 3},    {12, 9, 8},   {13, 11, 10},
                                           {18, 15, 14}, {19, 17, 16}, {24, 21, 20}, {25, 23, 22}};

// The button each second name stands for, from button 34 on.
constexpr INT32 SecondNameSourceArray[8] = {1, 2, 4, 3, 8, 9, 11, 10};

constexpr INT32 FIRST_SECOND_NAME = 34;
constexpr INT32 PHYSICAL_BUTTON_COUNT = 34;

// The axis button of the index, null for another button.
const AXIS_BUTTON *FindAxisButton(INT32 index)
{
    for (const AXIS_BUTTON &axis : AxisButtonArray)
    {
        if (axis.Index == index)
            return &axis;
    }
    return nullptr;
}
} // namespace

VIRTUAL_JOYPAD::VIRTUAL_JOYPAD() : StickMode(1), SlotChangeCount(0)
{
    // Device is still null here, so this only clears the slots, which have no initial values of
    // their own.
    FindPadButtons();
}

VIRTUAL_JOYPAD::~VIRTUAL_JOYPAD() = default;

void VIRTUAL_JOYPAD::CreateButtonTable()
{
    ButtonTable.SetItemCount(BUTTON_COUNT);
}

INPUT_BUTTON_REF VIRTUAL_JOYPAD::CreateButton(INT32 button_index, INT32 pad_index, INPUT_SYSTEM &input_system)
{
    // Needs the source entry to be stored already. Index 37 gives 37 - 34 = 3, the array holds 3
    // there, and the result shares the object of button 3.
    if (button_index >= FIRST_SECOND_NAME && button_index < BUTTON_COUNT)
        return ButtonTable[SecondNameSourceArray[button_index - FIRST_SECOND_NAME]];
    if (button_index < 0 || button_index >= PHYSICAL_BUTTON_COUNT)
        return INPUT_BUTTON_REF(new INPUT_BUTTON);
    if (input_system.HasJoypad(pad_index))
        return INPUT_BUTTON_REF(input_system.GetJoypadButton(button_index, pad_index));
    // The axes must be caught before the keyboard is asked, because their entries in
    // DefaultKeyArray are 0.
    const AXIS_BUTTON *axis = FindAxisButton(button_index);
    if (axis != nullptr)
        return INPUT_BUTTON_REF(new INPUT_EVALUATED_BUTTON(ButtonTable[axis->FirstIndex].Get(),
                                                           ButtonTable[axis->SecondIndex].Get(),
                                                           INPUT_EVALUATED_BUTTON::Difference));
    if (input_system.GetKeyboard() == nullptr)
        return INPUT_BUTTON_REF(new INPUT_BUTTON);
    return INPUT_BUTTON_REF(input_system.GetKeyboardButton(DefaultKeyArray[button_index]));
}

void VIRTUAL_JOYPAD::Initialize(INT32 pad_index, INPUT_SYSTEM &input_system)
{
    CreateButtonTable();
    // The ascending order matters: axes and second names read entries stored earlier in this same
    // loop, also when a built pad is initialized again.
    for (INT32 index = 0; index < ButtonTable.GetItemCount(); ++index)
        ButtonTable[index] = CreateButton(index, pad_index, input_system);
    Device = input_system.GetJoypad(pad_index);
    StickMode = Device.IsNull() ? INPUT_JOYPAD::SHAPED_STICK_MODE : Device->GetStickMode();
    // Comes last because it compares the finished table with the newly bound device.
    FindPadButtons();
}

INPUT_BUTTON *VIRTUAL_JOYPAD::GetButton(INT32 index)
{
    // Also catches every index before Initialize has sized the table.
    if (!ButtonTable.IsValidIndex(index) || ButtonTable[index].IsNull())
        return GetInertButton();
    // A button already written in this input update answers at once, without a call.
    INPUT_BUTTON *button = ButtonTable[index].Get();
    if (button->IsBehind())
        EvaluateBehindButton(button, index);
    else if (!button->IsWritten())
        button->Evaluate();
    return button;
}

INPUT_BUTTON *VIRTUAL_JOYPAD::GetInertButton()
{
    const bool it_is_button_index = false;
    VALIDATE(it_is_button_index);
    // Made at the first bad index and reused, so callers get a button they can read rather than
    // null.
    if (InertButton.IsNull())
        InertButton = new INPUT_BUTTON;
    return InertButton.Get();
}

inline void VIRTUAL_JOYPAD::EvaluateBehindButton(INPUT_BUTTON *button, INT32 index)
{
    // A slot is good while the table holds its button and the pad has neither made new buttons
    // nor let one go.
    if (index < BUTTON_COUNT)
    {
        // CreateButtonTable can be overridden, so the table may be longer than the slot array.
        const PAD_BUTTON_SLOT &slot = PadButtonArray[index];
        // The button is not null here, so a match means the slot was filled from a pad and SlotPad
        // can be dereferenced.
        if (slot.Button == button && SlotPad->GetButtonChangeCount() == SlotChangeCount)
        {
            SlotPad->EvaluateRoutedButton(*button, slot.Route);
            return;
        }
    }
    button->Evaluate();
}

void VIRTUAL_JOYPAD::FindPadButtons()
{
    SlotPad = Device;
    SlotChangeCount = SlotPad.IsNull() ? 0 : SlotPad->GetButtonChangeCount();
    for (INT32 index = 0; index < BUTTON_COUNT; ++index)
    {
        PAD_BUTTON_SLOT &slot = PadButtonArray[index];
        // Cleared first, so a keyboard or difference button keeps a null slot and never matches in
        // EvaluateBehindButton.
        slot = PAD_BUTTON_SLOT{nullptr, INPUT_JOYPAD::BUTTON_ROUTE{nullptr, nullptr, 0, 0}};
        if (SlotPad.IsNull() || !ButtonTable.IsValidIndex(index))
            continue;
        for (INT32 pad_button_index = 0; pad_button_index < SlotPad->GetButtonCount(); ++pad_button_index)
        {
            // A second name finds the same route as its source: entry 34 holds the object of entry
            // 1.
            if (SlotPad->IsOwnButton(ButtonTable[index].Get(), pad_button_index))
            {
                slot = PAD_BUTTON_SLOT{ButtonTable[index].Get(), SlotPad->GetButtonRoute(pad_button_index)};
                break;
            }
        }
    }
}

bool VIRTUAL_JOYPAD::HasActivity() const
{
    if (!Device.IsNull() && Device->HasActivity())
        return true;
    for (INT32 index = 0; index < ButtonTable.GetItemCount(); ++index)
    {
        if (!ButtonTable[index].IsNull() && ButtonTable[index]->Value != 0.0f)
            return true;
    }
    return false;
}

META_DEFINE_NAMED_CLASS(VIRTUAL_JOYPAD, "VIRTUAL_JOYPAD")
META_DEFINE_NAMED_CLASS(VIRTUAL_JOYPAD_REF_ARRAY, "VIRTUAL_JOYPAD_REF_ARRAY")
