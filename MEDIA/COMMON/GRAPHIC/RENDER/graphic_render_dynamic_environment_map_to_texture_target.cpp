/*
 * Renders the surroundings into an environment-map texture, at most once a frame, and loads the
 * sky texture used for reflections. RenderToTexture makes itself the current target and view,
 * collects static geometry if it has none, clears, draws its node tables, and then puts the former
 * target and view back. The collection goes through a replaceable function pointer, which by
 * default asks the current graphic world. That pointer and the sky name watcher are shared by all
 * targets of this class.
 */
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_dynamic_environment_map_to_texture_target.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/PERSISTENT/LOGICAL/persistent_system.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"
#include "KERNEL/COMMON/SCRIPT/CONFIGURATION/script_configuration.h"
#include "KERNEL/COMMON/SCRIPT/CONFIGURATION/script_property_evaluator_of_.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_dynamic_environment_map_to_texture_pass.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_static_cluster_table.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_screen.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_system.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_2d_texture.h"
#include "MEDIA/COMMON/GRAPHIC/WORLD/graphic_static_world.h"
#include "MEDIA/COMMON/GRAPHIC/WORLD/graphic_world.h"

namespace
{
// Lets the current graphic world's static world collect what the current target's camera sees.
void CollectCurrentWorld(bool it_is_static_only)
{
    if (GRAPHIC_WORLD *world = GRAPHIC_WORLD::GetCurrentGraphicWorld())
        world->GetStaticWorld().CollectVisibleGeometry(world, it_is_static_only);
}

// Starts as the current world's collection; a null pointer switches collecting off.
GRAPHIC_RENDER_DYNAMIC_ENVIRONMENT_MAP_TO_TEXTURE_TARGET::VISIBLE_GEOMETRY_COLLECTOR
    VisibleGeometryCollector = &CollectCurrentWorld;
COUNTED_REF_TO_<SCRIPT_PROPERTY_EVALUATOR_OF_<PRIMITIVE_TEXT>> SkyTextureWatcher;

// The sky texture's name property, made and registered on the first call.
const PRIMITIVE_TEXT &GetSkyTextureName()
{
    if (SkyTextureWatcher.IsNull())
    {
        // The name defaults to "sky" and has no extension; LoadSkyTexture adds it.
        SkyTextureWatcher = new SCRIPT_PROPERTY_EVALUATOR_OF_<PRIMITIVE_TEXT>(
            PRIMITIVE_TEXT("RENDERING\\ENVIRONMENT_MAP\\sky_texture"), PRIMITIVE_TEXT("sky"));
        if (SCRIPT_CONFIGURATION *configuration = SCRIPT_CONFIGURATION::GetInstance())
            configuration->AddWatcher(SkyTextureWatcher.Get());
    }
    return SkyTextureWatcher->Value;
}
} // namespace

GRAPHIC_RENDER_DYNAMIC_ENVIRONMENT_MAP_TO_TEXTURE_TARGET::
    GRAPHIC_RENDER_DYNAMIC_ENVIRONMENT_MAP_TO_TEXTURE_TARGET()
    : GRAPHIC_RENDER_DYNAMIC_ENVIRONMENT_MAP_TO_TEXTURE_TARGET(false)
{
}

GRAPHIC_RENDER_DYNAMIC_ENVIRONMENT_MAP_TO_TEXTURE_TARGET::
    GRAPHIC_RENDER_DYNAMIC_ENVIRONMENT_MAP_TO_TEXTURE_TARGET(bool it_keeps_plain_pass)
    : ItNeedsUpdate(0)
{
    CheckFirstConstruction(this);
    // With true, the first pass stays as the base constructor left it; the default constructor
    // passes false and so gets the environment-map pass.
    if (!it_keeps_plain_pass)
        SetFirstPass(new GRAPHIC_RENDER_DYNAMIC_ENVIRONMENT_MAP_TO_TEXTURE_PASS);
}

