/*
 * Turns the raw state of one controller into button values in two stages. Update keeps the old
 * state, reads a new one and fills a table with the values that come straight from it; the buttons
 * are written later, on demand, from that table or from other buttons, as a fixed rule table
 * directs. The value tables depend on the states, the layout, the right stick axes, the stick mode
 * and the dead zone, so code that changes one of these must work the values out again. In a replay
 * the states come from the stream, not from the controller.
 */
#include "WORLD/COMMON/INPUT/input_joypad.h"

#include "HOST/INPUT/host_input.h"
#include "KERNEL/COMMON/META/STREAM/meta_stream.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "KERNEL/COMMON/REPLAYING/replaying_system.h"
#include "KERNEL/COMMON/SCRIPT/CONFIGURATION/script_configuration.h"
#include "WORLD/COMMON/INPUT/input_joypad_button.h"

#include <bit>
#include <cmath>
#include <cstring>

namespace
{
// A known controller: its product name, compared exactly, its layout row and the axis words of
// its right stick.
struct KNOWN_CONTROLLER
{
    // Trailing blanks count in the comparison, so the one in the first row's name must stay.
    const char *ProductName;
    // Indexed by layout slot; each entry is the position of a button byte in the state. In the
    // default row slot TriggerLeft, number 4, holds 8, so the pad's buttons 26 and 32 both read
    // button byte 8.
    UINT8 Layout[INPUT_JOYPAD::LAYOUT_SLOT_COUNT];
    INT32 RightStickXAxis;
    INT32 RightStickYAxis;
};

// Names that differ only by a suffix need rows of their own, as no partial match is made.
constexpr KNOWN_CONTROLLER KnownControllerArray[] = {
    {"FireStorm Dual Power 2 ", {1, 2, 0, 3, 8, 5, 4, 9, 7, 6, 10, 11}, 5, 6},
    {"3 IN 1 Conversion-Box", {3, 1, 2, 0, 8, 4, 6, 9, 5, 7, 10, 11}, 5, 2},
    {"Logitech Dual Action", {0, 2, 1, 3, 8, 6, 4, 9, 7, 5, 10, 11}, 2, 5},
    {"Logitech Dual Action USB", {0, 2, 1, 3, 8, 6, 4, 9, 7, 5, 10, 11}, 2, 5},
    {"DA Leader", {4, 6, 7, 5, 10, 1, 0, 11, 3, 2, 8, 9}, 5, 6},
    {"Logitech MOMO Racing", {9, 3, 8, 2, 6, 4, 0, 7, 5, 1, 10, 11}, 5, 6},
    {"Logitech MOMO Racing USB", {9, 3, 8, 2, 6, 4, 0, 7, 5, 1, 10, 11}, 5, 6},
};

// The row of every other controller, and of every controller when the automatic layout is off.
constexpr KNOWN_CONTROLLER DefaultController = {"default", {1, 2, 0, 3, 8, 5, 4, 9, 7, 6, 10, 11}, 5, 6};

// The racing wheel whose axes are read raw, without dead zone.
constexpr const char *RawStickProductName = "Logitech MOMO Racing USB";

// A button read from one controller button through the layout.
struct LAYOUT_BUTTON
{
    // Index in the pad's button table, and so in the value tables. Two indices may share a slot,
    // as 26 and 32 do.
    INT32 Index;
    INT32 Slot;
};

// The stick presses, the right pad, the shoulder buttons in the order of their slots, then the
// second shoulder buttons.
constexpr LAYOUT_BUTTON LayoutButtonArray[] = {
    {0, INPUT_JOYPAD::StickLeft},         {7, INPUT_JOYPAD::StickRight},
    {20, INPUT_JOYPAD::RightPadLeft},     {21, INPUT_JOYPAD::RightPadRight},
    {22, INPUT_JOYPAD::RightPadDown},     {23, INPUT_JOYPAD::RightPadUp},
    {26, INPUT_JOYPAD::TriggerLeft},      {27, INPUT_JOYPAD::TriggerLeftDown},
    {28, INPUT_JOYPAD::TriggerLeftUp},    {29, INPUT_JOYPAD::TriggerRight},
    {30, INPUT_JOYPAD::TriggerRightDown}, {31, INPUT_JOYPAD::TriggerRightUp},
    {32, INPUT_JOYPAD::TriggerLeft},      {33, INPUT_JOYPAD::TriggerRight},
};

// Must stay from 0 to below 1, since the shaping divides by 1 minus the dead zone.
constexpr REAL32 DEFAULT_DEAD_ZONE = 0.2f;
// The directions go clockwise from up in quarter turns of 9000. They are compared for equality, so
// a direction between two of them turns on none of the four buttons.
constexpr UINT32 LEFT_DIRECTION = 27000;
constexpr UINT32 RIGHT_DIRECTION = 9000;
constexpr UINT32 DOWN_DIRECTION = 18000;
constexpr UINT32 UP_DIRECTION = 0;

// 1 for true, 0 for false, read from a table: buttons that change often would mispredict a branch.
REAL32 GetTruthValue(bool it_is_true)
{
    static constexpr REAL32 ValueArray[2] = {0.0f, 1.0f};
    return ValueArray[it_is_true ? 1 : 0];
}

// True while "INPUT\JOYSTICK\auto" is true or absent.
bool IsLayoutAutomatic()
{
    const SCRIPT_CONFIGURATION *configuration = SCRIPT_CONFIGURATION::GetInstance();
    // A missing configuration counts as automatic too, and the test keeps the null pointer from
    // being used.
    return configuration == nullptr ||
           configuration->GetBool(PRIMITIVE_TEXT(INPUT_JOYPAD::AUTOMATIC_LAYOUT_PATH), true);
}
} // namespace

