/*
 * Draws the loading screen in two stages, so that the updates need neither the layout nor its
 * pictures. Start renders the layout, KeepFrame copies the result from the back buffer into a
 * texture, and the strip is taken out of the layout before the layout is released. Update then
 * composes each frame from the kept picture and either the strip or the error box, through the
 * small Overlay interface. Overlay is created last in Start, and Update does nothing while it is
 * null. Both stages draw between BeginFrame and EndFrame, which hold the device lock for the whole
 * frame.
 */
#include "COMMON/PRESENTATION/PANEL/game_loading_screen_callback.h"

#include "COMMON/PRESENTATION/PANEL/game_persistent_error_callback.h"
#include "KERNEL/COMMON/FOREIGN/foreign_system.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "MEDIA/COMMON/DISPLAY/display_layout_loader.h"
#include "MEDIA/COMMON/DISPLAY/display_panel.h"
#include "MEDIA/COMMON/DISPLAY/display_text_box.h"
#include "MEDIA/COMMON/DISPLAY/display_user_interface.h"
#include "MEDIA/COMMON/GRAPHIC/INTERFACE/graphic_interface_sprite.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_target.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_screen.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_system.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_texture.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_texture_pool.h"

#include <cstddef>
#include <cstring>
#include <vector>

namespace
{
const MATH_VECTOR_2 SCREEN_TOP_LEFT(0.0f, 0.0f);
const MATH_VECTOR_2 SCREEN_BOTTOM_RIGHT(DISPLAY_CONTROL::SCREEN_WIDTH, DISPLAY_CONTROL::SCREEN_HEIGHT);

// A device texture that holds a copy of the back buffer; released with the object.
class KEPT_FRAME_TEXTURE : public GRAPHIC_TEXTURE
{
public:
    // The object takes over the device handle: its destructor releases it, so nobody else may.
    KEPT_FRAME_TEXTURE(HOST_TEXTURE_HANDLE handle, INT32 width, INT32 height)
        : Handle(handle), Width(width), Height(height)
    {
    }
    ~KEPT_FRAME_TEXTURE() override
    {
        // Without a device there is nothing to release the handle on, so it is simply dropped.
        // Otherwise the release is made under the device lock, because frames are drawn from
        // another thread.
        HOST_DEVICE *device = GRAPHIC_SYSTEM::GetDevice();
        if (device == nullptr)
            return;
        GRAPHIC_SYSTEM::EnterDeviceLock();
        device->ReleaseTexture(Handle);
        GRAPHIC_SYSTEM::LeaveDeviceLock();
    }
    UINT32 GetWidth() const override { return UINT32(Width); }
    UINT32 GetHeight() const override { return UINT32(Height); }
    HOST_TEXTURE_HANDLE GetDeviceTexture() const override { return Handle; }

private:
    HOST_TEXTURE_HANDLE Handle;
    INT32 Width;
    INT32 Height;
};

// A control over the whole virtual screen, laid out.
void CoverScreen(DISPLAY_CONTROL &control)
{
    control.SetScreenRectangle(SCREEN_TOP_LEFT, SCREEN_BOTTOM_RIGHT);
    control.UpdateLayout();
}

// Takes the control out of its parent, kept where it is on the screen, so that it outlives the
// parent's tree.
void DetachInPlace(DISPLAY_CONTROL &control)
{
    // The rectangle is copied before the removal, while it still describes the place in the
    // parent's tree. It runs from 0 to 1 with Y upward, whereas the screen rectangle is in virtual
    // screen units with Y downward, so the two Y bounds change places: a minimum of 0.1 and a
    // maximum of 0.2 give a top at 0.8 and a bottom at 0.9 of the screen height.
    const GEOMETRIC_RECTANGLE rectangle = control.LocalToWorldBoundingRectangle.Value;
    control.RemoveFromParent();
    control.SetScreenRectangle(MATH_VECTOR_2(rectangle.Minimum.X * DISPLAY_CONTROL::SCREEN_WIDTH,
                                             (1.0f - rectangle.Maximum.Y) * DISPLAY_CONTROL::SCREEN_HEIGHT),
                               MATH_VECTOR_2(rectangle.Maximum.X * DISPLAY_CONTROL::SCREEN_WIDTH,
                                             (1.0f - rectangle.Minimum.Y) * DISPLAY_CONTROL::SCREEN_HEIGHT));
    control.UpdateLayout();
}

// Moves the strip's texture to the horizontal offset, one texture's width shown.
void PlaceStripTexture(DISPLAY_PANEL &strip, REAL32 offset)
{
    GRAPHIC_INTERFACE_SPRITE &sprite = *strip.InterfaceSprite;
    sprite.SubImageOffsetInTexture = MATH_VECTOR_2(offset, 0.0f);
    sprite.SubImageSizeInTexture = MATH_VECTOR_2(1.0f, 1.0f);
    // The two calls carry the new offset and size into the sprite's texture coordinates; setting
    // the fields comes first.
    sprite.UpdateTextureCoordinateOffset();
    sprite.UpdateTextureCoordinateScale();
}
} // namespace

