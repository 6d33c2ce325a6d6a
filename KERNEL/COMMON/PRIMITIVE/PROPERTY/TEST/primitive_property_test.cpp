/*
 * Tests properties, the sets and hashes built from them, and the global tables behind both. A
 * property holds a raw 32-bit word or a pointer together with a type index; a set is only a handle
 * with an index into the set table, where equal content shares one entry. Most tests build their
 * data from text lines and check it through look-ups, printed text or indices. The global tables
 * keep their entries from test to test, so tests use names of their own and compare indices with
 * each other instead of expecting fixed ones, apart from the built-in entries.
 */
#include "KERNEL/COMMON/META/COLLECTION/meta_text.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"
#include "KERNEL/COMMON/META/module_table.h"
#include "KERNEL/COMMON/PRIMITIVE/PROPERTY/primitive_property_definition.h"
#include "KERNEL/COMMON/PRIMITIVE/PROPERTY/primitive_property_hash.h"
#include "KERNEL/COMMON/PRIMITIVE/PROPERTY/primitive_property_set.h"
#include "KERNEL/COMMON/PRIMITIVE/PROPERTY/primitive_property_set_table.h"
#include "KERNEL/COMMON/PRIMITIVE/PROPERTY/primitive_property_type.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_diagnostics.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
PRIMITIVE_NAME Name(const char *characters)
{
    return PRIMITIVE_NAME(characters);
}

PRIMITIVE_PROPERTY_SET_TABLE &SetTable()
{
    return *PRIMITIVE_PROPERTY_SET_TABLE::GetInstance();
}

// A reflected class that sets are applied to.
class TEST_PROPERTY_TARGET : public META_OBJECT
{
public:
    META_DECLARE_CLASS()
    static void RegisterMetaMembers(META_TYPE &type)
    {
        // ApplyToObject finds its fields through these attribute names, so a property has to be
        // spelled like them to take effect.
        type.AddAttribute("Count", META_FIELD_OFFSET(TEST_PROPERTY_TARGET, Count),
                          GetStaticMetaTypeOf<INT32>(), META_TEXT(), META_ATTRIBUTE_PersistentField);
        type.AddAttribute("Speed", META_FIELD_OFFSET(TEST_PROPERTY_TARGET, Speed),
                          GetStaticMetaTypeOf<REAL32>(), META_TEXT(), META_ATTRIBUTE_PersistentField);
        type.AddAttribute("Visible", META_FIELD_OFFSET(TEST_PROPERTY_TARGET, Visible),
                          GetStaticMetaTypeOf<bool>(), META_TEXT(), META_ATTRIBUTE_PersistentField);
        type.AddAttribute("Label", META_FIELD_OFFSET(TEST_PROPERTY_TARGET, Label),
                          PRIMITIVE_TEXT::GetStaticMetaType(), META_TEXT(), META_ATTRIBUTE_PersistentField);
    }
    INT32 Count = 0;
    REAL32 Speed = 0.0f;
    bool Visible = false;
    PRIMITIVE_TEXT Label;
};
META_DEFINE_CLASS_BUILDER(TEST_PROPERTY_TARGET)
void TEST_PROPERTY_TARGET::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "TEST_PROPERTY_TARGET", sizeof(TEST_PROPERTY_TARGET),
                        META_OBJECT::GetStaticMetaType());
}

// Returns the bit pattern of a float, for instance 0x3FC00000 for 1.5. Copying the bytes is the
// defined way to do this, while reading through a cast pointer is not.
UINT32 GetBits(REAL32 value)
{
    UINT32 bits;
    std::memcpy(&bits, &value, 4);
    return bits;
}
} // namespace

