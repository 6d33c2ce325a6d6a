/*
 * Stores plain and function-like definitions and expands them in texts or in rope lines. A line
 * first tries a single scan that suits simple replacements; otherwise it goes through repeated
 * passes over its text until a pass changes nothing. Both routes charge the same search budget, so
 * endless definitions end in an error with the text restored. A hash index of the plain names is
 * built on first need and dropped when a plain definition changes. Const methods write that index
 * and a reused line buffer, so one object must not expand on two threads at once.
 */
#include "KERNEL/COMMON/SCRIPT/PREPROCESSOR/script_preprocessor_replacer.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"

#include <array>
#include <cstring>

namespace
{
// Raises the data error: the message followed by the text.
void RaiseTextError(const char *message, const PRIMITIVE_TEXT &text)
{
    // The joined text is kept in a local so that its characters stay valid while the error is
    // raised.
    const PRIMITIVE_TEXT error_text = PRIMITIVE_TEXT::AddCharactersBefore(message, text);
    RAISE_ERROR(PRIMITIVE_DATA_ERROR, error_text.GetCharacters());
}

// Returns the index of the first occurrence of the character at or after start, else the count.
INT32 FindCharacterIndex(const PRIMITIVE_TEXT &text, char character, INT32 start)
{
    INT32 index;
    // Answering the count for a missing character lets callers compare two positions directly: the
    // one that is absent sorts after any that is present.
    return text.FindCharacterFrom(index, character, start) ? index : text.GetCharacterCount();
}

// For each character code, whether the character may be part of a whole word.
constexpr std::array<bool, 256> WORD_CHARACTER_TABLE = []
{
    // Built at compile time. Codes from 128 up stay false, so a byte of an accented letter ends a
    // word just as a blank does.
    std::array<bool, 256> table{};
    for (INT32 code = 0; code < 256; ++code)
        table[size_t(code)] = (code >= 'a' && code <= 'z') || (code >= 'A' && code <= 'Z') ||
                              (code >= '0' && code <= '9') || code == '_';
    return table;
}();

// Tells whether the character may be part of a whole word.
bool IsWordCharacter(char character)
{
    // The cast matters where char is signed: without it a byte above 127 would index before the
    // table.
    return WORD_CHARACTER_TABLE[UINT8(character)];
}

// Tells whether the character is a decimal digit.
bool IsDigitCharacter(char character)
{
    return character >= '0' && character <= '9';
}

// Returns the FNV-1a hash code of the characters.
UINT32 GetWordHashCode(const char *characters, INT32 count)
{
    UINT32 hash_code = 2166136261u;
    for (INT32 index = 0; index < count; ++index)
        hash_code = (hash_code ^ UINT8(characters[index])) * 16777619u;
    return hash_code;
}

// Returns a copy of the characters [first, end), trimmed.
PRIMITIVE_TEXT GetTrimmedRange(const PRIMITIVE_TEXT &text, INT32 first, INT32 end)
{
    // The range may be reversed as well as empty: a definition with no blank asks for the part
    // from count + 1 to count, and gets an empty text.
    PRIMITIVE_TEXT range = first < end ? text.GetTextRange(first, end - first) : PRIMITIVE_TEXT();
    range.Trim();
    return range;
}

// Hands each word of the text to the visit (its first character and its length), until the visit
// answers false.
template <typename VISIT> void VisitWords(const PRIMITIVE_TEXT &text, VISIT &&visit)
{
    const char *characters = text.GetCharacters();
    const INT32 count = text.GetCharacterCount();
    INT32 index = 0;
    while (index < count)
    {
        if (!IsWordCharacter(characters[index]))
        {
            ++index;
            continue;
        }
        // In "a+b1" the visit gets "a" with length 1, then "b1" with length 2. The pointer leads
        // into the text itself and no null follows the word, so the visit must use the length and
        // must not change the text.
        const INT32 start = index;
        while (index < count && IsWordCharacter(characters[index]))
            ++index;
        if (!visit(characters + start, index - start))
            return;
    }
}
} // namespace

META_DEFINE_CLASS_BUILDER(SCRIPT_PREPROCESSOR_REPLACER)

void SCRIPT_PREPROCESSOR_REPLACER::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "SCRIPT_PREPROCESSOR_REPLACER", sizeof(SCRIPT_PREPROCESSOR_REPLACER),
                        META_OBJECT::GetStaticMetaType());
}

SCRIPT_PREPROCESSOR_REPLACER::SCRIPT_PREPROCESSOR_REPLACER()
{
    Macros.SetBlockItemCount(MACRO_BLOCK_ITEM_COUNT);
    FunctionMacros.SetBlockItemCount(FUNCTION_MACRO_BLOCK_ITEM_COUNT);
}

