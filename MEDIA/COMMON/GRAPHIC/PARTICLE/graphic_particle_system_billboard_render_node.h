#pragma once

#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"
#include "KERNEL/COMMON/SPATIAL/spatial_reference.h"
#include "MEDIA/COMMON/GRAPHIC/MESH/graphic_dynamic_worldspace_mesh.h"
#include "MEDIA/COMMON/GRAPHIC/PARTICLE/graphic_particle_set.h"
#include "MEDIA/COMMON/GRAPHIC/PARTICLE/graphic_particle_system_render_node.h"

class GRAPHIC_FX_SHADER;
class GRAPHIC_PARTICLE_SYSTEM;

// The render node of a billboard visualizer: a mesh of four vertices and two triangles per
// record of the system's block, drawn through the particle effect. The static corner data are
// written once; each frame the live particles' centre, colour, size and rotation and velocity go
// to the quads from 0 on, and the draw is cut to those quads.
class GRAPHIC_PARTICLE_SYSTEM_BILLBOARD_RENDER_NODE : public GRAPHIC_PARTICLE_SYSTEM_RENDER_NODE
{
public:
    // The effect file of the particle shader.
    static constexpr const char *EFFECT_FILE_NAME = "media_default_particle_shader.fx";
    // The vertex parameter slots of the billboard format.
    static constexpr INT32 POSITION_SLOT = 0;
    static constexpr INT32 COLOR_SLOT = 2;
    static constexpr INT32 CORNER_COORDINATE_SLOT = 4;
    static constexpr INT32 SIZE_ROTATION_SLOT = 5;
    static constexpr INT32 VELOCITY_SLOT = 7;
    static constexpr INT32 CORNER_INDEX_SLOT = 10;

    COUNTED_REF_TO_<GRAPHIC_DYNAMIC_WORLDSPACE_MESH> Mesh;
    // The system's transform root when the system is local, else null.
    SPATIAL_DYNAMIC_HIERARCHY_NODE_REF TransformRoot;

    // No mesh, no transform root.
    GRAPHIC_PARTICLE_SYSTEM_BILLBOARD_RENDER_NODE();
    ~GRAPHIC_PARTICLE_SYSTEM_BILLBOARD_RENDER_NODE() override;

    // Answers the mesh.
    META_OBJECT *GetDrawable() const override;

    // Makes the mesh for the system's record count N: 4N vertices with their static corner
    // data, 6N indices, the particle shader with the system's blending and no depth writes, the
    // texture when its file exists, the sort key and the transform root of a local system.
    void Initialize(GRAPHIC_PARTICLE_SYSTEM &system, const PRIMITIVE_TEXT &texture_path);
    // Gives the shader the particle effect, its camera constants and every vertex parameter,
    // and makes its device resources (the effect compiled) when there is a device.
    void CreateShader(GRAPHIC_PARTICLE_SYSTEM &system, GRAPHIC_FX_SHADER &shader);
    // Puts the DDS texture of the path into the shader as "DiffuseTexture".
    void SetTexture(const PRIMITIVE_TEXT &path, GRAPHIC_FX_SHADER &shader);
    // Writes the particles sharing a bit with the mask to the quads from 0 on and sets the draw
    // to twice their number of triangles.
    void FillVertices(const GRAPHIC_PARTICLE_SET &particle_set, UINT32 mask);

    GRAPHIC_DECLARE_CLASS()
};
