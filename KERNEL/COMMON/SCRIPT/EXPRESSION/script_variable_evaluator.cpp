/*
 * Resolves a dotted script path to the address and META_TYPE of a reflected variable, then clears,
 * appends to, stores into or reads what lies there. The methods that take a path first run one of
 * the two finders and hand the result to StoreValue, ReadValue or a collection helper. StoreValue
 * and ReadValue choose the conversion by the variable's type and handle compound types by calling
 * themselves on the fields from ListSimpleAttributes. The shared instance sits in a file-scope
 * slot that starts null, may hold an object, and ends as a dead mark after Shutdown.
 */
#include "KERNEL/COMMON/SCRIPT/EXPRESSION/script_variable_evaluator.h"

#include "KERNEL/COMMON/COUNTED/counted_link_to_.h"
#include "KERNEL/COMMON/META/OBJECT/meta_collection.h"
#include "KERNEL/COMMON/META/OBJECT/meta_object_access.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"
#include "KERNEL/COMMON/META/module_table.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"
#include "KERNEL/COMMON/SCRIPT/EXPRESSION/script_expression_evaluator.h"

#include <cstdint>

namespace
{
// The slot of the shared evaluator.
SCRIPT_VARIABLE_EVALUATOR *Instance = nullptr;

// The slot's mark once the evaluator is shut down.
SCRIPT_VARIABLE_EVALUATOR *GetDeadInstance()
{
    // The mark is compared but not dereferenced. Being different from null, it lets GetInstance
    // tell "not created yet" from "already shut down".
    return reinterpret_cast<SCRIPT_VARIABLE_EVALUATOR *>(std::uintptr_t(0xFFFFFFFFu));
}

// Shutdown is a class member; this free function gives the registration macro below a plain name
// to take.
void ShutdownVariableEvaluator()
{
    SCRIPT_VARIABLE_EVALUATOR::Shutdown();
}

// Splits the path at its first '.'.
void SplitPath(PRIMITIVE_TEXT &head, PRIMITIVE_TEXT &rest, const PRIMITIVE_TEXT &path)
{
    // "Position.X.Y" gives the head "Position" and the rest "X.Y"; index + 1 skips the dot itself.
    // One call takes off one level, and the recursion in FindAttributeInType splits the rest
    // again.
    INT32 index;
    if (path.FindCharacter(index, '.'))
    {
        path.CopyLeftText(head, index);
        path.CopyTextFromIndex(rest, index + 1);
    }
    else
    {
        head = path;
        // The rest must be emptied here, because the callers read an empty rest as the end of the
        // path and the text may have held something before.
        rest.SetItemCount(0);
    }
}

// The offset counts bytes, hence the step through UINT8; a void pointer allows no arithmetic.
void *OffsetAddress(void *address, INT32 offset)
{
    return static_cast<UINT8 *>(address) + offset;
}

// The attribute search without its report.
bool FindAttributeInType(void *&address, META_TYPE *&type, void *object, const META_TYPE &object_type,
                         const PRIMITIVE_TEXT &path)
{
    // Address and type are written on success alone. For "Position.X" the first call finds
    // Position among the own attributes, and the second looks for "X" with Position's address as
    // the object and Position's type as the type.
    PRIMITIVE_TEXT head, rest;
    SplitPath(head, rest, path);
    const META_ATTRIBUTE *attribute = object_type.GetAttributeByName(head.GetCharacters());
    // A method or a managed property counts as no match here, so the search goes on into the base
    // parts as if the name were absent.
    if (attribute != nullptr && SCRIPT_VARIABLE_EVALUATOR::IsVariableAttribute(*attribute))
    {
        void *attribute_address = attribute->GetAddress(object);
        if (rest.IsEmpty())
        {
            address = attribute_address;
            type = attribute->GetType();
            return true;
        }
        // A matching head settles the search: when the rest is not found inside it, the base parts
        // are not tried, so an own attribute hides one of the same name in a base.
        return FindAttributeInType(address, type, attribute_address, *attribute->GetType(), rest);
    }
    // The head has not been used up, so the base gets the whole path. Its attributes measure their
    // addresses from the start of the base part, which is why the object address moves by the
    // ancestor's offset. The search goes depth first, and the first base that has the path wins.
    for (INT32 index = 0; index < object_type.GetAncestorCount(); ++index)
    {
        const META_ANCESTOR &ancestor = *object_type.GetAncestor(index);
        if (FindAttributeInType(address, type, OffsetAddress(object, ancestor.GetOffset()),
                                *ancestor.GetType(), path))
            return true;
    }
    return false;
}

// The target type a reference type names, null when it names none.
const META_TYPE *GetTargetType(const META_TYPE &type)
{
    // A null answer makes StoreObject leave out its kind check, since there is nothing to compare
    // the object with.
    return type.GetTemplateArgumentCount() > 0 ? type.GetTemplateArgument(0).GetType() : nullptr;
}

// The object as a reflected object, null when it is none.
META_OBJECT *GetReflectedObject(META_COUNTED_OBJECT *object)
{
    // The null or dead test has to come first, because the next operand already calls a method on
    // the object. The cast down to META_OBJECT rests on the kind test.
    if (META_COUNTED_OBJECT::IsNullOrDead(object) ||
        !object->GetMetaType()->IsKindOf(META_OBJECT::GetStaticMetaType()))
        return nullptr;
    return static_cast<META_OBJECT *>(object);
}

// Stores the value's object into a reference, link or access; an object the holder's target
// type does not accept is refused.
bool StoreObject(const SCRIPT_EXPRESSION_VALUE &value, void *address, const META_TYPE &type)
{
    // A null object passes the check and is assigned like any other. The check runs before the
    // assignment, so a refused object leaves the holder as it was.
    META_OBJECT *object = value.GetObject();
    const META_TYPE *target_type = GetTargetType(type);
    if (object != nullptr && target_type != nullptr && !object->GetMetaType()->IsKindOf(target_type))
    {
        LogError("no value");
        return false;
    }
    // The target type is known at run time only, so references and links are handled through their
    // common counted base, which relies on a holder's layout not depending on its target. Assign
    // therefore cannot tell a wrong target; the kind check above does that.
    if (type.ItIsReference())
        static_cast<COUNTED_REF_TO_<META_COUNTED_OBJECT> *>(address)->Assign(object);
    else if (type.ItIsLink())
        static_cast<COUNTED_LINK_TO_<META_COUNTED_OBJECT> *>(address)->Assign(object);
    else
        static_cast<META_OBJECT_ACCESS *>(address)->Assign(object);
    return true;
}

// Reads the object of a reference, link or access.
META_OBJECT *ReadObject(void *address, const META_TYPE &type)
{
    // References and links yield a counted object that may not be a reflected one, so they pass
    // through GetReflectedObject. An access already yields a META_OBJECT.
    if (type.ItIsReference())
        return GetReflectedObject(static_cast<COUNTED_REF_TO_<META_COUNTED_OBJECT> *>(address)->Get());
    if (type.ItIsLink())
        return GetReflectedObject(static_cast<COUNTED_LINK_TO_<META_COUNTED_OBJECT> *>(address)->Get());
    return static_cast<META_OBJECT_ACCESS *>(address)->Get();
}

// StoreObject and ReadObject treat whatever is neither reference nor link as an access. A further
// kind accepted here needs its own branch in both, or it would be cast to META_OBJECT_ACCESS.
bool IsObjectHolder(const META_TYPE &type)
{
    return type.ItIsReference() || type.ItIsLink() || type.ItIsAccess();
}

// Stores the items of the value into the simple fields of a compound variable, in order.
bool StoreItems(const SCRIPT_EXPRESSION_VALUE &value, void *address, META_TYPE &type)
{
    // ConvertToArray works in place, so it is applied to a copy and the caller's value stays
    // unchanged. The items reference points into that copy.
    SCRIPT_EXPRESSION_VALUE list(value);
    const SCRIPT_EXPRESSION_VALUE_ARRAY &items = *list.ConvertToArray();
    if (items.GetItemCount() == 0)
    {
        LogError("no value");
        return false;
    }
    // The two arrays run in parallel: the field at address_array[index] has the type
    // type_array[index].
    SCRIPT_ADDRESS_ARRAY address_array;
    META_TYPE_ARRAY type_array;
    SCRIPT_EXPRESSION_EVALUATOR::ListSimpleAttributes(address_array, type_array, address, type, true);
    // Every item needs a field: a longer list stores nothing.
    if (items.GetItemCount() > address_array.GetItemCount())
    {
        LogError("too many values");
        return false;
    }
    // A shorter list is accepted: the items 1 and 2 for the fields X, Y and Z set X and Y and
    // leave Z alone. The &= does not stop at a failure, so later items are still stored, and false
    // can mean that some of the fields were written.
    bool it_is_stored = true;
    for (INT32 index = 0; index < items.GetItemCount(); ++index)
        it_is_stored &=
            SCRIPT_VARIABLE_EVALUATOR::StoreValue(items[index], address_array[index], *type_array[index]);
    return it_is_stored;
}

// Stores an integer into a simple type of 1, 2 or 4 bytes.
bool StoreSimpleValue(const SCRIPT_EXPRESSION_VALUE &value, void *address, const META_TYPE &type)
{
    // StoreValue comes here for simple types without attributes that none of its earlier branches
    // took, so the byte count alone decides how much memory is written.
    const INT32 integer = value.GetInt32();
    switch (type.GetByteCount())
    {
    // The narrowing keeps the low bits: 300 is stored as 44 (300 - 256), and -1 as 255.
    case 1:
        *static_cast<UINT8 *>(address) = UINT8(integer);
        return true;
    case 2:
        *static_cast<UINT16 *>(address) = UINT16(integer);
        return true;
    case 4:
        *static_cast<INT32 *>(address) = integer;
        return true;
    // Any other size is refused before the memory is touched; writing four bytes into it could
    // overrun the variable or fill it partly.
    default:
        LogError("no value");
        return false;
    }
}

} // namespace

