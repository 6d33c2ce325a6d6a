/*
 * Drives the match HUD: it loads a named layout, adds run-time controls (cue bars, grade texts,
 * lens flares, a fade panel) and animates them. GetInstance makes the shared HUD and runs Setup,
 * which finds and creates the controls; without a layout the HUD keeps its state only, and the
 * setters skip absent controls. Callers push scores, messages and switches in, while Update pulls
 * the time, stamina and press timings from the linked bout and pair. Three switches and the
 * running duel decide in IsCueAreaShown whether the cues show, and RefreshCueArea applies the
 * answer.
 */
#include "COMMON/PRESENTATION/PANEL/game_hud_panel.h"

#include "COMMON/EXECUTION/game_combat.h"
#include "COMMON/EXECUTION/game_judoka_index.h"
#include "COMMON/EXECUTION/game_judoka_pair.h"
#include "COMMON/EXECUTION/game_judoka_pair_state.h"
#include "COMMON/EXECUTION/game_judoka_pair_state_chart.h"
#include "COMMON/EXECUTION/game_judoka_pair_state_transition.h"
#include "COMMON/EXECUTION/game_level.h"
#include "COMMON/EXECUTION/game_rolling_mini_game.h"
#include "COMMON/EXECUTION/game_tutorial_combat.h"
#include "COMMON/INFORMATION/game_button_code.h"
#include "COMMON/INFORMATION/game_combat_technique_table.h"
#include "COMMON/INFORMATION/game_configuration.h"
#include "COMMON/INFORMATION/game_information_configuration.h"
#include "COMMON/INFORMATION/game_tactical_advisor_system.h"
#include "KERNEL/COMMON/FOREIGN/foreign_system.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/module_table.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"
#include "MEDIA/COMMON/AUDIO/audio_system_fmod.h"
#include "MEDIA/COMMON/DISPLAY/display_panel.h"
#include "MEDIA/COMMON/DISPLAY/display_progress_bar.h"
#include "MEDIA/COMMON/DISPLAY/display_text_box.h"
#include "MEDIA/COMMON/DISPLAY/display_user_interface.h"
#include "MEDIA/COMMON/GRAPHIC/INTERFACE/graphic_font_pool.h"
#include "MEDIA/COMMON/GRAPHIC/INTERFACE/graphic_interface_text.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_system.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_texture_pool.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <utility>

namespace
{
// Holds one counted reference, taken in GetInstance or ReplaceInstance and given back in
// RemoveInstance.
GAME_HUD_PANEL *Instance = nullptr;

// The controls of the layout the HUD uses by name.
const char *const NAMED_CONTROL_TABLE[] = {"TEXT_TIME_DYN",
                                           "PROGRESSBAR_ONE",
                                           "PROGRESSBAR_TWO",
                                           "TEXT_ROUND_P1",
                                           "TEXT_ROUND_P2",
                                           "TEXT_SUBTITLE",
                                           "TEXT_PLAYER_ONE_DYN",
                                           "TEXT_PLAYER_TWO_DYN",
                                           "TEXT_SCORE_P1_IPPON",
                                           "TEXT_SCORE_P1_WAZA_ARI",
                                           "TEXT_SCORE_P1_YUKO",
                                           "TEXT_SCORE_P1_KOKA",
                                           "TEXT_SCORE_P2_IPPON",
                                           "TEXT_SCORE_P2_WAZA_ARI",
                                           "TEXT_SCORE_P2_YUKO",
                                           "TEXT_SCORE_P2_KOKA",
                                           "TEXT_PENALTY_P1_SHIDO",
                                           "TEXT_PENALTY_P1_CHUI",
                                           "TEXT_PENALTY_P1_KEIKOKU",
                                           "TEXT_PENALTY_P1_HONSOKUMAKE",
                                           "TEXT_PENALTY_P2_SHIDO",
                                           "TEXT_PENALTY_P2_CHUI",
                                           "TEXT_PENALTY_P2_KEIKOKU",
                                           "TEXT_PENALTY_P2_HONSOKUMAKE",
                                           "TEXT_MESSAGE",
                                           "TEXT_REFEREE_MESSAGE",
                                           "TEXT_MINI_GAME_ACTION_PERFORMED_PLAYER_ONE",
                                           "TEXT_MINI_GAME_ACTION_PERFORMED_PLAYER_TWO",
                                           "TEXT_DEMO",
                                           "TEXT_LESSON_REPLAY",
                                           "TEXT_LESSON_QUIT",
                                           "TEXT_LESSON_PREVIOUS",
                                           "TEXT_LESSON_NEXT",
                                           "PANEL_LESSON_BACKGROUND",
                                           "TEXT_LESSON_DESCRIPTION",
                                           "TEXT_TRAINING_SEQUENCE",
                                           "PANEL_MESSAGE_BACKGROUND",
                                           "PANEL_REFEREE_MESSAGE_BACKGROUND",
                                           "PANEL_SCORE_BACKGROUND_LEFT",
                                           "PANEL_SCORE_BACKGROUND_RIGHT",
                                           "PANEL_SCORE_BACKGROUND",
                                           "PANEL_SCORE_P1",
                                           "PANEL_SCORE_P2",
                                           "PANEL_PR_BACKGROUND_LEFT",
                                           "PANEL_PR_BACKGROUND_RIGHT",
                                           "PANEL_PLAYER_ONE_SCORE_DELIMITER_0",
                                           "PANEL_PLAYER_ONE_SCORE_DELIMITER_1",
                                           "PANEL_PLAYER_ONE_SCORE_DELIMITER_2",
                                           "PANEL_PLAYER_TWO_SCORE_DELIMITER_0",
                                           "PANEL_PLAYER_TWO_SCORE_DELIMITER_1",
                                           "PANEL_PLAYER_TWO_SCORE_DELIMITER_2",
                                           "PANEL_AB_TARGET_P1_00",
                                           "PANEL_AB_TARGET_P1_01",
                                           "PANEL_AB_TARGET_P1_02",
                                           "PANEL_AB_TARGET_P2_00",
                                           "PANEL_AB_TARGET_P2_01",
                                           "PANEL_AB_TARGET_P2_02"};

// The score texts of each player, Ippon to Koka, and the penalty texts, Shido to Honsokumake.
const char *const SCORE_TEXT_TABLE[2][4] = {
    {"TEXT_SCORE_P1_IPPON", "TEXT_SCORE_P1_WAZA_ARI", "TEXT_SCORE_P1_YUKO", "TEXT_SCORE_P1_KOKA"},
    {"TEXT_SCORE_P2_IPPON", "TEXT_SCORE_P2_WAZA_ARI", "TEXT_SCORE_P2_YUKO", "TEXT_SCORE_P2_KOKA"}};
// The column is the penalty level less one: ShowScore turns level 2 into column 1, the Chui text.
const char *const PENALTY_TEXT_TABLE[2][4] = {{"TEXT_PENALTY_P1_SHIDO", "TEXT_PENALTY_P1_CHUI",
                                               "TEXT_PENALTY_P1_KEIKOKU", "TEXT_PENALTY_P1_HONSOKUMAKE"},
                                              {"TEXT_PENALTY_P2_SHIDO", "TEXT_PENALTY_P2_CHUI",
                                               "TEXT_PENALTY_P2_KEIKOKU", "TEXT_PENALTY_P2_HONSOKUMAKE"}};
// Indexed by player. ShowDuelGrade writes the duel's grades here, and HideActionTexts takes both
// off.
const char *const ACTION_TEXT_TABLE[2] = {"TEXT_MINI_GAME_ACTION_PERFORMED_PLAYER_ONE",
                                          "TEXT_MINI_GAME_ACTION_PERFORMED_PLAYER_TWO"};
const char *const NAME_TEXT_TABLE[2] = {"TEXT_PLAYER_ONE_DYN", "TEXT_PLAYER_TWO_DYN"};
// The duel's score bars.
const char *const DUEL_BAR_TABLE[2] = {"PROGRESSBAR_SCORE_BAR_PLAYER_ONE",
                                       "PROGRESSBAR_SCORE_BAR_PLAYER_TWO"};
// The duel's grade texts stand on this line (pixels).
constexpr REAL32 DUEL_GRADE_TOP = 275.0f;
constexpr REAL32 DUEL_GRADE_BOTTOM = 325.0f;
// The lesson texts, by GAME_HUD_VIEW::LESSON_TEXT.
const char *const LESSON_TEXT_TABLE[] = {"TEXT_LESSON_DESCRIPTION", "TEXT_SUBTITLE",
                                         "TEXT_LESSON_SEQUENCE_ONE", "TEXT_TRAINING_SEQUENCE"};
// The players' score panels.
const char *const SCORE_PANEL_TABLE[2] = {"PANEL_SCORE_P1", "PANEL_SCORE_P2"};
// The name a lesson file gives the whole score area.
const char *const SCORE_AREA_NAME = "ALL";
// Switched in two ways: SetLessonControlsVisible changes visibility alone, while
// SetLessonCommandsShown also sets the highlight and records the state that IsControlShown
// reports.
const char *const LESSON_CONTROL_TABLE[] = {"TEXT_LESSON_REPLAY", "TEXT_LESSON_QUIT", "TEXT_LESSON_PREVIOUS",
                                            "TEXT_LESSON_NEXT", "PANEL_LESSON_BACKGROUND"};
// The clock's frame, around "TEXT_TIME_DYN".
const char *const CLOCK_FRAME_NAME = "PANEL_SCORE_BACKGROUND";
// The score area: 31 controls with the six advisory-bar targets last; 25 without them.
const char *const SCORE_AREA_TABLE[] = {"PANEL_SCORE_BACKGROUND_LEFT",
                                        "PANEL_SCORE_BACKGROUND_RIGHT",
                                        "PANEL_SCORE_BACKGROUND",
                                        "PANEL_SCORE_P1",
                                        "PANEL_SCORE_P2",
                                        "PANEL_PR_BACKGROUND_LEFT",
                                        "PANEL_PR_BACKGROUND_RIGHT",
                                        "PANEL_PLAYER_ONE_SCORE_DELIMITER_0",
                                        "PANEL_PLAYER_ONE_SCORE_DELIMITER_1",
                                        "PANEL_PLAYER_ONE_SCORE_DELIMITER_2",
                                        "PANEL_PLAYER_TWO_SCORE_DELIMITER_0",
                                        "PANEL_PLAYER_TWO_SCORE_DELIMITER_1",
                                        "PANEL_PLAYER_TWO_SCORE_DELIMITER_2",
                                        "PROGRESSBAR_ONE",
                                        "PROGRESSBAR_TWO",
                                        "TEXT_PLAYER_ONE_DYN",
                                        "TEXT_PLAYER_TWO_DYN",
                                        "TEXT_SCORE_P1_IPPON",
                                        "TEXT_SCORE_P1_WAZA_ARI",
                                        "TEXT_SCORE_P1_YUKO",
                                        "TEXT_SCORE_P1_KOKA",
                                        "TEXT_SCORE_P2_IPPON",
                                        "TEXT_SCORE_P2_WAZA_ARI",
                                        "TEXT_SCORE_P2_YUKO",
                                        "TEXT_SCORE_P2_KOKA",
                                        "PANEL_AB_TARGET_P1_00",
                                        "PANEL_AB_TARGET_P1_01",
                                        "PANEL_AB_TARGET_P1_02",
                                        "PANEL_AB_TARGET_P2_00",
                                        "PANEL_AB_TARGET_P2_01",
                                        "PANEL_AB_TARGET_P2_02"};
constexpr INT32 SCORE_AREA_COUNT = INT32(sizeof(SCORE_AREA_TABLE) / sizeof(SCORE_AREA_TABLE[0]));
// SetScoreAreaAndTimeVisible drops this many entries from the end of SCORE_AREA_TABLE, so a new
// score control belongs before the targets, and another target must raise this number too.
constexpr INT32 ADVISORY_TARGET_COUNT = 6;
// The timing grades' labels and sounds, awful to perfect, their text sizes and the limit above
// which they show orange.
const char *const GRADE_LABEL_TABLE[6] = {"timing_awful", "timing_bad",    "timing_good",
                                          "timing_great", "timing_superb", "timing_perfect"};
// The size a grade's text reaches when its display time ends, having started at GRADE_START_SIZE.
// A miss uses the first entry.
const REAL32 GRADE_SIZE_TABLE[6] = {30.0f, 30.0f, 40.0f, 45.0f, 55.0f, 70.0f};
// These three are indices into the two tables above: 4 and 5 show orange, 5 also marks the
// player's perfect press, and 0 and 1 are reported to the advisor as poor timing.
constexpr INT32 SUPERB_GRADE = 4;
constexpr INT32 PERFECT_GRADE = 5;
constexpr INT32 BAD_GRADE = 1;
constexpr REAL32 GRADE_START_SIZE = 10.0f;
// Turns an animated size into the text's scale: the start size of 10 gives 0.5, and the perfect
// grade's 70 gives 3.5.
constexpr REAL32 GRADE_SCALE_PER_SIZE = 0.05f;
const RASTER_RGBA_REAL_PIXEL WHITE(1.0f, 1.0f, 1.0f, 1.0f);
const RASTER_RGBA_REAL_PIXEL ORANGE(1.0f, 0.5f, 0.0f, 1.0f);
const RASTER_RGBA_REAL_PIXEL DIMMED_WHITE(1.0f, 1.0f, 1.0f, 0.2f);
// Lens flares: brightness rises to 1 over the first third of a second and falls after.
constexpr REAL32 FLARE_RISE_END = 0.33f;
// One over FLARE_RISE_END, so the rise meets 1 just where the fall begins; change the two
// together.
constexpr REAL32 FLARE_RISE_RATE = 3.030303f;
// One over 0.66: from 1 at 0.33 seconds the brightness is back at 0 at 0.99, just before
// UpdateLensFlares ends the flare at one second.
constexpr REAL32 FLARE_FALL_RATE = 1.5151515f;
constexpr REAL32 FLARE_HALF_SIZE = 50.0f;
// Added to the part that follows the brightness: a flare is 4 pixels in half size when dark and 54
// at its brightest.
constexpr REAL32 FLARE_MIN_HALF_SIZE = 4.0f;
// FlashBar starts the second flare's timer at minus this, and it stays dark until the timer passes
// zero.
constexpr REAL32 SECOND_FLARE_DELAY = 0.16f;
// Highlights fade 1.5 a second while growing from a 16 x 20 half size.
constexpr REAL32 HIGHLIGHT_FALL_RATE = 1.5f;

FOREIGN_TEXT MakeText(const char *characters)
{
    FOREIGN_TEXT text;
    text.SetFromText(PRIMITIVE_TEXT(characters));
    return text;
}

// Gives the empty text when there is no foreign system, so callers need no test of their own.
FOREIGN_TEXT Translate(const char *label)
{
    const FOREIGN_SYSTEM *system = FOREIGN_SYSTEM::GetInstance();
    return system != nullptr ? system->GetTranslation(PRIMITIVE_NAME(label)) : FOREIGN_TEXT::GetEmptyText();
}

// The label of a cue row's name with its keys.
const char *const CUE_ROW_KEYS_LABEL = "CueRowKeys";

// Tells whether the bout's pair is in a state player two leads (his move, entry or throw): every
// row of player one then offers an answer to it.
bool IsPlayerTwoLeading(const GAME_COMBAT *combat)
{
    // Each link of the chain may be absent: no bout, no chart or no current state all answer
    // false.
    const GAME_JUDOKA_PAIR_STATE_CHART *chart = combat != nullptr ? combat->GetPairStateChart() : nullptr;
    const GAME_JUDOKA_PAIR_STATE *state = chart != nullptr ? chart->GetCurrentState() : nullptr;
    return state != nullptr && state->GetLeadingJudokaIndex() == GAME_JUDOKA_INDEX_PlayerTwo;
}

// The keys of the player's first press on the cue when it offers an answer to player two's
// attempt (a counter, the dodge, a hold taken in his entry); empty otherwise.
FOREIGN_TEXT GetAnswerKeyText(const GAME_ROLLING_VISUAL_CUE &cue, bool it_is_dodge, bool it_answers)
{
    bool it_is_answer = it_is_dodge || it_answers;
    INT32 code = 0;
    for (INT32 index = 0; index < cue.GetElementCount(); ++index)
    {
        const GAME_JUDOKA_PAIR_STATE_TRANSITION *transition = cue.GetElementTransition(index);
        // An element without a transition offers no press; it neither marks the cue as an answer
        // nor gives a key.
        if (transition == nullptr)
            continue;
        it_is_answer = it_is_answer || transition->ItIsDodge() ||
                       transition->HasBit(GAME_JUDOKA_PAIR_STATE_TRANSITION_BIT_ItIsCounter);
        // The key comes from the first transition that gives a code. The loop still runs on, as a
        // later element may be the one that marks the cue as an answer.
        if (code == 0)
        {
            PRIMITIVE_TEXT letters[2];
            transition->AppendCueLetters(letters[0], letters[1]);
            code = GetButtonCodeForLetters(letters[0].GetCharacters(), letters[0].GetCharacterCount());
        }
    }
    // Both are needed: an answer whose letters match no button gives an empty text, as does a
    // press that answers nothing.
    return it_is_answer && code != 0 ? GetButtonKeyText(code) : FOREIGN_TEXT();
}

// Makes the text box show the label's translation in the current language (empty without one).
void ShowLabel(DISPLAY_TEXT_BOX &text_box, const PRIMITIVE_NAME &label)
{
    const FOREIGN_SYSTEM *foreign_system = FOREIGN_SYSTEM::GetInstance();
    // The label is kept on the box beside the translated text, so the box still knows which label
    // it shows.
    text_box.TextLabel = label;
    text_box.SetText(foreign_system != nullptr ? foreign_system->GetTranslation(label)
                                               : FOREIGN_TEXT::GetEmptyText());
}

// The frame step of the main clock; the step passed when there is no clock.
PRIMITIVE_TIME GetMainFrameStep(const PRIMITIVE_TIME &step)
{
    // Update runs the fade, demo blink, flares, highlights, explosions and button animations on
    // this step rather than on the one it is passed.
    const VARIABLE_CLOCK *clock = GRAPHIC_SYSTEM::GetMainFrameClock();
    return clock != nullptr ? clock->TimeStep : step;
}
} // namespace

