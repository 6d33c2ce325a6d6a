/*
 * Packs fog settings into vectors a shader can apply with one multiply and one add. FogParameter
 * selects the distance range, one of two height ranges or the colour, and GetVector4 rebuilds
 * Result from the present settings at each call. Distance range and colour live in static fields
 * shared by all evaluators and exposed as static attributes, while the height ranges come from
 * shared configuration watchers. The watchers are made on the first GetVector4 call and dropped by
 * ReleaseConfigurationWatchers.
 */
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_fog_parameters_constant_evaluator.h"

#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"
#include "KERNEL/COMMON/SCRIPT/CONFIGURATION/script_property_evaluator_of_.h"

// The fog distances are shared statics, so a change here affects every distance evaluator at its
// next evaluation.
REAL32 GRAPHIC_SHADER_FOG_PARAMETERS_CONSTANT_EVALUATOR::ZStart = 50.0f;
REAL32 GRAPHIC_SHADER_FOG_PARAMETERS_CONSTANT_EVALUATOR::ZEnd = 350.0f;
// A percentage, not a fraction: GetVector4 multiplies it by 0.01, so 40 reaches the shader as 0.4.
REAL32 GRAPHIC_SHADER_FOG_PARAMETERS_CONSTANT_EVALUATOR::PercentageAtZEnd = 40.0f;
// Components run from 0 to 255 and are divided by 255 on evaluation; the default gives (1, 0, 0,
// 1), pure red.
MATH_VECTOR_3 GRAPHIC_SHADER_FOG_PARAMETERS_CONSTANT_EVALUATOR::Color(255.0f, 0.0f, 0.0f);

namespace
{
typedef COUNTED_REF_TO_<SCRIPT_PROPERTY_EVALUATOR_OF_<REAL32>> REAL_WATCHER_REF;

// The height fog ranges, watched in the configuration; made together, released in reverse.
struct FOG_WATCHERS
{
    REAL_WATCHER_REF PositiveYStart;
    REAL_WATCHER_REF PositiveYEnd;
    REAL_WATCHER_REF NegativeYStart;
    REAL_WATCHER_REF NegativeYEnd;
};

// A single set for all fog evaluators, whichever parameter they select.
FOG_WATCHERS Watchers;

// Makes a watcher of the key with its default and registers it with the configuration.
void MakeWatcher(REAL_WATCHER_REF &watcher, const char *key, REAL32 default_value)
{
    // Storing the watcher in the caller's reference first keeps it alive with its default even
    // when there is no configuration to register with.
    watcher = new SCRIPT_PROPERTY_EVALUATOR_OF_<REAL32>(PRIMITIVE_TEXT(key), default_value);
    SCRIPT_CONFIGURATION *configuration = SCRIPT_CONFIGURATION::GetInstance();
    if (configuration != nullptr)
        configuration->AddWatcher(watcher.Get());
}

void MakeWatchers()
{
    // PositiveYStart is made first and released last, so it stands for the whole set.
    if (!Watchers.PositiveYStart.IsNull())
        return;
    MakeWatcher(Watchers.PositiveYStart, "RENDERING\\FOG\\positive_y_start", 20.0f);
    MakeWatcher(Watchers.PositiveYEnd, "RENDERING\\FOG\\positive_y_end", 50.0f);
    // The range below runs downwards, its end lower than its start; GetRangeMapping handles this
    // with a negative scale.
    MakeWatcher(Watchers.NegativeYStart, "RENDERING\\FOG\\negative_y_start", -2.0f);
    MakeWatcher(Watchers.NegativeYEnd, "RENDERING\\FOG\\negative_y_end", -10.0f);
}

// The scale and bias that map start to 0 and end to 1.
MATH_VECTOR_4 GetRangeMapping(REAL32 start, REAL32 end, REAL32 z)
{
    // A value v maps to v * scale + bias. For 50 to 350 the scale is 1 / 300 and the bias -50 /
    // 300, so v = 200 gives 0.5. For -2 to -10 they are -0.125 and -0.25, so v = -2 gives 0 and v
    // = -10 gives 1. Start and end have to differ, since the scale divides by their difference.
    // Values outside the range are not clamped here.
    const REAL32 scale = 1.0f / (end - start);
    return MATH_VECTOR_4(scale, -start * scale, z, 0.0f);
}
} // namespace

GRAPHIC_SHADER_FOG_PARAMETERS_CONSTANT_EVALUATOR::GRAPHIC_SHADER_FOG_PARAMETERS_CONSTANT_EVALUATOR()
    : FogParameter(0), Result(0.0f, 0.0f, 0.0f, 0.0f)
{
    CheckFirstConstruction(this);
}

