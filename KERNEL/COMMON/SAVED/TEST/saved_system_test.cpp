/*
 * Tests the save system from volume lookup down to the files on disk. The SavedVolume fixture
 * opens a hard-disk volume on a PROFILES folder inside the test folder, and its helpers save and
 * load a single number, so a test can compare result codes, values and directory contents. The
 * volume calls return 0 for success and a positive code for a failure. A new save is written
 * beside the old one and takes its place only on a good close, which several tests rely on. The
 * last test sets up its own mapped folder instead.
 */
#include "HOST/FILE/host_path.h"
#include "KERNEL/COMMON/PERSISTENT/LOGICAL/TEST/persistent_system_test_support.h"
#include "KERNEL/COMMON/SAVED/saved_harddisk_volume.h"
#include "KERNEL/COMMON/SAVED/saved_system.h"

#include <filesystem>

namespace
{
// A hard-disk volume on PROFILES\ below the test folder, which serves as physical directory.
class SavedVolume : public PERSISTENT_SYSTEM_TEST
{
protected:
    void SetUp() override
    {
        // The base set-up runs first, because the lines below use the folder and the system of the
        // base fixture.
        PERSISTENT_SYSTEM_TEST::SetUp();
        System().SetPhysicalDirectoryPath(
            PERSISTENT_DIRECTORY_PATH(Folder.GetPhysicalPath().GetCharacters()));
        SAVED_SYSTEM::GetInstance().SetOutputDirectoryPath(PERSISTENT_DIRECTORY_PATH("PROFILES\\"));
        // A failed assertion here makes the framework skip the test body, so tests may use Volume
        // without a null check.
        ASSERT_EQ(SAVED_SYSTEM::GetInstance().GetVolume(0, Volume), 0);
    }
    void TearDown() override
    {
        // The volume is let go before the base fixture takes down what it works on.
        Volume.Reset();
        PERSISTENT_SYSTEM_TEST::TearDown();
    }
    // The cast is unchecked. It holds because GetVolume gives a hard-disk volume for any index,
    // which AnyIndexGivesTheOpenHarddiskVolume checks through the meta type.
    SAVED_HARDDISK_VOLUME &Harddisk() { return static_cast<SAVED_HARDDISK_VOLUME &>(*Volume.Get()); }

    // Saves the value under the name and closes the save.
    INT32 SaveValue(const char *name, UINT32 value)
    {
        PERSISTENT_FILE_REF file;
        const INT32 result = Volume->Save(name, 0, file);
        if (result != 0)
            return result;
        file->WriteUINT32(value);
        file->Close();
        // Close puts the save in place, so its errors count too. A failure in writing or closing
        // gives -1, which stays apart from the volume's own positive codes.
        return IsErrorPending() ? -1 : 0;
    }
    // Loads the value saved under the name; the code when it fails.
    INT32 LoadValue(const char *name, UINT32 &value)
    {
        PERSISTENT_FILE_REF file;
        // When the load fails, value keeps what the caller put in it; the tests expect 6 for a
        // missing save and 7 for a foreign header.
        const INT32 result = Volume->Load(name, file);
        if (result != 0)
            return result;
        value = file->ReadUInt32();
        file->Close();
        return IsErrorPending() ? -1 : 0;
    }
    bool Exists(const char *name)
    {
        bool it_exists = false;
        EXPECT_EQ(Volume->Exists(it_exists, name), 0);
        return it_exists;
    }
    INT32 CountSaves()
    {
        // Starts at -1, which is no valid count, so a call that returns 0 without setting it is
        // noticed.
        INT32 count = -1;
        EXPECT_EQ(Volume->GetSaveCount(count), 0);
        return count;
    }

    COUNTED_REF_TO_<SAVED_VOLUME> Volume;
};

// Gives the mapped-folder test a suite name of its own on the plain base fixture, without the
// PROFILES volume that SavedVolume opens.
typedef PERSISTENT_SYSTEM_TEST PersistentSystemSaves;
} // namespace

