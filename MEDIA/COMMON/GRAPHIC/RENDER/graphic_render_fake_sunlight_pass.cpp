/*
 * Builds a shader and a camera for a sun from two configuration values, and offers the making of
 * the pass to the screen through a device hook. ConnectToScreen runs at module start and installs
 * CreateInstance, which keeps a new pass in the file's Instance if Initialize succeeds. The
 * watchers belong to the file and not to a pass, so they outlast a pass that was dropped, and
 * DisconnectFromScreen releases them at shutdown.
 */
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_fake_sunlight_pass.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/module_table.h"
#include "KERNEL/COMMON/SCRIPT/CONFIGURATION/script_configuration.h"
#include "KERNEL/COMMON/SCRIPT/CONFIGURATION/script_property_evaluator_of_.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_screen.h"

namespace
{
// Degrees to radians.
constexpr REAL32 RADIANS_PER_DEGREE = 0.017453292f;

// The sun's configuration, watched from the first initialisation on.
struct SUNLIGHT_WATCHERS
{
    COUNTED_REF_TO_<SCRIPT_PROPERTY_EVALUATOR_OF_<REAL32>> LightAngle;
    COUNTED_REF_TO_<SCRIPT_PROPERTY_EVALUATOR_OF_<MATH_VECTOR_3>> LightPosition;
};

SUNLIGHT_WATCHERS Watchers;
COUNTED_REF_TO_<GRAPHIC_RENDER_FAKE_SUNLIGHT_PASS> Instance;

// The angle's evaluator doubles as the mark that both were made, so a second Initialize adds no
// second pair to the configuration. Without a configuration both evaluators still exist, and
// Initialize can read their Value.
void MakeWatchers()
{
    if (!Watchers.LightAngle.IsNull())
        return;
    Watchers.LightAngle = new SCRIPT_PROPERTY_EVALUATOR_OF_<REAL32>(
        PRIMITIVE_TEXT("RENDERING\\FAKE_SUNLIGHT\\light_angle"), 90.0f);
    Watchers.LightPosition = new SCRIPT_PROPERTY_EVALUATOR_OF_<MATH_VECTOR_3>(
        PRIMITIVE_TEXT("RENDERING\\FAKE_SUNLIGHT\\light_position"), MATH_VECTOR_3(100.0f, 100.0f, 100.0f));
    if (SCRIPT_CONFIGURATION *configuration = SCRIPT_CONFIGURATION::GetInstance())
    {
        configuration->AddWatcher(Watchers.LightAngle.Get());
        configuration->AddWatcher(Watchers.LightPosition.Get());
    }
}
} // namespace

GRAPHIC_RENDER_FAKE_SUNLIGHT_PASS::GRAPHIC_RENDER_FAKE_SUNLIGHT_PASS()
{
    CheckFirstConstruction(this);
}

bool GRAPHIC_RENDER_FAKE_SUNLIGHT_PASS::Initialize()
{
    MakeWatchers();
    Shader = new GRAPHIC_GPU_SHADER;
    SunlightDrawer.Shader = Shader.Get();
    SunCamera = new SPATIAL_PERSPECTIVE_CAMERA;
    SunCamera->SetNearPlaneDistance(NEAR_PLANE_DISTANCE);
    SunCamera->SetFarPlaneDistance(FAR_PLANE_DISTANCE);
    // The camera gets a copy of the values as they stand now; a later configuration change does
    // not reach it from here. An angle of 90 gives 90 x 0.017453292, about 1.5708 radians.
    SunCamera->PerspectiveMatrix.YAngle.SetValue(Watchers.LightAngle->Value * RADIANS_PER_DEGREE);
    SunCamera->ObserverMatrix.Position.SetValue(Watchers.LightPosition->Value);
    SunCamera->ObserverMatrix.Rotation.SetValue(MATH_ROTATION::Identity);
    Shader->Blend = true;
    // The shader and camera are already built at this point, so a false answer leaves a partly
    // filled pass for the caller to drop.
    if (SunTexture.IsNull())
        return false;
    Shader->TextureTable.SetItemCount(1);
    Shader->TextureTable[0] = SunTexture;
    // The mask keeps the low 31 bits: an identifier of 0x80000005 gives the key 5.
    Shader->SortingHashValue = SunTexture->GetStateIdentifier() & 0x7FFFFFFF;
    // One and one adds the drawn colour to the stored one.
    Shader->SourceBlendFunction = GRAPHIC_BLEND_FUNCTION_One;
    Shader->DestinationBlendFunction = GRAPHIC_BLEND_FUNCTION_One;
    return true;
}

