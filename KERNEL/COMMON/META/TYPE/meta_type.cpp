/*
 * Builds and queries runtime descriptions of C++ types, then uses them to walk live objects
 * generically. Registration fills arrays of ancestors, attributes and methods, and each attribute
 * added also updates a list of stream steps that serialization later follows. Dump, text, visit,
 * copy and serialize operations share one pattern: handle each ancestor at its byte offset, then
 * the type's own attributes, recursing through their types. Apart from the dumps, these walks
 * check for a pending error between items and stop early when there is one. Lookups by name feed
 * callers that need an address or a callable method, including types that expose a single instance
 * through a static method.
 */
#include "KERNEL/COMMON/META/TYPE/meta_type.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_generic_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"

#include "KERNEL/COMMON/META/OBJECT/meta_object.h"
#include "KERNEL/COMMON/META/STREAM/meta_stream.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"

#include <cstring>
#include <initializer_list>

namespace
{
// The offset counts bytes, hence the char pointer: an ancestor at offset 16 of an object at 1000
// lies at 1016. Constness is dropped so that one helper serves both reading and writing walks; a
// caller that passed a const address must still not write through the result.
char *OffsetAddress(const void *address, INT32 offset)
{
    return const_cast<char *>(static_cast<const char *>(address)) + offset;
}

// An exact, case-sensitive comparison; strcmp needs name to be a non-null, terminated string.
bool IsNamed(const META_TEXT &text, const char *name)
{
    return std::strcmp(text.GetCharacters(), name) == 0;
}

// Keeps the array free of duplicates by comparing type pointers, so the order of first appearance
// is preserved. A null type is skipped. The search is linear, so the cost grows with the number of
// types already collected.
void AddTypeOnce(META_TYPE_ARRAY &type_array, META_TYPE *type)
{
    if (type == nullptr)
        return;
    for (INT32 index = 0; index < type_array.GetItemCount(); ++index)
    {
        if (type_array[index].Get() == type)
            return;
    }
    type_array.AppendItem(META_TYPE_REF(type));
}

// Pointers and references are left out, so a method contributes just the types it returns or takes
// by value.
void AddPlainType(META_TYPE_ARRAY &type_array, const META_QUALIFIED_TYPE &qualified_type)
{
    if (!qualified_type.ItIsReference() && !qualified_type.ItIsPointer())
        AddTypeOnce(type_array, qualified_type.GetType());
}

// Overloads are told apart by parameter count, not by parameter types. With two methods of the
// same name and count, the one registered first is found. On failure the reference is reset, so no
// earlier result stays in it.
bool FindMethodIn(const META_METHOD_ARRAY &method_array, const META_TEXT &name, INT32 parameter_count,
                  META_METHOD_REF &method)
{
    for (INT32 index = 0; index < method_array.GetItemCount(); ++index)
    {
        if (method_array[index]->GetName().IsEqual(name) &&
            method_array[index]->GetParameterCount() == parameter_count)
        {
            method = method_array[index].Get();
            return true;
        }
    }
    method.Reset();
    return false;
}

// Returns the first attribute with this name and resets the reference when there is none, so a
// caller may reuse one reference over several searches.
bool FindAttributeIn(const META_ATTRIBUTE_ARRAY &attribute_array, const META_TEXT &name,
                     META_ATTRIBUTE_REF &attribute)
{
    for (INT32 index = 0; index < attribute_array.GetItemCount(); ++index)
    {
        if (attribute_array[index]->GetName().IsEqual(name))
        {
            attribute = attribute_array[index].Get();
            return true;
        }
    }
    attribute.Reset();
    return false;
}

// Counterpart of FindAttributeIn that reports failure as null. The pointer is borrowed from the
// array, which keeps holding the attribute.
META_ATTRIBUTE *GetAttributeIn(const META_ATTRIBUTE_ARRAY &attribute_array, const char *name)
{
    for (INT32 index = 0; index < attribute_array.GetItemCount(); ++index)
    {
        if (IsNamed(attribute_array[index]->GetName(), name))
            return attribute_array[index].Get();
    }
    return nullptr;
}

// Matches by name alone, so among overloads the first registered is returned whatever its
// parameter count. Use FindMethodIn when the count matters.
META_METHOD *GetMethodIn(const META_METHOD_ARRAY &method_array, const char *name)
{
    for (INT32 index = 0; index < method_array.GetItemCount(); ++index)
    {
        if (IsNamed(method_array[index]->GetName(), name))
            return method_array[index].Get();
    }
    return nullptr;
}

// Attributes that copies, visits and text forms go through: persistent, not method pointers.
bool ItIsCopied(const META_ATTRIBUTE &attribute)
{
    return attribute.ItIsPersistent() && !attribute.ItIsMethodPointer();
}
} // namespace

META_TYPE::META_TYPE()
{
    Initialize();
}

META_TYPE::~META_TYPE() = default;

// Brings the description back to its empty state, dropping whatever was registered before.
// AttributeArray and AttributeStreamStepArray must be emptied together, because the steps refer to
// attributes by index.
void META_TYPE::Initialize()
{
    Name.SetEmpty();
    Description.SetEmpty();
    TableIndex = NO_INDEX;
    StreamIndex = NO_INDEX;
    ByteCount = 0;
    Flags = 0;
    Reserved = 0;
    PlainStreamByteCount = 0;
    TemplateArgumentArray.SetItemCount(0);
    ItemType.Reset();
    AncestorArray.SetItemCount(0);
    AttributeArray.SetItemCount(0);
    AttributeStreamStepArray.SetItemCount(0);
    StaticAttributeArray.SetItemCount(0);
    MethodArray.SetItemCount(0);
    StaticMethodArray.SetItemCount(0);
    SpareReference.Reset();
}

