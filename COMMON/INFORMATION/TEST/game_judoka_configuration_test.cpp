/*
 * Checks the career record of a judoka: its defaults, its stream form, technique values,
 * competition results, special events and rewards. Each test starts from new records made by
 * MakeJudoka. WriteRecord and ReadRecord pass one through a memory stream by way of its meta type,
 * so registered attributes travel and other fields do not. Rewards also write to the shared
 * gameplay options, and technique values read a statistics table outside the record, so those
 * tests set that state up themselves.
 */
#include "COMMON/INFORMATION/TEST/information_test.h"
#include "COMMON/INFORMATION/game_judoka_configuration.h"
#include "COMMON/INFORMATION/game_technique_statistics.h"
#include "KERNEL/COMMON/META/STREAM/TEST/meta_test_memory_stream.h"

#include <algorithm>
#include <string>
#include <vector>

namespace
{
typedef INFORMATION_TEST GameJudokaConfiguration;

COUNTED_REF_TO_<GAME_JUDOKA_CONFIGURATION> MakeJudoka()
{
    return COUNTED_REF_TO_<GAME_JUDOKA_CONFIGURATION>(new GAME_JUDOKA_CONFIGURATION);
}

// The UTF-16 text of an 8-bit one.
FOREIGN_TEXT Wide(const char *characters)
{
    FOREIGN_TEXT text;
    text.SetFromText(characters);
    return text;
}

// The record written as a meta stream with header.
std::vector<UINT8> WriteRecord(GAME_JUDOKA_CONFIGURATION &judoka)
{
    TEST_MEMORY_STREAM stream;
    stream.OpenMetaOutput(true);
    GAME_JUDOKA_CONFIGURATION::GetStaticMetaType()->Serialize(&judoka, stream);
    stream.Close();
    return stream.Bytes;
}

// Reads a record from the bytes into the judoka; returns the error, "" when none.
std::string ReadRecord(GAME_JUDOKA_CONFIGURATION &judoka, const std::vector<UINT8> &bytes)
{
    TEST_MEMORY_STREAM stream;
    stream.Bytes = bytes;
    stream.OpenMetaInput();
    GAME_JUDOKA_CONFIGURATION::GetStaticMetaType()->Serialize(&judoka, stream);
    // The message is taken before the error is cleared, and clearing it keeps a refused record
    // from disturbing the next read of the same test.
    const std::string error = TakePendingErrorMessage();
    stream.CloseBase();
    ClearPendingError();
    return error;
}
} // namespace

TEST_F(GameJudokaConfiguration, ARecordStartsWithItsDefaultsAndRegistersItsAttributesInStreamOrder)
{
    COUNTED_REF_TO_<GAME_JUDOKA_CONFIGURATION> judoka = MakeJudoka();
    EXPECT_TRUE(judoka->HasDefaultName());
    EXPECT_TRUE(judoka->UndefeatedChallenger);
    EXPECT_TRUE(judoka->ItHasNeverWonCareerMode);
    EXPECT_FALSE(judoka->ParisWinWith4Ippon);
    EXPECT_EQ(judoka->Head, 1);
    EXPECT_EQ(judoka->Dan, 1);
    EXPECT_EQ(judoka->Points + judoka->Experience + judoka->IpponCounter + judoka->TechnicianLevel, 0);
    // GetMedalCount counts the competitions whose entry equals its argument, so in a new record
    // all 23 have medal 0.
    EXPECT_EQ(judoka->GetMedalCount(0), 23);
    EXPECT_FALSE(judoka->IsCareerTouched() || judoka->GetMenuFlag() || judoka->HasFixedTechniqueWeights());

    const META_TYPE &type = *GAME_JUDOKA_CONFIGURATION::GetStaticMetaType();
    std::string names;
    for (INT32 index = 0; index < type.GetAttributeCount(); ++index)
    {
        names += std::string(type.GetAttribute(index)->GetName().GetCharacters()) + " ";
        EXPECT_EQ(type.GetAttribute(index)->GetFlags(), 0x30u);
    }
    EXPECT_EQ(names,
              "Name Head Dan Experience TotalExperience Points StatsPointToSpend TechniquePointToSpend "
              "UndefeatedChallenger TechnicianLevel IpponCounter CharacteristicTable TechniqueWeightTable "
              "IpponTechniqueTable FirstTimeTechniqueTable FirstTimeCounterTechniqueTable "
              "CompetitionRetryTable CompetitionMedalTable SpecialEventTable SpecialEventDoneTable "
              "ParisWinWith4Ippon ItHasNeverWonCareerMode ");
    // The element type and the fixed size are part of the type's name, so changing a table's size
    // changes the name.
    EXPECT_STREQ(type.GetAttributeByName("CharacteristicTable")->GetType()->GetName().GetCharacters(),
                 "PRIMITIVE_VECTOR_OF_<UINT8,6>");
    EXPECT_STREQ(type.GetAttributeByName("SpecialEventDoneTable")->GetType()->GetName().GetCharacters(),
                 "PRIMITIVE_VECTOR_OF_<bool,7>");
    EXPECT_EQ(type.GetAncestor(0)->GetType(), META_OBJECT::GetStaticMetaType());
}

