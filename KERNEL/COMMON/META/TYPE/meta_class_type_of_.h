#pragma once

#include "KERNEL/COMMON/META/TYPE/meta_type_table.h"

#include <cstddef>
#include <new>
#include <type_traits>
#include <typeinfo>

// The byte offset of a field inside the whole instance, base parts included.
#define META_FIELD_OFFSET(CLASS, FIELD)                                                                      \
    (                                                                                                        \
        []()                                                                                                 \
        {                                                                                                    \
            _Pragma("GCC diagnostic push")                                                                   \
                _Pragma("GCC diagnostic ignored \"-Winvalid-offsetof\"") constexpr uintptr_t offset =        \
                    offsetof(CLASS, FIELD);                                                                  \
            _Pragma("GCC diagnostic pop") return offset;                                                     \
        }())

// The type operations of a registered C++ class: New, Delete, Construct and Destruct through
// the class's own constructor and destructor, Define through its static DefineMetaType.
// BASE_TYPE supplies the further operations the class replaces.
template <typename CLASS, typename BASE_TYPE = META_TYPE> class META_CLASS_TYPE_OF_ : public BASE_TYPE
{
public:
    // Objects of counted classes begin with a virtual table.
    META_CLASS_TYPE_OF_() { this->SetItIsObject(std::is_base_of_v<META_COUNTED_OBJECT, CLASS>); }

    // Sets the name, byte count, flags, ancestors and template arguments.
    void Define() override
    {
        if constexpr (requires(META_TYPE & type) { CLASS::DefineMetaType(type); })
            CLASS::DefineMetaType(*this);
    }
    // Allocates and constructs one instance; null for a class that cannot be made alone.
    void *New() const override
    {
        if constexpr (std::is_default_constructible_v<CLASS> && !std::is_abstract_v<CLASS>)
            return new CLASS();
        else
            return nullptr;
    }
    // The class itself tells, whatever ancestors its type lists.
    bool MakesCountedObjects() const override { return std::is_base_of_v<META_COUNTED_OBJECT, CLASS>; }
    // Destroys and frees one instance.
    void Delete(void *address) const override
    {
        if constexpr (std::is_destructible_v<CLASS>)
            delete static_cast<CLASS *>(address);
    }
    // Constructs an instance in place.
    void Construct(void *address) const override
    {
        if constexpr (std::is_default_constructible_v<CLASS> && !std::is_abstract_v<CLASS>)
            new (address) CLASS();
    }
    // Destroys an instance in place.
    void Destruct(void *address) const override
    {
        if constexpr (std::is_destructible_v<CLASS>)
            static_cast<CLASS *>(address)->~CLASS();
    }
    // A class with its own Serialize routine transfers its instances through it.
    void Serialize(void *address, META_STREAM &stream) const override
    {
        if constexpr (requires(CLASS & instance, META_STREAM & meta_stream) {
                          instance.Serialize(meta_stream);
                      })
            static_cast<CLASS *>(address)->Serialize(stream);
        else
            BASE_TYPE::Serialize(address, stream);
    }
    // A class without its own Serialize moves as its base operations do; a type class derived
    // from this one may replace any step, so it moves through its own Serialize.
    META_STREAM_FORM GetStreamForm() const override
    {
        if constexpr (requires(CLASS & instance, META_STREAM & meta_stream) {
                          instance.Serialize(meta_stream);
                      })
            return META_STREAM_FORM::Own;
        else
        {
            if (typeid(*this) != typeid(META_CLASS_TYPE_OF_))
                return META_STREAM_FORM::Own;
            if constexpr (std::is_same_v<BASE_TYPE, META_TYPE>)
                return META_STREAM_FORM::Parts;
            else
                return BASE_TYPE::GetStreamForm();
        }
    }
};

// Returns the type of the class from its lazy builder: the slot is the builder's static
// reference; shared types (generic instances, small value types of shared headers) are
// entered through RegisterType. The class's static RegisterMetaMembers, when it has one,
// adds the attributes and methods once the type is entered.
template <typename CLASS, typename TYPE_CLASS = META_CLASS_TYPE_OF_<CLASS>>
META_TYPE *BuildClassMetaType(META_TYPE_REF &slot, bool it_is_shared)
{
    if (!slot.IsNull())
        return slot.Get();
    void (*register_members)(META_TYPE &) = nullptr;
    if constexpr (requires(META_TYPE & type) { CLASS::RegisterMetaMembers(type); })
        register_members = &CLASS::RegisterMetaMembers;
    return BuildMetaType(
        slot, []() -> META_TYPE * { return new TYPE_CLASS(); }, it_is_shared, register_members);
}

// The lazy builder of a reflected class whose type is entered once; TYPE_CLASS gives its operations.
#define META_DEFINE_CLASS_BUILDER(CLASS, ...)                                                                \
    META_TYPE *CLASS::GetStaticMetaType()                                                                    \
    {                                                                                                        \
        static META_TYPE_REF type_slot;                                                                      \
        return BuildClassMetaType<CLASS __VA_OPT__(, ) __VA_ARGS__>(type_slot, false);                       \
    }

// The Define of a class: the name, the byte count, the simple flag cleared, and one base part
// at offset 0 when the ancestor type is not null.
void DefineClassMetaType(META_TYPE &type, const char *name, INT32 byte_count, META_TYPE *ancestor_type);

// The builder of a class that registers only its name and byte count: its type is the one
// the table holds under the name, a placeholder when nothing defines it.
#define META_DEFINE_NAMED_CLASS(CLASS, NAME)                                                                 \
    META_TYPE *CLASS::GetStaticMetaType()                                                                    \
    {                                                                                                        \
        return FindMetaType(NAME, INT32(sizeof(CLASS)));                                                     \
    }                                                                                                        \
    void CLASS::DefineMetaType(META_TYPE &)                                                                  \
    {                                                                                                        \
    }

// The lazy builder and GetMetaType of an instance of a class template, shared by every unit
// through RegisterType; the class defines its static DefineMetaType. An instance whose
// template arguments (the types listed last) have no type answers the type of BASE_CLASS.
#define META_DECLARE_GENERIC_CLASS(CLASS, BASE_CLASS, ...)                                                   \
    /* Returns the instance's type, built on first use and shared by every unit. */                          \
    static META_TYPE *GetStaticMetaType()                                                                    \
    {                                                                                                        \
        static META_TYPE_REF type_slot;                                                                      \
        return BuildClassMetaType<CLASS>(type_slot, true);                                                   \
    }                                                                                                        \
    /* Returns the type of the object's class. */                                                            \
    META_TYPE *GetMetaType() const override                                                                  \
    {                                                                                                        \
        if constexpr (META_ARE_REFLECTED<__VA_ARGS__>)                                                       \
            return GetStaticMetaType();                                                                      \
        else                                                                                                 \
            return BASE_CLASS::GetStaticMetaType();                                                          \
    }

// The builder of a class that registers only its name and byte count, inside its class body.
#define META_DECLARE_NAMED_CLASS(NAME, BYTE_COUNT)                                                           \
    /* Returns the type the table holds under the name, a placeholder when nothing defines it. */            \
    static META_TYPE *GetStaticMetaType()                                                                    \
    {                                                                                                        \
        return FindMetaType(NAME, BYTE_COUNT);                                                               \
    }
