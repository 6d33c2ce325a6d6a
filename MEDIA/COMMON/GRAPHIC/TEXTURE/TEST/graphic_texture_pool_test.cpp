/*
 * Exercises the texture pool against a recording device: lookup by name, key making, removal of
 * entries, reloading, saving and loading, the dump, the registered methods and the screen's hooks.
 * The fixture makes a fresh pool the singleton, so a test reaches the same pool through Pool and
 * through the static calls. Its helpers write DDS and pool files into the fixture's folder, file
 * textures straight into the pool's table and read the table back as a list to compare. Reference
 * counts and device handles then show who still holds a texture and whether it was made anew.
 */
#include "KERNEL/COMMON/COUNTED/counted_link_to_.h"
#include "KERNEL/COMMON/META/TEST/meta_test_registration.h"
#include "KERNEL/COMMON/META/TYPE/meta_method.h"
#include "KERNEL/COMMON/PERSISTENT/PHYSICAL/FILE/persistent_physical_file_pc_xbox.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_diagnostics.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_error.h"
#include "MEDIA/COMMON/GRAPHIC/IMAGE/TEST/raster_test_file.h"
#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_image.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_cached_device_states.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_screen.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/TEST/graphic_test_recording_device.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_1d_texture.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_3d_texture.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_animated_texture.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_procedural_2d_texture.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_texture_pool.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace
{
typedef std::vector<std::pair<std::string, GRAPHIC_TEXTURE *>> ENTRY_LIST;

// A fresh pool made the singleton for the test (the former one comes back after it), a
// recording device, and DDS files under "MENUS\".
class GraphicTexturePoolTest : public RASTER_FILE_TEST
{
protected:
    // FormerPool takes its reference before SetInstance replaces the singleton, so the former pool
    // stays alive until TearDown hands it back.
    void SetUp() override
    {
        RASTER_FILE_TEST::SetUp();
        if (GRAPHIC_TEXTURE_POOL::HasInstance())
            FormerPool = GRAPHIC_TEXTURE_POOL::GetInstance();
        Pool = new GRAPHIC_TEXTURE_POOL();
        GRAPHIC_TEXTURE_POOL::SetInstance(Pool.Get());
        // The empty files bring both folders into being before WriteDds and the pool's Save write
        // into them.
        Folder.WriteFile("menus/.keep", "");
        Folder.WriteFile("save/.keep", "");
    }
    // The singleton goes back to the former pool first; only then does the fixture drop its own
    // references, and the base class cleans up last.
    void TearDown() override
    {
        GRAPHIC_TEXTURE_POOL::SetInstance(FormerPool.Get());
        FormerPool.Reset();
        Pool.Reset();
        RASTER_FILE_TEST::TearDown();
    }

    // Writes a 4 x 4 A8R8G8B8 DDS file of one level under "menus/", its bytes counting from the
    // seed, and mounts the folder anew.
    void WriteDds(const std::string &name, UINT8 seed)
    {
        COUNTED_REF_TO_<GRAPHIC_DDS_FILE> file(new GRAPHIC_DDS_FILE());
        file->Header.Width = 4;
        file->Header.Height = 4;
        file->SetPixelFormat(32, true, false, 0);
        file->SetMipmapCount(1);
        file->AllocateData();
        // The 4 x 4 picture has 4 bytes a pixel, 64 in all, so seed 5 gives the bytes 5 to 68. The
        // cast wraps values past 255 back to 0.
        for (INT32 index = 0; index < file->GetDataByteCount(); ++index)
            file->GetData()[index] = UINT8(seed + index);
        file->SaveTo(Folder.GetPhysicalPath("menus/" + name));
        // This drops every mount, not just the one of this folder, so a test that calls WriteDds
        // twice still ends with a single mount.
        System().UnmountAll();
        System().MountInputDirectory("MENUS\\", Folder.GetPhysicalPath("menus\\"), false, true, false, true,
                                     false);
    }

    // A 2D texture of the surface file "MENUS\<name>".
    static COUNTED_REF_TO_<GRAPHIC_2D_TEXTURE> MakeTexture(const std::string &name)
    {
        // Attaching the file makes no device texture: the handle stays 0 until the texture is
        // created.
        COUNTED_REF_TO_<GRAPHIC_2D_TEXTURE> texture(new GRAPHIC_2D_TEXTURE());
        texture->AttachSurfaceFile(PRIMITIVE_TEXT(("MENUS\\" + name).c_str()));
        return texture;
    }

    // Files the texture under the key text as it stands.
    void AddEntry(const char *key_text, GRAPHIC_TEXTURE *texture)
    {
        // The key text is set directly and not through SetKey, so no group is put before it and no
        // letter is lowered. GetOrAddValue gives the slot of an equal key if there is one, so a
        // second call with the same key replaces the texture. The slot's reference holds the
        // texture, which is why callers may pass a bare new object.
        GRAPHIC_TEXTURE_POOL_KEY key;
        key.KeyText = key_text;
        Pool->Table.GetOrAddValue(key) = GRAPHIC_TEXTURE_REF(texture);
    }

    // The pool's entries in order.
    static ENTRY_LIST GetEntries(GRAPHIC_TEXTURE_POOL &pool)
    {
        // The entries come in the order they were added, not sorted by key, and tests index the
        // list on that ground. The listed pointers are bare, so a list adds nothing to the
        // reference counts.
        ENTRY_LIST entries;
        GRAPHIC_TEXTURE_POOL::TABLE::PRIMITIVE_DICTIONARY_ITERATOR iterator;
        for (pool.Table.InitializeIterator(iterator); iterator.HasNode();
             pool.Table.AdvanceIterator(iterator))
            entries.emplace_back(iterator.GetNode()->Item.Key.KeyText.GetCharacters(),
                                 iterator.GetNode()->Item.Value.Get());
        return entries;
    }
    ENTRY_LIST GetEntries() const { return GetEntries(*Pool); }

    // Writes a pool file of the stated count and the entries, each key then texture.
    void WritePoolFile(const std::string &name, UINT32 entry_count,
                       const std::vector<std::pair<const char *, GRAPHIC_TEXTURE *>> &entries)
    {
        COUNTED_REF_TO_<PERSISTENT_PHYSICAL_FILE> file(new PERSISTENT_PHYSICAL_FILE());
        file->OpenMetaOutput(Folder.GetPhysicalPath(name), true);
        // The count is written as stated and not taken from the entries, so a test can write a
        // file that promises more than it holds.
        file->SerializeUInt32(&entry_count);
        for (const auto &[key_text, texture] : entries)
        {
            COUNTED_REF_TO_<GRAPHIC_TEXTURE_POOL_KEY> key(new GRAPHIC_TEXTURE_POOL_KEY());
            key->KeyText = key_text;
            // A null pointer gives a null reference, which is written like the others; the null
            // texture case below needs this.
            GRAPHIC_TEXTURE_REF reference(texture);
            GRAPHIC_TEXTURE_POOL_KEY::GetStaticMetaType()->Serialize(key.Get(), *file);
            GRAPHIC_TEXTURE_REF::GetStaticMetaType()->Serialize(&reference, *file);
        }
        file->Close();
        // A failed ASSERT returns from this helper only, so the calling test goes on after it.
        ASSERT_EQ(TakePendingErrorMessage(), "");
    }

    // Declared before the pools, so it is constructed first and destroyed last: textures let go
    // with the pools still find the device in place.
    GRAPHIC_TEST_RECORDING_DEVICE Device;
    COUNTED_REF_TO_<GRAPHIC_TEXTURE_POOL> Pool;
    COUNTED_REF_TO_<GRAPHIC_TEXTURE_POOL> FormerPool;
};

TEST_F(GraphicTexturePoolTest, TexturesAreSharedByTheirOwnNameAndFiledUnderTheRuntimeGroup)
{
    // A key made before the first miss keeps the empty group; only A-Z are lowered.
    GRAPHIC_TEXTURE_POOL_KEY early_key;
    // The key is the group, a slash and the lowered name. No group is set yet, so it begins with
    // the slash, and the byte C4 passes unchanged because it lies outside A-Z.
    early_key.SetKey("Early\xC4Z");
    EXPECT_STREQ(early_key.KeyText.GetCharacters(), "/early\xC4z");

    // A procedural texture filed under another group is found by its name; a 3D texture is not
    // asked.
    COUNTED_REF_TO_<GRAPHIC_PROCEDURAL_2D_TEXTURE> procedural(new GRAPHIC_PROCEDURAL_2D_TEXTURE());
    // The texture's own name is the file name without folder and extension, so "data/ui/noise.dds"
    // answers to "noise".
    procedural->AttachSurfaceFile("data/ui/noise.dds");
    AddEntry("shader/noise", procedural.Get());
    AddEntry("shader/volume", new GRAPHIC_3D_TEXTURE());
    EXPECT_EQ(Pool->GetTexture("noise").Get(), procedural.Get());
    // A hit leaves the group empty; it is the first miss, on "logo" below, that sets it to
    // "runtime".
    EXPECT_STREQ(Pool->GroupName.GetCharacters(), "");

    GRAPHIC_TEXTURE_REF logo = Pool->GetTexture("logo");
    ASSERT_FALSE(logo.IsNull());
    EXPECT_STREQ(Pool->GroupName.GetCharacters(), "runtime");
    // A miss makes a texture and files it, but gives it no device texture yet.
    EXPECT_EQ(logo->GetDeviceTexture(), 0u);
    EXPECT_EQ(Pool->GetTexture("logo").Get(), logo.Get());
    // The volume's pointer is taken from the list itself, so for that entry only the key and the
    // position are tested.
    EXPECT_EQ(GetEntries(), (ENTRY_LIST{{"shader/noise", procedural.Get()},
                                        {"shader/volume", GetEntries()[1].second},
                                        {"runtime/logo", logo.Get()}}));

    // The name compares case-sensitively: "Logo" misses and its texture replaces the entry of
    // the equal key, while the old texture lives on in its holder.
    GRAPHIC_TEXTURE_REF capital = Pool->GetTexture("Logo");
    EXPECT_NE(capital.Get(), logo.Get());
    EXPECT_EQ(GetEntries().size(), 3u);
    // The replaced entry keeps its place as the third; only its texture changes.
    EXPECT_EQ(GetEntries()[2], (std::pair<std::string, GRAPHIC_TEXTURE *>("runtime/logo", capital.Get())));
    // The one reference left is the test's own, which shows that the pool let go of the old
    // texture.
    EXPECT_EQ(logo->GetReferenceCount(), 1);
    PRIMITIVE_TEXT name;
    // The texture keeps the name as it was asked for, although its key is in lower case.
    ASSERT_TRUE(capital->GetTextureName(name));
    EXPECT_STREQ(name.GetCharacters(), "Logo");
}

TEST_F(GraphicTexturePoolTest, TexturesHandTheirSourceToTheirPoolKey)
{
    // No lookup misses in this test, so the group that a miss would set is set by hand.
    Pool->GroupName = "runtime";
    COUNTED_REF_TO_<GRAPHIC_2D_TEXTURE> surface = MakeTexture("Title.dds");
    COUNTED_REF_TO_<GRAPHIC_2D_TEXTURE> image(new GRAPHIC_2D_TEXTURE());
    image->Image = new RASTER_IMAGE();
    image->Image->Name = "Data/Map.TGA";
    COUNTED_REF_TO_<GRAPHIC_1D_TEXTURE> line(new GRAPHIC_1D_TEXTURE());
    line->SurfaceFile = new GRAPHIC_DDS_FILE();
    line->SurfaceFile->SetFilePath("Ramp.dds");
    COUNTED_REF_TO_<GRAPHIC_1D_TEXTURE> empty_line(new GRAPHIC_1D_TEXTURE());
    struct CASE
    {
        const GRAPHIC_TEXTURE *Texture;
        const char *KeyText;
    };
    // A texture with a surface file gives that file's path and one with only an image gives the
    // image's name; a 1D texture without a file gives an empty text. The word "key" and a space go
    // before it and the key lowers the letters, so "MENUS\Title.dds" becomes "runtime/key
    // menus\title.dds", its backslash kept.
    const CASE cases[] = {{surface.Get(), "runtime/key menus\\title.dds"},
                          {image.Get(), "runtime/key data/map.tga"},
                          {line.Get(), "runtime/key ramp.dds"},
                          {empty_line.Get(), "runtime/key "}};
    for (const CASE &test_case : cases)
    {
        GRAPHIC_TEXTURE_POOL_KEY key;
        test_case.Texture->SetPoolKey(key);
        EXPECT_STREQ(key.KeyText.GetCharacters(), test_case.KeyText);
    }

    // A removed pool leaves the group empty; the singleton then answers null.
    GRAPHIC_TEXTURE_POOL::RemoveInstance();
    EXPECT_EQ(GRAPHIC_TEXTURE_POOL::GetInstance(), nullptr);
    EXPECT_FALSE(GRAPHIC_TEXTURE_POOL::HasInstance());
    // The singleton's reference is gone and only the fixture's is left, so the pool object
    // outlives its removal and can still be asked for its count.
    EXPECT_EQ(Pool->GetReferenceCount(), 1);
    GRAPHIC_TEXTURE_POOL_KEY key;
    // With no singleton to give a group, the key begins with the slash, just as it does for a pool
    // whose group is empty.
    surface->SetPoolKey(key);
    EXPECT_STREQ(key.KeyText.GetCharacters(), "/key menus\\title.dds");
}

TEST_F(GraphicTexturePoolTest, OnlyTexturesNobodyElseHoldsAreRemoved)
{
    // The test's counted reference and the pool's make a count of 2 for this texture. The links
    // below do not count, so the pool alone holds those two textures, and IsValid tells afterwards
    // whether they were deleted.
    COUNTED_REF_TO_<GRAPHIC_TEXTURE> held(new GRAPHIC_3D_TEXTURE());
    COUNTED_LINK_TO_<GRAPHIC_TEXTURE> first_unused(new GRAPHIC_3D_TEXTURE());
    COUNTED_LINK_TO_<GRAPHIC_TEXTURE> last_unused(new GRAPHIC_3D_TEXTURE());
    AddEntry("a/first", first_unused.Get());
    AddEntry("a/held", held.Get());
    AddEntry("a/last", last_unused.Get());
    Pool->RemoveUnused();
    // The unused entries stand on both sides of the held one, so one pass has to remove the first
    // and the last entry and still visit the one between.
    EXPECT_EQ(GetEntries(), (ENTRY_LIST{{"a/held", held.Get()}}));
    EXPECT_FALSE(first_unused.IsValid());
    EXPECT_FALSE(last_unused.IsValid());

    // The users' removal goes at count 2 only: the pool's and the caller's.
    COUNTED_REF_TO_<GRAPHIC_TEXTURE> shared_copy = held;
    // The count is 3 here, from the pool, held and shared_copy, so the entry stays.
    Pool->Table.RemoveUnsharedValue(held.Get());
    EXPECT_EQ(GetEntries().size(), 1u);
    // This brings the count down to 2, so the next call removes the entry and leaves held with the
    // only reference.
    shared_copy.Reset();
    Pool->Table.RemoveUnsharedValue(held.Get());
    EXPECT_TRUE(GetEntries().empty());
    EXPECT_EQ(held->GetReferenceCount(), 1);
}

TEST_F(GraphicTexturePoolTest, ReloadingRemakesTwoDimensionalTexturesAndForgetsTheCachedStates)
{
    WriteDds("a.dds", 1);
    WriteDds("b.dds", 2);
    COUNTED_REF_TO_<GRAPHIC_2D_TEXTURE> first = MakeTexture("a.dds");
    COUNTED_REF_TO_<GRAPHIC_2D_TEXTURE> second = MakeTexture("b.dds");
    COUNTED_REF_TO_<GRAPHIC_3D_TEXTURE> volume(new GRAPHIC_3D_TEXTURE());
    // An animated texture is left, frames and all.
    COUNTED_REF_TO_<GRAPHIC_2D_TEXTURE> frame = MakeTexture("a.dds");
    COUNTED_REF_TO_<GRAPHIC_ANIMATED_TEXTURE> animated(new GRAPHIC_ANIMATED_TEXTURE());
    animated->SubTextureTable.SetItemCount(1);
    animated->SubTextureTable[0] = frame.Get();
    AddEntry("runtime/a", first.Get());
    AddEntry("runtime/volume", volume.Get());
    AddEntry("runtime/animated", animated.Get());
    AddEntry("runtime/b", second.Get());
    first->Create();
    second->Create();
    // The frame is never created on its own; its handle below comes from the animated texture
    // creating its frames.
    animated->Create();
    const HOST_TEXTURE_HANDLE frame_handle = frame->GetDeviceTexture();
    ASSERT_NE(frame_handle, 0u);
    const HOST_TEXTURE_HANDLE first_handle = first->GetDeviceTexture();
    const HOST_TEXTURE_HANDLE second_handle = second->GetDeviceTexture();
    ASSERT_NE(first_handle, 0u);
    // A copy of the text is kept, so that the reload does not depend on a text owned by the
    // texture being reloaded.
    const std::string first_source = first->GetSourcePath().GetCharacters();

    // One texture by its exact source text; a text of another case matches nothing.
    SetCachedDeviceState(3, 7);
    // The source holds lower-case letters in "a.dds", so its uppercase form differs and the first
    // texture must keep its handle.
    Pool->ReloadTexture(PRIMITIVE_TEXT(first_source.c_str()).GetUppercaseText());
    EXPECT_EQ(first->GetDeviceTexture(), first_handle);
    Pool->ReloadTexture(first_source.c_str());
    EXPECT_NE(first->GetDeviceTexture(), first_handle);
    EXPECT_NE(first->GetDeviceTexture(), 0u);
    EXPECT_EQ(second->GetDeviceTexture(), second_handle);
    // State 3 held 7 before the reload. The cache answers 0xFFFFFFFF once the reload has made it
    // forget the value.
    EXPECT_EQ(GetCachedDeviceState(3), 0xFFFFFFFFu);

    // The creations recorded so far are dropped, so the count at the end covers ReloadAllTextures
    // alone.
    Device->ClearLines();
    SetCachedDeviceState(11, 7);
    Pool->ReloadAllTextures(false);
    EXPECT_NE(second->GetDeviceTexture(), second_handle);
    EXPECT_NE(second->GetDeviceTexture(), 0u);
    EXPECT_EQ(GetCachedDeviceState(11), 0xFFFFFFFFu);
    // The frame comes from the same file as the first texture, yet keeps its handle because only
    // the animated texture holding it is in the pool.
    EXPECT_EQ(frame->GetDeviceTexture(), frame_handle);
    std::vector<std::string> creations;
    // Searching backwards from position 0 matches only at the start of a line, so a line that
    // merely mentions the call further on is not counted.
    for (const std::string &line : Device->GetLineArray())
        if (line.rfind("CreateTexture", 0) == 0)
            creations.push_back(line);
    // One creation each for the first and second texture; the volume and the animated texture with
    // its frame add none.
    EXPECT_EQ(creations.size(), 2u);
}

TEST_F(GraphicTexturePoolTest, SavedPoolsLoadBackWithTheirKeysStatesAndSources)
{
    WriteDds("logo.dds", 5);
    COUNTED_REF_TO_<GRAPHIC_2D_TEXTURE> logo = MakeTexture("logo.dds");
    // Both values differ from the 2 and 0 that a new texture starts with, so a load that dropped
    // the states would show.
    logo->TextureStates.UTilingMode = GRAPHIC_TEXTURE_TILING_MODE(1);
    logo->TextureStates.MipmapBias = 0.5f;
    WriteDds("map.dds", 9);
    COUNTED_REF_TO_<GRAPHIC_2D_TEXTURE> map = MakeTexture("map.dds");

    // A pool that never missed has the empty group.
    Pool->Save(Folder.GetPhysicalPath("save/"));
    EXPECT_EQ(TakePendingErrorMessage(), "");
    // The file is named after the group with ".txp" added, so an empty group leaves only the
    // extension. It is written even though the pool has no entries.
    EXPECT_NE(Folder.ReadFile("save/.txp"), "");

    AddEntry("runtime/logo", logo.Get());
    AddEntry("runtime/map", map.Get());
    // Filing entries through the table leaves the group empty; setting it here makes the next file
    // "runtime.txp".
    Pool->GroupName = "runtime";
    Pool->Save(Folder.GetPhysicalPath("save/"));
    EXPECT_EQ(TakePendingErrorMessage(), "");

    // The file: a meta stream with tag flag 1, the count, then key and texture per entry.
    {
        PERSISTENT_FILE_REF file = System().OpenInputFile(Folder.GetPhysicalPath("save/runtime.txp"));
        file->OpenMetaInput();
        EXPECT_TRUE(file->GetTagFlag());
        UINT32 entry_count = 0;
        // The reads must follow the order of the writes, since each call takes up the stream where
        // the last one left it. Only the first key is read, which is enough to show that the
        // entries start right after the count.
        file->SerializeUInt32(&entry_count);
        EXPECT_EQ(entry_count, 2u);
        COUNTED_REF_TO_<GRAPHIC_TEXTURE_POOL_KEY> key(new GRAPHIC_TEXTURE_POOL_KEY());
        GRAPHIC_TEXTURE_POOL_KEY::GetStaticMetaType()->Serialize(key.Get(), *file);
        EXPECT_STREQ(key->KeyText.GetCharacters(), "runtime/logo");
        file->Close();
        ASSERT_EQ(TakePendingErrorMessage(), "");
    }

    // The file is loaded into a second pool, so nothing found there can come from the entries
    // filed above.
    COUNTED_REF_TO_<GRAPHIC_TEXTURE_POOL> loaded(new GRAPHIC_TEXTURE_POOL());
    // The path goes in without its extension: "save/runtime" finds the file "save/runtime.txp".
    loaded->Load(Folder.GetPhysicalPath("save/runtime"));
    EXPECT_EQ(TakePendingErrorMessage(), "");
    const ENTRY_LIST entries = GetEntries(*loaded);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].first, "runtime/logo");
    EXPECT_EQ(entries[1].first, "runtime/map");
    // The kind is asserted before the static cast, which would be undefined for an object of
    // another class.
    ASSERT_TRUE(entries[0].second->GetMetaType()->IsKindOf(GRAPHIC_2D_TEXTURE::GetStaticMetaType()));
    const GRAPHIC_2D_TEXTURE &loaded_logo = *static_cast<GRAPHIC_2D_TEXTURE *>(entries[0].second);
    EXPECT_STREQ(loaded_logo.GetSourcePath().GetCharacters(), "MENUS\\logo.dds");
    EXPECT_EQ(loaded_logo.TextureStates.UTilingMode, 1);
    EXPECT_EQ(loaded_logo.TextureStates.MipmapBias, 0.5f);
    // Loading also creates the texture on the device, although the saved one was never created.
    EXPECT_NE(loaded_logo.GetDeviceTexture(), 0u);
    EXPECT_STREQ(static_cast<GRAPHIC_2D_TEXTURE *>(entries[1].second)->GetSourcePath().GetCharacters(),
                 "MENUS\\map.dds");
}

