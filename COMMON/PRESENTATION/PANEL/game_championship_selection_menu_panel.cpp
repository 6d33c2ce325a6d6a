/*
 * Runs the career's list of championships: which are open, what was won in each, and the start of
 * the chosen one. Load works out locks and medals from the career judoka and takes the pictures
 * that ShowList draws. Update then lets one thing happen at a time: an open message blocks the
 * rest, then a new dan is announced, then the last answer is acted on, then the next announcement
 * is shown, and the pad is read when none of these is left. The selection and its line are kept in
 * the menu settings between visits.
 */
#include "COMMON/PRESENTATION/PANEL/game_championship_selection_menu_panel.h"

#include "COMMON/EXECUTION/game_career_championship.h"
#include "COMMON/EXECUTION/game_joypad.h"
#include "COMMON/INFORMATION/game_information_configuration.h"
#include "COMMON/INFORMATION/game_judoka_configuration.h"
#include "COMMON/INFORMATION/game_profile.h"
#include "COMMON/PRESENTATION/PANEL/game_judoka_configuration_menu_panel.h"
#include "COMMON/PRESENTATION/PANEL/game_judoka_manage_profile_menu_panel.h"
#include "COMMON/PRESENTATION/PANEL/game_judoka_presentation_menu_panel.h"
#include "COMMON/PRESENTATION/PANEL/game_menu_panel_entry.h"
#include "COMMON/PRESENTATION/PANEL/game_message_panel.h"
#include "COMMON/PRESENTATION/game_application.h"
#include "COMMON/PRESENTATION/game_menu_sequence.h"
#include "KERNEL/COMMON/FOREIGN/foreign_system.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/module_table.h"
#include "MEDIA/COMMON/AUDIO/audio_system_fmod.h"
#include "MEDIA/COMMON/DISPLAY/display_panel.h"
#include "MEDIA/COMMON/DISPLAY/display_text_box.h"
#include "MEDIA/COMMON/DISPLAY/display_user_interface.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace
{
typedef GAME_CHAMPIONSHIP_SELECTION_MENU_PANEL SELECTION;

// The description of championships 12 to 22.
const char *const DESCRIPTION_LABEL_TABLE[] = {"FranceSecondDivisionChampionshipDescription",
                                               "FranceFirstDivisionChampionshipParisDescription",
                                               "ParisInternationalTournamentDescription",
                                               "CairoWorldChampionshipDescription",
                                               "RuvoDedDescription",
                                               "ItalyDescription",
                                               "LondonDescription",
                                               "VaskDescription",
                                               "Varek1Description",
                                               "Varek2Description",
                                               "Varek3Description"};
// Also the offset into the description table: championship 14 uses entry 2, and those below 12
// have no description.
constexpr INT32 FIRST_DESCRIBED_CHAMPIONSHIP = 12;

// The announcement of each special event, 16 to 22.
const char *const SPECIAL_EVENT_LABEL_TABLE[] = {
    "RuvoDedDizaClubCompetition", "ItalyTournamentRome", "LondonEuropeanChampionship", "VaskExhibitionCombat",
    "VarekBrannocCombat1",        "VarekBrannocCombat2", "VarekBrannocCombat3"};

// The announcement of each unlocked feature, by its reward code.
const char *const FEATURE_LABEL_TABLE[] = {"UnlockedTempleDojo", "UnlockedCuesOffMode", "UnlockedExtremeMode",
                                           "UnlockedVarekBrannoc"};

const char *const BELT_NAME_TABLE[] = {"belt1d", "belt2d", "belt3d", "belt4d",
                                       "belt5d", "belt6d", "belt7d", "belt64"};
// In the order of the stored medal values less one: 1 is gold, 2 silver and 3 bronze.
const char *const MEDAL_NAME_TABLE[] = {"ui_medal_gold", "ui_medal_silver", "ui_medal_bronze"};

// The belt of each championship, an index into the belt names.
const INT32 CHAMPIONSHIP_BELT_TABLE[SELECTION::CHAMPIONSHIP_COUNT] = {0, 0, 0, 1, 1, 1, 2, 3, 3, 3, 3, 4,
                                                                      4, 4, 5, 6, 7, 7, 7, 7, 7, 7, 7};

// The messages' kinds: one "ButtonOk" button, or "Yes" and "No".
constexpr INT32 OK_MESSAGE_KIND = 2;
constexpr INT32 YES_NO_MESSAGE_KIND = 9;

GRAPHIC_TEXTURE_REF GetPoolTexture(const char *name)
{
    return GRAPHIC_TEXTURE_POOL::HasInstance()
               ? GRAPHIC_TEXTURE_POOL::GetInstance()->GetTexture(PRIMITIVE_TEXT(name))
               : GRAPHIC_TEXTURE_REF();
}

// Hands the picture back to the pool and drops it.
void HandBack(GRAPHIC_TEXTURE_REF &texture)
{
    // The reference is dropped even when there is no pool left to take the picture, and a second
    // call on the same reference does nothing.
    if (!texture.IsNull() && GRAPHIC_TEXTURE_POOL::HasInstance())
        GRAPHIC_TEXTURE_POOL::HandBackTexture(texture.Get());
    texture.Reset();
}

// The pattern must hold exactly one int conversion, to match the single argument. The buffer cuts
// names at 63 characters.
std::string FormatIndexed(const char *pattern, INT32 index)
{
    char name[64];
    std::snprintf(name, sizeof(name), pattern, int(index));
    return name;
}

// Shows the picture on the panel, its name kept for the tests and the layout dump.
void ShowTexture(DISPLAY_PANEL &panel, const GRAPHIC_TEXTURE_REF &texture, const char *name)
{
    // Made visible before the null test, so a panel whose picture is missing still shows, with the
    // texture it had.
    panel.ItIsVisible = true;
    if (texture.IsNull())
        return;
    panel.TextureName = PRIMITIVE_TEXT(name);
    panel.SetTexture(*texture);
}
} // namespace

