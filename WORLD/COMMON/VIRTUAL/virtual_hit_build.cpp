#include "KERNEL/COMMON/META/module_table.h"
#include "WORLD/COMMON/VIRTUAL/virtual_hit_object_ref.h"

namespace
{
// Builds the types of the hit objects.
void BuildVirtualHitTypes()
{
    VIRTUAL_HIT_OBJECT::GetStaticMetaType();
    VIRTUAL_HIT_VOLUME::GetStaticMetaType();
    VIRTUAL_HIT_OBJECT_REF::GetStaticMetaType();
}
} // namespace

REGISTER_MODULE_INIT(BuildVirtualHitTypes, "BUILD_VIRTUAL_HIT", "MEMORY META", "QOR_KERNEL");
