/*
 * Runs short profile texts through the profile grammar and checks what reaches a judoka's
 * characteristic and weight tables. A helper parses the text and applies the tree only when
 * parsing succeeds, so a rejected text comes back as an error message and leaves the judoka as
 * built. Accepted texts show the value conversion and the overwrite order, and the last test pins
 * the order the grammar demands.
 */
#include "COMMON/INFORMATION/TEST/information_test.h"
#include "COMMON/INFORMATION/game_combat_technique_table.h"
#include "COMMON/INFORMATION/game_judoka_configuration.h"
#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_node.h"
#include "KERNEL/COMMON/SCRIPT/CONFIGURATION/TEST/script_file_test_support.h"

#include <string>

namespace
{
typedef INFORMATION_TEST GameJudokaProfile;

// Parses the text with the profile grammar and applies it to the judoka; returns the parse
// error, "" when none.
std::string Apply(GAME_JUDOKA_CONFIGURATION &judoka, const char *text)
{
    GAME_JUDOKA_PROFILE_GRAMMAR grammar;
    // The tree's nodes point into the text.
    const PRIMITIVE_TEXT source(text);
    COUNTED_REF_TO_<PARSED_NODE> tree;
    // A failed parse returns here with the pending error taken, so ApplyProfile runs only on a
    // complete tree.
    if (!grammar.ParseScriptLine(tree, source))
        return TakePendingErrorMessage();
    judoka.ApplyProfile(*tree, grammar, "test_profile.txt");
    return "";
}

// The six characteristics as "c0 c1 c2 c3 c4 c5".
std::string Characteristics(const GAME_JUDOKA_CONFIGURATION &judoka)
{
    std::string text;
    for (INT32 index = 0; index < GAME_JUDOKA_CONFIGURATION::CHARACTERISTIC_COUNT; ++index)
        text += (index == 0 ? "" : " ") + std::to_string(judoka.CharacteristicTable[index]);
    return text;
}
} // namespace

TEST_F(GameJudokaProfile, CharacteristicsTakeTheLowByteWithoutOffset)
{
    // Values keep only their low byte: 300 - 256 = 44, and -1 becomes 255. A "belt" entry, with or
    // without a value, changes no characteristic.
    struct CASE
    {
        const char *Text;
        const char *Characteristics;
    } cases[] = {
        {"name KANO\nstrength 7\n", "7 9 9 9 9 9"},
        {"name KANO strength 300 stamina -1\n", "44 9 9 9 9 255"},
        {"name KANO belt black speed 1 timing 2 stability 3 burst 4 stamina 5 -- a comment\n", "9 1 2 3 4 5"},
        {"name KANO belt", "9 9 9 9 9 9"},
        // Later configurations overwrite earlier ones.
        {"name KANO strength 1\nname KANO_2 strength 2 speed 3\n", "2 3 9 9 9 9"},
        {"", "9 9 9 9 9 9"},
    };
    for (const CASE &test_case : cases)
    {
        COUNTED_REF_TO_<GAME_JUDOKA_CONFIGURATION> judoka(new GAME_JUDOKA_CONFIGURATION);
        // The 9 marks untouched entries, so a characteristic the text doesn't name must still read
        // 9 afterwards.
        for (INT32 index = 0; index < GAME_JUDOKA_CONFIGURATION::CHARACTERISTIC_COUNT; ++index)
            judoka->CharacteristicTable[index] = 9;
        EXPECT_EQ(Apply(*judoka, test_case.Text), "") << test_case.Text;
        EXPECT_EQ(Characteristics(*judoka), test_case.Characteristics) << test_case.Text;
    }
}

TEST_F(GameJudokaProfile, TechniquesSetTheWeightsOfKnownTechniques)
{
    COUNTED_REF_TO_<GAME_JUDOKA_CONFIGURATION> judoka(new GAME_JUDOKA_CONFIGURATION);
    judoka->TechniqueWeightTable[10] = 4;
    TEST_DIAGNOSTICS diagnostics;
    // Dropped once the diagnostics are listening, so that messages from a table built during Apply
    // are captured too.
    GAME_COMBAT_TECHNIQUE_TABLE::RemoveInstance();
    EXPECT_EQ(Apply(*judoka, "name KANO strength 3\ntechnique O_GOSHI 5\ntechnique NOT_A_THROW 5\n"
                             "technique DODGE 260\n"),
              "");
    EXPECT_EQ(judoka->TechniqueWeightTable[6], 5);
    // DODGE sits at index 41, and its 260 is stored as the low byte, 260 - 256 = 4.
    EXPECT_EQ(judoka->TechniqueWeightTable[41], 4);
    EXPECT_EQ(judoka->TechniqueWeightTable[10], 4) << "unnamed weights stay";
    for (INT32 index : {0, 5, 7, 40})
        EXPECT_EQ(judoka->TechniqueWeightTable[index], 0);
    EXPECT_NE(diagnostics.GetJoinedTexts(DIAGNOSTIC_KIND::Log, "|").find("missing technique\n|"),
              std::string::npos);
    EXPECT_EQ(diagnostics.GetJoinedTexts(DIAGNOSTIC_KIND::Error, "|"), "unknown technique : NOT_A_THROW|");
    // The unknown technique is reported under the file name that Apply hands to ApplyProfile.
    EXPECT_EQ(diagnostics.GetDiagnostics().back().SourcePath, "test_profile.txt");
}

TEST_F(GameJudokaProfile, TheGrammarKeepsCharacteristicsBeforeTechniques)
{
    const char *const rejected[] = {
        "name KANO technique O_GOSHI 5 strength 3\n",
        "name kano strength 3\n",
        "strength 3\n",
        "name KANO Strength 3\n",
        "name KANO technique O_GOSHI\n",
        "name KANO strength\n",
        "name KANO strength 3 4\n",
    };
    for (const char *text : rejected)
    {
        COUNTED_REF_TO_<GAME_JUDOKA_CONFIGURATION> judoka(new GAME_JUDOKA_CONFIGURATION);
        // rfind with position 0 can match only at the start, so this tests the message's prefix.
        EXPECT_EQ(Apply(*judoka, text).rfind("invalid script line : ", 0), 0u) << text;
        // A new judoka starts at 0, so a 3 here would mean that a rejected text was partly
        // applied.
        EXPECT_EQ(judoka->CharacteristicTable[0], 0) << text;
    }
}
