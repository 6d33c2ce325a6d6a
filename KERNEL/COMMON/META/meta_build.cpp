/*
 * Registers one function with the module table; when the table runs its init functions, that
 * function asks the root object classes and then the reference classes for their static meta
 * types, one after another.
 */
#include "KERNEL/COMMON/META/OBJECT/meta_collection.h"
#include "KERNEL/COMMON/META/OBJECT/meta_compoundable_object.h"
#include "KERNEL/COMMON/META/OBJECT/meta_counted_object.h"
#include "KERNEL/COMMON/META/OBJECT/meta_lua_binding.h"
#include "KERNEL/COMMON/META/OBJECT/meta_object.h"
#include "KERNEL/COMMON/META/OBJECT/meta_object_access.h"
#include "KERNEL/COMMON/META/OBJECT/meta_object_link.h"
#include "KERNEL/COMMON/META/OBJECT/meta_object_ref.h"
#include "KERNEL/COMMON/META/OBJECT/meta_object_ref_array.h"
#include "KERNEL/COMMON/META/OBJECT/meta_volatile_object.h"
#include "KERNEL/COMMON/META/module_table.h"

namespace
{
// Builds the root classes, enters the Lua binding of META_OBJECT, then builds the reference
// types of reflected objects.
void BuildMetaTypes()
{
    META_COLLECTION::GetStaticMetaType();
    META_COMPOUNDABLE_OBJECT::GetStaticMetaType();
    META_COUNTED_OBJECT::GetStaticMetaType();
    META_OBJECT::GetStaticMetaType();
    RegisterLuaBinding(META_OBJECT::GetLuaBinding());
    META_VOLATILE_OBJECT::GetStaticMetaType();
    META_OBJECT_ACCESS::GetStaticMetaType();
    META_OBJECT_LINK::GetStaticMetaType();
    META_OBJECT_REF::GetStaticMetaType();
    META_OBJECT_REF_ARRAY::GetStaticMetaType();
}
} // namespace

// Static construction merely records the function. The sort puts this entry after those named
// MEMORY and META and before the one named QOR_KERNEL, because a library's entry follows the
// modules that belong to it.
REGISTER_MODULE_INIT(BuildMetaTypes, "BUILD_META", "MEMORY META", "QOR_KERNEL");
