/*
 * Checks that the math types are registered with the meta system under the right name, size and
 * attribute offsets, and that values written through a type come back through it. The tests reach
 * a type by GetStaticMetaType or GetStaticMetaTypeOf, then create, describe, stream and delete
 * instances through that type without naming the C++ class. The type table and the pending error
 * are shared by the whole process, so tests clear the errors they provoke. Expected layouts and
 * stream bytes are written out literally, so a changed member or stream format shows up here.
 */
#include "KERNEL/COMMON/MATH/CURVE/math_sampled_curve_of_.h"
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
#include "KERNEL/COMMON/META/TEST/meta_test_fresh_types.h"
#include "KERNEL/COMMON/META/TEST/meta_test_registration.h"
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
// Writes the value through its type on a stream with header, then reads it back into a new
// instance of the type, which is returned (to free with the type's Delete).
void *RoundTrip(META_TYPE &type, void *value, TEST_MEMORY_STREAM &stream)
{
    // The new instance starts with its type's default values, so fields that the stream fails to
    // fill keep those and show up in the comparison.
    void *read = type.New();
    WriteAndRead(type, value, read, stream);
    return read;
}
} // namespace

// The module entry is looked up by name, as its dependencies would be, and its init function is
// run on a table holding no math types. The list is therefore both the set of types the module
// builds and their order.
TEST(MathRegistration, BuildMathBuildsItsTypesInOrder)
{
    const MODULE_ENTRY *entry = FindModuleEntry("BUILD_MATH");
    ASSERT_NE(entry, nullptr);
    EXPECT_STREQ(entry->DependencyList, "MEMORY META");
    EXPECT_STREQ(entry->LibraryName, "QOR_KERNEL");

    // Where no math type is built yet, the table indices show the order of building: a type's
    // attribute types follow it, a curve's base precedes it.
    META_TEST_FRESH_TYPES fresh_types("MATH_");
    entry->RunInitFunction();
    // MATH_POSE comes first and draws in MATH_VECTOR_3 and MATH_ROTATION as its attributes. The
    // ranges, the randomizer and the arrays of MATH_VECTOR_3, MATH_MATRIX_4X4 and MATH_POSE are
    // absent, as the init function does not build them; they are registered when their type is
    // asked for.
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
    EXPECT_EQ(GetRegisteredTypeNames("MATH_"),
              std::vector<std::string>(std::begin(expected), std::end(expected)));
    // The Lua class of the vectors is in the binding list.
    bool it_has_binding = false;
    // The binding is compared by address, so an equal copy elsewhere in the list would not count.
    for (INT32 index = 0; index < GetLuaBindingCount(); ++index)
        it_has_binding |= &GetLuaBinding(index) == &MATH_VECTOR_3::GetLuaBinding();
    EXPECT_TRUE(it_has_binding);
}

