/*
 * Plays the game's championships and career without anyone at the keys, and builds the menu steps
 * that lead into the career and out of it. At each frame PlayFrame first logs what has changed,
 * then finishes the key under way, and only then lets the running championship or the current menu
 * panel choose a new one. Tap starts a key and PlayFrame ends it, so the methods that choose a key
 * can count on none being down. The game's objects are looked up again at each call, while the
 * noted flags kept between frames stop one event from being logged twice. The step builders at the
 * end don't use the player.
 */
#include "COMMON/PRESENTATION/TEST/presentation_career_play.h"

#include "COMMON/EXECUTION/game_career_championship.h"
#include "COMMON/EXECUTION/game_combat.h"
#include "COMMON/EXECUTION/game_input.h"
#include "COMMON/EXECUTION/game_joypad.h"
#include "COMMON/EXECUTION/game_judoka_pair_appearance.h"
#include "COMMON/EXECUTION/game_level.h"
#include "COMMON/EXECUTION/game_technique_score_manager.h"
#include "COMMON/INFORMATION/game_profile.h"
#include "COMMON/PRESENTATION/PANEL/game_career_end_panel.h"
#include "COMMON/PRESENTATION/PANEL/game_championship_selection_menu_panel.h"
#include "COMMON/PRESENTATION/PANEL/game_judoka_configuration_menu_panel.h"
#include "COMMON/PRESENTATION/PANEL/game_judoka_presentation_menu_panel.h"
#include "COMMON/PRESENTATION/PANEL/game_message_panel.h"
#include "COMMON/PRESENTATION/TEST/presentation_picture_reading.h"
#include "COMMON/PRESENTATION/game_application.h"
#include "COMMON/PRESENTATION/game_menu_sequence.h"
#include "HOST/TEST/host_test_window_events.h"
#include "MEDIA/COMMON/DISPLAY/display_panel.h"
#include "MEDIA/COMMON/DISPLAY/display_user_interface.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

