/*
 * Turns buffered key events into two snapshots of key bytes, from which the buttons take their
 * values. Create has to make the host keyboard before Update reads anything. Each live update then
 * shifts the current bytes into the previous ones, applies the new input, derives the combined
 * codes and compares the snapshots. Replay fills the same two arrays, so buttons evaluate alike
 * from recorded and live input.
 */
#include "WORLD/COMMON/INPUT/input_keyboard.h"

#include "HOST/INPUT/host_input.h"
#include "KERNEL/COMMON/META/STREAM/meta_stream.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/REPLAYING/replaying_system.h"

#include <cstring>

INPUT_KEYBOARD::INPUT_KEYBOARD() : CurrentState{}, PreviousState{}, HostKeyboard(nullptr)
{
}

INPUT_KEYBOARD::~INPUT_KEYBOARD()
{
    delete HostKeyboard;
}

void INPUT_KEYBOARD::Replay(META_STREAM &stream)
{
    stream.SerializeBytes(CurrentState, BUTTON_COUNT);
    stream.SerializeBytes(PreviousState, BUTTON_COUNT);
}

INT32 INPUT_KEYBOARD::Create(HOST_INPUT &device_layer, void *)
{
    std::memset(CurrentState, 0, sizeof(CurrentState));
    std::memset(PreviousState, 0, sizeof(PreviousState));
    CreateButtons(BUTTON_COUNT);
    delete HostKeyboard;
    HostKeyboard = nullptr;
    HOST_KEYBOARD *host_keyboard = nullptr;
    const INT32 result = device_layer.CreateKeyboard(EVENT_BUFFER_SIZE, host_keyboard);
    // A layer that reports success but hands back no keyboard still counts as a failure.
    if (IsHostInputFailure(result) || host_keyboard == nullptr)
        return IsHostInputFailure(result) ? result : HOST_INPUT_FAILED;
    HostKeyboard = host_keyboard;
    return HostKeyboard->Acquire();
}

void INPUT_KEYBOARD::Update()
{
    INPUT_DEVICE::Update();
    if (REPLAYING_SYSTEM::IsReplaying() || HostKeyboard == nullptr)
        return;
    std::memcpy(PreviousState, CurrentState, sizeof(CurrentState));
    ReadKeyboard();
    // Has to follow the read, since a whole-state read overwrites codes 0xF0 to 0xF2 as well.
    FillCombinedCodes();
    if (std::memcmp(CurrentState, PreviousState, sizeof(CurrentState)) != 0)
        ItIsUnchanged = false;
}

void INPUT_KEYBOARD::ReadKeyboard()
{
    HOST_KEY_EVENT event_array[EVENT_BUFFER_SIZE];
    INT32 event_count = 0;
    const INT32 result = HostKeyboard->ReadEvents(event_array, EVENT_BUFFER_SIZE, event_count);
    if (result == HOST_INPUT_BUFFER_OVERFLOW)
    {
        // The read goes to a local array first, so a failed one leaves the last key bytes
        // untouched.
        UINT8 state[BUTTON_COUNT];
        if (IsHostInputFailure(HostKeyboard->ReadState(state)))
            HostKeyboard->Acquire();
        else
            std::memcpy(CurrentState, state, sizeof(state));
        return;
    }
    if (IsHostInputFailure(result))
    {
        HostKeyboard->Acquire();
        return;
    }
    if (event_count > EVENT_BUFFER_SIZE)
        event_count = EVENT_BUFFER_SIZE;
    for (INT32 index = 0; index < event_count; ++index)
    {
        UINT8 &key_state = CurrentState[event_array[index].KeyCode];
        key_state = (event_array[index].Data & HOST_KEY_DOWN) != 0 ? UINT8(key_state | HOST_KEY_DOWN)
                                                                   : UINT8(key_state & ~HOST_KEY_DOWN);
    }
}

void INPUT_KEYBOARD::FillCombinedCodes()
{
    // With 0x38 up (0x00) and 0xB8 down (0x80) the result is 0x80, so the code reads released only
    // once both keys are up.
    CurrentState[EITHER_ALT_CODE] = UINT8(CurrentState[0x38] | CurrentState[0xB8]);
    CurrentState[EITHER_CONTROL_CODE] = UINT8(CurrentState[0x1D] | CurrentState[0x9D]);
    CurrentState[EITHER_SHIFT_CODE] = UINT8(CurrentState[0x2A] | CurrentState[0x36]);
}

META_DEFINE_NAMED_CLASS(INPUT_KEYBOARD, "INPUT_KEYBOARD")
