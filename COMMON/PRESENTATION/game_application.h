#pragma once

#include "KERNEL/COMMON/META/OBJECT/meta_object.h"

// The game's application object, as far as the rules data reach it: the running application
// and the reload of the current language. The application itself (screen, level, menus and
// its update) grows from this one.
class GAME_APPLICATION : public META_OBJECT
{
public:
    // Returns the running application, null while none runs.
    static GAME_APPLICATION *GetInstance();
    // Makes the application the running one (null for none) and returns the previous one.
    static GAME_APPLICATION *SetInstance(GAME_APPLICATION *application);

    // Selects the current language again, reloading its dictionaries, and reloads the lesson
    // dictionary when it holds texts.
    virtual void ReloadLanguage();

    META_DECLARE_CLASS()
};