// Instance is a bare pointer without a destructor, so this registration is what gets the evaluator
// released at module shutdown.
REGISTER_MODULE_SHUTDOWN(ShutdownVariableEvaluator, "SCRIPT_VARIABLE_EVALUATOR", "MEMORY", "QOR_KERNEL");

SCRIPT_VARIABLE_EVALUATOR *SCRIPT_VARIABLE_EVALUATOR::GetInstance()
{
    // The mark is tested again by the plain branch below, so that it is not handed out as an
    // object where VALIDATE lets execution go on.
    VALIDATE(Instance != GetDeadInstance());
    if (Instance == GetDeadInstance())
        return nullptr;
    if (Instance == nullptr)
    {
        SCRIPT_VARIABLE_EVALUATOR *evaluator = new SCRIPT_VARIABLE_EVALUATOR;
        // This reference belongs to the slot; Shutdown gives it back with Release.
        evaluator->AddReference();
        Instance = evaluator;
    }
    return Instance;
}

void SCRIPT_VARIABLE_EVALUATOR::Shutdown()
{
    // The slot is marked before the release, so code that runs during the destruction sees the
    // mark and not a dying object. A second call finds the mark and releases nothing, and a call
    // before the first use still blocks later creation.
    SCRIPT_VARIABLE_EVALUATOR *evaluator = Instance;
    Instance = GetDeadInstance();
    if (evaluator != nullptr && evaluator != GetDeadInstance())
        evaluator->Release();
}

