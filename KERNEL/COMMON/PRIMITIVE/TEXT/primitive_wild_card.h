#pragma once

#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"

// A pattern text that filters names: the one-character wild card ('?') matches any one
// character, the any-run wild card ('*') any run of characters, the escape character (none by
// default) makes the next pattern character literal. Case matters.
class PRIMITIVE_WILD_CARD : public PRIMITIVE_TEXT
{
public:
    // Empty pattern, default characters.
    PRIMITIVE_WILD_CARD();
    // Copies the pattern and the three characters.
    PRIMITIVE_WILD_CARD(const PRIMITIVE_WILD_CARD &wild_card) = default;
    // The text as pattern, default characters.
    explicit PRIMITIVE_WILD_CARD(const PRIMITIVE_TEXT &text);
    // The NUL-terminated string as pattern (null gives the empty pattern), default characters.
    explicit PRIMITIVE_WILD_CARD(const char *characters);
    // Copies the pattern and the three characters.
    PRIMITIVE_WILD_CARD &operator=(const PRIMITIVE_WILD_CARD &wild_card) = default;
    // Replaces the pattern; the characters stay.
    using PRIMITIVE_TEXT::operator=;

    // Tells whether the whole text matches the whole pattern. The text made of the any-run wild
    // card alone matches every pattern.
    bool IsMatching(const PRIMITIVE_TEXT &text) const;

    // Makes the next pattern character literal; 0 for none.
    char GetEscapeCharacter() const { return EscapeCharacter; }
    void SetEscapeCharacter(char character) { EscapeCharacter = character; }
    // Matches any one character.
    char GetOneCharacterWildCard() const { return OneCharacterWildCard; }
    void SetOneCharacterWildCard(char character) { OneCharacterWildCard = character; }
    // Matches any run of characters, the empty run included.
    char GetAnyRunWildCard() const { return AnyRunWildCard; }
    void SetAnyRunWildCard(char character) { AnyRunWildCard = character; }

    META_DECLARE_CLASS()

private:
    // Tells whether text[text_index, text_count) matches pattern[pattern_index, pattern_count).
    bool Match(const char *text, INT32 text_index, INT32 text_count, INT32 pattern_index,
               INT32 pattern_count) const;

    char EscapeCharacter;
    char OneCharacterWildCard;
    char AnyRunWildCard;
};
