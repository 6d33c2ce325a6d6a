/*
 * Runs interfaces made of a control tree and an optional pointer, and keeps the list of those on
 * screen. Each interface has its controls in two forms: the flat ControlTable serves building,
 * name lookup and callbacks, while the tree under RootControl serves drawing and input.
 * AddGuiControls fills controls and pointer from a layout, and CreateInterfaceObjects must follow
 * it so that they are built with those values. AddUserInterface then puts the interface in the
 * shared list, which the frame draws through a hook set at module start and which input walks in
 * the same order.
 */
#include "MEDIA/COMMON/DISPLAY/display_user_interface.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"
#include "KERNEL/COMMON/META/module_table.h"
#include "KERNEL/COMMON/SCRIPT/CONFIGURATION/script_property_table.h"
#include "MEDIA/COMMON/DISPLAY/display_input_data.h"
#include "MEDIA/COMMON/DISPLAY/display_layout_key_list.h"
#include "MEDIA/COMMON/DISPLAY/display_layout_loader.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_target.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_screen.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_system.h"

namespace
{
// The shown interfaces, sorted by layer.
PRIMITIVE_ARRAY_OF_<DISPLAY_USER_INTERFACE_REF> &GetShownArray()
{
    // Made on first use, so it is ready however early a caller comes. Its entries are owning
    // references: a shown interface stays alive until it leaves the list.
    static PRIMITIVE_ARRAY_OF_<DISPLAY_USER_INTERFACE_REF> shown_array;
    return shown_array;
}

// Tells whether the interface is in the shown list.
bool IsInShownArray(const DISPLAY_USER_INTERFACE &user_interface)
{
    const PRIMITIVE_ARRAY_OF_<DISPLAY_USER_INTERFACE_REF> &shown_array = GetShownArray();
    // Compares addresses, not names, so another interface of the same name does not count.
    for (INT32 index = 0; index < shown_array.GetItemCount(); ++index)
        if (shown_array[index].Get() == &user_interface)
            return true;
    return false;
}

// Makes the frame draw the shown list.
void ConnectShownUserInterfaces()
{
    // The whole set of hooks is read, one entry changed and the set written back, which keeps the
    // hooks installed by others.
    GRAPHIC_FRAME_HOOKS hooks = GRAPHIC_SCREEN::GetFrameHooks();
    hooks.RenderShownUserInterfaces = &DISPLAY_USER_INTERFACE::RenderShownUserInterfaces;
    GRAPHIC_SCREEN::SetFrameHooks(hooks);
}

// Lets go of the frame and of the shown interfaces.
void DisconnectShownUserInterfaces()
{
    GRAPHIC_FRAME_HOOKS hooks = GRAPHIC_SCREEN::GetFrameHooks();
    // Clears the hook only while it still points here; a function that someone else has put there
    // since is left in place.
    if (hooks.RenderShownUserInterfaces == &DISPLAY_USER_INTERFACE::RenderShownUserInterfaces)
    {
        hooks.RenderShownUserInterfaces = nullptr;
        GRAPHIC_SCREEN::SetFrameHooks(hooks);
    }
    // Drops the references now, at module shutdown; the static list would otherwise hold the
    // interfaces until the program's static objects are destroyed.
    DISPLAY_USER_INTERFACE::RemoveShownUserInterfaces();
}
} // namespace

DISPLAY_USER_INTERFACE::DISPLAY_USER_INTERFACE()
{
    CheckFirstConstruction(this);
}

DISPLAY_USER_INTERFACE::~DISPLAY_USER_INTERFACE()
{
    Pointer.Reset();
    JoypadFocusControl.Reset();
    RootControl.Reset();
    InterfaceName.SetEmpty();
    ControlTable.SetEmpty();
}

