/*
 * Plays a timed camera flight on top of the combat class, without running a fight. Start and
 * Update replace the base versions and do not call them, so camera, HUD, pair visibility and
 * countdown are all handled here. Start must run before Update for the flight to play, since it
 * makes the controller that Update drives.
 */
#include "COMMON/EXECUTION/game_podium_scene.h"

#include "COMMON/EXECUTION/game_hud_view.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/SPATIAL/spatial_perspective_camera.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_target.h"

META_DEFINE_CLASS_BUILDER(GAME_PODIUM_SCENE)

void GAME_PODIUM_SCENE::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GAME_PODIUM_SCENE", sizeof(GAME_PODIUM_SCENE),
                        GAME_COMBAT::GetStaticMetaType());
}

GAME_PODIUM_SCENE::GAME_PODIUM_SCENE(GAME_HUD_VIEW &hud_view, GAME_MODE_SERVICES &services, GAME_DOJO *dojo,
                                     GAME_JUDOKA_PAIR *pair, const PRIMITIVE_TIME &duration)
    : GAME_COMBAT(hud_view, services, dojo, pair, PRIMITIVE_TIME(0.0f))
{
    // The base gets a zero duration; the countdown that Update runs is set here.
    SetRemainingTime(duration);
    ItAcceptsInput = false;
}

void GAME_PODIUM_SCENE::Start()
{
    COUNTED_REF_TO_<GAME_CAMERA> camera(new GAME_CAMERA);
    SetCamera(camera.Get());
    GRAPHIC_RENDER_TARGET::GetCurrentRenderTarget().PushCamera(camera->GetPerspectiveCamera());
    COUNTED_REF_TO_<GAME_CAMERA_CONTROLLER> controller(new GAME_CAMERA_CONTROLLER(camera.Get()));
    GAME_JUDOKA_PAIR *pair = GetJudokaPair();
    controller->SetJudokaPair(pair, pair != nullptr ? pair->MotionBlender.Get() : nullptr);
    controller->SetCombat(this);
    if (GetDojo() != nullptr)
        controller->LoadCameraPath(GetDojo()->Name);
    // Cleared after the path is loaded, so that the first Update does not take the flight for
    // finished.
    controller->SetFinishedPath(false);
    SetCameraController(controller.Get());
    GAME_HUD_VIEW &hud = GetHudView();
    hud.Hide();
    hud.FadeIn(PRIMITIVE_TIME(1.0f));
    controller->GoIntro();
}

void GAME_PODIUM_SCENE::Update(const PRIMITIVE_TIME &step)
{
    GAME_CAMERA_CONTROLLER *controller = GetCameraController();
    if (controller != nullptr)
    {
        controller->Update(step);
        if (controller->HasFinishedPath())
            controller->RestartPath();
    }
    if (GetJudokaPair() != nullptr)
        GetJudokaPair()->SetVisibility(0.0f);
    SetRemainingTime(GetRemainingTime() - step);
    // The test is strict: with 1 second left and steps of 0.5, the time goes 0.5, 0, -0.5, and the
    // third update finishes the scene.
    if (GetRemainingTime() < PRIMITIVE_TIME(0.0f))
        SetFinished(true);
}
