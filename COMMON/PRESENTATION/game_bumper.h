#pragma once

#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "KERNEL/COMMON/MATH/math_vector_4.h"
#include "KERNEL/COMMON/PERSISTENT/PHYSICAL/FILE/persistent_physical_file_callback.h"
#include "KERNEL/COMMON/VARIABLE/variable_rectangle.h"
#include "MEDIA/COMMON/GRAPHIC/INTERFACE/graphic_interface_sprite.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_2d_texture.h"

#include <atomic>
#include <vector>

// The splash pictures, drawn by the service thread while the main thread loads: each picture
// fades in over one second of service time, stays one second and fades out over one second,
// then the next; after the last fade-out IsFinished is set, and frames go on being drawn until
// the service stops. Every frame is drawn and presented whole under the device lock, on black.
class GAME_BUMPER : public PERSISTENT_PHYSICAL_FILE_CALLBACK
{
public:
    // The phases of a picture.
    static constexpr INT32 SHOWING_PHASE = 0;
    static constexpr INT32 FADING_OUT_PHASE = 1;
    static constexpr INT32 FADING_IN_PHASE = 2;
    // The folder of the pictures and their names, in showing order.
    static constexpr const char *PICTURE_FOLDER = ".\\PC\\PANEL\\";
    static constexpr const char *PICTURE_NAME_TABLE[2] = {"bumper1", "bumper_vantor"};

    // Mounts the picture folder last, loads the pictures, makes the sprite in the box of the
    // first picture's shape, shows the first picture and draws two black frames.
    GAME_BUMPER();
    ~GAME_BUMPER() override;

    // The service thread's step: moves the fade on by the step and draws a frame, unless the
    // service's pass runs late.
    void Run(PRIMITIVE_TIME step) override;
    // Moves the fade on by the step, without drawing.
    void Advance(const PRIMITIVE_TIME &step);
    // Gives the sprite the picture of the index.
    void ShowPicture(INT32 picture_index);
    // Draws and presents one frame.
    void DrawFrame();
    // The fade colour: all four components the same.
    MATH_VECTOR_4 GetColour() const { return Colour; }

    // Tells whether the last picture has faded out; written once, by the service thread.
    bool IsFinished() const { return ItIsFinished.load(); }
    INT32 GetPictureIndex() const { return PictureIndex; }
    INT32 GetPhase() const { return Phase; }
    INT32 GetPictureCount() const { return INT32(Pictures.size()); }
    // The sprite's rectangle, in the interface's screen fractions.
    const GEOMETRIC_RECTANGLE &GetPictureBox() const { return PictureBox.Value; }

    // The box of a picture of the width over height: half the screen wide, centred; a height
    // of 0 counts as a square.
    static GEOMETRIC_RECTANGLE ComputePictureBox(UINT32 width, UINT32 height);

    META_DECLARE_CLASS()

protected:
    // Presents the frame drawn and leaves the device lock.
    virtual void PresentFrame();

private:
    // Sets every colour component to the value.
    void SetColour(REAL32 value);

    std::vector<COUNTED_REF_TO_<GRAPHIC_2D_TEXTURE>> Pictures;
    COUNTED_REF_TO_<GRAPHIC_INTERFACE_SPRITE> Sprite;
    VARIABLE_RECTANGLE PictureBox;
    INT32 PictureIndex = 0;
    PRIMITIVE_TIME PhaseTime;
    INT32 Phase = FADING_IN_PHASE;
    MATH_VECTOR_4 Colour;
    std::atomic<bool> ItIsFinished{false};
};
