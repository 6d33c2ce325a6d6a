#include "KERNEL/COMMON/FOREIGN/foreign_language.h"

FOREIGN_LANGUAGE::FOREIGN_LANGUAGE() : Name("default"), Translator(new FOREIGN_TRANSLATOR)
{
}

FOREIGN_LANGUAGE::FOREIGN_LANGUAGE(const PRIMITIVE_NAME &name, const PRIMITIVE_TEXT &shared_dictionary_name)
    : Name(name)
{
    FOREIGN_DICTIONARY *dictionary = new FOREIGN_DICTIONARY;
    Translator = new FOREIGN_TRANSLATOR(dictionary);
    dictionary->Initialize(PRIMITIVE_TEXT(name.GetNameCharacters()), shared_dictionary_name);
}

const META_TYPE_DESCRIPTION &FOREIGN_LANGUAGE::GetTypeDescription()
{
    static constexpr META_TYPE_DESCRIPTION description = {
        "FOREIGN_LANGUAGE", sizeof(FOREIGN_LANGUAGE), 0, nullptr, 0, nullptr, nullptr, true};
    return description;
}
