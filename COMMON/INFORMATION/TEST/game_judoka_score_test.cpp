/*
 * Checks the scoring of a two-player match: who wins, when the match is decided, and how penalties
 * for one player become scores for the other. The tests add scores or penalties, then compare the
 * counts as one line of text. Winner and decision are derived from those counts, unless a forced
 * winner, shared by all score objects, overrides them. Third penalties also raise an event in the
 * tactical advisor singleton, so the fixture resets both shared states around each test. The
 * remaining tests cover copying, resetting, the binary form and the translated penalty texts.
 */
#include "COMMON/INFORMATION/TEST/information_test.h"
#include "COMMON/INFORMATION/game_judoka_score.h"
#include "COMMON/INFORMATION/game_tactical_advisor_system.h"
#include "KERNEL/COMMON/FOREIGN/TEST/foreign_test_folder.h"
#include "KERNEL/COMMON/META/STREAM/TEST/meta_test_memory_stream.h"
#include "KERNEL/COMMON/SCRIPT/CONFIGURATION/TEST/script_file_test_support.h"

#include <functional>
#include <string>
#include <vector>

namespace
{
// A score test: a fresh tactical advisor and no forced winner, both released afterwards.
class GameJudokaScore : public INFORMATION_TEST
{
protected:
    void SetUp() override
    {
        // The base fixture is set up first and torn down last, so the score state is cleared while
        // it is in place.
        INFORMATION_TEST::SetUp();
        GAME_TACTICAL_ADVISOR_SYSTEM::RemoveInstance();
        // The forced winner is static and outlives any score object; -1 means none. A value left
        // behind would change GetWinner in later tests.
        GAME_JUDOKA_SCORE::SetForcedWinner(-1);
    }
    void TearDown() override
    {
        GAME_JUDOKA_SCORE::SetForcedWinner(-1);
        GAME_TACTICAL_ADVISOR_SYSTEM::RemoveInstance();
        INFORMATION_TEST::TearDown();
    }
};

// The four counts of both players as "koka yuko waza-ari ippon | koka yuko waza-ari ippon".
std::string GetScoreText(const GAME_JUDOKA_SCORE &score)
{
    std::string text;
    for (INT32 player = 0; player < 2; ++player)
        text += (player == 0 ? "" : " | ") + std::to_string(score.GetKokaCount(player)) + " " +
                std::to_string(score.GetYukoCount(player)) + " " +
                std::to_string(score.GetWazaAriCount(player)) + " " +
                std::to_string(score.GetIpponCount(player));
    return text;
}

// The UTF-16 string of an ASCII one.
std::u16string Utf16(const std::string &text)
{
    // Each char is widened to one UTF-16 unit, which is right only for ASCII: a multi-byte UTF-8
    // letter would turn into several wrong units.
    return std::u16string(text.begin(), text.end());
}

// Adds the scores of a short code: 'k', 'y', 'w', 'i' for player 0, upper case for player 1.
void AddScores(GAME_JUDOKA_SCORE &score, const char *code)
{
    for (const char *letter = code; *letter != '\0'; ++letter)
    {
        // The case of the letter picks the player, so "kY" is a koka for player 0 and a yuko for
        // player 1.
        const INT32 player = (*letter >= 'A' && *letter <= 'Z') ? 1 : 0;
        // Setting bit 0x20 turns an ASCII capital into its small letter, 'K' 0x4B into 'k' 0x6B,
        // so one case serves both players. Other letters fall through the switch and add nothing.
        switch (*letter | 0x20)
        {
        case 'k':
            score.AddKoka(player);
            break;
        case 'y':
            score.AddYuko(player);
            break;
        case 'w':
            score.AddWazaAri(player);
            break;
        case 'i':
            score.AddIppon(player);
            break;
        }
    }
}
} // namespace

