#pragma once

#include "HOST/INPUT/host_input_codes.h"
#include "KERNEL/COMMON/META/STREAM/TEST/meta_test_memory_stream.h"
#include "WORLD/COMMON/INPUT/input_joypad.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <iterator>
#include <vector>

// The pad's buttons worked out one at a time, each from the pad's states and layout as they are
// when it is first read in an update, the halves and differences from their sources as written.
class PAD_MODEL
{
public:
    REAL32 ValueArray[INPUT_JOYPAD::BUTTON_COUNT] = {};
    REAL32 PreviousValueArray[INPUT_JOYPAD::BUTTON_COUNT] = {};

    // Forgets which buttons were written: a new update, or new buttons.
    void StartUpdate() { std::fill(std::begin(WrittenArray), std::end(WrittenArray), false); }

    // Writes the button of the index, unless written in this update.
    void Read(const INPUT_JOYPAD &pad, INT32 index)
    {
        if (WrittenArray[index])
            return;
        const INT32 slot = GetLayoutSlot(index);
        if (slot >= 0)
        {
            const INT32 offset = HOST_JOYSTICK_BUTTON_OFFSET + pad.GetLayoutButton(slot);
            Write(index, pad.GetCurrentState()[offset] == 0x80 ? 1.0f : 0.0f,
                  pad.GetPreviousState()[offset] == 0x80 ? 1.0f : 0.0f);
            return;
        }
        switch (index)
        {
        case 5:
        case 6:
            ReadStick(pad, 5, 0, 1);
            return;
        case 12:
        case 13:
            ReadStick(pad, 12, pad.GetRightStickXAxis(), pad.GetRightStickYAxis());
            return;
        case 14:
        case 15:
        case 16:
        case 17:
        {
            const UINT32 directions[4] = {27000, 9000, 18000, 0};
            const UINT32 direction = directions[index - 14];
            Write(index, GetDirection(pad.GetCurrentState()) == direction ? 1.0f : 0.0f,
                  GetDirection(pad.GetPreviousState()) == direction ? 1.0f : 0.0f);
            return;
        }
        case 18:
        case 19:
        case 24:
        case 25:
        {
            const INT32 first = index == 18 ? 15 : index == 19 ? 17 : index == 24 ? 21 : 23;
            Read(pad, first);
            Read(pad, first - 1);
            Write(index, ValueArray[first] - ValueArray[first - 1],
                  PreviousValueArray[first] - PreviousValueArray[first - 1]);
            return;
        }
        default:
        {
            // 1 to 4 halves of 5 and 6, 8 to 11 of 12 and 13, the negative one first.
            const INT32 first = index < 8 ? 1 : 8;
            const INT32 source = (index < 8 ? 5 : 12) + (index - first) / 2;
            Read(pad, source);
            const REAL32 value = ValueArray[source];
            const REAL32 previous_value = PreviousValueArray[source];
            if ((index - first) % 2 == 0)
                Write(index, value > 0.0f ? 0.0f : -value, previous_value > 0.0f ? 0.0f : -previous_value);
            else
                Write(index, value < 0.0f ? 0.0f : value, previous_value < 0.0f ? 0.0f : previous_value);
            return;
        }
        }
    }

private:
    // The layout slot of a button read from one controller button, -1 for the others.
    static INT32 GetLayoutSlot(INT32 index)
    {
        if (index == 0 || index == 7)
            return index == 0 ? INPUT_JOYPAD::StickLeft : INPUT_JOYPAD::StickRight;
        if (index >= 20 && index <= 23)
            return index - 20;
        if (index >= 26 && index <= 31)
            return index - 26 + INPUT_JOYPAD::TriggerLeft;
        if (index >= 32)
            return index == 32 ? INPUT_JOYPAD::TriggerLeft : INPUT_JOYPAD::TriggerRight;
        return -1;
    }
    static UINT32 GetDirection(const UINT8 *state)
    {
        return UINT32(GetHostInputWord(state + HOST_JOYSTICK_DIRECTION_OFFSET));
    }
    static REAL32 GetAxis(const UINT8 *state, INT32 axis)
    {
        return REAL32(GetHostInputWord(state + HOST_JOYSTICK_AXIS_OFFSET + 4 * axis)) * 0.001f;
    }
    static REAL32 Shape(const INPUT_JOYPAD &pad, REAL32 a, REAL32 length)
    {
        if (pad.GetStickMode() == INPUT_JOYPAD::RAW_STICK_MODE)
            return a;
        if (std::fabs(a) <= pad.GetDeadZone())
            return 0.0f;
        return (a / length) * (std::min(length, 1.0f) - pad.GetDeadZone()) / (1.0f - pad.GetDeadZone());
    }
    void ReadStick(const INPUT_JOYPAD &pad, INT32 x_index, INT32 x_axis, INT32 y_axis)
    {
        REAL32 values[2][2];
        const UINT8 *states[2] = {pad.GetCurrentState(), pad.GetPreviousState()};
        for (INT32 state = 0; state < 2; ++state)
        {
            const REAL32 x = GetAxis(states[state], x_axis);
            const REAL32 y = -GetAxis(states[state], y_axis);
            const REAL32 length = std::sqrt(x * x + y * y);
            values[state][0] = Shape(pad, x, length);
            values[state][1] = Shape(pad, y, length);
        }
        Write(x_index, values[0][0], values[1][0]);
        Write(x_index + 1, values[0][1], values[1][1]);
    }
    void Write(INT32 index, REAL32 value, REAL32 previous_value)
    {
        if (WrittenArray[index])
            return;
        ValueArray[index] = value;
        PreviousValueArray[index] = previous_value;
        WrittenArray[index] = true;
    }

    bool WrittenArray[INPUT_JOYPAD::BUTTON_COUNT] = {};
};

// The orders a test reads a pad's buttons in: first to last, last to first, or the odd indices
// (the halves) before the even ones (their sources).
enum PAD_READ_ORDER
{
    PAD_READ_FORWARD,
    PAD_READ_BACKWARD,
    PAD_READ_SOURCES_LAST
};

// The indices 0 to count - 1 in the order.
inline std::vector<INT32> MakePadReadOrder(INT32 count, PAD_READ_ORDER read_order)
{
    std::vector<INT32> order;
    for (INT32 index = 0; index < count; ++index)
        order.push_back(read_order == PAD_READ_BACKWARD ? count - 1 - index : index);
    if (read_order == PAD_READ_SOURCES_LAST)
        std::stable_partition(order.begin(), order.end(), [](INT32 index) { return index % 2 == 1; });
    return order;
}

// Replays into the pad a record of the dead zone and the pad's own two states.
inline void ReplayPadDeadZone(INPUT_JOYPAD &joypad, REAL32 dead_zone)
{
    TEST_MEMORY_STREAM stream;
    stream.Bytes.resize(4);
    PutHostInputWord(stream.Bytes.data(), INT32(std::bit_cast<UINT32>(dead_zone)));
    stream.Bytes.insert(stream.Bytes.end(), joypad.GetPreviousState(), joypad.GetPreviousState() + 272);
    stream.Bytes.insert(stream.Bytes.end(), joypad.GetCurrentState(), joypad.GetCurrentState() + 272);
    stream.OpenBinaryInput();
    joypad.Replay(stream);
    stream.CloseBase();
}