GAME_CHAMPIONSHIP_SELECTION_MENU_PANEL::GAME_CHAMPIONSHIP_SELECTION_MENU_PANEL()
{
    SetMenuPanelEntryFileNames(*this, "GAME_CHAMPIONSHIP_SELECTION_MENU_PANEL");
}

// Fills the whole lock table from the judoka's points, medals and event flags. Championships 0 to
// 2 are open from the start; 3 to 11 open by points, in four tiers with one threshold each; 12 to
// 15 open by the medal won in the one before; the special events open by their own flag. With
// thresholds of 100, 200, 300 and 400, for example, 250 points open 3 to 6 and leave 7 to 11
// locked.
void GAME_CHAMPIONSHIP_SELECTION_MENU_PANEL::ComputeLocks(const GAME_JUDOKA_CONFIGURATION &judoka,
                                                          const INT32 (&threshold_table)[4],
                                                          bool (&lock_table)[CHAMPIONSHIP_COUNT])
{
    const auto medal = [&judoka](INT32 championship)
    { return INT32(judoka.CompetitionMedalTable[championship]); };
    for (INT32 championship = 0; championship < CHAMPIONSHIP_COUNT; ++championship)
    {
        // The demands rise along the medal chain: a bronze (3) in 11 opens 12, but a bronze in 12
        // leaves 13 locked, and 14 and 15 each need gold in the one before. A medal value of 0
        // opens none of them.
        bool it_is_locked = false;
        if (championship >= 3 && championship <= 5)
            it_is_locked = judoka.Points < threshold_table[0];
        else if (championship == 6)
            it_is_locked = judoka.Points < threshold_table[1];
        else if (championship >= 7 && championship <= 10)
            it_is_locked = judoka.Points < threshold_table[2];
        else if (championship == 11)
            it_is_locked = judoka.Points < threshold_table[3];
        else if (championship == 12)
            it_is_locked = medal(11) < 1 || medal(11) > 3;
        else if (championship == 13)
            it_is_locked = medal(12) != 1 && medal(12) != 2;
        else if (championship == 14 || championship == 15)
            it_is_locked = medal(championship - 1) != 1;
        else if (championship >= FIRST_SPECIAL_EVENT)
            it_is_locked = !judoka.SpecialEventTable[championship - FIRST_SPECIAL_EVENT];
        lock_table[championship] = it_is_locked;
    }
}

const char *GAME_CHAMPIONSHIP_SELECTION_MENU_PANEL::GetBeltTextureName(INT32 championship)
{
    // An index off the list takes the belt of the nearest end, so -1 gives "belt1d".
    return BELT_NAME_TABLE[CHAMPIONSHIP_BELT_TABLE[std::clamp(championship, 0, CHAMPIONSHIP_COUNT - 1)]];
}

