#pragma once

#include "KERNEL/COMMON/GEOMETRIC/geometric_plane.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_sphere.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_dictionary_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_list_of_.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_planar_reflection_pass.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_to_texture_target.h"

// The render-to-texture targets of the planar reflections: one per reflection plane, shared by
// every texture whose plane is nearly the same, all drawing through one reflection pass.
class GRAPHIC_PLANAR_REFLECTION_TEXTURE_TARGET_POOL : public META_OBJECT
{
public:
    typedef PRIMITIVE_DICTIONARY_OF_<GRAPHIC_RENDER_TO_TEXTURE_TARGET_REF, GEOMETRIC_PLANE> TARGET_TABLE;
    typedef PRIMITIVE_DICTIONARY_OF_<PRIMITIVE_LIST_OF_<GEOMETRIC_SPHERE>, GEOMETRIC_PLANE> SPHERE_TABLE;

    // The targets by plane, in the order they were made.
    TARGET_TABLE TargetTable;
    // Spheres by plane; nothing fills them.
    SPHERE_TABLE ReceiverSphereTable;
    // Pass 0 of every target.
    COUNTED_REF_TO_<GRAPHIC_RENDER_PLANAR_REFLECTION_PASS> ReflectionPass;

    // Planes whose normals agree and whose distances differ by less than this share a target.
    static REAL32 PlaneDistanceSnap;

    // No target, a new reflection pass.
    GRAPHIC_PLANAR_REFLECTION_TEXTURE_TARGET_POOL();

    // The first target whose plane's normal lies within squared distance 1e-6 of the plane's and
    // whose distance differs by less than PlaneDistanceSnap; else a new one filed under the
    // plane: half the main target's size, format 12 with UseHDR else 3, depth kind 2, no sampled
    // depth, the reflection pass as pass 0. The sphere is not read.
    GRAPHIC_RENDER_TO_TEXTURE_TARGET_REF GetReflectionTarget(const GEOMETRIC_PLANE &plane,
                                                             const GEOMETRIC_SPHERE &receiver_sphere);

    // For each target in order: the frame's lighting update; the current view's top camera
    // cloned onto a target without camera; that camera mirrored in the target's plane; the
    // view's render settings; the target filed at the end of the render-target table and made
    // the current view; the camera's matrices and the current world's visibility; the target
    // begun with the reflection flag set and counter-clockwise culling locked; cleared as the
    // frame is; the current world's sky box, the node tables; the target ended and taken out of
    // the table, the former view current again; clockwise culling and the flag cleared.
    void RenderReflections();

    // Tells whether a reflection is being drawn.
    static bool IsRenderingReflection();
    // The frame's planar-reflection switch, on by default.
    static bool ItRendersPlanarReflections;
    // Makes the frame's reflection step make the pool and render its reflections while the
    // switch is on.
    static void ConnectToScreen();
    // Empties the hook this class filled and lets go of the pool.
    static void DisconnectFromScreen();

    // The pool, made on first use.
    static GRAPHIC_PLANAR_REFLECTION_TEXTURE_TARGET_POOL *GetInstance();
    // Tells whether a pool is held.
    static bool HasInstance();
    // Makes the pool the held one (null for none), releasing the former one.
    static void SetInstance(GRAPHIC_PLANAR_REFLECTION_TEXTURE_TARGET_POOL *pool);

    GRAPHIC_DECLARE_CLASS()
    // Adds the class-wide PlaneDistanceSnap.
    static void RegisterMetaMembers(META_TYPE &type);
};

typedef COUNTED_REF_TO_<GRAPHIC_PLANAR_REFLECTION_TEXTURE_TARGET_POOL>
    GRAPHIC_PLANAR_REFLECTION_TEXTURE_TARGET_POOL_REF;