TEST_F(GameJudokaScore, TheWinnerFollowsIpponAndWazaAriBeforeThePoints)
{
    // Exactly one ippon or exactly two waza-ari decide at once; otherwise points name the leader
    // without ending the match. A yuko outweighs nine koka but not ten, and a waza-ari outweighs
    // two yuko. In "iiK" the two ippon count neither as a decision nor as points, so the single
    // koka of player 1 wins.
    struct CASE
    {
        const char *Name;
        const char *Scores;
        INT32 Winner;
        bool ItIsDecided;
        bool ItIsDecidedWithExtension;
    } cases[] = {
        {"nothing", "", -1, false, false},
        {"player 1's ippon against player 0's two waza-ari", "Iww", 0, true, true},
        {"player 1's ippon", "I", 1, true, true},
        {"two waza-ari of player 1", "WW", 1, true, true},
        {"one yuko beats nine koka", "yKKKKKKKKK", 0, false, true},
        {"ten koka beat one yuko", "YKKKKKKKKKK", 1, false, true},
        {"one waza-ari against two yuko", "wYY", 0, false, true},
        {"equal points", "kyKY", -1, false, false},
        {"a koka", "k", 0, false, true},
        {"two ippon are not exactly one", "iiK", 1, false, true},
        {"three waza-ari are not exactly two", "wwwYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYY", 1, false, true},
    };
    for (const CASE &test_case : cases)
    {
        GAME_JUDOKA_SCORE score;
        AddScores(score, test_case.Scores);
        EXPECT_EQ(score.GetWinner(), test_case.Winner) << test_case.Name;
        EXPECT_EQ(score.IsDecided(), test_case.ItIsDecided) << test_case.Name;
        // With the extension on, any lead ends the match: "k" goes from undecided to decided,
        // while "kyKY" stays open because nobody leads.
        score.SetEqualityExtension(true);
        EXPECT_EQ(score.IsDecided(), test_case.ItIsDecidedWithExtension) << test_case.Name;
    }
}

TEST_F(GameJudokaScore, AForcedWinnerOverridesEveryDecision)
{
    GAME_JUDOKA_SCORE score;
    score.AddIppon(0);
    // Set after the ippon of player 0, to show that the override beats even a decisive score.
    GAME_JUDOKA_SCORE::SetForcedWinner(1);
    EXPECT_EQ(score.GetWinner(), 1);
    GAME_JUDOKA_SCORE equal;
    equal.SetEqualityExtension(true);
    EXPECT_TRUE(equal.IsDecided()) << "with the extension a forced winner decides";
    GAME_JUDOKA_SCORE::SetForcedWinner(-1);
    // Clearing the override brings back the result of the counts, which it never altered.
    EXPECT_EQ(score.GetWinner(), 0);
    EXPECT_FALSE(equal.IsDecided());
}