TEST(PrimitiveProperty, LinesReadAsTypedValues)
{
    struct CASE
    {
        const char *Line;
        UINT16 TypeIndex;
        // The raw value word whatever the type: 0 or 1 for a boolean, the two's complement of an
        // integer, the bit pattern of a real.
        UINT32 Word;
    };
    // The form of the value picks the type: a name alone is a true boolean, digits make an
    // integer, and a decimal point makes a real. A value starting with \"@\" is accepted but
    // leaves the property without type or value.
    const CASE cases[] = {
        {"Enabled", PRIMITIVE_PROPERTY_TYPE_INDEX_Bool, 1},
        {"Enabled = false", PRIMITIVE_PROPERTY_TYPE_INDEX_Bool, 0},
        {"Count = 42", PRIMITIVE_PROPERTY_TYPE_INDEX_Int, 42},
        {"Count = -7", PRIMITIVE_PROPERTY_TYPE_INDEX_Int, UINT32(-7)},
        {"Speed = 1.5", PRIMITIVE_PROPERTY_TYPE_INDEX_Real, GetBits(1.5f)},
        {"Speed = 0.001", PRIMITIVE_PROPERTY_TYPE_INDEX_Real, GetBits(0.001f)},
        {"Target = @obj_1234", PRIMITIVE_PROPERTY_TYPE_INDEX_None, 0},
    };
    for (const CASE &test_case : cases)
    {
        PRIMITIVE_PROPERTY property;
        EXPECT_TRUE(property.SetFromText(PRIMITIVE_TEXT(test_case.Line))) << test_case.Line;
        EXPECT_EQ(property.GetTypeIndex(), test_case.TypeIndex) << test_case.Line;
        EXPECT_EQ(property.GetValueWord(), test_case.Word) << test_case.Line;
    }

    PRIMITIVE_PROPERTY text;
    // Blanks around the name and the value are dropped, and ^\" stands for a quote inside the
    // text, so the text ends at the last quote only.
    ASSERT_TRUE(text.SetFromText(PRIMITIVE_TEXT("  Title =  \"Ippon ^\"now^\"\"  ")));
    EXPECT_STREQ(text.GetName().GetNameCharacters(), "Title");
    EXPECT_TRUE(text.IsOfType(PRIMITIVE_PROPERTY_TYPE_INDEX_Text));
    EXPECT_STREQ(text.GetText(), "Ippon \"now\"");
    EXPECT_TRUE(text.GetNameText().IsPermanent());

    // A value with an exponent has no known form: the property keeps what the reset left.
    TEST_DIAGNOSTICS diagnostics;
    PRIMITIVE_PROPERTY bad;
    EXPECT_FALSE(bad.SetFromText(PRIMITIVE_TEXT("Scale = 1e3")));
    EXPECT_EQ(bad.GetTypeIndex(), PRIMITIVE_PROPERTY_TYPE_INDEX_None);
    // Stops the test here if nothing was logged, since back() on an empty list is undefined.
    ASSERT_FALSE(diagnostics.GetTexts().empty());
    EXPECT_EQ(diagnostics.GetTexts().back(), "bad property type : 1e3");
}

TEST(PrimitiveProperty, ReadsNeverConvert)
{
    PRIMITIVE_PROPERTY property;
    property.SetInteger(1);
    // The integer 1 read as a real is the float with only its lowest bit set, not 1.0, so the bits
    // are compared.
    EXPECT_EQ(GetBits(property.GetReal()), 1u);
    property.SetReal(2.0f);
    // 2.0f has the bit pattern 0x40000000, and GetInteger returns it unchanged.
    EXPECT_EQ(UINT32(property.GetInteger()), 0x40000000u);

    TEST_PROPERTY_TARGET target;
    property.SetInteger(3);
    // The real field receives the integer's word 3 as it is; a conversion would have stored
    // 0x40400000, the pattern of 3.0f.
    property.CopyValueTo(&target.Speed, GetStaticMetaTypeOf<REAL32>());
    EXPECT_EQ(GetBits(target.Speed), 3u);
}

