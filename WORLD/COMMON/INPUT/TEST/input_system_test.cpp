/*
 * Checks the input system as the owner of four pads, a keyboard and a mouse: which system is
 * current, how inactivity and focus are handled, how devices are replaced and destroyed, and how
 * their states are recorded and replayed. An update advances the frame counter and reads the
 * connected devices, and buttons take their values from the stored states. The devices register
 * with the replay system when the input system is initialized. In a replay their states come from
 * the record instead of the hardware, so the same buttons must give the same values. The replay
 * system outlives each test, so the replay fixture saves and restores what was registered before.
 */
#include "KERNEL/COMMON/META/STREAM/TEST/meta_test_memory_stream.h"
#include "KERNEL/COMMON/REPLAYING/replaying_system.h"
#include "WORLD/COMMON/INPUT/TEST/input_test_system.h"

#include <cstring>
#include <limits>
#include <vector>

namespace
{
constexpr UINT8 KEY_W = 0x11;
constexpr UINT8 KEY_SPACE = 0x39;
} // namespace

TEST_F(InputSystemTest, TheNewestInputSystemIsTheCurrentOneWhileItLives)
{
    EXPECT_EQ(INPUT_SYSTEM::GetCurrent(), System.Get());
    {
        const COUNTED_REF_TO_<INPUT_SYSTEM> other(new INPUT_SYSTEM);
        // Constructing a system is enough to make it current, without Initialize.
        EXPECT_EQ(INPUT_SYSTEM::GetCurrent(), other.Get());
    }
    // There is no stack of systems. When the newest one dies the current pointer becomes null,
    // although the fixture's System is still alive.
    EXPECT_EQ(INPUT_SYSTEM::GetCurrent(), nullptr);
    INPUT_SYSTEM::RemoveCurrent();
    EXPECT_EQ(INPUT_SYSTEM::GetCurrent(), nullptr);
}

TEST_F(InputSystemTest, AnUpdateAdvancesTheFrameAndReadsEveryConnectedDevice)
{
    const INT32 frame = INPUT_BUTTON::GetFrameCounter();
    const INT32 mouse_reads = Script.MouseReadCount;
    // While the player only types, the mouse is still read.
    for (INT32 update = 0; update < 3; ++update)
    {
        Script.PushKey(KEY_W, update % 2 == 0);
        Update();
    }
    // The sum is made in unsigned arithmetic, because the counter may be near its largest value
    // and signed overflow is undefined. Converted back, it wraps as the counter does.
    EXPECT_EQ(INPUT_BUTTON::GetFrameCounter(), INT32(UINT32(frame) + 3u));
    EXPECT_EQ(Script.MouseReadCount, mouse_reads + 3);
    EXPECT_EQ(System->GetWindow(), GetTestWindow());
}

TEST_F(InputSystemTest, InactivityGrowsWhileNothingChangesAndRestartsOnAChange)
{
    for (INT32 update = 0; update < 150; ++update)
        Update();
    // An update of the fixture lasts 0.02 seconds, so 150 of them give 3 seconds. The tolerance
    // covers the rounding of the repeated additions.
    EXPECT_NEAR(System->GetInactivityTime().GetSecondCount(), 3.0f, 1e-4f);

    // The key press is seen by the keyboard's update; the flag it clears is read at the next one.
    Script.PushKey(KEY_SPACE, true);
    Update();
    // The time is advanced before the keyboard is read, so this update still adds 0.02 to the 3
    // seconds. The restart at zero comes one update later.
    EXPECT_GT(System->GetInactivityTime().GetSecondCount(), 3.0f);
    Update();
    EXPECT_EQ(System->GetInactivityTime().GetSecondCount(), 0.0f);
    // Reading a key held since the previous update changes nothing.
    EXPECT_EQ(ReadKey(KEY_SPACE), 1.0f);
    Update();
    EXPECT_NEAR(System->GetInactivityTime().GetSecondCount(), 0.02f, 1e-6f);

    // A mouse button whose evaluation finds it changed counts as activity.
    Script.SetMouseButton(0, 0x80);
    Update();
    // The return value is not needed. Fetching the button evaluates it, and that is where the
    // change is noticed, so the call must stand between the two updates.
    System->GetMouseButton(0);
    Update();
    EXPECT_EQ(System->GetInactivityTime().GetSecondCount(), 0.0f);
    // Mouse movement nobody reads is no activity: the mouse does not compare its states.
    Script.MoveMouse(5, 5, 0);
    Update();
    Update();
    // The update before this block left the time at zero, so two updates without noticed activity
    // give 2 * 0.02 = 0.04.
    EXPECT_NEAR(System->GetInactivityTime().GetSecondCount(), 0.04f, 1e-6f);
}

