/*
 * Feeds arbitrary bytes to the loading of pooled dynamic objects and supplies well-formed models
 * as starting inputs. The reader stores the bytes as a file in a shared folder, asks the pool for
 * that name and then unmounts the folder, in that order. The seed writer goes the other way: it
 * builds models in memory, serializes them through the meta type and keeps the stream's bytes.
 */
#include "KERNEL/COMMON/PERSISTENT/persistent_memory_stream.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "KERNEL/FUZZ/fuzz_folder.h"
#include "KERNEL/FUZZ/fuzz_memory_stream.h"
#include "KERNEL/FUZZ/fuzz_target.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_bone.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_dynamic_model.h"
#include "WORLD/COMMON/VIRTUAL/virtual_dynamic_object.h"
#include "WORLD/COMMON/VIRTUAL/virtual_dynamic_object_pool.h"

namespace
{
// The folder is made on the first call and then shared by all later inputs.
FUZZ_FOLDER &GetFolder()
{
    static FUZZ_FOLDER folder("virtual_dynamic_model");
    return folder;
}

// Loads the input as the ".bin" file of a drawn model's name.
void ReadDynamicModel(const UINT8 *bytes, size_t byte_count)
{
    FUZZ_FOLDER &folder = GetFolder();
    folder.WriteInput("fuzz.bin", bytes, byte_count);
    // The name is passed without its extension, and the result is dropped: the load itself is what
    // is exercised.
    VIRTUAL_DYNAMIC_OBJECT_POOL::GetInstance()->GetDynamicObject(folder.GetLogicalPath("fuzz"));
    folder.Unmount();
}

// Models of one to three hierarchy models below the root, each with as many meshes as its
// place, listed by the model; a bone among them in the last seed.
void WriteDynamicModelSeeds(std::vector<FUZZ_INPUT> &seed_array)
{
    for (INT32 part_count = 1; part_count <= 3; ++part_count)
    {
        VIRTUAL_DYNAMIC_OBJECT_REF dynamic_object(new VIRTUAL_DYNAMIC_OBJECT);
        GRAPHIC_DYNAMIC_MODEL *model = new GRAPHIC_DYNAMIC_MODEL;
        dynamic_object->GraphicObject = model;
        model->SetRootNode(new SPATIAL_DYNAMIC_HIERARCHY_NODE);
        model->SetName(PRIMITIVE_NAME("model"));
        // Only the two-part seed sets this, so the seeds hold both values.
        model->CastsFakeShadow = part_count == 2;
        for (INT32 part_index = 0; part_index < part_count; ++part_index)
        {
            GRAPHIC_DYNAMIC_HIERARCHY_MODEL *part = new GRAPHIC_DYNAMIC_HIERARCHY_MODEL;
            part->SetParentNode(model->RootNode.Get());
            // The first part gets no mesh; three parts carry 0, 1 and 2.
            for (INT32 mesh_index = 0; mesh_index < part_index; ++mesh_index)
                part->AddMesh(*new GRAPHIC_MESH);
            // The part is now reachable twice, as a child of the root and through the table.
            model->DynamicModelTable.AppendItem(GRAPHIC_DYNAMIC_HIERARCHY_MODEL_LINK(part));
        }
        // The bone hangs below the root but is not entered in the table.
        if (part_count == 3)
            (new GRAPHIC_BONE)->SetParentNode(model->RootNode.Get());
        PERSISTENT_MEMORY_STREAM stream;
        // The flag is true for the two-part seed alone, so both settings of the stream are
        // covered.
        stream.OpenMetaOutput(part_count == 2);
        VIRTUAL_DYNAMIC_OBJECT_REF::GetStaticMetaType()->Serialize(&dynamic_object, stream);
        stream.Close();
        seed_array.push_back(GetFuzzStreamBytes(stream));
    }
}
} // namespace

FUZZ_TARGET(virtual_dynamic_model, ReadDynamicModel, WriteDynamicModelSeeds);
