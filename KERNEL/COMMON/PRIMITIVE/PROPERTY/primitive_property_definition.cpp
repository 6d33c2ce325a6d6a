/*
 * Keeps a shared table of value bounds, each a minimum and a maximum stored as properties, so that
 * a property can refer to its bounds by a small index. FindOrAddDefinition returns the index of an
 * equal entry or appends a copy, and PRIMITIVE_PROPERTY stores that index and resolves it later.
 * The table is a counted singleton, created on first use or at module start and released at
 * shutdown. After that GetInstance gives null, which callers have to expect.
 */
#include "KERNEL/COMMON/PRIMITIVE/PROPERTY/primitive_property_definition.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_generic_type_of_.h"
#include "KERNEL/COMMON/META/module_table.h"

namespace
{
// The slot of the singleton; it holds one reference.
PRIMITIVE_PROPERTY_DEFINITION_TABLE *Instance = nullptr;
// Set at shutdown and not cleared again, so a late GetInstance cannot bring the table back to
// life.
bool ItIsGone = false;

void InitializeDefinitionTable()
{
    PRIMITIVE_PROPERTY_DEFINITION_TABLE::Initialize();
}

void ShutdownDefinitionTable()
{
    PRIMITIVE_PROPERTY_DEFINITION_TABLE::Shutdown();
}
} // namespace

REGISTER_MODULE_INIT(InitializeDefinitionTable, "PRIMITIVE_PROPERTY_DEFINITION_TABLE", "MEMORY",
                     "QOR_KERNEL");
REGISTER_MODULE_SHUTDOWN(ShutdownDefinitionTable, "PRIMITIVE_PROPERTY_DEFINITION_TABLE", "MEMORY",
                         "QOR_KERNEL");

PRIMITIVE_PROPERTY_DEFINITION::PRIMITIVE_PROPERTY_DEFINITION(INT32 minimum_value, INT32 maximum_value)
{
    MinimumValue.SetInteger(minimum_value);
    MaximumValue.SetInteger(maximum_value);
}

// Names and types of the bounds count as well as their values: INT 0 and REAL 0.0 share the same
// bits but make different definitions.
bool PRIMITIVE_PROPERTY_DEFINITION::IsEqual(const PRIMITIVE_PROPERTY_DEFINITION &other) const
{
    return MinimumValue.IsEqual(other.MinimumValue) && MaximumValue.IsEqual(other.MaximumValue);
}

META_DEFINE_CLASS_BUILDER(PRIMITIVE_PROPERTY_DEFINITION)

void PRIMITIVE_PROPERTY_DEFINITION::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "PRIMITIVE_PROPERTY_DEFINITION", sizeof(PRIMITIVE_PROPERTY_DEFINITION),
                        META_OBJECT::GetStaticMetaType());
    type.SetItIsObject(true);
}

void PRIMITIVE_PROPERTY_DEFINITION::RegisterMetaMembers(META_TYPE &type)
{
    type.AddAttribute("MinimumValue", META_FIELD_OFFSET(PRIMITIVE_PROPERTY_DEFINITION, MinimumValue),
                      PRIMITIVE_PROPERTY::GetStaticMetaType(), META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("MaximumValue", META_FIELD_OFFSET(PRIMITIVE_PROPERTY_DEFINITION, MaximumValue),
                      PRIMITIVE_PROPERTY::GetStaticMetaType(), META_TEXT(), META_ATTRIBUTE_PersistentField);
}

META_DEFINE_CLASS_BUILDER(
    PRIMITIVE_PROPERTY_DEFINITION_REF,
    META_CLASS_TYPE_OF_<PRIMITIVE_PROPERTY_DEFINITION_REF,
                        META_COUNTED_HOLDER_TYPE_OF_<PRIMITIVE_PROPERTY_DEFINITION_REF>>)

void PRIMITIVE_PROPERTY_DEFINITION_REF::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "PRIMITIVE_PROPERTY_DEFINITION_REF", sizeof(PRIMITIVE_PROPERTY_DEFINITION_REF),
                        nullptr);
    // Marks the holder as a reference; the template argument then tells reflection which class it
    // refers to.
    type.SetItIsReference(true);
    type.AddTemplateArgument(
        META_QUALIFIED_TYPE(PRIMITIVE_PROPERTY_DEFINITION::GetStaticMetaType(), false, false, false));
}

PRIMITIVE_PROPERTY_DEFINITION_TABLE *PRIMITIVE_PROPERTY_DEFINITION_TABLE::GetInstance()
{
    if (Instance == nullptr && !ItIsGone)
    {
        Instance = new PRIMITIVE_PROPERTY_DEFINITION_TABLE;
        // This is the slot's own reference, the one Shutdown gives back.
        Instance->AddReference();
    }
    return Instance;
}

void PRIMITIVE_PROPERTY_DEFINITION_TABLE::Initialize()
{
    GetInstance();
}

void PRIMITIVE_PROPERTY_DEFINITION_TABLE::Shutdown()
{
    PRIMITIVE_PROPERTY_DEFINITION_TABLE *table = Instance;
    // The slot is emptied and the flag set before Release, so code run by the table's destruction
    // gets null from GetInstance, not a dying or a new table.
    Instance = nullptr;
    ItIsGone = true;
    if (table != nullptr)
        table->Release();
}

// Searches linearly and returns the first match. Every entry is dereferenced, so the table must
// not contain null references. New entries go at the end, leaving earlier indices valid.
INT32 PRIMITIVE_PROPERTY_DEFINITION_TABLE::FindOrAddDefinition(
    const PRIMITIVE_PROPERTY_DEFINITION &definition)
{
    for (INT32 index = 0; index < DefinitionTable.GetItemCount(); ++index)
    {
        if (DefinitionTable[index]->IsEqual(definition))
            return index;
    }
    PRIMITIVE_PROPERTY_DEFINITION *copy = new PRIMITIVE_PROPERTY_DEFINITION;
    // Assign brings over name and type along with the value, so the stored copy satisfies IsEqual
    // on the next equal request.
    copy->MinimumValue.Assign(definition.MinimumValue);
    copy->MaximumValue.Assign(definition.MaximumValue);
    static_cast<PRIMITIVE_PROPERTY_DEFINITION_REF *>(DefinitionTable.AddItem())->Assign(copy);
    // With three entries and no match, the new one makes four and the result is 3.
    return DefinitionTable.GetItemCount() - 1;
}

META_DEFINE_NAMED_CLASS(PRIMITIVE_PROPERTY_DEFINITION_TABLE, "PRIMITIVE_PROPERTY_DEFINITION_TABLE")
