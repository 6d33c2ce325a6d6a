#pragma once

#include "COMMON/EXECUTION/TEST/game_judoka_pair_state_test_graph.h"
#include "COMMON/EXECUTION/game_demo_combat.h"
#include "COMMON/EXECUTION/game_demo_combat_sequence.h"
#include "COMMON/EXECUTION/game_judoka_pair_appearance.h"
#include "COMMON/EXECUTION/game_one_player_combat.h"
#include "COMMON/EXECUTION/game_quickplay_combat_sequence.h"
#include "COMMON/EXECUTION/game_turn_based_combat_sequence.h"
#include "COMMON/EXECUTION/game_tutorial.h"
#include "COMMON/EXECUTION/game_tutorial_combat.h"
#include "COMMON/EXECUTION/game_two_player_combat.h"
#include "COMMON/INFORMATION/TEST/information_test.h"
#include "COMMON/INFORMATION/game_combat_technique_table.h"
#include "COMMON/INFORMATION/game_predefined_judoka.h"
#include "COMMON/INFORMATION/game_tactical_advisor_system.h"
#include "COMMON/PRESENTATION/PANEL/game_hud_panel.h"
#include "COMMON/PRESENTATION/game_application.h"
#include "COMMON/PRESENTATION/game_menu_sequence.h"
#include "KERNEL/COMMON/FOREIGN/TEST/foreign_test_folder.h"
#include "KERNEL/COMMON/MATH/TEST/math_test_randomizer.h"
#include "KERNEL/COMMON/MATH/math_randomizer.h"
#include "KERNEL/COMMON/PERSISTENT/TEST/persistent_test_archive.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_diagnostics.h"
#include "WORLD/COMMON/VIRTUAL/virtual_region.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

// The modes' test fixture: a recording application, menu sequence and model-less referee and
// pair, shared by the tests of the game modes.

namespace mode_test
{
inline std::string Narrow(const FOREIGN_TEXT &text)
{
    PRIMITIVE_TEXT narrow;
    text.CopyToText(narrow);
    return narrow.GetCharacters();
}

// An application that records the calls the game modes and the level make of it.
class RECORDING_APPLICATION : public GAME_APPLICATION
{
public:
    void StartLoadingScreen(bool it_is_animated, const PRIMITIVE_TEXT &name) override
    {
        Calls.push_back(it_is_animated ? std::string("loading ") + name.GetCharacters() : "loading still");
    }
    void StopLoadingScreen() override { Calls.push_back("loaded"); }
    void SetUpPausePanel(bool it_has_options) override
    {
        Calls.push_back(it_has_options ? "pause with options" : "pause without options");
    }
    void ClearPausePanelLists() override { Calls.push_back("pause cleared"); }
    void ActivateSoundBank(const PRIMITIVE_NAME &name) override
    {
        Calls.push_back(std::string("bank ") + name.GetNameCharacters());
    }
    void RemoveAllSounds() override { Calls.push_back("sounds removed"); }
    void RemoveUnusedPoolEntries() override { Calls.push_back("pools"); }
    bool Has(const std::string &call) const
    {
        return std::find(Calls.begin(), Calls.end(), call) != Calls.end();
    }

