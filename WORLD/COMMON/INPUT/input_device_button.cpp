/*
 * Buttons whose values come from their device: evaluation passes the index on to the device, which
 * writes the result back, until a detach drops the reference.
 */
#include "WORLD/COMMON/INPUT/input_device_button.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "WORLD/COMMON/INPUT/input_device.h"

INPUT_DEVICE_BUTTON::INPUT_DEVICE_BUTTON() : Index(0)
{
}

INPUT_DEVICE_BUTTON::INPUT_DEVICE_BUTTON(INPUT_DEVICE *device, INT32 index) : Device(device), Index(index)
{
}

INPUT_DEVICE_BUTTON::~INPUT_DEVICE_BUTTON() = default;

void INPUT_DEVICE_BUTTON::Evaluate()
{
    INPUT_DEVICE *device = Device.Get();
    if (device != nullptr)
        device->EvaluateButton(Index);
}

void INPUT_DEVICE_BUTTON::Detach(const INPUT_DEVICE *device)
{
    INPUT_DEVICE *own_device = Device.Get();
    if (own_device == nullptr || own_device != device)
        return;
    // Counted before the reset, because the reference dropped there may be the last one keeping
    // the device alive.
    own_device->CountButtonChange();
    Device.Reset();
}

META_DEFINE_NAMED_CLASS(INPUT_DEVICE_BUTTON, "INPUT_DEVICE_BUTTON")
