/*
 * Resets, tests and copies one frame of interface input, with the joypad and pointer halves
 * cleared separately so that one can be dropped while the other stays.
 */
#include "MEDIA/COMMON/DISPLAY/display_input_data.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

DISPLAY_INPUT_DATA::DISPLAY_INPUT_DATA()
{
    // The flags and directions have no initialisers in the class, so they are cleared before
    // anything reads them.
    Clear();
    CheckFirstConstruction(this);
}

// A held button counts as input even without a click, while a record in which only the position
// differs from zero is still empty.
bool DISPLAY_INPUT_DATA::IsEmpty() const
{
    for (INT32 index = 0; index < 3; ++index)
    {
        if (PointerButtonIsDown[index] || PointerButtonWasClicked[index])
            return false;
    }
    return !ValidateIsJustPressed && !ValidateIsJustReleased && !PointerHasMoved &&
           HorizontalDirection == 0 && VerticalDirection == 0;
}

void DISPLAY_INPUT_DATA::Clear()
{
    ClearJoypadPart();
    ClearPointerPart();
}

void DISPLAY_INPUT_DATA::ClearJoypadPart()
{
    ValidateIsJustPressed = false;
    ValidateIsJustReleased = false;
    HorizontalDirection = 0;
    VerticalDirection = 0;
}

void DISPLAY_INPUT_DATA::ClearPointerPart()
{
    for (INT32 index = 0; index < 3; ++index)
    {
        PointerButtonIsDown[index] = false;
        PointerButtonWasClicked[index] = false;
    }
    PointerHasMoved = false;
    PointerPosition = MATH_VECTOR_2(0.0f, 0.0f);
}

// The copy goes field by field: a new field has to be added here, in one of the two clearing
// methods and, if it counts as input, in IsEmpty.
void DISPLAY_INPUT_DATA::CopyFrom(const DISPLAY_INPUT_DATA &other)
{
    for (INT32 index = 0; index < 3; ++index)
    {
        PointerButtonIsDown[index] = other.PointerButtonIsDown[index];
        PointerButtonWasClicked[index] = other.PointerButtonWasClicked[index];
    }
    ValidateIsJustPressed = other.ValidateIsJustPressed;
    ValidateIsJustReleased = other.ValidateIsJustReleased;
    PointerHasMoved = other.PointerHasMoved;
    PointerPosition = other.PointerPosition;
    HorizontalDirection = other.HorizontalDirection;
    VerticalDirection = other.VerticalDirection;
}

META_DEFINE_CLASS_BUILDER(DISPLAY_INPUT_DATA)

void DISPLAY_INPUT_DATA::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "DISPLAY_INPUT_DATA", sizeof(DISPLAY_INPUT_DATA),
                        META_OBJECT::GetStaticMetaType());
}
