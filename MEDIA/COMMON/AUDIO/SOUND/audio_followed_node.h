#pragma once

#include "KERNEL/COMMON/MATH/math_matrix_4x4.h"
#include "KERNEL/COMMON/META/OBJECT/meta_counted_object.h"

// A scene object that the listener or a spatial sound follows: its world matrix has the x, y
// and z axes and the translation as its rows.
class AUDIO_FOLLOWED_NODE : public META_COUNTED_OBJECT
{
public:
    // The object's place and axes in the world.
    virtual MATH_MATRIX_4X4 GetWorldMatrix() const = 0;

    META_DECLARE_CLASS()
};
