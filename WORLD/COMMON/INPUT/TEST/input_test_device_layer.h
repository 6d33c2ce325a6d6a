#pragma once

#include "HOST/INPUT/host_input.h"
#include "WORLD/COMMON/INPUT/input_system.h"

#include <cstring>
#include <deque>
#include <string>
#include <vector>

// A scripted game controller: what its calls answer, its state, and the calls it had.
struct INPUT_TEST_CONTROLLER
{
    std::string ProductName;
    INT32 CreateResult = HOST_INPUT_OK;
    INT32 AxisRangeResult = HOST_INPUT_OK;
    INT32 AcquireResult = HOST_INPUT_OK;
    std::deque<INT32> PollResults;
    std::deque<INT32> ReadResults;
    UINT8 State[HOST_JOYSTICK_STATE_BYTE_COUNT] = {};
    INT32 OpenCount = 0;
    INT32 AcquireCount = 0;
    INT32 PollCount = 0;
    INT32 ReadCount = 0;
    INT32 AxisMinimum = 0;
    INT32 AxisMaximum = 0;

    // A neutral controller of the name.
    explicit INPUT_TEST_CONTROLLER(const std::string &product_name) : ProductName(product_name)
    {
        for (INT32 direction = 0; direction < HOST_JOYSTICK_DIRECTION_COUNT; ++direction)
            SetDirection(direction, HOST_JOYSTICK_CENTRED);
    }
    // Sets an axis word.
    void SetAxis(INT32 axis, INT32 value)
    {
        PutHostInputWord(State + HOST_JOYSTICK_AXIS_OFFSET + 4 * axis, value);
    }
    // Sets a direction-pad entry.
    void SetDirection(INT32 direction, UINT32 value)
    {
        PutHostInputWord(State + HOST_JOYSTICK_DIRECTION_OFFSET + 4 * direction, INT32(value));
    }
    // Sets a button byte.
    void SetButton(INT32 button, UINT8 byte) { State[HOST_JOYSTICK_BUTTON_OFFSET + button] = byte; }
};

// A scripted device layer: the test says what each call answers and what the devices hold, and
// reads back what the engine asked for. One script at a time; INPUT_TEST_DEVICE_LAYER_SCOPE
// installs it as the input system's device layer and puts the former maker back.
struct INPUT_TEST_SCRIPT
{
    // Answer of the layer's creation; a failure makes no layer.
    INT32 LayerResult = HOST_INPUT_OK;
    INT32 KeyboardCreateResult = HOST_INPUT_OK;
    INT32 MouseCreateResult = HOST_INPUT_OK;
    INT32 KeyboardAcquireResult = HOST_INPUT_OK;
    INT32 MouseAcquireResult = HOST_INPUT_OK;
    INT32 KeyboardAcquireCount = 0;
    INT32 MouseAcquireCount = 0;

    // Events waiting for the keyboard's next read, the key state they lead to, and the answers
    // of the next reads (OK when none is queued).
    std::vector<HOST_KEY_EVENT> KeyEvents;
    UINT8 KeyState[HOST_KEY_CODE_COUNT] = {};
    std::deque<INT32> KeyEventReadResults;
    INT32 KeyStateReadResult = HOST_INPUT_OK;
    INT32 KeyStateReadCount = 0;

    // The mouse state of the next read (movements start again from 0 after it), and the
    // answers of the next reads.
    UINT8 MouseState[HOST_MOUSE_STATE_BYTE_COUNT] = {};
    std::deque<INT32> MouseReadResults;
    INT32 MouseReadCount = 0;

    // The cursor and the window's screen rectangle, and the clip the engine asked for last.
    std::int32_t CursorX = 0;
    std::int32_t CursorY = 0;
    HOST_SCREEN_RECTANGLE WindowRectangle = {0, 0, 0, 0};
    bool ItClipsCursor = false;
    HOST_SCREEN_RECTANGLE ClipRectangle = {0, 0, 0, 0};
    const HOST_WINDOW *ClipWindow = nullptr;

    // The attached game controllers, in the platform's order; they stay in place as more come.
    std::deque<INPUT_TEST_CONTROLLER> Controllers;

    // Attaches a controller of the name and answers it.
    INPUT_TEST_CONTROLLER &AttachController(const std::string &product_name)
    {
        Controllers.emplace_back(product_name);
        return Controllers.back();
    }

