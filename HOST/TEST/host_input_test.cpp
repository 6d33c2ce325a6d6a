/*
 * Feeds synthetic events and virtual controllers into SDL and checks what the host input layer's
 * keyboard, mouse and joystick objects report for them. The fixtures create the layer first and
 * make devices from it; the tests then acquire a device, push input and read it back as buffered
 * key events or as raw state bytes. SDL's event queue is shared state, so the fixtures flush it on
 * teardown. The window fixture adds a host window whose pump takes events from that same queue.
 * The joystick fixture stands apart from the other two and moves its controllers through SDL
 * handles of its own.
 */
#include "HOST/INPUT/host_input.h"
#include "HOST/TEST/host_test_video.h"
#include "HOST/TEST/host_test_window_events.h"
#include "HOST/WINDOW/host_sdl_window.h"
#include "HOST/WINDOW/host_window.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace
{
// The layer, a keyboard with a buffer of 10 events and a mouse, both acquired. Every test
// leaves SDL's queue empty.
class HostInputTest : public testing::Test
{
protected:
    // The layer has to exist before its devices, and a device has to be acquired before it will
    // read, which fixes the order here. A failed ASSERT leaves only this function, so a derived
    // fixture must ask HasFatalFailure before it goes on.
    void SetUp() override
    {
        UseOffscreenVideoForTests();
        // Sampled before the layer is created, so that
        // DevicesOutliveTheLayerAndHoldSdlOpenUntilDestroyed can compare against the state SDL was
        // in before the layer and its devices took hold of it.
        EventsWereOpen = SDL_WasInit(SDL_INIT_EVENTS) != 0;
        // Starts as a failure, so that a creation which leaves the result unwritten does not pass
        // for a success.
        std::int32_t result = HOST_INPUT_FAILED;
        Input.reset(CreateHostInput(result));
        ASSERT_NE(Input, nullptr);
        ASSERT_EQ(result, HOST_INPUT_OK);
        HOST_KEYBOARD *keyboard = nullptr;
        ASSERT_EQ(Input->CreateKeyboard(10, keyboard), HOST_INPUT_OK);
        // The fixture owns the device from here on, so a later failed ASSERT in this function
        // still destroys it.
        Keyboard.reset(keyboard);
        HOST_MOUSE *mouse = nullptr;
        ASSERT_EQ(Input->CreateMouse(mouse), HOST_INPUT_OK);
        Mouse.reset(mouse);
        ASSERT_EQ(Keyboard->Acquire(), HOST_INPUT_OK);
        ASSERT_EQ(Mouse->Acquire(), HOST_INPUT_OK);
    }

    // Some tests never take their events out of SDL's queue, and without the flush those would
    // reach the next test. The devices and the layer are still alive here, as the members are
    // destroyed after TearDown.
    void TearDown() override { SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT); }

    // A nonzero repeat marks the press as the auto-repeat of a key already held. SDL_PushEvent
    // answers 1 when the event was queued, 0 when a filter dropped it and a negative number on an
    // error, so the check demands exactly 1. A failure here ends the helper but not the test that
    // called it.
    static void PushKey(SDL_Scancode scancode, bool it_is_down, Uint8 repeat = 0)
    {
        SDL_Event event{};
        event.type = it_is_down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.state = it_is_down ? SDL_PRESSED : SDL_RELEASED;
        event.key.repeat = repeat;
        event.key.keysym.scancode = scancode;
        ASSERT_EQ(SDL_PushEvent(&event), 1);
    }

    // Sets just the relative movement; the absolute position stays 0 from the zeroed event, so the
    // tests using this cannot depend on it.
    static void PushMotion(Sint32 x_movement, Sint32 y_movement)
    {
        SDL_Event event{};
        event.type = SDL_MOUSEMOTION;
        event.motion.xrel = x_movement;
        event.motion.yrel = y_movement;
        ASSERT_EQ(SDL_PushEvent(&event), 1);
    }

    static void PushButton(Uint8 button, bool it_is_down)
    {
        SDL_Event event{};
        event.type = it_is_down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        event.button.button = button;
        event.button.state = it_is_down ? SDL_PRESSED : SDL_RELEASED;
        ASSERT_EQ(SDL_PushEvent(&event), 1);
    }

    // The direction says how to read the sign of notch_count: with SDL_MOUSEWHEEL_FLIPPED SDL
    // reports the opposite of the normal direction.
    static void PushWheel(Sint32 notch_count, Uint32 direction)
    {
        SDL_Event event{};
        event.type = SDL_MOUSEWHEEL;
        event.wheel.y = notch_count;
        event.wheel.direction = direction;
        ASSERT_EQ(SDL_PushEvent(&event), 1);
    }

    // Asks for 10 events, the size of the fixture's buffer, so one call can empty a full buffer.
    // The returned range is built from count, which relies on the keyboard writing it also when
    // the result is an overflow.
    std::vector<HOST_KEY_EVENT> ReadEvents(std::int32_t &result) const
    {
        HOST_KEY_EVENT events[10];
        std::int32_t count = -1;
        result = Keyboard->ReadEvents(events, 10, count);
        return std::vector<HOST_KEY_EVENT>(events, events + count);
    }

    bool EventsWereOpen = false;
    // Members are destroyed from the last to the first, so normally the mouse and keyboard go
    // before the layer. The test that resets Input early covers the opposite order.
    std::unique_ptr<HOST_INPUT> Input;
    std::unique_ptr<HOST_KEYBOARD> Keyboard;
    std::unique_ptr<HOST_MOUSE> Mouse;
};

