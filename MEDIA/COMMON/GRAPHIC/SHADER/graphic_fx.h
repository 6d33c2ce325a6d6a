#pragma once

#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_dictionary_of_.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_state_identifier_object.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_constant_evaluator_ref.h"

class GRAPHIC_MESH;
class HOST_EFFECT;

// One effect of the project's effect files: its source, the path of its file and the table
// that binds its parameters to constant evaluators. Compiled on the device, possibly shared by
// several effects; one effect at a time is begun, and it stays begun across draws until another
// effect or technique is drawn, a technique is begun by hand or the effect is released. An
// effect that failed to compile draws nothing.
class GRAPHIC_FX : public GRAPHIC_STATE_IDENTIFIER_OBJECT
{
public:
    // The table from parameter names to evaluators.
    typedef PRIMITIVE_DICTIONARY_OF_<GRAPHIC_SHADER_CONSTANT_EVALUATOR_REF, PRIMITIVE_TEXT> CONSTANT_TABLE;
    // The index of the current-effect entry among the cached device states.
    static constexpr INT32 CURRENT_EFFECT_STATE_INDEX = 5;

    // The source, read from the file when compiled.
    PRIMITIVE_TEXT EffectCode;
    // The path of the effect file.
    PRIMITIVE_TEXT EffectFilePath;
    // The evaluators of the parameters, by parameter name.
    CONSTANT_TABLE ShaderConstantTable;

    // Counts 0, no source, no path, no constant, not compiled; entered in the effect list.
    GRAPHIC_FX();
    // Releases the compiled effect and leaves the effect list.
    ~GRAPHIC_FX() override;
    GRAPHIC_FX(const GRAPHIC_FX &) = delete;
    GRAPHIC_FX &operator=(const GRAPHIC_FX &) = delete;

    // Tells whether the source sets the cull mode in its passes ("CullMode =").
    virtual bool SetsCullMode() const;
    // Reads the effect file and compiles it on the device, under the device lock; nothing when
    // compiled. A failure is reported as "<file>:<line>: <message>" after one more attempt.
    virtual void Compile();
    // Ends a begun effect, releases the compiled effect and forgets the bound-object cache.
    virtual void ReleaseEffect();
    // Tells the compiled effect that the device is about to be reset.
    virtual void OnLostDevice();

    // Sets the path of the effect file.
    void SetEffectFilePath(const PRIMITIVE_TEXT &path);
    // Takes folder + file name when the file system has that input file, else the bare name.
    void SetEffectFileInFolder(const PRIMITIVE_TEXT &folder, const PRIMITIVE_TEXT &file_name);
    // Shares the other's compiled effect and, unless it is this one, copies its constant table;
    // nothing when the other is not compiled.
    void ShareEffect(GRAPHIC_FX &other);
    // Tells whether a compiled effect is held.
    bool IsCompiled() const;
    // The compiled effect, for callers that set parameters themselves; null when not compiled.
    HOST_EFFECT *GetHostEffect() const;

    // Hands every evaluator's value to the compiled effect under its parameter name, by kind;
    // null values and 3x3 matrices are skipped.
    void SetConstants();
    // Draws the mesh with pass 0 of the technique: the constants, then the technique begun
    // unless this effect already runs it (changes committed then), the mesh's vertex update and
    // primitives, and the cached cull mode written back when the passes set their own.
    void Apply(GRAPHIC_MESH &mesh, const PRIMITIVE_TEXT &technique_name);
    // Ends a begun effect, sets the constants and begins the technique; returns its pass count
    // (0 when not compiled). No effect is marked begun.
    INT32 BeginTechnique(const PRIMITIVE_TEXT &technique_name);
    // Begins the pass, its render states sent through the render-state cache.
    void BeginPass(INT32 pass_index);
    // Ends the pass.
    void EndPass();
    // Ends the technique; the pass count becomes 0.
    void End();
    // Tells whether the other effect has the same source and pairwise equal evaluators.
    bool IsEqual(GRAPHIC_FX &other);

    // The pass count of the last technique begun; 0 after End.
    static UINT32 GetPassCount();
    // Tells whether an effect is begun by a draw.
    static bool IsAnyEffectBegun();
    // Tells every live effect, in creation order, that the device is about to be reset.
    static void NotifyEffectsLost();
    // Tells every live effect that the device was reset.
    static void NotifyEffectsReset();
    // Makes the screen tell the effects of a lost and a reset device.
    static void ConnectToScreen();

    GRAPHIC_DECLARE_CLASS()
    // Registers EffectCode, EffectFilePath and ShaderConstantTable, persistent; the stream holds
    // the path and the table only.
    static void RegisterMetaMembers(META_TYPE &type);

private:
    struct HOST_EFFECT_HOLDER;

    // The compiled effect, which ShareEffect shares; the holder lives as long as this effect.
    HOST_EFFECT_HOLDER *HostEffectHolder;

    // Ends the begun effect's pass and technique, if one is begun.
    static void EndBegunEffect();
};
