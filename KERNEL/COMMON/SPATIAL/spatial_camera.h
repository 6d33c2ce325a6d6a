#pragma once

#include "KERNEL/COMMON/SPATIAL/spatial_dynamic_object.h"
#include "KERNEL/COMMON/VARIABLE/variable_observer_matrix.h"
#include "KERNEL/COMMON/VARIABLE/variable_plane_frustum.h"
#include "KERNEL/COMMON/VARIABLE/variable_projection_matrix.h"
#include "KERNEL/COMMON/VARIABLE/variable_rotation_matrix.h"

class GEOMETRIC_PLANE;

// A dynamic object that looks into the scene: its view transform (the observer) and, in the
// derived cameras, its projection, from which each UpdateMatrices derives the inverse view
// matrix, the view's rotation, the view-projection product and six frustum planes in world space
// (0 near, 1 far, 2 left, 3 top, 4 right, 5 bottom; inside where Normal·x - distance >= 0). The
// base camera has no projection: the projection's operations do nothing or answer none.
class SPATIAL_CAMERA : public SPATIAL_DYNAMIC_OBJECT
{
public:
    // "observer_transform_matrix": the view matrix (world to view) and its parameters.
    VARIABLE_OBSERVER_MATRIX ObserverMatrix;
    // "inverse_observer_transform_matrix": view to world; only its matrix is used.
    VARIABLE_OBSERVER_MATRIX InverseObserverMatrix;
    // "observer_normal_rotation_matrix": the upper 3x3 block of the view matrix.
    VARIABLE_ROTATION_MATRIX NormalRotationMatrix;
    // "observer_projection_transform_matrix": view matrix x projection matrix.
    VARIABLE_TRANSFORM_MATRIX ObserverProjectionMatrix;
    // "inverse_observer_projection_transform_matrix": the identity; nothing computes it.
    VARIABLE_TRANSFORM_MATRIX InverseObserverProjectionMatrix;
    // "plane_frustum": six planes in world space.
    VARIABLE_PLANE_FRUSTUM Frustum;
    // Set by SetReflection and never cleared.
    bool ItIsMirrored;

    // A dynamic object with the members above and a new hierarchy node as root node.
    SPATIAL_CAMERA();
    SPATIAL_CAMERA(const SPATIAL_CAMERA &) = delete;
    SPATIAL_CAMERA &operator=(const SPATIAL_CAMERA &) = delete;

    // The dynamic object's SetRootNode, then the observer's position from the node's
    // translation.
    void SetRootNode(SPATIAL_DYNAMIC_HIERARCHY_NODE *node) override;

    // Write the projection's near (far) plane distance; nothing without a projection.
    virtual void SetNearPlaneDistance(REAL32 distance);
    virtual void SetFarPlaneDistance(REAL32 distance);
    // Return the projection's near (far) plane distance field; null without a projection.
    virtual VARIABLE_REAL *GetNearPlaneDistance();
    virtual VARIABLE_REAL *GetFarPlaneDistance();
    // Returns the distance in pixels from the eye to the image plane; 1 here.
    virtual REAL32 GetFocalDistance() const;
    // Tells whether the sphere may be seen; true here.
    virtual bool IsSphereVisible(const GEOMETRIC_SPHERE &sphere) const;
    // Returns an independent copy of the camera; empty here.
    virtual SPATIAL_CAMERA_REF CreateCopy() const;
    // Writes this observer's parameters into the other camera's observer.
    virtual void CopyObserverTo(SPATIAL_CAMERA &camera) const;
    // CreateCopy as a dynamic object reference.
    virtual SPATIAL_DYNAMIC_OBJECT_REF CreateObjectCopy() const;
    // Returns the projection; null here.
    virtual VARIABLE_PROJECTION_MATRIX *GetProjectionMatrix() const;
    // Returns the field the viewport X pixel count is bound to; null without a projection.
    virtual VARIABLE_INTEGER *GetViewportXPixelCount() const;
    // Writes the field the viewport X pixel count is bound to; nothing without a projection.
    virtual void SetViewportXPixelCount(INT32 count);
    // The same for Y.
    virtual VARIABLE_INTEGER *GetViewportYPixelCount() const;
    virtual void SetViewportYPixelCount(INT32 count);
    // Bind the viewport X (Y) pixel count to the projection's default field.
    virtual void UseDefaultViewportXPixelCount();
    virtual void UseDefaultViewportYPixelCount();
    // Bind the viewport X (Y) pixel count to the field.
    virtual void BindViewportXPixelCount(VARIABLE_INTEGER &field);
    virtual void BindViewportYPixelCount(VARIABLE_INTEGER &field);
    // Recomputes everything, testing no flag: the observer's matrix and axis, the inverse view
    // matrix, the normal rotation, the frustum, then (with a projection) the projection and the
    // view-projection product.
    virtual void UpdateMatrices();
    // Recomputes the frustum planes; nothing here.
    virtual void UpdateFrustum();
    // Makes this observer the mirror image of the other camera's across the plane (normal,
    // distance) and marks the camera mirrored.
    virtual void SetReflection(const SPATIAL_CAMERA &camera, const GEOMETRIC_PLANE &plane);

    // Gives the projection's focal distance in pixels and the viewport's pixel counts as reals;
    // zeros without a projection.
    void GetScreenMeasures(REAL32 &focal_distance, REAL32 &width, REAL32 &height) const;

    META_DECLARE_CLASS()
    // Adds ObserverMatrix, InverseObserverMatrix, ObserverProjectionMatrix and Frustum.
    static void RegisterMetaMembers(META_TYPE &type);

protected:
    // Sets planes 0 (near) and 1 (far) from the observer's position and axis.
    void SetDepthPlanes(REAL32 near_distance, REAL32 far_distance);
    // Sets planes 2 to 5 through the eye and the four corners of an X by Y rectangle at the view
    // depth, taken to world space; with it_is_mirrored the rectangle's corners 1 and 3 swap.
    void SetSidePlanes(REAL32 depth, bool it_is_mirrored);
};