// The row number is the button index. Row 18 is button 15 minus button 14: 1 with the pad held
// right, -1 with it held left. The sources of halves and differences must be STICK or WORKED_OUT
// rows, because WriteSource resolves one level only.
const INPUT_JOYPAD::BUTTON_RULE INPUT_JOYPAD::ButtonRuleArray[BUTTON_COUNT] = {
    {WORKED_OUT, 0, 0},     {NEGATIVE_HALF, 5, 0},  {POSITIVE_HALF, 5, 0},  {NEGATIVE_HALF, 6, 0},
    {POSITIVE_HALF, 6, 0},  {STICK, 5, 6},          {STICK, 5, 6},          {WORKED_OUT, 0, 0},
    {NEGATIVE_HALF, 12, 0}, {POSITIVE_HALF, 12, 0}, {NEGATIVE_HALF, 13, 0}, {POSITIVE_HALF, 13, 0},
    {STICK, 12, 13},        {STICK, 12, 13},        {WORKED_OUT, 0, 0},     {WORKED_OUT, 0, 0},
    {WORKED_OUT, 0, 0},     {WORKED_OUT, 0, 0},     {DIFFERENCE, 15, 14},   {DIFFERENCE, 17, 16},
    {WORKED_OUT, 0, 0},     {WORKED_OUT, 0, 0},     {WORKED_OUT, 0, 0},     {WORKED_OUT, 0, 0},
    {DIFFERENCE, 21, 20},   {DIFFERENCE, 23, 22},   {WORKED_OUT, 0, 0},     {WORKED_OUT, 0, 0},
    {WORKED_OUT, 0, 0},     {WORKED_OUT, 0, 0},     {WORKED_OUT, 0, 0},     {WORKED_OUT, 0, 0},
    {WORKED_OUT, 0, 0},     {WORKED_OUT, 0, 0},
};

INPUT_JOYPAD::INPUT_JOYPAD(INT32 pad_index)
    : DeadZone(DEFAULT_DEAD_ZONE), StickMode(SHAPED_STICK_MODE), RightStickXAxis(5), RightStickYAxis(6),
      HostJoystick(nullptr), Layout{}, PadIndex(pad_index)
{
    // Neutral states give the value tables defined contents before any controller is bound. The
    // layout is still all zeros here, so each slot reads button byte 0 until ChooseLayout runs.
    SetNeutral(CurrentState);
    SetNeutral(PreviousState);
    WorkValuesOut();
}

INPUT_JOYPAD::~INPUT_JOYPAD()
{
    // The pad owns the controller object that BindController kept; deleting null does nothing.
    delete HostJoystick;
}

void INPUT_JOYPAD::Replay(META_STREAM &stream)
{
    if (IsErrorPending())
        return;
    UINT8 bytes[4];
    // The bytes are filled in both directions: a recording stream writes them out, and a replaying
    // one overwrites them with the recorded dead zone.
    PutHostInputWord(bytes, INT32(std::bit_cast<UINT32>(DeadZone)));
    stream.SerializeBytes(bytes, 4);
    if (stream.ItIsInput() && !IsErrorPending())
    {
        const REAL32 dead_zone = std::bit_cast<REAL32>(UINT32(GetHostInputWord(bytes)));
        // Written as a negated range test so that a NaN, which fails both comparisons, is refused
        // as well. The member is set only after the test, so a bad record leaves the old dead
        // zone.
        if (!(dead_zone >= 0.0f && dead_zone < 1.0f))
        {
            RAISE_ERROR(PRIMITIVE_DATA_ERROR, "bad joypad dead zone in the record");
            return;
        }
        DeadZone = dead_zone;
    }
    stream.SerializeBytes(CurrentState, HOST_JOYSTICK_STATE_BYTE_COUNT);
    stream.SerializeBytes(PreviousState, HOST_JOYSTICK_STATE_BYTE_COUNT);
    // The values are not recorded but worked out again. The layout and the stick mode are not in
    // the record either, so those of the replaying pad apply.
    if (stream.ItIsInput())
        WorkValuesOut();
}