// Each key is pressed and released on its own, so a wrong code is reported with the name of its
// key. The table holds pairs that differ by 0x80 alone: left Ctrl is 0x1D and right Ctrl 0x9D,
// left Alt 0x38 and right Alt 0xB8. The two Shift keys do not follow that pattern, with 0x2A and
// 0x36.
TEST_F(HostInputTest, ScancodesBecomeTheFixedKeyCodes)
{
    struct CASE
    {
        SDL_Scancode Scancode;
        std::uint8_t KeyCode;
    };
    const CASE case_table[] = {
        {SDL_SCANCODE_ESCAPE, 0x01},   {SDL_SCANCODE_A, 0x1E},      {SDL_SCANCODE_D, 0x20},
        {SDL_SCANCODE_W, 0x11},        {SDL_SCANCODE_SPACE, 0x39},  {SDL_SCANCODE_LCTRL, 0x1D},
        {SDL_SCANCODE_RCTRL, 0x9D},    {SDL_SCANCODE_LALT, 0x38},   {SDL_SCANCODE_RALT, 0xB8},
        {SDL_SCANCODE_LSHIFT, 0x2A},   {SDL_SCANCODE_RSHIFT, 0x36}, {SDL_SCANCODE_PAGEUP, 0xC9},
        {SDL_SCANCODE_PAGEDOWN, 0xD1}, {SDL_SCANCODE_LEFT, 0xCB},   {SDL_SCANCODE_UP, 0xC8},
        {SDL_SCANCODE_KP_ENTER, 0x9C}, {SDL_SCANCODE_F12, 0x58},    {SDL_SCANCODE_KP_0, 0x52},
    };
    for (const CASE &key : case_table)
    {
        PushKey(key.Scancode, true);
        PushKey(key.Scancode, false);
        std::int32_t result = HOST_INPUT_FAILED;
        const std::vector<HOST_KEY_EVENT> events = ReadEvents(result);
        EXPECT_EQ(result, HOST_INPUT_OK);
        // Has to be an ASSERT, since the lines below index both events.
        ASSERT_EQ(events.size(), 2u) << SDL_GetScancodeName(key.Scancode);
        EXPECT_EQ(events[0].KeyCode, key.KeyCode) << SDL_GetScancodeName(key.Scancode);
        EXPECT_EQ(events[0].Data, HOST_KEY_DOWN);
        EXPECT_EQ(events[1].KeyCode, key.KeyCode);
        EXPECT_EQ(events[1].Data, 0);
    }
    // A key without a code is no event.
    PushKey(SDL_SCANCODE_F24, true);
    std::int32_t result = HOST_INPUT_FAILED;
    EXPECT_TRUE(ReadEvents(result).empty());
}