TEST(PrimitiveProperty, ObjectValuesHoldFullPointersAndCount)
{
    TEST_PROPERTY_TARGET *target = new TEST_PROPERTY_TARGET;
    // The test's own reference brings the count to 1, so the counts below are one higher than the
    // number of properties holding the object.
    target->AddReference();
    {
        PRIMITIVE_PROPERTY reference;
        reference.SetObject(target);
        EXPECT_EQ(reference.GetObject(), target);
        EXPECT_EQ(target->GetReferenceCount(), 2);
        PRIMITIVE_PROPERTY copy(reference);
        EXPECT_EQ(target->GetReferenceCount(), 3);
        EXPECT_TRUE(copy.IsEqual(reference));
        // Overwriting the value gives back the reference the copy held, from 3 to 2.
        copy.SetInteger(1);
        EXPECT_EQ(target->GetReferenceCount(), 2);
    }
    // Leaving the block destroyed the last property that held the object.
    EXPECT_EQ(target->GetReferenceCount(), 1);

    // A link whose target is destroyed reads as null everywhere.
    PRIMITIVE_PROPERTY link;
    link.SetName(Name("Watched"));
    // A link is counted apart from references and does not keep the object alive.
    link.SetLink(target);
    EXPECT_EQ(target->GetLinkCount(), 1);
    PRIMITIVE_PROPERTY_TABLE table;
    table.AddProperty(link);
    // The table has its own copy of the property, so one link remains after this reset.
    link.Reset();
    // Gives back the last reference, which destroys the object while the table still links to it.
    target->Release();
    // Starts out non-null, so the null found below must have been written by FindObject.
    META_COUNTED_OBJECT *found = target;
    // The property exists even though its target is gone, so the look-up succeeds with a null
    // object.
    EXPECT_TRUE(table.FindObject(Name("Watched"), found));
    EXPECT_EQ(found, nullptr);
    EXPECT_EQ(table.GetLink(Name("Watched")), nullptr);
    EXPECT_EQ(table.GetLink(Name("Watched"), nullptr), nullptr);
    // Dropping the table drops the last link and frees the storage (checked by the sanitizer).
}

TEST(PrimitivePropertySet, DefaultHandleIsTheEmptySet)
{
    const PRIMITIVE_PROPERTY_SET set;
    EXPECT_EQ(set.GetIndex(), 0);
    EXPECT_FALSE(set.HasProperty(Name("Anything")));
    // The second argument is returned when the property is missing.
    EXPECT_EQ(set.GetInteger(Name("Anything"), 7), 7);
    EXPECT_EQ(SetTable().GetTableAtIndex(0).GetPropertyCount(), 0);
}

TEST(PrimitivePropertySet, EqualContentSharesOneIndex)
{
    PRIMITIVE_PROPERTY_SET first, second, reordered;
    EXPECT_TRUE(first.SetFromText(PRIMITIVE_TEXT("ShareA = 1\nShareB = 2\n")));
    // Blanks, a carriage return, an empty line and missing spaces around \"=\" make no difference
    // to the content.
    EXPECT_TRUE(second.SetFromText(PRIMITIVE_TEXT("  ShareA = 1  \r\n\nShareB=2")));
    EXPECT_TRUE(reordered.SetFromText(PRIMITIVE_TEXT("ShareB = 2\nShareA = 1\n")));
    EXPECT_EQ(first.GetIndex(), second.GetIndex());
    // Order is part of the content: the same two properties the other way round form another set.
    EXPECT_NE(first.GetIndex(), reordered.GetIndex());
    EXPECT_NE(first.GetIndex(), 0);
}

TEST(PrimitivePropertySet, ChangesDoNotLeakIntoSharersOrTheEmptySet)
{
    PRIMITIVE_PROPERTY added;
    added.SetName(Name("CowAdded"));
    added.SetInteger(5);

    PRIMITIVE_PROPERTY_SET empty;
    // The default handle shares entry 0 with all other empty sets, so adding has to move this
    // handle to another entry and leave entry 0 empty.
    empty.AddProperty(added);
    EXPECT_NE(empty.GetIndex(), 0);
    EXPECT_EQ(empty.GetInteger(Name("CowAdded")), 5);
    EXPECT_EQ(SetTable().GetTableAtIndex(0).GetPropertyCount(), 0);

    PRIMITIVE_PROPERTY_SET first, second;
    first.SetFromText(PRIMITIVE_TEXT("CowBase = 1"));
    second.SetFromText(PRIMITIVE_TEXT("CowBase = 1"));
    // The point of the test depends on both handles sharing one entry before the change.
    ASSERT_EQ(first.GetIndex(), second.GetIndex());
    first.AddProperty(added);
    EXPECT_TRUE(first.HasProperty(Name("CowAdded")));
    // Only the changed handle moved on; the other still refers to the entry with CowBase alone.
    EXPECT_FALSE(second.HasProperty(Name("CowAdded")));
    EXPECT_EQ(second.GetPropertyCount(), 1);

    // Changed sets are still shared by content.
    PRIMITIVE_PROPERTY_SET third;
    third.SetFromText(PRIMITIVE_TEXT("CowBase = 1\nCowAdded = 5"));
    // Reading the full content as text arrives at the entry that adding a property led to.
    EXPECT_EQ(third.GetIndex(), first.GetIndex());
}

