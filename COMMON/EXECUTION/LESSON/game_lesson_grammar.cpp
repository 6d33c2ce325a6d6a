/*
 * Defines the text language of the lessons and turns its parsed nodes into lesson step objects.
 * The constructor builds the rules; parsing with them gives a tree in which a Step node holds one
 * node of a particular step kind. AppendSteps walks the Step children of a node and hands each
 * inner node to CreateStep, which picks the maker for that rule; groups, sequences and loops come
 * back to CreateStep for the steps inside them. The makers read values by looking for child nodes
 * of a rule, so the shape of a rule and the code reading it have to change together. Combat, set
 * on the grammar, is handed to each step made, and RefusedPosition keeps the place of the first
 * refused step.
 */
#include "COMMON/EXECUTION/LESSON/game_lesson_grammar.h"

#include "COMMON/EXECUTION/LESSON/game_lesson_state_chart_sequence.h"
#include "COMMON/EXECUTION/LESSON/game_lesson_step_active_advisory_bars.h"
#include "COMMON/EXECUTION/LESSON/game_lesson_step_advisory_bars.h"
#include "COMMON/EXECUTION/LESSON/game_lesson_step_animated_score.h"
#include "COMMON/EXECUTION/LESSON/game_lesson_step_audio.h"
#include "COMMON/EXECUTION/LESSON/game_lesson_step_block_input.h"
#include "COMMON/EXECUTION/LESSON/game_lesson_step_change_state.h"
#include "COMMON/EXECUTION/LESSON/game_lesson_step_continue.h"
#include "COMMON/EXECUTION/LESSON/game_lesson_step_explode_advisory_bars.h"
#include "COMMON/EXECUTION/LESSON/game_lesson_step_fade_in.h"
#include "COMMON/EXECUTION/LESSON/game_lesson_step_fade_out.h"
#include "COMMON/EXECUTION/LESSON/game_lesson_step_grouper.h"
#include "COMMON/EXECUTION/LESSON/game_lesson_step_interface.h"
#include "COMMON/EXECUTION/LESSON/game_lesson_step_loop.h"
#include "COMMON/EXECUTION/LESSON/game_lesson_step_mini_game.h"
#include "COMMON/EXECUTION/LESSON/game_lesson_step_pause_judoka.h"
#include "COMMON/EXECUTION/LESSON/game_lesson_step_pause_judoka_at_percentage.h"
#include "COMMON/EXECUTION/LESSON/game_lesson_step_pause_minigame_at_percentage.h"
#include "COMMON/EXECUTION/LESSON/game_lesson_step_play_state_chart_technique.h"
#include "COMMON/EXECUTION/LESSON/game_lesson_step_score.h"
#include "COMMON/EXECUTION/LESSON/game_lesson_step_sequence.h"
#include "COMMON/EXECUTION/LESSON/game_lesson_step_set_quality.h"
#include "COMMON/EXECUTION/LESSON/game_lesson_step_set_stamina.h"
#include "COMMON/EXECUTION/LESSON/game_lesson_step_shido.h"
#include "COMMON/EXECUTION/LESSON/game_lesson_step_swap_advisory_bars.h"
#include "COMMON/EXECUTION/LESSON/game_lesson_step_text.h"
#include "COMMON/EXECUTION/LESSON/game_lesson_step_wait.h"
#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_node.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"

namespace
{
// Short name for the static combinators of PARSED_RULE, which take two operands each; the helpers
// below extend them to longer lists.
typedef PARSED_RULE R;

// The technique path number of each lesson technique number.
constexpr INT32 TechniquePathIndexArray[GAME_LESSON_GRAMMAR::LESSON_TECHNIQUE_COUNT] = {
    6, 10, 14, 19, 25, 22, 28, 39, 42, 43, 64, 66, 59, 23, 12, 15, 70, 27, 32, 30, 49,
    9, 11, 38, 41, 53, 67, 68, 37, 47, 48, 26, 46, 45, 8,  69, 36, 0,  0,  17, 17};

// The rules in sequence.
PARSED_RULE Sequence(const PARSED_RULE &first, const PARSED_RULE &second)
{
    // The two-operand overload ends the recursion of the variadic one below.
    return R::SequenceRule(first, second);
}
template <typename... RULES>
PARSED_RULE Sequence(const PARSED_RULE &first, const PARSED_RULE &second, const RULES &...rest)
{
    // Folds to the right: Sequence(a, b, c) becomes SequenceRule(a, SequenceRule(b, c)).
    return R::SequenceRule(first, Sequence(second, rest...));
}

// The rules as alternatives, tried in order.
PARSED_RULE Alternative(const PARSED_RULE &first, const PARSED_RULE &second)
{
    return R::OrRule(first, second);
}
template <typename... RULES>
PARSED_RULE Alternative(const PARSED_RULE &first, const PARSED_RULE &second, const RULES &...rest)
{
    // Folds to the left: Alternative(a, b, c) becomes OrRule(OrRule(a, b), c). The order of trying
    // stays that of the arguments.
    return Alternative(R::OrRule(first, second), rest...);
}

// A keyword.
PARSED_RULE Keyword(const char *keyword)
{
    return PARSED_RULE(keyword);
}

// The keyword, then the rule.
PARSED_RULE Parameter(const char *keyword, const PARSED_RULE &value)
{
    return R::TextSequence(keyword, value);
}

// The first child of the node made by the rule, null when none.
const PARSED_NODE *FindChild(const PARSED_NODE &node, const PARSED_RULE &rule)
{
    // Looks at direct children only. A value inside a parameter lies one level deeper and needs
    // FindValue, while a value written without a rule of its own around it is found here.
    for (const PARSED_NODE *child = node.GetFirstChild(); child != nullptr; child = child->GetNextSibling())
    {
        if (child->IsOfRule(rule))
            return child;
    }
    return nullptr;
}

// The next sibling made by the rule after the node, null when none.
const PARSED_NODE *FindNextSibling(const PARSED_NODE *node, const PARSED_RULE &rule)
{
    // The search begins after the node, so feeding each result back in walks through the matches
    // in order. The node must not be null; the callers test that first.
    for (const PARSED_NODE *sibling = node->GetNextSibling(); sibling != nullptr;
         sibling = sibling->GetNextSibling())
    {
        if (sibling->IsOfRule(rule))
            return sibling;
    }
    return nullptr;
}
} // namespace