// Decides the kind of definition by which comes first, a "(" or a blank. "MAX(A, B) A" has its "("
// at 3 and its blank at 6, so it takes parameters; "SIZE (4)" has its blank first, so it is the
// plain name SIZE with "(4)" as replacement.
bool SCRIPT_PREPROCESSOR_REPLACER::AddDefinition(const PRIMITIVE_TEXT &text)
{
    PRIMITIVE_TEXT definition(text);
    // Leading blanks must go first, or the blank before the name would be taken for the one that
    // ends it.
    definition.TrimLeft();
    const INT32 blank_index = FindCharacterIndex(definition, ' ', 0);
    const INT32 open_index = FindCharacterIndex(definition, '(', 0);
    if (open_index < blank_index)
    {
        const INT32 close_index = FindCharacterIndex(definition, ')', 0);
        const PRIMITIVE_TEXT name = GetTrimmedRange(definition, 0, open_index);
        // A missing ")" shows as the character count. A ")" before the "(" or an empty name is
        // refused too, and no definition is added or removed.
        if (close_index == definition.GetCharacterCount() || close_index < open_index ||
            name.GetCharacterCount() == 0)
        {
            RaiseTextError("invalid definition : ", text);
            return false;
        }
        const PRIMITIVE_TEXT parameter_text = GetTrimmedRange(definition, open_index + 1, close_index);
        PRIMITIVE_TEXT_ARRAY parameters;
        const INT32 parameter_count = parameter_text.GetFieldCount(',');
        parameters.SetItemCount(parameter_count);
        // Each parameter is trimmed so that "(A, B)" stores "B" and not " B", which would never
        // match as a whole word in the body.
        for (INT32 parameter_index = 0; parameter_index < parameter_count; ++parameter_index)
        {
            parameter_text.CopyField(parameters[parameter_index], parameter_index, ',');
            parameters[parameter_index].Trim();
        }
        AddFunctionMacro(name, parameters,
                         GetTrimmedRange(definition, close_index + 1, definition.GetCharacterCount()));
        return true;
    }
    const PRIMITIVE_TEXT name = GetTrimmedRange(definition, 0, blank_index);
    if (name.GetCharacterCount() == 0)
    {
        RaiseTextError("invalid definition : ", text);
        return false;
    }
    // A name with nothing after it is valid and gets an empty replacement, so its occurrences are
    // deleted from the text.
    AddMacro(name, GetTrimmedRange(definition, blank_index + 1, definition.GetCharacterCount()));
    return true;
}

void SCRIPT_PREPROCESSOR_REPLACER::AddMacro(const PRIMITIVE_TEXT &name, const PRIMITIVE_TEXT &replacement)
{
    // Removing the old definition keeps names unique. The new one goes to the end, so redefining a
    // name also moves it last in definition order, which is the order in which a pass tries the
    // names.
    RemoveMacro(name);
    // The index stores positions and precomputed facts about the replacements, so it must be
    // rebuilt before it is used again. RemoveMacro drops it only when it finds the name, hence
    // this second reset.
    ItHasMacroIndex = false;
    MACRO &macro = *static_cast<MACRO *>(Macros.AddItem());
    macro.Name = name;
    macro.Replacement = replacement;
}

void SCRIPT_PREPROCESSOR_REPLACER::AddFunctionMacro(const PRIMITIVE_TEXT &name,
                                                    const PRIMITIVE_TEXT_ARRAY &parameters,
                                                    const PRIMITIVE_TEXT &body)
{
    // Function-like definitions have their own list and are not in the hash index, so changing
    // them leaves the index valid. The same name may stand in both lists.
    RemoveFunctionMacro(name);
    FUNCTION_MACRO &macro = *static_cast<FUNCTION_MACRO *>(FunctionMacros.AddItem());
    macro.Name = name;
    macro.Parameters.CopyFrom(parameters);
    macro.Body = body;
}

bool SCRIPT_PREPROCESSOR_REPLACER::FindMacro(INT32 &index, const PRIMITIVE_TEXT &name) const
{
    for (index = 0; index < Macros.GetItemCount(); ++index)
        if (Macros[index].Name == name)
            return true;
    index = NO_INDEX;
    return false;
}

bool SCRIPT_PREPROCESSOR_REPLACER::FindFunctionMacro(INT32 &index, const PRIMITIVE_TEXT &name) const
{
    for (index = 0; index < FunctionMacros.GetItemCount(); ++index)
        if (FunctionMacros[index].Name == name)
            return true;
    index = NO_INDEX;
    return false;
}

void SCRIPT_PREPROCESSOR_REPLACER::RemoveMacro(const PRIMITIVE_TEXT &name)
{
    INT32 index;
    if (FindMacro(index, name))
    {
        // Every later definition moves down by one, which makes the positions held by the index
        // wrong.
        Macros.ResizeRange(index, 1, 0);
        ItHasMacroIndex = false;
    }
}

void SCRIPT_PREPROCESSOR_REPLACER::RemoveFunctionMacro(const PRIMITIVE_TEXT &name)
{
    INT32 index;
    if (FindFunctionMacro(index, name))
        FunctionMacros.ResizeRange(index, 1, 0);
}