TEST_F(GameJudokaScore, PenaltiesTurnIntoTheOpponentsScores)
{
    // Each penalty of player 0 replaces the opponent's previous penalty score with the next higher
    // one: koka, yuko, waza-ari, ippon. A fifth penalty takes nothing away and adds a second
    // ippon. The step depends on how many penalties there are, not on their kind, which is why
    // kind 2 gives a yuko once and a waza-ari the next time.
    struct STEP
    {
        INT32 Kind;
        const char *Score;
        const char *LevelText;
        bool ItRaisesThirdShido;
    } steps[] = {
        {1, "0 0 0 0 | 1 0 0 0", "Shido", false},       {2, "0 0 0 0 | 0 1 0 0", "Shido", false},
        {2, "0 0 0 0 | 0 0 1 0", "Shido", true},        {3, "0 0 0 0 | 0 0 0 1", "Hansoku-make", true},
        {0, "0 0 0 0 | 0 0 0 2", "Hansoku-make", true},
    };
    GAME_JUDOKA_SCORE score;
    INT32 penalty_count = 0;
    for (const STEP &step : steps)
    {
        score.AddPenalty(step.Kind, 0);
        ++penalty_count;
        SCOPED_TRACE(penalty_count);
        EXPECT_EQ(GetScoreText(score), step.Score);
        EXPECT_EQ(score.GetPenaltyCount(0), penalty_count);
        EXPECT_EQ(score.GetPenaltyCount(1), 0);
        EXPECT_EQ(GetString(score.GetPenaltyLevelText(0)), Utf16(step.LevelText));
        // Event 2 is recorded for the penalized player at the third penalty and stays recorded
        // through the later steps. It must never appear for the opponent.
        EXPECT_EQ(GAME_TACTICAL_ADVISOR_SYSTEM::GetInstance().HasEventOccurred(2, 0),
                  step.ItRaisesThirdShido);
        EXPECT_FALSE(GAME_TACTICAL_ADVISOR_SYSTEM::GetInstance().HasEventOccurred(2, 1));
    }
    // Kinds are tallied apart from the total: 1, 2, 2, 3, 0 gives 1, 1, 2 and 1, which add up to
    // the five penalties.
    EXPECT_EQ(score.GetPenaltyKindCount(0, 0), 1);
    EXPECT_EQ(score.GetPenaltyKindCount(0, 1), 1);
    EXPECT_EQ(score.GetPenaltyKindCount(0, 2), 2);
    EXPECT_EQ(score.GetPenaltyKindCount(0, 3), 1);
    // A player without any penalty still gets the text "Shido", not an empty one.
    EXPECT_EQ(GetString(score.GetPenaltyLevelText(1)), u"Shido");
}

TEST_F(GameJudokaScore, FourPenaltiesGiveTheOpponentOneIpponAndNothingElse)
{
    GAME_JUDOKA_SCORE score;
    // One penalty of each kind also climbs the full ladder, so only the ippon of the fourth
    // remains and it decides the match.
    for (INT32 kind = 0; kind < 4; ++kind)
        score.AddPenalty(kind, 0);
    EXPECT_EQ(GetScoreText(score), "0 0 0 0 | 0 0 0 1");
    EXPECT_EQ(score.GetWinner(), 1);
    EXPECT_TRUE(score.IsDecided());
}

TEST_F(GameJudokaScore, ACountTakenAwayNeverGoesBelowZero)
{
    // A record whose player 1 already has a penalty but whose player 0 has no koka to lose.
    std::vector<UINT8> bytes;
    // Builds the five count vectors in stream order, each a little-endian length of 2 followed by
    // both players' values. Only the last one, the penalties, holds a 1, for player 1.
    for (INT32 vector_index = 0; vector_index < 5; ++vector_index)
        bytes.insert(bytes.end(), {2, 0, 0, 0, 0, 0, 0, 0, UINT8(vector_index == 4 ? 1 : 0), 0, 0, 0});
    GAME_JUDOKA_SCORE score;
    // Loading from bytes is how the test gets a penalty without its koka, since AddPenalty would
    // have given both.
    ASSERT_EQ(ReadBinary(GAME_JUDOKA_SCORE::GetStaticMetaType(), &score, bytes), "");
    ASSERT_EQ(score.GetPenaltyCount(1), 1);
    // The next penalty is the second, so it awards a yuko and should take away a koka that player
    // 0 lacks. The koka count must stay at 0 instead of reaching -1.
    const char *const expected_scores[] = {"0 1 0 0 | 0 0 0 0", "0 0 1 0 | 0 0 0 0", "0 0 0 1 | 0 0 0 0",
                                           "0 0 0 2 | 0 0 0 0"};
    for (const char *expected_score : expected_scores)
    {
        score.AddPenalty(1, 1);
        EXPECT_EQ(GetScoreText(score), expected_score);
    }
}

