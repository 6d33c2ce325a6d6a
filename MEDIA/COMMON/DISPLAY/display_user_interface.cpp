#include "MEDIA/COMMON/DISPLAY/display_user_interface.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"
#include "KERNEL/COMMON/META/module_table.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_screen.h"

namespace
{
// The shown interfaces, sorted by layer.
PRIMITIVE_ARRAY_OF_<DISPLAY_USER_INTERFACE_REF> &GetShownArray()
{
    static PRIMITIVE_ARRAY_OF_<DISPLAY_USER_INTERFACE_REF> shown_array;
    return shown_array;
}

// Makes the frame draw the shown list.
void ConnectShownUserInterfaces()
{
    GRAPHIC_FRAME_HOOKS hooks = GRAPHIC_SCREEN::GetFrameHooks();
    hooks.RenderShownUserInterfaces = &DISPLAY_USER_INTERFACE::RenderShownUserInterfaces;
    GRAPHIC_SCREEN::SetFrameHooks(hooks);
}

// Lets go of the frame and of the shown interfaces.
void DisconnectShownUserInterfaces()
{
    GRAPHIC_FRAME_HOOKS hooks = GRAPHIC_SCREEN::GetFrameHooks();
    if (hooks.RenderShownUserInterfaces == &DISPLAY_USER_INTERFACE::RenderShownUserInterfaces)
    {
        hooks.RenderShownUserInterfaces = nullptr;
        GRAPHIC_SCREEN::SetFrameHooks(hooks);
    }
    DISPLAY_USER_INTERFACE::RemoveShownUserInterfaces();
}
} // namespace

void DISPLAY_USER_INTERFACE::Render()
{
}

void DISPLAY_USER_INTERFACE::AddUserInterface(DISPLAY_USER_INTERFACE *user_interface)
{
    GetShownArray().AppendItem(DISPLAY_USER_INTERFACE_REF(user_interface));
    SortByLayer(GetShownArray());
}

void DISPLAY_USER_INTERFACE::RemoveUserInterface(const DISPLAY_USER_INTERFACE *user_interface)
{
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
    type.AddAttribute("InterfaceName", META_FIELD_OFFSET(DISPLAY_USER_INTERFACE, InterfaceName),
                      PRIMITIVE_TEXT::GetStaticMetaType(), META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("LayerIndex", META_FIELD_OFFSET(DISPLAY_USER_INTERFACE, LayerIndex),
                      GetStaticMetaTypeOf<INT32>(), META_TEXT(), META_ATTRIBUTE_PersistentField);
}

REGISTER_MODULE_INIT(ConnectShownUserInterfaces, "DISPLAY_USER_INTERFACE", "QOR_MEDIA", "QOR_INTERFACE");
REGISTER_MODULE_SHUTDOWN(DisconnectShownUserInterfaces, "DISPLAY_USER_INTERFACE", "QOR_MEDIA",
                         "QOR_INTERFACE");
