/*
 * Checks how the font pool splits file names, chooses and loads fonts, and refuses bad files.
 * MakeFont builds a font in memory, WriteFontFile serializes it to bytes, and the tests put these
 * into a folder that is then mounted, so that reading passes through the engine's file system. The
 * fixture gives each of its tests an empty pool and puts the former one back afterwards. The
 * shutdown test runs without the fixture and makes the same exchange by hand.
 */
#include "KERNEL/COMMON/META/STREAM/TEST/meta_test_memory_stream.h"
#include "KERNEL/COMMON/META/module_table.h"
#include "KERNEL/COMMON/PERSISTENT/LOGICAL/TEST/persistent_system_test_support.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_diagnostics.h"
#include "MEDIA/COMMON/GRAPHIC/INTERFACE/graphic_font_data.h"
#include "MEDIA/COMMON/GRAPHIC/INTERFACE/graphic_font_pool.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_2d_texture.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace
{
// A font whose glyph table holds the characters, each with a rectangle, offset and advance of
// its own.
GRAPHIC_FONT_REF MakeFont(const char *characters, const char *image_path = "FONTS\\title_glyphs.tga")
{
    // The values follow from the character code, so a mixed-up glyph shows: 'a', 97, gets a
    // rectangle from 97 to 98 in u, an offset of 48.5 and an advance of 291.
    GRAPHIC_FONT_REF font(new GRAPHIC_FONT());
    font->FontData = new GRAPHIC_FONT_DATA();
    font->FontData->Size = MATH_VECTOR_2(2.0f, 3.0f);
    font->FontData->CharacterPixelHeight = 17;
    font->FontImagePath = image_path;
    for (const char *character = characters; *character != 0; ++character)
    {
        const REAL32 value = REAL32(*character);
        GRAPHIC_FONT_CHARACTER_DATA data;
        data.TextureCoordinates =
            GEOMETRIC_RECTANGLE(MATH_VECTOR_2(value, 0.5f), MATH_VECTOR_2(value + 1.0f, 1.0f));
        data.Offset = MATH_VECTOR_2(value / 2.0f, -1.0f);
        data.Advance = value * 3.0f;
        // The cast through UINT8 matters where char is signed: \xE9 gets the key 233, while a
        // direct cast to UINT16 would give 65513.
        font->FontData->CharacterTable.Insert(
            new GRAPHIC_FONT_CHARACTER_TABLE::NODE_TYPE(data, UINT16(UINT8(*character))));
    }
    return font;
}

// The bytes of a font file holding the font.
std::vector<UINT8> WriteFontFile(GRAPHIC_FONT_REF font)
{
    // Serializes the reference and not the font object, so a null reference can be written in the
    // same way, as the test of damaged files does.
    TEST_MEMORY_STREAM stream;
    stream.OpenMetaOutput(false);
    GRAPHIC_FONT_REF::GetStaticMetaType()->Serialize(&font, stream);
    stream.Close();
    return stream.Bytes;
}

// The glyph table as one text, in character order.
std::string DescribeCharacters(const GRAPHIC_FONT_DATA &data)
{
    std::string text;
    // Asks for the codes in rising order instead of iterating the table, so two tables with equal
    // glyphs give equal texts whatever their internal order. The 'b' of MakeFont reads
    // "b:98.000000,1.000000,49.000000,294.000000 ".
    for (UINT32 character = 0; character < 256; ++character)
    {
        GRAPHIC_FONT_CHARACTER_TABLE::NODE_REF node;
        if (!data.CharacterTable.FindNode(UINT16(character), node))
            continue;
        const GRAPHIC_FONT_CHARACTER_DATA &value = node->Value;
        text += char(character) + std::string(":") + std::to_string(value.TextureCoordinates.Minimum.X) +
                "," + std::to_string(value.TextureCoordinates.Maximum.Y) + "," +
                std::to_string(value.Offset.X) + "," + std::to_string(value.Advance) + " ";
    }
    return text;
}

// A pool of its own in place of the process's, the file system emptied, the log captured.
class GraphicFontPoolTest : public PERSISTENT_SYSTEM_TEST
{
protected:
    void SetUp() override
    {
        PERSISTENT_SYSTEM_TEST::SetUp();
        // The extra reference keeps the former pool alive while another one is the instance.
        Former = GRAPHIC_FONT_POOL::HasInstance() ? &GRAPHIC_FONT_POOL::GetInstance() : nullptr;
        if (Former != nullptr)
            Former->AddReference();
        GRAPHIC_FONT_POOL::SetInstance(new GRAPHIC_FONT_POOL());
        Folder.WriteFile("fonts/.keep", "");
    }
    void TearDown() override
    {
        // The former pool becomes the instance again before the extra reference is dropped; in the
        // opposite order it could be destroyed in between. Without a former pool, null is put
        // back.
        GRAPHIC_FONT_POOL::SetInstance(Former);
        if (Former != nullptr)
            Former->Release();
        PERSISTENT_SYSTEM_TEST::TearDown();
    }

    // Writes font files of the name and sizes into the folder and mounts it at the root.
    void WriteFonts(const char *name, std::initializer_list<INT32> sizes)
    {
        // Every size gets the same two glyphs, so only the file name tells them apart: "title" and
        // 8 give fonts/title_8.fnt.
        for (INT32 size : sizes)
            Folder.WriteBytes("fonts/" + std::string(name) + "_" + std::to_string(size) + ".fnt",
                              WriteFontFile(MakeFont("ab")));
        MountFonts();
    }
    void MountFonts()
    {
        // Earlier mounts go first, so a test that writes fonts twice still has the folder mounted
        // once.
        System().UnmountAll();
        System().MountInputDirectory("", Folder.GetPhysicalPath("fonts\\"), true, true, false, true, false);
        // A failed assertion leaves only this helper; the calling test goes on.
        ASSERT_FALSE(IsErrorPending()) << GetPendingError()->GetMessage();
    }
    // Pools a font of the name and size that comes from no file.
    static GRAPHIC_FONT *AddFont(const char *name, INT32 size)
    {
        // The local reference ends with the function, so the returned pointer is valid only as
        // long as the pool holds the font.
        GRAPHIC_FONT_REF font(new GRAPHIC_FONT());
        font->SetFileDescription(size, PRIMITIVE_TEXT(name), PRIMITIVE_TEXT(""));
        Pool().AddFont(font.Get());
        return font.Get();
    }
    static GRAPHIC_FONT_POOL &Pool() { return GRAPHIC_FONT_POOL::GetInstance(); }

    // Null when the process had no pool before the test.
    GRAPHIC_FONT_POOL *Former = nullptr;
    TEST_DIAGNOSTICS Diagnostics;
};
} // namespace

