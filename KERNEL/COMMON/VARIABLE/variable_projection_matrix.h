#pragma once

#include "KERNEL/COMMON/VARIABLE/FIELD/variable_binding.h"
#include "KERNEL/COMMON/VARIABLE/variable_integer.h"
#include "KERNEL/COMMON/VARIABLE/variable_real.h"
#include "KERNEL/COMMON/VARIABLE/variable_transform_matrix.h"

// A camera's projection as a transform matrix field, computed from the plane distances and the
// viewport's pixel counts. The counts are read only through the two viewport bindings, bound at
// construction to the object's own default count fields. The base computes nothing.
class VARIABLE_PROJECTION_MATRIX : public VARIABLE_TRANSFORM_MATRIX
{
public:
    VARIABLE_REAL PixelAspectRatio;
    VARIABLE_REAL NearPlaneDistance;
    VARIABLE_REAL FarPlaneDistance;
    VARIABLE_BINDING ViewportXPixelCount;
    VARIABLE_BINDING ViewportYPixelCount;
    VARIABLE_INTEGER DefaultViewportXPixelCount;
    VARIABLE_INTEGER DefaultViewportYPixelCount;

    // The identity unnamed (or named by the identifier); aspect 1, near 0.1, far 1, default counts
    // 0 and the viewport bound to them; the parameters unnamed, every field changed.
    VARIABLE_PROJECTION_MATRIX();
    explicit VARIABLE_PROJECTION_MATRIX(UINT16 identifier);
    VARIABLE_PROJECTION_MATRIX(const VARIABLE_PROJECTION_MATRIX &) = delete;
    // Writes the other's parameters (each flagged only when it changes) and binds the viewport to
    // the fields the other's bindings point at; the matrix is left to the next UpdateMatrix.
    VARIABLE_PROJECTION_MATRIX &operator=(const VARIABLE_PROJECTION_MATRIX &other);
    // Releases both viewport bindings.
    virtual ~VARIABLE_PROJECTION_MATRIX();

    // Returns the distance in pixels from the eye to the image plane; 0 here.
    virtual REAL32 GetFocalDistance() const;
    // Recomputes the matrix and raises its flag; nothing here.
    virtual void UpdateMatrix();

    // Returns the field the viewport X (Y) binding points at.
    VARIABLE_INTEGER &GetViewportXPixelCount() const { return GetBoundCount(ViewportXPixelCount); }
    VARIABLE_INTEGER &GetViewportYPixelCount() const { return GetBoundCount(ViewportYPixelCount); }
    // Binds the viewport X (Y) pixel count to the field.
    void BindViewportXPixelCount(VARIABLE_INTEGER &field);
    void BindViewportYPixelCount(VARIABLE_INTEGER &field);
    // Binds the viewport X (Y) pixel count to the default field.
    void UseDefaultViewportXPixelCount() { BindViewportXPixelCount(DefaultViewportXPixelCount); }
    void UseDefaultViewportYPixelCount() { BindViewportYPixelCount(DefaultViewportYPixelCount); }

    META_DECLARE_VALUE_CLASS()
    // Adds PixelAspectRatio, NearPlaneDistance, FarPlaneDistance and the two default counts.
    static void RegisterMetaMembers(META_TYPE &type);

protected:
    // Returns the viewport's pixel counts as reals.
    REAL32 GetViewportWidth() const { return REAL32(GetViewportXPixelCount().Value); }
    REAL32 GetViewportHeight() const { return REAL32(GetViewportYPixelCount().Value); }

private:
    static VARIABLE_INTEGER &GetBoundCount(const VARIABLE_BINDING &binding)
    {
        return *static_cast<VARIABLE_INTEGER *>(binding.GetField());
    }
};