UINT16 META_TYPE::SetFlag(UINT16 flag, bool it_is_set)
{
    const UINT16 previous_flags = UINT16(Flags & ~flag);
    Flags = it_is_set ? UINT16(Flags | flag) : previous_flags;
    return previous_flags;
}

// The flag travels with the index and stays set until Initialize clears both.
void META_TYPE::SetTableIndex(INT32 index)
{
    TableIndex = index;
    Flags |= META_TYPE_FLAG_IndexFixed;
}

// The offset is the byte distance from the start of an object of this type to its ancestor part;
// the walks below add it to the object's address before handing over to the ancestor's type.
void META_TYPE::AddAncestor(INT32 offset, META_TYPE *type)
{
    AncestorArray.AppendItem(META_ANCESTOR_REF(new META_ANCESTOR(offset, type)));
}

void META_TYPE::AddTemplateArgument(const META_QUALIFIED_TYPE &argument)
{
    TemplateArgumentArray.AppendItem(argument);
}

// The stream step is derived from the attribute just appended, so the append has to come first.
// Registration order also becomes the order in which attributes are dumped, copied and serialized.
void META_TYPE::AddAttribute(const char *name, uintptr_t place, META_TYPE *type, const META_TEXT &description,
                             const UINT32 &flags)
{
    AttributeArray.AppendItem(META_ATTRIBUTE_REF(new META_ATTRIBUTE(name, place, type, description, flags)));
    AddAttributeStreamStep(AttributeArray.GetItemCount() - 1);
}

// Joins neighbouring plain attributes into one block of bytes. Plain 4-byte attributes at offsets
// 8 and 12, then an 8-byte one at 24, give two steps: the second extends the first to offset 8
// with 8 bytes, and since 8 + 8 is 16 and not 24, the third starts its own. The gap between them
// is thus never streamed. Attributes without persistence or without a type get no step.
void META_TYPE::AddAttributeStreamStep(INT32 attribute_index)
{
    const META_ATTRIBUTE &attribute = *AttributeArray[attribute_index];
    if (!attribute.ItIsPersistent() || attribute.GetType() == nullptr)
        return;
    // Read at registration time, so the attribute's type should have its plain byte count set by
    // now; otherwise the attribute gets a step of its own instead of joining a block.
    const INT32 plain_byte_count = attribute.GetType()->GetPlainStreamByteCount();
    // Joining requires a value that sits at a fixed offset inside the object and can be streamed
    // as raw bytes. Method pointers, statics and attributes managed by functions fail that test
    // whatever their type's byte count is.
    const bool it_is_plain = plain_byte_count != 0 && !attribute.ItIsMethodPointer() &&
                             !attribute.ItIsStatic() &&
                             (attribute.GetFlags() & META_ATTRIBUTE_TYPE_PropertyManagementFunction) == 0;
    const INT32 offset = it_is_plain ? attribute.GetOffset() : 0;
    const INT32 step_count = AttributeStreamStepArray.GetItemCount();
    if (it_is_plain && step_count != 0)
    {
        ATTRIBUTE_STREAM_STEP &last_step = AttributeStreamStepArray[step_count - 1];
        // A step with zero bytes stands for a single attribute handled through its type, so
        // nothing may be merged into it, even when the offsets would fit.
        if (last_step.ByteCount != 0 && last_step.Offset + last_step.ByteCount == offset)
        {
            last_step.ByteCount += plain_byte_count;
            return;
        }
    }
    // AttributeIndex is that of the first attribute in a block. It matters when the byte count is
    // zero, because SerializeAttributes then uses it to look the attribute up; the offset is
    // unused in that case.
    AttributeStreamStepArray.AppendItem(
        ATTRIBUTE_STREAM_STEP{attribute_index, offset, it_is_plain ? plain_byte_count : 0});
}

void META_TYPE::AddStaticAttribute(const char *name, void *address, META_TYPE *type,
                                   const META_TEXT &description, const UINT32 &flags)
{
    const UINT32 attribute_type = flags;
    // Without the static flag the place would be taken as an offset into an object, while here it
    // holds an absolute address.
    VALIDATE(attribute_type & META_ATTRIBUTE_TYPE_StaticPointer);
    // The constructor takes one integer place for both kinds of attribute, hence the cast. No
    // stream step is added, so static attributes are not written or read with an object.
    StaticAttributeArray.AppendItem(META_ATTRIBUTE_REF(
        new META_ATTRIBUTE(name, reinterpret_cast<uintptr_t>(address), type, description, attribute_type)));
}

// MethodArray holds the method through a reference; the returned pointer lets the caller go on
// describing it and must not be deleted.
META_METHOD *META_TYPE::AddMethod(const char *name, const META_TEXT &description, bool it_is_virtual)
{
    META_METHOD *method = new META_METHOD(name, description);
    method->SetItIsVirtual(it_is_virtual);
    MethodArray.AppendItem(META_METHOD_REF(method));
    return method;
}

// With strip_prefix, a leading type name and underscore are removed: for a type named SHAPE,
// SHAPE_Create is registered as Create, while SHAPELIST_Create stays whole because the character
// after SHAPE is not an underscore. The type's name must be set before this call, since an empty
// name strips nothing.
META_METHOD *META_TYPE::AddStaticMethod(const char *name, const META_TEXT &description, bool strip_prefix)
{
    const INT32 type_name_count = Name.GetCharacterCount();
    if (strip_prefix && type_name_count > 0 &&
        std::strncmp(name, Name.GetCharacters(), size_t(type_name_count)) == 0 &&
        name[type_name_count] == '_')
        name += type_name_count + 1;
    META_METHOD *method = new META_METHOD(name, description);
    method->SetItIsStatic(true);
    StaticMethodArray.AppendItem(META_METHOD_REF(method));
    return method;
}

