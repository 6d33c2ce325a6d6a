#pragma once

#include "KERNEL/COMMON/FOREIGN/foreign_dictionary.h"

// The lesson texts of the current language: a dictionary of its own whose entries win over the
// language's translations, loaded from the language's name followed by
// "_tutorial_dictionary.txt". A singleton kept to the end of the process.
class GAME_LESSON_DICTIONARY : public FOREIGN_DICTIONARY
{
public:
    // Returns the singleton, created empty on first use.
    static GAME_LESSON_DICTIONARY &GetInstance();
    // Releases the singleton; the next GetInstance makes an empty one.
    static void RemoveInstance();

    // Adds the entries of the current language's "_tutorial_dictionary.txt" file.
    void Load();
    // Returns the label's lesson text: the empty text for the empty label, the dictionary's own
    // entry when it holds the label, else the current language's translation.
    const FOREIGN_TEXT &GetText(const PRIMITIVE_NAME &label) const;
    // Removes every entry.
    void SetEmpty() { RemoveAllItems(); }

    META_DECLARE_CLASS()
};

// Returns the file name of a lesson (index from 0): "lesson_%02d.txt" numbered from 1.
PRIMITIVE_TEXT GetLessonFileName(INT32 lesson_index);
// Returns 8, the item count two game classes (the lesson combat one of them) give two of
// their arrays when they start.
INT32 GetDefaultArrayItemCount();