// Gives back at shutdown the reference that Instance holds; without it nothing here would release
// the HUD.
REGISTER_MODULE_SHUTDOWN(GAME_HUD_PANEL::RemoveInstance, "GAME_HUD_PANEL", "MEMORY", "QOR_WORLD");

META_DEFINE_CLASS_BUILDER(GAME_HUD_PANEL)

void GAME_HUD_PANEL::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GAME_HUD_PANEL", sizeof(GAME_HUD_PANEL), GAME_PANEL::GetStaticMetaType());
}

// Makes the helpers and sets the starting state, but creates no control: that is left to Setup,
// which GetInstance calls. ItIsHidden starts true, so the cue area stays off until
// SetHidden(false), whatever the other two switches say.
GAME_HUD_PANEL::GAME_HUD_PANEL()
    : ItIsShown(false), FadeStart(1.0f), FadeTarget(1.0f), FadeValue(1.0f), ItIsFading(false),
      DemoColor(WHITE), DemoTargetColor(ORANGE), DemoTextVisible(false), RoundCount(3), RoundsWon(),
      IsMessageTimed(false), TimeVisible(true), RoundTextsVisible(false), ItIsHidden(true),
      VisualCuesDisplayed(true), CuesEnabled(true), AdvisoryBarsActive(true), PerfectShown(),
      MessageTimeLeft(0.0f), ScoreLevel(0), ScoreProgressTable(), ScoreGainTable(),
      AnimatedScore(new GAME_ANIMATED_SCORE), ScoreProgressBars(new GAME_SCORE_PROGRESS_BARS),
      AdvisoryBars(new GAME_ADVISORY_BARS), TimingIntervalCount(0),
      ExplosionManager(new GAME_BUTTON_EXPLOSION_MANAGER),
      AnimatedButtonManager(new GAME_ANIMATED_BUTTON_MANAGER), GradeDisplayTime(1.5f), QualityThresholds(),
      TechniqueDirtyFlags(), RollingCueShownTable(), ItShowsDuelCues(false), ItShowsAdvisoryBars(true),
      ItAnimatesAdvisoryBars(true), SelectedAdvisoryBar(-1)
{
    SetLayoutFileNames(PRIMITIVE_TEXT(LAYOUT_FILE_NAME), PRIMITIVE_TEXT());
    for (COUNTED_REF_TO_<GAME_ROLLING_TIMING_INTERVAL> &interval : TimingIntervals)
        interval = new GAME_ROLLING_TIMING_INTERVAL;
    // Minus one stands for a slot without a technique; GetTechniqueSlot gives the same value for a
    // slot out of range.
    for (INT32 &slot : TechniqueSlots)
        slot = -1;
    for (bool &it_is_shown : RollingCueShownTable)
        it_is_shown = true;
    AnimatedButtonManager->Initialize(*this);
}

GAME_HUD_PANEL::~GAME_HUD_PANEL()
{
    GAME_PANEL::Hide();
    // The helpers are told to let go of their controls here in the body, while the HUD's own
    // members still exist; those are destroyed after it.
    AnimatedButtonManager->Reset();
    ExplosionManager->ReleaseAll();
    AnimatedScore->ReleaseControls();
    ScoreProgressBars->ReleaseControls();
}

bool GAME_HUD_PANEL::HasInstance()
{
    return Instance != nullptr;
}

GAME_HUD_PANEL &GAME_HUD_PANEL::GetInstance()
{
    if (Instance == nullptr)
    {
        // The pointer is stored before Setup runs, so code reached from Setup that asks for the
        // HUD gets this one instead of making a second. The reference is taken first as well, so
        // one taken and dropped during Setup cannot be the last.
        Instance = new GAME_HUD_PANEL;
        Instance->AddReference();
        Instance->Setup();
    }
    return *Instance;
}

void GAME_HUD_PANEL::RemoveInstance()
{
    GAME_HUD_PANEL *instance = Instance;
    // Cleared before Hide and Release, so that HasInstance already answers false to whatever those
    // two calls run. Calling this without a HUD does nothing.
    Instance = nullptr;
    if (instance != nullptr)
    {
        instance->Hide();
        instance->Release();
    }
}

void GAME_HUD_PANEL::ReplaceInstance(GAME_HUD_PANEL *hud)
{
    // The old reference is dropped before the new one is taken, so the HUD passed in must not be
    // kept alive by Instance alone. Setup is not called on it. Null leaves no HUD, and the next
    // GetInstance makes a fresh one.
    RemoveInstance();
    Instance = hud;
    if (hud != nullptr)
        hud->AddReference();
}

// Set-up --------------------------------------------------------------------------------------

void GAME_HUD_PANEL::Setup()
{
    // The HUD plays its sounds from the default bank: loading it leaves the active banks alone,
    // as it may be made while a bout's banks are active.
    LoadLayout();
    // Runs before the layout test below, so that a missing layout is logged too.
    ReportMissingControls();
    for (INT32 slot = 0; slot < TECHNIQUE_SLOT_COUNT; ++slot)
        SetTechniqueSlot(slot, -1);
    // Without its layout the HUD has nowhere to put its controls: it keeps its state only.
    if (!HasLayout())
        return;
    ReadQualityThresholds();
    // Comes before the gauge loop, which uses the bars found here.
    FindLayoutControls();
    ScoreProgressBars->BindControls(*this);
    // UpdateGauges passes the stamina clamped to 0 to 100, so with a count of 100 a stamina of 50
    // fills half the bar.
    for (DISPLAY_PROGRESS_BAR_REF &gauge : GaugeBars)
        if (!gauge.IsNull())
            gauge->ProgressCount = 100.0f;
    CreateRollingElements();
    CreateLensFlares();
    AnimatedScore->BindControls(*this);
    AdvisoryBars->CreateBars(*this);
    AdvisoryBars->Reset();
    // Made after the other run-time controls, so it is drawn over them and a fade covers the whole
    // HUD.
    CreateFadePanel();
    SetNamedVisible("PANEL_MESSAGE_BACKGROUND", false);
    SetNamedVisible("PANEL_REFEREE_MESSAGE_BACKGROUND", false);
    SetLessonControlsVisible(false);
    SetScoreProgressBarsVisible(false);
}

void GAME_HUD_PANEL::FindLayoutControls()
{
    // These are kept because they are used again and again; a control the layout lacks leaves its
    // reference null, and each user tests for that. Other controls are looked up by name when
    // needed.
    TimeText = FindText("TEXT_TIME_DYN");
    GaugeBars[0] = FindProgressBar(PRIMITIVE_TEXT("PROGRESSBAR_ONE"));
    GaugeBars[1] = FindProgressBar(PRIMITIVE_TEXT("PROGRESSBAR_TWO"));
    RoundTexts[0] = FindText("TEXT_ROUND_P1");
    RoundTexts[1] = FindText("TEXT_ROUND_P2");
    SubtitleText = FindText("TEXT_SUBTITLE");
}

