#pragma once

#include "KERNEL/COMMON/REPLAYING/replaying_object.h"
#include "WORLD/COMMON/INPUT/input_reference.h"

class HOST_INPUT;
class INPUT_DEVICE_BUTTON;

// The base of the input devices: a table of buttons worked out on demand from the device's raw
// state, and the flag that says whether anything changed since the start of the last update.
// Devices are replaying objects: their raw states go into recordings and come back in replays.
class INPUT_DEVICE : public REPLAYING_OBJECT
{
public:
    // No buttons, unchanged.
    INPUT_DEVICE();

    // True when the device works; never in the base.
    virtual bool IsConnected() const { return false; }
    // Sets the device up through the device layer for the window; answers HOST_INPUT_OK or the
    // failure that stopped it. Nothing in the base.
    virtual INT32 Create(HOST_INPUT &device_layer, void *window);
    // Reads the device; the base only sets the unchanged flag.
    virtual void Update() { ItIsUnchanged = true; }
    // Writes the button of the index from the current and previous raw states; nothing in the base.
    virtual void EvaluateButton(INT32 index) {}

    // Evaluates the button of the index and answers it. An index outside the table is reported
    // and answers an inert button that reads 0.
    INPUT_BUTTON *GetButton(INT32 index);
    // Returns the number of buttons.
    INT32 GetButtonCount() const { return ButtonTable.GetItemCount(); }
    // Sizes the button table to count, each index holding a new device button of this device.
    void CreateButtons(INT32 count);
    // Writes the button of the index by the stamp rule, value and previous value each unless
    // already written in this input frame; clears the unchanged flag when the two differ.
    void SetButtonValue(INT32 index, REAL32 value, REAL32 previous_value)
    {
        if (IsButtonIndex(index))
            WriteButtonValue(GetStoredButton(index), value, previous_value);
    }
    // Evaluates the source button, then writes the index's button from it: 0 for a value above
    // 0, else its magnitude; the same for the previous value.
    void SetNegativeHalf(INT32 index, INT32 source_index);
    // Evaluates the source button, then writes the index's button from it: the value when not
    // below 0, else 0; the same for the previous value.
    void SetPositiveHalf(INT32 index, INT32 source_index);
    // Returns how many times the device made its buttons or a button let it go: a reader that
    // keeps which buttons are the device's own looks again when it changes.
    UINT32 GetButtonChangeCount() const { return ButtonChangeCount; }
    // Counts a change of the buttons; a button that lets the device go calls it.
    void CountButtonChange() { ++ButtonChangeCount; }
    // True when nothing changed since the start of the last update.
    bool IsUnchanged() const { return ItIsUnchanged; }
    // Takes from every button its reference to the device, which the buttons would otherwise
    // keep alive for ever; the buttons then read their last values. The owner calls it when it
    // lets the device go.
    void DetachButtons();

    META_DECLARE_CLASS()

protected:
    // Makes the button of the index of the device.
    typedef INPUT_DEVICE_BUTTON *(*BUTTON_MAKER)(INPUT_DEVICE &device, INT32 index);

    // Sizes the button table to count, each index holding the button the maker makes for it.
    void CreateButtons(INT32 count, BUTTON_MAKER make_button);
    // True when the index names a button.
    bool HasButton(INT32 index) const { return ButtonTable.IsValidIndex(index); }
    // True when the index names a button, reported otherwise.
    bool IsButtonIndex(INT32 index) const
    {
        if (ButtonTable.IsValidIndex(index))
            return true;
        ReportBadButtonIndex();
        return false;
    }
    // True when the button of the index, which must name one, has both its values written in
    // the current input frame.
    bool IsButtonWritten(INT32 index) const { return GetStoredButton(index).IsWritten(); }
    // Returns the button of the index, which must name one.
    INPUT_BUTTON &GetStoredButton(INT32 index) const { return *ButtonTable[index].Get(); }
    // SetButtonValue on a button of the table.
    void WriteButtonValue(INPUT_BUTTON &button, REAL32 value, REAL32 previous_value)
    {
        button.SetValue(value);
        button.SetPreviousValue(previous_value);
        ItIsUnchanged &= value == previous_value;
    }
    // WriteButtonValue on a button behind the counter.
    void WriteBehindButton(INPUT_BUTTON &button, REAL32 value, REAL32 previous_value)
    {
        button.WriteBehind(value, previous_value);
        ItIsUnchanged &= value == previous_value;
    }

    bool ItIsUnchanged;

private:
    // Reports an index that names no button.
    static void ReportBadButtonIndex();

    INPUT_BUTTON_REF_ARRAY ButtonTable;
    INPUT_BUTTON_REF InertButton;
    UINT32 ButtonChangeCount;
};
