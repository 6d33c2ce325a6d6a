/*
 * Loads the fighters' bodies, their shadow, every listed head and the referee from the dynamic
 * object pool, as built entities, and tests that they fit together. Check holds the pools while
 * the pair and then the referee are examined. Each entity's faults are gathered as plain strings
 * and reported under its own file name. The bodies are loaded first and kept, because the shadow
 * must act as their proxy and each head must bind to their skeleton and close their figure. For
 * the geometric tests, skins are copied out of their vertex and index buffers into one figure
 * mesh.
 */
#include "TOOLS/DATA/CHECKER/data_model_checker.h"

#include "COMMON/EXECUTION/game_judoka_pair_appearance.h"
#include "KERNEL/COMMON/PERSISTENT/LOGICAL/persistent_system.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "MEDIA/COMMON/GRAPHIC/MESH/graphic_index_buffer.h"
#include "MEDIA/COMMON/GRAPHIC/MESH/graphic_skin.h"
#include "MEDIA/COMMON/GRAPHIC/MESH/graphic_vertex_buffer.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_bone.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_dynamic_model.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_fx_shader.h"
#include "TOOLS/DATA/BUILDER/data_figure_mesh.h"
#include "TOOLS/DATA/READER/data_model_list.h"
#include "TOOLS/DATA/READER/data_skeleton.h"
#include "TOOLS/DATA/data_model_pool_scope.h"
#include "TOOLS/DATA/data_report.h"
#include "WORLD/COMMON/VIRTUAL/virtual_dynamic_object.h"
#include "WORLD/COMMON/VIRTUAL/virtual_dynamic_object_pool.h"
#include "WORLD/COMMON/VIRTUAL/virtual_dynamic_object_ref.h"

#include <cstring>

