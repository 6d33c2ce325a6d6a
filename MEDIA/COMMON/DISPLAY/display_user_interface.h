#pragma once

#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "MEDIA/COMMON/DISPLAY/display_control.h"
#include "MEDIA/COMMON/DISPLAY/display_pointer.h"
#include "MEDIA/COMMON/DISPLAY/display_user_interface_ref.h"
#include "MEDIA/COMMON/GRAPHIC/INTERFACE/graphic_user_interface.h"

class DISPLAY_INPUT_DATA;
class DISPLAY_LAYOUT_KEY_LIST;

// One screen: the tree of controls of one layout, an optional mouse pointer, a name and a
// layer. Its owner feeds it one input record a frame; the frame draws it while it is shown. The
// list of shown interfaces, which the frame draws after the views, lowest layer first, lives
// here too.
class DISPLAY_USER_INTERFACE : public GRAPHIC_USER_INTERFACE
{
public:
    // Every control of the layout in creation order, the root first.
    DISPLAY_CONTROL_REF_ARRAY ControlTable;
    // The top of the tree: input, layout, animation and drawing start here.
    DISPLAY_CONTROL_REF RootControl;
    // The control that had the focus when the pointer took over; it gets it back at the next
    // direction.
    DISPLAY_CONTROL_REF JoypadFocusControl;
    DISPLAY_POINTER_REF Pointer;
    // While true, ProcessInput does nothing at all; not reflected.
    bool InputIsDisabled = false;

    // No control, no pointer, no name, layer -1, input enabled.
    DISPLAY_USER_INTERFACE();
    // Releases the pointer, the remembered focus, the root, the name and the controls.
    ~DISPLAY_USER_INTERFACE() override;

    // Draws the interface over the window-sized viewport of the current render target: the
    // root's tree, then the pointer.
    void Render() override;
    // Appends the texture names of every control below the root, depth first, each control
    // before its children, then the pointer's.
    virtual void GetTextureNameTable(PRIMITIVE_ARRAY_OF_<PRIMITIVE_TEXT> &name_table) const;

    // Builds the drawing objects of every control in table order, then the pointer's.
    void CreateInterfaceObjects();
    // One frame of input: moves the pointer, arbitrates between pointer and pad, lays out,
    // moves the focus and lets the controls react, then advances the animation.
    void ProcessInput(const DISPLAY_INPUT_DATA &input);
    // The first control whose name is the text (same length, same bytes); null when none.
    DISPLAY_CONTROL *FindControlByName(const PRIMITIVE_TEXT &name) const;
    // Whether a control has the name.
    bool HasControl(const PRIMITIVE_TEXT &name) const { return FindControlByName(name) != nullptr; }
    // Gives every control a copy of the callback, this interface as its owner.
    void SetMessageCallback(const DISPLAY_CONTROL::MESSAGE_CALLBACK &callback);
    // The same for the control of the name; nothing when there is none.
    void SetControlMessageCallback(const DISPLAY_CONTROL::MESSAGE_CALLBACK &callback,
                                   const PRIMITIVE_TEXT &name);
    // Empties every control's callback and drops its owner.
    void DetachControls();
    // Takes the first control of the name out of its parent and out of the table.
    void RemoveControlByName(const PRIMITIVE_TEXT &name);
    // Dims or undims every control.
    void SetAllUseNonFocusColor(bool it_uses_non_focus_color);
    // Takes the focus from every control (which undims it).
    void ClearAllJoypadFocus();
    // True gives the interface a new empty pointer; false drops it.
    void EnablePointer(bool it_is_enabled);
    // Applies the behaviour file to the controls: each control section, found by name, reads its
    // specific keys; a POINTER section makes the pointer. Sections naming no control are reported
    // and skipped.
    void AddGuiControls(const PRIMITIVE_TEXT &path);
    // Makes a new pointer, then takes "Texture" and "Hotspot" (pixels) from the cursor on, up to
    // the first key shallower than the first.
    void ReadPointer(const DISPLAY_LAYOUT_KEY_LIST &key_list, INT32 &cursor);

    // Appends the interface to the shown list, then sorts the list by layer, keeping the order
    // of equal layers.
    static void AddUserInterface(DISPLAY_USER_INTERFACE *user_interface);
    // Removes the first entry that is this interface; nothing when it is not shown.
    static void RemoveUserInterface(const DISPLAY_USER_INTERFACE *user_interface);
    // The first shown interface whose name is the text (same length, same bytes); null when none.
    static DISPLAY_USER_INTERFACE *FindShownUserInterface(const PRIMITIVE_TEXT &name);
    // Draws every shown interface in list order.
    static void RenderShownUserInterfaces();
    // Hands the record to ProcessInput of every interface shown when the call begins, in list
    // order; an interface that an earlier one hid or released in between gets nothing.
    static void ProcessInputOfShownUserInterfaces(const DISPLAY_INPUT_DATA &input);
    // Empties the shown list.
    static void RemoveShownUserInterfaces();
    // The number of shown interfaces.
    static INT32 GetShownUserInterfaceCount();
    // The shown interface at the index of the list; the index is not checked.
    static DISPLAY_USER_INTERFACE *GetShownUserInterface(INT32 index);

    META_DECLARE_CLASS()
    // Registers the controls, the root, the remembered focus, the pointer, "InterfaceName" and
    // "LayerIndex".
    static void RegisterMetaMembers(META_TYPE &type);

private:
    // The index in the table of the first control of the name; NO_INDEX when none.
    INT32 FindControlIndex(const PRIMITIVE_TEXT &name) const;
    // Draws the root's tree and the pointer.
    void RenderControls();
};