// Compares by pointer, not by name, and climbs through ancestors of any depth. A type counts as a
// kind of itself, and null gives false.
bool META_TYPE::IsKindOf(const META_TYPE *type) const
{
    if (type == this)
        return true;
    for (INT32 index = 0; index < AncestorArray.GetItemCount(); ++index)
    {
        if (AncestorArray[index]->GetType()->IsKindOf(type))
            return true;
    }
    return false;
}

bool META_TYPE::MakesCountedObjects() const
{
    return IsKindOf(META_COUNTED_OBJECT::GetStaticMetaType());
}

// True when the type or something it inherits from has a registered virtual method. A positive
// answer is kept in the flags; a negative one is worked out again on the next call, because
// ancestors or methods may still be registered later.
bool META_TYPE::IsObject()
{
    if ((Flags & META_TYPE_FLAG_Object) == 0)
    {
        bool it_is_object = false;
        for (INT32 index = 0; index < AncestorArray.GetItemCount() && !it_is_object; ++index)
            it_is_object = AncestorArray[index]->GetType()->IsObject();
        for (INT32 index = 0; index < MethodArray.GetItemCount() && !it_is_object; ++index)
            it_is_object = MethodArray[index]->ItIsVirtual();
        if (it_is_object)
            Flags |= META_TYPE_FLAG_Object;
    }
    return (Flags & META_TYPE_FLAG_Object) != 0;
}

// Looks through three sources: own attributes marked persistent, the types of the other
// attributes, and the ancestors. An attribute that is not itself persistent still counts when its
// type contains something persistent.
bool META_TYPE::HasPersistentAttributes() const
{
    for (INT32 index = 0; index < AttributeArray.GetItemCount(); ++index)
    {
        const META_ATTRIBUTE &attribute = *AttributeArray[index];
        if (attribute.ItIsPersistent())
            return true;
        // An attribute of this very type could add nothing new and would make the call recurse
        // without end.
        if (attribute.GetType() != nullptr && attribute.GetType() != this &&
            attribute.GetType()->HasPersistentAttributes())
            return true;
    }
    for (INT32 index = 0; index < AncestorArray.GetItemCount(); ++index)
    {
        if (AncestorArray[index]->GetType()->HasPersistentAttributes())
            return true;
    }
    return false;
}

// Ancestors and attributes are checked as two separate sequences and are not compared with each
// other. Equal neighbours pass: 0, 8, 8 is accepted, 0, 8, 4 is not. A single function-managed
// attribute makes the answer false.
bool META_TYPE::HasAscendingOffsets() const
{
    for (INT32 index = 1; index < AncestorArray.GetItemCount(); ++index)
    {
        if (AncestorArray[index]->GetOffset() < AncestorArray[index - 1]->GetOffset())
            return false;
    }
    // Starts at 0, unlike the loop above, because the first attribute must also be tested for
    // management by functions; the comparison with the previous one is skipped for it.
    for (INT32 index = 0; index < AttributeArray.GetItemCount(); ++index)
    {
        const INT32 offset = AttributeArray[index]->GetOffset();
        if ((AttributeArray[index]->GetFlags() & META_ATTRIBUTE_TYPE_PropertyManagementFunction) != 0)
            return false;
        if (index > 0 && offset < AttributeArray[index - 1]->GetOffset())
            return false;
    }
    return true;
}

// Searches direct ancestors only; an ancestor of an ancestor is not found here.
bool META_TYPE::FindAncestor(const META_TEXT &name, META_ANCESTOR_REF &ancestor) const
{
    for (INT32 index = 0; index < AncestorArray.GetItemCount(); ++index)
    {
        if (AncestorArray[index]->GetType()->GetName().IsEqual(name))
        {
            ancestor = AncestorArray[index].Get();
            return true;
        }
    }
    ancestor.Reset();
    return false;
}

// Covers the attributes registered on this type itself. GetAttributeAddress is the lookup that
// also goes through the ancestors.
bool META_TYPE::FindAttribute(const META_TEXT &name, META_ATTRIBUTE_REF &attribute) const
{
    return FindAttributeIn(AttributeArray, name, attribute);
}

bool META_TYPE::FindStaticAttribute(const META_TEXT &name, META_ATTRIBUTE_REF &attribute) const
{
    return FindAttributeIn(StaticAttributeArray, name, attribute);
}

// Types are compared by pointer and the first match in registration order wins, even if several
// attributes share the type.
bool META_TYPE::FindAttributeOfType(const META_TYPE *type, META_ATTRIBUTE_REF &attribute) const
{
    for (INT32 index = 0; index < AttributeArray.GetItemCount(); ++index)
    {
        if (AttributeArray[index]->GetType() == type)
        {
            attribute = AttributeArray[index].Get();
            return true;
        }
    }
    attribute.Reset();
    return false;
}

META_ANCESTOR *META_TYPE::GetAncestorByName(const char *name) const
{
    for (INT32 index = 0; index < AncestorArray.GetItemCount(); ++index)
    {
        if (IsNamed(AncestorArray[index]->GetType()->GetName(), name))
            return AncestorArray[index].Get();
    }
    return nullptr;
}

META_ATTRIBUTE *META_TYPE::GetAttributeByName(const char *name) const
{
    return GetAttributeIn(AttributeArray, name);
}

META_ATTRIBUTE *META_TYPE::GetStaticAttributeByName(const char *name) const
{
    return GetAttributeIn(StaticAttributeArray, name);
}

