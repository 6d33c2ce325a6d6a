#include "TOOLS/DATA/BUILDER/data_figure_builder.h"

#include "KERNEL/COMMON/MATH/math_scalar.h"
#include "TOOLS/DATA/BUILDER/data_figure_shapes.h"
#include "TOOLS/DATA/BUILDER/data_head_builder.h"
#include "TOOLS/DATA/READER/data_skeleton.h"

#include <algorithm>
#include <cmath>

namespace
{
// The torso's vertices round each ring, the first at the front; the arms leave windows of three
// by three quads on its sides, somewhat behind the middle, left then right.
constexpr INT32 TORSO_SIDES = 24;
constexpr INT32 ARM_WINDOW_COLUMNS[2][2] = {{5, 8}, {16, 19}};
constexpr INT32 ARM_WINDOW_ROWS = 3;
// The columns of the V's edges, and the last column before the arm's window they share out.
constexpr INT32 V_COLUMN = 1;
constexpr INT32 V_LAST_SPREAD_COLUMN = 5;
// How square the torso's and the feet's sections are (2 an ellipse).
constexpr REAL32 TORSO_SQUARENESS = 2.6f;
constexpr REAL32 FOOT_SQUARENESS = 2.3f;
// The hem's fold: the lip beyond the hem's ring, the inner wall behind it and the seam deeper
// in, where the part goes on; their distances along the part and how much narrower they are.
constexpr REAL32 HEM_LIP_ALONG = 0.012f;
constexpr REAL32 HEM_LIP_INSET = 0.003f;
constexpr REAL32 HEM_INNER_ALONG = -0.004f;
constexpr REAL32 HEM_INNER_INSET = 0.01f;
constexpr REAL32 HEM_SEAM_ALONG = -0.035f;
// The blends of a limb's weights about its joints: the root joint's from and to distances down
// the limb (arm, leg), then the middle and end joints' half widths.
constexpr REAL32 ROOT_BLENDS[2][2] = {{-0.06f, 0.1f}, {0.06f, 0.34f}};
constexpr REAL32 JOINT_HALF_WIDTHS[2][2] = {{0.045f, 0.03f}, {0.05f, 0.03f}};
// The shoulder's bend: its rings, and how far above the arm's first section it ends.
constexpr INT32 SHOULDER_RING_COUNT = 3;
constexpr REAL32 SHOULDER_GAP = 0.03f;
// How much the shoulder's node moves the edge of the torso's window the arm leaves, and the
// torso's vertices round it.
constexpr REAL32 SHOULDER_WINDOW_SHARE = 0.35f;
constexpr REAL32 SHOULDER_SIDE_SHARE = 0.15f;
// The torso's blend half widths at each joint up the spine, the last the head's.
constexpr REAL32 TORSO_HALF_WIDTH = 0.05f;
constexpr REAL32 HEAD_HALF_WIDTH = 0.025f;
// How much a thigh moves the torso's side below its hip joint, over how far down.
constexpr REAL32 HIP_SHARE = 0.35f;
constexpr REAL32 HIP_SPREAD = 0.12f;
// The share of a section's half sizes its flesh takes: the bare body's, the trunk's inside the
// jacket, and the arm's or leg's inside a loose sleeve or trouser leg.
constexpr REAL32 FLESH_SHARE = 0.9f;
constexpr REAL32 JACKET_FLESH_SHARE = 0.8f;
constexpr REAL32 SLEEVE_FLESH_SHARE = 0.75f;
// The hand and foot of the sizes of these lengths, scaled to the figure's.
constexpr REAL32 HAND_LENGTH = 0.19f;
constexpr REAL32 FOOT_LENGTH = 0.26f;
// The judogi's cloth: how far the skirt and the belt stand off the torso, the lapels' thickness
// and how far the lapel of the left side lies over the right one.
constexpr REAL32 SKIRT_OFFSET = 0.012f;
constexpr REAL32 SKIRT_FLARE = 0.25f;
constexpr REAL32 SKIRT_THICKNESS = 0.01f;
constexpr REAL32 BELT_INNER = 0.024f;
constexpr REAL32 BELT_OUTER = 0.033f;
constexpr REAL32 LAPEL_THICKNESS = 0.007f;
constexpr REAL32 LAPEL_LIFT = 0.002f;
constexpr REAL32 LAPEL_OVER = 0.009f;

REAL32 SmoothStep(REAL32 value)
{
    const REAL32 x = std::clamp(value, 0.0f, 1.0f);
    return x * x * (3.0f - 2.0f * x);
}

DATA_FIGURE_WEIGHTS OnlyNode(INT32 node)
{
    return {DATA_FIGURE_WEIGHT{node, 1.0f}};
}

// The nodes along a run of the skeleton and where each takes over from the one before, the
// places between blending them.
struct CHAIN
{
    std::vector<INT32> Nodes;
    // Where node i + 1 takes over, and the half width of the blend there.
    std::vector<REAL32> Joints;
    std::vector<REAL32> HalfWidths;

    void Add(INT32 node, REAL32 joint, REAL32 half_width)
    {
        if (!Nodes.empty() && Nodes.back() == node)
            return;
        if (!Nodes.empty())
        {
            Joints.push_back(joint);
            HalfWidths.push_back(half_width);
        }
        Nodes.push_back(node);
    }

    DATA_FIGURE_WEIGHTS GetWeights(REAL32 at) const
    {
        for (size_t joint = 0; joint < Joints.size(); ++joint)
        {
            const REAL32 start = Joints[joint] - HalfWidths[joint];
            if (at < start)
                return OnlyNode(Nodes[joint]);
            if (at < Joints[joint] + HalfWidths[joint])
            {
                const REAL32 share = SmoothStep((at - start) / (2.0f * HalfWidths[joint]));
                return {DATA_FIGURE_WEIGHT{Nodes[joint], 1.0f - share},
                        DATA_FIGURE_WEIGHT{Nodes[joint + 1], share}};
            }
        }
        return OnlyNode(Nodes.back());
    }
};

// A ring of a part with what the quads after it are made of.
struct PART_RING
{
    std::vector<INT32> Loop;
    DATA_FIGURE_MATERIAL Material = DATA_FIGURE_MATERIAL::CLOTH;
};

// One arm or leg: its joints' places down from its first, and the weights along it.
struct LIMB
{
    INT32 Side = 0;
    bool ItIsLeg = false;
    std::vector<MATH_VECTOR_3> Joints;
    CHAIN Chain;

    // The place on the limb's line at the distance down it, past its ends on its end bones'
    // lines.
    MATH_VECTOR_3 GetPlace(REAL32 along) const
    {
        REAL32 left = along;
        for (size_t joint = 0; joint + 1 < Joints.size(); ++joint)
        {
            const MATH_VECTOR_3 bone = Joints[joint + 1] - Joints[joint];
            const REAL32 length = bone.GetLength();
            if (left < length || joint + 2 == Joints.size() || (joint == 0 && left < 0.0f))
                return Joints[joint] + GetFigureDirection(bone) * left;
            left -= length;
        }
        return Joints.front();
    }
    // The direction down the limb at the distance.
    MATH_VECTOR_3 GetAxis(REAL32 along) const
    {
        REAL32 left = along;
        for (size_t joint = 0; joint + 1 < Joints.size(); ++joint)
        {
            const MATH_VECTOR_3 bone = Joints[joint + 1] - Joints[joint];
            if (left < bone.GetLength() || joint + 2 == Joints.size())
                return GetFigureDirection(bone);
            left -= bone.GetLength();
        }
        return MATH_VECTOR_3(0.0f, -1.0f, 0.0f);
    }
};

class FIGURE_MAKER
{
public:
    FIGURE_MAKER(const DATA_SKELETON &skeleton, const DATA_FIGURE_SHAPE &shape, INT32 head_node,
                 const DATA_MODEL_HEAD &head)
        : Skeleton(skeleton), Shape(shape), HeadNode(head_node), Head(head),
          Places(DATA_FIGURE_BUILDER::GetBindPlaces(skeleton))
    {
    }

