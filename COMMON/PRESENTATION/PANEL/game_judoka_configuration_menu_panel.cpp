/*
 * Lets the player spend experience and free points on a judoka's characteristics and techniques.
 * Load copies the judoka's levels and budgets into working fields; purchases change that copy, and
 * ApplyToJudoka writes it back when X or Y leaves the screen. WorkingLevels holds the
 * characteristic levels first and the technique levels after them. Update drives two columns, one
 * of which has the focus, and passes moves to MoveSelection and validation to the purchase
 * methods, which redraw what they changed. The selection itself is kept in the menu sequence's
 * settings by OnClosing and taken up again by OnLoaded.
 */
#include "COMMON/PRESENTATION/PANEL/game_judoka_configuration_menu_panel.h"

#include "COMMON/EXECUTION/game_joypad.h"
#include "COMMON/INFORMATION/game_combat_technique_table.h"
#include "COMMON/INFORMATION/game_information_configuration.h"
#include "COMMON/INFORMATION/game_judoka_configuration.h"
#include "COMMON/INFORMATION/game_profile.h"
#include "COMMON/INFORMATION/game_technique_statistics.h"
#include "COMMON/PRESENTATION/PANEL/game_menu_panel_entry.h"
#include "COMMON/PRESENTATION/PANEL/game_technique_menu_panel.h"
#include "COMMON/PRESENTATION/game_application.h"
#include "COMMON/PRESENTATION/game_menu_sequence.h"
#include "KERNEL/COMMON/FOREIGN/foreign_argument.h"
#include "KERNEL/COMMON/FOREIGN/foreign_system.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/module_table.h"
#include "KERNEL/COMMON/SCRIPT/CONFIGURATION/script_property_table.h"
#include "KERNEL/COMMON/VARIABLE/variable_clock.h"
#include "MEDIA/COMMON/DISPLAY/display_input_data.h"
#include "MEDIA/COMMON/DISPLAY/display_panel.h"
#include "MEDIA/COMMON/DISPLAY/display_text_box.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_system.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace
{
// The technique of each position of the list; techniques 15, 22, 37, 39 and 41 are not listed.
constexpr GAME_COMBAT_TECHNIQUE_INDEX
    CONFIGURATION_TECHNIQUE_ORDER[GAME_JUDOKA_CONFIGURATION_MENU_PANEL::TECHNIQUE_POSITION_COUNT] = {
        0,  21, 14, 38, 1, 2,  40, 3,  13, 4,  31, 34, 5,  17, 6,  28, 23, 19, 18,
        36, 7,  24, 8,  9, 33, 32, 29, 30, 20, 25, 12, 10, 11, 26, 27, 35, 16};

const RASTER_RGBA_REAL_PIXEL NORMAL_CAPTION_COLOR(1.0f, 1.0f, 1.0f, 1.0f);
const RASTER_RGBA_REAL_PIXEL HIGHLIGHT_CAPTION_COLOR(1.0f, 0.5f, 0.0f, 1.0f);

const char *const CHARACTERISTIC_SETTING = "CareerJudokaConfigurationSelectedCharacteristic";
// Holds the position in the list, not the technique index: position 2 stands for technique 14.
const char *const TECHNIQUE_SETTING = "CareerJudokaConfigurationSelectedTechnique";

// The seconds the technique's first picture shows before its animation.
constexpr REAL32 STILL_PICTURE_DURATION = 0.5f;

// The name followed by the index in decimal.
PRIMITIVE_TEXT MakeIndexedName(const char *name, INT32 index)
{
    return PRIMITIVE_TEXT::AddCharactersAfter(PRIMITIVE_TEXT(name), std::to_string(index).c_str());
}

// The price key of the level after the given one.
INT32 GetPrice(const char *key_prefix, INT32 level, INT32 maximum)
{
    // The key names the level to be reached: TechniquePointCost at level 2 reads
    // "TechniquePointCost\Level3". At the top level there is nothing to buy and the result is 0,
    // which must not be read as a free level; BuyLevel and GetPriceText check the level
    // themselves.
    if (level < 0 || level >= maximum)
        return 0;
    const std::string key = std::string(key_prefix) + "\\Level" + std::to_string(level + 1);
    return GetGameInformationConfiguration().GetIntegerValue(PRIMITIVE_TEXT(key.c_str()));
}

// The price text: the price, or "*" at the top level.
std::string GetPriceText(INT32 level, INT32 maximum, INT32 price)
{
    return level >= maximum ? std::string("*") : std::to_string(price);
}
} // namespace