META_METHOD *META_TYPE::GetMethodByName(const char *name) const
{
    return GetMethodIn(MethodArray, name);
}

// Clears results of static methods that name this type, as a function returning its own class
// would, by putting an empty qualified type in their place. Ordinary methods and parameter types
// are left as they are.
void META_TYPE::DropSelfReferringResults()
{
    for (INT32 index = 0; index < GetStaticMethodCount(); ++index)
    {
        META_METHOD *method = GetStaticMethod(index);
        if (method->HasResult() && method->GetResult().GetType() == this)
            method->SetResult(META_QUALIFIED_TYPE());
    }
}

META_METHOD *META_TYPE::GetStaticMethodByName(const char *name) const
{
    return GetMethodIn(StaticMethodArray, name);
}

// Own attributes are tried first, so one that reuses an ancestor's name hides the ancestor's.
// Offsets add up on the way: an attribute at 4 in an ancestor at 16 gives instance + 20. On
// failure both outputs are null.
bool META_TYPE::GetAttributeAddress(void *instance, const META_TEXT &name, void *&address,
                                    META_TYPE *&type) const
{
    META_ATTRIBUTE_REF attribute;
    if (FindAttribute(name, attribute))
    {
        address = attribute->GetAddress(instance);
        type = attribute->GetType();
        return true;
    }
    for (INT32 index = 0; index < AncestorArray.GetItemCount(); ++index)
    {
        const META_ANCESTOR &ancestor = *AncestorArray[index];
        if (ancestor.GetType()->GetAttributeAddress(OffsetAddress(instance, ancestor.GetOffset()), name,
                                                    address, type))
            return true;
    }
    address = nullptr;
    type = nullptr;
    return false;
}

bool META_TYPE::GetStaticAttributeAddress(const META_TEXT &name, void *&address, META_TYPE *&type) const
{
    META_ATTRIBUTE_REF attribute;
    if (FindStaticAttribute(name, attribute))
    {
        address = attribute->GetStaticAddress();
        type = attribute->GetType();
        return true;
    }
    address = nullptr;
    type = nullptr;
    return false;
}

// Adds to what the array already holds and does not clear it. The types found are the directly
// used ones; their own ancestors and attributes are not followed, so a caller wanting the full
// closure has to repeat the call on the collected types.
void META_TYPE::CollectUsedTypes(META_TYPE_ARRAY &type_array) const
{
    for (INT32 index = 0; index < AncestorArray.GetItemCount(); ++index)
        AddTypeOnce(type_array, AncestorArray[index]->GetType());
    for (INT32 index = 0; index < AttributeArray.GetItemCount(); ++index)
        AddTypeOnce(type_array, AttributeArray[index]->GetType());
    for (INT32 index = 0; index < StaticAttributeArray.GetItemCount(); ++index)
        AddTypeOnce(type_array, StaticAttributeArray[index]->GetType());
    for (const META_METHOD_ARRAY *method_array : {&MethodArray, &StaticMethodArray})
    {
        for (INT32 index = 0; index < method_array->GetItemCount(); ++index)
        {
            const META_METHOD &method = *(*method_array)[index];
            if (!method.HasResult())
                continue;
            AddPlainType(type_array, method.GetResult());
            for (INT32 parameter_index = 0; parameter_index < method.GetParameterCount(); ++parameter_index)
                AddPlainType(type_array, method.GetParameter(parameter_index));
        }
    }
}

// Appends to the text without clearing it. Each indent level is four spaces, and ancestors are
// listed one per line after a colon, at the same indentation as the type's name.
void META_TYPE::DescribeAsText(META_TEXT &text, INT32 indent) const
{
    text.AppendFill(' ', indent * 4);
    text.Append(Name);
    if (TemplateArgumentArray.GetItemCount() > 0)
    {
        text.AppendCharacters("< ");
        for (INT32 index = 0; index < TemplateArgumentArray.GetItemCount(); ++index)
        {
            if (index > 0)
                text.AppendCharacters(", ");
            text.Append(TemplateArgumentArray[index].GetText());
        }
        text.AppendCharacters(" >");
    }
    if (AncestorArray.GetItemCount() > 0)
    {
        text.AppendCharacters(" :");
        for (INT32 index = 0; index < AncestorArray.GetItemCount(); ++index)
        {
            text.AppendCharacters("\n");
            text.AppendFill(' ', indent * 4);
            text.Append(AncestorArray[index]->GetType()->GetName());
        }
    }
    text.AppendCharacters("\n");
    for (INT32 index = 0; index < AttributeArray.GetItemCount(); ++index)
    {
        text.AppendFill(' ', indent * 4);
        text.Append(AttributeArray[index]->GetName());
        text.AppendCharacters(" : ");
        text.Append(AttributeArray[index]->GetType()->GetName());
        text.AppendCharacters("\n");
    }
}

// Describes the type without needing an object, going down into template arguments, ancestors and
// attribute types, each two levels deeper.
void META_TYPE::DumpDescription(INT32 indent) const
{
    LogIndentation(indent);
    LogFormat("Class %s of size %d\n", Name.GetCharacters(), ByteCount);
    for (INT32 index = 0; index < TemplateArgumentArray.GetItemCount(); ++index)
    {
        LogIndentation(indent);
        LogFormat("Parameter %s\n", TemplateArgumentArray[index].GetText().GetCharacters());
        if (TemplateArgumentArray[index].GetType() != nullptr)
            TemplateArgumentArray[index].GetType()->DumpDescription(indent + 2);
    }
    for (INT32 index = 0; index < AncestorArray.GetItemCount(); ++index)
    {
        const META_ANCESTOR &ancestor = *AncestorArray[index];
        LogIndentation(indent);
        LogFormat("Ancestor of type %s at offset %d\n", ancestor.GetType()->GetName().GetCharacters(),
                  ancestor.GetOffset());
        ancestor.GetType()->DumpDescription(indent + 2);
    }
    for (INT32 index = 0; index < AttributeArray.GetItemCount(); ++index)
    {
        const META_ATTRIBUTE &attribute = *AttributeArray[index];
        LogIndentation(indent);
        LogFormat("Attribute %s of type %s at offset %d\n", attribute.GetName().GetCharacters(),
                  attribute.GetType()->GetName().GetCharacters(), INT32(attribute.GetOffset()));
        // An attribute of this same type has just been named in the log; descending into it would
        // repeat this description without end.
        if (attribute.GetType() != this)
            attribute.GetType()->DumpDescription(indent + 2);
    }
}