bool GAME_HUD_PANEL::HasLayout() const
{
    // An interface of its root alone is the one a missing layout file gives.
    const DISPLAY_USER_INTERFACE *user_interface = GetUserInterface();
    // The root is one item of the table, so more than one means the file gave real controls.
    // AppendControl adds to the same table, which is why Setup asks this before it creates its
    // first control.
    return user_interface != nullptr && user_interface->ControlTable.GetItemCount() > 1;
}

void GAME_HUD_PANEL::ReportMissingControls() const
{
    const DISPLAY_USER_INTERFACE *user_interface = GetUserInterface();
    if (!HasLayout())
    {
        LogFormat("GAME_HUD_PANEL: the layout \"%s\" could not be loaded; the HUD shows nothing\n",
                  LAYOUT_FILE_NAME);
        return;
    }
    // HasLayout was true, so user_interface cannot be null here.
    for (const char *name : NAMED_CONTROL_TABLE)
        if (!user_interface->HasControl(PRIMITIVE_TEXT(name)))
            LogFormat("GAME_HUD_PANEL: the layout \"%s\" has no control \"%s\"; it is left out\n",
                      LAYOUT_FILE_NAME, name);
}

void GAME_HUD_PANEL::CreateRollingElements()
{
    // Starts at 1 because code 0 means no button. Dispensers[0] stays null, and GetDispenser
    // refuses that code.
    for (INT32 code = 1; code < BUTTON_CODE_COUNT; ++code)
        Dispensers[code] = new GAME_ROLLING_BUTTON_DISPENSER(*this, code);
    for (COUNTED_REF_TO_<GAME_ROLLING_TIMING_INTERVAL> &interval : TimingIntervals)
        interval->Initialize(*this);
    // Bars 0 to 2 are player one's and the rest player two's; the same split by 3 recurs wherever
    // a slot picks its side.
    for (INT32 bar = 0; bar < TECHNIQUE_SLOT_COUNT; ++bar)
    {
        BAR_GROUP &group = BarGroups[bar];
        const std::string index = std::to_string(bar);
        const MATH_VECTOR_2 centre = GetBarCentre(bar);
        const REAL32 side = bar < 3 ? -1.0f : 1.0f;
        group.BackgroundPanel = CreatePanel(PRIMITIVE_TEXT("background"));
        group.BackgroundPanel->Name = PRIMITIVE_TEXT(("ROLLING_PANEL_BACKGROUND_" + index).c_str());
        // The panel reaches outward from the bar's centre. Bar 4 has its centre at (380, 375) and
        // side 1, so the panel's centre is (440, 375) and it covers X 380 to 500 and Y 361 to 389.
        PlaceControl(*group.BackgroundPanel, MATH_VECTOR_2(centre.X + side * 60.0f, centre.Y),
                     MATH_VECTOR_2(60.0f, 14.0f));
        group.ElementPanel = CreatePanel(PRIMITIVE_TEXT("dummy"));
        group.ElementPanel->Name = PRIMITIVE_TEXT(("ROLLING_PANEL_DIFFICULTY_PANEL_" + index).c_str());
        // Shares the background's centre with 4 pixels less on each side, so the background shows
        // around it as a border.
        PlaceControl(*group.ElementPanel, MATH_VECTOR_2(centre.X + side * 60.0f, centre.Y),
                     MATH_VECTOR_2(56.0f, 10.0f));
        // Made before the text, so drawn under it.
        group.NamePlate = CreatePanel(PRIMITIVE_TEXT("fade"));
        group.NamePlate->SetColor(1.0f, 1.0f, 1.0f, NAME_PLATE_OPACITY);
        // Stays hidden until RefreshNamePlates finds a visible name to stand behind, so it needs
        // no place yet.
        group.NamePlate->ItIsVisible = false;
        group.TechniqueText =
            CreateTextBox(PRIMITIVE_TEXT(TECHNIQUE_TEXT_FONT_NAME), TECHNIQUE_TEXT_FONT_SIZE,
                          GRAPHIC_INTERFACE_TEXT_JUSTIFICATION(2), FOREIGN_TEXT::GetEmptyText());
        // With the empty text this gives the box its least width, so it has a valid rectangle
        // before any name comes.
        FitTechniqueText(bar);
        group.Highlight = CreatePanel(PRIMITIVE_TEXT(bar < 3 ? "square_01" : "square_03"));
        group.Highlight->SetColor(1.0f, 1.0f, 1.0f, 0.85f);
        PlaceControl(*group.Highlight, centre, MATH_VECTOR_2(16.0f, 16.0f));
        // The casts give the list one element type, which the loop needs. RefreshCueArea later
        // shows the first three of these; the highlight waits for FlashBar or SetBarHighlighted.
        for (DISPLAY_CONTROL *control : {static_cast<DISPLAY_CONTROL *>(group.BackgroundPanel.Get()),
                                         static_cast<DISPLAY_CONTROL *>(group.ElementPanel.Get()),
                                         static_cast<DISPLAY_CONTROL *>(group.TechniqueText.Get()),
                                         static_cast<DISPLAY_CONTROL *>(group.Highlight.Get())})
            control->ItIsVisible = false;
    }
    for (INT32 player = 0; player < 2; ++player)
    {
        GradeTexts[player] =
            CreateTextBox(PRIMITIVE_TEXT(GRADE_TEXT_FONT_NAME), GRADE_TEXT_FONT_SIZE,
                          GRAPHIC_INTERFACE_TEXT_JUSTIFICATION(2), FOREIGN_TEXT::GetEmptyText());
        // Both centres lie 160 pixels from X 320, the middle between the bar columns at 260 and
        // 380.
        const REAL32 centre_x = player == 0 ? 160.0f : 480.0f;
        GradeTexts[player]->SetScreenRectangle(
            MATH_VECTOR_2(centre_x - 0.5f * GRADE_TEXT_WIDTH, GRADE_TEXT_TOP),
            MATH_VECTOR_2(centre_x + 0.5f * GRADE_TEXT_WIDTH, GRADE_TEXT_TOP + GRADE_TEXT_HEIGHT));
        GradeTexts[player]->UpdateLayout();
        GradeTexts[player]->ItIsVisible = false;
    }
    ExplosionManager->Initialize(*this, MATH_VECTOR_2(EXPLOSION_HALF_WIDTH, EXPLOSION_HALF_HEIGHT),
                                 EXPLOSION_COUNT);
}

void GAME_HUD_PANEL::CreateLensFlares()
{
    for (INT32 index = 0; index < LENS_FLARE_COUNT; ++index)
    {
        LENS_FLARE &flare = LensFlares[index];
        // Two flares share each bar's centre: bar b owns flares 2b and 2b + 1. Flares 8 and 9 give
        // X 380 and (4 % 3) = 1, so Y 375, the same point GetBarCentre gives for bar 4. The two
        // formulas must stay in step.
        flare.Centre = MATH_VECTOR_2(index < 6 ? 260.0f : 380.0f, 340.0f + 35.0f * REAL32((index / 2) % 3));
        flare.Panel = CreatePanel(PRIMITIVE_TEXT(index % 2 == 0 ? "lens_flare_01" : "lens_flare_02"));
        flare.Panel->Name = PRIMITIVE_TEXT(("PANEL_FLARE_0" + std::to_string(index)).c_str());
        PlaceControl(*flare.Panel, flare.Centre, MATH_VECTOR_2(FLARE_MIN_HALF_SIZE, FLARE_MIN_HALF_SIZE));
        flare.Panel->ItIsVisible = false;
        flare.Timer = 0.0f;
    }
}

void GAME_HUD_PANEL::ReadQualityThresholds()
{
    static const char *const key_table[5] = {"ComputeScore\\MessageQualityThresholdPercentageBad",
                                             "ComputeScore\\MessageQualityThresholdPercentageGood",
                                             "ComputeScore\\MessageQualityThresholdPercentageGreat",
                                             "ComputeScore\\MessageQualityThresholdPercentageSuperb",
                                             "ComputeScore\\MessageQualityThresholdPercentagePerfect"};
    SCRIPT_PROPERTY_TABLE &configuration = GetGameInformationConfiguration();
    // The configuration holds percentages and the press quality is compared as a fraction, so 40
    // becomes 0.4. Entry i is the limit to pass for grade i + 1, and GetTimingGrade relies on the
    // five limits rising.
    for (INT32 index = 0; index < 5; ++index)
        QualityThresholds[index] = configuration.GetRealValue(key_table[index]) / 100.0f;
}

void GAME_HUD_PANEL::CreateFadePanel()
{
    FadePanel = CreatePanel(PRIMITIVE_TEXT("fade"));
    // Covers the whole screen but starts hidden, which matches the starting FadeValue of 1:
    // nothing faded out.
    FadePanel->SetScreenRectangle(MATH_VECTOR_2(0.0f, 0.0f), MATH_VECTOR_2(DISPLAY_CONTROL::SCREEN_WIDTH,
                                                                           DISPLAY_CONTROL::SCREEN_HEIGHT));
    FadePanel->UpdateLayout();
    FadePanel->ItIsVisible = false;
}

// Run-time controls -----------------------------------------------------------------------------

void GAME_HUD_PANEL::AppendControl(DISPLAY_CONTROL &control)
{
    DISPLAY_USER_INTERFACE *user_interface = GetUserInterface();
    if (user_interface != nullptr && !user_interface->RootControl.IsNull())
    {
        // Without an interface or a root the control gets neither parent nor table entry, and only
        // the caller's reference holds it.
        control.SetParentControl(user_interface->RootControl.Get());
        user_interface->ControlTable.AppendItem(DISPLAY_CONTROL_REF(&control));
    }
    // An empty rectangle: the control takes no room until its maker places it.
    control.SetScreenRectangle(MATH_VECTOR_2(0.0f, 0.0f), MATH_VECTOR_2(0.0f, 0.0f));
}

// The panel has its texture name and its parent before its interface objects are made, so keep the
// three steps in this order. The caller still has to place it and choose its visibility.
DISPLAY_PANEL_REF GAME_HUD_PANEL::CreatePanel(const PRIMITIVE_TEXT &texture_name)
{
    DISPLAY_PANEL_REF panel(new DISPLAY_PANEL);
    panel->TextureName = texture_name;
    AppendControl(*panel);
    panel->CreateInterfaceObjects();
    panel->SetUseNonFocusColor(false);
    return panel;
}

// For a texture passed as an object instead of by name. One of zero width leaves the panel without
// a sprite.
DISPLAY_PANEL_REF GAME_HUD_PANEL::CreateTexturePanel(GRAPHIC_TEXTURE &texture)
{
    DISPLAY_PANEL_REF panel(new DISPLAY_PANEL);
    AppendControl(*panel);
    panel->UpdateLayout();
    // Without a texture pool there is no device to draw with, as for a named panel.
    if (GRAPHIC_TEXTURE_POOL::GetInstance() != nullptr && texture.GetWidth() != 0)
        panel->InitializeSprite(texture);
    panel->SetUseNonFocusColor(false);
    return panel;
}

DISPLAY_TEXT_BOX_REF GAME_HUD_PANEL::CreateTextBox(const PRIMITIVE_TEXT &font_name, INT32 size,
                                                   GRAPHIC_INTERFACE_TEXT_JUSTIFICATION justification,
                                                   const FOREIGN_TEXT &text)
{
    DISPLAY_TEXT_BOX_REF text_box(new DISPLAY_TEXT_BOX);
    AppendControl(*text_box);
    // A 16 by 16 box just left of the screen's edge, so a text box that has not been placed yet
    // shows nothing on screen.
    text_box->SetScreenRectangle(MATH_VECTOR_2(-16.0f, 0.0f), MATH_VECTOR_2(0.0f, 16.0f));
    text_box->LiteralText.CopyFrom(text);
    text_box->Justification = justification;
    text_box->SetFont(font_name, size);
    text_box->FontColor = WHITE;
    // Without a font pool (the game's is gone once it shuts down) the box stays unbuilt.
    if (GRAPHIC_FONT_POOL::HasInstance())
        text_box->CreateInterfaceObjects();
    text_box->SetUseNonFocusColor(false);
    return text_box;
}

// Works from the centre: a centre of (260, 340) with a half size of (16, 16) gives the corners
// (244, 324) and (276, 356). The layout is brought up to date at once, as GetScreenRectangle reads
// the rectangle the layout produces.
void GAME_HUD_PANEL::PlaceControl(DISPLAY_CONTROL &control, const MATH_VECTOR_2 &centre,
                                  const MATH_VECTOR_2 &half_size)
{
    control.SetScreenRectangle(MATH_VECTOR_2(centre.X - half_size.X, centre.Y - half_size.Y),
                               MATH_VECTOR_2(centre.X + half_size.X, centre.Y + half_size.Y));
    control.UpdateLayout();
}

