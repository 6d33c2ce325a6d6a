#pragma once

#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_state_identifier_object.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_vertex_parameter_usage.h"

class GRAPHIC_MESH;
class GRAPHIC_SHADER_INFORMATION;
class GRAPHIC_TEXTURE;

// The material of what the engine draws: shadow flags, the sorting key, the transparency
// priority, the vertex parameters its programs read and a name, and the operations through
// which passes and drawables use any material. Blending shaders send their drawables to the
// transparent table. The plain shader draws nothing.
class GRAPHIC_SHADER : public GRAPHIC_STATE_IDENTIFIER_OBJECT
{
public:
    // Drawables with this shader are drawn into shadow textures.
    bool CastShadows;
    // Drawables with this shader receive projected and fake shadows.
    bool ReceiveShadows;
    // The key opaque static meshes are drawn in ascending order of.
    INT32 SortingHashValue;
    // Transparent static meshes are drawn highest first.
    INT32 TransparencyPriority;
    // The vertex parameters the shader's programs read.
    GRAPHIC_SHADER_VERTEX_PARAMETER_USAGE VertexParameterUsage;
    // The name the shader pool keys the shader by.
    PRIMITIVE_TEXT Name;

    // Counts 0, the next state identifier; casts and receives shadows, key 0, priority 0, every
    // vertex parameter used, no name.
    GRAPHIC_SHADER();
    ~GRAPHIC_SHADER() override = default;

    // Returns the shader that is to draw: this one.
    virtual COUNTED_REF_TO_<GRAPHIC_SHADER> GetShaderToDraw();
    // Tells whether drawing blends with the frame buffer; the plain shader does not.
    virtual bool HasBlending() const { return false; }
    // Tells whether drawing tests alpha; the plain shader does not.
    virtual bool HasAlphaTest() const { return false; }
    // Tells whether the shader reads the planar reflection texture; the plain shader does not.
    virtual bool NeedsReflectionTexture() const { return false; }
    // Applies the shader and draws the mesh; the plain shader draws nothing.
    virtual void Render(GRAPHIC_MESH &) {}
    // Sets the device state the shader needs for a draw; nothing here.
    virtual void ApplyStates(GRAPHIC_SHADER_INFORMATION &) {}
    // Creates what the shader needs on the device after it was made or read; nothing here.
    virtual void CreateDeviceResources() {}
    // Copies the other shader's settings into this one; nothing here.
    virtual void CopyFrom(const GRAPHIC_SHADER &) {}
    // Puts the texture in every slot whose texture has the base name, handing the old one back
    // to the texture pool; nothing here.
    virtual void ReplaceTexture(GRAPHIC_TEXTURE *, const PRIMITIVE_TEXT &) {}

    GRAPHIC_DECLARE_CLASS()
    // Registers SortingHashValue, CastShadows, ReceiveShadows, VertexParameterUsage,
    // TransparencyPriority and Name, persistent.
    static void RegisterMetaMembers(META_TYPE &type);
};

// Holders of shaders find their reference type with the shader.
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_ref.h"