namespace
{
// Appends the faults of the node's bones and of the bones below it.
void CheckBones(std::vector<std::string> &faults, const SPATIAL_DYNAMIC_HIERARCHY_NODE &node,
                const DATA_SKELETON &skeleton)
{
    // Only bones are held to the skeleton; another kind of node may have any name, but the walk
    // goes on below it. The nine characters of the prefix are cut off before the lookup, so
    // "player_1_center" is looked up as "center", while a bone named "player_3_center" is a fault.
    // The prefix test comes first, which also keeps substr(9) within the name.
    if (node.GetMetaType()->IsKindOf(GRAPHIC_BONE::GetStaticMetaType()))
    {
        const std::string name = node.Name.GetNameCharacters();
        const bool it_is_skeleton_node =
            (name.compare(0, 9, "player_1_") == 0 || name.compare(0, 9, "player_2_") == 0) &&
            skeleton.FindNode(name.substr(9)) >= 0;
        if (!it_is_skeleton_node)
            faults.push_back("bone outside the skeleton: " + name);
    }
    for (INT32 index = 0; index < node.ChildNodeTable.GetItemCount(); ++index)
    {
        // A child slot can be without an attached node; it is skipped.
        if (const SPATIAL_DYNAMIC_HIERARCHY_NODE *child = node.GetAttachedChildNode(index))
            CheckBones(faults, *child, skeleton);
    }
}

// The part of the model of the name; null when none.
const GRAPHIC_DYNAMIC_HIERARCHY_MODEL *FindPart(const GRAPHIC_DYNAMIC_MODEL &model, const std::string &name)
{
    // Returns the first part of that name. Empty slots in the table are passed over.
    for (INT32 index = 0; index < model.DynamicModelTable.GetItemCount(); ++index)
    {
        const GRAPHIC_DYNAMIC_HIERARCHY_MODEL *part = model.DynamicModelTable[index].Get();
        if (part != nullptr && name == part->Name.GetNameCharacters())
            return part;
    }
    return nullptr;
}

// Appends a fault unless the model has the part, each of whose shaders holds the parameters.
void CheckDressedPart(std::vector<std::string> &faults, const GRAPHIC_DYNAMIC_MODEL &model,
                      const std::string &name, std::initializer_list<const char *> parameters)
{
    // An empty parameter list asks only that the part exists, as for the medals.
    const GRAPHIC_DYNAMIC_HIERARCHY_MODEL *part = FindPart(model, name);
    if (part == nullptr)
    {
        faults.push_back("no part " + name);
        return;
    }
    for (INT32 index = 0; index < part->RenderNodeTable.GetItemCount(); ++index)
    {
        const GRAPHIC_MESH *mesh = part->RenderNodeTable[index]->Mesh.Get();
        // A mesh without a shader is not reported here, since CheckModel does that through
        // CheckShader. The kind test must come before the cast below, because only an FX shader
        // has a texture table.
        const GRAPHIC_SHADER *shader = mesh != nullptr ? mesh->Shader.Get() : nullptr;
        if (shader == nullptr || !shader->GetMetaType()->IsKindOf(GRAPHIC_FX_SHADER::GetStaticMetaType()))
            continue;
        // Asks that the parameter exists, so that a texture can be set on it; whether its present
        // texture is a file the game finds is tested in CheckShader.
        for (const char *parameter : parameters)
        {
            if (!static_cast<const GRAPHIC_FX_SHADER *>(shader)->TextureTable.HasKey(
                    PRIMITIVE_TEXT(parameter)))
                faults.push_back(name + " has no texture parameter " + parameter);
        }
    }
}

// The skin of the part of the name, null when the model has none.
GRAPHIC_SKIN *FindSkin(const GRAPHIC_DYNAMIC_MODEL &model, const std::string &name)
{
    // Takes the mesh of the part's first render node and no other. A mesh that is not a skin gives
    // null, which CheckFigure reports under the part's name.
    const GRAPHIC_DYNAMIC_HIERARCHY_MODEL *part = FindPart(model, name);
    if (part == nullptr || part->RenderNodeTable.GetItemCount() == 0)
        return nullptr;
    GRAPHIC_MESH *mesh = part->RenderNodeTable[0]->Mesh.Get();
    return mesh != nullptr && mesh->GetMetaType()->IsKindOf(GRAPHIC_SKIN::GetStaticMetaType())
               ? static_cast<GRAPHIC_SKIN *>(mesh)
               : nullptr;
}

// Reports the faults under the entity's file name; true when there were none.
bool ReportFaults(DATA_REPORT &report, const std::string &entity_name, const std::vector<std::string> &faults)
{
    // The faults of one entity go in together, so the caller must empty the list before the next
    // entity, or they would be reported again under the wrong file.
    for (const std::string &fault : faults)
        report.AddRunError(entity_name + ".bin", fault);
    return faults.empty();
}

// Checks the bodies, their shadow and every head on them.
bool CheckPair(DATA_REPORT &report, const DATA_MODEL_LIST &models, const DATA_SKELETON &skeleton)
{
    std::vector<std::string> faults;
    // Kept until the end of the function, as the shadow and the heads are tested against it. When
    // it does not load, they are still checked on their own and the tests that need the bodies are
    // skipped.
    GRAPHIC_DYNAMIC_MODEL_REF bodies = DATA_MODEL_CHECKER::LoadModel(faults, "judoka_pair_bodies_entity");
    if (!bodies.IsNull())
    {
        // Tests bones and textures only; the bodies' skins are not tested as a figure here, since
        // they need a head to be closed.
        DATA_MODEL_CHECKER::CheckModel(faults, *bodies, skeleton);
        for (INT32 fighter = 0; fighter < 2; ++fighter)
        {
            CheckDressedPart(
                faults, *bodies,
                GAME_JUDOKA_PAIR_APPEARANCE::GetBodyPartName("player_%d_mesh_body", fighter).GetCharacters(),
                {"belt"});
            CheckDressedPart(
                faults, *bodies,
                GAME_JUDOKA_PAIR_APPEARANCE::GetBodyPartName("player_%d_stickers", fighter).GetCharacters(),
                {"badge_stub", "logo_stub", "flag_stub"});
            CheckDressedPart(faults, *bodies,
                             GAME_JUDOKA_PAIR_APPEARANCE::GetMedalName(fighter).GetCharacters(), {});
        }
        if (!bodies->CastShadows)
            faults.push_back("the bodies cast no shadow");
    }
    bool it_is_sound = ReportFaults(report, "judoka_pair_bodies_entity", faults);

    faults.clear();
    GRAPHIC_DYNAMIC_MODEL_REF shadow = DATA_MODEL_CHECKER::LoadModel(faults, "judoka_pair_shadow_entity");
    if (!shadow.IsNull())
    {
        DATA_MODEL_CHECKER::CheckModel(faults, *shadow, skeleton);
        // Tries the real assignment instead of comparing the two models: a refusal by the bodies
        // is the fault, reported under the shadow's file.
        if (!bodies.IsNull() && !bodies->SetShadowProxy(shadow.Get()))
            faults.push_back("is not a shadow proxy of the bodies");
    }
    // ReportFaults stands on the left of the && on purpose: the other way round, an earlier
    // failure would skip the call and lose these faults.
    it_is_sound = ReportFaults(report, "judoka_pair_shadow_entity", faults) && it_is_sound;

    for (const DATA_MODEL_HEAD &head : models.GetHeads())
    {
        // Each head is built once for each fighter, so both entities of a head are loaded and
        // tested.
        for (INT32 fighter = 0; fighter < 2; ++fighter)
        {
            const std::string entity_name =
                GAME_JUDOKA_PAIR_APPEARANCE::MakeHeadNames(fighter, PRIMITIVE_TEXT(head.FirstName.c_str()))
                    .EntityName.GetCharacters();
            faults.clear();
            GRAPHIC_DYNAMIC_MODEL_REF model = DATA_MODEL_CHECKER::LoadModel(faults, entity_name);
            if (!model.IsNull())
            {
                DATA_MODEL_CHECKER::CheckModel(faults, *model, skeleton);
                // The judoka's skin with the fighter's judogi: one closed figure.
                const std::string body_part =
                    GAME_JUDOKA_PAIR_APPEARANCE::GetBodyPartName("player_%d_mesh_body", fighter)
                        .GetCharacters();
                // Replaces the last seven characters, the length of "_entity", by "_mesh":
                // "abc_entity" gives "abc_mesh". The entity's name must therefore end in that
                // suffix.
                const std::string head_part = entity_name.substr(0, entity_name.size() - 7) + "_mesh";
                // The figure is built anew for each head, so a fault in the judogi's own triangles
                // comes up under each head that is joined to it.
                if (!bodies.IsNull())
                    DATA_MODEL_CHECKER::CheckFigure(faults, {{body_part, FindSkin(*bodies, body_part)},
                                                             {head_part, FindSkin(*model, head_part)}});
                // As with the shadow, the game's own binding is tried, and its refusal is the
                // fault.
                if (!bodies.IsNull() && !bodies->BindToSkeleton(*model))
                    faults.push_back("does not bind to the bodies' skeleton");
            }
            it_is_sound = ReportFaults(report, entity_name, faults) && it_is_sound;
        }
    }
    return it_is_sound;
}

// Checks the referee.
bool CheckReferee(DATA_REPORT &report, const DATA_SKELETON &skeleton)
{
    std::vector<std::string> faults;
    GRAPHIC_DYNAMIC_MODEL_REF referee = DATA_MODEL_CHECKER::LoadModel(faults, "referee_entity");
    if (!referee.IsNull())
    {
        DATA_MODEL_CHECKER::CheckModel(faults, *referee, skeleton);
        // Placing the referee writes the root; his motions write "player_1_center" and below.
        if (referee->RootNode.IsNull() ||
            referee->RootNode->GetNode(PRIMITIVE_NAME("player_1_center")) == nullptr ||
            std::string(referee->RootNode->Name.GetNameCharacters()) == "player_1_center")
            faults.push_back("the root does not hold player_1_center below it");
        // The body and the head are separate skins, so they are joined before the test, like a
        // fighter's judogi and head.
        DATA_MODEL_CHECKER::CheckFigure(faults,
                                        {{"referee_mesh_body", FindSkin(*referee, "referee_mesh_body")},
                                         {"referee_mesh_head", FindSkin(*referee, "referee_mesh_head")}});
    }
    return ReportFaults(report, "referee_entity", faults);
}
} // namespace