TEST_F(GameJudokaConfiguration, ARecordReadBackIsEqualButNoLongerAnUndefeatedChallenger)
{
    COUNTED_REF_TO_<GAME_JUDOKA_CONFIGURATION> judoka = MakeJudoka();
    judoka->Name = Wide("Anna");
    judoka->Dan = 3;
    judoka->Points = 420;
    // Several of the values set here sit in the last slot of their table, such as 5 of 6, 22 of 23
    // and 6 of 7, so a table cut short would show.
    judoka->CharacteristicTable[5] = 9;
    judoka->TechniqueWeightTable[41] = 200;
    judoka->FirstTimeCounterTechniqueTable[7] = true;
    judoka->CompetitionMedalTable[22] = 2;
    judoka->SpecialEventDoneTable[6] = true;
    judoka->ParisWinWith4Ippon = true;
    judoka->SetCareerTouched(true);
    judoka->SetMenuFlag(true);
    judoka->SetFixedTechniqueWeights();
    const std::vector<UINT8> bytes = WriteRecord(*judoka);
    EXPECT_TRUE(judoka->UndefeatedChallenger) << "writing leaves it";

    COUNTED_REF_TO_<GAME_JUDOKA_CONFIGURATION> read = MakeJudoka();
    ASSERT_EQ(ReadRecord(*read, bytes), "");
    EXPECT_TRUE(read->Name == judoka->Name);
    EXPECT_EQ(read->Dan, 3);
    EXPECT_EQ(read->Points, 420);
    EXPECT_EQ(read->CharacteristicTable[5], 9);
    EXPECT_EQ(read->TechniqueWeightTable[41], 200);
    EXPECT_TRUE(read->FirstTimeCounterTechniqueTable[7]);
    EXPECT_EQ(read->CompetitionMedalTable[22], 2);
    EXPECT_TRUE(read->SpecialEventDoneTable[6]);
    EXPECT_TRUE(read->ParisWinWith4Ippon);
    // The record was written with true, so reading itself clears the flag, and it does so only
    // after the whole record has been read without an error.
    EXPECT_FALSE(read->UndefeatedChallenger);
    EXPECT_FALSE(read->IsCareerTouched() || read->GetMenuFlag() || read->HasFixedTechniqueWeights())
        << "the unreflected flags do not travel";

    // A record whose stream fails keeps its challenger flag.
    COUNTED_REF_TO_<GAME_JUDOKA_CONFIGURATION> failed = MakeJudoka();
    EXPECT_NE(ReadRecord(*failed, std::vector<UINT8>(bytes.begin(), bytes.begin() + INT32(bytes.size()) / 2)),
              "");
    EXPECT_TRUE(failed->UndefeatedChallenger);
}