    // Queues a press or a release and keeps the state.
    void PushKey(UINT8 key_code, bool it_is_down)
    {
        KeyEvents.push_back(HOST_KEY_EVENT{key_code, UINT8(it_is_down ? HOST_KEY_DOWN : 0)});
        KeyState[key_code] = it_is_down ? HOST_KEY_DOWN : 0;
    }
    // Adds a movement to the mouse state.
    void MoveMouse(std::int32_t x, std::int32_t y, std::int32_t wheel)
    {
        PutHostInputWord(MouseState + HOST_MOUSE_X_OFFSET,
                         GetHostInputWord(MouseState + HOST_MOUSE_X_OFFSET) + x);
        PutHostInputWord(MouseState + HOST_MOUSE_Y_OFFSET,
                         GetHostInputWord(MouseState + HOST_MOUSE_Y_OFFSET) + y);
        PutHostInputWord(MouseState + HOST_MOUSE_WHEEL_OFFSET,
                         GetHostInputWord(MouseState + HOST_MOUSE_WHEEL_OFFSET) + wheel);
    }
    // Sets a mouse button byte.
    void SetMouseButton(INT32 index, UINT8 byte) { MouseState[HOST_MOUSE_BUTTON_OFFSET + index] = byte; }

    // The script the layer and its devices read.
    static INPUT_TEST_SCRIPT *&GetCurrent()
    {
        static INPUT_TEST_SCRIPT *script = nullptr;
        return script;
    }
};

// Takes the answer queued first, OK when none is.
inline INT32 TakeTestResult(std::deque<INT32> &results)
{
    if (results.empty())
        return HOST_INPUT_OK;
    const INT32 result = results.front();
    results.pop_front();
    return result;
}

class INPUT_TEST_KEYBOARD : public HOST_KEYBOARD
{
public:
    explicit INPUT_TEST_KEYBOARD(INPUT_TEST_SCRIPT &script) : Script(script) {}

    std::int32_t Acquire() override
    {
        ++Script.KeyboardAcquireCount;
        return Script.KeyboardAcquireResult;
    }
    // Hands over up to capacity events; more waiting than that is an overflow, which drops them.
    std::int32_t ReadEvents(HOST_KEY_EVENT *events, std::int32_t capacity, std::int32_t &count) override
    {
        count = 0;
        const INT32 result = TakeTestResult(Script.KeyEventReadResults);
        if (IsHostInputFailure(result))
            return result;
        const bool it_overflows = std::int32_t(Script.KeyEvents.size()) > capacity;
        count = it_overflows ? capacity : std::int32_t(Script.KeyEvents.size());
        for (std::int32_t index = 0; index < count; ++index)
            events[index] = Script.KeyEvents[size_t(index)];
        Script.KeyEvents.clear();
        return it_overflows ? HOST_INPUT_BUFFER_OVERFLOW : result;
    }
    std::int32_t ReadState(std::uint8_t *state) override
    {
        ++Script.KeyStateReadCount;
        if (IsHostInputFailure(Script.KeyStateReadResult))
            return Script.KeyStateReadResult;
        std::memcpy(state, Script.KeyState, sizeof(Script.KeyState));
        return HOST_INPUT_OK;
    }

private:
    INPUT_TEST_SCRIPT &Script;
};

class INPUT_TEST_MOUSE : public HOST_MOUSE
{
public:
    explicit INPUT_TEST_MOUSE(INPUT_TEST_SCRIPT &script) : Script(script) {}

    std::int32_t Acquire() override
    {
        ++Script.MouseAcquireCount;
        return Script.MouseAcquireResult;
    }
    std::int32_t ReadState(std::uint8_t *state) override
    {
        ++Script.MouseReadCount;
        const INT32 result = TakeTestResult(Script.MouseReadResults);
        if (IsHostInputFailure(result))
            return result;
        std::memcpy(state, Script.MouseState, sizeof(Script.MouseState));
        std::memset(Script.MouseState, 0, HOST_MOUSE_BUTTON_OFFSET);
        return result;
    }
    void GetCursorPosition(const HOST_WINDOW *window, std::int32_t &x, std::int32_t &y) override
    {
        x = window != nullptr ? Script.CursorX : 0;
        y = window != nullptr ? Script.CursorY : 0;
    }
    void GetWindowRectangle(const HOST_WINDOW *, HOST_SCREEN_RECTANGLE &rectangle) override
    {
        rectangle = Script.WindowRectangle;
    }
    void ClipCursor(HOST_WINDOW *window, const HOST_SCREEN_RECTANGLE *rectangle) override
    {
        Script.ClipWindow = window;
        Script.ItClipsCursor = rectangle != nullptr;
        if (rectangle != nullptr)
            Script.ClipRectangle = *rectangle;
    }

private:
    INPUT_TEST_SCRIPT &Script;
};

