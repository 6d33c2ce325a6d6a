/*
 * Drives the load, save and catalogue state charts through a faked save device and checks where
 * each outcome leads. A test sets answer codes in DEVICE, and the fake save system and its volumes
 * read them at every call, passing to a real folder on disk what is not overridden. The charts put
 * their messages on an answering panel, from which the test reads the text and to which it gives
 * the player's answer. Time passes only through Update, so a test steps a chart, answers, and
 * steps it again. The device also logs opened volumes, closes and block counts, which shows what a
 * chart did as well as where it ended.
 */
#include "COMMON/EXECUTION/game_catalog_state_chart.h"
#include "COMMON/EXECUTION/game_mode_services.h"
#include "COMMON/EXECUTION/game_save_state_chart.h"
#include "COMMON/INFORMATION/TEST/information_test.h"
#include "COMMON/INFORMATION/game_profile.h"
#include "KERNEL/COMMON/FOREIGN/TEST/foreign_test_folder.h"
#include "KERNEL/COMMON/META/TYPE/meta_type_table.h"
#include "KERNEL/COMMON/PERSISTENT/PHYSICAL/FILE/persistent_physical_replacing_file.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_diagnostics.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "KERNEL/COMMON/SAVED/saved_harddisk_volume.h"
#include "KERNEL/COMMON/SAVED/saved_system.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace
{
// The base of the tested charts. The helpers below take it by reference, so that one Run serves
// loads, saves and catalogues alike.
typedef GAME_LONG_OPERATION_STATE_CHART CHART;

std::string Narrow(const FOREIGN_TEXT &text)
{
    PRIMITIVE_TEXT narrow;
    text.CopyToText(narrow);
    return narrow.GetCharacters();
}

// A save output that raises an error once it has written the byte count.
class BREAKING_FILE : public PERSISTENT_PHYSICAL_REPLACING_FILE
{
public:
    explicit BREAKING_FILE(INT32 byte_count) : ByteCount(byte_count) {}
    void PhysicalWrite(const void *bytes, INT32 count, INT32 &byte_index) override
    {
        // A write that would cross the limit is refused whole, so the bytes passed on never exceed
        // ByteCount. With a limit of 4000 and 3900 written, a write of 200 fails, while one of 100
        // still goes through.
        if (WrittenCount + count > ByteCount)
        {
            RAISE_ERROR(PRIMITIVE_DATA_ERROR, "device unplugged");
            return;
        }
        WrittenCount += count;
        PERSISTENT_PHYSICAL_REPLACING_FILE::PhysicalWrite(bytes, count, byte_index);
    }
    INT32 ByteCount;
    INT32 WrittenCount = 0;
};

// Declared ahead because the volume holds a reference to the device. The volume's methods that
// read its fields are defined after the struct.
struct DEVICE;

// The hard-disk volume of the test folder, whose answers the device may replace by codes.
class FAKE_VOLUME : public SAVED_HARDDISK_VOLUME
{
public:
    explicit FAKE_VOLUME(DEVICE &device) : Device(device) {}
    INT32 GetFreeBlockCount(INT32 &block_count) override;
    INT32 GetBlockSize(INT32 &byte_count) override;
    INT32 Exists(bool &it_exists, const PRIMITIVE_TEXT &name) override;
    INT32 Close() override;
    INT32 Load(const PRIMITIVE_TEXT &name, PERSISTENT_FILE_REF &file) override;
    INT32 Save(const PRIMITIVE_TEXT &name, INT32 block_count, PERSISTENT_FILE_REF &file) override;

    DEVICE &Device;
};

// The save device: per operation a code to answer instead of the disk's (0 lets the disk
// answer), the volumes opened in order, and the count of closes.
struct DEVICE
{
    std::map<INT32, INT32> OpenCodes;
    INT32 VolumeCount = 1;
    // Minus one lets the disk answer. Zero cannot play that part here, since a full device is a
    // case the tests need.
    INT32 FreeBlockCount = -1;
    INT32 BlockSize = 0;
    INT32 ExistsCode = 0;
    INT32 LoadCode = 0;
    INT32 SaveCode = 0;
    // The byte limit for a BREAKING_FILE. A negative value means that saves go to the disk
    // unhindered.
    INT32 BreakAfterByteCount = -1;
    // The block count asked for by the latest save. Minus one means that no save was requested,
    // which tells a refusal before the save from a failure within it.
    INT32 SavedBlockCount = -1;
    // Indexes are logged before the open is tried, so volumes that fail to open appear here too.
    std::vector<INT32> OpenedVolumes;
    INT32 CloseCount = 0;
    // Ends in a separator, since the breaking save appends the file name directly to it.
    PRIMITIVE_TEXT Directory;
};

INT32 FAKE_VOLUME::GetFreeBlockCount(INT32 &block_count)
{
    if (Device.FreeBlockCount < 0)
        return SAVED_HARDDISK_VOLUME::GetFreeBlockCount(block_count);
    block_count = Device.FreeBlockCount;
    return 0;
}

INT32 FAKE_VOLUME::GetBlockSize(INT32 &byte_count)
{
    if (Device.BlockSize <= 0)
        return SAVED_HARDDISK_VOLUME::GetBlockSize(byte_count);
    byte_count = Device.BlockSize;
    return 0;
}

INT32 FAKE_VOLUME::Exists(bool &it_exists, const PRIMITIVE_TEXT &name)
{
    // The disk is asked even when a code replaces its result, so it_exists comes from the real
    // lookup in either case.
    const INT32 code = SAVED_HARDDISK_VOLUME::Exists(it_exists, name);
    return Device.ExistsCode != 0 ? Device.ExistsCode : code;
}

INT32 FAKE_VOLUME::Close()
{
    ++Device.CloseCount;
    return SAVED_HARDDISK_VOLUME::Close();
}

INT32 FAKE_VOLUME::Load(const PRIMITIVE_TEXT &name, PERSISTENT_FILE_REF &file)
{
    return Device.LoadCode != 0 ? Device.LoadCode : SAVED_HARDDISK_VOLUME::Load(name, file);
}

INT32 FAKE_VOLUME::Save(const PRIMITIVE_TEXT &name, INT32 block_count, PERSISTENT_FILE_REF &file)
{
    // Recorded before any failure is answered, so a test sees the request even if the save is then
    // refused.
    Device.SavedBlockCount = block_count;
    if (Device.SaveCode != 0)
        return Device.SaveCode;
    if (Device.BreakAfterByteCount < 0)
        return SAVED_HARDDISK_VOLUME::Save(name, block_count, file);
    // The breaking save builds its output itself instead of asking the base volume, because the
    // file must be of the type that raises the error. Its path has to match the normal one: the
    // directory, the name "diza" and ".sav" give PROFILES\diza.sav, the file that the tests read
    // back.
    COUNTED_REF_TO_<BREAKING_FILE> breaking_file(new BREAKING_FILE(Device.BreakAfterByteCount));
    PRIMITIVE_TEXT path(Device.Directory);
    path.Append(name);
    path.Append(".sav");
    breaking_file->OpenMetaOutput(path, true);
    // The save header goes in first, through the breaking file itself, before the caller gets the
    // file for its own data.
    PRIMITIVE_TEXT header_text(SAVED_SYSTEM::GetInstance().GetSaveHeaderText());
    breaking_file->SerializeObject(header_text);
    file = breaking_file.Get();
    return 0;
}

// The save system over the device.
class FAKE_SAVED_SYSTEM : public SAVED_SYSTEM
{
public:
    explicit FAKE_SAVED_SYSTEM(DEVICE &device) : Device(device) {}
    INT32 GetVolumeCount(INT32 &volume_count) override
    {
        volume_count = Device.VolumeCount;
        return 0;
    }
    INT32 GetVolume(INT32 index, COUNTED_REF_TO_<SAVED_VOLUME> &volume) override
    {
        // The order of this log is what the search test compares, so each request is noted,
        // retries of the same index included.
        Device.OpenedVolumes.push_back(index);
        const auto code = Device.OpenCodes.find(index);
        // A code of 0 counts as no override. A test can thus heal a volume by setting its entry to
        // 0 instead of erasing it.
        if (code != Device.OpenCodes.end() && code->second != 0)
            return code->second;
        COUNTED_REF_TO_<FAKE_VOLUME> fake_volume(new FAKE_VOLUME(Device));
        // Whatever the index, the volume opens the same output folder. A save written on volume 0
        // is therefore also found on volume 1.
        const INT32 result = fake_volume->Open(GetOutputDirectoryPath());
        if (result == 0)
            volume = fake_volume.Get();
        return result;
    }
    DEVICE &Device;
};

// The charts' labels, each its own translation, so that a shown text names its label.
const char *const CHART_LABELS[] = {
    "AccessingCard",        "CorruptedCard",    "CorruptedData",  "DataMaybeCorrupted",
    "FormatFailed",         "FormatSuccessful", "LoadFailed",     "LoadingFile",
    "MemoryCardFatalError", "NoMemoryCard",     "NotEnoughSpace", "NotFormatted",
    "SaveFailed",           "SaveSuccessful",   "SavingFile",     "WrongDevice"};

// A message panel that keeps what it is shown and gives, at its next update, the answer the test
// sets.
class ANSWERING_PANEL : public META_COUNTED_OBJECT, public GAME_MODE_SERVICES::MESSAGE_PANEL
{
public:
    // A new message drops an answer that was given but not yet taken, so an answer meant for one
    // message cannot dismiss the next. The answer passed in becomes the preselected one.
    void ShowMessage(const FOREIGN_TEXT &text, INT32 kind, INT32 joypad_index, INT32 answer) override
    {
        Text.CopyFrom(text);
        Kind = kind;
        JoypadIndex = joypad_index;
        SelectedAnswer = answer;
        GivenAnswer = -1;
        ItIsShown = true;
    }
    void Update() override
    {
        // Without a given answer the panel stays as it is, as if the player had pressed nothing.
        // Otherwise the answer is used once and the message goes away.
        if (GivenAnswer < 0)
            return;
        SelectedAnswer = GivenAnswer;
        GivenAnswer = -1;
        ItIsShown = false;
    }
    // The text stays after hiding, so Label still tells which message was shown last.
    void Hide() override { ItIsShown = false; }
    bool IsShown() const override { return ItIsShown; }
    INT32 GetSelectedAnswer() const override { return SelectedAnswer; }
    // Hands out the counted object behind the interface, so that code knowing just a MESSAGE_PANEL
    // can count its references.
    META_COUNTED_OBJECT &GetPanelObject() override { return *this; }
    // Gives the answer that the next update takes.
    void Answer(INT32 answer) { GivenAnswer = answer; }

    FOREIGN_TEXT Text;
    INT32 Kind = 0;
    INT32 JoypadIndex = 0;
    INT32 SelectedAnswer = 0;
    INT32 GivenAnswer = -1;
    bool ItIsShown = false;
};

// A profile, a message panel, and the save system of a fake device over the folder "PROFILES"
// of the test's files; the last used volume unset; a language whose texts are their labels.
class GameLoadSaveStateChart : public INFORMATION_TEST
{
protected:
    void SetUp() override
    {
        INFORMATION_TEST::SetUp();
        std::filesystem::create_directories(Files.GetPosixPath("PROFILES"));
        Device.Directory = Files.GetPhysicalPath("PROFILES\\");
        // Kept before it is replaced, as TearDown has to put the shared path back for later tests.
        PreviousPhysicalDirectory = PERSISTENT_SYSTEM::GetInstance().GetPhysicalDirectoryPath();
        PERSISTENT_SYSTEM::GetInstance().SetPhysicalDirectoryPath(
            PERSISTENT_DIRECTORY_PATH(Files.GetPhysicalPath().GetCharacters()));
        SAVED_SYSTEM::ReplaceInstance(new FAKE_SAVED_SYSTEM(Device));
        // Must follow ReplaceInstance, because the path is set on the instance that is current at
        // the time of the call.
        SAVED_SYSTEM::GetInstance().SetOutputDirectoryPath(PERSISTENT_DIRECTORY_PATH("PROFILES\\"));
        PreviousLastUsed = GAME_LOAD_SAVE_STATE_CHART::GetLastUsedVolumeIndex();
        // The last used volume is static and outlives a chart. Unset here, it cannot steer the
        // search by what an earlier test saved.
        GAME_LOAD_SAVE_STATE_CHART::SetLastUsedVolumeIndex(CHART::NO_VALUE);
        Panel = new ANSWERING_PANEL;
        FOREIGN_SYSTEM &language = *FOREIGN_SYSTEM::GetInstance();
        PreviousLanguage = language.GetLanguageName();
        std::u16string dictionary;
        for (const char *label : CHART_LABELS)
        {
            // Widens the label character by character, which suits plain ASCII. The entry for
            // NoMemoryCard becomes "[NoMemoryCard]", then "NoMemoryCard" on the next line.
            const std::u16string name(label, label + std::char_traits<char>::length(label));
            dictionary += u"[" + name + u"]\n" + name + u"\n";
        }
        const std::vector<UINT8> bytes = FOREIGN_TEST_FOLDER::GetFileBytes(dictionary.c_str());
        Files.Write("labelish_dictionary.txt", std::string(bytes.begin(), bytes.end()));
        language.AddLanguage(PRIMITIVE_NAME("labelish"));
        language.SelectLanguage(PRIMITIVE_NAME("labelish"));
        ASSERT_FALSE(IsErrorPending()) << TakePendingErrorMessage();
    }
    void TearDown() override
    {
        FOREIGN_SYSTEM &language = *FOREIGN_SYSTEM::GetInstance();
        // The former language is selected first, so the one being removed is no longer in use.
        language.SelectLanguage(PreviousLanguage);
        language.RemoveLanguage(PRIMITIVE_NAME("labelish"));
        GAME_LOAD_SAVE_STATE_CHART::SetLastUsedVolumeIndex(PreviousLastUsed);
        // Takes the fake system out while Device, to which it holds a reference, still exists.
        SAVED_SYSTEM::ReplaceInstance(nullptr);
        PERSISTENT_SYSTEM::GetInstance().SetPhysicalDirectoryPath(
            PERSISTENT_DIRECTORY_PATH(PreviousPhysicalDirectory.GetCharacters()));
        INFORMATION_TEST::TearDown();
    }

    GAME_PROFILE &Profile() { return *PlayerProfile; }
    std::string StateName(const CHART &chart) const { return chart.GetStateName(chart.GetCurrentState()); }
    std::string Label() const { return Narrow(Panel->Text); }
    // Steps the chart until it finishes or stops at a shown message; at most the step count.
    void Run(CHART &chart, INT32 step_count = 40)
    {
        for (INT32 step = 0; step < step_count && !chart.IsFinished(); ++step)
        {
            chart.Update();
            // Three things must hold to stop: a message is up, its delay has run out, and it is
            // one that asks for an answer. Stopping earlier would let the test answer while the
            // chart still ignores updates. The step limit ends the loop for a chart that gets
            // stuck.
            if (Panel->IsShown() && chart.GetMessageDelay() == 0 && IsWaitingForAnswer())
                return;
        }
    }
    // A message waits for the player once it stays up with its delay over.
    bool IsWaitingForAnswer() const
    {
        // These three texts report progress and go away without the player, so Run has to step
        // past them.
        const std::string label = Label();
        return label != "LoadingFile" && label != "SavingFile" && label != "AccessingCard";
    }
    // Saves the profile to the disk through a save chart; true when it succeeded.
    bool SaveProfile()
    {
        GAME_SAVE_STATE_CHART chart(0);
        chart.SetProfile(&Profile());
        chart.Start(Panel.Get(), 5);
        Run(chart);
        // The success message waits for an answer, so one more update is needed to finish. If the
        // chart stopped at an error message instead, the result is false unless this answer leads
        // to a finish without failure.
        Panel->Answer(1);
        chart.Update();
        return chart.IsFinished() && !chart.HasFailed();
    }
    std::string SaveBytes() const { return Files.ReadFile("PROFILES/diza.sav"); }

    COUNTED_REF_TO_<GAME_PROFILE> PlayerProfile = COUNTED_REF_TO_<GAME_PROFILE>(new GAME_PROFILE);
    DEVICE Device;
    COUNTED_REF_TO_<ANSWERING_PANEL> Panel;
    PRIMITIVE_NAME PreviousLanguage;
    INT32 PreviousLastUsed = 0;
    PRIMITIVE_TEXT PreviousPhysicalDirectory;
    TEST_DIAGNOSTICS Diagnostics;
};

TEST_F(GameLoadSaveStateChart, EachDeviceCodeLeadsToItsStateWithItsMessage)
{
    struct CASE
    {
        INT32 Code;
        const char *StateName;
        const char *Label;
        INT32 Kind;
    };
    // Codes 1 and 4 share a state, as do 6 and 7. Codes 0 and 15 lead back to OPEN_STATE without a
    // message, and 2 ends the chart, also without one.
    const CASE cases[] = {
        {1, "GAME_LOAD_SAVE_STATE_CHART::NOT_FORMATTED_STATE", "NotFormatted", 7},
        {4, "GAME_LOAD_SAVE_STATE_CHART::NOT_FORMATTED_STATE", "NotFormatted", 7},
        {2, "GAME_LOAD_SAVE_STATE_CHART::NO_DATA_STATE", "", 0},
        {3, "GAME_LOAD_SAVE_STATE_CHART::FAILED_STATE", "MemoryCardFatalError", 7},
        {5, "GAME_LOAD_SAVE_STATE_CHART::WRITE_FAILED_STATE", "SaveFailed", 7},
        {6, "GAME_LOAD_SAVE_STATE_CHART::READ_FAILED_STATE", "LoadFailed", 7},
        {7, "GAME_LOAD_SAVE_STATE_CHART::READ_FAILED_STATE", "LoadFailed", 7},
        {8, "GAME_LOAD_SAVE_STATE_CHART::NO_SPACE_STATE", "NotEnoughSpace", 7},
        {9, "GAME_LOAD_SAVE_STATE_CHART::NO_MEMORYCARD_STATE", "NoMemoryCard", 7},
        {10, "GAME_LOAD_SAVE_STATE_CHART::DATA_CORRUPTED_STATE", "CorruptedData", 2},
        {11, "GAME_LOAD_SAVE_STATE_CHART::DATA_MAYBE_CORRUPTED_STATE", "DataMaybeCorrupted", 9},
        {12, "GAME_LOAD_SAVE_STATE_CHART::CARD_CORRUPTED_STATE", "CorruptedCard", 0x10000B},
        {13, "GAME_LOAD_SAVE_STATE_CHART::FATAL_ERROR_STATE", "MemoryCardFatalError", 7},
        {14, "GAME_LOAD_SAVE_STATE_CHART::WRONG_DEVICE", "WrongDevice", 0x10000B},
        {0, "GAME_LOAD_SAVE_STATE_CHART::OPEN_STATE", "", 0},
        {15, "GAME_LOAD_SAVE_STATE_CHART::OPEN_STATE", "", 0},
    };
    for (const CASE &test_case : cases)
    {
        // A fresh panel per case, since the text outlasts Hide. An empty label then proves that
        // neither Start nor the new state showed anything.
        Panel = new ANSWERING_PANEL;
        GAME_LOAD_SAVE_STATE_CHART chart(0);
        chart.SetProfile(&Profile());
        chart.Start(Panel.Get(), 5);
        chart.BecomeErrorState(test_case.Code);
        EXPECT_EQ(StateName(chart), test_case.StateName) << test_case.Code;
        EXPECT_EQ(Label(), test_case.Label) << test_case.Code;
        if (Panel->IsShown())
        {
            EXPECT_EQ(Panel->Kind, test_case.Kind) << test_case.Code;
            EXPECT_EQ(Panel->JoypadIndex, 5) << test_case.Code;
            EXPECT_EQ(Panel->GetSelectedAnswer(), 0) << test_case.Code;
            EXPECT_EQ(chart.GetMessageDelay(), CHART::MESSAGE_DELAY) << test_case.Code;
        }
        // Having no save is an end in itself. The other codes leave the chart running, either at a
        // message or back at opening.
        EXPECT_EQ(chart.IsFinished(), test_case.Code == 2) << test_case.Code;
    }
}

TEST_F(GameLoadSaveStateChart, OverridesAnswerTheirOwnChartAndSharedStatesTheLoadSaveChart)
{
    GAME_CATALOG_STATE_CHART catalog(0);
    catalog.SetProfile(&Profile());
    GAME_SAVE_STATE_CHART save(0);
    save.SetProfile(&Profile());
    catalog.Start(Panel.Get(), 0);
    save.Start(Panel.Get(), 0);
    EXPECT_EQ(StateName(save), "GAME_SAVE_STATE_CHART::OPEN_STATE");
    EXPECT_EQ(std::string(catalog.GetStateName(&GAME_LONG_OPERATION_STATE_CHART::DEFAULT_STATE)),
              "GAME_LONG_OPERATION_STATE_CHART::DEFAULT_STATE");
    ASSERT_NE(GAME_LOAD_SAVE_STATE_CHART::GetStaticMetaType(), nullptr);
    // Looked up by name in the type table, which shows that both chart types are registered there.
    for (const char *name : {"GAME_LOAD_STATE_CHART", "GAME_BOOT_STATE_CHART"})
        EXPECT_NE(META_TYPE_TABLE::GetInstance().GetType(META_TEXT(name)), nullptr) << name;
    // The first three codes have states of the catalogue's own. Code 3 has none and falls to the
    // state shared with the load and save chart.
    const std::pair<INT32, std::string> catalog_cases[] = {
        {2, "GAME_CATALOG_STATE_CHART::NO_DATA_STATE"},
        {1, "GAME_CATALOG_STATE_CHART::NOT_FORMATTED_STATE"},
        {11, "GAME_CATALOG_STATE_CHART::DATA_MAYBE_CORRUPTED_STATE"},
        {3, "GAME_LOAD_SAVE_STATE_CHART::FAILED_STATE"},
    };
    for (const auto &[code, name] : catalog_cases)
    {
        catalog.BecomeErrorState(code);
        EXPECT_EQ(StateName(catalog), name);
    }
    // The save chart answers code 11 with SaveFailed, where the load chart shows
    // DataMaybeCorrupted. For code 14 it has no state of its own and uses the shared one.
    save.BecomeErrorState(11);
    EXPECT_EQ(StateName(save), "GAME_SAVE_STATE_CHART::DATA_MAYBE_CORRUPTED_STATE");
    EXPECT_EQ(Label(), "SaveFailed");
    save.BecomeErrorState(14);
    EXPECT_EQ(StateName(save), "GAME_LOAD_SAVE_STATE_CHART::WRONG_DEVICE");

    // The catalogue ends quietly, not failed, where the load shows a message.
    GAME_CATALOG_STATE_CHART quiet(0);
    quiet.SetProfile(&Profile());
    // A new panel, as the charts above have left a message on the old one and IsShown must speak
    // for this chart alone.
    Panel = new ANSWERING_PANEL;
    quiet.Start(Panel.Get(), 0);
    quiet.BecomeErrorState(1);
    EXPECT_TRUE(quiet.IsFinished());
    EXPECT_FALSE(quiet.HasFailed());
    EXPECT_FALSE(Panel->IsShown());
}

TEST_F(GameLoadSaveStateChart, NoUpdateReachesAStateInTheThreeStepsAfterItsMessage)
{
    GAME_SAVE_STATE_CHART chart(0);
    chart.SetProfile(&Profile());
    chart.Start(Panel.Get(), 0);
    EXPECT_EQ(Label(), "AccessingCard");
    // The message goes up at Start, and the updates of its delay do no work. The first update
    // after them opens the volume.
    for (INT32 step = 0; step < CHART::MESSAGE_DELAY; ++step)
    {
        chart.Update();
        EXPECT_TRUE(Device.OpenedVolumes.empty()) << step;
    }
    chart.Update();
    EXPECT_EQ(Device.OpenedVolumes, std::vector<INT32>{0});
    EXPECT_EQ(StateName(chart), "GAME_SAVE_STATE_CHART::ACCESSING_STATE");
    EXPECT_EQ(Label(), "SavingFile");
    EXPECT_EQ(Panel->GetSelectedAnswer(), 1);
    // The second message brings a delay of its own, so the file appears on the update after that
    // one. This gives the player a moment to see each message before the blocking work starts.
    for (INT32 step = 0; step < CHART::MESSAGE_DELAY; ++step)
        chart.Update();
    EXPECT_TRUE(SaveBytes().empty());
    chart.Update();
    EXPECT_FALSE(SaveBytes().empty());
}

TEST_F(GameLoadSaveStateChart, ALoadWithoutASaveFinishesNotFailedWithDefaultSlots)
{
    Profile().GetCurrentJudoka().Name.SetFromText("Career");
    Profile().SaveCurrentJudoka(3);
    ASSERT_FALSE(Profile().IsSlotUnused(3));
    GAME_LOAD_SAVE_STATE_CHART chart;
    chart.SetProfile(&Profile());
    chart.Start(Panel.Get(), 0);
    Run(chart);
    EXPECT_TRUE(chart.IsFinished());
    EXPECT_FALSE(chart.HasFailed());
    EXPECT_EQ(StateName(chart), "GAME_LOAD_SAVE_STATE_CHART::NO_DATA_STATE");
    // Slot 3 was in use before the load. Finding it unused shows that the slots are reset even
    // when there is no save to fill them.
    for (INT32 slot = 0; slot < GAME_PROFILE::SLOT_COUNT; ++slot)
        EXPECT_TRUE(Profile().IsSlotUnused(slot)) << slot;
    // A volume without a save is not remembered as the last used one.
    EXPECT_EQ(GAME_LOAD_SAVE_STATE_CHART::GetLastUsedVolumeIndex(), CHART::NO_VALUE);
}

TEST_F(GameLoadSaveStateChart, ASavedProfileLoadsBackIntoPlayerOneFromTheLastUsedVolume)
{
    GAME_JUDOKA_CONFIGURATION &judoka = Profile().GetCurrentJudoka();
    judoka.Name.SetFromText("Career");
    judoka.Dan = 4;
    judoka.SetCareerTouched(true);
    Profile().SaveCurrentJudoka(2);

    {
        GAME_SAVE_STATE_CHART save;
        save.SetProfile(&Profile());
        save.Start(Panel.Get(), 0);
        Run(save);
        ASSERT_EQ(Label(), "SaveSuccessful");
        EXPECT_EQ(Panel->Kind, 2);
        // A successful save clears the touched mark on the current judoka in memory.
        EXPECT_FALSE(judoka.IsCareerTouched());
        for (INT32 step = 0; step < 10; ++step)
            save.Update();
        EXPECT_FALSE(save.IsFinished()) << "the success message waits for the player";
        // After a success even answer 0 ends the chart as not failed. It means giving up only
        // where an error message asks for a retry.
        Panel->Answer(0);
        save.Update();
        EXPECT_TRUE(save.IsFinished());
        EXPECT_FALSE(save.HasFailed());
    }
    EXPECT_EQ(GAME_LOAD_SAVE_STATE_CHART::GetLastUsedVolumeIndex(), 0);
    // The test folder counts in blocks of one byte, so the block count equals the byte count.
    EXPECT_EQ(Device.SavedBlockCount, GAME_LOAD_SAVE_STATE_CHART::SAVE_BYTE_COUNT);

    // Slots and player one are changed in memory, so the values checked after the load can only
    // come from the file.
    Profile().ResetAllSlots();
    Profile().GetPlayerJudoka(0).Dan = 1;
    Device.VolumeCount = 3;
    Device.OpenedVolumes.clear();
    GAME_LOAD_SAVE_STATE_CHART load;
    load.SetProfile(&Profile());
    load.Start(Panel.Get(), 0);
    Run(load);
    EXPECT_TRUE(load.IsFinished());
    EXPECT_FALSE(load.HasFailed());
    EXPECT_EQ(StateName(load), "GAME_LOAD_SAVE_STATE_CHART::LOAD_OK_STATE");
    // With three volumes on offer just volume 0 is opened: it is the last used one, it has the
    // save, and the search stops there.
    EXPECT_EQ(Device.OpenedVolumes, std::vector<INT32>{0});
    EXPECT_EQ(Profile().GetPlayerSlot(0), 2);
    EXPECT_EQ(Profile().GetPlayerJudoka(0).Dan, 4);
    EXPECT_EQ(load.GetVolume(), nullptr);
    EXPECT_EQ(load.GetFile(), nullptr);
}

TEST_F(GameLoadSaveStateChart, TheSearchTriesTheLastUsedVolumeFirstThenTheOthersFromZero)
{
    Device.VolumeCount = 4;
    Device.OpenCodes = {{0, 9}, {1, 9}, {2, 9}, {3, 9}};
    GAME_LOAD_SAVE_STATE_CHART::SetLastUsedVolumeIndex(2);
    GAME_LOAD_SAVE_STATE_CHART chart;
    chart.SetProfile(&Profile());
    EXPECT_FALSE(chart.FindSaveFile());
    // The last used volume 2 comes first and is skipped when the count from zero reaches it, so no
    // volume is tried twice.
    EXPECT_EQ(Device.OpenedVolumes, (std::vector<INT32>{2, 0, 1, 3}));
    EXPECT_EQ(chart.GetVolumeIndex(), CHART::NO_VALUE);

    Device.OpenCodes.clear();
    // This save also makes volume 0 the last used one, so the next search starts there instead of
    // at 2.
    ASSERT_TRUE(SaveProfile());
    Device.OpenCodes = {{0, 9}, {2, 9}};
    Device.OpenedVolumes.clear();
    EXPECT_TRUE(chart.FindSaveFile());
    // Volume 0 refuses, volume 1 opens and shows the shared folder's save, and the search ends
    // before 2 and 3.
    EXPECT_EQ(Device.OpenedVolumes, (std::vector<INT32>{0, 1}));
    EXPECT_EQ(chart.GetVolumeIndex(), 1);
    EXPECT_NE(chart.GetFile(), nullptr);
}

TEST_F(GameLoadSaveStateChart, AnswerZeroGivesUpAsFailedAndAnyOtherTriesTheDeviceAgain)
{
    Device.OpenCodes[0] = 9;
    GAME_LOAD_SAVE_STATE_CHART chart(0);
    chart.SetProfile(&Profile());
    chart.Start(Panel.Get(), 0);
    Run(chart);
    ASSERT_EQ(Label(), "NoMemoryCard");
    Device.OpenCodes[0] = 0;
    // One update takes the answer, opens the volume again, finds no save and finishes. The log
    // therefore holds index 0 twice.
    Panel->Answer(2);
    chart.Update();
    EXPECT_EQ(Device.OpenedVolumes, (std::vector<INT32>{0, 0}));
    EXPECT_TRUE(chart.IsFinished()) << "no save on the retried volume";
    EXPECT_FALSE(chart.HasFailed());

    Device.OpenCodes[0] = 12;
    Panel = new ANSWERING_PANEL;
    GAME_SAVE_STATE_CHART save(0);
    save.SetProfile(&Profile());
    save.Start(Panel.Get(), 0);
    Run(save);
    ASSERT_EQ(Label(), "CorruptedCard");
    Panel->Answer(0);
    save.Update();
    EXPECT_TRUE(save.IsFinished());
    EXPECT_TRUE(save.HasFailed());
}

TEST_F(GameLoadSaveStateChart, ANewSaveNeedsTheRoomOfItsBlocksAnExistingOneIsOverwritten)
{
    EXPECT_EQ(GAME_SAVE_STATE_CHART::GetNeededBlockCount(1), 95232);
    // Rounded up: 95232 / 8192 is 11.625, so 12 blocks are needed and 11 free ones fall short.
    EXPECT_EQ(GAME_SAVE_STATE_CHART::GetNeededBlockCount(8192), 12);
    EXPECT_EQ(GAME_SAVE_STATE_CHART::GetNeededBlockCount(95232), 1);
    Device.BlockSize = 8192;
    Device.FreeBlockCount = 11;
    {
        GAME_SAVE_STATE_CHART chart(0);
        chart.SetProfile(&Profile());
        chart.Start(Panel.Get(), 0);
        Run(chart);
        EXPECT_EQ(Label(), "NotEnoughSpace");
        EXPECT_EQ(Device.SavedBlockCount, -1);
        EXPECT_EQ(chart.GetVolume(), nullptr);
    }
    Device.FreeBlockCount = 12;
    ASSERT_TRUE(SaveProfile());
    EXPECT_EQ(Device.SavedBlockCount, 12);
    // With a save already present, zero free blocks do not stop the chart. The count is set back
    // to -1 so that the 12 below must come from this second save.
    Device.FreeBlockCount = 0;
    Device.SavedBlockCount = -1;
    ASSERT_TRUE(SaveProfile());
    EXPECT_EQ(Device.SavedBlockCount, 12);
}

TEST_F(GameLoadSaveStateChart, ASaveThatBreaksOffKeepsThePreviousFileAndEndsInWriteFailed)
{
    Profile().GetCurrentJudoka().Dan = 2;
    Profile().SaveCurrentJudoka(1);
    ASSERT_TRUE(SaveProfile());
    const std::string previous = SaveBytes();
    ASSERT_FALSE(previous.empty());

    // A different Dan makes the new data differ from the old, so equal bytes afterwards mean that
    // the old file was left in place.
    Profile().GetCurrentJudoka().Dan = 6;
    Profile().SaveCurrentJudoka(1);
    Device.BreakAfterByteCount = 4000;
    GAME_SAVE_STATE_CHART chart(0);
    chart.SetProfile(&Profile());
    chart.Start(Panel.Get(), 0);
    Run(chart);
    EXPECT_EQ(StateName(chart), "GAME_LOAD_SAVE_STATE_CHART::WRITE_FAILED_STATE");
    EXPECT_EQ(Label(), "SaveFailed");
    // The chart takes the raised error and reports it as a diagnostic naming the file, so nothing
    // stays pending for the code after it.
    EXPECT_FALSE(IsErrorPending());
    EXPECT_NE(Diagnostics.GetJoinedTexts(DIAGNOSTIC_KIND::Error).find("diza.sav"), std::string::npos);
    EXPECT_EQ(SaveBytes(), previous);
    EXPECT_EQ(Files.GetEntryCount(), 2) << "the save folder and the dictionary: no temporary file is left";
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Files.GetPosixPath("PROFILES")), {}), 1)
        << "no temporary file is left beside the save";
}