TEST_F(GameJudokaConfiguration, AVectorCountOtherThanItsSizeIsRefused)
{
    COUNTED_REF_TO_<GAME_JUDOKA_CONFIGURATION> judoka = MakeJudoka();
    // Six different values make the vector easy to find in the bytes: its count 6 as four
    // little-endian bytes, followed by A1 to A6.
    for (INT32 index = 0; index < GAME_JUDOKA_CONFIGURATION::CHARACTERISTIC_COUNT; ++index)
        judoka->CharacteristicTable[index] = UINT8(0xA1 + index);
    const std::vector<UINT8> bytes = WriteRecord(*judoka);
    const std::vector<UINT8> pattern = {6, 0, 0, 0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6};
    const auto found = std::search(bytes.begin(), bytes.end(), pattern.begin(), pattern.end());
    // Without a match, found would be the end, and the replacement below would write past the
    // copy.
    ASSERT_NE(found, bytes.end());
    for (UINT8 count : {UINT8(7), UINT8(5), UINT8(0xFF)})
    {
        std::vector<UINT8> forged = bytes;
        // Just the low byte of the count changes, giving 7, 5 or 255 in place of 6. A smaller
        // count is refused as well, not read as a shorter table.
        forged[size_t(found - bytes.begin())] = count;
        COUNTED_REF_TO_<GAME_JUDOKA_CONFIGURATION> read = MakeJudoka();
        EXPECT_NE(ReadRecord(*read, forged), "") << int(count);
        EXPECT_EQ(read->CharacteristicTable[0], 0) << "nothing read into the vector";
    }
}

TEST_F(GameJudokaConfiguration, DefaultNamesAreEmptyOrExactlyPlayer)
{
    // The comparison is exact in case and length; an empty name counts as a default too.
    struct CASE
    {
        const char *Name;
        bool ItIsDefault;
    } cases[] = {{"", true}, {"PLAYER", true}, {"player", false}, {"PLAYER2", false}, {"PLAYE", false}};
    for (const CASE &test_case : cases)
    {
        COUNTED_REF_TO_<GAME_JUDOKA_CONFIGURATION> judoka = MakeJudoka();
        judoka->Name = Wide(test_case.Name);
        EXPECT_EQ(judoka->HasDefaultName(), test_case.ItIsDefault) << test_case.Name;
    }
}

TEST_F(GameJudokaConfiguration, TechniqueValuesWeightTheCharacteristicsByTheStatistics)
{
    WriteRules("define\n    ComputeScore\n        StaminaCharacteristicScoreMultiplier = 0.5\n");
    // The statistics outlive the test, so row 6 is kept here and put back at the end.
    INT32 saved_row[GAME_TECHNIQUE_CONFIGURATION::WEIGHT_COUNT];
    for (INT32 column = 0; column < GAME_TECHNIQUE_CONFIGURATION::WEIGHT_COUNT; ++column)
        saved_row[column] = GetTechniqueStatistic(6, column);
    // Columns 0 to 4 weight the first five characteristics for performing, and columns 5 to 9
    // weight the same five for resisting. The sixth characteristic is multiplied by the stamina
    // factor and 1 is added. With the values below, performing gives 2 + 6 + 3 + 4 + 2 + 1 = 18
    // and resisting gives 10 - 7 + 2 + 1 = 6.
    const INT32 row[GAME_TECHNIQUE_CONFIGURATION::WEIGHT_COUNT] = {1, 2, 3, 4, 0, 5, 0, 0, 0, -1};
    SetTechniqueStatistics(6, row);

    COUNTED_REF_TO_<GAME_JUDOKA_CONFIGURATION> judoka = MakeJudoka();
    EXPECT_EQ(GAME_JUDOKA_CONFIGURATION::GetStaminaMultiplier(), 0.5f);
    EXPECT_EQ(judoka->GetTechniquePerform(6), 1.0f) << "all characteristics 0";
    EXPECT_EQ(judoka->GetTechniqueResist(6), 1.0f);
    const UINT8 characteristics[] = {2, 3, 1, 1, 7, 4};
    for (INT32 index = 0; index < GAME_JUDOKA_CONFIGURATION::CHARACTERISTIC_COUNT; ++index)
        judoka->CharacteristicTable[index] = characteristics[index];
    EXPECT_EQ(judoka->GetTechniquePerform(6), 2.0f + 6.0f + 3.0f + 4.0f + 2.0f + 1.0f);
    EXPECT_EQ(judoka->GetTechniqueResist(6), 10.0f - 7.0f + 2.0f + 1.0f);
    // The first five characteristics are squared, summed and doubled: 2 * 64 + 1 = 129.
    EXPECT_EQ(judoka->GetCharacteristicScore(), 2 * (4 + 9 + 1 + 1 + 49) + 1);

    // From here the statistics and characteristics no longer matter. The stored weight alone
    // decides, the same for performing and resisting: 3 gives 100 and 0 gives 10.
    judoka->SetFixedTechniqueWeights();
    judoka->TechniqueWeightTable[6] = 3;
    EXPECT_EQ(judoka->GetTechniquePerform(6), 100.0f);
    EXPECT_EQ(judoka->GetTechniqueResist(6), 100.0f);
    EXPECT_EQ(judoka->GetTechniquePerform(7), 10.0f) << "weight 0";
    judoka->ClearTechniqueWeights();
    // Clearing sets the weights to 0 but leaves the fixed mode on, since the formula would give 6
    // here and not 10.
    EXPECT_EQ(judoka->GetTechniqueResist(6), 10.0f);
    SetTechniqueStatistics(6, saved_row);
}

