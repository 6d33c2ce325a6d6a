/*
 * Enters the display module's types in the type table through one function that is handed to the
 * module registration. The function calls GetStaticMetaType on each type in a fixed order: the
 * object classes first, then the positioning functions, then the references, links and the array
 * that point to them. A new display type needs both its header here and a line in that function.
 */
#include "KERNEL/COMMON/META/module_table.h"
#include "MEDIA/COMMON/DISPLAY/display_button.h"
#include "MEDIA/COMMON/DISPLAY/display_button_ref.h"
#include "MEDIA/COMMON/DISPLAY/display_check_box.h"
#include "MEDIA/COMMON/DISPLAY/display_check_box_ref.h"
#include "MEDIA/COMMON/DISPLAY/display_control.h"
#include "MEDIA/COMMON/DISPLAY/display_control_link.h"
#include "MEDIA/COMMON/DISPLAY/display_control_local_to_parent_positioning_function.h"
#include "MEDIA/COMMON/DISPLAY/display_control_local_to_parent_positioning_function_ref.h"
#include "MEDIA/COMMON/DISPLAY/display_control_positioning_function_other_position_offset.h"
#include "MEDIA/COMMON/DISPLAY/display_control_positioning_function_relative_to_size.h"
#include "MEDIA/COMMON/DISPLAY/display_control_ref.h"
#include "MEDIA/COMMON/DISPLAY/display_control_ref_array.h"
#include "MEDIA/COMMON/DISPLAY/display_dropdown_list.h"
#include "MEDIA/COMMON/DISPLAY/display_dropdown_list_ref.h"
#include "MEDIA/COMMON/DISPLAY/display_dynamic_object.h"
#include "MEDIA/COMMON/DISPLAY/display_dynamic_object_ref.h"
#include "MEDIA/COMMON/DISPLAY/display_list_box.h"
#include "MEDIA/COMMON/DISPLAY/display_list_box_ref.h"
#include "MEDIA/COMMON/DISPLAY/display_panel.h"
#include "MEDIA/COMMON/DISPLAY/display_panel_link.h"
#include "MEDIA/COMMON/DISPLAY/display_panel_ref.h"
#include "MEDIA/COMMON/DISPLAY/display_pointer.h"
#include "MEDIA/COMMON/DISPLAY/display_pointer_ref.h"
#include "MEDIA/COMMON/DISPLAY/display_progress_bar.h"
#include "MEDIA/COMMON/DISPLAY/display_progress_bar_link.h"
#include "MEDIA/COMMON/DISPLAY/display_progress_bar_ref.h"
#include "MEDIA/COMMON/DISPLAY/display_text_box.h"
#include "MEDIA/COMMON/DISPLAY/display_text_box_link.h"
#include "MEDIA/COMMON/DISPLAY/display_text_box_ref.h"
#include "MEDIA/COMMON/DISPLAY/display_user_interface.h"
#include "MEDIA/COMMON/DISPLAY/display_user_interface_link.h"
#include "MEDIA/COMMON/DISPLAY/display_user_interface_ref.h"

namespace
{
// Enters the display types, their references, links and the control array in the type table,
// in this order.
void BuildDisplayTypes()
{
    // The results are dropped, as the calls are made for the entry they leave. Moving a line
    // changes the order in which the types are asked for, so add new ones with care for their
    // group.
    DISPLAY_BUTTON::GetStaticMetaType();
    DISPLAY_CHECK_BOX::GetStaticMetaType();
    DISPLAY_CONTROL::GetStaticMetaType();
    DISPLAY_DROPDOWN_LIST::GetStaticMetaType();
    DISPLAY_DYNAMIC_OBJECT::GetStaticMetaType();
    DISPLAY_LIST_BOX::GetStaticMetaType();
    DISPLAY_PANEL::GetStaticMetaType();
    DISPLAY_POINTER::GetStaticMetaType();
    DISPLAY_PROGRESS_BAR::GetStaticMetaType();
    DISPLAY_TEXT_BOX::GetStaticMetaType();
    DISPLAY_USER_INTERFACE::GetStaticMetaType();
    // The general positioning function comes ahead of its two special forms. Of the three, only
    // the general one has a reference type, entered at the very end.
    DISPLAY_CONTROL_LOCAL_TO_PARENT_POSITIONING_FUNCTION::GetStaticMetaType();
    DISPLAY_CONTROL_POSITIONING_FUNCTION_OTHER_POSITION_OFFSET::GetStaticMetaType();
    DISPLAY_CONTROL_POSITIONING_FUNCTION_RELATIVE_TO_SIZE::GetStaticMetaType();
    // From here on come the types that refer to the classes above, each after the class it refers
    // to.
    DISPLAY_BUTTON_REF::GetStaticMetaType();
    DISPLAY_CHECK_BOX_REF::GetStaticMetaType();
    DISPLAY_CONTROL_LINK::GetStaticMetaType();
    DISPLAY_CONTROL_REF::GetStaticMetaType();
    // The one array type in the list, placed after the control reference that it is named for.
    DISPLAY_CONTROL_REF_ARRAY::GetStaticMetaType();
    DISPLAY_DROPDOWN_LIST_REF::GetStaticMetaType();
    DISPLAY_DYNAMIC_OBJECT_REF::GetStaticMetaType();
    DISPLAY_LIST_BOX_REF::GetStaticMetaType();
    DISPLAY_PANEL_REF::GetStaticMetaType();
    DISPLAY_PANEL_LINK::GetStaticMetaType();
    DISPLAY_POINTER_REF::GetStaticMetaType();
    DISPLAY_PROGRESS_BAR_LINK::GetStaticMetaType();
    DISPLAY_PROGRESS_BAR_REF::GetStaticMetaType();
    DISPLAY_USER_INTERFACE_LINK::GetStaticMetaType();
    DISPLAY_USER_INTERFACE_REF::GetStaticMetaType();
    DISPLAY_TEXT_BOX_REF::GetStaticMetaType();
    DISPLAY_TEXT_BOX_LINK::GetStaticMetaType();
    DISPLAY_CONTROL_LOCAL_TO_PARENT_POSITIONING_FUNCTION_REF::GetStaticMetaType();
}
} // namespace

// BuildDisplayTypes has internal linkage and is not called by name elsewhere in this file, so this
// registration is what makes it reachable. Without it the calls above would not run.
REGISTER_MODULE_INIT(BuildDisplayTypes, "BUILD_DISPLAY", "MEMORY META", "QOR_KERNEL");
