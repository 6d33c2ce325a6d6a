/*
 * Keeps one provider function for the whole program and sends each lookup by name through it, so a
 * lookup made before one is installed yields a null reference. The rest sets up the object and its
 * reflected type.
 */
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_dynamic_object.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

namespace
{
GRAPHIC_DYNAMIC_OBJECT_PROVIDER DynamicObjectProvider = nullptr;
} // namespace

GRAPHIC_DYNAMIC_OBJECT::GRAPHIC_DYNAMIC_OBJECT()
{
    CheckFirstConstruction(this);
}

GRAPHIC_DYNAMIC_OBJECT_REF GRAPHIC_DYNAMIC_OBJECT::GetByName(const PRIMITIVE_TEXT &name)
{
    if (DynamicObjectProvider == nullptr)
        return GRAPHIC_DYNAMIC_OBJECT_REF();
    return DynamicObjectProvider(name);
}

GRAPHIC_DYNAMIC_OBJECT_PROVIDER
GRAPHIC_DYNAMIC_OBJECT::SetDynamicObjectProvider(GRAPHIC_DYNAMIC_OBJECT_PROVIDER provider)
{
    // The old provider is read before it is overwritten, so the caller can put it back later.
    const GRAPHIC_DYNAMIC_OBJECT_PROVIDER previous_provider = DynamicObjectProvider;
    DynamicObjectProvider = provider;
    return previous_provider;
}

META_DEFINE_CLASS_BUILDER(GRAPHIC_DYNAMIC_OBJECT)

void GRAPHIC_DYNAMIC_OBJECT::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_DYNAMIC_OBJECT", sizeof(GRAPHIC_DYNAMIC_OBJECT),
                        SPATIAL_DYNAMIC_OBJECT::GetStaticMetaType());
}