bool SCRIPT_VARIABLE_EVALUATOR::FindAttributeAddress(void *&address, META_TYPE *&type, void *object,
                                                     const META_TYPE &object_type,
                                                     const PRIMITIVE_TEXT &path) const
{
    // The null test must precede the search, which would otherwise form attribute addresses from a
    // null object.
    if (object != nullptr && FindAttributeInType(address, type, object, object_type, path))
        return true;
    // The path logged is the one passed in. When FindStaticVariableAddress hands over the rest of
    // "Origin.Q", the message names "Q" and not the whole path.
    LogFormat("unknown attribute %s\n", path.GetCharacters());
    return false;
}

bool SCRIPT_VARIABLE_EVALUATOR::FindStaticVariableAddress(void *&address, META_TYPE *&type,
                                                          const META_TYPE &static_type,
                                                          const PRIMITIVE_TEXT &path) const
{
    PRIMITIVE_TEXT head, rest;
    SplitPath(head, rest, path);
    const META_ATTRIBUTE *attribute = static_type.GetStaticAttributeByName(head.GetCharacters());
    if (attribute == nullptr || !SCRIPT_VARIABLE_EVALUATOR::IsVariableAttribute(*attribute))
    {
        LogFormat("unknown variable %s\n", path.GetCharacters());
        return false;
    }
    if (rest.IsEmpty())
    {
        address = attribute->GetStaticAddress();
        type = attribute->GetType();
        return true;
    }
    // The static variable now plays the object, so from here on base parts are searched too,
    // unlike for the head. A failure is reported by the called method, so it is logged once.
    return FindAttributeAddress(address, type, attribute->GetStaticAddress(), *attribute->GetType(), rest);
}