// Each rule is first given its name here and its definition only in the body, because rules refer
// to one another in a circle: Step contains GrouperStep, which contains Step again. Apart from
// Skip itself, the rules take Skip as the rule for the spaces and comments between their parts.
GAME_LESSON_GRAMMAR::GAME_LESSON_GRAMMAR()
    : Skip("Skip", *this), Step("Step", *this, Skip), GrouperStep("GrouperStep", *this, Skip),
      AudioStep("AudioStep", *this, Skip), SequenceStep("SequenceStep", *this, Skip),
      TextStep("TextStep", *this, Skip), PauseStep("PauseStep", *this, Skip),
      PauseAtAnimationPercentageStep("PauseAtAnimationPercentageStep", *this, Skip),
      TechniqueStep("TechniqueStep", *this, Skip), ChangeStateStep("ChangeStateStep", *this, Skip),
      WaitStep("WaitStep", *this, Skip), ContinueStep("ContinueStep", *this, Skip),
      AdvisoryBarStep("AdvisoryBarStep", *this, Skip),
      ActiveAdvisoryBarStep("ActiveAdvisoryBarStep", *this, Skip),
      ExplodeActiveAdvisoryBarStep("ExplodeActiveAdvisoryBarStep", *this, Skip),
      SwapAdvisoryBarStep("SwapAdvisoryBarStep", *this, Skip), FadeOutStep("FadeOutStep", *this, Skip),
      FadeInStep("FadeInStep", *this, Skip),
      PlayStateChartTechniqueStep("PlayStateChartTechniqueStep", *this, Skip),
      InterfaceStep("InterfaceStep", *this, Skip), ShowScoreStep("ShowScoreStep", *this, Skip),
      HideScoreStep("HideScoreStep", *this, Skip), LoopStep("LoopStep", *this, Skip),
      ShidoStep("ShidoStep", *this, Skip), ScoreStep("ScoreStep", *this, Skip),
      BlockInputStep("BlockInputStep", *this, Skip), SetStaminaStep("SetStaminaStep", *this, Skip),
      SetQualityStep("SetQualityStep", *this, Skip), MiniGameStep("MiniGameStep", *this, Skip),
      PauseMiniGameAtPercentageStep("PauseMiniGameAtPercentageStep", *this, Skip),
      MiniGameSequence("MiniGameSequence", *this, Skip), EventDelay("EventDelay", *this, Skip),
      MiniGameAction("MiniGameAction", *this, Skip),
      MiniGameLimitActionCount("MiniGameLimitActionCount", *this, Skip),
      StaminaLevel("StaminaLevel", *this, Skip), ControlVisible("ControlVisible", *this, Skip),
      ControlHighlighted("ControlHighlighted", *this, Skip), InterruptButton("InterruptButton", *this, Skip),
      PlayerIndex("PlayerIndex", *this, Skip), ShidoIndex("ShidoIndex", *this, Skip),
      ScoreIndex("ScoreIndex", *this, Skip), IntIndex("IntIndex", *this, Skip), Value("Value", *this, Skip),
      IndexedName("IndexedName", *this, Skip), PerformCounter("PerformCounter", *this, Skip),
      ItPauses("ItPauses", *this, Skip),
      ItIsFinishedIfAnyIsFinished("ItIsFinishedIfAnyIsFinished", *this, Skip),
      ResourceName("ResourceName", *this, Skip), LabelName("LabelName", *this, Skip),
      Label("Label", *this, Skip), StateChartNodeName("StateChartNodeName", *this, Skip),
      AdditionalStateChartNodeName("AdditionalStateChartNodeName", *this, Skip),
      RealDuration("RealDuration", *this, Skip), Duration("Duration", *this, Skip),
      TargetQuality("TargetQuality", *this, Skip), FailureSound("FailureSound", *this, Skip),
      FailureMessage("FailureMessage", *this, Skip), Interruptible("Interruptible", *this, Skip),
      Subtitled("Subtitled", *this, Skip), SubtitleDuration("SubtitleDuration", *this, Skip),
      Boolean("Boolean", *this, Skip), Resource("Resource", *this, Skip), Lesson("Lesson", *this, Skip)
{
    // A comment runs from "--" to its line feed, which it needs.
    Skip.Define(R::OrRule(
        SpaceCharacter,
        R::TextSequence("--",
                        R::SequenceCharacter(R::ZeroOrMore(R::MinusCharacter(AnyCharacter, '\n')), '\n'))));
    // A new kind of step needs an entry here and a branch in CreateStep or in one of the makers it
    // calls. PauseStep may stand ahead of PauseAtAnimationPercentageStep although their keywords
    // start alike, since it also needs an ItPauses parameter and fails without it, which lets the
    // later alternative be tried.
    Step.Define(Alternative(
        GrouperStep, AudioStep, SequenceStep, TextStep, PauseStep, TechniqueStep, ChangeStateStep, WaitStep,
        ContinueStep, AdvisoryBarStep, ActiveAdvisoryBarStep, ExplodeActiveAdvisoryBarStep,
        SwapAdvisoryBarStep, FadeOutStep, FadeInStep, PlayStateChartTechniqueStep,
        PauseAtAnimationPercentageStep, InterfaceStep, ShidoStep, ScoreStep, BlockInputStep, SetStaminaStep,
        SetQualityStep, ShowScoreStep, HideScoreStep, LoopStep, MiniGameStep, PauseMiniGameAtPercentageStep));
    // The repetition stops at "End" because no step keyword begins that way. A group reads, for
    // example, "Group FinishedIfAny true Wait Duration 2 End"; with no steps at all it still
    // parses.
    GrouperStep.Define(Sequence(Keyword("Group"), R::ZeroOrOne(ItIsFinishedIfAnyIsFinished),
                                R::ZeroOrMore(Step), Keyword("End")));
    // The options may come in either order and more than once, but SubtitleDuration is accepted
    // only straight after an ItIsSubtitled. CreateAudioStep therefore walks all the children
    // instead of looking each option up once.
    AudioStep.Define(Sequence(
        Keyword("Audio"), Resource,
        R::ZeroOrMore(R::OrRule(Interruptible, R::SequenceRule(Subtitled, R::ZeroOrOne(SubtitleDuration))))));
    SequenceStep.Define(Sequence(Keyword("Sequence"), R::ZeroOrMore(Step), Keyword("End")));
    // Both options may be left out, but when both are written Duration has to come first.
    TextStep.Define(Sequence(Keyword("Text"), Label,
                             R::ZeroOrOne(R::SequenceRule(Duration, R::ZeroOrMore(Skip))),
                             R::ZeroOrOne(R::SequenceRule(Interruptible, R::ZeroOrMore(Skip)))));
    PauseStep.Define(Sequence(Keyword("Pause"), ItPauses));
    PauseAtAnimationPercentageStep.Define(
        Sequence(Keyword("PauseAtAnimationPercentage"), StateChartNodeName, RealDuration));
    // The options have a fixed order. The bare number after the keyword becomes a direct IntIndex
    // child, while the number after "Name" sits inside an IndexedName node, which is how
    // CreateTechniqueStep tells the two apart.
    TechniqueStep.Define(Sequence(Keyword("Technique"), R::ZeroOrOne(IntIndex), R::ZeroOrOne(IndexedName),
                                  R::ZeroOrOne(PerformCounter), R::ZeroOrOne(TargetQuality),
                                  R::ZeroOrOne(FailureSound), R::ZeroOrOne(FailureMessage)));
    ChangeStateStep.Define(Sequence(Keyword("State"), IndexedName, R::ZeroOrMore(Skip)));
    WaitStep.Define(Sequence(Keyword("Wait"), Duration));
    // The button is written as a keyword and a number instead of through the InterruptButton rule,
    // so the number is a direct child of this node, where CreateScreenStep looks for it.
    ContinueStep.Define(
        Sequence(Keyword("Continue"), Label, Keyword("InterruptButton"), IntIndex, R::ZeroOrMore(Skip)));
    AdvisoryBarStep.Define(Sequence(Keyword("AdvisoryBars"), Boolean));
    // The six flags carry no names: their position alone says which entry of ActiveFlagArray they
    // fill.
    ActiveAdvisoryBarStep.Define(
        Sequence(Keyword("ActiveAdvisoryBar"), Boolean, Boolean, Boolean, Boolean, Boolean, Boolean));
    // The two numbers are told apart only by their order; ReadIntegerPair reads them as the bar
    // index and then the way.
    ExplodeActiveAdvisoryBarStep.Define(Sequence(Keyword("ExplodeActiveAdvisoryBar"), IntIndex, IntIndex));
    SwapAdvisoryBarStep.Define(Sequence(Keyword("SwapAdvisoryBar"), IntIndex, IntIndex));
    FadeOutStep.Define(Sequence(Keyword("FadeToBlack"), Duration));
    FadeInStep.Define(Sequence(Keyword("FadeToImage"), Duration));
    // Names are separated by commas. In "A,B,C" the repetition takes "A," and "B,", and the rule
    // after it takes the last name, which has no comma. One more name may follow after "||"; it
    // has a rule of its own so that it does not count as part of the path.
    PlayStateChartTechniqueStep.Define(Sequence(
        Keyword("PlayStateChartTechnique"), R::ZeroOrMore(R::SequenceCharacter(StateChartNodeName, ',')),
        StateChartNodeName, R::ZeroOrOne(R::TextSequence("||", AdditionalStateChartNodeName))));
    InterfaceStep.Define(Sequence(Keyword("InterfaceControl"), Label, ControlVisible, ControlHighlighted));
    // The mode and the winner are both direct IntIndex children, so CreateAnimatedScoreStep relies
    // on the mode coming first. The optional value between them has its own rule and does not
    // disturb that order.
    ShowScoreStep.Define(Sequence(Keyword("ShowScore"), R::ZeroOrMore(Skip), Keyword("AnimatedMode"),
                                  IntIndex, R::ZeroOrOne(Parameter("Value", Value)), Keyword("WinnerIndex"),
                                  IntIndex));
    HideScoreStep.Define(Keyword("HideScore"));
    // The count applies to exactly one step; to repeat several, they have to be wrapped in a
    // Sequence or a Group.
    LoopStep.Define(Sequence(Keyword("Loop"), IntIndex, Step));
    ShidoStep.Define(Sequence(Keyword("Shido"), PlayerIndex, ShidoIndex));
    ScoreStep.Define(Sequence(Keyword("Score"), PlayerIndex, ScoreIndex));
    BlockInputStep.Define(Sequence(Keyword("BlockInput"), Boolean));
    SetStaminaStep.Define(Sequence(Keyword("SetStamina"), PlayerIndex, StaminaLevel));
    // Shares the StaminaLevel rule with SetStamina, so the quality is written after "Level" and
    // CreatePlayerStep reads both numbers through the same lookup.
    SetQualityStep.Define(Sequence(Keyword("SetQuality"), PlayerIndex, StaminaLevel));
    // Each "Input" part describes one action, as in "MiniGame LimitActionCount 3 Input Duration
    // 1.5 Delay 0.5 Action 2". The limit is required, while the inputs may be absent.
    MiniGameStep.Define(
        Sequence(Keyword("MiniGame"), MiniGameLimitActionCount, R::ZeroOrMore(MiniGameSequence)));
    PauseMiniGameAtPercentageStep.Define(
        Sequence(Keyword("PauseMiniGameAtPercentage"), IntIndex, RealDuration));
    MiniGameSequence.Define(Parameter("Input", Sequence(Duration, EventDelay, MiniGameAction)));
    EventDelay.Define(Parameter("Delay", RealDuration));
    MiniGameAction.Define(Parameter("Action", IntIndex));
    MiniGameLimitActionCount.Define(Parameter("LimitActionCount", IntIndex));
    StaminaLevel.Define(Parameter("Level", RealDuration));
    ControlVisible.Define(Parameter("Visible", Boolean));
    ControlHighlighted.Define(Parameter("Highlight", Boolean));
    InterruptButton.Define(Parameter("InterruptButton", IntIndex));
    PlayerIndex.Define(Parameter("Player", IntIndex));
    // The same keyword "Level" also introduces ScoreIndex and StaminaLevel. The separate rules
    // keep the nodes distinct, and here the level has to be a whole number.
    ShidoIndex.Define(Parameter("Level", IntIndex));
    ScoreIndex.Define(Parameter("Level", IntIndex));
    // Digits only, with no sign: a negative index cannot be written in a lesson, so the -1 that
    // some makers use as default marks a number that was left out.
    IntIndex.Define(R::OneOrMore(DigitCharacter));
    Value.Define(MakeSignedRealRule());
    IndexedName.Define(Parameter("Name", IntIndex));
    PerformCounter.Define(Parameter("Counter", Boolean));
    ItPauses.Define(Parameter("ItPauses", Boolean));
    ItIsFinishedIfAnyIsFinished.Define(Parameter("FinishedIfAny", Boolean));
    // Takes lowercase letters, digits and underscores. Zero characters match as well, so an empty
    // name parses and reaches the step as an empty text.
    ResourceName.Define(R::ZeroOrMore(R::OrCharacter(R::OrRule(LowercaseCharacter, DigitCharacter), '_')));
    LabelName.Define(R::ZeroOrMore(
        R::OrCharacter(R::OrRule(R::OrRule(LowercaseCharacter, UppercaseCharacter), DigitCharacter), '_')));
    Label.Define(Parameter("Label", LabelName));
    // Capitals and underscores only, so a transition whose name has a digit or a lowercase letter
    // cannot be named in a lesson. The rule also matches nothing at all, which is why
    // CreatePlayStep skips nodes with an empty span.
    StateChartNodeName.Define(R::ZeroOrMore(R::OrCharacter(UppercaseCharacter, '_')));
    // Same spelling as a path name but a different node. The StateChartNodeName it wraps lies one
    // level down, so the loops of CreatePlayStep over direct children do not take it for a path
    // name.
    AdditionalStateChartNodeName.Define(StateChartNodeName);
    RealDuration.Define(MakeSignedRealRule());
    // The keyword and the number make two nested nodes, Duration around RealDuration. Readers of a
    // duration have to name both rules in FindValue.
    Duration.Define(Parameter("Duration", RealDuration));
    TargetQuality.Define(Parameter("TargetQuality", IntIndex));
    FailureSound.Define(Parameter("FailureSound", ResourceName));
    FailureMessage.Define(Parameter("FailureMessage", LabelName));
    Interruptible.Define(Parameter("ItIsInterruptible", Boolean));
    Subtitled.Define(Parameter("ItIsSubtitled", Boolean));
    SubtitleDuration.Define(Parameter("SubtitleDuration", RealDuration));
    Boolean.Define(MakeBooleanRule());
    // Uses the keyword "Name" like IndexedName, but with a resource name in place of a number.
    // Audio takes this one, Technique and State take the other.
    Resource.Define(Parameter("Name", ResourceName));
    // The skips after each step use up the spaces and comments that follow the last one. A lesson
    // without steps also parses.
    Lesson.Define(R::TextSequence("Lesson", R::ZeroOrMore(R::SequenceRule(Step, R::ZeroOrMore(Skip)))));
}

