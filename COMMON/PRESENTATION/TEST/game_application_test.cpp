#include "COMMON/PRESENTATION/game_application.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_gpu_shader.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_pool.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_texture_pool.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_texture_pool_key.h"

#include <gtest/gtest.h>

TEST(GameApplication, RemovingUnusedPoolEntriesDropsUnusedShadersAndTheTexturesOnlyTheyHeld)
{
    COUNTED_REF_TO_<GRAPHIC_SHADER_POOL> former_shader_pool;
    if (GRAPHIC_SHADER_POOL::HasInstance())
        former_shader_pool = GRAPHIC_SHADER_POOL::GetInstance();
    COUNTED_REF_TO_<GRAPHIC_TEXTURE_POOL> former_texture_pool;
    if (GRAPHIC_TEXTURE_POOL::HasInstance())
        former_texture_pool = GRAPHIC_TEXTURE_POOL::GetInstance();
    COUNTED_REF_TO_<GRAPHIC_SHADER_POOL> shader_pool(new GRAPHIC_SHADER_POOL());
    COUNTED_REF_TO_<GRAPHIC_TEXTURE_POOL> texture_pool(new GRAPHIC_TEXTURE_POOL());
    GRAPHIC_SHADER_POOL::SetInstance(shader_pool.Get());
    GRAPHIC_TEXTURE_POOL::SetInstance(texture_pool.Get());

    GRAPHIC_TEXTURE_POOL_KEY texture_key;
    texture_key.KeyText = "level/mat";
    GRAPHIC_TEXTURE *texture = new GRAPHIC_TEXTURE();
    GRAPHIC_TEXTURE_POOL::AddTexture(texture_key, texture);
    GRAPHIC_GPU_SHADER_REF unused(new GRAPHIC_GPU_SHADER());
    unused->TextureTable.AppendItem(GRAPHIC_TEXTURE_REF(texture));
    GRAPHIC_SHADER_POOL_KEY key;
    key.KeyText = "level/unused";
    shader_pool->SetShader(key, GRAPHIC_SHADER_REF(unused.Get()));
    GRAPHIC_SHADER_REF held(new GRAPHIC_GPU_SHADER());
    key.KeyText = "level/held";
    shader_pool->SetShader(key, held);
    unused.Reset();

    COUNTED_REF_TO_<GAME_APPLICATION> application(new GAME_APPLICATION());
    application->RemoveUnusedPoolEntries();
    EXPECT_EQ(shader_pool->Table.GetItemCount(), 1);
    EXPECT_TRUE(shader_pool->Contains(key));
    EXPECT_EQ(texture_pool->Table.GetItemCount(), 0);

    GRAPHIC_SHADER_POOL::SetInstance(former_shader_pool.Get());
    GRAPHIC_TEXTURE_POOL::SetInstance(former_texture_pool.Get());
}