// Four key messages go in and three events come out, because the repeated press of A is dropped.
// The rest keep their order: A down, D down, A up.
TEST_F(HostInputTest, KeyEventsAreBufferedInOrderAndTheStateFollowsThem)
{
    PushKey(SDL_SCANCODE_A, true);
    PushKey(SDL_SCANCODE_A, true, 1);
    PushKey(SDL_SCANCODE_D, true);
    PushKey(SDL_SCANCODE_A, false);
    std::int32_t result = HOST_INPUT_FAILED;
    const std::vector<HOST_KEY_EVENT> events = ReadEvents(result);
    EXPECT_EQ(result, HOST_INPUT_OK);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].KeyCode, 0x1E);
    EXPECT_EQ(events[1].KeyCode, 0x20);
    EXPECT_EQ(events[2].KeyCode, 0x1E);
    EXPECT_EQ(events[2].Data, 0);
    // The first read took the events out of the buffer, so a second finds none.
    EXPECT_TRUE(ReadEvents(result).empty());

    std::uint8_t state[HOST_KEY_CODE_COUNT];
    // The state array is indexed by key code and is unaffected by emptying the buffer: A (0x1E)
    // was released and reads 0, while D (0x20) is still held.
    ASSERT_EQ(Keyboard->ReadState(state), HOST_INPUT_OK);
    EXPECT_EQ(state[0x1E], 0);
    EXPECT_EQ(state[0x20], HOST_KEY_DOWN);
}

// A test's key press reaches the keyboard as a person's would: by the key code's own scancode,
// the prefixed codes included; a code of no key sends nothing.
TEST_F(HostInputTest, KeyEventsSentByKeyCodeComeBackAsThatCode)
{
    // 0xCB is the left arrow in the table of the first test, and 0x4B is the same number without
    // the 0x80 bit. Sending both shows that the two are not mixed up on the way to a scancode and
    // back.
    ASSERT_TRUE(PushHostKeyEvent(0x4B, true));
    ASSERT_TRUE(PushHostKeyEvent(0xCB, true));
    ASSERT_TRUE(PushHostKeyEvent(0x4B, false));
    // Codes without a key are refused by the return value, and the count of 3 below confirms that
    // they add no event.
    EXPECT_FALSE(PushHostKeyEvent(0, true));
    EXPECT_FALSE(PushHostKeyEvent(0x54, true));
    std::int32_t result = HOST_INPUT_FAILED;
    const std::vector<HOST_KEY_EVENT> events = ReadEvents(result);
    EXPECT_EQ(result, HOST_INPUT_OK);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].KeyCode, 0x4B);
    EXPECT_EQ(events[0].Data, HOST_KEY_DOWN);
    EXPECT_EQ(events[1].KeyCode, 0xCB);
    EXPECT_EQ(events[2].KeyCode, 0x4B);
    EXPECT_EQ(events[2].Data, 0);
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    // The arrow was left pressed above, so its release is sent too; the test does not read it
    // back, and TearDown flushes the queue.
    ASSERT_TRUE(PushHostKeyEvent(0xCB, false));
}

// Six presses and releases of S and one press of right Shift make 13 events for a buffer of 10.
// The read still delivers 10 events and reports the loss through its result.
TEST_F(HostInputTest, MoreEventsThanTheBufferHoldsReportAnOverflowAndTheStateStaysRight)
{
    for (int index = 0; index < 6; ++index)
    {
        PushKey(SDL_SCANCODE_S, true);
        PushKey(SDL_SCANCODE_S, false);
    }
    PushKey(SDL_SCANCODE_RSHIFT, true);
    std::int32_t result = HOST_INPUT_FAILED;
    EXPECT_EQ(ReadEvents(result).size(), 10u);
    EXPECT_EQ(result, HOST_INPUT_BUFFER_OVERFLOW);
    std::uint8_t state[HOST_KEY_CODE_COUNT];
    ASSERT_EQ(Keyboard->ReadState(state), HOST_INPUT_OK);
    // The state must come from the key messages themselves and not from the buffered events: S
    // ends released and right Shift ends held, although three of the 13 events did not fit.
    EXPECT_EQ(state[0x1F], 0);
    EXPECT_EQ(state[0x36], HOST_KEY_DOWN);
    // The overflow is told once.
    EXPECT_TRUE(ReadEvents(result).empty());
    EXPECT_EQ(result, HOST_INPUT_OK);
}