GAME_JUDOKA_CONFIGURATION_MENU_PANEL::GAME_JUDOKA_CONFIGURATION_MENU_PANEL()
{
    SetMenuPanelEntryFileNames(*this, "GAME_JUDOKA_CONFIGURATION_MENU_PANEL");
}

GAME_JUDOKA_CONFIGURATION_MENU_PANEL::~GAME_JUDOKA_CONFIGURATION_MENU_PANEL()
{
    TechniqueAnimation.Reset();
}

GAME_COMBAT_TECHNIQUE_INDEX GAME_JUDOKA_CONFIGURATION_MENU_PANEL::GetTechniqueAtPosition(INT32 position)
{
    return position >= 0 && position < TECHNIQUE_POSITION_COUNT ? CONFIGURATION_TECHNIQUE_ORDER[position]
                                                                : GAME_COMBAT_TECHNIQUE_INDEX_None;
}

PRIMITIVE_TEXT GAME_JUDOKA_CONFIGURATION_MENU_PANEL::GetLevelMarks(INT32 level, INT32 maximum)
{
    PRIMITIVE_TEXT marks;
    // Level 2 of a maximum of 5 gives "11000"; the length depends on the maximum alone, so a level
    // above it gives all ones.
    for (INT32 index = 0; index < maximum; ++index)
        marks.AppendCharacter(index < level ? '1' : '0');
    return marks;
}

INT32 GAME_JUDOKA_CONFIGURATION_MENU_PANEL::GetCharacteristicPrice(INT32 level)
{
    return GetPrice("CharacteristicPointCost", level, MAXIMUM_CHARACTERISTIC_LEVEL);
}

INT32 GAME_JUDOKA_CONFIGURATION_MENU_PANEL::GetTechniquePrice(INT32 level)
{
    return GetPrice("TechniquePointCost", level, MAXIMUM_TECHNIQUE_LEVEL);
}

INT32 GAME_JUDOKA_CONFIGURATION_MENU_PANEL::GetCharacteristicLevel(INT32 characteristic) const
{
    return characteristic >= 0 && characteristic < GAME_JUDOKA_CONFIGURATION::CHARACTERISTIC_COUNT
               ? WorkingLevels[characteristic]
               : 0;
}

INT32 GAME_JUDOKA_CONFIGURATION_MENU_PANEL::GetTechniqueLevel(GAME_COMBAT_TECHNIQUE_INDEX technique) const
{
    // Technique levels follow the characteristic levels in the shared table, hence the offset; an
    // index outside the range reads as level 0.
    return technique >= 0 && technique < GAME_COMBAT_TECHNIQUE_COUNT
               ? WorkingLevels[GAME_JUDOKA_CONFIGURATION::CHARACTERISTIC_COUNT + technique]
               : 0;
}

void GAME_JUDOKA_CONFIGURATION_MENU_PANEL::SetJudoka(GAME_JUDOKA_CONFIGURATION *judoka)
{
    Judoka = judoka;
}

GAME_JUDOKA_CONFIGURATION *GAME_JUDOKA_CONFIGURATION_MENU_PANEL::FindJudoka() const
{
    // A judoka set through SetJudoka goes before the current one of the profile. With neither to
    // be had the result is null, which Load and ApplyToJudoka both test.
    if (!Judoka.IsNull())
        return Judoka.Get();
    GAME_APPLICATION *application = GAME_APPLICATION::GetInstance();
    return application != nullptr ? &application->GetProfile().GetCurrentJudoka() : nullptr;
}