TEST(PrimitivePropertySet, LookUpWalksBackwardsAndIntoNestedSets)
{
    PRIMITIVE_PROPERTY_SET nested;
    // The named set has to exist before the text below mentions it; an unknown name would create
    // an empty set instead.
    nested.CreateNamedSet(Name("#LookNested"));
    PRIMITIVE_PROPERTY inner;
    inner.SetFromText(PRIMITIVE_TEXT("Depth = 9"));
    nested.AddProperty(inner);

    PRIMITIVE_PROPERTY_SET set;
    ASSERT_TRUE(set.SetFromText(PRIMITIVE_TEXT("Depth = 1\nLevel = 1\nLevel = 2\n#LookNested\nAfter = 3")));
    // The walk starts at the last property, so the later of two equal names wins.
    EXPECT_EQ(set.GetInteger(Name("Level")), 2);
    EXPECT_EQ(set.GetInteger(Name("Depth")), 9) << "the nested set hides what comes before it";
    // The five lines have the positions 0 to 4, and the later Level is at 2.
    EXPECT_EQ(set.GetTable().FindPropertyIndex(Name("Level")), 2);
    EXPECT_EQ(set.GetTable().FindPropertyIndex(Name("Missing")), NO_INDEX);
    // A nested set counts with its own properties and not as an entry: four plain lines and one
    // inner property make five.
    EXPECT_EQ(set.GetTable().GetLeafPropertyCount(), 5);
    PRIMITIVE_PROPERTY_TABLE leaves;
    set.GetTable().CopyLeafProperties(leaves);
    ASSERT_EQ(leaves.GetPropertyCount(), 5);
    // The inner property takes the place of the line \"#LookNested\", which was at position 3.
    EXPECT_STREQ(leaves.GetPropertyAtIndex(3).GetName().GetNameCharacters(), "Depth");
    EXPECT_EQ(leaves.GetPropertyAtIndex(3).GetInteger(), 9);

    // A set that names itself ends the walk instead of recursing for ever.
    PRIMITIVE_PROPERTY_SET loop;
    // Created first, so that the line \"#LookLoop\" refers to this very set.
    loop.CreateNamedSet(Name("#LookLoop"));
    PRIMITIVE_PROPERTY self;
    self.SetFromText(PRIMITIVE_TEXT("#LookLoop"));
    loop.AddProperty(self);
    EXPECT_FALSE(loop.HasProperty(Name("Nowhere")));
    // The only entry is the set itself, which adds no leaf when it is met again.
    EXPECT_EQ(loop.GetTable().GetLeafPropertyCount(), 0);

    // An unknown set name creates the set, empty.
    TEST_DIAGNOSTICS diagnostics;
    PRIMITIVE_PROPERTY unknown;
    unknown.SetFromText(PRIMITIVE_TEXT("#LookUnknown"));
    INT32 index;
    ASSERT_TRUE(SetTable().FindTableIndex(Name("#LookUnknown"), index));
    // The value of a set property is the index of its set, here the one just created.
    EXPECT_EQ(unknown.GetInteger(), index);
    EXPECT_EQ(diagnostics.GetTexts().back(), "property set not found : #LookUnknown");
}

TEST(PrimitivePropertySet, CreateNamedSetEmptiesTheSetForEveryone)
{
    PRIMITIVE_PROPERTY_SET first, second;
    first.CreateNamedSet(Name("#Recreated"));
    PRIMITIVE_PROPERTY property;
    property.SetFromText(PRIMITIVE_TEXT("Kept = 1"));
    first.AddProperty(property);
    // The name already exists, so the second handle gets the same entry, now emptied, and the
    // first handle sees its property disappear.
    second.CreateNamedSet(Name("#Recreated"));
    EXPECT_EQ(first.GetIndex(), second.GetIndex());
    EXPECT_FALSE(first.HasProperty(Name("Kept")));
}