    DATA_FIGURE_MESH Make()
    {
        if (Shape.TorsoRings.size() < 2 || Shape.TorsoNodes.empty())
            return Mesh;
        MakeTorso();
        for (INT32 side = 0; side < 2; ++side)
            if (!ArmLoops[side].empty())
                MakeArm(side);
        for (INT32 side = 0; side < 2; ++side)
            if (!Shape.LegNodes[side].empty() && !Shape.LegRings.empty())
                MakeLeg(side);
        if (Shape.LegNodes[0].empty() || Shape.LegRings.empty())
        {
            Mesh.BeginPiece("seat", DATA_FIGURE_MATERIAL::CLOTH);
            const DATA_FIGURE_RING &bottom = Shape.TorsoRings.front();
            Mesh.CloseLoop(TorsoLoops.front(), Mesh.AddVertex(MakeFigureVertex(
                                                   MATH_VECTOR_3(0.0f, bottom.At - 0.02f, bottom.Forward),
                                                   TorsoChain.GetWeights(bottom.At))));
        }
        const DATA_FIGURE_RING &top = Shape.TorsoRings.back();
        const INT32 first_head_vertex = INT32(Mesh.GetVertices().size());
        DATA_HEAD_BUILDER::Build(Mesh, TorsoLoops.back(), TorsoAngles.back(),
                                 HeadNode >= 0 ? Places[size_t(HeadNode)] : MATH_VECTOR_3(0.0f, top.At, 0.0f),
                                 HeadNode >= 0 ? HeadNode : Shape.TorsoNodes.back(), Head);
        Mesh.SetRegion(first_head_vertex, DATA_FIGURE_REGION::HEAD);
        if (Shape.Dress == "suit")
            MakeSuit();
        else
            MakeJudogi();
        Mesh.ComputeNormals();
        return Mesh;
    }

private:
    REAL32 GetSize(const char *name) const { return Shape.GetSize(name); }

    // Adds the balls of a section's flesh to the figure's volume, shrunk by the share: one at its
    // middle, and along its wider axis more out to its sides, moved by the node.
    void AddSectionSpheres(const DATA_FIGURE_FRAME &frame, REAL32 half_width, REAL32 half_depth,
                           const DATA_FIGURE_WEIGHTS &weights, REAL32 share)
    {
        DATA_FIGURE_VERTEX weighted;
        SetFigureWeights(weighted, weights);
        const INT32 node = weighted.Weights[0].Node;
        const REAL32 radius = std::min(half_width, half_depth) * share;
        const REAL32 reach = std::fabs(half_width - half_depth) * share;
        const MATH_VECTOR_3 along = half_width > half_depth ? frame.Across : frame.Front;
        Mesh.AddSphere({node, frame.Center, radius});
        if (reach > radius * 0.3f)
            for (const REAL32 side : {-1.0f, 1.0f})
                Mesh.AddSphere({node, frame.Center + along * (reach * side), radius});
    }

    // The torso's cross-section at the height, its parts between the given rings', below the
    // first one's.
    DATA_FIGURE_RING GetTorsoSection(REAL32 height) const
    {
        const std::vector<DATA_FIGURE_RING> &rings = Shape.TorsoRings;
        if (height <= rings.front().At)
            return rings.front();
        for (size_t index = 0; index + 1 < rings.size(); ++index)
            if (height <= rings[index + 1].At)
            {
                const REAL32 share = (height - rings[index].At) / (rings[index + 1].At - rings[index].At);
                DATA_FIGURE_RING section = rings[index];
                section.At = height;
                section.HalfWidth += (rings[index + 1].HalfWidth - rings[index].HalfWidth) * share;
                section.HalfDepth += (rings[index + 1].HalfDepth - rings[index].HalfDepth) * share;
                section.Forward += (rings[index + 1].Forward - rings[index].Forward) * share;
                return section;
            }
        return rings.back();
    }

    // The V's half width at the height: from nearly nothing at its bottom to its width at the
    // collar, the torso's last dressed ring.
    REAL32 GetVHalfWidth(REAL32 height) const
    {
        const REAL32 bottom = GetSize("v_bottom");
        const REAL32 share =
            std::clamp((height - bottom) / std::max(CollarHeight - bottom, 0.01f), 0.0f, 1.0f);
        return 0.008f + (GetSize("v_width") - 0.008f) * std::pow(share, 0.9f);
    }

    // The weights of a place of the torso at the height: the spine's, and below the hips part of
    // the thigh of its side.
    DATA_FIGURE_WEIGHTS GetTorsoWeights(const MATH_VECTOR_3 &place, REAL32 half_width) const
    {
        DATA_FIGURE_WEIGHTS weights = TorsoChain.GetWeights(place.Y);
        for (INT32 side = 0; side < 2; ++side)
        {
            if (Shape.LegNodes[side].empty())
                continue;
            const INT32 hip = Shape.LegNodes[side].front();
            const REAL32 across = side == 0 ? place.X : -place.X;
            const REAL32 share = HIP_SHARE * std::clamp(across / std::max(half_width, 0.01f), 0.0f, 1.0f) *
                                 std::clamp((Places[size_t(hip)].Y - place.Y) / HIP_SPREAD, 0.0f, 1.0f);
            if (share > 0.0f)
                weights = MixFigureWeights(weights, 1.0f - share, OnlyNode(hip), share);
        }
        return weights;
    }