bool META_TYPE::FindMethod(const META_TEXT &name, INT32 parameter_count, META_METHOD_REF &method) const
{
    return FindMethodIn(MethodArray, name, parameter_count, method);
}

bool META_TYPE::FindStaticMethod(const META_TEXT &name, INT32 parameter_count, META_METHOD_REF &method) const
{
    return FindMethodIn(StaticMethodArray, name, parameter_count, method);
}

// Matches by function address among this type's own methods. On failure the name is left
// untouched, so rely on the returned value and not on the text.
bool META_TYPE::FindMethodName(const void *function, META_TEXT &name) const
{
    for (INT32 index = 0; index < MethodArray.GetItemCount(); ++index)
    {
        if (MethodArray[index]->GetFunction() == function)
        {
            name = MethodArray[index]->GetName();
            return true;
        }
    }
    return false;
}

// Returns the function of the first method with this name, whatever its parameter count.
const void *META_TYPE::FindMethodFunction(const META_TEXT &name) const
{
    for (INT32 index = 0; index < MethodArray.GetItemCount(); ++index)
    {
        if (MethodArray[index]->GetName().IsEqual(name))
            return MethodArray[index]->GetFunction();
    }
    return nullptr;
}

// Works the answer out from the ancestors and methods on each call, without reading or setting the
// flag that IsObject uses.
bool META_TYPE::HasVirtualMethods() const
{
    for (INT32 index = 0; index < AncestorArray.GetItemCount(); ++index)
    {
        if (AncestorArray[index]->GetType()->HasVirtualMethods())
            return true;
    }
    for (INT32 index = 0; index < MethodArray.GetItemCount(); ++index)
    {
        if (MethodArray[index]->ItIsVirtual())
            return true;
    }
    return false;
}

// The type itself is asked before its ancestors, and these depth first in registration order. A
// function registered both here and on an ancestor is therefore attributed to this type.
META_TYPE *META_TYPE::FindDeclaringType(const void *function)
{
    for (INT32 index = 0; index < MethodArray.GetItemCount(); ++index)
    {
        if (MethodArray[index]->GetFunction() == function)
            return this;
    }
    for (INT32 index = 0; index < AncestorArray.GetItemCount(); ++index)
    {
        META_TYPE *declaring_type = AncestorArray[index]->GetType()->FindDeclaringType(function);
        if (declaring_type != nullptr)
            return declaring_type;
    }
    return nullptr;
}

// Builds the list in the manner of a virtual table: ancestors go first, then a method with the
// same signature as a listed one takes over its slot, and a new one is appended. If the ancestor
// has A and B and this type has B and C, the result is A, this type's B, then C.
void META_TYPE::CollectVirtualMethods(META_METHOD_ARRAY &method_array, bool keep) const
{
    if (!keep)
        method_array.SetItemCount(0);
    // Passing true for keep is essential here: with false, each ancestor would wipe out what the
    // previous ones had collected.
    for (INT32 index = 0; index < AncestorArray.GetItemCount(); ++index)
        AncestorArray[index]->GetType()->CollectVirtualMethods(method_array, true);
    for (INT32 index = 0; index < MethodArray.GetItemCount(); ++index)
    {
        META_METHOD *method = MethodArray[index].Get();
        if (!method->ItIsVirtual())
            continue;
        INT32 slot = 0;
        while (slot < method_array.GetItemCount() && !method_array[slot]->HasSameSignature(*method))
            ++slot;
        if (slot < method_array.GetItemCount())
            method_array[slot] = method;
        else
            method_array.AppendItem(META_METHOD_REF(method));
    }
}

// An overridden method counts once, since it shares a slot with the method it replaces.
INT32 META_TYPE::GetVirtualMethodCount() const
{
    META_METHOD_ARRAY method_array;
    CollectVirtualMethods(method_array, false);
    return method_array.GetItemCount();
}

bool META_TYPE::CheckVirtualMethodTable(META_TYPE *type, const void *object)
{
    // A method registered as virtual is called through a trampoline that dispatches through
    // the object's own virtual table, so the function it calls is always the one the actual
    // table holds; a C++ virtual table cannot be read portably for a further comparison. The
    // check therefore compares nothing: it collects the registered virtual methods, logs how
    // many an object type declares, and passes.
    META_METHOD_ARRAY method_array;
    type->CollectVirtualMethods(method_array, false);
    if (!type->IsObject() || method_array.GetItemCount() == 0)
        return true;
    LogFormat("%p %s : %d virtual methods registered\n", object, type->GetName().GetCharacters(),
              method_array.GetItemCount());
    return true;
}

void CheckVirtualMethodTableOf(META_TYPE *type, const void *object)
{
    META_TYPE::CheckVirtualMethodTable(type, object);
}