// Uses a second keyboard and mouse beside the fixture's acquired ones, left unacquired while the
// input arrives and acquired only afterwards.
TEST_F(HostInputTest, DevicesNotAcquiredRefuseToReadAndBufferNothing)
{
    HOST_KEYBOARD *keyboard = nullptr;
    ASSERT_EQ(Input->CreateKeyboard(10, keyboard), HOST_INPUT_OK);
    std::unique_ptr<HOST_KEYBOARD> idle_keyboard(keyboard);
    HOST_MOUSE *mouse = nullptr;
    ASSERT_EQ(Input->CreateMouse(mouse), HOST_INPUT_OK);
    std::unique_ptr<HOST_MOUSE> idle_mouse(mouse);

    PushKey(SDL_SCANCODE_A, true);
    PushMotion(5, 5);
    HOST_KEY_EVENT events[10];
    // Starts at -1, so the check for 0 proves that a refused read still writes the count.
    std::int32_t count = -1;
    EXPECT_EQ(idle_keyboard->ReadEvents(events, 10, count), HOST_INPUT_NOT_ACQUIRED);
    EXPECT_EQ(count, 0);
    std::uint8_t key_state[HOST_KEY_CODE_COUNT];
    EXPECT_EQ(idle_keyboard->ReadState(key_state), HOST_INPUT_NOT_ACQUIRED);
    std::uint8_t mouse_state[HOST_MOUSE_STATE_BYTE_COUNT];
    EXPECT_EQ(idle_mouse->ReadState(mouse_state), HOST_INPUT_NOT_ACQUIRED);

    ASSERT_EQ(idle_keyboard->Acquire(), HOST_INPUT_OK);
    ASSERT_EQ(idle_mouse->Acquire(), HOST_INPUT_OK);
    // Acquiring does not bring back earlier input: the press of A came before it and is absent
    // from the buffer.
    EXPECT_EQ(idle_keyboard->ReadEvents(events, 10, count), HOST_INPUT_OK);
    EXPECT_EQ(count, 0);
    // The state of a key pressed before is known all the same.
    ASSERT_EQ(idle_keyboard->ReadState(key_state), HOST_INPUT_OK);
    EXPECT_EQ(key_state[0x1E], HOST_KEY_DOWN);
    ASSERT_EQ(idle_mouse->ReadState(mouse_state), HOST_INPUT_OK);
    // The movement of 5 made before acquiring is not counted, in contrast to the key state above.
    EXPECT_EQ(GetHostInputWord(mouse_state + HOST_MOUSE_X_OFFSET), 0);
}

