/*
 * Drives GAME_PROFILE through writing, reading, damaging, repairing, saving and loading its six
 * judoka slots. A slot takes 2048 bytes, a four-byte checksum followed by 2044 bytes of serialized
 * judoka, and the helpers turn slots and save records into byte vectors that the tests compare or
 * alter. A judoka enters a slot through WriteJudokaConfiguration or SaveCurrentJudoka and comes
 * back through ReadJudokaConfiguration, SelectPlayerSlot, ApplyToConfiguration or Load. The game
 * options and the roster live outside the profile, so tests that use them work on shared state.
 * The last test leaves the slots aside and fills a judoka from script files.
 */
#include "COMMON/INFORMATION/TEST/information_test.h"
#include "COMMON/INFORMATION/game_predefined_judoka.h"
#include "COMMON/INFORMATION/game_profile.h"
#include "KERNEL/COMMON/META/STREAM/TEST/meta_test_memory_stream.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_crc.h"
#include "KERNEL/COMMON/SCRIPT/CONFIGURATION/TEST/script_file_test_support.h"

#include <cstring>
#include <string>
#include <vector>

namespace
{
// TEST_F takes the suite name from the fixture's name, so the alias gives these tests their own
// suite without a new class.
typedef INFORMATION_TEST GameProfile;

COUNTED_REF_TO_<GAME_PROFILE> MakeProfile()
{
    return COUNTED_REF_TO_<GAME_PROFILE>(new GAME_PROFILE);
}

COUNTED_REF_TO_<GAME_JUDOKA_CONFIGURATION> MakeJudoka(const char *name = "")
{
    COUNTED_REF_TO_<GAME_JUDOKA_CONFIGURATION> judoka(new GAME_JUDOKA_CONFIGURATION);
    judoka->Name.SetFromText(name);
    return judoka;
}

std::string NameOf(const GAME_JUDOKA_CONFIGURATION &judoka)
{
    PRIMITIVE_TEXT name;
    judoka.Name.CopyToText(name);
    return name.GetCharacters();
}

// The name the slot reads as; "<corrupted>" when it fails.
std::string SlotName(const GAME_PROFILE &profile, INT32 slot)
{
    COUNTED_REF_TO_<GAME_JUDOKA_CONFIGURATION> judoka = MakeJudoka();
    return profile.ReadJudokaConfiguration(*judoka, slot) ? NameOf(*judoka) : "<corrupted>";
}

// The six slots' checksums and data, as saved.
std::vector<UINT8> SlotBytes(const GAME_PROFILE &profile)
{
    std::vector<UINT8> bytes;
    for (INT32 slot = 0; slot < GAME_PROFILE::SLOT_COUNT; ++slot)
    {
        // The checksum is split lowest byte first, as in the save record, so the result can be
        // compared with record bytes whatever the byte order of the machine: 0xCBF43926 gives 26
        // 39 F4 CB.
        const UINT32 checksum = profile.GetSlotChecksum(slot);
        for (INT32 index = 0; index < 4; ++index)
            bytes.push_back(UINT8(checksum >> (8 * index)));
        bytes.insert(bytes.end(), profile.GetSlotData(slot),
                     profile.GetSlotData(slot) + GAME_PROFILE::SLOT_DATA_BYTE_COUNT);
    }
    return bytes;
}

// The profile's save record.
std::vector<UINT8> SaveRecord(const GAME_PROFILE &profile)
{
    TEST_MEMORY_STREAM stream;
    stream.OpenBinaryOutput();
    profile.Save(stream);
    stream.Close();
    EXPECT_FALSE(IsErrorPending());
    return stream.Bytes;
}

// Loads the record into the profile for the player; returns the error, "" when none.
std::string LoadRecord(GAME_PROFILE &profile, const std::vector<UINT8> &bytes, INT32 player)
{
    TEST_MEMORY_STREAM stream;
    stream.Bytes = bytes;
    stream.OpenBinaryInput();
    profile.Load(stream, player);
    // The error is taken and not just looked at, so a failed load leaves nothing pending for the
    // next call or check.
    const std::string error = TakePendingErrorMessage();
    stream.CloseBase();
    return error;
}
} // namespace

