#pragma once

#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "KERNEL/COMMON/FOREIGN/foreign_argument.h"
#include "KERNEL/COMMON/FOREIGN/foreign_dictionary.h"
#include "KERNEL/COMMON/META/OBJECT/meta_object.h"

// Turns labels into texts through its dictionary, placing the arguments of a translation.
class FOREIGN_TRANSLATOR : public META_OBJECT
{
public:
    // A translator with a new, empty dictionary.
    FOREIGN_TRANSLATOR();
    // A translator of the dictionary.
    explicit FOREIGN_TRANSLATOR(FOREIGN_DICTIONARY *dictionary);

    // Sets the result to the label's translation, then replaces, argument by argument in
    // order, every "{name}" marker by the argument's value text, left to right and without
    // rescanning the inserted text. Markers of absent arguments stay as they are.
    virtual void Translate(FOREIGN_TEXT &result, const PRIMITIVE_NAME &label,
                           const FOREIGN_ARGUMENT_ARRAY &argument_array) const;
    // Sets the result to the value text of the argument: an integer in decimal, a text as it
    // stands, the empty text for the other kinds.
    virtual void FormatArgument(FOREIGN_TEXT &result, const FOREIGN_ARGUMENT &argument) const;
    // Returns the dictionary's translation of the label.
    virtual const FOREIGN_TEXT &GetTranslation(const PRIMITIVE_NAME &label) const;

    // Sets the text of the label's entry in the dictionary.
    void ReplaceTranslation(const PRIMITIVE_NAME &label, const FOREIGN_TEXT &text);
    // Returns the dictionary.
    FOREIGN_DICTIONARY &GetDictionary() const { return *Dictionary; }

    META_DECLARE_CLASS()

private:
    COUNTED_REF_TO_<FOREIGN_DICTIONARY> Dictionary;
};
