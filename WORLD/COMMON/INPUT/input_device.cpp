/*
 * Keeps a device's table of buttons and works them out on demand. CreateButtons fills the table
 * through a maker function, and GetButton evaluates a button not yet written in this input frame
 * before handing it out. The half setters split a signed source button into two one-sided ones.
 */
#include "WORLD/COMMON/INPUT/input_device.h"

#include "HOST/INPUT/host_input_codes.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"
#include "WORLD/COMMON/INPUT/input_device_button.h"

INPUT_DEVICE::INPUT_DEVICE() : ItIsUnchanged(true), ButtonChangeCount(0)
{
}

INT32 INPUT_DEVICE::Create(HOST_INPUT &, void *)
{
    return HOST_INPUT_OK;
}

INPUT_BUTTON *INPUT_DEVICE::GetButton(INT32 index)
{
    if (!IsButtonIndex(index))
    {
        // Made at the first bad index and reused for later ones, so the caller gets a button
        // rather than null.
        if (InertButton.IsNull())
            InertButton = new INPUT_BUTTON;
        return InertButton.Get();
    }
    INPUT_BUTTON *button = ButtonTable[index].Get();
    button->EvaluateOnce();
    return button;
}

void INPUT_DEVICE::CreateButtons(INT32 count)
{
    CreateButtons(count,
                  [](INPUT_DEVICE &device, INT32 index) -> INPUT_DEVICE_BUTTON *
                  { return new INPUT_DEVICE_BUTTON(&device, index); });
}

void INPUT_DEVICE::CreateButtons(INT32 count, BUTTON_MAKER make_button)
{
    CountButtonChange();
    ButtonTable.SetItemCount(count);
    // Slots that already held a button get a new one too.
    for (INT32 index = 0; index < ButtonTable.GetItemCount(); ++index)
        ButtonTable[index] = make_button(*this, index);
}

void INPUT_DEVICE::SetNegativeHalf(INT32 index, INT32 source_index)
{
    if (!IsButtonIndex(source_index))
        return;
    // The source must be current before it is read: -0.25 gives 0.25 here and 0 in
    // SetPositiveHalf.
    EvaluateButton(source_index);
    const INPUT_BUTTON &source = GetStoredButton(source_index);
    SetButtonValue(index, source.Value > 0.0f ? 0.0f : -source.Value,
                   source.PreviousValue > 0.0f ? 0.0f : -source.PreviousValue);
}

void INPUT_DEVICE::SetPositiveHalf(INT32 index, INT32 source_index)
{
    if (!IsButtonIndex(source_index))
        return;
    EvaluateButton(source_index);
    const INPUT_BUTTON &source = GetStoredButton(source_index);
    SetButtonValue(index, source.Value < 0.0f ? 0.0f : source.Value,
                   source.PreviousValue < 0.0f ? 0.0f : source.PreviousValue);
}

void INPUT_DEVICE::DetachButtons()
{
    // The cast relies on the table holding what the makers return, an INPUT_DEVICE_BUTTON.
    for (INT32 index = 0; index < ButtonTable.GetItemCount(); ++index)
        static_cast<INPUT_DEVICE_BUTTON *>(ButtonTable[index].Get())->Detach(this);
}

void INPUT_DEVICE::ReportBadButtonIndex()
{
    const bool it_is_button_index = false;
    VALIDATE(it_is_button_index);
}

META_DEFINE_NAMED_CLASS(INPUT_DEVICE, "INPUT_DEVICE")
