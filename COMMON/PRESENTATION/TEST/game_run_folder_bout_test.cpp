// Whole bouts on the run folder's data, mounted as the game mounts it, in French, with node-only
// stand-ins answered by the dynamic object pool in place of the models: the computer against
// itself, and two players at the keyboard timing their throws.

#include "COMMON/EXECUTION/game_demo_combat_sequence.h"
#include "COMMON/EXECUTION/game_dojo.h"
#include "COMMON/EXECUTION/game_input.h"
#include "COMMON/EXECUTION/game_joypad.h"
#include "COMMON/EXECUTION/game_judoka_pair_appearance.h"
#include "COMMON/EXECUTION/game_judoka_pair_state.h"
#include "COMMON/EXECUTION/game_judoka_pair_state_chart.h"
#include "COMMON/EXECUTION/game_judoka_pair_state_transition.h"
#include "COMMON/EXECUTION/game_level.h"
#include "COMMON/EXECUTION/game_quickplay_combat_sequence.h"
#include "COMMON/EXECUTION/game_turn_based_combat_sequence.h"
#include "COMMON/INFORMATION/game_button_code.h"
#include "COMMON/INFORMATION/game_combat_technique_table.h"
#include "COMMON/INFORMATION/game_judoka_configuration.h"
#include "COMMON/INFORMATION/game_judoka_score.h"
#include "COMMON/PRESENTATION/PANEL/game_hud_panel.h"
#include "COMMON/PRESENTATION/TEST/game_bout_harness.h"
#include "COMMON/PRESENTATION/TEST/game_bout_stand_ins.h"
#include "COMMON/PRESENTATION/TEST/presentation_game_play.h"
#include "COMMON/PRESENTATION/game_advisory_bars.h"
#include "COMMON/PRESENTATION/game_audience_manager.h"
#include "COMMON/PRESENTATION/game_turn_based_hud_panel.h"
#include "COMMON/PRESENTATION/game_turn_based_manager.h"
#include "COMMON/PRESENTATION/presentation_archive_mounts.h"
#include "HOST/SOUND/host_sound_device.h"
#include "KERNEL/COMMON/PERSISTENT/LOGICAL/persistent_system.h"
#include "KERNEL/COMMON/PERSISTENT/PHYSICAL/persistent_physical_system.h"
#include "KERNEL/COMMON/PERSISTENT/TEST/persistent_test_folder.h"
#include "KERNEL/COMMON/VARIABLE/MOTION/variable_motion_table.h"
#include "MEDIA/COMMON/AUDIO/SAMPLE/audio_sample.h"
#include "MEDIA/COMMON/AUDIO/audio_system_fmod.h"
#include "MEDIA/COMMON/DISPLAY/display_progress_bar.h"
#include "MEDIA/COMMON/DISPLAY/display_text_box.h"
#include "MEDIA/COMMON/DISPLAY/display_user_interface.h"
#include "MEDIA/COMMON/GRAPHIC/WORLD/graphic_region.h"
#include "MEDIA/COMMON/GRAPHIC/WORLD/graphic_static_zone.h"
#include "WORLD/COMMON/VIRTUAL/virtual_region.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <map>
#include <memory>
#include <numeric>
#include <sstream>
#include <utility>
#include <vector>

namespace
{
// Five minutes of play.
constexpr INT32 FIVE_MINUTES = 7500;
// Ten minutes of play: two specialists who answer each other's attempts, dodging the sweeps, may
// need more than five to decide.
constexpr INT32 TEN_MINUTES = 15000;
// The seed of every run.
constexpr UINT32 SEED = 98;

// The fact of the name, "" when the run did not note it.
std::string Fact(const GAME_BOUT_LOG &log, const std::string &name)
{
    const auto found = log.FactTable.find(name);
    return found != log.FactTable.end() ? found->second : std::string();
}

// Notes what the bout was given: whether the motion pack is loaded ("pack"), the type of the
// pair's and the referee's drawn objects ("pair object", "referee object"), the heads' root
// nodes the pair wears ("head roots") and the zones of the arena's regions with their probe
// counts ("arena").
void NoteData(GAME_BOUT_HARNESS &harness)
{
    VARIABLE_MOTION_TABLE *table = VARIABLE_MOTION_TABLE::GetInstance();
    INT32 index = 0;
    harness.Log.FactTable["pack"] =
        table != nullptr && table->FindMotion(index, PRIMITIVE_NAME("judokas_holding_main_motion")) ? "yes"
                                                                                                    : "no";
    const GAME_COMBAT_SEQUENCE *mode = harness.GetApplication().GetLevel().GetRunningSequence();
    const auto note_object = [&harness](const char *name, const VIRTUAL_POSITIONABLE *entity)
    {
        const SPATIAL_DYNAMIC_OBJECT *object = entity != nullptr && !entity->Representation.IsNull()
                                                   ? entity->Representation->GraphicObject.Get()
                                                   : nullptr;
        harness.Log.FactTable[name] =
            object != nullptr ? object->GetMetaType()->GetName().GetCharacters() : "none";
    };
    const GAME_JUDOKA_PAIR *pair = mode != nullptr ? mode->GetJudokaPair() : nullptr;
    note_object("pair object", pair);
    note_object("referee object", mode != nullptr ? mode->GetReferee() : nullptr);
    std::string heads;
    for (const char *first_name : GAME_JUDOKA_PAIR_APPEARANCE::FirstNameTable)
        for (INT32 fighter = 0; fighter < 2 && pair != nullptr; ++fighter)
        {
            std::string name = GAME_JUDOKA_PAIR_APPEARANCE::MakeHeadNames(fighter, PRIMITIVE_TEXT(first_name))
                                   .EntityName.GetCharacters();
            name.erase(name.size() - std::string("_entity").size());
            if (pair->FindModelNode(name.c_str()) != nullptr)
                heads += (heads.empty() ? "" : " ") + name;
        }
    harness.Log.FactTable["head roots"] = heads;
    const GAME_DOJO *dojo = mode != nullptr ? mode->GetDojo() : nullptr;
    std::string arena;
    for (INT32 region = 0; dojo != nullptr && region < dojo->RegionTable.GetItemCount(); ++region)
    {
        const GRAPHIC_STATIC_ZONE_REF_ARRAY &zones =
            dojo->RegionTable[region]->GraphicRegion->StaticZoneTable;
        for (INT32 zone = 0; zone < zones.GetItemCount(); ++zone)
            arena += (arena.empty() ? "" : " ") + std::string(zones[zone]->ZoneIdentifier.GetCharacters()) +
                     " " + std::to_string(zones[zone]->IrradianceSamplePointTable.GetItemCount()) + " probes";
    }
    harness.Log.FactTable["arena"] = arena;
}

// The files of the run folder's dojo folder, one a line with its size and write time, to tell
// whether a bout wrote there.
std::string ListDojoFolder()
{
    std::string listing;
    for (const auto &entry : std::filesystem::directory_iterator("PC/DOJO_PAK"))
        listing += entry.path().filename().string() + " " + std::to_string(entry.file_size()) + " " +
                   std::to_string(entry.last_write_time().time_since_epoch().count()) + "\n";
    return listing;
}

// Runs the demonstration on the run folder in a child process and answers its log.
GAME_BOUT_LOG RunDemonstration()
{
    PERSISTENT_TEST_FOLDER folder;
    return GAME_BOUT_HARNESS::RunInChild(
        folder,
        [](GAME_BOUT_LOG &log)
        {
            GAME_BOUT_HARNESS harness(GAME_BOUT_STAND_INS::MakeRunFolderSetup(), SEED);
            COUNTED_REF_TO_<GAME_BOUT_LOGGED_MODE<GAME_DEMO_COMBAT_SEQUENCE>> mode(
                new GAME_BOUT_LOGGED_MODE<GAME_DEMO_COMBAT_SEQUENCE>(harness.Log));
            harness.Start(*mode);
            NoteData(harness);
            harness.Run(FIVE_MINUTES);
            log = harness.Log;
        });
}
} // namespace

TEST(RunFolderBout, TheComputerDemonstrationReachesADecidingScoreTheSameWayTwice)
{
    const std::string dojo_folder = ListDojoFolder();
    const GAME_BOUT_LOG first = RunDemonstration();
    const GAME_BOUT_LOG second = RunDemonstration();
    // The arena is read from its flattened archive, which the load leaves as it is.
    EXPECT_NE(dojo_folder.find("_dojo_flattened.pak"), std::string::npos) << dojo_folder;
    EXPECT_EQ(ListDojoFolder(), dojo_folder);

    EXPECT_EQ(Fact(first, "pack"), "yes");
    EXPECT_EQ(Fact(first, "pair object"), "GRAPHIC_DYNAMIC_OBJECT") << "the stand-in, not a model";
    EXPECT_EQ(Fact(first, "referee object"), "GRAPHIC_DYNAMIC_OBJECT");
    // Two heads, the first fighter's of variant 2 and the second's of variant 1.
    std::istringstream heads(Fact(first, "head roots"));
    std::string head;
    std::string variants;
    while (heads >> head)
        variants += head.back();
    EXPECT_TRUE(variants == "21" || variants == "12") << Fact(first, "head roots");
    // The arena of the demonstration's kind, built by the data tool: one zone and its probes on a
    // grid over the mat and the stands.
    const std::string arena = Fact(first, "arena");
    const size_t zone_end = arena.find("_dojo ");
    const size_t probe_count =
        zone_end == std::string::npos ? 0 : std::strtoul(arena.c_str() + zone_end + 6, nullptr, 10);
    EXPECT_TRUE(zone_end != std::string::npos && arena.find(' ') == zone_end + 5 && probe_count > 9 &&
                arena.compare(arena.size() - 7, 7, " probes") == 0)
        << arena;
    EXPECT_EQ(first.ErrorArray, std::vector<std::string>());
    ASSERT_EQ(Fact(first, "finished"), "yes") << "within five minutes; " << Fact(first, "last state");
    const std::string winner = Fact(first, "winner");
    ASSERT_TRUE(winner == "0" || winner == "1") << winner;
    EXPECT_TRUE(Fact(first, "ippon " + winner) == "1" || Fact(first, "waza-ari " + winner) == "2")
        << "ippon " << Fact(first, "ippon " + winner) << ", waza-ari " << Fact(first, "waza-ari " + winner);
    EXPECT_EQ(first.StateArray.back(), "END_STATE");
    EXPECT_TRUE(
        std::count(first.StateArray.begin(), first.StateArray.end(), "REFEREE_SHOWING_WINNER_STATE") == 1);

    // The same seed: the same winner, scores and frame count, and the same bout throughout.
    EXPECT_EQ(first.FactTable, second.FactTable);
    EXPECT_EQ(first.StateArray, second.StateArray);
    EXPECT_EQ(first.SoundArray, second.SoundArray);
}

namespace
{
// Two specialists of the roster, by their roster indices, and whether the bout is played twice to
// compare the logs.
struct SPECIALISTS_CASE
{
    const char *Name;
    INT32 JudokaIndices[2];
    bool ItIsPlayedTwice;
};

const SPECIALISTS_CASE SPECIALISTS_TABLE[] = {
    // Tamase, who throws only over the hips, and Okrest, hips then arms.
    {"hip", {0, 3}, true},
    // Calvete, legs then hips, and Kirune, legs then hips set up by the turns: the sweeps and the
    // sacrifice throws out of the hip entries.
    {"leg", {1, 7}, false},
};

// Runs the demonstration of the two judokas on the run folder in a child process and answers its
// log, noting "weighted", the techniques that either judoka weights, each once.
GAME_BOUT_LOG RunSpecialistsDemonstration(const INT32 (&judoka_indices)[2])
{
    PERSISTENT_TEST_FOLDER folder;
    return GAME_BOUT_HARNESS::RunInChild(
        folder,
        [&judoka_indices](GAME_BOUT_LOG &log)
        {
            GAME_BOUT_HARNESS harness(GAME_BOUT_STAND_INS::MakeRunFolderSetup(), SEED);
            COUNTED_REF_TO_<GAME_BOUT_LOGGED_MODE<GAME_DEMO_COMBAT_SEQUENCE>> mode(
                new GAME_BOUT_LOGGED_MODE<GAME_DEMO_COMBAT_SEQUENCE>(harness.Log));
            mode->JudokaIndices[0] = judoka_indices[0];
            mode->JudokaIndices[1] = judoka_indices[1];
            harness.Start(*mode);
            std::string weighted;
            for (INT32 technique = 0; technique < GAME_COMBAT_TECHNIQUE_COUNT; ++technique)
            {
                bool it_is_weighted = false;
                for (INT32 player = 0; player < 2; ++player)
                {
                    const GAME_JUDOKA_CONFIGURATION *judoka = mode->GetJudokaConfiguration(player);
                    it_is_weighted =
                        it_is_weighted || (judoka != nullptr && judoka->TechniqueWeightTable[technique] > 0);
                }
                if (it_is_weighted)
                    weighted += std::string(weighted.empty() ? "" : " ") +
                                GAME_COMBAT_TECHNIQUE_TABLE::GetTechniqueIdentifier(technique);
            }
            harness.Log.FactTable["weighted"] = weighted;
            harness.Run(TEN_MINUTES);
            log = harness.Log;
        });
}
} // namespace

