/*
 * Collects the dynamic lights of a frame and writes the shadow-map data of one of them into a
 * shader effect. The screen drives it through two hooks: one makes the shared calculator, the
 * other empties the light list at the lighting update. Between two such updates AddLight fills the
 * list and puts the lighting pass on the current render target. The index taken by GetLight and
 * SetShadowmapConstants is a position in that list, so it loses its meaning once the list is
 * emptied.
 */
#include "MEDIA/COMMON/GRAPHIC/LIGHTING/graphic_dynamic_dx9_lighting_calculator.h"

#include "HOST/DEVICE/host_effect.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/module_table.h"
#include "MEDIA/COMMON/GRAPHIC/LIGHTING/graphic_render_depthmap_shadow_to_texture_target.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_target.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_fx_shader.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_screen.h"

#include <cmath>
#include <cstdio>

namespace
{
// Counted reference that keeps the shared calculator alive. It is null until the creation hook or
// SetInstance fills it, and null again after DisconnectFromScreen.
COUNTED_REF_TO_<GRAPHIC_DYNAMIC_DX9_LIGHTING_CALCULATOR> Instance;

// Makes the system's calculator unless there is one.
void CreateLightingCalculator()
{
    // A calculator already put in place through SetInstance is kept, together with its lights.
    if (Instance.IsNull())
        Instance = new GRAPHIC_DYNAMIC_DX9_LIGHTING_CALCULATOR;
}

// Empties the frame's light list.
void UpdateLighting()
{
    // The frame hook is installed before a calculator exists, so it has to cope with a null
    // Instance.
    if (!Instance.IsNull())
        Instance->ClearDynamicLights();
}
} // namespace

// One pass object is made here and kept, which lets AddLight recognise it by address on a render
// target.
GRAPHIC_DYNAMIC_DX9_LIGHTING_CALCULATOR::GRAPHIC_DYNAMIC_DX9_LIGHTING_CALCULATOR()
    : DynamicLightingPass(new GRAPHIC_RENDER_DYNAMIC_LIGHTING_PASS)
{
    CheckFirstConstruction(this);
}

void GRAPHIC_DYNAMIC_DX9_LIGHTING_CALCULATOR::AddLight(GRAPHIC_DYNAMIC_LIGHT *light)
{
    if (light == nullptr)
        return;
    // Lights are compared by address, so two separate lights with equal settings both get an
    // entry.
    for (INT32 index = 0; index < LightArray.GetItemCount(); ++index)
        if (LightArray[index].Get() == light)
            return;
    LightArray.AppendItem(COUNTED_REF_TO_<GRAPHIC_DYNAMIC_LIGHT>(light));
    GRAPHIC_RENDER_TARGET &target = GRAPHIC_RENDER_TARGET::GetCurrentRenderTarget();
    // A second light added for the same target finds the pass put there for the first one, so the
    // pass is not appended twice.
    for (INT32 pass_index = 0; pass_index < target.GetPassCount(); ++pass_index)
        if (target.GetPass(pass_index) == DynamicLightingPass.Get())
            return;
    target.AddRenderPass(DynamicLightingPass.Get());
}

// The index is not checked here: callers keep it from 0 to GetLightCount() - 1.
GRAPHIC_DYNAMIC_LIGHT *GRAPHIC_DYNAMIC_DX9_LIGHTING_CALCULATOR::GetLight(INT32 index) const
{
    return LightArray[index].Get();
}

void GRAPHIC_DYNAMIC_DX9_LIGHTING_CALCULATOR::ClearDynamicLights()
{
    // Only the list is emptied; the lighting pass object stays for the lights added next.
    LightArray.SetEmpty();
}

