/*
 * Holds the texture classes to their contract: default states and identifiers, registered layout,
 * the filter change on reading, counted references, reference arrays and the module entry that
 * builds the types. Objects are mostly made, described and streamed through their META_TYPE, so
 * the registration is tested along with the classes. DescribeStates and DescribeRegistration turn
 * a whole object or type into one text, so that a single comparison covers every value and a
 * failure prints them all. The global UseMipmapping switch is changed only through
 * USE_MIPMAPPING_SCOPE.
 */
#include "KERNEL/COMMON/META/COLLECTION/meta_text.h"
#include "KERNEL/COMMON/META/STREAM/TEST/meta_test_memory_stream.h"
#include "KERNEL/COMMON/META/TEST/meta_test_fresh_types.h"
#include "KERNEL/COMMON/META/TEST/meta_test_registration.h"
#include "KERNEL/COMMON/META/TYPE/meta_attribute.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_1d_texture.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_3d_texture.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_image_identifier.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_procedural_2d_texture.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_texture_ref_array.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
// The ten states as one line.
std::string DescribeStates(const GRAPHIC_TEXTURE_STATES &states)
{
    // The modes print as their numbers, the two flags as 0 or 1 and the bias with six decimals, so
    // a bias of 0 reads "0.000000". The order is that of the registration tested below.
    return std::to_string(states.MimificationFilter) + " " + std::to_string(states.MagnificationFilter) +
           " " + std::to_string(states.UTilingMode) + " " + std::to_string(states.VTilingMode) + " " +
           std::to_string(states.WTilingMode) + " " + std::to_string(states.CompareMode) + " " +
           std::to_string(states.CompareFunction) + " " + std::to_string(states.Load8BitPerComponent) + " " +
           std::to_string(states.Compress) + " " + std::to_string(states.MipmapBias);
}

// Puts back UseMipmapping as the test found it.
class USE_MIPMAPPING_SCOPE
{
public:
    // The initialiser list reads the switch before the body overwrites it.
    explicit USE_MIPMAPPING_SCOPE(bool value) : Former(GRAPHIC_TEXTURE::UseMipmapping)
    {
        GRAPHIC_TEXTURE::UseMipmapping = value;
    }
    // The destructor also runs when a failed ASSERT leaves the test early, so the switch cannot
    // stay changed for later tests.
    ~USE_MIPMAPPING_SCOPE() { GRAPHIC_TEXTURE::UseMipmapping = Former; }

private:
    bool Former;
};

TEST(GraphicTextureTest, EveryTextureStartsWithTheDefaultStatesAndTheNextIdentifier)
{
    // In order: both filters 1, the three tilings 2, compare mode, compare function and 8-bit
    // loading 0, compression 1 and no mipmap bias.
    const std::string defaults = "1 1 2 2 2 0 0 0 1 0.000000";
    for (META_TYPE *type : {GRAPHIC_TEXTURE::GetStaticMetaType(), GRAPHIC_1D_TEXTURE::GetStaticMetaType(),
                            GRAPHIC_2D_TEXTURE::GetStaticMetaType(), GRAPHIC_3D_TEXTURE::GetStaticMetaType(),
                            GRAPHIC_PROCEDURAL_2D_TEXTURE::GetStaticMetaType()})
    {
        const char *name = type->GetName().GetCharacters();
        // Objects made by the type start with a count of 0 and no counted reference holds them
        // here, so the test has to delete them through the type itself.
        GRAPHIC_TEXTURE *first = static_cast<GRAPHIC_TEXTURE *>(type->New());
        GRAPHIC_TEXTURE *second = static_cast<GRAPHIC_TEXTURE *>(type->New());
        ASSERT_NE(first, nullptr) << name;
        EXPECT_EQ(DescribeStates(first->TextureStates), defaults) << name;
        // The identifiers differ by exactly 1 only because nothing else that takes one is made
        // between the two objects.
        EXPECT_EQ(second->GetStateIdentifier(), first->GetStateIdentifier() + 1) << name;
        EXPECT_EQ(first->GetMetaType(), type) << name;
        EXPECT_TRUE(first->GetMetaType()->IsKindOf(GRAPHIC_TEXTURE::GetStaticMetaType())) << name;
        EXPECT_EQ(first->GetReferenceCount(), 0) << name;
        type->Delete(second);
        type->Delete(first);
    }
    GRAPHIC_TEXTURE_STATES *states =
        static_cast<GRAPHIC_TEXTURE_STATES *>(GRAPHIC_TEXTURE_STATES::GetStaticMetaType()->New());
    EXPECT_EQ(DescribeStates(*states), defaults);
    GRAPHIC_TEXTURE_STATES::GetStaticMetaType()->Delete(states);
}