GRAPHIC_DYNAMIC_MODEL_REF DATA_MODEL_CHECKER::LoadModel(std::vector<std::string> &faults,
                                                        const std::string &entity_name)
{
    // Asks the pool by the entity's name, without the ".bin" that the report adds.
    const VIRTUAL_DYNAMIC_OBJECT_REF object =
        VIRTUAL_DYNAMIC_OBJECT_POOL::GetInstance()->GetDynamicObject(PRIMITIVE_TEXT(entity_name.c_str()));
    // A failed load may leave an error pending. It is dropped here, because the outcome is judged
    // from the object itself and the next load must not start with it.
    ClearPendingError();
    // The tests run from the outside in, each guarding the next, and the kind test guards the cast
    // in the return below.
    if (object.IsNull() || object->GraphicObject.IsNull() ||
        !object->GraphicObject->GetMetaType()->IsKindOf(GRAPHIC_DYNAMIC_MODEL::GetStaticMetaType()))
    {
        faults.push_back("does not load as a dynamic model");
        return GRAPHIC_DYNAMIC_MODEL_REF();
    }
    return GRAPHIC_DYNAMIC_MODEL_REF(static_cast<GRAPHIC_DYNAMIC_MODEL *>(object->GraphicObject.Get()));
}

void DATA_MODEL_CHECKER::CheckShader(std::vector<std::string> &faults, const GRAPHIC_SHADER *shader,
                                     const std::string &part)
{
    // CheckModel passes both the normal shader and the one for dynamic shadow light, so a mesh
    // that lacks both gives two faults.
    if (shader == nullptr)
    {
        faults.push_back("a mesh of " + part + " has no shader in its pool");
        return;
    }
    // Other kinds of shader carry no texture table and pass without a test.
    if (!shader->GetMetaType()->IsKindOf(GRAPHIC_FX_SHADER::GetStaticMetaType()))
        return;
    // Walking a dictionary takes a non-constant one; nothing is changed.
    GRAPHIC_FX_SHADER::TEXTURE_TABLE &table = const_cast<GRAPHIC_FX_SHADER::TEXTURE_TABLE &>(
        static_cast<const GRAPHIC_FX_SHADER &>(*shader).TextureTable);
    GRAPHIC_FX_SHADER::TEXTURE_TABLE::PRIMITIVE_DICTIONARY_ITERATOR iterator;
    for (table.InitializeIterator(iterator); iterator.HasNode(); table.AdvanceIterator(iterator))
    {
        // A parameter can be bound to no texture; its name is then empty and the fault says
        // "(none)".
        const GRAPHIC_TEXTURE *texture = iterator.GetNode()->Item.Value.Get();
        const std::string parameter = iterator.GetNode()->Item.Key.GetCharacters();
        const std::string name = texture != nullptr
                                     ? GRAPHIC_FX_SHADER::GetTextureBaseName(*texture).GetCharacters()
                                     : std::string();
        // The base name has no extension, so ".dds" is added before the file system is asked. An
        // empty name is caught first and never looked up.
        if (name.empty() ||
            !PERSISTENT_SYSTEM::GetInstance().HasInputFile(PRIMITIVE_TEXT((name + ".dds").c_str())))
            faults.push_back(std::string(shader->Name.GetCharacters()) + ": the texture of " + parameter +
                             " is missing: " + (name.empty() ? "(none)" : name));
    }
}