INT32 GAME_CHAMPIONSHIP_SELECTION_MENU_PANEL::GetFirstVisibleChampionship(INT32 selected_championship,
                                                                          INT32 line_position)
{
    return std::clamp(selected_championship - line_position, 0, CHAMPIONSHIP_COUNT - LINE_COUNT);
}

PRIMITIVE_TEXT GAME_CHAMPIONSHIP_SELECTION_MENU_PANEL::GetDanAnnouncementSampleName(INT32 dan)
{
    return PRIMITIVE_TEXT(FormatIndexed("d0%d", dan - 1).c_str());
}

bool GAME_CHAMPIONSHIP_SELECTION_MENU_PANEL::CanStart(INT32 championship) const
{
    if (championship < 0 || championship >= CHAMPIONSHIP_COUNT || ChampionshipIsLocked[championship])
        return false;
    if (championship < FIRST_SPECIAL_EVENT)
        return true;
    const GAME_JUDOKA_CONFIGURATION *judoka = GAME_CAREER_CHAMPIONSHIP::GetCareerJudoka();
    // A special event marked done cannot be started again, even while it is unlocked. Without a
    // career judoka there is no mark to hold it back.
    return judoka == nullptr || !judoka->SpecialEventDoneTable[championship - FIRST_SPECIAL_EVENT];
}

void GAME_CHAMPIONSHIP_SELECTION_MENU_PANEL::Close()
{
    for (GRAPHIC_TEXTURE_REF *texture : {&LockTexture, &ValidatedTexture, &WrongTexture})
        HandBack(*texture);
    for (GRAPHIC_TEXTURE_REF &texture : ChampionshipBeltTextures)
        HandBack(texture);
    for (GRAPHIC_TEXTURE_REF &texture : MedalTextures)
        HandBack(texture);
    for (GRAPHIC_TEXTURE_REF &texture : BeltTextures)
        HandBack(texture);
    GAME_PANEL::Close();
}

void GAME_CHAMPIONSHIP_SELECTION_MENU_PANEL::OnLoaded()
{
    if (GAME_MENU_SEQUENCE *menu_sequence = GetMenuSequence())
    {
        SelectedChampionship = menu_sequence->GetSetting(PRIMITIVE_NAME("CareerSelectedChampionship"), 0);
        SelectedLinePosition =
            menu_sequence->GetSetting(PRIMITIVE_NAME("CareerSelectedChampionshipPosition"), 0);
    }
    // Settings from elsewhere never put the selection off the list.
    SelectedChampionship = std::clamp(SelectedChampionship, 0, CHAMPIONSHIP_COUNT - 1);
    SelectedLinePosition = std::clamp(SelectedLinePosition, 0, LINE_COUNT - 1);
}

void GAME_CHAMPIONSHIP_SELECTION_MENU_PANEL::OnClosing()
{
    GAME_MENU_SEQUENCE *menu_sequence = GetMenuSequence();
    // Leaving by back writes nothing, so the selection stored earlier stands. Otherwise the line
    // is stored with the championship, so that the list can reopen at the same scroll position.
    if (BackRequested || menu_sequence == nullptr)
        return;
    menu_sequence->SetSetting(PRIMITIVE_NAME("ReturnMenuIndex"), PANEL_INDEX);
    menu_sequence->SetSetting(PRIMITIVE_NAME("CareerSelectedChampionship"), SelectedChampionship);
    menu_sequence->SetSetting(PRIMITIVE_NAME("CareerSelectedChampionshipPosition"), SelectedLinePosition);
}