class INPUT_TEST_JOYSTICK : public HOST_JOYSTICK
{
public:
    explicit INPUT_TEST_JOYSTICK(INPUT_TEST_CONTROLLER &controller) : Controller(controller) {}

    const char *GetProductName() const override { return Controller.ProductName.c_str(); }
    std::int32_t SetAxisRange(std::int32_t minimum, std::int32_t maximum) override
    {
        Controller.AxisMinimum = minimum;
        Controller.AxisMaximum = maximum;
        return Controller.AxisRangeResult;
    }
    std::int32_t Acquire() override
    {
        ++Controller.AcquireCount;
        ItIsAcquired = !IsHostInputFailure(Controller.AcquireResult);
        return Controller.AcquireResult;
    }
    // Not acquired, it answers so; a queued failure loses the acquisition.
    std::int32_t Poll() override
    {
        ++Controller.PollCount;
        if (!ItIsAcquired)
            return HOST_INPUT_NOT_ACQUIRED;
        const INT32 result = TakeTestResult(Controller.PollResults);
        ItIsAcquired = !IsHostInputFailure(result);
        return result;
    }
    // Writes garbage before a queued failure, as a careless layer might.
    std::int32_t ReadState(std::uint8_t *state) override
    {
        ++Controller.ReadCount;
        const INT32 result = TakeTestResult(Controller.ReadResults);
        if (IsHostInputFailure(result))
        {
            std::memset(state, 0x5A, HOST_JOYSTICK_STATE_BYTE_COUNT);
            return result;
        }
        std::memcpy(state, Controller.State, sizeof(Controller.State));
        return result;
    }

private:
    INPUT_TEST_CONTROLLER &Controller;
    bool ItIsAcquired = false;
};

class INPUT_TEST_DEVICE_LAYER : public HOST_INPUT
{
public:
    explicit INPUT_TEST_DEVICE_LAYER(INPUT_TEST_SCRIPT &script) : Script(script) {}

    std::int32_t CreateKeyboard(std::int32_t, HOST_KEYBOARD *&keyboard) override
    {
        keyboard =
            IsHostInputFailure(Script.KeyboardCreateResult) ? nullptr : new INPUT_TEST_KEYBOARD(Script);
        return Script.KeyboardCreateResult;
    }
    std::int32_t CreateMouse(HOST_MOUSE *&mouse) override
    {
        mouse = IsHostInputFailure(Script.MouseCreateResult) ? nullptr : new INPUT_TEST_MOUSE(Script);
        return Script.MouseCreateResult;
    }

    std::int32_t GetJoystickCount() override { return std::int32_t(Script.Controllers.size()); }
    std::int32_t CreateJoystick(std::int32_t index, HOST_JOYSTICK *&joystick) override
    {
        joystick = nullptr;
        if (index < 0 || index >= GetJoystickCount())
            return HOST_INPUT_FAILED;
        INPUT_TEST_CONTROLLER &controller = Script.Controllers[size_t(index)];
        if (IsHostInputFailure(controller.CreateResult))
            return controller.CreateResult;
        ++controller.OpenCount;
        joystick = new INPUT_TEST_JOYSTICK(controller);
        return HOST_INPUT_OK;
    }

    // The maker the input system calls: a layer over the current script.
    static HOST_INPUT *Make(INT32 &result)
    {
        INPUT_TEST_SCRIPT *script = INPUT_TEST_SCRIPT::GetCurrent();
        result = script != nullptr ? script->LayerResult : HOST_INPUT_FAILED;
        if (IsHostInputFailure(result))
            return nullptr;
        return new INPUT_TEST_DEVICE_LAYER(*script);
    }

private:
    INPUT_TEST_SCRIPT &Script;
};

// While it lives, input systems make their devices from the script.
class INPUT_TEST_DEVICE_LAYER_SCOPE
{
public:
    explicit INPUT_TEST_DEVICE_LAYER_SCOPE(INPUT_TEST_SCRIPT &script)
        : FormerScript(INPUT_TEST_SCRIPT::GetCurrent()),
          FormerMaker(INPUT_SYSTEM::SetDeviceLayerMaker(INPUT_TEST_DEVICE_LAYER::Make))
    {
        INPUT_TEST_SCRIPT::GetCurrent() = &script;
    }
    ~INPUT_TEST_DEVICE_LAYER_SCOPE()
    {
        INPUT_SYSTEM::SetDeviceLayerMaker(FormerMaker);
        INPUT_TEST_SCRIPT::GetCurrent() = FormerScript;
    }

private:
    INPUT_TEST_SCRIPT *FormerScript;
    INPUT_SYSTEM::DEVICE_LAYER_MAKER FormerMaker;
};