INT32 INPUT_JOYPAD::Create(HOST_INPUT &device_layer, void *)
{
    // Lets go of the controller of an earlier call, so that Create can run again without leaking
    // it.
    delete HostJoystick;
    HostJoystick = nullptr;
    BindController(device_layer);
    // Finding no controller is not a failure; the caller learns of it through IsConnected.
    if (HostJoystick == nullptr)
        return HOST_INPUT_OK;
    const INT32 result = HostJoystick->SetAxisRange(-AXIS_RANGE, AXIS_RANGE);
    if (IsHostInputFailure(result))
        return result;
    // Comes last because IsConnected tests the button count: when a first Create fails at the axis
    // range, the pad has no buttons and stays unconnected.
    CreateButtons(BUTTON_COUNT,
                  [](INPUT_DEVICE &device, INT32 index) -> INPUT_DEVICE_BUTTON *
                  { return new INPUT_JOYPAD_BUTTON(static_cast<INPUT_JOYPAD *>(&device), index); });
    return HOST_INPUT_OK;
}

void INPUT_JOYPAD::Update()
{
    INPUT_DEVICE::Update();
    if (REPLAYING_SYSTEM::IsReplaying() || !IsConnected())
        return;
    std::memcpy(PreviousState, CurrentState, sizeof(CurrentState));
    // The values of the state that became the previous one stay good for it.
    std::memcpy(PreviousValueArray, ValueArray, sizeof(ValueArray));
    // After a failed read the flag is left to the button writes, which clear it when a button's
    // value and previous value differ.
    if (ReadCurrentState() && std::memcmp(CurrentState, PreviousState, sizeof(CurrentState)) != 0)
        ItIsUnchanged = false;
    // Runs after a failed read too, so that the values follow the neutral state.
    WorkStateValuesOut(CurrentState, ValueArray);
}

bool INPUT_JOYPAD::HasActivity() const
{
    if (!IsConnected())
        return false;
    const REAL32 x = GetAxis(CurrentState, 0);
    const REAL32 y = GetAxis(CurrentState, 1);
    // Only the length of the stick is taken from the second argument, so its sign has no effect.
    // Movement inside the dead zone does not count in the shaped mode.
    if (GetStickValue(x, -y) != 0.0f || GetStickValue(y, -x) != 0.0f)
        return true;
    if (GetDirection(CurrentState) != HOST_JOYSTICK_CENTRED)
        return true;
    // Looks at all button bytes, including those no layout slot names, and accepts any value but
    // 0, whereas a button's value needs the exact down code.
    for (INT32 button = 0; button < HOST_JOYSTICK_BUTTON_COUNT; ++button)
    {
        if (CurrentState[HOST_JOYSTICK_BUTTON_OFFSET + button] != 0)
            return true;
    }
    return false;
}

void INPUT_JOYPAD::ClearCurrentState()
{
    // The previous state is left alone, so a button that was held in both states now reads 0 with
    // a previous value of 1, which looks like a release.
    SetNeutral(CurrentState);
    WorkStateValuesOut(CurrentState, ValueArray);
}

void INPUT_JOYPAD::BindController(HOST_INPUT &device_layer)
{
    const INT32 controller_count = device_layer.GetJoystickCount();
    INT32 opened_count = 0;
    for (INT32 index = 0; index < controller_count; ++index)
    {
        HOST_JOYSTICK *joystick = nullptr;
        if (IsHostInputFailure(device_layer.CreateJoystick(index, joystick)) || joystick == nullptr)
        {
            // Covers a call that failed yet handed out an object; on null the delete does nothing.
            delete joystick;
            continue;
        }
        // Counts only controllers that open. For pad index 1, if controller 0 fails and 1 and 2
        // open, controller 1 is passed over and controller 2 is bound.
        if (opened_count++ == PadIndex)
        {
            HostJoystick = joystick;
            ChooseLayout(joystick->GetProductName());
            return;
        }
        delete joystick;
    }
}

