#pragma once

#include "COMMON/EXECUTION/game_combat.h"

// The podium scene that ends a championship: the dojo's camera flight loops over the podium
// for the scene's duration with the fighting pair hidden, then the scene is finished.
class GAME_PODIUM_SCENE : public GAME_COMBAT
{
public:
    // The reflection's instance.
    GAME_PODIUM_SCENE() = default;
    // The scene in the dojo with the pair for the duration (the championship gives 20 seconds);
    // fighter input off.
    GAME_PODIUM_SCENE(GAME_HUD_VIEW &hud_view, GAME_MODE_SERVICES &services, GAME_DOJO *dojo,
                      GAME_JUDOKA_PAIR *pair, const PRIMITIVE_TIME &duration);

    // Makes the camera (pushed on the render target) and its controller, starts the dojo's
    // camera flight from its beginning in the controller's intro, hides the HUD and fades the
    // scene in over 1 second.
    void Start() override;
    // The camera controller updates, the flight restarts once it has finished, the pair stays
    // hidden and the time left drops; below zero the scene is finished.
    void Update(const PRIMITIVE_TIME &step) override;

    META_DECLARE_CLASS()
};