    void MakeTorso()
    {
        const std::vector<DATA_FIGURE_RING> &rings = Shape.TorsoRings;
        for (const INT32 node : Shape.TorsoNodes)
            TorsoChain.Add(node, Places[size_t(node)].Y, TORSO_HALF_WIDTH);
        // The head's node takes over at the top of the neck when it stands above the torso's.
        if (HeadNode >= 0 && Places[size_t(HeadNode)].Y > Places[size_t(Shape.TorsoNodes.back())].Y)
            TorsoChain.Add(HeadNode, Places[size_t(HeadNode)].Y, HEAD_HALF_WIDTH);
        INT32 collar = 0;
        while (size_t(collar + 1) < rings.size() && !rings[size_t(collar + 1)].ItIsBare)
            ++collar;
        CollarHeight = rings[size_t(collar)].At;
        const bool it_has_v = !rings[size_t(collar)].ItIsBare;
        // The arms' windows: three rows from the first ring at the armpit, all dressed.
        std::vector<DATA_FIGURE_WINDOW> windows;
        INT32 window_row = -1;
        if (!Shape.ArmNodes[0].empty() && !Shape.ArmRings.empty())
        {
            for (size_t index = 0; index < rings.size() && window_row < 0; ++index)
                if (rings[index].At >= GetSize("armpit"))
                    window_row = INT32(index);
            if (window_row >= 0 && window_row + ARM_WINDOW_ROWS <= collar)
                for (INT32 side = 0; side < 2; ++side)
                    windows.push_back(DATA_FIGURE_WINDOW{window_row, window_row + ARM_WINDOW_ROWS,
                                                         ARM_WINDOW_COLUMNS[side][0],
                                                         ARM_WINDOW_COLUMNS[side][1]});
        }
        const REAL32 step = 2.0f * MATH_PI / REAL32(TORSO_SIDES);
        for (size_t index = 0; index < rings.size(); ++index)
        {
            const DATA_FIGURE_RING &ring = rings[index];
            const REAL32 squareness = ring.ItIsBare ? 2.0f : TORSO_SQUARENESS;
            std::vector<REAL32> angles = GetEvenAngles(TORSO_SIDES);
            if (it_has_v && INT32(index) <= collar && ring.At >= GetSize("v_bottom"))
            {
                // The V's edges on columns 1 and -1, the columns up to the arm's shared out evenly.
                const REAL32 share =
                    std::pow(std::min(GetVHalfWidth(ring.At) / ring.HalfWidth, 1.0f), squareness / 2.0f);
                const REAL32 edge = std::asin(std::min(share, 0.7f));
                const REAL32 last = REAL32(V_LAST_SPREAD_COLUMN) * step;
                for (INT32 column = V_COLUMN; column < V_LAST_SPREAD_COLUMN; ++column)
                {
                    const REAL32 angle = edge + (last - edge) * REAL32(column - V_COLUMN) /
                                                    REAL32(V_LAST_SPREAD_COLUMN - V_COLUMN);
                    angles[size_t(column)] = angle;
                    angles[size_t(TORSO_SIDES - column)] = 2.0f * MATH_PI - angle;
                }
            }
            DATA_FIGURE_FRAME frame;
            frame.Center = MATH_VECTOR_3(0.0f, ring.At, ring.Forward);
            frame.Across = MATH_VECTOR_3(1.0f, 0.0f, 0.0f);
            frame.Front = MATH_VECTOR_3(0.0f, 0.0f, 1.0f);
            frame.Axis = MATH_VECTOR_3(0.0f, 1.0f, 0.0f);
            std::vector<INT32> loop;
            for (const REAL32 angle : angles)
            {
                const MATH_VECTOR_3 place = frame.GetPlace(angle, ring.HalfWidth, ring.HalfDepth, squareness);
                loop.push_back(
                    Mesh.AddVertex(MakeFigureVertex(place, GetTorsoWeights(place, ring.HalfWidth))));
            }
            TorsoLoops.push_back(loop);
            TorsoAngles.push_back(angles);
        }
        // The regions of the torso's surface, and its volume.
        for (size_t index = 0; index < rings.size(); ++index)
        {
            const DATA_FIGURE_RING &ring = rings[index];
            for (const INT32 vertex : TorsoLoops[index])
            {
                DATA_FIGURE_VERTEX &place = Mesh.GetVertices()[size_t(vertex)];
                place.Region = ring.ItIsBare ? DATA_FIGURE_REGION::NONE
                               : ring.At < GetSize("belt_height") + GetSize("belt_width") * 0.5f
                                   ? DATA_FIGURE_REGION::HIPS
                               : place.Position.Z >= ring.Forward ? DATA_FIGURE_REGION::CHEST
                                                                  : DATA_FIGURE_REGION::BACK;
            }
            DATA_FIGURE_FRAME frame;
            frame.Center = MATH_VECTOR_3(0.0f, ring.At, ring.Forward);
            frame.Across = MATH_VECTOR_3(1.0f, 0.0f, 0.0f);
            frame.Front = MATH_VECTOR_3(0.0f, 0.0f, 1.0f);
            frame.Axis = MATH_VECTOR_3(0.0f, 1.0f, 0.0f);
            AddSectionSpheres(frame, ring.HalfWidth, ring.HalfDepth, TorsoChain.GetWeights(ring.At),
                              ring.ItIsBare ? FLESH_SHARE : JACKET_FLESH_SHARE);
        }
        // The quads: the dress, the V between the lapels (skin, or a suit's shirt), the neck.
        const DATA_FIGURE_MATERIAL v_material =
            Shape.Dress == "suit" ? DATA_FIGURE_MATERIAL::SHIRT : DATA_FIGURE_MATERIAL::SKIN;
        const auto get_material = [&](INT32 row, INT32 column)
        {
            const DATA_FIGURE_RING &ring = rings[size_t(row)];
            if (ring.ItIsBare)
                return DATA_FIGURE_MATERIAL::SKIN;
            if (it_has_v && ring.At >= GetSize("v_bottom") && (column == TORSO_SIDES - 1 || column == 0))
                return v_material;
            return DATA_FIGURE_MATERIAL::CLOTH;
        };
        Mesh.BeginPiece("torso", DATA_FIGURE_MATERIAL::CLOTH);
        const std::vector<std::vector<INT32>> loops =
            BridgeRings(Mesh, TorsoLoops, windows,
                        [&](INT32 row, INT32 column)
                        { return get_material(row, column) == DATA_FIGURE_MATERIAL::CLOTH; });
        for (size_t side = 0; side < loops.size(); ++side)
        {
            ArmLoops[side] = loops[side];
            ArmWindows[side] = windows[side];
        }
        if (v_material != DATA_FIGURE_MATERIAL::SKIN)
        {
            Mesh.BeginPiece("chest", v_material);
            BridgeRings(Mesh, TorsoLoops, windows,
                        [&](INT32 row, INT32 column) { return get_material(row, column) == v_material; });
        }
        Mesh.BeginPiece("neck", DATA_FIGURE_MATERIAL::SKIN);
        BridgeRings(Mesh, TorsoLoops, windows,
                    [&](INT32 row, INT32 column)
                    { return get_material(row, column) == DATA_FIGURE_MATERIAL::SKIN; });
        BodyPieceEnd = INT32(Mesh.GetPieces().size());
    }

    // Joins the rings of a part, the quads after each taking its material, a piece for each run
    // of one material; the windows' loops come back.
    std::vector<std::vector<INT32>> JoinPart(const std::string &name, const std::vector<PART_RING> &rings,
                                             const std::vector<DATA_FIGURE_WINDOW> &windows = {})
    {
        std::vector<std::vector<INT32>> loops;
        std::vector<std::vector<INT32>> all;
        for (const PART_RING &ring : rings)
            all.push_back(ring.Loop);
        size_t first = 0;
        while (first + 1 < rings.size())
        {
            size_t end = first + 1;
            while (end + 1 < rings.size() && rings[end].Material == rings[first].Material)
                ++end;
            const DATA_FIGURE_MATERIAL material = rings[first].Material;
            Mesh.BeginPiece(name + "_" + GetFigureMaterialName(material), material);
            const std::vector<std::vector<INT32>> found =
                BridgeRings(Mesh, all, windows,
                            [&](INT32 row, INT32) { return size_t(row) >= first && size_t(row) < end; });
            if (loops.empty())
                loops = found;
            first = end;
        }
        BodyPieceEnd = INT32(Mesh.GetPieces().size());
        return loops;
    }