TEST(GraphicTextureTest, TheTypesRegisterTheirStatesInOrder)
{
    struct CASE
    {
        META_TYPE *Type;
        const char *Registration;
    };
    // Each text gives the size in bytes, the kind, the ancestor and the attributes as name, type
    // and offset. The numbers fit together: the states begin at 16 and take 48 bytes, which gives
    // the 64 of GRAPHIC_TEXTURE, and GRAPHIC_2D_TEXTURE puts its first own attribute at 64. A new
    // or moved member therefore changes the texts of the derived classes too.
    const CASE cases[] = {
        {GRAPHIC_TEXTURE_STATES::GetStaticMetaType(),
         "48 object : META_OBJECT MimificationFilter:GRAPHIC_TEXTURE_FILTER_MODE@12 "
         "MagnificationFilter:GRAPHIC_TEXTURE_FILTER_MODE@16 UTilingMode:GRAPHIC_TEXTURE_TILING_MODE@20 "
         "VTilingMode:GRAPHIC_TEXTURE_TILING_MODE@24 WTilingMode:GRAPHIC_TEXTURE_TILING_MODE@28 "
         "CompareMode:GRAPHIC_TEXTURE_COMPARE_MODE@32 CompareFunction:GRAPHIC_TEXTURE_COMPARE_FUNCTION@36 "
         "Load8BitPerComponent:bool@40 Compress:bool@41 MipmapBias:REAL32@44"},
        {GRAPHIC_TEXTURE::GetStaticMetaType(),
         "64 object : GRAPHIC_STATE_IDENTIFIER_OBJECT TextureStates:GRAPHIC_TEXTURE_STATES@16"},
        {GRAPHIC_1D_TEXTURE::GetStaticMetaType(),
         "72 object : GRAPHIC_TEXTURE TextureStates:GRAPHIC_TEXTURE_STATES@16"},
        {GRAPHIC_3D_TEXTURE::GetStaticMetaType(),
         "64 object : GRAPHIC_TEXTURE TextureStates:GRAPHIC_TEXTURE_STATES@16"},
        {GRAPHIC_2D_TEXTURE::GetStaticMetaType(),
         "96 object : GRAPHIC_TEXTURE SurfaceFile:GRAPHIC_DDS_FILE_REF@64 Image:RASTER_IMAGE_REF@72 "
         "ImageFormat:RASTER_RAW_IMAGE_FORMAT_REF@80"},
        {GRAPHIC_PROCEDURAL_2D_TEXTURE::GetStaticMetaType(),
         "96 object : GRAPHIC_2D_TEXTURE SurfaceFile:GRAPHIC_DDS_FILE_REF@64 Image:RASTER_IMAGE_REF@72 "
         "ImageFormat:RASTER_RAW_IMAGE_FORMAT_REF@80"},
        {GRAPHIC_IMAGE_IDENTIFIER::GetStaticMetaType(),
         "64 object : META_OBJECT ImageName:PRIMITIVE_HASH_TEXT@16"},
        {GRAPHIC_TEXTURE_REF::GetStaticMetaType(), "8 reference"},
        {GRAPHIC_DDS_FILE_REF::GetStaticMetaType(), "8 reference"},
        {GRAPHIC_TEXTURE_REF_ARRAY::GetStaticMetaType(),
         "24 object : META_COLLECTION items GRAPHIC_TEXTURE_REF"},
        {GetStaticMetaTypeOf<GRAPHIC_TEXTURE_FILTER_MODE>(), "4 simple"},
        {GetStaticMetaTypeOf<GRAPHIC_TEXTURE_TILING_MODE>(), "4 simple"},
        {GetStaticMetaTypeOf<GRAPHIC_TEXTURE_COMPARE_MODE>(), "4 simple"},
        {GetStaticMetaTypeOf<GRAPHIC_TEXTURE_COMPARE_FUNCTION>(), "4 simple"},
    };
    for (const CASE &test_case : cases)
        EXPECT_EQ(DescribeRegistration(*test_case.Type), test_case.Registration)
            << test_case.Type->GetName().GetCharacters();

    META_TYPE *texture_type = GRAPHIC_TEXTURE::GetStaticMetaType();
    // The index 0 below is valid only if there is an attribute, so the count is asserted first.
    ASSERT_EQ(texture_type->GetStaticAttributeCount(), 1);
    const META_ATTRIBUTE &use_mipmapping = *texture_type->GetStaticAttribute(0);
    EXPECT_STREQ(use_mipmapping.GetName().GetCharacters(), "UseMipmapping");
    EXPECT_EQ(use_mipmapping.GetFlags(), 0x28u);
    // The switch is expected to be on by default, which holds after the other tests only because
    // they put it back.
    EXPECT_TRUE(GRAPHIC_TEXTURE::UseMipmapping);
}

