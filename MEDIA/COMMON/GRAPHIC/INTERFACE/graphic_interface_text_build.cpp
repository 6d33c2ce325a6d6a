/*
 * Ties the interface text to the module table: one registered function asks four classes for their
 * static meta types at start-up, the other releases the text's shared objects at shutdown, and
 * both entries carry the same module and group names.
 */
#include "KERNEL/COMMON/META/module_table.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_interface_discreet_progress_bar_ref.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_interface_text_ref_array.h"

namespace
{
// Enters the interface text's types in the type table.
void BuildGraphicInterfaceTextTypes()
{
    GRAPHIC_INTERFACE_TEXT::GetStaticMetaType();
    GRAPHIC_INTERFACE_TEXT_REF::GetStaticMetaType();
    GRAPHIC_INTERFACE_DISCREET_PROGRESS_BAR_REF::GetStaticMetaType();
    GRAPHIC_INTERFACE_TEXT_REF_ARRAY::GetStaticMetaType();
}
} // namespace

REGISTER_MODULE_INIT(BuildGraphicInterfaceTextTypes, "BUILD_GRAPHIC_INTERFACE_TEXT", "MEMORY META",
                     "QOR_KERNEL");
REGISTER_MODULE_SHUTDOWN(GRAPHIC_INTERFACE_TEXT::ReleaseSharedObjects, "BUILD_GRAPHIC_INTERFACE_TEXT",
                         "MEMORY META", "QOR_KERNEL");