    // Adds the rings of a limb's sections with the hems' folds; returns the frame of the last.
    DATA_FIGURE_FRAME AddLimbRings(std::vector<PART_RING> &rings, const LIMB &limb,
                                   const std::vector<DATA_FIGURE_RING> &sections, DATA_FIGURE_FRAME frame,
                                   const std::vector<REAL32> &loop_angles)
    {
        const auto material_of = [](const DATA_FIGURE_RING &section)
        { return section.ItIsBare ? DATA_FIGURE_MATERIAL::SKIN : DATA_FIGURE_MATERIAL::CLOTH; };
        const auto add = [&](REAL32 along, REAL32 half_width, REAL32 half_depth, REAL32 forward, REAL32 share,
                             DATA_FIGURE_MATERIAL material)
        {
            const MATH_VECTOR_3 axis = limb.GetAxis(along);
            frame = frame.GetCarried(limb.GetPlace(along), axis);
            frame.Center = frame.Center + frame.Front * forward;
            rings.push_back({AddRing(Mesh, frame, half_width, half_depth, BlendAngles(loop_angles, share),
                                     limb.Chain.GetWeights(along)),
                             material});
        };
        const auto add_volume = [&](const DATA_FIGURE_RING &section)
        {
            AddSectionSpheres(frame, section.HalfWidth, section.HalfDepth, limb.Chain.GetWeights(section.At),
                              section.ItIsBare ? FLESH_SHARE : SLEEVE_FLESH_SHARE);
        };
        for (size_t index = 0; index < sections.size(); ++index)
        {
            const DATA_FIGURE_RING &section = sections[index];
            const REAL32 share = index == 0 ? 0.6f : 1.0f;
            add(section.At, section.HalfWidth, section.HalfDepth, section.Forward, share,
                material_of(section));
            add_volume(section);
            if (!section.ItIsHem || index + 1 == sections.size())
                continue;
            // The hem: a rounded lip, the inner wall back inside, and the seam where the part
            // goes on, of the next section's make.
            const DATA_FIGURE_RING &next = sections[index + 1];
            add(section.At + HEM_LIP_ALONG, section.HalfWidth - HEM_LIP_INSET,
                section.HalfDepth - HEM_LIP_INSET, section.Forward, 1.0f, material_of(section));
            add(section.At + HEM_INNER_ALONG, section.HalfWidth - HEM_INNER_INSET,
                section.HalfDepth - HEM_INNER_INSET, section.Forward, 1.0f, material_of(section));
            add(section.At + HEM_SEAM_ALONG, (section.HalfWidth - HEM_INNER_INSET + next.HalfWidth) * 0.5f,
                (section.HalfDepth - HEM_INNER_INSET + next.HalfDepth) * 0.5f,
                (section.Forward + next.Forward) * 0.5f, 1.0f, material_of(next));
        }
        return frame;
    }

    // The limb of the side, its chain of weights from the node before its first.
    LIMB MakeLimb(INT32 side, bool it_is_leg) const
    {
        LIMB limb;
        limb.Side = side;
        limb.ItIsLeg = it_is_leg;
        const std::vector<INT32> &nodes = it_is_leg ? Shape.LegNodes[side] : Shape.ArmNodes[side];
        const INT32 kind = it_is_leg ? 1 : 0;
        for (const INT32 node : nodes)
            limb.Joints.push_back(Places[size_t(node)]);
        const INT32 parent = Skeleton.GetNodes()[size_t(nodes.front())].ParentIndex;
        limb.Chain.Add(parent >= 0 ? parent : nodes.front(), 0.0f, 0.0f);
        limb.Chain.Add(nodes.front(), (ROOT_BLENDS[kind][0] + ROOT_BLENDS[kind][1]) * 0.5f,
                       (ROOT_BLENDS[kind][1] - ROOT_BLENDS[kind][0]) * 0.5f);
        REAL32 along = 0.0f;
        for (size_t index = 1; index < nodes.size(); ++index)
        {
            along += (limb.Joints[index] - limb.Joints[index - 1]).GetLength();
            limb.Chain.Add(nodes[index], along, JOINT_HALF_WIDTHS[kind][std::min(index - 1, size_t(1))]);
        }
        return limb;
    }

    // The frame of a limb's first section: down the limb, across outward, front ahead.
    static DATA_FIGURE_FRAME GetLimbFrame(const LIMB &limb, REAL32 along)
    {
        DATA_FIGURE_FRAME frame;
        frame.Center = limb.GetPlace(along);
        frame.Axis = limb.GetAxis(along);
        const MATH_VECTOR_3 outward(limb.Side == 0 ? 1.0f : -1.0f, 0.0f, 0.0f);
        frame.Across = GetFigureDirection(outward - frame.Axis * outward.GetDotProduct(frame.Axis));
        const MATH_VECTOR_3 ahead(0.0f, 0.0f, 1.0f);
        frame.Front = GetFigureDirection(ahead - frame.Axis * ahead.GetDotProduct(frame.Axis));
        return frame;
    }

    // The angles of the loop's vertices about the frame.
    std::vector<REAL32> GetLoopAngles(const std::vector<INT32> &loop, const DATA_FIGURE_FRAME &frame) const
    {
        std::vector<REAL32> angles;
        for (const INT32 vertex : loop)
            angles.push_back(frame.GetAngle(Mesh.GetVertices()[size_t(vertex)].Position));
        return angles;
    }

    MATH_VECTOR_3 GetLoopCenter(const std::vector<INT32> &loop) const
    {
        MATH_VECTOR_3 center(0.0f, 0.0f, 0.0f);
        for (const INT32 vertex : loop)
            center += Mesh.GetVertices()[size_t(vertex)].Position;
        return center / REAL32(std::max(loop.size(), size_t(1)));
    }

    void MakeArm(INT32 side)
    {
        const LIMB limb = MakeLimb(side, false);
        const std::string name = side == 0 ? "left_arm" : "right_arm";
        const std::vector<DATA_FIGURE_RING> &sections = Shape.ArmRings;
        const DATA_FIGURE_FRAME first = GetLimbFrame(limb, sections.front().At);
        // The loop of the torso's window faces outward; the shoulder's ring turns halfway down.
        const MATH_VECTOR_3 loop_center = GetLoopCenter(ArmLoops[side]);
        const MATH_VECTOR_3 outward = GetFigureDirection(MATH_VECTOR_3(loop_center.X, 0.0f, 0.0f));
        const DATA_FIGURE_FRAME loop_frame = first.GetCarried(loop_center, outward);
        const std::vector<REAL32> loop_angles = GetLoopAngles(ArmLoops[side], loop_frame);
        // The window's edge follows the arm a little, and the torso's vertices round it less, so
        // that a raised arm draws the side up.
        const DATA_FIGURE_WINDOW &window = ArmWindows[size_t(side)];
        for (INT32 row = window.FirstRing - 1; row <= window.LastRing + 1; ++row)
            for (INT32 step = -1; step <= window.LastColumn - window.FirstColumn + 1; ++step)
            {
                if (row < 0 || size_t(row) >= TorsoLoops.size())
                    continue;
                const bool it_is_edge = row >= window.FirstRing && row <= window.LastRing && step >= 0 &&
                                        step <= window.LastColumn - window.FirstColumn;
                const bool it_is_inside = it_is_edge && row > window.FirstRing && row < window.LastRing &&
                                          step > 0 && step < window.LastColumn - window.FirstColumn;
                if (it_is_inside)
                    continue;
                const REAL32 share = it_is_edge ? SHOULDER_WINDOW_SHARE : SHOULDER_SIDE_SHARE;
                const INT32 column = (window.FirstColumn + step + TORSO_SIDES) % TORSO_SIDES;
                DATA_FIGURE_VERTEX &place =
                    Mesh.GetVertices()[size_t(TorsoLoops[size_t(row)][size_t(column)])];
                SetFigureWeights(place, MixFigureWeights(GetVertexWeights(place), 1.0f - share,
                                                         OnlyNode(Shape.ArmNodes[side].front()), share));
            }
        std::vector<PART_RING> rings;
        rings.push_back({ArmLoops[side], DATA_FIGURE_MATERIAL::CLOTH});
        // The shoulder: the arm leaves the window outward and bends down over an arc to a little
        // above its first section, its outer side the rounded cap over the joint.
        const REAL32 first_along = sections.front().At;
        const MATH_VECTOR_3 end = limb.GetPlace(first_along - SHOULDER_GAP);
        const REAL32 out = (end - loop_center).GetDotProduct(outward);
        const REAL32 drop = (end - loop_center).GetDotProduct(first.Axis);
        DATA_FIGURE_FRAME shoulder = loop_frame;
        const INT32 bend_count = out > 0.01f && drop > 0.01f ? SHOULDER_RING_COUNT : 0;
        for (INT32 index = 1; index <= bend_count; ++index)
        {
            const REAL32 angle = 0.5f * MATH_PI * REAL32(index) / REAL32(bend_count);
            const MATH_VECTOR_3 center = loop_center + first.Axis * (drop * (1.0f - std::cos(angle))) +
                                         outward * (out * std::sin(angle));
            const MATH_VECTOR_3 axis =
                first.Axis * (drop * std::sin(angle)) + outward * (out * std::cos(angle));
            shoulder = shoulder.GetCarried(center, axis);
            rings.push_back(
                {AddRing(Mesh, shoulder, sections.front().HalfWidth, sections.front().HalfDepth,
                         BlendAngles(loop_angles, REAL32(index) / REAL32(bend_count)),
                         limb.Chain.GetWeights((center - limb.Joints.front()).GetDotProduct(first.Axis))),
                 DATA_FIGURE_MATERIAL::CLOTH});
        }
        DATA_FIGURE_FRAME frame = AddLimbRings(rings, limb, sections, shoulder, loop_angles);
        AddHand(rings, limb, frame, sections.back().At, loop_angles, name);
    }