// Moves a control without resizing it, by reading back its present size and placing it again
// around the new centre.
void GAME_HUD_PANEL::CentreControl(DISPLAY_CONTROL &control, const MATH_VECTOR_2 &centre)
{
    MATH_VECTOR_2 top_left, bottom_right;
    GetScreenRectangle(control, top_left, bottom_right);
    PlaceControl(control, centre,
                 MATH_VECTOR_2(0.5f * (bottom_right.X - top_left.X), 0.5f * (bottom_right.Y - top_left.Y)));
}

// Turns the control's rectangle, held in fractions of the screen with Y pointing up, into pixels
// with Y pointing down. The Y ends therefore change places: a Maximum.Y of 0.75 gives a top one
// quarter of the height down, and a Minimum.Y of 0.25 a bottom at three quarters.
void GAME_HUD_PANEL::GetScreenRectangle(const DISPLAY_CONTROL &control, MATH_VECTOR_2 &top_left,
                                        MATH_VECTOR_2 &bottom_right)
{
    const GEOMETRIC_RECTANGLE &rectangle = control.LocalToWorldBoundingRectangle.Value;
    top_left =
        MATH_VECTOR_2(rectangle.Minimum.X * DISPLAY_CONTROL::SCREEN_WIDTH,
                      DISPLAY_CONTROL::SCREEN_HEIGHT - rectangle.Maximum.Y * DISPLAY_CONTROL::SCREEN_HEIGHT);
    bottom_right =
        MATH_VECTOR_2(rectangle.Maximum.X * DISPLAY_CONTROL::SCREEN_WIDTH,
                      DISPLAY_CONTROL::SCREEN_HEIGHT - rectangle.Minimum.Y * DISPLAY_CONTROL::SCREEN_HEIGHT);
}

DISPLAY_TEXT_BOX *GAME_HUD_PANEL::FindText(const char *name) const
{
    return GAME_PANEL::FindTextBox(PRIMITIVE_TEXT(name));
}

void GAME_HUD_PANEL::SetNamedText(const char *name, const FOREIGN_TEXT &text)
{
    // A name the layout lacks is passed over in silence; ReportMissingControls has already logged
    // the ones in its table.
    if (DISPLAY_TEXT_BOX *text_box = FindText(name))
        text_box->SetText(text);
}

void GAME_HUD_PANEL::SetNamedVisible(const char *name, bool it_is_visible)
{
    if (GetUserInterface() == nullptr)
        return;
    if (DISPLAY_CONTROL *control = GetUserInterface()->FindControlByName(PRIMITIVE_TEXT(name)))
        control->ItIsVisible = it_is_visible;
}

DISPLAY_TEXT_BOX *GAME_HUD_PANEL::FindTextBox(const PRIMITIVE_NAME &name) const
{
    return GAME_PANEL::FindTextBox(PRIMITIVE_TEXT(name.GetNameCharacters()));
}

DISPLAY_PROGRESS_BAR *GAME_HUD_PANEL::FindProgressBar(const PRIMITIVE_NAME &name) const
{
    // The qualifier sends the call to the base class. Without it the name would be looked up in
    // this class first, where this very function stands.
    return GAME_PANEL::FindProgressBar(PRIMITIVE_TEXT(name.GetNameCharacters()));
}

// Showing and the per-frame update -------------------------------------------------------------

void GAME_HUD_PANEL::Show()
{
    ItIsShown = true;
    GAME_PANEL::Show();
}

void GAME_HUD_PANEL::Hide()
{
    ItIsShown = false;
    GAME_PANEL::Hide();
}

void GAME_HUD_PANEL::ShowForSequence()
{
    // The match hides the cue area through its ceremonies and shows it as the fight begins; the
    // sequence only refreshes it.
    RefreshCueArea();
    HideActionTexts();
    // A lesson hides parts of the score area as it teaches them and shows its end's commands, and
    // the HUD lives on after it: any other bout shows the whole score area again, and no lesson
    // command.
    const GAME_COMBAT *combat = GetCombat();
    // No bout counts as no lesson, so the score area is restored in that case too.
    if (combat == nullptr || !combat->IsLessonRunning())
    {
        SetScoreAreaVisible(true, true);
        SetLessonCommandsShown(false);
    }
    Show();
}

void GAME_HUD_PANEL::Update(const PRIMITIVE_TIME &step)
{
    // Two steps are in use: the one passed in drives the cues, grades and timed message, and the
    // main clock's drives the purely visual effects.
    const PRIMITIVE_TIME frame_step = GetMainFrameStep(step);
    UpdateTimeText();
    // The running duel shows each press's grade, with its sound, and its score bars.
    if (GAME_COMBAT *combat = GetCombat())
        if (GAME_ROLLING_MINI_GAME *duel = combat->GetRollingMiniGame(); duel != nullptr && duel->IsRunning())
            duel->UpdateDisplay(*this);
    // The rolling cues' elements move on while the HUD is shown, for the duel and the bars; the
    // bars run them when they are active. A lesson's pause holds them where they are.
    const PRIMITIVE_TIME cue_step = ItAnimatesAdvisoryBars ? step : PRIMITIVE_TIME();
    // Three cases: the full bar update when the cue area shows and the bars are active; a bare
    // advance of the cues when the HUD is shown otherwise; and nothing for a hidden HUD.
    if (IsCueAreaShown() && AdvisoryBarsActive)
        UpdateAdvisoryBars(cue_step);
    else if (IsShown())
    {
        // The full bar update does not run in this branch, so intervals still on show from an
        // earlier frame are taken off here.
        ClearTimingIntervals();
        AdvisoryBars->UpdateCues(cue_step);
    }
    UpdateGauges();
    AnimatedButtonManager->Update(frame_step);
    ExplosionManager->Update(frame_step);
    UpdateTimingGrades(step);
    UpdateFade(frame_step);
    if (IsMessageTimed)
        UpdateTimedMessage(step);
    if (DemoTextVisible)
        UpdateDemoBlink(frame_step);
    UpdateLensFlares(frame_step);
    UpdateHighlights(frame_step);
    // Comes last because each plate follows the width, place and visibility its name text ends the
    // frame with.
    RefreshNamePlates();
}

void GAME_HUD_PANEL::UpdateTimeText()
{
    const GAME_COMBAT *combat = GetCombat();
    // Returning early leaves the last text in the box; it is not emptied when the bout goes away.
    if (!TimeVisible || TimeText.IsNull() || combat == nullptr)
        return;
    // Held at zero or more, since the values below are converted to unsigned numbers.
    const REAL32 seconds = std::max(combat->GetRemainingTime().GetSecondCount(), 0.0f);
    // Whole hours are dropped and fractions cut off: 125.7 seconds give 2 minutes and 5 seconds,
    // shown as "2:05", and 3600 seconds show as "0:00".
    const UINT32 minutes = UINT32(std::fmod(seconds, 3600.0f) / 60.0f);
    const UINT32 rest = UINT32(std::fmod(seconds, 60.0f));
    char characters[32];
    std::snprintf(characters, sizeof(characters), "%u:%02u", minutes, rest);
    TimeText->SetText(MakeText(characters));
}

void GAME_HUD_PANEL::UpdateGauges()
{
    const GAME_JUDOKA_PAIR *pair = GetJudokaPair();
    if (pair == nullptr)
        return;
    for (INT32 player = 0; player < 2; ++player)
        if (!GaugeBars[player].IsNull())
            GaugeBars[player]->SetProgress(std::clamp(pair->Stamina[player], 0.0f, 100.0f));
}

void GAME_HUD_PANEL::UpdateAdvisoryBars(const PRIMITIVE_TIME &step)
{
    const GAME_COMBAT *shown_combat = GetCombat();
    const INT32 kind =
        shown_combat != nullptr ? shown_combat->GetSequenceCombatKind() : GAME_LEVEL::NO_COMBAT_KIND;
    // Combat kinds 3 and 4 run as lessons: the bars get their lesson mode, and a tutorial bout may
    // then set its own technique. Without a bout the kind is NO_COMBAT_KIND.
    const bool it_is_lesson_kind = kind == 3 || kind == 4;
    AdvisoryBars->SetLessonMode(it_is_lesson_kind);
    // Old flags go first, so RefreshTechniqueTexts at the end rewrites just the slots that changed
    // in between. A change made outside this update must refresh its own text, as ResetScores
    // does.
    ClearTechniqueDirtyFlags();
    AdvisoryBars->Update(step, *this);
    // Asked for again instead of reusing the pointer from above, as the bars' update has run in
    // between.
    GAME_COMBAT *combat = GetCombat();
    // The type test must come before the cast below: a bout of a lesson kind need not be a
    // tutorial bout.
    if (it_is_lesson_kind && combat != nullptr &&
        combat->GetMetaType()->IsKindOf(GAME_TUTORIAL_COMBAT::GetStaticMetaType()))
        static_cast<GAME_TUTORIAL_COMBAT *>(combat)->ShowTutorialTechnique(*this);
    RefreshTechniqueTexts();
}

void GAME_HUD_PANEL::UpdateTimingGrades(const PRIMITIVE_TIME &step)
{
    // Each player's press in an exchange's window gets its grade, once.
    GAME_COMBAT *combat = GetCombat();
    for (INT32 player = 0; player < 2; ++player)
    {
        INT32 kind = 0;
        REAL32 quality = 0.0f;
        if (combat != nullptr && combat->TakeTiming(player, kind, quality))
            ShowTimingGrade(kind, quality, player);
        // Runs on every frame, press or not. A grade that has just started loses its first step
        // here.
        UpdateGradeText(player, step);
    }
}

void GAME_HUD_PANEL::UpdateGradeText(INT32 player_index, const PRIMITIVE_TIME &step)
{
    GRADE_ANIMATION &animation = GradeAnimations[player_index];
    // Zero means no grade is showing. Written as a negated test, it also returns for a value that
    // is not a number.
    if (!(animation.Timer > 0.0f))
        return;
    animation.Timer -= step.GetSecondCount();
    DISPLAY_TEXT_BOX *text = GradeTexts[player_index].Get();
    if (!(animation.Timer > 0.0f))
    {
        // The end of the grade: the timer returns to exactly zero, the text goes and the player's
        // perfect mark is dropped with it.
        animation.Timer = 0.0f;
        if (text != nullptr)
            text->ItIsVisible = false;
        PerfectShown[player_index] = false;
        return;
    }
    if (text != nullptr)
    {
        // The text fades evenly over its display time: with 0.75 of 1.5 seconds left, alpha is
        // 0.5.
        const REAL32 alpha = animation.Timer / GradeDisplayTime;
        text->InterfaceText->SetModulateColor(
            MATH_VECTOR_4(animation.Color.Red, animation.Color.Green, animation.Color.Blue, alpha));
        const REAL32 scale = GRADE_SCALE_PER_SIZE * animation.Size;
        text->InterfaceText->ScaleConstant->Value = MATH_VECTOR_4(scale, scale, 0.0f, 0.0f);
    }
    // The size grows evenly to reach its target as the timer runs out. A perfect grade at 1.5
    // seconds grows by (70 - 10) / 1.5 = 40 a second, from 10 to 70.
    animation.Size += (animation.TargetSize - GRADE_START_SIZE) / GradeDisplayTime * step.GetSecondCount();
}

void GAME_HUD_PANEL::UpdateTimedMessage(const PRIMITIVE_TIME &step)
{
    MessageTimeLeft -= step.GetSecondCount();
    if (MessageTimeLeft > 0.0f)
        return;
    // Also clears IsMessageTimed, so Update stops calling this until the next timed message.
    ClearMessage();
}

void GAME_HUD_PANEL::UpdateDemoBlink(const PRIMITIVE_TIME &step)
{
    DemoElapsed += step;
    // A loop, so that a long frame swaps the colours as often as it should, and the remainder is
    // kept so the blink holds its pace. A step of two and a half blink times swaps twice and
    // leaves half a blink.
    while (DemoElapsed.GetSecondCount() >= DEMO_BLINK_TIME)
    {
        DemoElapsed = PRIMITIVE_TIME(DemoElapsed.GetSecondCount() - DEMO_BLINK_TIME);
        std::swap(DemoColor, DemoTargetColor);
    }
    ApplyDemoColor();
}

