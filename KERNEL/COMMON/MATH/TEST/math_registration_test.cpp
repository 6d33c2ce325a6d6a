#include "KERNEL/COMMON/MATH/CURVE/math_sampled_curve_of_.h"
#include "KERNEL/COMMON/MATH/TEST/math_test_stream.h"
#include "KERNEL/COMMON/MATH/math_angulation.h"
#include "KERNEL/COMMON/MATH/math_compressed_vector_3_array_ref.h"
#include "KERNEL/COMMON/MATH/math_euler.h"
#include "KERNEL/COMMON/MATH/math_matrix_3x3.h"
#include "KERNEL/COMMON/MATH/math_matrix_4x4.h"
#include "KERNEL/COMMON/MATH/math_matrix_4x4_array.h"
#include "KERNEL/COMMON/MATH/math_point_array.h"
#include "KERNEL/COMMON/MATH/math_pose.h"
#include "KERNEL/COMMON/MATH/math_pose_array.h"
#include "KERNEL/COMMON/MATH/math_randomizer.h"
#include "KERNEL/COMMON/MATH/math_range_converter.h"
#include "KERNEL/COMMON/MATH/math_range_of_.h"
#include "KERNEL/COMMON/MATH/math_rotor.h"
#include "KERNEL/COMMON/MATH/math_vector_2_array.h"
#include "KERNEL/COMMON/MATH/math_vector_3_array.h"
#include "KERNEL/COMMON/MATH/math_vector_4_array.h"
#include "KERNEL/COMMON/MATH/math_vector_6.h"
#include "KERNEL/COMMON/META/OBJECT/meta_lua_binding.h"
#include "KERNEL/COMMON/META/module_table.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace
{
// The registration of a type as a line: byte count, flags, ancestors, items and attributes.
std::string Describe(const META_TYPE &type)
{
    std::string line = std::to_string(type.GetByteCount());
    if (type.IsPlaceholder())
        line += " placeholder";
    if ((type.GetFlags() & META_TYPE_FLAG_Object) != 0)
        line += " object";
    if (type.ItIsSimple())
        line += " simple";
    if (type.ItIsReference())
        line += " reference";
    for (INT32 index = 0; index < type.GetAncestorCount(); ++index)
        line += std::string(" : ") + type.GetAncestor(index)->GetType()->GetName().GetCharacters();
    if (type.GetItemType() != nullptr)
        line += std::string(" items ") + type.GetItemType()->GetName().GetCharacters();
    for (INT32 index = 0; index < type.GetAttributeCount(); ++index)
    {
        const META_ATTRIBUTE &attribute = *type.GetAttribute(index);
        line += std::string(" ") + attribute.GetName().GetCharacters() + ":" +
                attribute.GetType()->GetName().GetCharacters() + "@" + std::to_string(attribute.GetOffset());
        if (attribute.GetFlags() != META_ATTRIBUTE_PersistentField)
            line += "/" + std::to_string(attribute.GetFlags());
    }
    return line;
}

const MODULE_ENTRY *FindModuleEntry(const char *name)
{
    for (INT32 index = 0; index < GetModuleCount(); ++index)
    {
        if (std::strcmp(GetModuleEntry(index).Name, name) == 0 &&
            GetModuleEntry(index).InitFunction != nullptr)
            return &GetModuleEntry(index);
    }
    return nullptr;
}

// Writes the value through its type on a stream with header, then reads it back into a new
// instance of the type; returns the instance (to free with the type's Delete).
void *RoundTrip(META_TYPE &type, void *value, MATH_TEST_STREAM &stream)
{
    stream.OpenMetaOutput(false);
    type.Serialize(value, stream);
    stream.Close();
    void *read = type.New();
    stream.OpenMetaInput();
    type.Serialize(read, stream);
    stream.Close();
    return read;
}
// Runs BUILD_MATH and exits with 0 when the math types entered the table in the building
// order and the vectors' Lua class is in the binding list.
[[noreturn]] void BuildMathAndCheckOrder()
{
    FindModuleEntry("BUILD_MATH")->RunInitFunction();
    const char *const expected[] = {"MATH_POSE",
                                    "MATH_VECTOR_3",
                                    "MATH_ROTATION",
                                    "MATH_RANGE_CONVERTER",
                                    "MATH_CURVE_OF_<REAL32>",
                                    "MATH_SAMPLED_CURVE_OF_<REAL32>",
                                    "MATH_CURVE_OF_<MATH_ROTATION>",
                                    "MATH_SAMPLED_CURVE_OF_<MATH_ROTATION>",
                                    "MATH_CURVE_OF_<MATH_VECTOR_3>",
                                    "MATH_SAMPLED_CURVE_OF_<MATH_VECTOR_3>",
                                    "MATH_ANGULATION",
                                    "MATH_EULER",
                                    "MATH_MATRIX_3X3",
                                    "MATH_ROTOR",
                                    "MATH_COMPRESSED_VECTOR_3",
                                    "MATH_MATRIX_4X4",
                                    "MATH_VECTOR_2",
                                    "MATH_VECTOR_4",
                                    "MATH_VECTOR_6",
                                    "MATH_COMPRESSED_VECTOR_3_ARRAY",
                                    "MATH_COMPRESSED_VECTOR_3_ARRAY_REF",
                                    "MATH_POINT_ARRAY",
                                    "MATH_VECTOR_2_ARRAY",
                                    "MATH_VECTOR_4_ARRAY"};
    std::map<INT32, std::string> built;
    META_TYPE_TABLE &table = META_TYPE_TABLE::GetInstance();
    PRIMITIVE_HASH_ITERATOR iterator;
    for (table.StartIteration(iterator); !iterator.IsEmpty(); table.AdvanceIterator(iterator))
    {
        const META_TYPE &type = *META_TYPE_TABLE::GetIteratorType(iterator);
        if (std::strncmp(type.GetName().GetCharacters(), "MATH_", 5) == 0)
            built[type.GetIndex()] = type.GetName().GetCharacters();
    }
    std::vector<std::string> order;
    for (const auto &[index, name] : built)
        order.push_back(name);
    const bool it_is_in_order = order == std::vector<std::string>(std::begin(expected), std::end(expected));
    for (const std::string &name : order)
        std::fprintf(stderr, "%s\n", name.c_str());
    // The Lua class of the vectors is in the binding list.
    bool it_has_binding = false;
    for (INT32 index = 0; index < GetLuaBindingCount(); ++index)
        it_has_binding |= &GetLuaBinding(index) == &MATH_VECTOR_3::GetLuaBinding();
    std::exit(it_is_in_order && it_has_binding ? 0 : 1);
}
} // namespace