TEST_F(InputSystemTest, RegainedFocusZeroesTheMouseAndTheInactivityButKeepsTheKeyboard)
{
    Script.PushKey(KEY_W, true);
    Script.SetMouseButton(0, 0x80);
    Script.MoveMouse(9, 9, 0);
    Update();
    for (INT32 update = 0; update < 10; ++update)
        Update();
    ASSERT_GT(System->GetInactivityTime().GetSecondCount(), 0.0f);
    // This movement is waiting when the focus comes back. It has to be dropped, so that the view
    // does not jump by movement made while the focus was away.
    Script.MoveMouse(9, 9, 0);

    SetApplicationFocusLost(true);
    SetApplicationFocusRegained(true);
    Update();
    EXPECT_EQ(System->GetInactivityTime().GetSecondCount(), 0.0f);
    EXPECT_EQ(ReadKey(KEY_W), 1.0f);
    EXPECT_EQ(System->GetMouseButton(0)->Value, 0.0f);
    EXPECT_EQ(System->GetMouseButton(INPUT_MOUSE::X_MOVEMENT_BUTTON)->Value, 0.0f);
    // The flag does not clear itself within the input system's update, so the test clears it. The
    // next update reads the mouse again and finds button 0 still held in the script.
    SetApplicationFocusRegained(false);
    Update();
    EXPECT_EQ(System->GetMouseButton(0)->Value, 1.0f);
}

TEST(InputSystem, WithoutDeviceLayerThereAreNoDevices)
{
    INPUT_TEST_SCRIPT script;
    INPUT_TEST_DEVICE_LAYER_SCOPE layer_scope(script);
    // Here the layer itself fails, so no device objects are made and the getters return null. This
    // differs from a single device that fails, whose object exists but is not connected.
    script.LayerResult = HOST_INPUT_NOT_ACQUIRED;
    COUNTED_REF_TO_<INPUT_SYSTEM> system(new INPUT_SYSTEM);
    EXPECT_EQ(system->Initialize(nullptr), HOST_INPUT_NOT_ACQUIRED);
    EXPECT_FALSE(system->HasKeyboard());
    EXPECT_FALSE(system->HasMouse());
    EXPECT_EQ(system->GetKeyboard(), nullptr);
    EXPECT_EQ(system->GetMouse(), nullptr);
    system->Update(PRIMITIVE_TIME(0.5f));
    EXPECT_EQ(system->GetInactivityTime().GetSecondCount(), 0.5f);
    // Button getters still return a usable button with value 0 when there is no device, so callers
    // need not test for null.
    EXPECT_EQ(system->GetKeyboardButton(0x1E)->Value, 0.0f);
    EXPECT_EQ(system->GetMouseButton(0)->Value, 0.0f);

    // Without a maker there is no layer to ask for a result, and Initialize reports a plain
    // failure.
    INPUT_SYSTEM::SetDeviceLayerMaker(nullptr);
    EXPECT_EQ(system->Initialize(nullptr), HOST_INPUT_FAILED);
    EXPECT_FALSE(system->HasKeyboard());
}

TEST(InputSystem, DestroyingTheSystemDestroysItsDevices)
{
    INPUT_TEST_SCRIPT script;
    INPUT_TEST_DEVICE_LAYER_SCOPE layer_scope(script);
    REPLAYING_SYSTEM *replaying = REPLAYING_SYSTEM::GetInstance();
    ASSERT_NE(replaying, nullptr);
    const INT32 object_count = replaying->GetObjectCount();
    COUNTED_REF_TO_<INPUT_SYSTEM> system(new INPUT_SYSTEM);
    system->Initialize(nullptr);
    // The six new objects are four pads, the keyboard and the mouse. Pads register even when no
    // controller is attached.
    EXPECT_EQ(replaying->GetObjectCount(), object_count + 6);
    // A button someone keeps outlives its device and reads its last value.
    script.PushKey(0x1E, true);
    system->Update(PRIMITIVE_TIME(0.02f));
    const INPUT_BUTTON_REF kept(system->GetKeyboardButton(0x1E));
    // A second Initialize replaces the devices.
    system->Initialize(nullptr);
    // An unchanged count shows that the old six devices were removed when the new six were
    // registered. Devices left behind would raise it to object_count + 12.
    EXPECT_EQ(replaying->GetObjectCount(), object_count + 6);
    system.Reset();
    EXPECT_EQ(replaying->GetObjectCount(), object_count);
    // The keyboard behind this button was destroyed by the second Initialize. Evaluating the
    // button must not reach for that device, and so it keeps the pressed value.
    kept->Evaluate();
    EXPECT_EQ(kept->Value, 1.0f);
}

