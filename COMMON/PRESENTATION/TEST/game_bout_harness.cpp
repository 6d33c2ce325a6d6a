/*
 * Plays a bout frame by frame, without a real message loop, and gathers what happened in a
 * GAME_BOUT_LOG. The constructor sets up the data, a HUD and a menu sequence that log what they
 * are asked, a test keyboard and the application; Start puts a mode on the stage, and Run or
 * RunUntil then steps it while a script presses keys. After each frame the combat's results and
 * the new diagnostics go into the log. Start must come before a run, since the loop asks the mode
 * at once. RunInChild runs such work in a child process and brings the log back as text.
 */
#include "COMMON/PRESENTATION/TEST/game_bout_harness.h"
#include "COMMON/PRESENTATION/game_menu_sequence.h"

#include "COMMON/EXECUTION/game_judoka_pair_state_chart.h"
#include "COMMON/EXECUTION/game_level.h"
#include "COMMON/INFORMATION/game_combat_technique_table.h"
#include "COMMON/PRESENTATION/PANEL/game_hud_panel.h"
#include "HOST/WINDOW/host_window.h"
#include "KERNEL/COMMON/SPATIAL/spatial_dynamic_hierarchy_node.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>

namespace
{
// The screen's message loop gets nothing: the harness runs the frames itself.
bool PeekNothing(HOST_WINDOW_EVENT &)
{
    return false;
}
bool WaitForNothing(HOST_WINDOW_EVENT &)
{
    return false;
}
// Ignores the window it is given, so that drawing does not hinge on the window's state.
bool IsAlwaysDrawable(const HOST_WINDOW *)
{
    return true;
}

// A menu sequence that notes the panels asked of it.
class LOGGED_MENU_SEQUENCE : public GAME_MENU_SEQUENCE
{
public:
    explicit LOGGED_MENU_SEQUENCE(GAME_BOUT_LOG &log) : Log(log) {}
    void RequestPanel(INT32 panel_index) override
    {
        // Noted before the base class acts, so the request is in the log whatever comes of it.
        Log.PanelArray.push_back(panel_index);
        GAME_MENU_SEQUENCE::RequestPanel(panel_index);
    }

private:
    // Held by reference, so the log must outlive the sequence.
    GAME_BOUT_LOG &Log;
};

// The text in its narrow form.
std::string Narrow(const FOREIGN_TEXT &text)
{
    PRIMITIVE_TEXT narrow;
    text.CopyToText(narrow);
    // Returned as a copy, since the characters belong to a local text that ends with the function.
    return narrow.GetCharacters();
}

// The game's HUD, fading as the bout asks, that logs its timed messages, and the referee's words
// and the message titles each time it is given new ones.
class LOGGED_HUD : public GAME_HUD_PANEL
{
public:
    explicit LOGGED_HUD(GAME_BOUT_LOG &log) : Log(log) {}
    // Logs each call, even one that repeats the last words, unlike the two setters below, which
    // log changes only.
    void ShowTimedMessage(const FOREIGN_TEXT &text, const PRIMITIVE_TIME &time) override
    {
        GAME_HUD_PANEL::ShowTimedMessage(text, time);
        Log.MessageArray.push_back(Narrow(text));
    }
    void SetRefereeMessage(const FOREIGN_TEXT &text) override
    {
        GAME_HUD_PANEL::SetRefereeMessage(text);
        LogNewWords(text, ShownRefereeMessage, Log.RefereeMessageArray);
    }
    void SetMessage(const FOREIGN_TEXT &text) override
    {
        GAME_HUD_PANEL::SetMessage(text);
        LogNewWords(text, ShownTitle, Log.TitleArray);
    }

private:
    // Logs the text when it is words other than those shown, which it becomes.
    static void LogNewWords(const FOREIGN_TEXT &text, std::string &shown, std::vector<std::string> &log)
    {
        const std::string narrow = Narrow(text);
        // An empty text is not logged but still becomes the shown one, so words that come back
        // after a blank count as new: A, A, blank, A logs A twice.
        if (narrow != shown && !narrow.empty())
            log.push_back(narrow);
        shown = narrow;
    }

    GAME_BOUT_LOG &Log;
    // Kept apart from the title, so that equal words in one do not hide a change in the other.
    std::string ShownRefereeMessage;
    std::string ShownTitle;
};

} // namespace