// Two specialists, the computer playing both, decide the bout with a throw that one of them
// weights, and the same way again.
TEST(RunFolderBout, TheDemonstrationOfTwoSpecialistsEndsWithOneOfTheirThrows)
{
    // Every bout is run before any check: each runs in a child that plays this test again up to
    // its own run, which a failed check before it would stop short of.
    std::vector<std::pair<GAME_BOUT_LOG, GAME_BOUT_LOG>> logs;
    for (const SPECIALISTS_CASE &specialists : SPECIALISTS_TABLE)
    {
        logs.emplace_back();
        logs.back().first = RunSpecialistsDemonstration(specialists.JudokaIndices);
        if (specialists.ItIsPlayedTwice)
            logs.back().second = RunSpecialistsDemonstration(specialists.JudokaIndices);
    }
    for (size_t row = 0; row < logs.size(); ++row)
    {
        const SPECIALISTS_CASE &specialists = SPECIALISTS_TABLE[row];
        const GAME_BOUT_LOG &first = logs[row].first;
        const GAME_BOUT_LOG &second = logs[row].second;
        SCOPED_TRACE(specialists.Name);
        EXPECT_EQ(first.ErrorArray, std::vector<std::string>());
        EXPECT_EQ(Fact(first, "finished"), "yes") << "within ten minutes; " << Fact(first, "last state");
        const std::string winner = Fact(first, "winner");
        EXPECT_TRUE(winner == "0" || winner == "1") << winner;
        std::istringstream scored(Fact(first, "scored"));
        std::string last;
        for (std::string technique; scored >> technique;)
            last = technique;
        std::istringstream weighted_list(Fact(first, "weighted"));
        const std::vector<std::string> weighted{std::istream_iterator<std::string>(weighted_list),
                                                std::istream_iterator<std::string>()};
        EXPECT_NE(std::find(weighted.begin(), weighted.end(), last), weighted.end())
            << "scored " << Fact(first, "scored") << "; weighted " << Fact(first, "weighted");
        if (!specialists.ItIsPlayedTwice)
            continue;
        EXPECT_EQ(first.FactTable, second.FactTable);
        EXPECT_EQ(first.StateArray, second.StateArray);
        EXPECT_EQ(first.SoundArray, second.SoundArray);
    }
}

namespace
{
// When player one presses the attack a second time in the attempt.
enum class PRESS
{
    // The last tenth of a second of the window: read where its timing is 1.
    Late,
    // As the window opens: the first press read in it.
    Opening,
    // Before the window, 0.15 s or more into the attempt.
    Early
};

// A throw of player one from the keyboard: the attack button, the attempt and the throw.
struct THROW_CASE
{
    INT32 Button;
    const char *Attempt;
    const char *Throw;
    PRESS Press;
};

// The length of the quick-play bout.
constexpr REAL32 BOUT_SECONDS = 10.0f;

// What a quick-play script does before a frame of the fighting or of the mini-game: it gets the
// harness and the pair's state.
using PLAY = std::function<void(GAME_BOUT_HARNESS &harness, const std::string &pair_state)>;
// Tells, before a frame, whether the run has seen enough.
using STOP = std::function<bool(GAME_BOUT_HARNESS &harness)>;

// The key of the player's (0 or 1) game button on the shared keyboard.
UINT8 GetKey(INT32 player, INT32 button)
{
    return GAME_INPUT::GetKeyCode(player == 0 ? GAME_INPUT::PLAYER_ONE_TABLE : GAME_INPUT::PLAYER_TWO_TABLE,
                                  button);
}

// The text of the HUD's text box of the name, "" without one.
std::string GetHudText(const char *name)
{
    const DISPLAY_TEXT_BOX *text = GAME_HUD_PANEL::GetInstance().FindTextBox(PRIMITIVE_NAME(name));
    if (text == nullptr)
        return std::string();
    PRIMITIVE_TEXT narrow;
    text->LiteralText.CopyToText(narrow);
    return narrow.GetCharacters();
}

// Appends the value to the blank-separated list unless it ends the list already.
void AppendNew(std::string &list, const std::string &value)
{
    const size_t start = list.rfind('|');
    if (!value.empty() && list.substr(start == std::string::npos ? 0 : start + 1) != value)
        list += (list.empty() ? "" : "|") + value;
}

// Notes what the HUD's controls show before each frame: "hud names" in the first fight, "hud
// times" and "hud referee" as they change, "hud ippon" once a score is given, and "score
// stages", the animated score's stages while the referee shows a score.
void NoteHud(GAME_BOUT_HARNESS &harness)
{
    std::map<std::string, std::string> &facts = harness.Log.FactTable;
    const std::string state = harness.GetStateName();
    if (state == "OPPONENTS_FIGHTING_STATE")
    {
        if (facts["hud names"].empty())
            facts["hud names"] = GetHudText("TEXT_PLAYER_ONE_DYN") + "|" + GetHudText("TEXT_PLAYER_TWO_DYN");
        AppendNew(facts["hud times"], GetHudText("TEXT_TIME_DYN"));
    }
    AppendNew(facts["hud referee"], GetHudText("TEXT_REFEREE_MESSAGE"));
    if (state == "REFEREE_SHOWING_WINNER_STATE")
        facts["hud ippon"] = GetHudText("TEXT_SCORE_P1_IPPON");
    if (state == "REFEREE_SHOWING_SCORE_STATE")
        AppendNew(facts["score stages"],
                  std::to_string(GAME_HUD_PANEL::GetInstance().GetHudAnimatedScore().GetStage()));
}

// Runs a two-player quick play of roster judokas 0 and 1 at level 2 (Hard) on the run folder in a
// child process, of the rounds given (one by default), each of the seconds given; or, given the
// roster number of the computer's judoka (his index plus one), a one-player quick play of player one against
// him at the same level. Both players bow in every salute with their hip keys; while a bout fights or plays
// its mini-game, the play is called before each frame, and the watch before every frame. Notes "pair states",
// the pair's states before each frame and at the end, from the first one other than HOLDING on, and what the
// HUD shows (NoteHud). Ends once the mode is over, or once the stop answers true before a frame.
GAME_BOUT_LOG RunQuickPlay(const PLAY &play, const STOP &stop = {}, REAL32 bout_seconds = BOUT_SECONDS,
                           const PLAY &watch = {}, INT32 round_count = 1, INT32 computer_judoka = -1)
{
    PERSISTENT_TEST_FOLDER folder;
    return GAME_BOUT_HARNESS::RunInChild(
        folder,
        [&play, &stop, &watch, bout_seconds, round_count, computer_judoka](GAME_BOUT_LOG &log)
        {
            GAME_BOUT_HARNESS harness(GAME_BOUT_STAND_INS::MakeRunFolderSetup(), SEED);
            COUNTED_REF_TO_<GAME_BOUT_LOGGED_MODE<GAME_QUICKPLAY_COMBAT_SEQUENCE>> mode(
                new GAME_BOUT_LOGGED_MODE<GAME_QUICKPLAY_COMBAT_SEQUENCE>(harness.Log));
            const bool it_is_alone = computer_judoka >= 0;
            mode->Configure(round_count, it_is_alone ? 0 : 1, PRIMITIVE_TEXT("traditional"), 0,
                            it_is_alone ? computer_judoka : 1, PRIMITIVE_TIME(bout_seconds), 2);
            harness.Start(*mode);
            std::string bowed_state;
            std::vector<std::string> pair_states;
            const auto note_pair_state = [&]
            {
                const std::string pair_state = harness.GetPairStateName();
                if (!pair_state.empty() && (!pair_states.empty() || pair_state != "HOLDING") &&
                    (pair_states.empty() || pair_states.back() != pair_state))
                    pair_states.push_back(pair_state);
            };
            const auto script = [&](INT32)
            {
                NoteHud(harness);
                note_pair_state();
                if (watch)
                    watch(harness, harness.GetPairStateName());
                const std::string state = harness.GetStateName();
                const bool it_is_salute = state.find("SALUTING") != std::string::npos;
                if (it_is_salute && state != bowed_state)
                {
                    harness.TapKey(GetKey(0, GAME_JOYPAD::HIPS_BUTTON));
                    harness.TapKey(GetKey(1, GAME_JOYPAD::HIPS_BUTTON));
                    bowed_state = state;
                    return;
                }
                if (!it_is_salute)
                    bowed_state.clear();
                if (state == "OPPONENTS_FIGHTING_STATE" || state == "PLAYING_MINI_GAME_STATE")
                    play(harness, harness.GetPairStateName());
            };
            harness.RunUntil(round_count * (INT32(bout_seconds / GAME_BOUT_HARNESS::FRAME_SECONDS) + 1000),
                             script, [&] { return stop && stop(harness); });
            if (!pair_states.empty())
                note_pair_state();
            std::string joined;
            for (const std::string &pair_state : pair_states)
                joined += (joined.empty() ? "" : " ") + pair_state;
            harness.Log.FactTable["pair states"] = joined;
            log = harness.Log;
        });
}

// The timing of the transition from the pair's state to the named one for a press read in the
// next frame.
REAL32 GetNextTiming(const GAME_BOUT_HARNESS &harness, const std::string &target)
{
    return harness.GetTimingRatio(target.c_str(), GAME_BOUT_HARNESS::FRAME_SECONDS);
}

// Runs a bout in which player one attacks in the hold with the case's button, lets it go and
// presses it again as the case says; the watch is called before every frame. Stops once the mode
// is over, or for an early press once the pair holds again. Notes "press" (when).
GAME_BOUT_LOG RunThrow(const THROW_CASE &test_case, REAL32 bout_seconds = BOUT_SECONDS,
                       const PLAY &watch = {})
{
    bool it_has_attacked = false;
    bool it_has_pressed = false;
    const UINT8 attack_key = GetKey(0, test_case.Button);
    return RunQuickPlay(
        [&](GAME_BOUT_HARNESS &harness, const std::string &pair_state)
        {
            if (it_has_pressed || harness.GetStateName() != "OPPONENTS_FIGHTING_STATE")
                return;
            if (pair_state == "HOLDING" && !it_has_attacked)
            {
                harness.TapKey(attack_key);
                it_has_attacked = true;
                return;
            }
            if (pair_state != test_case.Attempt)
                return;
            const REAL32 timing = GetNextTiming(harness, test_case.Throw);
            const bool it_is_time = test_case.Press == PRESS::Late ? timing >= 1.0f
                                    : test_case.Press == PRESS::Opening
                                        ? timing >= 0.0f
                                        : timing < 0.0f && harness.GetMotionTime() >= 0.15f;
            if (!it_is_time)
                return;
            harness.TapKey(attack_key);
            it_has_pressed = true;
            harness.Log.FactTable["press"] =
                std::to_string(harness.GetMotionTime()) + " s, timing " + std::to_string(timing);
        },
        [&](GAME_BOUT_HARNESS &harness) {
            return test_case.Press == PRESS::Early && it_has_pressed &&
                   harness.GetPairStateName() == "HOLDING";
        },
        bout_seconds, watch);
}

// The height of the node of the pair's model, in metres above the mat; a failure noted when the
// pair has no such node.
REAL32 GetNodeHeight(const GAME_BOUT_HARNESS &harness, const char *node_name)
{
    MATH_VECTOR_3 place(0.0f, 0.0f, 0.0f);
    EXPECT_TRUE(harness.GetPairNodePlace(node_name, place)) << node_name;
    return place.Y;
}

// Watches player one's throw of the state named through the pair's nodes: notes "carried", uke's
// centre less tori's hip line at the height of uke's carry (the highest uke's centre rises in the
// throw, which the throw reaches as it is made), and "landed", uke's centre as the pair plays the
// sound of his fall, with "landing sounds", the sounds the pair plays in the throw.
PLAY WatchThrow(const std::string &throw_state)
{
    auto highest = std::make_shared<REAL32>(-1.0f);
    auto sound_count = std::make_shared<size_t>(0);
    return [=](GAME_BOUT_HARNESS &harness, const std::string &pair_state)
    {
        std::map<std::string, std::string> &facts = harness.Log.FactTable;
        const std::vector<std::string> &sounds = harness.Log.PairSoundArray;
        if (pair_state != throw_state)
        {
            *sound_count = sounds.size();
            return;
        }
        const REAL32 uke = GetNodeHeight(harness, "player_2_center");
        const REAL32 hips =
            (GetNodeHeight(harness, "player_1_left_hip") + GetNodeHeight(harness, "player_1_right_hip")) *
            0.5f;
        if (uke > *highest)
        {
            *highest = uke;
            facts["carried"] = std::to_string(uke - hips);
        }
        // The sounds of the frame before, played where the nodes stand now.
        for (; *sound_count < sounds.size(); ++*sound_count)
        {
            facts["landing sounds"] += (facts["landing sounds"].empty() ? "" : " ") + sounds[*sound_count];
            if (sounds[*sound_count] == "thud" && facts["landed"].empty())
                facts["landed"] = std::to_string(uke);
        }
    };
}
} // namespace