// Each case compares one text that holds the size in bytes, the kind of type and the attributes as
// name:type@offset. Changing the order or type of a member changes the text even where the size
// stays the same.
TEST(MathRegistration, EveryTypeIsRegisteredOnceWithItsLayout)
{
    // Running the build again after another test must not register a type twice; the table lookup
    // in the loop relies on that.
    FindModuleEntry("BUILD_MATH")->RunInitFunction();
    // Three REAL32 at 0, 4 and 8 are shared by several types; those with a fourth value append W
    // at 12.
    const std::string vector_3 = " X:REAL32@0 Y:REAL32@4 Z:REAL32@8";
    const std::string array = " object : META_COLLECTION items ";
    struct CASE
    {
        META_TYPE *Type;
        const char *Name;
        std::string Description;
    };
    // Offsets follow from C++ layout on a 64-bit platform. MATH_RANGE_OF_<REAL32> starts with an
    // 8-byte virtual-table pointer, so its flag lies at 8, the bounds at 12 and 16, and the end at
    // 20 is padded to 24. With MATH_VECTOR_2 bounds at 12 and 20 the end at 28 is padded to 32.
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
         "24 ItIsEmpty:bool@8 Minimum:REAL32@12 Maximum:REAL32@16"},
        {GetStaticMetaTypeOf<MATH_RANGE_OF_<MATH_VECTOR_2>>(), "MATH_RANGE_OF_<MATH_VECTOR_2>",
         "32 ItIsEmpty:bool@8 Minimum:MATH_VECTOR_2@12 Maximum:MATH_VECTOR_2@20"},
        {MATH_POINT_ARRAY::GetStaticMetaType(), "MATH_POINT_ARRAY", "24" + array + "MATH_VECTOR_3"},
        {MATH_VECTOR_2_ARRAY::GetStaticMetaType(), "MATH_VECTOR_2_ARRAY", "24" + array + "MATH_VECTOR_2"},
        {MATH_VECTOR_4_ARRAY::GetStaticMetaType(), "MATH_VECTOR_4_ARRAY", "24" + array + "MATH_VECTOR_4"},
        {MATH_COMPRESSED_VECTOR_3_ARRAY::GetStaticMetaType(), "MATH_COMPRESSED_VECTOR_3_ARRAY",
         "24" + array + "MATH_COMPRESSED_VECTOR_3"},
        {MATH_COMPRESSED_VECTOR_3_ARRAY_REF::GetStaticMetaType(), "MATH_COMPRESSED_VECTOR_3_ARRAY_REF",
         "8 reference"},
        {MATH_VECTOR_3_ARRAY::GetStaticMetaType(), "MATH_VECTOR_3_ARRAY", "24 placeholder"},
        {MATH_MATRIX_4X4_ARRAY::GetStaticMetaType(), "MATH_MATRIX_4X4_ARRAY", "24 placeholder"},
        {MATH_POSE_ARRAY::GetStaticMetaType(), "MATH_POSE_ARRAY", "24 placeholder"},
        {MATH_RANDOMIZER::GetStaticMetaType(), "MATH_RANDOMIZER", "2528 placeholder"},
        {MATH_CURVE_OF_<REAL32>::GetStaticMetaType(), "MATH_CURVE_OF_<REAL32>", "16 object : META_OBJECT"},
        {MATH_SAMPLED_CURVE_OF_<MATH_ROTATION>::GetStaticMetaType(), "MATH_SAMPLED_CURVE_OF_<MATH_ROTATION>",
         "80 object : MATH_CURVE_OF_<MATH_ROTATION> SampleTable:PRIMITIVE_ARRAY_OF_<MATH_ROTATION>@16 "
         "SampleDuration:PRIMITIVE_TIME@48 ItIsCompressed:bool@52 "
         "CompressedSampleTable:PRIMITIVE_UINT8_ARRAY@56"},
    };
    for (const CASE &test_case : case_array)
    {
        // A null type would crash the calls below, so this check ends the test instead of going
        // on.
        ASSERT_NE(test_case.Type, nullptr) << test_case.Name;
        EXPECT_STREQ(test_case.Type->GetName().GetCharacters(), test_case.Name);
        EXPECT_EQ(DescribeRegistration(*test_case.Type), test_case.Description) << test_case.Name;
        // The table holds the type under its name, and a second request answers the same type.
        EXPECT_EQ(META_TYPE_TABLE::GetInstance().GetType(META_TEXT(test_case.Name)), test_case.Type)
            << test_case.Name;
    }
    // Asking again must return the same pointer as in the table above. The numbers 1, 12 and 24
    // are positions in case_array, so a case inserted before them means renumbering these lines.
    EXPECT_EQ(MATH_VECTOR_3::GetStaticMetaType(), case_array[1].Type);
    EXPECT_EQ(GetStaticMetaTypeOf<MATH_RANGE_OF_<REAL32>>(), case_array[12].Type);
    // Here the type is asked of an instance, which must lead to the same registration as the
    // static call.
    EXPECT_EQ(MATH_SAMPLED_CURVE_OF_<MATH_ROTATION>().GetMetaType(), case_array[24].Type);
    EXPECT_EQ(MATH_RANDOMIZER().GetMetaType(), MATH_RANDOMIZER::GetStaticMetaType());
}