TEST_F(GameJudokaConfiguration, EntriesStopAt255AndTheBestMedalIsKept)
{
    COUNTED_REF_TO_<GAME_JUDOKA_CONFIGURATION> judoka = MakeJudoka();
    // A count that wrapped at 8 bits would end at 300 - 256 = 44; the entry stops at 255.
    for (INT32 entry = 0; entry < 300; ++entry)
        judoka->RecordCompetitionEntry(4);
    EXPECT_EQ(judoka->CompetitionRetryTable[4], 255);
    EXPECT_TRUE(judoka->IsCareerTouched());

    // All steps go to competition 9, so their order matters. Medal 1 is the best and 0 means none.
    // Rank 4 earns medal 3, ranks 5 and 0 earn nothing, and a worse rank later does not replace a
    // better medal.
    struct STEP
    {
        INT32 Rank, Medal;
    } steps[] = {{4, 3}, {2, 2}, {3, 2}, {5, 2}, {0, 2}, {1, 1}, {4, 1}};
    for (const STEP &step : steps)
    {
        judoka->RecordCompetitionResult(9, step.Rank);
        EXPECT_EQ(judoka->CompetitionMedalTable[9], step.Medal) << "rank " << step.Rank;
    }
    EXPECT_EQ(judoka->GetMedalCount(1), 1);

    // Competitions outside the record change nothing and report the check.
    judoka->RecordCompetitionEntry(23);
    judoka->RecordCompetitionResult(-1, 1);
    // Competitions are numbered 0 to 22, and just number 9 holds a medal, so 22 are left without
    // one.
    EXPECT_EQ(judoka->GetMedalCount(0), 22);

    // True means exactly one competition entered, so a new record gives false, and so does a
    // second entry.
    COUNTED_REF_TO_<GAME_JUDOKA_CONFIGURATION> first = MakeJudoka();
    EXPECT_FALSE(first->IsFirstCompetition());
    first->RecordCompetitionEntry(1);
    EXPECT_TRUE(first->IsFirstCompetition());
    first->RecordCompetitionEntry(2);
    EXPECT_FALSE(first->IsFirstCompetition());
    EXPECT_TRUE(first->BoostCharacteristics());
    for (INT32 index = 0; index < GAME_JUDOKA_CONFIGURATION::CHARACTERISTIC_COUNT; ++index)
        EXPECT_EQ(first->CharacteristicTable[index], 1);
}

