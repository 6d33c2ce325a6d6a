#pragma once

#include "KERNEL/COMMON/META/TYPE/meta_generic_type_of_.h"
#include "KERNEL/COMMON/SCRIPT/CONFIGURATION/script_configuration.h"

#include <type_traits>

// A watcher of one typed value of the configuration: evaluated, it takes the value at its path;
// when the path is absent it takes the default, and counts as found only when it uses the
// default. Instances exist for bool, INT32, UINT32, REAL32, PRIMITIVE_TEXT, MATH_VECTOR_3 and
// MATH_VECTOR_4.
template <typename VALUE> class SCRIPT_PROPERTY_EVALUATOR_OF_ : public SCRIPT_PROPERTY_EVALUATOR
{
public:
    VALUE Value{};
    VALUE DefaultValue{};
    bool ItUsesDefault = false;

    // No path, the value and the default zero or empty, no default used.
    SCRIPT_PROPERTY_EVALUATOR_OF_() = default;
    // The path and the default; the default counts as found.
    SCRIPT_PROPERTY_EVALUATOR_OF_(const PRIMITIVE_TEXT &path, const VALUE &default_value)
        : Value(default_value), DefaultValue(default_value), ItUsesDefault(true)
    {
        SetPath(path);
    }

    // Takes the value at the path, or the default when the path is absent.
    void Evaluate(const SCRIPT_CONFIGURATION &configuration) override
    {
        VALUE value{};
        if (FindTypedValue(configuration, value))
        {
            Value = value;
            SetItIsFound(true);
            return;
        }
        Value = DefaultValue;
        SetItIsFound(ItUsesDefault);
    }

    META_DECLARE_GENERIC_CLASS(SCRIPT_PROPERTY_EVALUATOR_OF_, SCRIPT_PROPERTY_EVALUATOR, VALUE)
    // "SCRIPT_PROPERTY_EVALUATOR_OF_<value>", ancestor SCRIPT_PROPERTY_EVALUATOR.
    static void DefineMetaType(META_TYPE &type)
    {
        DefineGenericMetaType(type, "SCRIPT_PROPERTY_EVALUATOR_OF_",
                              INT32(sizeof(SCRIPT_PROPERTY_EVALUATOR_OF_)), {GetStaticMetaTypeOf<VALUE>()});
        type.AddAncestor(0, SCRIPT_PROPERTY_EVALUATOR::GetStaticMetaType());
    }

private:
    // Looks the path up as a value of the type.
    bool FindTypedValue(const SCRIPT_CONFIGURATION &configuration, VALUE &value) const
    {
        if constexpr (std::is_same_v<VALUE, bool>)
            return configuration.FindBool(value, GetPath());
        else if constexpr (std::is_same_v<VALUE, INT32>)
            return configuration.FindInt32(value, GetPath());
        else if constexpr (std::is_same_v<VALUE, UINT32>)
            return configuration.FindNatural(value, GetPath());
        else if constexpr (std::is_same_v<VALUE, REAL32>)
            return configuration.FindReal(value, GetPath());
        else if constexpr (std::is_same_v<VALUE, MATH_VECTOR_3>)
            return configuration.FindVector3(value, GetPath());
        else if constexpr (std::is_same_v<VALUE, MATH_VECTOR_4>)
            return configuration.FindVector4(value, GetPath());
        else
        {
            static_assert(std::is_same_v<VALUE, PRIMITIVE_TEXT>, "no look-up for this value type");
            return configuration.FindText(value, GetPath());
        }
    }
};
