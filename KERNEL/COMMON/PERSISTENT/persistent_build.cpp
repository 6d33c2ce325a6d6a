#include "KERNEL/COMMON/META/TYPE/meta_method.h"
#include "KERNEL/COMMON/META/TYPE/meta_type.h"
#include "KERNEL/COMMON/META/module_table.h"
#include "KERNEL/COMMON/PERSISTENT/ARCHIVE/persistent_archive_file.h"
#include "KERNEL/COMMON/PERSISTENT/LOGICAL/FILE/persistent_system_file.h"
#include "KERNEL/COMMON/PERSISTENT/LOGICAL/persistent_system.h"
#include "KERNEL/COMMON/PERSISTENT/OBJECT/persistent_object_table.h"
#include "KERNEL/COMMON/PERSISTENT/REMOTE/persistent_remote_file.h"

namespace
{
// Builds the types of the file-system unit.
void BuildPersistentTypes()
{
    PERSISTENT_SYSTEM::GetStaticMetaType();
    PERSISTENT_FILE::GetStaticMetaType();
    PERSISTENT_SYSTEM_FILE::GetStaticMetaType();
    PERSISTENT_REMOTE_FILE::GetStaticMetaType();
    PERSISTENT_ARCHIVE_FILE::GetStaticMetaType();
    PERSISTENT_PHYSICAL_FILE::GetStaticMetaType();
    PERSISTENT_FILE_PATH_ARRAY::GetStaticMetaType();
    PERSISTENT_OBJECT_TABLE::GetStaticMetaType();
    PERSISTENT_STREAM::GetStaticMetaType();
}

// The result of GetInstance refers to the system's own type, which holds the method: the
// reference is dropped at shutdown so that the type can go with the type table.
void ReleasePersistentTypes()
{
    PERSISTENT_SYSTEM::GetStaticMetaType()->DropSelfReferringResults();
}
} // namespace

REGISTER_MODULE_INIT(BuildPersistentTypes, "BUILD_PERSISTENT", "MEMORY META", "QOR_KERNEL");
REGISTER_MODULE_SHUTDOWN(ReleasePersistentTypes, "BUILD_PERSISTENT", "MEMORY META", "QOR_KERNEL");
