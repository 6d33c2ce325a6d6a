#pragma once

#include "COMMON/PRESENTATION/game_level.h"
#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "KERNEL/COMMON/META/OBJECT/meta_object.h"

// The game's application object, as far as the rules data reach it: the running application,
// its level and the reload of the current language. The application itself (screen, level, menus and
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
    // The per-step pause check of a bout: nothing here; the application's pause panel overrides it.
    virtual void CheckPauseRequest() {}
    // Returns the level, creating it on first use.
    GAME_LEVEL &GetLevel();
    // Returns the current combat of the running application's level, null when none runs.
    static GAME_COMBAT *GetCurrentCombat();
    // Returns the combat kind of the running sequence, GAME_LEVEL::NO_COMBAT_KIND when none runs.
    static INT32 GetSequenceCombatKind();

    META_DECLARE_CLASS()

private:
    COUNTED_REF_TO_<GAME_LEVEL> Level;
};
