#pragma once

#include "KERNEL/COMMON/MATH/math_vector_2.h"
#include "KERNEL/COMMON/MATH/math_vector_3.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_bone.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_dynamic_model.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_mesh_ref.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_fx_ref.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_fx_shader.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_pool.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_texture_pool.h"
#include "TOOLS/DATA/BUILDER/data_figure_mesh.h"
#include "TOOLS/DATA/READER/data_model_list.h"
#include "TOOLS/DATA/data_generated_file_table.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

// Builds the models of one group (judoka, head, referee, audience) from the engine's own classes
// and writes them: while it lives the shader and texture pools are fresh ones of the group, so that
// writing the models files every shader and texture they use in the group's pools; the pools
// that were there come back when it goes.
class DATA_MODEL_BUILDER
{
public:
    // The bones of one fighter's skeleton and where they lie at the bind pose.
    struct FIGHTER
    {
        // The bones, in the skeleton's order; the root one held here, the others by their parents.
        std::vector<GRAPHIC_BONE *> Bones;
        COUNTED_REF_TO_<GRAPHIC_BONE> RootBone;
        // Each node's bind position in the model's space.
        std::vector<MATH_VECTOR_3> BindPositions;
        // The fighter's frame: (1, 1, 1), or (-1, 1, -1) when turned half a turn about Y.
        MATH_VECTOR_3 Sign;
        // The place of the ground below the fighter's root, in the model's space.
        MATH_VECTOR_3 Ground;
    };
    // A texture of a shader: the effect's sampler parameter and the texture's name.
    typedef std::vector<std::pair<std::string, std::string>> TEXTURE_LIST;
    // One vertex of a static mesh: place, normal, colour (0 to 255) and texture place.
    struct STATIC_VERTEX
    {
        MATH_VECTOR_3 Position;
        MATH_VECTOR_3 Normal;
        MATH_VECTOR_3 Color;
        MATH_VECTOR_2 TexturePlace;
    };

    // The effect files of the models' materials.
    static constexpr const char *CLOTH_EFFECT = "judoka_cloth_shader.fx";
    static constexpr const char *SKIN_EFFECT = "judoka_skin_shader.fx";
    static constexpr const char *UNLIT_EFFECT = "judoka_unlit_shader.fx";

    // Installs fresh pools of the group.
    DATA_MODEL_BUILDER(DATA_REPORT &report, const std::string &group_name, const DATA_SKELETON &skeleton);
    // Drops what it made and puts the former pools back.
    ~DATA_MODEL_BUILDER();
    DATA_MODEL_BUILDER(const DATA_MODEL_BUILDER &) = delete;
    DATA_MODEL_BUILDER &operator=(const DATA_MODEL_BUILDER &) = delete;

