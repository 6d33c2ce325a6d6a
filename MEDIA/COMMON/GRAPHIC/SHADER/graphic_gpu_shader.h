#pragma once

#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_pixel_shader_ref_array.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_renderstate_shader.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_state_block.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_vertex_program.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_texture_ref_array.h"

// The material that draws with programs of its own: a pixel shader picked from a small table,
// a vertex program whose constants it fills, textures bound to consecutive stages and the
// render states of the render-state shader. Drawing goes through the device's built-in vertex
// program, with the current target's world matrix and the top camera's view and projection.
// A repeated application skips the render states and the program bindings.
class GRAPHIC_GPU_SHADER : public GRAPHIC_RENDERSTATE_SHADER
{
public:
    // The vertex program: code and constants; may be empty.
    GRAPHIC_VERTEX_PROGRAM_REF VertexProgram;
    // The candidate pixel shaders; entries may be empty.
    GRAPHIC_PIXEL_SHADER_REF_ARRAY PixelShaderTable;
    // The entry of PixelShaderTable that is bound.
    INT32 CurrentPixelShaderIndex;
    // Carries no data.
    GRAPHIC_STATE_BLOCK StateBlock;
    // Entry i is bound to texture stage i; entries may be empty.
    GRAPHIC_TEXTURE_REF_ARRAY TextureTable;

    // No vertex program, three empty pixel shader entries, index 0, no textures, the render-state
    // defaults.
    GRAPHIC_GPU_SHADER();
    // Hands every texture back to the texture pool.
    ~GRAPHIC_GPU_SHADER() override;

    // Applies the states with the mesh's shader information and draws the mesh.
    void Render(GRAPHIC_MESH &mesh) override;
    // Updates the textures and binds each one's device texture to its entry's stage, sets the
    // transforms; when another shader was applied last, applies the render states and binds the
    // pixel shader and vertex program, else only the pixel shader; then fills the vertex
    // program's constants.
    void ApplyStates(GRAPHIC_SHADER_INFORMATION &information) override;
    // Prepares the constants, compiles the pixel shaders and creates the textures' device
    // objects.
    void CreateDeviceResources() override;
    // Puts the texture in every entry whose texture has the base name, handing the old one back
    // to the texture pool.
    void ReplaceTexture(GRAPHIC_TEXTURE *texture, const PRIMITIVE_TEXT &name) override;

    // The drawn world matrix of the current target (a static zone's decompression included), the
    // view and projection of its top camera (identity without one), sent to the device.
    static void SetTransforms();

    // The number of default shaders the graphic system makes.
    static constexpr INT32 DEFAULT_SHADER_COUNT = 5;
    // The default shader of the index; null before they are made.
    static GRAPHIC_GPU_SHADER *GetDefaultShader(INT32 index);
    // Makes the default shaders (built with the default constructor) unless they exist.
    static void CreateDefaultShaders();
    // Lets go of the default shaders.
    static void ReleaseDefaultShaders();
    // Makes the screen's first start make the default shaders.
    static void ConnectToScreen();

    GRAPHIC_DECLARE_CLASS()
    // Registers VertexProgram, PixelShaderTable, CurrentPixelShaderIndex, StateBlock and
    // TextureTable, persistent; the stream holds the textures as texture pool keys, and reading
    // creates the device resources.
    static void RegisterMetaMembers(META_TYPE &type);

protected:
    // Applies the states and has the mesh draw itself.
    void DrawMesh(GRAPHIC_MESH &mesh);
};

typedef COUNTED_REF_TO_<GRAPHIC_GPU_SHADER> GRAPHIC_GPU_SHADER_REF;