INT32 SCRIPT_PREPROCESSOR_REPLACER::ReplaceInText(PRIMITIVE_TEXT &text) const
{
    // Each call starts with the full allowance. The overload that takes a count lets several calls
    // draw on a shared one.
    INT64 search_count = MAXIMUM_SEARCH_COUNT;
    return ReplaceInText(text, search_count);
}

// Runs the passes on a private budget, then charges the caller for what was spent. When the budget
// runs out, the half-expanded text is thrown away, so a caller sees either the full expansion or
// the text it gave.
INT32 SCRIPT_PREPROCESSOR_REPLACER::ReplaceInText(PRIMITIVE_TEXT &text, INT64 &search_count) const
{
    if (!HasDefinitions())
        return 0;
    BUDGET budget = {MAXIMUM_PASS_COUNT,
                     search_count < MAXIMUM_SEARCH_COUNT ? search_count : MAXIMUM_SEARCH_COUNT, false};
    const INT64 first_search_count = budget.SearchCount;
    const PRIMITIVE_TEXT original(text);
    const INT32 replacement_count = ExpandText(text, budget);
    // The charge stops at what was available. From 10, a budget left at 6 costs the caller 4; a
    // budget overdrawn to -3 counts as 0 left and costs 10.
    search_count -= first_search_count - (budget.SearchCount > 0 ? budget.SearchCount : 0);
    if (!budget.ItIsExhausted)
        return replacement_count;
    text = original;
    RaiseTextError("endless macro expansion : ", original);
    return 0;
}

INT32 SCRIPT_PREPROCESSOR_REPLACER::ReplaceLine(PRIMITIVE_TEXT_ROPE &lines, INT32 index) const
{
    INT64 search_count = MAXIMUM_SEARCH_COUNT;
    INT32 replacement_count;
    if (!HasDefinitions())
        return 0;
    // The attempts go from cheap to costly: one scan that replaces, one scan that proves there is
    // nothing to replace, then the full expansion with its copies. A failed attempt changes
    // neither the line nor the count, so the next one starts afresh.
    if (ReplaceLineAtOnce(lines, index, search_count, replacement_count))
        return replacement_count;
    if (IsLineLeftAsItIs(lines[index], search_count))
        return 0;
    return ReplaceLine(lines, index, search_count);
}

INT32 SCRIPT_PREPROCESSOR_REPLACER::ReplaceLine(PRIMITIVE_TEXT_ROPE &lines, INT32 index,
                                                INT64 &search_count) const
{
    if (!HasDefinitions())
        return 0;
    const INT32 indentation = lines[index].GetLeadingSpaceCount();
    // The expansion works on a copy without the indentation, so the rope keeps its line untouched
    // until there is a result to store.
    PRIMITIVE_TEXT rest = lines[index].GetTextFromIndex(indentation);
    const INT32 replacement_count = ReplaceInText(rest, search_count);
    if (replacement_count == 0)
        return 0;
    // A replacement of one line (at most a line feed at its end) takes the line's place without
    // being split.
    const INT32 character_count = rest.GetCharacterCount();
    // The count is tested first because an empty result has no last character to read.
    if (character_count != 0 && rest.CountCharacter('\n') == (rest[character_count - 1] == '\n' ? 1 : 0))
    {
        rest.IndentLines(indentation);
        lines.ReplaceRange(index, 1, 1, &rest);
        return replacement_count;
    }
    // A result such as "a\nb" becomes separate lines, each given the indentation of the line it
    // replaces. The lines that follow can then move, so a caller must not keep old indexes past
    // this point.
    PRIMITIVE_TEXT_ROPE parts;
    parts.SetSplitText(rest, '\n', false);
    PRIMITIVE_TEXT_ARRAY new_lines;
    parts.CopyLines(new_lines);
    for (INT32 part_index = 0; part_index < new_lines.GetItemCount(); ++part_index)
        new_lines[part_index].IndentLines(indentation);
    lines.ReplaceRange(index, 1, new_lines.GetItemCount(), new_lines.GetItemArray());
    return replacement_count;
}

// Answers true only when the full expansion would surely change nothing, and then charges what
// that expansion would have cost. A false answer charges nothing and says only that the full
// expansion must decide.
bool SCRIPT_PREPROCESSOR_REPLACER::IsLineLeftAsItIs(const PRIMITIVE_TEXT &line, INT64 &search_count) const
{
    if (GetFunctionMacroCount() != 0 || FindNextMacroInText(line, 0, true) != NO_INDEX)
        return false;
    // The pass over the line without its indentation, as ReplaceInText would charge it.
    const INT64 character_count = line.GetCharacterCount() - line.GetLeadingSpaceCount();
    // A line of 9 characters after its indentation, with 3 definitions, costs (9 + 1) * 3 = 30.
    // The added 1 makes an empty line cost something too.
    const INT64 pass_search_count = (character_count + 1) * (GetMacroCount() + GetFunctionMacroCount());
    const INT64 available_count = search_count < MAXIMUM_SEARCH_COUNT ? search_count : MAXIMUM_SEARCH_COUNT;
    // A line over a limit is handed on rather than accepted, so that the full expansion raises the
    // error.
    if (character_count > MAXIMUM_CHARACTER_COUNT || available_count - pass_search_count < 0)
        return false;
    search_count -= pass_search_count;
    return true;
}

