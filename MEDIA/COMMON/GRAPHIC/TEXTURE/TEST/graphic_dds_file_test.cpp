/*
 * Covers the DDS file object: how its header is derived from a pixel format and level count, how
 * large the chain of levels is, and how files are written, read and refused. MakeDescribed builds
 * the header that most tests start from; AllocateData then sizes the data by it, and SaveTo or
 * WriteToStream writes both. Tests that go through the file system write by physical path, then
 * mount the folder anew and read by its mounted name. A failed read must leave the default header
 * and no data behind.
 */
#include "HOST/DEVICE/host_device_codes.h"
#include "KERNEL/COMMON/META/STREAM/TEST/meta_test_memory_stream.h"
#include "KERNEL/COMMON/META/TEST/meta_test_registration.h"
#include "KERNEL/COMMON/PERSISTENT/LOGICAL/TEST/persistent_system_test_support.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"
#include "MEDIA/COMMON/GRAPHIC/IMAGE/TEST/raster_test_file.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_dds_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <numeric>

namespace
{
typedef GRAPHIC_DDS_HEADER HEADER;

// A file object of the size whose header describes the format.
COUNTED_REF_TO_<GRAPHIC_DDS_FILE> MakeDescribed(UINT32 width, UINT32 height, INT32 bits, bool it_has_alpha,
                                                bool it_is_compressed, UINT32 row_alignment,
                                                INT32 mipmap_count)
{
    COUNTED_REF_TO_<GRAPHIC_DDS_FILE> file(new GRAPHIC_DDS_FILE());
    // The sides go in before SetPixelFormat, which is not given them although the row pitch or
    // block size in the header depends on them.
    file->Header.Width = width;
    file->Header.Height = height;
    file->SetPixelFormat(bits, it_has_alpha, it_is_compressed, row_alignment);
    file->SetMipmapCount(mipmap_count);
    return file;
}

TEST(GraphicDdsFileTest, ANewHeaderHoldsOnlyItsSizesAndFlags)
{
    GRAPHIC_DDS_FILE file;
    UINT8 bytes[HEADER::BYTE_COUNT];
    file.Header.PutBytes(bytes);
    // Bytes 0, 4 and 72 begin the header size 124, the flags 0x1007 (stored low byte first as 07
    // 10) and the pixel format's own size 32. Anything else that is not zero fails.
    std::vector<UINT8> expected(HEADER::BYTE_COUNT, 0);
    expected[0] = 124;
    expected[4] = 0x07;
    expected[5] = 0x10;
    expected[72] = 32;
    EXPECT_EQ(std::vector<UINT8>(bytes, bytes + HEADER::BYTE_COUNT), expected);
    EXPECT_EQ(file.GetData(), nullptr);
    EXPECT_EQ(file.RowAlignment, 0u);
    EXPECT_STREQ(file.FilePath.GetCharacters(), "");

    // Every field has its own place: bytes read back give the same header.
    std::iota(bytes, bytes + HEADER::BYTE_COUNT, UINT8(1));
    HEADER read;
    read.TakeBytes(bytes);
    UINT8 again[HEADER::BYTE_COUNT];
    read.PutBytes(again);
    EXPECT_EQ(std::memcmp(bytes, again, HEADER::BYTE_COUNT), 0);
    // Offset 72 holds the bytes 73 to 76, or 49 4A 4B 4C in hex, which read low byte first give
    // 0x4C4B4A49. The last word, at offset 120, holds 79 7A 7B 7C in the same way.
    EXPECT_EQ(read.PixelFormat.Size, 0x4C4B4A49u);
    EXPECT_EQ(read.TextureStage, 0x7C7B7A79u);
}

TEST(GraphicDdsFileTest, PixelFormatsDescribeThePitchOrLinearSizeAndTheDeviceFormat)
{
    struct CASE
    {
        const char *Name;
        UINT32 Width, Height;
        INT32 Bits;
        bool Alpha, Compressed;
        UINT32 Alignment;
        // One header field serves two purposes: bytes in a row for plain formats, bytes in the
        // whole top level for compressed ones. The flags tell which, 0x8 for the first and 0x80000
        // for the second, on top of 0x1007.
        UINT32 Flags, PitchOrLinearSize;
        HEADER::PIXEL_FORMAT PixelFormat;
        UINT32 DeviceFormat;
        INT32 BytesPerPixel;
    };
    // Pitches are width times bytes, rounded up to the alignment: 13 x 2 = 26 becomes 32 when
    // padded to 8. Compressed sizes count 4 x 4 blocks: 2 x 2 takes one 16-byte DXT5 block, and 16
    // x 8 takes 4 x 2 DXT1 blocks of 8 bytes, 64. For 24 bits the pitch is set, but the pixel
    // format keeps its default values and so reads as P8.
    const CASE cases[] = {
        {"32 bits, alpha",
         100,
         50,
         32,
         true,
         false,
         0,
         0x100F,
         400,
         {32, 0x41, 0, 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000},
         HOST_FORMAT_A8R8G8B8,
         4},
        {"32 bits",
         100,
         50,
         32,
         false,
         false,
         0,
         0x100F,
         400,
         {32, 0x40, 0, 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0},
         HOST_FORMAT_X8R8G8B8,
         4},
        {"16 bits padded to 8",
         13,
         2,
         16,
         false,
         false,
         8,
         0x100F,
         32,
         {32, 0x40, 0, 16, 0xF800, 0x07E0, 0x001F, 0},
         HOST_FORMAT_R5G6B5,
         2},
        {"16 bits, alpha",
         13,
         2,
         16,
         true,
         false,
         0,
         0x100F,
         26,
         {32, 0x41, 0, 16, 0x7C00, 0x03E0, 0x001F, 0x8000},
         HOST_FORMAT_A1R5G5B5,
         2},
        {"8 bits", 13, 2, 8, false, false, 0, 0x100F, 13, {32, 0x400, 0, 8, 0, 0, 0, 0}, HOST_FORMAT_P8, 1},
        {"compressed, alpha, one block",
         2,
         2,
         32,
         true,
         true,
         0,
         0x81007,
         16,
         {32, 0x4, HEADER::CODE_DXT5, 0, 0, 0, 0, 0},
         HOST_FORMAT_DXT5,
         -1},
        {"compressed",
         16,
         8,
         32,
         false,
         true,
         0,
         0x81007,
         64,
         {32, 0x4, HEADER::CODE_DXT1, 0, 0, 0, 0, 0},
         HOST_FORMAT_DXT1,
         -1},
        {"24 bits keep the pixel format",
         10,
         1,
         24,
         false,
         false,
         0,
         0x100F,
         30,
         {32, 0, 0, 0, 0, 0, 0, 0},
         HOST_FORMAT_P8,
         1},
    };
    for (const CASE &test_case : cases)
    {
        COUNTED_REF_TO_<GRAPHIC_DDS_FILE> file =
            MakeDescribed(test_case.Width, test_case.Height, test_case.Bits, test_case.Alpha,
                          test_case.Compressed, test_case.Alignment, 1);
        EXPECT_EQ(file->Header.Flags, test_case.Flags) << test_case.Name;
        EXPECT_EQ(file->Header.PitchOrLinearSize, test_case.PitchOrLinearSize) << test_case.Name;
        EXPECT_EQ(file->Header.PixelFormat, test_case.PixelFormat) << test_case.Name;
        EXPECT_EQ(file->GetDeviceFormat(), test_case.DeviceFormat) << test_case.Name;
        EXPECT_EQ(file->GetBytesPerPixel(), test_case.BytesPerPixel) << test_case.Name;
        EXPECT_EQ(file->IsCompressed(), test_case.Compressed) << test_case.Name;
        // For compressed data the shared field is a size and not a pitch, so GetPitch answers 0.
        EXPECT_EQ(file->GetPitch(), test_case.Compressed ? 0 : test_case.PitchOrLinearSize) << test_case.Name;
    }
}

TEST(GraphicDdsFileTest, DeviceFormatsOfFlagWordsThatAreNotTemplates)
{
    GRAPHIC_DDS_FILE file;
    struct CASE
    {
        UINT32 Flags, Code;
        UINT32 Expected;
    };
    // The flag word is matched as a whole: 0x5 is 0x4 with one more bit and falls back to P8
    // despite its DXT1 code. Under 0x4, a code other than CODE_DXT1 gives DXT5 here.
    for (const CASE &test_case :
         {CASE{0x5, HEADER::CODE_DXT1, HOST_FORMAT_P8}, CASE{0x4, 0x33545844, HOST_FORMAT_DXT5},
          CASE{0x20, 0, HOST_FORMAT_P8}, CASE{0x0, 0, HOST_FORMAT_P8}})
    {
        file.Header.PixelFormat.Flags = test_case.Flags;
        file.Header.PixelFormat.FourCharacterCode = test_case.Code;
        EXPECT_EQ(file.GetDeviceFormat(), test_case.Expected) << test_case.Flags;
    }
}

TEST(GraphicDdsFileTest, MipmapCountsSetAndClearTheirCapsAndFlags)
{
    GRAPHIC_DDS_FILE file;
    // A chain adds 0x400008 to the caps 0x1000 and 0x20000 to the flags 0x1007.
    file.SetMipmapCount(5);
    EXPECT_EQ(file.Header.Caps, 0x401008u);
    EXPECT_EQ(file.Header.Flags, 0x21007u);
    EXPECT_EQ(file.Header.MipmapCount, 5u);
    // Going back to one level must take those bits out again, not merely lower the count.
    file.SetMipmapCount(1);
    EXPECT_EQ(file.Header.Caps, 0x1000u);
    EXPECT_EQ(file.Header.Flags, 0x1007u);
    EXPECT_EQ(file.Header.MipmapCount, 1u);
}

TEST(GraphicDdsFileTest, ChainByteCountsAndLevelOffsets)
{
    // DXT1 levels take 32768, 8192, 2048, 512, 128 and 32 bytes, then 8 each for 4 x 4, 2 x 2 and
    // 1 x 1, since a level never takes less than one block: 43704 together.
    COUNTED_REF_TO_<GRAPHIC_DDS_FILE> dxt1 = MakeDescribed(256, 256, 0, false, true, 0, 9);
    EXPECT_EQ(dxt1->GetChainByteCount(), 43704u);
    dxt1->SetMipmapCount(1);
    EXPECT_EQ(dxt1->GetChainByteCount(), 32768u);
    // A count of 0 means one level, the same as a count of 1.
    dxt1->SetMipmapCount(0);
    EXPECT_EQ(dxt1->GetChainByteCount(), 32768u);

    // The count is 2, yet three levels are expected: the chain is walked down to 1 x 1 once the
    // count asks for more than one level.
    COUNTED_REF_TO_<GRAPHIC_DDS_FILE> rgb = MakeDescribed(5, 3, 16, false, false, 4, 2);
    // Rows of 10 bytes padded to 12: 5 x 3, 2 x 1 (4 bytes, no padding), 1 x 1 (2 + 2).
    EXPECT_EQ(rgb->GetChainByteCount(), 36u + 4u + 4u);
    rgb->AllocateData();
    ASSERT_NE(rgb->GetData(), nullptr);
    // The data must start on a 16-byte boundary.
    EXPECT_EQ(reinterpret_cast<uintptr_t>(rgb->GetData()) % 16, 0u);
    EXPECT_EQ(rgb->GetDataByteCount(), 44);
    struct CASE
    {
        INT32 Level;
        INT64 Offset;
        UINT32 ByteCount;
    };
    // Despite its name GetLevelOffset returns a pointer, so the start of the data is subtracted.
    // Each offset is the sum of the levels before it: 0, 36, 36 + 4.
    for (const CASE &test_case : {CASE{0, 0, 36}, CASE{1, 36, 4}, CASE{2, 40, 4}})
    {
        EXPECT_EQ(rgb->GetLevelOffset(test_case.Level) - rgb->GetData(), test_case.Offset) << test_case.Level;
        EXPECT_EQ(rgb->GetLevelByteCountOf(test_case.Level), test_case.ByteCount) << test_case.Level;
    }
    // Levels past the chain's 1 x 1 level, or past one level without a chain, are not in the data.
    EXPECT_EQ(rgb->GetLevelOffset(3), nullptr);
    EXPECT_EQ(rgb->GetLevelOffset(-1), nullptr);
    // The 44 bytes are still allocated, but level 1 is out of reach now, because the header
    // decides which levels exist.
    rgb->SetMipmapCount(1);
    EXPECT_EQ(rgb->GetLevelOffset(1), nullptr);
    EXPECT_EQ(rgb->GetLevelOffset(0), rgb->GetData());
    rgb->FreeData();
    EXPECT_EQ(rgb->GetData(), nullptr);
    EXPECT_EQ(rgb->GetLevelOffset(1), nullptr);
}

class GraphicDdsFileFileTest : public RASTER_FILE_TEST
{
protected:
    void SetUp() override
    {
        RASTER_FILE_TEST::SetUp();
        // Writing a file makes sure the folder is there before SaveTo writes into it by physical
        // path.
        Folder.WriteFile("menus/.keep", "");
    }