void INPUT_JOYPAD::ChooseLayout(const char *product_name)
{
    // Stays the choice when the automatic layout is off or no name matches.
    const KNOWN_CONTROLLER *controller = &DefaultController;
    if (IsLayoutAutomatic())
    {
        for (const KNOWN_CONTROLLER &known : KnownControllerArray)
        {
            if (std::strcmp(known.ProductName, product_name) == 0)
            {
                controller = &known;
                break;
            }
        }
    }
    std::memcpy(Layout, controller->Layout, sizeof(Layout));
    RightStickXAxis = controller->RightStickXAxis;
    RightStickYAxis = controller->RightStickYAxis;
    // Stands outside the automatic test, so the raw sticks apply to this controller even when its
    // layout row is not used.
    if (std::strcmp(product_name, RawStickProductName) == 0)
    {
        StickMode = RAW_STICK_MODE;
        DeadZone = 0.0f;
    }
    WorkValuesOut();
}

REAL32 INPUT_JOYPAD::GetStickValue(REAL32 a, REAL32 b) const
{
    return GetShapedValue(a, std::sqrt(a * a + b * b));
}

REAL32 INPUT_JOYPAD::GetShapedValue(REAL32 a, REAL32 length) const
{
    if (StickMode == RAW_STICK_MODE)
        return a;
    // Also guards the division below: past this test the length is at least the size of a, which
    // is above the dead zone and so above 0.
    if (std::fabs(a) <= DeadZone)
        return 0.0f;
    const REAL32 clamped_length = length < 1.0f ? length : 1.0f;
    // Rescales the length so that the output starts from 0 at the edge of the dead zone. With a
    // dead zone of 0.2, a stick at (0.6, 0) gives 1 * 0.4 / 0.8 = 0.5. At (1, 1) the length is cut
    // to 1, and each component gives about 0.707.
    return (a / length) * (clamped_length - DeadZone) / (1.0f - DeadZone);
}

REAL32 INPUT_JOYPAD::GetAxis(const UINT8 *state, INT32 axis)
{
    // The factor is the inverse of AXIS_RANGE, so a word of -1000 gives -1; the two must change
    // together.
    return REAL32(GetHostInputWord(state + HOST_JOYSTICK_AXIS_OFFSET + 4 * axis)) * 0.001f;
}

UINT32 INPUT_JOYPAD::GetDirection(const UINT8 *state)
{
    return UINT32(GetHostInputWord(state + HOST_JOYSTICK_DIRECTION_OFFSET));
}

void INPUT_JOYPAD::EvaluateButton(INT32 index)
{
    if (IsButtonIndex(index))
        EvaluateStoredButton(index);
}

INPUT_JOYPAD::BUTTON_ROUTE INPUT_JOYPAD::GetButtonRoute(INT32 index) const
{
    const BUTTON_RULE &rule = ButtonRuleArray[index];
    // The indices in a stick's rule name the stick's own X and Y, not sources, so its route keeps
    // both pointers null and evaluation falls back to the rule table.
    const bool it_has_sources = rule.Kind != WORKED_OUT && rule.Kind != STICK;
    return BUTTON_ROUTE{it_has_sources ? &GetStoredButton(rule.FirstIndex) : nullptr,
                        rule.Kind == DIFFERENCE ? &GetStoredButton(rule.SecondIndex) : nullptr, index,
                        UINT8(rule.Kind)};
}

inline const INPUT_BUTTON &INPUT_JOYPAD::GetWrittenSource(INT32 index)
{
    const INPUT_BUTTON &source = GetStoredButton(index);
    // The stamp test lets several halves and differences share one write of their source in a
    // frame.
    if (!source.IsWritten())
        WriteSource(index);
    return source;
}

void INPUT_JOYPAD::WriteSource(INT32 index)
{
    // The sources are sticks and buttons read straight from the states.
    const BUTTON_RULE &rule = ButtonRuleArray[index];
    if (rule.Kind == STICK)
    {
        WriteWorkedButton(rule.FirstIndex);
        WriteWorkedButton(rule.SecondIndex);
    }
    else
        WriteWorkedButton(index);
}

void INPUT_JOYPAD::EvaluateStoredButton(INT32 index)
{
    // A button is written once per input update: the halves and differences read their sources
    // again and again.
    INPUT_BUTTON &button = GetStoredButton(index);
    if (button.IsWritten())
        return;
    if (ButtonRuleArray[index].Kind == WORKED_OUT)
        WriteWorkedButton(index);
    else
        EvaluateRuledButton(button, index);
}