// Texts ------------------------------------------------------------------------------------------

void GAME_JUDOKA_CONFIGURATION_MENU_PANEL::ShowText(const PRIMITIVE_TEXT &name,
                                                    const FOREIGN_TEXT &text) const
{
    if (DISPLAY_TEXT_BOX *text_box = FindTextBox(name))
    {
        // The label is emptied before the text is set, so the box does not keep a label that
        // belongs to an earlier caption.
        text_box->TextLabel = PRIMITIVE_NAME();
        text_box->SetText(text);
    }
}

void GAME_JUDOKA_CONFIGURATION_MENU_PANEL::ShowText(const PRIMITIVE_TEXT &name, const char *text) const
{
    FOREIGN_TEXT foreign_text;
    foreign_text.SetFromText(PRIMITIVE_TEXT(text));
    ShowText(name, foreign_text);
}

void GAME_JUDOKA_CONFIGURATION_MENU_PANEL::ShowExperience() const
{
    const FOREIGN_SYSTEM *foreign_system = FOREIGN_SYSTEM::GetInstance();
    if (foreign_system == nullptr)
        return;
    FOREIGN_TEXT text;
    // One text box serves three budgets. With 2 technique points and 3 characteristic points it
    // shows the 2; once these are spent it shows the 3, and after them the experience. Update
    // forces the focus in the same order, so the number shown is the budget the next purchase
    // draws on.
    if (FreeTechniquePoints != 0)
        text = foreign_system->GetTranslationWithArgument(PRIMITIVE_NAME("Technique Point: xxx"),
                                                          FOREIGN_ARGUMENT("point", FreeTechniquePoints));
    else if (FreeCharacteristicPoints != 0)
        text = foreign_system->GetTranslationWithArgument(
            PRIMITIVE_NAME("Stats Point: xxx"), FOREIGN_ARGUMENT("point", FreeCharacteristicPoints));
    else
        text = foreign_system->GetTranslationWithArgument(PRIMITIVE_NAME("EXPERIENCE:xxx"),
                                                          FOREIGN_ARGUMENT("experience", ExperienceToSpend));
    ShowText(PRIMITIVE_TEXT("TEXT_JUDOKA_EXPERIENCE"), text);
}

void GAME_JUDOKA_CONFIGURATION_MENU_PANEL::ShowCharacteristic(INT32 characteristic) const
{
    const INT32 level = GetCharacteristicLevel(characteristic);
    ShowText(MakeIndexedName("TEXT_PROGRESS_", characteristic),
             GetLevelMarks(level, MAXIMUM_CHARACTERISTIC_LEVEL).GetCharacters());
    ShowText(MakeIndexedName("TEXT_CHARACTERISTIC_COST_", characteristic),
             GetPriceText(level, MAXIMUM_CHARACTERISTIC_LEVEL, GetCharacteristicPrice(level)).c_str());
}

void GAME_JUDOKA_CONFIGURATION_MENU_PANEL::ShowTechniqueLines() const
{
    for (INT32 line = 1; line <= 3; ++line)
    {
        const INT32 position = SelectedTechniquePosition - 1 + (line - 1);
        const PRIMITIVE_TEXT name = MakeIndexedName("TEXT_TECHNIQUE_NAME_", line);
        const PRIMITIVE_TEXT marks = MakeIndexedName("TEXT_TECHNIQUE_PROGRESS_", line);
        const PRIMITIVE_TEXT price = MakeIndexedName("TEXT_TECHNIQUE_COST_", line);
        const GAME_COMBAT_TECHNIQUE_INDEX technique = GetTechniqueAtPosition(position);
        if (technique == GAME_COMBAT_TECHNIQUE_INDEX_None)
        {
            // Blanked rather than skipped, as the boxes would otherwise go on showing the
            // technique from before the list moved.
            for (const PRIMITIVE_TEXT *text : {&name, &marks, &price})
                ShowText(*text, FOREIGN_TEXT());
            continue;
        }
        const INT32 level = GetTechniqueLevel(technique);
        ShowText(name, GAME_COMBAT_TECHNIQUE_TABLE::GetTechniqueDisplayName(technique));
        ShowText(marks, GetLevelMarks(level, MAXIMUM_TECHNIQUE_LEVEL).GetCharacters());
        ShowText(price, GetPriceText(level, MAXIMUM_TECHNIQUE_LEVEL, GetTechniquePrice(level)).c_str());
    }
}