TEST_F(GameLoadSaveStateChart, BadSaveFilesAreReportedAndOnlyTheRepairChangesTheSlots)
{
    for (INT32 slot = 0; slot < GAME_PROFILE::SLOT_COUNT; ++slot)
    {
        Profile().GetCurrentJudoka().Name.SetFromText(("Judoka" + std::to_string(slot)).c_str());
        Profile().SaveCurrentJudoka(slot);
    }
    ASSERT_TRUE(SaveProfile());
    // Copied before the byte is flipped, so the cut file further down is wrong in its length
    // alone.
    const std::string whole = SaveBytes();

    // A flipped byte of the last slot, saved under its old checksum: repaired, "CorruptedData",
    // failed.
    Profile().GetSlotData(GAME_PROFILE::SLOT_COUNT - 1)[10] ^= 0x5A;
    ASSERT_TRUE(SaveProfile());
    {
        GAME_LOAD_SAVE_STATE_CHART chart(0);
        chart.SetProfile(&Profile());
        chart.Start(Panel.Get(), 0);
        Run(chart);
        ASSERT_EQ(Label(), "CorruptedData");
        EXPECT_EQ(Panel->Kind, 2);
        EXPECT_FALSE(Profile().HasCorruptedSlot());
        EXPECT_TRUE(Profile().IsSlotUnused(GAME_PROFILE::SLOT_COUNT - 1));
        EXPECT_FALSE(Profile().IsSlotUnused(0));
        // Unlike the device errors, this message does not retry on a nonzero answer. The chart
        // ends as failed even though the repaired slots stay in the profile.
        Panel->Answer(1);
        chart.Update();
        EXPECT_TRUE(chart.IsFinished());
        EXPECT_TRUE(chart.HasFailed());
    }

    // A cut record: reported with the file's name, the slots OPEN reset stay as they are.
    Files.WriteFile("PROFILES/diza.sav", whole.substr(0, whole.size() / 2));
    GAME_LOAD_SAVE_STATE_CHART chart(0);
    chart.SetProfile(&Profile());
    chart.Start(Panel.Get(), 0);
    Run(chart);
    EXPECT_EQ(Label(), "LoadFailed");
    EXPECT_FALSE(IsErrorPending());
    EXPECT_NE(Diagnostics.GetJoinedTexts(DIAGNOSTIC_KIND::Error).find("diza.sav"), std::string::npos);
    for (INT32 slot = 0; slot < GAME_PROFILE::SLOT_COUNT; ++slot)
        EXPECT_TRUE(Profile().IsSlotUnused(slot)) << slot;
    // A failed load leaves the file on the disk at its cut size.
    EXPECT_EQ(Files.ReadFile("PROFILES/diza.sav").size(), whole.size() / 2);
}