TEST(GraphicFontPool, SplitFontFileNameTakesTheLastUnderscoreFromTheSecondCharacter)
{
    struct CASE
    {
        const char *Path;
        const char *Name;
        INT32 Size;
    };
    // In "_7.fnt" the only underscore is the first character and does not count, so it behaves
    // like "a7.fnt": an empty name, but still size 7. Digits are read up to the first other
    // character, so "12ab" gives 12, and no digits at all give 0.
    const CASE cases[] = {
        {"FONTS\\big_title_16.fnt", "big_title", 16},
        {"title_big_24.fnt", "title_big", 24},
        {"x_12ab.fnt", "x", 12},
        {"arial_12", "arial", 12},
        {"_7.fnt", "", 7},
        {"a7.fnt", "", 7},
        {"arial_.fnt", "arial", 0},
        {"a_-3.fnt", "a", -3},
    };
    for (const CASE &test_case : cases)
    {
        // No case expects "old" or -1, so an output left unset fails.
        PRIMITIVE_TEXT name("old");
        INT32 size = -1;
        GRAPHIC_FONT_POOL::SplitFontFileName(PRIMITIVE_TEXT(test_case.Path), name, size);
        EXPECT_STREQ(name.GetCharacters(), test_case.Name) << test_case.Path;
        EXPECT_EQ(size, test_case.Size) << test_case.Path;
    }
}

