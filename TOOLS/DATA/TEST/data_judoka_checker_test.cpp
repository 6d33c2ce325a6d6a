/*
 * Builds a small data folder for nine judokas and tests that the judokas' check accepts it and
 * names each fault put into it. JUDOKA_DATA holds the text of the input files, a test alters those
 * texts, and Write puts them into a DATA_TEST_FOLDER. Build makes the run folder from that data,
 * and CheckJudokas runs the one check on it, so the tests build before they check. The last test
 * changes the data after the build and has CheckRunFolder compare the old run folder with the new
 * list.
 */
#include "COMMON/EXECUTION/game_judoka_pair_appearance.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "TOOLS/DATA/CHECKER/data_run_checker.h"
#include "TOOLS/DATA/TEST/data_test_folder.h"
#include "TOOLS/DATA/data_commands.h"
#include "TOOLS/DATA/data_folder.h"

#include <gtest/gtest.h>

namespace
{
// The index is the judoka's place in the roster and in the appearance's tables. The lower-case
// surname is his file key, so Ash owns ash.lua and the block "judoka ash".
const char *const SURNAMES[] = {"Ash", "Birch", "Cedar", "Elm", "Fir", "Hazel", "Larch", "Oak", "Yew"};
// Offsets 0, 0, 1, 1 and weights of 70, 85, 100 and 120 per cent: the profiles of levels 1 and 4
// differ, which the last test relies on.
const char LEVELS[] = "1 0 70 2.4 0.8 1.6 0.4\n2 0 85 1.8 0.6 1.3 0.5\n3 1 100 1.3 0.45 1.0 0.6\n"
                      "4 1 120 0.9 0.3 0.8 0.7\n";
// The patterns take in the generated files whatever the judoka's key. A case drops or adds a line
// here to keep a file out of the pack or bring one in.
const char PACK_LINES[] = "RULES/roster.txt diza.pak RULES\\\n"
                          "generated\\*_profile.txt diza.pak RULES\\JUDOKAS\\\n"
                          "generated\\*_delay_configuration.txt diza.pak AI\\\n"
                          "generated\\*.lua diza.pak AI\\\n"
                          "AI/ai_common.lua diza.pak AI\\\n"
                          "generated\\logo_*.dds diza.pak TEXTURE\\\n"
                          "generated\\badge_*.dds diza.pak TEXTURE\\\n"
                          "generated\\flag_*.dds diza.pak TEXTURE\\\n";

// The roster line of the appearance's judoka, surnamed after a tree: "Akira Ash JPN".
std::string GetRosterLine(INT32 index)
{
    // The table's names and countries are expected in lower-case letters a to z, since the shift
    // from 'a' to 'A' would garble another character.
    std::string first_name = GAME_JUDOKA_PAIR_APPEARANCE::FirstNameTable[index];
    std::string country = GAME_JUDOKA_PAIR_APPEARANCE::CountryCodeTable[index];
    first_name[0] = char(first_name[0] - 'a' + 'A');
    for (char &character : country)
        character = char(character - 'a' + 'A');
    return first_name + " " + SURNAMES[index] + " " + country;
}

// A data folder with nine judokas of the appearance's first names and countries, surnamed after
// trees, with their logos, badges and flags; each part replaceable.
struct JUDOKA_DATA
{
    // Labels, CodeLabels and Binary stay empty unless a case fills them.
    std::string Roster, Judokas, Textures, Labels, CodeLabels, Binary, Levels = LEVELS, Packs = PACK_LINES;
    std::string Common = "-- the common part\n"
                         "function GetTransition(state, player)\n    return nil\nend\n";