namespace
{
// The replay system's record and the states of the objects registered before the test, which
// the test puts back as it found them.
class InputReplayTest : public InputSystemTest
{
protected:
    void SetUp() override
    {
        // The base set-up has to come first, because it makes the input system whose six devices
        // are subtracted from the object count below.
        InputSystemTest::SetUp();
        Replaying = REPLAYING_SYSTEM::GetInstance();
        ASSERT_NE(Replaying, nullptr);
        ASSERT_EQ(Replaying->GetMode(), REPLAYING_SYSTEM::IDLE_MODE);
        // The input system registered its four pads, the keyboard and the mouse last.
        FormerObjectCount = Replaying->GetObjectCount() - 6;
        // Objects registered earlier take part in recordings and replays as well, so their states
        // are written to memory here and read back in TearDown.
        FormerStates.OpenBinaryOutput();
        ReplayFormerObjects();
        FormerStates.Close();
    }
    void TearDown() override
    {
        // Recording or replaying is stopped before the states are put back, so that the replay
        // system is idle again for the next test. This also covers a test that left early through
        // a failed ASSERT.
        if (Replaying->GetMode() == REPLAYING_SYSTEM::RECORDING_MODE)
            Replaying->StopRecording();
        if (Replaying->GetMode() == REPLAYING_SYSTEM::REPLAYING_MODE)
            Replaying->StopReplaying();
        FormerStates.OpenBinaryInput();
        ReplayFormerObjects();
        FormerStates.Close();
        InputSystemTest::TearDown();
        EXPECT_EQ(TakePendingErrorMessage(), "");
    }
    // Saves or restores, depending on whether FormerStates is open for output or for input. Both
    // passes visit the same objects in the same order, which keeps the bytes lined up.
    void ReplayFormerObjects()
    {
        for (INT32 index = 0; index < FormerObjectCount; ++index)
        {
            // A slot in the replay system's table may be empty, and such slots are skipped in both
            // directions.
            if (Replaying->GetObject(index) != nullptr)
                Replaying->GetObject(index)->Replay(FormerStates);
        }
    }
    // The values of the buttons the test watches: value and previous value of each.
    std::vector<REAL32> ReadWatchedButtons()
    {
        // The order of the values is fixed, so two results can be compared as whole vectors. Each
        // getter also evaluates its button for the current frame.
        std::vector<REAL32> values;
        for (const INT32 key_code : {0x1E, 0x20, 0x39, 0xF2})
        {
            values.push_back(System->GetKeyboardButton(key_code)->Value);
            values.push_back(System->GetKeyboardButton(key_code)->PreviousValue);
        }
        for (INT32 index = 0; index < INPUT_MOUSE::BUTTON_COUNT; ++index)
        {
            values.push_back(System->GetMouseButton(index)->Value);
            values.push_back(System->GetMouseButton(index)->PreviousValue);
        }
        for (INT32 index = 0; index < INPUT_JOYPAD::BUTTON_COUNT; ++index)
        {
            values.push_back(System->GetJoypadButton(index, 0)->Value);
            values.push_back(System->GetJoypadButton(index, 0)->PreviousValue);
        }
        return values;
    }

    // Gives the input system one controller, so pad 0 is connected and the other three pads are
    // recorded without one.
    void AttachControllers() override { Script.AttachController("Replayed Pad"); }

    REPLAYING_SYSTEM *Replaying = nullptr;
    // Objects with an index below this count were there before the fixture's input system. The six
    // input devices follow directly after them.
    INT32 FormerObjectCount = 0;
    TEST_MEMORY_STREAM FormerStates;
};
} // namespace