TEST(GraphicTextureTest, ReadingA1DTextureDropsMipmapFiltersOnlyWhenMipmappingIsOff)
{
    struct CASE
    {
        bool UseMipmapping;
        INT32 Filter, Expected;
    };
    // With mipmapping off, filters 2 and 3 are both read as 1 while 4 stays 4; with it on, 2 and 3
    // come back unchanged.
    const CASE cases[] = {{false, 3, 1}, {false, 2, 1}, {false, 4, 4}, {true, 3, 3}, {true, 2, 2}};
    for (const CASE &test_case : cases)
    {
        USE_MIPMAPPING_SCOPE scope(test_case.UseMipmapping);
        GRAPHIC_1D_TEXTURE written;
        written.TextureStates.MimificationFilter = GRAPHIC_TEXTURE_FILTER_MODE(test_case.Filter);
        // The magnification filter is 3 in every case and must come back as 3, which shows that
        // only the other filter is changed.
        written.TextureStates.MagnificationFilter = GRAPHIC_TEXTURE_FILTER_MODE(3);
        GRAPHIC_1D_TEXTURE read;
        TEST_MEMORY_STREAM stream;
        WriteAndRead(*GRAPHIC_1D_TEXTURE::GetStaticMetaType(), &written, &read, stream);
        ASSERT_EQ(TakePendingErrorMessage(), "");
        EXPECT_EQ(read.TextureStates.MimificationFilter, test_case.Expected) << test_case.Filter;
        EXPECT_EQ(read.TextureStates.MagnificationFilter, 3);
        // The written object keeps its filter, so the change belongs to reading and not to
        // writing.
        EXPECT_EQ(written.TextureStates.MimificationFilter, test_case.Filter);
    }
}

TEST(GraphicTextureTest, TheBaseAndTheVolumeTextureAnswerNothing)
{
    GRAPHIC_3D_TEXTURE texture;
    PRIMITIVE_TEXT name("kept");
    // One sum stands for all three sizes, which are each expected to be 0.
    EXPECT_EQ(texture.GetWidth() + texture.GetHeight() + texture.GetDepth(), 0u);
    EXPECT_FALSE(texture.IsVolume());
    EXPECT_FALSE(texture.GetTextureName(name));
    // The text was filled beforehand, so a call that answers false and still writes to it would be
    // caught.
    EXPECT_STREQ(name.GetCharacters(), "kept");
    // The test sets up no device, so both calls have to pass without one, and the handle stays 0.
    texture.Create();
    texture.Select(0);
    EXPECT_EQ(texture.GetDeviceTexture(), 0u);
}

