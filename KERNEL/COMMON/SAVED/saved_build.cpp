#include "KERNEL/COMMON/META/TYPE/meta_method.h"
#include "KERNEL/COMMON/META/TYPE/meta_type.h"
#include "KERNEL/COMMON/META/module_table.h"
#include "KERNEL/COMMON/SAVED/saved_harddisk_volume.h"
#include "KERNEL/COMMON/SAVED/saved_system.h"

namespace
{
// Builds the types of the save unit.
void BuildSavedTypes()
{
    SAVED_SYSTEM::GetStaticMetaType();
    SAVED_VOLUME::GetStaticMetaType();
    SAVED_HARDDISK_VOLUME::GetStaticMetaType();
}

// The result of GetInstance refers to the system's own type: the reference is dropped at
// shutdown so that the type can go with the type table.
void ReleaseSavedTypes()
{
    SAVED_SYSTEM::GetStaticMetaType()->DropSelfReferringResults();
}
} // namespace

REGISTER_MODULE_INIT(BuildSavedTypes, "BUILD_SAVED", "MEMORY META", "QOR_KERNEL");
REGISTER_MODULE_SHUTDOWN(ReleaseSavedTypes, "BUILD_SAVED", "MEMORY META", "QOR_KERNEL");
