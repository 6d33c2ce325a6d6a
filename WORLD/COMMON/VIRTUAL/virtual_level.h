#pragma once

#include "WORLD/COMMON/VIRTUAL/virtual_camera.h"
#include "WORLD/COMMON/VIRTUAL/virtual_world.h"

#include "WORLD/COMMON/VIRTUAL/virtual_input.h"

// The world the application runs: a world with a camera entity whose view is the one drawn, and
// a link to the application's input.
class VIRTUAL_LEVEL : public VIRTUAL_WORLD
{
public:
    // The level's camera entity; its perspective camera is pushed on the render target.
    COUNTED_REF_TO_<VIRTUAL_CAMERA> Camera;
    // The application's input, by weak link.
    COUNTED_LINK_TO_<VIRTUAL_INPUT> Input;

    // The world without set-up, no camera, no input; with it_initializes the graphic and solid
    // worlds are made and the camera attached.
    explicit VIRTUAL_LEVEL(bool it_initializes = true);
    // Releases the input link, then the camera.
    ~VIRTUAL_LEVEL() override;

    // The world's Exchange, then this level takes the other's camera and links its input.
    void Exchange(VIRTUAL_WORLD &other) override;
    // InitializeGraphicWorld, InitializeSolidWorld, then AttachCamera.
    void Initialize() override;
    // ResetClock, ResetSolidTime, ResetEntities, then ResetCamera.
    void Reset() override;
    // The input's update through the link.
    void UpdateInput(REAL32 step) override;
    // UpdateSolidWorld while the world's switch is on, UpdateEntities, then UpdateCamera.
    void Update(REAL32 step) override;
    // Keeps a weak link to the input.
    virtual void SetInput(VIRTUAL_INPUT *input);
    // Answers a new camera entity, set up.
    virtual COUNTED_REF_TO_<VIRTUAL_CAMERA> CreateCamera();
    // The camera entity's Reset.
    virtual void ResetCamera();
    // The camera entity's Update with the step.
    virtual void UpdateCamera(REAL32 step);

    // Camera := CreateCamera; on the current render target the top camera, if any, is popped and
    // the camera's perspective camera pushed.
    void AttachCamera();

    META_DECLARE_CLASS()
    // Adds nothing: the class has no attribute of its own.
    static void RegisterMetaMembers(META_TYPE &) {}
};

// Enters the types of the level's unit that have no definition (displays, display layers and the
// application command array) by name and byte count.
void DeclareVirtualLevelTypes();