TEST(RunFolderBout, ATimedHipThrowCarriesUkeOverTheHipOntoTheMatAndTheHudShowsItsIppon)
{
    const GAME_BOUT_LOG log =
        RunThrow({GAME_JOYPAD::HIPS_BUTTON, "P_ONE_HIP_ENTRY", "P_ONE_O_GOSHI", PRESS::Late}, 300.0f,
                 WatchThrow("P_ONE_O_GOSHI"));
    EXPECT_EQ(log.ErrorArray, std::vector<std::string>());
    ASSERT_EQ(Fact(log, "ippon 0"), "1") << Fact(log, "press");
    // O goshi as the pair's nodes play it: uke carried above tori's hips, then laid on his back on
    // the mat with the thud of his fall and the slap of his break-fall.
    ASSERT_NE(Fact(log, "carried"), "");
    // In the hold the two centres stand level: carried, uke's is well above tori's hips.
    EXPECT_GT(std::stof(Fact(log, "carried")), 0.2f) << "uke's centre at the carry over tori's hips";
    ASSERT_NE(Fact(log, "landed"), "") << "no thud in the throw: " << Fact(log, "landing sounds");
    EXPECT_LT(std::stof(Fact(log, "landed")), 0.35f) << "uke's centre above the mat as he lands";
    const std::string sounds = " " + Fact(log, "landing sounds") + " ";
    EXPECT_NE(sounds.find(" slap "), std::string::npos) << sounds;
    // The roster's names of the two judokas, the first drawn by the seed.
    EXPECT_EQ(Fact(log, "hud names"), "OKREST|TAMASE");
    EXPECT_EQ(Fact(log, "hud times").rfind("5:00|4:59|4:58", 0), 0u) << Fact(log, "hud times");
    EXPECT_NE(Fact(log, "hud referee").find("Hajime|Ippon"), std::string::npos) << Fact(log, "hud referee");
    EXPECT_EQ(Fact(log, "hud ippon"), "1");
    const std::string stages = Fact(log, "score stages");
    EXPECT_EQ(stages.substr(stages.size() - 1), "4") << stages;
    EXPECT_EQ(stages.rfind("0|", 0), 0u) << stages;
}

TEST(RunFolderBout, TheSecondPressOfAKeyboardThrowScoresByItsTiming)
{
    struct TECHNIQUE
    {
        INT32 Button;
        const char *Attempt;
        const char *Throw;
    };
    const TECHNIQUE techniques[] = {
        {GAME_JOYPAD::HIPS_BUTTON, "P_ONE_HIP_ENTRY", "P_ONE_O_GOSHI"},
        {GAME_JOYPAD::LEGS_BUTTON, "P_ONE_FOOT_ENTRY", "P_ONE_O_SOTO_GARI"},
        {GAME_JOYPAD::ARMS_BUTTON, "P_ONE_HAND_ENTRY", "P_ONE_IPPON_SEOI_NAGE_STANDING"}};
    // Every child runs before any log is checked: a child runs the test again up to its call.
    std::vector<GAME_BOUT_LOG> logs;
    for (const TECHNIQUE &technique : techniques)
        for (const PRESS press : {PRESS::Late, PRESS::Opening, PRESS::Early})
            logs.push_back(RunThrow({technique.Button, technique.Attempt, technique.Throw, press}));
    for (size_t index = 0; index < std::size(techniques); ++index)
    {
        const TECHNIQUE &technique = techniques[index];
        SCOPED_TRACE(technique.Throw);
        const GAME_BOUT_LOG &late = logs[index * 3];
        const GAME_BOUT_LOG &opening = logs[index * 3 + 1];
        const GAME_BOUT_LOG &early = logs[index * 3 + 2];
        for (const GAME_BOUT_LOG *log : {&late, &opening, &early})
        {
            EXPECT_EQ(log->ErrorArray, std::vector<std::string>());
            ASSERT_NE(Fact(*log, "press"), "") << "no second press; " << Fact(*log, "last state");
        }
        const std::string thrown = std::string(technique.Attempt) + " " + technique.Throw + " HOLDING";

        // At the end of the window: ippon for player one, who wins at once.
        EXPECT_EQ(Fact(late, "pair states"), thrown) << Fact(late, "press");
        EXPECT_EQ(Fact(late, "ippon 0"), "1") << Fact(late, "press");
        EXPECT_EQ(Fact(late, "winner"), "0");
        EXPECT_EQ(Fact(late, "finished"), "yes");
        ASSERT_FALSE(late.SoundArray.empty());
        EXPECT_EQ(late.SoundArray.back(), "ippon") << "the bout ends on the throw, before the gong";
        EXPECT_EQ(std::count(late.SoundArray.begin(), late.SoundArray.end(), "hajime"), 1);
        EXPECT_EQ(late.RefereeMessageArray,
                  (std::vector<std::string>{"Saluez !", "Hajime", "Ippon", "Saluez !"}));

        // As it opens: a score below ippon, then nothing until the gong, won on that score.
        EXPECT_EQ(Fact(opening, "pair states").rfind(thrown, 0), 0u) << Fact(opening, "pair states");
        EXPECT_EQ(Fact(opening, "ippon 0"), "0") << Fact(opening, "press");
        EXPECT_EQ(Fact(opening, "waza-ari 0"), "0");
        EXPECT_NE(Fact(opening, "yuko 0") + Fact(opening, "koka 0"), "00") << "no score";
        EXPECT_EQ(Fact(opening, "winner"), "0");
        EXPECT_EQ(Fact(opening, "finished"), "yes");
        ASSERT_FALSE(opening.SoundArray.empty());
        EXPECT_EQ(opening.SoundArray.back(), "gong");
        EXPECT_EQ(std::count(opening.SoundArray.begin(), opening.SoundArray.end(), "hajime"), 2)
            << "the bout fights again after the score";

        // Before it: no throw, back to the hold, no score.
        EXPECT_EQ(Fact(early, "pair states"), std::string(technique.Attempt) + " HOLDING");
        EXPECT_EQ(Fact(early, "last state"), "OPPONENTS_FIGHTING_STATE");
        EXPECT_EQ(Fact(early, "scored"), "");
        EXPECT_EQ(Fact(early, "winner"), "-1");

        // What the bouts show comes from the French dictionary.
        for (const GAME_BOUT_LOG *log : {&late, &opening})
        {
            ASSERT_EQ(log->MessageArray.size(), 1u);
            const std::string &result = log->MessageArray[0];
            const std::string ending = " remporte le combat !";
            EXPECT_TRUE(result.size() > ending.size() &&
                        result.compare(result.size() - ending.size(), ending.size(), ending) == 0)
                << result;
            for (const std::string &words : log->RefereeMessageArray)
                EXPECT_NE(words, "");
        }
        const std::vector<std::string> &words = opening.RefereeMessageArray;
        EXPECT_TRUE(words.size() > 2 && (words[2] == "Koka" || words[2] == "Yuko"))
            << testing::PrintToString(words);
        EXPECT_EQ(early.RefereeMessageArray, (std::vector<std::string>{"Saluez !", "Hajime"}));
    }
}