TEST_F(GameLoadSaveStateChart, AChartReleasedEarlyClosesItsFileAndVolumeAndHidesThePanel)
{
    ASSERT_TRUE(SaveProfile());
    // The helper's save has closed its volume too, so the count restarts to cover just the chart
    // below.
    Device.CloseCount = 0;
    {
        GAME_LOAD_SAVE_STATE_CHART chart(0);
        chart.SetProfile(&Profile());
        chart.Start(Panel.Get(), 0);
        // Enough updates to find and open the save, but not to read it. The chart is then
        // destroyed while it holds an open file, an open volume and a shown message.
        for (INT32 step = 0; step <= CHART::MESSAGE_DELAY; ++step)
            chart.Update();
        ASSERT_EQ(StateName(chart), "GAME_LOAD_SAVE_STATE_CHART::ACCESSING_STATE");
        ASSERT_NE(chart.GetFile(), nullptr);
        ASSERT_TRUE(Panel->IsShown());
    }
    EXPECT_EQ(Device.CloseCount, 1);
    EXPECT_FALSE(Panel->IsShown());
    // The one reference left is the fixture's, so the chart has let go of the panel.
    EXPECT_EQ(Panel->GetReferenceCount(), 1);
}

TEST_F(GameLoadSaveStateChart, MessagesNameTheVolumeAndTheSaveSize)
{
    FOREIGN_SYSTEM &system = *FOREIGN_SYSTEM::GetInstance();
    const PRIMITIVE_NAME previous_language = system.GetLanguageName();
    const std::vector<UINT8> bytes =
        FOREIGN_TEST_FOLDER::GetFileBytes(u"[NotEnoughSpace]\n{slot} lacks {size} KB\n[NotFormatted]\n{slot} "
                                          u"unformatted\n[SavingFile]\nsaving\n[Harddisk]\nthe disk\n");
    Files.Write("saveish_dictionary.txt", std::string(bytes.begin(), bytes.end()));
    system.AddLanguage(PRIMITIVE_NAME("saveish"));
    system.SelectLanguage(PRIMITIVE_NAME("saveish"));
    ASSERT_FALSE(IsErrorPending());
    {
        GAME_LOAD_SAVE_STATE_CHART chart(0);
        chart.SetProfile(&Profile());
        chart.Start(Panel.Get(), 0);
        chart.BecomeErrorState(8);
        // The volume goes by its name's translation.
        EXPECT_EQ(Narrow(Panel->Text), "the disk lacks 93 KB");
        chart.BecomeErrorState(4);
        EXPECT_EQ(Narrow(Panel->Text), "the disk unformatted");
    }
    GAME_SAVE_STATE_CHART save(0);
    save.SetProfile(&Profile());
    save.Start(Panel.Get(), 0);
    // One update more than the delay, which gets the chart past its first message and on to the
    // saving one.
    for (INT32 step = 0; step <= CHART::MESSAGE_DELAY; ++step)
        save.Update();
    EXPECT_EQ(Narrow(Panel->Text), "saving");
    system.RemoveLanguage(PRIMITIVE_NAME("saveish"));
    system.SelectLanguage(previous_language);
}
} // namespace
