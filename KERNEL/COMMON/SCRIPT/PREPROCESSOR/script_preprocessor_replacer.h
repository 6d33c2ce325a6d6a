#pragma once

#include "KERNEL/COMMON/META/OBJECT/meta_object.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_rope_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_text_array.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_text_rope.h"

// The defined names of a preprocessed text and their replacement: plain definitions (a name
// and its replacement) and function definitions (a name, parameter names and a body), each
// list in definition order, a name at most once per list. Expansion replaces whole words
// outside double quotes and before a "--" comment, and repeats until the text stays the same.
class SCRIPT_PREPROCESSOR_REPLACER : public META_OBJECT
{
public:
    META_DECLARE_CLASS()

    // A plain definition.
    struct MACRO
    {
        PRIMITIVE_TEXT Name;
        PRIMITIVE_TEXT Replacement;
    };
    // A function definition.
    struct FUNCTION_MACRO
    {
        PRIMITIVE_TEXT Name;
        PRIMITIVE_TEXT_ARRAY Parameters;
        PRIMITIVE_TEXT Body;
    };

    static constexpr INT32 MACRO_BLOCK_ITEM_COUNT = 56;
    static constexpr INT32 FUNCTION_MACRO_BLOCK_ITEM_COUNT = 39;
    // The guard against endless expansion, for one expansion of a text with the expansions of
    // its arguments: at most this many passes, ...
    static constexpr INT32 MAXIMUM_PASS_COUNT = 1024;
    // ... texts of at most this many characters, ...
    static constexpr INT32 MAXIMUM_CHARACTER_COUNT = 1 << 20;
    // ... and at most this many characters searched (text length times definitions, per pass).
    static constexpr INT64 MAXIMUM_SEARCH_COUNT = INT64(1) << 24;

    // No definition.
    SCRIPT_PREPROCESSOR_REPLACER();

    // Adds the definition written after "#define ": "NAME replacement" is a plain definition,
    // "NAME(a, b) body" a function definition (a '(' in the first word); a definition of the
    // same name and kind goes first. Raises "invalid definition : " and the text, adding
    // nothing, when the name is empty or a function definition has no ')'.
    bool AddDefinition(const PRIMITIVE_TEXT &text);
    // Appends a plain definition, after removing the one of the same name.
    void AddMacro(const PRIMITIVE_TEXT &name, const PRIMITIVE_TEXT &replacement);
    // Appends a function definition, after removing the one of the same name.
    void AddFunctionMacro(const PRIMITIVE_TEXT &name, const PRIMITIVE_TEXT_ARRAY &parameters,
                          const PRIMITIVE_TEXT &body);
    // Finds the plain definition of the name: true with its index, else false with NO_INDEX.
    bool FindMacro(INT32 &index, const PRIMITIVE_TEXT &name) const;
    // Finds the function definition of the name: true with its index, else false with NO_INDEX.
    bool FindFunctionMacro(INT32 &index, const PRIMITIVE_TEXT &name) const;
    // Removes the plain definition of the name when there is one.
    void RemoveMacro(const PRIMITIVE_TEXT &name);
    // Removes the function definition of the name when there is one.
    void RemoveFunctionMacro(const PRIMITIVE_TEXT &name);
    // Returns the number of plain definitions.
    INT32 GetMacroCount() const { return Macros.GetItemCount(); }
    // Returns the number of function definitions.
    INT32 GetFunctionMacroCount() const { return FunctionMacros.GetItemCount(); }
    // Returns the plain definition at the index.
    const MACRO &GetMacro(INT32 index) const { return Macros[index]; }
    // Returns the function definition at the index.
    const FUNCTION_MACRO &GetFunctionMacro(INT32 index) const { return FunctionMacros[index]; }
    // Tells whether there is at least one definition.
    bool HasDefinitions() const { return GetMacroCount() + GetFunctionMacroCount() > 0; }

    // Expands the text in place, pass after pass until a pass leaves it unchanged, and returns
    // the number of replacements. Each pass replaces every whole word of each plain definition,
    // then the first whole word of each function definition when '(' follows it right away,
    // with the arguments (split at commas outside quotes and nested parentheses, trimmed and
    // expanded themselves) put in place of the parameters in a copy of the body. An expansion
    // that does not come to an end (a name that expands to itself) leaves the text as it was,
    // raises "endless macro expansion : " and the text, and returns 0.
    INT32 ReplaceInText(PRIMITIVE_TEXT &text) const;
    // Expands the line at the index without its leading blanks; when anything was replaced,
    // puts the lines of the result, each indented like the line, in its place. Returns the
    // number of replacements.
    INT32 ReplaceLine(PRIMITIVE_TEXT_ROPE &lines, INT32 index) const;

    // The guard against lines that expand into lines that expand again without end: a line
    // made by this many nested multi-line expansions is not expanded into more lines, ...
    static constexpr INT32 MAXIMUM_EXPANSION_DEPTH = 16;
    // ... and lines made by a multi-line expansion add at most this many lines in one run by
    // expanding again; ...
    static constexpr INT32 MAXIMUM_REEXPANDED_LINE_COUNT = 4096;
    // ... and the expansions of one run search at most this many characters in all.
    static constexpr INT64 MAXIMUM_RUN_SEARCH_COUNT = INT64(1) << 26;

    // What one run (a file and what it includes) may still spend on expanding its lines.
    struct RUN_BUDGET
    {
        // Lines that re-expanded lines may still add.
        INT32 ReexpandedLineCount = MAXIMUM_REEXPANDED_LINE_COUNT;
        // Characters the expansions may still search.
        INT64 SearchCount = MAXIMUM_RUN_SEARCH_COUNT;
    };