TEST(GraphicTextureTest, ReferencesRefuseDeadObjectsAndWriteZeroForNull)
{
    META_TYPE *type = GRAPHIC_TEXTURE_REF::GetStaticMetaType();
    GRAPHIC_TEXTURE_REF held(new GRAPHIC_3D_TEXTURE());
    GRAPHIC_TEXTURE_REF keeper = held;
    ASSERT_EQ(held->GetReferenceCount(), 2);

    // An object destroyed in place keeps its storage with the dead count.
    alignas(GRAPHIC_3D_TEXTURE) UINT8 storage[sizeof(GRAPHIC_3D_TEXTURE)];
    META_TYPE *texture_type = GRAPHIC_3D_TEXTURE::GetStaticMetaType();
    // The object is built in the aligned local storage, so destroying it frees no memory and its
    // count can still be read afterwards.
    texture_type->Construct(storage);
    GRAPHIC_3D_TEXTURE *dead = reinterpret_cast<GRAPHIC_3D_TEXTURE *>(storage);
    EXPECT_GT(dead->GetStateIdentifier(), 0);
    texture_type->Destruct(storage);
    // The destructor leaves 0xFFFF as the count. Assign recognises a dead object by it and takes
    // null instead.
    ASSERT_EQ(META_COUNTED_OBJECT::GetReferenceCountOf(dead), 0xFFFF);
    held.Assign(dead);
    EXPECT_TRUE(held.IsNull());
    // The count falls from 2 to 1: the reference let go of its old texture even though it refused
    // the new one.
    EXPECT_EQ(keeper->GetReferenceCount(), 1);

    META_TEXT text;
    type->ToText(&held, text, META_TEXT_CONVERSION_ToText);
    EXPECT_STREQ(text.GetCharacters(), "0");
    type->ToText(&keeper, text, META_TEXT_CONVERSION_ToText);
    // A live reference is written as "@obj_" and the object's address as a decimal number.
    EXPECT_EQ(std::string(text.GetCharacters()), "@obj_" + std::to_string(uintptr_t(keeper.Get())));
}

TEST(GraphicTextureTest, TextureArraysGrowByHalvesAndStreamTheirItems)
{
    GRAPHIC_TEXTURE_REF_ARRAY array;
    array.SetItemCount(11);
    // The array makes room for more than it was asked for: 11 items get a capacity of 12.
    EXPECT_EQ(array.GetCurrentCapacity(), 12);

    GRAPHIC_TEXTURE_REF first(new GRAPHIC_1D_TEXTURE());
    GRAPHIC_TEXTURE_REF last(new GRAPHIC_3D_TEXTURE());
    array[0] = first;
    array[10] = last;
    // The first texture now sits in slots 0 and 9, so the stream has to deal with one object that
    // is referred to twice.
    array[9] = first;

    GRAPHIC_TEXTURE_REF_ARRAY read;
    TEST_MEMORY_STREAM stream;
    WriteAndRead(*GRAPHIC_TEXTURE_REF_ARRAY::GetStaticMetaType(), &array, &read, stream);
    ASSERT_EQ(TakePendingErrorMessage(), "");
    ASSERT_EQ(read.GetItemCount(), 11);
    ASSERT_FALSE(read[0].IsNull());
    // Both slots come back as one object and not as two copies, so the stream keeps the sharing.
    EXPECT_EQ(read[0].Get(), read[9].Get());
    EXPECT_EQ(read[0]->GetMetaType(), GRAPHIC_1D_TEXTURE::GetStaticMetaType());
    EXPECT_EQ(read[10]->GetMetaType(), GRAPHIC_3D_TEXTURE::GetStaticMetaType());
    // Slots that were never filled come back as null and still count among the 11 items.
    EXPECT_TRUE(read[5].IsNull());

    // Shrinking to 9 drops slots 9 and 10. The last texture keeps only the test's reference, and
    // the first keeps the test's and that of slot 0.
    array.SetItemCount(9);
    EXPECT_EQ(last->GetReferenceCount(), 1);
    EXPECT_EQ(first->GetReferenceCount(), 2);
    array.SetItemCount(0);
    EXPECT_EQ(first->GetReferenceCount(), 1);
}

