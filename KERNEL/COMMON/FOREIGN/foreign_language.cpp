/*
 * Builds a language around a translator; the named one fills its dictionary from files while being
 * constructed.
 */
#include "KERNEL/COMMON/FOREIGN/foreign_language.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

FOREIGN_LANGUAGE::FOREIGN_LANGUAGE() : Name("default"), Translator(new FOREIGN_TRANSLATOR)
{
}

FOREIGN_LANGUAGE::FOREIGN_LANGUAGE(const PRIMITIVE_NAME &name, const PRIMITIVE_TEXT &shared_dictionary_name)
    : Name(name)
{
    FOREIGN_DICTIONARY *dictionary = new FOREIGN_DICTIONARY;
    Translator = new FOREIGN_TRANSLATOR(dictionary);
    // After a failed load the object is still complete; the error stays pending.
    dictionary->Initialize(PRIMITIVE_TEXT(name.GetNameCharacters()), shared_dictionary_name);
}

META_DEFINE_NAMED_CLASS(FOREIGN_LANGUAGE, "FOREIGN_LANGUAGE")