void GAME_CHAMPIONSHIP_SELECTION_MENU_PANEL::Load(GAME_MENU_SEQUENCE *menu_sequence)
{
    GAME_PANEL::Load(menu_sequence);
    UsesSecondJoypad = false;
    // Without a career judoka the lock and medal tables keep their former contents, and the list
    // is drawn from those.
    if (const GAME_JUDOKA_CONFIGURATION *judoka = GAME_CAREER_CHAMPIONSHIP::GetCareerJudoka())
    {
        JudokaPoints = judoka->Points;
        SCRIPT_PROPERTY_TABLE &rules = GetGameInformationConfiguration();
        const INT32 threshold_table[4] = {
            rules.GetIntegerValue("Dan\\Threshold1"), rules.GetIntegerValue("Dan\\Threshold2"),
            rules.GetIntegerValue("Dan\\Threshold3"), rules.GetIntegerValue("Dan\\Threshold4")};
        ComputeLocks(*judoka, threshold_table, ChampionshipIsLocked);
        for (INT32 championship = 0; championship < CHAMPIONSHIP_COUNT; ++championship)
            ChampionshipMedal[championship] = judoka->CompetitionMedalTable[championship];
    }
    for (INT32 medal = 0; medal < 3; ++medal)
        MedalTextures[medal] = GetPoolTexture(MEDAL_NAME_TABLE[medal]);
    LockTexture = GetPoolTexture("lock");
    ValidatedTexture = GetPoolTexture("career_validated_championship");
    WrongTexture = GetPoolTexture("career_wrong_championship");
    for (INT32 belt = 0; belt < 8; ++belt)
        BeltTextures[belt] = GetPoolTexture(BELT_NAME_TABLE[belt]);
    // Must follow the loop above, since it copies from BeltTextures: championships 0, 1 and 2 all
    // refer to "belt1d".
    for (INT32 championship = 0; championship < CHAMPIONSHIP_COUNT; ++championship)
        ChampionshipBeltTextures[championship] = BeltTextures[CHAMPIONSHIP_BELT_TABLE[championship]];
    ShowQualification();
    ShowList();
}

void GAME_CHAMPIONSHIP_SELECTION_MENU_PANEL::ShowQualification() const
{
    DISPLAY_TEXT_BOX *text_box = FindTextBox(PRIMITIVE_TEXT("TEXT_QUALIFICATION_POINT"));
    const FOREIGN_SYSTEM *foreign_system = FOREIGN_SYSTEM::GetInstance();
    const GAME_JUDOKA_CONFIGURATION *judoka = GAME_CAREER_CHAMPIONSHIP::GetCareerJudoka();
    if (text_box == nullptr || foreign_system == nullptr || judoka == nullptr)
        return;
    // Below dan 5 the line carries the points and the next threshold; from dan 5 on it names the
    // dan alone, and GetNextDanThreshold is not asked.
    const FOREIGN_ARGUMENT dan(PRIMITIVE_TEXT("dan"), judoka->Dan);
    const FOREIGN_TEXT text =
        judoka->Dan < 5 ? foreign_system->GetTranslationWithArguments(
                              PRIMITIVE_NAME("Dan:xxx Points:xxx"), dan,
                              FOREIGN_ARGUMENT(PRIMITIVE_TEXT("points"), judoka->Points),
                              FOREIGN_ARGUMENT(PRIMITIVE_TEXT("next"), judoka->GetNextDanThreshold()))
                        : foreign_system->GetTranslationWithArgument(PRIMITIVE_NAME("Dan:xxx"), dan);
    // Unchanged text is not set again. The label must be empty too, so a box that still carries
    // one from its layout is rewritten even if its text matches.
    if (text_box->LiteralText == text && text_box->TextLabel == PRIMITIVE_NAME())
        return;
    text_box->TextLabel = PRIMITIVE_NAME();
    text_box->SetText(text);
}