    // Makes the skeleton's bones named with the prefix below the parent: the root bone is the
    // parent's child, or the model's root without a parent. The fighter stands at the parent's
    // place, turned half a turn when asked; each bone's MeshToBoneMatrix undoes its bind place.
    FIGHTER AddSkeleton(SPATIAL_DYNAMIC_HIERARCHY_NODE *parent, const std::string &prefix,
                        const MATH_VECTOR_3 &ground, bool it_is_turned);
    // Makes the ground node "<prefix>ground" below the root at the place, turned when asked,
    // and the skeleton below it.
    FIGHTER AddFighter(SPATIAL_DYNAMIC_HIERARCHY_NODE &root, const std::string &prefix,
                       const MATH_VECTOR_3 &ground, bool it_is_turned);
    // Adds the hierarchy model of the name below the node and to the model's table, holding one
    // skin of the shapes over the fighter's bones (each shape wholly on its node), drawn by
    // the effect-file shaders "<name>_shader" and "<name>_dynamic_lighting" of the effect file
    // with the textures; the stickers and the medal lie on the figure and move as it does there.
    // False, reported, when no shape gives a triangle.
    bool AddSkinnedModel(GRAPHIC_DYNAMIC_MODEL &model, SPATIAL_DYNAMIC_HIERARCHY_NODE &parent,
                         const std::string &name, const FIGHTER &fighter,
                         const std::vector<DATA_MODEL_SHAPE> &shapes, const char *effect_file,
                         const TEXTURE_LIST &textures, const DATA_FIGURE_MESH *figure = nullptr);
    // Adds the hierarchy model of the name below the node and to the model's table, holding one
    // indexed skin over the fighter's bones of the figure's pieces of the dress's materials (or of
    // the others), drawn by the effect-file shaders "<name>_shader" and "<name>_dynamic_lighting"
    // of the effect file with the textures; each vertex carries the material weights the effect
    // reads from its colour. False, reported, when the figure has no such piece or too many
    // vertices for one skin.
    bool AddFigureModel(GRAPHIC_DYNAMIC_MODEL &model, SPATIAL_DYNAMIC_HIERARCHY_NODE &parent,
                        const std::string &name, const FIGHTER &fighter, const DATA_FIGURE_MESH &figure,
                        bool it_takes_dress, const char *effect_file, const TEXTURE_LIST &textures);
    // Adds the hierarchy model of the name below the node and to the model's table, holding one
    // static mesh of the vertices (a triangle list in the node's space) drawn by the effect-file
    // shader "<name>_shader" with the textures.
    void AddStaticModel(GRAPHIC_DYNAMIC_MODEL &model, SPATIAL_DYNAMIC_HIERARCHY_NODE &parent,
                        const std::string &name, const std::vector<STATIC_VERTEX> &vertices,
                        const char *effect_file, const TEXTURE_LIST &textures);
    // A static mesh of the vertices, a triangle list read by the device: place, normal, colour
    // and texture place; its volumes around the places.
    static GRAPHIC_MESH_REF MakeStaticMesh(const std::vector<STATIC_VERTEX> &vertices);
    // An effect-file shader of the name drawing with the group's effect of the file and its
    // textures.
    COUNTED_REF_TO_<GRAPHIC_FX_SHADER> MakeShader(const std::string &name, const char *effect_file,
                                                  const TEXTURE_LIST &textures);
    // Writes the model as "<entity_name>.bin": a meta stream with header holding one dynamic
    // object whose graphic object is the model. False, reported, when the stream fails.
    bool WriteEntity(const std::string &entity_name, GRAPHIC_DYNAMIC_MODEL &model,
                     DATA_GENERATED_FILE_TABLE &generated);
    // Writes the group's shader pool "<group>.shp" and then its texture pool "<group>.txp".
    bool WritePools(DATA_GENERATED_FILE_TABLE &generated);
    // Writes the value of the type as "<file_name>": a meta stream with header and tagged
    // blocks. False, reported, when the stream fails.
    bool WriteObject(const std::string &file_name, META_TYPE &type, void *value,
                     DATA_GENERATED_FILE_TABLE &generated);
    // The effect of the file, made once per group; the cloth and skin effects read the lighting
    // calculator.
    GRAPHIC_FX_REF GetEffect(const char *effect_file);
    // The texture of the DDS file of the name, made once per group.
    GRAPHIC_TEXTURE_REF GetTexture(const std::string &name);

private:
    // Runs the stream work in an error trap and files the stream's bytes; false, reported, on
    // an error.
    template <typename WORK>
    bool WriteStream(const std::string &file_name, bool it_is_tagged, DATA_GENERATED_FILE_TABLE &generated,
                     const WORK &work);

    DATA_REPORT &Report;
    std::string GroupName;
    const DATA_SKELETON &Skeleton;
    COUNTED_REF_TO_<GRAPHIC_SHADER_POOL> FormerShaderPool;
    COUNTED_REF_TO_<GRAPHIC_TEXTURE_POOL> FormerTexturePool;
    std::map<std::string, GRAPHIC_FX_REF> Effects;
    std::map<std::string, GRAPHIC_TEXTURE_REF> Textures;
};

// Writes the pair's bodies (the figure's dress, the stickers and the medal) and shadow
// entities of the body's figure and shapes, and the "judoka" pools.
bool WriteJudokaModels(DATA_REPORT &report, const DATA_SKELETON &skeleton,
                       const std::vector<DATA_MODEL_SHAPE> &shapes, const DATA_FIGURE_SHAPE &figure,
                       INT32 head_node, const std::vector<DATA_MODEL_HEAD> &heads,
                       DATA_GENERATED_FILE_TABLE &generated);
// Writes both variants of each head: the body's figure with the head on the node, its skin,
// hair and face; and the "head" pools.
bool WriteHeadModels(DATA_REPORT &report, const DATA_SKELETON &skeleton, const DATA_FIGURE_SHAPE &figure,
                     INT32 head_node, const std::vector<DATA_MODEL_HEAD> &heads,
                     DATA_GENERATED_FILE_TABLE &generated);
// Writes the referee entity of his figure and head, on the node, and the "referee" pools.
bool WriteRefereeModel(DATA_REPORT &report, const DATA_SKELETON &skeleton, const DATA_FIGURE_SHAPE &figure,
                       INT32 head_node, const DATA_MODEL_HEAD &head, DATA_GENERATED_FILE_TABLE &generated);
