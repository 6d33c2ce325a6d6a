/*
 * Owns the device layer and the devices made through it, updates them together and hands out their
 * buttons. Initialize fills the system and may be called again, as it first runs the same release
 * that the destructor uses. Lookups work even before that, answering with a shared inert button, 0
 * or null. The link to the current system and the layer maker are shared by all systems, so a new
 * maker affects only later calls of Initialize.
 */
#include "WORLD/COMMON/INPUT/input_system.h"

#include "HOST/INPUT/host_input.h"
#include "KERNEL/COMMON/COUNTED/counted_link_to_.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/module_table.h"
#include "KERNEL/COMMON/PERSISTENT/PHYSICAL/persistent_application_pc_xbox.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"

namespace
{
COUNTED_LINK_TO_<INPUT_SYSTEM> CurrentInputSystem;
INPUT_SYSTEM::DEVICE_LAYER_MAKER DeviceLayerMaker = CreateHostInput;
} // namespace

REGISTER_MODULE_SHUTDOWN(INPUT_SYSTEM::RemoveCurrent, "INPUT_SYSTEM", "QOR_KERNEL", "QOR_WORLD");

INPUT_SYSTEM::INPUT_SYSTEM() : Window(nullptr), DeviceLayer(nullptr)
{
    // The last system constructed wins; when it dies, an older one still alive does not become
    // current again.
    CurrentInputSystem = this;
}

INPUT_SYSTEM::~INPUT_SYSTEM()
{
    ReleaseDevices();
}

INPUT_SYSTEM *INPUT_SYSTEM::GetCurrent()
{
    return CurrentInputSystem.Get();
}

void INPUT_SYSTEM::RemoveCurrent()
{
    CurrentInputSystem.Reset();
}

INPUT_SYSTEM::DEVICE_LAYER_MAKER INPUT_SYSTEM::SetDeviceLayerMaker(DEVICE_LAYER_MAKER maker)
{
    const DEVICE_LAYER_MAKER former_maker = DeviceLayerMaker;
    DeviceLayerMaker = maker;
    return former_maker;
}

INT32 INPUT_SYSTEM::Initialize(void *window)
{
    ReleaseDevices();
    Window = window;
    INT32 result = HOST_INPUT_FAILED;
    DeviceLayer = DeviceLayerMaker != nullptr ? DeviceLayerMaker(result) : nullptr;
    if (DeviceLayer == nullptr)
        return IsHostInputFailure(result) ? result : HOST_INPUT_FAILED;
    JoypadTable.SetItemCount(JOYPAD_COUNT);
    for (INT32 pad_index = 0; pad_index < JoypadTable.GetItemCount(); ++pad_index)
    {
        JoypadTable[pad_index] = new INPUT_JOYPAD(pad_index);
        // The answer is not checked: a device that failed to set up stays in place unconnected,
        // and Update passes over it.
        JoypadTable[pad_index]->Create(*DeviceLayer, window);
    }
    Keyboard = new INPUT_KEYBOARD;
    Keyboard->Create(*DeviceLayer, window);
    Mouse = new INPUT_MOUSE(false);
    Mouse->Create(*DeviceLayer, window);
    return HOST_INPUT_OK;
}

void INPUT_SYSTEM::Update(const PRIMITIVE_TIME &step)
{
    INPUT_BUTTON::AdvanceFrameCounter();
    bool it_is_all_unchanged = true;
    if (HasKeyboard())
    {
        // Asked before Update, which sets the flag again. A key press found in this update
        // therefore clears the inactivity time only in the next one.
        it_is_all_unchanged = Keyboard->IsUnchanged();
        Keyboard->Update();
    }
    if (HasMouse())
    {
        // The short circuit skips only the question; the update stands on its own line so that it
        // runs regardless.
        it_is_all_unchanged = it_is_all_unchanged && Mouse->IsUnchanged();
        Mouse->Update();
    }
    for (INT32 pad_index = 0; pad_index < JoypadTable.GetItemCount(); ++pad_index)
    {
        if (!HasJoypad(pad_index))
            continue;
        it_is_all_unchanged = it_is_all_unchanged && JoypadTable[pad_index]->IsUnchanged();
        JoypadTable[pad_index]->Update();
    }
    // Has to come after the updates, whose reads would otherwise fill the cleared states again.
    if (IsApplicationFocusRegained())
    {
        if (!Mouse.IsNull())
            Mouse->ClearCurrentState();
        for (INT32 pad_index = 0; pad_index < JoypadTable.GetItemCount(); ++pad_index)
        {
            if (HasJoypad(pad_index))
                JoypadTable[pad_index]->ClearCurrentState();
        }
        InactivityTime = PRIMITIVE_TIME(0.0f);
    }
    else if (it_is_all_unchanged)
        InactivityTime += step;
    else
        InactivityTime = PRIMITIVE_TIME(0.0f);
}

INPUT_BUTTON *INPUT_SYSTEM::GetMouseButton(INT32 index)
{
    return Mouse.IsNull() ? GetInertButton() : Mouse->GetButton(index);
}

INPUT_BUTTON *INPUT_SYSTEM::GetJoypadButton(INT32 button_index, INT32 pad_index)
{
    INPUT_JOYPAD *joypad = GetJoypad(pad_index);
    return joypad == nullptr ? GetInertButton() : joypad->GetButton(button_index);
}

REAL32 INPUT_SYSTEM::GetJoypadButtonValue(INT32 button_index, INT32 pad_index)
{
    return HasJoypad(pad_index) ? JoypadTable[pad_index]->GetButton(button_index)->Value : 0.0f;
}

INPUT_JOYPAD *INPUT_SYSTEM::GetJoypad(INT32 pad_index) const
{
    VALIDATE(pad_index >= 0 && pad_index < JOYPAD_COUNT);
    // Before Initialize the table is empty, so even pad index 2 answers null.
    return JoypadTable.IsValidIndex(pad_index) ? JoypadTable[pad_index].Get() : nullptr;
}

void INPUT_SYSTEM::ReleaseDevices()
{
    for (INT32 pad_index = JoypadTable.GetItemCount() - 1; pad_index >= 0; --pad_index)
    {
        // Counted buttons can outlive their pad in a caller's hands; detaching them first keeps
        // them from reaching a deleted device.
        if (!JoypadTable[pad_index].IsNull())
            JoypadTable[pad_index]->DetachButtons();
    }
    JoypadTable.SetItemCount(0);
    if (!Keyboard.IsNull())
        Keyboard->DetachButtons();
    if (!Mouse.IsNull())
        Mouse->DetachButtons();
    Mouse.Reset();
    Keyboard.Reset();
    // Goes after the devices are dropped, because they hold host objects this layer made.
    delete DeviceLayer;
    DeviceLayer = nullptr;
}

INPUT_BUTTON *INPUT_SYSTEM::GetInertButton()
{
    // Made on first need and kept when devices are released, so one button serves for whatever is
    // missing.
    if (InertButton.IsNull())
        InertButton = new INPUT_BUTTON;
    return InertButton.Get();
}

META_DEFINE_NAMED_CLASS(INPUT_SYSTEM, "INPUT_SYSTEM")
META_DEFINE_NAMED_CLASS(INPUT_JOYPAD_REF_ARRAY, "INPUT_JOYPAD_REF_ARRAY")