void INPUT_JOYPAD::EvaluateRuledButton(INPUT_BUTTON &button, INT32 index)
{
    const BUTTON_RULE &rule = ButtonRuleArray[index];
    if (rule.Kind == STICK)
    {
        // Writes X and Y whichever of the two was asked for, so the passed button is not used
        // here.
        WriteWorkedButton(rule.FirstIndex);
        WriteWorkedButton(rule.SecondIndex);
        return;
    }
    const INPUT_BUTTON &first = GetWrittenSource(rule.FirstIndex);
    REAL32 value;
    REAL32 previous_value;
    if (rule.Kind == DIFFERENCE)
    {
        const INPUT_BUTTON &second = GetWrittenSource(rule.SecondIndex);
        // The previous value is derived from the sources' previous values in the same way, so no
        // history is kept for derived buttons. With right pressed just now, the value is 1 - 0 = 1
        // and the previous value 0 - 0 = 0.
        value = first.Value - second.Value;
        previous_value = first.PreviousValue - second.PreviousValue;
    }
    else if (rule.Kind == NEGATIVE_HALF)
    {
        value = GetNegativeHalf(first.Value);
        previous_value = GetNegativeHalf(first.PreviousValue);
    }
    else
    {
        value = GetPositiveHalf(first.Value);
        previous_value = GetPositiveHalf(first.PreviousValue);
    }
    WriteButtonValue(button, value, previous_value);
}

bool INPUT_JOYPAD::ReadCurrentState()
{
    // The state is neutral unless the poll and the read both succeed.
    if (IsHostInputFailure(HostJoystick->Poll()))
    {
        SetNeutral(CurrentState);
        // Create does not acquire the controller, so this is where it happens. The state stays
        // neutral for this update, and the next one polls again.
        HostJoystick->Acquire();
        return false;
    }
    if (IsHostInputFailure(HostJoystick->ReadState(CurrentState)))
    {
        SetNeutral(CurrentState);
        return false;
    }
    return true;
}

void INPUT_JOYPAD::WorkValuesOut()
{
    WorkStateValuesOut(CurrentState, ValueArray);
    WorkStateValuesOut(PreviousState, PreviousValueArray);
}

// Fills only the entries of STICK and WORKED_OUT buttons; those of halves and differences are
// never read.
void INPUT_JOYPAD::WorkStateValuesOut(const UINT8 *state, REAL32 *values) const
{
    // The left stick is tied to axis words 0 and 1; only the right stick's axes vary with the
    // controller.
    WorkStickValuesOut(state, values, 5, 6, 0, 1);
    WorkStickValuesOut(state, values, 12, 13, RightStickXAxis, RightStickYAxis);
    const UINT32 direction = GetDirection(state);
    values[14] = GetTruthValue(direction == LEFT_DIRECTION);
    values[15] = GetTruthValue(direction == RIGHT_DIRECTION);
    values[16] = GetTruthValue(direction == DOWN_DIRECTION);
    values[17] = GetTruthValue(direction == UP_DIRECTION);
    for (const LAYOUT_BUTTON &button : LayoutButtonArray)
        values[button.Index] = GetTruthValue(state[HOST_JOYSTICK_BUTTON_OFFSET + Layout[button.Slot]] ==
                                             HOST_JOYSTICK_BUTTON_DOWN);
}

void INPUT_JOYPAD::WorkStickValuesOut(const UINT8 *state, REAL32 *values, INT32 x_index, INT32 y_index,
                                      INT32 x_axis, INT32 y_axis) const
{
    // Both buttons share the stick's length.
    const REAL32 x = GetAxis(state, x_axis);
    // Negated so that a negative Y word reads as positive. Words 300 and -400 give x 0.3, y 0.4
    // and length 0.5, which a dead zone of 0.2 shapes to 0.225 and 0.3.
    const REAL32 y = -GetAxis(state, y_axis);
    const REAL32 length = std::sqrt(x * x + y * y);
    values[x_index] = GetShapedValue(x, length);
    values[y_index] = GetShapedValue(y, length);
}

void INPUT_JOYPAD::SetNeutral(UINT8 *state)
{
    std::memset(state, 0, HOST_JOYSTICK_STATE_BYTE_COUNT);
    // Zeros alone would not be neutral, because direction 0 means up.
    for (INT32 direction = 0; direction < HOST_JOYSTICK_DIRECTION_COUNT; ++direction)
        PutHostInputWord(state + HOST_JOYSTICK_DIRECTION_OFFSET + 4 * direction,
                         INT32(HOST_JOYSTICK_CENTRED));
}

META_DEFINE_NAMED_CLASS(INPUT_JOYPAD, "INPUT_JOYPAD")