TEST_F(GameJudokaScore, BadKindsAndPlayersAreRefusedWithACheck)
{
    GAME_JUDOKA_SCORE score;
    TEST_DIAGNOSTICS diagnostics;
    // Valid kinds are 0 to 3 and valid players 0 and 1. Each call steps just outside one end of a
    // range, and the checks below show that no count moved.
    score.AddPenalty(4, 0);
    score.AddPenalty(-1, 1);
    score.AddPenalty(0, 2);
    score.AddPenalty(0, -1);
    score.AddKoka(2);
    score.AddIppon(-1);
    EXPECT_EQ(GetScoreText(score), "0 0 0 0 | 0 0 0 0");
    EXPECT_EQ(score.GetPenaltyCount(0) + score.GetPenaltyCount(1), 0);
    EXPECT_EQ(GetString(score.GetPenaltyLevelText(2)), u"");
    // Refused calls report a failed validation, collected here as Abort diagnostics, and the test
    // runs on after them.
    const std::string aborts = diagnostics.GetJoinedTexts(DIAGNOSTIC_KIND::Abort, "|");
    EXPECT_NE(aborts.find("can't validate penalty_kind >= 0"), std::string::npos) << aborts;
    EXPECT_NE(aborts.find("can't validate player_index >= 0"), std::string::npos) << aborts;
    EXPECT_FALSE(GAME_TACTICAL_ADVISOR_SYSTEM::GetInstance().HasEventOccurred(2, 0));
}

TEST_F(GameJudokaScore, ResetKeepsTheNamesAndCopiesTakeEverything)
{
    GAME_JUDOKA_SCORE score;
    score.SetPlayerName(0, MakeForeignText(u"Sorlin"));
    score.SetPlayerName(1, MakeForeignText(u"Dastro"));
    // Together with the penalty below, player 0 has two koka, one yuko and one ippon, and player 1
    // one waza-ari, so the copies have distinct values to carry.
    AddScores(score, "kyWi");
    score.AddPenalty(2, 1);
    score.SetEqualityExtension(true);

    // Copy construction and assignment are both covered, the second onto a score that already
    // exists.
    const GAME_JUDOKA_SCORE copy(score);
    GAME_JUDOKA_SCORE assigned;
    assigned = score;
    for (const GAME_JUDOKA_SCORE *other : std::initializer_list<const GAME_JUDOKA_SCORE *>{&copy, &assigned})
    {
        EXPECT_EQ(GetScoreText(*other), GetScoreText(score));
        EXPECT_EQ(other->GetPenaltyCount(1), 1);
        EXPECT_EQ(other->GetPenaltyKindCount(1, 2), 1);
        EXPECT_TRUE(other->HasEqualityExtension());
        EXPECT_EQ(GetString(other->GetPlayerName(1)), u"Dastro");
    }

    // Counts, penalty kinds and the extension are cleared, but the names stay, so the same two
    // players can start again.
    score.Reset();
    EXPECT_EQ(GetScoreText(score), "0 0 0 0 | 0 0 0 0");
    EXPECT_EQ(score.GetPenaltyCount(1), 0);
    EXPECT_EQ(score.GetPenaltyKindCount(1, 2), 0);
    EXPECT_FALSE(score.HasEqualityExtension());
    EXPECT_EQ(GetString(score.GetPlayerName(0)), u"Sorlin");
    EXPECT_EQ(GetString(copy.GetPlayerName(0)), u"Sorlin") << "the copy owns its names";
}