void GRAPHIC_DYNAMIC_DX9_LIGHTING_CALCULATOR::SetShadowmapConstants(const MATH_VECTOR_3 &,
                                                                    GRAPHIC_SHADER &shader, INT32 light_index)
{
    // The cast below is valid only for this kind of shader, so the type is tested first.
    if (!shader.GetMetaType()->IsKindOf(GRAPHIC_FX_SHADER::GetStaticMetaType()))
        return;
    GRAPHIC_FX_SHADER &fx_shader = static_cast<GRAPHIC_FX_SHADER &>(shader);
    HOST_EFFECT *effect = fx_shader.Effect.IsNull() ? nullptr : fx_shader.Effect->GetHostEffect();
    const GRAPHIC_DYNAMIC_LIGHT *light = GetLight(light_index);
    // Every test comes before the first write, so a refused call leaves the effect's values as
    // they were. The light is fetched before these tests, so the index must be valid even when the
    // shader has no effect.
    if (effect == nullptr || light == nullptr || light->GetCamera() == nullptr ||
        light->GetShadowTarget() == nullptr)
        return;
    effect->SetInt("ShadowmapLightCount", 1);
    // The tables have two entries, but only entry 0 is filled. They are written whole, by sizeof,
    // so the zeros of entry 1 replace whatever an earlier call left in the effect.
    REAL32 matrix_table[2][16] = {};
    REAL32 color_table[2][4] = {};
    REAL32 size_table[2] = {};
    REAL32 direction_table[2][3] = {};
    REAL32 position_table[2][3] = {};
    REAL32 hotspot_table[2] = {};
    REAL32 falloff_table[2] = {};
    REAL32 attenuation_start_table[2] = {};
    REAL32 attenuation_end_table[2] = {};
    color_table[0][0] = light->DiffuseColor.Red;
    color_table[0][1] = light->DiffuseColor.Green;
    color_table[0][2] = light->DiffuseColor.Blue;
    color_table[0][3] = light->DiffuseColor.Alpha;
    const MATH_MATRIX_4X4 &projection = light->GetCamera()->ObserverProjectionMatrix.GetValue();
    // The matrix is laid out row by row: row 1, column 2 lands at 1 * 4 + 2 = 6.
    for (INT32 row = 0; row < 4; ++row)
        for (INT32 column = 0; column < 4; ++column)
            matrix_table[0][row * 4 + column] = projection.Element[row][column];
    const MATH_VECTOR_3 position = light->GetPosition();
    MATH_VECTOR_3 direction;
    direction.SetNormalizedDifference(position, light->GetTargetPosition());
    position_table[0][0] = position.X;
    position_table[0][1] = position.Y;
    position_table[0][2] = position.Z;
    direction_table[0][0] = direction.X;
    direction_table[0][1] = direction.Y;
    direction_table[0][2] = direction.Z;
    // Both angles span the full opening, so half of each is measured from the axis. An angle of
    // 1.5708 (90 degrees) gives cos(0.7854), about 0.707.
    hotspot_table[0] = std::cos(0.5f * light->ConeAngle);
    falloff_table[0] = std::cos(0.5f * light->FalloffAngle);
    attenuation_start_table[0] = light->AttenuationStart;
    attenuation_end_table[0] = light->AttenuationEnd;
    size_table[0] = REAL32(light->ShadowMapSize);
    char texture_name[32];
    std::snprintf(texture_name, sizeof(texture_name), "ShadowmapTexture%d", 0);
    const GRAPHIC_RENDER_SURFACE *surface = light->GetShadowTarget()->Surface.Get();
    // A target without a surface sets texture 0, so the map of an earlier light does not stay
    // bound to the name.
    effect->SetTexture(texture_name, surface != nullptr ? surface->GetTexture() : 0);
    effect->SetValue("ShadowmapProjectionMatrixTable", matrix_table, sizeof(matrix_table));
    effect->SetValue("ShadowmapLightColorTable", color_table, sizeof(color_table));
    effect->SetValue("ShadowmapSizeTable", size_table, sizeof(size_table));
    effect->SetValue("ShadowmapLightPositionTargetDirectionTable", direction_table, sizeof(direction_table));
    effect->SetValue("ShadowmapLightHotspotCosinusTable", hotspot_table, sizeof(hotspot_table));
    effect->SetValue("ShadowmapLightFalloffCosinusTable", falloff_table, sizeof(falloff_table));
    effect->SetValue("ShadowmapLightAttenuationStartTable", attenuation_start_table,
                     sizeof(attenuation_start_table));
    effect->SetValue("ShadowmapLightAttenuationEndTable", attenuation_end_table,
                     sizeof(attenuation_end_table));
    // The position table is optional in an effect, so it is looked up first; the other tables are
    // written without a lookup.
    if (effect->FindParameter("ShadowmapLightPositionTable") >= 0)
        effect->SetValue("ShadowmapLightPositionTable", position_table, sizeof(position_table));
}

