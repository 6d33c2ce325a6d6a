/*
 * Holds the global list of property types, in which a type is identified by its index. The
 * constructor adds the built-in types first, and further types are appended by name, so an index
 * once given out stays valid while the table lives. Module entries create and release the
 * singleton, and GetInstance also creates it on demand if it is asked earlier. After the shutdown
 * it answers null, which callers must expect.
 */
#include "KERNEL/COMMON/PRIMITIVE/PROPERTY/primitive_property_type.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_generic_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"
#include "KERNEL/COMMON/META/module_table.h"

namespace
{
// The slot of the singleton; it holds one reference.
PRIMITIVE_PROPERTY_TYPE_TABLE *Instance = nullptr;
// Tells "released" from "not yet created", as the slot is null in both cases. Without it, a late
// GetInstance would build a second table that no shutdown entry releases.
bool ItIsGone = false;

void InitializeTypeTable()
{
    PRIMITIVE_PROPERTY_TYPE_TABLE::Initialize();
}

void ShutdownTypeTable()
{
    PRIMITIVE_PROPERTY_TYPE_TABLE::Shutdown();
}
} // namespace

REGISTER_MODULE_INIT(InitializeTypeTable, "PRIMITIVE_PROPERTY_TYPE_TABLE", "MEMORY", "QOR_KERNEL");
REGISTER_MODULE_SHUTDOWN(ShutdownTypeTable, "PRIMITIVE_PROPERTY_TYPE_TABLE", "MEMORY", "QOR_KERNEL");

bool PRIMITIVE_PROPERTY_TYPE::IsEqual(const PRIMITIVE_PROPERTY_TYPE &other) const
{
    return Name == other.Name && ItIsEnumeration == other.ItIsEnumeration &&
           PropertyTable == other.PropertyTable;
}

META_DEFINE_CLASS_BUILDER(PRIMITIVE_PROPERTY_TYPE)

void PRIMITIVE_PROPERTY_TYPE::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "PRIMITIVE_PROPERTY_TYPE", sizeof(PRIMITIVE_PROPERTY_TYPE),
                        META_OBJECT::GetStaticMetaType());
    type.SetItIsObject(true);
}

void PRIMITIVE_PROPERTY_TYPE::RegisterMetaMembers(META_TYPE &type)
{
    type.AddAttribute("Name", META_FIELD_OFFSET(PRIMITIVE_PROPERTY_TYPE, Name), GetPropertyNameMetaType(),
                      META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("ItIsEnumeration", META_FIELD_OFFSET(PRIMITIVE_PROPERTY_TYPE, ItIsEnumeration),
                      GetStaticMetaTypeOf<bool>(), META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("PropertyTable", META_FIELD_OFFSET(PRIMITIVE_PROPERTY_TYPE, PropertyTable),
                      PRIMITIVE_PROPERTY_TABLE_REF::GetStaticMetaType(), META_TEXT(),
                      META_ATTRIBUTE_PersistentField);
}

META_DEFINE_CLASS_BUILDER(PRIMITIVE_PROPERTY_TYPE_REF,
                          META_CLASS_TYPE_OF_<PRIMITIVE_PROPERTY_TYPE_REF,
                                              META_COUNTED_HOLDER_TYPE_OF_<PRIMITIVE_PROPERTY_TYPE_REF>>)

void PRIMITIVE_PROPERTY_TYPE_REF::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "PRIMITIVE_PROPERTY_TYPE_REF", sizeof(PRIMITIVE_PROPERTY_TYPE_REF), nullptr);
    type.SetItIsReference(true);
    type.AddTemplateArgument(
        META_QUALIFIED_TYPE(PRIMITIVE_PROPERTY_TYPE::GetStaticMetaType(), false, false, false));
}

PRIMITIVE_PROPERTY_TYPE_TABLE::PRIMITIVE_PROPERTY_TYPE_TABLE()
{
    // The position in this list is the type's index, for example 1 for INT and 4 for SET, so the
    // order must not change.
    static const char *const BUILT_IN_NAME_TABLE[] = {"BOOL", "INT", "REAL", "TEXT", "SET", "REF", "LINK"};
    for (const char *name : BUILT_IN_NAME_TABLE)
        static_cast<PRIMITIVE_PROPERTY_TYPE_REF *>(TypeTable.AddItem())
            ->Assign(new PRIMITIVE_PROPERTY_TYPE(PRIMITIVE_NAME(name)));
}

PRIMITIVE_PROPERTY_TYPE_TABLE *PRIMITIVE_PROPERTY_TYPE_TABLE::GetInstance()
{
    if (Instance == nullptr && !ItIsGone)
    {
        Instance = new PRIMITIVE_PROPERTY_TYPE_TABLE;
        // This reference belongs to the slot and is given back by the Release in Shutdown.
        Instance->AddReference();
    }
    return Instance;
}

void PRIMITIVE_PROPERTY_TYPE_TABLE::Initialize()
{
    GetInstance();
}

void PRIMITIVE_PROPERTY_TYPE_TABLE::Shutdown()
{
    PRIMITIVE_PROPERTY_TYPE_TABLE *table = Instance;
    // The slot is cleared and the flag set before the release, so code that runs during the
    // destruction and asks for the instance gets null, not a dying table or a new one.
    Instance = nullptr;
    ItIsGone = true;
    if (table != nullptr)
        table->Release();
}

INT32 PRIMITIVE_PROPERTY_TYPE_TABLE::FindTypeIndex(const PRIMITIVE_NAME &name) const
{
    for (INT32 index = 0; index < TypeTable.GetItemCount(); ++index)
    {
        if (TypeTable[index]->Name == name)
            return index;
    }
    return NO_INDEX;
}

INT32 PRIMITIVE_PROPERTY_TYPE_TABLE::FindOrAddType(const PRIMITIVE_PROPERTY_TYPE &type)
{
    // The name alone decides. If it is known, the flag and the table of the given type are
    // ignored, even where they differ from the stored ones.
    const INT32 index = FindTypeIndex(type.Name);
    if (index != NO_INDEX)
        return index;
    PRIMITIVE_PROPERTY_TYPE *copy = new PRIMITIVE_PROPERTY_TYPE(type.Name);
    copy->ItIsEnumeration = type.ItIsEnumeration;
    // The copy refers to the same enumerator table as the given type; its properties are not
    // duplicated.
    copy->PropertyTable = type.PropertyTable;
    static_cast<PRIMITIVE_PROPERTY_TYPE_REF *>(TypeTable.AddItem())->Assign(copy);
    // The new type is the last one, so the first type registered after the seven built-in ones
    // gets index 7.
    return TypeTable.GetItemCount() - 1;
}

INT32 PRIMITIVE_PROPERTY_TYPE_TABLE::FindOrAddTypeByName(const PRIMITIVE_NAME &name)
{
    // The temporary may die after the call, because FindOrAddType stores a copy of its own.
    return FindOrAddType(PRIMITIVE_PROPERTY_TYPE(name));
}

META_DEFINE_NAMED_CLASS(PRIMITIVE_PROPERTY_TYPE_TABLE, "PRIMITIVE_PROPERTY_TYPE_TABLE")