TEST_F(GameJudokaScore, TheFiveCountsStreamAsVectorsOfTwo)
{
    const META_TYPE &type = *GAME_JUDOKA_SCORE::GetStaticMetaType();
    EXPECT_EQ(type.GetAncestorCount(), 0);
    std::string names;
    for (INT32 index = 0; index < type.GetAttributeCount(); ++index)
    {
        names += std::string(type.GetAttribute(index)->GetName().GetCharacters()) + " ";
        EXPECT_EQ(type.GetAttribute(index)->GetFlags(), 0x30u);
        EXPECT_STREQ(type.GetAttribute(index)->GetType()->GetName().GetCharacters(),
                     "PRIMITIVE_VECTOR_OF_<INT32,2>");
    }
    // The order of the attributes is the order of the bytes in the stream, so reordering them
    // would break data already written. Names, penalty kinds and the extension are not among them.
    EXPECT_EQ(names, "KokaCount YukoCount WazaAriCount IpponCount PenaltyCount ");

    GAME_JUDOKA_SCORE score;
    AddScores(score, "kYwwI");
    score.AddPenalty(0, 0);
    const std::vector<UINT8> bytes = WriteBinary(GAME_JUDOKA_SCORE::GetStaticMetaType(), &score);
    const std::vector<UINT8> expected = {
        2, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, // koka: player 1's from the penalty
        2, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, // yuko
        2, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, // waza-ari
        2, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, // ippon
        2, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, // penalties
    };
    EXPECT_EQ(bytes, expected);

    // Cut, or with another count than two: refused with an error.
    for (const size_t size : {size_t(0), size_t(3), size_t(30), bytes.size() - 1})
    {
        GAME_JUDOKA_SCORE read_back;
        EXPECT_NE(ReadBinary(GAME_JUDOKA_SCORE::GetStaticMetaType(), &read_back,
                             std::vector<UINT8>(bytes.begin(), bytes.begin() + std::ptrdiff_t(size))),
                  "")
            << size;
    }
    std::vector<UINT8> huge = bytes;
    // Byte 12 starts the length of the second vector. With 0xFF low and 0x7F high it reads
    // 0x7F0000FF, a huge positive count that must be refused instead of read.
    huge[12] = 0xFF;
    huge[15] = 0x7F;
    GAME_JUDOKA_SCORE read_back;
    EXPECT_NE(ReadBinary(GAME_JUDOKA_SCORE::GetStaticMetaType(), &read_back, huge), "");
}

TEST_F(GameJudokaScore, PenaltyTextsNameThePlayerInTheCurrentLanguage)
{
    FOREIGN_SYSTEM &system = *FOREIGN_SYSTEM::GetInstance();
    // Kept so that the language in use before the test can be selected again at its end.
    const PRIMITIVE_NAME previous_language = system.GetLanguageName();
    // Each section label belongs to one penalty kind, 0 to 3 in this order, and {player} is
    // replaced by the name of the player asked for.
    const std::vector<UINT8> bytes = FOREIGN_TEST_FOLDER::GetFileBytes(
        u"[nonsalute]\n{player} did not bow\n[noncombativity]\n{player} avoids the fight\n"
        u"[outside]\n{player} left the area\n[danger_penalty]\n{player} stayed in danger\n");
    // The file has to exist before the language is added; its name begins with the language's
    // name.
    Files.Write("scoreish_dictionary.txt", std::string(bytes.begin(), bytes.end()));
    system.AddLanguage(PRIMITIVE_NAME("scoreish"));
    system.SelectLanguage(PRIMITIVE_NAME("scoreish"));
    ASSERT_FALSE(IsErrorPending());

    GAME_JUDOKA_SCORE score;
    score.SetPlayerName(0, MakeForeignText(u"Sorlin"));
    score.SetPlayerName(1, MakeForeignText(u"Varek"));
    EXPECT_EQ(GetString(score.GetPenaltyText(0, 0)), u"Sorlin did not bow");
    EXPECT_EQ(GetString(score.GetPenaltyText(1, 1)), u"Varek avoids the fight");
    EXPECT_EQ(GetString(score.GetPenaltyText(2, 0)), u"Sorlin left the area");
    EXPECT_EQ(GetString(score.GetPenaltyText(3, 1)), u"Varek stayed in danger");
    EXPECT_EQ(GetString(score.GetPenaltyText(4, 0)), u"") << "no label";
    EXPECT_EQ(GetString(score.GetPenaltyText(0, 2)), u"") << "no player";

    system.RemoveLanguage(PRIMITIVE_NAME("scoreish"));
    system.SelectLanguage(previous_language);
}
