/*
 * Swaps the process-wide pools, and the device when there is none, for its own while it lives, and
 * puts the former ones back in the destructor.
 */
#include "TOOLS/DATA/data_model_pool_scope.h"

#include "HOST/DEVICE/host_recording_device.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_pool.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_system.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_texture_pool.h"
#include "WORLD/COMMON/VIRTUAL/virtual_dynamic_object_pool.h"

DATA_MODEL_POOL_SCOPE::DATA_MODEL_POOL_SCOPE()
    : ItHasInstalledDevice(GRAPHIC_SYSTEM::GetDevice() == nullptr),
      FormerShaderPool(GRAPHIC_SHADER_POOL::GetInstance()),
      FormerTexturePool(GRAPHIC_TEXTURE_POOL::GetInstance())
{
    if (ItHasInstalledDevice)
    {
        HOST_PRESENTATION presentation;
        presentation.BackBufferWidth = 4;
        presentation.BackBufferHeight = 4;
        GRAPHIC_SYSTEM::SetDevice(new HOST_RECORDING_DEVICE(presentation));
    }
    // The temporary reference keeps the new pool alive until the SetInstance call is over.
    GRAPHIC_SHADER_POOL::SetInstance(COUNTED_REF_TO_<GRAPHIC_SHADER_POOL>(new GRAPHIC_SHADER_POOL()).Get());
    GRAPHIC_TEXTURE_POOL::SetInstance(
        COUNTED_REF_TO_<GRAPHIC_TEXTURE_POOL>(new GRAPHIC_TEXTURE_POOL()).Get());
    // The next request makes a fresh object pool.
    FormerObjectPool = VIRTUAL_DYNAMIC_OBJECT_POOL::ExchangeInstance(nullptr);
}

DATA_MODEL_POOL_SCOPE::~DATA_MODEL_POOL_SCOPE()
{
    // What comes back is the pool made during the scope, or null when nothing asked for one; its
    // reference is released here.
    if (VIRTUAL_DYNAMIC_OBJECT_POOL *object_pool =
            VIRTUAL_DYNAMIC_OBJECT_POOL::ExchangeInstance(FormerObjectPool))
        object_pool->Release();
    GRAPHIC_SHADER_POOL::SetInstance(FormerShaderPool.Get());
    GRAPHIC_TEXTURE_POOL::SetInstance(FormerTexturePool.Get());
    // The device goes last, so it is still installed while the pools are exchanged.
    if (ItHasInstalledDevice)
        GRAPHIC_SYSTEM::SetDevice(nullptr);
}