// The values are compared as raw bytes both after reading and inside the stream. This works
// because the types listed hold only numbers, with neither padding nor pointers.
TEST(MathRegistration, ValueTypesRoundTripThroughAStreamWithHeader)
{
    const MATH_MATRIX_3X3 matrix_3x3 = {{{1, 2, 3}, {4, 5, 6}, {7, 8, 9.5f}}};
    MATH_MATRIX_4X4 matrix_4x4;
    // Gives the 16 elements distinct values from -7.25 to 8.75, so swapped rows and columns would
    // be noticed.
    for (INT32 index = 0; index < 16; ++index)
        matrix_4x4.Element[index / 4][index % 4] = REAL32(index) - 7.25f;
    MATH_VECTOR_2 vector_2(1.5f, -2.0f);
    MATH_VECTOR_3 vector_3(-3.0f, 0.125f, 1e30f);
    MATH_VECTOR_4 vector_4(1, 2, 3, 4);
    MATH_VECTOR_6 vector_6 = {1, 2, 3, 4, 5, 6};
    // Both limits of INT16 are used, so a detour through a narrower or unsigned type would alter
    // them.
    MATH_COMPRESSED_VECTOR_3 compressed(-32768, 1, 32767);
    // W is an ordinary value here. The largest float in W would be taken as a marker on reading,
    // and the bytes would no longer match.
    MATH_ROTATION rotation(0.5f, -0.5f, 0.5f, 0.5f);
    MATH_EULER euler(0.1f, 0.2f, 0.3f);
    MATH_ROTOR rotor(-0.1f, 2.0f, 3.0f);
    MATH_ANGULATION angulation = {0.4f, -0.5f, 0.6f};
    MATH_POSE pose(MATH_VECTOR_3(1, 2, 3), MATH_ROTATION(0, 1, 0, 0));
    MATH_RANGE_CONVERTER converter(0, 10, 100, 200);
    struct CASE
    {
        META_TYPE *Type;
        const void *Value;
        INT32 ByteCount;
    };
    const CASE case_array[] = {
        {MATH_VECTOR_2::GetStaticMetaType(), &vector_2, 8},
        {MATH_VECTOR_3::GetStaticMetaType(), &vector_3, 12},
        {MATH_VECTOR_4::GetStaticMetaType(), &vector_4, 16},
        {MATH_VECTOR_6::GetStaticMetaType(), &vector_6, 24},
        {MATH_COMPRESSED_VECTOR_3::GetStaticMetaType(), &compressed, 6},
        {MATH_ROTATION::GetStaticMetaType(), &rotation, 16},
        {MATH_EULER::GetStaticMetaType(), &euler, 12},
        {MATH_ROTOR::GetStaticMetaType(), &rotor, 12},
        {MATH_ANGULATION::GetStaticMetaType(), &angulation, 12},
        {MATH_MATRIX_3X3::GetStaticMetaType(), &matrix_3x3, 36},
        {MATH_MATRIX_4X4::GetStaticMetaType(), &matrix_4x4, 64},
        {MATH_POSE::GetStaticMetaType(), &pose, 28},
        {MATH_RANGE_CONVERTER::GetStaticMetaType(), &converter, 16},
    };
    for (const CASE &test_case : case_array)
    {
        const char *name = test_case.Type->GetName().GetCharacters();
        TEST_MEMORY_STREAM stream;
        // The cast is needed because the meta functions take a plain void pointer for both
        // directions; the value is written to the stream, and the read goes into the new instance.
        void *read = RoundTrip(*test_case.Type, const_cast<void *>(test_case.Value), stream);
        ASSERT_FALSE(IsErrorPending()) << name;
        ASSERT_NE(read, nullptr) << name;
        EXPECT_EQ(std::memcmp(read, test_case.Value, size_t(test_case.ByteCount)), 0) << name;
        // After the header the value lies as its little-endian memory image.
        ASSERT_GE(stream.Bytes.size(), size_t(META_STREAM_HEADER_BYTE_COUNT + test_case.ByteCount)) << name;
        EXPECT_EQ(std::memcmp(stream.Bytes.data() + META_STREAM_HEADER_BYTE_COUNT, test_case.Value,
                              size_t(test_case.ByteCount)),
                  0)
            << name;
        // The instance came from the type's New, so it goes back through the same type's Delete.
        test_case.Type->Delete(read);
    }
}