TEST_F(GraphicFontPoolTest, TheNearestFontIsTheLargestBelowElseTheSmallestAbove)
{
    GRAPHIC_FONT *menu_10 = AddFont("menu", 10);
    GRAPHIC_FONT *menu_16 = AddFont("menu", 16);
    // A second, separate font with the same name and size, to show which of two equals is
    // returned.
    AddFont("menu", 10);
    GRAPHIC_FONT *title_14 = AddFont("title", 14);
    GRAPHIC_FONT *title_16 = AddFont("title", 16);
    struct CASE
    {
        const char *Name;
        INT32 Size;
        GRAPHIC_FONT *Expected;
    };
    // Below means strictly below: menu 16 gives the font of size 10 although 16 itself is pooled.
    // Only when nothing smaller exists does the search go up, as for menu 8, which gives 10, and
    // title 12, which gives 14.
    const CASE cases[] = {
        {"menu", 12, menu_10},   {"menu", 8, menu_10},    {"menu", 20, menu_16},   {"menu", 16, menu_10},
        {"title", 12, title_14}, {"title", 15, title_14}, {"title", 17, title_16}, {"Menu", 12, nullptr},
    };
    for (const CASE &test_case : cases)
        EXPECT_EQ(Pool().FindNearestFont(PRIMITIVE_TEXT(test_case.Name), test_case.Size).Get(),
                  test_case.Expected)
            << test_case.Name << " " << test_case.Size;
    EXPECT_EQ(Pool().FindFont(PRIMITIVE_TEXT("menu"), 10).Get(), menu_10) << "the first of two equal entries";
    EXPECT_EQ(Pool().GetFont(PRIMITIVE_TEXT("title"), 12).Get(), title_14) << "no file: the nearest pooled";
}

TEST_F(GraphicFontPoolTest, AFontWrittenByTheEngineReadsBackEqualUnderItsFileName)
{
    // The last character is above 127, so the round trip also covers a key that a signed char
    // would spoil.
    GRAPHIC_FONT_REF written = MakeFont("AbZ\xE9");
    Folder.WriteBytes("fonts/big_title_16.fnt", WriteFontFile(written));
    MountFonts();

    GRAPHIC_FONT_REF font = GRAPHIC_FONT_POOL::ReadFontFile(PRIMITIVE_TEXT("big_title_16.fnt"));
    ASSERT_FALSE(IsErrorPending()) << GetPendingError()->GetMessage();
    ASSERT_FALSE(font.IsNull());
    ASSERT_FALSE(font->FontData.IsNull());
    EXPECT_EQ(DescribeCharacters(*font->FontData), DescribeCharacters(*written->FontData));
    // The description looks only at codes below 256; the count would reveal an additional glyph
    // beyond them.
    EXPECT_EQ(font->FontData->CharacterTable.GetItemCount(), 4);
    EXPECT_EQ(font->FontData->Size.Y, 3.0f);
    EXPECT_EQ(font->FontData->CharacterPixelHeight, 17);
    EXPECT_STREQ(font->FontImagePath.GetCharacters(), "FONTS\\title_glyphs.tga");
    EXPECT_STREQ(font->GetName().GetCharacters(), "big_title");
    EXPECT_EQ(font->GetSize(), 16);
    EXPECT_STREQ(font->GetFilePath().GetCharacters(), "big_title_16.fnt");
    EXPECT_EQ(Pool().GetFontCount(), 0) << "reading pools nothing";

    // Reading made the texture of the image's base name, with the states of glyph images.
    GRAPHIC_TEXTURE *texture = font->GetTexture();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(font->GetTexture(), texture) << "made once";
    EXPECT_STREQ(static_cast<GRAPHIC_2D_TEXTURE *>(texture)->GetSourcePath().GetCharacters(),
                 "title_glyphs.dds");
    const GRAPHIC_TEXTURE_STATES &states = texture->TextureStates;
    // The states are joined into one string so that a single comparison covers them. In order:
    // both filters 1, U and V tiling 1, W tiling 2, compare mode and function 0, 8-bit loading 1,
    // compression 0, and the bias as "0.000000".
    EXPECT_EQ(std::to_string(states.MimificationFilter) + std::to_string(states.MagnificationFilter) +
                  std::to_string(states.UTilingMode) + std::to_string(states.VTilingMode) +
                  std::to_string(states.WTilingMode) + std::to_string(states.CompareMode) +
                  std::to_string(states.CompareFunction) + std::to_string(states.Load8BitPerComponent) +
                  std::to_string(states.Compress) + std::to_string(states.MipmapBias),
              "1111200100.000000");

    // Line feed and tab have no glyph in this font, yet the text counts as covered. The absent
    // text fails through 'z' alone, since only the capital 'Z' is in the table.
    const UINT16 present[] = {'A', '\n', 'Z', '\t', 0xE9, 0};
    const UINT16 absent[] = {'A', 'z', 0};
    const UINT16 blanks[] = {'\n', '\t', '\n', 0};
    EXPECT_TRUE(font->FontData->HasCharacters(FOREIGN_TEXT(present)));
    EXPECT_FALSE(font->FontData->HasCharacters(FOREIGN_TEXT(absent)));
    EXPECT_TRUE(GRAPHIC_FONT_DATA().HasCharacters(FOREIGN_TEXT(blanks))) << "an empty table";
}