    void AddHand(std::vector<PART_RING> &rings, const LIMB &limb, const DATA_FIGURE_FRAME &wrist,
                 REAL32 wrist_along, const std::vector<REAL32> &loop_angles, const std::string &name)
    {
        const REAL32 scale = GetSize("hand_length") / HAND_LENGTH;
        const INT32 first_vertex = INT32(Mesh.GetVertices().size());
        const DATA_FIGURE_MATERIAL material = rings.back().Material;
        const INT32 wrist_node = Shape.ArmNodes[limb.Side].back();
        const MATH_VECTOR_3 down = wrist.Axis;
        const MATH_VECTOR_3 back = wrist.Front;
        const std::vector<REAL32> angles = BlendAngles(loop_angles, 1.0f);
        const auto add = [&](const MATH_VECTOR_3 &center, const MATH_VECTOR_3 &axis, REAL32 half_width,
                             REAL32 half_depth, const DATA_FIGURE_WEIGHTS &weights)
        {
            const DATA_FIGURE_FRAME frame = wrist.GetCarried(center, axis);
            rings.push_back(
                {AddRing(Mesh, frame, half_width * scale, half_depth * scale, angles, weights), material});
            AddSectionSpheres(frame, half_width * scale, half_depth * scale, weights, FLESH_SHARE);
            return frame;
        };
        // The palm, narrowing at the wrist, its back ahead at rest.
        const INT32 palm_first = INT32(rings.size()) - 1;
        add(wrist.Center + down * (0.025f * scale) - back * (0.002f * scale), down, 0.036f, 0.0155f,
            limb.Chain.GetWeights(wrist_along + 0.025f * scale));
        add(wrist.Center + down * (0.055f * scale) - back * (0.003f * scale), down, 0.042f, 0.015f,
            OnlyNode(wrist_node));
        const DATA_FIGURE_FRAME knuckles =
            add(wrist.Center + down * (0.085f * scale) - back * (0.003f * scale), down, 0.043f, 0.0145f,
                OnlyNode(wrist_node));
        // The fingers in one block, curled to the palm round the cloth they hold.
        const REAL32 radius = 0.032f * scale;
        const REAL32 curls[] = {30.0f, 65.0f, 100.0f, 130.0f};
        for (size_t index = 0; index < 4; ++index)
        {
            const REAL32 angle = curls[index] * MATH_PI / 180.0f;
            const MATH_VECTOR_3 center = knuckles.Center + down * (radius * std::sin(angle)) -
                                         back * (radius * (1.0f - std::cos(angle)));
            const MATH_VECTOR_3 axis = down * std::cos(angle) - back * std::sin(angle);
            add(center, axis, 0.041f - 0.001f * REAL32(index), 0.0125f - 0.0007f * REAL32(index),
                OnlyNode(wrist_node));
        }
        const REAL32 tip = 150.0f * MATH_PI / 180.0f;
        const MATH_VECTOR_3 tip_place =
            knuckles.Center + down * (radius * std::sin(tip)) - back * (radius * (1.0f - std::cos(tip)));
        // The thumb's window on the palm's inner side, between its first two rings.
        const std::vector<INT32> &palm = rings[size_t(palm_first + 1)].Loop;
        const DATA_FIGURE_FRAME palm_frame = wrist.GetCarried(GetLoopCenter(palm), down);
        INT32 inner = 0;
        for (size_t column = 0; column < palm.size(); ++column)
        {
            const REAL32 across = (Mesh.GetVertices()[size_t(palm[column])].Position - palm_frame.Center)
                                      .GetDotProduct(palm_frame.Across);
            const REAL32 best = (Mesh.GetVertices()[size_t(palm[size_t(inner)])].Position - palm_frame.Center)
                                    .GetDotProduct(palm_frame.Across);
            if (across < best)
                inner = INT32(column);
        }
        const INT32 count = INT32(palm.size());
        const DATA_FIGURE_WINDOW window{palm_first + 1, palm_first + 2, (inner - 1 + count) % count,
                                        (inner + 1) % count};
        const std::vector<std::vector<INT32>> loops = JoinPart(name, rings, {window});
        Mesh.BeginPiece(name + "_fingertips", material);
        Mesh.CloseLoop(rings.back().Loop, Mesh.AddVertex(MakeFigureVertex(tip_place, OnlyNode(wrist_node))));
        // The thumb, from the window down and across the palm to meet the fingers.
        const std::vector<INT32> &window_loop = loops.front();
        const MATH_VECTOR_3 base = GetLoopCenter(window_loop);
        const MATH_VECTOR_3 direction =
            GetFigureDirection(down * 0.55f - palm_frame.Across * 0.45f - back * 0.7f);
        const DATA_FIGURE_FRAME thumb_frame = palm_frame.GetCarried(base, palm_frame.Across * -1.0f);
        const std::vector<REAL32> thumb_angles = GetLoopAngles(window_loop, thumb_frame);
        std::vector<std::vector<INT32>> thumb = {window_loop};
        const REAL32 steps[][3] = {
            {0.012f, 0.0115f, 0.0105f}, {0.032f, 0.0105f, 0.0095f}, {0.05f, 0.0095f, 0.0085f}};
        DATA_FIGURE_FRAME frame = thumb_frame;
        for (size_t index = 0; index < 3; ++index)
        {
            frame = frame.GetCarried(base + direction * (steps[index][0] * scale), direction);
            thumb.push_back(AddRing(Mesh, frame, steps[index][1] * scale, steps[index][2] * scale,
                                    BlendAngles(thumb_angles, index == 0 ? 0.5f : 1.0f),
                                    OnlyNode(wrist_node)));
        }
        Mesh.BeginPiece(name + "_thumb", material);
        BridgeRings(Mesh, thumb);
        Mesh.CloseLoop(thumb.back(), Mesh.AddVertex(MakeFigureVertex(base + direction * (0.062f * scale),
                                                                     OnlyNode(wrist_node))));
        BodyPieceEnd = INT32(Mesh.GetPieces().size());
        Mesh.AddSphere({wrist_node, base + direction * (0.03f * scale), 0.01f * scale});
        Mesh.SetRegion(first_vertex,
                       limb.Side == 0 ? DATA_FIGURE_REGION::LEFT_HAND : DATA_FIGURE_REGION::RIGHT_HAND);
    }

