/*
 * Turns a lesson script into an array of steps and runs them one after another. Load passes the
 * text through the preprocessor and the grammar, which appends the steps; it starts none of them,
 * so Restart has to come before the first Update. Update hands the array and CurrentStepIndex to
 * the sequence step's RunSteps, and an index equal to the item count marks a lesson that ran to
 * its end. The combat is optional throughout.
 */
#include "COMMON/EXECUTION/LESSON/game_lesson.h"

#include "COMMON/EXECUTION/LESSON/game_lesson_grammar.h"
#include "COMMON/EXECUTION/LESSON/game_lesson_step_sequence.h"
#include "COMMON/EXECUTION/game_combat.h"
#include "COMMON/EXECUTION/game_judoka_pair_state_path.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_node.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "KERNEL/COMMON/SCRIPT/PREPROCESSOR/script_preprocessor.h"

#include <cctype>

namespace
{
// The line of the position in the text, from 1.
INT32 GetLineNumber(const char *text, const char *position)
{
    // Only line feeds before the position count, so a position on a line feed belongs to the line
    // it ends.
    INT32 line = 1;
    for (const char *character = text; character < position; ++character)
    {
        if (*character == '\n')
            ++line;
    }
    return line;
}
} // namespace

GAME_LESSON::GAME_LESSON() : CurrentStepIndex(0), ItIsFinished(false)
{
}

GAME_LESSON::~GAME_LESSON() = default;

void GAME_LESSON::Load(const PRIMITIVE_TEXT &path, GAME_COMBAT *combat)
{
    StepArray.SetItemCount(0);
    CurrentStepIndex = 0;
    ItIsFinished = false;
    Combat = combat;
    SCRIPT_PREPROCESSOR preprocessor;
    PRIMITIVE_TEXT text;
    // A directive that failed leaves its error pending: the text is not the lesson.
    if (!preprocessor.PreprocessFileToText(text, path) || IsErrorPending())
    {
        ReportErrorInFile(path.GetCharacters(), 0, "%s",
                          IsErrorPending() ? GetPendingError()->GetMessage() : "file not found");
        ClearPendingError();
        return;
    }
    // The text ends its last line, so that a last comment ends there.
    text.AppendCharacter('\n');
    GAME_LESSON_GRAMMAR grammar;
    grammar.Combat = combat;
    COUNTED_REF_TO_<PARSED_NODE> tree;
    const char *characters = text.GetCharacters();
    const char *error_position = nullptr;
    // A null tree counts as a failure, since AppendSteps below needs a node.
    if (!grammar.BuildTree(tree, error_position, characters) || tree.IsNull())
    {
        // A missing position, or one before the text, falls back to its start, because the blank
        // skip and the line count both read from there.
        if (error_position == nullptr || error_position < characters)
            error_position = characters;
        // The error shows the first item not read, not the blanks before it.
        while (std::isspace(static_cast<unsigned char>(*error_position)) != 0)
            ++error_position;
        ReportErrorInFile(path.GetCharacters(), GetLineNumber(characters, error_position),
                          "invalid script line : %.80s", error_position);
        ClearPendingError();
        return;
    }
    grammar.AppendSteps(StepArray, *tree);
    if (grammar.RefusedPosition != nullptr)
    {
        ReportErrorInFile(path.GetCharacters(), GetLineNumber(characters, grammar.RefusedPosition),
                          "a path holds at most %d transitions",
                          GAME_JUDOKA_PAIR_STATE_PATH::MAXIMUM_TRANSITION_COUNT);
        // Steps read before the refused path go too, so a refused script never leaves part of a
        // lesson.
        StepArray.SetItemCount(0);
    }
    ClearPendingError();
}

void GAME_LESSON::AddStep(GAME_LESSON_STEP *step)
{
    StepArray.AppendItem(COUNTED_REF_TO_<GAME_LESSON_STEP>(step));
}

void GAME_LESSON::Restart()
{
    CurrentStepIndex = 0;
    // A lesson that failed to load has no step to start.
    if (StepArray.GetItemCount() > 0)
        StepArray[0]->Start();
    ItIsFinished = false;
    if (GAME_COMBAT *combat = Combat.Get())
        combat->GetScore().Reset();
}

void GAME_LESSON::Update(const PRIMITIVE_TIME &step)
{
    // A true result means steps are left, so the finished flag is not touched yet.
    if (GAME_LESSON_STEP_SEQUENCE::RunSteps(StepArray, CurrentStepIndex, step))
        return;
    const GAME_COMBAT *combat = Combat.Get();
    if (combat == nullptr || combat->GetHudView().IsFadeAtRest())
        ItIsFinished = true;
}

void GAME_LESSON::FinishSteps()
{
    // The index is below the count when the lesson is cut short; steps not yet started are then
    // finished as well.
    if (CurrentStepIndex < StepArray.GetItemCount())
    {
        for (INT32 index = 0; index < StepArray.GetItemCount(); ++index)
            StepArray[index]->Finish();
    }
    CurrentStepIndex = 0;
}

META_DEFINE_NAMED_CLASS(GAME_LESSON, "GAME_LESSON")
