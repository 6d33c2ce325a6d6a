#pragma once

#include "HOST/INPUT/host_input_codes.h"
#include "WORLD/COMMON/INPUT/input_device.h"
#include "WORLD/COMMON/INPUT/input_device_button.h"

#include <bit>

class HOST_JOYSTICK;

// A game pad: the raw 272-byte state of one attached controller, of this update and of the
// previous one, turned into 34 buttons of fixed meaning: both sticks with their half
// directions, the direction pad and its axes, the four face buttons of the right pad and their
// axes, and the shoulder buttons. A layout row, chosen by the controller's product name, says
// which controller button plays each role. Pad i binds the i-th controller that opens.
class INPUT_JOYPAD : public INPUT_DEVICE
{
public:
    static constexpr INT32 BUTTON_COUNT = 34;
    // The layout slots: for each, the controller button that plays the role.
    enum LAYOUT_SLOT : INT32
    {
        RightPadLeft,
        RightPadRight,
        RightPadDown,
        RightPadUp,
        TriggerLeft,
        TriggerLeftDown,
        TriggerLeftUp,
        TriggerRight,
        TriggerRightDown,
        TriggerRightUp,
        StickLeft,
        StickRight,
        LAYOUT_SLOT_COUNT
    };
    // Stick modes: values shaped by the dead zone, or the raw axis values.
    static constexpr INT32 SHAPED_STICK_MODE = 1;
    static constexpr INT32 RAW_STICK_MODE = 2;
    // The axis range every controller axis is set to.
    static constexpr INT32 AXIS_RANGE = 1000;
    // The configuration value that turns the choice of the layout by product name on (true,
    // its default) or off.
    static constexpr const char *AUTOMATIC_LAYOUT_PATH = "INPUT\\JOYSTICK\\auto";

    // Unbound, for the pad index: dead zone 0.2, shaped sticks, right stick on axes 5 and 6,
    // both states neutral.
    explicit INPUT_JOYPAD(INT32 pad_index = 0);
    // Lets the controller go.
    ~INPUT_JOYPAD() override;

    // Unless an error is pending: the dead zone (4 bytes, a little-endian float), then the
    // current state (272 bytes), then the previous state (272 bytes). A dead zone read that is
    // not a number from 0 to below 1 raises an error.
    void Replay(META_STREAM &stream) override;
    // True once Create bound a controller and set it up.
    bool IsConnected() const override { return HostJoystick != nullptr && GetButtonCount() == BUTTON_COUNT; }
    // Binds the pad index's controller, chooses its layout, sets every axis to -1000 to 1000 and
    // makes the 34 buttons; answers the failure of the set-up, which leaves the pad without
    // buttons, else HOST_INPUT_OK (also when no controller was there). It does not acquire.
    INT32 Create(HOST_INPUT &device_layer, void *window) override;
    // Sets the unchanged flag; unless replaying or not connected, keeps the current state as
    // the previous one and reads a neutral state, then polls and reads the controller: a
    // failed poll acquires it once and leaves the state neutral, a failed read leaves it
    // neutral; a state that differs clears the flag.
    void Update() override;
    // Writes the button of the index from both states, unless written in this input frame: a
    // stick's X and Y together, a half or a difference from its sources, each source written
    // first unless written in this input frame.
    void EvaluateButton(INT32 index) final;
    // True when the button is the pad's own of the index and still evaluates through the pad.
    bool IsOwnButton(const INPUT_BUTTON *button, INT32 index) const
    {
        return HasButton(index) && &GetStoredButton(index) == button &&
               static_cast<const INPUT_DEVICE_BUTTON *>(button)->Device.Get() == this;
    }
    // How a button is worked out: read from the values of the states, or from other buttons.
    enum BUTTON_KIND : UINT8
    {
        WORKED_OUT,
        STICK,
        NEGATIVE_HALF,
        POSITIVE_HALF,
        DIFFERENCE
    };
    // How a reader reaches a button of the pad: its index, how it is worked out and the
    // buttons it is worked out from; good while the pad's button change count stays.
    struct BUTTON_ROUTE
    {
        const INPUT_BUTTON *FirstSource;
        const INPUT_BUTTON *SecondSource;
        INT32 Index;
        UINT8 Kind;
    };
    // Returns the route of the button of the index, which must name one.
    BUTTON_ROUTE GetButtonRoute(INT32 index) const;
    // EvaluateButton of the route's index, given its button, which is the pad's own and behind
    // the input frame counter: a button read straight from the states, or a half or a
    // difference of sources written now, is written at once.
    void EvaluateRoutedButton(INPUT_BUTTON &button, const BUTTON_ROUTE &route)
    {
        const INPUT_BUTTON *first = route.FirstSource;
        const INPUT_BUTTON *second = route.SecondSource;
        switch (route.Kind)
        {
        case WORKED_OUT:
            WriteBehindButton(button, ValueArray[route.Index], PreviousValueArray[route.Index]);
            return;
        case NEGATIVE_HALF:
            if (!first->IsWrittenNow())
                break;
            WriteBehindButton(button, GetNegativeHalf(first->Value), GetNegativeHalf(first->PreviousValue));
            return;
        case POSITIVE_HALF:
            if (!first->IsWrittenNow())
                break;
            WriteBehindButton(button, GetPositiveHalf(first->Value), GetPositiveHalf(first->PreviousValue));
            return;
        case DIFFERENCE:
            if (!first->IsWrittenNow() || !second->IsWrittenNow())
                break;
            WriteBehindButton(button, first->Value - second->Value,
                              first->PreviousValue - second->PreviousValue);
            return;
        default:
            break;
        }
        EvaluateRuledButton(button, route.Index);
    }
    // EvaluateButton of the index, given its button, which is the pad's own, not read straight
    // from the states and not written in this input frame.
    void EvaluateRuledButton(INPUT_BUTTON &button, INT32 index);

