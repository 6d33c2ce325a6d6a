/*
 * Checks what the raster classes enter in the type table and the module table, and what text and
 * stream code then makes of them. The first two tests compare descriptions and dependency lists
 * literally, so a moved member, a changed base class or a changed size in the library has to be
 * matched here. The other two go through the static meta types: one turns references into text,
 * the other sends an array of images through a memory stream and inspects what comes back.
 */
#include "KERNEL/COMMON/META/COLLECTION/meta_text.h"
#include "KERNEL/COMMON/META/TEST/meta_test_registration.h"
#include "KERNEL/COMMON/META/TYPE/meta_generic_type_of_.h"
#include "MEDIA/COMMON/GRAPHIC/IMAGE/TEST/raster_test_image.h"
#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_image_ref_array.h"
#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_jpeg_image_format.h"
#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_photoshop_image.h"
#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_png_image_format.h"
#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_raw_image_format_ref.h"
#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_targa_image_format.h"
#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_tex_image_format_ref.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
TEST(RasterRegistrationTest, TypesOfTheRasterLibrary)
{
    struct CASE
    {
        META_TYPE *Type;
        const char *Name;
        // The number in front is the size, and the number after each @ is a member's offset: the
        // 8-bit pixel is "4" with members at 0 to 3, the real one "16" with members at 0, 4, 8 and
        // 12.
        const char *Registration;
    };
    const CASE cases[] = {
        {RASTER_IMAGE::GetStaticMetaType(), "RASTER_IMAGE", "96 object : META_OBJECT"},
        {RASTER_IMAGE_FORMAT::GetStaticMetaType(), "RASTER_IMAGE_FORMAT", "40 object : META_OBJECT"},
        {RASTER_RAW_IMAGE_FORMAT::GetStaticMetaType(), "RASTER_RAW_IMAGE_FORMAT",
         "40 object : RASTER_IMAGE_FORMAT MipmapCount:INT32@36"},
        {RASTER_TARGA_IMAGE_FORMAT::GetStaticMetaType(), "RASTER_TARGA_IMAGE_FORMAT",
         "40 object : RASTER_IMAGE_FORMAT"},
        {RASTER_TEX_IMAGE_FORMAT::GetStaticMetaType(), "RASTER_TEX_IMAGE_FORMAT",
         "96 object : RASTER_IMAGE_FORMAT"},
        {RASTER_PHOTOSHOP_IMAGE::GetStaticMetaType(), "RASTER_PHOTOSHOP_IMAGE", "72 object : META_OBJECT"},
        {RASTER_COLOR::GetStaticMetaType(), "RASTER_COLOR", "16 : RASTER_RGBA_PIXEL_OF_<REAL32>"},
        {GetStaticMetaTypeOf<RASTER_RGBA_UINT8_PIXEL>(), "RASTER_RGBA_PIXEL_OF_<UINT8>",
         "4 Red:UINT8@0 Green:UINT8@1 Blue:UINT8@2 Alpha:UINT8@3"},
        {GetStaticMetaTypeOf<RASTER_RGBA_REAL_PIXEL>(), "RASTER_RGBA_PIXEL_OF_<REAL32>",
         "16 Red:REAL32@0 Green:REAL32@4 Blue:REAL32@8 Alpha:REAL32@12"},
        {RASTER_IMAGE_REF::GetStaticMetaType(), "RASTER_IMAGE_REF", "8 reference"},
        {RASTER_IMAGE_FORMAT_REF::GetStaticMetaType(), "RASTER_IMAGE_FORMAT_REF", "8 reference"},
        {RASTER_RAW_IMAGE_FORMAT_REF::GetStaticMetaType(), "RASTER_RAW_IMAGE_FORMAT_REF", "8 reference"},
        {RASTER_TEX_IMAGE_FORMAT_REF::GetStaticMetaType(), "RASTER_TEX_IMAGE_FORMAT_REF", "8 reference"},
        {RASTER_IMAGE_REF_ARRAY::GetStaticMetaType(), "RASTER_IMAGE_REF_ARRAY",
         "24 object : META_COLLECTION items RASTER_IMAGE_REF"},
        {GetStaticMetaTypeOf<PRIMITIVE_ARRAY_OF_<UINT8>>(), "PRIMITIVE_ARRAY_OF_<UINT8>",
         "32 object : META_COLLECTION items UINT8"},
        {GetStaticMetaTypeOf<PRIMITIVE_ARRAY_OF_<RASTER_RGBA_UINT8_PIXEL>>(),
         "PRIMITIVE_ARRAY_OF_<RASTER_RGBA_PIXEL_OF_<UINT8>>",
         "32 object : META_COLLECTION items RASTER_RGBA_PIXEL_OF_<UINT8>"},
    };
    for (const CASE &test_case : cases)
    {
        EXPECT_STREQ(test_case.Type->GetName().GetCharacters(), test_case.Name);
        EXPECT_EQ(DescribeRegistration(*test_case.Type), test_case.Registration) << test_case.Name;
        // Looking the name up must give the very same object, not just an equal description,
        // because types are compared by address, as the streaming test below does.
        EXPECT_EQ(META_TYPE_TABLE::GetInstance().GetType(META_TEXT(test_case.Name)), test_case.Type)
            << test_case.Name;
    }
}