GRAPHIC_DYNAMIC_DX9_LIGHTING_CALCULATOR *GRAPHIC_DYNAMIC_DX9_LIGHTING_CALCULATOR::GetInstance()
{
    return Instance.Get();
}

COUNTED_REF_TO_<GRAPHIC_DYNAMIC_DX9_LIGHTING_CALCULATOR>
GRAPHIC_DYNAMIC_DX9_LIGHTING_CALCULATOR::SetInstance(GRAPHIC_DYNAMIC_DX9_LIGHTING_CALCULATOR *calculator)
{
    // The old reference is copied before the assignment, so the former calculator lives on until
    // the caller lets go of the result.
    COUNTED_REF_TO_<GRAPHIC_DYNAMIC_DX9_LIGHTING_CALCULATOR> former(Instance);
    Instance = calculator;
    return former;
}

void GRAPHIC_DYNAMIC_DX9_LIGHTING_CALCULATOR::ConnectToScreen()
{
    // The hook sets are read, changed in one member and written back, so hooks installed by others
    // survive.
    GRAPHIC_DEVICE_HOOKS device_hooks = GRAPHIC_SCREEN::GetDeviceHooks();
    device_hooks.CreateLightingCalculator = &CreateLightingCalculator;
    GRAPHIC_SCREEN::SetDeviceHooks(device_hooks);
    GRAPHIC_FRAME_HOOKS frame_hooks = GRAPHIC_SCREEN::GetFrameHooks();
    frame_hooks.UpdateLighting = &UpdateLighting;
    GRAPHIC_SCREEN::SetFrameHooks(frame_hooks);
}

void GRAPHIC_DYNAMIC_DX9_LIGHTING_CALCULATOR::DisconnectFromScreen()
{
    GRAPHIC_DEVICE_HOOKS device_hooks = GRAPHIC_SCREEN::GetDeviceHooks();
    // Each hook is cleared only while it still points at this file's function; a replacement
    // installed later is left alone.
    if (device_hooks.CreateLightingCalculator == &CreateLightingCalculator)
        device_hooks.CreateLightingCalculator = nullptr;
    GRAPHIC_SCREEN::SetDeviceHooks(device_hooks);
    GRAPHIC_FRAME_HOOKS frame_hooks = GRAPHIC_SCREEN::GetFrameHooks();
    if (frame_hooks.UpdateLighting == &UpdateLighting)
        frame_hooks.UpdateLighting = nullptr;
    GRAPHIC_SCREEN::SetFrameHooks(frame_hooks);
    // The reference is dropped after the creation hook is gone, so that hook cannot make a new
    // calculator afterwards.
    Instance = nullptr;
}

META_DEFINE_CLASS_BUILDER(GRAPHIC_DYNAMIC_DX9_LIGHTING_CALCULATOR)

void GRAPHIC_DYNAMIC_DX9_LIGHTING_CALCULATOR::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_DYNAMIC_DX9_LIGHTING_CALCULATOR",
                        sizeof(GRAPHIC_DYNAMIC_DX9_LIGHTING_CALCULATOR),
                        GRAPHIC_DYNAMIC_GPU_SHADER_LIGHTING_CALCULATOR::GetStaticMetaType());
}

// Registering both functions ties the hooks to the life of the module: whatever ConnectToScreen
// installs needs its counterpart in DisconnectFromScreen.
REGISTER_MODULE_INIT(GRAPHIC_DYNAMIC_DX9_LIGHTING_CALCULATOR::ConnectToScreen,
                     "GRAPHIC_DYNAMIC_DX9_LIGHTING_CALCULATOR", "MEMORY", "QOR_MEDIA");
REGISTER_MODULE_SHUTDOWN(GRAPHIC_DYNAMIC_DX9_LIGHTING_CALCULATOR::DisconnectFromScreen,
                         "GRAPHIC_DYNAMIC_DX9_LIGHTING_CALCULATOR", "MEMORY", "QOR_MEDIA");