namespace
{
// Empties the variable when it is a collection.
bool ClearCollection(void *address, const META_TYPE &type)
{
    // The kind test guards the cast of a raw address. The cast adds no offset, so the collection
    // part is taken to begin at the variable's own address.
    if (!type.IsKindOf(META_COLLECTION::GetStaticMetaType()))
        return false;
    static_cast<META_COLLECTION *>(address)->SetEmpty();
    return true;
}

// Appends an item to the collection variable and stores the value into it.
bool AppendToCollection(const SCRIPT_EXPRESSION_VALUE &value, void *address, const META_TYPE &type)
{
    // Both conditions are tested before AddItem, so a variable that is no collection, or has no
    // known item type, does not change.
    META_TYPE *item_type = type.GetItemType();
    if (!type.IsKindOf(META_COLLECTION::GetStaticMetaType()) || item_type == nullptr)
        return false;
    // The item is added before the value is tried. When StoreValue then fails, the answer is false
    // although the collection has grown by one.
    void *item = static_cast<META_COLLECTION *>(address)->AddItem();
    return item != nullptr && SCRIPT_VARIABLE_EVALUATOR::StoreValue(value, item, *item_type);
}
} // namespace

bool SCRIPT_VARIABLE_EVALUATOR::ClearCollectionAttribute(void *object, const META_TYPE &object_type,
                                                         const PRIMITIVE_TEXT &path) const
{
    // Address and type stay uninitialized until the finder answers true, so the order of the &&
    // operands matters here and in the methods below. False can mean a path not found, which is
    // logged, or a variable that is no collection, which is not.
    void *address;
    META_TYPE *type;
    return FindAttributeAddress(address, type, object, object_type, path) && ClearCollection(address, *type);
}

bool SCRIPT_VARIABLE_EVALUATOR::ClearCollectionStaticVariable(const META_TYPE &static_type,
                                                              const PRIMITIVE_TEXT &path) const
{
    void *address;
    META_TYPE *type;
    return FindStaticVariableAddress(address, type, static_type, path) && ClearCollection(address, *type);
}

bool SCRIPT_VARIABLE_EVALUATOR::SetObjectAttribute(const SCRIPT_EXPRESSION_VALUE &value, void *object,
                                                   const META_TYPE &object_type,
                                                   const PRIMITIVE_TEXT &path) const
{
    // The object comes as a bare address with its type beside it, so the target can also be a part
    // that is no META_OBJECT itself.
    void *address;
    META_TYPE *type;
    return FindAttributeAddress(address, type, object, object_type, path) &&
           StoreValue(value, address, *type);
}

bool SCRIPT_VARIABLE_EVALUATOR::AppendObjectAttribute(const SCRIPT_EXPRESSION_VALUE &value, void *object,
                                                      const META_TYPE &object_type,
                                                      const PRIMITIVE_TEXT &path) const
{
    void *address;
    META_TYPE *type;
    return FindAttributeAddress(address, type, object, object_type, path) &&
           AppendToCollection(value, address, *type);
}

bool SCRIPT_VARIABLE_EVALUATOR::GetObjectAttribute(SCRIPT_EXPRESSION_VALUE &value, void *object,
                                                   const META_TYPE &object_type,
                                                   const PRIMITIVE_TEXT &path) const
{
    // ReadValue assigns its result at the end, so the caller's value keeps its content when the
    // path is not found or the read fails.
    void *address;
    META_TYPE *type;
    return FindAttributeAddress(address, type, object, object_type, path) && ReadValue(value, address, *type);
}

bool SCRIPT_VARIABLE_EVALUATOR::SetStaticAttribute(const SCRIPT_EXPRESSION_VALUE &value,
                                                   const META_TYPE &static_type,
                                                   const PRIMITIVE_TEXT &path) const
{
    void *address;
    META_TYPE *type;
    return FindStaticVariableAddress(address, type, static_type, path) && StoreValue(value, address, *type);
}

