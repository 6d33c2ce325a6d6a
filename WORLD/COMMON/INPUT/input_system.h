#pragma once

#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_time.h"
#include "WORLD/COMMON/INPUT/input_joypad.h"
#include "WORLD/COMMON/INPUT/input_keyboard.h"
#include "WORLD/COMMON/INPUT/input_mouse.h"

class HOST_INPUT;

// A table of owning references to game pads.
class INPUT_JOYPAD_REF_ARRAY : public PRIMITIVE_PLAIN_ARRAY_OF_<COUNTED_REF_TO_<INPUT_JOYPAD>>
{
public:
    META_DECLARE_VALUE_CLASS()
};

// The physical input devices, four game pads, the keyboard and the mouse, made through the
// device layer and updated once per update step; and the inactivity time, how long no device
// has changed. The newest input system is the current one, which game code reaches through
// GetCurrent.
class INPUT_SYSTEM : public META_OBJECT
{
public:
    static constexpr INT32 JOYPAD_COUNT = 4;

    // Makes the device layer, or answers null with the failure.
    typedef HOST_INPUT *(*DEVICE_LAYER_MAKER)(INT32 &result);

    // No device, no window, inactivity 0; becomes the current input system.
    INPUT_SYSTEM();
    // Lets the devices and the device layer go.
    ~INPUT_SYSTEM() override;

    // Returns the current input system while it lives, else null.
    static INPUT_SYSTEM *GetCurrent();
    // Forgets the current input system.
    static void RemoveCurrent();
    // Replaces the maker of the device layer (CreateHostInput at start; null for none) and
    // returns the former one.
    static DEVICE_LAYER_MAKER SetDeviceLayerMaker(DEVICE_LAYER_MAKER maker);

    // Keeps the window, makes the device layer (answering its failure with no device made),
    // then makes and sets up the four game pads, the keyboard and the mouse, clipping off;
    // answers HOST_INPUT_OK.
    INT32 Initialize(void *window);
    // Advances the input frame counter, updates the keyboard, the mouse and every game pad that
    // is connected, then measures the inactivity: after the window regained the focus the mouse
    // and the connected pads read neutral and the inactivity restarts from 0; otherwise the step
    // is added when no device had changed since the start of its previous update, else the
    // inactivity goes back to 0.
    void Update(const PRIMITIVE_TIME &step);

    // True when the keyboard exists and is connected.
    bool HasKeyboard() const { return !Keyboard.IsNull() && Keyboard->IsConnected(); }
    // True when the mouse exists and is connected.
    bool HasMouse() const { return !Mouse.IsNull() && Mouse->IsConnected(); }
    // True when the pad index names a game pad that is connected.
    bool HasJoypad(INT32 pad_index) const
    {
        return JoypadTable.IsValidIndex(pad_index) && !JoypadTable[pad_index].IsNull() &&
               JoypadTable[pad_index]->IsConnected();
    }
    // Returns the key's button, evaluated; an inert button without keyboard.
    INPUT_BUTTON *GetKeyboardButton(INT32 key_code)
    {
        return Keyboard.IsNull() ? GetInertButton() : Keyboard->GetKeyButton(key_code);
    }
    // Returns the mouse button of the index, evaluated; an inert button without mouse.
    INPUT_BUTTON *GetMouseButton(INT32 index);
    // Returns the pad's button of the index, evaluated; an inert button without that pad.
    INPUT_BUTTON *GetJoypadButton(INT32 button_index, INT32 pad_index);
    // Returns the value of the pad's button of the index, evaluated; 0 when the pad is not
    // connected.
    REAL32 GetJoypadButtonValue(INT32 button_index, INT32 pad_index);
    // Returns the game pad of the index, connected or not; null before Initialize made it.
    INPUT_JOYPAD *GetJoypad(INT32 pad_index) const;
    // Returns the keyboard, null before Initialize made it.
    INPUT_KEYBOARD *GetKeyboard() const { return Keyboard.Get(); }
    // Returns the mouse, null before Initialize made it.
    INPUT_MOUSE *GetMouse() const { return Mouse.Get(); }
    // Returns how long no device has changed.
    const PRIMITIVE_TIME &GetInactivityTime() const { return InactivityTime; }
    // Replaces the inactivity time; game code sets it to 0.
    void SetInactivityTime(const PRIMITIVE_TIME &time) { InactivityTime = time; }
    // Returns the window the devices were made for.
    void *GetWindow() const { return Window; }

    META_DECLARE_CLASS()

private:
    // Lets the devices and the device layer go.
    void ReleaseDevices();
    // Returns the button that stands for a missing device's: it always reads 0.
    INPUT_BUTTON *GetInertButton();

    COUNTED_REF_TO_<INPUT_KEYBOARD> Keyboard;
    COUNTED_REF_TO_<INPUT_MOUSE> Mouse;
    INPUT_JOYPAD_REF_ARRAY JoypadTable;
    PRIMITIVE_TIME InactivityTime;
    void *Window;
    HOST_INPUT *DeviceLayer;
    INPUT_BUTTON_REF InertButton;
};
