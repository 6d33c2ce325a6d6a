/*
 * Exercises the pool that maps text keys to shaders and fills itself from .shp files. Each test
 * runs with a new pool installed as the singleton, and the former pool comes back afterwards. A
 * helper writes pool files with a count chosen apart from the entries, and the tests read them
 * through Load, ReloadShaders or a GetShader miss. Results are judged by walking the pool's table
 * and by the diagnostics and pending errors left behind. Lifetimes run on reference counts, so
 * several tests depend on which local references are still held.
 */
#include "KERNEL/COMMON/PERSISTENT/LOGICAL/persistent_system.h"
#include "KERNEL/COMMON/PERSISTENT/PHYSICAL/FILE/persistent_physical_file_pc_xbox.h"
#include "KERNEL/COMMON/PERSISTENT/TEST/persistent_test_folder.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_diagnostics.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_error.h"
#include "MEDIA/COMMON/GRAPHIC/MESH/graphic_mesh.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_gpu_shader.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_pool.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_cached_device_states.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/TEST/graphic_test_recording_device.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace
{
// The shader pointers are plain and hold no reference: a list is valid only while a pool or a
// local reference keeps its shaders alive.
typedef std::vector<std::pair<std::string, GRAPHIC_SHADER *>> ENTRY_LIST;

GRAPHIC_SHADER_REF MakeShader(const char *name)
{
    GRAPHIC_SHADER_REF shader(new GRAPHIC_RENDERSTATE_SHADER());
    shader->Name = name;
    return shader;
}

// Takes the text as it is, without the group prefix and lower-casing of SetFromName, so tests must
// spell keys in their final form.
GRAPHIC_SHADER_POOL_KEY MakeKey(const std::string &text)
{
    GRAPHIC_SHADER_POOL_KEY key;
    key.KeyText = text.c_str();
    return key;
}

// A fresh shader pool as the singleton and a test folder.
class GraphicShaderPoolTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // FormerPool takes a reference before the singleton is replaced, so the earlier pool
        // survives the test. Where there was none it stays null, and TearDown then installs null.
        if (GRAPHIC_SHADER_POOL::HasInstance())
            FormerPool = GRAPHIC_SHADER_POOL::GetInstance();
        Pool = new GRAPHIC_SHADER_POOL();
        GRAPHIC_SHADER_POOL::SetInstance(Pool.Get());
    }
    void TearDown() override
    {
        // An error left pending by a test is dropped here so that it cannot show up in the next
        // one.
        ClearPendingError();
        GRAPHIC_SHADER_POOL::SetInstance(FormerPool.Get());
        InvalidateCachedDeviceStates();
    }

    // The group of the test folder's pool files of the name: its physical path.
    std::string GetGroup(const std::string &name) { return Folder.GetPhysicalPath(name).GetCharacters(); }
    // Entries come in the order of the table's iterator, and several tests index into the result
    // relying on it. The pool is an argument because one test inspects a second pool besides the
    // fixture's.
    ENTRY_LIST GetEntries(GRAPHIC_SHADER_POOL &pool) const
    {
        ENTRY_LIST entries;
        GRAPHIC_SHADER_POOL::TABLE::PRIMITIVE_DICTIONARY_ITERATOR iterator;
        for (pool.Table.InitializeIterator(iterator); iterator.HasNode();
             pool.Table.AdvanceIterator(iterator))
            entries.emplace_back(iterator.GetNode()->Item.Key.KeyText.GetCharacters(),
                                 iterator.GetNode()->Item.Value.Get());
        return entries;
    }
    // Writes a pool file of the count and entries as the engine writes one.
    void WritePoolFile(const std::string &name, UINT32 count, const ENTRY_LIST &entries)
    {
        COUNTED_REF_TO_<PERSISTENT_PHYSICAL_FILE> file(new PERSISTENT_PHYSICAL_FILE());
        file->OpenMetaOutput(Folder.GetPhysicalPath(name), true);
        // The count is written as given and need not match the entries, which is how tests make
        // files that promise more than they hold. After it, each entry is a key followed by its
        // shader.
        file->SerializeUInt32(&count);
        for (const auto &[key_text, shader] : entries)
        {
            COUNTED_REF_TO_<GRAPHIC_SHADER_POOL_KEY> key(new GRAPHIC_SHADER_POOL_KEY(MakeKey(key_text)));
            GRAPHIC_SHADER_REF value(shader);
            GRAPHIC_SHADER_POOL_KEY::GetStaticMetaType()->Serialize(key.Get(), *file);
            GRAPHIC_SHADER_REF::GetStaticMetaType()->Serialize(&value, *file);
        }
        file->Close();
        // ASSERT returns from this helper only; the calling test goes on after a failure here.
        ASSERT_FALSE(IsErrorPending());
    }

    PERSISTENT_TEST_FOLDER Folder;
    COUNTED_REF_TO_<GRAPHIC_SHADER_POOL> Pool;
    COUNTED_REF_TO_<GRAPHIC_SHADER_POOL> FormerPool;
};
} // namespace

