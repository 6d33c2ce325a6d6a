// One input step (keyboard, mouse and two game pads on the scripted device layer) then the 42
// fixed getters of both logical pads, against one plain loop computing the 84 values from the
// raw pad states: ten thousand steps each.

#include "KERNEL/BENCH/bench_comparison.h"
#include "WORLD/COMMON/INPUT/TEST/input_test_device_layer.h"
#include "WORLD/COMMON/VIRTUAL/virtual_input.h"

#include <cmath>
#include <cstring>

namespace
{
// Both sides run this many steps per benchmark iteration, so their times compare directly.
constexpr INT32 STEP_COUNT = 10000;
constexpr INT32 PAD_COUNT = 2;
constexpr REAL32 DEAD_ZONE = 0.2f;

// Moves the controller's sticks, direction pad and buttons from the pinned sequence.
void MoveController(BENCH_RANDOM &random, UINT8 *state)
{
    // Shifting the draw by 1000 makes the axis signed: a draw of 1500 is stored as 500, which
    // GetAxis reads as 0.5. All eight axes are drawn although ComputeValues reads only 0, 1, 5 and
    // 6.
    for (INT32 axis = 0; axis < 8; ++axis)
        PutHostInputWord(state + HOST_JOYSTICK_AXIS_OFFSET + 4 * axis,
                         INT32(random.GetNextInRange(0, 2000)) - 1000);
    // The literal angles are matched exactly by ComputeValues, so a changed number here would read
    // there as no direction at all.
    const UINT32 directions[4] = {0, 9000, 27000, HOST_JOYSTICK_CENTRED};
    PutHostInputWord(state + HOST_JOYSTICK_DIRECTION_OFFSET, INT32(directions[random.GetNext() % 4]));
    // One draw serves all twelve buttons, bit 0 for button 0 and so on: a draw of 5 (binary 101)
    // presses buttons 0 and 2. GetPressed compares with the same 0x80.
    const UINT32 buttons = random.GetNext();
    for (INT32 button = 0; button < 12; ++button)
        state[HOST_JOYSTICK_BUTTON_OFFSET + button] = (buttons >> button & 1) != 0 ? 0x80 : 0;
}

// The sum of the values the 42 getters answer, called by name as game code does.
REAL32 SumGetters(VIRTUAL_JOYPAD &pad)
{
    // Each getter's result is dereferenced at once, so every one of them has to answer a live
    // object for the pad.
    REAL32 sum = 0.0f;
    sum += pad.GetLeftStickPress()->Value;
    sum += pad.GetLeftStickLeft()->Value;
    sum += pad.GetLeftStickRight()->Value;
    sum += pad.GetLeftStickUp()->Value;
    sum += pad.GetLeftStickDown()->Value;
    sum += pad.GetLeftStickX()->Value;
    sum += pad.GetLeftStickY()->Value;
    sum += pad.GetRightStickPress()->Value;
    sum += pad.GetRightStickLeft()->Value;
    sum += pad.GetRightStickRight()->Value;
    sum += pad.GetRightStickUp()->Value;
    sum += pad.GetRightStickDown()->Value;
    sum += pad.GetRightStickX()->Value;
    sum += pad.GetRightStickY()->Value;
    sum += pad.GetDirectionPadLeft()->Value;
    sum += pad.GetDirectionPadRight()->Value;
    sum += pad.GetDirectionPadUp()->Value;
    sum += pad.GetDirectionPadDown()->Value;
    sum += pad.GetDirectionPadX()->Value;
    sum += pad.GetDirectionPadY()->Value;
    sum += pad.GetRightPadLeft()->Value;
    sum += pad.GetRightPadRight()->Value;
    sum += pad.GetRightPadUp()->Value;
    sum += pad.GetRightPadDown()->Value;
    sum += pad.GetRightPadX()->Value;
    sum += pad.GetRightPadY()->Value;
    sum += pad.GetTriggerLeft()->Value;
    sum += pad.GetTriggerLeftUp()->Value;
    sum += pad.GetTriggerLeftDown()->Value;
    sum += pad.GetTriggerRight()->Value;
    sum += pad.GetTriggerRightUp()->Value;
    sum += pad.GetTriggerRightDown()->Value;
    sum += pad.GetSecondTriggerLeft()->Value;
    sum += pad.GetSecondTriggerRight()->Value;
    sum += pad.GetLeftStickWest()->Value;
    sum += pad.GetLeftStickEast()->Value;
    sum += pad.GetLeftStickSouth()->Value;
    sum += pad.GetLeftStickNorth()->Value;
    sum += pad.GetRightStickWest()->Value;
    sum += pad.GetRightStickEast()->Value;
    sum += pad.GetRightStickSouth()->Value;
    sum += pad.GetRightStickNorth()->Value;
    return sum;
}

// The devices and the input are set up once before the timed loop; moving the raw states, updating
// the input and calling the getters are all timed.
void RunLogicalPads(benchmark::State &state)
{
    INPUT_TEST_SCRIPT script;
    // Declared before the input, the scope is destroyed after it, so the scripted layer is still
    // in place while the input is torn down.
    INPUT_TEST_DEVICE_LAYER_SCOPE layer_scope(script);
    // These point at controllers reached through the script, which therefore has to outlive the
    // loop that writes their states.
    INPUT_TEST_CONTROLLER *controllers[PAD_COUNT] = {&script.AttachController("First Pad"),
                                                     &script.AttachController("Second Pad")};
    COUNTED_REF_TO_<VIRTUAL_INPUT> input(new VIRTUAL_INPUT);
    input->Initialize(nullptr, PAD_COUNT);
    const PRIMITIVE_TIME step(0.02f);
    // Whatever the first update does beyond a later one stays out of the timing.
    input->Update(step);
    // RunPlainLoop uses the same seed and also moves pad 0 before pad 1, so the same step number
    // sees the same raw states on both sides. Another draw on one side alone would break this.
    BENCH_RANDOM random(0x5EED);
    for (auto _ : state)
    {
        REAL32 sum = 0.0f;
        for (INT32 step_index = 0; step_index < STEP_COUNT; ++step_index)
        {
            for (INPUT_TEST_CONTROLLER *controller : controllers)
                MoveController(random, controller->State);
            input->Update(step);
            for (INT32 pad_index = 0; pad_index < PAD_COUNT; ++pad_index)
            {
                sum += SumGetters(*input->GetJoypad(pad_index));
            }
        }
        // Handing the sum over keeps the compiler from dropping the work that led to it.
        benchmark::DoNotOptimize(sum);
    }
}

// The shaped stick value of the component a along the other axis b.
REAL32 GetStickValue(REAL32 a, REAL32 b)
{
    // The dead zone is tested on the component alone, not on the stick's length: a = 0.15 with b =
    // 0.9 gives 0. Past this test the length is above 0.2, so the division below cannot be by
    // zero.
    if (std::fabs(a) <= DEAD_ZONE)
        return 0.0f;
    const REAL32 length = std::sqrt(a * a + b * b);
    // The direction share a / length is scaled by the length beyond the dead zone, capped at 1.
    // For a = 0.3 and b = 0.4 the length is 0.5, giving 0.6 * 0.3 / 0.8 = 0.225; a full corner of
    // 1 and 1 gives about 0.707.
    return (a / length) * ((length < 1.0f ? length : 1.0f) - DEAD_ZONE) / (1.0f - DEAD_ZONE);
}

// Axis words lie four bytes apart and count thousandths, so a stored -250 answers -0.25.
REAL32 GetAxis(const UINT8 *state, INT32 axis)
{
    return REAL32(GetHostInputWord(state + HOST_JOYSTICK_AXIS_OFFSET + 4 * axis)) * 0.001f;
}

// Only the exact byte 0x80 counts as pressed, which is what MoveController stores.
REAL32 GetPressed(const UINT8 *state, INT32 button)
{
    return state[HOST_JOYSTICK_BUTTON_OFFSET + button] == 0x80 ? 1.0f : 0.0f;
}

// The 42 values of a pad of the default row from its raw state.
void ComputeValues(const UINT8 *state, REAL32 *values)
{
    // The second axis of each stick is negated before shaping, so its sign in slots 6 and 13 is
    // opposite to the raw one.
    const REAL32 x = GetAxis(state, 0), y = -GetAxis(state, 1);
    const REAL32 right_x = GetAxis(state, 5), right_y = -GetAxis(state, 6);
    const UINT32 direction = UINT32(GetHostInputWord(state + HOST_JOYSTICK_DIRECTION_OFFSET));
    // Each component is shaped against its partner, hence the swapped arguments. These four slots
    // must be filled before the loop below splits them.
    values[5] = GetStickValue(x, y);
    values[6] = GetStickValue(y, x);
    values[12] = GetStickValue(right_x, right_y);
    values[13] = GetStickValue(right_y, right_x);
    // Each row names a signed slot, then the slots for its negative and positive halves. With
    // values[5] = -0.4, values[1] becomes 0.4 and values[2] becomes 0.
    const INT32 sticks[4][3] = {{5, 1, 2}, {6, 3, 4}, {12, 8, 9}, {13, 10, 11}};
    for (const auto &stick : sticks)
    {
        values[stick[1]] = values[stick[0]] > 0.0f ? 0.0f : -values[stick[0]];
        values[stick[2]] = values[stick[0]] < 0.0f ? 0.0f : values[stick[0]];
    }
    // Only these four exact angles set a slot; for anything else all four stay 0, and so do the
    // two differences below.
    values[14] = direction == 27000 ? 1.0f : 0.0f;
    values[15] = direction == 9000 ? 1.0f : 0.0f;
    values[16] = direction == 18000 ? 1.0f : 0.0f;
    values[17] = direction == 0 ? 1.0f : 0.0f;
    values[18] = values[15] - values[14];
    values[19] = values[17] - values[16];
    // Maps a layout slot to a raw button: layout[4] is 8, so button 8 ends in values[26].
    const INT32 layout[12] = {1, 2, 0, 3, 8, 5, 4, 9, 7, 6, 10, 11};
    values[0] = GetPressed(state, layout[10]);
    values[7] = GetPressed(state, layout[11]);
    for (INT32 slot = 0; slot < 4; ++slot)
        values[20 + slot] = GetPressed(state, layout[slot]);
    // The offset grows from 20 to 22 to step over values[24] and values[25], which are differences
    // computed below; slots 4 to 9 land in 26 to 31.
    for (INT32 slot = 4; slot < 10; ++slot)
        values[22 + slot] = GetPressed(state, layout[slot]);
    values[24] = values[21] - values[20];
    values[25] = values[23] - values[22];
    values[32] = values[26];
    values[33] = values[29];
    // Slots 34 to 41 repeat the half-axis slots, in this order and not a rising one: values[36]
    // copies values[4], values[37] copies values[3]. With them all 42 slots are written.
    const INT32 aliases[8] = {1, 2, 4, 3, 8, 9, 11, 10};
    for (INT32 alias = 0; alias < 8; ++alias)
        values[34 + alias] = values[aliases[alias]];
}

void RunPlainLoop(benchmark::State &state)
{
    UINT8 controllers[PAD_COUNT][HOST_JOYSTICK_STATE_BYTE_COUNT] = {};
    UINT8 current[PAD_COUNT][HOST_JOYSTICK_STATE_BYTE_COUNT] = {};
    UINT8 previous[PAD_COUNT][HOST_JOYSTICK_STATE_BYTE_COUNT] = {};
    BENCH_RANDOM random(0x5EED);
    // Left uninitialised and reused for both pads, because ComputeValues writes every slot on each
    // call.
    REAL32 values[42];
    for (auto _ : state)
    {
        REAL32 sum = 0.0f;
        for (INT32 step_index = 0; step_index < STEP_COUNT; ++step_index)
        {
            for (INT32 pad_index = 0; pad_index < PAD_COUNT; ++pad_index)
                MoveController(random, controllers[pad_index]);
            for (INT32 pad_index = 0; pad_index < PAD_COUNT; ++pad_index)
            {
                // The old state has to be saved before the next copy overwrites it.
                std::memcpy(previous[pad_index], current[pad_index], HOST_JOYSTICK_STATE_BYTE_COUNT);
                std::memcpy(current[pad_index], controllers[pad_index], HOST_JOYSTICK_STATE_BYTE_COUNT);
                // Nothing else reads the previous state, so without this the compiler could remove
                // the copy.
                benchmark::DoNotOptimize(previous[pad_index]);
                ComputeValues(current[pad_index], values);
                for (const REAL32 value : values)
                    sum += value;
            }
        }
        benchmark::DoNotOptimize(sum);
    }
}
} // namespace

BENCH_COMPARISON(LogicalPads, "input step + 2 x 42 pad getters: 10 k steps", "plain loop on raw states", 3.0,
                 RunLogicalPads, RunPlainLoop);
