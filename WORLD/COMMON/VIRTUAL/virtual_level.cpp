/*
 * Runs a world that also owns a camera and reaches the input through a weak link. Set-up, from the
 * constructor or Initialize, makes the graphic world, then the solid world, then the camera, which
 * takes the top place on the current render target. An update moves the solids, then the entities,
 * then the camera, so the camera follows poses of the same step.
 */
#include "WORLD/COMMON/VIRTUAL/virtual_level.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_array_of_.h"
#include "KERNEL/COMMON/SPATIAL/spatial_perspective_camera.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_target.h"
#include "WORLD/COMMON/VIRTUAL/virtual_input.h"

// The base is told not to set itself up, as the steps below do it together with the camera.
VIRTUAL_LEVEL::VIRTUAL_LEVEL(bool it_initializes) : VIRTUAL_WORLD(false)
{
    CheckFirstConstruction(this);
    if (it_initializes)
    {
        InitializeGraphicWorld();
        InitializeSolidWorld();
        // While this constructor runs, CreateCamera resolves to this class's version. A derived
        // class with its own camera should pass false and call Initialize once it is built.
        AttachCamera();
    }
}

VIRTUAL_LEVEL::~VIRTUAL_LEVEL()
{
    Input.Reset();
    Camera.Reset();
}

void VIRTUAL_LEVEL::Exchange(VIRTUAL_WORLD &other)
{
    VIRTUAL_WORLD::Exchange(other);
    // A plain world has no camera or input to take, so only the base part is exchanged. Otherwise
    // both levels hold the same camera afterwards.
    VIRTUAL_LEVEL *other_level = dynamic_cast<VIRTUAL_LEVEL *>(&other);
    if (other_level == nullptr)
        return;
    Camera = other_level->Camera;
    Input.Assign(other_level->Input.Get());
}

void VIRTUAL_LEVEL::Initialize()
{
    InitializeGraphicWorld();
    InitializeSolidWorld();
    AttachCamera();
}

void VIRTUAL_LEVEL::Reset()
{
    ResetClock();
    ResetSolidTime();
    ResetEntities();
    ResetCamera();
}

void VIRTUAL_LEVEL::UpdateInput(REAL32 step)
{
    VIRTUAL_INPUT *input = Input.Get();
    if (input != nullptr)
        input->Update(PRIMITIVE_TIME(step));
}

void VIRTUAL_LEVEL::Update(REAL32 step)
{
    if (ItUpdatesSolidWorld)
        UpdateSolidWorld(step);
    UpdateEntities(step);
    UpdateCamera(step);
}

void VIRTUAL_LEVEL::SetInput(VIRTUAL_INPUT *input)
{
    Input.Assign(input);
}

COUNTED_REF_TO_<VIRTUAL_CAMERA> VIRTUAL_LEVEL::CreateCamera()
{
    return COUNTED_REF_TO_<VIRTUAL_CAMERA>(new VIRTUAL_CAMERA(true));
}

void VIRTUAL_LEVEL::ResetCamera()
{
    if (!Camera.IsNull())
        Camera->Reset();
}

void VIRTUAL_LEVEL::UpdateCamera(REAL32 step)
{
    if (!Camera.IsNull())
        Camera->Update(step);
}

void VIRTUAL_LEVEL::AttachCamera()
{
    Camera = CreateCamera();
    GRAPHIC_RENDER_TARGET &render_target = GRAPHIC_RENDER_TARGET::GetCurrentRenderTarget();
    // The pop takes whatever camera is on top, so attaching again replaces rather than stacks. If
    // the new camera has no perspective camera, the stack ends one shorter.
    if (render_target.GetTopCamera() != nullptr)
        render_target.PopCamera();
    if (!Camera.IsNull() && Camera->GetPerspectiveCamera() != nullptr)
        render_target.PushCamera(Camera->GetPerspectiveCamera());
}

void DeclareVirtualLevelTypes()
{
    typedef PRIMITIVE_COUNTED_ARRAY_OF_<COUNTED_REF_TO_<META_COUNTED_OBJECT>> REFERENCE_ARRAY;
    // The byte counts are summed from the parts, as there is no class to take sizeof of.
    FindMetaType("VIRTUAL_DISPLAY", INT32(sizeof(META_COUNTED_OBJECT) + sizeof(REFERENCE_ARRAY)));
    FindMetaType("VIRTUAL_DISPLAY_LAYER", INT32(sizeof(META_COUNTED_OBJECT) + sizeof(PRIMITIVE_NAME) +
                                                sizeof(COUNTED_REF_TO_<META_COUNTED_OBJECT>)));
    FindMetaType("VIRTUAL_APPLICATION_COMMAND_REF_ARRAY", INT32(sizeof(REFERENCE_ARRAY)));
}

META_DEFINE_CLASS_BUILDER(VIRTUAL_LEVEL)

void VIRTUAL_LEVEL::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "VIRTUAL_LEVEL", sizeof(VIRTUAL_LEVEL), VIRTUAL_WORLD::GetStaticMetaType());
}
