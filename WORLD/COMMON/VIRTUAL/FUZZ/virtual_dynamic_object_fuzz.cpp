/*
 * Loads arbitrary bytes as a dynamic object through the pool, starting from seeds that are small
 * serialized node trees. Each input is written to a file in a folder kept for the whole process,
 * requested from the pool and unmounted afterwards. The seeds come from the same meta type
 * serialization, written to a memory stream instead of a file.
 */
#include "KERNEL/COMMON/PERSISTENT/persistent_memory_stream.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "KERNEL/FUZZ/fuzz_folder.h"
#include "KERNEL/FUZZ/fuzz_memory_stream.h"
#include "KERNEL/FUZZ/fuzz_target.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_dynamic_object.h"
#include "WORLD/COMMON/VIRTUAL/virtual_dynamic_object_pool.h"

namespace
{
// Built on first use and kept, so each input writes to the same folder object.
FUZZ_FOLDER &GetFolder()
{
    static FUZZ_FOLDER folder("virtual_dynamic_object");
    return folder;
}

// Loads the input as the ".bin" file of a dynamic object name.
void ReadDynamicObject(const UINT8 *bytes, size_t byte_count)
{
    FUZZ_FOLDER &folder = GetFolder();
    folder.WriteInput("fuzz.bin", bytes, byte_count);
    VIRTUAL_DYNAMIC_OBJECT_POOL::GetInstance()->GetDynamicObject(folder.GetLogicalPath("fuzz"));
    folder.Unmount();
}

// Yields three seeds: a root alone, a root with one child and a root with two.
void WriteDynamicObjectSeeds(std::vector<FUZZ_INPUT> &seed_array)
{
    for (INT32 child_count = 0; child_count < 3; ++child_count)
    {
        VIRTUAL_DYNAMIC_OBJECT_REF dynamic_object(new VIRTUAL_DYNAMIC_OBJECT);
        GRAPHIC_DYNAMIC_OBJECT *graphic_object = new GRAPHIC_DYNAMIC_OBJECT;
        dynamic_object->GraphicObject = graphic_object;
        SPATIAL_DYNAMIC_HIERARCHY_NODE *root_node = new SPATIAL_DYNAMIC_HIERARCHY_NODE;
        graphic_object->SetRootNode(root_node);
        graphic_object->SetName(PRIMITIVE_NAME("root"));
        for (INT32 index = 0; index < child_count; ++index)
            (new SPATIAL_DYNAMIC_HIERARCHY_NODE)->SetParentNode(root_node);
        PERSISTENT_MEMORY_STREAM stream;
        // True only for the one-child seed, so the seeds contain output made with either setting.
        stream.OpenMetaOutput(child_count == 1);
        VIRTUAL_DYNAMIC_OBJECT_REF::GetStaticMetaType()->Serialize(&dynamic_object, stream);
        stream.Close();
        seed_array.push_back(GetFuzzStreamBytes(stream));
    }
}
} // namespace

FUZZ_TARGET(virtual_dynamic_object, ReadDynamicObject, WriteDynamicObjectSeeds);
