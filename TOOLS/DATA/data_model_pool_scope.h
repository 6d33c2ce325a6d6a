#pragma once

#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"

class GRAPHIC_SHADER_POOL;
class GRAPHIC_TEXTURE_POOL;
class VIRTUAL_DYNAMIC_OBJECT_POOL;

// While it lives, models load as the game loads them from the mounted file system: the graphic
// system has a device (a recording one when it had none), the shader and texture pools are
// fresh ones, which read the pool files of the groups the models name, and so is the world's
// dynamic object pool, whose name table holds nothing to stand in for a file; on going, the
// former pools and device come back.
class DATA_MODEL_POOL_SCOPE
{
public:
    // Installs the device when none and the fresh pools.
    DATA_MODEL_POOL_SCOPE();
    // Puts the former pools back and drops the device it installed.
    ~DATA_MODEL_POOL_SCOPE();
    DATA_MODEL_POOL_SCOPE(const DATA_MODEL_POOL_SCOPE &) = delete;
    DATA_MODEL_POOL_SCOPE &operator=(const DATA_MODEL_POOL_SCOPE &) = delete;

private:
    bool ItHasInstalledDevice = false;
    COUNTED_REF_TO_<GRAPHIC_SHADER_POOL> FormerShaderPool;
    COUNTED_REF_TO_<GRAPHIC_TEXTURE_POOL> FormerTexturePool;
    // The process's object pool, with the reference its singleton held.
    VIRTUAL_DYNAMIC_OBJECT_POOL *FormerObjectPool = nullptr;
};