void GAME_CHAMPIONSHIP_SELECTION_MENU_PANEL::ShowList() const
{
    const INT32 first = GetFirstVisibleChampionship(SelectedChampionship, SelectedLinePosition);
    for (INT32 line = 0; line < LINE_COUNT; ++line)
    {
        const INT32 championship = first + line;
        const bool it_is_selected = championship == SelectedChampionship;
        if (DISPLAY_TEXT_BOX *name =
                FindTextBox(PRIMITIVE_TEXT(FormatIndexed("TEXT_CHAMPIONA_LABEL_%d", line).c_str())))
        {
            ShowTextLabel(PRIMITIVE_TEXT(FormatIndexed("TEXT_CHAMPIONA_LABEL_%d", line).c_str()),
                          PRIMITIVE_NAME(FormatIndexed("COMPETITION_%02d", championship + 1).c_str()));
            name->SetFontColor(it_is_selected
                                   ? RASTER_RGBA_REAL_PIXEL(SELECTED_RED, SELECTED_GREEN, SELECTED_BLUE, 1.0f)
                                   : RASTER_RGBA_REAL_PIXEL(1.0f, 1.0f, 1.0f, 1.0f));
        }
        if (DISPLAY_PANEL *mark = FindPanel(PRIMITIVE_TEXT(FormatIndexed("PANEL_LOCK_%d", line).c_str())))
        {
            // A lock hides a medal. From FIRST_SPECIAL_COMBAT on, 1 shows the validated mark and
            // another non-zero value the wrong one, so 2 is a wrong mark there and a silver medal
            // before it. With no lock and nothing won the mark is hidden, and ShowTexture makes it
            // visible again when that changes.
            const INT32 medal = ChampionshipMedal[championship];
            if (ChampionshipIsLocked[championship])
                ShowTexture(*mark, LockTexture, "lock");
            else if (medal != 0 && championship >= FIRST_SPECIAL_COMBAT)
                ShowTexture(*mark, medal == 1 ? ValidatedTexture : WrongTexture,
                            medal == 1 ? "career_validated_championship" : "career_wrong_championship");
            else if (medal >= 1 && medal <= 3)
                ShowTexture(*mark, MedalTextures[medal - 1], MEDAL_NAME_TABLE[medal - 1]);
            else
                mark->ItIsVisible = false;
            mark->SetUseNonFocusColor(!it_is_selected);
        }
        if (DISPLAY_PANEL *belt = FindPanel(PRIMITIVE_TEXT(FormatIndexed("PANEL_MEDAL_%d", line).c_str())))
        {
            ShowTexture(*belt, ChampionshipBeltTextures[championship], GetBeltTextureName(championship));
            belt->SetUseNonFocusColor(!it_is_selected);
        }
    }
    // The first twelve get an empty label, which also keeps the table index from going negative.
    ShowTextLabel(
        PRIMITIVE_TEXT("TEXT_DESCRIPTION"),
        SelectedChampionship < FIRST_DESCRIBED_CHAMPIONSHIP
            ? PRIMITIVE_NAME()
            : PRIMITIVE_NAME(DESCRIPTION_LABEL_TABLE[SelectedChampionship - FIRST_DESCRIBED_CHAMPIONSHIP]));
}

void GAME_CHAMPIONSHIP_SELECTION_MENU_PANEL::Update()
{
    GAME_PANEL::Update();
    GAME_APPLICATION *application = GAME_APPLICATION::GetInstance();
    // While a message is open the panel does nothing more, so PendingAnnouncement and the pad wait
    // until it has been answered.
    if (application == nullptr || application->GetMessagePanel().IsShown())
        return;
    // Reached once the dan message has closed: the voice is cut off with it, and the sound is
    // released before its sample.
    if (!DanAnnouncementSound.IsNull())
    {
        DanAnnouncementSound->Stop();
        DanAnnouncementSound.Reset();
        DanAnnouncementSample.Reset();
    }
    GAME_JUDOKA_CONFIGURATION *judoka = GAME_CAREER_CHAMPIONSHIP::GetCareerJudoka();
    if (judoka == nullptr)
        return;
    // A new dan comes before points and rewards. AnnounceDan clears the flag, so this branch is
    // not taken again on the next frame.
    if (judoka->GetMenuFlag())
    {
        AnnounceDan(*judoka);
        return;
    }
    // The message behind the pending value has now been answered, and the value is cleared first
    // so that it is acted on once. Unspent points lead to the configuration panel; otherwise
    // answer 0 starts the championship that Announce selected, and another answer lets this frame
    // go on to the commands.
    if (PendingAnnouncement != NO_ANNOUNCEMENT)
    {
        PendingAnnouncement = NO_ANNOUNCEMENT;
        if (judoka->StatsPointToSpend > 0 || judoka->TechniquePointToSpend > 0)
        {
            if (GAME_MENU_SEQUENCE *menu_sequence = GetMenuSequence())
                menu_sequence->RequestPanel(GAME_JUDOKA_CONFIGURATION_MENU_PANEL::PANEL_INDEX);
            return;
        }
        if (application->GetMessagePanel().GetSelectedAnswer() == 0)
        {
            StartChampionship();
            return;
        }
    }
    else if (Announce(*judoka))
        return;
    ReadCommands();
}