TEST(PrimitivePropertySet, IncludesComparesByNameAndValue)
{
    PRIMITIVE_PROPERTY_SET nested;
    nested.CreateNamedSet(Name("#IncludeNested"));
    PRIMITIVE_PROPERTY inner;
    inner.SetFromText(PRIMITIVE_TEXT("Grip = 2"));
    nested.AddProperty(inner);

    // Includes asks whether each property of the argument is found in the set with an equal value;
    // extra properties on the left do not matter.
    PRIMITIVE_PROPERTY_SET whole, part, other, via_set;
    whole.SetFromText(PRIMITIVE_TEXT("Grip = 2\nStance = \"left\"\nPower = 0.5"));
    part.SetFromText(PRIMITIVE_TEXT("Stance = \"left\""));
    other.SetFromText(PRIMITIVE_TEXT("Stance = \"right\""));
    via_set.SetFromText(PRIMITIVE_TEXT("#IncludeNested"));
    EXPECT_TRUE(whole.Includes(part));
    EXPECT_FALSE(whole.Includes(other));
    // part has neither Grip nor Power, so inclusion does not hold the other way round.
    EXPECT_FALSE(part.Includes(whole));
    // whole has no entry named \"#IncludeNested\", so this succeeds only because the nested set is
    // opened and its Grip = 2 is compared.
    EXPECT_TRUE(whole.Includes(via_set));
    // An empty set asks for nothing and is therefore included.
    EXPECT_TRUE(whole.Includes(PRIMITIVE_PROPERTY_SET()));
}

TEST(PrimitivePropertySet, TextFormsReadBack)
{
    PRIMITIVE_PROPERTY_SET set;
    set.CreateNamedSet(Name("#TextForm"));
    PRIMITIVE_PROPERTY_TABLE read;
    ASSERT_TRUE(read.SetFromText(
        PRIMITIVE_TEXT("On\nCount = 3\nSpeed = 2.5\nTitle = \"a^^b\"\n#TextFormOther"), false));
    // Adds the properties one by one to keep the set's name, which the text of the table does not
    // carry.
    for (INT32 index = 0; index < read.GetPropertyCount(); ++index)
        set.AddProperty(read.GetPropertyAtIndex(index));

    PRIMITIVE_TEXT text;
    set.GetTable().ToText(text, PRIMITIVE_TEXT("  "));
    // Printing normalises: the bare On gets its value, 2.5 gets six decimals, and the single ^
    // held in the text is written as ^^ again. The given indentation goes before each line.
    EXPECT_STREQ(text.GetCharacters(), "  On = true\n  Count = 3\n  Speed = 2.500000\n  Title = \"a^^b\"\n"
                                       "  #TextFormOther\n");
    PRIMITIVE_PROPERTY_TABLE again;
    ASSERT_TRUE(again.SetFromText(text, false));
    // The printed text differs from the source lines, yet reads back to equal properties.
    EXPECT_TRUE(again.IsEqual(read));

    PRIMITIVE_TEXT all;
    SetTable().ToText(all);
    // The output lists other sets of the global table too, so the test searches for the start of
    // this one instead of comparing everything.
    EXPECT_NE(std::string(all.GetCharacters()).find("\nset #TextForm\n    On = true\n    Count = 3\n"),
              std::string::npos);

    // Only marked lines, with the mark removed; a bad value stops the reading.
    PRIMITIVE_PROPERTY_TABLE marked;
    // Skipped has no mark and is passed over, Taken is added, and Bad fails, so the call returns
    // false before reaching Late and one property remains.
    EXPECT_FALSE(marked.SetFromText(PRIMITIVE_TEXT("Skipped = 1\n~Taken = 2\n~Bad = x y\n~Late = 3"), true));
    ASSERT_EQ(marked.GetPropertyCount(), 1);
    EXPECT_STREQ(marked.GetPropertyAtIndex(0).GetName().GetNameCharacters(), "Taken");
}

TEST(PrimitivePropertySet, MetaTextFormCarriesTheNameOnly)
{
    META_TYPE *type = PRIMITIVE_PROPERTY_SET::GetStaticMetaType();
    PRIMITIVE_PROPERTY_SET named;
    named.CreateNamedSet(Name("#MetaText"));
    META_TEXT text;
    // One function converts both ways: with this flag it writes the text from the object, with 0
    // it fills the object from the text.
    type->ToText(&named, text, META_TEXT_CONVERSION_ToText);
    EXPECT_STREQ(text.GetCharacters(), "#MetaText");
    PRIMITIVE_PROPERTY_SET read;
    type->ToText(&read, text, 0);
    EXPECT_EQ(read.GetIndex(), named.GetIndex());

    PRIMITIVE_PROPERTY_SET unnamed;
    unnamed.SetFromText(PRIMITIVE_TEXT("MetaTextValue = 1"));
    type->ToText(&unnamed, text, META_TEXT_CONVERSION_ToText);
    // An unnamed set has no name to write, so read, which referred to \"#MetaText\" until now,
    // falls back to the empty set.
    type->ToText(&read, text, 0);
    EXPECT_EQ(read.GetIndex(), 0);

    PRIMITIVE_PROPERTY property;
    property.SetFromText(PRIMITIVE_TEXT("Weight = 81"));
    // Unlike a set, a property writes its whole line, value included.
    PRIMITIVE_PROPERTY::GetStaticMetaType()->ToText(&property, text, META_TEXT_CONVERSION_ToText);
    EXPECT_STREQ(text.GetCharacters(), "Weight = 81");
}