namespace
{
// The regular competitions, the last of them, and those whose lock the hub opens in turn.
constexpr INT32 REGULAR_COMPETITION_COUNT = 16;
// These values index OpenLocks, which has 16 entries, so a competition added here must stay below
// 16.
constexpr INT32 WATCHED_LOCKS[] = {3, 6, 7, 11, 12, 13, 14, 15};
// The largest mean difference of a channel between the frame and the picture it shows, and the
// frames the career's end may take to show it.
constexpr REAL32 SHOWN_PICTURE_DIFFERENCE = 12.0f;
// Counts the frames read without a match: the first 99 wait, and the 100th logs what it has and
// validates all the same.
constexpr INT32 CAREER_END_FRAMES = 100;
// The foot entry out of the hold, and the throw finished at the end of its window: de ashi barai,
// whose score reaches ippon in the career's bouts where o goshi's falls short of it from the
// second scoring level on.
constexpr const char *FOOT_ENTRY = "P_ONE_FOOT_ENTRY";
constexpr const char *FOOT_THROW = "P_ONE_DE_ASHI_BARAI";

// The labels of the hub's messages: the Dan messages, the unlocked features, the special events
// and the points to spend.
const char *const HUB_MESSAGE_LABELS[] = {"DanMessage1",
                                          "DanMessage2",
                                          "DanMessage3",
                                          "DanMessage4",
                                          "DanMessage5",
                                          "DanMessage6",
                                          "DanMessage7",
                                          "DanMessage8",
                                          "UnlockedTempleDojo",
                                          "UnlockedCuesOffMode",
                                          "UnlockedExtremeMode",
                                          "UnlockedVarekBrannoc",
                                          "RuvoDedDizaClubCompetition",
                                          "ItalyTournamentRome",
                                          "LondonEuropeanChampionship",
                                          "VaskExhibitionCombat",
                                          "VarekBrannocCombat1",
                                          "VarekBrannocCombat2",
                                          "VarekBrannocCombat3",
                                          "Win1CharacteristicPoint",
                                          "Win1TechniquePoint"};

// The text on one line: the message box breaks a text wider than the screen at its blanks.
std::string JoinLines(std::string text)
{
    // The text is taken by value, so the caller's string keeps its line breaks.
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

// The label of the shown text, else the text itself on one line, as the log keeps a fact on one.
std::string GetHubMessageLabel(const std::string &text)
{
    // Both sides of the comparison are joined, since the label's own text may hold line breaks at
    // other places than the shown one.
    const std::string joined = JoinLines(text);
    for (const char *label : HUB_MESSAGE_LABELS)
        if (JoinLines(GetFrenchLabel(label)) == joined)
            return label;
    return joined;
}

GAME_APPLICATION *GetApplication()
{
    return GAME_APPLICATION::GetInstance();
}

GAME_PANEL *GetCurrentPanel()
{
    GAME_APPLICATION *application = GetApplication();
    return application != nullptr && application->GetMenuSequence() != nullptr
               ? application->GetMenuSequence()->GetCurrentPanel()
               : nullptr;
}

// Null without an application. The pointer leads into the profile, so callers ask for it again at
// each use instead of keeping it.
const GAME_JUDOKA_CONFIGURATION *GetCareerJudoka()
{
    GAME_APPLICATION *application = GetApplication();
    return application != nullptr ? &application->GetProfile().GetCurrentJudoka() : nullptr;
}

// Medal 1 is the gold, the same value GetWantedCompetition looks for in the medal table.
INT32 CountGolds()
{
    const GAME_JUDOKA_CONFIGURATION *judoka = GetCareerJudoka();
    return judoka != nullptr ? judoka->GetMedalCount(1) : 0;
}

std::string GetPanelTexture(const DISPLAY_USER_INTERFACE *user_interface, const char *control_name)
{
    // A missing interface, a missing control and a control that is no DISPLAY_PANEL all end as
    // null here, and so give the same "(no ...)" text in the log instead of a failure.
    const auto *panel = user_interface != nullptr
                            ? dynamic_cast<const DISPLAY_PANEL *>(
                                  user_interface->FindControlByName(PRIMITIVE_TEXT(control_name)))
                            : nullptr;
    if (panel == nullptr)
        return "(no " + std::string(control_name) + ")";
    return panel->ItIsVisible ? panel->TextureName.GetCharacters() : "(hidden)";
}

// The shown interface that holds the control, null when none does.
const DISPLAY_USER_INTERFACE *FindShownInterfaceWith(const char *control_name)
{
    // Runs from the last shown interface to the first, so when two hold a control of that name the
    // one with the higher index is taken.
    for (INT32 index = DISPLAY_USER_INTERFACE::GetShownUserInterfaceCount() - 1; index >= 0; --index)
    {
        const DISPLAY_USER_INTERFACE *shown = DISPLAY_USER_INTERFACE::GetShownUserInterface(index);
        if (shown != nullptr && shown->FindControlByName(PRIMITIVE_TEXT(control_name)) != nullptr)
            return shown;
    }
    return nullptr;
}
} // namespace

std::vector<INT32> GAME_SCRIPTED_PLAYER::GetWholeRoute()
{
    std::vector<INT32> route;
    for (INT32 competition = 0; competition < REGULAR_COMPETITION_COUNT; ++competition)
        route.push_back(competition);
    return route;
}

// The competition the career is after: the first of the route without its gold, -1 once all
// have theirs.
INT32 GAME_SCRIPTED_PLAYER::GetWantedCompetition() const
{
    const GAME_JUDOKA_CONFIGURATION *judoka = GetCareerJudoka();
    if (judoka == nullptr)
        return -1;
    // Any medal other than gold leaves the competition wanted, so a second place is played again.
    // With the route 0, 1, 2 and the medals 1, 2, 0 the answer is 1. The route's own order
    // decides, not the numbers, and its entries index the medal table unchecked.
    for (const INT32 competition : Route)
        if (judoka->CompetitionMedalTable[competition] != 1)
            return competition;
    return -1;
}

void GAME_SCRIPTED_PLAYER::Append(GAME_BOUT_LOG &log, const std::string &fact, const std::string &item,
                                  const char *separator)
{
    // Indexing creates an empty fact at its first use, and the separator goes in only once
    // something is there: "0/1:won", then "0/1:won 0/2:won".
    std::string &items = log.FactTable[fact];
    items += (items.empty() ? "" : separator) + item;
}

// Nothing clears ItIsStuck again, so from here on PlayFrame presses no new key. It still takes its
// notes and releases a key that is down.
void GAME_SCRIPTED_PLAYER::Stop(GAME_BOUT_LOG &log, const std::string &reason)
{
    ItIsStuck = true;
    log.FactTable["stuck"] = reason;
}

// Sends only the press; PlayFrame sends the release some frames later. A second call before that
// would overwrite HeldKey and leave the first key down, which is why each path through a frame
// taps once at most.
void GAME_SCRIPTED_PLAYER::Tap(INT32 button)
{
    HeldKey = GAME_INPUT::GetKeyCode(GAME_INPUT::PLAYER_ALONE_TABLE, button);
    HeldFrames = 0;
    PushHostKeyEvent(HeldKey, true);
}

void GAME_SCRIPTED_PLAYER::PlayFrame(GAME_BOUT_LOG &log)
{
    // The championship noted is forgotten once none runs: the next one may lie where it did.
    GAME_APPLICATION *running = GetApplication();
    // The address is only compared, not followed, so it does no harm that the noted championship
    // may be gone by now.
    if (running == nullptr ||
        dynamic_cast<GAME_CHAMPIONSHIP *>(running->GetLevel().GetRunningSequence()) == nullptr)
        NotedSequence = nullptr;
    // Notes come before the key handling, which returns early: a message or a bout's end that
    // appears while a key is held would otherwise be seen late or missed.
    NoteBout(log);
    if (ItPlaysTheCareer)
        NoteHubMessage(log);
    if (HeldKey != 0)
    {
        // With a key time of 2, a key pressed at frame 10 is released at frame 12, frame 13 rests,
        // and frame 14 is the first that can press again. The rest keeps two presses of the same
        // key from running into one.
        if (++HeldFrames == GAME_PLAY_KEY_FRAMES)
        {
            PushHostKeyEvent(HeldKey, false);
            HeldKey = 0;
            ItRestsAFrame = true;
        }
        return;
    }
    // Tested after the held key, so a player that gets stuck in the middle of a press still lets
    // the key go.
    if (ItRestsAFrame || ItIsStuck)
    {
        ItRestsAFrame = false;
        return;
    }
    GAME_APPLICATION *application = GetApplication();
    if (application == nullptr)
        return;
    // A running championship comes before any menu panel, and is played whether or not the career
    // is.
    if (dynamic_cast<GAME_CHAMPIONSHIP *>(application->GetLevel().GetRunningSequence()) != nullptr)
    {
        PlayChampionship(log);
        return;
    }
    if (!ItPlaysTheCareer)
        return;
    GAME_PANEL *panel = GetCurrentPanel();
    // Cleared at each frame that reaches the menus; PlayHub sets it again as long as no message
    // shows and nothing is left to win.
    ItIsOnIdleHub = false;
    if (dynamic_cast<GAME_CHAMPIONSHIP_SELECTION_MENU_PANEL *>(panel) != nullptr)
    {
        // Until this is set, the configuration and career end panels get no key from the player,
        // so it doesn't interfere with the steps that lead to the hub.
        ItHasReachedTheHub = true;
        PlayHub(log);
    }
    else if (!ItHasReachedTheHub)
        return;
    else if (dynamic_cast<GAME_JUDOKA_CONFIGURATION_MENU_PANEL *>(panel) != nullptr)
        PlayConfiguration();
    else if (dynamic_cast<GAME_CAREER_END_PANEL *>(panel) != nullptr)
        PlayCareerEnd(log);
}

void GAME_SCRIPTED_PLAYER::PlayCareerEnd(GAME_BOUT_LOG &log)
{
    // A career played undrawn draws from its end on: the frame it reads is the next one.
    if (DrawPlayFramesFromNow())
        return;
    // Used without a null check: PlayFrame comes here only after finding the current panel to be
    // of this type.
    const auto *end = dynamic_cast<GAME_CAREER_END_PANEL *>(GetCurrentPanel());
    const DISPLAY_USER_INTERFACE *user_interface = end->GetUserInterface();
    log.FactTable["career end picture"] = GetPanelTexture(user_interface, "PANEL_BACKGROUND");
    // The frame against every judoka's picture of the career's end, as the data tool drew them.
    if (EndPictures.empty())
        for (INT32 head = 0; head < GAME_JUDOKA_PAIR_APPEARANCE::JUDOKA_COUNT; ++head)
        {
            // The pictures are read once and kept for the later frames. One that cannot be read is
            // left out, an empty answer from ReadPlayPicture being its success; if none can be
            // read, the list stays empty and the next frame tries again.
            const PRIMITIVE_TEXT name = GAME_CAREER_END_PANEL::GetPictureName(head);
            GAME_PLAY_PICTURE picture;
            if (ReadPlayPicture(name.GetCharacters(), picture).empty())
                EndPictures.push_back(picture);
        }
    // The difference comes first in the pair so that the sort puts the nearest picture in front.
    // The list stays empty while the background's rectangle cannot be found.
    std::vector<std::pair<REAL32, std::string>> differences;
    INT32 left = 0, top = 0, right = 0, bottom = 0;
    if (user_interface != nullptr && GetControlPixelRectangle(user_interface->InterfaceName.GetCharacters(),
                                                              "PANEL_BACKGROUND", left, top, right, bottom))
    {
        const std::vector<GAME_PLAY_PIXEL> pixels = ReadFramePixels();
        for (const GAME_PLAY_PICTURE &picture : EndPictures)
            differences.push_back(
                {GetPictureDifference(pixels, left, top, right, bottom, picture), picture.Name});
    }
    std::sort(differences.begin(), differences.end());
    // Two pictures are needed because the log gives the runner-up's difference too, which tells
    // how clear the match is. Differences of 3.5 and 40 count as shown; 15 and 40 mean waiting for
    // another frame.
    const bool it_shows_a_picture =
        differences.size() >= 2 && differences[0].first < SHOWN_PICTURE_DIFFERENCE;
    // The count goes up only when no picture matches, as the left side is tested first.
    if (!it_shows_a_picture && ++CareerEndFrames < CAREER_END_FRAMES)
        return;
    log.FactTable["career end read back"] =
        differences.size() < 2 ? "(" + std::to_string(differences.size()) + " pictures compared)"
                               : differences[0].second + ":" + std::to_string(differences[0].first) + ":" +
                                     std::to_string(differences[1].first);
    // Set as the key goes down, so HasValidatedTheEnd can be true while the panel is still up. If
    // the panel stays, a later frame reads and validates again.
    ItHasValidatedTheEnd = true;
    Tap(GAME_JOYPAD::VALIDATE_BUTTON);
}

void GAME_SCRIPTED_PLAYER::PlayChampionship(GAME_BOUT_LOG &log)
{
    GAME_APPLICATION &application = *GetApplication();
    auto *championship = dynamic_cast<GAME_CHAMPIONSHIP *>(application.GetLevel().GetRunningSequence());
    auto *career = dynamic_cast<GAME_CAREER_CHAMPIONSHIP *>(championship);
    // A plain championship fails the cast to the career's type and is logged as competition -1.
    const INT32 competition = career != nullptr ? career->GetCompetitionIndex() : -1;
    // True once for each championship: its arena is logged, and the podium flag is made ready for
    // its result.
    if (NotedSequence != championship)
    {
        NotedSequence = championship;
        ItHasNotedThePodium = false;
        Append(log, "arenas", std::to_string(competition) + ":" + championship->DojoName.GetCharacters());
    }
    // The result comes first, then the bout's page, then the combat, so a display that is up gets
    // its validate before any fighting key is tried.
    if (championship->IsResultDisplayShown())
    {
        if (!ItHasNotedThePodium)
        {
            ItHasNotedThePodium = true;
            const DISPLAY_USER_INTERFACE *result = FindShownInterfaceWith("TEXT_CHAMPIONSHIP_RESULT");
            // Joined with "|" because the result text can hold blanks of its own.
            Append(log, "podiums",
                   std::to_string(competition) + ":" + std::to_string(championship->GetPlace()) + ":" +
                       GetPanelTexture(result, "PANEL_MEDAL") + ":" +
                       GetShownText(nullptr, "TEXT_CHAMPIONSHIP_RESULT"),
                   "|");
        }
        // Pressed again as long as the result shows, while the note above is made once.
        Tap(GAME_JOYPAD::VALIDATE_BUTTON);
        return;
    }
    if (career != nullptr && career->IsBoutDisplayShown())
    {
        // The first validate shows every line at once, the second closes the page.
        Tap(GAME_JOYPAD::VALIDATE_BUTTON);
        return;
    }
    // Without a current combat, nothing is pressed in this frame.
    if (GAME_COMBAT *combat = application.GetLevel().GetCurrentCombat())
        PlayBout(*combat);
}

// Logs each bout once, at its first frame in an ending state. PlayFrame calls it at every frame,
// even while a key is held, so a short ending state isn't missed.
void GAME_SCRIPTED_PLAYER::NoteBout(GAME_BOUT_LOG &log)
{
    GAME_APPLICATION *application = GetApplication();
    auto *championship = application != nullptr
                             ? dynamic_cast<GAME_CHAMPIONSHIP *>(application->GetLevel().GetRunningSequence())
                             : nullptr;
    GAME_COMBAT *combat = championship != nullptr ? application->GetLevel().GetCurrentCombat() : nullptr;
    if (combat == nullptr)
        return;
    // The bout is over once the referee shows the winner; the fighters then salute. A bout not over
    // after one noted is the next one (which may lie where the last one did).
    const std::string state = GetCombatStateName(combat);
    // rfind from position 0 tests for a prefix, so any state name that begins with
    // REFEREE_SHOWING_WINNER counts as the end.
    if (state.rfind("REFEREE_SHOWING_WINNER", 0) != 0 && state != "OPPONENTS_SALUTING_OUT_STATE")
    {
        // First frame of the next bout. Clearing BowedState lets a salute of the same name be
        // bowed in again. A gap without a combat returns earlier, so the flag lasts until the new
        // bout is really there.
        if (ItHasNotedTheBout)
        {
            BowedState.clear();
            ItHasNotedTheBout = false;
        }
        return;
    }
    if (ItHasNotedTheBout)
        return;
    ItHasNotedTheBout = true;
    const auto *career = dynamic_cast<GAME_CAREER_CHAMPIONSHIP *>(championship);
    const std::string bout = std::to_string(career != nullptr ? career->GetCompetitionIndex() : -1) + "/" +
                             std::to_string(championship->GetStage());
    // Side 0 is the scripted player; any other value is logged as lost and stops the play below.
    const bool it_is_won = combat->GetScore().GetWinner() == 0;
    Append(log, "bouts", bout + ":" + (it_is_won ? "won" : "lost"));
    // How the last score was made: its grade, the qualities' difference, the loser's fatigue and
    // the ippon's threshold.
    const GAME_TECHNIQUE_SCORE_MANAGER *manager = combat->GetTechniqueScoreManager();
    // Stays empty when there is no score manager, and the bout is then logged by its number alone.
    // A filled one reads like ":ippon:12.0+3.0/14.0:0.98", where 3.0 could be a multiplier of 2
    // times a fatigue of 1.5. snprintf cuts a longer text to fit.
    char score[96] = "";
    if (manager != nullptr)
        std::snprintf(score, sizeof(score), ":%s:%.1f+%.1f/%.1f:%.2f",
                      combat->GetScore().GetIpponCount(0) > 0 ? "ippon" : "other", manager->QualityDifference,
                      manager->StaminaLossMultiplier * manager->Fatigue, manager->IpponQualityThreshold,
                      manager->PerformResist[0]);
    Append(log, "bout scores", bout + score);
    if (!it_is_won)
        Stop(log, "bout " + bout + " lost");
}

void GAME_SCRIPTED_PLAYER::PlayBout(GAME_COMBAT &combat)
{
    const std::string state = GetCombatStateName(&combat);
    if (state.find("SALUTING") != std::string::npos)
    {
        // A bow as the salute begins, again while its prompt shows; another message of the HUD
        // is skipped.
        const std::string message = GetHudText("TEXT_MESSAGE");
        const bool it_prompts =
            message == GetFrenchLabel("salute_key_arcade") || message == GetFrenchLabel("salute_key_ps2");
        // Bows once for each new salute state, and again only while the prompt asks for it.
        // BowedState is set before the tap, so the next free frame in the same state can go on to
        // skip another message.
        if (state != BowedState || it_prompts)
        {
            BowedState = state;
            Tap(GAME_JOYPAD::HIPS_BUTTON);
        }
        else if (!message.empty())
            Tap(GAME_JOYPAD::VALIDATE_BUTTON);
    }
    else if (state == "ANIMATED_CAMERA_PATH_STATE" || state.rfind("REFEREE_SHOWING_", 0) == 0)
        Tap(GAME_JOYPAD::VALIDATE_BUTTON);
    else if (state == "OPPONENTS_FIGHTING_STATE")
    {
        // The throw takes two presses on separate frames: the leg key from the hold starts the
        // entry, then the left key ends it. A timing ratio of 0.95 still waits and 1.0 presses. In
        // any other pair state the player lets the fighters move on by themselves.
        const std::string pair_state = GetCombatPairStateName(&combat);
        if (pair_state == "HOLDING")
            Tap(GAME_JOYPAD::LEGS_BUTTON);
        else if (pair_state == FOOT_ENTRY && GetCombatTimingRatio(&combat, FOOT_THROW, 0.0f) >= 1.0f)
            Tap(GAME_JOYPAD::LEFT_BUTTON);
    }
}

// Finds the frame at which a message appears or its text changes, by comparing with the last call.
// It must therefore run at every frame, even off the hub, to keep the shown flag and the sound
// count up to date. Two messages with the same text and no hidden frame between them count as one.
void GAME_SCRIPTED_PLAYER::NoteHubMessage(GAME_BOUT_LOG &log)
{
    GAME_APPLICATION *application = GetApplication();
    const bool it_is_on_hub =
        application != nullptr &&
        dynamic_cast<GAME_CHAMPIONSHIP_SELECTION_MENU_PANEL *>(GetCurrentPanel()) != nullptr;
    const bool it_shows_a_message = it_is_on_hub && application->GetMessagePanel().IsShown();
    const std::string text = it_shows_a_message ? GetShownText("game_message_box", "TEXT_MESSAGE") : "";
    if (it_shows_a_message && (!ItShowsAMessage || text != NotedMessage))
    {
        NotedMessage = text;
        std::string item = GetHubMessageLabel(text);
        if (item.rfind("DanMessage", 0) == 0)
        {
            // The plus sign is added even when no sound matches, so a silent Dan message shows in
            // the log as a label ending in "+".
            item += "+";
            const std::vector<std::string> &sounds = GetStartedSounds();
            // Starts at the count left by the previous frame: with 5 sounds then and 7 now, only
            // entries 5 and 6 are looked at.
            for (size_t index = NotedSoundCount; index < sounds.size(); ++index)
                if (sounds[index].rfind("d0", 0) == 0)
                    item += sounds[index];
        }
        Append(log, "hub messages", item, "|");
        // Noted here too because PlayHub turns to the locks only once no message shows; this
        // catches those already open while the message is up.
        NoteLocks(log);
    }
    ItShowsAMessage = it_shows_a_message;
    NotedSoundCount = GetStartedSounds().size();
}

void GAME_SCRIPTED_PLAYER::PlayHub(GAME_BOUT_LOG &log)
{
    GAME_APPLICATION &application = *GetApplication();
    const auto *hub = dynamic_cast<GAME_CHAMPIONSHIP_SELECTION_MENU_PANEL *>(GetCurrentPanel());
    GAME_MESSAGE_PANEL &message = application.GetMessagePanel();
    if (message.IsShown())
    {
        // A special event asks yes or no, "no" marked first: yes is marked for an event to fight.
        const INT32 event = hub->GetPendingAnnouncement();
        // Only announcements 16 to 22 can be answered yes, so another number in FoughtEvents has
        // no effect.
        const bool it_is_fought =
            event >= 16 && event < 23 &&
            std::find(FoughtEvents.begin(), FoughtEvents.end(), event) != FoughtEvents.end();
        // A yes takes two taps: the first moves the mark to answer 0, and a later frame finds it
        // there and validates. Any other message is validated as it stands, which for a special
        // event means the "no" marked at first.
        Tap(it_is_fought && message.GetSelectedAnswer() != 0 ? GAME_JOYPAD::MENU_LEFT_BUTTON
                                                             : GAME_JOYPAD::VALIDATE_BUTTON);
        return;
    }
    NoteLocks(log);
    const INT32 wanted = GetWantedCompetition();
    if (wanted < 0)
    {
        ItIsOnIdleHub = true;
        return;
    }
    const INT32 selected = hub->GetSelectedChampionship();
    // Moves one line for each tap and reads the selection again before the next: from 2 to 5 takes
    // three downs.
    if (selected != wanted)
        Tap(selected < wanted ? GAME_JOYPAD::MENU_DOWN_BUTTON : GAME_JOYPAD::MENU_UP_BUTTON);
    else if (hub->CanStart(wanted))
        Tap(GAME_JOYPAD::VALIDATE_BUTTON);
    else
        Stop(log, "competition " + std::to_string(wanted) + " locked");
}

void GAME_SCRIPTED_PLAYER::NoteLocks(GAME_BOUT_LOG &log)
{
    const auto *hub = dynamic_cast<GAME_CHAMPIONSHIP_SELECTION_MENU_PANEL *>(GetCurrentPanel());
    if (hub == nullptr)
        return;
    // An entry such as "3@2" means that competition 3 was first seen open with two golds won.
    // OpenLocks is not cleared, so each competition is logged once at most, including those
    // already open when the hub first shows.
    for (const INT32 competition : WATCHED_LOCKS)
        if (!OpenLocks[competition] && !hub->IsLocked(competition))
        {
            OpenLocks[competition] = true;
            Append(log, "locks opened", std::to_string(competition) + "@" + std::to_string(CountGolds()));
        }
}

// Spends the points one validate at a time and tells from the total whether the last one was
// taken. With 2 points: validate, and if the total is still 2 the line refused it, so move down;
// then validate on the new line. Once the total is 0, the X button leaves.
void GAME_SCRIPTED_PLAYER::PlayConfiguration()
{
    const auto *configuration = dynamic_cast<GAME_JUDOKA_CONFIGURATION_MENU_PANEL *>(GetCurrentPanel());
    const INT32 points =
        configuration->GetFreeTechniquePoints() + configuration->GetFreeCharacteristicPoints();
    if (points == 0)
    {
        PointsAtLastBuy = -1;
        Tap(GAME_JOYPAD::MENU_X_BUTTON);
        return;
    }
    // A point the selected line cannot take (its top level) goes to the next line.
    const bool it_was_refused = points == PointsAtLastBuy;
    // Going back to -1 after a refusal makes the next free frame try to buy on the new line;
    // keeping the old total would only move down again and again.
    PointsAtLastBuy = it_was_refused ? -1 : points;
    Tap(it_was_refused ? GAME_JOYPAD::MENU_DOWN_BUTTON : GAME_JOYPAD::VALIDATE_BUTTON);
}

namespace
{
constexpr const char *START_MENU = "game_start_menu";
constexpr const char *MESSAGE_BOX_INTERFACE = "game_message_box";
} // namespace

bool IsMainMenuShownOn(INT32 line)
{
    // The panel number alone isn't enough: the menu's interface must be shown as well before its
    // selected line is compared. Lines count from 0.
    return GetShownPanel() == 1 && IsInterfaceShown(START_MENU) &&
           GetSelectedLine(START_MENU, "LISTBOX_START_MENU") == line;
}

std::vector<GAME_PLAY_STEP> MakeCareerEntrySteps()
{
    // Each step waits for the line that the key before it leads to: down from 0, down from 1, then
    // validate on 2, the career.
    return {
        {"the main menu", [] { return IsMainMenuShownOn(0); }, GAME_JOYPAD::MENU_DOWN_BUTTON, 50},
        {"the main menu on the championship", [] { return IsMainMenuShownOn(1); },
         GAME_JOYPAD::MENU_DOWN_BUTTON, 50},
        {"the main menu on the career", [] { return IsMainMenuShownOn(2); }, GAME_JOYPAD::VALIDATE_BUTTON,
         50},
    };
}

void AppendNewJudokaSteps(std::vector<GAME_PLAY_STEP> &steps, INT32 model)
{
    // One step for each model up to the wanted one: for model 2, right on 0, right on 1, validate
    // on 2. Model 0 gives a single validate.
    for (INT32 shown_model = 0; shown_model <= model; ++shown_model)
        steps.push_back(
            {"the presentation on model " + std::to_string(shown_model),
             [shown_model]
             {
                 const auto *presentation =
                     dynamic_cast<GAME_JUDOKA_PRESENTATION_MENU_PANEL *>(GetCurrentPanel());
                 return presentation != nullptr && presentation->GetSelectedModel() == shown_model;
             },
             shown_model == model ? GAME_JOYPAD::VALIDATE_BUTTON : GAME_JOYPAD::MENU_RIGHT_BUTTON, 50});
    // Both name steps wait for the same panel, so their order alone separates the validate that
    // types from the X that leaves.
    steps.push_back(
        {"the name entry", [] { return GetShownPanel() == 10; }, GAME_JOYPAD::VALIDATE_BUTTON, 50});
    steps.push_back({"the name typed", [] { return GetShownPanel() == 10; }, GAME_JOYPAD::MENU_X_BUTTON, 10});
}

// The line must be the one the main menu comes back on, or the first step's condition won't hold.
void AppendQuittingSteps(std::vector<GAME_PLAY_STEP> &steps, INT32 main_menu_line)
{
    steps.push_back({"the main menu again", [main_menu_line] { return IsMainMenuShownOn(main_menu_line); },
                     GAME_JOYPAD::BACK_BUTTON, 100});
    const std::vector<GAME_PLAY_STEP> answer = MakeQuitAnswerSteps();
    steps.insert(steps.end(), answer.begin(), answer.end());
}

void AppendLeavingTheCareerSteps(std::vector<GAME_PLAY_STEP> &steps, bool it_is_changed)
{
    steps.push_back(
        {"the presentation again", [] { return GetShownPanel() == 6; }, GAME_JOYPAD::BACK_BUTTON, 100});
    // Has to match the judoka's real state: the question comes up only for one changed since his
    // save. As on the hub, "no" is marked first, so left comes before the validate.
    if (it_is_changed)
    {
        steps.push_back({"the question to leave the career",
                         [] { return IsInterfaceShown(MESSAGE_BOX_INTERFACE); },
                         GAME_JOYPAD::MENU_LEFT_BUTTON, 50});
        steps.push_back({"yes to leave it",
                         [] { return IsControlVisible(MESSAGE_BOX_INTERFACE, "TEXT_YES_BUTTON"); },
                         GAME_JOYPAD::VALIDATE_BUTTON, 50});
    }
    AppendQuittingSteps(steps, 2);
}