TEST_F(GraphicShaderPoolTest, KeysAreTheGroupASlashAndTheLowerCaseName)
{
    GRAPHIC_SHADER_POOL_KEY key;
    key.SetFromName(PRIMITIVE_TEXT("MyShader"));
    // With no group set the slash remains, so the key starts with it.
    EXPECT_STREQ(key.KeyText.GetCharacters(), "/myshader");
    Pool->GroupName = "Dojo";
    key.SetFromName(PRIMITIVE_TEXT("Mat_01"));
    // The group is lowered as well as the name, so a hand-written key with a capital D would not
    // equal this one.
    EXPECT_STREQ(key.KeyText.GetCharacters(), "dojo/mat_01");
}

TEST_F(GraphicShaderPoolTest, AMissLoadsItsGroupFileOnceAndKeysWithoutANameAnswerNull)
{
    GRAPHIC_SHADER_REF first = MakeShader("First");
    GRAPHIC_SHADER_REF second = MakeShader("Second");
    // The group is a full path because a miss turns the part of the key before the name into the
    // file to load: a key g/first leads to g.shp.
    const std::string group = GetGroup("g");
    WritePoolFile("g.shp", 2, {{group + "/first", first.Get()}, {group + "/second", second.Get()}});

    EXPECT_TRUE(Pool->GetShader(MakeKey(group + "/")).IsNull());
    EXPECT_EQ(Pool->Table.GetItemCount(), 0) << "a key without a name loads nothing";

    GRAPHIC_SHADER_REF found = Pool->GetShader(MakeKey(group + "/first"));
    ASSERT_FALSE(found.IsNull());
    EXPECT_STREQ(found->Name.GetCharacters(), "First");
    // One miss brought in the whole file, both entries and not just the one asked for.
    EXPECT_EQ(Pool->Table.GetItemCount(), 2);
    // The file is emptied on disk: a second read would find nothing there, so the next answer must
    // come from the table.
    Folder.WriteFile("g.shp", "");
    GRAPHIC_SHADER_REF other = Pool->GetShader(MakeKey(group + "/second"));
    ASSERT_FALSE(other.IsNull()) << "the group is not read again";
    EXPECT_STREQ(other->Name.GetCharacters(), "Second");

    // Both lookups answer null and name their key in an error diagnostic, and neither leaves an
    // error pending. The first key has no slash to split a group from; the second belongs to a
    // loaded group that has no such entry.
    TEST_DIAGNOSTICS diagnostics;
    EXPECT_TRUE(Pool->GetShader(MakeKey("noslash")).IsNull());
    EXPECT_TRUE(Pool->GetShader(MakeKey(group + "/third")).IsNull());
    const std::string errors = diagnostics.GetJoinedTexts(DIAGNOSTIC_KIND::Error);
    EXPECT_NE(errors.find("\"noslash\""), std::string::npos) << errors;
    EXPECT_NE(errors.find(group + "/third"), std::string::npos) << errors;
    EXPECT_FALSE(IsErrorPending());
}

TEST_F(GraphicShaderPoolTest, SaveThenLoadRestoresEveryKeyInAMetaFileOfRawCount)
{
    GRAPHIC_SHADER_REF shared = MakeShader("Shared");
    Pool->GroupName = "save";
    // SetFromName lowers the keys to save/a and save/b while the shaders keep the names A and B.
    // The dump at the end prints those names, not the keys.
    for (const char *name : {"A", "B"})
    {
        GRAPHIC_SHADER_POOL_KEY key;
        key.SetFromName(PRIMITIVE_TEXT(name));
        Pool->SetShader(key, MakeShader(name));
    }
    // One shader under two keys: the file's count includes it twice, hence 4, yet both keys must
    // get the same object back after loading.
    Pool->SetShader(MakeKey("save/c"), shared);
    Pool->SetShader(MakeKey("save/d"), shared);
    // Save takes a folder and forms the file name from the group, here save.shp, whereas Load
    // below takes the path without its extension.
    Pool->Save(Folder.GetPhysicalPath(""));
    ASSERT_FALSE(IsErrorPending());

    {
        // The inner scope drops the file reference before a pool opens the same file below.
        PERSISTENT_FILE_REF file =
            PERSISTENT_SYSTEM::GetInstance().OpenInputFile(Folder.GetPhysicalPath("save.shp"));
        file->OpenMetaInput();
        UINT32 count = 0;
        file->SerializeUInt32(&count);
        EXPECT_EQ(count, 4u);
        file->CloseBase();
    }

    // A separate pool that starts empty, so the entries found in it must have come from the file.
    COUNTED_REF_TO_<GRAPHIC_SHADER_POOL> loaded(new GRAPHIC_SHADER_POOL());
    loaded->Load(Folder.GetPhysicalPath("save"));
    EXPECT_EQ(TakePendingErrorMessage(), "");
    const ENTRY_LIST entries = GetEntries(*loaded);
    ASSERT_EQ(entries.size(), 4u);
    const char *keys[] = {"save/a", "save/b", "save/c", "save/d"};
    for (std::size_t index = 0; index < 4; ++index)
        EXPECT_EQ(entries[index].first, keys[index]);
    EXPECT_STREQ(entries[1].second->Name.GetCharacters(), "B");
    EXPECT_EQ(entries[2].second, entries[3].second) << "a shared shader is written once";

    TEST_DIAGNOSTICS diagnostics;
    loaded->Dump();
    EXPECT_EQ(diagnostics.GetJoinedTexts(DIAGNOSTIC_KIND::Log), "SHADERPOOL\nA\nB\nShared\nShared\n");
}