TEST_F(GameProfile, ANewProfileHoldsSixValidUnusedSlots)
{
    COUNTED_REF_TO_<GAME_PROFILE> profile = MakeProfile();
    EXPECT_FALSE(profile->HasCorruptedSlot());
    for (INT32 slot = 0; slot < GAME_PROFILE::SLOT_COUNT; ++slot)
        EXPECT_TRUE(profile->IsSlotUnused(slot)) << slot;
    EXPECT_EQ(profile->GetCurrentSlot(), 0);
    // The smallest INT32 marks a player who has no slot yet; 0 would not do, as it names a real
    // slot.
    EXPECT_EQ(profile->GetPlayerSlot(0), INT32(0x80000000));
    EXPECT_EQ(profile->GetPlayerSlot(1), INT32(0x80000000));
    // 15 bytes in front of the slots plus 6 * 2048 bytes of slots make 12303.
    EXPECT_EQ(GAME_PROFILE::SAVE_RECORD_BYTE_COUNT, 12303);
    EXPECT_EQ(GAME_PROFILE::GetStaticMetaType()->GetAncestor(0)->GetType(), META_OBJECT::GetStaticMetaType());
    EXPECT_EQ(GAME_PROFILE::GetStaticMetaType()->GetAttributeCount(), 0);
}

TEST_F(GameProfile, ASlotIsTheRecordsMetaStreamZeroFilledUnderItsCrc)
{
    // The well-known check value of CRC-32; it pins the algorithm itself, which the later
    // comparisons could not, as they compute both sides with the same function.
    EXPECT_EQ(PRIMITIVE_CRC::Compute("123456789", 9), 0xCBF43926u);
    COUNTED_REF_TO_<GAME_PROFILE> profile = MakeProfile();
    COUNTED_REF_TO_<GAME_JUDOKA_CONFIGURATION> judoka = MakeJudoka("Anna");
    profile->WriteJudokaConfiguration(*judoka, 4);

    // The expected slot is built by hand: the judoka is serialized separately, then padded with
    // zeros to the full data size.
    TEST_MEMORY_STREAM stream;
    stream.OpenMetaOutput(true);
    GAME_JUDOKA_CONFIGURATION::GetStaticMetaType()->Serialize(judoka.Get(), stream);
    stream.Close();
    // Must hold before the resize below, which would cut a longer stream instead of padding it.
    ASSERT_LT(stream.Bytes.size(), size_t(GAME_PROFILE::SLOT_DATA_BYTE_COUNT));
    std::vector<UINT8> expected = stream.Bytes;
    expected.resize(GAME_PROFILE::SLOT_DATA_BYTE_COUNT, 0);
    const UINT8 *data = profile->GetSlotData(4);
    EXPECT_EQ(std::vector<UINT8>(data, data + GAME_PROFILE::SLOT_DATA_BYTE_COUNT), expected);
    // The checksum covers all 2044 data bytes, the zero fill included, and not only the serialized
    // part.
    EXPECT_EQ(profile->GetSlotChecksum(4), PRIMITIVE_CRC::Compute(data, GAME_PROFILE::SLOT_DATA_BYTE_COUNT));
    EXPECT_EQ(SlotName(*profile, 4), "Anna");
    EXPECT_FALSE(profile->IsSlotUnused(4));
}