// The four build entries wait for MEMORY and META and name QOR_KERNEL as their library, while
// QOR_MEDIA waits for QOR_KERNEL and names no library. Renaming an entry or changing its
// dependencies breaks these literal comparisons.
TEST(RasterRegistrationTest, ModuleEntriesFollowTheKernel)
{
    for (const char *name :
         {"BUILD_RASTER", "BUILD_RASTER_PHOTOSHOP", "BUILD_RASTER_PNG", "BUILD_RASTER_JPEG"})
    {
        const MODULE_ENTRY *entry = FindModuleEntry(name);
        // An assertion rather than an expectation, since the next lines go through the pointer.
        ASSERT_NE(entry, nullptr) << name;
        EXPECT_STREQ(entry->DependencyList, "MEMORY META") << name;
        EXPECT_STREQ(entry->LibraryName, "QOR_KERNEL") << name;
    }
    const MODULE_ENTRY *library = FindModuleEntry("QOR_MEDIA");
    ASSERT_NE(library, nullptr);
    EXPECT_STREQ(library->DependencyList, "QOR_KERNEL");
    EXPECT_STREQ(library->LibraryName, "");
}

TEST(RasterRegistrationTest, ReferencesWriteTheirTargetsAddressOrZero)
{
    RASTER_IMAGE_REF image(new RASTER_IMAGE());
    RASTER_IMAGE_REF none;
    META_TEXT text;
    RASTER_IMAGE_REF::GetStaticMetaType()->ToText(&image, text, META_TEXT_CONVERSION_ToText);
    EXPECT_EQ(std::string(text.GetCharacters()), "@obj_" + std::to_string(uintptr_t(image.Get())));
    // The text still holds the address from the first conversion, so getting exactly "0" also
    // shows that ToText replaces the content instead of appending to it.
    RASTER_IMAGE_REF::GetStaticMetaType()->ToText(&none, text, META_TEXT_CONVERSION_ToText);
    EXPECT_STREQ(text.GetCharacters(), "0");

    RASTER_IMAGE_REF_ARRAY array;
    // Slot 1 is never assigned and stays null, which gives the "+= 0" line after the line of slot
    // 0.
    array.SetItemCount(2);
    array[0] = image;
    META_TEXT array_text;
    RASTER_IMAGE_REF_ARRAY::GetStaticMetaType()->AttributesToText(&array, array_text,
                                                                  META_TEXT_CONVERSION_ToText);
    EXPECT_EQ(std::string(array_text.GetCharacters()),
              "    += @obj_" + std::to_string(uintptr_t(image.Get())) + "\n    += 0\n");
}

TEST(RasterRegistrationTest, AnImageStreamsItsNameAndFormatOnly)
{
    RASTER_IMAGE_REF image =
        MakeTestImage(2, 1, 3, RASTER_PIXEL_FORMAT::RGB_UINT8, {1, 2, 3, 4, 5, 6}, "PICS/a.raw");
    RASTER_RAW_IMAGE_FORMAT_REF raw(new RASTER_RAW_IMAGE_FORMAT());
    // MipmapCount is a registered member and must come back as 4. Width, ItIsLoaded and the
    // palette get values other than their defaults so that finding 0, false and an empty array in
    // the copy proves they were not streamed.
    raw->MipmapCount = 4;
    raw->Width = 2;
    raw->ItIsLoaded = true;
    image->Format = raw.Get();
    image->PaletteArray.SetItemCount(4);
    RASTER_IMAGE_REF_ARRAY written;
    // Slots 0 and 2 share one image and slot 1 stays null, so a single pass covers both a repeated
    // and a null reference.
    written.SetItemCount(3);
    written[0] = image;
    written[2] = image;

    TEST_MEMORY_STREAM stream;
    RASTER_IMAGE_REF_ARRAY read;
    WriteAndRead(*RASTER_IMAGE_REF_ARRAY::GetStaticMetaType(), &written, &read, stream);
    ASSERT_EQ(TakePendingErrorMessage(), "");
    ASSERT_EQ(read.GetItemCount(), 3);
    EXPECT_TRUE(read[1].IsNull());
    // The shared image must come back as one object, not as two equal copies.
    EXPECT_EQ(read[0].Get(), read[2].Get());
    ASSERT_FALSE(read[0].IsNull());
    const RASTER_IMAGE &copy = *read[0];
    EXPECT_NE(&copy, image.Get());
    EXPECT_STREQ(copy.Name.GetCharacters(), "PICS/a.raw");
    EXPECT_EQ(copy.PixelArray.GetItemCount(), 0);
    EXPECT_EQ(copy.PaletteArray.GetItemCount(), 0);
    ASSERT_FALSE(copy.Format.IsNull());
    // The format has to return as the derived type it was written as; the cast on the next line
    // relies on it.
    EXPECT_EQ(copy.Format->GetMetaType(), RASTER_RAW_IMAGE_FORMAT::GetStaticMetaType());
    EXPECT_EQ(static_cast<const RASTER_RAW_IMAGE_FORMAT &>(*copy.Format).MipmapCount, 4);
    EXPECT_EQ(copy.Format->Width, 0);
    EXPECT_FALSE(copy.Format->ItIsLoaded);
}
} // namespace
