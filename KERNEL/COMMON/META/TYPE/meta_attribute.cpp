/*
 * Reads one integer, the place, as an offset, an absolute address or a function address, as the
 * attribute's flags tell. The flags are fixed at construction, and each accessor validates the
 * flag bit that concerns it before casting the place.
 */
#include "KERNEL/COMMON/META/TYPE/meta_attribute.h"

#include "KERNEL/COMMON/META/TYPE/meta_type.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"

META_ATTRIBUTE::META_ATTRIBUTE(const char *name, uintptr_t place, META_TYPE *type,
                               const META_TEXT &description, UINT32 flags)
    : Name(name), Place(place), Type(type), Description(description), AttributeType(flags)
{
}

META_ATTRIBUTE::~META_ATTRIBUTE() = default;

INT32 META_ATTRIBUTE::GetOffset() const
{
    VALIDATE((AttributeType & META_ATTRIBUTE_TYPE_PropertyManagementFunction) == 0);
    return INT32(Place);
}

void *META_ATTRIBUTE::GetStaticAddress() const
{
    VALIDATE(AttributeType & META_ATTRIBUTE_TYPE_StaticPointer);
    return reinterpret_cast<void *>(Place);
}

META_ACTION_FUNCTION META_ATTRIBUTE::GetActionFunction() const
{
    VALIDATE(AttributeType & META_ATTRIBUTE_TYPE_ActionManagementFunction);
    return reinterpret_cast<META_ACTION_FUNCTION>(Place);
}

void META_ATTRIBUTE::CallPropertyFunction(void *instance, void *value, INT32 mode) const
{
    VALIDATE(AttributeType & META_ATTRIBUTE_TYPE_PropertyManagementFunction);
    // The flag is tested again beside the VALIDATE, so a place that holds an offset is not called
    // as a function. A zero place makes the call do nothing.
    if ((AttributeType & META_ATTRIBUTE_TYPE_PropertyManagementFunction) != 0 && Place != 0)
        reinterpret_cast<META_PROPERTY_FUNCTION>(Place)(instance, value, mode);
}
