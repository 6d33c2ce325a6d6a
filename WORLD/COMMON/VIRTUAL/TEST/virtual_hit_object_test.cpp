/*
 * Checks volumes that carry an offset into the world through a bound matrix, and the counted
 * object that keeps a table of them. A volume stores its binding, radius and offset; its world
 * sphere is derived, stays empty until Update or Draw computes it, and isn't taken along by
 * copies. The matrix counts its bindings, and the tests read that count to show that copying,
 * table growth and destruction bind and unbind in balance. The last test sends an object through a
 * memory stream with the two helpers, then feeds the reader shortened and altered bytes.
 */
#include "KERNEL/COMMON/META/STREAM/TEST/meta_test_memory_stream.h"
#include "KERNEL/COMMON/META/TYPE/meta_type.h"
#include "KERNEL/COMMON/SCRIPT/CONFIGURATION/TEST/script_file_test_support.h"
#include "WORLD/COMMON/VIRTUAL/virtual_hit_object_ref.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// A matrix field of the value given by its rows.
MATH_MATRIX_4X4 MakeMatrix(std::initializer_list<REAL32> elements)
{
    MATH_MATRIX_4X4 matrix;
    // The list must hold 16 elements in row order, since the pointer advances 16 times without a
    // look at the list's size. Elements 12 to 14 land in row 3, which carries the translation
    // because points are multiplied as row vectors.
    const REAL32 *element = elements.begin();
    for (INT32 row = 0; row < 4; ++row)
        for (INT32 column = 0; column < 4; ++column)
            matrix.Element[row][column] = *element++;
    return matrix;
}

// A volume of the radius and offset bound to the matrix.
VIRTUAL_HIT_VOLUME MakeVolume(VARIABLE_TRANSFORM_MATRIX &matrix, REAL32 radius, const MATH_VECTOR_3 &offset)
{
    VIRTUAL_HIT_VOLUME volume;
    volume.TransformMatrix.Bind(matrix);
    volume.Radius = radius;
    volume.Offset = offset;
    return volume;
}

// The hit object written as a meta stream with header, through its reference.
std::vector<UINT8> WriteHitObject(VIRTUAL_HIT_OBJECT_REF &reference)
{
    TEST_MEMORY_STREAM stream;
    stream.OpenMetaOutput(true);
    // The type of the reference is serialized, not that of the object, so reading can start from a
    // null reference and make the object itself.
    VIRTUAL_HIT_OBJECT_REF::GetStaticMetaType()->Serialize(&reference, stream);
    stream.Close();
    return stream.Bytes;
}

// Reads a hit object from the bytes into the reference; returns the error, "" when none.
std::string ReadHitObject(VIRTUAL_HIT_OBJECT_REF &reference, const std::vector<UINT8> &bytes)
{
    TEST_MEMORY_STREAM stream;
    stream.Bytes = bytes;
    stream.OpenMetaInput();
    if (!IsErrorPending())
        VIRTUAL_HIT_OBJECT_REF::GetStaticMetaType()->Serialize(&reference, stream);
    // The message is taken before closing, so the result tells of the read alone. Clearing
    // afterwards lets the loops that call this many times start each read without an old error.
    const std::string error = TakePendingErrorMessage();
    stream.CloseBase();
    ClearPendingError();
    return error;
}
} // namespace

