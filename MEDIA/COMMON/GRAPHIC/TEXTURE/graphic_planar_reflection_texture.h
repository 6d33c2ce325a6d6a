#pragma once

#include "KERNEL/COMMON/GEOMETRIC/geometric_plane.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_sphere.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_reflected_class.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_texture.h"

class GRAPHIC_RENDER_TO_TEXTURE_TARGET;

// The picture of the scene mirrored in a plane: it owns no pixels but answers the texture of
// the render-to-texture target the planar reflection pool gives its plane, which it asks for
// when it is read.
class GRAPHIC_PLANAR_REFLECTION_TEXTURE : public GRAPHIC_TEXTURE
{
public:
    GEOMETRIC_PLANE ReflectionPlane;
    GEOMETRIC_SPHERE ReceiverWorldBoundingSphere;

    // A zero plane, an empty sphere, no target.
    GRAPHIC_PLANAR_REFLECTION_TEXTURE();
    // Drops the target.
    ~GRAPHIC_PLANAR_REFLECTION_TEXTURE() override;

    // Hands the key "key Planar Reflection Texture".
    void SetPoolKey(GRAPHIC_TEXTURE_POOL_KEY &key) const override;
    // The texture of the target's surface; 0 without target or surface.
    HOST_TEXTURE_HANDLE GetDeviceTexture() const override;

    // Takes the pool's target of the plane and sphere, dropping the former one.
    void AcquireTarget();
    // The target; null before AcquireTarget.
    GRAPHIC_RENDER_TO_TEXTURE_TARGET *GetTarget() const { return Target.Get(); }

    GRAPHIC_DECLARE_CLASS()
    // Registers ReflectionPlane and ReceiverWorldBoundingSphere, persistent.
    static void RegisterMetaMembers(META_TYPE &type);

private:
    COUNTED_REF_TO_<GRAPHIC_RENDER_TO_TEXTURE_TARGET> Target;
};