bool DATA_MODEL_CHECKER::AddSkinToFigure(DATA_FIGURE_MESH &figure, GRAPHIC_SKIN &skin,
                                         const std::string &name)
{
    // Must come before the buffers are dereferenced below. It is also what CheckFigure relies on
    // to reject a mesh without weights or indices.
    if (!skin.HasSkinnableVertices() || skin.IndexBuffer.IsNull())
        return false;
    GRAPHIC_VERTEX_BUFFER &buffer = *skin.VertexBuffer;
    const GRAPHIC_VERTEX_FORMAT &format = buffer.CpuReadVertexFormat;
    // The pointer given is that of parameter 0 in the first vertex, so its offset is taken off to
    // reach the start of that vertex. Were the offset 12, the pointer would stand 12 bytes too far
    // for the offsets added in the loop.
    const UINT8 *block = buffer.GetCpuReadParameterPointer(0) - format.GetByteOffset(0);
    // The number of vertices already in the figure, read before any is added. It shifts this
    // skin's indices: after a skin of 100 vertices, index 5 of the next one becomes 105.
    const INT32 first = INT32(figure.GetVertices().size());
    for (INT32 index = 0; index < buffer.VertexCount; ++index)
    {
        // Both factors are widened first, so that the product for a large buffer cannot overflow
        // 32 bits.
        const UINT8 *vertex = block + size_t(index) * size_t(format.VertexByteCount);
        REAL32 place[3];
        REAL32 weights[4];
        UINT8 bones[4];
        // Copies the bytes instead of casting the pointer, since a parameter inside a packed
        // vertex need not be aligned for a REAL32.
        std::memcpy(place, vertex + format.GetByteOffset(0), sizeof(place));
        std::memcpy(weights, vertex + format.GetByteOffset(9), sizeof(weights));
        std::memcpy(bones, vertex + format.GetByteOffset(10), sizeof(bones));
        DATA_FIGURE_VERTEX read;
        read.Position = MATH_VECTOR_3(place[0], place[1], place[2]);
        // A slot with weight zero gets the default entry, so the bone number left in an unused
        // slot is not judged. WEIGHT_COUNT must not be above 4, the length of the arrays read.
        for (INT32 slot = 0; slot < DATA_FIGURE_VERTEX::WEIGHT_COUNT; ++slot)
            read.Weights[slot] = weights[slot] != 0.0f ? DATA_FIGURE_WEIGHT{INT32(bones[slot]), weights[slot]}
                                                       : DATA_FIGURE_WEIGHT();
        figure.AddVertex(read);
    }
    // Begun once for each skin, before its first triangle. Every skin is added as CLOTH, a head
    // too.
    figure.BeginPiece(name, DATA_FIGURE_MATERIAL::CLOTH);
    GRAPHIC_INDEX_BUFFER &index_buffer = *skin.IndexBuffer;
    const INT32 count = index_buffer.GetIndexCount();
    const UINT16 *indices = index_buffer.LockIndexTable();
    bool it_is_sound = indices != nullptr;
    // Stops at the first bad triangle. The bound leaves out an incomplete last one: with 7
    // indices, the triangles at 0 and 3 are read and the single index left over is not.
    for (INT32 index = 0; it_is_sound && index + 2 < count; index += 3)
    {
        INT32 corners[3];
        for (INT32 corner = 0; corner < 3; ++corner)
        {
            // The base is added before the range test, as the sum is what addresses a vertex:
            // index 3 with base 10 means vertex 13, which must be below VertexCount.
            corners[corner] = INT32(indices[index + corner]) + index_buffer.BaseVertexIndex;
            it_is_sound = it_is_sound && corners[corner] >= 0 && corners[corner] < buffer.VertexCount;
        }
        if (it_is_sound)
            figure.AddTriangle(first + corners[0], first + corners[1], first + corners[2]);
    }
    // The loop has no early return, so a bad index still reaches this unlock.
    index_buffer.UnlockIndexTable();
    return it_is_sound;
}

