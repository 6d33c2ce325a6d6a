/*
 * Runs the shader pool's file loader on arbitrary bytes, and supplies saved pools as starting
 * inputs for it. Loading and seed writing share one scratch folder: the loader writes the input
 * there as a file and opens it by logical path, while the seed writer saves a pool there and reads
 * the bytes back. A load ends by dropping the shaders, the pending error and the folder's mount,
 * so that the next input starts without them.
 */
#include "KERNEL/FUZZ/fuzz_folder.h"
#include "KERNEL/FUZZ/fuzz_target.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_gpu_skinning_shader.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_constant_evaluator_vector_4_fixed_value.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_information.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_pool.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_static_gpu_shader.h"

#include <string>
#include <utility>

namespace
{
FUZZ_FOLDER &GetFolder()
{
    static FUZZ_FOLDER folder("graphic_shader_pool");
    return folder;
}

// Merges the input, as a shader pool file, into an empty pool and applies every GPU shader's
// pixel shader choice and constants.
void LoadPool(const UINT8 *bytes, size_t byte_count)
{
    GetFolder().WriteInput("input.shp", bytes, byte_count);
    COUNTED_REF_TO_<GRAPHIC_SHADER_POOL> pool(new GRAPHIC_SHADER_POOL());
    pool->Load(GetFolder().GetLogicalPath("input"));
    GRAPHIC_SHADER_POOL::TABLE::PRIMITIVE_DICTIONARY_ITERATOR iterator;
    GRAPHIC_SHADER_INFORMATION information;
    // A table entry may hold no shader, so its value is tested before the states are applied.
    for (pool->Table.InitializeIterator(iterator); iterator.HasNode(); pool->Table.AdvanceIterator(iterator))
        if (GRAPHIC_SHADER *shader = iterator.GetNode()->Item.Value.Get())
            shader->ApplyStates(information);
    pool->Table.SetEmpty();
    ClearPendingError();
    GetFolder().Unmount();
}

// Pools of no entry, of a render-state shader, and of GPU shaders of three classes sharing a vertex program
// with a constant, with pixel shaders and an empty texture entry.
void WritePoolSeeds(std::vector<FUZZ_INPUT> &seed_array)
{
    COUNTED_REF_TO_<GRAPHIC_SHADER_POOL> pool(new GRAPHIC_SHADER_POOL());
    pool->GroupName = "seed";
    // Saves the pool as it stands at the call, so the seeds grow from no entry to one and then to
    // three. The file read back takes its name from the group name set above.
    const auto add_seed = [&pool, &seed_array]()
    {
        pool->Save(GetFolder().GetPhysicalPath());
        const std::string content = GetFolder().ReadFile("seed.shp");
        seed_array.emplace_back(content.begin(), content.end());
    };
    add_seed();

    GRAPHIC_SHADER_POOL_KEY key;
    GRAPHIC_SHADER_REF states(new GRAPHIC_RENDERSTATE_SHADER());
    states->Name = "States";
    key.KeyText = "seed/states";
    pool->SetShader(key, states);
    add_seed();

    COUNTED_REF_TO_<GRAPHIC_VERTEX_PROGRAM> program(new GRAPHIC_VERTEX_PROGRAM());
    program->Code = new GRAPHIC_VERTEX_PROGRAM_CODE();
    program->Code->ProgramCode = "void main() {}";
    program->Constants = new GRAPHIC_VERTEX_PROGRAM_CONSTANTS();
    program->Constants->ConstantTable.AppendItem(
        GRAPHIC_SHADER_CONSTANT_EVALUATOR_REF(new GRAPHIC_SHADER_CONSTANT_EVALUATOR_VECTOR_4_FIXED_VALUE()));
    for (const char *name : {"gpu", "static"})
    {
        GRAPHIC_GPU_SHADER_REF shader(name[0] == 'g' ? new GRAPHIC_GPU_SHADER()
                                                     : new GRAPHIC_STATIC_GPU_SHADER());
        shader->Name = name;
        // Both shaders point at the same program object, so the saved file has to express a shared
        // reference.
        shader->VertexProgram = program.Get();
        // Slot 1 is filled and made current below, so the choice being applied is not the first
        // slot.
        shader->PixelShaderTable[1] = new GRAPHIC_PIXEL_SHADER();
        shader->PixelShaderTable[1]->ProgramCode = "void main() { FragmentColor = vec4(1.0); }\n";
        shader->CurrentPixelShaderIndex = 1;
        shader->TextureTable.SetItemCount(1);
        key.KeyText = (std::string("seed/") + name).c_str();
        pool->SetShader(key, GRAPHIC_SHADER_REF(shader.Get()));
    }
    add_seed();
    pool->Table.SetEmpty();
}
} // namespace

FUZZ_TARGET(graphic_shader_pool, LoadPool, WritePoolSeeds);