void DISPLAY_USER_INTERFACE::Render()
{
    if (RootControl.IsNull())
        return;
    GRAPHIC_RENDER_TARGET &target = GRAPHIC_RENDER_TARGET::GetCurrentRenderTarget();
    const INT32 target_width = target.ViewportXPixelCount.GetValue();
    const INT32 target_height = target.ViewportYPixelCount.GetValue();
    INT32 window_width = target_width;
    INT32 window_height = target_height;
    // Without a screen the window counts as being as large as the target, so both offsets below
    // come out 0.
    if (GRAPHIC_SCREEN::HasInstance())
    {
        window_width = GRAPHIC_SCREEN::GetInstance().GetWidth();
        window_height = GRAPHIC_SCREEN::GetInstance().GetHeight();
    }
    // The viewport keeps the window's full size even on a smaller target. With a window 1920 wide
    // and a target 960 wide at index 0, x is 960 - 1920 = -960; at any other index, or when the
    // target is as wide as the window, x is 0. The same rule gives y.
    const INT32 x = window_width > target_width && target.ViewportXPixelIndex.GetValue() == 0
                        ? target_width - window_width
                        : 0;
    const INT32 y = window_height > target_height && target.ViewportYPixelIndex.GetValue() == 0
                        ? target_height - window_height
                        : 0;
    GRAPHIC_SYSTEM::SetViewportStackTop(x, y, window_width, window_height);

    // The controls draw against a target of the window's size; its counts come back after.
    const INT32 vertical_index = target.ViewportYPixelIndex.GetValue();
    // From here until the counts are put back, code that reads the current target sees the
    // window's size. An early return added in between would leave the target with the wrong
    // counts.
    target.ViewportXPixelCount.SetValue(window_width);
    target.ViewportYPixelCount.SetValue(window_height);
    target.ViewportYPixelIndex.SetValue(0);
    RenderControls();
    target.ViewportXPixelCount.SetValue(target_width);
    target.ViewportYPixelCount.SetValue(target_height);
    // The horizontal index is not restored because it was only read, never changed.
    target.ViewportYPixelIndex.SetValue(vertical_index);
}

void DISPLAY_USER_INTERFACE::RenderControls()
{
    // A hidden root hides the whole tree but not the pointer, which is drawn outside this test.
    if (RootControl->ItIsVisible)
    {
        RootControl->Render();
        for (INT32 index = 0; index < RootControl->ChildControlTable.GetItemCount(); ++index)
            DISPLAY_CONTROL::RenderTree(*RootControl->ChildControlTable[index]);
    }
    // Drawn after the controls so that it lands on top of them.
    if (!Pointer.IsNull())
        Pointer->Render();
}

namespace
{
// Appends the texture names of the children's trees, each control before its children.
void AppendChildTextureNames(const DISPLAY_CONTROL &control, PRIMITIVE_ARRAY_OF_<PRIMITIVE_TEXT> &name_table)
{
    // Nothing here filters duplicates: a texture shared by two controls is offered to the table
    // twice.
    for (INT32 index = 0; index < control.ChildControlTable.GetItemCount(); ++index)
    {
        const DISPLAY_CONTROL &child = *control.ChildControlTable[index];
        child.GetTextureNameTable(name_table);
        AppendChildTextureNames(child, name_table);
    }
}
} // namespace

void DISPLAY_USER_INTERFACE::GetTextureNameTable(PRIMITIVE_ARRAY_OF_<PRIMITIVE_TEXT> &name_table) const
{
    // The walk starts at the root's children; the root itself is not asked for names.
    if (!RootControl.IsNull())
        AppendChildTextureNames(*RootControl, name_table);
    if (!Pointer.IsNull())
        Pointer->GetTextureNameTable(name_table);
}

void DISPLAY_USER_INTERFACE::AddGuiControls(const PRIMITIVE_TEXT &path)
{
    // The reference is declared before the key list, so the table outlives the list built on it
    // and is released on return.
    const COUNTED_REF_TO_<SCRIPT_PROPERTY_TABLE> table(new SCRIPT_PROPERTY_TABLE);
    ReadLayoutTable(*table, path);
    const DISPLAY_LAYOUT_KEY_LIST key_list(*table);
    for (INT32 cursor = 0; key_list.IsInside(cursor); ++cursor)
    {
        // Only a key of exactly three parts can start a section, and its middle part is the name:
        // for parts A, B and C the name is B.
        if (key_list.GetPartCount(cursor) != 3)
            continue;
        const PRIMITIVE_TEXT name = key_list.GetPart(cursor, 1);
        // A prefix test, made before the control lookup: any name that begins with POINTER goes to
        // the pointer, even if a control has that name.
        if (name.HasPrefixCharacters("POINTER"))
        {
            // ReadPointer moves this cursor and stops on the first key with fewer parts. The
            // loop's own step then passes that key, which has fewer than three parts and would
            // have been skipped anyway.
            ReadPointer(key_list, cursor);
            continue;
        }
        DISPLAY_CONTROL *control = FindControlByName(name);
        if (control != nullptr)
        {
            control->ReadSpecifics(key_list, *this, cursor);
            continue;
        }
        // The name is reported once, not once for each of its keys. If keys 4 to 7 carry the
        // unknown name, the loop below leaves the cursor on 7 and the outer step goes on to 8.
        key_list.Report(cursor, PRIMITIVE_TEXT::AddCharactersBefore("no control of the name : ", name));
        // The section's other keys go with it.
        while (key_list.IsInside(cursor + 1) && key_list.GetPartCount(cursor + 1) >= 3 &&
               key_list.GetPart(cursor + 1, 1).IsEqualToText(name))
            ++cursor;
    }
}

