#pragma once

#include "KERNEL/COMMON/MATH/math_vector_2.h"
#include "KERNEL/COMMON/META/OBJECT/meta_object.h"

// One frame of interface input: the pointer's buttons, motion and position (normalised screen,
// y up), the validate button's press and release, and the two directions (-1, 0 or +1;
// vertical +1 is up).
class DISPLAY_INPUT_DATA : public META_OBJECT
{
public:
    // The pointer buttons held down; the first is the one a button's pressed state follows.
    bool PointerButtonIsDown[3];
    // The validate button went down in this frame.
    bool ValidateIsJustPressed;
    // The pointer buttons clicked in this frame; the first activates.
    bool PointerButtonWasClicked[3];
    // The validate button was released in this frame: the focused control's activation.
    bool ValidateIsJustReleased;
    bool PointerHasMoved;
    MATH_VECTOR_2 PointerPosition;
    // -1 left, 0, +1 right.
    INT32 HorizontalDirection;
    // +1 up, 0, -1 down.
    INT32 VerticalDirection;

    // Everything zero.
    DISPLAY_INPUT_DATA();

    // True when every flag and both directions are zero; the position is not looked at.
    bool IsEmpty() const;
    // Sets everything to zero.
    void Clear();
    // Clears the two validate flags and both directions.
    void ClearJoypadPart();
    // Clears the pointer buttons, the motion flag and the position.
    void ClearPointerPart();
    // Copies every field of the other record.
    void CopyFrom(const DISPLAY_INPUT_DATA &other);

    META_DECLARE_CLASS()
};