// Repeats passes until the text is stable. A pass tries the plain definitions first, then the
// function-like ones. ExpandFunctionCall calls back into this method for each argument with the
// same budget, so nested calls cannot win extra passes or searches.
INT32 SCRIPT_PREPROCESSOR_REPLACER::ExpandText(PRIMITIVE_TEXT &text, BUDGET &budget) const
{
    const INT64 definition_count = GetMacroCount() + GetFunctionMacroCount();
    INT32 replacement_count = 0;
    for (;;)
    {
        // Charged before the work, by text length times definitions, so a text that grows at each
        // pass, as with A defined as "A A", soon uses up its allowance.
        budget.SearchCount -= (text.GetCharacterCount() + 1) * definition_count;
        if (--budget.PassCount < 0 || budget.SearchCount < 0 ||
            text.GetCharacterCount() > MAXIMUM_CHARACTER_COUNT)
            budget.ItIsExhausted = true;
        // The flag is never reset within a run: once it is set, nested expansions and their
        // callers unwind in turn, and ReplaceInText restores the text.
        if (budget.ItIsExhausted)
            return replacement_count;
        // A definition that is none of the text's words replaces nothing: only the others are
        // tried, in definition order, and the text is copied only when one may change it. The
        // words are read once; afterwards only a replacement brings in new ones.
        PRIMITIVE_TEXT old_text;
        bool it_has_old_text = false;
        MACRO_CANDIDATE_LIST candidates;
        AddMacroCandidates(candidates, text, 0, true);
        for (INT32 macro_index = GetNextMacroCandidate(candidates, text, 0); macro_index != NO_INDEX;
             macro_index = GetNextMacroCandidate(candidates, text, macro_index + 1))
        {
            if (!it_has_old_text)
            {
                old_text = text;
                it_has_old_text = true;
            }
            const MACRO &macro = Macros[macro_index];
            // Only whole words outside quotes and before a "--" are replaced. A candidate may be
            // found solely in a quote or a comment, in which case the count is 0.
            const INT32 count = text.ReplaceText(macro.Name, macro.Replacement, true, '"', 0, "--");
            // Only later definitions are added, as earlier ones had their turn in this pass. With
            // A as B, then B as C, "A" becomes "C" in one pass; with the two defined the other way
            // round, B waits for the next pass.
            if (count > 0)
                AddMacroCandidates(candidates, macro.Replacement, macro_index + 1, false);
            replacement_count += count;
        }
        // Function calls are not looked for beforehand, so the copy is needed as soon as one
        // function-like definition exists.
        if (!it_has_old_text && GetFunctionMacroCount() > 0)
        {
            old_text = text;
            it_has_old_text = true;
        }
        for (INT32 macro_index = 0; macro_index < GetFunctionMacroCount() && !budget.ItIsExhausted;
             ++macro_index)
            replacement_count += ExpandFunctionCall(text, FunctionMacros[macro_index], budget);
        // Without a copy nothing was tried, so the text is final. A pass may also replace and
        // still end where it began: with A as B and B as A, "A" goes to "B" and back to "A", and
        // the loop stops there.
        if (!it_has_old_text || text == old_text)
            return replacement_count;
    }
}