void DISPLAY_USER_INTERFACE::ReadPointer(const DISPLAY_LAYOUT_KEY_LIST &key_list, INT32 &cursor)
{
    // Starts from a fresh pointer, so a second pointer section replaces the first one's texture
    // and hot point instead of adding to them.
    Pointer = new DISPLAY_POINTER;
    if (!key_list.IsInside(cursor))
        return;
    // The depth of the section's first key marks its extent: keys with as many parts or more
    // belong to it.
    const INT32 part_count = key_list.GetPartCount(cursor);
    for (; key_list.IsInside(cursor); ++cursor)
    {
        if (key_list.HasLastPart(cursor, "Texture"))
            Pointer->TextureFilePath = key_list.GetText(cursor);
        else if (key_list.HasLastPart(cursor, "Hotspot"))
        {
            // The layout gives the hot point in pixels. It is scaled by the same factors that
            // DISPLAY_POINTER applies to the image's size, so the two can be combined in one
            // rectangle.
            const MATH_VECTOR_2 hotspot = key_list.GetVector2(cursor);
            Pointer->NormalizedHotspot = MATH_VECTOR_2(hotspot.X * DISPLAY_CONTROL::ONE_OVER_SCREEN_WIDTH,
                                                       hotspot.Y * DISPLAY_CONTROL::ONE_OVER_SCREEN_HEIGHT);
        }
        // Tested after the key has been read, so the shorter key that ends the section is still
        // checked for a texture or hot point.
        if (key_list.GetPartCount(cursor) < part_count)
            return;
    }
}

void DISPLAY_USER_INTERFACE::CreateInterfaceObjects()
{
    // Goes through the flat table and not the tree, so a control that hangs in the tree but is not
    // in the table is not built here.
    for (INT32 index = 0; index < ControlTable.GetItemCount(); ++index)
        ControlTable[index]->CreateInterfaceObjects();
    if (!Pointer.IsNull())
        Pointer->CreateInterfaceObjects();
}

void DISPLAY_USER_INTERFACE::ProcessInput(const DISPLAY_INPUT_DATA &input)
{
    // Disabling stops more than the controls' input: the pointer no longer follows and the
    // animations do not advance.
    if (InputIsDisabled)
        return;
    // The filter below clears one half of the input. It works on a copy because the caller's input
    // is const and is also given to the other shown interfaces.
    DISPLAY_INPUT_DATA copy;
    copy.CopyFrom(input);
    // Done before the tests for a root and for empty input, so the pointer follows in those cases
    // too.
    if (!Pointer.IsNull())
        Pointer->SetPosition(input.PointerPosition);
    if (RootControl.IsNull())
        return;
    // The root is held: a handler may let go of the interface's controls.
    const DISPLAY_CONTROL_REF root = RootControl;
    if (!input.IsEmpty())
    {
        // The first pointer movement remembers the control that has the joypad focus. A later pad
        // direction gives the focus back to it and forgets it, so the next movement looks again.
        // If the search finds nothing, the field stays null and the following movement repeats it.
        if (input.PointerHasMoved && JoypadFocusControl.IsNull())
        {
            JoypadFocusControl = DISPLAY_CONTROL::FindJoypadFocusControl(*root);
        }
        else if ((input.HorizontalDirection != 0 || input.VerticalDirection != 0) &&
                 !JoypadFocusControl.IsNull())
        {
            // The focus is back before the input is passed on below, so the same direction press
            // already meets the focused control.
            JoypadFocusControl->SetJoypadFocus(true);
            JoypadFocusControl.Reset();
        }
        // Pad input wins over the pointer.
        if (copy.HorizontalDirection != 0 || copy.VerticalDirection != 0 || copy.ValidateIsJustPressed ||
            copy.ValidateIsJustReleased)
            copy.ClearPointerPart();
        else
            copy.ClearJoypadPart();
        // Brings the rectangles up to date before the controls receive the input.
        root->UpdateLayout();
        DISPLAY_CONTROL::ProcessInput(*root, copy);
    }
    // Also runs for empty input, so animations go on while the player does nothing.
    root->UpdateAnimation();
}