GAME_BOUT_HARNESS::GAME_BOUT_HARNESS(const std::string &folder_path, UINT32 seed)
    : GAME_BOUT_HARNESS(GAME_BOUT_SETUP::FromFolder(folder_path), seed)
{
}

GAME_BOUT_HARNESS::GAME_BOUT_HARNESS(const GAME_BOUT_SETUP &setup, UINT32 seed) : Stage(setup)
{
    // Comes first because the HUD's setup below takes its layout from this data.
    Stage.OpenData(Log.ErrorArray);
    // The game's HUD on the data's layout.
    COUNTED_REF_TO_<GAME_HUD_PANEL> hud(new LOGGED_HUD(Log));
    hud->Setup();
    GAME_HUD_PANEL::ReplaceInstance(hud.Get());
    // In place before the start-up data is read and the application is made, so both already meet
    // the test keyboard.
    KeyboardScope = std::make_unique<INPUT_TEST_DEVICE_LAYER_SCOPE>(Keyboard);
    GRAPHIC_SCREEN::SetMessageSource({&PeekNothing, &WaitForNothing, &IsAlwaysDrawable});
    Stage.ReadStartUpData(seed, Log.ErrorArray);
    Stage.MakeApplication(Log.ErrorArray);
    // Has to wait for the application, since it is handed to the application's level.
    MenuSequence = new LOGGED_MENU_SEQUENCE(Log);
    GetApplication().GetLevel().SetMenuSequence(MenuSequence.Get());
    // Moves an error left pending by the steps above into the log, where it is not mistaken for
    // one of the bout.
    TakePendingError("application");
}

GAME_BOUT_HARNESS::~GAME_BOUT_HARNESS()
{
    // The application goes first, while the test keyboard is still in place.
    Stage.ReleaseApplication();
    KeyboardScope.reset();
}

void GAME_BOUT_HARNESS::Start(GAME_COMBAT_SEQUENCE &mode)
{
    Mode = &mode;
    Stage.Start(mode, Log.ErrorArray);
    // The state the bout opens in becomes an entry; without a combat there is none to note.
    if (GetCombat() != nullptr)
        Log.StateArray.push_back(GetStateName());
    // Errors of the start itself are noted now, so they are logged even if no frame is run.
    NoteErrors();
}

bool GAME_BOUT_HARNESS::Run(INT32 frame_limit, const std::function<void(INT32)> &script)
{
    // An empty stop function leaves the frame limit and the mode's end as the ways out of the
    // loop.
    return RunUntil(frame_limit, script, {});
}

// Returns whether the mode has finished, so a run ended by the stop condition or the frame limit
// normally gives false. The script gets a frame number that starts at 0 in each call, while
// FrameCount goes on across calls.
bool GAME_BOUT_HARNESS::RunUntil(INT32 frame_limit, const std::function<void(INT32)> &script,
                                 const std::function<bool()> &stop)
{
    for (INT32 frame = 0; frame < frame_limit && !Mode->IsFinished(); ++frame)
    {
        // Asked before the keys and the frame, so a condition already met on entry runs no frame.
        if (stop && stop())
            break;
        // Done before the script, so a key tapped in frame 5 is down while frame 5 runs and is
        // released just before frame 6. A tap made in the last frame stays down until the next
        // run.
        EndTaps();
        if (script)
            script(frame);
        RunFrame();
    }
    // A later run overwrites these facts, so they tell where the latest one stopped.
    Log.FactTable["frames"] = std::to_string(FrameCount);
    Log.FactTable["finished"] = Mode->IsFinished() ? "yes" : "no";
    Log.FactTable["last state"] = GetStateName();
    return Mode->IsFinished();
}

void GAME_BOUT_HARNESS::TapKey(UINT8 key_code)
{
    SetKey(key_code, true);
    TappedKeys.push_back(key_code);
}

void GAME_BOUT_HARNESS::EndTaps()
{
    // A key tapped in two successive frames has its release and its new press both pushed before
    // the second frame runs.
    for (const UINT8 key_code : TappedKeys)
        SetKey(key_code, false);
    TappedKeys.clear();
}

void GAME_BOUT_HARNESS::RunFrame()
{
    ++FrameCount;
    Stage.Step(Log.ErrorArray);
    // Read after the step, so the facts belong to the frame just run.
    NoteResults();
    NoteErrors();
}

void GAME_BOUT_HARNESS::TakePendingError(const char *stage)
{
    if (!IsErrorPending())
        return;
    Log.ErrorArray.push_back(std::string(stage) + ": " + GetPendingError()->GetMessage());
    // Cleared so that it is not taken again for an error of a later stage.
    ClearPendingError();
}