void GAME_HUD_PANEL::ApplyDemoColor()
{
    DISPLAY_TEXT_BOX *demo = FindText("TEXT_DEMO");
    if (demo == nullptr)
        return;
    // How far the blink has come from DemoColor to DemoTargetColor, held within 0 to 1 so no
    // colour overshoots.
    const REAL32 t = std::clamp(DemoElapsed.GetSecondCount() / DEMO_BLINK_TIME, 0.0f, 1.0f);
    const auto blend = [t](REAL32 from, REAL32 to) { return from + (to - from) * t; };
    SetTextBoxColor(*demo, RASTER_RGBA_REAL_PIXEL(blend(DemoColor.Red, DemoTargetColor.Red),
                                                  blend(DemoColor.Green, DemoTargetColor.Green),
                                                  blend(DemoColor.Blue, DemoTargetColor.Blue),
                                                  blend(DemoColor.Alpha, DemoTargetColor.Alpha)));
}

void GAME_HUD_PANEL::UpdateLensFlares(const PRIMITIVE_TIME &step)
{
    for (LENS_FLARE &flare : LensFlares)
    {
        if (flare.Panel.IsNull() || !flare.Panel->ItIsVisible)
            continue;
        REAL32 brightness = 0.0f;
        // The timer runs up to one second; the first update that finds it there hides the flare
        // and sets it back to 0, which also makes its brightness 0 below.
        if (flare.Timer < 1.0f)
            flare.Timer += step.GetSecondCount();
        else
        {
            flare.Panel->ItIsVisible = false;
            flare.Timer = 0.0f;
        }
        // A second flare starts below zero and is left where it is, with brightness 0, until its
        // timer turns positive.
        if (flare.Timer > 0.0f)
        {
            // At 0.165 seconds the rise gives 0.5 and a half size of 50 * 0.5 + 4 = 29 pixels; on
            // the way down the same values return at 0.66 seconds.
            brightness = flare.Timer < FLARE_RISE_END
                             ? FLARE_RISE_RATE * flare.Timer
                             : 1.0f - FLARE_FALL_RATE * (flare.Timer - FLARE_RISE_END);
            const REAL32 half_size = FLARE_HALF_SIZE * brightness + FLARE_MIN_HALF_SIZE;
            PlaceControl(*flare.Panel, flare.Centre, MATH_VECTOR_2(half_size, half_size));
        }
        // Set even at brightness 0: the waiting second flare counts as visible and is kept unseen
        // by its alpha alone.
        flare.Panel->SetColor(1.0f, 1.0f, 1.0f, brightness);
    }
}

void GAME_HUD_PANEL::UpdateHighlights(const PRIMITIVE_TIME &step)
{
    for (INT32 bar = 0; bar < TECHNIQUE_SLOT_COUNT; ++bar)
    {
        BAR_GROUP &group = BarGroups[bar];
        if (group.Highlight.IsNull() || !group.Highlight->ItIsVisible)
            continue;
        // From 1 at 1.5 a second, a highlight lasts two thirds of a second.
        group.HighlightValue -= HIGHLIGHT_FALL_RATE * step.GetSecondCount();
        if (!(group.HighlightValue > 0.0f))
        {
            group.Highlight->ItIsVisible = false;
            // Back to 1 for the next flash, because FlashBar shows the highlight without setting
            // this value.
            group.HighlightValue = 1.0f;
            continue;
        }
        // Runs from 1 to 2 as the value falls from 1 to 0. At 0.5 the growth is 1.5, so the half
        // size is 24 by 30 at half opacity.
        const REAL32 growth = 2.0f - group.HighlightValue;
        PlaceControl(*group.Highlight, LensFlares[2 * bar].Centre,
                     MATH_VECTOR_2(16.0f * growth, 20.0f * growth));
        group.Highlight->SetColor(1.0f, 1.0f, 1.0f, group.HighlightValue);
    }
}

void GAME_HUD_PANEL::FlashBar(INT32 bar_index)
{
    if (bar_index < 0 || bar_index >= TECHNIQUE_SLOT_COUNT)
        return;
    // The first flare starts at once; the second starts below zero and lights up
    // SECOND_FLARE_DELAY later.
    const REAL32 timer_table[2] = {0.0f, -SECOND_FLARE_DELAY};
    for (INT32 flare = 0; flare < 2; ++flare)
    {
        LENS_FLARE &lens_flare = LensFlares[2 * bar_index + flare];
        lens_flare.Timer = timer_table[flare];
        if (!lens_flare.Panel.IsNull())
            lens_flare.Panel->ItIsVisible = true;
    }
    BAR_GROUP &group = BarGroups[bar_index];
    if (!group.Highlight.IsNull())
    {
        // Only moves the highlight, keeping whatever size it last had; UpdateHighlights sizes it
        // on the next update.
        CentreControl(*group.Highlight, LensFlares[2 * bar_index].Centre);
        group.Highlight->ItIsVisible = true;
    }
}

void GAME_HUD_PANEL::SetBarHighlighted(INT32 bar_index, bool it_is_highlighted)
{
    if (bar_index < 0 || bar_index >= TECHNIQUE_SLOT_COUNT)
        return;
    BAR_GROUP &group = BarGroups[bar_index];
    if (!group.Highlight.IsNull())
        group.Highlight->ItIsVisible = it_is_highlighted;
    // Taking the highlight off also dims the element panel. Putting it on leaves that panel's
    // colour as it is.
    if (!it_is_highlighted && !group.ElementPanel.IsNull())
        group.ElementPanel->SetColor(DIMMED_WHITE.Red, DIMMED_WHITE.Green, DIMMED_WHITE.Blue,
                                     DIMMED_WHITE.Alpha);
}

void GAME_HUD_PANEL::SetBarActive(bool it_is_active, INT32 bar_index)
{
    if (bar_index < 0 || bar_index >= TECHNIQUE_SLOT_COUNT)
        return;
    BAR_GROUP &group = BarGroups[bar_index];
    if (!group.ElementPanel.IsNull())
        group.ElementPanel->ItIsVisible = it_is_active;
    if (group.BackgroundPanel.IsNull())
        return;
    // An active bar has an orange background, with its element panel shown. An idle one keeps the
    // background, in white at 0.2 opacity, and loses the element panel.
    group.BackgroundPanel->SetUseNonFocusColor(!it_is_active);
    const RASTER_RGBA_REAL_PIXEL &color = it_is_active ? ORANGE : DIMMED_WHITE;
    group.BackgroundPanel->SetColor(color.Red, color.Green, color.Blue, color.Alpha);
}

void GAME_HUD_PANEL::SetCombat(GAME_COMBAT *combat)
{
    CombatLink = combat;
}

GAME_COMBAT *GAME_HUD_PANEL::GetCombat() const
{
    // The downcast holds because SetCombat accepts nothing but a GAME_COMBAT. The result may be
    // null, and callers test it.
    return static_cast<GAME_COMBAT *>(CombatLink.Get());
}

void GAME_HUD_PANEL::SetJudokaPair(GAME_JUDOKA_PAIR *pair)
{
    PairLink = pair;
}

GAME_JUDOKA_PAIR *GAME_HUD_PANEL::GetJudokaPair() const
{
    return static_cast<GAME_JUDOKA_PAIR *>(PairLink.Get());
}

// The fade -------------------------------------------------------------------------------------

void GAME_HUD_PANEL::FadeIn(const PRIMITIVE_TIME &duration)
{
    // FadeValue is how much of the scene is seen: 0 is fully covered and 1 fully clear, the
    // reverse of the panel's opacity.
    StartFade(0.0f, 1.0f, duration);
}

void GAME_HUD_PANEL::FadeOut(const PRIMITIVE_TIME &duration)
{
    StartFade(1.0f, 0.0f, duration);
}

void GAME_HUD_PANEL::StartFade(REAL32 start, REAL32 target, const PRIMITIVE_TIME &duration)
{
    FadeStart = start;
    FadeTarget = target;
    FadeElapsed = PRIMITIVE_TIME();
    FadeDuration = duration;
    ItIsFading = true;
    // Shown before UpdateFade runs, since a fade in of no duration ends there and must be able to
    // hide the panel again.
    if (!FadePanel.IsNull())
        FadePanel->ItIsVisible = true;
    // A fade of no duration is over at once.
    UpdateFade(PRIMITIVE_TIME());
}

void GAME_HUD_PANEL::UpdateFade(const PRIMITIVE_TIME &step)
{
    if (!ItIsFading)
        return;
    FadeElapsed += step;
    const REAL32 duration = FadeDuration.GetSecondCount();
    // No duration counts as complete, which also avoids dividing by zero; a longer elapsed time is
    // held at 1.
    const REAL32 fraction = duration > 0.0f ? std::min(FadeElapsed.GetSecondCount() / duration, 1.0f) : 1.0f;
    // Half a second into a fade out of two seconds the fraction is 0.25, so the value is 0.75 and
    // the panel's opacity 0.25.
    FadeValue = FadeStart + (FadeTarget - FadeStart) * fraction;
    ApplyFadeColor();
    if (fraction < 1.0f)
        return;
    ItIsFading = false;
    // The exact comparison works because the last step has a fraction of exactly 1, so a fade in
    // ends on 0 + 1 * 1. After a fade out the panel stays, keeping the screen covered until the
    // next fade in.
    if (FadeValue == 1.0f && !FadePanel.IsNull())
        FadePanel->ItIsVisible = false;
}

void GAME_HUD_PANEL::ApplyFadeColor()
{
    if (!FadePanel.IsNull())
        FadePanel->SetColor(1.0f, 1.0f, 1.0f, 1.0f - FadeValue);
}

// Messages, scores and rounds ------------------------------------------------------------------

void GAME_HUD_PANEL::ShowTimedMessage(const FOREIGN_TEXT &text, const PRIMITIVE_TIME &duration)
{
    SetMessage(text);
    // Set after SetMessage, which does not touch the timer. For the same reason a text given by
    // SetMessage while a timed message is running is cleared when that time is up.
    IsMessageTimed = true;
    MessageTimeLeft = duration.GetSecondCount();
}

void GAME_HUD_PANEL::ClearMessage()
{
    SetMessage(FOREIGN_TEXT::GetEmptyText());
    IsMessageTimed = false;
}

void GAME_HUD_PANEL::SetMessage(const FOREIGN_TEXT &text)
{
    // The full text is kept even when the box below is left empty for the score display's title.
    MessageText.CopyFrom(text);
    // The score display shows the scored technique as its title: the message does not repeat it.
    SetNamedText("TEXT_MESSAGE",
                 AnimatedScore->ShowsTitle(MessageText) ? FOREIGN_TEXT::GetEmptyText() : MessageText);
}

void GAME_HUD_PANEL::SetRefereeMessage(const FOREIGN_TEXT &text)
{
    RefereeMessage.CopyFrom(text);
    SetNamedText("TEXT_REFEREE_MESSAGE", RefereeMessage);
}

void GAME_HUD_PANEL::SetPlayerNames(const FOREIGN_TEXT &player_one_name, const FOREIGN_TEXT &player_two_name)
{
    PlayerNameTable[0].CopyFrom(player_one_name);
    PlayerNameTable[1].CopyFrom(player_two_name);
    for (INT32 player = 0; player < 2; ++player)
        SetNamedText(NAME_TEXT_TABLE[player], PlayerNameTable[player]);
}

void GAME_HUD_PANEL::ShowScore(const GAME_JUDOKA_SCORE &score)
{
    // Keeps a copy of the score on show; ResetScores replaces it with a fresh one.
    ShownScore = score;
    for (INT32 player = 0; player < 2; ++player)
    {
        const INT32 count_table[4] = {score.GetIpponCount(player), score.GetWazaAriCount(player),
                                      score.GetYukoCount(player), score.GetKokaCount(player)};
        for (INT32 index = 0; index < 4; ++index)
            SetNamedText(SCORE_TEXT_TABLE[player][index],
                         MakeText(std::to_string(count_table[index]).c_str()));
        // Level 1 marks Shido, 2 Chui, 3 Keikoku, 4 and more Honsokumake; 0 marks none.
        const INT32 level = score.GetPenaltyCount(player);
        // Level 2 gives index 1 and level 6 is held at 4 and gives index 3. Level 0 gives -1,
        // which matches no text.
        const INT32 marked = level <= 0 ? -1 : std::min(level, 4) - 1;
        // Every text of the row is written, so a mark from an earlier level is removed when the
        // level changes.
        for (INT32 index = 0; index < 4; ++index)
            SetNamedText(PENALTY_TEXT_TABLE[player][index],
                         index == marked ? MakeText("7") : FOREIGN_TEXT::GetEmptyText());
    }
}