TEST(PrimitivePropertySet, AppliesToReflectedObjects)
{
    PRIMITIVE_PROPERTY_SET nested;
    // Has to exist with its Label before the set's text refers to it.
    nested.CreateNamedSet(Name("#ApplyNested"));
    PRIMITIVE_PROPERTY inner;
    inner.SetFromText(PRIMITIVE_TEXT("Label = \"judoka\""));
    nested.AddProperty(inner);

    PRIMITIVE_PROPERTY_SET set;
    ASSERT_TRUE(
        set.SetFromText(PRIMITIVE_TEXT("Count = 4\nSpeed = 1.25\nVisible\nUnknown = 3\n#ApplyNested")));
    TEST_PROPERTY_TARGET target;
    // Unknown matches no attribute and is passed over without stopping the walk, since the nested
    // set after it still delivers the Label.
    set.ApplyToObject(&target, TEST_PROPERTY_TARGET::GetStaticMetaType());
    EXPECT_EQ(target.Count, 4);
    EXPECT_EQ(target.Speed, 1.25f);
    EXPECT_TRUE(target.Visible);
    EXPECT_STREQ(target.Label.GetCharacters(), "judoka");
}

TEST(PrimitivePropertyType, TableStartsWithTheBuiltInTypes)
{
    PRIMITIVE_PROPERTY_TYPE_TABLE &table = *PRIMITIVE_PROPERTY_TYPE_TABLE::GetInstance();
    // The order is a contract: the position in this list is the type index properties store.
    const char *const names[] = {"BOOL", "INT", "REAL", "TEXT", "SET", "REF", "LINK"};
    for (INT32 index = 0; index < 7; ++index)
        EXPECT_STREQ(table.GetTypeAtIndex(index)->Name.GetNameCharacters(), names[index]);
    const INT32 count = table.GetTypeCount();
    // An existing name returns its index, 1 for INT, and adds nothing, which the count confirms.
    EXPECT_EQ(table.FindOrAddTypeByName(Name("INT")), 1);
    EXPECT_EQ(table.GetTypeCount(), count);

    // An enumeration: the value text is the enumerator's.
    PRIMITIVE_PROPERTY_TABLE *enumerators = new PRIMITIVE_PROPERTY_TABLE;
    enumerators->SetFromText(PRIMITIVE_TEXT("Left = \"left\"\nRight = \"right\""), false);
    PRIMITIVE_PROPERTY_TYPE side(Name("TEST_SIDE"));
    side.ItIsEnumeration = true;
    side.PropertyTable = enumerators;
    const INT32 side_index = table.FindOrAddType(side);
    // The seven built-in types take 0 to 6, so a registered type starts at 7 or later.
    EXPECT_GE(side_index, 7);
    PRIMITIVE_PROPERTY_TYPE other_side(Name("TEST_SIDE"));
    // The name alone decides: other_side is no enumeration and has no enumerators, yet it gets the
    // existing index, and the entry stays as first registered.
    EXPECT_EQ(table.FindOrAddType(other_side), side_index);
    EXPECT_TRUE(table.GetTypeAtIndex(side_index)->ItIsEnumeration);

    PRIMITIVE_PROPERTY property;
    property.SetTypeByName(Name("TEST_SIDE"));
    // The word is the position of the enumerator, so 1 selects Right, and its value is printed
    // with the quotes of a text.
    property.SetValueWord(1);
    EXPECT_EQ(property.GetTypeIndex(), side_index);
    PRIMITIVE_TEXT text;
    property.GetValueText(text);
    EXPECT_STREQ(text.GetCharacters(), "\"right\"");
}