void GRAPHIC_RENDER_DYNAMIC_ENVIRONMENT_MAP_TO_TEXTURE_TARGET::RenderToTexture()
{
    RecoverSurface();
    // Returns before any global state is changed, so there is nothing to restore; the surface has
    // been recovered by then all the same.
    if (IsRenderedThisFrame())
        return;
    HOST_DEVICE *device = GRAPHIC_SYSTEM::GetDevice();
    const INT32 view_index = GRAPHIC_SYSTEM::GetCurrentViewIndex();
    // A target filed outside the slots draws under the view index already current.
    if (TableIndex >= 0 && TableIndex < GRAPHIC_SYSTEM::RENDER_TARGET_SLOT_COUNT)
        GRAPHIC_SYSTEM::SetCurrentViewIndex(TableIndex);
    // The passes and the collection read the current target: this one, wherever it is filed.
    GRAPHIC_RENDER_TARGET *const former_target = SetCurrentRenderTarget(this);
    // Clusters already collected are kept; otherwise only static geometry is asked for. This must
    // follow SetCurrentRenderTarget, because the collection uses the current target's camera.
    if ((StaticClusterTable == nullptr || !StaticClusterTable->HasClusters()) &&
        VisibleGeometryCollector != nullptr)
        VisibleGeometryCollector(true);
    BeginSurface();
    if (device != nullptr)
    {
        // ClearRenderTarget is handed no colour, so the shared clear colour is switched to
        // transparent black for this one clear and then put back, leaving other targets' clears
        // unchanged.
        const RASTER_RGBA_REAL_PIXEL clear_color = GRAPHIC_SYSTEM::ClearColor;
        GRAPHIC_SYSTEM::ClearColor = RASTER_RGBA_REAL_PIXEL(0.0f, 0.0f, 0.0f, 0.0f);
        GRAPHIC_SCREEN::ClearRenderTarget(*device);
        GRAPHIC_SYSTEM::ClearColor = clear_color;
    }
    RenderNodeTables();
    End();
    // Frame contents are cleared while this target is still the current one; the former target and
    // view index are restored last.
    ClearFrame();
    SetCurrentRenderTarget(former_target);
    GRAPHIC_SYSTEM::SetCurrentViewIndex(view_index);
}

void GRAPHIC_RENDER_DYNAMIC_ENVIRONMENT_MAP_TO_TEXTURE_TARGET::PrepareSurface()
{
    // Only raises the flag; the drawing is done by RenderToTexture.
    ItNeedsUpdate = 1;
}

GRAPHIC_RENDER_DYNAMIC_ENVIRONMENT_MAP_TO_TEXTURE_TARGET::VISIBLE_GEOMETRY_COLLECTOR
GRAPHIC_RENDER_DYNAMIC_ENVIRONMENT_MAP_TO_TEXTURE_TARGET::SetVisibleGeometryCollector(
    VISIBLE_GEOMETRY_COLLECTOR collector)
{
    // The former collector is returned so that a caller can put it back later.
    const VISIBLE_GEOMETRY_COLLECTOR former = VisibleGeometryCollector;
    VisibleGeometryCollector = collector;
    return former;
}

COUNTED_REF_TO_<GRAPHIC_2D_TEXTURE> GRAPHIC_RENDER_DYNAMIC_ENVIRONMENT_MAP_TO_TEXTURE_TARGET::LoadSkyTexture()
{
    const PRIMITIVE_TEXT path = PRIMITIVE_TEXT::AddCharactersAfter(GetSkyTextureName(), ".tga");
    // A missing file is not fatal: it is logged and a null reference returned, which the
    // reflection pass takes as a shader without textures.
    if (!PERSISTENT_SYSTEM::GetInstance().HasInputFile(path))
    {
        LogText("Sky texture not found\n");
        return COUNTED_REF_TO_<GRAPHIC_2D_TEXTURE>();
    }
    COUNTED_REF_TO_<GRAPHIC_2D_TEXTURE> texture = GRAPHIC_2D_TEXTURE::CreateFromDdsFile(path);
    // Compression and tiling are set between loading and Create, so they are already in place when
    // the texture is created.
    texture->TextureStates.Compress = true;
    texture->TextureStates.UTilingMode = GRAPHIC_TEXTURE_TILING_MODE(2);
    texture->TextureStates.VTilingMode = GRAPHIC_TEXTURE_TILING_MODE(2);
    texture->Create();
    return texture;
}

void GRAPHIC_RENDER_DYNAMIC_ENVIRONMENT_MAP_TO_TEXTURE_TARGET::ReleaseSkyTextureWatcher()
{
    // The next request for the name makes and registers a new watcher, starting again from the
    // default.
    SkyTextureWatcher.Reset();
}

META_DEFINE_CLASS_BUILDER(GRAPHIC_RENDER_DYNAMIC_ENVIRONMENT_MAP_TO_TEXTURE_TARGET)

void GRAPHIC_RENDER_DYNAMIC_ENVIRONMENT_MAP_TO_TEXTURE_TARGET::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_RENDER_DYNAMIC_ENVIRONMENT_MAP_TO_TEXTURE_TARGET",
                        sizeof(GRAPHIC_RENDER_DYNAMIC_ENVIRONMENT_MAP_TO_TEXTURE_TARGET),
                        GRAPHIC_RENDER_TO_TEXTURE_TARGET::GetStaticMetaType());
}
