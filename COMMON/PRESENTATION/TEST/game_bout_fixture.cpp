/*
 * Builds a whole miniature set of game data in a test folder. The constant texts and the Make
 * functions hold the plain text files, while motions, node models and the region go through the
 * engine's own types and serializers, so that they come out as real binary data; Write then puts
 * everything down as loose files or packs it into archives. The pieces refer to one another by
 * name: states name motions, the training lists name states, and the roster's keys and names give
 * the file names of profiles, scripts and heads. Renaming one of them means renaming it wherever
 * it is used.
 */
#include "COMMON/PRESENTATION/TEST/game_bout_fixture.h"

#include "COMMON/EXECUTION/game_judoka_pair_appearance.h"
#include "KERNEL/COMMON/PERSISTENT/TEST/persistent_test_archive.h"
#include "KERNEL/COMMON/SPATIAL/spatial_dynamic_hierarchy_node.h"
#include "KERNEL/COMMON/VARIABLE/MOTION/TEST/variable_motion_test_support.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_dynamic_object.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/TEST/graphic_test_dds_file.h"
#include "WORLD/COMMON/VIRTUAL/virtual_dynamic_object.h"
#include "WORLD/COMMON/VIRTUAL/virtual_dynamic_object_ref.h"
#include "WORLD/COMMON/VIRTUAL/virtual_region.h"

