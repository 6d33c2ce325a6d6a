/*
 * Fetches a vector from the configuration on the first GetVector4 call and keeps it for the life
 * of the evaluator. That call reads the entry through a short-lived watcher, scales it, normalises
 * its direction if asked, stores the outcome in Value and clears ItIsReadPending; later calls
 * return Value untouched. ConfigurationPath, ComponentScaleAmount and Normalize therefore have to
 * be set before the first evaluation, since later changes to them have no effect on the vector.
 */
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_constant_evaluator_vector_4_configuration_file_value.h"

#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "KERNEL/COMMON/MATH/math_vector_3.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"
#include "KERNEL/COMMON/SCRIPT/CONFIGURATION/script_property_evaluator_of_.h"

GRAPHIC_SHADER_CONSTANT_EVALUATOR_VECTOR_4_CONFIGURATION_FILE_VALUE::
    GRAPHIC_SHADER_CONSTANT_EVALUATOR_VECTOR_4_CONFIGURATION_FILE_VALUE()
    : Value(0.0f, 0.0f, 0.0f, 0.0f), ComponentScaleAmount(1.0f), Normalize(false), ItIsReadPending(true)
{
    CheckFirstConstruction(this);
}

bool GRAPHIC_SHADER_CONSTANT_EVALUATOR_VECTOR_4_CONFIGURATION_FILE_VALUE::IsEqual(
    const GRAPHIC_SHADER_CONSTANT_EVALUATOR &other) const
{
    // The type check has to come first: the static_cast below is valid only for an object of this
    // same class.
    if (!HasSameTypeName(other))
        return false;
    const auto &value =
        static_cast<const GRAPHIC_SHADER_CONSTANT_EVALUATOR_VECTOR_4_CONFIGURATION_FILE_VALUE &>(other);
    return ConfigurationPath == value.ConfigurationPath && ComponentScaleAmount == value.ComponentScaleAmount;
}

const MATH_VECTOR_4 *GRAPHIC_SHADER_CONSTANT_EVALUATOR_VECTOR_4_CONFIGURATION_FILE_VALUE::GetVector4()
{
    if (!ItIsReadPending)
        return &Value;
    // The zero vector is the default for a path with no entry. The watcher is needed only during
    // this call, so a local reference holds it and its value is copied out below.
    COUNTED_REF_TO_<SCRIPT_PROPERTY_EVALUATOR_OF_<MATH_VECTOR_4>> watcher(
        new SCRIPT_PROPERTY_EVALUATOR_OF_<MATH_VECTOR_4>(ConfigurationPath,
                                                         MATH_VECTOR_4(0.0f, 0.0f, 0.0f, 0.0f)));
    SCRIPT_CONFIGURATION *configuration = SCRIPT_CONFIGURATION::GetInstance();
    if (configuration != nullptr)
        configuration->AddWatcher(watcher.Get());
    // The scale applies to all four components, W included, and must follow AddWatcher, which
    // gives the watcher its configured value.
    Value = watcher->Value * ComponentScaleAmount;
    if (Normalize)
    {
        // Only x, y and z form the direction; W keeps its scaled value. An entry (0, 3, 4, 2) with
        // scale 2 becomes (0, 6, 8, 4) and then (0, 0.6, 0.8, 4).
        MATH_VECTOR_3 direction(Value.X, Value.Y, Value.Z);
        direction.Normalize();
        Value = MATH_VECTOR_4(direction.X, direction.Y, direction.Z, Value.W);
    }
    ItIsReadPending = false;
    return &Value;
}

META_DEFINE_CLASS_BUILDER(GRAPHIC_SHADER_CONSTANT_EVALUATOR_VECTOR_4_CONFIGURATION_FILE_VALUE)

void GRAPHIC_SHADER_CONSTANT_EVALUATOR_VECTOR_4_CONFIGURATION_FILE_VALUE::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_SHADER_CONSTANT_EVALUATOR_VECTOR_4_CONFIGURATION_FILE_VALUE",
                        sizeof(GRAPHIC_SHADER_CONSTANT_EVALUATOR_VECTOR_4_CONFIGURATION_FILE_VALUE),
                        GRAPHIC_SHADER_CONSTANT_EVALUATOR::GetStaticMetaType());
}

void GRAPHIC_SHADER_CONSTANT_EVALUATOR_VECTOR_4_CONFIGURATION_FILE_VALUE::RegisterMetaMembers(META_TYPE &type)
{
    using CLASS = GRAPHIC_SHADER_CONSTANT_EVALUATOR_VECTOR_4_CONFIGURATION_FILE_VALUE;
    type.AddAttribute("ConfigurationPath", META_FIELD_OFFSET(CLASS, ConfigurationPath),
                      GetStaticMetaTypeOf<PRIMITIVE_TEXT>(), META_TEXT(), META_ATTRIBUTE_PersistentField);
    // ItIsReadPending is not registered, so a Value set through this attribute before the first
    // evaluation is replaced by the configured one.
    type.AddAttribute("Value", META_FIELD_OFFSET(CLASS, Value), GetStaticMetaTypeOf<MATH_VECTOR_4>(),
                      META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("ComponentScaleAmount", META_FIELD_OFFSET(CLASS, ComponentScaleAmount),
                      GetStaticMetaTypeOf<REAL32>(), META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("Normalize", META_FIELD_OFFSET(CLASS, Normalize), GetStaticMetaTypeOf<bool>(),
                      META_TEXT(), META_ATTRIBUTE_PersistentField);
}