    // Fills the roster, the judokas and the textures together, so that the three agree until a
    // case changes one of them.
    JUDOKA_DATA()
    {
        for (INT32 index = 0; index < 9; ++index)
        {
            const std::string first_name = GAME_JUDOKA_PAIR_APPEARANCE::FirstNameTable[index];
            const std::string country = GAME_JUDOKA_PAIR_APPEARANCE::CountryCodeTable[index];
            Roster += GetRosterLine(index) + "\n";
            // Badges go by the first letter and flags by the country, so two judokas can share
            // one, and a texture must be listed once. The space after the name keeps a longer name
            // from counting as a match for a shorter one.
            for (const std::string &name :
                 {"logo_" + first_name, "badge_" + first_name.substr(0, 1), "flag_" + country})
                if (Textures.find(name + " ") == std::string::npos)
                    Textures += name + " 4x4 fill ffffff\n";
            Judokas += "judoka " + GetLowercaseText(SURNAMES[index]) + "\n    characteristics 1 2 3 4 0 " +
                       std::to_string(index % 5) + "\n    belt black\n    technique O_GOSHI " +
                       std::to_string(index % 4) + "\n    buttons hip\n    attack_every 1\n" +
                       "    timing_skill 0.1 0.2 0.3 0.4\n";
        }
    }
    // Writes the whole set each time, so that a folder used again gets back the texts an earlier
    // case had changed.
    void Write(const DATA_TEST_FOLDER &folder) const
    {
        folder.WriteData("RULES/roster.txt", Roster);
        folder.WriteData("RULES/judokas.txt", Judokas);
        folder.WriteData("RULES/levels.txt", Levels);
        folder.WriteData("AI/ai_common.lua", Common);
        folder.WriteData("TEXTURE/textures.txt", Textures);
        // Written only for the case that sets it, as a script of this kind beside the source is
        // itself a fault.
        if (!Binary.empty())
            folder.WriteData("AI/fir.bin", Binary);
        folder.WritePacks(Packs);
        folder.WritePending();
        folder.WriteTexts(Labels, "", CodeLabels);
        folder.WriteTechniques();
        folder.WriteMotions();
        folder.WriteConfiguration();
    }
};

bool Build(DATA_REPORT &report, const DATA_TEST_FOLDER &folder)
{
    return BuildRunFolder(report, folder.GetPhysicalPath("DATA"), folder.GetPhysicalPath("run"));
}

// Stages the data beside the run folder as the build does and runs the judokas' check alone.
bool CheckJudokas(DATA_REPORT &report, const DATA_TEST_FOLDER &folder)
{
    return CheckStagedData(report, folder.GetPhysicalPath("DATA"), folder.GetPhysicalPath("run"),
                           DATA_RUN_CHECKER::MOUNTED_JUDOKA);
}
} // namespace

// The untouched sample must build without an error; otherwise the faults below would prove
// nothing.
TEST(DataJudokaChecker, AcceptsTheRosterWithEveryJudokasFiles)
{
    DATA_TEST_FOLDER folder;
    JUDOKA_DATA().Write(folder);
    DATA_REPORT report;
    EXPECT_TRUE(Build(report, folder)) << GetErrorText(report);
}

TEST(DataJudokaChecker, ReportsEachFaultOfTheRosterAndTheFilesAsTheGameReadsThem)
{
    struct FAULT_CASE
    {
        const char *Name;
        // A plain function pointer is enough because the lambdas capture nothing; each works on
        // the data handed to it.
        void (*Change)(JUDOKA_DATA &data);
        // Parts of messages that must all turn up in the report.
        std::vector<const char *> Errors;
    };
    // Judokas are counted from 0, so judoka 3 is Elm and judoka 8 is Yew. The first case keeps the
    // surname Elm, so his file key still finds its block and the errors come from the first name
    // and the country. The roster of eight is cut after the last line break but one, which leaves
    // a complete eighth line.
    const FAULT_CASE cases[] = {
        {"a first name and a country other than the appearance's, without textures",
         [](JUDOKA_DATA &data) { data.Roster = ReplaceOnce(data.Roster, GetRosterLine(3), "Elmo Elm XYZ"); },
         {"roster.txt: judoka 3 is named elmo, the fighters' appearance ",
          "roster.txt: judoka 3 comes from xyz, the fighters' appearance ",
          "roster.txt: judoka 3 has no texture logo_elmo.dds",
          "roster.txt: judoka 3 has no texture flag_xyz.dds"}},
        {"a roster key that no block gives, and a block the roster lacks",
         [](JUDOKA_DATA &data) { data.Roster = ReplaceOnce(data.Roster, " Yew ", " Yow "); },
         {"roster.txt: judoka 8 has the file key yow, which RULES/judokas.txt does not give",
          "roster.txt has no judoka of the file key yew"}},
        {"characteristics other than the selection screens show",
         [](JUDOKA_DATA &data)
         {
             // One group of four digits per characteristic, with as many ones as its value: 1, 2,
             // 3, 4, 0, 0. Ash ends in 0 but birch in 1, so only birch's sixth value, counted as
             // 5, differs from his label. The doubled backslash puts the two characters \n into
             // the file.
             const std::string stats = "1000 \\n1100 \\n1110 \\n1111 \\n0000 \\n0000";
             data.Labels = "PROFILE_LOADING_STATS_LEFT_1\t" + stats + "\t" + stats + "\t\t\t\t\n";
             data.CodeLabels = "PROFILE_LOADING_STATS_LEFT_1\n";
         },
         {"DATA/RULES/judokas.txt:8: the judoka birch has characteristic 5 1, PROFILE_LOADING_STATS_LEFT_1 "
          "shows 0"}},
        {"a roster of eight",
         [](JUDOKA_DATA &data)
         { data.Roster = data.Roster.substr(0, data.Roster.rfind('\n', data.Roster.size() - 2) + 1); },
         {"roster.txt does not load"}},
        {"a common part that does not compile",
         [](JUDOKA_DATA &data) { data.Common = ReplaceOnce(data.Common, "return nil", "return = nil"); },
         {"ash.lua does not compile: ash.lua:8:"}},
        {"a common part that fails",
         [](JUDOKA_DATA &data) { data.Common += "error('at load')\n"; },
         {"birch.lua fails: birch.lua:10: at load"}},
        {"a common part without the function",
         [](JUDOKA_DATA &data)
         { data.Common = ReplaceOnce(data.Common, "GetTransition", "ChooseTransition"); },
         {"cedar.lua defines no GetTransition"}},
        {"a precompiled script beside the source",
         [](JUDOKA_DATA &data)
         {
             // The file must also be packed, or the game would not find it among the staged data.
             data.Packs += "AI/fir.bin diza.pak AI\\\n";
             // The escape character and "Lua" are the signature that opens a precompiled Lua
             // chunk.
             data.Binary = "\x1bLua";
         },
         {"the game finds fir.bin, which would run instead of fir.lua"}},
        {"no common part",
         [](JUDOKA_DATA &data)
         { data.Packs = ReplaceOnce(data.Packs, "AI/ai_common.lua diza.pak AI\\\n", ""); },
         {"preprocessing elm.lua: included file not found"}},
    };
    // The run folder is built once from the sample, whose staged judokas pass their check; each
    // case writes its change into the data folder and runs the judokas' check on it staged as the
    // build stages it.
    DATA_TEST_FOLDER folder;
    JUDOKA_DATA().Write(folder);
    {
        DATA_REPORT report;
        // An assertion, not an expectation: with a sample that already fails, each case below
        // could fail its check for the wrong reason.
        ASSERT_TRUE(Build(report, folder)) << GetErrorText(report);
        ASSERT_TRUE(CheckJudokas(report, folder)) << GetErrorText(report);
    }
    for (const FAULT_CASE &test : cases)
    {
        SCOPED_TRACE(test.Name);
        // Fresh data for each case, so that changes do not add up.
        JUDOKA_DATA data;
        test.Change(data);
        data.Write(folder);
        DATA_REPORT report;
        EXPECT_FALSE(CheckJudokas(report, folder));
        // Further errors are allowed, since one change can upset several checks; the listed ones
        // must be there.
        for (const char *error : test.Errors)
            EXPECT_TRUE(HasReportError(report, error)) << error << "\n" << GetErrorText(report);
        // A script that fails to compile or run must leave no error behind for the next case.
        EXPECT_FALSE(IsErrorPending());
    }
}

