#pragma once

// The menu screens by panel index, the number the menu sequence asks for a screen by: a finished
// game mode names the screen it leads to, the presentation makes each screen under its own.
enum GAME_MENU_PANEL_INDEX
{
    GAME_MENU_PANEL_INDEX_MainMenu = 1,
    GAME_MENU_PANEL_INDEX_QuickplayJudoka = 2,
    GAME_MENU_PANEL_INDEX_QuickplayOptions = 3,
    GAME_MENU_PANEL_INDEX_ChampionshipJudoka = 4,
    GAME_MENU_PANEL_INDEX_ChampionshipOptions = 5,
    GAME_MENU_PANEL_INDEX_JudokaPresentation = 6,
    GAME_MENU_PANEL_INDEX_CareerEnd = 7,
    GAME_MENU_PANEL_INDEX_Tutorial = 8,
    GAME_MENU_PANEL_INDEX_ManageProfile = 9,
    GAME_MENU_PANEL_INDEX_JudokaName = 10,
    GAME_MENU_PANEL_INDEX_ChampionshipSelection = 11,
    GAME_MENU_PANEL_INDEX_JudokaConfiguration = 12,
    // The pause menu and the bout's options share their index.
    GAME_MENU_PANEL_INDEX_Pause = 13,
    GAME_MENU_PANEL_INDEX_Attract = 14,
    GAME_MENU_PANEL_INDEX_Lessons = 15,
    GAME_MENU_PANEL_INDEX_Training = 16,
    GAME_MENU_PANEL_INDEX_Options = 17,
    GAME_MENU_PANEL_INDEX_LanguageOptions = 18,
    GAME_MENU_PANEL_INDEX_AudioOptions = 19,
    GAME_MENU_PANEL_INDEX_VideoOptions = 21,
    GAME_MENU_PANEL_INDEX_TechniqueMenu = 22,
    GAME_MENU_PANEL_INDEX_Keyboard = 25,
    GAME_MENU_PANEL_INDEX_Joypad = 26,
    // No screen: asking for it closes the current one.
    GAME_MENU_PANEL_INDEX_None = 28
};
