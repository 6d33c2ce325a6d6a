/*
 * Shows a row of splash pictures as a small state machine separate from its drawing. Advance turns
 * elapsed time into a phase, a picture and a grey level, and DrawFrame puts that state on the
 * screen under the device lock. Run joins the two for the service thread and may skip the drawing,
 * so Advance must not depend on a frame having been drawn. The finished flag is atomic because
 * another thread may read it while the service thread sets it.
 */
#include "COMMON/PRESENTATION/game_bumper.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/PERSISTENT/LOGICAL/persistent_system.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_render_state_cache.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_system.h"

META_DEFINE_CLASS_BUILDER(GAME_BUMPER)

void GAME_BUMPER::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GAME_BUMPER", sizeof(GAME_BUMPER),
                        PERSISTENT_PHYSICAL_FILE_CALLBACK::GetStaticMetaType());
}

GEOMETRIC_RECTANGLE GAME_BUMPER::ComputePictureBox(UINT32 width, UINT32 height)
{
    const REAL32 ratio = height == 0 ? 1.0f : REAL32(width) / REAL32(height);
    return GEOMETRIC_RECTANGLE(MATH_VECTOR_2(0.25f, 0.5f - ratio * 0.5f),
                               MATH_VECTOR_2(0.75f, 0.5f + ratio * 0.5f));
}

GAME_BUMPER::GAME_BUMPER() : Sprite(new GRAPHIC_INTERFACE_SPRITE()), Colour(0.0f, 0.0f, 0.0f, 0.0f)
{
    // The pictures are named without a folder, so theirs has to be mounted before the loop loads
    // them.
    PERSISTENT_SYSTEM::GetInstance().MountLastEnabledInputDirectory(
        PERSISTENT_DIRECTORY_PATH(PICTURE_FOLDER));
    for (const char *name : PICTURE_NAME_TABLE)
    {
        Pictures.push_back(GRAPHIC_2D_TEXTURE::CreateFromDdsFile(PRIMITIVE_TEXT(name)));
        Pictures.back()->Create();
    }
    // The box is computed once, from the first picture; later pictures are drawn in the same box
    // whatever their size.
    PictureBox.Value = ComputePictureBox(Pictures[0]->GetWidth(), Pictures[0]->GetHeight());
    Sprite->Initialize(*Pictures[0], PictureBox, nullptr);
    ShowPicture(0);
    // The screen shows black before the first fade.
    DrawFrame();
    DrawFrame();
}

GAME_BUMPER::~GAME_BUMPER() = default;

void GAME_BUMPER::Run(PRIMITIVE_TIME step)
{
    Advance(step);
    // A late pass only moves the fade on: the next pass on time draws it, and the pictures keep
    // their seconds against the clock however slow a frame is to draw.
    if (!IsServicePassLate())
        DrawFrame();
}

// Makes at most one phase change per call and restarts the phase time from zero, dropping any
// excess: a picture shown for 1.03 seconds starts its fade-out at 0, not at 0.03. One long step
// therefore cannot jump over a phase.
void GAME_BUMPER::Advance(const PRIMITIVE_TIME &step)
{
    PhaseTime += step;
    const REAL32 time = PhaseTime.GetSecondCount();
    if (Phase == SHOWING_PHASE)
    {
        if (time > 1.0f)
        {
            Phase = FADING_OUT_PHASE;
            PhaseTime = PRIMITIVE_TIME();
        }
    }
    else if (Phase == FADING_OUT_PHASE)
    {
        // The level falls linearly with the phase time: 0.25 seconds into the fade-out it is 0.75.
        if (time < 1.0f)
            SetColour(1.0f - time);
        else if (PictureIndex + 1 < GetPictureCount())
        {
            // The last step under one second may have left a little light, such as 0.04, so black
            // is set outright before the picture changes.
            SetColour(0.0f);
            ++PictureIndex;
            Phase = FADING_IN_PHASE;
            ShowPicture(PictureIndex);
            PhaseTime = PRIMITIVE_TIME();
        }
        else
            ItIsFinished.store(true);
    }
    else if (time <= 1.0f)
        SetColour(time);
    else
    {
        // The last step of the fade-in may have stopped short of full, so the level is set to
        // exactly 1 for the showing phase.
        SetColour(1.0f);
        Phase = SHOWING_PHASE;
        PhaseTime = PRIMITIVE_TIME();
    }
}

// An index outside the list is ignored and the sprite keeps its present picture.
void GAME_BUMPER::ShowPicture(INT32 picture_index)
{
    if (picture_index < 0 || picture_index >= GetPictureCount())
        return;
    Sprite->SetTexture(*Pictures[size_t(picture_index)]);
    Sprite->Refresh();
}

void GAME_BUMPER::DrawFrame()
{
    // The lock entered here is left on every path: by the early return when there is no device,
    // otherwise by PresentFrame.
    GRAPHIC_SYSTEM::EnterDeviceLock();
    HOST_DEVICE *device = GRAPHIC_SYSTEM::GetDevice();
    if (device == nullptr)
    {
        GRAPHIC_SYSTEM::LeaveDeviceLock();
        return;
    }
    device->BeginScene();
    GRAPHIC_SYSTEM::SetInScene(true);
    GRAPHIC_SYSTEM::ClearColor = RASTER_RGBA_REAL_PIXEL(0.0f, 0.0f, 0.0f, 0.0f);
    GRAPHIC_RENDER_STATE_CACHE &cache = GRAPHIC_RENDER_STATE_CACHE::Get();
    device->SetRenderState(HOST_RENDER_STATE_COLOR_WRITE_ENABLE,
                           HOST_COLOR_WRITE_RED | HOST_COLOR_WRITE_GREEN | HOST_COLOR_WRITE_BLUE |
                               HOST_COLOR_WRITE_ALPHA);
    // The states above and below are set on the device directly, so the cache is brought into line
    // by hand; otherwise it would go on holding values the device no longer has.
    for (INT32 &color_write : cache.ColorWriteArray)
        color_write = 1;
    device->SetRenderState(HOST_RENDER_STATE_Z_WRITE_ENABLE, 1);
    cache.ZWrite = 1;
    device->Clear(HOST_CLEAR_TARGET | HOST_CLEAR_Z | HOST_CLEAR_STENCIL, 0, 1.0f, 0);
    // The picture is multiplied by the fade: black at 0, itself at 1.
    Sprite->ModulateColorEvaluator->Value = GetColour();
    Sprite->Render();
    device->EndScene();
    GRAPHIC_SYSTEM::SetInScene(false);
    PresentFrame();
}

// Both branches give the lock back, and an override must do so too, or the next thread to ask for
// the device would wait for ever.
void GAME_BUMPER::PresentFrame()
{
    if (GRAPHIC_SYSTEM::IsRenderingEnabled())
        GRAPHIC_SYSTEM::PresentFrameAndUnlock();
    else
        GRAPHIC_SYSTEM::LeaveDeviceLock();
}

void GAME_BUMPER::SetColour(REAL32 value)
{
    Colour = MATH_VECTOR_4(value, value, value, value);
}