GAME_LESSON_GRAMMAR::~GAME_LESSON_GRAMMAR()
{
    // The destructor body runs before the members are destroyed, so the rules, which refer to one
    // another in circles, are cleared while all of them still exist.
    ClearRules();
}

INT32 GAME_LESSON_GRAMMAR::GetTechniquePathIndex(INT32 lesson_technique_index)
{
    // A number outside the table gives -1 instead of reading past the array. Number 0 gives path 6
    // and number 4 gives path 25.
    if (lesson_technique_index < 0 || lesson_technique_index >= LESSON_TECHNIQUE_COUNT)
        return -1;
    // Different lesson numbers may share one path number, so the table cannot be used backwards to
    // find the lesson number.
    return TechniquePathIndexArray[lesson_technique_index];
}

namespace
{
typedef GAME_LESSON_GRAMMAR G;

// Makes a step of the type acting on the grammar's combat, held by the result.
template <typename STEP>
STEP *MakeStep(const GAME_LESSON_GRAMMAR &grammar, COUNTED_REF_TO_<GAME_LESSON_STEP> &result)
{
    STEP *step = new STEP;
    // The grammar may hold no combat, as the test in CreatePlayStep allows for, and the step then
    // gets null.
    step->Combat = grammar.Combat.Get();
    // The counted reference owns the step from here on. The plain pointer returned is only for
    // filling in fields and stays good as long as the result, or a copy of it, holds the step.
    result = step;
    return step;
}

// The node of the rule among the node's children, then the value node of the rule inside it;
// null when either is missing.
const PARSED_NODE *FindValue(const PARSED_NODE &node, const PARSED_RULE &parameter_rule,
                             const PARSED_RULE &value_rule)
{
    // For "Duration 2.5" the parameter is the Duration node and the value is the RealDuration node
    // inside it, whose text is the number without the keyword.
    const PARSED_NODE *parameter = FindChild(node, parameter_rule);
    return parameter != nullptr ? FindChild(*parameter, value_rule) : nullptr;
}

// The value of an integer, real, boolean or text node; the default for a missing node.
INT32 ReadInteger(const PARSED_NODE *node, INT32 default_value)
{
    return node != nullptr ? GetIntegerFromCharacters(node->GetText().GetCharacters()) : default_value;
}
REAL32 ReadReal(const PARSED_NODE *node, REAL32 default_value)
{
    return node != nullptr ? REAL32(GetRealFromCharacters(node->GetText().GetCharacters())) : default_value;
}
bool ReadBoolean(const PARSED_NODE *node, bool default_value)
{
    // Only the exact text "true" counts as true; the default is used for a missing node, not for a
    // text that reads otherwise.
    return node != nullptr ? node->GetText().IsEqualToCharacters("true") : default_value;
}
PRIMITIVE_TEXT ReadText(const PARSED_NODE *node)
{
    return node != nullptr ? node->GetText() : PRIMITIVE_TEXT();
}

// The transition of the graph whose name is the text, null when none.
GAME_JUDOKA_PAIR_STATE_TRANSITION *FindTransition(const GAME_JUDOKA_PAIR_STATE_CHART &chart,
                                                  const PRIMITIVE_TEXT &name)
{
    // The states are searched in index order and each table from its start, so the first match
    // wins when two transitions share a name. The pointer returned leads into the state's own
    // table and holds only while that table stays in place.
    for (INT32 state_index = 0; state_index < chart.GetStateCount(); ++state_index)
    {
        GAME_JUDOKA_PAIR_STATE &state = *chart.GetState(state_index);
        for (INT32 index = 0; index < state.StateTransitionTable.GetItemCount(); ++index)
        {
            if (state.StateTransitionTable[index].TransitionName.IsEqualToText(name))
                return &state.StateTransitionTable[index];
        }
    }
    return nullptr;
}

// The transition of the combat's graph of the name; a name the graph lacks is reported.
GAME_JUDOKA_PAIR_STATE_TRANSITION *FindNamedTransition(const GAME_JUDOKA_PAIR_STATE_CHART *chart,
                                                       const PRIMITIVE_TEXT &name)
{
    GAME_JUDOKA_PAIR_STATE_TRANSITION *transition = chart != nullptr ? FindTransition(*chart, name) : nullptr;
    // A combat without a graph ends up here as well, so each name looked up then gives its own
    // warning. Loading goes on, and the callers decide what a null transition means for the step.
    if (transition == nullptr)
        WarnFormatInFile(nullptr, NO_INDEX, "the pair-state graph has no transition %s",
                         name.GetCharacters());
    return transition;
}

COUNTED_REF_TO_<GAME_LESSON_STEP> CreateTextStep(const G &grammar, const PARSED_NODE &node)
{
    COUNTED_REF_TO_<GAME_LESSON_STEP> result;
    GAME_LESSON_STEP_TEXT *step = MakeStep<GAME_LESSON_STEP_TEXT>(grammar, result);
    step->Label = PRIMITIVE_NAME(ReadText(FindValue(node, grammar.Label, grammar.LabelName)));
    // A text without a duration gets -1.0, which keeps it distinct from a written "Duration 0".
    step->Duration = PRIMITIVE_TIME(ReadReal(FindValue(node, grammar.Duration, grammar.RealDuration), -1.0f));
    step->ItIsInterruptible = ReadBoolean(FindValue(node, grammar.Interruptible, grammar.Boolean), false);
    return result;
}

// The options may repeat: the last of each counts.
COUNTED_REF_TO_<GAME_LESSON_STEP> CreateAudioStep(const G &grammar, const PARSED_NODE &node)
{
    COUNTED_REF_TO_<GAME_LESSON_STEP> result;
    GAME_LESSON_STEP_AUDIO *step = MakeStep<GAME_LESSON_STEP_AUDIO>(grammar, result);
    step->SoundName = ReadText(FindValue(node, grammar.Resource, grammar.ResourceName));
    step->SoundKey = PRIMITIVE_NAME(step->SoundName);
    // An option that is not written keeps the value the step was made with, as no assignment
    // happens for it. With "ItIsInterruptible true ItIsInterruptible false" the second assignment
    // overwrites the first and the result is false.
    for (const PARSED_NODE *child = node.GetFirstChild(); child != nullptr; child = child->GetNextSibling())
    {
        if (child->IsOfRule(grammar.Interruptible))
            step->ItIsInterruptible = ReadBoolean(FindChild(*child, grammar.Boolean), false);
        else if (child->IsOfRule(grammar.Subtitled))
            step->ItIsSubtitled = ReadBoolean(FindChild(*child, grammar.Boolean), false);
        else if (child->IsOfRule(grammar.SubtitleDuration))
            step->SubtitleDuration = ReadReal(FindChild(*child, grammar.RealDuration), 0.0f);
    }
    // These calls come last because by now the sound name, its key and the subtitle options are
    // all in the step.
    step->LoadSample();
    step->CollectSubtitles();
    return result;
}

COUNTED_REF_TO_<GAME_LESSON_STEP> CreateTechniqueStep(const G &grammar, const PARSED_NODE &node)
{
    COUNTED_REF_TO_<GAME_LESSON_STEP> result;
    GAME_LESSON_STATE_CHART_SEQUENCE *step = MakeStep<GAME_LESSON_STATE_CHART_SEQUENCE>(grammar, result);
    // Finds only the bare number after the keyword, since the technique number is nested in
    // IndexedName. "Technique 2 Name 4 Counter true" gives bar index 2, lesson technique 4, hence
    // path 25, and a counter.
    step->AdvisoryBarIndex = ReadInteger(FindChild(node, grammar.IntIndex), -1);
    const PARSED_NODE *technique = FindValue(node, grammar.IndexedName, grammar.IntIndex);
    // Without a "Name" the path index stays as the step was made. With one, a number outside the
    // table sets it to -1.
    if (technique != nullptr)
        step->TechniquePathIndex = G::GetTechniquePathIndex(ReadInteger(technique, -1));
    step->ItIsCounter = ReadBoolean(FindValue(node, grammar.PerformCounter, grammar.Boolean), false);
    step->FailureSoundName = ReadText(FindValue(node, grammar.FailureSound, grammar.ResourceName));
    step->FailureMessageLabel = ReadText(FindValue(node, grammar.FailureMessage, grammar.LabelName));
    return result;
}

// Each non-empty name, in order, appends its transition to the path; a name the graph lacks is
// left out.
COUNTED_REF_TO_<GAME_LESSON_STEP> CreatePlayStep(const G &grammar, const PARSED_NODE &node)
{
    COUNTED_REF_TO_<GAME_LESSON_STEP> result;
    GAME_LESSON_STEP_PLAY_STATE_CHART_TECHNIQUE *step =
        MakeStep<GAME_LESSON_STEP_PLAY_STATE_CHART_TECHNIQUE>(grammar, result);
    // Without a combat the chart is null too; the names are then all reported and the path stays
    // empty.
    GAME_JUDOKA_PAIR_STATE_CHART *chart =
        grammar.Combat.Get() == nullptr ? nullptr : grammar.Combat->GetPairStateChart();
    step->Chart = chart;
    // The names are counted before any is appended, so that the path cannot receive more
    // transitions than it has room for. Names the graph lacks count as well, so a list that is too
    // long is refused even if leaving those out would make it fit.
    INT32 name_count = 0;
    for (const PARSED_NODE *child = node.GetFirstChild(); child != nullptr; child = child->GetNextSibling())
        name_count += child->IsOfRule(grammar.StateChartNodeName) && !child->GetSpan().IsEmpty() ? 1 : 0;
    if (name_count > GAME_JUDOKA_PAIR_STATE_PATH::MAXIMUM_TRANSITION_COUNT)
    {
        // Only the first refusal is recorded; later ones leave the position alone, so it points at
        // the earliest step made that was refused. The steps are made in the order of the text.
        if (grammar.RefusedPosition == nullptr)
            grammar.RefusedPosition = node.GetSpan().Begin;
        // The null result makes AppendSteps leave the step out, and the step made above is
        // released together with the local reference.
        return COUNTED_REF_TO_<GAME_LESSON_STEP>();
    }
    for (const PARSED_NODE *child = node.GetFirstChild(); child != nullptr; child = child->GetNextSibling())
    {
        if (!child->IsOfRule(grammar.StateChartNodeName) || child->GetSpan().IsEmpty())
            continue;
        // Takes the names in the order of the text, which becomes the order of the path. Dropping
        // an unknown name joins its neighbours: in "A,B,C" with B unknown, the path is A and then
        // C.
        GAME_JUDOKA_PAIR_STATE_TRANSITION *transition = FindNamedTransition(chart, child->GetText());
        if (transition != nullptr)
            step->Path.AppendTransition(transition);
    }
    const PARSED_NODE *additional = FindChild(node, grammar.AdditionalStateChartNodeName);
    if (additional != nullptr && !additional->GetSpan().IsEmpty())
        step->AdditionalTransition = FindNamedTransition(chart, additional->GetText());
    return result;
}

COUNTED_REF_TO_<GAME_LESSON_STEP> CreateAnimatedScoreStep(const G &grammar, const PARSED_NODE &node)
{
    COUNTED_REF_TO_<GAME_LESSON_STEP> result;
    GAME_LESSON_STEP_ANIMATED_SCORE *step = MakeStep<GAME_LESSON_STEP_ANIMATED_SCORE>(grammar, result);
    // One step type serves both keywords. HideScore has no parameters, so the function returns
    // before reading any and the other fields keep the values they were made with.
    step->ItShows = node.IsOfRule(grammar.ShowScoreStep);
    if (!step->ItShows)
        return result;
    // The mode, then the value when there is one, then the winner.
    const PARSED_NODE *mode = FindChild(node, grammar.IntIndex);
    step->Mode = ReadInteger(mode, 0);
    const PARSED_NODE *value = FindChild(node, grammar.Value);
    step->Value = ReadReal(value, 0.0f);
    // For "ShowScore AnimatedMode 1 Value 5 WinnerIndex 0" the first IntIndex is the mode, 1, and
    // the next one after it is the winner, 0. The 5 is a Value node and is passed over by this
    // search.
    step->WinnerIndex = ReadInteger(mode != nullptr ? FindNextSibling(mode, grammar.IntIndex) : nullptr, 0);
    return result;
}

COUNTED_REF_TO_<GAME_LESSON_STEP> CreateMiniGameStep(const G &grammar, const PARSED_NODE &node)
{
    COUNTED_REF_TO_<GAME_LESSON_STEP> result;
    GAME_LESSON_STEP_MINI_GAME *step = MakeStep<GAME_LESSON_STEP_MINI_GAME>(grammar, result);
    step->ActionLimit = ReadInteger(FindValue(node, grammar.MiniGameLimitActionCount, grammar.IntIndex), 0);
    // Each Input appends one item to all three arrays, with 0 for a number that is not found, so
    // the arrays keep the same length and one index addresses the time, the delay and the action
    // of the same input.
    for (const PARSED_NODE *child = node.GetFirstChild(); child != nullptr; child = child->GetNextSibling())
    {
        if (!child->IsOfRule(grammar.MiniGameSequence))
            continue;
        step->InputTimeArray.AppendItem(
            PRIMITIVE_TIME(ReadReal(FindValue(*child, grammar.Duration, grammar.RealDuration), 0.0f)));
        step->DelayArray.AppendItem(
            PRIMITIVE_TIME(ReadReal(FindValue(*child, grammar.EventDelay, grammar.RealDuration), 0.0f)));
        step->ActionArray.AppendItem(
            ReadInteger(FindValue(*child, grammar.MiniGameAction, grammar.IntIndex), 0));
    }
    return result;
}

// Two integers, in order.
void ReadIntegerPair(const G &grammar, const PARSED_NODE &node, INT32 &first, INT32 &second)
{
    // "SwapAdvisoryBar 1 3" gives first 1 and second 3. The second search starts at the first
    // node, so two equal numbers are still read as two values.
    const PARSED_NODE *first_node = FindChild(node, grammar.IntIndex);
    first = ReadInteger(first_node, 0);
    second = ReadInteger(first_node != nullptr ? FindNextSibling(first_node, grammar.IntIndex) : nullptr, 0);
}

COUNTED_REF_TO_<GAME_LESSON_STEP> CreateAdvisoryBarStep(const G &grammar, const PARSED_NODE &node)
{
    // Like the other makers that cover several rules, this one gives null for a node that is none
    // of its own, and CreateStep then asks the next maker.
    if (node.IsOfRule(grammar.AdvisoryBarStep))
    {
        COUNTED_REF_TO_<GAME_LESSON_STEP> result;
        GAME_LESSON_STEP_ADVISORY_BARS *step = MakeStep<GAME_LESSON_STEP_ADVISORY_BARS>(grammar, result);
        step->ItShows = ReadBoolean(FindChild(node, grammar.Boolean), true);
        return result;
    }
    if (node.IsOfRule(grammar.ActiveAdvisoryBarStep))
    {
        COUNTED_REF_TO_<GAME_LESSON_STEP> result;
        GAME_LESSON_STEP_ACTIVE_ADVISORY_BARS *step =
            MakeStep<GAME_LESSON_STEP_ACTIVE_ADVISORY_BARS>(grammar, result);
        // Walks the flags and the array side by side. Once the flags run out the pointer stays
        // null and the remaining entries become false.
        const PARSED_NODE *flag = FindChild(node, grammar.Boolean);
        for (bool &active_flag : step->ActiveFlagArray)
        {
            active_flag = ReadBoolean(flag, false);
            flag = flag != nullptr ? FindNextSibling(flag, grammar.Boolean) : nullptr;
        }
        return result;
    }
    if (node.IsOfRule(grammar.ExplodeActiveAdvisoryBarStep))
    {
        COUNTED_REF_TO_<GAME_LESSON_STEP> result;
        GAME_LESSON_STEP_EXPLODE_ADVISORY_BARS *step =
            MakeStep<GAME_LESSON_STEP_EXPLODE_ADVISORY_BARS>(grammar, result);
        ReadIntegerPair(grammar, node, step->BarIndex, step->Way);
        return result;
    }
    if (node.IsOfRule(grammar.SwapAdvisoryBarStep))
    {
        COUNTED_REF_TO_<GAME_LESSON_STEP> result;
        GAME_LESSON_STEP_SWAP_ADVISORY_BARS *step =
            MakeStep<GAME_LESSON_STEP_SWAP_ADVISORY_BARS>(grammar, result);
        ReadIntegerPair(grammar, node, step->FirstBarIndex, step->SecondBarIndex);
        return result;
    }
    return COUNTED_REF_TO_<GAME_LESSON_STEP>();
}

// The steps that pause the fighters or change the match state.
COUNTED_REF_TO_<GAME_LESSON_STEP> CreateMatchStep(const G &grammar, const PARSED_NODE &node)
{
    if (node.IsOfRule(grammar.PauseStep))
    {
        COUNTED_REF_TO_<GAME_LESSON_STEP> result;
        GAME_LESSON_STEP_PAUSE_JUDOKA *step = MakeStep<GAME_LESSON_STEP_PAUSE_JUDOKA>(grammar, result);
        step->ItPauses = ReadBoolean(FindValue(node, grammar.ItPauses, grammar.Boolean), false);
        return result;
    }
    if (node.IsOfRule(grammar.PauseAtAnimationPercentageStep))
    {
        COUNTED_REF_TO_<GAME_LESSON_STEP> result;
        GAME_LESSON_STEP_PAUSE_JUDOKA_AT_PERCENTAGE *step =
            MakeStep<GAME_LESSON_STEP_PAUSE_JUDOKA_AT_PERCENTAGE>(grammar, result);
        // Both values are written without a keyword, so they are direct children and FindChild is
        // enough. The number is stored as written, with no division by 100.
        step->StateName = PRIMITIVE_NAME(ReadText(FindChild(node, grammar.StateChartNodeName)));
        step->Fraction = ReadReal(FindChild(node, grammar.RealDuration), 0.0f);
        return result;
    }
    if (node.IsOfRule(grammar.PauseMiniGameAtPercentageStep))
    {
        COUNTED_REF_TO_<GAME_LESSON_STEP> result;
        GAME_LESSON_STEP_PAUSE_MINIGAME_AT_PERCENTAGE *step =
            MakeStep<GAME_LESSON_STEP_PAUSE_MINIGAME_AT_PERCENTAGE>(grammar, result);
        step->ActionNumber = ReadInteger(FindChild(node, grammar.IntIndex), 0);
        step->Progress = ReadReal(FindChild(node, grammar.RealDuration), 0.0f);
        return result;
    }
    if (node.IsOfRule(grammar.ChangeStateStep))
    {
        COUNTED_REF_TO_<GAME_LESSON_STEP> result;
        GAME_LESSON_STEP_CHANGE_STATE *step = MakeStep<GAME_LESSON_STEP_CHANGE_STATE>(grammar, result);
        // The number after "Name" is used as the state index as it stands; unlike a technique
        // number it does not go through the path table.
        step->StateIndex = ReadInteger(FindValue(node, grammar.IndexedName, grammar.IntIndex), NO_INDEX);
        return result;
    }
    if (node.IsOfRule(grammar.BlockInputStep))
    {
        COUNTED_REF_TO_<GAME_LESSON_STEP> result;
        GAME_LESSON_STEP_BLOCK_INPUT *step = MakeStep<GAME_LESSON_STEP_BLOCK_INPUT>(grammar, result);
        // The field has the opposite sense of the keyword: "BlockInput true" stores false, and
        // "BlockInput false" stores true.
        step->ItAllowsInput = !ReadBoolean(FindChild(node, grammar.Boolean), false);
        return result;
    }
    return COUNTED_REF_TO_<GAME_LESSON_STEP>();
}

// The steps that change the score, the stamina or the quality of a player.
COUNTED_REF_TO_<GAME_LESSON_STEP> CreatePlayerStep(const G &grammar, const PARSED_NODE &node)
{
    // Looked up once for the four rules below, all of which have a Player parameter. For any other
    // node it is simply null, and the function ends with a null result.
    const PARSED_NODE *player = FindValue(node, grammar.PlayerIndex, grammar.IntIndex);
    if (node.IsOfRule(grammar.ShidoStep))
    {
        COUNTED_REF_TO_<GAME_LESSON_STEP> result;
        GAME_LESSON_STEP_SHIDO *step = MakeStep<GAME_LESSON_STEP_SHIDO>(grammar, result);
        step->PlayerIndex = ReadInteger(player, 0);
        step->PenaltyCount = ReadInteger(FindValue(node, grammar.ShidoIndex, grammar.IntIndex), 0);
        return result;
    }
    if (node.IsOfRule(grammar.ScoreStep))
    {
        COUNTED_REF_TO_<GAME_LESSON_STEP> result;
        GAME_LESSON_STEP_SCORE *step = MakeStep<GAME_LESSON_STEP_SCORE>(grammar, result);
        // The default player differs by step: -1 here and for SetQuality, 0 for Shido and
        // SetStamina. The rules require the parameter, so a default comes into play only if its
        // node is not found.
        step->PlayerIndex = ReadInteger(player, -1);
        step->ScoreKind = ReadInteger(FindValue(node, grammar.ScoreIndex, grammar.IntIndex), 5);
        return result;
    }
    // Holds the number after "Level" for both stamina and quality. For Shido and Score the level
    // is a whole number under another rule and has been read above.
    const PARSED_NODE *level = FindValue(node, grammar.StaminaLevel, grammar.RealDuration);
    if (node.IsOfRule(grammar.SetStaminaStep))
    {
        COUNTED_REF_TO_<GAME_LESSON_STEP> result;
        GAME_LESSON_STEP_SET_STAMINA *step = MakeStep<GAME_LESSON_STEP_SET_STAMINA>(grammar, result);
        step->Stamina = ReadReal(level, 100.0f);
        step->PlayerIndex = ReadInteger(player, 0);
        return result;
    }
    if (node.IsOfRule(grammar.SetQualityStep))
    {
        COUNTED_REF_TO_<GAME_LESSON_STEP> result;
        GAME_LESSON_STEP_SET_QUALITY *step = MakeStep<GAME_LESSON_STEP_SET_QUALITY>(grammar, result);
        step->Quality = ReadReal(level, 0.0f);
        step->PlayerIndex = ReadInteger(player, -1);
        return result;
    }
    return COUNTED_REF_TO_<GAME_LESSON_STEP>();
}

// The steps that show texts or fade the screen.
COUNTED_REF_TO_<GAME_LESSON_STEP> CreateScreenStep(const G &grammar, const PARSED_NODE &node)
{
    if (node.IsOfRule(grammar.TextStep))
        return CreateTextStep(grammar, node);
    if (node.IsOfRule(grammar.WaitStep))
    {
        COUNTED_REF_TO_<GAME_LESSON_STEP> result;
        GAME_LESSON_STEP_WAIT *step = MakeStep<GAME_LESSON_STEP_WAIT>(grammar, result);
        // As for a text, -1.0 stands for a duration that was not found, whereas the fades below
        // fall back to one second.
        step->Duration =
            PRIMITIVE_TIME(ReadReal(FindValue(node, grammar.Duration, grammar.RealDuration), -1.0f));
        return result;
    }
    if (node.IsOfRule(grammar.ContinueStep))
    {
        COUNTED_REF_TO_<GAME_LESSON_STEP> result;
        GAME_LESSON_STEP_CONTINUE *step = MakeStep<GAME_LESSON_STEP_CONTINUE>(grammar, result);
        step->Label = PRIMITIVE_NAME(ReadText(FindValue(node, grammar.Label, grammar.LabelName)));
        // The number is a direct child here, because the Continue rule spells out the
        // "InterruptButton" keyword itself. FindValue with the InterruptButton rule would find
        // nothing.
        step->ButtonIndex = ReadInteger(FindChild(node, grammar.IntIndex), NO_INDEX);
        return result;
    }
    if (node.IsOfRule(grammar.FadeOutStep))
    {
        COUNTED_REF_TO_<GAME_LESSON_STEP> result;
        GAME_LESSON_STEP_FADE_OUT *step = MakeStep<GAME_LESSON_STEP_FADE_OUT>(grammar, result);
        step->Duration =
            PRIMITIVE_TIME(ReadReal(FindValue(node, grammar.Duration, grammar.RealDuration), 1.0f));
        return result;
    }
    if (node.IsOfRule(grammar.FadeInStep))
    {
        COUNTED_REF_TO_<GAME_LESSON_STEP> result;
        GAME_LESSON_STEP_FADE_IN *step = MakeStep<GAME_LESSON_STEP_FADE_IN>(grammar, result);
        step->Duration =
            PRIMITIVE_TIME(ReadReal(FindValue(node, grammar.Duration, grammar.RealDuration), 1.0f));
        return result;
    }
    if (node.IsOfRule(grammar.InterfaceStep))
    {
        COUNTED_REF_TO_<GAME_LESSON_STEP> result;
        GAME_LESSON_STEP_INTERFACE *step = MakeStep<GAME_LESSON_STEP_INTERFACE>(grammar, result);
        // The control's name is written after the keyword "Label" and kept as a text, where the
        // text and continue steps turn theirs into a PRIMITIVE_NAME.
        step->ControlName = ReadText(FindValue(node, grammar.Label, grammar.LabelName));
        step->ItIsVisible = ReadBoolean(FindValue(node, grammar.ControlVisible, grammar.Boolean), false);
        step->ItIsHighlighted =
            ReadBoolean(FindValue(node, grammar.ControlHighlighted, grammar.Boolean), false);
        return result;
    }
    // Both score keywords go to the same maker, which tests the rule again to tell showing from
    // hiding.
    if (node.IsOfRule(grammar.ShowScoreStep) || node.IsOfRule(grammar.HideScoreStep))
        return CreateAnimatedScoreStep(grammar, node);
    return COUNTED_REF_TO_<GAME_LESSON_STEP>();
}
} // namespace