INT32 DISPLAY_USER_INTERFACE::FindControlIndex(const PRIMITIVE_TEXT &name) const
{
    for (INT32 index = 0; index < ControlTable.GetItemCount(); ++index)
    {
        // The first match wins: with two controls of one name, the later one cannot be reached by
        // name.
        if (ControlTable[index]->Name == name)
            return index;
    }
    return NO_INDEX;
}

DISPLAY_CONTROL *DISPLAY_USER_INTERFACE::FindControlByName(const PRIMITIVE_TEXT &name) const
{
    const INT32 index = FindControlIndex(name);
    // The returned pointer owns nothing; the table's reference keeps the control alive.
    return index == NO_INDEX ? nullptr : ControlTable[index].Get();
}

void DISPLAY_USER_INTERFACE::SetMessageCallback(const DISPLAY_CONTROL::MESSAGE_CALLBACK &callback)
{
    // Reaches only the controls in the table at this moment; one added later needs its own call.
    for (INT32 index = 0; index < ControlTable.GetItemCount(); ++index)
        ControlTable[index]->SetMessageCallback(callback, this);
}

void DISPLAY_USER_INTERFACE::SetControlMessageCallback(const DISPLAY_CONTROL::MESSAGE_CALLBACK &callback,
                                                       const PRIMITIVE_TEXT &name)
{
    // An unknown name changes nothing and is not reported.
    if (DISPLAY_CONTROL *control = FindControlByName(name))
        control->SetMessageCallback(callback, this);
}

void DISPLAY_USER_INTERFACE::DetachControls()
{
    for (INT32 index = 0; index < ControlTable.GetItemCount(); ++index)
    {
        // Callback and owner are both cleared, so a control that someone else still holds no
        // longer leads back to this interface.
        ControlTable[index]->MessageCallbackProcedure.Reset();
        ControlTable[index]->OwnerUserInterface.Reset();
    }
}

void DISPLAY_USER_INTERFACE::RemoveControlByName(const PRIMITIVE_TEXT &name)
{
    const INT32 index = FindControlIndex(name);
    if (index == NO_INDEX)
        return;
    // Holds the control while it leaves its parent and then the table, since either step may drop
    // the last other reference.
    const DISPLAY_CONTROL_REF control = ControlTable[index];
    control->RemoveFromParent();
    // Replaces one entry with none, closing the gap. The control's children keep their own entries
    // in the table.
    ControlTable.ReplaceRange(index, 1, 0, nullptr);
}

void DISPLAY_USER_INTERFACE::SetAllUseNonFocusColor(bool it_uses_non_focus_color)
{
    for (INT32 index = 0; index < ControlTable.GetItemCount(); ++index)
        ControlTable[index]->SetUseNonFocusColor(it_uses_non_focus_color);
}

void DISPLAY_USER_INTERFACE::ClearAllJoypadFocus()
{
    for (INT32 index = 0; index < ControlTable.GetItemCount(); ++index)
        ControlTable[index]->SetJoypadFocus(false);
}

void DISPLAY_USER_INTERFACE::EnablePointer(bool it_is_enabled)
{
    // Makes a bare pointer: it needs a texture path and its CreateInterfaceObjects before anything
    // is drawn. Enabling again replaces a pointer that is already set up.
    if (it_is_enabled)
        Pointer = new DISPLAY_POINTER;
    else
        Pointer.Reset();
}

void DISPLAY_USER_INTERFACE::AddUserInterface(DISPLAY_USER_INTERFACE *user_interface)
{
    GetShownArray().AppendItem(DISPLAY_USER_INTERFACE_REF(user_interface));
    // Sorted after each addition, and not when LayerIndex changes: set the layer before adding the
    // interface.
    SortByLayer(GetShownArray());
}

