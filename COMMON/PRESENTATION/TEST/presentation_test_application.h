#pragma once

#include "COMMON/PRESENTATION/game_application.h"

// A running application that counts the language reloads asked of it, for the time it lives.
class PRESENTATION_TEST_APPLICATION : public GAME_APPLICATION
{
public:
    PRESENTATION_TEST_APPLICATION() : PreviousApplication(GAME_APPLICATION::SetInstance(this)) {}
    ~PRESENTATION_TEST_APPLICATION() override { GAME_APPLICATION::SetInstance(PreviousApplication); }

    void ReloadLanguage() override { ++ReloadCount; }

    INT32 ReloadCount = 0;

private:
    GAME_APPLICATION *PreviousApplication;
};
