#pragma once

#include "KERNEL/COMMON/PRIMITIVE/primitive_dictionary_of_.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_fx_ref.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_renderstate_shader.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_texture_ref.h"

// The material that draws through an effect file: its own effect, the textures bound to the
// effect's sampler parameters by name, the technique it draws with and the render states of
// the render-state shader. Drawing binds the textures, applies the states and draws pass 0.
class GRAPHIC_FX_SHADER : public GRAPHIC_RENDERSTATE_SHADER
{
public:
    // The textures by sampler parameter name.
    typedef PRIMITIVE_DICTIONARY_OF_<GRAPHIC_TEXTURE_REF, PRIMITIVE_TEXT> TEXTURE_TABLE;

    TEXTURE_TABLE TextureTable;
    GRAPHIC_FX_REF Effect;
    // Whether the effect's constants hold a light-probe evaluator; computed after a read.
    bool ItHasLightProbeEvaluator;
    // The technique Render draws with.
    PRIMITIVE_TEXT TechniqueName;

    // A new empty effect, technique "ShaderModel30", the render-state defaults.
    GRAPHIC_FX_SHADER();
    // Hands every texture back to the texture pool.
    ~GRAPHIC_FX_SHADER() override;

    // True when the effect's code declares "uniform sampler2D ReflectionTexture;".
    bool NeedsReflectionTexture() const override;
    // Updates the system's lighting calculator at the current target's world position (the
    // probe update with a light-probe evaluator, else the harmonic one), binds the textures,
    // applies the render states and draws the mesh with pass 0 of the technique.
    void Render(GRAPHIC_MESH &mesh) override;
    // Makes the textures' device objects, compiles the effect and keys the shader by it.
    void CreateDeviceResources() override;
    // From another effect-file shader also shares its effect and takes its textures and
    // technique; the render states from any render-state shader.
    void CopyFrom(const GRAPHIC_SHADER &other) override;
    // Puts the texture in every entry whose texture has the base name, handing the old one back
    // to the texture pool.
    void ReplaceTexture(GRAPHIC_TEXTURE *texture, const PRIMITIVE_TEXT &name) override;

    // Binds the textures, applies the render states and begins the technique; returns its pass
    // count. The caller runs the effect's passes and ends it.
    INT32 BeginTechnique(const PRIMITIVE_TEXT &technique_name);
    // Advances each texture by a frame and binds it to its sampler parameter.
    void BindTextures();
    // Keys the shader by its effect: the effect's state identifier, bit 31 cleared.
    void SetSortingHashFromEffect();
    // Looks for a light-probe evaluator among the effect's constants.
    void FindLightProbeEvaluator();

    // The base name of a texture: its name without folder and extension; empty without one.
    static PRIMITIVE_TEXT GetTextureBaseName(const GRAPHIC_TEXTURE &texture);

    GRAPHIC_DECLARE_CLASS()
    // Registers Effect, TextureTable and TechniqueName, persistent; the stream holds the effect
    // and the textures as pool keys, not the technique.
    static void RegisterMetaMembers(META_TYPE &type);
};