// Movement is relative and gathers between reads: x is 5 + 2 = 7 and y is -3 + 10 = 7. The wheel
// gives 1 + 2 - 1 = 2 notches, since the flipped event counts with the opposite sign.
TEST_F(HostInputTest, MouseMovementsAddUpUntilReadAndButtonsKeepTheirState)
{
    PushMotion(5, -3);
    PushMotion(2, 10);
    PushWheel(1, SDL_MOUSEWHEEL_NORMAL);
    PushWheel(2, SDL_MOUSEWHEEL_NORMAL);
    PushWheel(1, SDL_MOUSEWHEEL_FLIPPED);
    PushButton(SDL_BUTTON_LEFT, true);
    PushButton(SDL_BUTTON_RIGHT, true);
    PushButton(SDL_BUTTON_X1, true);
    PushButton(SDL_BUTTON_X1, false);
    std::uint8_t state[HOST_MOUSE_STATE_BYTE_COUNT];
    // Filled with a pattern that is neither 0 nor 0x80, so a byte ReadState forgets to write shows
    // up in the checks.
    std::memset(state, 0x55, sizeof(state));
    ASSERT_EQ(Mouse->ReadState(state), HOST_INPUT_OK);
    EXPECT_EQ(GetHostInputWord(state + HOST_MOUSE_X_OFFSET), 7);
    EXPECT_EQ(GetHostInputWord(state + HOST_MOUSE_Y_OFFSET), 7);
    EXPECT_EQ(GetHostInputWord(state + HOST_MOUSE_WHEEL_OFFSET), 2 * HOST_MOUSE_WHEEL_NOTCH);
    // The buttons stand in the order left, right, middle, unlike SDL's numbering, where middle
    // comes before right. X1 was pressed and released before the read and so reads 0.
    const std::uint8_t expected_buttons[HOST_MOUSE_BUTTON_COUNT] = {0x80, 0x80, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(std::memcmp(state + HOST_MOUSE_BUTTON_OFFSET, expected_buttons, sizeof(expected_buttons)), 0);

    PushButton(SDL_BUTTON_MIDDLE, true);
    PushButton(SDL_BUTTON_LEFT, false);
    ASSERT_EQ(Mouse->ReadState(state), HOST_INPUT_OK);
    // A read takes the movement and the wheel back to 0, while a button holds its value until it
    // is released: right was pressed before the first read and is still 0x80 in the second.
    EXPECT_EQ(GetHostInputWord(state + HOST_MOUSE_X_OFFSET), 0);
    EXPECT_EQ(GetHostInputWord(state + HOST_MOUSE_WHEEL_OFFSET), 0);
    EXPECT_EQ(state[HOST_MOUSE_BUTTON_OFFSET + 0], 0);
    EXPECT_EQ(state[HOST_MOUSE_BUTTON_OFFSET + 1], 0x80);
    EXPECT_EQ(state[HOST_MOUSE_BUTTON_OFFSET + 2], 0x80);
}

// Each device has to keep SDL's event subsystem open by itself, because the layer that made it may
// be destroyed first.
TEST_F(HostInputTest, DevicesOutliveTheLayerAndHoldSdlOpenUntilDestroyed)
{
    Input.reset();
    PushKey(SDL_SCANCODE_Q, true);
    std::int32_t result = HOST_INPUT_FAILED;
    const std::vector<HOST_KEY_EVENT> events = ReadEvents(result);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].KeyCode, 0x10);
    EXPECT_NE(SDL_WasInit(SDL_INIT_EVENTS), 0u);
    // Flushed while the devices still hold the event subsystem open, before the resets below may
    // close it.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    Keyboard.reset();
    Mouse.reset();
    // Compared with the sampled value rather than with false, as the subsystem may have been open
    // before the fixture created its layer.
    EXPECT_EQ(SDL_WasInit(SDL_INIT_EVENTS) != 0, EventsWereOpen);
}

// With a window: events the window's pump takes, the cursor and its clipping.
class HostInputWindowTest : public HostInputTest
{
protected:
    // The base SetUp can fail and still return here normally, so its failure has to be asked for
    // before a window is made. The drain at the end removes the events that creating the window
    // queued, so that a test starts with its own input alone.
    void SetUp() override
    {
        HostInputTest::SetUp();
        if (HasFatalFailure())
            return;
        Window = CreateHostWindow("diza input test", "DizaTest", 320, 240);
        ASSERT_NE(Window, nullptr) << GetHostWindowErrorText();
        DrainWindowEvents();
    }
    // Undoes SetUp in reverse: the window goes first, and the base flush then clears whatever
    // destroying it may have queued.
    void TearDown() override
    {
        DrainWindowEvents();
        DestroyHostWindow(Window);
        HostInputTest::TearDown();
    }
    // Peeking also removes the event, so the loop ends when the pump has nothing left. The events
    // themselves are of no interest here.
    static void DrainWindowEvents()
    {
        HOST_WINDOW_EVENT event;
        while (PeekHostWindowEvent(event))
        {
        }
    }

    HOST_WINDOW *Window = nullptr;
};

// A program's window pump and its keyboard draw on one SDL queue. The press must reach the
// keyboard even when the pump took the message out before the keyboard was read.
TEST_F(HostInputWindowTest, KeyEventsTakenByTheWindowPumpAreSeen)
{
    PushKey(SDL_SCANCODE_ESCAPE, true);
    DrainWindowEvents();
    // With a null array and SDL_PEEKEVENT this just counts the queued key presses; 0 proves that
    // the pump really removed the message.
    EXPECT_EQ(SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_KEYDOWN, SDL_KEYDOWN), 0);
    std::int32_t result = HOST_INPUT_FAILED;
    const std::vector<HOST_KEY_EVENT> events = ReadEvents(result);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].KeyCode, 0x01);
}