TEST(SavedSystem, VolumesNamesAndTheBaseVolume)
{
    SAVED_SYSTEM &system = SAVED_SYSTEM::GetInstance();
    INT32 count = 0;
    EXPECT_EQ(system.GetVolumeCount(count), 0);
    EXPECT_EQ(count, 1);
    PRIMITIVE_TEXT name;
    // Index 5 lies beyond the single volume counted above and still gets its name: the index is
    // not checked against the count.
    EXPECT_EQ(system.GetVolumeName(5, name), 0);
    EXPECT_STREQ(name.GetCharacters(), "Harddisk");
    EXPECT_STREQ(SAVED_SYSTEM::GetSaveFileExtension().GetCharacters(), ".sav");
    EXPECT_EQ(system.GetSaveHeaderText().GetCharacterCount(), 0);

    // The base class answers only the block size. The other calls tried here, Close included,
    // return 3, so a derived volume has to override what it supports.
    COUNTED_REF_TO_<SAVED_VOLUME> base(new SAVED_VOLUME());
    INT32 value = 0;
    bool flag = false;
    PERSISTENT_FILE_REF file;
    EXPECT_EQ(base->GetBlockSize(value), 0);
    EXPECT_EQ(value, 8192);
    EXPECT_EQ(base->GetFreeBlockCount(value), 3);
    EXPECT_EQ(base->GetSaveCount(value), 3);
    EXPECT_EQ(base->Exists(flag, "x"), 3);
    EXPECT_EQ(base->Load("x", file), 3);
    EXPECT_EQ(base->Save("x", 0, file), 3);
    EXPECT_EQ(base->HasFreeSpace(1, flag), 3);
    EXPECT_EQ(base->Close(), 3);
}

TEST_F(SavedVolume, AnyIndexGivesTheOpenHarddiskVolume)
{
    EXPECT_FALSE(Harddisk().IsClosed());
    EXPECT_TRUE(std::filesystem::is_directory(Folder.GetPosixPath("PROFILES")))
        << "the output mount creates it";
    EXPECT_EQ(Volume->Close(), 0);
    EXPECT_TRUE(Harddisk().IsClosed());
    // Asking again after the close gives an open volume once more, again with an index beyond the
    // count.
    COUNTED_REF_TO_<SAVED_VOLUME> other;
    EXPECT_EQ(SAVED_SYSTEM::GetInstance().GetVolume(5, other), 0);
    ASSERT_FALSE(other.IsNull());
    EXPECT_EQ(other->GetMetaType(), SAVED_HARDDISK_VOLUME::GetStaticMetaType());
    EXPECT_EQ(other->Close(), 0);
}

TEST_F(SavedVolume, FreeSpaceIsInBytesAndLimited)
{
    INT32 value = 0;
    EXPECT_EQ(Volume->GetBlockSize(value), 0);
    // With blocks of one byte, the free block count below is a number of bytes.
    EXPECT_EQ(value, 1);
    EXPECT_EQ(Volume->GetFreeBlockCount(value), 0);
    EXPECT_GT(value, 0);
    // 3 << 30 is 3221225472, more than an INT32 holds, so it is cut to 2147483647 instead of
    // turning negative; 4096 fits and passes unchanged.
    EXPECT_EQ(SAVED_HARDDISK_VOLUME::GetLimitedByteCount(UINT64(3) << 30), 2147483647);
    EXPECT_EQ(SAVED_HARDDISK_VOLUME::GetLimitedByteCount(4096), 4096);
    bool it_has_space = false;
    EXPECT_EQ(Volume->HasFreeSpace(1, it_has_space), 0);
    EXPECT_TRUE(it_has_space);
}