// NotedDiagnosticCount lasts between calls and marks the first entry not yet looked at, so a
// diagnostic is handled once. This relies on the list only growing.
void GAME_BOUT_HARNESS::NoteErrors()
{
    const std::vector<TEST_DIAGNOSTIC> &diagnostics = Diagnostics.GetDiagnostics();
    for (; NotedDiagnosticCount < diagnostics.size(); ++NotedDiagnosticCount)
    {
        // Three kinds are kept: errors, written as path:line: text; log lines that start with
        // "Error : ", whose 8 characters are cut off; and log lines that start with "No free ",
        // kept whole. The rest is passed over.
        const TEST_DIAGNOSTIC &diagnostic = diagnostics[NotedDiagnosticCount];
        // Scripts log their failures as "Error : <chunk>:<line>: <message>".
        if (diagnostic.Kind == DIAGNOSTIC_KIND::Error)
            Log.ErrorArray.push_back(diagnostic.SourcePath + ":" + std::to_string(diagnostic.Line) + ": " +
                                     diagnostic.Text);
        else if (diagnostic.Kind == DIAGNOSTIC_KIND::Log && diagnostic.Text.compare(0, 8, "Error : ") == 0)
            Log.ErrorArray.push_back(diagnostic.Text.substr(8));
        // A screen that asks an exhausted pool of the turn-based panel for one more element.
        else if (diagnostic.Kind == DIAGNOSTIC_KIND::Log && diagnostic.Text.compare(0, 8, "No free ") == 0)
            Log.ErrorArray.push_back(diagnostic.Text);
    }
}

// Overwrites the same facts after each frame, so the table ends with the latest values. When there
// is no combat it returns early, and the values of the last frame that had one stay.
void GAME_BOUT_HARNESS::NoteResults()
{
    GAME_COMBAT *combat = GetCombat();
    if (combat == nullptr)
        return;
    GAME_JUDOKA_SCORE &score = combat->GetScore();
    Log.FactTable["winner"] = std::to_string(score.GetWinner());
    for (INT32 player = 0; player < 2; ++player)
    {
        Log.FactTable["ippon " + std::to_string(player)] = std::to_string(score.GetIpponCount(player));
        Log.FactTable["waza-ari " + std::to_string(player)] = std::to_string(score.GetWazaAriCount(player));
        Log.FactTable["yuko " + std::to_string(player)] = std::to_string(score.GetYukoCount(player));
        Log.FactTable["koka " + std::to_string(player)] = std::to_string(score.GetKokaCount(player));
    }
    // The identifiers in their stored order with a blank between them; empty when nothing has
    // scored.
    std::string scored;
    for (INT32 index = 0; index < combat->ScoredTechniques.GetItemCount(); ++index)
        scored += std::string(scored.empty() ? "" : " ") +
                  GAME_COMBAT_TECHNIQUE_TABLE::GetTechniqueIdentifier(combat->ScoredTechniques[index]);
    Log.FactTable["scored"] = scored;
    const GAME_JUDOKA_PAIR *pair = Mode->GetJudokaPair();
    Log.FactTable["pair model"] = pair != nullptr && pair->GetRootNode() != nullptr ? "yes" : "no";
    // Only the heads found are listed, player one's first, so a complete pair reads player_1_head
    // player_2_head.
    std::string heads;
    for (const char *head : {"player_1_head", "player_2_head"})
        if (pair != nullptr && pair->FindModelNode(head) != nullptr)
            heads += std::string(heads.empty() ? "" : " ") + head;
    Log.FactTable["heads"] = heads;
}

void GAME_BOUT_HARNESS::SetKey(UINT8 key_code, bool it_is_down)
{
    Keyboard.PushKey(key_code, it_is_down);
}

// May be null, which the functions below turn into an empty name, 0, -1 or false.
GAME_COMBAT *GAME_BOUT_HARNESS::GetCombat() const
{
    return GetApplication().GetLevel().GetCurrentCombat();
}

// Gives the state of the pair's chart, not that of the combat, which GetCombatStateName gives.
// Empty when the combat, the chart or the current state is missing.
std::string GetCombatPairStateName(const GAME_COMBAT *combat)
{
    const GAME_JUDOKA_PAIR_STATE_CHART *chart = combat != nullptr ? combat->GetPairStateChart() : nullptr;
    const GAME_JUDOKA_PAIR_STATE *state = chart != nullptr ? chart->GetCurrentState() : nullptr;
    return state != nullptr ? state->GetName().GetNameCharacters() : "";
}