void GAME_JUDOKA_CONFIGURATION_MENU_PANEL::ShowTechniqueDetails()
{
    // The statistics lie in one run of ten: 0 to 4 for performing, 5 to 9 for resisting. Index 2
    // fills TEXT_PERFORM_2 from statistic 2 and TEXT_RESIST_2 from statistic 7.
    for (INT32 index = 0; index < 5; ++index)
    {
        ShowText(MakeIndexedName("TEXT_PERFORM_", index),
                 std::to_string(GetTechniqueStatistic(SelectedTechnique, index)).c_str());
        ShowText(MakeIndexedName("TEXT_RESIST_", index),
                 std::to_string(GetTechniqueStatistic(SelectedTechnique, 5 + index)).c_str());
    }
    // Starting with the still picture also restarts the timer, so scrolling quickly through the
    // list does not set off an animation for each technique passed.
    ShowTechniquePicture(false);
    // The command is looked up by the technique's motion, not by its index.
    ShowText(PRIMITIVE_TEXT("TEXT_COMMAND"),
             GAME_COMBAT_TECHNIQUE_TABLE::GetInstance().GetPerformCommandText(
                 GAME_TECHNIQUE_MENU_PANEL::GetTechniqueMotion(SelectedTechnique)));
    ShowTechniqueLines();
}

void GAME_JUDOKA_CONFIGURATION_MENU_PANEL::ShowTechniquePicture(bool it_is_animated)
{
    // The timer restarts with both kinds of picture, and the flag set below records that the
    // animation has been made, so Update does not build it again each frame.
    TechniqueAnimationTimer = 0.0f;
    TechniqueAnimation = MakeTechniqueAnimation(
        GetTechniquePictureBaseName(GAME_COMBAT_TECHNIQUE_TABLE::GetTechniqueMotionName(SelectedTechnique)),
        it_is_animated);
    TechniqueAnimationPlayed = it_is_animated;
    ShowTechniqueAnimation(FindPanel(PRIMITIVE_TEXT("PANEL_TECHNIQUE")), TechniqueAnimation.Get(),
                           LayoutPictureName);
}

void GAME_JUDOKA_CONFIGURATION_MENU_PANEL::ShowFocus() const
{
    for (INT32 characteristic = 0; characteristic < GAME_JUDOKA_CONFIGURATION::CHARACTERISTIC_COUNT;
         ++characteristic)
        if (DISPLAY_TEXT_BOX *caption = FindTextBox(MakeIndexedName("TEXT_CHARACTERISTIC_", characteristic)))
            SetTextBoxColor(*caption,
                            ItIsCharacteristicColumnFocused && characteristic == SelectedCharacteristic
                                ? HIGHLIGHT_CAPTION_COLOR
                                : NORMAL_CAPTION_COLOR);
    if (DISPLAY_TEXT_BOX *line = FindTextBox(PRIMITIVE_TEXT("TEXT_TECHNIQUE_NAME_2")))
        SetTextBoxColor(*line,
                        ItIsCharacteristicColumnFocused ? NORMAL_CAPTION_COLOR : HIGHLIGHT_CAPTION_COLOR);
}

// Purchases --------------------------------------------------------------------------------------

void GAME_JUDOKA_CONFIGURATION_MENU_PANEL::PlayBoostSound(INT32 level)
{
    const std::string sound_name = "interface_boost_stats_" + std::to_string(level);
    PlaySound(sound_name.c_str());
}