TEST_F(GraphicFontPoolTest, GetFontLoadsTheSizeThenSearchesDownwardsThenUpwards)
{
    WriteFonts("title", {8, 20});
    GRAPHIC_FONT_REF font = Pool().GetFont(PRIMITIVE_TEXT("title"), 12);
    ASSERT_FALSE(font.IsNull());
    EXPECT_EQ(font->GetSize(), 8) << "12, 11, 10, 9, 8: never 20";
    EXPECT_EQ(Pool().GetFontCount(), 1);
    // There is still no file of size 12, but a font of that name is now pooled, so it is returned
    // without another search through the sizes.
    EXPECT_EQ(Pool().GetFont(PRIMITIVE_TEXT("title"), 12).Get(), font.Get()) << "now the nearest pooled";
    // A file of the exact size wins over a pooled font of another size: 8 is already pooled here,
    // and 20 is loaded all the same.
    EXPECT_EQ(Pool().GetFont(PRIMITIVE_TEXT("title"), 20)->GetSize(), 20) << "the file of the size";
    EXPECT_EQ(Pool().GetFont(PRIMITIVE_TEXT("title"), 20).Get(),
              Pool().GetFont(PRIMITIVE_TEXT("title"), 20).Get());

    WriteFonts("small", {5});
    // Drops the messages of the title searches, so the log compared below holds only the attempts
    // for "small".
    Diagnostics.Clear();
    EXPECT_EQ(Pool().GetFont(PRIMITIVE_TEXT("small"), 0)->GetSize(), 5) << "size 0 tries 1 upwards";
    EXPECT_EQ(Diagnostics.GetJoinedTexts(""), "Error loading small_0.fnt, is file present ?\n"
                                              "Error loading small_1.fnt, is file present ?\n"
                                              "Error loading small_2.fnt, is file present ?\n"
                                              "Error loading small_3.fnt, is file present ?\n"
                                              "Error loading small_4.fnt, is file present ?\n");

    Diagnostics.Clear();
    // The fonts pooled under "title" do not answer for "Title", and no file does either, so each
    // attempt logs a line before the final one.
    EXPECT_TRUE(Pool().GetFont(PRIMITIVE_TEXT("Title"), 12).IsNull()) << "names are case-sensitive";
    const std::string log = Diagnostics.GetJoinedTexts("");
    const std::string last_line = "Error Cannot find font Title 12\n";
    // Without this check a shorter log would make the unsigned subtraction wrap, and substr would
    // throw instead of the test failing plainly.
    ASSERT_GE(log.size(), last_line.size());
    EXPECT_EQ(log.substr(log.size() - last_line.size()), last_line);
    // A font that cannot be found is logged and returned as null, but raises no error.
    EXPECT_FALSE(IsErrorPending());
}

TEST_F(GraphicFontPoolTest, LoadFolderTakesOnlyTheFntFilesOfTheFolderOnce)
{
    const std::vector<UINT8> bytes = WriteFontFile(MakeFont("a"));
    // Only the first two qualify: the others end in .txt, have the extension in capitals or lie in
    // a subfolder.
    for (const char *path : {"fonts/menu_10.fnt", "fonts/menu_12.fnt", "fonts/readme.fnt.txt",
                             "fonts/font_9.FNT", "fonts/sub/font_11.fnt"})
        Folder.WriteBytes(path, bytes);
    System().UnmountAll();
    System().MountInputDirectory("FONTS\\", Folder.GetPhysicalPath("fonts\\"), true, true, false, true,
                                 false);

    Pool().LoadFolder(PRIMITIVE_TEXT("FONTS\\"));
    ASSERT_FALSE(IsErrorPending()) << GetPendingError()->GetMessage();
    ASSERT_EQ(Pool().GetFontCount(), 2);
    EXPECT_EQ(Pool().FindFont(PRIMITIVE_TEXT("menu"), 12)->GetFilePath(),
              PRIMITIVE_TEXT("FONTS\\menu_12.fnt"));
    ASSERT_FALSE(Pool().FindFontByFilePath(PRIMITIVE_TEXT("FONTS\\menu_10.fnt")).IsNull());
    Pool().LoadFolder(PRIMITIVE_TEXT("FONTS\\"));
    EXPECT_EQ(Pool().GetFontCount(), 2) << "a second call adds nothing";

    // This reference is what saves menu 10 from the removal; menu 12 is held by the pool alone and
    // goes.
    GRAPHIC_FONT_REF kept = Pool().FindFont(PRIMITIVE_TEXT("menu"), 10);
    Pool().RemoveUnusedFonts();
    EXPECT_EQ(Pool().GetFontCount(), 1);
    EXPECT_EQ(Pool().FindFont(PRIMITIVE_TEXT("menu"), 10).Get(), kept.Get()) << "a font still held stays";
}