COUNTED_REF_TO_<GAME_LESSON_STEP> GAME_LESSON_GRAMMAR::CreateStep(const PARSED_NODE &node) const
{
    // Expects the node of a particular step kind, not the Step node around it, which matches none
    // of the tests below. Callers therefore pass the first child of a Step node.
    if (node.IsOfRule(GrouperStep))
    {
        COUNTED_REF_TO_<GAME_LESSON_STEP> result;
        GAME_LESSON_STEP_GROUPER *step = MakeStep<GAME_LESSON_STEP_GROUPER>(*this, result);
        step->ItIsFinishedIfAnyIsFinished =
            ReadBoolean(FindValue(node, ItIsFinishedIfAnyIsFinished, Boolean), false);
        // Goes down into the nested steps, which may be groups, sequences or loops themselves. The
        // FinishedIfAny node is a child too, but AppendSteps passes over it as it is not a Step.
        AppendSteps(step->StepArray, node);
        return result;
    }
    if (node.IsOfRule(SequenceStep))
    {
        COUNTED_REF_TO_<GAME_LESSON_STEP> result;
        GAME_LESSON_STEP_SEQUENCE *step = MakeStep<GAME_LESSON_STEP_SEQUENCE>(*this, result);
        AppendSteps(step->StepArray, node);
        return result;
    }
    if (node.IsOfRule(LoopStep))
    {
        COUNTED_REF_TO_<GAME_LESSON_STEP> result;
        GAME_LESSON_STEP_LOOP *step = MakeStep<GAME_LESSON_STEP_LOOP>(*this, result);
        // The bare number before the inner step is the only direct IntIndex child; numbers
        // belonging to the inner step lie deeper, below its Step node, and are not mistaken for
        // the count.
        step->RepeatCount = ReadInteger(FindChild(node, IntIndex), 0);
        const PARSED_NODE *inner = FindChild(node, Step);
        // If the inner step is refused, CreateStep gives null and the loop is still returned,
        // holding no step.
        if (inner != nullptr && inner->GetFirstChild() != nullptr)
            step->Step = CreateStep(*inner->GetFirstChild());
        return result;
    }
    if (node.IsOfRule(AudioStep))
        return CreateAudioStep(*this, node);
    if (node.IsOfRule(TechniqueStep))
        return CreateTechniqueStep(*this, node);
    if (node.IsOfRule(PlayStateChartTechniqueStep))
        return CreatePlayStep(*this, node);
    if (node.IsOfRule(MiniGameStep))
        return CreateMiniGameStep(*this, node);
    // The remaining rules are shared among four makers, asked one after another until one answers.
    // Each rule is handled by just one of them, so the order does not change the result.
    COUNTED_REF_TO_<GAME_LESSON_STEP> result = CreateScreenStep(*this, node);
    if (result.IsNull())
        result = CreateAdvisoryBarStep(*this, node);
    if (result.IsNull())
        result = CreateMatchStep(*this, node);
    if (result.IsNull())
        result = CreatePlayerStep(*this, node);
    // Still null when no maker knows the rule, so a step kind that was added to the Step rule
    // alone parses but is left out by AppendSteps without a report.
    return result;
}

void GAME_LESSON_GRAMMAR::AppendSteps(GAME_LESSON_STEP_REF_ARRAY &step_array, const PARSED_NODE &node) const
{
    for (const PARSED_NODE *child = node.GetFirstChild(); child != nullptr; child = child->GetNextSibling())
    {
        // Passes over children that are not steps, such as options of the enclosing node, and
        // guards the first-child access in the call below.
        if (!child->IsOfRule(Step) || child->GetFirstChild() == nullptr)
            continue;
        const COUNTED_REF_TO_<GAME_LESSON_STEP> step = CreateStep(*child->GetFirstChild());
        // Keeps null references out of the array, so whoever runs the steps finds an object in
        // each item added here. The steps after a refused one are still appended, in the order of
        // the text.
        if (!step.IsNull())
            step_array.AppendItem(step);
    }
}