bool GAME_JUDOKA_CONFIGURATION_MENU_PANEL::BuyLevel(INT32 &level, INT32 maximum, INT32 &free_points,
                                                    INT32 price)
{
    // A free point pays for a whole level whatever its price, and is used before experience. With
    // 1 point, 30 experience and a price of 50, the purchase goes through and the 30 stay; with no
    // point it is refused. With 80 experience and no point, 30 are left. A refusal changes no
    // budget or level, and the top level is refused even with points in hand.
    if (level >= maximum || (free_points < 1 && ExperienceToSpend < price))
    {
        PlaySound("invalid_action");
        return false;
    }
    if (free_points >= 1)
        --free_points;
    else
        ExperienceToSpend -= price;
    ++level;
    ShowExperience();
    return true;
}

void GAME_JUDOKA_CONFIGURATION_MENU_PANEL::BuyCharacteristic(INT32 characteristic)
{
    if (characteristic < 0 || characteristic >= GAME_JUDOKA_CONFIGURATION::CHARACTERISTIC_COUNT)
        return;
    // A reference into the working table: the price is read from the old level before BuyLevel
    // raises it, and the boost sound below uses the new one.
    INT32 &level = WorkingLevels[characteristic];
    if (!BuyLevel(level, MAXIMUM_CHARACTERISTIC_LEVEL, FreeCharacteristicPoints,
                  GetCharacteristicPrice(level)))
        return;
    ShowCharacteristic(characteristic);
    PlayBoostSound(level);
}

void GAME_JUDOKA_CONFIGURATION_MENU_PANEL::BuyTechnique(GAME_COMBAT_TECHNIQUE_INDEX technique)
{
    if (technique < 0 || technique >= GAME_COMBAT_TECHNIQUE_COUNT)
        return;
    INT32 &level = WorkingLevels[GAME_JUDOKA_CONFIGURATION::CHARACTERISTIC_COUNT + technique];
    if (!BuyLevel(level, MAXIMUM_TECHNIQUE_LEVEL, FreeTechniquePoints, GetTechniquePrice(level)))
        return;
    // Redraws the three lines but not the details, so the picture and its timer carry on
    // undisturbed.
    ShowTechniqueLines();
    PlayBoostSound(level);
}

void GAME_JUDOKA_CONFIGURATION_MENU_PANEL::ApplyToJudoka()
{
    GAME_JUDOKA_CONFIGURATION *judoka = FindJudoka();
    if (judoka == nullptr)
        return;
    for (INT32 characteristic = 0; characteristic < GAME_JUDOKA_CONFIGURATION::CHARACTERISTIC_COUNT;
         ++characteristic)
        judoka->CharacteristicTable[characteristic] = UINT8(WorkingLevels[characteristic]);
    for (INT32 technique = 0; technique < GAME_COMBAT_TECHNIQUE_COUNT; ++technique)
        judoka->TechniqueWeightTable[technique] = UINT8(GetTechniqueLevel(technique));
    // Unspent points and experience go back together with the levels; without them the judoka
    // would hold levels that had not been paid for.
    judoka->Experience = ExperienceToSpend;
    judoka->StatsPointToSpend = FreeCharacteristicPoints;
    judoka->TechniquePointToSpend = FreeTechniquePoints;
    judoka->SetCareerTouched(true);
}

// The screen -------------------------------------------------------------------------------------