TEST_F(GraphicFontPoolTest, AFileWithoutAFontOrDamagedAddsNothingAndSaysWhich)
{
    // Three ways to hold no font: a well-formed stream with a null reference, the first half of a
    // valid file, and no bytes at all.
    const std::vector<UINT8> valid = WriteFontFile(MakeFont("ab"));
    TEST_MEMORY_STREAM empty_stream;
    empty_stream.OpenMetaOutput(false);
    GRAPHIC_FONT_REF none;
    GRAPHIC_FONT_REF::GetStaticMetaType()->Serialize(&none, empty_stream);
    empty_stream.Close();
    struct CASE
    {
        const char *Name;
        std::vector<UINT8> Bytes;
    };
    const CASE cases[] = {
        {"null_1.fnt", empty_stream.Bytes},
        {"cut_2.fnt", std::vector<UINT8>(valid.begin(), valid.begin() + INT32(valid.size()) / 2)},
        {"empty_3.fnt", {}},
    };
    for (const CASE &test_case : cases)
        Folder.WriteBytes("fonts/" + std::string(test_case.Name), test_case.Bytes);
    MountFonts();
    for (const CASE &test_case : cases)
    {
        EXPECT_FALSE(Pool().LoadFontFile(PRIMITIVE_TEXT(test_case.Name))) << test_case.Name;
        // Taking the message also clears the pending error, so the next case starts without one.
        EXPECT_EQ(TakePendingErrorMessage(), std::string("bad font file : ") + test_case.Name);
        EXPECT_EQ(Pool().GetFontCount(), 0) << test_case.Name;
    }
    // A missing file is treated differently from a damaged one: the load also returns false, but
    // there is only a log line and no pending error.
    Diagnostics.Clear();
    EXPECT_FALSE(Pool().LoadFontFile(PRIMITIVE_TEXT("gone_4.fnt")));
    EXPECT_FALSE(IsErrorPending());
    EXPECT_EQ(Diagnostics.GetJoinedTexts(""), "Error loading gone_4.fnt, is file present ?\n");
}

