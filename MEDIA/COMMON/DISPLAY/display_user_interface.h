#pragma once

#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "MEDIA/COMMON/GRAPHIC/INTERFACE/graphic_user_interface.h"

// One loaded layout, as far as the frame draws it: its name, its layer and its drawing; and the
// list of shown interfaces, which the frame draws after the views, lowest layer first.
class DISPLAY_USER_INTERFACE : public GRAPHIC_USER_INTERFACE
{
public:
    // No name, layer -1.
    DISPLAY_USER_INTERFACE() = default;

    // Draws the interface on the current render target.
    void Render() override;

    // Appends the interface to the shown list, then sorts the list by layer, keeping the order
    // of equal layers.
    static void AddUserInterface(DISPLAY_USER_INTERFACE *user_interface);
    // Removes the first entry that is this interface; nothing when it is not shown.
    static void RemoveUserInterface(const DISPLAY_USER_INTERFACE *user_interface);
    // The first shown interface whose name is the text (same length, same bytes); null when none.
    static DISPLAY_USER_INTERFACE *FindShownUserInterface(const PRIMITIVE_TEXT &name);
    // Draws every shown interface in list order.
    static void RenderShownUserInterfaces();
    // Empties the shown list.
    static void RemoveShownUserInterfaces();
    // The number of shown interfaces.
    static INT32 GetShownUserInterfaceCount();
    // The shown interface at the index of the list; the index is not checked.
    static DISPLAY_USER_INTERFACE *GetShownUserInterface(INT32 index);

    META_DECLARE_CLASS()
    // Registers "InterfaceName" and "LayerIndex".
    static void RegisterMetaMembers(META_TYPE &type);
};

typedef COUNTED_REF_TO_<DISPLAY_USER_INTERFACE> DISPLAY_USER_INTERFACE_REF;