TEST_F(InputReplayTest, ARecordedRunReplaysToTheSameButtonValuesWithoutReadingTheDevices)
{
    // Four pads, the keyboard and the mouse, in the order they were made.
    const INT32 count = Replaying->GetObjectCount();
    // The record has no names for its parts, so the byte offsets used further down depend on this
    // order.
    for (INT32 pad_index = 0; pad_index < INPUT_SYSTEM::JOYPAD_COUNT; ++pad_index)
        ASSERT_EQ(Replaying->GetObject(count - 6 + pad_index), System->GetJoypad(pad_index));
    ASSERT_EQ(Replaying->GetObject(count - 2), System->GetKeyboard());
    ASSERT_EQ(Replaying->GetObject(count - 1), System->GetMouse());
    ASSERT_TRUE(System->HasJoypad(0));
    INPUT_TEST_CONTROLLER &controller = Script.Controllers.front();
    constexpr INT32 FRAME_COUNT = 6;
    const UINT8 keys[FRAME_COUNT] = {0x1E, 0x20, 0x36, 0x39, 0x1E, 0x20};
    std::vector<std::vector<REAL32>> recorded;
    Replaying->StartRecording();
    for (INT32 frame = 0; frame < FRAME_COUNT; ++frame)
    {
        // Frames 2 and 5 send releases and the others send presses. Frame 1 presses 0x20 and frame
        // 5 releases it, while frame 4 presses 0x1E again although it is still held.
        Script.PushKey(keys[frame], frame % 3 != 2);
        Script.SetMouseButton(frame % 3, UINT8(frame % 2 == 0 ? 0x80 : 0));
        Script.MoveMouse(frame, -frame, frame * 120);
        // The axis runs from -700 in frame 0 to 800 in frame 5, so it passes through small values
        // near the centre as well as large ones on both sides.
        controller.SetAxis(0, 300 * frame - 700);
        controller.SetAxis(1, 1000 - 400 * frame);
        controller.SetDirection(0, frame % 2 == 0 ? 9000 : HOST_JOYSTICK_CENTRED);
        controller.SetButton(frame, 0x80);
        Update();
        // The devices are updated first, then the replay system handles the frame, and the buttons
        // are read last. The replay loop below keeps the same order, so both loops read at the
        // same point of a frame.
        Replaying->Update();
        recorded.push_back(ReadWatchedButtons());
    }
    Replaying->StopRecording();

    // Per frame: the frame index, the objects registered before, then each pad's dead zone,
    // current and previous states, the keyboard's and the mouse's states.
    const PRIMITIVE_ROPE_OF_<UINT8> &rope = Replaying->GetStream().GetByteRope();
    // Each frame writes the same number of bytes, so the total must divide evenly by the six
    // frames.
    ASSERT_EQ(rope.GetItemCount() % FRAME_COUNT, 0);
    const INT32 frame_byte_count = rope.GetItemCount() / FRAME_COUNT;
    constexpr INT32 PAD_BYTE_COUNT = 4 + 2 * 272;
    // One pad takes 4 + 2 * 272 = 548 bytes, so the input part is 4 * 548 + 512 + 40 = 2744 bytes.
    constexpr INT32 INPUT_BYTE_COUNT = 4 * PAD_BYTE_COUNT + 2 * 256 + 2 * 20;
    ASSERT_GE(frame_byte_count, 4 + INPUT_BYTE_COUNT);
    // The input devices registered last, so their bytes close each frame. Counting back from the
    // end of the record finds those of the last frame, which are the states the devices still
    // hold.
    const INT32 pad_offset = FRAME_COUNT * frame_byte_count - INPUT_BYTE_COUNT;
    const UINT8 dead_zone[4] = {0xCD, 0xCC, 0x4C, 0x3E};
    std::vector<UINT8> expected(dead_zone, dead_zone + 4);
    const INPUT_JOYPAD &joypad = *System->GetJoypad(0);
    expected.insert(expected.end(), joypad.GetCurrentState(), joypad.GetCurrentState() + 272);
    expected.insert(expected.end(), joypad.GetPreviousState(), joypad.GetPreviousState() + 272);
    const INPUT_KEYBOARD &keyboard = *System->GetKeyboard();
    const INT32 keyboard_offset = pad_offset + 4 * PAD_BYTE_COUNT;
    for (size_t index = 0; index < expected.size(); ++index)
        EXPECT_EQ(*rope.GetItem(pad_offset + INT32(index)), expected[index]) << index;
    for (INT32 index = 0; index < 256; ++index)
    {
        EXPECT_EQ(*rope.GetItem(keyboard_offset + index), keyboard.GetCurrentState()[index]);
        EXPECT_EQ(*rope.GetItem(keyboard_offset + 256 + index), keyboard.GetPreviousState()[index]);
    }
    for (INT32 index = 0; index < 20; ++index)
    {
        // The keyboard's two states take 512 bytes, so the mouse's current state starts there and
        // its previous state follows 20 bytes later, at 532.
        EXPECT_EQ(*rope.GetItem(keyboard_offset + 512 + index), System->GetMouse()->GetCurrentState()[index]);
        EXPECT_EQ(*rope.GetItem(keyboard_offset + 532 + index),
                  System->GetMouse()->GetPreviousState()[index]);
    }

    // The devices hold other input now; the replay reads none of it.
    const INT32 key_reads = Script.KeyStateReadCount;
    const INT32 mouse_reads = Script.MouseReadCount;
    const INT32 pad_polls = controller.PollCount;
    Script.PushKey(0x2C, true);
    Script.SetMouseButton(4, 0x80);
    controller.SetAxis(0, -1000);
    Replaying->StartReplaying();
    for (INT32 frame = 0; frame < FRAME_COUNT; ++frame)
    {
        Update();
        Replaying->Update();
        EXPECT_EQ(ReadWatchedButtons(), recorded[size_t(frame)]) << "frame " << frame;
    }
    EXPECT_EQ(Script.KeyStateReadCount, key_reads);
    EXPECT_EQ(Script.MouseReadCount, mouse_reads);
    EXPECT_EQ(controller.PollCount, pad_polls);
    // The key pushed before the replay is still in the queue, so no key events were read either.
    EXPECT_EQ(Script.KeyEvents.size(), 1u);
}

