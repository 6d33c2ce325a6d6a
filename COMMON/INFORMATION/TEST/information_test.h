#pragma once

#include "COMMON/INFORMATION/TEST/information_test_files.h"
#include "COMMON/INFORMATION/game_button_icon.h"
#include "COMMON/INFORMATION/game_configuration.h"
#include "COMMON/INFORMATION/game_information_configuration.h"
#include "COMMON/PRESENTATION/PANEL/game_hud_panel.h"
#include "COMMON/PRESENTATION/game_application.h"
#include "KERNEL/COMMON/FOREIGN/foreign_system.h"
#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_grammar.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_error.h"

#include <gtest/gtest.h>

#include <string>

// A test of the rules data: the rules configuration, the options and the HUD are made afresh
// for it and released after it, the language system's button dictionary and the button icons
// are kept as they were found, and its files are mounted while it runs.
class INFORMATION_TEST : public testing::Test
{
protected:
    // The grammars need the ready-made rules, which a run of the module table may release.
    static void SetUpTestSuite() { PARSED_GRAMMAR::DefineReadyMadeRules(); }
    void SetUp() override
    {
        ReleaseSingletons();
        if (FOREIGN_SYSTEM::GetInstance() != nullptr)
            SharedDictionaryName = FOREIGN_SYSTEM::GetInstance()->GetSharedDictionaryName().GetCharacters();
        ItHadConsoleButtonIcons = GetButtonIcon(1) == 4;
    }
    void TearDown() override
    {
        ClearPendingError();
        ReleaseSingletons();
        if (FOREIGN_SYSTEM::GetInstance() != nullptr)
            FOREIGN_SYSTEM::GetInstance()->SetSharedDictionaryName(SharedDictionaryName.c_str());
        SetButtonIconLayout(ItHadConsoleButtonIcons);
    }

    // Writes the text as "game_information.txt", read on the next use of the rules.
    void WriteRules(const std::string &text)
    {
        Files.Write("game_information.txt", text);
        ReleaseGameInformationConfiguration();
    }
    // The options' gameplay group.
    static GAME_GAMEPLAY_CONFIGURATION &Gameplay()
    {
        return GAME_CONFIGURATION::GetInstance()->GameplayConfiguration;
    }

    INFORMATION_TEST_FILES Files;

private:
    static void ReleaseSingletons()
    {
        ReleaseGameInformationConfiguration();
        GAME_CONFIGURATION::RemoveInstance();
        GAME_HUD_PANEL::RemoveInstance();
    }

    std::string SharedDictionaryName;
    bool ItHadConsoleButtonIcons = false;
};

// A running application that counts the language reloads asked of it, for the time it lives.
class INFORMATION_TEST_APPLICATION : public GAME_APPLICATION
{
public:
    INFORMATION_TEST_APPLICATION() : PreviousApplication(GAME_APPLICATION::SetInstance(this)) {}
    ~INFORMATION_TEST_APPLICATION() override { GAME_APPLICATION::SetInstance(PreviousApplication); }

    void ReloadLanguage() override { ++ReloadCount; }

    INT32 ReloadCount = 0;

private:
    GAME_APPLICATION *PreviousApplication;
};
