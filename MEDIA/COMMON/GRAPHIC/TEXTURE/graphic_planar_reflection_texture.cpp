/*
 * Implements a texture that stores only a plane and a receiver sphere and borrows its pixels from
 * a render target of the planar reflection pool. Once an object has been read, the custom type's
 * EndSerialize calls AcquireTarget, which asks the pool for the target; GetDeviceTexture then
 * answers with the texture of that target's surface.
 */
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_planar_reflection_texture.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_to_texture_target.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_planar_reflection_texture_target_pool.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_texture_pool_key.h"

namespace
{
// A read texture takes its target.
class GRAPHIC_PLANAR_REFLECTION_TEXTURE_TYPE : public META_TYPE
{
public:
    // The pool is asked with the plane and the sphere, so the target can be taken only after both
    // have been read, not in the constructor.
    void EndSerialize(void *address) const override
    {
        static_cast<GRAPHIC_PLANAR_REFLECTION_TEXTURE *>(address)->AcquireTarget();
    }
};
} // namespace

GRAPHIC_PLANAR_REFLECTION_TEXTURE::GRAPHIC_PLANAR_REFLECTION_TEXTURE()
    : ReflectionPlane(MATH_VECTOR_3(0.0f, 0.0f, 0.0f), 0.0f)
{
    CheckFirstConstruction(this);
}

GRAPHIC_PLANAR_REFLECTION_TEXTURE::~GRAPHIC_PLANAR_REFLECTION_TEXTURE()
{
    Target.Reset();
}

void GRAPHIC_PLANAR_REFLECTION_TEXTURE::SetPoolKey(GRAPHIC_TEXTURE_POOL_KEY &key) const
{
    // The text is the same for every plane, so the key does not tell two reflection textures
    // apart.
    key.SetKey(PRIMITIVE_TEXT("key Planar Reflection Texture"));
}

HOST_TEXTURE_HANDLE GRAPHIC_PLANAR_REFLECTION_TEXTURE::GetDeviceTexture() const
{
    if (Target.IsNull() || !Target->Surface.IsValid())
        return 0;
    return Target->Surface->GetTexture();
}

void GRAPHIC_PLANAR_REFLECTION_TEXTURE::AcquireTarget()
{
    // The former target is let go before the pool is asked, so this texture no longer counts among
    // its holders while the pool chooses.
    Target.Reset();
    Target = GRAPHIC_PLANAR_REFLECTION_TEXTURE_TARGET_POOL::GetInstance()
                 ->GetReflectionTarget(ReflectionPlane, ReceiverWorldBoundingSphere)
                 .Get();
}

// Naming the derived type class here puts its EndSerialize into effect for this class.
META_DEFINE_CLASS_BUILDER(
    GRAPHIC_PLANAR_REFLECTION_TEXTURE,
    META_CLASS_TYPE_OF_<GRAPHIC_PLANAR_REFLECTION_TEXTURE, GRAPHIC_PLANAR_REFLECTION_TEXTURE_TYPE>)

void GRAPHIC_PLANAR_REFLECTION_TEXTURE::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_PLANAR_REFLECTION_TEXTURE", sizeof(GRAPHIC_PLANAR_REFLECTION_TEXTURE),
                        GRAPHIC_TEXTURE::GetStaticMetaType());
}

void GRAPHIC_PLANAR_REFLECTION_TEXTURE::RegisterMetaMembers(META_TYPE &type)
{
    // The two fields registered here are the inputs of AcquireTarget; Target is left out because
    // it is obtained anew after reading.
    type.AddAttribute("ReflectionPlane",
                      META_FIELD_OFFSET(GRAPHIC_PLANAR_REFLECTION_TEXTURE, ReflectionPlane),
                      GEOMETRIC_PLANE::GetStaticMetaType(), META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("ReceiverWorldBoundingSphere",
                      META_FIELD_OFFSET(GRAPHIC_PLANAR_REFLECTION_TEXTURE, ReceiverWorldBoundingSphere),
                      GEOMETRIC_SPHERE::GetStaticMetaType(), META_TEXT(), META_ATTRIBUTE_PersistentField);
}