    void MakeLeg(INT32 side)
    {
        const LIMB limb = MakeLimb(side, true);
        const std::string name = side == 0 ? "left_leg" : "right_leg";
        // The loop: half the torso's bottom ring, front to back on the leg's side, closed by the
        // crotch's line, which the other leg's loop runs the other way.
        const std::vector<INT32> &bottom = TorsoLoops.front();
        const INT32 half = TORSO_SIDES / 2;
        std::vector<INT32> loop;
        for (INT32 step = 0; step <= half; ++step)
            loop.push_back(bottom[size_t(side == 0 ? step : (half + step) % TORSO_SIDES)]);
        if (Crotch.empty())
        {
            const DATA_FIGURE_RING &ring = Shape.TorsoRings.front();
            for (const REAL32 share : {-0.5f, 0.0f, 0.5f})
            {
                const MATH_VECTOR_3 place(0.0f, ring.At - 0.008f, ring.Forward + ring.HalfDepth * share);
                Crotch.push_back(Mesh.AddVertex(MakeFigureVertex(place, TorsoChain.GetWeights(place.Y))));
            }
        }
        if (side == 0)
            loop.insert(loop.end(), Crotch.begin(), Crotch.end());
        else
            loop.insert(loop.end(), Crotch.rbegin(), Crotch.rend());
        const std::vector<DATA_FIGURE_RING> &sections = Shape.LegRings;
        const DATA_FIGURE_FRAME first = GetLimbFrame(limb, sections.front().At);
        const std::vector<REAL32> loop_angles = GetLoopAngles(loop, first);
        std::vector<PART_RING> rings;
        rings.push_back({loop, DATA_FIGURE_MATERIAL::CLOTH});
        DATA_FIGURE_FRAME start = first;
        start.Center = GetLoopCenter(loop);
        const DATA_FIGURE_FRAME frame = AddLimbRings(rings, limb, sections, start, loop_angles);
        AddFoot(rings, limb, frame, loop_angles, name);
    }

    void AddFoot(std::vector<PART_RING> &rings, const LIMB &limb, const DATA_FIGURE_FRAME &ankle,
                 const std::vector<REAL32> &loop_angles, const std::string &name)
    {
        const REAL32 scale = GetSize("foot_length") / FOOT_LENGTH;
        const INT32 first_vertex = INT32(Mesh.GetVertices().size());
        const DATA_FIGURE_MATERIAL material = rings.back().Material;
        const INT32 node = Shape.LegNodes[limb.Side].back();
        const MATH_VECTOR_3 place = Places[size_t(node)];
        const REAL32 outward = limb.Side == 0 ? 1.0f : -1.0f;
        const std::vector<REAL32> angles = BlendAngles(loop_angles, 1.0f);
        // The sections from the heel's slope to the toes: the place below the ankle, the axis,
        // the half width and height.
        const REAL32 sections[][7] = {{0.0f, -0.010f, -0.008f, -1.0f, 1.15f, 0.039f, 0.060f},
                                      {0.0f, -0.022f, 0.048f, -0.25f, 1.0f, 0.046f, 0.037f},
                                      {0.0f, -0.029f, 0.100f, -0.12f, 1.0f, 0.048f, 0.030f},
                                      {0.0f, -0.036f, 0.145f, -0.08f, 1.0f, 0.047f, 0.023f},
                                      {0.0f, -0.040f, 0.178f, -0.05f, 1.0f, 0.043f, 0.019f}};
        // The heel's slope bends with the ankle, between the shin and the foot.
        const DATA_FIGURE_WEIGHTS ankle_weights =
            MixFigureWeights(OnlyNode(Shape.LegNodes[limb.Side][1]), 0.35f, OnlyNode(node), 0.65f);
        DATA_FIGURE_FRAME frame = ankle;
        for (const auto &section : sections)
        {
            const MATH_VECTOR_3 center =
                place + MATH_VECTOR_3(section[0] * outward, section[1], section[2] * scale);
            frame = frame.GetCarried(center, MATH_VECTOR_3(0.0f, section[3], section[4]));
            rings.push_back(
                {AddRing(Mesh, frame, section[5], section[6], angles,
                         &section == &sections[0] ? ankle_weights : OnlyNode(node), FOOT_SQUARENESS),
                 material});
            AddSectionSpheres(frame, section[5], section[6], OnlyNode(node), FLESH_SHARE);
        }
        JoinPart(name, rings);
        Mesh.BeginPiece(name + "_toes", material);
        Mesh.CloseLoop(rings.back().Loop,
                       Mesh.AddVertex(MakeFigureVertex(place + MATH_VECTOR_3(0.0f, -0.041f, 0.200f * scale),
                                                       OnlyNode(node))));
        BodyPieceEnd = INT32(Mesh.GetPieces().size());
        // The big toe and the block of the others, on the foot's front.
        DATA_FIGURE_FRAME toe;
        toe.Across = MATH_VECTOR_3(outward, 0.0f, 0.0f);
        toe.Front = MATH_VECTOR_3(0.0f, 1.0f, 0.0f);
        toe.Axis = MATH_VECTOR_3(0.0f, 0.0f, 1.0f);
        toe.Center = place + MATH_VECTOR_3(-0.022f * outward, -0.047f, 0.188f * scale);
        AddBlob(Mesh, name + "_big_toe", material, toe, MATH_VECTOR_3(0.0125f, 0.011f, 0.02f * scale), 8, 3,
                OnlyNode(node));
        toe.Center = place + MATH_VECTOR_3(0.012f * outward, -0.05f, 0.176f * scale);
        AddBlob(Mesh, name + "_small_toes", material, toe, MATH_VECTOR_3(0.024f, 0.009f, 0.016f * scale), 8,
                3, OnlyNode(node));
        Mesh.SetRegion(first_vertex,
                       limb.Side == 0 ? DATA_FIGURE_REGION::LEFT_FOOT : DATA_FIGURE_REGION::RIGHT_FOOT);
    }

    // The place on the dressed surface (the body's pieces) at the height, seen along the ray
    // from outside in the direction; the hit's normal and weights come with it.
    bool FindSurface(const MATH_VECTOR_3 &start, const MATH_VECTOR_3 &direction, DATA_FIGURE_HIT &hit,
                     INT32 end_piece = -1) const
    {
        return CastFigureRay(Mesh, 0, end_piece < 0 ? BodyPieceEnd : end_piece, start,
                             GetFigureDirection(direction), hit);
    }

