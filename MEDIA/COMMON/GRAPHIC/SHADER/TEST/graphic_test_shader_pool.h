#pragma once

#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_pool.h"

// A fresh shader pool as the singleton for the life of the object; the former one (or none)
// is the singleton again afterwards.
class GRAPHIC_TEST_SHADER_POOL
{
public:
    GRAPHIC_TEST_SHADER_POOL() : Pool(new GRAPHIC_SHADER_POOL())
    {
        if (GRAPHIC_SHADER_POOL::HasInstance())
            Former = GRAPHIC_SHADER_POOL::GetInstance();
        GRAPHIC_SHADER_POOL::SetInstance(Pool.Get());
    }
    ~GRAPHIC_TEST_SHADER_POOL() { GRAPHIC_SHADER_POOL::SetInstance(Former.Get()); }
    GRAPHIC_TEST_SHADER_POOL(const GRAPHIC_TEST_SHADER_POOL &) = delete;
    GRAPHIC_TEST_SHADER_POOL &operator=(const GRAPHIC_TEST_SHADER_POOL &) = delete;

    GRAPHIC_SHADER_POOL *operator->() const { return Pool.Get(); }

private:
    COUNTED_REF_TO_<GRAPHIC_SHADER_POOL> Pool;
    COUNTED_REF_TO_<GRAPHIC_SHADER_POOL> Former;
};