// A missing combat also gives 0, which cannot be told from the start of a motion.
REAL32 GetCombatMotionTime(GAME_COMBAT *combat)
{
    return combat != nullptr
               ? combat->GetParameterTable().GetProperty(GAME_COMBAT_PARAMETER_MotionTime).GetReal()
               : 0.0f;
}

// The place is written on success alone; on false the caller's vector is unchanged.
bool GetCombatPairNodePlace(const GAME_COMBAT *combat, const char *node_name, MATH_VECTOR_3 &place)
{
    const GAME_JUDOKA_PAIR *pair = combat != nullptr ? combat->GetJudokaPair() : nullptr;
    const SPATIAL_DYNAMIC_HIERARCHY_NODE *node = pair != nullptr ? pair->FindModelNode(node_name) : nullptr;
    if (node == nullptr)
        return false;
    place = node->GetWorldPosition();
    return true;
}

REAL32 GetCombatMotionDuration(GAME_COMBAT *combat)
{
    return combat != nullptr
               ? combat->GetParameterTable().GetProperty(GAME_COMBAT_PARAMETER_MotionDuration).GetReal()
               : 0.0f;
}

// Tells how a press made after the given delay would be timed: at a motion time of 0.3 and a delay
// of 0.04 the transition is asked about 0.34. A result of -1 means that the current state has no
// transition to the target, or that there is no current state.
REAL32 GetCombatTimingRatio(GAME_COMBAT *combat, const char *target_name, REAL32 delay)
{
    const GAME_JUDOKA_PAIR_STATE_CHART *chart = combat != nullptr ? combat->GetPairStateChart() : nullptr;
    const GAME_JUDOKA_PAIR_STATE *state = chart != nullptr ? chart->GetCurrentState() : nullptr;
    const GAME_JUDOKA_PAIR_STATE_TRANSITION *transition =
        state != nullptr ? state->FindTransitionToStateNamed(PRIMITIVE_NAME(target_name)) : nullptr;
    return transition != nullptr ? transition->GetTimingRatio(GetCombatMotionTime(combat) + delay,
                                                              GetCombatMotionDuration(combat))
                                 : -1.0f;
}

std::string GetCombatStateName(const GAME_COMBAT *combat)
{
    if (combat == nullptr)
        return std::string();
    std::string name = combat->GetStateName(combat->GetCurrentState());
    const std::string prefix = "GAME_COMBAT::";
    // Cut at the very start only; a name without the prefix is left whole.
    if (name.compare(0, prefix.size(), prefix) == 0)
        name.erase(0, prefix.size());
    return name;
}

std::string GAME_BOUT_HARNESS::GetPairStateName() const
{
    return GetCombatPairStateName(GetCombat());
}

REAL32 GAME_BOUT_HARNESS::GetTimingRatio(const char *target_name, REAL32 delay) const
{
    return GetCombatTimingRatio(GetCombat(), target_name, delay);
}

REAL32 GAME_BOUT_HARNESS::GetMotionTime() const
{
    return GetCombatMotionTime(GetCombat());
}

REAL32 GAME_BOUT_HARNESS::GetMotionDuration() const
{
    return GetCombatMotionDuration(GetCombat());
}

bool GAME_BOUT_HARNESS::GetPairNodePlace(const char *node_name, MATH_VECTOR_3 &place) const
{
    return GetCombatPairNodePlace(GetCombat(), node_name, place);
}

std::string GAME_BOUT_HARNESS::GetStateName() const
{
    return GetCombatStateName(GetCombat());
}