void GAME_CHAMPIONSHIP_SELECTION_MENU_PANEL::AnnounceDan(GAME_JUDOKA_CONFIGURATION &judoka)
{
    judoka.SetMenuFlag(false);
    // The sample is held in a member, not a local, so that it lasts as long as the sound played
    // from it; Update releases both.
    DanAnnouncementSample = new AUDIO_PERSISTENT_SAMPLE;
    DanAnnouncementSample->Name = PRIMITIVE_NAME(GetDanAnnouncementSampleName(judoka.Dan).GetCharacters());
    DanAnnouncementSample->Load();
    // A voice the data lacks plays nothing; the message still shows.
    AUDIO_SYSTEM *audio = AUDIO_SYSTEM::GetInstance();
    DanAnnouncementSound = DanAnnouncementSample->Play();
    if (!DanAnnouncementSound.IsNull() && audio != nullptr)
    {
        audio->AddSound(DanAnnouncementSound.Get());
        DanAnnouncementSound->Resume();
    }
    // The label counts from one below the dan, like the sample: dan 3 plays "d02" and shows
    // "DanMessage2". No pending value is set, so once the message closes Update goes on to the
    // other announcements.
    ShowMessage(FormatIndexed("DanMessage%d", judoka.Dan - 1).c_str(), OK_MESSAGE_KIND);
}

// Shows at most one announcement and returns whether it found one, so several gains come up one
// after another over later frames. Characteristic points come first, then technique points, then
// an unlocked feature, and last a special event, the one case that asks a question.
bool GAME_CHAMPIONSHIP_SELECTION_MENU_PANEL::Announce(GAME_JUDOKA_CONFIGURATION &judoka)
{
    if (judoka.StatsPointToSpend > 0)
    {
        ShowMessage("Win1CharacteristicPoint", OK_MESSAGE_KIND);
        // Stays pending until the message closes, when Update finds the points still unspent and
        // opens the configuration panel.
        PendingAnnouncement = POINTS_ANNOUNCEMENT;
        return true;
    }
    if (judoka.TechniquePointToSpend > 0)
    {
        ShowMessage("Win1TechniquePoint", OK_MESSAGE_KIND);
        PendingAnnouncement = POINTS_ANNOUNCEMENT;
        return true;
    }
    // A code outside the label table means there is nothing to announce. A feature leaves no
    // pending value, so after its message Announce runs again and can go on to the next gain.
    const INT32 feature = judoka.UnlockReward();
    if (feature >= 0 && feature < INT32(std::size(FEATURE_LABEL_TABLE)))
    {
        PendingFeature = feature;
        ShowMessage(FEATURE_LABEL_TABLE[feature], OK_MESSAGE_KIND);
        return true;
    }
    const INT32 event = judoka.CheckSpecialEvents();
    if (event < FIRST_SPECIAL_EVENT || event >= CHAMPIONSHIP_COUNT)
        return false;
    // The lock table dates from Load, so the event is opened here by hand, and the list is redrawn
    // with it selected before the question is asked.
    ChampionshipIsLocked[event] = false;
    SelectedChampionship = event;
    ShowList();
    ShowMessage(SPECIAL_EVENT_LABEL_TABLE[event - FIRST_SPECIAL_EVENT], YES_NO_MESSAGE_KIND);
    // The event's own index serves as the pending value, which tells Update that an answer is due.
    PendingAnnouncement = event;
    return true;
}

void GAME_CHAMPIONSHIP_SELECTION_MENU_PANEL::ShowMessage(const char *label, INT32 kind) const
{
    GAME_APPLICATION *application = GAME_APPLICATION::GetInstance();
    const FOREIGN_SYSTEM *foreign_system = FOREIGN_SYSTEM::GetInstance();
    if (application != nullptr && foreign_system != nullptr)
        application->GetMessagePanel().ShowMessage(foreign_system->GetTranslation(PRIMITIVE_NAME(label)),
                                                   kind, 0, 1);
}

