// One input update (ten key events and the mouse, on the scripted device layer) then the 256
// keyboard buttons read, against a plain loop applying the same events to a 256-byte state and
// testing bit 7 of every byte: ten thousand updates each.

#include "KERNEL/BENCH/bench_comparison.h"
#include "WORLD/COMMON/INPUT/TEST/input_test_device_layer.h"

#include <cstring>

namespace
{
constexpr INT32 UPDATE_COUNT = 10000;
constexpr INT32 EVENT_COUNT = 10;

// The update's events: keys from the pinned sequence, pressed or released.
void MakeEvents(BENCH_RANDOM &random, HOST_KEY_EVENT *events)
{
    for (INT32 index = 0; index < EVENT_COUNT; ++index)
    {
        const UINT32 bits = random.GetNext();
        events[index] = HOST_KEY_EVENT{UINT8(bits % 0xF0), UINT8((bits >> 8) & HOST_KEY_DOWN)};
    }
}

void RunInputSystem(benchmark::State &state)
{
    INPUT_TEST_SCRIPT script;
    INPUT_TEST_DEVICE_LAYER_SCOPE layer_scope(script);
    COUNTED_REF_TO_<INPUT_SYSTEM> system(new INPUT_SYSTEM);
    system->Initialize(nullptr);
    const PRIMITIVE_TIME step(0.02f);
    BENCH_RANDOM random(0x5EED);
    HOST_KEY_EVENT events[EVENT_COUNT];
    for (auto _ : state)
    {
        REAL32 down_count = 0.0f;
        for (INT32 update = 0; update < UPDATE_COUNT; ++update)
        {
            MakeEvents(random, events);
            script.KeyEvents.assign(events, events + EVENT_COUNT);
            system->Update(step);
            for (INT32 key_code = 0; key_code < INPUT_KEYBOARD::BUTTON_COUNT; ++key_code)
                down_count += system->GetKeyboardButton(key_code)->Value;
        }
        benchmark::DoNotOptimize(down_count);
    }
}

void RunPlainLoop(benchmark::State &state)
{
    UINT8 current[256] = {};
    UINT8 previous[256] = {};
    BENCH_RANDOM random(0x5EED);
    HOST_KEY_EVENT events[EVENT_COUNT];
    for (auto _ : state)
    {
        REAL32 down_count = 0.0f;
        for (INT32 update = 0; update < UPDATE_COUNT; ++update)
        {
            MakeEvents(random, events);
            std::memcpy(previous, current, sizeof(current));
            for (const HOST_KEY_EVENT &event : events)
                current[event.KeyCode] = event.Data & HOST_KEY_DOWN;
            benchmark::DoNotOptimize(previous);
            for (INT32 key_code = 0; key_code < 256; ++key_code)
                down_count += (current[key_code] & HOST_KEY_DOWN) != 0 ? 1.0f : 0.0f;
        }
        benchmark::DoNotOptimize(down_count);
    }
}
} // namespace

BENCH_COMPARISON(KeyboardUpdate, "input update + 256 key reads: 10 k updates", "plain 256-byte loop", 3.0,
                 RunInputSystem, RunPlainLoop);