// Runs the body in a child process, so that the global state it changes, such as the HUD instance
// and the screen's message source, does not reach the caller or the next test. The body's log
// cannot be shared in memory, so it travels through a text file.
GAME_BOUT_LOG GAME_BOUT_HARNESS::RunInChild(const HOST_TEST_FOLDER &folder,
                                            const std::function<void(GAME_BOUT_LOG &)> &body)
{
    // The log file is named after the process that started the test (a random token the child
    // inherits), the test and the call's rank in it, which the child reaches in the same order.
    const char *const token_name = "DIZA_BOUT_LOG_TOKEN";
    // Set by the parent alone: the child inherits the variable, finds it set and so builds the
    // same path.
    if (std::getenv(token_name) == nullptr)
        setenv(token_name, std::to_string(std::random_device()()).c_str(), 1);
    static std::string last_test_name;
    static INT32 call_rank = 0;
    const testing::TestInfo *test = testing::UnitTest::GetInstance()->current_test_info();
    std::string test_name = std::string(test->test_suite_name()) + "_" + test->name();
    // A parametrized test's names hold slashes.
    std::replace(test_name.begin(), test_name.end(), '/', '_');
    // The second call in a row within one test gets rank 1; another test's name starts again at 0.
    call_rank = test_name == last_test_name ? call_rank + 1 : 0;
    last_test_name = test_name;
    const std::string path = "bout_log_" + std::string(std::getenv(token_name)) + "_" + test_name + "_" +
                             std::to_string(call_rank) + ".txt";

    const std::string former_style = testing::FLAGS_gtest_death_test_style;
    // In this style the child starts the test program anew and runs the test up to the statement
    // below, instead of going on from a fork. That is why the name and the rank must come out the
    // same there.
    testing::FLAGS_gtest_death_test_style = "threadsafe";
    // In the child, the log file is complete once its temporary stream ends with the statement.
    // _Exit runs no destructors, so the folder is removed by hand and the stdio buffers are
    // flushed before it. The error code keeps a failed removal from throwing, and exit code 0
    // tells the parent that the body came to its end.
    EXPECT_EXIT(
        {
            GAME_BOUT_LOG log;
            body(log);
            std::ofstream(path) << log.ToText();
            std::error_code error;
            std::filesystem::remove_all(folder.GetPosixPath(), error);
            std::fflush(nullptr);
            std::_Exit(0);
        },
        testing::ExitedWithCode(0), "");
    testing::FLAGS_gtest_death_test_style = former_style;

    GAME_BOUT_LOG log;
    // If the child ended before writing, the file does not open and both the text and the log stay
    // empty; the exit check above has then already reported the failure.
    std::ifstream file(path);
    // The extra parentheses keep this from being read as a function declaration.
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    file.close();
    std::remove(path.c_str());
    log.FromText(text);
    return log;
}

// Writes one entry to a line: its kind, a blank and the value. Order is kept within an array but
// not between arrays. An entry must hold no line break, since FromText reads line by line.
std::string GAME_BOUT_LOG::ToText() const
{
    std::ostringstream text;
    for (const std::string &state : StateArray)
        text << "state " << state << '\n';
    for (const std::string &sound : SoundArray)
        text << "sound " << sound << '\n';
    for (const std::string &sound : PairSoundArray)
        text << "pair_sound " << sound << '\n';
    for (const INT32 panel : PanelArray)
        text << "panel " << panel << '\n';
    for (const std::string &message : MessageArray)
        text << "message " << message << '\n';
    for (const std::string &message : RefereeMessageArray)
        text << "referee " << message << '\n';
    for (const std::string &title : TitleArray)
        text << "title " << title << '\n';
    for (const std::string &error : ErrorArray)
        text << "error " << error << '\n';
    for (const auto &[name, value] : FactTable)
        text << "fact " << name << '=' << value << '\n';
    return text.str();
}

void GAME_BOUT_LOG::FromText(const std::string &text)
{
    *this = GAME_BOUT_LOG();
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line))
    {
        // The first blank alone splits the line, so a value keeps its own blanks. An empty value
        // still has the blank before it and is stored; a line without one is skipped.
        const size_t blank = line.find(' ');
        if (blank == std::string::npos)
            continue;
        const std::string kind = line.substr(0, blank);
        const std::string value = line.substr(blank + 1);
        // Fact names hold blanks, so name and value part at the first equals sign: "fact waza-ari
        // 0=1" gives the name "waza-ari 0" and the value 1. Further equals signs stay in the
        // value.
        const size_t equal = value.find('=');
        if (kind == "state")
            StateArray.push_back(value);
        else if (kind == "sound")
            SoundArray.push_back(value);
        else if (kind == "pair_sound")
            PairSoundArray.push_back(value);
        else if (kind == "panel")
            PanelArray.push_back(std::atoi(value.c_str()));
        else if (kind == "message")
            MessageArray.push_back(value);
        else if (kind == "referee")
            RefereeMessageArray.push_back(value);
        else if (kind == "title")
            TitleArray.push_back(value);
        else if (kind == "error")
            ErrorArray.push_back(value);
        else if (kind == "fact" && equal != std::string::npos)
            FactTable[value.substr(0, equal)] = value.substr(equal + 1);
    }
}