META_DEFINE_CLASS_BUILDER(GAME_LOADING_SCREEN_CALLBACK)

void GAME_LOADING_SCREEN_CALLBACK::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GAME_LOADING_SCREEN_CALLBACK", sizeof(GAME_LOADING_SCREEN_CALLBACK),
                        PERSISTENT_PHYSICAL_FILE_CALLBACK::GetStaticMetaType());
}

GAME_LOADING_SCREEN_CALLBACK::GAME_LOADING_SCREEN_CALLBACK()
    : ProgressOffset(0.0f), ItIsAnimated(true), UpdateCount(0)
{
    Period = PRIMITIVE_TIME(UPDATE_PERIOD);
}

GAME_LOADING_SCREEN_CALLBACK::~GAME_LOADING_SCREEN_CALLBACK()
{
    Overlay.Reset();
    KeptFramePanel.Reset();
    KeptFrameTexture.Reset();
    DojoName.SetEmpty();
    Layout.Reset();
    ErrorTextBox.Reset();
    ProgressPanel.Reset();
}

void GAME_LOADING_SCREEN_CALLBACK::Start()
{
    Layout = LoadUserInterfaceLayout(PRIMITIVE_TEXT("game_load_gui.txt"), PRIMITIVE_TEXT());
    if (!Layout.IsNull())
    {
        Layout->CreateInterfaceObjects();
        if (!Layout->RootControl.IsNull())
            Layout->RootControl->SetUseNonFocusColor(false);
        // The picture must be settled before the frames below are drawn, since the kept copy is
        // made from them and the layout is then released.
        if (DojoName.GetCharacterCount() != 0)
            ShowDojoPicture();
        else if (DISPLAY_CONTROL *picture = Layout->FindControlByName(PRIMITIVE_TEXT("PANEL_DOJO_PICTURE")))
            picture->ItIsVisible = false;
        DISPLAY_CONTROL *strip = Layout->FindControlByName(PRIMITIVE_TEXT("PANEL_PROGRESS"));
        // The type is checked before the cast; a control of another kind leaves ProgressPanel
        // null, and the updates then draw no strip.
        if (strip != nullptr && strip->GetMetaType()->IsKindOf(DISPLAY_PANEL::GetStaticMetaType()))
            ProgressPanel = static_cast<DISPLAY_PANEL *>(strip);
    }
    // When this is skipped, KeptFramePanel stays null and the updates draw over the cleared screen
    // alone.
    if (ItIsAnimated && !Layout.IsNull() && GRAPHIC_SYSTEM::GetDevice() != nullptr)
        for (INT32 frame = 0; frame < ANIMATED_FRAME_COUNT; ++frame)
        {
            BeginFrame();
            GRAPHIC_SCREEN::ClearRenderTarget(*GRAPHIC_SYSTEM::GetDevice());
            Layout->Render();
            // Only the last frame is copied, and before EndFrame, because KeepFrame reads the back
            // buffer that EndFrame presents.
            if (frame == ANIMATED_FRAME_COUNT - 1)
                KeepFrame();
            EndFrame();
        }
    if (!ProgressPanel.IsNull())
    {
        // The strip is detached after the frames, which draw it in its place in the layout, and
        // before the layout is released. Sub-image positioning is set before the first
        // PlaceStripTexture, which works through the sub-image fields.
        DetachInPlace(*ProgressPanel);
        ProgressPanel->InterfaceSprite->SetBitmapPositioningType(
            GRAPHIC_INTERFACE_SPRITE_BITMAP_POSITIONING_SubImage);
        PlaceStripTexture(*ProgressPanel, ProgressOffset);
    }
    Layout.Reset();
    // A missing callback, or one of another type, leaves ErrorTextBox null and the strip is drawn
    // throughout. The box is kept rather than its text, so a text set later is seen by the next
    // update.
    if (const auto *error_callback =
            dynamic_cast<GAME_PERSISTENT_ERROR_CALLBACK *>(GetPersistentErrorCallback()))
        ErrorTextBox = &error_callback->GetTextBox();
    Overlay = new DISPLAY_USER_INTERFACE;
    Overlay->RootControl = new DISPLAY_CONTROL;
    CoverScreen(*Overlay->RootControl);
}

