#pragma once

#include "HOST/DEVICE/host_device.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_state_identifier_object.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_texture_states.h"

class GRAPHIC_TEXTURE_POOL_KEY;

// The base of every texture: a state-identifier object (the device-state caches compare its
// identifier) with the sampling states, and the operations through which the engine sizes,
// names, creates, binds and releases a texture. The base answers every operation with nothing.
class GRAPHIC_TEXTURE : public GRAPHIC_STATE_IDENTIFIER_OBJECT
{
public:
    // The next state identifier of the family, the default states, no device object.
    GRAPHIC_TEXTURE();
    ~GRAPHIC_TEXTURE() override = default;

    // The width in texels; 0 here.
    virtual UINT32 GetWidth() const { return 0; }
    // The height in texels; 0 here.
    virtual UINT32 GetHeight() const { return 0; }
    // The depth in texels; 0 for every texture class.
    virtual UINT32 GetDepth() const { return 0; }
    // A query every texture class answers false.
    virtual bool IsVolume() const { return false; }
    // Fills the text with the texture's name and tells whether it has one; false here.
    virtual bool GetTextureName(PRIMITIVE_TEXT &name) const
    {
        (void)name;
        return false;
    }
    // Binds the texture to the sampler stage; nothing here.
    virtual void Select(INT32 stage) { (void)stage; }
    // Advances the texture by one frame; nothing here.
    virtual void Update() {}
    // Makes the device object when there is none; nothing here.
    virtual void Create() {}
    // Drops the device object so that Create makes it again; nothing here.
    virtual void ReleaseDeviceTexture() {}
    // Hands the key the text under which the pool files the texture; nothing here.
    virtual void SetPoolKey(GRAPHIC_TEXTURE_POOL_KEY &key) const { (void)key; }
    // The device texture that drawing binds; 0 here.
    virtual HOST_TEXTURE_HANDLE GetDeviceTexture() const { return 0; }

    GRAPHIC_TEXTURE_STATES TextureStates;
    // Whether minification filters that need mipmaps are kept when textures are read.
    static bool UseMipmapping;

    META_DECLARE_CLASS()
    // Registers TextureStates and UseMipmapping.
    static void RegisterMetaMembers(META_TYPE &type);
};
