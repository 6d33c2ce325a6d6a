#pragma once

#include "KERNEL/COMMON/FOREIGN/foreign_translator.h"

// A language: its name and the translator that owns its dictionary.
class FOREIGN_LANGUAGE : public META_OBJECT
{
public:
    // The language "default", whose translator has an empty dictionary.
    FOREIGN_LANGUAGE();
    // The language of the name with its dictionary files loaded (FOREIGN_DICTIONARY::Initialize,
    // after the shared dictionary of the name). A malformed file leaves its error pending.
    FOREIGN_LANGUAGE(const PRIMITIVE_NAME &name, const PRIMITIVE_TEXT &shared_dictionary_name);

    // Returns the name.
    const PRIMITIVE_NAME &GetName() const { return Name; }
    // Returns the translator.
    FOREIGN_TRANSLATOR &GetTranslator() const { return *Translator; }

    // The translator's Translate.
    void Translate(FOREIGN_TEXT &result, const PRIMITIVE_NAME &label,
                   const FOREIGN_ARGUMENT_ARRAY &argument_array) const
    {
        Translator->Translate(result, label, argument_array);
    }
    // The translator's FormatArgument.
    void FormatArgument(FOREIGN_TEXT &result, const FOREIGN_ARGUMENT &argument) const
    {
        Translator->FormatArgument(result, argument);
    }
    // The translator's GetTranslation.
    const FOREIGN_TEXT &GetTranslation(const PRIMITIVE_NAME &label) const
    {
        return Translator->GetTranslation(label);
    }
    // The translator's ReplaceTranslation.
    void ReplaceTranslation(const PRIMITIVE_NAME &label, const FOREIGN_TEXT &text)
    {
        Translator->ReplaceTranslation(label, text);
    }

    META_DECLARE_CLASS()

private:
    PRIMITIVE_NAME Name;
    COUNTED_REF_TO_<FOREIGN_TRANSLATOR> Translator;
};