    // ReplaceLine within the guard: the line, made by expansion_depth nested multi-line
    // expansions, stays as it is with "endless macro expansion : " raised when it would pass
    // the guard or the run's budget; a re-expanded line's added lines and every expansion's
    // searches come off the budget. Returns the number of lines that stand in place of the
    // line, 0 when nothing was replaced or it was refused, and 0 too when a line without its
    // line feed expanded to nothing and is gone: only the lines' count tells that apart.
    INT32 ReplaceLineWithinGuard(PRIMITIVE_TEXT_ROPE &lines, INT32 index, INT32 expansion_depth,
                                 RUN_BUDGET &run_budget) const;

private:
    // What is left of the guard of one expansion.
    struct BUDGET
    {
        INT32 PassCount;
        INT64 SearchCount;
        bool ItIsExhausted;
    };
    // ReplaceInText and ReplaceLine with the searches taken from the given count.
    INT32 ReplaceInText(PRIMITIVE_TEXT &text, INT64 &search_count) const;
    INT32 ReplaceLine(PRIMITIVE_TEXT_ROPE &lines, INT32 index, INT64 &search_count) const;
    // Tells whether expanding the line would certainly leave it as it is, no definition being
    // one of its words; the search count then pays for the one pass that finds so. False when
    // the line may change or its pass would pass the guard.
    bool IsLineLeftAsItIs(const PRIMITIVE_TEXT &line, INT64 &search_count) const;
    // ReplaceLine in one scan when every definition the line's words outside quotes and before a
    // "--" comment name has a final replacement, and there is no function definition: true with
    // the replacements (0 when exhausted, with the error raised), false when it cannot tell.
    bool ReplaceLineAtOnce(PRIMITIVE_TEXT_ROPE &lines, INT32 index, INT64 &search_count,
                           INT32 &replacement_count) const;
    // Writes the indentation then the characters into the output with each word that names a
    // plain definition (outside quotes, before a "--" comment) replaced, leaving the output
    // untouched when no word does; returns the replacements, NO_INDEX when a word names one
    // whose replacement is not final or the output cannot grow.
    INT32 ReplaceFinalWords(PRIMITIVE_TEXT &output, const char *characters, INT32 count,
                            INT32 indentation) const;
    // Expands until stable or until the budget runs out; returns the replacements.
    INT32 ExpandText(PRIMITIVE_TEXT &text, BUDGET &budget) const;
    // Expands the first call of the function definition in the text; returns the replacements.
    INT32 ExpandFunctionCall(PRIMITIVE_TEXT &text, const FUNCTION_MACRO &macro, BUDGET &budget) const;
    // Returns the first plain definition from first_index on that may occur in the text as a whole
    // word, NO_INDEX when none can: a name made of word characters only must be one of the text's
    // words; any other name always may. With it_takes_any, any such definition from first_index on.
    INT32 FindNextMacroInText(const PRIMITIVE_TEXT &text, INT32 first_index, bool it_takes_any = false) const;
    // The plain definitions that may occur in a text being expanded, unordered and each once;
    // full when more may occur than the list holds.
    struct MACRO_CANDIDATE_LIST
    {
        static constexpr INT32 MAXIMUM_COUNT = 32;
        INT32 Count = 0;
        bool ItIsFull = false;
        INT32 IndexArray[MAXIMUM_COUNT];
    };
    // Adds to the list the plain definitions from first_index on that may occur in the text as a
    // whole word, as FindNextMacroInText tells, the ones whose names are no words only with
    // it_takes_other_names.
    void AddMacroCandidates(MACRO_CANDIDATE_LIST &list, const PRIMITIVE_TEXT &text, INT32 first_index,
                            bool it_takes_other_names) const;
    // Returns the first listed plain definition from first_index on, NO_INDEX when none is; a
    // full list leaves the search to FindNextMacroInText over the text.
    INT32 GetNextMacroCandidate(const MACRO_CANDIDATE_LIST &list, const PRIMITIVE_TEXT &text,
                                INT32 first_index) const;
    // Files the plain definitions' names by hash code, once after they changed.
    void BuildMacroIndex() const;
    // Returns the plain definition whose name is the characters, NO_INDEX when none is.
    INT32 FindIndexedMacro(const char *characters, INT32 count, UINT32 hash_code) const;

    // A plain definition's name as the index compares it: its hash code and length.
    struct MACRO_KEY
    {
        UINT32 HashCode;
        INT32 CharacterCount;
    };

    PRIMITIVE_PLAIN_ROPE_OF_<MACRO> Macros;
    PRIMITIVE_PLAIN_ROPE_OF_<FUNCTION_MACRO> FunctionMacros;
    // The index of the plain definitions whose names are words: open-addressed slots holding a
    // definition index plus 1 (0 when empty), a power of two at most half full; the key of each
    // definition; the definitions whose names are no words, in order. Rebuilt when stale.
    mutable PRIMITIVE_PLAIN_ARRAY_OF_<INT32> MacroSlotArray;
    mutable PRIMITIVE_PLAIN_ARRAY_OF_<MACRO_KEY> MacroKeyArray;
    mutable PRIMITIVE_PLAIN_ARRAY_OF_<INT32> OtherNameMacroIndexArray;
    // For each plain definition, 1 when its replacement is final: one non-empty line with no
    // quote, no null character, no "--" and no '-' at either end, none of whose words is a
    // definition's name; expanding it again, or the text around it, changes nothing.
    mutable PRIMITIVE_PLAIN_ARRAY_OF_<UINT8> FinalReplacementArray;
    mutable bool ItHasMacroIndex = false;
    // Whether an indexed name begins with a digit: without one, no number is looked up.
    mutable bool ItHasDigitFirstName = false;
    // The expansion of the line being replaced in one scan, its storage kept for the next.
    mutable PRIMITIVE_TEXT LineOutput;
};