TEST_F(GraphicTexturePoolTest, LoadingAddsOnlyNewKeysAndStopsAtTheFirstFault)
{
    WriteDds("a.dds", 1);
    WriteDds("b.dds", 2);
    COUNTED_REF_TO_<GRAPHIC_2D_TEXTURE> kept = MakeTexture("a.dds");
    COUNTED_REF_TO_<GRAPHIC_2D_TEXTURE> rival = MakeTexture("a.dds");
    COUNTED_REF_TO_<GRAPHIC_2D_TEXTURE> earlier = MakeTexture("b.dds");
    COUNTED_REF_TO_<GRAPHIC_2D_TEXTURE> later = MakeTexture("b.dds");
    AddEntry("runtime/a", kept.Get());

    // A key the pool has keeps the pool's texture, the loaded one not created; a repeated key
    // keeps its later texture.
    WritePoolFile("merge.txp", 3,
                  {{"runtime/a", rival.Get()}, {"runtime/b", earlier.Get()}, {"runtime/b", later.Get()}});
    // Three entries end as two: "runtime/a" is already in the pool, and the two textures for
    // "runtime/b" share one key.
    Pool->Load(Folder.GetPhysicalPath("merge"));
    EXPECT_EQ(TakePendingErrorMessage(), "");
    ENTRY_LIST entries = GetEntries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].second, kept.Get());
    // The pool's own texture is left as it was too: Load does not create it just because its key
    // turns up in the file.
    EXPECT_EQ(kept->GetDeviceTexture(), 0u);
    EXPECT_EQ(entries[1].first, "runtime/b");
    ASSERT_NE(entries[1].second, nullptr);
    EXPECT_NE(entries[1].second->GetDeviceTexture(), 0u);
    EXPECT_STREQ(static_cast<GRAPHIC_2D_TEXTURE *>(entries[1].second)->GetSourcePath().GetCharacters(),
                 "MENUS\\b.dds");

    // Hostile files: a count beyond the entries keeps those read; junk, an empty file, a missing
    // file and a null texture add nothing, and no error is left.
    COUNTED_REF_TO_<GRAPHIC_2D_TEXTURE> third = MakeTexture("a.dds");
    // The file states 4294967295 entries and holds one, so Load has to stop when the data ends and
    // not trust the count.
    WritePoolFile("long.txp", 0xFFFFFFFFu, {{"runtime/c", third.Get()}});
    WritePoolFile("null.txp", 1, {{"runtime/d", nullptr}});
    Folder.WriteBytes("junk.txp", {'D', 'I', 'Z', 1, 2, 3, 4, 5, 6, 7, 8, 9});
    Folder.WriteFile("empty.txp", "");
    for (const char *name : {"long", "null", "junk", "empty", "missing"})
    {
        Pool->Load(Folder.GetPhysicalPath(name));
        EXPECT_EQ(TakePendingErrorMessage(), "") << name;
    }
    entries = GetEntries();
    // Of the five files only "long" adds an entry, so the two from before become three.
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[2].first, "runtime/c");
}