void GAME_LOADING_SCREEN_CALLBACK::ShowDojoPicture()
{
    GRAPHIC_TEXTURE_POOL *pool = GRAPHIC_TEXTURE_POOL::GetInstance();
    DISPLAY_CONTROL *picture =
        Layout.IsNull() ? nullptr : Layout->FindControlByName(PRIMITIVE_TEXT("PANEL_DOJO_PICTURE"));
    // Each early return leaves the panel as the layout made it, including when the pool has no
    // texture of that name.
    if (pool == nullptr || picture == nullptr ||
        !picture->GetMetaType()->IsKindOf(DISPLAY_PANEL::GetStaticMetaType()))
        return;
    // A dojo name of "paris" gives the texture name "loading_paris_dojo".
    PRIMITIVE_TEXT name("loading_");
    name.Append(DojoName);
    name.Append("_dojo");
    const GRAPHIC_TEXTURE_REF texture = pool->GetTexture(name);
    if (texture.IsNull())
        return;
    DISPLAY_PANEL &panel = static_cast<DISPLAY_PANEL &>(*picture);
    panel.TextureName = name;
    panel.InitializeSprite(*texture);
}

void GAME_LOADING_SCREEN_CALLBACK::Update(const PRIMITIVE_TIME &step)
{
    // Returns before the offset changes, so the strip does not advance while there is no overlay
    // or device.
    if (Overlay.IsNull() || GRAPHIC_SYSTEM::GetDevice() == nullptr)
        return;
    // The null test must come first, because GetErrorText dereferences ErrorTextBox. While an
    // error text is shown the offset stands still, and the strip later resumes from the same
    // place.
    const bool it_shows_the_error = !ErrorTextBox.IsNull() && GetErrorText().GetItemCount() != 0;
    if (!it_shows_the_error)
    {
        // A step of 0.05 s moves the strip by 0.025, so one texture width takes 2 s, or 40
        // updates. From -0.99 such a step gives -1.015, which wraps to -0.015: the overshoot is
        // kept, so the movement does not jump.
        ProgressOffset -= 0.5f * step.GetSecondCount();
        if (ProgressOffset < -1.0f)
            ProgressOffset += 1.0f;
    }
    // A late pass only moves the strip on: the next pass on time draws it, and the strip keeps
    // its speed against the clock however slow a frame is to draw.
    if (IsServicePassLate())
        return;
    BeginFrame();
    GRAPHIC_SCREEN::ClearRenderTarget(*GRAPHIC_SYSTEM::GetDevice());
    if (it_shows_the_error)
        DrawControls(KeptFramePanel.Get(), ErrorTextBox.Get());
    else
    {
        if (!ProgressPanel.IsNull())
            PlaceStripTexture(*ProgressPanel, ProgressOffset);
        DrawControls(KeptFramePanel.Get(), ProgressPanel.Get());
    }
    EndFrame();
    // Counts drawn frames only; late passes have returned above.
    ++UpdateCount;
}

void GAME_LOADING_SCREEN_CALLBACK::BeginFrame()
{
    // The lock is taken before the scene opens and is held until EndFrame, so each call needs its
    // EndFrame on the same thread. The device is dereferenced without a test here: callers check
    // it first.
    GRAPHIC_SYSTEM::SetRenderingEnabled(true);
    GRAPHIC_SYSTEM::EnterDeviceLock();
    GRAPHIC_SYSTEM::GetDevice()->BeginScene();
    GRAPHIC_SYSTEM::SetInScene(true);
    GRAPHIC_RENDER_TARGET::GetCurrentRenderTarget().Begin();
}

