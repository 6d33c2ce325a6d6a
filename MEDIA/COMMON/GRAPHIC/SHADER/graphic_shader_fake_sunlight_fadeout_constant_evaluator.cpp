/*
 * Computes a brightness factor from how closely the top camera's axis lines up with the direction
 * of the configured light position. The light settings sit in two watchers shared by all
 * evaluators of this class, made on the first GetVector4 call and dropped by
 * ReleaseConfigurationWatchers. Every evaluation reads the watchers' present values, and the
 * factor is written to all four components of Value.
 */
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_fake_sunlight_fadeout_constant_evaluator.h"

#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"
#include "KERNEL/COMMON/SCRIPT/CONFIGURATION/script_property_evaluator_of_.h"
#include "KERNEL/COMMON/SPATIAL/spatial_camera.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_target.h"

#include <algorithm>

namespace
{
// The light position and scale, watched in the configuration; made together, released in
// reverse.
struct FADEOUT_WATCHERS
{
    COUNTED_REF_TO_<SCRIPT_PROPERTY_EVALUATOR_OF_<MATH_VECTOR_3>> LightPosition;
    COUNTED_REF_TO_<SCRIPT_PROPERTY_EVALUATOR_OF_<REAL32>> LightScaleAmount;
};

// One set serves the whole class; the name is local to this source because of the unnamed
// namespace.
FADEOUT_WATCHERS Watchers;

void MakeWatchers()
{
    // Testing LightPosition alone is enough, as both watchers are made in the same call and
    // released in the same call.
    if (!Watchers.LightPosition.IsNull())
        return;
    // The defaults apply when the configuration has no such key. Only the direction of the
    // position matters, since GetVector4 normalises it: (100, 100, 0) becomes about (0.707, 0.707,
    // 0).
    Watchers.LightPosition = new SCRIPT_PROPERTY_EVALUATOR_OF_<MATH_VECTOR_3>(
        PRIMITIVE_TEXT("RENDERING\\FAKE_SUNLIGHT\\light_position"), MATH_VECTOR_3(100.0f, 100.0f, 0.0f));
    Watchers.LightScaleAmount = new SCRIPT_PROPERTY_EVALUATOR_OF_<REAL32>(
        PRIMITIVE_TEXT("RENDERING\\FAKE_SUNLIGHT\\light_scale_amount"), 1.0f);
    SCRIPT_CONFIGURATION *configuration = SCRIPT_CONFIGURATION::GetInstance();
    if (configuration == nullptr)
        return;
    configuration->AddWatcher(Watchers.LightPosition.Get());
    configuration->AddWatcher(Watchers.LightScaleAmount.Get());
}
} // namespace

GRAPHIC_SHADER_FAKE_SUNLIGHT_FADEOUT_CONSTANT_EVALUATOR::
    GRAPHIC_SHADER_FAKE_SUNLIGHT_FADEOUT_CONSTANT_EVALUATOR()
    : Value(0.0f, 0.0f, 0.0f, 0.0f)
{
    CheckFirstConstruction(this);
}

const MATH_VECTOR_4 *GRAPHIC_SHADER_FAKE_SUNLIGHT_FADEOUT_CONSTANT_EVALUATOR::GetVector4()
{
    MakeWatchers();
    const SPATIAL_CAMERA *camera = GRAPHIC_RENDER_TARGET::GetCurrentRenderTarget().GetTopCamera();
    if (camera == nullptr)
        return &Value;
    // Normalising works on copies, here and for the light, so neither the camera's matrix nor the
    // watcher's value is altered.
    MATH_VECTOR_3 axis = camera->ObserverMatrix.Axis.Value;
    axis.Normalize();
    MATH_VECTOR_3 light = Watchers.LightPosition->Value;
    light.Normalize();
    // The clamp keeps a camera axis pointing away from the light at 0 instead of a negative
    // brightness. With the default light and scale 1, an axis of (0, 1, 0) gives about 0.707,
    // while (0, -1, 0) has a dot product of -0.707 and gives 0.
    const REAL32 fade = Watchers.LightScaleAmount->Value * std::max(0.0f, axis.GetDotProduct(light));
    Value = MATH_VECTOR_4(fade, fade, fade, fade);
    return &Value;
}

void GRAPHIC_SHADER_FAKE_SUNLIGHT_FADEOUT_CONSTANT_EVALUATOR::ReleaseConfigurationWatchers()
{
    // Clearing LightPosition is also what lets MakeWatchers run again, because its guard tests
    // that reference.
    Watchers.LightScaleAmount = nullptr;
    Watchers.LightPosition = nullptr;
}

META_DEFINE_CLASS_BUILDER(GRAPHIC_SHADER_FAKE_SUNLIGHT_FADEOUT_CONSTANT_EVALUATOR)

void GRAPHIC_SHADER_FAKE_SUNLIGHT_FADEOUT_CONSTANT_EVALUATOR::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_SHADER_FAKE_SUNLIGHT_FADEOUT_CONSTANT_EVALUATOR",
                        sizeof(GRAPHIC_SHADER_FAKE_SUNLIGHT_FADEOUT_CONSTANT_EVALUATOR),
                        GRAPHIC_SHADER_CONSTANT_EVALUATOR::GetStaticMetaType());
}

void GRAPHIC_SHADER_FAKE_SUNLIGHT_FADEOUT_CONSTANT_EVALUATOR::RegisterMetaMembers(META_TYPE &type)
{
    type.AddAttribute("Value",
                      META_FIELD_OFFSET(GRAPHIC_SHADER_FAKE_SUNLIGHT_FADEOUT_CONSTANT_EVALUATOR, Value),
                      GetStaticMetaTypeOf<MATH_VECTOR_4>(), META_TEXT(), META_ATTRIBUTE_PersistentField);
}