    // True when the current state shows any use of the controller: the left stick off centre,
    // the first direction pad not centred or any button byte not 0. False when not connected.
    bool HasActivity() const;
    // Returns the stick mode: 1 shaped, 2 raw.
    INT32 GetStickMode() const { return StickMode; }
    // Returns the dead zone.
    REAL32 GetDeadZone() const { return DeadZone; }
    // Returns the pad index.
    INT32 GetPadIndex() const { return PadIndex; }
    // Returns the controller button of the layout slot.
    UINT8 GetLayoutButton(INT32 slot) const { return Layout[slot]; }
    // Returns the axis words read as the right stick's X and Y.
    INT32 GetRightStickXAxis() const { return RightStickXAxis; }
    INT32 GetRightStickYAxis() const { return RightStickYAxis; }
    // Returns the current state, 272 bytes.
    const UINT8 *GetCurrentState() const { return CurrentState; }
    // Returns the previous state, 272 bytes.
    const UINT8 *GetPreviousState() const { return PreviousState; }
    // Makes the current state neutral: zeros, the four direction pads centred.
    void ClearCurrentState();

    META_DECLARE_CLASS()

private:
    // The rule of a button: its kind and the buttons it reads; a stick writes its X and Y together.
    struct BUTTON_RULE
    {
        BUTTON_KIND Kind;
        UINT8 FirstIndex;
        UINT8 SecondIndex;
    };
    static const BUTTON_RULE ButtonRuleArray[BUTTON_COUNT];

    // 0 for a value above 0, else minus the value; without branches, as the sign of a stick's
    // value changes from one update to the next.
    static REAL32 GetNegativeHalf(REAL32 value)
    {
        const UINT32 kept_mask = UINT32(value > 0.0f) - 1u;
        return std::bit_cast<REAL32>(std::bit_cast<UINT32>(-value) & kept_mask);
    }
    // The value when not below 0, else 0; without branches.
    static REAL32 GetPositiveHalf(REAL32 value)
    {
        const UINT32 kept_mask = UINT32(value < 0.0f) - 1u;
        return std::bit_cast<REAL32>(std::bit_cast<UINT32>(value) & kept_mask);
    }

    // Opens the controllers in order and keeps the pad index's one among those that open.
    void BindController(HOST_INPUT &device_layer);
    // Chooses the layout row and the right stick axes by the product name, and sets raw sticks
    // without dead zone for the racing wheel that needs them.
    void ChooseLayout(const char *product_name);
    // Polls and reads the controller into the current state: a failed poll acquires it once,
    // a failed read does not; either leaves the state neutral and answers false.
    bool ReadCurrentState();
    // Works out the values of the buttons read straight from both states.
    void WorkValuesOut();
    // Works out the values of the buttons read straight from one state.
    void WorkStateValuesOut(const UINT8 *state, REAL32 *values) const;
    // Works out the values of a stick's X and Y buttons from the axis words of one state, the Y
    // word negated: X is the stick value of (X, -Y), Y that of (-Y, X).
    void WorkStickValuesOut(const UINT8 *state, REAL32 *values, INT32 x_index, INT32 y_index, INT32 x_axis,
                            INT32 y_axis) const;
    // Returns the stick value of the component a along the other axis b, by dead zone and mode.
    REAL32 GetStickValue(REAL32 a, REAL32 b) const;
    // Returns the stick value of the component a of a stick of the length.
    REAL32 GetShapedValue(REAL32 a, REAL32 length) const;
    // Returns the axis word of the state, scaled to -1 to 1.
    static REAL32 GetAxis(const UINT8 *state, INT32 axis);
    // Returns the first direction-pad entry of the state.
    static UINT32 GetDirection(const UINT8 *state);
    // Writes the button of the index, which must name one, from the values worked out.
    void WriteWorkedButton(INT32 index)
    {
        WriteButtonValue(GetStoredButton(index), ValueArray[index], PreviousValueArray[index]);
    }
    // EvaluateButton of an index that names a button.
    void EvaluateStoredButton(INT32 index);
    // Writes the button of the index, a stick's or one read straight from the states, unless
    // written in this input frame, and answers it.
    const INPUT_BUTTON &GetWrittenSource(INT32 index);
    // Writes the source button of the index, a stick's X and Y together.
    void WriteSource(INT32 index);
    // Makes the state neutral.
    static void SetNeutral(UINT8 *state);

    REAL32 DeadZone;
    INT32 StickMode;
    UINT8 CurrentState[HOST_JOYSTICK_STATE_BYTE_COUNT];
    UINT8 PreviousState[HOST_JOYSTICK_STATE_BYTE_COUNT];
    INT32 RightStickXAxis;
    INT32 RightStickYAxis;
    HOST_JOYSTICK *HostJoystick;
    UINT8 Layout[LAYOUT_SLOT_COUNT];
    INT32 PadIndex;
    // The values of the buttons read straight from the current and the previous state, worked
    // out again whenever a state, the layout or the dead zone changes.
    REAL32 ValueArray[BUTTON_COUNT];
    REAL32 PreviousValueArray[BUTTON_COUNT];
};