TEST_F(SavedVolume, SaveLoadExistsCountAndDeleteAgreeOnOnePath)
{
    EXPECT_STREQ(Harddisk().GetSaveFilePath("profile0").GetCharacters(),
                 (std::string(Folder.GetPhysicalPath().GetCharacters()) + "PROFILES\\profile0.sav").c_str())
        << "the physical directory path, the directory, the name and .sav";
    UINT32 value = 0;
    EXPECT_EQ(LoadValue("profile0", value), 6) << "no save yet";
    EXPECT_FALSE(Exists("profile0"));

    ASSERT_EQ(SaveValue("profile0", 42), 0);
    EXPECT_TRUE(std::filesystem::is_regular_file(Folder.GetPosixPath("PROFILES/profile0.sav")));
    EXPECT_TRUE(Exists("profile0"));
    EXPECT_EQ(LoadValue("profile0", value), 0);
    EXPECT_EQ(value, 42u);
    EXPECT_EQ(CountSaves(), 1);

    // Another extension with a matching header counts; another header does not, and loads as 7.
    std::filesystem::copy_file(Folder.GetPosixPath("PROFILES/profile0.sav"),
                               Folder.GetPosixPath("PROFILES/notes.dat"));
    {
        // This file has the right extension but the wrong header, the reverse of the copied
        // notes.dat.
        PERSISTENT_PHYSICAL_FILE stranger;
        stranger.OpenMetaOutput(Folder.GetPhysicalPath("PROFILES\\stranger.sav"), true);
        PRIMITIVE_TEXT header("another game");
        stranger.SerializeObject(header);
        stranger.Close();
    }
    // profile0.sav and notes.dat make 2. stranger.sav is left out in spite of its extension, so
    // counting goes by the header.
    EXPECT_EQ(CountSaves(), 2);
    EXPECT_EQ(LoadValue("stranger", value), 7);

    // Save, Load and Exists add .sav to the name, while Delete takes the file name as it stands;
    // "profile0" therefore matches no file and the save stays.
    EXPECT_EQ(Harddisk().Delete("profile0"), 3) << "no extension is appended";
    EXPECT_TRUE(Exists("profile0"));
    EXPECT_EQ(Harddisk().Delete("profile0.sav"), 0);
    EXPECT_FALSE(Exists("profile0"));
    EXPECT_EQ(LoadValue("profile0", value), 6);
    // notes.dat is the one left.
    EXPECT_EQ(CountSaves(), 1);
    EXPECT_FALSE(IsErrorPending());
}

TEST_F(SavedVolume, ASaveReplacesTheOldOneOnlyWhenClosedWhole)
{
    ASSERT_EQ(SaveValue("profile0", 1), 0);
    // Kept whole, so that the later comparisons notice any changed byte, not just a changed value.
    const std::string old_bytes = Folder.ReadFile("PROFILES/profile0.sav");
    {
        // The block ends the file's reference while the error is still pending; the error is
        // cleared only afterwards, so the unfinished save is dropped and not put in place.
        PERSISTENT_FILE_REF file;
        ASSERT_EQ(Volume->Save("profile0", 0, file), 0);
        file->WriteUINT32(2);
        EXPECT_EQ(Folder.ReadFile("PROFILES/profile0.sav"), old_bytes) << "written beside the save";
        EXPECT_EQ(CountSaves(), 1) << "a save being written does not count";
        // The caller's writing fails: the file goes without a close.
        RAISE_ERROR(PRIMITIVE_ERROR, "the caller failed");
    }
    ClearPendingError();
    EXPECT_EQ(Folder.ReadFile("PROFILES/profile0.sav"), old_bytes);
    // The one entry of the test folder is PROFILES, and the one entry of PROFILES is profile0.sav.
    EXPECT_EQ(Folder.GetEntryCount(), 1);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Folder.GetPosixPath("PROFILES")), {}), 1)
        << "no temporary file is left";

    // Saving under the same name works again, so the abandoned attempt left nothing in the way.
    ASSERT_EQ(SaveValue("profile0", 2), 0);
    UINT32 value = 0;
    EXPECT_EQ(LoadValue("profile0", value), 0);
    EXPECT_EQ(value, 2u);
}

