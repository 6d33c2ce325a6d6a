#pragma once

#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "KERNEL/COMMON/META/COLLECTION/meta_text.h"

#include <cstdint>

class META_TYPE;

// Attribute type flags.
enum META_ATTRIBUTE_TYPE : UINT32
{
    // The value is the address of a function registered as a method of the attribute's type.
    META_ATTRIBUTE_TYPE_MethodPointer = 0x01,
    // The value is reached through a management function held in the place.
    META_ATTRIBUTE_TYPE_PropertyManagementFunction = 0x02,
    // The place holds an action function.
    META_ATTRIBUTE_TYPE_ActionManagementFunction = 0x04,
    // The place is an absolute address: required for static attributes.
    META_ATTRIBUTE_TYPE_StaticPointer = 0x08,
    // The value is part of the object's state: serialised, copied, visited and written as text.
    META_ATTRIBUTE_TYPE_Persistent = 0x10,
    // Carried by every registration; no operation reads it.
    META_ATTRIBUTE_TYPE_Described = 0x20
};

// The flags of a persistent field, of a persistent method pointer, of a field described but
// not saved, and of a static attribute.
constexpr UINT32 META_ATTRIBUTE_PersistentField = 0x30;
constexpr UINT32 META_ATTRIBUTE_PersistentMethodPointer = 0x31;
constexpr UINT32 META_ATTRIBUTE_DescribedField = 0x20;
constexpr UINT32 META_ATTRIBUTE_StaticField = 0x28;

// The function of a property attribute, called with the instance, the value and a mode (0 or 1).
typedef void (*META_PROPERTY_FUNCTION)(void *instance, void *value, INT32 mode);
// The function of an action attribute.
typedef void (*META_ACTION_FUNCTION)(void *instance);

// One field of a type: its name, its place, its type and its flags.
class META_ATTRIBUTE : public META_COUNTED_OBJECT
{
public:
    // The attribute; takes a reference on the type. The place is a byte offset, an absolute
    // address (static) or a function address (property or action).
    META_ATTRIBUTE(const char *name, uintptr_t place, META_TYPE *type, const META_TEXT &description,
                   UINT32 flags);
    // Releases the type.
    ~META_ATTRIBUTE() override;

    // Returns the name.
    const META_TEXT &GetName() const { return Name; }
    // Returns the type of the value.
    META_TYPE *GetType() const { return Type.Get(); }
    // Returns the attribute type flags.
    UINT32 GetFlags() const { return AttributeType; }
    // Returns the description.
    const META_TEXT &GetDescription() const { return Description; }
    // Tells whether a flag is set.
    bool ItIsPersistent() const { return (AttributeType & META_ATTRIBUTE_TYPE_Persistent) != 0; }
    bool ItIsMethodPointer() const { return (AttributeType & META_ATTRIBUTE_TYPE_MethodPointer) != 0; }
    bool ItIsStatic() const { return (AttributeType & META_ATTRIBUTE_TYPE_StaticPointer) != 0; }
    // Returns the place when static, else the instance address plus the place.
    void *GetAddress(const void *instance) const
    {
        if (ItIsStatic())
            return reinterpret_cast<void *>(Place);
        return const_cast<char *>(static_cast<const char *>(instance)) + Place;
    }
    // Returns the byte offset; checks that the attribute has no management function.
    INT32 GetOffset() const;
    // Returns the absolute address; checks the static flag.
    void *GetStaticAddress() const;
    // Returns the action function; checks the action flag.
    META_ACTION_FUNCTION GetActionFunction() const;
    // Calls the property function with the mode; checks the property flag.
    void CallPropertyFunction(void *instance, void *value, INT32 mode) const;

private:
    META_TEXT Name;
    uintptr_t Place;
    COUNTED_REF_TO_<META_TYPE> Type;
    META_TEXT Description;
    UINT32 AttributeType;
};