void DISPLAY_USER_INTERFACE::RemoveUserInterface(const DISPLAY_USER_INTERFACE *user_interface)
{
    // The list may hold the last reference, so a caller that still needs the interface must keep
    // its own.
    RemoveFirst(GetShownArray(), user_interface);
}

DISPLAY_USER_INTERFACE *DISPLAY_USER_INTERFACE::FindShownUserInterface(const PRIMITIVE_TEXT &name)
{
    return FindByName(GetShownArray(), name).Get();
}

void DISPLAY_USER_INTERFACE::RenderShownUserInterfaces()
{
    RenderAll(GetShownArray());
}

void DISPLAY_USER_INTERFACE::ProcessInputOfShownUserInterfaces(const DISPLAY_INPUT_DATA &input)
{
    // A handler may show or hide interfaces: the list is walked as it was, each entry held.
    const PRIMITIVE_ARRAY_OF_<DISPLAY_USER_INTERFACE_REF> shown_array(GetShownArray());
    for (INT32 index = 0; index < shown_array.GetItemCount(); ++index)
    {
        DISPLAY_USER_INTERFACE *user_interface = shown_array[index].Get();
        // Asked again at each step. With A and B shown, if A's handler removes B, the copy keeps B
        // alive but this test denies it the input. An interface added during the walk is not in
        // the copy and waits for the next call.
        if (IsInShownArray(*user_interface))
            user_interface->ProcessInput(input);
    }
}

void DISPLAY_USER_INTERFACE::RemoveShownUserInterfaces()
{
    GetShownArray().SetEmpty();
}

INT32 DISPLAY_USER_INTERFACE::GetShownUserInterfaceCount()
{
    return GetShownArray().GetItemCount();
}

DISPLAY_USER_INTERFACE *DISPLAY_USER_INTERFACE::GetShownUserInterface(INT32 index)
{
    // The index must run from 0 to GetShownUserInterfaceCount() - 1; it is not checked here.
    // Adding or removing an interface can shift the entries.
    return GetShownArray()[index].Get();
}

META_DEFINE_CLASS_BUILDER(DISPLAY_USER_INTERFACE)

void DISPLAY_USER_INTERFACE::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "DISPLAY_USER_INTERFACE", sizeof(DISPLAY_USER_INTERFACE),
                        META_OBJECT::GetStaticMetaType());
}

void DISPLAY_USER_INTERFACE::RegisterMetaMembers(META_TYPE &type)
{
    type.AddAttribute("ControlTable", META_FIELD_OFFSET(DISPLAY_USER_INTERFACE, ControlTable),
                      DISPLAY_CONTROL_REF_ARRAY::GetStaticMetaType(), META_TEXT(),
                      META_ATTRIBUTE_PersistentField);
    type.AddAttribute("RootControl", META_FIELD_OFFSET(DISPLAY_USER_INTERFACE, RootControl),
                      DISPLAY_CONTROL_REF::GetStaticMetaType(), META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("JoypadFocusControl", META_FIELD_OFFSET(DISPLAY_USER_INTERFACE, JoypadFocusControl),
                      DISPLAY_CONTROL_REF::GetStaticMetaType(), META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("Pointer", META_FIELD_OFFSET(DISPLAY_USER_INTERFACE, Pointer),
                      DISPLAY_POINTER_REF::GetStaticMetaType(), META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("InterfaceName", META_FIELD_OFFSET(DISPLAY_USER_INTERFACE, InterfaceName),
                      PRIMITIVE_TEXT::GetStaticMetaType(), META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("LayerIndex", META_FIELD_OFFSET(DISPLAY_USER_INTERFACE, LayerIndex),
                      GetStaticMetaTypeOf<INT32>(), META_TEXT(), META_ATTRIBUTE_PersistentField);
}

// These two registrations are what ties the list to the frame: the init function sets the draw
// hook, and the shutdown function removes it and empties the list.
REGISTER_MODULE_INIT(ConnectShownUserInterfaces, "DISPLAY_USER_INTERFACE", "QOR_MEDIA", "QOR_INTERFACE");
REGISTER_MODULE_SHUTDOWN(DisconnectShownUserInterfaces, "DISPLAY_USER_INTERFACE", "QOR_MEDIA",
                         "QOR_INTERFACE");
