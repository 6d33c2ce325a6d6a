#pragma once

#include "KERNEL/COMMON/COUNTED/counted_link_to_.h"
#include "KERNEL/COMMON/FOREIGN/foreign_language.h"
#include "KERNEL/COMMON/META/TYPE/meta_generic_type_of_.h"

// The translation singleton: the loaded languages, the current one, and the name of the shared
// dictionary loaded before each language's own files. Until a language is set every label
// translates to the empty text.
class FOREIGN_SYSTEM : public META_OBJECT
{
public:
    // An empty shared dictionary name and one language, "default", with an empty dictionary,
    // which is current.
    FOREIGN_SYSTEM();

    // Returns the singleton, creating it on first use; null once it is shut down.
    static FOREIGN_SYSTEM *GetInstance();
    // Releases the singleton and marks it destroyed; it is never created again.
    static void Shutdown();

    // Returns the current language's translation of the label, owned by its dictionary; the
    // empty text when the label is unknown or no language is current.
    const FOREIGN_TEXT &GetTranslation(const PRIMITIVE_NAME &label) const;
    // Returns the translation with the argument placed.
    FOREIGN_TEXT GetTranslationWithArgument(const PRIMITIVE_NAME &label,
                                            const FOREIGN_ARGUMENT &argument) const;
    // Returns the translation with the arguments placed in order; two to nine arguments.
    FOREIGN_TEXT GetTranslationWithArguments(const PRIMITIVE_NAME &label, const FOREIGN_ARGUMENT &argument1,
                                             const FOREIGN_ARGUMENT &argument2) const;
    FOREIGN_TEXT GetTranslationWithArguments(const PRIMITIVE_NAME &label, const FOREIGN_ARGUMENT &argument1,
                                             const FOREIGN_ARGUMENT &argument2,
                                             const FOREIGN_ARGUMENT &argument3) const;
    FOREIGN_TEXT GetTranslationWithArguments(const PRIMITIVE_NAME &label, const FOREIGN_ARGUMENT &argument1,
                                             const FOREIGN_ARGUMENT &argument2,
                                             const FOREIGN_ARGUMENT &argument3,
                                             const FOREIGN_ARGUMENT &argument4) const;
    FOREIGN_TEXT GetTranslationWithArguments(const PRIMITIVE_NAME &label, const FOREIGN_ARGUMENT &argument1,
                                             const FOREIGN_ARGUMENT &argument2,
                                             const FOREIGN_ARGUMENT &argument3,
                                             const FOREIGN_ARGUMENT &argument4,
                                             const FOREIGN_ARGUMENT &argument5) const;
    FOREIGN_TEXT GetTranslationWithArguments(const PRIMITIVE_NAME &label, const FOREIGN_ARGUMENT &argument1,
                                             const FOREIGN_ARGUMENT &argument2,
                                             const FOREIGN_ARGUMENT &argument3,
                                             const FOREIGN_ARGUMENT &argument4,
                                             const FOREIGN_ARGUMENT &argument5,
                                             const FOREIGN_ARGUMENT &argument6) const;
    FOREIGN_TEXT
    GetTranslationWithArguments(const PRIMITIVE_NAME &label, const FOREIGN_ARGUMENT &argument1,
                                const FOREIGN_ARGUMENT &argument2, const FOREIGN_ARGUMENT &argument3,
                                const FOREIGN_ARGUMENT &argument4, const FOREIGN_ARGUMENT &argument5,
                                const FOREIGN_ARGUMENT &argument6, const FOREIGN_ARGUMENT &argument7) const;
    FOREIGN_TEXT
    GetTranslationWithArguments(const PRIMITIVE_NAME &label, const FOREIGN_ARGUMENT &argument1,
                                const FOREIGN_ARGUMENT &argument2, const FOREIGN_ARGUMENT &argument3,
                                const FOREIGN_ARGUMENT &argument4, const FOREIGN_ARGUMENT &argument5,
                                const FOREIGN_ARGUMENT &argument6, const FOREIGN_ARGUMENT &argument7,
                                const FOREIGN_ARGUMENT &argument8) const;
    FOREIGN_TEXT
    GetTranslationWithArguments(const PRIMITIVE_NAME &label, const FOREIGN_ARGUMENT &argument1,
                                const FOREIGN_ARGUMENT &argument2, const FOREIGN_ARGUMENT &argument3,
                                const FOREIGN_ARGUMENT &argument4, const FOREIGN_ARGUMENT &argument5,
                                const FOREIGN_ARGUMENT &argument6, const FOREIGN_ARGUMENT &argument7,
                                const FOREIGN_ARGUMENT &argument8, const FOREIGN_ARGUMENT &argument9) const;
    // Returns the current language's translation of the label with the arguments placed.
    FOREIGN_TEXT Translate(const PRIMITIVE_NAME &label, const FOREIGN_ARGUMENT_ARRAY &argument_array) const;
    // Returns the current language's value text of the argument.
    FOREIGN_TEXT FormatArgument(const FOREIGN_ARGUMENT &argument) const;

