/*
 * Matches a text against a wild card pattern without recursion. IsMatching passes the full text
 * and pattern to Match, which walks both together and, on a mismatch, goes back to the last
 * any-run. The work is thus bounded by about the text length times the pattern length.
 */
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_wild_card.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

PRIMITIVE_WILD_CARD::PRIMITIVE_WILD_CARD()
    : EscapeCharacter(0), OneCharacterWildCard('?'), AnyRunWildCard('*')
{
    CheckFirstConstruction(this);
}

PRIMITIVE_WILD_CARD::PRIMITIVE_WILD_CARD(const PRIMITIVE_TEXT &text) : PRIMITIVE_WILD_CARD()
{
    Assign(text);
}

PRIMITIVE_WILD_CARD::PRIMITIVE_WILD_CARD(const char *characters) : PRIMITIVE_WILD_CARD()
{
    AssignCString(characters);
}

bool PRIMITIVE_WILD_CARD::IsMatching(const PRIMITIVE_TEXT &text) const
{
    if (text.GetCharacterCount() == 1 && text.GetCharacters()[0] == AnyRunWildCard)
        return true;
    return Match(text.GetCharacters(), 0, text.GetCharacterCount(), 0, GetCharacterCount());
}

bool PRIMITIVE_WILD_CARD::Match(const char *text, INT32 text_index, INT32 text_count, INT32 pattern_index,
                                INT32 pattern_count) const
{
    // Retrying only the last any-run is enough: whatever an earlier run could take more, the
    // last one can take instead. So no text position is walked again for an earlier run.
    const char *pattern = GetCharacters();
    // -1 means that no any-run was met. Otherwise the pair holds the pattern index after the run
    // and the text index where the run ends for now.
    INT32 run_pattern_index = -1;
    INT32 run_text_index = 0;
    while (text_index < text_count)
    {
        if (pattern_index < pattern_count && pattern[pattern_index] == AnyRunWildCard)
        {
            ++pattern_index;
            // A run that ends the pattern takes the rest of the text.
            if (pattern_index == pattern_count)
                return true;
            run_pattern_index = pattern_index;
            run_text_index = text_index;
            continue;
        }
        INT32 step = 0;
        if (pattern_index < pattern_count)
        {
            const char pattern_character = pattern[pattern_index];
            if (EscapeCharacter != 0 && pattern_character == EscapeCharacter)
            {
                // An escape uses two pattern characters for one text character; as the last
                // pattern character it matches nothing.
                if (pattern_index + 1 < pattern_count && pattern[pattern_index + 1] == text[text_index])
                    step = 2;
            }
            else if (pattern_character == OneCharacterWildCard || pattern_character == text[text_index])
                step = 1;
        }
        if (step != 0)
        {
            pattern_index += step;
            ++text_index;
        }
        else if (run_pattern_index >= 0)
        {
            // The last any-run takes one character more.
            pattern_index = run_pattern_index;
            // Pattern "a*bc" on "abbc": the run starts empty at text index 1, 'b' matches but 'c'
            // meets 'b', so the walk resumes at text index 2 and matches "bc".
            text_index = ++run_text_index;
        }
        else
            return false;
    }
    // The text is used up, so only any-runs may remain, each matching nothing: "a**" matches "a",
    // "a?" does not.
    while (pattern_index < pattern_count && pattern[pattern_index] == AnyRunWildCard)
        ++pattern_index;
    return pattern_index == pattern_count;
}

META_DEFINE_CLASS_BUILDER(PRIMITIVE_WILD_CARD)

void PRIMITIVE_WILD_CARD::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "PRIMITIVE_WILD_CARD", sizeof(PRIMITIVE_WILD_CARD),
                        PRIMITIVE_TEXT::GetStaticMetaType());
}