// Makes an open-addressing hash table of the names that are whole words, lists the other names
// apart, and marks the replacements that can be inserted without further expansion.
// ItHasMacroIndex is set only at the very end, so an early return leaves callers on their slower
// routes.
void SCRIPT_PREPROCESSOR_REPLACER::BuildMacroIndex() const
{
    const INT32 macro_count = GetMacroCount();
    INT32 slot_count = 16;
    // A power of two lets a mask stand for the modulo, and at least twice as many slots as names
    // keeps half of them empty, so a probe always ends. 20 definitions need 40 slots and get 64.
    while (slot_count < 2 * macro_count)
        slot_count *= 2;
    MacroSlotArray.SetItemCount(0);
    MacroSlotArray.SetItemCount(slot_count);
    MacroKeyArray.SetItemCount(macro_count);
    OtherNameMacroIndexArray.SetItemCount(0);
    ItHasDigitFirstName = false;
    if (MacroSlotArray.GetItemCount() != slot_count || MacroKeyArray.GetItemCount() != macro_count)
        return;
    // Zero means an empty slot, which is why the slots hold the definition index plus 1.
    for (INT32 slot_index = 0; slot_index < slot_count; ++slot_index)
        MacroSlotArray[slot_index] = 0;
    for (INT32 macro_index = 0; macro_index < macro_count; ++macro_index)
    {
        const PRIMITIVE_TEXT &name = Macros[macro_index].Name;
        const char *characters = name.GetCharacters();
        const INT32 count = name.GetCharacterCount();
        bool it_is_word = count > 0;
        for (INT32 index = 0; index < count && it_is_word; ++index)
            it_is_word = IsWordCharacter(characters[index]);
        if (!it_is_word)
        {
            // A name with a character such as "." can never equal a word read from the text, so it
            // stays out of the table and must be tried on every text. The list is filled in
            // ascending order, which FindNextMacroInText relies on.
            MacroKeyArray[macro_index] = {0, -1};
            OtherNameMacroIndexArray.AppendItem(macro_index);
            continue;
        }
        ItHasDigitFirstName = ItHasDigitFirstName || IsDigitCharacter(characters[0]);
        const UINT32 hash_code = GetWordHashCode(characters, count);
        MacroKeyArray[macro_index] = {hash_code, count};
        INT32 slot_index = INT32(hash_code & UINT32(slot_count - 1));
        // On a collision the next slot is tried, wrapping at the end. FindIndexedMacro must step
        // in the same way to find the name again.
        while (MacroSlotArray[slot_index] != 0)
            slot_index = (slot_index + 1) & (slot_count - 1);
        MacroSlotArray[slot_index] = macro_index + 1;
    }
    FinalReplacementArray.SetItemCount(macro_count);
    if (FinalReplacementArray.GetItemCount() != macro_count)
        return;
    // This needs a second loop because a replacement may hold a name defined later: the table must
    // be full before any word is looked up.
    for (INT32 macro_index = 0; macro_index < macro_count; ++macro_index)
    {
        const PRIMITIVE_TEXT &replacement = Macros[macro_index].Replacement;
        const char *characters = replacement.GetCharacters();
        const INT32 count = replacement.GetCharacterCount();
        // A dash at either end could join a neighbour into a comment marker: "x-N" with N as "-1"
        // gives "x--1". An empty replacement could likewise bring two dashes together, so it is
        // not final either.
        bool it_is_final = count > 0 && characters[0] != '-' && characters[count - 1] != '-';
        for (INT32 index = 0; index < count && it_is_final; ++index)
        {
            const char character = characters[index];
            // A quote, a null or a "--" would alter how the rest of the line is read, and a line
            // feed would split the line.
            it_is_final = character != '"' && character != '\n' && character != 0 &&
                          (character != '-' || index + 1 == count || characters[index + 1] != '-');
        }
        if (it_is_final)
            VisitWords(replacement,
                       [&](const char *word, INT32 length)
                       {
                           it_is_final =
                               FindIndexedMacro(word, length, GetWordHashCode(word, length)) == NO_INDEX;
                           return it_is_final;
                       });
        FinalReplacementArray[macro_index] = it_is_final ? 1 : 0;
    }
    ItHasMacroIndex = true;
}

// Replaces names in a single scan, leaving the source characters alone and building the result in
// the output. Returns 0 when no name occurs, with the output unchanged, and NO_INDEX when the
// caller must use the full expansion. The characters come without their indentation, which is
// written back as blanks.
INT32 SCRIPT_PREPROCESSOR_REPLACER::ReplaceFinalWords(PRIMITIVE_TEXT &output, const char *characters,
                                                      INT32 count, INT32 indentation) const
{
    // The output takes its block at the first replacement: a line without one leaves it alone.
    INT32 capacity = 0;
    char *destination = nullptr;
    INT32 output_index = indentation;
    const auto write = [&](const char *source, INT32 source_count)
    {
        if (destination == nullptr)
        {
            // Room for the line to grow by half, plus a margin: an indentation of 4 and 40
            // characters give 4 + 40 + 20 + 16 = 80.
            capacity = indentation + count + count / 2 + 16;
            if (output.SetItemCount(capacity) != capacity)
                return false;
            destination = output.GetItemAddress(0);
            std::memset(destination, ' ', size_t(indentation));
        }
        if (output_index + source_count > capacity)
        {
            capacity = 2 * (output_index + source_count);
            if (output.SetItemCount(capacity) != capacity)
                return false;
            // Resizing may move the block, so the address is read again before anything is
            // written.
            destination = output.GetItemAddress(0);
        }
        std::memcpy(destination + output_index, source, size_t(source_count));
        output_index += source_count;
        return true;
    };
    INT32 replacement_count = 0;
    bool it_is_in_quotes = false;
    // The characters before this one are written.
    INT32 written_index = 0;
    INT32 index = 0;
    // The quote and comment states follow the text replacement's: a null character escapes the
    // next one within quotes, and nothing is replaced after a "--" outside quotes.
    while (index < count)
    {
        const char character = characters[index];
        if (it_is_in_quotes && character == 0 && index + 1 < count)
        {
            index += 2;
            continue;
        }
        // Leaving the loop is enough to keep the comment, since the last write copies all that
        // follows written_index.
        if (!it_is_in_quotes && character == '-' && index + 1 < count && characters[index + 1] == '-')
            break;
        if (character == '"')
            it_is_in_quotes = !it_is_in_quotes;
        if (!IsWordCharacter(character))
        {
            ++index;
            continue;
        }
        INT32 end = index + 1;
        while (end < count && IsWordCharacter(characters[end]))
            ++end;
        // A number is no name unless a name begins with a digit.
        if (!it_is_in_quotes && (index == 0 || !IsWordCharacter(characters[index - 1])) &&
            (ItHasDigitFirstName || !IsDigitCharacter(character)))
        {
            const INT32 macro_index = FindIndexedMacro(characters + index, end - index,
                                                       GetWordHashCode(characters + index, end - index));
            if (macro_index != NO_INDEX)
            {
                const PRIMITIVE_TEXT &replacement = Macros[macro_index].Replacement;
                // A single replacement that is not final gives up the whole line, because its text
                // would need another pass. What was already written lies only in the output, so
                // nothing has to be undone.
                if (FinalReplacementArray[macro_index] == 0 ||
                    !write(characters + written_index, index - written_index) ||
                    !write(replacement.GetCharacters(), replacement.GetCharacterCount()))
                    return NO_INDEX;
                ++replacement_count;
                // With SIZE as 10, "x = SIZE;" writes "x = " and "10", then moves this to 8, so
                // the final write adds just ";".
                written_index = end;
            }
        }
        index = end;
    }
    if (replacement_count == 0)
        return 0;
    if (!write(characters + written_index, count - written_index))
        return NO_INDEX;
    // Until now the output was as long as its capacity; this cuts it to the characters really
    // written.
    output.SetItemCount(output_index);
    return replacement_count;
}

