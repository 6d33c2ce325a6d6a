#include "WORLD/COMMON/INPUT/input_joypad_button.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "WORLD/COMMON/INPUT/input_joypad.h"

INPUT_JOYPAD_BUTTON::INPUT_JOYPAD_BUTTON(INPUT_JOYPAD *pad, INT32 index) : INPUT_DEVICE_BUTTON(pad, index)
{
}

void INPUT_JOYPAD_BUTTON::Evaluate()
{
    // Only a pad makes these buttons, so the device is one.
    INPUT_DEVICE *device = Device.Get();
    if (device != nullptr)
        static_cast<INPUT_JOYPAD *>(device)->EvaluateButton(Index);
}

META_DEFINE_NAMED_CLASS(INPUT_JOYPAD_BUTTON, "INPUT_JOYPAD_BUTTON")