TEST_F(GraphicTexturePoolTest, DumpListsTheKeysAndScriptsReachTheSingleton)
{
    AddEntry("runtime/logo", new GRAPHIC_3D_TEXTURE());
    AddEntry("shader/a/b", new GRAPHIC_3D_TEXTURE());
    std::string logged_text;
    {
        // The diagnostics live for this block only, so the logged text is copied out before they
        // go.
        TEST_DIAGNOSTICS diagnostics;
        Pool->Dump();
        Pool->SendTextureList();
        logged_text = diagnostics.GetJoinedTexts(DIAGNOSTIC_KIND::Log);
    }
    // The whole text comes from Dump: a heading, then one key a line in table order.
    // SendTextureList logs nothing here.
    EXPECT_EQ(logged_text, "TEXTURE POOL\nruntime/logo\nshader/a/b\n");
    EXPECT_EQ(GetEntries().size(), 2u);
    EXPECT_EQ(TakePendingErrorMessage(), "");

    META_TYPE *type = GRAPHIC_TEXTURE_POOL::GetStaticMetaType();
    EXPECT_TRUE(type->IsKindOf(GRAPHIC_TEXTURE_POOL::POOL::GetStaticMetaType()));
    EXPECT_STREQ(GRAPHIC_TEXTURE_POOL::POOL::GetStaticMetaType()->GetName().GetCharacters(),
                 "GRAPHIC_POOL_OF_<GRAPHIC_TEXTURE_REF,GRAPHIC_TEXTURE_POOL_KEY>");
    const META_METHOD *get_instance = type->GetStaticMethodByName("GetInstance");
    ASSERT_NE(get_instance, nullptr);
    EXPECT_EQ(get_instance->GetResult().GetType(), type);
    EXPECT_TRUE(get_instance->GetResult().ItIsReference());
    // The call returns a bare machine word, so the pool's address is turned into one to compare.
    // It matches because SetUp made this pool the singleton.
    EXPECT_EQ(get_instance->CallForResult(), META_METHOD_WORD(Pool.Get()));
    const META_METHOD *address = type->GetStaticMethodByName("GetInstanceAddress");
    ASSERT_NE(address, nullptr);
    EXPECT_EQ(address->GetResult().GetType(), GetStaticMetaTypeOf<UINT64>());
    // The word is the same as for GetInstance; only the registered result type differs, a plain
    // number here and a reference there.
    EXPECT_EQ(address->CallForResult(), META_METHOD_WORD(Pool.Get()));
    EXPECT_NE(type->GetStaticMethodByName("RemoveInstance"), nullptr);
    const META_METHOD *reload = type->GetMethodByName("ReloadAllTextures");
    ASSERT_NE(reload, nullptr);
    ASSERT_EQ(reload->GetParameterCount(), 1);
    EXPECT_EQ(reload->GetParameter(0).GetType(), GetStaticMetaTypeOf<bool>());
    EXPECT_TRUE(reload->GetParameter(0).ItIsConstant());
    EXPECT_NE(type->GetMethodByName("SendTextureList"), nullptr);

    // The pointer stays null when no module has the name, and the assertion after the loop stops
    // the test before it is used.
    const MODULE_ENTRY *entry = nullptr;
    for (INT32 index = 0; index < GetModuleCount(); ++index)
        if (std::string(GetModuleEntry(index).Name) == "GRAPHIC_TEXTURE_POOL")
            entry = &GetModuleEntry(index);
    ASSERT_NE(entry, nullptr);
    EXPECT_STREQ(entry->DependencyList, "MEMORY");
    EXPECT_STREQ(entry->LibraryName, "QOR_MEDIA");
    EXPECT_EQ(entry->InitFunction, &GRAPHIC_TEXTURE_POOL::ConnectToScreen);
    EXPECT_EQ(entry->ShutdownFunction, &GRAPHIC_TEXTURE_POOL::DisconnectFromScreen);
}
} // namespace

