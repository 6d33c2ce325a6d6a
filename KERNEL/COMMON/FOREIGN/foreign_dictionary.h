#pragma once

#include "KERNEL/COMMON/FOREIGN/foreign_text.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_name.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_hash_of_.h"

class FOREIGN_TEXT_ROPE;

// The translations of one language: labels mapped to UTF-16 texts, read from dictionary files.
// New entries go to the head of their chain, so of two entries of one label the later is found.
//
// A dictionary file is UTF-16 little-endian text after the byte-order mark. A line "[label]"
// (trailing blanks ignored) starts an entry; the lines after it, as they stand, are its body,
// joined by line feeds, up to the next line that begins with "[" and ends with "]". A body line
// "=[other]" replaces the body by a reference to the other label and ends it. "[other]" in a
// body is replaced by the translation of a label defined before it, or by nothing.
//
// An expanded text holds at most MAXIMUM_TEXT_COUNT units, its expansion reads at most
// MAXIMUM_TEXT_COUNT units of the texts it refers to, and the texts one load adds hold at most
// MAXIMUM_LOAD_COUNT units, so that references repeated level after level cannot double a text
// or the work without end; a load that would pass any raises "dictionary text too long".
class FOREIGN_DICTIONARY : public PRIMITIVE_HASH_OF_<FOREIGN_TEXT, PRIMITIVE_NAME>
{
public:
    // The most units of one expanded text.
    static constexpr INT32 MAXIMUM_TEXT_COUNT = 1 << 16;
    // The most units of the texts one load adds.
    static constexpr INT64 MAXIMUM_LOAD_COUNT = 1 << 22;

    // An empty dictionary.
    FOREIGN_DICTIONARY() = default;
    // Loads the files of a language, later files overriding earlier ones label by label: the
    // shared dictionary name + "_dictionary.txt" when it exists, the language name +
    // "_dictionary.txt", and the language name + "_platform_dictionary.txt" when it exists.
    // Stops at the first file that exists but cannot be read, with its error pending.
    void Initialize(const PRIMITIVE_TEXT &language_name, const PRIMITIVE_TEXT &shared_dictionary_name);

    // Returns the label's text; the static empty text for an empty or unknown label.
    virtual const FOREIGN_TEXT &GetTranslation(const PRIMITIVE_NAME &label) const;

    // Adds the entries of one dictionary file, read as FOREIGN_TEXT::SetFromFileBytes does (a
    // missing byte-order mark is reported and the file read all the same, an odd last byte is
    // dropped). A missing file adds nothing and raises nothing; one that exists but cannot be
    // read raises its error and adds nothing. A label already held is reported and shadows the
    // older entry. A text too long stops the load with "dictionary text too long : " and the
    // path, the entries before it kept.
    void Load(const PRIMITIVE_TEXT &path);
    // Adds the entries of a dictionary text, as Load does once the file is read, the source
    // named in errors. Lines outside the bodies that are not label lines are ignored.
    void LoadText(const FOREIGN_TEXT &text, const char *source_name = "text");
    // Sets the result to the source with every "[label]" replaced by the label's translation,
    // itself expanded; a "[" without "]" keeps the rest of the source as it stands. False, with
    // the result empty, when it would pass MAXIMUM_TEXT_COUNT units written or read.
    bool ExpandReferences(FOREIGN_TEXT &result, const FOREIGN_TEXT &source) const;
    // Sets the text of the label's entry; an unknown label is reported and changes nothing.
    void ReplaceTranslation(const PRIMITIVE_NAME &label, const FOREIGN_TEXT &text);

    META_DECLARE_CLASS()

private:
    // Expands the source onto the end of the result, references nested depth deep, each source
    // read taking its units (and one) off the read count; false when the result would pass
    // MAXIMUM_TEXT_COUNT units or the read count runs out.
    bool AppendExpansion(FOREIGN_TEXT &result, const FOREIGN_TEXT &source, INT32 depth,
                         INT64 &read_count) const;
    // Adds the expanded body under the label, reporting a label already held; false, adding
    // nothing, when the expansion is too long.
    bool AddEntry(const PRIMITIVE_NAME &label, const FOREIGN_TEXT &body);
};