    // A point of the lapels' path at the place of the torso's front seen from ahead.
    bool AddFrontPoint(std::vector<DATA_FIGURE_PATH_POINT> &path, REAL32 x, REAL32 y, REAL32 lift,
                       REAL32 width, INT32 end_piece = -1) const
    {
        DATA_FIGURE_HIT hit;
        if (!FindSurface(MATH_VECTOR_3(x, y, 0.6f), MATH_VECTOR_3(0.0f, 0.0f, -1.0f), hit, end_piece))
            return false;
        path.push_back({hit.Place + hit.Normal * lift, hit.Normal, width, hit.Weights});
        return true;
    }

    // A point of the collar's path round the neck at the angle (0 the front, the left positive).
    bool AddCollarPoint(std::vector<DATA_FIGURE_PATH_POINT> &path, REAL32 angle, REAL32 y, REAL32 lift,
                        REAL32 width) const
    {
        const MATH_VECTOR_3 direction(std::sin(angle), 0.0f, std::cos(angle));
        const DATA_FIGURE_RING section = GetTorsoSection(y);
        DATA_FIGURE_HIT hit;
        if (!FindSurface(MATH_VECTOR_3(0.0f, y, section.Forward) + direction * 0.5f, direction * -1.0f, hit))
            return false;
        path.push_back({hit.Place + hit.Normal * lift, hit.Normal, width, hit.Weights});
        return true;
    }

    // The lapels' strip from under the left one up the right edge of the V, round the neck and
    // down the left edge, across to the right of the belt; on a judogi, on down the skirt to its
    // hem. The edges run along the V's, a little over it.
    std::vector<DATA_FIGURE_PATH_POINT> MakeLapelPath(bool it_crosses, INT32 skirt_end_piece) const
    {
        const REAL32 width = GetSize("lapel_width");
        const REAL32 bottom = GetSize("v_bottom");
        const REAL32 collar = CollarHeight;
        const REAL32 inset = width * 0.5f - 0.008f;
        std::vector<DATA_FIGURE_PATH_POINT> path;
        // Up the right edge.
        const INT32 up_count = 10;
        const REAL32 start = it_crosses ? bottom - 0.04f : bottom;
        for (INT32 index = 0; index <= up_count; ++index)
        {
            const REAL32 y = start + (collar - start) * REAL32(index) / REAL32(up_count);
            AddFrontPoint(path, -(GetVHalfWidth(std::max(y, bottom)) + inset), y, LAPEL_LIFT, width);
        }
        // Round the back of the neck, just above the collar's ring.
        const REAL32 right_angle =
            std::atan2(-(GetVHalfWidth(collar) + inset), GetTorsoSection(collar).HalfDepth);
        const INT32 round_count = 12;
        for (INT32 index = 1; index < round_count; ++index)
        {
            const REAL32 share = REAL32(index) / REAL32(round_count);
            const REAL32 angle = right_angle - share * (2.0f * MATH_PI + 2.0f * right_angle);
            AddCollarPoint(path, angle, collar + 0.012f, LAPEL_LIFT + (LAPEL_OVER - LAPEL_LIFT) * share,
                           width);
        }
        // Down the left edge.
        for (INT32 index = up_count; index >= 0; --index)
        {
            const REAL32 y = bottom + (collar - bottom) * REAL32(index) / REAL32(up_count);
            AddFrontPoint(path, GetVHalfWidth(y) + inset, y, LAPEL_OVER, width);
        }
        if (!it_crosses)
            return path;
        // Across the chest to the right of the belt, then down the skirt.
        const REAL32 belt = GetSize("belt_height");
        const REAL32 end_x = -0.09f;
        const INT32 across_count = 6;
        const REAL32 from_x = GetVHalfWidth(bottom) + inset;
        for (INT32 index = 1; index <= across_count; ++index)
        {
            const REAL32 share = REAL32(index) / REAL32(across_count);
            AddFrontPoint(path, from_x + (end_x - from_x) * share, bottom + (belt - bottom) * share,
                          LAPEL_OVER, width);
        }
        const REAL32 skirt_end = GetSize("skirt_end");
        for (INT32 index = 1; index <= 4; ++index)
        {
            const REAL32 share = REAL32(index) / 4.0f;
            AddFrontPoint(path, end_x - 0.015f * share, belt + (skirt_end + 0.01f - belt) * share, 0.003f,
                          width * 0.8f, skirt_end_piece);
        }
        return path;
    }

    // The skirt of the jacket: a closed shell from under the belt down over the hips to its hem.
    void AddSkirt(const std::string &name, REAL32 top, REAL32 end)
    {
        const REAL32 crotch = Shape.TorsoRings.front().At;
        const auto section_at = [&](REAL32 y)
        {
            DATA_FIGURE_RING section = GetTorsoSection(y);
            const REAL32 flare = SKIRT_OFFSET + std::max(crotch - y, 0.0f) * SKIRT_FLARE +
                                 std::max(top - 0.06f - y, 0.0f) * 0.04f;
            section.HalfWidth += flare;
            section.HalfDepth += flare;
            return section;
        };
        const REAL32 heights[] = {top, top - 0.05f, (top + end) * 0.5f, end + 0.04f, end};
        std::vector<std::vector<INT32>> rings;
        const std::vector<REAL32> angles = GetEvenAngles(TORSO_SIDES);
        const auto add = [&](REAL32 y, REAL32 inset)
        {
            const DATA_FIGURE_RING section = section_at(y);
            DATA_FIGURE_FRAME frame;
            frame.Center = MATH_VECTOR_3(0.0f, y, section.Forward);
            frame.Across = MATH_VECTOR_3(1.0f, 0.0f, 0.0f);
            frame.Front = MATH_VECTOR_3(0.0f, 0.0f, 1.0f);
            frame.Axis = MATH_VECTOR_3(0.0f, 1.0f, 0.0f);
            std::vector<INT32> loop;
            for (const REAL32 angle : angles)
            {
                const MATH_VECTOR_3 place = frame.GetPlace(angle, section.HalfWidth - inset,
                                                           section.HalfDepth - inset, TORSO_SQUARENESS);
                loop.push_back(
                    Mesh.AddVertex(MakeFigureVertex(place, GetTorsoWeights(place, section.HalfWidth))));
            }
            rings.push_back(loop);
        };
        for (const REAL32 y : heights)
            add(y, 0.0f);
        add(end - 0.005f, SKIRT_THICKNESS * 0.5f);
        for (INT32 index = 4; index >= 0; --index)
            add(heights[index], SKIRT_THICKNESS);
        rings.push_back(rings.front());
        Mesh.BeginPiece(name, DATA_FIGURE_MATERIAL::CLOTH);
        BridgeRings(Mesh, rings);
        TurnPieceOutward(Mesh);
    }

