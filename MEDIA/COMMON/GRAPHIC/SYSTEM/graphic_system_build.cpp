#include "KERNEL/COMMON/CALLABLE/callable_void_method_table.h"
#include "KERNEL/COMMON/CALLABLE/callable_void_method_table_1_of_.h"
#include "KERNEL/COMMON/META/module_table.h"
#include "KERNEL/COMMON/SCRIPT/CONFIGURATION/script_property_evaluator_of_.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_guid.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_hdr_system.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_parent_renderer.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_planar_reflection_texture_target_pool.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_pool_key.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_profiler.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_screen.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_system.h"

// The graphic system's build entry: its types and the container instances its screen holds.

namespace
{
// Enters the graphic system's types and instances in the type table.
void BuildGraphicSystemTypes()
{
    GRAPHIC_GUID::GetStaticMetaType();
    GRAPHIC_POOL_KEY::GetStaticMetaType();
    GRAPHIC_SCREEN::GetStaticMetaType();
    GRAPHIC_SYSTEM::GetStaticMetaType();
    GRAPHIC_PROFILER::GetStaticMetaType();
    GRAPHIC_PARENT_RENDERER::GetStaticMetaType();
    GRAPHIC_HDR_SYSTEM::GetStaticMetaType();
    GRAPHIC_PLANAR_REFLECTION_TEXTURE_TARGET_POOL::GetStaticMetaType();
    GRAPHIC_PLANAR_REFLECTION_TEXTURE_TARGET_POOL::TARGET_TABLE::GetStaticMetaType();
    GRAPHIC_PLANAR_REFLECTION_TEXTURE_TARGET_POOL::SPHERE_TABLE::GetStaticMetaType();
    PRIMITIVE_LIST_OF_<GEOMETRIC_SPHERE>::GetStaticMetaType();
    CALLABLE_VOID_METHOD_TABLE::GetStaticMetaType();
    GetStaticMetaTypeOf<PRIMITIVE_ARRAY_OF_<COUNTED_REF_TO_<CALLABLE_VOID_METHOD_TABLE_CONNECTION>>>();
    CALLABLE_VOID_METHOD_TABLE_1_OF_<PRIMITIVE_TEXT>::GetStaticMetaType();
    GetStaticMetaTypeOf<
        PRIMITIVE_ARRAY_OF_<COUNTED_REF_TO_<CALLABLE_VOID_METHOD_TABLE_CONNECTION_1_OF_<PRIMITIVE_TEXT>>>>();
    SCRIPT_PROPERTY_EVALUATOR_OF_<PRIMITIVE_TEXT>::GetStaticMetaType();
    SCRIPT_PROPERTY_EVALUATOR_OF_<bool>::GetStaticMetaType();
}

// The screen's GetInstance refers to the screen's own type: the reference is dropped at shutdown
// so that the type can go with the type table.
void ReleaseGraphicSystemTypes()
{
    GRAPHIC_SCREEN::GetStaticMetaType()->DropSelfReferringResults();
}
} // namespace

REGISTER_MODULE_INIT(BuildGraphicSystemTypes, "BUILD_GRAPHIC_SYSTEM", "MEMORY META", "QOR_KERNEL");
REGISTER_MODULE_SHUTDOWN(ReleaseGraphicSystemTypes, "BUILD_GRAPHIC_SYSTEM", "MEMORY META", "QOR_KERNEL");