    // Loads the language of the name and makes it the only and current one. When one of its
    // files is malformed, the error stays pending and the loaded languages stay as they were.
    void SetLanguage(const PRIMITIVE_NAME &name);
    // Loads the language of the name; it replaces a listed language of the same name, else it
    // is appended, and it becomes current when no living language is. When one of its files is
    // malformed, the error stays pending and nothing changes.
    void AddLanguage(const PRIMITIVE_NAME &name);
    // Makes the listed language of the name current; nothing for a name not listed.
    void SelectLanguage(const PRIMITIVE_NAME &name);
    // Adds "english" and makes it current.
    void SelectDefaultLanguage();
    // Removes the listed language of the name; nothing for a name not listed.
    void RemoveLanguage(const PRIMITIVE_NAME &name);
    // Stores the index of the first listed language of the name; false with NO_INDEX when none.
    bool FindLanguage(INT32 &index, const PRIMITIVE_NAME &name) const;
    // Returns the current language's name, the empty name when none is current.
    PRIMITIVE_NAME GetLanguageName() const;
    // Returns the current language, null when none is current.
    FOREIGN_LANGUAGE *GetCurrentLanguage() const { return CurrentLanguage.Get(); }
    // Returns the number of listed languages.
    INT32 GetLanguageCount() const { return LanguageArray.GetItemCount(); }

    // Sets the text of the label's entry in the current language.
    void ReplaceTranslation(const PRIMITIVE_NAME &label, const FOREIGN_TEXT &text);
    // Sets the text of the label's entry to a copy of the source label's translation.
    void ReplaceTranslationFromLabel(const PRIMITIVE_NAME &label, const PRIMITIVE_NAME &source_label);

    // Sets the name of the shared dictionary loaded before each language's own files; takes
    // effect when a language is next loaded.
    void SetSharedDictionaryName(const PRIMITIVE_TEXT &name) { SharedDictionaryName = name; }
    // Returns the name of the shared dictionary.
    const PRIMITIVE_TEXT &GetSharedDictionaryName() const { return SharedDictionaryName; }

    META_DECLARE_CLASS()

private:
    // Returns the language of the name with its files loaded, or null with the error pending.
    FOREIGN_LANGUAGE *LoadLanguage(const PRIMITIVE_NAME &name) const;
    // Lists the loaded language as AddLanguage says.
    void ListLanguage(FOREIGN_LANGUAGE *language);

    PRIMITIVE_ARRAY_OF_<COUNTED_REF_TO_<FOREIGN_LANGUAGE>> LanguageArray;
    COUNTED_LINK_TO_<FOREIGN_LANGUAGE> CurrentLanguage;
    PRIMITIVE_TEXT SharedDictionaryName;
};