TEST_F(GameProfile, ACorruptedSlotReadsAsDefaultAndIsRepairedAlone)
{
    // Damage is done once to the data and once to the stored checksum; both must be noticed in the
    // same way.
    for (const bool it_flips_the_checksum : {false, true})
    {
        COUNTED_REF_TO_<GAME_PROFILE> profile = MakeProfile();
        // The temporary reference lives until the end of the statement, so the judoka stays alive
        // throughout the write.
        for (INT32 slot = 0; slot < GAME_PROFILE::SLOT_COUNT; ++slot)
            profile->WriteJudokaConfiguration(*MakeJudoka(("Judoka" + std::to_string(slot)).c_str()), slot);
        if (it_flips_the_checksum)
        {
            // Read the checksum through a save record, flip a byte, load it back.
            std::vector<UINT8> record = SaveRecord(*profile);
            // Slot 3 starts at 15 + 2048 * 3 = 6159, so this is the second of its four checksum
            // bytes.
            record[15 + 2048 * 3 + 1] ^= 0x10;
            ASSERT_EQ(LoadRecord(*profile, record, 2), "");
        }
        else
            profile->GetSlotData(3)[100] ^= 0x01;
        // Taken after the damage, so that the repair is the only change between before and after.
        const std::vector<UINT8> before = SlotBytes(*profile);

        EXPECT_TRUE(profile->HasCorruptedSlot());
        TEST_DIAGNOSTICS diagnostics;
        COUNTED_REF_TO_<GAME_JUDOKA_CONFIGURATION> judoka = MakeJudoka("Someone");
        // The name and the Dan differ from the defaults beforehand, which shows that the failed
        // read resets the judoka and does not just leave it alone.
        judoka->Dan = 4;
        EXPECT_FALSE(profile->ReadJudokaConfiguration(*judoka, 3));
        EXPECT_TRUE(judoka->HasDefaultName());
        EXPECT_EQ(judoka->Dan, 1);
        EXPECT_EQ(diagnostics.GetJoinedTexts(DIAGNOSTIC_KIND::Log, "|"),
                  "Judoka configuration 3 is corrupted, reverting to default\n|");
        // A corrupted slot counts as unused even before the repair, because it reads as a default
        // judoka.
        EXPECT_TRUE(profile->IsSlotUnused(3));

        profile->RepairCorruptedSlots();
        EXPECT_FALSE(profile->HasCorruptedSlot());
        EXPECT_TRUE(profile->IsSlotUnused(3));
        const std::vector<UINT8> after = SlotBytes(*profile);
        // Slot 3 is left out because the repair rewrites it; slot n fills the 2048 bytes from n *
        // 2048 on in both vectors.
        for (INT32 slot : {0, 1, 2, 4, 5})
            EXPECT_TRUE(std::equal(before.begin() + slot * 2048, before.begin() + (slot + 1) * 2048,
                                   after.begin() + slot * 2048))
                << "slot " << slot << " untouched";
        EXPECT_EQ(SlotName(*profile, 5), "Judoka5");
    }
}

TEST_F(GameProfile, ASlotThatPassesItsChecksumButNotItsReadingIsCorruptedToo)
{
    COUNTED_REF_TO_<GAME_PROFILE> profile = MakeProfile();
    std::vector<UINT8> record = SaveRecord(*profile);
    // The data of slot 2 begins four bytes after the slot itself: 15 + 4096 + 4 = 4115. The
    // checksum lies just before it, which is why the loop below writes at index - 4.
    UINT8 *data = record.data() + 15 + 2048 * 2 + 4;
    std::memset(data, 0xAB, GAME_PROFILE::SLOT_DATA_BYTE_COUNT);
    // Computed over the filler, so the checksum matches and only the attempt to read the data can
    // reveal the damage.
    const UINT32 checksum = PRIMITIVE_CRC::Compute(data, GAME_PROFILE::SLOT_DATA_BYTE_COUNT);
    for (INT32 index = 0; index < 4; ++index)
        data[index - 4] = UINT8(checksum >> (8 * index));
    ASSERT_EQ(LoadRecord(*profile, record, 2), "");
    EXPECT_TRUE(profile->HasCorruptedSlot());
    COUNTED_REF_TO_<GAME_JUDOKA_CONFIGURATION> judoka = MakeJudoka();
    EXPECT_FALSE(profile->ReadJudokaConfiguration(*judoka, 2));
    // The read reports its failure through the return value; the error raised on the way must not
    // stay pending.
    EXPECT_FALSE(IsErrorPending());
    // True is the default, whereas a successful read leaves it false, so this tells a reset judoka
    // from one that was read.
    EXPECT_TRUE(judoka->UndefeatedChallenger) << "the defaults";
    profile->RepairCorruptedSlots();
    EXPECT_FALSE(profile->HasCorruptedSlot());
}

