#pragma once

#include "COMMON/EXECUTION/game_mode_services.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_array_of_.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_mesh_ref.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_fx_ref.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_fx_shader.h"

#include <vector>

class GAME_AUDIENCE_TIME_CONSTANT_EVALUATOR;
class GRAPHIC_VERTEX_BUFFER;
class MATH_VECTOR_4;

// The spectators of a dojo: every mesh of its public stands drawn by its own instance of the
// crowd effect, on the audience's clock. A crowd mesh carries position (slot 0), colour (slot 2)
// and texture coordinates (slot 4) for the device; the crowd adds the processor-written stream
// of two slots that the effect reads: per spectator (the vertices of a triangle) its animation
// phase (0 to 9), its speed (6 to 12), -3 and 6, and in every vertex the crowd's animation value.
class GAME_AUDIENCE_CROWD : public META_OBJECT
{
public:
    // The vertex slot of a spectator's phase, speed, -3 and 6 (four reals), read as TexCoord1.
    static constexpr INT32 SPECTATOR_SLOT = 5;
    // The vertex slot of the animation value (one real), read as TexCoord2.
    static constexpr INT32 ANIMATION_SLOT = 6;
    // The crowd effect, opened by its bare name.
    static constexpr const char *EFFECT_FILE_NAME = "animated_audience_shader.fx";

    // No part, no effect.
    GAME_AUDIENCE_CROWD();
    ~GAME_AUDIENCE_CROWD() override;

    // Makes every mesh of the stands' zones a crowd part: a shader instance of the crowd effect
    // with "CameraProjection" and "CurrentTime" (the clock) and the textures of the mesh's own
    // effect-file shader, and the spectators' values written;
    // a mesh whose layout is not a crowd mesh's is skipped and logged. Needs the graphic device:
    // without one the crowd stays empty.
    void Build(const GAME_MODE_SERVICES::AUDIENCE::STAND_REGION_ARRAY &stand_regions,
               GAME_AUDIENCE_TIME_CONSTANT_EVALUATOR &time);
    // Writes the animation value into every vertex of every part, when it differs from the last.
    void SetAnimationValue(INT32 value);
    // Returns the last animation value written; -2147483648 before the first.
    INT32 GetAnimationValue() const { return AnimationValue; }
    // Returns the number of parts, and a part's mesh and shader instance.
    INT32 GetPartCount() const { return PartTable.GetItemCount(); }
    GRAPHIC_MESH &GetPart(INT32 index) const { return *PartTable[index]; }
    GRAPHIC_FX_SHADER &GetShader(INT32 index) const { return *ShaderTable[index]; }
    // Drops the shader instances and the parts.
    void Release();

    // Reads a vertex's spectator values and animation value back from the part; false when the
    // part has no crowd stream or the device does not lend it.
    static bool ReadVertexValues(GRAPHIC_MESH &part, INT32 vertex, MATH_VECTOR_4 &spectator,
                                 REAL32 &animation);
    // Tells whether the mesh's vertex layout is a crowd mesh's: slots 0 and 4 read by the
    // device, nothing after slot 4, no processor-written stream yet.
    static bool IsCrowdMesh(const GRAPHIC_MESH &mesh);

    META_DECLARE_CLASS()

private:
    // Makes the mesh a part: its crowd stream, its spectators and its shader instance.
    void AddPart(GRAPHIC_MESH &mesh, GAME_AUDIENCE_TIME_CONSTANT_EVALUATOR &time);
    // Writes one random phase and speed per triangle into its vertices, a shared vertex keeping
    // its first triangle's; a vertex of no triangle is a spectator of its own.
    static void WriteSpectators(const GRAPHIC_VERTEX_BUFFER &buffer, const std::vector<INT32> &corners,
                                UINT8 *vertices, INT32 stride);
    // The crowd effect of this crowd, compiled once.
    GRAPHIC_FX &GetEffect();

    GRAPHIC_FX_REF Effect;
    PRIMITIVE_ARRAY_OF_<COUNTED_REF_TO_<GRAPHIC_FX_SHADER>> ShaderTable;
    PRIMITIVE_ARRAY_OF_<GRAPHIC_MESH_REF> PartTable;
    INT32 AnimationValue;
};