TEST_F(HostInputWindowTest, CursorPositionIsInClientCoordinatesAndZeroWithoutWindow)
{
    SDL_WarpMouseInWindow(GetHostSdlWindow(Window), 100, 50);
    // Values the call must overwrite; without a window it has to write 0 for both.
    std::int32_t x = -1, y = -1;
    Mouse->GetCursorPosition(Window, x, y);
    EXPECT_EQ(x, 100);
    EXPECT_EQ(y, 50);
    Mouse->GetCursorPosition(nullptr, x, y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
}

// ClipCursor takes screen coordinates, while SDL keeps its mouse rectangle relative to the client
// area. The checks therefore work from the window's position x, y and its 320 by 240 client size.
TEST_F(HostInputWindowTest, ClippingKeepsTheCursorInsideTheClientPartOfTheRectangle)
{
    HOST_SCREEN_RECTANGLE rectangle{-1, -1, -1, -1};
    Mouse->GetWindowRectangle(Window, rectangle);
    int x = 0, y = 0;
    SDL_GetWindowPosition(GetHostSdlWindow(Window), &x, &y);
    // The window's rectangle may include a frame, so it only has to enclose the client area and
    // need not equal it.
    EXPECT_LE(rectangle.Left, x);
    EXPECT_LE(rectangle.Top, y);
    EXPECT_GE(rectangle.Right, x + 320);
    EXPECT_GE(rectangle.Bottom, y + 240);

    const HOST_SCREEN_RECTANGLE inside{x + 4, y + 30, x + 316, y + 236};
    Mouse->ClipCursor(Window, &inside);
    const SDL_Rect *clip = SDL_GetWindowMouseRect(GetHostSdlWindow(Window));
    ASSERT_NE(clip, nullptr);
    // Subtracting the window's position leaves 4 and 30 as the corner; the width is 316 - 4 = 312
    // and the height 236 - 30 = 206.
    EXPECT_EQ(clip->x, 4);
    EXPECT_EQ(clip->y, 30);
    EXPECT_EQ(clip->w, 312);
    EXPECT_EQ(clip->h, 206);

    // The part outside the client area is cut away.
    const HOST_SCREEN_RECTANGLE wider{x - 10, y - 10, x + 100, y + 400};
    Mouse->ClipCursor(Window, &wider);
    // SDL owns the rectangle behind this pointer, so it is asked for again after each change.
    clip = SDL_GetWindowMouseRect(GetHostSdlWindow(Window));
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->x, 0);
    EXPECT_EQ(clip->y, 0);
    // From -10 to 100 across, 0 to 100 remains; from -10 to 400 down, the client height cuts it to
    // 0 to 240.
    EXPECT_EQ(clip->w, 100);
    EXPECT_EQ(clip->h, 240);

    // Starts at 400, to the right of the 320 wide client area, so nothing is left after cutting.
    // That lifts the clipping instead of setting an empty rectangle.
    const HOST_SCREEN_RECTANGLE outside{x + 400, y, x + 500, y + 100};
    Mouse->ClipCursor(Window, &outside);
    EXPECT_EQ(SDL_GetWindowMouseRect(GetHostSdlWindow(Window)), nullptr);
    // Clips once more first, so that the null rectangle has something to remove.
    Mouse->ClipCursor(Window, &inside);
    Mouse->ClipCursor(Window, nullptr);
    EXPECT_EQ(SDL_GetWindowMouseRect(GetHostSdlWindow(Window)), nullptr);
}
} // namespace

namespace
{
// A virtual joystick of SDL, attached for the test and detached after it.
class HostJoystickTest : public testing::Test
{
protected:
    // The test holds SDL's joysticks open itself, so that its handles outlive the layer's.
    void SetUp() override
    {
        ASSERT_TRUE(OpenHostSdlSubsystems(SDL_INIT_JOYSTICK)) << SDL_GetError();
        std::int32_t result = HOST_INPUT_FAILED;
        Input.reset(CreateHostInput(result));
        ASSERT_NE(Input, nullptr);
        // Controllers already present on the machine come first, so the tests count from here: the
        // first one attached has the index FormerCount.
        FormerCount = Input->GetJoystickCount();
    }
    // The layer goes first, then the handles, then the devices, and SDL's joystick subsystem is
    // closed last because the steps before it need it.
    void TearDown() override
    {
        Input.reset();
        for (SDL_Joystick *joystick : Handles)
            SDL_JoystickClose(joystick);
        // Detached from the last to the first, because removing a device moves the later indices
        // down. With indices 0 and 1, detaching 0 first would leave the stored 1 pointing past the
        // end.
        for (auto index = DeviceIndices.rbegin(); index != DeviceIndices.rend(); ++index)
            SDL_JoystickDetachVirtual(*index);
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        CloseHostSdlSubsystems(SDL_INIT_JOYSTICK);
    }