void GAME_LOADING_SCREEN_CALLBACK::EndFrame()
{
    // Closes in the reverse order of BeginFrame: the target, then the scene. The present comes
    // last, as it needs a finished scene and gives up the lock.
    GRAPHIC_RENDER_TARGET::GetCurrentRenderTarget().End();
    GRAPHIC_SYSTEM::GetDevice()->EndScene();
    GRAPHIC_SYSTEM::SetInScene(false);
    GRAPHIC_SYSTEM::PresentFrameAndUnlock();
}

void GAME_LOADING_SCREEN_CALLBACK::KeepFrame()
{
    HOST_DEVICE &device = *GRAPHIC_SYSTEM::GetDevice();
    std::int32_t width = 0, height = 0;
    device.GetBackBufferSize(width, height);
    // Four bytes per pixel, as in A8R8G8B8: a width of 640 gives rows of 2560 bytes.
    const size_t row_size = size_t(width) * 4;
    std::vector<UINT8> bottom_first(row_size * size_t(height));
    HOST_TEXTURE_HANDLE handle = 0;
    // A back buffer of zero size, a failed read or a failed creation ends here with no kept frame.
    // The texture is created last, so no handle is left over when an earlier test fails.
    if (bottom_first.empty() || !device.ReadBackBuffer(bottom_first.data(), bottom_first.size()) ||
        !device.CreateTexture(width, height, 1, HOST_USAGE_MANAGED, HOST_FORMAT_A8R8G8B8, handle))
        return;
    // A texture's first row is its top; the copy is opaque whatever the frame's alpha.
    std::vector<UINT8> top_first(bottom_first.size());
    // The rows are read bottom first and written top first: with a height of 480, row 0 comes from
    // row 479 and row 479 from row 0.
    for (size_t row = 0; row < size_t(height); ++row)
        std::memcpy(&top_first[row * row_size], &bottom_first[(size_t(height) - 1 - row) * row_size],
                    row_size);
    // Alpha is the fourth byte of each pixel in memory, hence offsets 3, 7, 11 and so on.
    for (size_t alpha = 3; alpha < top_first.size(); alpha += 4)
        top_first[alpha] = 0xFF;
    // The handle gets its owner before the fill, so that the Reset on failure also releases the
    // device texture.
    KeptFrameTexture = new KEPT_FRAME_TEXTURE(handle, width, height);
    if (!device.FillTextureLevel(handle, 0, 0, top_first.data(), std::uint32_t(top_first.size())))
    {
        KeptFrameTexture.Reset();
        return;
    }
    KeptFramePanel = new DISPLAY_PANEL;
    CoverScreen(*KeptFramePanel);
    KeptFramePanel->InitializeSprite(*KeptFrameTexture);
}

FOREIGN_TEXT GAME_LOADING_SCREEN_CALLBACK::GetErrorText() const
{
    // A label takes precedence over the literal text. When there is a label but no FOREIGN_SYSTEM
    // the result is empty, which Update treats as no error, so the strip goes on.
    const DISPLAY_TEXT_BOX &text_box = *ErrorTextBox;
    if (text_box.TextLabel == PRIMITIVE_NAME())
        return text_box.LiteralText;
    const FOREIGN_SYSTEM *system = FOREIGN_SYSTEM::GetInstance();
    return system != nullptr ? system->GetTranslation(text_box.TextLabel) : FOREIGN_TEXT();
}

void GAME_LOADING_SCREEN_CALLBACK::DrawControls(DISPLAY_CONTROL *first, DISPLAY_CONTROL *second)
{
    // The child list is rebuilt for each frame, and null controls are skipped, so a missing kept
    // frame or strip needs no special case. It is emptied again after the render so that Overlay
    // holds no reference to the controls between frames.
    DISPLAY_CONTROL_REF_ARRAY &children = Overlay->RootControl->ChildControlTable;
    children.SetEmpty();
    for (DISPLAY_CONTROL *control : {first, second})
        if (control != nullptr)
            children.AppendItem(DISPLAY_CONTROL_REF(control));
    Overlay->Render();
    children.SetEmpty();
}