bool SCRIPT_VARIABLE_EVALUATOR::AppendStaticAttribute(const SCRIPT_EXPRESSION_VALUE &value,
                                                      const META_TYPE &static_type,
                                                      const PRIMITIVE_TEXT &path) const
{
    void *address;
    META_TYPE *type;
    return FindStaticVariableAddress(address, type, static_type, path) &&
           AppendToCollection(value, address, *type);
}

bool SCRIPT_VARIABLE_EVALUATOR::GetStaticAttribute(SCRIPT_EXPRESSION_VALUE &value,
                                                   const META_TYPE &static_type,
                                                   const PRIMITIVE_TEXT &path) const
{
    void *address;
    META_TYPE *type;
    return FindStaticVariableAddress(address, type, static_type, path) && ReadValue(value, address, *type);
}

bool SCRIPT_VARIABLE_EVALUATOR::SetStaticAttributeByTypeName(const SCRIPT_EXPRESSION_VALUE &value,
                                                             const PRIMITIVE_TEXT &type_name,
                                                             const PRIMITIVE_TEXT &path) const
{
    // An unknown type name fails here without a log line, because the finder that reports is not
    // reached.
    const META_TYPE *type = META_TYPE_TABLE::GetInstance().GetType(META_TEXT(type_name.GetCharacters()));
    return type != nullptr && SetStaticAttribute(value, *type, path);
}

bool SCRIPT_VARIABLE_EVALUATOR::GetStaticAttributeByTypeName(SCRIPT_EXPRESSION_VALUE &value,
                                                             const PRIMITIVE_TEXT &type_name,
                                                             const PRIMITIVE_TEXT &path) const
{
    const META_TYPE *type = META_TYPE_TABLE::GetInstance().GetType(META_TEXT(type_name.GetCharacters()));
    return type != nullptr && GetStaticAttribute(value, *type, path);
}

bool SCRIPT_VARIABLE_EVALUATOR::StoreValue(const SCRIPT_EXPRESSION_VALUE &value, void *address,
                                           META_TYPE &type)
{
    if (address == nullptr)
        return false;
    // Types are told apart by the address of their META_TYPE, so a type derived from
    // PRIMITIVE_TEXT does not match the text branch. Order counts: holders and script values must
    // be caught before StoreItems, which would take them apart into fields. Signed and unsigned
    // types of one size share a branch, since the stored bits are the same.
    if (&type == GetStaticMetaTypeOf<bool>())
        *static_cast<bool *>(address) = value.GetBool();
    else if (&type == GetStaticMetaTypeOf<CHAR>())
        *static_cast<CHAR *>(address) = value.GetText().GetCharacters()[0];
    else if (&type == GetStaticMetaTypeOf<INT8>() || &type == GetStaticMetaTypeOf<UINT8>())
        *static_cast<UINT8 *>(address) = UINT8(value.GetInt32());
    else if (&type == GetStaticMetaTypeOf<INT16>() || &type == GetStaticMetaTypeOf<UINT16>())
        *static_cast<UINT16 *>(address) = UINT16(value.GetInt32());
    else if (&type == GetStaticMetaTypeOf<INT32>() || &type == GetStaticMetaTypeOf<UINT32>())
        *static_cast<INT32 *>(address) = value.GetInt32();
    else if (&type == GetStaticMetaTypeOf<REAL32>())
        *static_cast<REAL32 *>(address) = value.GetReal();
    else if (&type == PRIMITIVE_NAME::GetStaticMetaType())
        static_cast<PRIMITIVE_NAME *>(address)->SetText(value.GetText().GetCharacters());
    else if (&type == PRIMITIVE_TEXT::GetStaticMetaType())
        *static_cast<PRIMITIVE_TEXT *>(address) = value.GetText();
    else if (IsObjectHolder(type))
        return StoreObject(value, address, type);
    else if (&type == SCRIPT_EXPRESSION_VALUE::GetStaticMetaType())
        *static_cast<SCRIPT_EXPRESSION_VALUE *>(address) = value;
    else if (type.ItIsSimple() && type.GetAttributeCount() == 0)
        return StoreSimpleValue(value, address, type);
    else
        return StoreItems(value, address, type);
    // The branches that end here count as stored whatever the conversion made of the value; the
    // getters used above report no failure.
    return true;
}