#include <cctype>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace
{
// A motion of the pair, the combat or the referee: its name, its seconds and whether it cycles.
struct FIXTURE_MOTION
{
    // Used twice: as the motion's own name and, with .bin added, as its file name, so it must
    // match the name the state texts give.
    const char *Name;
    // Turned into a sample count by WriteMotion at 0.04 s a sample, so a multiple of 0.04 keeps
    // its exact length.
    REAL32 SecondCount;
    bool ItCycles;
};

// Write makes one file for each entry. A motion named by a state text needs an entry here; the
// player_2 o goshi motions, which the texts do not name, are there for the mirrored half of the
// graph.
const FIXTURE_MOTION MotionArray[] = {
    // The combat's own motions.
    {"judokas_waiting_main_motion", 1.0f, true},
    {"judokas_waiting_for_engaging_main_motion", 1.2f, true},
    {"judokas_engaging_main_motion", 1.2f, false},
    {"judokas_holding_main_motion", 1.0f, true},
    {"judokas_saluting_main_motion", 1.8f, false},
    {"judokas_saluting_penalty_main_motion", 1.6f, false},
    {"judokas_winning_main_motion", 1.6f, false},
    {"judokas_losing_main_motion", 1.6f, false},
    {"judoka_1_saluting_main_motion", 1.8f, false},
    {"judoka_2_saluting_main_motion", 1.8f, false},
    {"judoka_1_waiting_for_engaging_main_motion", 1.2f, true},
    {"judoka_2_waiting_for_engaging_main_motion", 1.2f, true},
    {"judoka_1_saluting_penalty_main_motion", 1.6f, false},
    {"judoka_2_saluting_penalty_main_motion", 1.6f, false},
    {"judoka_1_winning_main_motion", 1.6f, false},
    {"judoka_2_winning_main_motion", 1.6f, false},
    {"judoka_1_losing_main_motion", 1.6f, false},
    {"judoka_2_losing_main_motion", 1.6f, false},
    // O goshi: the entry outlasts its zone by far more than 0.3 s.
    {"judokas_player_1_o_goshi_entry_main_motion", 1.6f, false},
    {"judokas_player_2_o_goshi_entry_main_motion", 1.6f, false},
    {"judokas_player_1_o_goshi_main_motion", 2.0f, false},
    {"judokas_player_2_o_goshi_main_motion", 2.0f, false},
    // The referee.
    {"referee_standing_main_motion", 1.0f, true},
    {"referee_strafing_left_main_motion", 1.0f, true},
    {"referee_strafing_right_main_motion", 1.0f, true},
    {"referee_walking_forward_main_motion", 1.0f, true},
    {"referee_walking_backward_main_motion", 1.0f, true},
    {"referee_saying_bow_main_motion", 1.2f, false},
    {"referee_saying_ippon_left_main_motion", 1.2f, false},
    {"referee_saying_ippon_right_main_motion", 1.2f, false},
    {"referee_saying_waza_ari_left_main_motion", 1.2f, false},
    {"referee_saying_waza_ari_right_main_motion", 1.2f, false},
    {"referee_saying_yuko_left_main_motion", 1.2f, false},
    {"referee_saying_yuko_right_main_motion", 1.2f, false},
    {"referee_saying_koka_left_main_motion", 1.2f, false},
    {"referee_saying_koka_right_main_motion", 1.2f, false},
    {"referee_saying_victory_left_main_motion", 1.2f, false},
    {"referee_saying_victory_right_main_motion", 1.2f, false},
    {"referee_saying_matte_left_main_motion", 1.2f, false},
    {"referee_saying_matte_right_main_motion", 1.2f, false},
    {"referee_saying_non_combativity_left_main_motion", 1.2f, false},
    {"referee_saying_non_combativity_right_main_motion", 1.2f, false},
};

// The hold, then o goshi for the first fighter; the reader adds the mirrored half.
const char *const HoldingStateText = "state HOLDING state_type 0\n";
// The throw needs PlayerOneHip twice: once to go from HOLDING to the attempt, once to go from the
// attempt to the throw. Without the second, the attempt falls back to HOLDING when more than 99%
// of its motion has played, about 1.58 s into the 1.6 s entry; the throw itself returns after
// about 1.98 s of its 2.0 s. HOLDING has its state_type in HoldingStateText and only gains a
// transition here.
const char *const OGoshiText = "state HOLDING\n"
                               "    become P_ONE_O_GOSHI_ATTEMPT if PlayerOneHip = true\n"
                               "        motion_0 judokas_player_1_o_goshi_entry_main_motion\n"
                               "        information_bit_field ItIsHipTechnique\n"
                               "state P_ONE_O_GOSHI_ATTEMPT state_type 7\n"
                               "    become P_ONE_O_GOSHI if PlayerOneHip = true\n"
                               "        motion_0 judokas_player_1_o_goshi_main_motion\n"
                               "        information_bit_field ItIsThrowingTechnique|ItIsHipTechnique\n"
                               "    become HOLDING if MotionTimePercentage > 0.99\n"
                               "        motion_0 judokas_holding_main_motion\n"
                               "state P_ONE_O_GOSHI state_type 8\n"
                               "    become HOLDING if MotionTimePercentage > 0.99\n"
                               "        motion_0 judokas_holding_main_motion\n";

// Thresholds far apart, so that a press at the start of the window (timing 0) scores below
// ippon and one at its end (timing 1) scores ippon; every scoring level alike.
std::string MakeRulesText()
{
    // The nesting is carried by the indentation, four spaces a step, so an added line must keep to
    // the depth of its block.
    std::string text = "define\n"
                       "    ComputeScore\n";
    // Scoring levels are numbered from 0 to 3 here, while the delay and profile levels run from 1
    // to 4.
    for (INT32 level = 0; level < 4; ++level)
        text += "        Level" + std::to_string(level) +
                "\n"
                "            YukoQualityThreshold = 10.0\n"
                "            WazaAriQualityThreshold = 20.0\n"
                "            IpponQualityThreshold = 30.0\n"
                "            MaximumScoreInProgressBar = 40.0\n";
    // Back at the depth of the Level lines, so these values belong to ComputeScore and not to
    // Level3.
    return text + "        EasyResistMultiplier = 0.5\n"
                  "        MediumResistMultiplier = 0.75\n"
                  "        HardResistMultiplier = 1.0\n"
                  "        DodgeResistMultiplier = 1.25\n"
                  "        StaminaLossMultiplier = 0.1\n"
                  "        StaminaCharacteristicScoreMultiplier = 2.0\n"
                  "        TechnicalScoreTreatmentDuration = 0.5\n"
                  "        StaminaScoreTreatmentDuration = 0.5\n";
}

// The labels, each translated as itself, in a dictionary's UTF-16 form.
std::string MakeDictionary(std::initializer_list<const char *> labels)
{
    // A label gives two lines, the key in brackets and its text: LastRound becomes [LastRound] and
    // then LastRound.
    std::string text;
    for (const char *label : labels)
        text += std::string("[") + label + "]\n" + label + "\n";
    // FF FE is the byte order mark of little-endian UTF-16, so the low byte of each unit comes
    // first below.
    std::string bytes = "\xFF\xFE";
    for (const char character : text)
    {
        bytes += character;
        // The high byte is zero for ASCII, so 1st becomes 31 00 73 00 74 00; a label outside ASCII
        // would need a real conversion. It is added as a char because a string literal holding
        // just a zero would add nothing.
        bytes += '\0';
    }
    return bytes;
}

const char *const StaminaText = "define\n"
                                "    StaminaManagement\n"
                                "        StaminaThresholdOne = 30.0\n"
                                "        StaminaThresholdTwo = 70.0\n"
                                "        StaminaRecoveryFactorOne = 0.4\n"
                                "        StaminaRecoveryFactorTwo = 0.8\n"
                                "        StaminaRecoveryFactorThree = 1.2\n"
                                "        StaminaDecrement = 3.0\n"
                                "        StaminaLossAfterTechnique = 2.0\n"
                                "        StaminaLossInMinigame = 4.0\n";

// DifficultyText picks one of these lengths by its letter: o goshi's M is the 0.5 s one, which its
// 1.6 s entry motion outlasts by 1.1 s.
const char *const ZoneText = "initialize GAME_TRANSITION_ZONE_LENGTH_CONFIGURATION\n"
                             "    DurationVeryShort = 0.2\n"
                             "    DurationShort = 0.35\n"
                             "    DurationMedium = 0.5\n"
                             "    DurationLong = 0.7\n"
                             "    DurationDodge = 0.45\n";

// Judoka 1 answers the first hip transition open to him, timed at the end of its window.
const char *const AttackerScriptText =
    "function GetTransition(state, player)\n"
    "    local links = state:GetFilteredTable(17 + player)\n"
    "    for index = 0, links:GetItemCount() - 1 do\n"
    "        local link = links:GetItemAtIndex(index)\n"
    "        if not link:IsNull() and link:GetValue():GetProperty(8) then\n"
    "            local transition = link:GetValue()\n"
    "            transition:SetAIQualityTiming(1.0)\n"
    "            return transition\n"
    "        end\n"
    "    end\n"
    "    return nil\n"
    "end\n";
// Returns nil whatever the state, so this script never picks a transition.
const char *const WaiterScriptText = "function GetTransition(state, player)\n"
                                     "    return nil\n"
                                     "end\n";
// Lua allows no equals sign after return, so the chunk fails to compile and GetTransition is never
// defined by it.
const char *const BadScriptText = "function GetTransition(state, player)\n"
                                  "    return = nil\n"
                                  "end\n";

// Strong in o goshi: 9 in every characteristic, which the statistics weigh.
std::string MakeProfileText(std::string key)
{
    // The key is taken by value, so putting it in upper case leaves the caller's string alone. The
    // cast is needed because toupper is undefined for a negative char.
    for (char &character : key)
        character = char(std::toupper(static_cast<unsigned char>(character)));
    // For the key tori the text starts with name TORI. The characteristics are the same for the
    // whole roster, so two judokas differ by their role in the throw and not by their profile.
    return "name " + key +
           " strength 9 speed 9 timing 9 stability 9 burst 9 stamina 9\ntechnique O_GOSHI 1\n";
}

// O goshi's statistics: a thrower's strength counts four times, a defender's once, so that a
// thrower of 9 performs about 37 and a defender of 9 resists about 10.
const char *const OGoshiStatisticsText = "name O_GOSHI ToriStrength 4 UkeStrength 1\n";

// O goshi's difficulty and its zone, a medium one (0.5 s).
const char *const DifficultyText = "technique difficulty zone\n"
                                   "O_GOSHI 2 M\n";

// Lesson 1: a welcome, a waza-ari given to player one, a pause.
const char *const LessonText = "Lesson\n"
                               "Text Label LESSON_1_WELCOME Duration 0.5\n"
                               "Score Player 0 Level 2\n"
                               "Wait Duration 0.5\n";

// Short delays at every level.
std::string MakeDelayText()
{
    std::string text = "define\n";
    // The four blocks hold the same values, so changing the level changes none of these delays.
    for (INT32 level = 1; level <= 4; ++level)
        text += "    level_" + std::to_string(level) +
                "\n"
                "        MaximumWaitingPlayerTwoDelayTimeCharacteristic = 0.2\n"
                "        MaximumReactionDelayTimeCharacteristic = 0.2\n"
                "        MaximumDeplacementTimeCharacteristic = 0.2\n"
                "        DistanceToBorderDanger = 1.0\n";
    return text;
}

// The bytes of the motion: one still curve of the pair's ground position, a sample every
// 0.04 s.
std::string WriteMotion(const FIXTURE_MOTION &entry)
{
    VARIABLE_MOTION_CURVE_TABLE table;
    // The reference points into the table, so the curve is filled in place and must be complete
    // before the table is handed to the motion.
    VARIABLE_MOTION_CURVE &curve = table.AddCurve();
    curve.FieldIdentifier = GetMotionTestField("ground_position");
    // A sample at both ends needs one more than the number of steps: 1.2 s gives 30 steps and 31
    // samples, 1.6 s gives 40 and 41. Adding 0.5 before the cast rounds to the nearest, as a
    // quotient landing just under 30 would otherwise be cut to 29.
    const INT32 sample_count = INT32(entry.SecondCount / 0.04f + 0.5f) + 1;
    curve.SetSampleCount(sample_count);
    VARIABLE_MOTION_REF motion = MakeMotionTestMotion(entry.Name, table, entry.ItCycles);
    const std::vector<UINT8> bytes = WriteMotionTestFile(*motion);
    // Built from a range and not from a C string, since binary data may hold zero bytes.
    return std::string(bytes.begin(), bytes.end());
}

// The bytes of a representation file of a model made only of named nodes, each given with its
// parent (none for the root, the first).
std::string WriteNodeModel(const std::vector<std::pair<const char *, const char *>> &nodes)
{
    GRAPHIC_DYNAMIC_OBJECT *graphic_object = new GRAPHIC_DYNAMIC_OBJECT;
    // The nodes made so far, by name, to look up parents. A parent must therefore stand before its
    // children in the list, and a name given twice would hide the earlier node from later
    // children.
    std::map<std::string, SPATIAL_DYNAMIC_HIERARCHY_NODE *> made;
    for (const auto &[name, parent_name] : nodes)
    {
        SPATIAL_DYNAMIC_HIERARCHY_NODE *node = new SPATIAL_DYNAMIC_HIERARCHY_NODE;
        node->SetName(PRIMITIVE_NAME(name));
        // A parent that has not been made yet is passed over without an error, and the node stays
        // unattached.
        if (parent_name != nullptr && made.count(parent_name) != 0)
            node->SetParentNode(made[parent_name]);
        // True for the first entry alone, as the map is filled at the end of each pass. That node
        // becomes the root and also gives the object its name; inserting it into the map any
        // earlier would leave the model without a root.
        if (made.empty())
        {
            graphic_object->SetRootNode(node);
            graphic_object->SetName(PRIMITIVE_NAME(name));
        }
        made[name] = node;
    }
    VIRTUAL_DYNAMIC_OBJECT_REF representation(new VIRTUAL_DYNAMIC_OBJECT);
    representation->GraphicObject = graphic_object;
    TEST_MEMORY_STREAM stream;
    stream.OpenMetaOutput(false);
    // What is written is the reference and not the bare object, so the reference's own meta type
    // does the work and is given the reference's address.
    VIRTUAL_DYNAMIC_OBJECT_REF::GetStaticMetaType()->Serialize(&representation, stream);
    // Closed before the bytes are taken, so that the output is complete.
    stream.Close();
    return std::string(stream.Bytes.begin(), stream.Bytes.end());
}

// The bytes of an empty region's graphic part.
std::string WriteEmptyRegion(TEST_FOLDER &folder)
{
    // Goes through real files: the path given is empty_region.bin, and the graphic part is read
    // back from the file that Save puts beside it, with _graphic_region added to the name. A
    // failed save gives an empty string, which Write would pack as an empty entry.
    VIRTUAL_REGION_REF region(new VIRTUAL_REGION);
    if (!region->Save(folder.GetPhysicalPath("empty_region.bin")))
        return std::string();
    return folder.ReadFile("empty_region_graphic_region.bin");
}

// Writes a 1 x 1 grey picture of the name's DDS file into the folder.
void WritePicture(TEST_FOLDER &folder, const std::string &name)
{
    WriteTestDdsPicture(folder.GetPhysicalPath(name + ".dds"), 1, 1, 0x80);
}

// Writes the pictures the pair is dressed with: logos, badges, flags, medals and belts.
void WriteAppearancePictures(TEST_FOLDER &folder)
{
    typedef GAME_JUDOKA_PAIR_APPEARANCE APPEARANCE;
    // The names come from the game's own tables, so a judoka added there gets pictures here
    // without a change.
    for (INT32 index = 0; index < APPEARANCE::JUDOKA_COUNT; ++index)
    {
        const std::string first_name = APPEARANCE::FirstNameTable[index];
        WritePicture(folder, "logo_" + first_name);
        // The badge goes by the first letter, so judokas who share an initial share a badge, and
        // the file is simply written again with the same picture. The same holds for a flag shared
        // by two judokas of one country.
        WritePicture(folder, "badge_" + first_name.substr(0, 1));
        WritePicture(folder, std::string("flag_") + APPEARANCE::CountryCodeTable[index]);
    }
    // These tables hold whole picture names, so no prefix is added.
    for (const char *name : APPEARANCE::MedalTextureNameTable)
        WritePicture(folder, name);
    for (const char *name : APPEARANCE::BeltTextureNameTable)
        WritePicture(folder, name);
}
} // namespace