TEST_F(GameProfile, SavingThenLoadingRestoresTheSlotsAndPlayerOne)
{
    COUNTED_REF_TO_<GAME_PROFILE> profile = MakeProfile();
    profile->GetCurrentJudoka().Name.SetFromText("Career");
    profile->GetCurrentJudoka().Dan = 3;
    // Writes the current judoka to slot 2 and also makes 2 the current slot, which becomes the
    // first byte of the record.
    profile->SaveCurrentJudoka(2);
    profile->WriteJudokaConfiguration(*MakeJudoka("Other"), 5);
    // Save takes the gameplay options from this shared object, while Load puts them into the
    // profile's own configuration.
    GAME_GAMEPLAY_CONFIGURATION &options = Gameplay();
    // 9 and the language -3 below are out of range on purpose: they are saved unchanged and
    // corrected only on loading, to 4 and 0.
    options.SlowMotionSpeedPercentageIndex = 9;
    options.DefaultLanguage = -3;
    options.ExtremeModeIsUnlocked = true;
    const std::vector<UINT8> record = SaveRecord(*profile);
    ASSERT_EQ(record.size(), 12303u);
    EXPECT_EQ(record[0], 2);
    // The options take 14 bytes: 9 as four bytes with the lowest first, six single bytes, then -3
    // as FD FF FF FF.
    EXPECT_EQ(std::vector<UINT8>(record.begin() + 1, record.begin() + 15),
              (std::vector<UINT8>{9, 0, 0, 0, 0, 1, 1, 1, 1, 1, 0xFD, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(std::vector<UINT8>(record.begin() + 15, record.end()), SlotBytes(*profile));

    COUNTED_REF_TO_<GAME_PROFILE> loaded = MakeProfile();
    // Loading for player 0 also gives that player the current slot of the record, 2, and the
    // judoka stored in it; player 1 stays without a slot.
    ASSERT_EQ(LoadRecord(*loaded, record, 0), "");
    EXPECT_EQ(SlotBytes(*loaded), SlotBytes(*profile));
    EXPECT_EQ(loaded->GetCurrentSlot(), 2);
    EXPECT_EQ(loaded->GetPlayerSlot(0), 2);
    EXPECT_EQ(NameOf(loaded->GetPlayerJudoka(0)), "Career");
    EXPECT_EQ(loaded->GetPlayerJudoka(0).Dan, 3);
    EXPECT_EQ(loaded->GetPlayerSlot(1), INT32(0x80000000));
    const GAME_GAMEPLAY_CONFIGURATION &own = loaded->GetConfiguration().GameplayConfiguration;
    EXPECT_EQ(own.SlowMotionSpeedPercentageIndex, 4) << "validated";
    EXPECT_EQ(own.DefaultLanguage, 0);
    EXPECT_TRUE(own.ExtremeModeIsUnlocked);
    EXPECT_EQ(options.SlowMotionSpeedPercentageIndex, 9) << "the options singleton is not read into";

    // A player other than 0 or 1 only reads; a current slot above 5 reads as 5.
    std::vector<UINT8> high_slot = record;
    // Changes only the current slot; the six slots behind it remain valid.
    high_slot[0] = 9;
    COUNTED_REF_TO_<GAME_PROFILE> other = MakeProfile();
    ASSERT_EQ(LoadRecord(*other, high_slot, 7), "");
    EXPECT_EQ(other->GetCurrentSlot(), 5);
    EXPECT_EQ(other->GetPlayerSlot(0), INT32(0x80000000));
    EXPECT_TRUE(other->GetPlayerJudoka(0).HasDefaultName());
    // The same record loaded for player 1 now assigns the clamped slot 5, which holds Other.
    ASSERT_EQ(LoadRecord(*other, high_slot, 1), "");
    EXPECT_EQ(other->GetPlayerSlot(1), 5);
    EXPECT_EQ(NameOf(other->GetPlayerJudoka(1)), "Other");
}

TEST_F(GameProfile, AShortSaveRecordIsAnErrorAndChangesNothing)
{
    COUNTED_REF_TO_<GAME_PROFILE> profile = MakeProfile();
    profile->WriteJudokaConfiguration(*MakeJudoka("Anna"), 1);
    std::vector<UINT8> record = SaveRecord(*profile);
    // With slot 1 as current slot and Anna stored there, a load that applied even part of the
    // record would differ from the fresh profile.
    record[0] = 1;
    COUNTED_REF_TO_<GAME_PROFILE> loaded = MakeProfile();
    const std::vector<UINT8> before = SlotBytes(*loaded);
    // The sizes are the borders of the layout: nothing, the slot byte alone, one byte short of the
    // slots, no slot data, and one byte short of the whole.
    for (size_t size : {size_t(0), size_t(1), size_t(14), size_t(15), size_t(12302)})
    {
        EXPECT_EQ(LoadRecord(*loaded, std::vector<UINT8>(record.begin(), record.begin() + INT32(size)), 0),
                  "bad profile save record : bad byte count")
            << size;
        EXPECT_EQ(SlotBytes(*loaded), before);
        EXPECT_EQ(loaded->GetCurrentSlot(), 0);
        EXPECT_EQ(loaded->GetPlayerSlot(0), INT32(0x80000000));
    }
}

TEST_F(GameProfile, ApplyingASlotNeverClearsAnUnlock)
{
    COUNTED_REF_TO_<GAME_PROFILE> profile = MakeProfile();
    profile->WriteJudokaConfiguration(*MakeJudoka("Anna"), 3);
    // These are the profile's own settings; they reach the shared options only when a slot is
    // applied.
    GAME_CONFIGURATION &own = profile->GetConfiguration();
    own.AudioConfiguration.MenuVolume = 0.25f;
    own.AudioConfiguration.EffectsVolume = 0.5f;
    own.GameplayConfiguration.TempleIsUnlocked = false;
    own.GameplayConfiguration.ExtremeModeIsUnlocked = true;
    own.GameplayConfiguration.SlowMotionSpeedPercentageIndex = 1;
    // Applying does two things: it makes slot 3 current with its judoka loaded, and it carries the
    // profile's settings over to the shared options.
    EXPECT_TRUE(profile->ApplyToConfiguration(3));
    EXPECT_EQ(profile->GetCurrentSlot(), 3);
    EXPECT_EQ(NameOf(profile->GetCurrentJudoka()), "Anna");
    const GAME_CONFIGURATION &options = *GAME_CONFIGURATION::GetInstance();
    // 0.25 and 0.5 are exact in binary, so comparing for equality is sound here.
    EXPECT_EQ(options.AudioConfiguration.MenuVolume, 0.25f);
    EXPECT_EQ(options.AudioConfiguration.EffectsVolume, 0.5f);
    // False in the profile, yet still true in the options: applying can add an unlock but not take
    // one away, while the volumes and the slow motion index are simply replaced.
    EXPECT_TRUE(options.GameplayConfiguration.TempleIsUnlocked);
    EXPECT_TRUE(options.GameplayConfiguration.ExtremeModeIsUnlocked);
    EXPECT_EQ(options.GameplayConfiguration.SlowMotionSpeedPercentageIndex, 1);
}

TEST_F(GameProfile, ARecordReadBackIsNoLongerAnUndefeatedChallenger)
{
    COUNTED_REF_TO_<GAME_PROFILE> profile = MakeProfile();
    COUNTED_REF_TO_<GAME_JUDOKA_CONFIGURATION> judoka = MakeJudoka("Anna");
    judoka->SetCareerTouched(true);
    judoka->SetMenuFlag(true);
    judoka->SetFixedTechniqueWeights();
    ASSERT_TRUE(judoka->UndefeatedChallenger);
    profile->WriteJudokaConfiguration(*judoka, 0);
    COUNTED_REF_TO_<GAME_JUDOKA_CONFIGURATION> read = MakeJudoka();
    // Set on the receiving judoka as well, so the check below proves that reading clears the flag
    // and does not merely leave out the saved one.
    read->SetMenuFlag(true);
    ASSERT_TRUE(profile->ReadJudokaConfiguration(*read, 0));
    EXPECT_FALSE(read->UndefeatedChallenger);
    EXPECT_FALSE(read->IsCareerTouched() || read->GetMenuFlag() || read->HasFixedTechniqueWeights());
}

TEST_F(GameProfile, SlotOperations)
{
    COUNTED_REF_TO_<GAME_PROFILE> profile = MakeProfile();
    profile->GetCurrentJudoka().Name.SetFromText("Career");
    profile->SaveCurrentJudoka(4);
    EXPECT_EQ(profile->GetCurrentSlot(), 4);
    EXPECT_EQ(SlotName(*profile, 4), "Career");
    // Copies slot 4 into player 1's judoka, so slot 4 must have been saved before.
    EXPECT_TRUE(profile->SelectPlayerSlot(1, 4));
    EXPECT_EQ(profile->GetPlayerSlot(1), 4);
    EXPECT_EQ(NameOf(profile->GetPlayerJudoka(1)), "Career");

    // Resets only the judoka in memory and the current slot; the stored record is cleared
    // separately by ResetSlot.
    profile->ResetCurrentJudoka();
    EXPECT_EQ(profile->GetCurrentSlot(), 0);
    EXPECT_TRUE(profile->GetCurrentJudoka().HasDefaultName());
    EXPECT_EQ(SlotName(*profile, 4), "Career") << "the slot keeps its record";
    profile->ResetSlot(4);
    EXPECT_TRUE(profile->IsSlotUnused(4));
    profile->WriteJudokaConfiguration(*MakeJudoka("Anna"), 1);
    // Moves the current slot to 2, so that its return to 0 is really the work of ResetAllSlots.
    profile->SaveCurrentJudoka(2);
    profile->ResetAllSlots();
    EXPECT_EQ(profile->GetCurrentSlot(), 0);
    for (INT32 slot = 0; slot < GAME_PROFILE::SLOT_COUNT; ++slot)
        EXPECT_TRUE(profile->IsSlotUnused(slot));

    // Slots and players outside the profile are refused.
    const std::vector<UINT8> before = SlotBytes(*profile);
    EXPECT_FALSE(profile->SelectPlayerSlot(2, 0));
    EXPECT_FALSE(profile->SelectPlayerSlot(0, 6));
    EXPECT_FALSE(profile->SelectPlayerSlot(-1, 0));
    EXPECT_FALSE(profile->ApplyToConfiguration(-1));
    profile->WriteJudokaConfiguration(*MakeJudoka("Anna"), 6);
    profile->SaveCurrentJudoka(-1);
    profile->ResetSlot(9);
    COUNTED_REF_TO_<GAME_JUDOKA_CONFIGURATION> judoka = MakeJudoka();
    EXPECT_FALSE(profile->ReadJudokaConfiguration(*judoka, 6));
    // False for a slot that does not exist, so false alone does not mean that the slot holds a
    // judoka.
    EXPECT_FALSE(profile->IsSlotUnused(-1));
    EXPECT_EQ(SlotBytes(*profile), before);
    EXPECT_EQ(profile->GetPlayerSlot(0), INT32(0x80000000));
    EXPECT_EQ(profile->GetCurrentSlot(), 0);
    EXPECT_FALSE(IsErrorPending());
}

TEST_F(GameProfile, ARecordTooLongForASlotIsRefused)
{
    COUNTED_REF_TO_<GAME_PROFILE> profile = MakeProfile();
    profile->WriteJudokaConfiguration(*MakeJudoka("Anna"), 2);
    const std::vector<UINT8> before = SlotBytes(*profile);
    // The long name makes the serialized judoka exceed the 2044 data bytes of a slot.
    COUNTED_REF_TO_<GAME_JUDOKA_CONFIGURATION> long_name = MakeJudoka(std::string(1200, 'x').c_str());
    profile->WriteJudokaConfiguration(*long_name, 2);
    EXPECT_EQ(TakePendingErrorMessage(), "judoka configuration too long for a profile slot");
    // The length has to be checked before the slot is touched: the old record and its checksum
    // stay whole, and Anna can still be read.
    EXPECT_EQ(SlotBytes(*profile), before);
    EXPECT_EQ(SlotName(*profile, 2), "Anna");
}

TEST_F(GameProfile, ProfileFilesFillTheNamedFieldsOfAPredefinedJudoka)
{
    Files.Write("roster.txt",
                "Anna Berg SWE\nBruno Costa BRA\nChen Deng CHN\nDora Evans GBR\nEmil Fabre FRA\n"
                "Goro Hayashi JPN\nInes Ibarra ESP\nJan Jansen NLD\nKarl Keller GER\n");
    // Drops a roster read earlier, so that the next question reads the file just written.
    ClearPredefinedJudokaRoster();
    // Index 1 is Bruno Costa, whose file key costa starts the file name. The values are taken as
    // written, with STRONG replaced by 8, and not reduced by one as in technique statistics files.
    Files.Write("costa_career_profile.txt", "#define STRONG 8\nname COSTA strength STRONG speed 4\n"
                                            "technique O_GOSHI 6\n");
    // Level indices count from 0 and file names from 1, so level index 2 reads
    // costa_level_3_profile.txt.
    Files.Write("costa_level_3_profile.txt", "name COSTA timing 5\n");
    // Unlike in the accepted career file, a characteristic follows the technique here, and the
    // line is rejected.
    Files.Write("costa_level_4_profile.txt", "name COSTA technique O_GOSHI 6 strength 1\n");
    TEST_DIAGNOSTICS diagnostics;
    COUNTED_REF_TO_<GAME_JUDOKA_CONFIGURATION> judoka = MakeJudoka();
    // A value that no file below names, to show that fields left out of a file keep what they had.
    judoka->CharacteristicTable[5] = 7;
    judoka->SetFixedTechniqueWeights();
    EXPECT_TRUE(judoka->InitializeFromCareerProfile(1));
    EXPECT_EQ(judoka->Head, 1);
    EXPECT_EQ(judoka->CharacteristicTable[0], 8);
    EXPECT_EQ(judoka->CharacteristicTable[1], 4);
    EXPECT_EQ(judoka->CharacteristicTable[5], 7) << "not named by the file";
    EXPECT_EQ(judoka->TechniqueWeightTable[6], 6);
    // A successful profile clears the fixed-weights mark; it is set again further down to show
    // that a failed one leaves it.
    EXPECT_FALSE(judoka->HasFixedTechniqueWeights());
    // Applied on top of the career profile: only timing changes, and strength stays 8.
    EXPECT_TRUE(judoka->InitializeFromLevelProfile(1, 2));
    EXPECT_EQ(judoka->CharacteristicTable[2], 5);
    EXPECT_EQ(judoka->CharacteristicTable[0], 8);
    EXPECT_NE(diagnostics.GetJoinedTexts(DIAGNOSTIC_KIND::Log, "|")
                  .find("Career Profile Initialization: costa_career_profile.txt \n|"),
              std::string::npos);
    EXPECT_NE(diagnostics.GetJoinedTexts(DIAGNOSTIC_KIND::Log, "|")
                  .find("Profile Initialization: costa_level_3_profile.txt \n|"),
              std::string::npos);

    // A missing file and a rejected one change nothing.
    judoka->SetFixedTechniqueWeights();
    EXPECT_FALSE(judoka->InitializeFromLevelProfile(1, 0));
    EXPECT_EQ(TakePendingErrorMessage(), "file not found : costa_level_1_profile.txt");
    EXPECT_FALSE(judoka->InitializeFromLevelProfile(1, 3));
    EXPECT_EQ(TakePendingErrorMessage().rfind("invalid script line : ", 0), 0u);
    // The rejected file asks for strength 1, so a strength of 8 shows that nothing was applied
    // from it.
    EXPECT_EQ(judoka->CharacteristicTable[0], 8);
    EXPECT_TRUE(judoka->HasFixedTechniqueWeights());
    // Besides the pending error, the rejection is reported as a diagnostic that names the file and
    // its line.
    bool it_is_reported = false;
    for (const TEST_DIAGNOSTIC &diagnostic : diagnostics.GetDiagnostics())
        it_is_reported =
            it_is_reported || (diagnostic.Kind == DIAGNOSTIC_KIND::Error &&
                               diagnostic.SourcePath == "costa_level_4_profile.txt" && diagnostic.Line == 1);
    EXPECT_TRUE(it_is_reported);

    // Judokas and levels outside the roster are refused.
    EXPECT_FALSE(judoka->InitializeFromCareerProfile(9));
    // Judoka 0 exists, so it is level index 4 that is refused; the last valid one is 3.
    EXPECT_FALSE(judoka->InitializeFromLevelProfile(0, 4));
    EXPECT_EQ(judoka->Head, 1);
    EXPECT_FALSE(IsErrorPending());
    // The roster outlives the test, so it is emptied here for whichever test runs next.
    ClearPredefinedJudokaRoster();
}