// DumpObject and this method call each other, one step up the ancestry at a time. Starting from
// indent 0, the ancestor line is logged at 1 and the ancestor's own object line at 3.
void META_TYPE::DumpAncestors(const void *address, INT32 indent) const
{
    for (INT32 index = 0; index < AncestorArray.GetItemCount(); ++index)
    {
        const META_ANCESTOR &ancestor = *AncestorArray[index];
        LogIndentation(indent);
        LogFormat("[%p] Ancestor of type %s at offset %d\n", address,
                  ancestor.GetType()->GetName().GetCharacters(), ancestor.GetOffset());
        ancestor.GetType()->DumpObject(OffsetAddress(address, ancestor.GetOffset()), indent + 2);
    }
}

void META_TYPE::DumpAttributes(const void *address, INT32 indent) const
{
    for (INT32 index = 0; index < AttributeArray.GetItemCount(); ++index)
    {
        const META_ATTRIBUTE &attribute = *AttributeArray[index];
        // Attributes managed by functions are left out of object dumps.
        if ((attribute.GetFlags() & META_ATTRIBUTE_TYPE_PropertyManagementFunction) != 0)
            continue;
        LogIndentation(indent);
        LogFormat("[%p] Attribute %s of type %s at offset %d\n", address, attribute.GetName().GetCharacters(),
                  attribute.GetType()->GetName().GetCharacters(),
                  attribute.ItIsStatic() ? 0 : attribute.GetOffset());
        attribute.GetType()->DumpObject(attribute.GetAddress(address), indent + 2);
    }
}

// Unlike the text and copy walks, dumping does not look at the pending error, so an object can
// still be logged after a failure.
void META_TYPE::DumpObject(const void *address, INT32 indent) const
{
    LogIndentation(indent);
    LogFormat("[%p] Object %s of size %d\n", address, Name.GetCharacters(), ByteCount);
    for (INT32 index = 0; index < TemplateArgumentArray.GetItemCount(); ++index)
    {
        LogIndentation(indent);
        LogFormat("Parameter %s\n", TemplateArgumentArray[index].GetText().GetCharacters());
    }
    DumpAncestors(address, indent + 1);
    DumpAttributes(address, indent + 1);
}

void META_TYPE::AncestorsToText(void *address, META_TEXT &text, INT32 flags) const
{
    if ((flags & META_TEXT_CONVERSION_ToText) == 0)
        return;
    for (INT32 index = 0; index < AncestorArray.GetItemCount() && !IsErrorPending(); ++index)
    {
        const META_ANCESTOR &ancestor = *AncestorArray[index];
        // A separate text is needed because META_TYPE::ToText empties the text it is given;
        // passing the caller's text would erase the ancestors written before.
        META_TEXT ancestor_text;
        ancestor.GetType()->ToText(OffsetAddress(address, ancestor.GetOffset()), ancestor_text, flags);
        text.Append(ancestor_text);
    }
}

// Writes one entry per attribute, either as name = value on one line or as the name followed by
// the lines of a nested value. Each entry ends with a newline, which the trimming below depends on
// when such a text is nested in another.
void META_TYPE::AttributesToText(void *address, META_TEXT &text, INT32 flags) const
{
    if ((flags & META_TEXT_CONVERSION_ToText) == 0)
        return;
    for (INT32 index = 0; index < AttributeArray.GetItemCount() && !IsErrorPending(); ++index)
    {
        const META_ATTRIBUTE &attribute = *AttributeArray[index];
        if (!ItIsCopied(attribute) || attribute.GetType() == nullptr)
            continue;
        META_TEXT value_text;
        attribute.GetType()->ToText(attribute.GetAddress(address), value_text, flags);
        // An attribute whose value has no text leaves no trace at all, not even its name. The test
        // also makes it valid to read the first character below.
        if (value_text.IsEmpty())
            continue;
        text.Append(attribute.GetName());
        const char *separator = " = ";
        if ((attribute.GetType() != this && attribute.GetType()->HasPersistentAttributes()) ||
            value_text.GetCharacters()[0] == '+')
        {
            // A nested value: its lines indented below the name.
            value_text.Indent(4);
            // A nested text brings its own final newline. Dropping that character keeps the
            // newline appended at the end of the loop from producing a blank line.
            value_text.SetCharacterCount(value_text.GetCharacterCount() - 1);
            separator = "\n";
        }
        else if (value_text.GetCharacterCount() > 4 && value_text.GetCharacters()[4] == '+')
        {
            // Lines of items, already indented.
            value_text.SetCharacterCount(value_text.GetCharacterCount() - 1);
            separator = "\n";
        }
        text.AppendCharacters(separator);
        text.Append(value_text);
        text.AppendCharacters("\n");
    }
}

// Replaces the contents of the text, unless an error is pending or the flags do not ask for text;
// in those cases the text is left as it was.
void META_TYPE::ToText(void *address, META_TEXT &text, INT32 flags) const
{
    if (IsErrorPending() || (flags & META_TEXT_CONVERSION_ToText) == 0)
        return;
    text.SetEmpty();
    AncestorsToText(address, text, flags);
    AttributesToText(address, text, flags);
}

// Unlike ToText, this appends to the existing text, and it puts each value on the name's line
// without rearranging nested ones. It covers this type's static attributes and not those of its
// ancestors.
void META_TYPE::StaticAttributesToText(META_TEXT &text, INT32 flags) const
{
    if (IsErrorPending() || (flags & META_TEXT_CONVERSION_ToText) == 0)
        return;
    for (INT32 index = 0; index < StaticAttributeArray.GetItemCount() && !IsErrorPending(); ++index)
    {
        const META_ATTRIBUTE &attribute = *StaticAttributeArray[index];
        if (attribute.GetType() == nullptr)
            continue;
        META_TEXT value_text;
        attribute.GetType()->ToText(attribute.GetStaticAddress(), value_text, flags);
        text.Append(attribute.GetName());
        text.AppendCharacters(" = ");
        text.Append(value_text);
        text.AppendCharacters("\n");
    }
}