// New has to run the real default constructor: a rotation of zero bytes would not equal the
// identity.
TEST(MathRegistration, InstancesMadeByTheirTypes)
{
    META_TYPE *rotation_type = MATH_ROTATION::GetStaticMetaType();
    void *rotation = rotation_type->New();
    EXPECT_EQ(*static_cast<MATH_ROTATION *>(rotation), MATH_ROTATION::Identity);
    rotation_type->Delete(rotation);
    META_TYPE *pose_type = MATH_POSE::GetStaticMetaType();
    MATH_POSE *pose = static_cast<MATH_POSE *>(pose_type->New());
    EXPECT_EQ(pose->Position, MATH_VECTOR_3::Zero);
    EXPECT_EQ(pose->Orientation, MATH_ROTATION::Identity);
    pose_type->Delete(pose);

    META_TYPE *real_range_type = GetStaticMetaTypeOf<MATH_RANGE_OF_<REAL32>>();
    MATH_RANGE_OF_<REAL32> *range = static_cast<MATH_RANGE_OF_<REAL32> *>(real_range_type->New());
    EXPECT_TRUE(range->ItIsEmpty);
    EXPECT_EQ(range->Minimum, 0.0f);
    EXPECT_EQ(range->Maximum, 0.0f);
    // Ranges move attribute by attribute: flag and bounds, no virtual-table word.
    *range = MATH_RANGE_OF_<REAL32>(-1.0f, 2.0f);
    TEST_MEMORY_STREAM stream;
    MATH_RANGE_OF_<REAL32> *read =
        static_cast<MATH_RANGE_OF_<REAL32> *>(RoundTrip(*real_range_type, range, stream));
    EXPECT_FALSE(read->ItIsEmpty);
    EXPECT_EQ(read->Minimum, -1.0f);
    EXPECT_EQ(read->Maximum, 2.0f);
    real_range_type->Delete(read);
    real_range_type->Delete(range);
    // One check at the end covers the round trip and the deletions, since an error stays pending
    // until it is taken or cleared.
    EXPECT_FALSE(IsErrorPending());
}

// A W equal to the largest float marks X, Y and Z as Euler angles in radians. One radian about X
// becomes the rotation (sin 0.5, 0, 0, cos 0.5) = (0.4794255, 0, 0, 0.8775826) when it is read.
TEST(MathRegistration, RotationReadWithEulerMarkerBecomesItsRotation)
{
    MATH_ROTATION stored(1.0f, 0.0f, 0.0f, 3.4028235e38f);
    TEST_MEMORY_STREAM stream;
    MATH_ROTATION *read =
        static_cast<MATH_ROTATION *>(RoundTrip(*MATH_ROTATION::GetStaticMetaType(), &stored, stream));
    EXPECT_FLOAT_EQ(read->X, 0.4794255f);
    EXPECT_EQ(read->Y, 0.0f);
    EXPECT_EQ(read->Z, 0.0f);
    EXPECT_FLOAT_EQ(read->W, 0.8775826f);
    // Written as it stands: the marker is read, not written.
    EXPECT_EQ(std::memcmp(stream.Bytes.data() + META_STREAM_HEADER_BYTE_COUNT, &stored, 16), 0);
    MATH_ROTATION::GetStaticMetaType()->Delete(read);

    // A plain rotation curve read through its type loses its marked samples too.
    MATH_SAMPLED_CURVE_OF_<MATH_ROTATION> curve;
    // Sample 0 keeps its default, the identity, and sample 1 holds the marker, so the test shows
    // that plain samples are left alone while marked ones are converted.
    curve.SampleTable.SetItemCount(2);
    curve.SampleTable[1] = stored;
    // The curve is reference counted, so it is held by a counted reference and released with it,
    // not deleted through its type.
    COUNTED_REF_TO_<MATH_SAMPLED_CURVE_OF_<MATH_ROTATION>> read_curve(
        new MATH_SAMPLED_CURVE_OF_<MATH_ROTATION>);
    TEST_MEMORY_STREAM curve_stream;
    WriteAndRead(*curve.GetMetaType(), &curve, read_curve.Get(), curve_stream);
    ASSERT_FALSE(IsErrorPending());
    // The count is asserted first, because the lines below index both samples.
    ASSERT_EQ(read_curve->SampleTable.GetItemCount(), 2);
    EXPECT_EQ(read_curve->SampleTable[0], MATH_ROTATION::Identity);
    EXPECT_FLOAT_EQ(read_curve->SampleTable[1].X, 0.4794255f);
    EXPECT_FLOAT_EQ(read_curve->SampleTable[1].W, 0.8775826f);
    // The duration was never set here, so 0.04 seconds is the default of a new curve.
    EXPECT_FLOAT_EQ(read_curve->SampleDuration.GetSecondCount(), 0.04f);
}