TEST_F(GraphicTexturePoolTest, TheScreensFirstStartEmptiesThePoolWhileConnected)
{
    // Empty hooks go in first, so that what the test reads afterwards can only have been set by
    // ConnectToScreen.
    const GRAPHIC_DEVICE_HOOKS saved_hooks = GRAPHIC_SCREEN::SetDeviceHooks(GRAPHIC_DEVICE_HOOKS());
    GRAPHIC_TEXTURE_POOL::ConnectToScreen();
    AddEntry("shader/volume", new GRAPHIC_3D_TEXTURE());
    ASSERT_NE(GRAPHIC_SCREEN::GetDeviceHooks().EmptyTexturePool, nullptr);
    // The hook takes no pool and works on the singleton, which is the fixture's pool here.
    GRAPHIC_SCREEN::GetDeviceHooks().EmptyTexturePool();
    EXPECT_TRUE(GetEntries().empty());

    // Disconnecting clears the hook and releases the pool.
    GRAPHIC_TEXTURE_POOL::DisconnectFromScreen();
    EXPECT_EQ(GRAPHIC_SCREEN::GetDeviceHooks().EmptyTexturePool, nullptr);
    EXPECT_FALSE(GRAPHIC_TEXTURE_POOL::HasInstance());
    // No singleton is left at this point, so the call has to return without a table to empty.
    GRAPHIC_TEXTURE_POOL::EmptyInstanceTable();
    // The hooks are shared by the whole program, so the saved ones go back for the tests that
    // follow.
    GRAPHIC_SCREEN::SetDeviceHooks(saved_hooks);
}