// Returns true when the line is settled, whether replaced, unchanged or refused with an error, and
// false when the general expansion must take it. A false return has charged nothing and left the
// line as it was.
bool SCRIPT_PREPROCESSOR_REPLACER::ReplaceLineAtOnce(PRIMITIVE_TEXT_ROPE &lines, INT32 index,
                                                     INT64 &search_count, INT32 &replacement_count) const
{
    replacement_count = 0;
    if (GetFunctionMacroCount() != 0)
        return false;
    if (!ItHasMacroIndex)
        BuildMacroIndex();
    // Names that are not whole words would go unnoticed by the word scan, so a single one of them
    // rules this route out.
    if (!ItHasMacroIndex || OtherNameMacroIndexArray.GetItemCount() != 0)
        return false;
    const PRIMITIVE_TEXT &line = lines[index];
    const INT32 indentation = line.GetLeadingSpaceCount();
    const INT32 character_count = line.GetCharacterCount() - indentation;
    const char *characters = line.GetCharacters() + indentation;
    // A line feed before the last character makes several lines, left to the general expansion.
    const void *line_feed = std::memchr(characters, '\n', size_t(character_count));
    if (line_feed != nullptr && line_feed != characters + character_count - 1)
        return false;
    // The passes are charged as the general expansion charges them: one over the line, and one
    // over its result when anything was replaced.
    const INT64 definition_count = GetMacroCount();
    const INT64 available_count = search_count < MAXIMUM_SEARCH_COUNT ? search_count : MAXIMUM_SEARCH_COUNT;
    // With 3 definitions, a line of 9 characters costs 30. If it becomes 11 characters long, the
    // second pass adds (11 + 1) * 3 = 36, for 66 in all.
    INT64 charged_count = (character_count + 1) * definition_count;
    bool it_is_exhausted = character_count > MAXIMUM_CHARACTER_COUNT || available_count < charged_count;
    PRIMITIVE_TEXT &output = LineOutput;
    if (!it_is_exhausted)
    {
        replacement_count = ReplaceFinalWords(output, characters, character_count, indentation);
        if (replacement_count == NO_INDEX)
        {
            replacement_count = 0;
            return false;
        }
        if (replacement_count != 0)
        {
            const INT32 output_count = output.GetCharacterCount() - indentation;
            charged_count += (output_count + 1) * definition_count;
            it_is_exhausted = output_count > MAXIMUM_CHARACTER_COUNT || available_count < charged_count;
        }
    }
    if (it_is_exhausted)
    {
        // The rest of the allowance is used up, as when ReplaceInText runs out. The line still
        // holds its old text, because the output has not been copied into it.
        search_count -= available_count;
        replacement_count = 0;
        RaiseTextError("endless macro expansion : ", line.GetTextFromIndex(indentation));
        return true;
    }
    search_count -= charged_count;
    // Copied into the line's block, which mostly holds it: the output keeps its block for the next.
    if (replacement_count != 0)
        lines[index].Assign(output);
    return true;
}