// A line height past the 480 lines of the screen, or a size factor or advance that is no number,
// cannot lay out a line: the file is refused when read; the limits themselves are fonts.
TEST_F(GraphicFontPoolTest, AFontThatCannotLayOutALineIsRefusedWhenRead)
{
    const REAL32 infinity = std::numeric_limits<REAL32>::infinity();
    const REAL32 nan = std::numeric_limits<REAL32>::quiet_NaN();
    struct CASE
    {
        const char *Name;
        void (*Change)(GRAPHIC_FONT_DATA &data, REAL32 value);
        REAL32 Value;
        bool ItIsRead;
    };
    // The lambdas capture nothing, so they convert to the plain function pointer of the case. The
    // height passes through a REAL32, which rounds 1040746633 to 1040746624, still far above the
    // limit.
    const auto set_height = [](GRAPHIC_FONT_DATA &data, REAL32 value)
    { data.CharacterPixelHeight = INT32(value); };
    const auto set_size_x = [](GRAPHIC_FONT_DATA &data, REAL32 value) { data.Size.X = value; };
    const auto set_size_y = [](GRAPHIC_FONT_DATA &data, REAL32 value) { data.Size.Y = value; };
    // Changes the glyph in the table through the node and leaves 'a' as it was, so a single bad
    // advance must be enough to refuse the file.
    const auto set_advance = [](GRAPHIC_FONT_DATA &data, REAL32 value)
    {
        GRAPHIC_FONT_CHARACTER_TABLE::NODE_REF node;
        ASSERT_TRUE(data.CharacterTable.FindNode(UINT16('b'), node));
        node->Value.Advance = value;
    };
    // The height is tried on both sides of each limit: 480 is read and 481 refused, 0 is read and
    // -1 refused. A negative advance is allowed as long as it is finite, as -640 shows.
    const CASE cases[] = {
        {"tall_1.fnt", set_height, 1040746633.0f, false},
        {"tall_2.fnt", set_height, 481.0f, false},
        {"negative_3.fnt", set_height, -1.0f, false},
        {"wide_4.fnt", set_size_x, infinity, false},
        {"nan_5.fnt", set_size_y, nan, false},
        {"advance_7.fnt", set_advance, -infinity, false},
        {"advance_8.fnt", set_advance, nan, false},
        {"screen_9.fnt", set_height, 480.0f, true},
        {"flat_10.fnt", set_height, 0.0f, true},
        {"back_11.fnt", set_advance, -640.0f, true},
    };
    for (const CASE &test_case : cases)
    {
        // A new font for each case, so one change does not carry over into the next file.
        GRAPHIC_FONT_REF font = MakeFont("ab");
        test_case.Change(*font->FontData, test_case.Value);
        Folder.WriteBytes("fonts/" + std::string(test_case.Name), WriteFontFile(font));
    }
    MountFonts();
    for (const CASE &test_case : cases)
    {
        EXPECT_EQ(Pool().LoadFontFile(PRIMITIVE_TEXT(test_case.Name)), test_case.ItIsRead) << test_case.Name;
        EXPECT_EQ(TakePendingErrorMessage(),
                  test_case.ItIsRead ? std::string() : std::string("bad font file : ") + test_case.Name);
    }
    // The three readable cases, of sizes 9, 10 and 11; the refused files left nothing in the pool.
    EXPECT_EQ(Pool().GetFontCount(), 3);
}

TEST(GraphicFontPool, TheShutdownEntryReleasesThePoolAndLeavesTheDestroyedMark)
{
    const MODULE_ENTRY *entry = nullptr;
    // Finds the entry by name, so the test does not depend on its position in the table.
    for (INT32 index = 0; index < GetModuleCount(); ++index)
    {
        if (std::string(GetModuleEntry(index).Name) == "GRAPHIC_FONT_POOL")
            entry = &GetModuleEntry(index);
    }
    ASSERT_NE(entry, nullptr);
    EXPECT_STREQ(entry->DependencyList, "MEMORY");
    EXPECT_STREQ(entry->LibraryName, "QOR_MEDIA");
    // The module has no start function, only the shutdown function run below.
    EXPECT_EQ(entry->InitFunction, nullptr);

    GRAPHIC_FONT_POOL *former =
        GRAPHIC_FONT_POOL::HasInstance() ? &GRAPHIC_FONT_POOL::GetInstance() : nullptr;
    // Keeps the process's pool alive, since the shutdown below acts on whatever pool is the
    // instance.
    if (former != nullptr)
        former->AddReference();
    // The link does not keep the pool alive and turns null when it is destroyed, which is how the
    // release is observed. The pool must therefore become the instance before anything else
    // happens to it.
    COUNTED_LINK_TO_<GRAPHIC_FONT_POOL> pool(new GRAPHIC_FONT_POOL());
    GRAPHIC_FONT_POOL::SetInstance(pool.Get());
    GRAPHIC_FONT_REF font(new GRAPHIC_FONT());
    pool->AddFont(font.Get());
    // One reference is the local one and the other the pool's; after the shutdown the count of 1
    // shows that the pool gave its own back.
    EXPECT_EQ(font->GetReferenceCount(), 2);
    entry->RunShutdownFunction();
    EXPECT_FALSE(GRAPHIC_FONT_POOL::HasInstance());
    EXPECT_EQ(pool.Get(), nullptr) << "released";
    EXPECT_EQ(font->GetReferenceCount(), 1);
    // Puts the former pool back for the tests that follow, and only then drops the reference that
    // kept it alive.
    GRAPHIC_FONT_POOL::SetInstance(former);
    if (former != nullptr)
        former->Release();
}