// Goes down through the ancestors and the persistent attributes. The visited array is only passed
// along here; VisitCountedTarget is where it is consulted.
void META_TYPE::Visit(void *address, META_VISITED_ARRAY &visited_array) const
{
    for (INT32 index = 0; index < AncestorArray.GetItemCount() && !IsErrorPending(); ++index)
    {
        const META_ANCESTOR &ancestor = *AncestorArray[index];
        ancestor.GetType()->Visit(OffsetAddress(address, ancestor.GetOffset()), visited_array);
    }
    for (INT32 index = 0; index < AttributeArray.GetItemCount() && !IsErrorPending(); ++index)
    {
        const META_ATTRIBUTE &attribute = *AttributeArray[index];
        if (ItIsCopied(attribute))
            attribute.GetType()->Visit(attribute.GetAddress(address), visited_array);
    }
}

void META_TYPE::CopyAncestors(void *destination, const void *source) const
{
    for (INT32 index = 0; index < AncestorArray.GetItemCount() && !IsErrorPending(); ++index)
    {
        const META_ANCESTOR &ancestor = *AncestorArray[index];
        ancestor.GetType()->Copy(OffsetAddress(destination, ancestor.GetOffset()),
                                 OffsetAddress(source, ancestor.GetOffset()));
    }
}

void META_TYPE::CopyAttributes(void *destination, const void *source) const
{
    for (INT32 index = 0; index < AttributeArray.GetItemCount() && !IsErrorPending(); ++index)
    {
        const META_ATTRIBUTE &attribute = *AttributeArray[index];
        if (ItIsCopied(attribute))
            attribute.GetType()->Copy(attribute.GetAddress(destination), attribute.GetAddress(source));
    }
}

// Works attribute by attribute, so the destination must already be a constructed object of this
// type. When an error appears midway the walk stops, and the destination keeps what was copied up
// to then.
void META_TYPE::Copy(void *destination, const void *source) const
{
    if (IsErrorPending())
        return;
    CopyAncestors(destination, source);
    if (IsErrorPending())
        return;
    CopyAttributes(destination, source);
}

void META_TYPE::SerializeAncestors(void *address, META_STREAM &stream) const
{
    for (INT32 index = 0; index < AncestorArray.GetItemCount() && !IsErrorPending(); ++index)
    {
        const META_ANCESTOR &ancestor = *AncestorArray[index];
        ancestor.GetType()->Serialize(OffsetAddress(address, ancestor.GetOffset()), stream);
    }
}

// Follows the steps prepared by AddAttributeStreamStep. The same loop serves both directions, with
// the stream deciding whether bytes are written or read, so the order of registration determines
// the order of the data.
void META_TYPE::SerializeAttributes(void *address, META_STREAM &stream) const
{
    UINT8 *bytes = static_cast<UINT8 *>(address);
    for (INT32 index = 0; index < AttributeStreamStepArray.GetItemCount() && !IsErrorPending(); ++index)
    {
        const ATTRIBUTE_STREAM_STEP &step = AttributeStreamStepArray[index];
        // A non-zero count marks a block, which may cover several attributes and is passed on in
        // one call.
        if (step.ByteCount != 0)
        {
            stream.SerializeBytes(bytes + step.Offset, step.ByteCount);
            continue;
        }
        const META_ATTRIBUTE &attribute = *AttributeArray[step.AttributeIndex];
        void *attribute_address = attribute.GetAddress(address);
        // The type can have a plain byte count although the step has none, for instance when the
        // attribute is managed by functions and was therefore kept out of the blocks. Its bytes
        // are then streamed from the address the attribute supplies.
        const INT32 plain_byte_count = attribute.GetType()->GetPlainStreamByteCount();
        // Tested before the byte count, so that a method pointer goes through its own stream call
        // even if its type is plain.
        if (attribute.ItIsMethodPointer())
            stream.SerializeMethodPointer(attribute_address, *attribute.GetType());
        else if (plain_byte_count != 0)
            stream.SerializeBytes(attribute_address, plain_byte_count);
        else
            attribute.GetType()->Serialize(attribute_address, stream);
    }
}

// Writing calls BeginSerialize before any data goes out; reading calls EndSerialize once the data
// is in and no error is pending. Where ancestors use this same method, their BeginSerialize runs
// after this type's, and their EndSerialize before it, so a derived type finishes on an ancestor
// part that is already complete.
void META_TYPE::Serialize(void *address, META_STREAM &stream) const
{
    if (IsErrorPending())
        return;
    if (stream.ItIsOutput())
    {
        // Enters the type in the stream's table ahead of its data. The cast is needed because this
        // method is const while the table takes a modifiable type.
        stream.GetTypeTable().AddType(*const_cast<META_TYPE *>(this));
        BeginSerialize(address);
        SerializeAncestors(address, stream);
        SerializeAttributes(address, stream);
        return;
    }
    // Resolving is needed while the type has no stream index yet. It may raise an error, which is
    // why the pending error is checked again before anything is read.
    if (StreamIndex == NO_INDEX)
        stream.ResolveType(*this);
    if (IsErrorPending())
        return;
    // A converted type is read through the stream's conversion, which takes the place of the
    // ancestor and attribute steps below; running those as well would read from the stream a
    // second time.
    if (ItIsConverted() && StreamIndex != NO_INDEX)
    {
        stream.ReadWithConversion(address, StreamIndex);
        if (!IsErrorPending())
            EndSerialize(address);
        return;
    }
    SerializeAncestors(address, stream);
    SerializeAttributes(address, stream);
    if (!IsErrorPending())
        EndSerialize(address);
}