void GAME_JUDOKA_CONFIGURATION_MENU_PANEL::Load(GAME_MENU_SEQUENCE *menu_sequence)
{
    GAME_PANEL::Load(menu_sequence);
    // The list holds the pad's focus; its messages are ignored.
    AddMessageControl(PRIMITIVE_TEXT("LISTBOX_OPTIONS_MENU"));
    TechniqueAnimation.Reset();
    UsesSecondJoypad = false;
    // Taken before ShowTechniqueDetails puts a technique's picture on the same panel;
    // ShowTechniquePicture hands this name on each time.
    if (const DISPLAY_PANEL *picture = FindPanel(PRIMITIVE_TEXT("PANEL_TECHNIQUE")))
        LayoutPictureName = picture->TextureName;
    // With no judoka the working levels and budgets keep what they held, and the screen is still
    // drawn from them.
    if (const GAME_JUDOKA_CONFIGURATION *judoka = FindJudoka())
    {
        ExperienceToSpend = judoka->Experience;
        FreeCharacteristicPoints = judoka->StatsPointToSpend;
        FreeTechniquePoints = judoka->TechniquePointToSpend;
        // A stored level above the maximum is lowered here, and ApplyToJudoka would write the
        // lowered value back.
        for (INT32 characteristic = 0; characteristic < GAME_JUDOKA_CONFIGURATION::CHARACTERISTIC_COUNT;
             ++characteristic)
            WorkingLevels[characteristic] =
                std::min(INT32(judoka->CharacteristicTable[characteristic]), MAXIMUM_CHARACTERISTIC_LEVEL);
        for (INT32 technique = 0; technique < GAME_COMBAT_TECHNIQUE_COUNT; ++technique)
            WorkingLevels[GAME_JUDOKA_CONFIGURATION::CHARACTERISTIC_COUNT + technique] =
                std::min(INT32(judoka->TechniqueWeightTable[technique]), MAXIMUM_TECHNIQUE_LEVEL);
    }
    for (INT32 characteristic = 0; characteristic < GAME_JUDOKA_CONFIGURATION::CHARACTERISTIC_COUNT;
         ++characteristic)
        ShowCharacteristic(characteristic);
    ShowExperience();
    ShowFocus();
    ShowTechniqueDetails();
}

void GAME_JUDOKA_CONFIGURATION_MENU_PANEL::MoveSelection(INT32 step)
{
    // The selection stops at both ends instead of wrapping. The characteristic column needs no
    // drawing here, because Update calls ShowFocus after the move.
    if (ItIsCharacteristicColumnFocused)
        SelectedCharacteristic =
            std::clamp(SelectedCharacteristic + step, 0, GAME_JUDOKA_CONFIGURATION::CHARACTERISTIC_COUNT - 1);
    else
    {
        SelectedTechniquePosition =
            std::clamp(SelectedTechniquePosition + step, 0, TECHNIQUE_POSITION_COUNT - 1);
        SelectedTechnique = GetTechniqueAtPosition(SelectedTechniquePosition);
        ShowTechniqueDetails();
    }
    PlaySound("interface_list_box_change");
}