    // Attaches a virtual joystick of the name with 8 axes, 16 buttons and a hat, and answers
    // SDL's handle to drive it.
    SDL_Joystick *Attach(const char *name)
    {
        SDL_VirtualJoystickDesc description{};
        // SDL checks the version to know the layout of the description, so it has to be set before
        // attaching.
        description.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        description.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        description.naxes = 8;
        description.nbuttons = 16;
        description.nhats = 1;
        description.name = name;
        const int index = SDL_JoystickAttachVirtualEx(&description);
        // EXPECT is used because ASSERT cannot stand in a function that returns a value.
        EXPECT_GE(index, 0) << SDL_GetError();
        DeviceIndices.push_back(index);
        SDL_Joystick *joystick = SDL_JoystickOpen(index);
        EXPECT_NE(joystick, nullptr) << SDL_GetError();
        // Handles owns the handle and TearDown closes it. A test that closes one early must also
        // remove it here and its index from DeviceIndices.
        Handles.push_back(joystick);
        return joystick;
    }

    std::unique_ptr<HOST_INPUT> Input;
    std::int32_t FormerCount = 0;
    std::vector<int> DeviceIndices;
    std::vector<SDL_Joystick *> Handles;
};
} // namespace

// The name and the axis range are available before acquiring, while Poll and ReadState are refused
// until then.
TEST_F(HostJoystickTest, AVirtualControllerFillsTheStateWithScaledAxesTheHatAndItsButtons)
{
    SDL_Joystick *driver = Attach("Diza Test Pad");
    ASSERT_EQ(Input->GetJoystickCount(), FormerCount + 1);
    HOST_JOYSTICK *made = nullptr;
    ASSERT_EQ(Input->CreateJoystick(FormerCount, made), HOST_INPUT_OK);
    std::unique_ptr<HOST_JOYSTICK> joystick(made);
    EXPECT_STREQ(joystick->GetProductName(), "Diza Test Pad");
    ASSERT_EQ(joystick->SetAxisRange(-1000, 1000), HOST_INPUT_OK);
    EXPECT_EQ(joystick->Poll(), HOST_INPUT_NOT_ACQUIRED);
    std::uint8_t state[HOST_JOYSTICK_STATE_BYTE_COUNT];
    EXPECT_EQ(joystick->ReadState(state), HOST_INPUT_NOT_ACQUIRED);
    ASSERT_EQ(joystick->Acquire(), HOST_INPUT_OK);

    // Scaled to the range of -1000 to 1000 set above: 16384 is about half of 32767 and gives 500,
    // and 1 is about 0.03 and gives 0. Both ends, -32768 and 32767, must reach the limits exactly.
    const Sint16 axis_values[8] = {32767, -32768, 0, 16384, -16384, 1, -1, 32767};
    for (int axis = 0; axis < 8; ++axis)
        SDL_JoystickSetVirtualAxis(driver, axis, axis_values[axis]);
    SDL_JoystickSetVirtualButton(driver, 0, SDL_PRESSED);
    SDL_JoystickSetVirtualButton(driver, 15, SDL_PRESSED);
    SDL_JoystickSetVirtualHat(driver, 0, SDL_HAT_LEFT);
    // SDL applies values set on a virtual joystick at its next update, so the joystick is polled
    // before its state is read.
    ASSERT_EQ(joystick->Poll(), HOST_INPUT_OK);
    std::memset(state, 0x55, sizeof(state));
    ASSERT_EQ(joystick->ReadState(state), HOST_INPUT_OK);
    const std::int32_t expected_axes[8] = {1000, -1000, 0, 500, -500, 0, 0, 1000};
    for (int axis = 0; axis < 8; ++axis)
        EXPECT_EQ(GetHostInputWord(state + HOST_JOYSTICK_AXIS_OFFSET + 4 * axis), expected_axes[axis])
            << axis;
    // Left is 270 degrees clockwise from up, in hundredths 27000.
    EXPECT_EQ(GetHostInputWord(state + HOST_JOYSTICK_DIRECTION_OFFSET), 27000);
    // The controller has a single hat, so the remaining direction entries must read as centred and
    // not as 0, which would mean up.
    for (int direction = 1; direction < HOST_JOYSTICK_DIRECTION_COUNT; ++direction)
        EXPECT_EQ(std::uint32_t(GetHostInputWord(state + HOST_JOYSTICK_DIRECTION_OFFSET + 4 * direction)),
                  HOST_JOYSTICK_CENTRED);
    for (int button = 0; button < HOST_JOYSTICK_BUTTON_COUNT; ++button)
        EXPECT_EQ(state[HOST_JOYSTICK_BUTTON_OFFSET + button], button == 0 || button == 15 ? 0x80 : 0)
            << button;
    // The bytes after the buttons must be cleared as well, which the 0x55 fill makes visible.
    for (int byte = HOST_JOYSTICK_BUTTON_OFFSET + HOST_JOYSTICK_BUTTON_COUNT;
         byte < HOST_JOYSTICK_STATE_BYTE_COUNT; ++byte)
        EXPECT_EQ(state[byte], 0) << byte;

    // Every hat position, in hundredths of a degree clockwise from up.
    const std::pair<Uint8, std::uint32_t> hat_table[] = {
        {SDL_HAT_UP, 0},         {SDL_HAT_RIGHTUP, 4500},
        {SDL_HAT_RIGHT, 9000},   {SDL_HAT_RIGHTDOWN, 13500},
        {SDL_HAT_DOWN, 18000},   {SDL_HAT_LEFTDOWN, 22500},
        {SDL_HAT_LEFTUP, 31500}, {SDL_HAT_CENTERED, HOST_JOYSTICK_CENTRED},
    };
    // SDL_HAT_LEFT is absent from the table because it was checked above.
    for (const auto &[hat, entry] : hat_table)
    {
        SDL_JoystickSetVirtualHat(driver, 0, hat);
        ASSERT_EQ(joystick->Poll(), HOST_INPUT_OK);
        ASSERT_EQ(joystick->ReadState(state), HOST_INPUT_OK);
        EXPECT_EQ(std::uint32_t(GetHostInputWord(state + HOST_JOYSTICK_DIRECTION_OFFSET)), entry) << int(hat);
    }
}