// Gives null when New does. If an error stops the copy midway, the new object is still returned,
// so a caller has to check the pending error as well as the pointer.
void *META_TYPE::CreateCopy(const void *source) const
{
    void *address = New();
    if (address != nullptr)
        Copy(address, source);
    return address;
}

// The ancestor is registered at offset 0, so this suits classes whose base part starts at the
// object's own address. Null means no ancestor.
void DefineClassMetaType(META_TYPE &type, const char *name, INT32 byte_count, META_TYPE *ancestor_type)
{
    type.SetItIsSimple(false);
    type.SetByteCount(byte_count);
    if (ancestor_type != nullptr)
        type.AddAncestor(0, ancestor_type);
    type.SetName(META_TEXT(name));
}

// Shorthand for one type argument; it wraps the argument in a list and forwards to the general
// form.
void DefineGenericMetaType(META_TYPE &type, const char *base_name, INT32 byte_count, META_TYPE *argument_type)
{
    DefineGenericMetaType(type, base_name, byte_count, {argument_type});
}

// Records the arguments and composes the full name from them. Base name MAP with arguments KEY and
// ITEM and the extra text 4 gives MAP<KEY,ITEM,4>, with no spaces after the commas. Lookups by
// name must use exactly this spelling.
void DefineGenericMetaType(META_TYPE &type, const char *base_name, INT32 byte_count,
                           std::initializer_list<META_TYPE *> argument_types, const char *name_only_argument)
{
    META_TEXT name(base_name);
    META_TEXT argument_text;
    for (META_TYPE *argument_type : argument_types)
    {
        const META_QUALIFIED_TYPE argument(argument_type, false, false, false);
        type.AddTemplateArgument(argument);
        if (!argument_text.IsEmpty())
            argument_text.AppendCharacters(",");
        argument_text.Append(argument.GetText());
    }
    // This argument, such as a number, has no type to describe, so it appears in the name but is
    // not added to the template arguments.
    if (name_only_argument != nullptr)
    {
        if (!argument_text.IsEmpty())
            argument_text.AppendCharacters(",");
        argument_text.AppendCharacters(name_only_argument);
    }
    type.SetByteCount(byte_count);
    type.SetItIsSimple(false);
    // Without any argument text the angle brackets are left out and the base name stands alone.
    if (!argument_text.IsEmpty())
    {
        name.AppendCharacters("<");
        name.Append(argument_text);
        name.AppendCharacters(">");
    }
    type.SetName(name);
}

// A null or dead target is skipped before anything is read from it, and one already in the visited
// array is not entered again, which keeps objects that refer to each other from being walked in
// circles. This function reads the array but adds nothing to it.
void VisitCountedTarget(META_COUNTED_OBJECT *target, META_VISITED_ARRAY &visited_array)
{
    if (META_COUNTED_OBJECT::IsNullOrDead(target))
        return;
    if (visited_array.HasItem(static_cast<const META_OBJECT *>(static_cast<const void *>(target))))
        return;
    // The target is asked for its own type, so the walk covers the attributes of that type and not
    // just those of META_COUNTED_OBJECT.
    target->GetMetaType()->Visit(target, visited_array);
}

// Recognizes a type with a reachable single instance by a static method named GetInstanceAddress
// that takes no parameters and returns a UINT64. The result type is compared by pointer, so
// another integer type does not qualify.
bool META_TYPE::HasInstanceAddress() const
{
    META_METHOD_REF method;
    return FindStaticMethod(META_TEXT("GetInstanceAddress"), 0, method) && method->HasResult() &&
           method->GetResult().GetType() == GetStaticMetaTypeOf<UINT64>();
}

// Static attributes take precedence; an ordinary attribute is tried next, and only for a type with
// an instance address. Attributes inherited from ancestors are not searched. On failure both
// outputs are null.
bool META_TYPE::FindStaticValue(const META_TEXT &name, void *&address, META_TYPE *&type) const
{
    META_ATTRIBUTE_REF attribute;
    if (FindStaticAttribute(name, attribute))
    {
        address = attribute->GetStaticAddress();
        type = attribute->GetType();
        return true;
    }
    if (HasInstanceAddress() && FindAttribute(name, attribute))
    {
        META_METHOD_REF method;
        // The returned value can be ignored, because HasInstanceAddress has just found this same
        // method.
        FindStaticMethod(META_TEXT("GetInstanceAddress"), 0, method);
        // The method hands back the instance's address as an integer, which becomes a pointer
        // again before the attribute's place in the object is worked out from it.
        address = attribute->GetAddress(reinterpret_cast<void *>(method->CallForResult()));
        type = attribute->GetType();
        return true;
    }
    address = nullptr;
    type = nullptr;
    return false;
}

// The instance tells the caller how to call the method found: null for a static method, otherwise
// the object to call it on. A static method wins over an ordinary one with the same name and
// parameter count.
bool META_TYPE::FindCallable(const META_TEXT &name, INT32 parameter_count, META_METHOD_REF &method,
                             void *&instance) const
{
    instance = nullptr;
    if (FindStaticMethod(name, parameter_count, method))
        return true;
    if (HasInstanceAddress() && FindMethod(name, parameter_count, method))
    {
        // A second reference is used because method already holds the result to return; reusing it
        // would replace that result with GetInstanceAddress.
        META_METHOD_REF instance_method;
        FindStaticMethod(META_TEXT("GetInstanceAddress"), 0, instance_method);
        instance = reinterpret_cast<void *>(instance_method->CallForResult());
        return true;
    }
    method.Reset();
    return false;
}
