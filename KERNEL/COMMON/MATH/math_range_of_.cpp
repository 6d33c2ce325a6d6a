/*
 * Builds the runtime types of the real and the 2D vector range. A Get call hands its own static
 * slot to BuildRangeType, which returns the type already there or has BuildMetaType create one;
 * Define names it after its value type, and RegisterRangeMembers adds the three fields as
 * persistent attributes.
 */
#include "KERNEL/COMMON/MATH/math_range_of_.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_generic_type_of_.h"

namespace
{
// The type of a range instance: "MATH_RANGE_OF_<value>", the value type as template argument.
template <typename VALUE> class MATH_RANGE_TYPE_OF_ : public META_CLASS_TYPE_OF_<MATH_RANGE_OF_<VALUE>>
{
public:
    void Define() override
    {
        DefineGenericMetaType(*this, "MATH_RANGE_OF_", INT32(sizeof(MATH_RANGE_OF_<VALUE>)),
                              GetStaticMetaTypeOf<VALUE>());
    }
};

template <typename VALUE> void RegisterRangeMembers(META_TYPE &type)
{
    typedef MATH_RANGE_OF_<VALUE> RANGE;
    type.AddAttribute("ItIsEmpty", META_FIELD_OFFSET(RANGE, ItIsEmpty), GetStaticMetaTypeOf<bool>(),
                      META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("Minimum", META_FIELD_OFFSET(RANGE, Minimum), GetStaticMetaTypeOf<VALUE>(), META_TEXT(),
                      META_ATTRIBUTE_PersistentField);
    type.AddAttribute("Maximum", META_FIELD_OFFSET(RANGE, Maximum), GetStaticMetaTypeOf<VALUE>(), META_TEXT(),
                      META_ATTRIBUTE_PersistentField);
}

template <typename VALUE> META_TYPE *BuildRangeType(META_TYPE_REF &slot)
{
    // A filled slot ends the call here, so the factory and the member registration are handed over
    // only while the slot is null.
    if (!slot.IsNull())
        return slot.Get();
    return BuildMetaType(
        slot, []() -> META_TYPE * { return new MATH_RANGE_TYPE_OF_<VALUE>(); }, true,
        &RegisterRangeMembers<VALUE>);
}
} // namespace

META_TYPE *META_TYPE_BUILDER_OF_<MATH_RANGE_OF_<REAL32>>::Get()
{
    // Local to this function, so the slot is separate from that of the vector range.
    static META_TYPE_REF type_slot;
    return BuildRangeType<REAL32>(type_slot);
}

META_TYPE *META_TYPE_BUILDER_OF_<MATH_RANGE_OF_<MATH_VECTOR_2>>::Get()
{
    static META_TYPE_REF type_slot;
    return BuildRangeType<MATH_VECTOR_2>(type_slot);
}
