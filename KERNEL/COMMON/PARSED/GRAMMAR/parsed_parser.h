#pragma once

#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_scanner.h"

// The base of every parser, rule and grammar. A parser matches at the scanner's position and
// returns a result; on a hit the position is the end of the match, on a miss it may have
// moved, and whoever goes on after a miss restores the position it saved itself.
class PARSED_PARSER : public META_OBJECT
{
public:
    META_DECLARE_CLASS()

    // A parser with the empty name.
    PARSED_PARSER() = default;

    // Returns the name given to the nodes the parser makes.
    const PRIMITIVE_NAME &GetName() const { return Name; }

    // Matches at the scanner's position; the base parser always misses.
    virtual PARSED_RESULT Parse(PARSED_SCANNER &scanner) const;
    // Matches as Parse does and leaves the scanner as Parse would, but makes no node: tells
    // whether it hit. Skipping blanks and comments goes through it.
    virtual bool Skim(PARSED_SCANNER &scanner) const;

    // Parses with the operand, or misses when there is none.
    static PARSED_RESULT ParseOperand(const PARSED_PARSER *operand, PARSED_SCANNER &scanner)
    {
        return operand != nullptr ? operand->Parse(scanner) : scanner.MakeMiss();
    }
    // Skims with the operand, or misses when there is none.
    static bool SkimOperand(const PARSED_PARSER *operand, PARSED_SCANNER &scanner)
    {
        return operand != nullptr && operand->Skim(scanner);
    }

protected:
    // Sets the name from its text.
    void SetName(const char *name) { Name.SetText(name); }

    PRIMITIVE_NAME Name;
};
