/*
 * Turns figure meshes and simple shapes into skinned game models and serialises them, with their
 * shader and texture pools, into in-memory files. A builder puts its own pools in place as the
 * global instances, lays out bones for a fighter, then adds models whose vertices refer to those
 * bones by skeleton node index. The figure is described once in its own frame, and a fighter's
 * ground place and signs carry it into model space, so one mesh serves both fighters. Entities are
 * written first and the pools last, while the models and the builder are still alive. The
 * functions at the end run this sequence for the judoka pair, the roster's heads and the referee,
 * and give up at the first failed entity or pool file.
 */
#include "TOOLS/DATA/BUILDER/data_model_builder.h"

#include "COMMON/EXECUTION/game_judoka_pair_appearance.h"
#include "KERNEL/COMMON/PERSISTENT/persistent_memory_stream.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "MEDIA/COMMON/GRAPHIC/MESH/graphic_index_buffer.h"
#include "MEDIA/COMMON/GRAPHIC/MESH/graphic_mesh.h"
#include "MEDIA/COMMON/GRAPHIC/MESH/graphic_skin.h"
#include "MEDIA/COMMON/GRAPHIC/MESH/graphic_vertex_buffer.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_bone.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_fx.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_fx_shader.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_lighting_calculator_constant_evaluator.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_2d_texture.h"
#include "TOOLS/DATA/BUILDER/data_figure_builder.h"
#include "TOOLS/DATA/BUILDER/data_figure_shapes.h"
#include "TOOLS/DATA/BUILDER/data_vertex_bounds.h"
#include "TOOLS/DATA/READER/data_skeleton.h"
#include "TOOLS/DATA/data_report.h"
#include "WORLD/COMMON/VIRTUAL/virtual_dynamic_object.h"
#include "WORLD/COMMON/VIRTUAL/virtual_dynamic_object_ref.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace
{
// The two fighters stand this far in front of and behind the pair's centre, fighter 1 turned
// to face fighter 0.
constexpr REAL32 FIGHTER_DISTANCE = 0.5f;
// A picture laid on a figure: the side of its grid's cells, how far off the figure its rays
// start and how far out of it it lies.
constexpr REAL32 LAID_PICTURE_STEP = 0.03f;
// The distance is measured along Z from the shape's node, not from the surface, so a figure that
// reaches farther out than this from the node would have its outer skin behind the ray's start.
constexpr REAL32 LAID_PICTURE_REACH = 0.6f;
// The lift goes along the normal at the hit. Without it the picture would share the figure's
// surface and the two would flicker through each other.
constexpr REAL32 LAID_PICTURE_LIFT = 0.003f;

// One vertex of a skin: model-space place and normal, the material weights of the effect, the
// texture place, and up to four bones with their weights, the heaviest first.
struct MODEL_VERTEX
{
    MATH_VECTOR_3 Position;
    MATH_VECTOR_3 Normal;
    MATH_VECTOR_4 Color;
    MATH_VECTOR_2 TexturePlace;
    std::array<UINT8, 4> Bones = {0, 0, 0, 0};
    // The default puts the whole weight on the first bone, so a vertex that only names a bone in
    // Bones[0], as a box corner does, follows that bone rigidly.
    MATH_VECTOR_4 Weights = MATH_VECTOR_4(1.0f, 0.0f, 0.0f, 0.0f);
};

// The vertex's bones and weights from a figure's weights.
void SetModelWeights(MODEL_VERTEX &vertex,
                     const DATA_FIGURE_WEIGHT (&weights)[DATA_FIGURE_VERTEX::WEIGHT_COUNT])
{
    // Slots are copied in the source's order without sorting or rescaling, so the heaviest comes
    // first only if the figure's weights already have it there. The arrays here have four places,
    // so WEIGHT_COUNT must not exceed four.
    REAL32 values[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    for (INT32 slot = 0; slot < DATA_FIGURE_VERTEX::WEIGHT_COUNT; ++slot)
        if (weights[slot].Node >= 0)
        {
            // A slot with a negative node is unused and keeps bone 0 with weight 0, which adds
            // nothing. The index is narrowed to a byte, so the skeleton must have no more than 256
            // nodes.
            vertex.Bones[size_t(slot)] = UINT8(weights[slot].Node);
            values[slot] = weights[slot].Weight;
        }
    vertex.Weights = MATH_VECTOR_4(values[0], values[1], values[2], values[3]);
}

// The place and direction of the figure's frame in the fighter's model space.
MATH_VECTOR_3 GetModelPlace(const DATA_MODEL_BUILDER::FIGHTER &fighter, const MATH_VECTOR_3 &place)
{
    // Flipping both X and Z is a half turn about the vertical, not a mirror. For the turned
    // fighter at ground (0, 0, 0.5), the figure's place (0.1, 1.2, 0.2) becomes (-0.1, 1.2, 0.3).
    return fighter.Ground + MATH_VECTOR_3(place.X * fighter.Sign.X, place.Y, place.Z * fighter.Sign.Z);
}

MATH_VECTOR_3 GetModelDirection(const DATA_MODEL_BUILDER::FIGHTER &fighter, const MATH_VECTOR_3 &direction)
{
    // The ground is left out because a direction has no place. The signs are 1 or -1, so a unit
    // normal stays a unit normal.
    return MATH_VECTOR_3(direction.X * fighter.Sign.X, direction.Y, direction.Z * fighter.Sign.Z);
}

// The material weights the effect reads from a shape's vertex colour.
MATH_VECTOR_4 GetShapeColor(const char *effect_file, const DATA_MODEL_SHAPE &shape)
{
    // The name becomes a string so that the comparisons below look at the text and not at the
    // pointers.
    const std::string effect = effect_file;
    // For the cloth effect, a material other than belt or skin gives four zeros, which leaves the
    // effect with none of its special materials.
    if (effect == DATA_MODEL_BUILDER::CLOTH_EFFECT)
        return MATH_VECTOR_4(shape.Material == "belt" ? 1.0f : 0.0f, shape.Material == "skin" ? 1.0f : 0.0f,
                             0.0f, 0.0f);
    if (effect == DATA_MODEL_BUILDER::SKIN_EFFECT)
        return MATH_VECTOR_4(shape.Material == "hair" ? 1.0f : 0.0f, 0.0f, 0.0f, 0.0f);
    // For the remaining effects, each picture has its own channel, and a shape without a material
    // takes the fourth. The shadow boxes rely on this: their material is cleared before they are
    // added, which gives (0, 0, 0, 1).
    return MATH_VECTOR_4(shape.Material == "badge_stub" ? 1.0f : 0.0f,
                         shape.Material == "logo_stub" ? 1.0f : 0.0f,
                         shape.Material == "flag_stub" ? 1.0f : 0.0f, shape.Material.empty() ? 1.0f : 0.0f);
}

// Appends the triangle wound for the default face culling: seen from the side the normal points
// to, its corners run counter-clockwise on screen, so that cross(b - a, c - a) points toward the
// viewer (view space is right-handed).
void AppendTriangle(std::vector<MODEL_VERTEX> &vertices, const MODEL_VERTEX &a, const MODEL_VERTEX &b,
                    const MODEL_VERTEX &c)
{
    // The winding is worked out from the corners, so callers may pass them in either order. With a
    // at the origin, b = (1, 0, 0) and c = (0, 1, 0), the cross product is (0, 0, 1): a normal of
    // +Z keeps the order, and a normal of -Z swaps b and c.
    const MATH_VECTOR_3 first = b.Position - a.Position;
    const MATH_VECTOR_3 second = c.Position - a.Position;
    const MATH_VECTOR_3 cross(first.Y * second.Z - first.Z * second.Y,
                              first.Z * second.X - first.X * second.Z,
                              first.X * second.Y - first.Y * second.X);
    // Only the normal of a decides, so the three corners should have normals that point roughly
    // the same way. On a curved surface the test needs no more than the right side, not an exact
    // match.
    const bool it_faces_the_normal =
        cross.X * a.Normal.X + cross.Y * a.Normal.Y + cross.Z * a.Normal.Z > 0.0f;
    vertices.push_back(a);
    vertices.push_back(it_faces_the_normal ? b : c);
    vertices.push_back(it_faces_the_normal ? c : b);
}

// Appends the face of the shape across the axis at the side (-1 or 1), or the flat shape's
// only face, as two triangles in model space.
void AppendFace(std::vector<MODEL_VERTEX> &vertices, const DATA_MODEL_SHAPE &shape, const MATH_VECTOR_3 &bind,
                const MATH_VECTOR_3 &sign, INT32 axis, REAL32 side, const MATH_VECTOR_4 &color, UINT8 bone)
{
    // The two axes that span the face are Z and Y for axis 0, X and Z for axis 1, and X and Y for
    // axis 2.
    const INT32 u_axis = axis == 0 ? 2 : 0;
    const INT32 v_axis = axis == 1 ? 2 : 1;
    const REAL32 *limits[2] = {shape.Minimum, shape.Maximum};
    const REAL32 sign_array[3] = {sign.X, sign.Y, sign.Z};
    const REAL32 bind_array[3] = {bind.X, bind.Y, bind.Z};
    MODEL_VERTEX corners[2][2];
    for (INT32 u = 0; u < 2; ++u)
    {
        for (INT32 v = 0; v < 2; ++v)
        {
            REAL32 local[3] = {};
            // The side chooses the limit in the shape's own frame, before the signs are applied,
            // so for the turned fighter the face at the maximum X ends up at the lower X in model
            // space.
            local[axis] = side < 0.0f ? shape.Minimum[axis] : shape.Maximum[axis];
            local[u_axis] = limits[u][u_axis];
            local[v_axis] = limits[v][v_axis];
            REAL32 place[3];
            REAL32 normal[3] = {0.0f, 0.0f, 0.0f};
            // The normal takes the same sign as the place. For the turned fighter, side 1 on axis
            // 0 gives -1, which still points out of the box; without the sign the face would be
            // wound inside out.
            normal[axis] = side * sign_array[axis];
            // The bind place is already in model space, so only the local offset is flipped. A
            // node at X = 0.2 with a local X of 0.05 gives 0.25 for the fighter who is not turned
            // and 0.15 for the turned one.
            for (INT32 index = 0; index < 3; ++index)
                place[index] = bind_array[index] + sign_array[index] * local[index];
            MODEL_VERTEX &corner = corners[u][v];
            corner.Position = MATH_VECTOR_3(place[0], place[1], place[2]);
            corner.Normal = MATH_VECTOR_3(normal[0], normal[1], normal[2]);
            corner.Color = color;
            // The texture's second coordinate runs downwards, so the upper limit (v = 1) takes 0
            // and the lower limit takes 1.
            corner.TexturePlace = MATH_VECTOR_2(REAL32(u), REAL32(1 - v));
            // The weights are left at their default, so the whole box moves with this one bone.
            corner.Bones = {bone, 0, 0, 0};
        }
    }
    // Both triangles share the diagonal from corner (0, 0) to corner (1, 1). AppendTriangle
    // settles the winding, so the two sides of an axis need no separate corner orders.
    AppendTriangle(vertices, corners[0][0], corners[1][0], corners[1][1]);
    AppendTriangle(vertices, corners[0][0], corners[1][1], corners[0][1]);
}

// Appends the picture of the shape laid on the figure: a grid of quads over its rectangle, each
// corner where a ray square to the picture meets the figure, a little out from it, moved as the
// figure is there; facing -Z for a sticker, +Z for the medal. Nothing where the ray misses.
void AppendLaidPicture(std::vector<MODEL_VERTEX> &vertices, const DATA_MODEL_SHAPE &shape,
                       const std::vector<MATH_VECTOR_3> &bind_places, const DATA_FIGURE_MESH &figure,
                       const DATA_MODEL_BUILDER::FIGHTER &fighter, const MATH_VECTOR_4 &color)
{
    // The side is where the rays start from: behind the figure for a sticker, ahead of it for a
    // medal.
    const REAL32 side = shape.Kind == "sticker" ? -1.0f : 1.0f;
    // These bind places are in the figure's own frame, as the mesh is, unlike the fighter's
    // BindPositions. The rays are cast in that frame, and only the hit is carried into model
    // space.
    const MATH_VECTOR_3 &node = bind_places[size_t(shape.NodeIndex)];
    const REAL32 width = shape.Maximum[0] - shape.Minimum[0];
    const REAL32 height = shape.Maximum[1] - shape.Minimum[1];
    // The cell size is rounded so that whole cells fill the rectangle: a width of 0.2 gives 0.2 /
    // 0.03 = 6.67, so 7 columns. The minimum of two keeps a middle line of vertices in a narrow
    // picture, which lets it bend round the body.
    const INT32 columns = std::max(2, INT32(std::lround(width / LAID_PICTURE_STEP)));
    const INT32 rows = std::max(1, INT32(std::lround(height / LAID_PICTURE_STEP)));
    // The grid is completed before any triangle is appended, so leaving early on a missed ray adds
    // nothing to the caller's list.
    std::vector<MODEL_VERTEX> grid;
    for (INT32 row = 0; row <= rows; ++row)
        for (INT32 column = 0; column <= columns; ++column)
        {
            const REAL32 u = REAL32(column) / REAL32(columns);
            const REAL32 v = REAL32(row) / REAL32(rows);
            // Seen from behind, the picture's left is the figure's left; seen from ahead, his right.
            const REAL32 x =
                node.X + (side < 0.0f ? shape.Maximum[0] - width * u : shape.Minimum[0] + width * u);
            // Row 0 is the top edge, so v grows downwards together with the texture's second
            // coordinate and needs no flip here.
            const REAL32 y = node.Y + shape.Maximum[1] - height * v;
            DATA_FIGURE_HIT hit;
            // The ray runs back towards the body through all the figure's pieces. A single miss
            // drops the whole picture, not just the cell. AddSkinnedModel reports an error only
            // when none of its shapes has left a vertex, so one missing picture among several goes
            // unreported.
            if (!CastFigureRay(figure, 0, INT32(figure.GetPieces().size()),
                               MATH_VECTOR_3(x, y, node.Z + side * LAID_PICTURE_REACH),
                               MATH_VECTOR_3(0.0f, 0.0f, -side), hit))
                return;
            MODEL_VERTEX vertex;
            vertex.Position = GetModelPlace(fighter, hit.Place + hit.Normal * LAID_PICTURE_LIFT);
            vertex.Normal = GetModelDirection(fighter, hit.Normal);
            vertex.Color = color;
            vertex.TexturePlace = MATH_VECTOR_2(u, v);
            // The hit's weights go through a temporary figure vertex, because SetModelWeights
            // reads the fixed slots of one.
            DATA_FIGURE_VERTEX weighted;
            SetFigureWeights(weighted, hit.Weights);
            SetModelWeights(vertex, weighted.Weights);
            grid.push_back(vertex);
        }
    // Each row has one more vertex than it has columns. With 7 columns, row 1 and column 2 are at
    // 1 * 8 + 2 = 10.
    const auto at = [&](INT32 row, INT32 column) { return grid[size_t(row * (columns + 1) + column)]; };
    for (INT32 row = 0; row < rows; ++row)
        for (INT32 column = 0; column < columns; ++column)
        {
            AppendTriangle(vertices, at(row, column), at(row + 1, column), at(row + 1, column + 1));
            AppendTriangle(vertices, at(row, column), at(row + 1, column + 1), at(row, column + 1));
        }
}

// The vertices of the shapes over the fighter: six faces per box, and the stickers and medal
// laid on the figure (none without it).
std::vector<MODEL_VERTEX> MakeVertices(const std::vector<DATA_MODEL_SHAPE> &shapes,
                                       const DATA_MODEL_BUILDER::FIGHTER &fighter, const char *effect_file,
                                       const DATA_FIGURE_MESH *figure,
                                       const std::vector<MATH_VECTOR_3> &bind_places)
{
    // The list holds plain triangles, three vertices each with none shared, so a box adds 6 * 2 *
    // 3 = 36 vertices.
    std::vector<MODEL_VERTEX> vertices;
    for (const DATA_MODEL_SHAPE &shape : shapes)
    {
        // Boxes are placed straight in model space from the fighter's own bind positions, while
        // laid pictures are given the figure-frame ones.
        const MATH_VECTOR_3 &bind = fighter.BindPositions[size_t(shape.NodeIndex)];
        const MATH_VECTOR_4 color = GetShapeColor(effect_file, shape);
        const UINT8 bone = UINT8(shape.NodeIndex);
        if (shape.Kind == "sticker" || shape.Kind == "medal")
        {
            // Without a figure a sticker or medal is passed over here. If that leaves the list
            // empty, the caller reports it.
            if (figure != nullptr)
                AppendLaidPicture(vertices, shape, bind_places, *figure, fighter, color);
        }
        else
        {
            for (INT32 axis = 0; axis < 3; ++axis)
                for (const REAL32 side : {-1.0f, 1.0f})
                    AppendFace(vertices, shape, bind, fighter.Sign, axis, side, color, bone);
        }
    }
    return vertices;
}

// A vertex buffer of the vertices in the skin's layout: place and normal read by the processor
// and rewritten every frame, weights and bone indices for the processor, colour and texture
// place for the graphics processor.
COUNTED_REF_TO_<GRAPHIC_VERTEX_BUFFER> MakeVertexBuffer(const std::vector<MODEL_VERTEX> &vertices)
{
    COUNTED_REF_TO_<GRAPHIC_VERTEX_BUFFER> buffer(new GRAPHIC_VERTEX_BUFFER());
    const INT32 read = GRAPHIC_VERTEX_BUFFER::CPU_READ_FLAG;
    const INT32 written = GRAPHIC_VERTEX_BUFFER::GPU_READ_FLAG | GRAPHIC_VERTEX_BUFFER::CPU_WRITE_FLAG;
    buffer->EnableParameter(0, GRAPHIC_VERTEX_PARAMETER_TYPE(8), read | written);
    buffer->EnableParameter(1, GRAPHIC_VERTEX_PARAMETER_TYPE(8), read | written);
    buffer->EnableParameter(2, GRAPHIC_VERTEX_PARAMETER_TYPE(0), GRAPHIC_VERTEX_BUFFER::GPU_READ_FLAG);
    buffer->EnableParameter(4, GRAPHIC_VERTEX_PARAMETER_TYPE(7), GRAPHIC_VERTEX_BUFFER::GPU_READ_FLAG);
    buffer->EnableParameter(9, GRAPHIC_VERTEX_PARAMETER_TYPE(9), read);
    buffer->EnableParameter(10, GRAPHIC_VERTEX_PARAMETER_TYPE(1), read);
    buffer->SetVertexCount(INT32(vertices.size()));
    for (size_t index = 0; index < vertices.size(); ++index)
    {
        const MODEL_VERTEX &vertex = vertices[index];
        const INT32 number = INT32(index);
        buffer->SetParameterVector3(vertex.Position, number, 0);
        buffer->SetParameterVector3(vertex.Normal, number, 1);
        // The material weights run from 0 to 1 and are stretched to the 0 to 255 range the colour
        // is stored from, so a weight of 1 becomes 255.
        buffer->SetParameterConverted(vertex.Color * 255.0f, number, 2);
        buffer->SetParameterVector2(vertex.TexturePlace, number, 4);
        buffer->SetParameterVector4(vertex.Weights, number, 9);
        // The four bone bytes are positions in the skin's bone table. They match because that
        // table is filled in the skeleton's node order.
        buffer->SetParameterBytes(vertex.Bones.data(), number, 10);
    }
    return buffer;
}

// The sphere around the box.
GEOMETRIC_SPHERE GetBoundingSphere(const GEOMETRIC_BOX &box)
{
    // The radius is half the box's diagonal, so the corners lie on the sphere. A box of 2 by 4 by
    // 4 has halves 1, 2 and 2 and a radius of sqrt(1 + 4 + 4) = 3.
    const MATH_VECTOR_3 half = (box.Maximum - box.Minimum) * 0.5f;
    return GEOMETRIC_SPHERE(box.Minimum + half,
                            std::sqrt(half.X * half.X + half.Y * half.Y + half.Z * half.Z));
}

// Gives the model the sphere around the boxes of all its meshes.
void SetModelBoundingSphere(GRAPHIC_DYNAMIC_MODEL &model)
{
    // The first mesh's box is taken as it is. Joining it with the default box instead would let a
    // box that belongs to no mesh widen the result.
    bool it_has_box = false;
    GEOMETRIC_BOX box;
    for (INT32 part = 0; part < model.DynamicModelTable.GetItemCount(); ++part)
    {
        const GRAPHIC_DYNAMIC_HIERARCHY_MODEL &hierarchy_model = *model.DynamicModelTable[part].Get();
        for (INT32 node = 0; node < hierarchy_model.RenderNodeTable.GetItemCount(); ++node)
        {
            const GEOMETRIC_BOX &mesh_box = hierarchy_model.RenderNodeTable[node]->Mesh->RootBoundingBox;
            box = it_has_box ? GEOMETRIC_BOX(MATH_VECTOR_3(std::min(box.Minimum.X, mesh_box.Minimum.X),
                                                           std::min(box.Minimum.Y, mesh_box.Minimum.Y),
                                                           std::min(box.Minimum.Z, mesh_box.Minimum.Z)),
                                             MATH_VECTOR_3(std::max(box.Maximum.X, mesh_box.Maximum.X),
                                                           std::max(box.Maximum.Y, mesh_box.Maximum.Y),
                                                           std::max(box.Maximum.Z, mesh_box.Maximum.Z)))
                             : mesh_box;
            it_has_box = true;
        }
    }
    // A model without a mesh keeps the sphere it had, since there is no box to derive one from.
    if (it_has_box)
        model.SetBoundingSphere(GetBoundingSphere(box));
}

// A node of the name below the parent (none for a root).
SPATIAL_DYNAMIC_HIERARCHY_NODE_REF MakeNode(const std::string &name, SPATIAL_DYNAMIC_HIERARCHY_NODE *parent)
{
    SPATIAL_DYNAMIC_HIERARCHY_NODE_REF node(new SPATIAL_DYNAMIC_HIERARCHY_NODE);
    node->SetName(PRIMITIVE_NAME(name.c_str()));
    if (parent != nullptr)
        node->SetParentNode(parent);
    return node;
}

// The shapes of the kind.
std::vector<DATA_MODEL_SHAPE> GetShapes(const std::vector<DATA_MODEL_SHAPE> &shapes, const char *kind)
{
    // The shapes found are copies in their original order, so a caller can change them without
    // touching the source list. No match gives an empty list.
    std::vector<DATA_MODEL_SHAPE> found;
    std::copy_if(shapes.begin(), shapes.end(), std::back_inserter(found),
                 [&](const DATA_MODEL_SHAPE &shape) { return shape.Kind == kind; });
    return found;
}

// The material weights the effect reads from the colour of a figure's vertex of the material:
// the cloth's belt, skin, shirt and tie, or the skin's hair, eye, iris and lips.
MATH_VECTOR_4 GetFigureColor(const char *effect_file, DATA_FIGURE_MATERIAL material)
{
    // Each row names the materials of the colour's X, Y, Z and W. BELT under the cloth effect
    // gives (1, 0, 0, 0), and EYE under the skin effect gives (0, 1, 0, 0). A material that is not
    // in the row gives four zeros.
    typedef DATA_FIGURE_MATERIAL M;
    const M channels[2][4] = {{M::BELT, M::SKIN, M::SHIRT, M::TIE}, {M::HAIR, M::EYE, M::IRIS, M::LIPS}};
    // Any effect other than the skin effect reads the cloth row.
    const M *table = channels[std::string(effect_file) == DATA_MODEL_BUILDER::SKIN_EFFECT ? 1 : 0];
    return MATH_VECTOR_4(table[0] == material ? 1.0f : 0.0f, table[1] == material ? 1.0f : 0.0f,
                         table[2] == material ? 1.0f : 0.0f, table[3] == material ? 1.0f : 0.0f);
}
} // namespace

// From here until the destructor runs, the global pools are this builder's own, so its files list
// what was made for its group alone. Builders that overlap must end in the reverse order of their
// making, or the wrong pools are put back.
DATA_MODEL_BUILDER::DATA_MODEL_BUILDER(DATA_REPORT &report, const std::string &group_name,
                                       const DATA_SKELETON &skeleton)
    : Report(report), GroupName(group_name), Skeleton(skeleton)
{
    // The former pool is kept only if there is one. Otherwise the member stays null, and the
    // destructor leaves the program without an instance again.
    if (GRAPHIC_SHADER_POOL::HasInstance())
        FormerShaderPool = GRAPHIC_SHADER_POOL::GetInstance();
    if (GRAPHIC_TEXTURE_POOL::HasInstance())
        FormerTexturePool = GRAPHIC_TEXTURE_POOL::GetInstance();
    COUNTED_REF_TO_<GRAPHIC_SHADER_POOL> shader_pool(new GRAPHIC_SHADER_POOL());
    shader_pool->GroupName = group_name.c_str();
    GRAPHIC_SHADER_POOL::SetInstance(shader_pool.Get());
    COUNTED_REF_TO_<GRAPHIC_TEXTURE_POOL> texture_pool(new GRAPHIC_TEXTURE_POOL());
    texture_pool->GroupName = group_name.c_str();
    GRAPHIC_TEXTURE_POOL::SetInstance(texture_pool.Get());
}

DATA_MODEL_BUILDER::~DATA_MODEL_BUILDER()
{
    // The effects and textures are let go while the pools they were made under are still the
    // instances. Putting the former pools back first would have them released under pools that
    // never held them.
    Effects.clear();
    Textures.clear();
    GRAPHIC_SHADER_POOL::SetInstance(FormerShaderPool.Get());
    GRAPHIC_TEXTURE_POOL::SetInstance(FormerTexturePool.Get());
}

DATA_MODEL_BUILDER::FIGHTER DATA_MODEL_BUILDER::AddSkeleton(SPATIAL_DYNAMIC_HIERARCHY_NODE *parent,
                                                            const std::string &prefix,
                                                            const MATH_VECTOR_3 &ground, bool it_is_turned)
{
    // The bones are made in the skeleton's node order, and so are the bind positions. That shared
    // index is what shapes, vertex weights and the skin's bone table all use, so no node may be
    // skipped or moved.
    FIGHTER fighter;
    fighter.Sign = it_is_turned ? MATH_VECTOR_3(-1.0f, 1.0f, -1.0f) : MATH_VECTOR_3(1.0f, 1.0f, 1.0f);
    fighter.Ground = ground;
    const std::vector<DATA_SKELETON_NODE> &nodes = Skeleton.GetNodes();
    for (const DATA_SKELETON_NODE &node : nodes)
    {
        const MATH_VECTOR_3 offset(node.Offset[0], node.Offset[1], node.Offset[2]);
        // The parent's bind place is read from the list being filled, so the skeleton must list a
        // parent before its children.
        const MATH_VECTOR_3 from =
            node.ParentIndex < 0 ? ground : fighter.BindPositions[size_t(node.ParentIndex)];
        // Bind places add up along the chain in model space. For a turned fighter at ground (0, 0,
        // 0.5), a root offset of (0, 0.9, 0) gives (0, 0.9, 0.5), and a child offset of (0.1, 0.2,
        // 0.05) below it gives (-0.1, 1.1, 0.45).
        const MATH_VECTOR_3 bind =
            from + MATH_VECTOR_3(offset.X * fighter.Sign.X, offset.Y, offset.Z * fighter.Sign.Z);
        COUNTED_REF_TO_<GRAPHIC_BONE> bone(new GRAPHIC_BONE);
        bone->SetName(PRIMITIVE_NAME((prefix + node.Name).c_str()));
        // The bone gets the offset without the signs, because the turn comes from the node above
        // the skeleton. A caller that asks for a turned skeleton must therefore pass a parent that
        // is turned itself, as AddFighter does.
        bone->Translation.SetValue(offset);
        // The bone's world matrix at the bind pose turns by the sign and moves to the bind
        // place; its inverse keeps the turn and moves back.
        MATH_MATRIX_4X4 mesh_to_bone = MATH_MATRIX_4X4::Identity;
        mesh_to_bone.Element[0][0] = fighter.Sign.X;
        mesh_to_bone.Element[2][2] = fighter.Sign.Z;
        // The translation sits in the last row, so points multiply from the left. For a bind place
        // of (-0.1, 1.1, 0.45) with signs of -1, this element is -0.1, and the bind X maps to -0.1
        // * -1 - 0.1 = 0, the bone's own origin.
        mesh_to_bone.Element[3][0] = -bind.X * fighter.Sign.X;
        mesh_to_bone.Element[3][1] = -bind.Y;
        mesh_to_bone.Element[3][2] = -bind.Z * fighter.Sign.Z;
        bone->MeshToBoneMatrix = mesh_to_bone;
        SPATIAL_DYNAMIC_HIERARCHY_NODE *bone_parent =
            node.ParentIndex < 0 ? parent : fighter.Bones[size_t(node.ParentIndex)];
        if (bone_parent != nullptr)
            bone->SetParentNode(bone_parent);
        // The first node made is taken as the root bone, so the skeleton's root must be the first
        // in its list.
        if (fighter.Bones.empty())
            fighter.RootBone = bone;
        fighter.Bones.push_back(bone.Get());
        fighter.BindPositions.push_back(bind);
    }
    return fighter;
}

DATA_MODEL_BUILDER::FIGHTER DATA_MODEL_BUILDER::AddFighter(SPATIAL_DYNAMIC_HIERARCHY_NODE &root,
                                                           const std::string &prefix,
                                                           const MATH_VECTOR_3 &ground, bool it_is_turned)
{
    // The ground node carries the fighter's place and turn, which leaves the bones below with the
    // same local offsets for both fighters.
    SPATIAL_DYNAMIC_HIERARCHY_NODE_REF ground_node = MakeNode(prefix + "ground", &root);
    ground_node->Translation.SetValue(ground);
    // This is a half turn about Y: it negates X and Z, exactly as the signs do in AddSkeleton. The
    // two must agree, or the skin would be torn away from its bones at the bind pose.
    if (it_is_turned)
        ground_node->Rotation.SetValue(MATH_ROTATION(0.0f, 1.0f, 0.0f, 0.0f));
    return AddSkeleton(ground_node.Get(), prefix, ground, it_is_turned);
}

GRAPHIC_FX_REF DATA_MODEL_BUILDER::GetEffect(const char *effect_file)
{
    // Looking the file up creates a null entry the first time, and the reference lets the
    // assignment below fill that entry. Later calls for the same file return the same effect, so
    // the builder's shaders share it.
    GRAPHIC_FX_REF &effect = Effects[effect_file];
    if (!effect.IsNull())
        return effect;
    effect = new GRAPHIC_FX();
    effect->SetEffectFilePath(PRIMITIVE_TEXT(effect_file));
    // Only the two lit effects get evaluators for the light's colour and direction; the unlit one
    // is left without them.
    if (std::string(effect_file) == CLOTH_EFFECT || std::string(effect_file) == SKIN_EFFECT)
    {
        effect->ShaderConstantTable.GetOrAddValue(PRIMITIVE_TEXT("LightDiffuse")) =
            new GRAPHIC_SHADER_LIGHTING_CALCULATOR_CONSTANT_EVALUATOR(0);
        effect->ShaderConstantTable.GetOrAddValue(PRIMITIVE_TEXT("LightDirection")) =
            new GRAPHIC_SHADER_LIGHTING_CALCULATOR_CONSTANT_EVALUATOR(2);
    }
    return effect;
}

GRAPHIC_TEXTURE_REF DATA_MODEL_BUILDER::GetTexture(const std::string &name)
{
    // A texture is created on the first request for its name and shared after that, however many
    // shaders use it.
    GRAPHIC_TEXTURE_REF &texture = Textures[name];
    if (texture.IsNull())
        texture = GRAPHIC_2D_TEXTURE::CreateFromDdsFile(PRIMITIVE_TEXT(name.c_str())).Get();
    return texture;
}

bool DATA_MODEL_BUILDER::AddSkinnedModel(GRAPHIC_DYNAMIC_MODEL &model, SPATIAL_DYNAMIC_HIERARCHY_NODE &parent,
                                         const std::string &name, const FIGHTER &fighter,
                                         const std::vector<DATA_MODEL_SHAPE> &shapes, const char *effect_file,
                                         const TEXTURE_LIST &textures, const DATA_FIGURE_MESH *figure)
{
    // The figure's bind places are worked out from the skeleton alone, so they are the same for
    // either fighter, while the boxes use the places held by the fighter.
    const std::vector<MODEL_VERTEX> vertices =
        MakeVertices(shapes, fighter, effect_file, figure, DATA_FIGURE_BUILDER::GetBindPlaces(Skeleton));
    // An empty list means that there were no shapes or that every picture missed. Nothing has been
    // attached to the model yet, so it is left unchanged.
    if (vertices.empty())
    {
        Report.AddError(name + ": no picture lies on the figure where its shapes are");
        return false;
    }
    COUNTED_REF_TO_<GRAPHIC_DYNAMIC_HIERARCHY_MODEL> hierarchy_model(new GRAPHIC_DYNAMIC_HIERARCHY_MODEL);
    hierarchy_model->SetName(PRIMITIVE_NAME(name.c_str()));
    hierarchy_model->SetParentNode(&parent);

    COUNTED_REF_TO_<GRAPHIC_SKIN> skin(new GRAPHIC_SKIN());
    skin->VertexBuffer = MakeVertexBuffer(vertices).Get();
    skin->PrimitiveFormat = GRAPHIC_PRIMITIVE_FORMAT(4);
    // No index buffer is set, so the count is that of all the triangle corners, three for each
    // triangle.
    skin->RenderVertexCount = INT32(vertices.size());
    // The box is that of the bind pose in model space. WriteEntity later joins these root boxes
    // into the model's sphere.
    skin->BoundingBox = skin->RootBoundingBox = GetVerticesBoundingBox(vertices);
    skin->BoundingSphere = skin->RootBoundingSphere = GetBoundingSphere(skin->BoundingBox);
    // All the fighter's bones go in, used or not, and in node order. A shorter table would shift
    // the positions and make the vertices' bone bytes point at other bones.
    for (GRAPHIC_BONE *bone : fighter.Bones)
        skin->SkinningMatrixTable->BoneTable.AppendItem(GRAPHIC_BONE_LINK(bone));
    skin->SkinningMatrixTable->FitMatrixTable();

    // The two shaders differ in name only: one is for ordinary drawing, the other for the pass
    // with a dynamic shadow light. Both share the cached effect and textures.
    skin->Shader = MakeShader(name + "_shader", effect_file, textures).Get();
    skin->DynamicShadowLightShader = MakeShader(name + "_dynamic_lighting", effect_file, textures).Get();
    hierarchy_model->AddMesh(*skin);
    model.DynamicModelTable.AppendItem(GRAPHIC_DYNAMIC_HIERARCHY_MODEL_LINK(hierarchy_model.Get()));
    return true;
}

bool DATA_MODEL_BUILDER::AddFigureModel(GRAPHIC_DYNAMIC_MODEL &model, SPATIAL_DYNAMIC_HIERARCHY_NODE &parent,
                                        const std::string &name, const FIGHTER &fighter,
                                        const DATA_FIGURE_MESH &figure, bool it_takes_dress,
                                        const char *effect_file, const TEXTURE_LIST &textures)
{
    // The vertices the pieces use, once each in the order first met, and the triangles over them.
    const std::vector<DATA_FIGURE_VERTEX> &figure_vertices = figure.GetVertices();
    // For each figure vertex this holds the number of its latest copy among the model's vertices,
    // or -1 while it has none.
    std::vector<INT32> numbers(figure_vertices.size(), -1);
    std::vector<MODEL_VERTEX> vertices;
    std::vector<INT32> corners;
    for (const DATA_FIGURE_PIECE &piece : figure.GetPieces())
    {
        // One figure holds both the dress and the rest, and the flag picks a side. Two calls with
        // opposite flags thus split the figure into a cloth model and a skin model with no piece
        // in both.
        if (IsFigureDressMaterial(piece.Material) != it_takes_dress)
            continue;
        const MATH_VECTOR_4 color = GetFigureColor(effect_file, piece.Material);
        for (INT32 index = piece.FirstTriangle; index < piece.FirstTriangle + piece.TriangleCount; ++index)
            for (const INT32 corner : figure.GetTriangles()[size_t(index)].Corners)
            {
                // A vertex where two materials meet is one of each.
                INT32 &number = numbers[size_t(corner)];
                // A copy is reused only if its colour matches, since a vertex has room for one set
                // of material weights. The values are exactly 0 or 1, so comparing them directly
                // is sound. Only the latest copy is remembered: a vertex met as belt, then skin,
                // then belt again is written three times.
                if (number < 0 || vertices[size_t(number)].Color.X != color.X ||
                    vertices[size_t(number)].Color.Y != color.Y ||
                    vertices[size_t(number)].Color.Z != color.Z ||
                    vertices[size_t(number)].Color.W != color.W)
                {
                    const DATA_FIGURE_VERTEX &source = figure_vertices[size_t(corner)];
                    MODEL_VERTEX vertex;
                    vertex.Position = GetModelPlace(fighter, source.Position);
                    vertex.Normal = GetModelDirection(fighter, source.Normal);
                    vertex.Color = color;
                    vertex.TexturePlace = source.TexturePlace;
                    SetModelWeights(vertex, source.Weights);
                    // The reference points into the table of numbers and not into the vertices, so
                    // the growth of that list below does not disturb it.
                    number = INT32(vertices.size());
                    vertices.push_back(vertex);
                }
                // The corners keep the figure's own winding. A half turn does not mirror, so the
                // triangles face the right way for both fighters without going through
                // AppendTriangle.
                corners.push_back(number);
            }
    }
    // Indices are stored in 16 bits. 65535 vertices still pass, with 65534 as the highest index,
    // and 65536 are refused, because a larger number would wrap round and join the wrong vertices.
    if (corners.empty() || vertices.size() > 0xFFFFu)
    {
        Report.AddError(name + ": " +
                        (corners.empty()
                             ? std::string("the figure has no piece of its materials")
                             : std::to_string(vertices.size()) + " vertices, more than one skin holds"));
        return false;
    }
    COUNTED_REF_TO_<GRAPHIC_VERTEX_BUFFER> buffer = MakeVertexBuffer(vertices);
    COUNTED_REF_TO_<GRAPHIC_INDEX_BUFFER> index_buffer(new GRAPHIC_INDEX_BUFFER());
    index_buffer->PrimitiveFormat = GRAPHIC_INDEX_BUFFER::TRIANGLE_LIST_FORMAT;
    index_buffer->SetIndexCount(INT32(corners.size()));
    for (size_t index = 0; index < corners.size(); ++index)
        index_buffer->SetIndex(UINT16(corners[index]), INT32(index));

    COUNTED_REF_TO_<GRAPHIC_DYNAMIC_HIERARCHY_MODEL> hierarchy_model(new GRAPHIC_DYNAMIC_HIERARCHY_MODEL);
    hierarchy_model->SetName(PRIMITIVE_NAME(name.c_str()));
    hierarchy_model->SetParentNode(&parent);
    COUNTED_REF_TO_<GRAPHIC_SKIN> skin(new GRAPHIC_SKIN());
    skin->VertexBuffer = buffer.Get();
    skin->IndexBuffer = index_buffer.Get();
    skin->PrimitiveFormat = GRAPHIC_PRIMITIVE_FORMAT(4);
    // Here the count is that of the distinct vertices, because the triangles come from the index
    // buffer, which has its own count.
    skin->RenderVertexCount = INT32(vertices.size());
    skin->BoundingBox = skin->RootBoundingBox = GetVerticesBoundingBox(vertices);
    skin->BoundingSphere = skin->RootBoundingSphere = GetBoundingSphere(skin->BoundingBox);
    for (GRAPHIC_BONE *bone : fighter.Bones)
        skin->SkinningMatrixTable->BoneTable.AppendItem(GRAPHIC_BONE_LINK(bone));
    skin->SkinningMatrixTable->FitMatrixTable();
    skin->Shader = MakeShader(name + "_shader", effect_file, textures).Get();
    skin->DynamicShadowLightShader = MakeShader(name + "_dynamic_lighting", effect_file, textures).Get();
    hierarchy_model->AddMesh(*skin);
    model.DynamicModelTable.AppendItem(GRAPHIC_DYNAMIC_HIERARCHY_MODEL_LINK(hierarchy_model.Get()));
    return true;
}

COUNTED_REF_TO_<GRAPHIC_FX_SHADER>
DATA_MODEL_BUILDER::MakeShader(const std::string &name, const char *effect_file, const TEXTURE_LIST &textures)
{
    COUNTED_REF_TO_<GRAPHIC_FX_SHADER> shader(new GRAPHIC_FX_SHADER());
    shader->Name = name.c_str();
    shader->Effect = GetEffect(effect_file);
    // Each pair binds a parameter of the effect to a texture's name, so the first string must be
    // spelled as the effect spells it.
    for (const auto &[parameter, texture_name] : textures)
        shader->TextureTable.GetOrAddValue(PRIMITIVE_TEXT(parameter.c_str())) = GetTexture(texture_name);
    return shader;
}

GRAPHIC_MESH_REF DATA_MODEL_BUILDER::MakeStaticMesh(const std::vector<STATIC_VERTEX> &vertices)
{
    COUNTED_REF_TO_<GRAPHIC_VERTEX_BUFFER> buffer(new GRAPHIC_VERTEX_BUFFER());
    // Static vertices are never skinned, so the buffer has no weights or bones and only the
    // graphics processor reads it.
    const INT32 read = GRAPHIC_VERTEX_BUFFER::GPU_READ_FLAG;
    buffer->EnableParameter(0, GRAPHIC_VERTEX_PARAMETER_TYPE(8), read);
    buffer->EnableParameter(1, GRAPHIC_VERTEX_PARAMETER_TYPE(8), read);
    buffer->EnableParameter(2, GRAPHIC_VERTEX_PARAMETER_TYPE(0), read);
    buffer->EnableParameter(4, GRAPHIC_VERTEX_PARAMETER_TYPE(7), read);
    buffer->SetVertexCount(INT32(vertices.size()));
    for (size_t index = 0; index < vertices.size(); ++index)
    {
        const STATIC_VERTEX &vertex = vertices[index];
        const INT32 number = INT32(index);
        buffer->SetParameterVector3(vertex.Position, number, 0);
        buffer->SetParameterVector3(vertex.Normal, number, 1);
        // The colour of a static vertex is already in the 0 to 255 range, unlike a skin's material
        // weights, so it is not scaled, and the fourth value is always full.
        buffer->SetParameterConverted(MATH_VECTOR_4(vertex.Color.X, vertex.Color.Y, vertex.Color.Z, 255.0f),
                                      number, 2);
        buffer->SetParameterVector2(vertex.TexturePlace, number, 4);
    }
    GRAPHIC_MESH_REF mesh(new GRAPHIC_MESH());
    mesh->VertexBuffer = buffer.Get();
    mesh->PrimitiveFormat = GRAPHIC_PRIMITIVE_FORMAT(4);
    mesh->RenderVertexCount = INT32(vertices.size());
    mesh->BoundingBox = mesh->RootBoundingBox = GetVerticesBoundingBox(vertices);
    mesh->BoundingSphere = mesh->RootBoundingSphere = GetBoundingSphere(mesh->BoundingBox);
    return mesh;
}

void DATA_MODEL_BUILDER::AddStaticModel(GRAPHIC_DYNAMIC_MODEL &model, SPATIAL_DYNAMIC_HIERARCHY_NODE &parent,
                                        const std::string &name, const std::vector<STATIC_VERTEX> &vertices,
                                        const char *effect_file, const TEXTURE_LIST &textures)
{
    COUNTED_REF_TO_<GRAPHIC_DYNAMIC_HIERARCHY_MODEL> hierarchy_model(new GRAPHIC_DYNAMIC_HIERARCHY_MODEL);
    hierarchy_model->SetName(PRIMITIVE_NAME(name.c_str()));
    // Without a skeleton the mesh simply follows the parent node as one rigid piece.
    hierarchy_model->SetParentNode(&parent);
    const GRAPHIC_MESH_REF mesh = MakeStaticMesh(vertices);
    mesh->Shader = MakeShader(name + "_shader", effect_file, textures).Get();
    hierarchy_model->AddMesh(*mesh);
    model.DynamicModelTable.AppendItem(GRAPHIC_DYNAMIC_HIERARCHY_MODEL_LINK(hierarchy_model.Get()));
}

// The template's body is here, so only code in this source file can use it with a new kind of
// work.
template <typename WORK>
bool DATA_MODEL_BUILDER::WriteStream(const std::string &file_name, bool it_is_tagged,
                                     DATA_GENERATED_FILE_TABLE &generated, const WORK &work)
{
    // An error left over from earlier would make every check below fail and would be blamed on
    // this file, so it is reported as such and nothing is run.
    if (IsErrorPending())
    {
        Report.AddError(file_name + " cannot be written: an error is already pending");
        return false;
    }
    PERSISTENT_MEMORY_STREAM stream;
    // From here an error raised while writing stays pending, and each later step runs only if
    // there is none. Every way out after this point has to pass LeaveErrorTrap.
    EnterErrorTrap();
    stream.OpenMetaOutput(it_is_tagged);
    if (!IsErrorPending())
        work(stream);
    if (!IsErrorPending())
        stream.Close();
    // The outcome and the message are taken before the trap is left, because they belong to the
    // error pending inside it.
    const bool it_succeeds = !IsErrorPending();
    if (!it_succeeds)
        Report.AddError(file_name + " cannot be written: " + GetPendingError()->GetMessage());
    LeaveErrorTrap();
    if (!it_succeeds)
        return false;
    const PRIMITIVE_ROPE_OF_<UINT8> &rope = stream.GetByteRope();
    // The file gets its entry only now, so a failed write leaves no empty or half-written file in
    // the table.
    PRIMITIVE_UINT8_ARRAY &bytes = generated[file_name];
    bytes.SetItemCount(rope.GetItemCount());
    // The stream keeps its bytes in a rope, and they are copied one by one into the single array
    // the table holds.
    for (INT32 index = 0; index < rope.GetItemCount(); ++index)
        bytes[index] = rope[index];
    return true;
}

bool DATA_MODEL_BUILDER::WriteEntity(const std::string &entity_name, GRAPHIC_DYNAMIC_MODEL &model,
                                     DATA_GENERATED_FILE_TABLE &generated)
{
    // The sphere is set just before writing, so all of a model's meshes must have been added by
    // then.
    SetModelBoundingSphere(model);
    // A render node keys its shader by an identifier of the running program: the files carry
    // none, so that they do not depend on what ran before.
    for (INT32 part = 0; part < model.DynamicModelTable.GetItemCount(); ++part)
    {
        GRAPHIC_DYNAMIC_HIERARCHY_MODEL &hierarchy_model = *model.DynamicModelTable[part].Get();
        for (INT32 node = 0; node < hierarchy_model.RenderNodeTable.GetItemCount(); ++node)
            hierarchy_model.RenderNodeTable[node]->ShaderIdentifier = 0;
    }
    VIRTUAL_DYNAMIC_OBJECT_REF dynamic_object(new VIRTUAL_DYNAMIC_OBJECT);
    dynamic_object->GraphicObject = &model;
    // The entity is written untagged, while single objects and pools are written tagged. What is
    // serialised is the reference to the object, with the type of that reference, hence the
    // address of the local variable.
    const bool it_succeeds =
        WriteStream(entity_name + ".bin", false, generated,
                    [&](META_STREAM &stream)
                    { VIRTUAL_DYNAMIC_OBJECT_REF::GetStaticMetaType()->Serialize(&dynamic_object, stream); });
    return it_succeeds;
}

bool DATA_MODEL_BUILDER::WriteObject(const std::string &file_name, META_TYPE &type, void *value,
                                     DATA_GENERATED_FILE_TABLE &generated)
{
    // The value is passed without a type, so it must point to an object of exactly the type given
    // beside it.
    return WriteStream(file_name, true, generated,
                       [&](META_STREAM &stream) { type.Serialize(value, stream); });
}

bool DATA_MODEL_BUILDER::WritePools(DATA_GENERATED_FILE_TABLE &generated)
{
    // The shader pool goes first, and the texture pool is not tried if that fails. Both are read
    // from the global instances, so this must run while the builder that owns them is alive and
    // after its last model is built.
    return WriteStream(GroupName + ".shp", true, generated,
                       [](META_STREAM &stream)
                       { GRAPHIC_SHADER_POOL::GetInstance()->WriteEntries(stream); }) &&
           WriteStream(GroupName + ".txp", true, generated,
                       [](META_STREAM &stream)
                       { GRAPHIC_TEXTURE_POOL::GetInstance()->WriteEntries(stream); });
}

namespace
{
// The head the body's dress is built with when no roster head is given: the dress is the same
// whatever the head.
DATA_MODEL_HEAD GetPlainHead(const std::vector<DATA_MODEL_HEAD> &heads)
{
    if (!heads.empty())
        return heads.front();
    // Only the fields that shape the head are filled in. The names and textures can stay at their
    // defaults, because the caller takes just the dress from the figure built with this head.
    DATA_MODEL_HEAD head;
    head.HairStyle = "short";
    head.Ears = "small";
    head.Beard = "none";
    head.Face = "oval";
    return head;
}
} // namespace

bool WriteJudokaModels(DATA_REPORT &report, const DATA_SKELETON &skeleton,
                       const std::vector<DATA_MODEL_SHAPE> &shapes, const DATA_FIGURE_SHAPE &figure,
                       INT32 head_node, const std::vector<DATA_MODEL_HEAD> &heads,
                       DATA_GENERATED_FILE_TABLE &generated)
{
    // The builder is declared before the models, so it is destroyed after them, and its pools are
    // still in place when the models let their shaders go.
    DATA_MODEL_BUILDER builder(report, "judoka", skeleton);
    // Fighter 0 stands at Z = -0.5 and looks along +Z; fighter 1 stands at +0.5 and is turned to
    // look back along -Z.
    const MATH_VECTOR_3 grounds[2] = {MATH_VECTOR_3(0.0f, 0.0f, -FIGHTER_DISTANCE),
                                      MATH_VECTOR_3(0.0f, 0.0f, FIGHTER_DISTANCE)};
    // One dressed figure serves both fighters. AddFigureModel and the ray casts move it to each
    // one's place.
    const DATA_FIGURE_MESH dressed =
        DATA_FIGURE_BUILDER::Build(skeleton, figure, head_node, GetPlainHead(heads));
    const std::vector<DATA_MODEL_SHAPE> stickers = GetShapes(shapes, "sticker");
    const std::vector<DATA_MODEL_SHAPE> medals = GetShapes(shapes, "medal");
    // This list is not constant, because the shadows' materials are cleared further down. It is a
    // copy, so the shapes passed in stay as they were.
    std::vector<DATA_MODEL_SHAPE> shadows = GetShapes(shapes, "shadow");
    const char *const judogi_table[2] = {"judogi_white", "judogi_blue"};

    // Fighter f moves the "player_<f+1>_" nodes and wears the body and stickers numbered 2 - f
    // and the medal numbered f + 1.
    GRAPHIC_DYNAMIC_MODEL_REF bodies(new GRAPHIC_DYNAMIC_MODEL);
    bodies->SetRootNode(MakeNode("ground", nullptr).Get());
    bodies->CastShadows = true;
    DATA_MODEL_BUILDER::FIGHTER fighters[2];
    for (INT32 fighter = 0; fighter < 2; ++fighter)
        fighters[fighter] = builder.AddFighter(
            *bodies->RootNode, "player_" + std::to_string(fighter + 1) + "_", grounds[fighter], fighter == 1);
    // For fighter 0 this makes "player_2_mesh_body" in white on the "player_1_" bones, and for
    // fighter 1 "player_1_mesh_body" in blue on the "player_2_" bones. The bodies go in first
    // because the shadow's models pair with the first entries of the table.
    for (INT32 fighter = 0; fighter < 2; ++fighter)
        if (!builder.AddFigureModel(*bodies, *bodies->RootNode,
                                    "player_" + std::to_string(2 - fighter) + "_mesh_body", fighters[fighter],
                                    dressed, true, DATA_MODEL_BUILDER::CLOTH_EFFECT,
                                    {{"DiffuseTexture", judogi_table[fighter]},
                                     {"belt", "belt"},
                                     {"SkinTexture", "skin_medium"}}))
            return false;
    // All three pictures are bound to a single mesh, and the vertex colour set by GetShapeColor
    // tells which one a vertex shows.
    for (INT32 fighter = 0; fighter < 2; ++fighter)
        if (!builder.AddSkinnedModel(
                *bodies, *bodies->RootNode, "player_" + std::to_string(2 - fighter) + "_stickers",
                fighters[fighter], stickers, DATA_MODEL_BUILDER::UNLIT_EFFECT,
                {{"badge_stub", "badge_stub"}, {"logo_stub", "logo_stub"}, {"flag_stub", "flag_stub"}},
                &dressed))
            return false;
    // Unlike the bodies and stickers, the medal takes the number of the bones it hangs on: fighter
    // 0 gets "player_1_medal".
    for (INT32 fighter = 0; fighter < 2; ++fighter)
        if (!builder.AddSkinnedModel(*bodies, *bodies->RootNode,
                                     "player_" + std::to_string(fighter + 1) + "_medal", fighters[fighter],
                                     medals, DATA_MODEL_BUILDER::UNLIT_EFFECT,
                                     {{"DiffuseTexture", "medal_gold"}}, &dressed))
            return false;
    if (!builder.WriteEntity("judoka_pair_bodies_entity", *bodies, generated))
        return false;

    // The shadow's models pair with the bodies' first ones, on the same bones.
    for (DATA_MODEL_SHAPE &shadow : shadows)
        shadow.Material.clear();
    GRAPHIC_DYNAMIC_MODEL_REF shadow(new GRAPHIC_DYNAMIC_MODEL);
    shadow->SetRootNode(MakeNode("ground", nullptr).Get());
    // The shadow gets bones of its own below its own root, with the same names and places as the
    // bodies' ones. From here the fighters refer to these new bones, so nothing more may be added
    // to the bodies with them.
    for (INT32 fighter = 0; fighter < 2; ++fighter)
        fighters[fighter] = builder.AddFighter(
            *shadow->RootNode, "player_" + std::to_string(fighter + 1) + "_", grounds[fighter], fighter == 1);
    for (INT32 fighter = 0; fighter < 2; ++fighter)
        builder.AddSkinnedModel(*shadow, *shadow->RootNode,
                                "player_" + std::to_string(fighter + 1) + "_shadow", fighters[fighter],
                                shadows, DATA_MODEL_BUILDER::UNLIT_EFFECT,
                                {{"DiffuseTexture", "judogi_white"}});
    // The pools are shared by both entities, so they are written once, after the second.
    return builder.WriteEntity("judoka_pair_shadow_entity", *shadow, generated) &&
           builder.WritePools(generated);
}

bool WriteHeadModels(DATA_REPORT &report, const DATA_SKELETON &skeleton, const DATA_FIGURE_SHAPE &figure,
                     INT32 head_node, const std::vector<DATA_MODEL_HEAD> &heads,
                     DATA_GENERATED_FILE_TABLE &generated)
{
    // One builder serves all the heads, so a skin or hair texture used by several of them is
    // created once and the group has a single pair of pool files.
    DATA_MODEL_BUILDER builder(report, "head", skeleton);
    // A mesh hands its shaders back to the pool when it goes: the models live until the pools
    // are written.
    std::vector<GRAPHIC_DYNAMIC_MODEL_REF> models;
    for (const DATA_MODEL_HEAD &head : heads)
    {
        // The whole figure is built anew for each head, though only its pieces that are not dress
        // are used below, so that the head sits on the same neck and bones as the body.
        const DATA_FIGURE_MESH judoka = DATA_FIGURE_BUILDER::Build(skeleton, figure, head_node, head);
        for (INT32 fighter = 0; fighter < 2; ++fighter)
        {
            // Variant 2 - f goes on fighter f, whose nodes are "player_<f+1>_".
            const std::string entity_name =
                GAME_JUDOKA_PAIR_APPEARANCE::MakeHeadNames(fighter, PRIMITIVE_TEXT(head.FirstName.c_str()))
                    .EntityName.GetCharacters();
            // Only the length of the ending is cut off, without a look at the text, so the
            // entity's name must end in "_entity": "abc_entity" gives "abc".
            const std::string model_name =
                entity_name.substr(0, entity_name.size() - std::string("_entity").size());
            GRAPHIC_DYNAMIC_MODEL_REF model(new GRAPHIC_DYNAMIC_MODEL);
            models.push_back(model);
            model->SetRootNode(MakeNode(model_name, nullptr).Get());
            // The ground, turn and bone names repeat those of the bodies in WriteJudokaModels.
            // They must stay in step, or a head would come loose from its body.
            const DATA_MODEL_BUILDER::FIGHTER bones = builder.AddFighter(
                *model->RootNode, "player_" + std::to_string(fighter + 1) + "_",
                MATH_VECTOR_3(0.0f, 0.0f, fighter == 0 ? -FIGHTER_DISTANCE : FIGHTER_DISTANCE), fighter == 1);
            // The first model or entity that fails ends the run, and the pools are then not
            // written. Files already generated for earlier heads remain in the table.
            if (!builder.AddFigureModel(
                    *model, *model->RootNode, model_name + "_mesh", bones, judoka, false,
                    DATA_MODEL_BUILDER::SKIN_EFFECT,
                    {{"DiffuseTexture", head.SkinTexture}, {"HairTexture", head.HairTexture}}) ||
                !builder.WriteEntity(entity_name, *model, generated))
                return false;
        }
    }
    return builder.WritePools(generated);
}

bool WriteRefereeModel(DATA_REPORT &report, const DATA_SKELETON &skeleton, const DATA_FIGURE_SHAPE &figure,
                       INT32 head_node, const DATA_MODEL_HEAD &head, DATA_GENERATED_FILE_TABLE &generated)
{
    DATA_MODEL_BUILDER builder(report, "referee", skeleton);
    const DATA_FIGURE_MESH referee_figure = DATA_FIGURE_BUILDER::Build(skeleton, figure, head_node, head);
    // The root is where the referee is placed on the ground; the motions move the skeleton below
    // it, so the two never write the same node.
    GRAPHIC_DYNAMIC_MODEL_REF model(new GRAPHIC_DYNAMIC_MODEL);
    model->SetRootNode(MakeNode("ground", nullptr).Get());
    // With no turn and the ground at the origin, the figure's frame and the model's space are the
    // same. The bones take the prefix of the first fighter's nodes, so they have the same names as
    // his.
    const DATA_MODEL_BUILDER::FIGHTER referee =
        builder.AddSkeleton(model->RootNode.Get(), "player_1_", MATH_VECTOR_3(0.0f, 0.0f, 0.0f), false);
    // Both models hang on the same bones: first the dress, then the rest of the figure. The head's
    // skin texture goes to both, so that skin drawn by the cloth effect matches the face. The
    // chain stops at the first step that fails, so the files are written only if both models are
    // complete.
    return builder.AddFigureModel(*model, *model->RootNode, "referee_mesh_body", referee, referee_figure,
                                  true, DATA_MODEL_BUILDER::CLOTH_EFFECT,
                                  {{"DiffuseTexture", "referee"}, {"SkinTexture", head.SkinTexture}}) &&
           builder.AddFigureModel(
               *model, *model->RootNode, "referee_mesh_head", referee, referee_figure, false,
               DATA_MODEL_BUILDER::SKIN_EFFECT,
               {{"DiffuseTexture", head.SkinTexture}, {"HairTexture", head.HairTexture}}) &&
           builder.WriteEntity("referee_entity", *model, generated) && builder.WritePools(generated);
}
