/*
 * Owns the input system and the table of logical pads, and ties each pad to the system when it is
 * made. Before Initialize, Update does nothing and the getters find no pad or keyboard.
 */
#include "WORLD/COMMON/VIRTUAL/virtual_input.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"

VIRTUAL_INPUT::VIRTUAL_INPUT() = default;

VIRTUAL_INPUT::~VIRTUAL_INPUT()
{
    JoypadTable.SetItemCount(0);
    InputSystem.Reset();
}

bool VIRTUAL_INPUT::HasJoypad(INT32 index) const
{
    return JoypadTable.IsValidIndex(index) && !JoypadTable[index].IsNull();
}

COUNTED_REF_TO_<VIRTUAL_JOYPAD> VIRTUAL_INPUT::CreateJoypad()
{
    return COUNTED_REF_TO_<VIRTUAL_JOYPAD>(new VIRTUAL_JOYPAD);
}

void VIRTUAL_INPUT::Initialize(void *window, INT32 pad_count)
{
    // Pads are initialised with the input system, so the old ones are released before it is
    // replaced.
    JoypadTable.SetItemCount(0);
    InputSystem = new INPUT_SYSTEM;
    InputSystem->Initialize(window);
    for (INT32 pad_index = 0; pad_index < pad_count; ++pad_index)
    {
        const COUNTED_REF_TO_<VIRTUAL_JOYPAD> joypad = CreateJoypad();
        // An override of CreateJoypad may return null; no entry is added, so with pad 1 skipped,
        // pad 2 lands at index 1.
        if (joypad.IsNull())
            continue;
        joypad->Initialize(pad_index, *InputSystem);
        JoypadTable.AppendItem(joypad);
    }
}

void VIRTUAL_INPUT::Update(const PRIMITIVE_TIME &step)
{
    if (!InputSystem.IsNull())
        InputSystem->Update(step);
}

VIRTUAL_JOYPAD *VIRTUAL_INPUT::GetJoypad(INT32 index)
{
    const bool it_has_joypad = HasJoypad(index);
    VALIDATE(it_has_joypad);
    return it_has_joypad ? JoypadTable[index].Get() : nullptr;
}

INPUT_KEYBOARD *VIRTUAL_INPUT::GetKeyboard() const
{
    return InputSystem.IsNull() ? nullptr : InputSystem->GetKeyboard();
}

META_DEFINE_NAMED_CLASS(VIRTUAL_INPUT, "VIRTUAL_INPUT")