// Needs filled slots: the mask is the slot count less 1. The probe ends at the first empty slot,
// and comparing hash code and length first means the characters are compared only for a likely
// match.
INT32 SCRIPT_PREPROCESSOR_REPLACER::FindIndexedMacro(const char *characters, INT32 count,
                                                     UINT32 hash_code) const
{
    const INT32 mask = MacroSlotArray.GetItemCount() - 1;
    for (INT32 slot_index = INT32(hash_code & UINT32(mask));; slot_index = (slot_index + 1) & mask)
    {
        const INT32 macro_number = MacroSlotArray[slot_index];
        if (macro_number == 0)
            return NO_INDEX;
        const MACRO_KEY &key = MacroKeyArray[macro_number - 1];
        if (key.HashCode == hash_code && key.CharacterCount == count &&
            std::memcmp(Macros[macro_number - 1].Name.GetCharacters(), characters, size_t(count)) == 0)
            return macro_number - 1;
    }
}

// Adds the definitions at or after first_index whose names occur among the words of the text.
// Being listed is only a hint: the name may be in quotes or be gone by the time it is tried.
void SCRIPT_PREPROCESSOR_REPLACER::AddMacroCandidates(MACRO_CANDIDATE_LIST &list, const PRIMITIVE_TEXT &text,
                                                      INT32 first_index, bool it_takes_other_names) const
{
    if (list.ItIsFull || first_index >= GetMacroCount())
        return;
    if (!ItHasMacroIndex)
        BuildMacroIndex();
    if (!ItHasMacroIndex)
    {
        // A full list stands for "unknown", not for "all found": GetNextMacroCandidate then
        // searches the current text instead. The same happens when the list has no room for one
        // more.
        list.ItIsFull = true;
        return;
    }
    const auto add = [&list](INT32 macro_index)
    {
        // A word that occurs twice must take one place only, or repeated names would fill the
        // list.
        for (INT32 index = 0; index < list.Count; ++index)
            if (list.IndexArray[index] == macro_index)
                return;
        if (list.Count == MACRO_CANDIDATE_LIST::MAXIMUM_COUNT)
            list.ItIsFull = true;
        else
            list.IndexArray[list.Count++] = macro_index;
    };
    // The first reading of a text takes all of these, so the later readings of replacements need
    // not add them again.
    if (it_takes_other_names)
        for (INT32 index = 0; index < OtherNameMacroIndexArray.GetItemCount(); ++index)
            if (OtherNameMacroIndexArray[index] >= first_index)
                add(OtherNameMacroIndexArray[index]);
    if (list.ItIsFull)
        return;
    VisitWords(text,
               [&](const char *word, INT32 length)
               {
                   const INT32 macro_index = FindIndexedMacro(word, length, GetWordHashCode(word, length));
                   if (macro_index >= first_index)
                       add(macro_index);
                   return !list.ItIsFull;
               });
}

INT32 SCRIPT_PREPROCESSOR_REPLACER::GetNextMacroCandidate(const MACRO_CANDIDATE_LIST &list,
                                                          const PRIMITIVE_TEXT &text, INT32 first_index) const
{
    if (list.ItIsFull)
        return FindNextMacroInText(text, first_index);
    // The list is in order of discovery, so the smallest index not yet passed is searched for,
    // which keeps the definitions in definition order.
    INT32 found_index = NO_INDEX;
    for (INT32 index = 0; index < list.Count; ++index)
    {
        const INT32 macro_index = list.IndexArray[index];
        if (macro_index >= first_index && (found_index == NO_INDEX || macro_index < found_index))
            found_index = macro_index;
    }
    return found_index;
}

// Finds the lowest definition at or after first_index that may occur in the text. With
// it_takes_any, the first one met will do, which suits a caller that asks only whether there is
// one.
INT32 SCRIPT_PREPROCESSOR_REPLACER::FindNextMacroInText(const PRIMITIVE_TEXT &text, INT32 first_index,
                                                        bool it_takes_any) const
{
    const INT32 macro_count = GetMacroCount();
    if (first_index >= macro_count)
        return NO_INDEX;
    if (!ItHasMacroIndex)
        BuildMacroIndex();
    // Without an index (no room for it), every definition may occur.
    if (!ItHasMacroIndex)
        return first_index;
    INT32 found_index = NO_INDEX;
    for (INT32 index = 0; index < OtherNameMacroIndexArray.GetItemCount(); ++index)
        if (OtherNameMacroIndexArray[index] >= first_index)
        {
            found_index = OtherNameMacroIndexArray[index];
            break;
        }
    if (it_takes_any && found_index != NO_INDEX)
        return found_index;
    VisitWords(text,
               [&](const char *word, INT32 length)
               {
                   const INT32 macro_index = FindIndexedMacro(word, length, GetWordHashCode(word, length));
                   if (macro_index >= first_index && (found_index == NO_INDEX || macro_index < found_index))
                   {
                       found_index = macro_index;
                       // No lower index is acceptable than first_index itself, so the rest of the
                       // text need not be read.
                       if (found_index == first_index || it_takes_any)
                           return false;
                   }
                   return true;
               });
    return found_index;
}