    // Mounts the folder's "menus" folder anew under "MENUS\", so that the files written since are seen.
    void MountMenus()
    {
        System().UnmountAll();
        System().MountInputDirectory("MENUS\\", Folder.GetPhysicalPath("menus\\"), false, true, false, true,
                                     false);
    }
};

TEST_F(GraphicDdsFileFileTest, EveryLayoutReadsBackWhatItWrote)
{
    struct CASE
    {
        const char *Name;
        UINT32 Width, Height;
        INT32 Bits;
        bool Alpha, Compressed;
        INT32 MipmapCount;
    };
    // The rows mix odd sides, a picture smaller than one block and one with no pixels, whose file
    // is the 128 bytes before the data and nothing more.
    const CASE cases[] = {
        {"A8R8G8B8 chain", 16, 8, 32, true, false, 5},  {"X8R8G8B8", 7, 3, 32, false, false, 1},
        {"A1R5G5B5 chain", 9, 9, 16, true, false, 4},   {"R5G6B5", 3, 5, 16, false, false, 1},
        {"P8 chain", 6, 2, 8, false, false, 3},         {"DXT1 chain", 16, 16, 0, false, true, 5},
        {"DXT5 below a block", 2, 3, 0, true, true, 1}, {"empty", 0, 0, 32, true, false, 1},
    };
    for (const CASE &test_case : cases)
    {
        COUNTED_REF_TO_<GRAPHIC_DDS_FILE> written =
            MakeDescribed(test_case.Width, test_case.Height, test_case.Bits, test_case.Alpha,
                          test_case.Compressed, 0, test_case.MipmapCount);
        written->AllocateData();
        // The rising pattern starts at 7 and wraps after 255, so shifted or missing bytes make the
        // comparison fail.
        std::iota(written->GetData(), written->GetData() + written->GetDataByteCount(), UINT8(7));
        written->SaveTo(Folder.GetPhysicalPath("menus/Title.DDS"));
        ASSERT_EQ(TakePendingErrorMessage(), "") << test_case.Name;
        const std::vector<UINT8> bytes = ReadImageFile("menus/Title.DDS");
        // The 128 bytes are the four characters "DDS " and the 124-byte header; the levels follow
        // without a gap.
        ASSERT_EQ(bytes.size(), 128u + written->GetChainByteCount()) << test_case.Name;
        EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "DDS ") << test_case.Name;

        MountMenus();
        GRAPHIC_DDS_FILE read;
        read.SetFilePath("Menus/Title.DDS");
        read.ReadAll();
        ASSERT_EQ(TakePendingErrorMessage(), "") << test_case.Name;
        // The path was given in another case. Afterwards the folder is in upper case and the file
        // name in lower case, while the slash stays as it was.
        EXPECT_STREQ(read.FilePath.GetCharacters(), "MENUS/title.dds");
        EXPECT_EQ(read.Header, written->Header) << test_case.Name;
        ASSERT_EQ(read.GetDataByteCount(), written->GetDataByteCount()) << test_case.Name;
        EXPECT_EQ(reinterpret_cast<uintptr_t>(read.GetData()) % 16, 0u) << test_case.Name;
        EXPECT_EQ(std::memcmp(read.GetData(), written->GetData(), size_t(read.GetDataByteCount())), 0)
            << test_case.Name;
        EXPECT_EQ(read.GetOpenFile(), nullptr) << test_case.Name;

        // The header alone, then the data into a buffer of the caller's.
        GRAPHIC_DDS_FILE parts;
        parts.SetFilePath("MENUS\\title.dds");
        // The header has to be read first, because GetChainByteCount takes the size of the
        // caller's buffer from it.
        parts.ReadHeader(false);
        EXPECT_EQ(parts.Header, written->Header) << test_case.Name;
        std::vector<UINT8> buffer(parts.GetChainByteCount());
        parts.ReadData(buffer.data(), false);
        EXPECT_EQ(TakePendingErrorMessage(), "") << test_case.Name;
        // The buffer is compared with the raw file from byte 128 on, which does not rely on
        // ReadAll being right.
        EXPECT_EQ(buffer, std::vector<UINT8>(bytes.begin() + 128, bytes.end())) << test_case.Name;
        EXPECT_EQ(parts.GetOpenFile(), nullptr) << test_case.Name;
    }
}