TEST_F(SavedVolume, AFailedSaveKeepsTheOldSaveAndRemountsTheDirectory)
{
    ASSERT_EQ(SaveValue("profile0", 7), 0);
    // The temporary file's place is taken by a directory: the save cannot be created.
    std::filesystem::create_directories(Folder.GetPosixPath("PROFILES/profile0.sav.~new"));
    PERSISTENT_FILE_REF file;
    // The failure is told by the code 4 alone: no file is handed out and no error stays pending
    // for the caller to clear.
    EXPECT_EQ(Volume->Save("profile0", 0, file), 4);
    EXPECT_TRUE(file.IsNull());
    EXPECT_FALSE(IsErrorPending());
    // The bare name is found only while the save directory is mounted as input, so this shows that
    // a failed Save restores the mount.
    EXPECT_TRUE(System().HasInputFile("profile0.sav")) << "the directory is mounted again";
    UINT32 value = 0;
    EXPECT_EQ(LoadValue("profile0", value), 0);
    EXPECT_EQ(value, 7u);
}

// The game's save folder mapped by the host onto another folder, as onto the player's data
// folder: opening the volume, counting and looking for saves make nothing; the first save makes
// the folder and lands in it, and loads read it back from there.
TEST_F(PersistentSystemSaves, AMappedSaveFolderIsMadeByTheFirstSave)
{
    System().SetPhysicalDirectoryPath(PERSISTENT_DIRECTORY_PATH(Folder.GetPhysicalPath().GetCharacters()));
    const std::filesystem::path data_folder = Folder.GetPosixPath("home/data/game");
    // The mapped name starts with the test folder's own name, followed by the path below it. The
    // target lies under "home", which does not exist yet.
    ASSERT_TRUE(MapHostFolder((Folder.GetName() + "\\COMMON\\PROFILES").c_str(), data_folder.c_str()));
    SAVED_SYSTEM::GetInstance().SetOutputDirectoryPath(PERSISTENT_DIRECTORY_PATH("COMMON\\PROFILES\\"));
    COUNTED_REF_TO_<SAVED_VOLUME> volume;
    ASSERT_EQ(SAVED_SYSTEM::GetInstance().GetVolume(0, volume), 0);
    INT32 count = -1;
    EXPECT_EQ(volume->GetSaveCount(count), 0);
    EXPECT_EQ(count, 0);
    // Starts as true, the opposite of the expected answer, so the check fails if the call leaves
    // it unset.
    bool it_exists = true;
    EXPECT_EQ(volume->Exists(it_exists, "slot"), 0);
    EXPECT_FALSE(it_exists);
    // Looks for the topmost folder of the target path, so even a partly made path would be
    // noticed.
    EXPECT_FALSE(std::filesystem::exists(Folder.GetPosixPath("home"))) << "nothing made before a save";

    PERSISTENT_FILE_REF file;
    ASSERT_EQ(volume->Save("slot", 0, file), 0);
    file->WriteUINT32(1234);
    file->Close();
    ASSERT_FALSE(IsErrorPending()) << TakePendingErrorMessage();
    EXPECT_TRUE(std::filesystem::is_regular_file(data_folder / "slot.sav"));
    // The save went only to the mapped target: the unmapped place inside the test folder was not
    // even created.
    EXPECT_FALSE(std::filesystem::exists(Folder.GetPosixPath("COMMON"))) << "nothing in the run folder";
    // The same reference is used again; Load puts the newly opened file in it.
    ASSERT_EQ(volume->Load("slot", file), 0);
    EXPECT_EQ(file->ReadUInt32(), 1234u);
    file->Close();
    EXPECT_EQ(volume->GetSaveCount(count), 0);
    EXPECT_EQ(count, 1);
    // The volume is let go while the mapping still stands; the null target then takes the mapping
    // away, so that it does not reach into later tests.
    volume.Reset();
    MapHostFolder((Folder.GetName() + "\\COMMON\\PROFILES").c_str(), nullptr);
}
