#include "KERNEL/COMMON/PERSISTENT/persistent_memory_stream.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "KERNEL/FUZZ/fuzz_folder.h"
#include "KERNEL/FUZZ/fuzz_memory_stream.h"
#include "KERNEL/FUZZ/fuzz_target.h"
#include "MEDIA/COMMON/GRAPHIC/WORLD/graphic_region.h"

namespace
{
FUZZ_FOLDER &GetFolder()
{
    static FUZZ_FOLDER folder("graphic_region");
    return folder;
}

// Loads the input as the graphic region file of a region name.
void ReadGraphicRegion(const UINT8 *bytes, size_t byte_count)
{
    FUZZ_FOLDER &folder = GetFolder();
    folder.WriteInput("fuzz_graphic_region.bin", bytes, byte_count);
    GRAPHIC_REGION::LoadFromFile(folder.GetLogicalPath("fuzz"));
    folder.Unmount();
}

void WriteGraphicRegionSeeds(std::vector<FUZZ_INPUT> &seed_array)
{
    for (INT32 zone_count = 0; zone_count < 3; ++zone_count)
    {
        GRAPHIC_REGION_REF region(new GRAPHIC_REGION);
        for (INT32 index = 0; index < zone_count; ++index)
            region->StaticZoneTable.AppendItem(SPATIAL_STATIC_ZONE_REF(new SPATIAL_STATIC_ZONE));
        PERSISTENT_MEMORY_STREAM stream;
        stream.OpenMetaOutput(zone_count == 1);
        GRAPHIC_REGION_REF::GetStaticMetaType()->Serialize(&region, stream);
        stream.Close();
        seed_array.push_back(GetFuzzStreamBytes(stream));
    }
}
} // namespace

FUZZ_TARGET(graphic_region, ReadGraphicRegion, WriteGraphicRegionSeeds);