TEST_F(GraphicDdsFileFileTest, AMissingFileIsLoggedAndReadsNothing)
{
    // The hook is a plain function pointer, so its lambda cannot capture and the log has to be
    // static. It is cleared because a static outlives a repeated run of the test.
    static std::string log;
    log.clear();
    const DIAGNOSTIC_HOOK previous = SetDiagnosticHook(
        [](DIAGNOSTIC_KIND, const char *, INT32, const char *, const char *text) { log += text; });
    GRAPHIC_DDS_FILE file;
    file.SetFilePath("Menus/Missing.DDS");
    file.ReadAll();
    // The filling of 9s would show any write to the buffer by the failed read.
    std::vector<UINT8> buffer(4, 9);
    file.ReadData(buffer.data(), true);
    // The old hook goes back before the checks, so that later diagnostics no longer land in this
    // log.
    SetDiagnosticHook(previous);
    // The message appears twice with nothing in between: once from ReadAll and once from ReadData.
    // A missing file is logged and raises no pending error, unlike a malformed one.
    EXPECT_EQ(
        log,
        "Error loading MENUS/missing.dds, is file present?Error loading MENUS/missing.dds, is file present?");
    EXPECT_EQ(TakePendingErrorMessage(), "");
    EXPECT_EQ(file.GetData(), nullptr);
    EXPECT_EQ(file.Header, GRAPHIC_DDS_HEADER());
    EXPECT_EQ(buffer, std::vector<UINT8>(4, 9));
}