void GAME_HUD_PANEL::ResetScores()
{
    // Goes first: it may still refresh technique texts, which the last loop of this method then
    // empties.
    ResetRollingElements();
    const FOREIGN_TEXT &empty = FOREIGN_TEXT::GetEmptyText();
    // The list holds pointers to the references, since these controls may be null and each must be
    // tested before use.
    for (DISPLAY_TEXT_BOX_REF *text : {&TimeText, &RoundTexts[0], &RoundTexts[1], &SubtitleText})
        if (!text->IsNull())
            (*text)->SetText(empty);
    for (INT32 player = 0; player < 2; ++player)
    {
        for (INT32 index = 0; index < 4; ++index)
        {
            SetNamedText(SCORE_TEXT_TABLE[player][index], empty);
            SetNamedText(PENALTY_TEXT_TABLE[player][index], empty);
        }
        SetNamedText(ACTION_TEXT_TABLE[player], empty);
        if (!GradeTexts[player].IsNull())
            GradeTexts[player]->SetText(empty);
        PlayerNameTable[player] = empty;
        SetNamedText(NAME_TEXT_TABLE[player], empty);
        PerfectShown[player] = false;
    }
    ShownScore = GAME_JUDOKA_SCORE();
    MessageText = empty;
    SetNamedText("TEXT_MESSAGE", empty);
    RefereeMessage = empty;
    SetNamedText("TEXT_REFEREE_MESSAGE", empty);
    for (INT32 slot = 0; slot < TECHNIQUE_SLOT_COUNT; ++slot)
    {
        if (!BarGroups[slot].TechniqueText.IsNull())
        {
            // Emptied directly and not left to the dirty flag that SetTechniqueSlot raises: the
            // next UpdateAdvisoryBars clears the flags before it refreshes, and the old name would
            // stay.
            BarGroups[slot].TechniqueText->SetText(empty);
            FitTechniqueText(slot);
        }
        SetTechniqueSlot(slot, -1);
    }
}

void GAME_HUD_PANEL::SetScoreLevel(INT32 level)
{
    ScoreLevel = level;
    ScoreProgressBars->SetLevel(level);
}

void GAME_HUD_PANEL::SetScoreProgressBarsVisible(bool it_is_visible)
{
    ScoreProgressBars->SetVisible(it_is_visible);
}

void GAME_HUD_PANEL::SetScoreProgress(REAL32 player_one_score, REAL32 player_two_score)
{
    const REAL32 score_table[2] = {player_one_score, player_two_score};
    for (INT32 player = 0; player < 2; ++player)
    {
        // A rise is the gain a score flight lands on; anything else leaves the last gain.
        if (score_table[player] > ScoreProgressTable[player])
            ScoreGainTable[player] = score_table[player] - ScoreProgressTable[player];
        else if (score_table[player] < ScoreProgressTable[player])
            ScoreGainTable[player] = 0.0f;
        // Stored after the comparison, which needs the previous score. From 10 to 25 the gain is
        // 15, a second call with 25 keeps 15, and a fall to 0 sets the gain to 0.
        ScoreProgressTable[player] = score_table[player];
    }
    ScoreProgressBars->SetScores(player_one_score, player_two_score);
}

void GAME_HUD_PANEL::GetScoreFlightValues(INT32 player_index, REAL32 &score, REAL32 &gain,
                                          REAL32 &maximum) const
{
    // Any index other than 1 is read as player one.
    const INT32 player = player_index == 1 ? 1 : 0;
    score = ScoreProgressTable[player];
    gain = ScoreGainTable[player];
    const DISPLAY_PROGRESS_BAR *bar =
        player == 0 ? ScoreProgressBars->PlayerOneBar.Get() : ScoreProgressBars->PlayerTwoBar.Get();
    // Zero when the bar is not bound, so test the maximum before dividing by it.
    maximum = bar != nullptr ? bar->ProgressCount : 0.0f;
}

void GAME_HUD_PANEL::SetRoundsWon(INT32 player_one_count, INT32 player_two_count)
{
    // Only stores the counts; they reach the screen at the next UpdateRoundTexts.
    RoundsWon[0] = player_one_count;
    RoundsWon[1] = player_two_count;
}

void GAME_HUD_PANEL::UpdateRoundTexts()
{
    // While the texts are hidden nothing is written, so call this again after
    // SetRoundTextsVisible(true).
    if (!RoundTextsVisible)
        return;
    // The rounds needed for a majority: 2 of 3, or 3 of 5.
    const INT32 mark_count = RoundCount / 2 + 1;
    for (INT32 player = 0; player < 2; ++player)
    {
        if (RoundTexts[player].IsNull())
            continue;
        // Held at zero or more because it becomes a string length, where a negative number would
        // turn into a huge one. With one round won of three the marks are "98", and with two "99".
        const INT32 won = std::max(RoundsWon[player], 0);
        // The rounds won, then the rounds still to win; all won marks once they reach the count.
        const std::string marks =
            std::string(size_t(won), '9') + std::string(size_t(std::max(mark_count - won, 0)), '8');
        RoundTexts[player]->SetText(MakeText(marks.c_str()));
    }
}

void GAME_HUD_PANEL::SetRoundTextsVisible(bool it_is_visible)
{
    RoundTextsVisible = it_is_visible;
    for (DISPLAY_TEXT_BOX_REF &text : RoundTexts)
        if (!text.IsNull())
            text->ItIsVisible = it_is_visible;
}

void GAME_HUD_PANEL::SetTimeVisible(bool it_is_visible)
{
    if (it_is_visible == TimeVisible)
        return;
    TimeVisible = it_is_visible;
    if (!TimeText.IsNull())
        TimeText->ItIsVisible = it_is_visible;
    // The frame goes with the digits, so no empty frame is left when a bout has no clock.
    SetNamedVisible(CLOCK_FRAME_NAME, it_is_visible);
}

void GAME_HUD_PANEL::HideClockWithoutTime()
{
    // The clock's frame is also part of the score area, so showing that area brings the frame
    // back. Methods that show the area call this afterwards to take it off again when time is
    // switched off.
    if (TimeVisible)
        return;
    SetNamedVisible(CLOCK_FRAME_NAME, false);
    if (!TimeText.IsNull())
        TimeText->ItIsVisible = false;
}

void GAME_HUD_PANEL::SetDemoTextVisible(bool it_is_visible)
{
    DemoTextVisible = it_is_visible;
    SetNamedVisible("TEXT_DEMO", it_is_visible);
    if (!it_is_visible)
        return;
    // Each showing starts afresh from white. The colour is applied at once, so the last blink's
    // colour does not linger until the next Update.
    DemoColor = WHITE;
    DemoTargetColor = ORANGE;
    DemoElapsed = PRIMITIVE_TIME();
    ApplyDemoColor();
}

// The cue area -----------------------------------------------------------------------------------

void GAME_HUD_PANEL::SetHidden(bool it_is_hidden)
{
    ItIsHidden = it_is_hidden;
    RefreshCueArea();
}

void GAME_HUD_PANEL::SetVisualCuesDisplayed(bool it_displays_visual_cues)
{
    VisualCuesDisplayed = it_displays_visual_cues;
    RefreshCueArea();
}

void GAME_HUD_PANEL::SetCuesEnabled(bool it_is_enabled)
{
    CuesEnabled = it_is_enabled;
    RefreshCueArea();
}

bool GAME_HUD_PANEL::IsCueAreaShown() const
{
    const GAME_COMBAT *combat = GetCombat();
    const bool it_has_mini_game = combat != nullptr && combat->GetRollingMiniGame() != nullptr;
    // A bout with a rolling mini-game shows its cues even when VisualCuesDisplayed is off, but the
    // hidden and enabled switches still overrule it.
    return (it_has_mini_game || VisualCuesDisplayed) && !ItIsHidden && CuesEnabled;
}

void GAME_HUD_PANEL::RefreshCueArea()
{
    // Depends on the bout as well as on the switches, so a change of bout needs a new call;
    // ShowForSequence makes one.
    const bool it_is_shown = IsCueAreaShown();
    for (BAR_GROUP &group : BarGroups)
    {
        if (!group.ElementPanel.IsNull())
            group.ElementPanel->ItIsVisible = it_is_shown;
        if (!group.BackgroundPanel.IsNull())
            group.BackgroundPanel->ItIsVisible = it_is_shown;
        // The name plate is not touched here: RefreshNamePlates follows this text's visibility on
        // the next Update.
        if (!group.TechniqueText.IsNull())
            group.TechniqueText->ItIsVisible = it_is_shown;
    }
    // Turning the area off also ends what was running in it. The grade timers are zeroed because
    // UpdateGradeText would otherwise go on counting behind hidden texts.
    if (!it_is_shown)
    {
        for (COUNTED_REF_TO_<GAME_ROLLING_TIMING_INTERVAL> &interval : TimingIntervals)
            interval->Hide();
        for (BAR_GROUP &group : BarGroups)
            if (!group.ElementPanel.IsNull())
                group.ElementPanel->ItIsVisible = false;
        AnimatedButtonManager->Reset();
        ExplosionManager->Reset();
        HideActionTexts();
        for (INT32 player = 0; player < 2; ++player)
        {
            if (!GradeTexts[player].IsNull())
                GradeTexts[player]->ItIsVisible = false;
            GradeAnimations[player].Timer = 0.0f;
            PerfectShown[player] = false;
        }
    }
    // The score bars follow two of the switches only: turning the visual cues off does not hide
    // them.
    SetScoreProgressBarsVisible(!ItIsHidden && CuesEnabled);
    if (!it_is_shown && GetJudokaPair() != nullptr)
        AdvisoryBars->Reset();
}

void GAME_HUD_PANEL::SetScoreAreaVisible(bool it_is_visible, bool it_is_highlighted)
{
    if (GetUserInterface() == nullptr)
        return;
    // Changes the controls alone. IsControlShown and IsControlHighlighted answer from
    // ControlStateTable, which this does not update; SetControlShown with SCORE_AREA_NAME covers
    // the same controls and does.
    for (const char *name : SCORE_AREA_TABLE)
        if (DISPLAY_CONTROL *control = GetUserInterface()->FindControlByName(PRIMITIVE_TEXT(name)))
        {
            control->ItIsVisible = it_is_visible;
            control->SetUseNonFocusColor(!it_is_highlighted);
        }
    HideClockWithoutTime();
}

void GAME_HUD_PANEL::SetScoreAreaAndTimeVisible(bool it_is_visible)
{
    // Stops after 31 - 6 = 25 entries, leaving the advisory-bar targets as they are.
    for (INT32 index = 0; index < SCORE_AREA_COUNT - ADVISORY_TARGET_COUNT; ++index)
        SetNamedVisible(SCORE_AREA_TABLE[index], it_is_visible);
    for (const char *name : {"TEXT_TIME_DYN", "TEXT_ROUND_P1", "TEXT_ROUND_P2"})
        SetNamedVisible(name, it_is_visible);
    HideClockWithoutTime();
}

void GAME_HUD_PANEL::SetLessonControlsVisible(bool it_is_visible)
{
    for (const char *name : LESSON_CONTROL_TABLE)
        SetNamedVisible(name, it_is_visible);
}

void GAME_HUD_PANEL::PrepareLesson()
{
    ResetRollingElements();
    SetScoreAreaVisible(true, true);
    // Also refreshes the cue area. It does not undo SetHidden, so a hidden area stays off until
    // that switch is cleared.
    SetCuesEnabled(true);
    AdvisoryBarsActive = true;
    ItAnimatesAdvisoryBars = true;
    ClearLessonTexts();
    AnimatedScore->Hide();
    PerfectShown[0] = false;
    PerfectShown[1] = false;
    SetLessonControlsVisible(false);
}

DISPLAY_TEXT_BOX *GAME_HUD_PANEL::HideSubtitle()
{
    if (!SubtitleText.IsNull())
        SubtitleText->ItIsVisible = false;
    // Hands the box to the caller as well; null when the layout has no subtitle.
    return SubtitleText.Get();
}

void GAME_HUD_PANEL::SetSubtitle(const FOREIGN_TEXT &text)
{
    if (SubtitleText.IsNull())
        return;
    SubtitleText->SetText(text);
    // Shows the box again in case HideSubtitle took it off.
    SubtitleText->ItIsVisible = true;
}

void GAME_HUD_PANEL::HideActionTexts()
{
    for (const char *name : ACTION_TEXT_TABLE)
        SetNamedVisible(name, false);
}

void GAME_HUD_PANEL::ClearLessonTexts()
{
    for (const char *name : {"TEXT_LESSON_DESCRIPTION", "TEXT_SUBTITLE", "TEXT_TRAINING_SEQUENCE"})
        SetNamedText(name, FOREIGN_TEXT::GetEmptyText());
}

// Technique slots and timing grades ------------------------------------------------------------