GRAPHIC_SHADER_FOG_PARAMETERS_CONSTANT_EVALUATOR::GRAPHIC_SHADER_FOG_PARAMETERS_CONSTANT_EVALUATOR(
    UINT32 fog_parameter)
    : FogParameter(fog_parameter), Result(0.0f, 0.0f, 0.0f, 0.0f)
{
    CheckFirstConstruction(this);
}

bool GRAPHIC_SHADER_FOG_PARAMETERS_CONSTANT_EVALUATOR::IsEqual(
    const GRAPHIC_SHADER_CONSTANT_EVALUATOR &other) const
{
    // The type name is compared first, as the cast is valid only for an object of this class.
    return HasSameTypeName(other) &&
           FogParameter ==
               static_cast<const GRAPHIC_SHADER_FOG_PARAMETERS_CONSTANT_EVALUATOR &>(other).FogParameter;
}

const MATH_VECTOR_4 *GRAPHIC_SHADER_FOG_PARAMETERS_CONSTANT_EVALUATOR::GetVector4()
{
    // Runs for every parameter, even the distance and colour cases, which do not read the
    // watchers.
    MakeWatchers();
    switch (FogParameter)
    {
    case PARAMETER_Distance:
        // The third component carries the fog share at ZEnd as a fraction; the height cases pass 0
        // there.
        Result = GetRangeMapping(ZStart, ZEnd, PercentageAtZEnd * 0.01f);
        return &Result;
    case PARAMETER_HeightAbove:
        Result = GetRangeMapping(Watchers.PositiveYStart->Value, Watchers.PositiveYEnd->Value, 0.0f);
        return &Result;
    case PARAMETER_HeightBelow:
        Result = GetRangeMapping(Watchers.NegativeYStart->Value, Watchers.NegativeYEnd->Value, 0.0f);
        return &Result;
    case PARAMETER_Color:
        // Alpha is fixed at 1, as Color has only three components.
        Result = MATH_VECTOR_4(Color.X / 255.0f, Color.Y / 255.0f, Color.Z / 255.0f, 1.0f);
        return &Result;
    // An unknown parameter answers null, not the last Result, so callers have to check the
    // pointer.
    default:
        return nullptr;
    }
}

void GRAPHIC_SHADER_FOG_PARAMETERS_CONSTANT_EVALUATOR::ReleaseConfigurationWatchers()
{
    // Released in the reverse order of MakeWatchers; once PositiveYStart is null, the next
    // evaluation makes all four again.
    Watchers.NegativeYEnd = nullptr;
    Watchers.NegativeYStart = nullptr;
    Watchers.PositiveYEnd = nullptr;
    Watchers.PositiveYStart = nullptr;
}

META_DEFINE_CLASS_BUILDER(GRAPHIC_SHADER_FOG_PARAMETERS_CONSTANT_EVALUATOR)

void GRAPHIC_SHADER_FOG_PARAMETERS_CONSTANT_EVALUATOR::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_SHADER_FOG_PARAMETERS_CONSTANT_EVALUATOR",
                        sizeof(GRAPHIC_SHADER_FOG_PARAMETERS_CONSTANT_EVALUATOR),
                        GRAPHIC_SHADER_CONSTANT_EVALUATOR::GetStaticMetaType());
}

void GRAPHIC_SHADER_FOG_PARAMETERS_CONSTANT_EVALUATOR::RegisterMetaMembers(META_TYPE &type)
{
    // FogParameter belongs to each object and is registered by its offset, whereas the shared
    // fields below are registered by their address.
    type.AddAttribute("FogParameter",
                      META_FIELD_OFFSET(GRAPHIC_SHADER_FOG_PARAMETERS_CONSTANT_EVALUATOR, FogParameter),
                      GetStaticMetaTypeOf<UINT32>(), META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddStaticAttribute("ZStart", &ZStart, GetStaticMetaTypeOf<REAL32>(), META_TEXT(),
                            META_ATTRIBUTE_StaticField);
    type.AddStaticAttribute("ZEnd", &ZEnd, GetStaticMetaTypeOf<REAL32>(), META_TEXT(),
                            META_ATTRIBUTE_StaticField);
    type.AddStaticAttribute("PercentageAtZEnd", &PercentageAtZEnd, GetStaticMetaTypeOf<REAL32>(), META_TEXT(),
                            META_ATTRIBUTE_StaticField);
    type.AddStaticAttribute("Color", &Color, GetStaticMetaTypeOf<MATH_VECTOR_3>(), META_TEXT(),
                            META_ATTRIBUTE_StaticField);
}