TEST_F(GraphicDdsFileFileTest, HostileHeadersAreRefusedAndChangeNothing)
{
    // This file is 468 bytes long: 128, then 256 + 64 + 16 + 4 for the levels 8 x 8 down to 1 x 1.
    COUNTED_REF_TO_<GRAPHIC_DDS_FILE> good = MakeDescribed(8, 8, 32, true, false, 0, 4);
    good->AllocateData();
    good->SaveTo(Folder.GetPhysicalPath("menus/good.dds"));
    const std::vector<UINT8> good_bytes = ReadImageFile("menus/good.dds");
    // Changes a header word (by its byte offset in the file) or cuts the file.
    struct CASE
    {
        const char *Name;
        INT32 Offset;
        UINT32 Value;
        size_t Cut;
    };
    // File offsets are header offsets plus 4: 12 is a side, 80 the pixel format's flags, 84 its
    // code and 88 its bit count. The wrapping values would come out small in 32 bits: 0x20000000 x
    // 8 pixels of 4 bytes is 2^34, which wraps to 0, and so does 8 x 0x80000000 bits.
    const CASE cases[] = {
        {"empty", 0, 0, good_bytes.size()},
        {"header cut short", 0, 0, good_bytes.size() - 100},
        {"chain cut short", 0, 0, 1},
        {"huge sides", 12, 0x10000, 0},
        {"sides whose bytes wrap 32 bits", 12, 0x20000000, 0},
        {"bit count that wraps", 88, 0x80000000, 0},
        {"unknown code", 80, 0x4, 0},
        {"24-bit data for a 32-bit device format", 88, 24, 0},
        {"blocks for an 8-bit device format", 80, 0x5, 0},
        {"blocks whose count wraps 64 bits", 80, 0x4, 0},
    };
    for (const CASE &test_case : cases)
    {
        std::vector<UINT8> bytes = good_bytes;
        if (test_case.Offset != 0)
        {
            // The word is stored low byte first: 0x10000 becomes 00 00 01 00.
            for (INT32 index = 0; index < 4; ++index)
                bytes[size_t(test_case.Offset + index)] = UINT8(test_case.Value >> (8 * index));
            // A changed flag word makes the code count, so a code is written along with it.
            if (test_case.Offset == 80)
                for (INT32 index = 0; index < 4; ++index)
                    bytes[size_t(84 + index)] = UINT8(0x38545844u >> (8 * index)); // "DXT8", or "DXT1" below
            // Byte 87 is the last character of the code, so this turns "DXT8" into "DXT1". The
            // code is then a known one and the refusal has to come from the flag word 0x5.
            if (test_case.Value == 0x5)
                bytes[87] = '1';
            // This row has the same offset and value as "unknown code" and is told apart by its
            // name; renaming it in the table alone would turn it into a copy of that row.
            if (std::string(test_case.Name) == "blocks whose count wraps 64 bits")
            {
                bytes[87] = '1';
                // Both sides become 0xFFFFFFFF, about 2^30 blocks each way. At 8 bytes a block
                // that is 2^63 bytes, one more than a signed 64-bit number can hold.
                for (INT32 index = 12; index < 20; ++index)
                    bytes[size_t(index)] = 0xFF;
            }
        }
        // The cut comes last, because the edits above index into the full-length file.
        bytes.resize(bytes.size() - test_case.Cut);
        Folder.WriteBytes("menus/bad.dds", bytes);
        MountMenus();
        GRAPHIC_DDS_FILE file;
        file.SetFilePath("MENUS\\bad.dds");
        file.ReadAll();
        EXPECT_EQ(TakePendingErrorMessage(), "bad image file : MENUS\\bad.dds") << test_case.Name;
        // Nothing of the refused header may stay in the object, even where the header itself could
        // be read in full.
        EXPECT_EQ(file.Header, GRAPHIC_DDS_HEADER()) << test_case.Name;
        EXPECT_EQ(file.GetData(), nullptr) << test_case.Name;
        EXPECT_EQ(file.GetOpenFile(), nullptr) << test_case.Name;
    }
}