void GAME_HUD_PANEL::SetTechniqueSlot(INT32 slot, INT32 technique_index)
{
    // Setting the technique a slot already has raises no flag, so its text is not built again for
    // nothing.
    if (slot < 0 || slot >= TECHNIQUE_SLOT_COUNT || TechniqueSlots[slot] == technique_index)
        return;
    TechniqueSlots[slot] = technique_index;
    TechniqueDirtyFlags[slot] = true;
}

INT32 GAME_HUD_PANEL::GetTechniqueSlot(INT32 slot) const
{
    return slot >= 0 && slot < TECHNIQUE_SLOT_COUNT ? TechniqueSlots[slot] : -1;
}

bool GAME_HUD_PANEL::IsTechniqueSlotDirty(INT32 slot) const
{
    return slot >= 0 && slot < TECHNIQUE_SLOT_COUNT && TechniqueDirtyFlags[slot];
}

void GAME_HUD_PANEL::ClearTechniqueDirtyFlags()
{
    for (bool &it_is_dirty : TechniqueDirtyFlags)
        it_is_dirty = false;
}

DISPLAY_TEXT_BOX *GAME_HUD_PANEL::GetTechniqueText(INT32 slot) const
{
    return slot >= 0 && slot < TECHNIQUE_SLOT_COUNT ? BarGroups[slot].TechniqueText.Get() : nullptr;
}

DISPLAY_PANEL *GAME_HUD_PANEL::GetNamePlate(INT32 slot) const
{
    return slot >= 0 && slot < TECHNIQUE_SLOT_COUNT ? BarGroups[slot].NamePlate.Get() : nullptr;
}

void GAME_HUD_PANEL::RefreshNamePlates()
{
    for (BAR_GROUP &group : BarGroups)
    {
        DISPLAY_PANEL *plate = group.NamePlate.Get();
        const DISPLAY_TEXT_BOX *text = group.TechniqueText.Get();
        if (plate == nullptr)
            continue;
        // A missing, hidden or empty text gives 0, which hides the plate and leaves the loop below
        // early; past that test the text is known to exist.
        const REAL32 extent = text != nullptr && text->ItIsVisible ? text->GetTextExtent().X : 0.0f;
        plate->ItIsVisible = extent > 0.0f;
        if (!plate->ItIsVisible)
            continue;
        MATH_VECTOR_2 top_left, bottom_right;
        GetScreenRectangle(*text, top_left, bottom_right);
        // Half the text's width plus the margin, but never wider than the text's own box.
        const REAL32 half_width =
            std::min(0.5f * extent + NAME_PLATE_MARGIN, 0.5f * (bottom_right.X - top_left.X));
        MATH_VECTOR_2 plate_top_left, plate_bottom_right;
        GetScreenRectangle(*plate, plate_top_left, plate_bottom_right);
        const MATH_VECTOR_2 centre(0.5f * (top_left.X + bottom_right.X),
                                   0.5f * (top_left.Y + bottom_right.Y));
        // Placed again only when it moves: the layout is rebuilt with the rectangle.
        if (std::abs(plate_top_left.X - (centre.X - half_width)) > 0.01f ||
            std::abs(plate_bottom_right.X - (centre.X + half_width)) > 0.01f ||
            std::abs(plate_top_left.Y - top_left.Y) > 0.01f ||
            std::abs(plate_bottom_right.Y - bottom_right.Y) > 0.01f)
            PlaceControl(*plate, centre, MATH_VECTOR_2(half_width, 0.5f * (bottom_right.Y - top_left.Y)));
    }
}

void GAME_HUD_PANEL::RefreshTechniqueTexts()
{
    for (INT32 slot = 0; slot < TECHNIQUE_SLOT_COUNT; ++slot)
    {
        DISPLAY_TEXT_BOX *text = BarGroups[slot].TechniqueText.Get();
        // Only slots flagged since the last clearing are worked on; a null text means the HUD has
        // no layout.
        if (!TechniqueDirtyFlags[slot] || text == nullptr)
            continue;
        const INT32 technique = TechniqueSlots[slot];
        // Player one's answers to player two's attempts name their keys after the name.
        const FOREIGN_TEXT keys =
            slot < 3 ? GetAnswerKeyText(AdvisoryBars->GetRollingVisualCue(slot), technique == DODGE_TECHNIQUE,
                                        IsPlayerTwoLeading(GetCombat()))
                     : FOREIGN_TEXT();
        // A dodge is named only together with the keys that perform it. Without keys its row shows
        // nothing, just like an empty slot.
        if (technique == -1 || (technique == DODGE_TECHNIQUE && keys.GetCharacterCount() == 0))
        {
            text->SetText(FOREIGN_TEXT::GetEmptyText());
            FitTechniqueText(slot);
            continue;
        }
        const GAME_COMBAT_TECHNIQUE_INDEX index = GAME_COMBAT_TECHNIQUE_INDEX(technique);
        FOREIGN_TEXT name = technique == DODGE_TECHNIQUE
                                ? Translate("DODGE")
                                : GAME_COMBAT_TECHNIQUE_TABLE::GetTechniqueDisplayName(index);
        // Without the label's translation the name shows alone.
        const FOREIGN_SYSTEM *system = FOREIGN_SYSTEM::GetInstance();
        if (keys.GetCharacterCount() != 0 && system != nullptr)
            if (FOREIGN_TEXT named = system->GetTranslationWithArguments(
                    PRIMITIVE_NAME(CUE_ROW_KEYS_LABEL), FOREIGN_ARGUMENT(PRIMITIVE_TEXT("technique"), name),
                    FOREIGN_ARGUMENT(PRIMITIVE_TEXT("keys"), keys));
                named.GetCharacterCount() != 0)
                name = named;
        text->SetText(name);
        // Must follow SetText, as the box is sized from the extent of the new text.
        FitTechniqueText(slot);
        // A dodge ends here, always white: the bonus lookup below is for techniques of the table.
        if (technique == DODGE_TECHNIQUE)
        {
            SetTextBoxColor(*text, WHITE);
            text->ItIsVisible = true;
            continue;
        }
        // A technique with a bonus above zero for this row's player stands out in orange; slots 0
        // to 2 ask for player 0, the rest for player 1.
        const bool it_is_available = GAME_COMBAT_TECHNIQUE_TABLE::GetInstance().GetBonusForTechniqueForPlayer(
                                         index, slot < 3 ? 0 : 1) > 0.0f;
        SetTextBoxColor(*text, it_is_available ? ORANGE : WHITE);
        text->ItIsVisible = true;
    }
}

// Slot 5 gives X 380 and 340 + 35 * 2 = 410 for Y. CreateLensFlares works out the same points by
// its own formula, so a change here must be made there too.
MATH_VECTOR_2 GAME_HUD_PANEL::GetBarCentre(INT32 slot)
{
    // Each bar sits on its lens flares' centre, player one's left of player two's.
    return MATH_VECTOR_2(slot < 3 ? 260.0f : 380.0f, 340.0f + 35.0f * REAL32(slot % 3));
}

void GAME_HUD_PANEL::FitTechniqueText(INT32 slot)
{
    DISPLAY_TEXT_BOX *text = GetTechniqueText(slot);
    if (text == nullptr)
        return;
    // The box stands over the bar's outer half; a longer name grows it about its centre, never
    // past the middle of the screen where the other player's boxes begin.
    const MATH_VECTOR_2 bar_centre = GetBarCentre(slot);
    // The centre is fixed half the least width outward from the bar. At that width player one's
    // box ends exactly at X 260, and player two's begins at 380.
    const REAL32 centre_x = bar_centre.X + (slot < 3 ? -0.5f : 0.5f) * TECHNIQUE_TEXT_LEAST_WIDTH;
    const REAL32 width =
        std::clamp(text->GetTextExtent().X, TECHNIQUE_TEXT_LEAST_WIDTH, TECHNIQUE_TEXT_MOST_WIDTH);
    // A band 16 pixels high that ends 14 above the bar's centre, where the background panel's top
    // edge lies. For slot 0 it runs from Y 310 to 326.
    text->SetScreenRectangle(MATH_VECTOR_2(centre_x - 0.5f * width, bar_centre.Y - 30.0f),
                             MATH_VECTOR_2(centre_x + 0.5f * width, bar_centre.Y - 14.0f));
    text->UpdateLayout();
}

INT32 GAME_HUD_PANEL::GetTimingGrade(REAL32 quality) const
{
    INT32 grade = 0;
    // Counts the limits the quality passes, which needs them in rising order. With 0.2, 0.4, 0.6,
    // 0.8 and 0.95, a quality of 0.5 passes two and gets grade 2, "timing_good". A quality equal
    // to a limit stays in the lower grade.
    while (grade < 5 && quality > QualityThresholds[grade])
        ++grade;
    return grade;
}

void GAME_HUD_PANEL::ShowTimingGrade(INT32 kind, REAL32 quality, INT32 player_index)
{
    if (player_index < 0 || player_index > 1)
        return;
    // A negative quality is labelled as a miss whatever its kind. Either way the grade is 0, which
    // gives the smallest size and white.
    const bool it_is_miss = kind == MISS_TIMING_KIND || quality < 0.0f;
    const INT32 grade = it_is_miss ? 0 : GetTimingGrade(quality);
    DISPLAY_TEXT_BOX *text = GradeTexts[player_index].Get();
    if (text != nullptr)
        text->SetText(Translate(it_is_miss ? "timing_miss" : GRADE_LABEL_TABLE[grade]));
    GRADE_ANIMATION &animation = GradeAnimations[player_index];
    animation.Size = GRADE_START_SIZE;
    animation.TargetSize = GRADE_SIZE_TABLE[grade];
    animation.Color = grade >= SUPERB_GRADE ? ORANGE : WHITE;
    // Starting the timer is what sets UpdateGradeText going; a new press during an earlier grade
    // restarts it from the full time.
    animation.Timer = GradeDisplayTime;
    GAME_TACTICAL_ADVISOR_SYSTEM &advisor = GAME_TACTICAL_ADVISOR_SYSTEM::GetInstance();
    // Tests the kind alone: a miss by kind is silent, while a negative quality of another kind
    // still plays the sound of grade 0. Both are reported as poor timing.
    if (kind != MISS_TIMING_KIND)
    {
        if (AUDIO_SYSTEM *audio = AUDIO_SYSTEM::GetInstance())
            audio->PlaySound(PRIMITIVE_NAME(GRADE_LABEL_TABLE[grade]));
        if (grade == PERFECT_GRADE)
        {
            // Stays set while the grade is on screen; UpdateGradeText drops it when the time runs
            // out.
            PerfectShown[player_index] = true;
            advisor.SetEventOccurred(PERFECT_TIMING_EVENT, player_index);
        }
        else if (grade <= BAD_GRADE)
            advisor.SetEventOccurred(POOR_TIMING_EVENT, player_index);
    }
    else
        advisor.SetEventOccurred(POOR_TIMING_EVENT, player_index);
    if (text != nullptr)
    {
        SetTextBoxColor(*text, animation.Color);
        text->ItIsVisible = true;
    }
}

// Rolling elements and effects -------------------------------------------------------------------

void GAME_HUD_PANEL::ResetRollingElements()
{
    ClearTechniqueDirtyFlags();
    // Hides all of the pool's intervals, not just the counted ones as ClearTimingIntervals does,
    // so nothing is left whatever the count says.
    for (COUNTED_REF_TO_<GAME_ROLLING_TIMING_INTERVAL> &interval : TimingIntervals)
        interval->Hide();
    TimingIntervalCount = 0;
    for (BAR_GROUP &group : BarGroups)
    {
        group.ItIsInUse = false;
        if (!group.ElementPanel.IsNull())
        {
            group.ElementPanel->SetColor(DIMMED_WHITE.Red, DIMMED_WHITE.Green, DIMMED_WHITE.Blue,
                                         DIMMED_WHITE.Alpha);
            group.ElementPanel->SetUseNonFocusColor(true);
        }
    }
    for (LENS_FLARE &flare : LensFlares)
    {
        if (!flare.Panel.IsNull())
            flare.Panel->ItIsVisible = false;
        flare.Timer = 0.0f;
    }
    AnimatedButtonManager->Reset();
    ExplosionManager->Reset();
    AdvisoryBars->Reset();
    // The flags were cleared at the top, so this touches just the slots changed since then.
    RefreshTechniqueTexts();
}

bool GAME_HUD_PANEL::AddTimingInterval(const MATH_VECTOR_2 &point, const MATH_VECTOR_2 &offsets, INT32 level,
                                       REAL32 direction, REAL32 texture_window_end)
{
    // The intervals are a fixed pool whose first TimingIntervalCount entries are in use. When all
    // are taken nothing is shown and the caller gets false.
    if (TimingIntervalCount >= TIMING_INTERVAL_COUNT)
        return false;
    TimingIntervals[TimingIntervalCount++]->Show(point, offsets, level, direction, texture_window_end);
    return true;
}

