/*
 * Loads arbitrary bytes as a texture pool file and visits the entries that result. The loader
 * works from a path, so each input is first written to a scratch folder that both functions share.
 * The seeds come from saving one pool at three stages of filling and reading the saved file back.
 */
#include "KERNEL/FUZZ/fuzz_folder.h"
#include "KERNEL/FUZZ/fuzz_target.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_1d_texture.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_2d_texture.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_animated_texture.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_texture_pool.h"

#include <string>

namespace
{
FUZZ_FOLDER &GetFolder()
{
    static FUZZ_FOLDER folder("graphic_texture_pool");
    return folder;
}

// Merges the input, as a texture pool file, into an empty pool and asks every entry its size.
void LoadPool(const UINT8 *bytes, size_t byte_count)
{
    // The file carries the extension .txp while Load is given the name without it.
    GetFolder().WriteInput("input.txp", bytes, byte_count);
    COUNTED_REF_TO_<GRAPHIC_TEXTURE_POOL> pool(new GRAPHIC_TEXTURE_POOL());
    pool->Load(GetFolder().GetLogicalPath("input"));
    GRAPHIC_TEXTURE_POOL::TABLE::PRIMITIVE_DICTIONARY_ITERATOR iterator;
    UINT32 sum = 0;
    for (pool->Table.InitializeIterator(iterator); iterator.HasNode(); pool->Table.AdvanceIterator(iterator))
    {
        const GRAPHIC_TEXTURE *texture = iterator.GetNode()->Item.Value.Get();
        // An entry read from the input may hold no texture, so the reference is tested before use.
        if (texture != nullptr)
            sum += texture->GetWidth() + texture->GetHeight();
    }
    // Emptied before the error is cleared, so an error left pending by this step is cleared as
    // well and does not reach the next input.
    pool->Table.SetEmpty();
    ClearPendingError();
    GetFolder().Unmount();
    (void)sum;
}

// Pools of no entry, of 2D and 1D textures, and of an animated texture of two frames.
void WritePoolSeeds(std::vector<FUZZ_INPUT> &seed_array)
{
    COUNTED_REF_TO_<GRAPHIC_TEXTURE_POOL> pool(new GRAPHIC_TEXTURE_POOL());
    // The group name becomes the file name: Save gets just the folder, and the result is read as
    // seed.txp.
    pool->GroupName = "seed";
    // Captures the pool by reference, so each call saves what the table holds at that moment. The
    // three seeds have 0, 2 and 3 entries, since nothing is removed between them.
    const auto add_seed = [&pool, &seed_array]()
    {
        pool->Save(GetFolder().GetPhysicalPath());
        const std::string content = GetFolder().ReadFile("seed.txp");
        seed_array.emplace_back(content.begin(), content.end());
    };
    add_seed();

    COUNTED_REF_TO_<GRAPHIC_2D_TEXTURE> logo = GRAPHIC_2D_TEXTURE::CreateFromDdsFile("logo");
    COUNTED_REF_TO_<GRAPHIC_1D_TEXTURE> ramp(new GRAPHIC_1D_TEXTURE());
    ramp->TextureStates.MimificationFilter = GRAPHIC_TEXTURE_FILTER_MODE(3);
    GRAPHIC_TEXTURE_POOL_KEY key;
    // The key object is reused; a new text before each GetOrAddValue makes a new entry.
    key.KeyText = "seed/logo";
    pool->Table.GetOrAddValue(key) = GRAPHIC_TEXTURE_REF(logo.Get());
    key.KeyText = "seed/ramp";
    pool->Table.GetOrAddValue(key) = GRAPHIC_TEXTURE_REF(ramp.Get());
    add_seed();

    COUNTED_REF_TO_<GRAPHIC_ANIMATED_TEXTURE> animated(new GRAPHIC_ANIMATED_TEXTURE());
    animated->FrameRate = 25.0f;
    // The count is set first, because the two slots are then assigned by index.
    animated->SubTextureTable.SetItemCount(2);
    // The logo is also an entry of its own, so this pool reaches one texture by two ways: directly
    // and as a frame.
    animated->SubTextureTable[0] = logo.Get();
    animated->SubTextureTable[1] = GRAPHIC_2D_TEXTURE::CreateFromDdsFile("title").Get();
    key.KeyText = "seed/animated";
    pool->Table.GetOrAddValue(key) = GRAPHIC_TEXTURE_REF(animated.Get());
    add_seed();
    // Drops the table's references to the textures before the pool itself goes.
    pool->Table.SetEmpty();
}
} // namespace

FUZZ_TARGET(graphic_texture_pool, LoadPool, WritePoolSeeds);