// The two flags touch three files: the state chart's list, the broken state file and judoka 2's
// script. The rest is the same for each bout.
void GAME_BOUT_FIXTURE::Write(TEST_FOLDER &folder) const
{
    // The chart lists its state files one to a line; the broken one comes last, after the two good
    // ones.
    folder.WriteFile("state_chart.txt", std::string("holding_state.txt\no_goshi.txt\n") +
                                            (ItHasBadStateFile ? "broken_state.txt\n" : ""));
    folder.WriteFile("holding_state.txt", HoldingStateText);
    folder.WriteFile("o_goshi.txt", OGoshiText);
    // The first two lines follow the form of the good files, so the error comes in the middle of a
    // state that has begun well.
    if (ItHasBadStateFile)
        folder.WriteFile("broken_state.txt", "state HOLDING\n"
                                             "    become HOLDING if PlayerOneArm = true\n"
                                             "    become if ( = 3\n");
    for (const FIXTURE_MOTION &entry : MotionArray)
        folder.WriteFile(std::string(entry.Name) + ".bin", WriteMotion(entry));

    folder.WriteFile("game_information.txt", MakeRulesText());
    // As a text equals its key, a test can compare a logged message with the label itself.
    folder.WriteFile("english_dictionary.txt",
                     MakeDictionary({"MatchYouWin", "MatchYouLoose", "MatchWinner", "RoundWinnerP1",
                                     "RoundWinner", "LastRound", "1st", "2nd", "3rd", "4th", "5th"}));
    folder.WriteFile("english_tutorial_dictionary.txt", MakeDictionary({"LESSON_1_WELCOME"}));
    folder.WriteFile("lesson_01.txt", LessonText);
    folder.WriteFile("rollinggame_information.txt", "define\n"
                                                    "    ROLLING_MINIGAMES_Timing\n"
                                                    "        Speed = 50.0\n"
                                                    "        Duration = 2.0\n");
    folder.WriteFile("technique_difficulty_configuration.txt", DifficultyText);
    // An archive entry is a folder, a file name and the content. This one sits in a folder inside
    // the archive, written with backslashes, while the archives further down leave the folder
    // empty.
    WriteTestArchiveFile(folder.GetPhysicalPath("tech.pak"),
                         {{"DIZA\\DATA\\COMMON\\TECHNIQUES\\", "o_goshi_stats.txt", OGoshiStatisticsText}});
    // The perform lists name player one's states. The resist lists below name player two's, which
    // OGoshiText does not hold and which come from the mirrored half of the graph.
    for (const char *set : {"perform_ai", "perform_advisory_bars"})
        folder.WriteFile(std::string("training_mode_") + set + "_technique_configuration.txt",
                         "O_GOSHI: HOLDING, P_ONE_O_GOSHI_ATTEMPT, P_ONE_O_GOSHI\n");
    for (const char *set : {"resist_ai", "resist_advisory_bars"})
        folder.WriteFile(std::string("training_mode_") + set + "_technique_configuration.txt",
                         "O_GOSHI: HOLDING, P_TWO_O_GOSHI_ATTEMPT, P_TWO_O_GOSHI\n");
    folder.WriteFile("stamina_configuration.txt", StaminaText);
    folder.WriteFile("transition_zone_length_configuration.txt", ZoneText);
    WriteAppearancePictures(folder);

    // A line holds a name, a key and a country code: index 1 gives Name1 tori FRA, index 0 gives
    // Name0 judoka0 FRA.
    std::string roster;
    for (INT32 index = 0; index < 9; ++index)
    {
        // The two fixed keys go to places 1 and 2, so that the scripts and delay files written
        // below, which are named after the keys, belong to those judokas.
        const std::string key = index == 1   ? ATTACKER_KEY
                                : index == 2 ? WAITER_KEY
                                             : "judoka" + std::to_string(index);
        roster += "Name" + std::to_string(index) + " " + key + " FRA\n";
        // Nine judokas at four levels make 36 profile files.
        for (INT32 level = 1; level <= 4; ++level)
            folder.WriteFile(key + "_level_" + std::to_string(level) + "_profile.txt", MakeProfileText(key));
    }
    folder.WriteFile("roster.txt", roster);
    folder.WriteFile(std::string(ATTACKER_KEY) + ".lua", AttackerScriptText);
    // The flag swaps the text under the same file name, so the file is still there and the failure
    // comes from its syntax.
    folder.WriteFile(std::string(WAITER_KEY) + ".lua", ItHasBadScript ? BadScriptText : WaiterScriptText);
    folder.WriteFile(std::string(ATTACKER_KEY) + "_delay_configuration.txt", MakeDelayText());
    folder.WriteFile(std::string(WAITER_KEY) + "_delay_configuration.txt", MakeDelayText());

    // The pair's bodies and the referee, each in the archive the game mounts for it.
    WriteTestArchiveFile(folder.GetPhysicalPath("judoka_body.pak"),
                         {{"", "judoka_pair_bodies_entity.bin",
                           WriteNodeModel({{"ground", nullptr},
                                           {"player_1_ground", "ground"},
                                           {"player_2_ground", "ground"},
                                           {"player_1_center", "player_1_ground"},
                                           {"player_2_center", "player_2_ground"},
                                           {"player_1_medal", "player_1_center"},
                                           {"player_2_medal", "player_2_center"}})}});
    // Each judoka's head in both variants: a fighter wears the other number's (player one the
    // second), its root node named so.
    for (INT32 index = 0; index < 9; ++index)
    {
        // The roster's name in lower case after head_: Name1 has its head in head_name1.pak.
        const std::string head = "head_name" + std::to_string(index);
        // Both variants go into one archive. A model is its root node alone, and that node's name
        // is what the harness looks up in the pair's model for its heads fact.
        WriteTestArchiveFile(folder.GetPhysicalPath(head + ".pak"),
                             {{"", head + "_1_entity.bin", WriteNodeModel({{"player_1_head", nullptr}})},
                              {"", head + "_2_entity.bin", WriteNodeModel({{"player_2_head", nullptr}})}});
    }
    // The referee's model has a node called player_1_center, a name the pair's bodies use too,
    // here below a root of its own.
    WriteTestArchiveFile(
        folder.GetPhysicalPath("judoka_referee.pak"),
        {{"", "referee_entity.bin",
          WriteNodeModel({{"referee_root", nullptr}, {"player_1_center", "referee_root"}})}});

    // Written once and packed under both names, since both parts are to be empty. It also leaves
    // the empty_region files loose in the folder.
    const std::string region = WriteEmptyRegion(folder);
    WriteTestArchiveFile(folder.GetPhysicalPath("traditional_dojo_flattened.pak"),
                         {{"", "traditional_dojo_graphic_region.bin", region},
                          {"", "traditional_dojo_public0_graphic_region.bin", region}});
}
