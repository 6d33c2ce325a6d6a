/*
 * Polls the whole mouse state once per live update and maps its bytes and movement words to
 * numbered button values. Update moves the current state to the previous one and reads afresh;
 * EvaluateButton later picks one index out of both through GetStateValue. Cursor clipping runs
 * beside this and is renewed at each update while switched on, from the window's rectangle at that
 * moment.
 */
#include "WORLD/COMMON/INPUT/input_mouse.h"

#include "HOST/INPUT/host_input.h"
#include "KERNEL/COMMON/META/STREAM/meta_stream.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/PERSISTENT/PHYSICAL/persistent_application_pc_xbox.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"
#include "KERNEL/COMMON/REPLAYING/replaying_system.h"

#include <cstring>

namespace
{
// The application window as the host layer knows it; null before the screen made it.
HOST_WINDOW *GetApplicationWindow()
{
    return static_cast<HOST_WINDOW *>(GetApplicationWindowHandle());
}
} // namespace

INPUT_MOUSE::INPUT_MOUSE(bool it_clips_cursor)
    : CurrentState{}, PreviousState{}, ItIsClipping(it_clips_cursor), HostMouse(nullptr)
{
}

INPUT_MOUSE::~INPUT_MOUSE()
{
    delete HostMouse;
}

void INPUT_MOUSE::Replay(META_STREAM &stream)
{
    stream.SerializeBytes(CurrentState, HOST_MOUSE_STATE_BYTE_COUNT);
    stream.SerializeBytes(PreviousState, HOST_MOUSE_STATE_BYTE_COUNT);
}

INT32 INPUT_MOUSE::Create(HOST_INPUT &device_layer, void *)
{
    std::memset(CurrentState, 0, sizeof(CurrentState));
    std::memset(PreviousState, 0, sizeof(PreviousState));
    // A mouse whose set-up fails keeps these buttons; they read 0.
    CreateButtons(BUTTON_COUNT);
    delete HostMouse;
    // Nulled at once, so a failure below leaves the mouse reading as not connected instead of
    // pointing at a deleted object.
    HostMouse = nullptr;
    HOST_MOUSE *host_mouse = nullptr;
    const INT32 result = device_layer.CreateMouse(host_mouse);
    if (IsHostInputFailure(result) || host_mouse == nullptr)
        return IsHostInputFailure(result) ? result : HOST_INPUT_FAILED;
    HostMouse = host_mouse;
    // A failed acquisition is not fatal here: when a later read fails, Update tries again.
    HostMouse->Acquire();
    return HOST_INPUT_OK;
}

void INPUT_MOUSE::Update()
{
    INPUT_DEVICE::Update();
    if (HostMouse == nullptr)
        return;
    // Stands before the replay test, so the cursor stays confined during a replay too.
    if (ItIsClipping)
        ClipCursor();
    if (REPLAYING_SYSTEM::IsReplaying())
        return;
    std::memcpy(PreviousState, CurrentState, sizeof(CurrentState));
    // Without this a failed read would repeat the last movement: an X of 5 would be reported again
    // on each update.
    std::memset(CurrentState, 0, sizeof(CurrentState));
    UINT8 state[HOST_MOUSE_STATE_BYTE_COUNT];
    if (IsHostInputFailure(HostMouse->ReadState(state)))
        HostMouse->Acquire();
    else
        std::memcpy(CurrentState, state, sizeof(state));
}

void INPUT_MOUSE::EvaluateButton(INT32 index)
{
    VALIDATE(index >= 0 && index < BUTTON_COUNT);
    // Index 11 would otherwise reach the default case of GetStateValue and read past the 20 state
    // bytes.
    if (index < 0 || index >= BUTTON_COUNT)
        return;
    SetButtonValue(index, GetStateValue(CurrentState, index), GetStateValue(PreviousState, index));
}

void INPUT_MOUSE::SwitchClippingOff()
{
    ItIsClipping = false;
    if (HostMouse != nullptr)
        HostMouse->ClipCursor(GetApplicationWindow(), nullptr);
}

MATH_VECTOR_2 INPUT_MOUSE::GetCursorPosition()
{
    HOST_WINDOW *window = GetApplicationWindow();
    if (HostMouse == nullptr || window == nullptr)
        return MATH_VECTOR_2(0.0f, 0.0f);
    std::int32_t x = 0, y = 0;
    HostMouse->GetCursorPosition(window, x, y);
    return MATH_VECTOR_2(REAL32(x), REAL32(y));
}

void INPUT_MOUSE::ClearCurrentState()
{
    // The previous state stays, so a button that was down in it evaluates to 0 now and 1 before,
    // which is a release.
    std::memset(CurrentState, 0, sizeof(CurrentState));
}

void INPUT_MOUSE::ClipCursor()
{
    HOST_WINDOW *window = GetApplicationWindow();
    if (window == nullptr)
        return;
    HOST_SCREEN_RECTANGLE rectangle;
    HostMouse->GetWindowRectangle(window, rectangle);
    // A window from (100, 50) to (900, 650) confines the cursor to (104, 80) to (896, 646).
    rectangle.Left += CLIPPING_SIDE_MARGIN;
    rectangle.Right -= CLIPPING_SIDE_MARGIN;
    rectangle.Bottom -= CLIPPING_SIDE_MARGIN;
    rectangle.Top += CLIPPING_TOP_MARGIN;
    HostMouse->ClipCursor(window, &rectangle);
}

REAL32 INPUT_MOUSE::GetStateValue(const UINT8 *state, INT32 index)
{
    switch (index)
    {
    case X_MOVEMENT_BUTTON:
        return REAL32(GetHostInputWord(state + HOST_MOUSE_X_OFFSET));
    case Y_MOVEMENT_BUTTON:
        return REAL32(GetHostInputWord(state + HOST_MOUSE_Y_OFFSET));
    case WHEEL_MOVEMENT_BUTTON:
        return REAL32(GetHostInputWord(state + HOST_MOUSE_WHEEL_OFFSET));
    default:
        return state[HOST_MOUSE_BUTTON_OFFSET + index] == HOST_MOUSE_BUTTON_DOWN ? 1.0f : 0.0f;
    }
}

META_DEFINE_NAMED_CLASS(INPUT_MOUSE, "INPUT_MOUSE")