TEST(DataJudokaChecker, ComparesEveryValueTheProfilesAndDelaysReadWithTheList)
{
    // The run folder made from one list, checked against another.
    DATA_TEST_FOLDER folder;
    JUDOKA_DATA data;
    data.Write(folder);
    DATA_REPORT report;
    ASSERT_TRUE(Build(report, folder)) << GetErrorText(report);
    // Ash's sixth value goes from 0 to 4. The run folder still reads 0 at level 2 and 0 + 1 = 1 at
    // level 4, while the new list gives 4 at both, as 4 + 1 is held to 4.
    data.Judokas = ReplaceOnce(data.Judokas, "characteristics 1 2 3 4 0 0", "characteristics 1 2 3 4 0 4");
    // The run folder has weight 0 for a technique the block did not name. The new weight 2 gives
    // 1.4, rounded to 1, at level 1 and 2.4, rounded to 2, at level 4.
    data.Judokas = ReplaceOnce(data.Judokas, "judoka birch\n", "judoka birch\n    technique UCHI_MATA 2\n");
    data.Levels = ReplaceOnce(data.Levels, "4 1 120 0.9 0.3", "4 1 120 0.9 0.25");
    // No build follows, so the run folder keeps the values of the first list; a new build would
    // remove the differences looked for.
    data.Write(folder);
    EXPECT_FALSE(CheckRunFolder(report, folder.GetPhysicalPath("DATA"), folder.GetPhysicalPath("run")));
    for (const char *error :
         {"ash_level_2_profile.txt: characteristic 5 reads 0, not 4",
          "ash_level_4_profile.txt: characteristic 5 reads 1, not 4",
          "ash_career_profile.txt: characteristic 5 reads 0, not 4",
          "birch_level_1_profile.txt: the weight of UCHI_MATA reads 0, not 1",
          "birch_level_4_profile.txt: the weight of UCHI_MATA reads 0, not 2",
          "hazel_delay_configuration.txt: level_4\\MaximumReactionDelayTimeCharacteristic "
          "reads 0.300000, not 0.25"})
        EXPECT_TRUE(HasReportError(report, error)) << error << "\n" << GetErrorText(report);
    EXPECT_FALSE(IsErrorPending());
}
