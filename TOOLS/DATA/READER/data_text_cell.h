#pragma once

#include <string>
#include <vector>

// One text of the label tables, as written in a cell: UTF-8 of the characters U+0020 to U+00FF,
// "\n" for a line break, "{name}" for an argument marker and "[label]" for a button reference,
// which the dictionary replaces by the button's name; or, as the whole cell, "=[label]", a
// reference to the text of an earlier label. The dictionary format gives "[" and "]" a meaning
// of their own, so they appear only in references, and no line of a text is a reference alone
// (the dictionary would read it as a new entry) or begins with "=" and ends with "]".
struct DATA_TEXT_CELL
{
    // The text, one UTF-16 unit per character, line breaks as line feeds; empty for a
    // reference.
    std::u16string Text;
    // The label a reference names; empty for a text.
    std::string Reference;
    // The labels of the text's button references, in order, repeats included.
    std::vector<std::string> ButtonReferences;

    // Tells whether the cell is empty.
    bool IsEmpty() const { return Text.empty() && Reference.empty(); }
    // Tells whether the text has button references.
    bool HasButtonReferences() const { return !ButtonReferences.empty(); }
    // Tells whether the cell is a reference.
    bool IsReference() const { return !Reference.empty(); }

    // Sets the cell from its written form; false with what is wrong when it breaks a rule.
    bool Parse(std::string &error, const std::string &written);

private:
    // Takes the button reference whose "[" is at the index into the text and the references,
    // leaving the index on its "]"; false with what is wrong.
    bool ReadButtonReference(std::string &error, const std::u16string &characters, size_t &index);
    // Tells whether no line of the text reads as a dictionary's label or reference line; false
    // with what is wrong.
    bool CheckDictionaryLines(std::string &error) const;
};

// The characters of the UTF-8 text, each from U+0020 to U+00FF, one UTF-16 unit each; false with
// what is wrong.
bool DecodeLatin1Text(std::u16string &text, std::string &error, const std::string &written);

// The names of the "{name}" markers of the text, in order, repeats included; false with what is
// wrong when a brace is left open or closes nothing.
bool GetTextMarkers(std::vector<std::string> &markers, std::string &error, const std::u16string &text);

// Tells whether the name is an upper-case identifier (a type or state name): a letter A-Z, then
// letters A-Z, digits and '_'.
bool IsUpperCaseIdentifier(const std::string &name);

// Tells whether the label can stand in a dictionary: printable ASCII, not empty, no "[" or "]",
// no blank at its start.
bool IsDictionaryLabel(const std::string &label);

// Tells whether the text can serve as the template of a judoka's characteristics that the
// selection screens fill: six groups of six characters, the last group's two final characters
// left out (at least 34 characters), the first four of each group '0' or '1', the level marks
// the code replaces.
bool IsStatisticsTemplate(const std::u16string &text);