// Expands at most one call of the macro, so further calls wait for the next passes of ExpandText.
// Returns 0 if there is no call to expand, otherwise 1 plus the replacements made in the
// arguments.
INT32 SCRIPT_PREPROCESSOR_REPLACER::ExpandFunctionCall(PRIMITIVE_TEXT &text, const FUNCTION_MACRO &macro,
                                                       BUDGET &budget) const
{
    INT32 name_index;
    if (!text.FindTextAnywhere(name_index, macro.Name, true, '"', 0, "--"))
        return 0;
    const INT32 open_index = name_index + macro.Name.GetCharacterCount();
    // The "(" must directly follow the name, with no blank between them.
    if (open_index >= text.GetCharacterCount() || text[open_index] != '(')
        return 0;

    const PRIMITIVE_TEXT function_parameter_text = text.GetTextFromIndex(open_index + 1);
    INT32 function_parameter_character_count = 0;
    // Commas within quotes or nested parentheses do not separate arguments. In "F(a, (b, c))"
    // there are 2 arguments, and the character count is 9, the position of the closing ")" in the
    // text after the first "(".
    const INT32 actual_function_parameter_count = function_parameter_text.GetFieldCount(
        ',', '"', 0, nullptr, '(', ')', &function_parameter_character_count);
    const INT32 formal_function_parameter_count = macro.Parameters.GetItemCount();
    VALIDATE(actual_function_parameter_count == formal_function_parameter_count);
    const bool it_is_closed =
        function_parameter_character_count < function_parameter_text.GetCharacterCount() &&
        function_parameter_text[function_parameter_character_count] == ')';
    if (!it_is_closed)
        PRIMITIVE_AbortInFile(
            __FILE__, __LINE__,
            "can't validate function_parameter_text[ function_parameter_character_count ] == ')'");

    INT32 replacement_count = 1;
    PRIMITIVE_TEXT body(macro.Body);
    for (INT32 parameter_index = 0; parameter_index < formal_function_parameter_count; ++parameter_index)
    {
        PRIMITIVE_TEXT argument;
        if (parameter_index < actual_function_parameter_count)
            function_parameter_text.CopyField(argument, parameter_index, ',', '"', 0, nullptr, '(', ')');
        argument.Trim();
        // Arguments are expanded before they enter the body. The body is not expanded here: it
        // becomes part of the text, which the next pass reads again.
        replacement_count += ExpandText(argument, budget);
        // The call is still intact in the text at this point, since the text is changed only by
        // the last step.
        if (budget.ItIsExhausted)
            return replacement_count;
        body.ReplaceText(macro.Parameters[parameter_index], argument, true);
    }
    // For "F(a, (b, c))" this is 1 + 1 + 9 + 1 = 12, just past the closing parenthesis, so the
    // whole call is replaced.
    const INT32 call_end = open_index + 1 + function_parameter_character_count + (it_is_closed ? 1 : 0);
    text.ReplaceRange(name_index, call_end - name_index, body);
    return replacement_count;
}

// Returns the number of lines the line has become, or 0 when it was left as it was. The depth is 0
// for a line not produced by an expansion. The run budget is shared between calls, so many small
// expansions are limited together.
INT32 SCRIPT_PREPROCESSOR_REPLACER::ReplaceLineWithinGuard(PRIMITIVE_TEXT_ROPE &lines, INT32 index,
                                                           INT32 expansion_depth,
                                                           RUN_BUDGET &run_budget) const
{
    if (!HasDefinitions())
        return 0;
    // A line replaced at once stays one line.
    INT32 replacement_count;
    if (ReplaceLineAtOnce(lines, index, run_budget.SearchCount, replacement_count))
        return replacement_count != 0 ? 1 : 0;
    if (IsLineLeftAsItIs(lines[index], run_budget.SearchCount))
        return 0;
    // Kept because ReplaceLine may already have split the line in the rope when the guard refuses
    // the result.
    const PRIMITIVE_TEXT original(lines[index]);
    const INT32 line_count = lines.GetItemCount();
    if (ReplaceLine(lines, index, run_budget.SearchCount) == 0)
        return 0;
    // A rope that grows from 10 to 12 lines means that this one became 12 - 10 + 1 = 3.
    const INT32 new_count = lines.GetItemCount() - line_count + 1;
    const bool it_is_reexpanded = expansion_depth > 0;
    // Only a result of several lines can be refused here. A first expansion may be of any length,
    // while the lines added by deeper ones must fit in what the run has left.
    if (new_count > 1 && (expansion_depth >= MAXIMUM_EXPANSION_DEPTH ||
                          (it_is_reexpanded && new_count - 1 > run_budget.ReexpandedLineCount)))
    {
        // All the new lines are swapped for the original one, so the rope has its former length
        // again and the caller's indexes still hold.
        lines.ReplaceRange(index, new_count, 1, &original);
        RaiseTextError("endless macro expansion : ", original);
        return 0;
    }
    // Only the added lines are charged: a line that became 3 costs 2, and one that stayed single
    // costs nothing.
    if (it_is_reexpanded)
        run_budget.ReexpandedLineCount -= new_count - 1;
    return new_count;
}