namespace
{
// An exchange of the two-player quick play played from the keyboard: one player's attack from
// the hold, and what the other, or the attacker himself, presses in its window.
struct EXCHANGE_CASE
{
    const char *Name;
    // Who attacks, with which buttons (two pressed together for the hold-down).
    INT32 Attacker;
    INT32 AttackButtons[2];
    // The attempt, the window's target and who presses which button in it.
    const char *Attempt;
    const char *WindowTarget;
    INT32 Answerer;
    INT32 AnswerButton;
    // The holder presses each prompt of the duel at its best moment.
    bool ItPlaysTheDuel;
};

// The player's key of a prompt's code in the duel.
UINT8 GetPromptKey(INT32 player, INT32 code)
{
    // The game buttons of the prompts' codes 1, 2, 3, 7, 8, 9 and 10.
    static const INT32 BUTTON_OF_CODE[11] = {-1,
                                             GAME_JOYPAD::ARMS_BUTTON,
                                             GAME_JOYPAD::LEGS_BUTTON,
                                             GAME_JOYPAD::HIPS_BUTTON,
                                             -1,
                                             -1,
                                             -1,
                                             GAME_JOYPAD::FORWARD_BUTTON,
                                             GAME_JOYPAD::BACKWARD_BUTTON,
                                             GAME_JOYPAD::RIGHT_BUTTON,
                                             GAME_JOYPAD::LEFT_BUTTON};
    return GetKey(player, BUTTON_OF_CODE[GetPressedButtonForCode(code)]);
}

// Runs the exchange: the attack once the pair holds, the answer as its window opens, and in a
// duel the holder's presses. Stops once the mode is over, or once the pair holds again after an
// answer that did not score. Notes "duel cues", the most prompts seen at once on the HUD's cues
// 2 and 5 during the duel, "duel glyphs" ("shown" while every prompt had its glyph, else
// "missing"), and "answered" (yes once the answer was pressed).
GAME_BOUT_LOG RunExchange(const EXCHANGE_CASE &test_case)
{
    bool it_has_attacked = false;
    bool it_has_answered = false;
    INT32 most_prompts[2] = {0, 0};
    return RunQuickPlay(
        [&](GAME_BOUT_HARNESS &harness, const std::string &pair_state)
        {
            if (harness.GetStateName() == "PLAYING_MINI_GAME_STATE")
            {
                GAME_HUD_PANEL &hud = GAME_HUD_PANEL::GetInstance();
                for (INT32 player = 0; player < 2; ++player)
                    most_prompts[player] = std::max(
                        most_prompts[player], hud.GetRollingVisualCue(2 + 3 * player).GetElementCount());
                harness.Log.FactTable["duel cues"] =
                    std::to_string(most_prompts[0]) + " " + std::to_string(most_prompts[1]);
                // Every prompt of both cues shows its code with the font's glyph.
                for (INT32 player = 0; player < 2; ++player)
                {
                    const GAME_ROLLING_VISUAL_CUE &cue = hud.GetRollingVisualCue(2 + 3 * player);
                    for (INT32 index = 0; index < cue.GetElementCount(); ++index)
                    {
                        const DISPLAY_TEXT_BOX *glyph = cue.GetElementGlyph(index);
                        std::string &glyphs = harness.Log.FactTable["duel glyphs"];
                        if (glyph == nullptr || glyph->LiteralText.GetCharacterCount() == 0)
                            glyphs = "missing";
                        else if (glyphs.empty())
                            glyphs = "shown";
                    }
                }
                const INT32 holder = test_case.Attacker;
                // The holder's grades, each as it comes up on his side, and his score bar's most.
                const char *const grade_texts[2] = {"TEXT_MINI_GAME_ACTION_PERFORMED_PLAYER_ONE",
                                                    "TEXT_MINI_GAME_ACTION_PERFORMED_PLAYER_TWO"};
                const char *const score_bars[2] = {"PROGRESSBAR_SCORE_BAR_PLAYER_ONE",
                                                   "PROGRESSBAR_SCORE_BAR_PLAYER_TWO"};
                const DISPLAY_TEXT_BOX *grade = hud.FindTextBox(PRIMITIVE_NAME(grade_texts[holder]));
                std::string &grades = harness.Log.FactTable["duel grades"];
                std::string &was_shown = harness.Log.FactTable["duel grade shown"];
                if (grade != nullptr && grade->ItIsVisible && was_shown != "yes")
                    grades += (grades.empty() ? "" : "|") + GetHudText(grade_texts[holder]);
                was_shown = grade != nullptr && grade->ItIsVisible ? "yes" : "no";
                if (const DISPLAY_PROGRESS_BAR *bar = hud.FindProgressBar(PRIMITIVE_NAME(score_bars[holder])))
                {
                    std::string &most = harness.Log.FactTable["duel bar most"];
                    if (most.empty() || bar->Progress > std::stof(most))
                        most = std::to_string(bar->Progress);
                }
                GAME_ROLLING_VISUAL_CUE::ELEMENT *prompt =
                    hud.GetRollingVisualCue(2 + 3 * holder).GetFirstElement();
                if (test_case.ItPlaysTheDuel && prompt != nullptr &&
                    prompt->HasFlag(GAME_ROLLING_VISUAL_CUE::ACTIVE_WINDOW_BIT) &&
                    prompt->HasFlag(GAME_ROLLING_VISUAL_CUE::ACCEPTS_PRESS_BIT) &&
                    prompt->BestTime < 0.1f * prompt->Duration)
                    harness.TapKey(GetPromptKey(holder, prompt->Code));
                return;
            }
            if (pair_state == "HOLDING" && !it_has_attacked)
            {
                for (const INT32 button : test_case.AttackButtons)
                    if (button >= 0)
                        harness.TapKey(GetKey(test_case.Attacker, button));
                it_has_attacked = true;
                return;
            }
            if (it_has_answered || pair_state != test_case.Attempt ||
                GetNextTiming(harness, test_case.WindowTarget) < 0.0f)
                return;
            harness.TapKey(GetKey(test_case.Answerer, test_case.AnswerButton));
            it_has_answered = true;
            harness.Log.FactTable["answered"] = "yes";
        },
        [&](GAME_BOUT_HARNESS &harness)
        {
            GAME_COMBAT *combat = harness.GetCombat();
            return it_has_answered && harness.GetPairStateName() == "HOLDING" &&
                   harness.GetStateName() == "OPPONENTS_FIGHTING_STATE" && combat != nullptr &&
                   combat->GetScore().GetWinner() == -1;
        });
}

bool Contains(const std::vector<std::string> &texts, const std::string &text)
{
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// Tells whether the pair's states of the log begin with the ones given.
bool PairStatesBeginWith(const GAME_BOUT_LOG &log, const std::string &states)
{
    return Fact(log, "pair states").compare(0, states.size(), states) == 0;
}
} // namespace

TEST(RunFolderBout, AnswersAndTheHoldDownPlayOutOnTheKeyboard)
{
    constexpr INT32 HIP = GAME_JOYPAD::HIPS_BUTTON;
    constexpr INT32 ARM = GAME_JOYPAD::ARMS_BUTTON;
    constexpr INT32 LEG = GAME_JOYPAD::LEGS_BUTTON;
    constexpr INT32 RIGHT = GAME_JOYPAD::RIGHT_BUTTON;
    constexpr INT32 FORWARD = GAME_JOYPAD::FORWARD_BUTTON;
    // Player one's counter (yoko guruma) in player two's o goshi window, player two's dodge of player one's,
    // the hold-down by player two who plays the duel and by player one who lets it run out, player one's
    // osoto gaeshi as its window opens in player two's foot entry, player two's strangle from behind after
    // his turn, whose duel he plays, and player two's flying arm lock, Down then hip as the training menu
    // shows it (Down is forward for player two, who faces the other way), whose duel he plays, then lets run
    // out.
    const EXCHANGE_CASE cases[] = {
        {"counter", 1, {HIP, -1}, "P_TWO_HIP_ENTRY", "P_TWO_O_GOSHI", 0, HIP, false},
        {"dodge", 0, {HIP, -1}, "P_ONE_HIP_ENTRY", "P_TWO_DODGING_HIP", 1, RIGHT, false},
        {"duel", 1, {HIP, ARM}, "P_TWO_ADAKA_JIME_ATTEMPT", "P_TWO_ADAKA_JIME_PLAYING", 1, ARM, true},
        {"run out", 0, {HIP, ARM}, "P_ONE_ADAKA_JIME_ATTEMPT", "P_ONE_ADAKA_JIME_PLAYING", 0, ARM, false},
        {"osoto gaeshi", 1, {LEG, -1}, "P_TWO_FOOT_ENTRY", "P_ONE_O_SOTO_GEISHI", 0, LEG, false},
        {"duel after a turn",
         1,
         {RIGHT, -1},
         "P_TWO_TURNING_COUNTERCLOCKWISE",
         "P_TWO_ADAKA_JIME_PLAYING",
         1,
         FORWARD,
         true},
        {"arm lock", 1, {FORWARD, -1}, "P_TWO_PULLING", "P_TWO_JUJI_KATAME_PLAYING", 1, HIP, true},
        {"arm lock run out", 1, {FORWARD, -1}, "P_TWO_PULLING", "P_TWO_JUJI_KATAME_PLAYING", 1, HIP, false}};
    // Every child runs before any log is checked; the played duel runs twice.
    std::vector<GAME_BOUT_LOG> logs;
    for (const EXCHANGE_CASE &test_case : cases)
        logs.push_back(RunExchange(test_case));
    const GAME_BOUT_LOG played_again = RunExchange(cases[2]);
    for (size_t index = 0; index < std::size(cases); ++index)
    {
        SCOPED_TRACE(cases[index].Name);
        EXPECT_EQ(logs[index].ErrorArray, std::vector<std::string>());
        ASSERT_EQ(Fact(logs[index], "answered"), "yes") << Fact(logs[index], "pair states");
    }
    const GAME_BOUT_LOG &counter = logs[0];
    const GAME_BOUT_LOG &dodge = logs[1];
    const GAME_BOUT_LOG &duel = logs[2];
    const GAME_BOUT_LOG &escape = logs[3];

    // Each counter wins the exchange and scores for player one with its own technique.
    const struct
    {
        const GAME_BOUT_LOG *Log;
        const char *States;
        const char *Technique;
    } counters[] = {{&counter, "P_TWO_HIP_ENTRY P_ONE_YOKO_GURUMA HOLDING", "YOKO_GURUMA"},
                    {&logs[4], "P_TWO_FOOT_ENTRY P_ONE_O_SOTO_GEISHI HOLDING", "O_SOTO_GEISHI"}};
    for (const auto &answer : counters)
    {
        SCOPED_TRACE(answer.Technique);
        EXPECT_TRUE(PairStatesBeginWith(*answer.Log, answer.States)) << Fact(*answer.Log, "pair states");
        EXPECT_EQ(Fact(*answer.Log, "scored"), answer.Technique);
        EXPECT_EQ(Fact(*answer.Log, "winner"), "0");
        EXPECT_TRUE(answer.Log->RefereeMessageArray.size() > 2 &&
                    Contains({"Koka", "Yuko", "Waza Ari", "Ippon"}, answer.Log->RefereeMessageArray[2]))
            << testing::PrintToString(answer.Log->RefereeMessageArray);
    }

    // The dodge leaves the pair holding with no score.
    EXPECT_EQ(Fact(dodge, "pair states"), "P_ONE_HIP_ENTRY P_TWO_DODGING_HIP HOLDING");
    EXPECT_EQ(Fact(dodge, "last state"), "OPPONENTS_FIGHTING_STATE");
    EXPECT_EQ(Fact(dodge, "scored"), "");
    EXPECT_EQ(Fact(dodge, "winner"), "-1");
    EXPECT_EQ(dodge.RefereeMessageArray, (std::vector<std::string>{"Saluez !", "Hajime"}));

    // The hold-down and the arm lock: "Osaekomi", the duel on cues 2 and 5, won by the holder's
    // timed presses.
    const GAME_BOUT_LOG &arm_lock = logs[6];
    const GAME_BOUT_LOG &arm_lock_escape = logs[7];
    for (const GAME_BOUT_LOG *log : {&duel, &escape, &arm_lock, &arm_lock_escape})
    {
        SCOPED_TRACE(Fact(*log, "pair states"));
        EXPECT_TRUE(Contains(log->StateArray, "PLAYING_MINI_GAME_STATE"));
        ASSERT_FALSE(log->TitleArray.empty());
        EXPECT_EQ(log->TitleArray[0], "Osaekomi");
        EXPECT_EQ(Fact(*log, "duel cues"), "4 4");
        EXPECT_EQ(Fact(*log, "duel glyphs"), "shown");
    }
    EXPECT_TRUE(PairStatesBeginWith(
        duel, "P_TWO_ADAKA_JIME_ATTEMPT P_TWO_ADAKA_JIME_PLAYING P_TWO_ADAKA_JIME_WINNING"))
        << Fact(duel, "pair states");
    EXPECT_EQ(Fact(duel, "ippon 1"), "1");
    EXPECT_EQ(Fact(duel, "winner"), "1");
    // The duel shows the holder's grades on his side and fills his score bar.
    EXPECT_NE(Fact(duel, "duel grades"), "");
    ASSERT_NE(Fact(duel, "duel bar most"), "");
    EXPECT_GT(std::stof(Fact(duel, "duel bar most")), 0.0f);
    EXPECT_TRUE(Contains(duel.TitleArray, "Ippon sur immobilisation"))
        << testing::PrintToString(duel.TitleArray);
    EXPECT_TRUE(Contains(duel.SoundArray, "ippon")) << "the referee announces it";
    EXPECT_EQ(Fact(duel, "finished"), "yes");

    // Left to run out, the duel is the held fighter's: a koka for the holder and "Toketa".
    EXPECT_TRUE(PairStatesBeginWith(
        escape, "P_ONE_ADAKA_JIME_ATTEMPT P_ONE_ADAKA_JIME_PLAYING P_ONE_ADAKA_JIME_ESCAPED"))
        << Fact(escape, "pair states");
    EXPECT_EQ(Fact(escape, "koka 0"), "1");
    EXPECT_EQ(Fact(escape, "ippon 0"), "0");
    EXPECT_TRUE(Contains(escape.TitleArray, "Toketa")) << testing::PrintToString(escape.TitleArray);

    // Down (forward for player two, who faces the other way) after the turn takes the partner to
    // the mat into the same duel, won by lock.
    const GAME_BOUT_LOG &after_turn = logs[5];
    EXPECT_TRUE(PairStatesBeginWith(after_turn, "P_TWO_TURNING_COUNTERCLOCKWISE P_TWO_ADAKA_JIME_PLAYING "
                                                "P_TWO_ADAKA_JIME_WINNING"))
        << Fact(after_turn, "pair states");
    EXPECT_TRUE(Contains(after_turn.StateArray, "PLAYING_MINI_GAME_STATE"));
    EXPECT_EQ(Fact(after_turn, "ippon 1"), "1");
    EXPECT_TRUE(Contains(after_turn.TitleArray, "Ippon sur immobilisation"))
        << testing::PrintToString(after_turn.TitleArray);

    // Hip in the pull swings player two's legs over the partner's arm and both go down into the
    // arm lock's duel: won by his presses, the partner taps and it is ippon; left to run out, the
    // partner turns out, a koka for the holder and "Toketa".
    EXPECT_TRUE(
        PairStatesBeginWith(arm_lock, "P_TWO_PULLING P_TWO_JUJI_KATAME_PLAYING P_TWO_JUJI_KATAME_WINNING"))
        << Fact(arm_lock, "pair states");
    EXPECT_EQ(Fact(arm_lock, "ippon 1"), "1");
    EXPECT_EQ(Fact(arm_lock, "winner"), "1");
    EXPECT_TRUE(Contains(arm_lock.TitleArray, "Ippon sur immobilisation"))
        << testing::PrintToString(arm_lock.TitleArray);
    EXPECT_TRUE(Contains(arm_lock.SoundArray, "ippon")) << "the referee announces it";
    EXPECT_EQ(Fact(arm_lock, "finished"), "yes");
    EXPECT_TRUE(PairStatesBeginWith(arm_lock_escape,
                                    "P_TWO_PULLING P_TWO_JUJI_KATAME_PLAYING P_TWO_JUJI_KATAME_ESCAPED"))
        << Fact(arm_lock_escape, "pair states");
    EXPECT_EQ(Fact(arm_lock_escape, "koka 1"), "1");
    EXPECT_EQ(Fact(arm_lock_escape, "ippon 1"), "0");
    EXPECT_TRUE(Contains(arm_lock_escape.TitleArray, "Toketa"))
        << testing::PrintToString(arm_lock_escape.TitleArray);

    // The same play gives the same bout.
    EXPECT_EQ(played_again.StateArray, duel.StateArray);
    EXPECT_EQ(played_again.SoundArray, duel.SoundArray);
    EXPECT_EQ(played_again.FactTable, duel.FactTable);
}

namespace
{
// The identifiers of the ground techniques the computer's judoka (player two) weights, each once,
// blank-separated.
std::string GetWeightedGroundTechniques(const GAME_BOUT_HARNESS &harness)
{
    GAME_COMBAT_SEQUENCE *mode = harness.GetApplication().GetLevel().GetRunningSequence();
    const GAME_JUDOKA_CONFIGURATION *judoka = mode != nullptr ? mode->GetJudokaConfiguration(1) : nullptr;
    std::string weighted;
    for (INT32 technique = 0; technique < GAME_COMBAT_TECHNIQUE_COUNT && judoka != nullptr; ++technique)
    {
        const std::string identifier =
            GAME_COMBAT_TECHNIQUE_TABLE::GetTechniqueIdentifier(GAME_COMBAT_TECHNIQUE_INDEX(technique));
        if (judoka->TechniqueWeightTable[technique] > 0 &&
            (identifier == "ADAKA_JIME_PLAYING" || identifier == "JUJI_KATAME_PLAYING"))
            weighted += (weighted.empty() ? "" : " ") + identifier;
    }
    return weighted;
}
} // namespace

// At difficulty Hard the computer answers player one's o goshi entry, never finished, by his
// manner: with the counter he weights, or, when he favours ground work and weights no counter,
// by dragging him down out of the failed entry into the strangle, whose duel he plays out.
TEST(RunFolderBout, AtHardTheComputerAnswersAFailedHipEntryWithTheGroundWorkHeFavours)
{
    const struct
    {
        const char *Name;
        // The computer's judoka, by roster number (his index plus one).
        INT32 JudokaNumber;
        const char *Answer;
    } computers[] = {{"Mendarro, who weights tani otoshi and no ground work", 3, "P_TWO_TANI_OTOSHI_ATTEMPT"},
                     {"Ouzrane, who weights the arm lock and the strangle", 6, "P_TWO_ADAKA_JIME_PLAYING"},
                     {"Wendholm, who weights the strangle", 7, "P_TWO_ADAKA_JIME_PLAYING"}};
    // Every child runs before any log is checked.
    std::vector<GAME_BOUT_LOG> logs;
    for (const auto &computer : computers)
    {
        INT32 hold_frames = 0;
        logs.push_back(RunQuickPlay(
            [&hold_frames](GAME_BOUT_HARNESS &harness, const std::string &pair_state)
            {
                // The hip key every third frame the pair holds in the fight, from its third on
                // (the first frames of the fight go unread), until player one enters.
                hold_frames = pair_state == "HOLDING" && harness.GetStateName() == "OPPONENTS_FIGHTING_STATE"
                                  ? hold_frames + 1
                                  : 0;
                if (hold_frames >= 3 && hold_frames % 3 == 0 && harness.Log.FactTable["answer"].empty())
                    harness.TapKey(GetKey(0, GAME_JOYPAD::HIPS_BUTTON));
            },
            [](GAME_BOUT_HARNESS &harness)
            {
                // Once the pair holds again after the answer, and after its duel.
                std::map<std::string, std::string> &facts = harness.Log.FactTable;
                return !facts["answer"].empty() && harness.GetPairStateName() == "HOLDING" &&
                       (facts["answer"].find("_PLAYING") == std::string::npos ||
                        !facts["after the answer"].empty());
            },
            60.0f,
            [](GAME_BOUT_HARNESS &harness, const std::string &pair_state)
            {
                // Notes the answer out of player one's entry and the state the pair leaves it
                // for: the duel's exit, or the finish of the attempt a counter opens.
                std::map<std::string, std::string> &facts = harness.Log.FactTable;
                if (facts["weighted ground"].empty() && harness.GetCombat() != nullptr)
                    facts["weighted ground"] = GetWeightedGroundTechniques(harness) + ".";
                std::string &last = facts["last pair state"];
                if (pair_state == last)
                    return;
                if (last == "P_ONE_HIP_ENTRY" && facts["answer"].empty())
                    facts["answer"] = pair_state;
                else if (!facts["answer"].empty() && last == facts["answer"] &&
                         facts["after the answer"].empty())
                    facts["after the answer"] = pair_state;
                last = pair_state;
            },
            1, computer.JudokaNumber));
    }
    for (size_t index = 0; index < std::size(computers); ++index)
    {
        const GAME_BOUT_LOG &log = logs[index];
        const std::string answer = computers[index].Answer;
        SCOPED_TRACE(computers[index].Name);
        EXPECT_EQ(log.ErrorArray, std::vector<std::string>());
        std::string weighted = Fact(log, "weighted ground");
        ASSERT_FALSE(weighted.empty()) << "no bout";
        weighted.pop_back();
        EXPECT_EQ(Fact(log, "answer"), answer) << Fact(log, "pair states");
        const size_t playing = answer.find("PLAYING");
        if (playing == std::string::npos)
        {
            // The counter opens his attempt, which he finishes into the throw.
            EXPECT_EQ(weighted, "");
            EXPECT_EQ(Fact(log, "after the answer"), "P_TWO_TANI_OTOSHI") << Fact(log, "pair states");
            continue;
        }
        // Ground work he weights, its duel played by the computer to the win or the escape.
        EXPECT_NE((" " + weighted + " ").find(" " + answer.substr(std::string("P_TWO_").size()) + " "),
                  std::string::npos)
            << weighted;
        EXPECT_TRUE(Contains(log.StateArray, "PLAYING_MINI_GAME_STATE"));
        ASSERT_FALSE(log.TitleArray.empty());
        EXPECT_EQ(log.TitleArray[0], "Osaekomi");
        const std::string exit = Fact(log, "after the answer");
        EXPECT_TRUE(exit == answer.substr(0, playing) + "WINNING" ||
                    exit == answer.substr(0, playing) + "ESCAPED")
            << Fact(log, "pair states");
    }
}

namespace
{
// Runs a one-player quick play at Hard against the computer's judoka (by roster number) in which
// player one only bows, until the pair holds again after the first duel. Notes "duel", the first
// state of type 9 the pair reaches, "before the duel", the pair's states before it from the
// first other than HOLDING on, blank-separated, and "after the duel", the state it leaves the
// duel for.
GAME_BOUT_LOG RunGroundAttack(INT32 judoka_number)
{
    return RunQuickPlay(
        [](GAME_BOUT_HARNESS &, const std::string &) {},
        [](GAME_BOUT_HARNESS &harness)
        {
            std::map<std::string, std::string> &facts = harness.Log.FactTable;
            return !facts["after the duel"].empty() && harness.GetPairStateName() == "HOLDING";
        },
        60.0f,
        [](GAME_BOUT_HARNESS &harness, const std::string &pair_state)
        {
            std::map<std::string, std::string> &facts = harness.Log.FactTable;
            std::string &last = facts["last pair state"];
            if (pair_state.empty() || pair_state == last)
                return;
            const GAME_JUDOKA_PAIR_STATE *state =
                GAME_JUDOKA_PAIR_STATE_CHART::GetInstance().GetCurrentState();
            if (facts["duel"].empty())
            {
                if (state != nullptr && state->GetStateType() == 9)
                    facts["duel"] = pair_state;
                else if (pair_state != "HOLDING" || !facts["before the duel"].empty())
                    facts["before the duel"] += (facts["before the duel"].empty() ? "" : " ") + pair_state;
            }
            else if (last == facts["duel"] && facts["after the duel"].empty())
                facts["after the duel"] = pair_state;
            last = pair_state;
        },
        1, judoka_number);
}
} // namespace

// At difficulty Hard a judoka who favours ground work takes the ground on his own attack: with
// player one still, his first attacks lead him, through states of his own, into the duel of the
// ground technique he weights most that his attack opens, which the computer plays out; the same
// bout again gives the same log.
TEST(RunFolderBout, AtHardAJudokaWhoFavoursGroundWorkTakesTheGroundOnHisOwnAttack)
{
    const struct
    {
        const char *Name;
        // The computer's judoka, by roster number (his index plus one).
        INT32 JudokaNumber;
        const char *Duel;
    } computers[] = {{"Ouzrane, who weights the arm lock most: the flying arm lock out of his pull", 6,
                      "P_TWO_JUJI_KATAME_PLAYING"},
                     {"Wendholm, who weights the strangle", 7, "P_TWO_ADAKA_JIME_PLAYING"}};
    // Every child runs before any log is checked.
    std::vector<GAME_BOUT_LOG> logs;
    for (const auto &computer : computers)
        logs.push_back(RunGroundAttack(computer.JudokaNumber));
    const GAME_BOUT_LOG again = RunGroundAttack(computers[0].JudokaNumber);
    for (size_t index = 0; index < std::size(computers); ++index)
    {
        const GAME_BOUT_LOG &log = logs[index];
        const std::string duel = computers[index].Duel;
        SCOPED_TRACE(computers[index].Name);
        EXPECT_EQ(log.ErrorArray, std::vector<std::string>());
        EXPECT_EQ(Fact(log, "duel"), duel) << Fact(log, "pair states");
        // Nothing of player one's; the step down out of a move or an attempt of his.
        std::istringstream before(Fact(log, "before the duel"));
        std::string way_in;
        for (std::string pair_state; before >> pair_state; way_in = pair_state)
            EXPECT_TRUE(pair_state == "HOLDING" || pair_state.rfind("P_TWO_", 0) == 0)
                << Fact(log, "before the duel");
        EXPECT_EQ(way_in.rfind("P_TWO_", 0), 0u) << Fact(log, "before the duel");
        EXPECT_TRUE(Contains(log.StateArray, "PLAYING_MINI_GAME_STATE"));
        const std::string after = Fact(log, "after the duel");
        const std::string holder = duel.substr(0, duel.find("PLAYING"));
        EXPECT_TRUE(after == holder + "WINNING" || after == holder + "ESCAPED") << Fact(log, "pair states");
    }
    EXPECT_EQ(again.StateArray, logs[0].StateArray);
    EXPECT_EQ(again.SoundArray, logs[0].SoundArray);
    EXPECT_EQ(again.FactTable, logs[0].FactTable);
}

namespace
{
// A throw of the two-player quick play, out of the hold: the set-up move ("" for none), the entry
// and the throw, all player one's ("P_ONE_") or all player two's ("P_TWO_"), and the match of
// the test that throws it.
struct ENTRY_THROW
{
    INT32 Match;
    const char *Move;
    const char *Entry;
    const char *Throw;

