#include "MEDIA/COMMON/GRAPHIC/WORLD/graphic_world.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "MEDIA/COMMON/GRAPHIC/WORLD/graphic_static_world.h"

namespace
{
GRAPHIC_WORLD *CurrentGraphicWorld = nullptr;
} // namespace

GRAPHIC_WORLD::GRAPHIC_WORLD()
{
    StaticWorld = new GRAPHIC_STATIC_WORLD;
    CurrentGraphicWorld = this;
    CheckFirstConstruction(this);
}

GRAPHIC_WORLD::~GRAPHIC_WORLD()
{
    if (CurrentGraphicWorld == this)
        CurrentGraphicWorld = nullptr;
    SceneryObject.Reset();
}

GRAPHIC_STATIC_WORLD &GRAPHIC_WORLD::GetStaticWorld() const
{
    return *static_cast<GRAPHIC_STATIC_WORLD *>(StaticWorld.Get());
}

void GRAPHIC_WORLD::MakeCurrent()
{
    CurrentGraphicWorld = this;
    SetCurrentWorld(this);
}

GRAPHIC_WORLD *GRAPHIC_WORLD::GetCurrentGraphicWorld()
{
    return CurrentGraphicWorld;
}

META_DEFINE_CLASS_BUILDER(GRAPHIC_WORLD)

void GRAPHIC_WORLD::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_WORLD", sizeof(GRAPHIC_WORLD), SPATIAL_WORLD::GetStaticMetaType());
}