TEST(MathRegistration, ArraysWriteOneLinePerItemAndStreamTheirCount)
{
    MATH_POINT_ARRAY points;
    // AppendItem returns the array, which allows the calls to be chained.
    points.AppendItem({1.0f, 2.0f, 3.0f}).AppendItem({4.0f, 5.0f, 6.0f});
    META_TYPE *type = MATH_POINT_ARRAY::GetStaticMetaType();
    META_TEXT text;
    type->AttributesToText(&points, text, META_TEXT_CONVERSION_ToText);
    const std::string lines = text.GetCharacters();
    // The loop below depends on this final line break. Without it find would return npos, npos + 1
    // wraps round to 0, and the loop would start over without end.
    ASSERT_EQ(lines.back(), '\n');
    size_t line_count = 0;
    // Steps from line start to line start; the 7 characters compared are four spaces, the += sign
    // and a space.
    for (size_t start = 0; start < lines.size(); start = lines.find('\n', start) + 1, ++line_count)
        EXPECT_EQ(lines.compare(start, 7, "    += "), 0) << lines;
    EXPECT_EQ(line_count, 2u) << lines;
    EXPECT_NE(lines.find("4"), std::string::npos);

    // An empty array streams its 4-byte count and nothing else.
    MATH_POINT_ARRAY empty;
    TEST_MEMORY_STREAM stream;
    stream.OpenBinaryOutput();
    // SerializeAttributes is called directly, so no header comes before the count and the bytes
    // can be compared as a whole.
    type->SerializeAttributes(&empty, stream);
    stream.Close();
    EXPECT_EQ(stream.Bytes, std::vector<UINT8>(4, 0));

    // The items of a stream with header come back in order.
    TEST_MEMORY_STREAM header_stream;
    COUNTED_REF_TO_<MATH_POINT_ARRAY> read(new MATH_POINT_ARRAY);
    // WriteAndRead adds the header that the direct call above leaves out, and fills an array that
    // starts empty.
    WriteAndRead(*type, &points, read.Get(), header_stream);
    ASSERT_FALSE(IsErrorPending());
    ASSERT_EQ(read->GetItemCount(), 2);
    EXPECT_EQ((*read)[1], MATH_VECTOR_3(4.0f, 5.0f, 6.0f));

    MATH_COMPRESSED_VECTOR_3_ARRAY compressed_array;
    // The negative component shows the sign surviving as two's complement: -2 becomes FE FF.
    compressed_array.AppendItem({1, -2, 3});
    META_TYPE *compressed_type = MATH_COMPRESSED_VECTOR_3_ARRAY::GetStaticMetaType();
    TEST_MEMORY_STREAM compressed_stream;
    compressed_stream.OpenBinaryOutput();
    compressed_type->SerializeAttributes(&compressed_array, compressed_stream);
    compressed_stream.Close();
    // Four bytes of count, then three little-endian INT16 values, make 10 bytes. There is no
    // padding between the components or after the item.
    EXPECT_EQ(compressed_stream.Bytes, (std::vector<UINT8>{1, 0, 0, 0, 1, 0, 0xFE, 0xFF, 3, 0}));
}