TEST(GraphicTextureTest, TheModuleEntryBuildsTheLibraryAndASecondRunReusesItsTypes)
{
    const MODULE_ENTRY *entry = FindModuleEntry("BUILD_GRAPHIC_TEXTURE");
    ASSERT_NE(entry, nullptr);
    EXPECT_STREQ(entry->DependencyList, "MEMORY META");
    EXPECT_STREQ(entry->LibraryName, "QOR_KERNEL");

    // Built anew, then once more: the second run finds every type in the table.
    META_TEST_FRESH_TYPES fresh("GRAPHIC_");
    // The init function runs while the fresh scope is in force, so the types are built here and
    // not merely found from an earlier start.
    entry->RunInitFunction();
    const std::vector<std::string> names = GetRegisteredTypeNames("GRAPHIC_");
    META_TYPE *texture_type = GRAPHIC_2D_TEXTURE::GetStaticMetaType();
    entry->RunInitFunction();
    // The whole list is compared, so a type registered twice or in another place would show, and
    // not just a missing one.
    EXPECT_EQ(GetRegisteredTypeNames("GRAPHIC_"), names);
    EXPECT_EQ(GRAPHIC_2D_TEXTURE::GetStaticMetaType(), texture_type);
    // The classes follow the entry's order, each after the ancestor it needs.
    const auto position = [&names](const char *name) { return std::find(names.begin(), names.end(), name); };
    EXPECT_LT(position("GRAPHIC_TEXTURE"), position("GRAPHIC_1D_TEXTURE"));
    EXPECT_LT(position("GRAPHIC_1D_TEXTURE"), position("GRAPHIC_2D_TEXTURE"));
    EXPECT_LT(position("GRAPHIC_2D_TEXTURE"), position("GRAPHIC_3D_TEXTURE"));
    EXPECT_LT(position("GRAPHIC_3D_TEXTURE"), position("GRAPHIC_ANIMATED_TEXTURE"));
    EXPECT_LT(position("GRAPHIC_ANIMATED_TEXTURE"), position("GRAPHIC_CUBE_MAP_TEXTURE"));
    EXPECT_LT(position("GRAPHIC_CUBE_MAP_TEXTURE"), position("GRAPHIC_IMAGE_IDENTIFIER"));
    EXPECT_LT(position("GRAPHIC_IMAGE_IDENTIFIER"), position("GRAPHIC_TEXTURE_POOL"));
    // A missing name gives the end position, which counts as later than all others. The
    // comparisons above would therefore not notice if the last name of the chain were absent, so
    // presence is tested separately, along with types outside the chain.
    for (const char *name :
         {"GRAPHIC_1D_TEXTURE", "GRAPHIC_2D_TEXTURE", "GRAPHIC_3D_TEXTURE", "GRAPHIC_IMAGE_IDENTIFIER",
          "GRAPHIC_TEXTURE", "GRAPHIC_TEXTURE_POOL", "GRAPHIC_TEXTURE_POOL_KEY", "GRAPHIC_TEXTURE_STATES",
          "GRAPHIC_DDS_FILE", "GRAPHIC_PROCEDURAL_2D_TEXTURE", "GRAPHIC_DDS_FILE_REF", "GRAPHIC_TEXTURE_REF",
          "GRAPHIC_TEXTURE_REF_ARRAY"})
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
    entry->RunShutdownFunction();
}
} // namespace