TEST_F(GameJudokaConfiguration, SpecialEventsOpenOneAtATimeInOrder)
{
    COUNTED_REF_TO_<GAME_JUDOKA_CONFIGURATION> judoka = MakeJudoka();
    // The lowest INT32 means that no event opens.
    EXPECT_EQ(judoka->CheckSpecialEvents(), INT32(0x80000000));
    for (INT32 competition : {0, 1, 2})
        judoka->CompetitionMedalTable[competition] = 1;
    judoka->IpponCounter = 30;
    // A call opens one event and returns its competition, which is 16 plus the event's index. An
    // event already open is passed over, so repeated calls move on to 20, 21 and 22, the events 4,
    // 5 and 6.
    EXPECT_EQ(judoka->CheckSpecialEvents(), 16);
    EXPECT_EQ(judoka->CheckSpecialEvents(), 20);
    EXPECT_EQ(judoka->CheckSpecialEvents(), 21);
    EXPECT_EQ(judoka->CheckSpecialEvents(), 22);
    EXPECT_EQ(judoka->CheckSpecialEvents(), INT32(0x80000000)) << "event 3 waits for events 1 and 2";

    judoka->ParisWinWith4Ippon = true;
    EXPECT_EQ(judoka->CheckSpecialEvents(), 18);
    for (INT32 competition : {11, 12, 13})
    {
        judoka->CompetitionMedalTable[competition] = 1;
        judoka->CompetitionRetryTable[competition] = 1;
    }
    // A medal in 11, 12 and 13 is not enough; each must also have been won at the first entry.
    judoka->CompetitionRetryTable[12] = 2;
    EXPECT_EQ(judoka->CheckSpecialEvents(), INT32(0x80000000)) << "competition 12 entered twice";
    judoka->CompetitionRetryTable[12] = 1;
    EXPECT_EQ(judoka->CheckSpecialEvents(), 17);
    // Event 3 needs events 1 and 2, and both are open by now: event 2 as 18 and event 1 as 17.
    EXPECT_EQ(judoka->CheckSpecialEvents(), 19);
    EXPECT_TRUE(judoka->SpecialEventTable[3]);
}

TEST_F(GameJudokaConfiguration, RewardsUnlockInTheirOrder)
{
    GAME_GAMEPLAY_CONFIGURATION &gameplay = Gameplay();
    // These three start as unlocked, so they are locked first; extreme mode is locked by default.
    gameplay.CuesOffIsUnlocked = false;
    gameplay.TempleIsUnlocked = false;
    gameplay.VarekBrannocIsUnlocked = false;
    COUNTED_REF_TO_<GAME_JUDOKA_CONFIGURATION> judoka = MakeJudoka();
    EXPECT_EQ(judoka->UnlockReward(), INT32(0x80000000)) << "Dan 1, the career never won";
    judoka->Dan = 2;
    EXPECT_EQ(judoka->UnlockReward(), 1);
    EXPECT_TRUE(gameplay.CuesOffIsUnlocked);
    // The flag in the gameplay options records that a reward was given, so a second call at the
    // same Dan finds nothing new.
    EXPECT_EQ(judoka->UnlockReward(), INT32(0x80000000));
    judoka->Dan = 3;
    // 0 is a real reward, the temple, which is why the lowest INT32 and not 0 means none.
    EXPECT_EQ(judoka->UnlockReward(), 0);
    EXPECT_EQ(judoka->UnlockReward(), INT32(0x80000000)) << "temple unlocked, the career never won";
    judoka->Dan = 4;
    EXPECT_EQ(judoka->UnlockReward(), 2);
    EXPECT_TRUE(gameplay.ExtremeModeIsUnlocked);
    // The last reward depends on a won career and not on a higher Dan.
    judoka->ItHasNeverWonCareerMode = false;
    EXPECT_EQ(judoka->UnlockReward(), 3);
    EXPECT_TRUE(gameplay.VarekBrannocIsUnlocked);
    EXPECT_EQ(judoka->UnlockReward(), INT32(0x80000000));
}