// The reference streams the array it points to, not its address, so reading creates a new array
// with equal items.
TEST(MathRegistration, CompressedVectorArrayReferenceStreamsItsArray)
{
    MATH_COMPRESSED_VECTOR_3_ARRAY_REF reference;
    META_TYPE *type = MATH_COMPRESSED_VECTOR_3_ARRAY_REF::GetStaticMetaType();
    META_TEXT text;
    // A null reference must be convertible to text without being followed, and it reads as 0.
    type->ToText(&reference, text, META_TEXT_CONVERSION_ToText);
    EXPECT_STREQ(text.GetCharacters(), "0");

    reference = new MATH_COMPRESSED_VECTOR_3_ARRAY;
    reference->AppendItem({7, 8, 9});
    TEST_MEMORY_STREAM stream;
    auto *read = static_cast<MATH_COMPRESSED_VECTOR_3_ARRAY_REF *>(RoundTrip(*type, &reference, stream));
    ASSERT_FALSE(IsErrorPending());
    ASSERT_FALSE(read->IsNull());
    // Two different arrays: changing one after the round trip leaves the other as it was.
    EXPECT_NE(read->Get(), reference.Get());
    ASSERT_EQ((*read)->GetItemCount(), 1);
    EXPECT_EQ((**read)[0], MATH_COMPRESSED_VECTOR_3(7, 8, 9));
    // The reference just read is the sole holder of the new array, so the streaming code has kept
    // no count of its own. A higher count would keep the array alive after the reference is
    // deleted.
    EXPECT_EQ((*read)->GetReferenceCount(), 1);
    type->Delete(read);
}

// Replay works in both directions, and the stream's mode decides which: it writes the record to a
// stream opened for output and restores it from one opened for input.
TEST(MathRegistration, RandomGeneratorReplaysThroughAStream)
{
    MATH_RANDOMIZER recorded;
    recorded.SetSeed(77);
    // One draw makes the generator build its block, so the record holds a state in use with 623
    // draws left and 1 as the next index.
    recorded.GetRandomNatural();
    TEST_MEMORY_STREAM stream;
    stream.OpenBinaryOutput();
    recorded.Replay(stream);
    stream.Close();
    // The record is streamed bare, without a header, so the size must match exactly.
    ASSERT_EQ(stream.Bytes.size(), size_t(MATH_RANDOMIZER::REPLAY_RECORD_BYTE_COUNT));
    std::vector<UINT32> expected;
    // These draws come after the recording. 700 is more than the 623 left, so the replay also has
    // to regenerate its block in the same way.
    for (INT32 index = 0; index < 700; ++index)
        expected.push_back(recorded.GetRandomNatural());

    MATH_RANDOMIZER replayed;
    stream.OpenBinaryInput();
    replayed.Replay(stream);
    stream.Close();
    ASSERT_FALSE(IsErrorPending());
    EXPECT_EQ(replayed.GetDrawsLeftCount(), 623);
    EXPECT_EQ(replayed.GetNextIndex(), 1);
    for (INT32 index = 0; index < 700; ++index)
        ASSERT_EQ(replayed.GetRandomNatural(), expected[size_t(index)]) << index;

    // A record cut short is an error and changes nothing.
    MATH_RANDOMIZER untouched;
    // 100 bytes hold the counts and the first state words but not the rest, so a reader that
    // stored values as it went would leave the generator half changed.
    stream.Bytes.resize(100);
    stream.OpenBinaryInput();
    untouched.Replay(stream);
    EXPECT_TRUE(IsErrorPending());
    // The error is expected here and is cleared so that it does not reach a later test.
    ClearPendingError();
    stream.CloseBase();
    EXPECT_FALSE(untouched.IsSeeded());
    // This is the index of a generator that has not been seeded, the value that the randomizer's
    // own tests call NO_INDEX.
    EXPECT_EQ(untouched.GetNextIndex(), INT32(0x80000000));
}