    // Returns the player who throws.
    INT32 GetThrower() const { return std::string(Entry).rfind("P_ONE_", 0) == 0 ? 0 : 1; }
    // Returns the pair's states of the path, the hold first.
    std::vector<std::string> GetStates() const
    {
        std::vector<std::string> states = {"HOLDING"};
        if (*Move != 0)
            states.push_back(Move);
        states.push_back(Entry);
        states.push_back(Throw);
        return states;
    }
};

// The letters of the player's command of the transition from the pair's state to the named one,
// as the advisory bars show it (one per button of a joint press); "" without such a transition.
std::string GetCommandLetters(const GAME_BOUT_HARNESS &harness, INT32 player, const char *target)
{
    const GAME_COMBAT *combat = harness.GetCombat();
    const GAME_JUDOKA_PAIR_STATE_CHART *chart = combat != nullptr ? combat->GetPairStateChart() : nullptr;
    const GAME_JUDOKA_PAIR_STATE *state = chart != nullptr ? chart->GetCurrentState() : nullptr;
    const GAME_JUDOKA_PAIR_STATE_TRANSITION *transition =
        state != nullptr ? state->FindTransitionToStateNamed(PRIMITIVE_NAME(target)) : nullptr;
    if (transition == nullptr)
        return std::string();
    PRIMITIVE_TEXT letter_table[2];
    transition->AppendCueLetters(letter_table[0], letter_table[1]);
    std::string letters = letter_table[player].GetCharacters();
    letters.erase(std::remove(letters.begin(), letters.end(), 'N'), letters.end());
    return letters;
}

// The player's koka, yuko, waza-ari and ippon counts in the bout.
std::vector<INT32> GetScoreCounts(GAME_COMBAT &combat, INT32 player)
{
    const GAME_JUDOKA_SCORE &score = combat.GetScore();
    return {score.GetKokaCount(player), score.GetYukoCount(player), score.GetWazaAriCount(player),
            score.GetIpponCount(player)};
}

// The rounds of the running quick play decided so far.
INT32 GetDecidedRounds(const GAME_BOUT_HARNESS &harness)
{
    const auto *mode = static_cast<const GAME_QUICKPLAY_COMBAT_SEQUENCE *>(
        harness.GetApplication().GetLevel().GetRunningSequence());
    return mode != nullptr ? mode->GetWinCount(0) + mode->GetWinCount(1) : 0;
}

// Runs a two-player quick play of three rounds, the most the menu offers, whose players throw
// the cases one after the other from the keyboard: each follows his path, every press the keys of
// the command of its next transition, out of the hold a moment after the pair holds in the
// fight, in a move or an attempt as the last tenth of that transition's window begins. A case is
// over once its thrower scores, or once the pair holds again in the fight without a score. Notes
// for the case of each index "path <index>", the pair's states from the hold on, "command
// <index>", the letters pressed in each state, blank-separated ("-" where the state has no
// transition to the path's next one), and "score <index>", what the thrower scored ("koka",
// "yuko", "waza-ari" or "ippon"). Ends once every case is over or the mode is, or once the pair
// has held for 200 frames of the fight after a press.
GAME_BOUT_LOG RunEntryThrows(const std::vector<ENTRY_THROW> &throws)
{
    static const char *const SCORE_NAMES[4] = {"koka", "yuko", "waza-ari", "ippon"};
    size_t current = 0;
    // The index in the case's states of the state of its next press.
    size_t step = 0;
    INT32 hold_frames = 0;
    std::string last_pair_state;
    INT32 state_frames = 0;
    bool it_has_left_hold = false;
    INT32 start_rounds = 0;
    std::vector<INT32> start_counts;
    const auto fact = [&current](GAME_BOUT_HARNESS &harness, const char *name) -> std::string &
    { return harness.Log.FactTable[std::string(name) + " " + std::to_string(current)]; };
    const auto end_case = [&]
    {
        ++current;
        step = 0;
        hold_frames = 0;
        it_has_left_hold = false;
    };
    return RunQuickPlay(
        [&](GAME_BOUT_HARNESS &harness, const std::string &pair_state)
        {
            if (current >= throws.size() || harness.GetStateName() != "OPPONENTS_FIGHTING_STATE")
                return;
            state_frames = pair_state == last_pair_state ? state_frames + 1 : 0;
            last_pair_state = pair_state;
            hold_frames = pair_state == "HOLDING" ? hold_frames + 1 : 0;
            const std::vector<std::string> states = throws[current].GetStates();
            const INT32 thrower = throws[current].GetThrower();
            if (step + 1 >= states.size() || pair_state != states[step])
                return;
            const char *target = states[step + 1].c_str();
            // A press in the first frames of the fight goes unread; the motion's time is the
            // state's from its second frame on.
            const bool it_is_time =
                step == 0 ? hold_frames > 10 : state_frames > 0 && GetNextTiming(harness, target) >= 0.9f;
            if (!it_is_time)
                return;
            const std::string letters = GetCommandLetters(harness, thrower, target);
            for (const char letter : letters)
                harness.TapKey(GetKey(thrower, GetLetterButton(letter)));
            std::string &command = fact(harness, "command");
            command += (command.empty() ? "" : " ") + (letters.empty() ? std::string("-") : letters);
            if (step == 0)
            {
                fact(harness, "path") = pair_state;
                start_rounds = GetDecidedRounds(harness);
                start_counts = GetScoreCounts(*harness.GetCombat(), thrower);
            }
            ++step;
        },
        [&](GAME_BOUT_HARNESS &)
        { return current >= throws.size() || (step > 0 && !it_has_left_hold && hold_frames > 200); },
        60.0f,
        [&](GAME_BOUT_HARNESS &harness, const std::string &pair_state)
        {
            GAME_COMBAT *combat = harness.GetCombat();
            if (current >= throws.size() || step == 0 || combat == nullptr)
                return;
            AppendNew(fact(harness, "path"), pair_state);
            it_has_left_hold = it_has_left_hold || pair_state != "HOLDING";
            // The scores the case added in its round.
            std::string scores;
            if (GetDecidedRounds(harness) == start_rounds)
            {
                const std::vector<INT32> counts = GetScoreCounts(*combat, throws[current].GetThrower());
                for (size_t kind = 0; kind < counts.size(); ++kind)
                    if (counts[kind] > start_counts[kind])
                        scores += (scores.empty() ? "" : " ") + std::string(SCORE_NAMES[kind]);
            }
            fact(harness, "score") = scores;
            if (!scores.empty() || (it_has_left_hold && pair_state == "HOLDING" &&
                                    harness.GetStateName() == "OPPONENTS_FIGHTING_STATE"))
                end_case();
        },
        3);
}
} // namespace

TEST(RunFolderBout, InTheTwoPlayerQuickPlayAThrowOfEachEntryScoresByItsCommand)
{
    // Player one's keys on the shared keyboard hold no stick pushes: he throws out of the hold,
    // player two after the set-up moves (the mirrored states are the same throws). A throw
    // finished at the end of its window wins its round, and a match of three rounds plays a round
    // won by each player and a third: each match throws up to three.
    const ENTRY_THROW throws[] = {
        {0, "", "P_ONE_HAND_ENTRY", "P_ONE_HERI_SEOI_NAGE_STANDING"},
        {0, "P_TWO_PUSHING", "P_TWO_HAND_ENTRY_AFTER_PUSH", "P_TWO_MOROTE_SEIO_NAGE_STANDING"},
        {0, "P_TWO_PULLING", "P_TWO_HAND_ENTRY_AFTER_PULL", "P_TWO_TE_GURUMA"},
        {1, "", "P_ONE_HIP_ENTRY", "P_ONE_UCHI_MATA"},
        {1, "P_TWO_TURNING_CLOCKWISE", "P_TWO_HAND_ENTRY_AFTER_CLOCKWISE", "P_TWO_TAI_OTOSHI"},
        {1, "P_TWO_TURNING_COUNTERCLOCKWISE", "P_TWO_HAND_ENTRY_AFTER_COUNTERCLOCKWISE", "P_TWO_KATA_GURUMA"},
        {2, "", "P_ONE_FOOT_ENTRY", "P_ONE_O_SOTO_GARI"},
        {2, "P_TWO_PUSHING", "P_TWO_HIP_ENTRY_AFTER_PUSH", "P_TWO_SODE_TSURI_KOMI_GOSHI"},
        {2, "P_TWO_TURNING_CLOCKWISE", "P_TWO_HIP_ENTRY_AFTER_CLOCKWISE", "P_TWO_KOSHI_GURUMA"},
        {3, "P_TWO_TURNING_COUNTERCLOCKWISE", "P_TWO_HIP_ENTRY_AFTER_COUNTERCLOCKWISE", "P_TWO_UCHI_MATA"},
        {3, "P_TWO_PUSHING", "P_TWO_FOOT_ENTRY_AFTER_PUSH", "P_TWO_SASAE_TSURI_KOMI_ASHI"},
        {4, "P_TWO_PULLING", "P_TWO_FOOT_ENTRY_AFTER_PULL", "P_TWO_O_SOTO_GARI"},
        {4, "P_TWO_TURNING_CLOCKWISE", "P_TWO_FOOT_ENTRY_AFTER_CLOCKWISE", "P_TWO_OKURI_ASHI_BARAI"},
        {5, "P_TWO_TURNING_COUNTERCLOCKWISE", "P_TWO_FOOT_ENTRY_AFTER_COUNTERCLOCKWISE", "P_TWO_ASHI_GURUMA"},
    };
    // Every child runs before any log is checked.
    std::vector<GAME_BOUT_LOG> logs;
    for (INT32 match = 0;; ++match)
    {
        std::vector<ENTRY_THROW> match_throws;
        std::copy_if(std::begin(throws), std::end(throws), std::back_inserter(match_throws),
                     [match](const ENTRY_THROW &entry_throw) { return entry_throw.Match == match; });
        if (match_throws.empty())
            break;
        logs.push_back(RunEntryThrows(match_throws));
    }
    for (const GAME_BOUT_LOG &log : logs)
        EXPECT_EQ(log.ErrorArray, std::vector<std::string>());
    std::vector<INT32> thrown_counts(logs.size(), 0);
    for (const ENTRY_THROW &entry_throw : throws)
    {
        SCOPED_TRACE(entry_throw.Entry);
        const GAME_BOUT_LOG &log = logs[size_t(entry_throw.Match)];
        const std::string index = std::to_string(thrown_counts[size_t(entry_throw.Match)]++);
        std::string path;
        for (const std::string &state : entry_throw.GetStates())
            path += (path.empty() ? "" : "|") + state;
        const std::string command = Fact(log, "command " + index);
        // The command of each transition of the path, pressed in its window, leads to the next
        // state; the throw scores for its thrower.
        EXPECT_EQ(Fact(log, "path " + index).rfind(path, 0), 0u)
            << Fact(log, "path " + index) << " by " << command;
        EXPECT_EQ(command.find('-'), std::string::npos) << command;
        EXPECT_NE(Fact(log, "score " + index), "") << Fact(log, "path " + index) << " by " << command;
    }
}

namespace
{
// One press of the exchange: the pair's state it is made in, the state it leads to and the
// player who makes it.
struct EXCHANGE_PRESS
{
    const char *State;
    const char *Target;
    INT32 Player;
};

// Both players' score counts in the bout (GetScoreCounts), player one's first, blank-separated.
std::string DescribeScores(GAME_COMBAT &combat)
{
    std::string text;
    for (INT32 player = 0; player < 2; ++player)
        for (const INT32 count : GetScoreCounts(combat, player))
            text += (text.empty() ? "" : " ") + std::to_string(count);
    return text;
}
} // namespace

TEST(RunFolderBout, ADodgedHipThrowLeavesTheHoldAndTheDodgeOfTheNextEntryThrowsBack)
{
    // Player one's keys on the shared keyboard hold no stick pushes: he attacks, player two, who
    // has them, steps round his o goshi, then round his hand entry, enters at once and throws eri
    // seoi nage (the mirrored states are the same exchange). Every press is the command of its
    // transition, out of the hold a moment after the pair holds, elsewhere as the last tenth of
    // the transition's window begins.
    const EXCHANGE_PRESS presses[] = {
        {"HOLDING", "P_ONE_HIP_ENTRY", 0},
        {"P_ONE_HIP_ENTRY", "P_TWO_DODGING_HIP", 1},
        {"HOLDING", "P_ONE_HAND_ENTRY", 0},
        {"P_ONE_HAND_ENTRY", "P_TWO_DODGING_HAND", 1},
        {"P_TWO_DODGING_HAND", "P_TWO_HAND_ENTRY_AFTER_DODGE", 1},
        {"P_TWO_HAND_ENTRY_AFTER_DODGE", "P_TWO_HERI_SEOI_NAGE", 1},
    };
    size_t step = 0;
    std::string last_pair_state;
    INT32 state_frames = 0;
    INT32 hold_frames = 0;
    INT32 frames_after_throw = 0;
    const GAME_BOUT_LOG log = RunQuickPlay(
        [&](GAME_BOUT_HARNESS &harness, const std::string &pair_state)
        {
            if (step >= std::size(presses) || pair_state != presses[step].State)
                return;
            const EXCHANGE_PRESS &press = presses[step];
            // A press in the first frames of the fight goes unread; the motion's time is the
            // state's from its second frame on.
            const bool it_is_time = pair_state == "HOLDING"
                                        ? hold_frames > 10
                                        : state_frames > 0 && GetNextTiming(harness, press.Target) >= 0.9f;
            if (!it_is_time)
                return;
            const std::string letters = GetCommandLetters(harness, press.Player, press.Target);
            for (const char letter : letters)
                harness.TapKey(GetKey(press.Player, GetLetterButton(letter)));
            std::string &command = harness.Log.FactTable["command"];
            command += (command.empty() ? "" : " ") + (letters.empty() ? std::string("-") : letters);
            ++step;
        },
        [&](GAME_BOUT_HARNESS &)
        {
            // Some frames after the throw, its score given whatever the bout does next.
            return step >= std::size(presses) && ++frames_after_throw > 150;
        },
        60.0f,
        [&](GAME_BOUT_HARNESS &harness, const std::string &pair_state)
        {
            state_frames = pair_state == last_pair_state ? state_frames + 1 : 0;
            last_pair_state = pair_state;
            hold_frames = pair_state == "HOLDING" && harness.GetStateName() == "OPPONENTS_FIGHTING_STATE"
                              ? hold_frames + 1
                              : 0;
            GAME_COMBAT *combat = harness.GetCombat();
            if (combat == nullptr)
                return;
            std::map<std::string, std::string> &facts = harness.Log.FactTable;
            // The scores as the pair holds again after the dodge, before the next attack.
            if (step == 2 && pair_state == "HOLDING")
            {
                facts["scores after dodge"] = DescribeScores(*combat);
                facts["state after dodge"] = harness.GetStateName();
            }
            if (step >= std::size(presses))
                facts["scores"] = DescribeScores(*combat);
        });
    EXPECT_EQ(log.ErrorArray, std::vector<std::string>());
    const std::string command = Fact(log, "command");
    EXPECT_EQ(command.find('-'), std::string::npos) << command;
    // Each press leads to its target, the dodge of o goshi back to the hold.
    const std::string path = "P_ONE_HIP_ENTRY P_TWO_DODGING_HIP HOLDING P_ONE_HAND_ENTRY P_TWO_DODGING_HAND "
                             "P_TWO_HAND_ENTRY_AFTER_DODGE P_TWO_HERI_SEOI_NAGE";
    EXPECT_EQ(Fact(log, "pair states").rfind(path, 0), 0u) << Fact(log, "pair states") << " by " << command;
    // The dodge scores for no one and the bout fights on in the hold.
    EXPECT_EQ(Fact(log, "scores after dodge"), "0 0 0 0 0 0 0 0");
    EXPECT_EQ(Fact(log, "state after dodge"), "OPPONENTS_FIGHTING_STATE");
    // The throw out of the second dodge scores for player two alone.
    std::istringstream scores(Fact(log, "scores"));
    const std::vector<INT32> counts{std::istream_iterator<INT32>(scores), std::istream_iterator<INT32>()};
    ASSERT_EQ(counts.size(), 8u) << Fact(log, "scores");
    EXPECT_EQ(std::vector<INT32>(counts.begin(), counts.begin() + 4), std::vector<INT32>(4, 0));
    EXPECT_GT(std::accumulate(counts.begin() + 4, counts.end(), 0), 0) << Fact(log, "scores");
    // The referee announces it.
    EXPECT_TRUE(log.RefereeMessageArray.size() > 2 &&
                Contains({"Koka", "Yuko", "Waza Ari", "Ippon"}, log.RefereeMessageArray[2]))
        << testing::PrintToString(log.RefereeMessageArray);
}

TEST(RunFolderBout, TheStadiumCrowdMurmursWithTheBoutAndDiesAwayWhenTheArenaIsLeft)
{
    PERSISTENT_TEST_FOLDER folder;
    const GAME_BOUT_LOG log = GAME_BOUT_HARNESS::RunInChild(
        folder,
        [](GAME_BOUT_LOG &log)
        {
            GAME_BOUT_HARNESS harness(GAME_BOUT_STAND_INS::MakeRunFolderSetup(), SEED);
            COUNTED_REF_TO_<GAME_BOUT_LOGGED_MODE<GAME_QUICKPLAY_COMBAT_SEQUENCE>> mode(
                new GAME_BOUT_LOGGED_MODE<GAME_QUICKPLAY_COMBAT_SEQUENCE>(harness.Log));
            mode->Configure(1, 1, PRIMITIVE_TEXT("stadium"), 0, 1, PRIMITIVE_TIME(BOUT_SECONDS), 2);
            // The game's sound banks, as its start loads them.
            LoadGameAudio();
            harness.Start(*mode);
            const GAME_COMBAT_OBSERVER *observer = mode->GetCombatObserver();
            const GAME_AUDIENCE_MANAGER *audience =
                observer != nullptr ? dynamic_cast<const GAME_AUDIENCE_MANAGER *>(observer->GetAudience())
                                    : nullptr;
            harness.Log.FactTable["audience"] = audience != nullptr ? "made" : "none";
            // The stands read from the arena's archive.
            harness.Log.FactTable["stands"] = std::to_string(INT32(mode->GetPublicStand(0) != nullptr) +
                                                             INT32(mode->GetPublicStand(1) != nullptr));
            log = harness.Log;
            if (audience == nullptr)
                return;
            std::ostringstream volumes;
            for (INT32 level = 0; level < 3; ++level)
                volumes << (level == 0 ? "" : " ") << audience->GetCrowdVolume(level);
            harness.Log.FactTable["crowd volumes"] = volumes.str();
            log = harness.Log;
            const AUDIO_SOUND_REF idle(audience->GetIdleSound());
            if (idle.IsNull())
                return;
            harness.Log.FactTable["idle sample"] =
                idle->Sample.Get() != nullptr ? idle->Sample->Name.GetNameCharacters() : "";
            REAL32 quietest = 1.0f, loudest = 0.0f;
            harness.Run(250,
                        [&](INT32 frame)
                        {
                            if (frame == 0)
                                return;
                            quietest = std::min(quietest, idle->GetVolume());
                            loudest = std::max(loudest, idle->GetVolume());
                        });
            std::ostringstream heard;
            heard << quietest << " " << loudest;
            harness.Log.FactTable["idle volumes"] = heard.str();

            // As many sounds as channels, each kept above the murmur, take its channel; the next
            // frame starts it again at the crowd's volume.
            std::vector<AUDIO_SOUND_REF> others;
            for (INT32 index = 0; index < GetHostSoundMaxChannels(); ++index)
                if (AUDIO_SOUND_REF other =
                        AUDIO_SYSTEM::GetInstance()->StartSound(PRIMITIVE_NAME("audience_idle"));
                    !other.IsNull())
                {
                    other->SetPriority(255);
                    others.push_back(other);
                }
            harness.Log.FactTable["murmur taken"] = idle->IsFinished() ? "yes" : "no";
            for (AUDIO_SOUND_REF &other : others)
                other->Stop();
            harness.Run(1);
            const AUDIO_SOUND_REF again(audience->GetIdleSound());
            harness.Log.FactTable["murmur again"] =
                again.IsNull() || again->IsFinished() ? "silent" : std::to_string(again->GetVolume());

            // Leaving the arena fades the murmur out over five seconds of sound steps.
            harness.GetApplication().LeaveArena();
            INT32 step_count = 0;
            while (step_count < 100 && !again->IsFinished())
            {
                AUDIO_SYSTEM::GetInstance()->Update(PRIMITIVE_TIME(0.1f), false);
                ++step_count;
            }
            harness.Log.FactTable["fade steps"] = std::to_string(step_count);
            log = harness.Log;
        });
    EXPECT_EQ(log.ErrorArray, std::vector<std::string>());
    EXPECT_EQ(Fact(log, "audience"), "made");
    EXPECT_EQ(Fact(log, "stands"), "2");
    EXPECT_EQ(Fact(log, "crowd volumes"), "0.2 0.5 0.8");
    EXPECT_EQ(Fact(log, "idle sample"), "audience_idle");
    // From the rest level's 0.2, stirred to at least the middle level's 0.5 by the bout.
    const std::string heard = Fact(log, "idle volumes");
    ASSERT_FALSE(heard.empty());
    EXPECT_GE(std::stof(heard), 0.2f) << heard;
    EXPECT_LT(std::stof(heard), 0.25f) << heard;
    EXPECT_GE(std::stof(heard.substr(heard.find(' ') + 1)), 0.5f - 1.0f / 255.0f) << heard;
    EXPECT_EQ(Fact(log, "murmur taken"), "yes");
    const std::string again = Fact(log, "murmur again");
    ASSERT_NE(again, "");
    ASSERT_NE(again, "silent");
    EXPECT_GE(std::stof(again), 0.2f) << again;
    const std::string fade_steps = Fact(log, "fade steps");
    ASSERT_FALSE(fade_steps.empty());
    EXPECT_GE(std::stoi(fade_steps), 30) << "a fade, not a stop";
    EXPECT_LE(std::stoi(fade_steps), 51);
}

namespace
{
// What the turn-based panel shows: its screen's name, then the frames, texts and arrows taken,
// and whether its layout is on screen: "FIRST_TIME_IN_DOJO 2 2 1 shown".
std::string DescribeTurnBasedScreen(const GAME_TURN_BASED_HUD_PANEL &panel)
{
    INT32 frame_count = 0, text_count = 0, arrow_count = 0;
    for (INT32 index = 0; index < GAME_TURN_BASED_HUD_PANEL::FRAMED_PANEL_COUNT; ++index)
        frame_count += panel.GetFramedPanel(index).ItIsVisible;
    for (INT32 index = 0; index < GAME_TURN_BASED_HUD_PANEL::TEXT_BOX_COUNT; ++index)
        text_count += panel.GetTextBox(index).ItIsVisible;
    for (INT32 index = 0; index < GAME_TURN_BASED_HUD_PANEL::ARROW_COUNT; ++index)
        arrow_count += panel.GetArrow(index).ItIsVisible;
    const DISPLAY_USER_INTERFACE *layout = panel.GetLayout();
    const bool it_is_on_screen =
        panel.IsShown() && layout != nullptr &&
        DISPLAY_USER_INTERFACE::FindShownUserInterface(layout->InterfaceName) == layout;
    return std::string(panel.GetPanelName().GetCharacters()) + " " + std::to_string(frame_count) + " " +
           std::to_string(text_count) + " " + std::to_string(arrow_count) +
           (it_is_on_screen ? " shown" : " hidden");
}

// The texts of the panel's visible text boxes, joined by " | ".
std::string GetTurnBasedTexts(const GAME_TURN_BASED_HUD_PANEL &panel)
{
    std::string texts;
    for (INT32 index = 0; index < GAME_TURN_BASED_HUD_PANEL::TEXT_BOX_COUNT; ++index)
    {
        const GAME_DISPLAY_CENTERED_TEXT_BOX &text_box = panel.GetTextBox(index);
        if (!text_box.ItIsVisible)
            continue;
        PRIMITIVE_TEXT narrow;
        text_box.TextBox->LiteralText.CopyToText(narrow);
        texts += (texts.empty() ? "" : " | ") + std::string(narrow.GetCharacters());
    }
    return texts;
}
} // namespace

TEST(RunFolderBout, TheTurnBasedBoutWelcomesThePlayerWithItsScriptedScreens)
{
    PERSISTENT_TEST_FOLDER folder;
    const GAME_BOUT_LOG log = GAME_BOUT_HARNESS::RunInChild(
        folder,
        [](GAME_BOUT_LOG &log)
        {
            GAME_BOUT_HARNESS harness(GAME_BOUT_STAND_INS::MakeRunFolderSetup(), SEED);
            COUNTED_REF_TO_<GAME_BOUT_LOGGED_MODE<GAME_TURN_BASED_COMBAT_SEQUENCE>> mode(
                new GAME_BOUT_LOGGED_MODE<GAME_TURN_BASED_COMBAT_SEQUENCE>(harness.Log));
            harness.Start(*mode);
            // Held here: the sequence lets its manager go when the bout ends.
            const COUNTED_REF_TO_<GAME_TURN_BASED_MANAGER> manager(
                dynamic_cast<GAME_TURN_BASED_MANAGER *>(mode->GetTurnBasedManager()));
            const GAME_TURN_BASED_HUD_PANEL *panel =
                manager.IsNull() ? nullptr
                                 : dynamic_cast<const GAME_TURN_BASED_HUD_PANEL *>(manager->GetHud());
            harness.Log.FactTable["manager"] = panel != nullptr ? "attached" : "none";
            if (panel == nullptr)
                return;
            // The steps of the run: the welcome shown as the bout opens, the next screen asked
            // for, the screen closed, then the bout going on to its fighting.
            INT32 step = 0;
            INT32 frames_in_step = 0;
            INT32 fighting_frames = 0;
            std::string bowed_state;
            harness.RunUntil(
                2000,
                [&](INT32)
                {
                    const std::string state = harness.GetStateName();
                    if (state.find("SALUTING") != std::string::npos && state != bowed_state)
                    {
                        harness.TapKey(GetKey(0, GAME_JOYPAD::HIPS_BUTTON));
                        bowed_state = state;
                    }
                    // The frames the bout fights on, not paused.
                    if (state == "OPPONENTS_FIGHTING_STATE" &&
                        !harness.GetApplication().GetTimeStepManager().ItIsPaused)
                        ++fighting_frames;
                    // Before the welcome, the frames count only once it is shown.
                    if (step > 0 || !manager->IsWaiting())
                        ++frames_in_step;
                    if (step == 0 && frames_in_step > 45)
                    {
                        // Paused after its delay, its blinking over, the welcome is on screen;
                        // the pad's next button.
                        harness.Log.FactTable["welcome"] = DescribeTurnBasedScreen(*panel);
                        harness.Log.FactTable["welcome texts"] = GetTurnBasedTexts(*panel);
                        harness.Log.FactTable["welcome state"] = state;
                        harness.Log.FactTable["welcome paused"] =
                            harness.GetApplication().GetTimeStepManager().ItIsPaused ? "yes" : "no";
                        harness.TapKey(0xD0);
                        step = 1;
                        frames_in_step = 0;
                    }
                    else if (step == 1 && frames_in_step > 2)
                    {
                        harness.Log.FactTable["next"] = DescribeTurnBasedScreen(*panel);
                        // The pad's close button.
                        harness.TapKey(0xC8);
                        step = 2;
                        frames_in_step = 0;
                    }
                    else if (step == 2 && frames_in_step > 2)
                    {
                        harness.Log.FactTable["closed"] = DescribeTurnBasedScreen(*panel);
                        harness.Log.FactTable["closed paused"] =
                            harness.GetApplication().GetTimeStepManager().ItIsPaused ? "yes" : "no";
                        step = 3;
                        frames_in_step = 0;
                    }
                    else if (step == 3 && !manager->IsWaiting() && frames_in_step > 2 &&
                             harness.GetApplication().GetTimeStepManager().ItIsPaused)
                    {
                        // Each later explanation, once it has paused the bout, closed in turn.
                        AppendNew(harness.Log.FactTable["later screens"],
                                  panel->GetPanelName().GetCharacters());
                        harness.TapKey(0xC8);
                        frames_in_step = 0;
                    }
                },
                [&] { return step == 3 && fighting_frames > 50; });
            harness.Log.FactTable["missing screens"] = std::to_string(manager->GetMissingScreenCount());
            harness.Log.FactTable["dump"] =
                PERSISTENT_PHYSICAL_SYSTEM::HasFile(PRIMITIVE_TEXT(GAME_TURN_BASED_HUD_PANEL::DUMP_FILE_PATH))
                    ? "written"
                    : "none";
            log = harness.Log;
        });
    EXPECT_EQ(Fact(log, "manager"), "attached");
    EXPECT_EQ(log.ErrorArray, std::vector<std::string>()) << "no script failure, no pool exhausted";
    // The welcome once the bout fights: framed parts of the HUD, texts and arrows, paused once
    // its delay is over.
    EXPECT_EQ(Fact(log, "welcome"), "FIRST_TIME_IN_DOJO 2 3 2 shown");
    EXPECT_EQ(Fact(log, "welcome state"), "OPPONENTS_FIGHTING_STATE");
    EXPECT_NE(Fact(log, "welcome texts").find("Premier combat au dojo"), std::string::npos)
        << Fact(log, "welcome texts");
    EXPECT_EQ(Fact(log, "welcome paused"), "yes");
    EXPECT_EQ(Fact(log, "next"), "HOLDING 1 3 1 shown");
    EXPECT_EQ(Fact(log, "closed"), "HOLDING 0 0 0 hidden");
    EXPECT_EQ(Fact(log, "closed paused"), "no");
    EXPECT_EQ(Fact(log, "missing screens"), "0");
    EXPECT_EQ(Fact(log, "dump"), "written");
    // Every later explanation closed, the bout reaches its fighting and fights on.
    EXPECT_EQ(Fact(log, "last state"), "OPPONENTS_FIGHTING_STATE") << Fact(log, "later screens");
}

namespace
{
// What a player's three advisory bars show: per bar its technique slot, its element count and
// the code of its first element, "slot/count/code", separated by blanks.
std::string DescribeBars(GAME_HUD_PANEL &hud, INT32 player)
{
    std::string text;
    for (INT32 bar = 3 * player; bar < 3 * player + 3; ++bar)
    {
        GAME_ROLLING_VISUAL_CUE &cue = hud.GetRollingVisualCue(bar);
        const GAME_ROLLING_VISUAL_CUE::ELEMENT *first = cue.GetFirstElement();
        text += (text.empty() ? "" : " ") + std::to_string(hud.GetTechniqueSlot(bar)) + "/" +
                std::to_string(cue.GetElementCount()) + "/" +
                std::to_string(first != nullptr ? first->Code : 0);
    }
    return text;
}

} // namespace

TEST(RunFolderBout, TheAdvisoryBarsOfferTheThrowsInTheHoldAndRollOutTheOneStarted)
{
    // Player two, whose keys on the shared keyboard include the stick pushes, starts the path of
    // his first offer and follows its bar, each press as its element's transition opens, to the
    // throw; player one only holds.
    constexpr INT32 ATTACKER = 1;
    constexpr INT32 DEFENDER = 0;
    bool it_has_attacked = false;
    bool it_has_thrown = false;
    INT32 hold_frames = 0;
    INT32 attempt_frames = 0;
    INT32 path_bar = -1;
    GAME_JUDOKA_PAIR_STATE_TRANSITION *pressed = nullptr;
    const GAME_BOUT_LOG log = RunQuickPlay(
        [&](GAME_BOUT_HARNESS &harness, const std::string &pair_state)
        {
            GAME_HUD_PANEL &hud = GAME_HUD_PANEL::GetInstance();
            std::map<std::string, std::string> &facts = harness.Log.FactTable;
            if (pair_state == "HOLDING" && !it_has_attacked && ++hold_frames < 10)
                return;
            if (pair_state == "HOLDING" && !it_has_attacked && path_bar < 0)
            {
                // The offers are made as the hold is entered; the glyphs are the font's.
                facts["hold bars"] = DescribeBars(hud, ATTACKER);
                facts["hold bars two"] = DescribeBars(hud, DEFENDER);
                for (INT32 bar = 3 * ATTACKER; bar < 3 * ATTACKER + 3; ++bar)
                {
                    facts["hold glyphs"] +=
                        hud.GetRollingVisualCue(bar).GetElementGlyph(0) != nullptr ? "1" : "0";
                    // The path to follow starts with one button or stick push (a joint press has a
                    // code of its own, from 15).
                    const GAME_ROLLING_VISUAL_CUE::ELEMENT *first =
                        hud.GetRollingVisualCue(bar).GetFirstElement();
                    if (path_bar < 0 && first != nullptr && (first->Code <= 3 || first->Code >= 7) &&
                        first->Code <= 10)
                        path_bar = bar;
                }
                facts["path bar"] = std::to_string(path_bar);
                if (path_bar >= 0)
                    facts["first target"] = hud.GetRollingVisualCue(path_bar)
                                                .GetElementTransition(0)
                                                ->GetTargetState()
                                                ->GetName()
                                                .GetNameCharacters();
                return;
            }
            if (pair_state == "HOLDING" && !it_has_attacked)
            {
                // The path's first press as its transition opens.
                GAME_ROLLING_VISUAL_CUE &cue = hud.GetRollingVisualCue(path_bar);
                if (cue.GetFirstElement() == nullptr || GetNextTiming(harness, facts["first target"]) < 1.0f)
                    return;
                pressed = cue.GetElementTransition(0);
                harness.TapKey(GetPromptKey(ATTACKER, cue.GetFirstElement()->Code));
                it_has_attacked = true;
                return;
            }
            if (!it_has_attacked || path_bar < 0 || pair_state == "HOLDING")
                return;
            if (++attempt_frames == 1)
                facts["attempt explosions"] = std::to_string(hud.GetExplosionManager().GetActiveCount());
            if (attempt_frames == 3)
            {
                facts["attempt state"] = pair_state;
                facts["attempt bars"] = DescribeBars(hud, ATTACKER) + " | " + DescribeBars(hud, DEFENDER);
                // What the explanations read of the bars: not neutral, the path's next step at
                // its difficulty.
                const GAME_ADVISORY_BARS &bars = hud.GetAdvisoryBars();
                facts["attempt queries"] = std::string(bars.IsNeutral() ? "neutral" : "technique") + " " +
                                           (bars.AnyBarFirstElementIsEasy() ? "E" : "") +
                                           (bars.AnyBarFirstElementIsMedium() ? "M" : "") +
                                           (bars.AnyBarFirstElementIsHard() ? "H" : "");
            }
            GAME_ROLLING_VISUAL_CUE &cue = hud.GetRollingVisualCue(path_bar);
            const GAME_ROLLING_VISUAL_CUE::ELEMENT *first = cue.GetFirstElement();
            if (first == nullptr || it_has_thrown)
            {
                if (it_has_thrown && facts["ghost"].empty() && first != nullptr)
                {
                    // The press of the window ghosts the bar's element and flashes the bar.
                    facts["ghost"] = first->HasFlag(GAME_ROLLING_VISUAL_CUE::GHOST_BIT) ? "yes" : "no";
                    const DISPLAY_PANEL *flare = hud.GetLensFlare(2 * path_bar);
                    facts["flash"] = flare != nullptr && flare->ItIsVisible ? "yes" : "no";
                }
                return;
            }
            GAME_JUDOKA_PAIR_STATE_TRANSITION *transition = cue.GetElementTransition(0);
            if (transition == nullptr || transition == pressed || attempt_frames <= 3)
                return;
            const std::string target = transition->GetTargetState()->GetName().GetNameCharacters();
            if (GetNextTiming(harness, target) < 1.0f)
                return;
            harness.TapKey(GetPromptKey(ATTACKER, first->Code));
            AppendNew(facts["path"], target);
            pressed = transition;
            it_has_thrown = cue.GetElementCount() == 1;
        },
        [&](GAME_BOUT_HARNESS &harness)
        {
            // After the throw, whatever the bout's state: the bar's highlight flies to the
            // attacker's score bar and lands there.
            std::map<std::string, std::string> &facts = harness.Log.FactTable;
            if (!it_has_thrown)
                return false;
            const GAME_ROLLING_VISUAL_CUE &cue = GAME_HUD_PANEL::GetInstance().GetRollingVisualCue(path_bar);
            if (cue.ItIsFlying)
                facts["flight"] = "yes";
            else if (facts["flight"] == "yes")
                facts["landing"] = std::to_string(INT32(cue.FlightEnd.X));
            return !facts["landing"].empty();
        },
        300.0f);
    EXPECT_EQ(log.ErrorArray, std::vector<std::string>());
    // In the hold each of the attacker's bars offers the first input of a throw with its name,
    // drawn with the font's glyphs.
    std::istringstream hold(Fact(log, "hold bars"));
    std::string bar_text;
    INT32 offer_count = 0;
    while (hold >> bar_text)
    {
        EXPECT_NE(bar_text.rfind("-1/", 0), 0u) << Fact(log, "hold bars");
        EXPECT_NE(bar_text.find("/1/"), std::string::npos) << Fact(log, "hold bars");
        ++offer_count;
    }
    EXPECT_EQ(offer_count, 3);
    EXPECT_EQ(Fact(log, "hold glyphs"), "111");
    const std::string path_bar_fact = Fact(log, "path bar");
    ASSERT_TRUE(path_bar_fact == "3" || path_bar_fact == "4" || path_bar_fact == "5")
        << Fact(log, "hold bars");
    // The started path keeps its throw on its bar while the attempt runs, its next step shown.
    std::istringstream hold_again(Fact(log, "hold bars"));
    for (INT32 bar = 3 * ATTACKER; bar <= std::stoi(path_bar_fact); ++bar)
        hold_again >> bar_text;
    const std::string attempt = Fact(log, "attempt bars");
    std::istringstream attempt_one(attempt.substr(0, attempt.find(" | ")));
    std::string attempt_text;
    for (INT32 bar = 3 * ATTACKER; bar <= std::stoi(path_bar_fact); ++bar)
        attempt_one >> attempt_text;
    EXPECT_EQ(attempt_text.substr(0, attempt_text.find('/')), bar_text.substr(0, bar_text.find('/')))
        << Fact(log, "hold bars") << " then " << attempt << " in " << Fact(log, "attempt state") << " after "
        << Fact(log, "first target");
    EXPECT_EQ(attempt_text.find("/0/"), std::string::npos) << attempt;
    const std::string queries = Fact(log, "attempt queries");
    EXPECT_EQ(queries.size(), std::string("technique X").size()) << queries;
    EXPECT_EQ(queries.rfind("technique ", 0), 0u) << queries;
    // The defender's offers from the hold burst at their glyphs; in the attempt his bars offer at
    // most one answer each: its press, and the finish of the attempt when the answer is a counter
    // that opens one of his own.
    const std::string hold_two = Fact(log, "hold bars two");
    const INT32 offers_two = 3 - INT32(std::count(hold_two.begin(), hold_two.end(), '-'));
    EXPECT_GT(offers_two, 0) << hold_two;
    EXPECT_GE(std::stoi("0" + Fact(log, "attempt explosions")), offers_two) << hold_two;
    std::istringstream attempt_two(attempt.substr(attempt.find(" | ") + 3));
    while (attempt_two >> bar_text)
        EXPECT_TRUE(bar_text == "-1/0/0" || bar_text.find("/1/") != std::string::npos ||
                    bar_text.find("/2/") != std::string::npos)
            << attempt;
    // The throw's press in its window ghosts and flashes the bar; its ippon flies the bar's
    // highlight to the attacker's score bar, right of the middle.
    EXPECT_EQ(Fact(log, "ghost"), "yes") << Fact(log, "path");
    EXPECT_EQ(Fact(log, "flash"), "yes");
    EXPECT_EQ(Fact(log, "flight"), "yes");
    EXPECT_EQ(Fact(log, "landing"), "340");
}

TEST(RunFolderBout, TheHoldDownOfferedInTheHoldIsTakenByItsTwoKeysStruckApartAndWonByItsPrompts)
{
    // Player two reads the joint press his bar offers in the hold and strikes its two keys a frame
    // apart, as a hand does; then the arm its bar prompts as the window opens, then the duel's
    // prompts at their best moment.
    constexpr INT32 HOLDER = 1;
    INT32 hold_frames = 0;
    INT32 offer_bar = -1;
    INT32 joint_buttons[3] = {0, 0, 0};
    INT32 struck = 0;
    bool it_has_finished_entry = false;
    const GAME_BOUT_LOG log = RunQuickPlay(
        [&](GAME_BOUT_HARNESS &harness, const std::string &pair_state)
        {
            GAME_HUD_PANEL &hud = GAME_HUD_PANEL::GetInstance();
            std::map<std::string, std::string> &facts = harness.Log.FactTable;
            if (harness.GetStateName() == "PLAYING_MINI_GAME_STATE")
            {
                const DISPLAY_TEXT_BOX *grade =
                    hud.FindTextBox(PRIMITIVE_NAME("TEXT_MINI_GAME_ACTION_PERFORMED_PLAYER_TWO"));
                if (grade != nullptr && grade->ItIsVisible)
                {
                    PRIMITIVE_TEXT text;
                    grade->LiteralText.CopyToText(text);
                    facts["duel grade"] = text.GetCharacters();
                }
                GAME_ROLLING_VISUAL_CUE::ELEMENT *prompt =
                    hud.GetRollingVisualCue(2 + 3 * HOLDER).GetFirstElement();
                if (prompt != nullptr && prompt->HasFlag(GAME_ROLLING_VISUAL_CUE::ACTIVE_WINDOW_BIT) &&
                    prompt->HasFlag(GAME_ROLLING_VISUAL_CUE::ACCEPTS_PRESS_BIT) &&
                    prompt->BestTime < 0.1f * prompt->Duration)
                    harness.TapKey(GetPromptKey(HOLDER, prompt->Code));
                return;
            }
            if (pair_state == "HOLDING" && offer_bar < 0)
            {
                if (++hold_frames < 10)
                    return;
                // The offer: a bar whose first element is a joint press.
                for (INT32 bar = 3 * HOLDER; bar < 3 * HOLDER + 3 && offer_bar < 0; ++bar)
                {
                    const GAME_ROLLING_VISUAL_CUE::ELEMENT *first =
                        hud.GetRollingVisualCue(bar).GetFirstElement();
                    if (first != nullptr && first->Code >= FIRST_JOINT_BUTTON_CODE)
                    {
                        offer_bar = bar;
                        GetJointButtons(first->Code, joint_buttons);
                        facts["offer"] = GAME_COMBAT_TECHNIQUE_TABLE::GetTechniqueIdentifier(
                            GAME_COMBAT_TECHNIQUE_INDEX(hud.GetTechniqueSlot(bar)));
                    }
                }
                facts["hold bars"] = DescribeBars(hud, HOLDER);
                return;
            }
            // The joint press's keys, one a frame.
            static const INT32 BUTTON_OF_ATTACK[4] = {-1, GAME_JOYPAD::ARMS_BUTTON, GAME_JOYPAD::LEGS_BUTTON,
                                                      GAME_JOYPAD::HIPS_BUTTON};
            if (struck < 3 && joint_buttons[struck] != 0)
            {
                harness.TapKey(GetKey(HOLDER, BUTTON_OF_ATTACK[joint_buttons[struck]]));
                ++struck;
                return;
            }
            if (it_has_finished_entry || pair_state != "P_TWO_ADAKA_JIME_ATTEMPT")
                return;
            // The bar rolls the rest of the path out: its next prompt as the window opens.
            GAME_ROLLING_VISUAL_CUE &cue = hud.GetRollingVisualCue(offer_bar);
            const GAME_ROLLING_VISUAL_CUE::ELEMENT *first = cue.GetFirstElement();
            if (first == nullptr || GetNextTiming(harness, "P_TWO_ADAKA_JIME_PLAYING") < 0.0f)
                return;
            facts["entry prompt"] = std::to_string(first->Code);
            harness.TapKey(GetPromptKey(HOLDER, first->Code));
            it_has_finished_entry = true;
        },
        {}, 300.0f);
    EXPECT_EQ(log.ErrorArray, std::vector<std::string>());
    ASSERT_EQ(Fact(log, "offer"), "ADAKA_JIME_PLAYING") << Fact(log, "hold bars");
    EXPECT_TRUE(PairStatesBeginWith(
        log, "P_TWO_ADAKA_JIME_ATTEMPT P_TWO_ADAKA_JIME_PLAYING P_TWO_ADAKA_JIME_WINNING"))
        << Fact(log, "pair states");
    EXPECT_EQ(Fact(log, "entry prompt"), std::to_string(GetButtonCode(1))) << "the arm finishes the entry";
    EXPECT_NE(Fact(log, "duel grade"), "");
    EXPECT_EQ(Fact(log, "ippon 1"), "1");
    EXPECT_EQ(Fact(log, "winner"), "1");
}