void GAME_JUDOKA_CONFIGURATION_MENU_PANEL::Update()
{
    GAME_PANEL::Update();
    const VARIABLE_CLOCK *clock = GRAPHIC_SYSTEM::GetMainFrameClock();
    TechniqueAnimationTimer += clock != nullptr ? clock->TimeStep.GetSecondCount() : 0.0f;
    const DISPLAY_INPUT_DATA &input = GetSharedInputData();
    if (input.HorizontalDirection != 0)
        ItIsCharacteristicColumnFocused = !ItIsCharacteristicColumnFocused;
    // Comes after the toggle so that it overrides it: while free points remain, the focus is held
    // on the column where they can be spent. With both kinds left, techniques come first.
    if (FreeTechniquePoints != 0)
        ItIsCharacteristicColumnFocused = false;
    else if (FreeCharacteristicPoints != 0)
        ItIsCharacteristicColumnFocused = true;
    // Vertical +1 is up, towards the first line.
    if (input.VerticalDirection != 0)
        MoveSelection(-input.VerticalDirection);
    ShowFocus();
    GAME_JOYPAD *joypad = GetUserInterface() != nullptr && !GetUserInterface()->InputIsDisabled
                              ? GetConnectedJoypad(0)
                              : nullptr;
    if (joypad != nullptr)
    {
        GAME_MENU_SEQUENCE *menu_sequence = GetMenuSequence();
        // Leaving by X has to wait until both kinds of free points are spent; remaining experience
        // does not hold the player back.
        if (IsButtonJustPressed(*joypad, GAME_JOYPAD::MENU_X_BUTTON) && FreeCharacteristicPoints == 0 &&
            FreeTechniquePoints == 0)
        {
            ApplyToJudoka();
            if (menu_sequence != nullptr)
                menu_sequence->RequestPanel(CHAMPIONSHIP_SELECTION_PANEL_INDEX);
            PlaySound("interface_validate");
            return;
        }
        // Y has no such condition: points still unspent are written back with the rest.
        if (IsButtonJustPressed(*joypad, GAME_JOYPAD::MENU_Y_BUTTON))
        {
            ApplyToJudoka();
            if (menu_sequence != nullptr)
            {
                // The settings are stored ahead of the request, so they are in place when the
                // other panel opens; the return index names this panel.
                menu_sequence->SetSetting(PRIMITIVE_NAME("ManageProfileReturnPanelIndex"), PANEL_INDEX);
                menu_sequence->SetSetting(PRIMITIVE_NAME("ManageProfileMode"), 1);
                menu_sequence->SetSetting(PRIMITIVE_NAME("LoadingMemorySlotIndex"),
                                          GAME_MENU_SEQUENCE::NO_SETTING);
                menu_sequence->RequestPanel(MANAGE_PROFILE_PANEL_INDEX);
            }
            return;
        }
        // The focus may have changed earlier in this same call, so a press that comes with a
        // sideways move buys in the column just entered.
        if (joypad->GetValidateButton()->IsJustPressed())
        {
            if (ItIsCharacteristicColumnFocused)
                BuyCharacteristic(SelectedCharacteristic);
            else
                BuyTechnique(SelectedTechnique);
        }
    }
    // At 0.5 seconds exactly the still picture is kept; past that the animation is made once, and
    // the flag stops a second start until ShowTechniqueDetails clears it.
    if (!TechniqueAnimationPlayed && TechniqueAnimationTimer > STILL_PICTURE_DURATION)
        ShowTechniquePicture(true);
}

void GAME_JUDOKA_CONFIGURATION_MENU_PANEL::OnLoaded()
{
    GAME_MENU_SEQUENCE *menu_sequence = GetMenuSequence();
    if (menu_sequence == nullptr)
        return;
    // With no stored setting the selection starts at 0; the clamp keeps a value outside the
    // current counts from being used as an index.
    SelectedCharacteristic = std::clamp(menu_sequence->GetSetting(PRIMITIVE_NAME(CHARACTERISTIC_SETTING), 0),
                                        0, GAME_JUDOKA_CONFIGURATION::CHARACTERISTIC_COUNT - 1);
    SelectedTechniquePosition = std::clamp(menu_sequence->GetSetting(PRIMITIVE_NAME(TECHNIQUE_SETTING), 0), 0,
                                           TECHNIQUE_POSITION_COUNT - 1);
    SelectedTechnique = GetTechniqueAtPosition(SelectedTechniquePosition);
}

void GAME_JUDOKA_CONFIGURATION_MENU_PANEL::OnClosing()
{
    if (GAME_MENU_SEQUENCE *menu_sequence = GetMenuSequence())
    {
        // Stores the selection alone; the purchases are not written to the judoka here.
        menu_sequence->SetSetting(PRIMITIVE_NAME(CHARACTERISTIC_SETTING), SelectedCharacteristic);
        menu_sequence->SetSetting(PRIMITIVE_NAME(TECHNIQUE_SETTING), SelectedTechniquePosition);
    }
}

META_DEFINE_NAMED_CLASS(GAME_JUDOKA_CONFIGURATION_MENU_PANEL, "GAME_JUDOKA_CONFIGURATION_MENU_PANEL")
REGISTER_MODULE_INIT(RegisterMenuPanel<GAME_JUDOKA_CONFIGURATION_MENU_PANEL>,
                     "GAME_JUDOKA_CONFIGURATION_MENU_PANEL", "QOR_KERNEL", nullptr);