TEST_F(InputReplayTest, AReplayedDeadZoneThatIsNotFromZeroToOneIsRefused)
{
    // Zero is allowed but one is not, so the first value tests the upper limit itself. NaN
    // compares false with everything, so a check that only looks for values too small or too large
    // would let it through.
    const REAL32 dead_zones[] = {1.0f, -0.5f, std::numeric_limits<REAL32>::quiet_NaN(), 1e30f};
    for (const REAL32 dead_zone : dead_zones)
    {
        TEST_MEMORY_STREAM stream;
        // This is the full length of one pad's record, with both states zero. The stream cannot
        // run short, so the dead zone is the only cause for an error.
        stream.Bytes.resize(4 + 2 * 272);
        std::memcpy(stream.Bytes.data(), &dead_zone, 4);
        stream.OpenBinaryInput();
        System->GetJoypad(0)->Replay(stream);
        EXPECT_EQ(TakePendingErrorMessage(), "bad joypad dead zone in the record") << dead_zone;
        stream.CloseBase();
        // The refused value must not be stored, so the pad keeps the dead zone it had.
        EXPECT_EQ(System->GetJoypad(0)->GetDeadZone(), 0.2f);
    }
}

TEST_F(InputSystemTest, ReplayedBytesOfAnyValueReadSafelyAndAShortRecordRaisesAnError)
{
    // Every byte 0xFF: every key down, every mouse button byte not exactly 0x80, movements -1.
    TEST_MEMORY_STREAM stream;
    // Two keyboard states of 256 bytes and two mouse states of 20 bytes use up the stream exactly,
    // so no error is expected.
    stream.Bytes.assign(512 + 40, 0xFF);
    stream.OpenBinaryInput();
    System->GetKeyboard()->Replay(stream);
    System->GetMouse()->Replay(stream);
    EXPECT_EQ(TakePendingErrorMessage(), "");
    stream.CloseBase();
    // The states came in through Replay and not through an update, so the frame counter is moved
    // on by hand before the buttons are read.
    INPUT_BUTTON::AdvanceFrameCounter();
    EXPECT_EQ(ReadKey(0xF2), 1.0f);
    EXPECT_EQ(System->GetKeyboardButton(0xFF)->PreviousValue, 1.0f);
    // The same byte 0xFF means down for a key but not pressed for a mouse button, which must be
    // exactly 0x80.
    EXPECT_EQ(System->GetMouseButton(0)->Value, 0.0f);
    EXPECT_EQ(System->GetMouseButton(INPUT_MOUSE::WHEEL_MOVEMENT_BUTTON)->Value, -1.0f);

    // A record that ends inside the keyboard's states raises an error and reads no further.
    TEST_MEMORY_STREAM short_stream;
    // The current state takes 256 of the 300 bytes, so the record ends 44 bytes into the previous
    // state.
    short_stream.Bytes.assign(300, 0);
    short_stream.OpenBinaryInput();
    System->GetKeyboard()->Replay(short_stream);
    // The mouse goes on with a stream that has already run out, and this must not read past its
    // end.
    System->GetMouse()->Replay(short_stream);
    EXPECT_NE(TakePendingErrorMessage(), "");
    short_stream.CloseBase();
}
