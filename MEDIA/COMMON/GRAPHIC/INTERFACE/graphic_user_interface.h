#pragma once

#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "KERNEL/COMMON/META/OBJECT/meta_object.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_array_of_.h"

// What a render target and the screen know of a user interface: its name, its layer and its
// drawing. The display library's interfaces derive from it; the lists of interfaces are kept
// sorted by layer with the helpers below.
class GRAPHIC_USER_INTERFACE : public META_OBJECT
{
public:
    // The name a list's find compares: the layout's name.
    PRIMITIVE_TEXT InterfaceName;
    // The sort key of the lists: a higher layer is drawn later, on top.
    INT32 LayerIndex = -1;

    // No name, layer -1.
    GRAPHIC_USER_INTERFACE() = default;

    // Draws the interface on the current render target; nothing here.
    virtual void Render() {}

    // Sorts the list by layer: each entry moves down while the one before has a strictly
    // greater layer, so equal layers keep their order.
    template <typename REF> static void SortByLayer(PRIMITIVE_ARRAY_OF_<REF> &array);
    // Removes the first entry that is this interface; false when it is not in the list.
    template <typename REF>
    static bool RemoveFirst(PRIMITIVE_ARRAY_OF_<REF> &array, const GRAPHIC_USER_INTERFACE *user_interface);
    // The first interface of the list whose name is the text (same length, same bytes); null
    // when none.
    template <typename REF>
    static REF FindByName(const PRIMITIVE_ARRAY_OF_<REF> &array, const PRIMITIVE_TEXT &name);
    // Draws every interface of the list in list order, each held while it draws (it may take
    // itself out of the list).
    template <typename REF> static void RenderAll(const PRIMITIVE_ARRAY_OF_<REF> &array);
};

typedef COUNTED_REF_TO_<GRAPHIC_USER_INTERFACE> GRAPHIC_USER_INTERFACE_REF;

template <typename REF> void GRAPHIC_USER_INTERFACE::SortByLayer(PRIMITIVE_ARRAY_OF_<REF> &array)
{
    for (INT32 index = 1; index < array.GetItemCount(); ++index)
    {
        const REF moved = array[index];
        INT32 place = index;
        for (; place > 0 && array[place - 1]->LayerIndex > moved->LayerIndex; --place)
            array[place] = array[place - 1];
        array[place] = moved;
    }
}

template <typename REF>
bool GRAPHIC_USER_INTERFACE::RemoveFirst(PRIMITIVE_ARRAY_OF_<REF> &array,
                                         const GRAPHIC_USER_INTERFACE *user_interface)
{
    for (INT32 index = 0; index < array.GetItemCount(); ++index)
    {
        if (array[index].Get() == user_interface)
        {
            array.ReplaceRange(index, 1, 0, nullptr);
            return true;
        }
    }
    return false;
}

template <typename REF>
REF GRAPHIC_USER_INTERFACE::FindByName(const PRIMITIVE_ARRAY_OF_<REF> &array, const PRIMITIVE_TEXT &name)
{
    for (INT32 index = 0; index < array.GetItemCount(); ++index)
    {
        if (array[index]->InterfaceName == name)
            return array[index];
    }
    return REF();
}

template <typename REF> void GRAPHIC_USER_INTERFACE::RenderAll(const PRIMITIVE_ARRAY_OF_<REF> &array)
{
    for (INT32 index = 0; index < array.GetItemCount(); ++index)
    {
        const REF user_interface = array[index];
        user_interface->Render();
    }
}