// Sides of 0 make a chain of one level of no byte, however many levels the header asks for and
// however many bits a pixel: the data is sized by the walk that checks the header, and nothing is
// allocated for a level that is not there.
TEST_F(GraphicDdsFileFileTest, APictureWithoutPixelsIsAnEmptyChainWhateverItsBitCount)
{
    COUNTED_REF_TO_<GRAPHIC_DDS_FILE> good = MakeDescribed(8, 8, 32, true, false, 0, 4);
    good->AllocateData();
    good->SaveTo(Folder.GetPhysicalPath("menus/good.dds"));
    std::vector<UINT8> bytes = ReadImageFile("menus/good.dds");
    // Width and height 0, five levels, 0x45000000 bits a pixel (145 MB for a pixel), no data.
    for (INT32 index = 12; index < 20; ++index)
        bytes[size_t(index)] = 0;
    // The count is 4 in the good file, so changing its low byte is enough.
    bytes[28] = 5;
    for (INT32 index = 0; index < 4; ++index)
        bytes[size_t(88 + index)] = UINT8(0x45000000u >> (8 * index));
    // What remains is the signature and the header, which is a complete file when the chain has no
    // bytes.
    bytes.resize(128);
    Folder.WriteBytes("menus/empty.dds", bytes);
    MountMenus();
    GRAPHIC_DDS_FILE file;
    file.SetFilePath("MENUS\\empty.dds");
    file.ReadAll();
    EXPECT_EQ(TakePendingErrorMessage(), "");
    // The header keeps the five levels it was given; it is the walk over the chain that stops at
    // the empty one.
    EXPECT_EQ(file.Header.MipmapCount, 5u);
    EXPECT_EQ(file.GetChainByteCount(), 0u);
    EXPECT_EQ(file.GetDataByteCount(), 0);
    EXPECT_EQ(file.GetLevelOffset(1), nullptr) << "no level past the one of no byte";
}