    std::vector<std::string> Calls;
};

// A menu sequence that records the panels asked for.
class RECORDING_MENU_SEQUENCE : public GAME_MENU_SEQUENCE
{
public:
    void RequestPanel(INT32 panel_index) override { Panels.push_back(panel_index); }
    std::vector<INT32> Panels;
};

// A referee without a model whose chart runs.
class TEST_REFEREE : public GAME_REFEREE
{
public:
    TEST_REFEREE()
    {
        SetName(PRIMITIVE_NAME("referee_entity"));
        SetCurrentState(&GAME_REFEREE::DEFAULT_STATE);
        Initialize();
    }
};

// An entity that counts its updates.
class COUNTING_ENTITY : public VIRTUAL_ENTITY
{
public:
    void Update(REAL32) override { ++UpdateCount; }
    INT32 UpdateCount = 0;
};

// A mode whose referee and pair come without models, and that counts its combats' endings.
template <class MODE> class TEST_MODE : public MODE
{
public:
    using MODE::MODE;
    void OnCombatEnded() override
    {
        ++EndCount;
        MODE::OnCombatEnded();
        Messages.push_back(Narrow(GAME_HUD_PANEL::GetInstance().GetMessageText()));
    }
    GAME_COMBAT *GetCombat() const { return this->CurrentCombat.Get(); }
    INT32 EndCount = 0;
    // The HUD's timed message after each ending.
    std::vector<std::string> Messages;

protected:
    COUNTED_REF_TO_<GAME_REFEREE> NewReferee() override
    {
        return COUNTED_REF_TO_<GAME_REFEREE>(new TEST_REFEREE);
    }
    COUNTED_REF_TO_<GAME_JUDOKA_PAIR> NewJudokaPair(GAME_JUDOKA_CONFIGURATION *judoka_0,
                                                    GAME_JUDOKA_CONFIGURATION *judoka_1,
                                                    const PRIMITIVE_TEXT &head_0,
                                                    const PRIMITIVE_TEXT &head_1) override
    {
        Heads = std::string(head_0.GetCharacters()) + " " + head_1.GetCharacters();
        return COUNTED_REF_TO_<GAME_JUDOKA_PAIR>(new GAME_JUDOKA_PAIR(judoka_0, judoka_1));
    }

public:
    std::string Heads;
};

// The small pair-state graph, a roster of nine, a running recording application with its
// level and menu sequence, a HUD of the test's own, the seeded generator and the dojo archive
// "traditional_dojo_flattened.pak" holding an empty region for the first stand.
class GameCombatSequence : public INFORMATION_TEST
{
protected:
    void SetUp() override
    {
        INFORMATION_TEST::SetUp();
        Randomizer.Install();
        SetRandomSeed(83);
        std::string roster;
        for (INT32 index = 0; index < 9; ++index)
            roster += "Name" + std::to_string(index) + " Judoka" + std::to_string(index) + " FRA\n";
        Files.Write("roster.txt", roster);
        for (INT32 index = 0; index < 9; ++index)
            for (INT32 level = 1; level <= 4; ++level)
                Files.Write("judoka" + std::to_string(index) + "_level_" + std::to_string(level) +
                                "_profile.txt",
                            "");
        ClearPredefinedJudokaRoster();
        GAME_COMBAT_TECHNIQUE_TABLE::RemoveInstance();
        GAME_TACTICAL_ADVISOR_SYSTEM::RemoveInstance();
        Graph = std::make_unique<GAME_JUDOKA_PAIR_STATE_TEST_GRAPH>();
        Hud = new GAME_HUD_PANEL;
        GAME_HUD_PANEL::ReplaceInstance(Hud.Get());
        PreviousApplication = GAME_APPLICATION::SetInstance(&Application);
        Menu = new RECORDING_MENU_SEQUENCE;
        Application.GetLevel().SetMenuSequence(Menu.Get());
        WriteDojoArchive("traditional_dojo_flattened.pak", "traditional_dojo_public0");
    }
    void TearDown() override
    {
        Application.GetLevel().StopSequence();
        Application.GetLevel().SetCurrentCombat(nullptr);
        GAME_APPLICATION::SetInstance(PreviousApplication);
        GAME_JUDOKA_PAIR_APPEARANCE::RemoveInstance();
        GAME_COMBAT_TECHNIQUE_TABLE::RemoveInstance();
        GAME_TACTICAL_ADVISOR_SYSTEM::RemoveInstance();
        ClearPredefinedJudokaRoster();
        Graph.reset();
        Randomizer.Restore();
        INFORMATION_TEST::TearDown();
    }

    // Writes an archive holding an empty graphic region of the name and mounts it as the file.
    void WriteDojoArchive(const std::string &archive_name, const std::string &region_name)
    {
        VIRTUAL_REGION_REF region(new VIRTUAL_REGION);
        ASSERT_TRUE(region->Save(Files.GetPhysicalPath("region.bin")));
        const std::string graphic = Files.ReadFile("region_graphic_region.bin");
        ASSERT_TRUE(WriteTestArchiveFile(Files.GetPhysicalPath(archive_name.c_str()),
                                         {{"", region_name + "_graphic_region.bin", graphic}}));
        Files.Mount(archive_name);
    }
    GAME_LEVEL &Level() { return Application.GetLevel(); }

    std::unique_ptr<GAME_JUDOKA_PAIR_STATE_TEST_GRAPH> Graph;
    COUNTED_REF_TO_<GAME_HUD_PANEL> Hud;
    RECORDING_APPLICATION Application;
    COUNTED_REF_TO_<RECORDING_MENU_SEQUENCE> Menu;
    GAME_APPLICATION *PreviousApplication = nullptr;
    MATH_TEST_RANDOMIZER Randomizer;
    TEST_DIAGNOSTICS Diagnostics;
};
} // namespace mode_test