// The centre is the point (X, Y, Z, 1) times the matrix, divided by the resulting w. The radius is
// passed on untouched, so a scale of 2 leaves 0.5 at 0.5. In the cases with radius 0 and -1 the
// sphere is marked empty, yet its centre is still computed.
TEST(VirtualHitVolume, TheWorldSphereIsTheOffsetThroughTheMatrix)
{
    // In the translation row (1, 2, 3) plus (10, -4, 0.5) gives (11, -2, 3.5). In the row about w,
    // Element[0][3] is 0.5, so w is 2 * 0.5 + 1 = 2 and (2, 4, 6) becomes (1, 2, 3).
    struct CASE
    {
        const char *Name;
        MATH_MATRIX_4X4 Matrix;
        REAL32 Radius;
        MATH_VECTOR_3 Offset;
        MATH_VECTOR_3 Center;
        bool ItIsEmpty;
    } cases[] = {
        {"identity", MATH_MATRIX_4X4::Identity, 0.5f, {1.0f, 2.0f, 3.0f}, {1.0f, 2.0f, 3.0f}, false},
        {"translation",
         MakeMatrix({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 10, -4, 0.5f, 1}),
         0.25f,
         {1.0f, 2.0f, 3.0f},
         {11.0f, -2.0f, 3.5f},
         false},
        {"uniform scale moves the centre only",
         MakeMatrix({2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1}),
         0.5f,
         {1.0f, -1.0f, 0.5f},
         {2.0f, -2.0f, 1.0f},
         false},
        {"rotation a quarter turn about y",
         MakeMatrix({0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1}),
         1.0f,
         {1.0f, 0.0f, 0.0f},
         {0.0f, 0.0f, -1.0f},
         false},
        {"w divides the point",
         MakeMatrix({1, 0, 0, 0.5f, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}),
         1.0f,
         {2.0f, 4.0f, 6.0f},
         {1.0f, 2.0f, 3.0f},
         false},
        {"radius 0 is empty, the centre still computed",
         MakeMatrix({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5, 0, 0, 1}),
         0.0f,
         {1.0f, 0.0f, 0.0f},
         {6.0f, 0.0f, 0.0f},
         true},
        {"negative radius", MATH_MATRIX_4X4::Identity, -1.0f, {0.0f, 1.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, true},
    };
    for (const CASE &test_case : cases)
    {
        SCOPED_TRACE(test_case.Name);
        VARIABLE_TRANSFORM_MATRIX matrix(test_case.Matrix);
        VIRTUAL_HIT_VOLUME volume = MakeVolume(matrix, test_case.Radius, test_case.Offset);
        EXPECT_TRUE(volume.GetWorldSphere().ItIsEmpty) << "empty until the first update";
        volume.Update();
        const GEOMETRIC_SPHERE &sphere = volume.GetWorldSphere();
        EXPECT_EQ(sphere.ItIsEmpty, test_case.ItIsEmpty);
        EXPECT_EQ(sphere.Radius, test_case.Radius);
        EXPECT_NEAR(sphere.Center.X, test_case.Center.X, 1e-6f);
        EXPECT_NEAR(sphere.Center.Y, test_case.Center.Y, 1e-6f);
        EXPECT_NEAR(sphere.Center.Z, test_case.Center.Z, 1e-6f);

        // Draw does the same computation after the matrix moved.
        MATH_MATRIX_4X4 moved = test_case.Matrix;
        // Element[3][1] adds to Y before the division, so the centre rises by 1 / w: by 1 where w
        // is 1, and from 2 to 2.5 in the row where w is 2. Column 3 is untouched, so w is the same
        // before and after.
        moved.Element[3][1] += 1.0f;
        matrix.SetValue(moved);
        volume.Draw();
        const MATH_VECTOR_3 &offset = test_case.Offset;
        const REAL32 w = offset.X * moved.Element[0][3] + offset.Y * moved.Element[1][3] +
                         offset.Z * moved.Element[2][3] + moved.Element[3][3];
        EXPECT_NEAR(volume.GetWorldSphere().Center.Y, test_case.Center.Y + 1.0f / w, 1e-5f);
    }
}

TEST(VirtualHitVolume, AnUnboundVolumeGetsAnEmptySphereAndACheck)
{
    VARIABLE_TRANSFORM_MATRIX matrix;
    VIRTUAL_HIT_VOLUME volume = MakeVolume(matrix, 1.0f, MATH_VECTOR_3(1.0f, 0.0f, 0.0f));
    // Fills the sphere first, so the empty one seen later must come from the unbound update and
    // not from the initial state.
    volume.Update();
    ASSERT_FALSE(volume.GetWorldSphere().ItIsEmpty);
    volume.TransformMatrix.Unbind();
    // Started after the bound update, so it gathers the two unbound calls: one message from Update
    // and one from Draw, each ended by the separator.
    TEST_DIAGNOSTICS diagnostics;
    volume.Update();
    EXPECT_TRUE(volume.GetWorldSphere().ItIsEmpty);
    EXPECT_EQ(volume.GetWorldSphere().Radius, 0.0f);
    volume.Draw();
    EXPECT_TRUE(volume.GetWorldSphere().ItIsEmpty);
    EXPECT_EQ(diagnostics.GetJoinedTexts(DIAGNOSTIC_KIND::Abort, "|"),
              "can't validate transform_matrix != nullptr|can't validate transform_matrix != nullptr|");
}

// The count on first_matrix follows the volumes bound to it: 1 for volume, 2 with copy, 3 once
// assigned takes over the binding, 4 with reflected, and 0 after the block has destroyed them.
TEST(VirtualHitVolume, CopiesTakeTheBindingAndStartWithAnEmptySphere)
{
    VARIABLE_TRANSFORM_MATRIX first_matrix;
    VARIABLE_TRANSFORM_MATRIX second_matrix;
    {
        VIRTUAL_HIT_VOLUME volume = MakeVolume(first_matrix, 2.0f, MATH_VECTOR_3(0.0f, 1.0f, 0.0f));
        volume.Update();
        EXPECT_EQ(first_matrix.GetBindingCount(), 1);
        const VIRTUAL_HIT_VOLUME copy(volume);
        EXPECT_EQ(first_matrix.GetBindingCount(), 2);
        EXPECT_EQ(copy.TransformMatrix.GetTransformMatrix(), &first_matrix);
        EXPECT_EQ(copy.Radius, 2.0f);
        EXPECT_EQ(copy.Offset.Y, 1.0f);
        EXPECT_TRUE(copy.GetWorldSphere().ItIsEmpty);

        VIRTUAL_HIT_VOLUME assigned = MakeVolume(second_matrix, 1.0f, MATH_VECTOR_3::Zero);
        // Both sides are updated before the assignment, so the empty sphere afterwards is the
        // assignment's doing: it neither keeps the old sphere nor takes the source's.
        assigned.Update();
        assigned = volume;
        EXPECT_EQ(first_matrix.GetBindingCount(), 3);
        EXPECT_EQ(second_matrix.GetBindingCount(), 0);
        EXPECT_TRUE(assigned.GetWorldSphere().ItIsEmpty);

        // Through reflection the same.
        VIRTUAL_HIT_VOLUME reflected;
        // The destination comes first. The copy has to go through the binding as well, since a
        // plain copy of the memory would leave the count at 3.
        VIRTUAL_HIT_VOLUME::GetStaticMetaType()->Copy(&reflected, &volume);
        EXPECT_EQ(first_matrix.GetBindingCount(), 4);
        EXPECT_EQ(reflected.Radius, 2.0f);
    }
    EXPECT_EQ(first_matrix.GetBindingCount(), 0) << "each volume unbinds as it goes";
}

TEST(VirtualHitObject, TheTableGrowsByCopiesAndItsElementsUnbindAsTheyGo)
{
    // Declared outside the block, so the counts can still be read after the object and its table
    // are gone.
    VARIABLE_TRANSFORM_MATRIX matrices[3];
    {
        VIRTUAL_HIT_OBJECT_REF object(new VIRTUAL_HIT_OBJECT);
        object->Draw();
        EXPECT_EQ(object->HitVolumeTable.GetItemCount(), 0) << "nothing to update";

        for (INT32 index = 0; index < 3; ++index)
        {
            // Lives for one turn of the loop: together with the table's copy the count is 2, and
            // it falls back to 1 when the turn ends.
            const VIRTUAL_HIT_VOLUME volume =
                MakeVolume(matrices[index], REAL32(index + 1), MATH_VECTOR_3(REAL32(index), 0.0f, 0.0f));
            object->AddHitVolume(volume);
            EXPECT_EQ(matrices[index].GetBindingCount(), 2) << "the volume and its copy";
        }
        for (VARIABLE_TRANSFORM_MATRIX &matrix : matrices)
            EXPECT_EQ(matrix.GetBindingCount(), 1);

        // Draw reaches the volumes of the table: the one at index 2 has the offset (2, 0, 0), and
        // its centre comes out at X = 2.
        object->Draw();
        VIRTUAL_HIT_VOLUME_ARRAY &table = object->HitVolumeTable;
        EXPECT_FALSE(table[2].GetWorldSphere().ItIsEmpty);
        EXPECT_EQ(table[2].GetWorldSphere().Center.X, 2.0f);

        // Growing moves every sphere: bindings, radii and offsets stay, world spheres empty.
        table.SetItemCount(40);
        for (INT32 index = 0; index < 3; ++index)
        {
            EXPECT_EQ(matrices[index].GetBindingCount(), 1);
            EXPECT_EQ(table[index].TransformMatrix.GetTransformMatrix(), &matrices[index]);
            EXPECT_EQ(table[index].Radius, REAL32(index + 1));
            EXPECT_EQ(table[index].Offset.X, REAL32(index));
            EXPECT_TRUE(table[index].GetWorldSphere().ItIsEmpty);
        }
        EXPECT_EQ(table[39].TransformMatrix.GetTransformMatrix(), nullptr);
        EXPECT_EQ(table[39].Radius, 0.0f);

        // Cuts off elements 2 to 39. Of these just element 2 was bound, so its matrix falls to 0
        // while matrix 1 keeps its binding.
        table.SetItemCount(2);
        EXPECT_EQ(matrices[2].GetBindingCount(), 0) << "a destroyed element unbinds";
        EXPECT_EQ(matrices[1].GetBindingCount(), 1);
    }
    for (VARIABLE_TRANSFORM_MATRIX &matrix : matrices)
        EXPECT_EQ(matrix.GetBindingCount(), 0);
}

TEST(VirtualHitObject, HitObjectsRoundTripThroughMetaStreams)
{
    const META_TYPE &volume_type = *VIRTUAL_HIT_VOLUME::GetStaticMetaType();
    std::string names;
    for (INT32 index = 0; index < volume_type.GetAttributeCount(); ++index)
    {
        names += std::string(volume_type.GetAttribute(index)->GetName().GetCharacters()) + " ";
        EXPECT_EQ(volume_type.GetAttribute(index)->GetFlags(), 0x30u);
    }
    EXPECT_EQ(names, "TransformMatrix Radius Offset ");
    EXPECT_EQ(volume_type.GetAncestorCount(), 0);
    const META_TYPE &object_type = *VIRTUAL_HIT_OBJECT::GetStaticMetaType();
    ASSERT_EQ(object_type.GetAttributeCount(), 1);
    EXPECT_EQ(object_type.GetAttribute(0)->GetType()->GetItemType(), &volume_type);

    VARIABLE_TRANSFORM_MATRIX matrix;
    VIRTUAL_HIT_OBJECT_REF object(new VIRTUAL_HIT_OBJECT);
    object->AddHitVolume(MakeVolume(matrix, 0.75f, MATH_VECTOR_3(1.0f, 2.0f, 3.0f)));
    object->AddHitVolume(MakeVolume(matrix, 1.5f, MATH_VECTOR_3(-1.0f, 0.0f, 0.0f)));
    const std::vector<UINT8> bytes = WriteHitObject(object);
    ASSERT_FALSE(IsErrorPending());

    VIRTUAL_HIT_OBJECT_REF read_back;
    ASSERT_EQ(ReadHitObject(read_back, bytes), "");
    ASSERT_FALSE(read_back.IsNull());
    EXPECT_NE(read_back.Get(), object.Get());
    ASSERT_EQ(read_back->HitVolumeTable.GetItemCount(), 2);
    const VIRTUAL_HIT_VOLUME &second = read_back->HitVolumeTable[1];
    EXPECT_EQ(second.Radius, 1.5f);
    EXPECT_EQ(second.Offset.X, -1.0f);
    EXPECT_EQ(second.TransformMatrix.GetTransformMatrix(), nullptr) << "bindings are made by code";
    EXPECT_TRUE(second.GetWorldSphere().ItIsEmpty);
    // The two volumes in the written table are still bound; the temporaries they were copied from
    // are gone, and the volumes read back add nothing.
    EXPECT_EQ(matrix.GetBindingCount(), 2);

    // A null reference round-trips as null; its text is "0", a live one's "@obj_...".
    META_TEXT text;
    VIRTUAL_HIT_OBJECT_REF::GetStaticMetaType()->ToText(&object, text, META_TEXT_CONVERSION_ToText);
    // With position 0 rfind can match at the very start only, so a result of 0 means that the text
    // begins with the prefix.
    EXPECT_EQ(std::string(text.GetCharacters()).rfind("@obj_", 0), 0u) << text.GetCharacters();
    VIRTUAL_HIT_OBJECT_REF none;
    META_TEXT none_text;
    VIRTUAL_HIT_OBJECT_REF::GetStaticMetaType()->ToText(&none, none_text, META_TEXT_CONVERSION_ToText);
    EXPECT_STREQ(none_text.GetCharacters(), "0");

    // Every cut of the stream is refused.
    for (size_t size = 0; size < bytes.size(); ++size)
    {
        VIRTUAL_HIT_OBJECT_REF cut;
        EXPECT_NE(ReadHitObject(cut, std::vector<UINT8>(bytes.begin(), bytes.begin() + std::ptrdiff_t(size))),
                  "")
            << size;
    }

    // Any byte spoilt: either refused, or read within the stream's own bytes.
    for (size_t index = 0; index < bytes.size(); ++index)
    {
        std::vector<UINT8> spoilt = bytes;
        // Flips all eight bits, so the byte differs from the original whatever its value was.
        spoilt[index] ^= 0xFF;
        VIRTUAL_HIT_OBJECT_REF corrupt;
        // An altered byte may still read without an error and may even yield a null reference, so
        // the table is looked at only when there is an object.
        if (ReadHitObject(corrupt, spoilt).empty() && !corrupt.IsNull())
        {
            EXPECT_LE(corrupt->HitVolumeTable.GetItemCount(), 2) << index;
        }
    }
}