void GRAPHIC_RENDER_FAKE_SUNLIGHT_PASS::RenderStaticOpaque(GRAPHIC_STATIC_CLUSTER_TABLE &table)
{
    RenderStaticWithDrawer(table, SunlightDrawer, true);
}

void GRAPHIC_RENDER_FAKE_SUNLIGHT_PASS::RenderStaticTransparent(GRAPHIC_STATIC_CLUSTER_TABLE &table)
{
    RenderStaticWithDrawer(table, SunlightDrawer, false);
}

GRAPHIC_RENDER_FAKE_SUNLIGHT_PASS *GRAPHIC_RENDER_FAKE_SUNLIGHT_PASS::GetInstance()
{
    return Instance.Get();
}

void GRAPHIC_RENDER_FAKE_SUNLIGHT_PASS::CreateInstance()
{
    // The local reference owns the pass while Initialize runs. On failure Instance becomes null,
    // which also lets go of a pass kept by an earlier call, and the new one is released at the end
    // of the scope.
    COUNTED_REF_TO_<GRAPHIC_RENDER_FAKE_SUNLIGHT_PASS> pass(new GRAPHIC_RENDER_FAKE_SUNLIGHT_PASS);
    Instance = pass->Initialize() ? pass.Get() : nullptr;
}

void GRAPHIC_RENDER_FAKE_SUNLIGHT_PASS::ConnectToScreen()
{
    // The hooks are a copy: the whole set is read, one entry changed and the set written back, so
    // the other entries keep their values.
    GRAPHIC_DEVICE_HOOKS hooks = GRAPHIC_SCREEN::GetDeviceHooks();
    hooks.CreateFakeSunlightPass = &CreateInstance;
    GRAPHIC_SCREEN::SetDeviceHooks(hooks);
}

void GRAPHIC_RENDER_FAKE_SUNLIGHT_PASS::DisconnectFromScreen()
{
    GRAPHIC_DEVICE_HOOKS hooks = GRAPHIC_SCREEN::GetDeviceHooks();
    // The hook is emptied only if it still holds this class's function, so another function put
    // there since is left alone.
    if (hooks.CreateFakeSunlightPass == &CreateInstance)
        hooks.CreateFakeSunlightPass = nullptr;
    GRAPHIC_SCREEN::SetDeviceHooks(hooks);
    Instance.Reset();
    // Besides releasing this file's references, the empty pair makes the null test in MakeWatchers
    // hold again, so a later Initialize makes new evaluators.
    Watchers = SUNLIGHT_WATCHERS();
}

META_DEFINE_CLASS_BUILDER(GRAPHIC_RENDER_FAKE_SUNLIGHT_PASS)

void GRAPHIC_RENDER_FAKE_SUNLIGHT_PASS::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_RENDER_FAKE_SUNLIGHT_PASS", sizeof(GRAPHIC_RENDER_FAKE_SUNLIGHT_PASS),
                        GRAPHIC_RENDER_PASS::GetStaticMetaType());
}

REGISTER_MODULE_INIT(GRAPHIC_RENDER_FAKE_SUNLIGHT_PASS::ConnectToScreen, "GRAPHIC_RENDER_FAKE_SUNLIGHT_PASS",
                     "MEMORY", "QOR_MEDIA");
REGISTER_MODULE_SHUTDOWN(GRAPHIC_RENDER_FAKE_SUNLIGHT_PASS::DisconnectFromScreen,
                         "GRAPHIC_RENDER_FAKE_SUNLIGHT_PASS", "MEMORY", "QOR_MEDIA");