TEST(MathRegistration, BuildMathBuildsItsTypesInOrder)
{
    const MODULE_ENTRY *entry = FindModuleEntry("BUILD_MATH");
    ASSERT_NE(entry, nullptr);
    EXPECT_STREQ(entry->DependencyList, "MEMORY META");
    EXPECT_STREQ(entry->LibraryName, "QOR_KERNEL");

    // In a fresh process, where nothing has built a math type yet, the table indices show the
    // order of building: a type's attribute types follow it, a curve's base precedes it.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(BuildMathAndCheckOrder(), ::testing::ExitedWithCode(0), "");
}

TEST(MathRegistration, EveryTypeIsRegisteredOnceWithItsLayout)
{
    FindModuleEntry("BUILD_MATH")->RunInitFunction();
    typedef MATH_SAMPLED_CURVE_OF_<MATH_ROTATION> ROTATION_CURVE;
    const std::string vector_3 = " X:REAL32@0 Y:REAL32@4 Z:REAL32@8";
    const std::string array = " object : META_COLLECTION items ";
    struct CASE
    {
        META_TYPE *Type;
        const char *Name;
        std::string Description;
    };
    const CASE case_array[] = {
        {MATH_VECTOR_2::GetStaticMetaType(), "MATH_VECTOR_2", "8 simple X:REAL32@0 Y:REAL32@4"},
        {MATH_VECTOR_3::GetStaticMetaType(), "MATH_VECTOR_3", "12 simple" + vector_3},
        {MATH_VECTOR_4::GetStaticMetaType(), "MATH_VECTOR_4", "16 simple" + vector_3 + " W:REAL32@12"},
        {MATH_VECTOR_6::GetStaticMetaType(), "MATH_VECTOR_6",
         "24 simple A:REAL32@0 B:REAL32@4 C:REAL32@8 D:REAL32@12 E:REAL32@16 F:REAL32@20"},
        {MATH_COMPRESSED_VECTOR_3::GetStaticMetaType(), "MATH_COMPRESSED_VECTOR_3",
         "6 simple X:INT16@0 Y:INT16@2 Z:INT16@4"},
        {MATH_ROTATION::GetStaticMetaType(), "MATH_ROTATION", "16 simple" + vector_3 + " W:REAL32@12"},
        {MATH_EULER::GetStaticMetaType(), "MATH_EULER", "12 simple" + vector_3},
        {MATH_ROTOR::GetStaticMetaType(), "MATH_ROTOR", "12 simple" + vector_3},
        {MATH_ANGULATION::GetStaticMetaType(), "MATH_ANGULATION",
         "12 simple Pitch:REAL32@0 Yaw:REAL32@4 Roll:REAL32@8"},
        {MATH_MATRIX_3X3::GetStaticMetaType(), "MATH_MATRIX_3X3",
         "36 simple Xx:REAL32@0 Xy:REAL32@4 Xz:REAL32@8 Yx:REAL32@12 Yy:REAL32@16 Yz:REAL32@20 Zx:REAL32@24 "
         "Zy:REAL32@28 Zz:REAL32@32"},
        {MATH_POSE::GetStaticMetaType(), "MATH_POSE",
         "28 simple Position:MATH_VECTOR_3@0 Orientation:MATH_ROTATION@12"},
        {MATH_RANGE_CONVERTER::GetStaticMetaType(), "MATH_RANGE_CONVERTER",
         "16 MinimumInputValue:REAL32@0 MaximumInputValue:REAL32@4 MinimumOutputValue:REAL32@8 "
         "MaximumOutputValue:REAL32@12"},
        {GetStaticMetaTypeOf<MATH_RANGE_OF_<REAL32>>(), "MATH_RANGE_OF_<REAL32>",
         std::to_string(sizeof(MATH_RANGE_OF_<REAL32>)) +
             " ItIsEmpty:bool@8 Minimum:REAL32@12 Maximum:REAL32@16"},
        {GetStaticMetaTypeOf<MATH_RANGE_OF_<MATH_VECTOR_2>>(), "MATH_RANGE_OF_<MATH_VECTOR_2>",
         std::to_string(sizeof(MATH_RANGE_OF_<MATH_VECTOR_2>)) +
             " ItIsEmpty:bool@8 Minimum:MATH_VECTOR_2@12 Maximum:MATH_VECTOR_2@20"},
        {MATH_POINT_ARRAY::GetStaticMetaType(), "MATH_POINT_ARRAY",
         std::to_string(sizeof(MATH_POINT_ARRAY)) + array + "MATH_VECTOR_3"},
        {MATH_VECTOR_2_ARRAY::GetStaticMetaType(), "MATH_VECTOR_2_ARRAY",
         std::to_string(sizeof(MATH_VECTOR_2_ARRAY)) + array + "MATH_VECTOR_2"},
        {MATH_VECTOR_4_ARRAY::GetStaticMetaType(), "MATH_VECTOR_4_ARRAY",
         std::to_string(sizeof(MATH_VECTOR_4_ARRAY)) + array + "MATH_VECTOR_4"},
        {MATH_COMPRESSED_VECTOR_3_ARRAY::GetStaticMetaType(), "MATH_COMPRESSED_VECTOR_3_ARRAY",
         std::to_string(sizeof(MATH_COMPRESSED_VECTOR_3_ARRAY)) + array + "MATH_COMPRESSED_VECTOR_3"},
        {MATH_COMPRESSED_VECTOR_3_ARRAY_REF::GetStaticMetaType(), "MATH_COMPRESSED_VECTOR_3_ARRAY_REF",
         std::to_string(sizeof(MATH_COMPRESSED_VECTOR_3_ARRAY_REF)) + " reference"},
        {MATH_VECTOR_3_ARRAY::GetStaticMetaType(), "MATH_VECTOR_3_ARRAY",
         std::to_string(sizeof(MATH_VECTOR_3_ARRAY)) + " placeholder"},
        {MATH_MATRIX_4X4_ARRAY::GetStaticMetaType(), "MATH_MATRIX_4X4_ARRAY",
         std::to_string(sizeof(MATH_MATRIX_4X4_ARRAY)) + " placeholder"},
        {MATH_POSE_ARRAY::GetStaticMetaType(), "MATH_POSE_ARRAY",
         std::to_string(sizeof(MATH_POSE_ARRAY)) + " placeholder"},
        {MATH_RANDOMIZER::GetStaticMetaType(), "MATH_RANDOMIZER",
         std::to_string(sizeof(MATH_RANDOMIZER)) + " placeholder"},
        {MATH_CURVE_OF_<REAL32>::GetStaticMetaType(), "MATH_CURVE_OF_<REAL32>",
         std::to_string(sizeof(MATH_CURVE_OF_<REAL32>)) + " object : META_OBJECT"},
        {MATH_SAMPLED_CURVE_OF_<MATH_ROTATION>::GetStaticMetaType(), "MATH_SAMPLED_CURVE_OF_<MATH_ROTATION>",
         std::to_string(sizeof(MATH_SAMPLED_CURVE_OF_<MATH_ROTATION>)) +
             " object : MATH_CURVE_OF_<MATH_ROTATION> SampleTable:PRIMITIVE_ARRAY_OF_<MATH_ROTATION>@16 "
             "SampleDuration:PRIMITIVE_TIME@" +
             std::to_string(META_FIELD_OFFSET(ROTATION_CURVE, SampleDuration)) + " ItIsCompressed:bool@" +
             std::to_string(META_FIELD_OFFSET(ROTATION_CURVE, ItIsCompressed)) +
             " CompressedSampleTable:PRIMITIVE_UINT8_ARRAY@" +
             std::to_string(META_FIELD_OFFSET(ROTATION_CURVE, CompressedSampleTable))},
    };
    for (const CASE &test_case : case_array)
    {
        ASSERT_NE(test_case.Type, nullptr) << test_case.Name;
        EXPECT_STREQ(test_case.Type->GetName().GetCharacters(), test_case.Name);
        EXPECT_EQ(Describe(*test_case.Type), test_case.Description) << test_case.Name;
        // The table holds the type under its name, and a second request answers the same type.
        EXPECT_EQ(META_TYPE_TABLE::GetInstance().GetType(META_TEXT(test_case.Name)), test_case.Type)
            << test_case.Name;
    }
    EXPECT_EQ(MATH_VECTOR_3::GetStaticMetaType(), case_array[1].Type);
    EXPECT_EQ(GetStaticMetaTypeOf<MATH_RANGE_OF_<REAL32>>(), case_array[12].Type);
    EXPECT_EQ(MATH_SAMPLED_CURVE_OF_<MATH_ROTATION>().GetMetaType(), case_array[24].Type);
    EXPECT_EQ(MATH_RANDOMIZER().GetMetaType(), MATH_RANDOMIZER::GetStaticMetaType());
}
