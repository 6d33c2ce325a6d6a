/*
 * Holds the running game mode and drives it through start, update and stop. StartSequence records
 * the mode with its combat kind and type name, then starts it; Update passes each step to the base
 * level and then to the mode; StopSequence ends it and clears what was recorded. The linked
 * services are optional, so each use of them is guarded by a null test.
 */
#include "COMMON/EXECUTION/game_level.h"

#include "COMMON/EXECUTION/game_combat_sequence.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_method_caller_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"

META_DEFINE_CLASS_BUILDER(GAME_LEVEL)

void GAME_LEVEL::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GAME_LEVEL", sizeof(GAME_LEVEL), VIRTUAL_LEVEL::GetStaticMetaType());
}

void GAME_LEVEL::RegisterMetaMembers(META_TYPE &type)
{
    META_METHOD *method = type.AddMethod("GetAIStrength", META_TEXT(), false);
    SetMethodFunction<&GAME_LEVEL::GetAIStrength>(*method);
    method->SetResult(META_QUALIFIED_TYPE(GetStaticMetaTypeOf<INT32>(), false, false, false));
    method->SetSignatureText("");
}

GAME_LEVEL::GAME_LEVEL(bool it_initializes)
    : VIRTUAL_LEVEL(it_initializes), CurrentCombat(), SequenceCombatKind(NO_COMBAT_KIND)
{
}

GAME_LEVEL::~GAME_LEVEL()
{
    // Only the reference is dropped: EndInLevel is called by StopSequence, not here.
    RunningSequence.Reset();
}

void GAME_LEVEL::StartSequence(GAME_COMBAT_SEQUENCE *sequence)
{
    if (sequence == nullptr)
        return;
    // The refusal comes before anything is changed, so a mode without a screen leaves the level as
    // it was.
    if (Services == nullptr && !sequence->HasScreen())
    {
        RAISE_ERROR(PRIMITIVE_ERROR, "a game mode needs a screen to start");
        return;
    }
    if (Services != nullptr)
        Services->StartLoadingScreen(sequence->DojoName.GetCharacterCount() != 0, sequence->DojoName);
    // The reference, kind and type name are set before StartInLevel, so code that runs inside it
    // can already ask the level about the new mode.
    RunningSequence = sequence;
    SequenceCombatKind = sequence->CombatKind;
    SequenceTypeName = PRIMITIVE_NAME(sequence->GetMetaType()->GetName().GetCharacters());
    if (Services != nullptr)
        sequence->SetScreen(Services->GetHudView(), *Services);
    sequence->StartInLevel(*this);
    if (Services != nullptr)
        Services->StopLoadingScreen();
}

void GAME_LEVEL::StopSequence()
{
    if (RunningSequence.IsNull())
        return;
    if (Services != nullptr)
        Services->RemoveAllSounds();
    // The mode ends while the level still holds it with its kind and type name; they are cleared
    // only afterwards.
    RunningSequence->EndInLevel(*this);
    RunningSequence.Reset();
    CurrentCombat.Reset();
    SequenceCombatKind = NO_COMBAT_KIND;
    SequenceTypeName = PRIMITIVE_NAME();
    if (Services != nullptr)
        Services->RemoveUnusedPoolEntries();
}

void GAME_LEVEL::Update(REAL32 step)
{
    if (RunningSequence.IsNull())
        return;
    // This local reference keeps the mode alive until both updates return, even if one of them
    // leads to StopSequence and the level drops its own.
    const COUNTED_REF_TO_<GAME_COMBAT_SEQUENCE> sequence(RunningSequence);
    VIRTUAL_LEVEL::Update(step);
    sequence->Update(PRIMITIVE_TIME(step), GetMenuSequence());
}

bool GAME_LEVEL::IsTwoPlayerMode() const
{
    return !RunningSequence.IsNull() && RunningSequence->IsTwoPlayerMode();
}

INT32 GAME_LEVEL::GetAIStrength() const
{
    return RunningSequence.IsNull() ? 0 : RunningSequence->AILevel + 1;
}

void GAME_LEVEL::SetMenuSequence(GAME_MODE_SERVICES::MENU_SEQUENCE *menu_sequence)
{
    MenuSequence = menu_sequence;
}

GAME_COMBAT *GAME_LEVEL::GetCurrentCombat() const
{
    if (!RunningSequence.IsNull() && RunningSequence->GetCurrentCombat() != nullptr)
        return RunningSequence->GetCurrentCombat();
    return CurrentCombat.Get();
}