// Both controllers sit behind those already present, at FormerCount and FormerCount + 1, and the
// names prove the order.
TEST_F(HostJoystickTest, ControllersComeInSdlsOrderAndAnUnpluggedOneIsLost)
{
    Attach("First Pad");
    Attach("Second Pad");
    ASSERT_EQ(Input->GetJoystickCount(), FormerCount + 2);
    HOST_JOYSTICK *first = nullptr;
    HOST_JOYSTICK *second = nullptr;
    ASSERT_EQ(Input->CreateJoystick(FormerCount, first), HOST_INPUT_OK);
    ASSERT_EQ(Input->CreateJoystick(FormerCount + 1, second), HOST_INPUT_OK);
    std::unique_ptr<HOST_JOYSTICK> first_joystick(first), second_joystick(second);
    EXPECT_STREQ(first->GetProductName(), "First Pad");
    EXPECT_STREQ(second->GetProductName(), "Second Pad");
    HOST_JOYSTICK *none = nullptr;
    // One index past the last controller has to fail and leave the pointer null.
    EXPECT_TRUE(IsHostInputFailure(Input->CreateJoystick(FormerCount + 2, none)));
    EXPECT_EQ(none, nullptr);

    // The joystick outlives the layer; unplugged, it is lost and cannot be acquired again.
    Input.reset();
    ASSERT_EQ(second->Acquire(), HOST_INPUT_OK);
    ASSERT_EQ(second->Poll(), HOST_INPUT_OK);
    // The test's own handle is closed before the device is detached, and both entries are popped
    // so that TearDown does not release them twice. The second controller has the last index, so
    // the first one's stored index stays valid.
    SDL_JoystickClose(Handles.back());
    Handles.pop_back();
    SDL_JoystickDetachVirtual(DeviceIndices.back());
    DeviceIndices.pop_back();
    EXPECT_EQ(second->Poll(), HOST_INPUT_LOST);
    EXPECT_EQ(second->Acquire(), HOST_INPUT_LOST);
}