TEST(PrimitivePropertyDefinition, EqualDefinitionsShareAnIndex)
{
    PRIMITIVE_PROPERTY_DEFINITION_TABLE &table = *PRIMITIVE_PROPERTY_DEFINITION_TABLE::GetInstance();
    const INT32 index = table.FindOrAddDefinition(PRIMITIVE_PROPERTY_DEFINITION(-3, 12));
    EXPECT_EQ(table.FindOrAddDefinition(PRIMITIVE_PROPERTY_DEFINITION(-3, 12)), index);
    // Both limits count in the comparison, so a different maximum makes a new entry.
    EXPECT_NE(table.FindOrAddDefinition(PRIMITIVE_PROPERTY_DEFINITION(-3, 13)), index);

    PRIMITIVE_PROPERTY property;
    property.SetDefinition(PRIMITIVE_PROPERTY_DEFINITION(-3, 12));
    // The property stores the index into the table, and GetDefinition looks the definition up
    // through it.
    EXPECT_EQ(property.GetDefinitionIndex(), index);
    ASSERT_NE(property.GetDefinition(), nullptr);
    EXPECT_EQ(property.GetDefinition()->MaximumValue.GetInteger(), 12);
}

TEST(PrimitivePropertyHash, KeysMayRepeatAndLinesRead)
{
    PRIMITIVE_PROPERTY_HASH hash;
    // The comment, the empty line and the line without a name are passed over, which leaves Spawn,
    // Hidden and the second Spawn.
    hash.SetFromText(PRIMITIVE_TEXT("- a comment\nSpawn = 3\n\n = 4\nHidden\nSpawn = \"late\"\n"));
    EXPECT_EQ(hash.GetItemCount(), 3);
    PRIMITIVE_PROPERTY_HASH::NODE_REF node;
    ASSERT_TRUE(hash.FindNode(PRIMITIVE_TEXT("Spawn"), node));
    EXPECT_STREQ(node->Value.GetText(), "late") << "the later entry comes first in its bucket";
    ASSERT_TRUE(hash.FindNode(PRIMITIVE_TEXT("Hidden"), node));
    EXPECT_TRUE(node->Value.GetBoolean());

    PRIMITIVE_PROPERTY_HASH copy;
    copy.CopyFrom(hash);
    PRIMITIVE_TEXT text, copy_text;
    // AttributesToText puts the \"~\" mark in front of each line, the one SetFromText looks for
    // when it takes marked lines only; ToText writes lines without it.
    hash.AttributesToText(text);
    copy.ToText(copy_text);
    EXPECT_EQ(copy.GetItemCount(), 3);
    EXPECT_NE(std::string(text.GetCharacters()).find("~Hidden = true\n"), std::string::npos);
    // A look-up finds only the later Spawn, so the text is searched to show that the earlier one
    // was copied as well.
    EXPECT_NE(std::string(copy_text.GetCharacters()).find("Spawn = 3\n"), std::string::npos);
}

TEST(PrimitivePropertyModules, TablesStartAndStopInOrder)
{
    // The positions read below mean something only once the modules have been sorted.
    ASSERT_TRUE(SortModules());
    INT32 set_position = NO_INDEX, type_position = NO_INDEX, definition_position = NO_INDEX;
    for (INT32 index = 0; index < GetModuleCount(); ++index)
    {
        const MODULE_ENTRY &entry = GetModuleEntry(index);
        if (std::strcmp(entry.Name, "PRIMITIVE_PROPERTY_SET_TABLE") == 0)
            set_position = index;
        else if (std::strcmp(entry.Name, "PRIMITIVE_PROPERTY_TYPE_TABLE") == 0)
            type_position = index;
        else if (std::strcmp(entry.Name, "PRIMITIVE_PROPERTY_DEFINITION_TABLE") == 0)
            definition_position = index;
        else
            continue;
        EXPECT_NE(entry.InitFunction, nullptr) << entry.Name;
        EXPECT_NE(entry.ShutdownFunction, nullptr) << entry.Name;
        EXPECT_STREQ(entry.LibraryName, "QOR_KERNEL");
    }
    ASSERT_NE(set_position, NO_INDEX);
    ASSERT_NE(type_position, NO_INDEX);
    ASSERT_NE(definition_position, NO_INDEX);
    // Properties inside the sets refer to types and definitions by index, so both of those tables
    // come before the set table in the module order.
    EXPECT_GT(set_position, type_position);
    EXPECT_GT(set_position, definition_position);
}