TEST_F(GraphicShaderPoolTest, LoadingKeepsPooledKeysAndTheEntriesBeforeAFault)
{
    GRAPHIC_SHADER_REF kept = MakeShader("Kept");
    Pool->SetShader(MakeKey("m/a"), kept);
    GRAPHIC_SHADER_REF rival = MakeShader("Rival");
    GRAPHIC_SHADER_REF earlier = MakeShader("Earlier");
    GRAPHIC_SHADER_REF later = MakeShader("Later");
    // Two rules meet in this file. The key m/a is already pooled, so Rival is turned away; m/b is
    // new but appears twice, and the last one read, Later, stays. What decides is whether a key
    // was there before the load, not whether it is there now.
    WritePoolFile("merge.shp", 3, {{"m/a", rival.Get()}, {"m/b", earlier.Get()}, {"m/b", later.Get()}});
    Pool->Load(Folder.GetPhysicalPath("merge"));
    ENTRY_LIST entries = GetEntries(*Pool);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_STREQ(entries[0].second->Name.GetCharacters(), "Kept") << "pooled keys win";
    EXPECT_STREQ(entries[1].second->Name.GetCharacters(), "Later")
        << "a later equal key replaces an earlier one";

    // Hostile files: a count beyond the entries, a huge count, junk, a cut file, an empty and a
    // missing one leave no error and add what was read before the fault, with a report.
    GRAPHIC_SHADER_REF third = MakeShader("Third");
    // Promises three entries and holds two, so the fault falls on entry 2, counted from zero, as
    // the message checked below says.
    WritePoolFile("short.shp", 3, {{"m/c", third.Get()}, {"m/d", third.Get()}});
    // One entry follows the largest count a UINT32 can hold: the load has to end at the failing
    // read and keep m/e.
    WritePoolFile("huge.shp", 0xFFFFFFFFu, {{"m/e", third.Get()}});
    const std::string whole = Folder.ReadFile("short.shp");
    // Nine bytes short of a complete file. Its keys m/c and m/d are already pooled from short by
    // then, so it adds nothing new, whatever can still be read of it.
    Folder.WriteFile("cut.shp", whole.substr(0, whole.size() - 9));
    Folder.WriteBytes("junk.shp", {'D', 'I', 'Z', 1, 2, 3, 4, 5, 6, 7, 8, 9});
    Folder.WriteFile("empty.shp", "");
    TEST_DIAGNOSTICS diagnostics;
    for (const char *name : {"short", "huge", "cut", "junk", "empty", "missing"})
    {
        Pool->Load(Folder.GetPhysicalPath(name));
        EXPECT_EQ(TakePendingErrorMessage(), "") << name;
    }
    entries = GetEntries(*Pool);
    // These are m/a and m/b from before, m/c and m/d from short and m/e from huge; the other four
    // files add none.
    ASSERT_EQ(entries.size(), 5u);
    EXPECT_EQ(entries[2].first, "m/c");
    EXPECT_EQ(entries[3].first, "m/d");
    EXPECT_EQ(entries[4].first, "m/e");
    const std::string errors = diagnostics.GetJoinedTexts(DIAGNOSTIC_KIND::Error);
    EXPECT_NE(errors.find(std::string(Folder.GetPhysicalPath("short.shp").GetCharacters()) + ": entry 2: "),
              std::string::npos)
        << errors;
    EXPECT_NE(errors.find("junk.shp: "), std::string::npos) << errors;
}

