/*
 * Turns configuration scripts into phases and finds them again by name. ReadFromConfiguration
 * resets the table, then passes each text to ReadPhaseScript, which checks the shape, splits out
 * the name and two numbers and builds the phase. Lookups scan from the front, so the earliest of
 * several phases with one name wins.
 */
#include "KERNEL/COMMON/VARIABLE/MOTION/variable_motion_phase_table.h"

#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text_tokenizer.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"
#include "KERNEL/COMMON/SCRIPT/CONFIGURATION/script_property_table.h"

INT32 VARIABLE_MOTION_PHASE_TABLE::GetPhaseIndex(const PRIMITIVE_NAME &name) const
{
    for (INT32 index = 0; index < PhaseArray.GetItemCount(); ++index)
    {
        if (PhaseArray[index].Name == name)
            return index;
    }
    return NO_PHASE;
}

bool VARIABLE_MOTION_PHASE_TABLE::ReadPhaseScript(VARIABLE_MOTION_PHASE &phase, const PRIMITIVE_TEXT &script)
{
    PRIMITIVE_TEXT text(script);
    text.Trim();
    const INT32 count = text.GetCharacterCount();
    INT32 index = 0;
    // A '-' selects the first-to-last form; without one, a '+' must be present. The positions
    // written to index are never used.
    const bool it_has_range = text.FindCharacter(index, '-');
    if (count < 5 || !text.FindCharacter(index, '(') || !(it_has_range || text.FindCharacter(index, '+')) ||
        (text.GetCharacters()[count - 1] != ')' && text.GetCharacters()[count - 1] != '('))
        return false;
    PRIMITIVE_TEXT_TOKENIZER tokenizer;
    tokenizer.Text = text;
    // The '+' is no delimiter and stays with its number: "idle(41,+10)" splits into "idle", "41"
    // and "+10".
    tokenizer.DelimiterText.AssignCString("(,-)");
    tokenizer.QuoteText.AssignCString("");
    tokenizer.ItSkipsDelimiters = true;
    const INT32 first_sample_index = tokenizer.GetToken(1).GetInteger(0);
    const INT32 last = tokenizer.GetToken(2).GetInteger(0);
    // Both ends of a range count: "0-24" gives 24 + 1 - 0 = 25 samples. A reversed "5-3" gives -1
    // and is refused below.
    const INT32 sample_count = it_has_range ? last + 1 - first_sample_index : last;
    if (sample_count < 1)
        return false;
    phase = VARIABLE_MOTION_PHASE(PRIMITIVE_NAME(tokenizer.GetToken(0)), first_sample_index, sample_count,
                                  text.GetCharacters()[count - 1] == ')' ? 1 : 0);
    return true;
}

bool VARIABLE_MOTION_PHASE_TABLE::ReadFromConfiguration(const SCRIPT_PROPERTY_TABLE &configuration)
{
    PRIMITIVE_TEXT_ROPE scripts;
    configuration.GetTextsWithPrefix(scripts, PRIMITIVE_TEXT(CONFIGURATION_PREFIX));
    PhaseArray.SetItemCount(0);
    PhaseArray.SetItemCount(scripts.GetItemCount());
    // All slots are reset before any script is parsed, so after a refusal the phases before the
    // bad one are filled, while it and the later ones stay default and still count in
    // GetPhaseCount.
    for (INT32 index = 0; index < scripts.GetItemCount(); ++index)
        PhaseArray[index] = VARIABLE_MOTION_PHASE();
    for (INT32 index = 0; index < scripts.GetItemCount(); ++index)
    {
        if (!ReadPhaseScript(PhaseArray[index], scripts[index]))
        {
            PRIMITIVE_TEXT message("bad phase script : ");
            message.Append(scripts[index]);
            LogError(message.GetCharacters());
            return false;
        }
    }
    return true;
}

void VARIABLE_MOTION_PHASE_TABLE::Dump() const
{
    for (INT32 index = 0; index < PhaseArray.GetItemCount(); ++index)
    {
        const VARIABLE_MOTION_PHASE &phase = PhaseArray[index];
        LogFormat("phase[%d] = %s, first_sample_index=%d, sample_count=%d, cycles=%d\n", index,
                  phase.Name.GetNameCharacters(), phase.first_sample_index, phase.sample_count,
                  INT32(phase.cycles));
    }
}