void GAME_HUD_PANEL::ClearTimingIntervals()
{
    for (INT32 index = 0; index < TimingIntervalCount; ++index)
        TimingIntervals[index]->Hide();
    // The next AddTimingInterval starts again from the first entry.
    TimingIntervalCount = 0;
}

void GAME_HUD_PANEL::StartExplosion(const MATH_VECTOR_2 &point)
{
    ExplosionManager->StartExplosion(point, false);
}

void GAME_HUD_PANEL::StartFadingExplosion(const MATH_VECTOR_2 &point)
{
    // Drawn from the same set of explosions as StartExplosion; the flag alone sets the fading kind
    // apart.
    ExplosionManager->StartExplosion(point, true);
}

void GAME_HUD_PANEL::FadeOutElement(GAME_ROLLING_VISUAL_CUE_ELEMENT &element, const PRIMITIVE_TIME &duration)
{
    AnimatedButtonManager->AddFadingElement(element, duration);
}

GAME_ROLLING_BUTTON_DISPENSER *GAME_HUD_PANEL::GetDispenser(INT32 code) const
{
    return code > 0 && code < BUTTON_CODE_COUNT ? Dispensers[code].Get() : nullptr;
}

DISPLAY_TEXT_BOX_REF GAME_HUD_PANEL::TakeDisplayPanel(INT32 code)
{
    GAME_ROLLING_BUTTON_DISPENSER *dispenser = GetDispenser(code);
    DISPLAY_TEXT_BOX_REF text_box = dispenser != nullptr ? dispenser->TakeTextBox() : DISPLAY_TEXT_BOX_REF();
    // Taken boxes are used again and again, so the colour left by the last user is reset. The
    // result is null when the code has no dispenser or the dispenser gives none.
    if (!text_box.IsNull())
        SetTextBoxColor(*text_box, WHITE);
    return text_box;
}

void GAME_HUD_PANEL::ReleaseDisplayPanel(GAME_ROLLING_VISUAL_CUE_ELEMENT &element)
{
    DISPLAY_TEXT_BOX *text_box = element.DisplayPanel.Get();
    if (text_box == nullptr)
        return;
    // The element's code picks the dispenser, so it must still be the code the box was taken for.
    if (GAME_ROLLING_BUTTON_DISPENSER *dispenser = GetDispenser(element.Code))
        dispenser->ReturnTextBox(*text_box);
    // Cleared after the return, so the element's reference keeps the box alive until the dispenser
    // has it. A second call then finds null and does nothing.
    element.DisplayPanel = nullptr;
}

// The match's view of the cues and bars --------------------------------------------------------

void GAME_HUD_PANEL::RestoreRollingCueVisibility()
{
    for (bool &it_is_shown : RollingCueShownTable)
        it_is_shown = VisualCuesDisplayed;
    ItShowsDuelCues = false;
}

void GAME_HUD_PANEL::MarkRollingCueHits()
{
    for (INT32 index = 0; index < ROLLING_CUE_COUNT; ++index)
    {
        GAME_ROLLING_VISUAL_CUE &cue = AdvisoryBars->GetRollingVisualCue(index);
        const GAME_ROLLING_VISUAL_CUE::ELEMENT *first = cue.GetFirstElement();
        // Only the first element decides, and an empty cue is passed over.
        if (first != nullptr && first->HasFlag(GAME_ROLLING_VISUAL_CUE::GHOST_BIT))
            cue.ItMustFly = true;
    }
}

void GAME_HUD_PANEL::SetAdvisoryBarsActive(bool it_is_active)
{
    AdvisoryBarsActive = it_is_active;
    // Switching off just stops the full bar update and leaves the bars' own settings. Switching on
    // also lifts the limits ResetAdvisoryBars sets.
    if (!it_is_active)
        return;
    AdvisoryBars->SetAllBarsEnabled(true);
    AdvisoryBars->SetImprovisedTechniquesAllowed(true);
}

void GAME_HUD_PANEL::ResetAdvisoryBars()
{
    // The lessons and training choose their bars: no other bar, nor an improvised technique.
    AdvisoryBars->SetAllBarsEnabled(false);
    AdvisoryBars->SetImprovisedTechniquesAllowed(false);
}

void GAME_HUD_PANEL::LightAdvisoryBar(INT32 bar_index)
{
    // Meant to follow ResetAdvisoryBars, which turns all bars off; each call then allows one of
    // them.
    AdvisoryBars->SetBarEnabled(true, bar_index);
}

bool GAME_HUD_PANEL::IsAdvisoryBarLit(INT32 bar_index) const
{
    // The range test comes first, so an index outside the bars answers false and never reaches the
    // cue table.
    return bar_index >= 0 && bar_index < ADVISORY_BAR_COUNT &&
           AdvisoryBars->GetRollingVisualCue(bar_index).ItIsEnabled;
}

void GAME_HUD_PANEL::SwapAdvisoryBars(INT32 first_index, INT32 second_index)
{
    if (first_index < 0 || first_index >= ROLLING_CUE_COUNT || second_index < 0 ||
        second_index >= ROLLING_CUE_COUNT)
        return;
    TechniqueDirtyFlags[first_index] = false;
    TechniqueDirtyFlags[second_index] = false;
    ClearTimingIntervals();
    AdvisoryBars->SwapCues(first_index, second_index);
    // Exchanged directly and not through SetTechniqueSlot, so no dirty flag is raised for the two
    // slots here.
    std::swap(TechniqueSlots[first_index], TechniqueSlots[second_index]);
}

void GAME_HUD_PANEL::RemoveAdvisoryBarElements(INT32 index, INT32 way)
{
    if (index < 0 || index >= ROLLING_CUE_COUNT)
        return;
    GAME_ROLLING_VISUAL_CUE &cue = AdvisoryBars->GetRollingVisualCue(index);
    // The way picks the effect: 0 explodes the elements, 1 explodes them fading and 2 fades them
    // out. Any other value removes them with no effect.
    if (way == 0)
        cue.ExplodeElements();
    else if (way == 1)
        cue.ExplodeElementsFading();
    else if (way == 2)
        cue.FadeOutElements(PRIMITIVE_TIME(GAME_ADVISORY_BARS::FADE_OUT_TIME));
    // Comes after the effects, which need the elements still in the cue.
    cue.Clear();
}

void GAME_HUD_PANEL::SetControlShown(const PRIMITIVE_NAME &name, bool it_is_shown, bool it_is_highlighted)
{
    if (name == PRIMITIVE_NAME(SCORE_AREA_NAME))
    {
        for (const char *area_name : SCORE_AREA_TABLE)
            SetNamedControlShown(PRIMITIVE_NAME(area_name), it_is_shown, it_is_highlighted);
    }
    else
        SetNamedControlShown(name, it_is_shown, it_is_highlighted);
    // Needed after any name, as both the whole area and the clock's frame by itself can bring the
    // frame back.
    HideClockWithoutTime();
}

void GAME_HUD_PANEL::HideScorePanels()
{
    for (const char *name : SCORE_PANEL_TABLE)
        SetNamedControlShown(PRIMITIVE_NAME(name), false, false);
}

void GAME_HUD_PANEL::SetLessonCommandsShown(bool it_is_shown)
{
    for (const char *name : LESSON_CONTROL_TABLE)
        SetNamedControlShown(PRIMITIVE_NAME(name), it_is_shown, true);
}

void GAME_HUD_PANEL::SetLessonText(LESSON_TEXT lesson_text, const FOREIGN_TEXT &text)
{
    // The cast to unsigned turns a negative value into a large one, so a single comparison refuses
    // both ends of the range.
    if (UINT32(lesson_text) < std::size(LESSON_TEXT_TABLE))
        SetNamedText(LESSON_TEXT_TABLE[lesson_text], text);
}

void GAME_HUD_PANEL::SetLessonTextShown(LESSON_TEXT lesson_text, bool it_is_shown)
{
    if (UINT32(lesson_text) >= std::size(LESSON_TEXT_TABLE))
        return;
    if (DISPLAY_TEXT_BOX *text_box = FindText(LESSON_TEXT_TABLE[lesson_text]))
        text_box->ItIsVisible = it_is_shown;
}

void GAME_HUD_PANEL::SetNamedControlShown(const PRIMITIVE_NAME &name, bool it_is_shown,
                                          bool it_is_highlighted)
{
    if (GetUserInterface() != nullptr)
        if (DISPLAY_CONTROL *control =
                GetUserInterface()->FindControlByName(PRIMITIVE_TEXT(name.GetNameCharacters())))
        {
            control->ItIsVisible = it_is_shown;
            control->SetUseNonFocusColor(!it_is_highlighted);
        }
    // The state is recorded even when the layout has no such control, so IsControlShown answers
    // with what was asked for. Each name keeps one entry: a known one is updated and a new one
    // appended.
    for (INT32 index = 0; index < ControlStateTable.GetItemCount(); ++index)
        if (ControlStateTable[index].Name == name)
        {
            ControlStateTable[index].ItIsShown = it_is_shown;
            ControlStateTable[index].ItIsHighlighted = it_is_highlighted;
            return;
        }
    ControlStateTable.AppendItem(CONTROL_STATE{name, it_is_shown, it_is_highlighted});
}

void GAME_HUD_PANEL::ResetDuelScoreBars()
{
    for (const char *name : DUEL_BAR_TABLE)
        if (DISPLAY_PROGRESS_BAR *bar = GAME_PANEL::FindProgressBar(PRIMITIVE_TEXT(name)))
            bar->SetProgress(0.0f);
}

void GAME_HUD_PANEL::HideDuelGrade(INT32 player_index)
{
    if (player_index < 0 || player_index > 1)
        return;
    if (DISPLAY_TEXT_BOX *text = FindText(ACTION_TEXT_TABLE[player_index]))
        text->ItIsVisible = false;
}

// Returns true only when the text goes from hidden to shown, so a caller can tell the first frame
// of a grade. While the text shows, a new label is ignored; hide it first to change it.
bool GAME_HUD_PANEL::ShowDuelGrade(INT32 player_index, bool it_is_shown, const PRIMITIVE_NAME &label)
{
    DISPLAY_TEXT_BOX *text =
        player_index == 0 || player_index == 1 ? FindText(ACTION_TEXT_TABLE[player_index]) : nullptr;
    if (text == nullptr)
        return false;
    MATH_VECTOR_2 top_left, bottom_right;
    text->GetLocalPixelRectangle(top_left, bottom_right);
    // Keeps the box's left and right edges and moves it to the duel's own line, even when the text
    // is about to be hidden.
    text->SetScreenRectangle(MATH_VECTOR_2(top_left.X, DUEL_GRADE_TOP),
                             MATH_VECTOR_2(bottom_right.X, DUEL_GRADE_BOTTOM));
    text->UpdateLayout();
    if (!it_is_shown)
    {
        text->ItIsVisible = false;
        return false;
    }
    if (text->ItIsVisible)
        return false;
    text->ItIsVisible = true;
    ShowLabel(*text, label);
    return true;
}

bool GAME_HUD_PANEL::ShowDuelScore(INT32 player_index, REAL32 score, REAL32 win_margin, REAL32 &progress)
{
    DISPLAY_PROGRESS_BAR *bar =
        player_index == 0 || player_index == 1
            ? GAME_PANEL::FindProgressBar(PRIMITIVE_TEXT(DUEL_BAR_TABLE[player_index]))
            : nullptr;
    if (bar == nullptr)
        return false;
    // Scales the score so that reaching the margin fills the bar: 30 of a margin of 60 on a bar of
    // 100 gives 50. The margin must not be zero. Without a bar, progress is left untouched.
    progress = score * bar->ProgressCount / win_margin;
    bar->SetProgress(progress);
    return true;
}

bool GAME_HUD_PANEL::IsControlShown(const PRIMITIVE_NAME &name) const
{
    for (INT32 index = 0; index < ControlStateTable.GetItemCount(); ++index)
        if (ControlStateTable[index].Name == name)
            return ControlStateTable[index].ItIsShown;
    // A name never set through SetNamedControlShown answers false, even if its control is on
    // screen; the same holds for IsControlHighlighted.
    return false;
}

bool GAME_HUD_PANEL::IsControlHighlighted(const PRIMITIVE_NAME &name) const
{
    for (INT32 index = 0; index < ControlStateTable.GetItemCount(); ++index)
        if (ControlStateTable[index].Name == name)
            return ControlStateTable[index].ItIsHighlighted;
    return false;
}