TEST_F(GraphicShaderPoolTest, UnusedAndReleasedShadersLeaveOnlyWhenNobodyElseHoldsThem)
{
    COUNTED_REF_TO_<GRAPHIC_MESH> mesh(new GRAPHIC_MESH());
    mesh->Shader = MakeShader("Held");
    Pool->SetShader(MakeKey("r/held"), mesh->Shader);
    // The reference MakeShader returns ends with this statement, leaving the pool as the only
    // holder. Held also belongs to the mesh and so survives the sweep.
    Pool->SetShader(MakeKey("r/alone"), MakeShader("Alone"));
    Pool->RemoveUnusedShaders();
    ENTRY_LIST entries = GetEntries(*Pool);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].first, "r/held");

    GRAPHIC_SHADER_REF another_holder(mesh->Shader);
    // ReleaseShader reckons with a reference still held by its caller. Count 3 is the pool, the
    // mesh and another_holder; without the last it is 2, caller and pool, and the entry goes. The
    // mesh keeps the shader itself alive after that.
    Pool->ReleaseShader(mesh->Shader.Get());
    EXPECT_EQ(Pool->Table.GetItemCount(), 1) << "count 3: kept";
    another_holder.Reset();
    Pool->ReleaseShader(mesh->Shader.Get());
    EXPECT_EQ(Pool->Table.GetItemCount(), 0) << "count 2: released";
}

TEST_F(GraphicShaderPoolTest, ALoadedGpuShaderHasItsDeviceResourcesMadeByTheReadAndByThePool)
{
    GRAPHIC_TEST_RECORDING_DEVICE device;
    GRAPHIC_GPU_SHADER_REF shader(new GRAPHIC_GPU_SHADER());
    shader->PixelShaderTable[0] = new GRAPHIC_PIXEL_SHADER();
    shader->PixelShaderTable[0]->ProgramCode = "void main() { FragmentColor = vec4(1.0); }\n";
    WritePoolFile("gpu.shp", 1, {{"gpu/one", shader.Get()}});
    // Clears what was recorded while the shader was set up and written, so that the count below
    // covers the load alone.
    device->ClearLines();
    Pool->Load(Folder.GetPhysicalPath("gpu"));
    ASSERT_EQ(Pool->Table.GetItemCount(), 1);
    INT32 create_count = 0;
    // Searching backwards from position 0 asks whether the line starts with the word, not whether
    // it contains it.
    for (const std::string &line : device->GetLineArray())
        create_count += line.rfind("CreateProgram", 0) == 0 ? 1 : 0;
    EXPECT_EQ(create_count, 3) << "the pixel shader's read, the GPU shader's read and the pool";
    GRAPHIC_SHADER_POOL::TABLE::PRIMITIVE_DICTIONARY_ITERATOR iterator;
    Pool->Table.InitializeIterator(iterator);
    // The cast is unchecked and rests on the file holding a single entry, a GPU shader.
    const GRAPHIC_GPU_SHADER &loaded =
        static_cast<const GRAPHIC_GPU_SHADER &>(*iterator.GetNode()->Item.Value);
    EXPECT_NE(loaded.PixelShaderTable[0]->GetDeviceProgram(), 0u);
    // Pool is a fixture member and outlives the local device, so the loaded shader is let go here
    // while the device still exists.
    Pool->Table.SetEmpty();
}

TEST_F(GraphicShaderPoolTest, ReloadingLetsEachPooledShaderCopyTheReadOnesSettings)
{
    COUNTED_REF_TO_<GRAPHIC_RENDERSTATE_SHADER> pooled(new GRAPHIC_RENDERSTATE_SHADER());
    // The local reference keeps the concrete type, so the test can read AlphaTest later and
    // compare the pooled pointer with the original.
    Pool->SetShader(MakeKey("r/a"), GRAPHIC_SHADER_REF(pooled.Get()));
    COUNTED_REF_TO_<GRAPHIC_RENDERSTATE_SHADER> edited(new GRAPHIC_RENDERSTATE_SHADER());
    edited->AlphaTest = true;
    GRAPHIC_SHADER_REF stranger = MakeShader("Stranger");
    WritePoolFile("reload.shp", 2, {{"r/a", edited.Get()}, {"r/b", stranger.Get()}});

    // Settings are copied into the pooled object and the pointer is not swapped, so whoever
    // already holds that shader sees AlphaTest turn true.
    Pool->ReloadShaders(Folder.GetPhysicalPath("reload"));
    EXPECT_EQ(TakePendingErrorMessage(), "");
    const ENTRY_LIST entries = GetEntries(*Pool);
    ASSERT_EQ(entries.size(), 1u) << "keys the pool lacks are not added";
    EXPECT_EQ(entries[0].second, pooled.Get()) << "the pooled object stays";
    EXPECT_TRUE(pooled->AlphaTest);
}