bool SCRIPT_VARIABLE_EVALUATOR::ReadValue(SCRIPT_EXPRESSION_VALUE &value, void *address, META_TYPE &type)
{
    if (address == nullptr)
        return false;
    SCRIPT_EXPRESSION_VALUE read_value;
    // Reading needs a branch for each signedness, because widening depends on it: the byte 0xFF
    // gives -1 as INT8 and 255 as UINT8. UINT32 goes through SetNatural, since 4000000000 does not
    // fit an INT32.
    if (&type == GetStaticMetaTypeOf<bool>())
        read_value.SetBool(*static_cast<const bool *>(address));
    else if (&type == GetStaticMetaTypeOf<CHAR>())
        read_value.SetChar(*static_cast<const CHAR *>(address));
    else if (&type == GetStaticMetaTypeOf<INT8>())
        read_value.SetInt32(*static_cast<const INT8 *>(address));
    else if (&type == GetStaticMetaTypeOf<UINT8>())
        read_value.SetInt32(*static_cast<const UINT8 *>(address));
    else if (&type == GetStaticMetaTypeOf<INT16>())
        read_value.SetInt32(*static_cast<const INT16 *>(address));
    else if (&type == GetStaticMetaTypeOf<UINT16>())
        read_value.SetInt32(*static_cast<const UINT16 *>(address));
    else if (&type == GetStaticMetaTypeOf<INT32>())
        read_value.SetInt32(*static_cast<const INT32 *>(address));
    else if (&type == GetStaticMetaTypeOf<UINT32>())
        read_value.SetNatural(*static_cast<const UINT32 *>(address));
    else if (&type == GetStaticMetaTypeOf<REAL32>())
        read_value.SetReal(*static_cast<const REAL32 *>(address));
    else if (&type == PRIMITIVE_NAME::GetStaticMetaType())
        read_value.SetText(*static_cast<const PRIMITIVE_NAME *>(address));
    else if (&type == PRIMITIVE_TEXT::GetStaticMetaType())
        read_value.SetText(*static_cast<const PRIMITIVE_TEXT *>(address));
    else if (IsObjectHolder(type))
        read_value.SetObject(ReadObject(address, type));
    else if (&type == SCRIPT_EXPRESSION_VALUE::GetStaticMetaType())
        read_value = *static_cast<const SCRIPT_EXPRESSION_VALUE *>(address);
    else
    {
        SCRIPT_ADDRESS_ARRAY address_array;
        META_TYPE_ARRAY type_array;
        SCRIPT_EXPRESSION_EVALUATOR::ListSimpleAttributes(address_array, type_array, address, type, true);
        if (address_array.GetItemCount() == 0)
        {
            LogError("no attribute");
            return false;
        }
        // The array gets its full size before the loop, one item per field. Each inner call
        // records the field's own address in its item. The results of these calls are not
        // combined, so a field that cannot be read leaves its item as created and the others keep
        // their places.
        SCRIPT_EXPRESSION_VALUE_ARRAY &items = *read_value.ConvertToArray();
        items.SetItemCount(address_array.GetItemCount());
        for (INT32 index = 0; index < address_array.GetItemCount(); ++index)
            ReadValue(items[index], address_array[index], *type_array[index]);
    }
    // The variable is recorded after the copy. A stored script value may carry a record of its
    // own, and the later call makes the result name the place just read.
    value = read_value;
    value.SetVariable(&type, address);
    return true;
}

bool SCRIPT_VARIABLE_EVALUATOR::IsVariableAttribute(const META_ATTRIBUTE &attribute)
{
    // One of these flags is enough to exclude the attribute, since its data does not lie at a
    // plain address. The type test matters as well: the finders dereference GetType() without
    // testing it again.
    const UINT32 function_flags = META_ATTRIBUTE_TYPE_MethodPointer |
                                  META_ATTRIBUTE_TYPE_PropertyManagementFunction |
                                  META_ATTRIBUTE_TYPE_ActionManagementFunction;
    return (attribute.GetFlags() & function_flags) == 0 && attribute.GetType() != nullptr;
}

META_DEFINE_CLASS_BUILDER(SCRIPT_VARIABLE_EVALUATOR)

void SCRIPT_VARIABLE_EVALUATOR::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "SCRIPT_VARIABLE_EVALUATOR", sizeof(SCRIPT_VARIABLE_EVALUATOR),
                        META_OBJECT::GetStaticMetaType());
}
