#pragma once

#include "COMMON/PRESENTATION/TEST/presentation_game_play.h"
#include "COMMON/PRESENTATION/TEST/presentation_picture_reading.h"

#include <string>
#include <utility>
#include <vector>

class GAME_COMBAT;

// A scripted player of championships and of the career, for the plays of presentation_game_play:
// called at every frame (a play's watch), it reads the screen and the bout and presses at most one
// key of the PlayerAlone set, held two frames and let go for one. In a bout it skips the camera's
// flight, the HUD's messages and the referee's calls, bows in each salute and enters the foot
// attempt from the hold (the leg), finishing de ashi barai (Left) at the end of its window, until
// the bout ends; it closes each
// bout's experience as soon as the game lets it and validates the championship's result on the
// podium. On the career's hub it answers each message (yes to a special event it is told to
// fight, no to the others) and starts the competition it is after, the first of its route without
// its gold; on the judoka configuration it spends the free points and leaves; on the career's end
// it reads the picture back from the frame and validates. What it saw goes into the play's log
// (below).
class GAME_SCRIPTED_PLAYER
{
public:
    // The regular competitions in their order, 0 to 15.
    static std::vector<INT32> GetWholeRoute();

    // The career's part: the hub, the judoka configuration and the career's end, once the hub has
    // shown, through the competitions of the route and the special events it is told to fight;
    // without it the player plays only the running championship.
    explicit GAME_SCRIPTED_PLAYER(bool it_plays_the_career, std::vector<INT32> route = GetWholeRoute(),
                                  std::vector<INT32> fought_events = {})
        : ItPlaysTheCareer(it_plays_the_career), Route(std::move(route)),
          FoughtEvents(std::move(fought_events))
    {
    }

    // Plays one frame, noting in the log:
    // - "bouts": each bout played, "<competition>/<stage>:<won or lost>", blank-separated (the
    //   competition -1 in a plain championship);
    // - "podiums": each podium, "<competition>:<place>:<medal picture>:<result text>",
    //   "|"-separated;
    // - "hub messages": each message of the hub, "|"-separated, its label (DanMessage1,
    //   UnlockedTempleDojo...) or its text, a Dan message followed by "+" and the voices started
    //   with it;
    // - "locks opened": each of the hub's competitions 3, 6, 7 and 11 to 15 when the hub first
    //   shows it open, "<competition>@<competitions won so far>", blank-separated;
    // - "career end picture": the picture the career's end names on its background;
    // - "career end read back": how its frame compares with the pictures of the career's end,
    //   "<nearest picture>:<mean difference to it>:<mean difference to the next nearest>", once
    //   the frame shows one of them, or after 100 frames;
    // - "bout scores": the last score of each bout, "<competition>/<stage>:<ippon or other>:<the
    //   qualities' difference>+<the loser's fatigue's part>/<the ippon's threshold>:<the scorer's
    //   timing>", blank-separated;
    // - "arenas": the arena of each competition started, "<competition>:<dojo>", blank-separated;
    // - "stuck": what the player could not get past, when it happens.
    void PlayFrame(GAME_BOUT_LOG &log);

    // Tells whether the hub shows no message and the player wants no further competition.
    bool IsOnIdleHub() const { return ItIsOnIdleHub; }
    // Tells whether the career's end has been validated.
    bool HasValidatedTheEnd() const { return ItHasValidatedTheEnd; }
    // Tells whether the player lost a bout or found the competition it was after locked: it then
    // plays no further, and the log's "stuck" says why.
    bool IsStuck() const { return ItIsStuck; }

private:
    void Tap(INT32 button);
    void NoteBout(GAME_BOUT_LOG &log);
    void PlayChampionship(GAME_BOUT_LOG &log);
    void PlayBout(GAME_COMBAT &combat);
    void NoteHubMessage(GAME_BOUT_LOG &log);
    void PlayHub(GAME_BOUT_LOG &log);
    void PlayConfiguration();
    void PlayCareerEnd(GAME_BOUT_LOG &log);
    INT32 GetWantedCompetition() const;
    void NoteLocks(GAME_BOUT_LOG &log);
    void Stop(GAME_BOUT_LOG &log, const std::string &reason);
    static void Append(GAME_BOUT_LOG &log, const std::string &fact, const std::string &item,
                       const char *separator = " ");

    bool ItPlaysTheCareer;
    std::vector<INT32> Route;
    std::vector<INT32> FoughtEvents;
    bool ItHasReachedTheHub = false;
    bool ItHasValidatedTheEnd = false;
    bool ItIsOnIdleHub = false;
    bool ItIsStuck = false;
    // The key down, its frames, and the free frame after it.
    UINT8 HeldKey = 0;
    INT32 HeldFrames = 0;
    bool ItRestsAFrame = false;
    // The salute the bout being played bowed in, and whether its end was noted.
    std::string BowedState;
    bool ItHasNotedTheBout = false;
    // The podium noted, and the running championship whose arena was noted (none between them).
    bool ItHasNotedThePodium = false;
    const void *NotedSequence = nullptr;
    // The message of the hub noted last, and the sounds started before it.
    bool ItShowsAMessage = false;
    std::string NotedMessage;
    size_t NotedSoundCount = 0;
    // The locks noted open.
    bool OpenLocks[16] = {};
    // The free points of the configuration when the player last bought.
    INT32 PointsAtLastBuy = -1;
    // The frames the career's end has shown, and the pictures of the career's end.
    INT32 CareerEndFrames = 0;
    std::vector<GAME_PLAY_PICTURE> EndPictures;
};

// The steps of the plays through the menus that lead to the championship and to the career.
// Tells whether the main menu is up with the line selected.
bool IsMainMenuShownOn(INT32 line);
// From the main menu to the career's presentation.
std::vector<GAME_PLAY_STEP> MakeCareerEntrySteps();
// From the presentation of a fresh judoka: the model chosen (0 by default) and named "A", up to
// the hub.
void AppendNewJudokaSteps(std::vector<GAME_PLAY_STEP> &steps, INT32 model = 0);
// From the main menu on the line to quitting: the quit question answered yes.
void AppendQuittingSteps(std::vector<GAME_PLAY_STEP> &steps, INT32 main_menu_line);
// From the hub to quitting: back to the presentation, the career left (a judoka changed since
// his save asks first), the game quit.
void AppendLeavingTheCareerSteps(std::vector<GAME_PLAY_STEP> &steps, bool it_is_changed);
