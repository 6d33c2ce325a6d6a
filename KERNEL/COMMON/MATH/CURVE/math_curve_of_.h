#pragma once

#include "KERNEL/COMMON/META/OBJECT/meta_object.h"
#include "KERNEL/COMMON/META/TYPE/meta_generic_type_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_time.h"

// A curve: a value of type VALUE (REAL32, MATH_VECTOR_3 or MATH_ROTATION) for each time. The
// base curve holds nothing and answers nothing.
template <typename VALUE> class MATH_CURVE_OF_ : public META_OBJECT
{
public:
    typedef VALUE VALUE_TYPE;

    // Gives the value at the time; nothing here.
    virtual void GetValue(VALUE &, const PRIMITIVE_TIME &) const {}
    // Gives the smallest and the largest value, answering whether there are any; false here.
    virtual bool GetRange(VALUE &, VALUE &) const { return false; }
    // Sets the value at the time; nothing here.
    virtual void SetValue(const VALUE &, const PRIMITIVE_TIME &) {}
    // Brings the stored values into their compact form; nothing here.
    virtual void Compress() {}
    // Expands a compact form into plain values; nothing here.
    virtual void Decompress() {}

    META_DECLARE_GENERIC_CLASS(MATH_CURVE_OF_, META_OBJECT, VALUE)
    // "MATH_CURVE_OF_<value>": the value type as template argument, ancestor META_OBJECT.
    static void DefineMetaType(META_TYPE &type)
    {
        DefineGenericMetaType(type, "MATH_CURVE_OF_", INT32(sizeof(MATH_CURVE_OF_)),
                              {GetStaticMetaTypeOf<VALUE>()});
        type.AddAncestor(0, META_OBJECT::GetStaticMetaType());
    }
};