void DATA_MODEL_CHECKER::CheckFigure(std::vector<std::string> &faults,
                                     const std::vector<std::pair<std::string, GRAPHIC_SKIN *>> &skins)
{
    DATA_FIGURE_MESH figure;
    INT32 node_count = 0;
    for (const auto &[name, skin] : skins)
    {
        // One unusable skin ends the check: a figure without it would be open at the seam and
        // would fill the list with faults that follow from this one.
        if (skin == nullptr || !AddSkinToFigure(figure, *skin, name))
        {
            faults.push_back(name + ": no skin of a figure, indexed, with its weights");
            return;
        }
        // The skins share one limit for their bone numbers, the largest bone table among them:
        // tables of 40 and 52 bones give 52.
        node_count = std::max(node_count, skin->SkinningMatrixTable->BoneTable.GetItemCount());
    }
    // These run once all the skins are in, because an edge at the border of one skin can find its
    // partner only in another.
    figure.CheckWeights(faults, node_count);
    figure.CheckTriangles(faults);
    figure.CheckClosed(faults);
}

void DATA_MODEL_CHECKER::CheckModel(std::vector<std::string> &faults, const GRAPHIC_DYNAMIC_MODEL &model,
                                    const DATA_SKELETON &skeleton)
{
    // A model without a root has no bones to test; its parts are still checked.
    if (!model.RootNode.IsNull())
        CheckBones(faults, *model.RootNode, skeleton);
    for (INT32 index = 0; index < model.DynamicModelTable.GetItemCount(); ++index)
    {
        const GRAPHIC_DYNAMIC_HIERARCHY_MODEL *part = model.DynamicModelTable[index].Get();
        if (part == nullptr)
            continue;
        const std::string name = part->Name.GetNameCharacters();
        for (INT32 node = 0; node < part->RenderNodeTable.GetItemCount(); ++node)
        {
            // A render node without a mesh is passed over without a fault.
            const GRAPHIC_MESH *mesh = part->RenderNodeTable[node]->Mesh.Get();
            if (mesh == nullptr)
                continue;
            CheckShader(faults, mesh->Shader.Get(), name);
            CheckShader(faults, mesh->DynamicShadowLightShader.Get(), name);
        }
    }
}

bool DATA_MODEL_CHECKER::Check(DATA_REPORT &report, const DATA_MODEL_LIST &models,
                               const DATA_SKELETON &skeleton)
{
    // Declared first, so it lasts until both checks have returned. The models they load are held
    // by their own local references, which are gone by then.
    const DATA_MODEL_POOL_SCOPE pools;
    // Both checks run, so that every fault is reported.
    const bool pair_is_sound = CheckPair(report, models, skeleton);
    const bool referee_is_sound = CheckReferee(report, skeleton);
    return pair_is_sound && referee_is_sound;
}