    // The belt round the waist over the skirt, its knot ahead and its two tails.
    void AddBelt()
    {
        const REAL32 height = GetSize("belt_height");
        const REAL32 width = GetSize("belt_width");
        const std::vector<REAL32> angles = GetEvenAngles(TORSO_SIDES);
        std::vector<std::vector<INT32>> rings;
        const REAL32 corners[][2] = {
            {-0.5f, BELT_INNER}, {-0.5f, BELT_OUTER}, {0.5f, BELT_OUTER}, {0.5f, BELT_INNER}};
        for (const auto &corner : corners)
        {
            const REAL32 y = height + width * corner[0];
            const DATA_FIGURE_RING section = GetTorsoSection(y);
            DATA_FIGURE_FRAME frame;
            frame.Center = MATH_VECTOR_3(0.0f, y, section.Forward);
            frame.Across = MATH_VECTOR_3(1.0f, 0.0f, 0.0f);
            frame.Front = MATH_VECTOR_3(0.0f, 0.0f, 1.0f);
            frame.Axis = MATH_VECTOR_3(0.0f, 1.0f, 0.0f);
            std::vector<INT32> loop;
            for (const REAL32 angle : angles)
            {
                const MATH_VECTOR_3 place = frame.GetPlace(angle, section.HalfWidth + corner[1],
                                                           section.HalfDepth + corner[1], TORSO_SQUARENESS);
                loop.push_back(Mesh.AddVertex(MakeFigureVertex(place, TorsoChain.GetWeights(height))));
            }
            rings.push_back(loop);
        }
        rings.push_back(rings.front());
        Mesh.BeginPiece("belt", DATA_FIGURE_MATERIAL::BELT);
        BridgeRings(Mesh, rings);
        TurnPieceOutward(Mesh);
        // The knot ahead, its tails hanging apart.
        const DATA_FIGURE_RING section = GetTorsoSection(height);
        const REAL32 front = section.Forward + section.HalfDepth + BELT_OUTER;
        DATA_FIGURE_FRAME knot;
        knot.Center = MATH_VECTOR_3(0.0f, height, front + 0.004f);
        knot.Across = MATH_VECTOR_3(1.0f, 0.0f, 0.0f);
        knot.Front = MATH_VECTOR_3(0.0f, 1.0f, 0.0f);
        knot.Axis = MATH_VECTOR_3(0.0f, 0.0f, 1.0f);
        const DATA_FIGURE_WEIGHTS weights = TorsoChain.GetWeights(height);
        AddBlob(Mesh, "belt_knot", DATA_FIGURE_MATERIAL::BELT, knot, MATH_VECTOR_3(0.026f, 0.024f, 0.014f), 8,
                3, weights);
        for (const REAL32 side : {1.0f, -1.0f})
        {
            std::vector<DATA_FIGURE_PATH_POINT> path;
            for (INT32 index = 0; index < 3; ++index)
            {
                const REAL32 share = REAL32(index) / 2.0f;
                path.push_back({MATH_VECTOR_3(side * (0.01f + 0.035f * share), height - 0.012f - 0.2f * share,
                                              front + 0.008f + 0.012f * share),
                                MATH_VECTOR_3(0.0f, 0.0f, 1.0f), width * 0.9f, weights});
            }
            AddStrip(Mesh, side > 0.0f ? "belt_left_tail" : "belt_right_tail", DATA_FIGURE_MATERIAL::BELT,
                     path, 0.006f);
        }
    }

    // Puts the vertices from the first in the chest's or the back's region by their side, or
    // in the hips' below the belt's top.
    void SetTrunkRegions(INT32 first_vertex)
    {
        const REAL32 hips = GetSize("belt_height") + GetSize("belt_width") * 0.5f;
        for (size_t index = size_t(first_vertex); index < Mesh.GetVertices().size(); ++index)
        {
            DATA_FIGURE_VERTEX &vertex = Mesh.GetVertices()[index];
            vertex.Region = vertex.Position.Y < hips ? DATA_FIGURE_REGION::HIPS
                            : vertex.Position.Z >= GetTorsoSection(vertex.Position.Y).Forward
                                ? DATA_FIGURE_REGION::CHEST
                                : DATA_FIGURE_REGION::BACK;
        }
    }

    void MakeJudogi()
    {
        const REAL32 belt = GetSize("belt_height");
        const INT32 first_vertex = INT32(Mesh.GetVertices().size());
        const INT32 before_skirt = INT32(Mesh.GetPieces().size());
        AddSkirt("skirt", belt + GetSize("belt_width") * 0.5f - 0.004f, GetSize("skirt_end"));
        AddStrip(Mesh, "lapels", DATA_FIGURE_MATERIAL::CLOTH, MakeLapelPath(true, before_skirt + 1),
                 LAPEL_THICKNESS);
        AddBelt();
        SetTrunkRegions(first_vertex);
    }

    void MakeSuit()
    {
        const INT32 first_vertex = INT32(Mesh.GetVertices().size());
        AddSkirt("jacket_skirt", GetSize("belt_height"), GetSize("skirt_end"));
        AddStrip(Mesh, "lapels", DATA_FIGURE_MATERIAL::CLOTH, MakeLapelPath(false, -1), LAPEL_THICKNESS);
        // The tie down the V over the shirt, its knot at the collar.
        std::vector<DATA_FIGURE_PATH_POINT> path;
        const REAL32 bottom = GetSize("v_bottom");
        for (INT32 index = 0; index <= 6; ++index)
        {
            const REAL32 share = REAL32(index) / 6.0f;
            AddFrontPoint(path, 0.0f, CollarHeight - 0.02f - (CollarHeight - 0.02f - bottom) * share, 0.003f,
                          0.03f + 0.025f * share);
        }
        AddStrip(Mesh, "tie", DATA_FIGURE_MATERIAL::TIE, path, 0.005f);
        DATA_FIGURE_HIT hit;
        if (FindSurface(MATH_VECTOR_3(0.0f, CollarHeight - 0.005f, 0.6f), MATH_VECTOR_3(0.0f, 0.0f, -1.0f),
                        hit))
        {
            DATA_FIGURE_FRAME knot;
            knot.Center = hit.Place + hit.Normal * 0.006f;
            knot.Across = MATH_VECTOR_3(1.0f, 0.0f, 0.0f);
            knot.Front = MATH_VECTOR_3(0.0f, 1.0f, 0.0f);
            knot.Axis = MATH_VECTOR_3(0.0f, 0.0f, 1.0f);
            AddBlob(Mesh, "tie_knot", DATA_FIGURE_MATERIAL::TIE, knot, MATH_VECTOR_3(0.017f, 0.014f, 0.009f),
                    8, 3, hit.Weights);
        }
        SetTrunkRegions(first_vertex);
    }

    const DATA_SKELETON &Skeleton;
    const DATA_FIGURE_SHAPE &Shape;
    const INT32 HeadNode;
    const DATA_MODEL_HEAD &Head;
    const std::vector<MATH_VECTOR_3> Places;
    DATA_FIGURE_MESH Mesh;
    CHAIN TorsoChain;
    std::vector<std::vector<INT32>> TorsoLoops;
    std::vector<std::vector<REAL32>> TorsoAngles;
    std::vector<INT32> ArmLoops[2];
    DATA_FIGURE_WINDOW ArmWindows[2];
    std::vector<INT32> Crotch;
    REAL32 CollarHeight = 0.0f;
    // The pieces of the body's one surface are those before this one.
    INT32 BodyPieceEnd = 0;
};
} // namespace

DATA_FIGURE_MESH DATA_FIGURE_BUILDER::Build(const DATA_SKELETON &skeleton, const DATA_FIGURE_SHAPE &shape,
                                            INT32 head_node, const DATA_MODEL_HEAD &head)
{
    return FIGURE_MAKER(skeleton, shape, head_node, head).Make();
}

std::vector<MATH_VECTOR_3> DATA_FIGURE_BUILDER::GetBindPlaces(const DATA_SKELETON &skeleton)
{
    std::vector<MATH_VECTOR_3> places;
    for (const DATA_SKELETON_NODE &node : skeleton.GetNodes())
    {
        const MATH_VECTOR_3 offset(node.Offset[0], node.Offset[1], node.Offset[2]);
        places.push_back(node.ParentIndex < 0 ? offset : places[size_t(node.ParentIndex)] + offset);
    }
    return places;
}