void GAME_CHAMPIONSHIP_SELECTION_MENU_PANEL::ReadCommands()
{
    if (GetUserInterface() == nullptr || GetUserInterface()->InputIsDisabled)
        return;
    GAME_JOYPAD *joypad = GetConnectedJoypad(0);
    GAME_MENU_SEQUENCE *menu_sequence = GetMenuSequence();
    if (joypad == nullptr)
        return;
    // A start returns at once, while a refused one goes on, so the other buttons and the list are
    // still read in this frame.
    if (IsButtonJustPressed(*joypad, GAME_JOYPAD::VALIDATE_BUTTON))
    {
        if (CanStart(SelectedChampionship))
        {
            PlaySound("interface_validate");
            StartChampionship();
            return;
        }
        PlaySound("invalid_action");
    }
    if (IsButtonJustPressed(*joypad, GAME_JOYPAD::MENU_X_BUTTON))
    {
        if (menu_sequence != nullptr)
            menu_sequence->RequestPanel(GAME_JUDOKA_CONFIGURATION_MENU_PANEL::PANEL_INDEX);
        PlaySound("interface_validate");
    }
    if (IsButtonJustPressed(*joypad, GAME_JOYPAD::BACK_BUTTON))
    {
        BackRequested = true;
        if (menu_sequence != nullptr)
            menu_sequence->RequestPanel(GAME_JUDOKA_PRESENTATION_MENU_PANEL::PANEL_INDEX);
        PlaySound("interface_back");
    }
    if (IsButtonJustPressed(*joypad, GAME_JOYPAD::MENU_Y_BUTTON))
    {
        // Saving counts as allowed when EnableSaveCareer has not been set, as 1 is the fallback.
        if (menu_sequence == nullptr || menu_sequence->GetSetting(PRIMITIVE_NAME("EnableSaveCareer"), 1) != 1)
            PlaySound("invalid_action");
        else
        {
            // The mode, the slot and the way back are passed through the settings, so they are
            // written before the profile panel is requested.
            menu_sequence->SetSetting(PRIMITIVE_NAME("ManageProfileReturnPanelIndex"), PANEL_INDEX);
            menu_sequence->SetSetting(PRIMITIVE_NAME("ManageProfileMode"),
                                      GAME_JUDOKA_MANAGE_PROFILE_MENU_PANEL::MODE_Save);
            menu_sequence->SetSetting(PRIMITIVE_NAME("LoadingMemorySlotIndex"),
                                      GAME_MENU_SEQUENCE::NO_SETTING);
            menu_sequence->RequestPanel(GAME_JUDOKA_MANAGE_PROFILE_MENU_PANEL::PANEL_INDEX);
            PlaySound("interface_validate");
        }
    }
    const INT32 step = joypad->IsButtonPushed(GAME_JOYPAD::MENU_DOWN_BUTTON) ? 1
                       : joypad->IsButtonPushed(GAME_JOYPAD::MENU_UP_BUTTON) ? -1
                                                                             : 0;
    if (step != 0)
    {
        // Both values move together, each held to its own range. Going down from the top, the
        // marker walks the lines until SelectedLinePosition reaches the last one, and from then on
        // the list scrolls under it. The sound plays even when the selection is already at an end.
        SelectedChampionship = std::clamp(SelectedChampionship + step, 0, CHAMPIONSHIP_COUNT - 1);
        SelectedLinePosition = std::clamp(SelectedLinePosition + step, 0, LINE_COUNT - 1);
        PlaySound("interface_list_box_change");
        ShowList();
    }
}

void GAME_CHAMPIONSHIP_SELECTION_MENU_PANEL::StartChampionship()
{
    // CanStart is not asked here: ReadCommands tests it first, and Announce has just opened the
    // event it offers. The local reference holds the championship until the sequence has been
    // handed it.
    COUNTED_REF_TO_<GAME_CAREER_CHAMPIONSHIP> championship(new GAME_CAREER_CHAMPIONSHIP);
    championship->Configure(SelectedChampionship);
    if (GAME_MENU_SEQUENCE *menu_sequence = GetMenuSequence())
        menu_sequence->StartCombatSequence(championship.Get());
}

META_DEFINE_NAMED_CLASS(GAME_CHAMPIONSHIP_SELECTION_MENU_PANEL, "GAME_CHAMPIONSHIP_SELECTION_MENU_PANEL")
REGISTER_MODULE_INIT(RegisterMenuPanel<GAME_CHAMPIONSHIP_SELECTION_MENU_PANEL>,
                     "GAME_CHAMPIONSHIP_SELECTION_MENU_PANEL", "QOR_KERNEL", nullptr);