TEST(GraphicDdsFileTest, OnlyThePathIsReflectedAndStreamed)
{
    META_TYPE &type = *GRAPHIC_DDS_FILE::GetStaticMetaType();
    EXPECT_STREQ(type.GetName().GetCharacters(), "GRAPHIC_DDS_FILE");
    // The text lists FilePath as the one property, so reflecting another member or moving this one
    // means updating the string.
    EXPECT_EQ(DescribeRegistration(type), "192 object : META_OBJECT FilePath:PRIMITIVE_TEXT@136");
    COUNTED_REF_TO_<GRAPHIC_DDS_FILE> written = MakeDescribed(4, 4, 32, true, false, 0, 1);
    written->SetFilePath("TEXTURES\\wall.dds");
    // The written object gets a header and data so that the checks below can show that neither
    // travels through the stream.
    written->AllocateData();
    GRAPHIC_DDS_FILE read;
    TEST_MEMORY_STREAM stream;
    WriteAndRead(type, written.Get(), &read, stream);
    EXPECT_EQ(TakePendingErrorMessage(), "");
    // The path arrives exactly as it was set.
    EXPECT_STREQ(read.FilePath.GetCharacters(), "TEXTURES\\wall.dds");
    EXPECT_EQ(read.Header, GRAPHIC_DDS_HEADER());
    EXPECT_EQ(read.GetData(), nullptr);
}

TEST(GraphicDdsFileWriteTest, DataShorterThanTheChainIsNotWritten)
{
    COUNTED_REF_TO_<GRAPHIC_DDS_FILE> file = MakeDescribed(4, 4, 32, false, false, 0, 1);
    file->AllocateData();
    // The data was sized for one level, 4 x 4 x 4 = 64 bytes, while the header now asks for 16 + 4
    // + 1 pixels, or 84 bytes. Changing the count does not resize the data; AllocateData has to be
    // called again for that.
    file->SetMipmapCount(3);
    TEST_MEMORY_STREAM stream;
    stream.OpenBinaryOutput();
    file->WriteToStream(stream);
    // No path was set, so the message ends after the colon.
    EXPECT_EQ(TakePendingErrorMessage(), "bad image description : ");
    // The sizes are compared before anything is written, so not even the signature reaches the
    // stream.
    EXPECT_TRUE(stream.Bytes.empty());
    stream.CloseBase();
}
} // namespace
