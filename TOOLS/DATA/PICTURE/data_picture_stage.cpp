#include "TOOLS/DATA/PICTURE/data_picture_stage.h"

#include "COMMON/EXECUTION/game_combat_sequence.h"
#include "COMMON/EXECUTION/game_judoka_pair.h"
#include "COMMON/EXECUTION/game_level.h"
#include "COMMON/EXECUTION/game_mode_services.h"
#include "COMMON/INFORMATION/game_predefined_judoka.h"
#include "COMMON/PRESENTATION/game_bout_stage.h"
#include "HOST/CLOCK/host_probe.h"
#include "HOST/DEVICE/host_gl_adapter.h"
#include "KERNEL/COMMON/PERSISTENT/PHYSICAL/persistent_physical_system.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "KERNEL/COMMON/SPATIAL/spatial_dynamic_hierarchy_node.h"
#include "KERNEL/COMMON/SPATIAL/spatial_perspective_camera.h"
#include "KERNEL/COMMON/VARIABLE/variable_transform_matrix.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_target.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_screen.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_system.h"
#include "TOOLS/DATA/PICTURE/data_texture_canvas.h"
#include "TOOLS/DATA/data_folder.h"
#include "TOOLS/DATA/data_game_mount_scope.h"
#include "TOOLS/DATA/data_model_pool_scope.h"
#include "TOOLS/DATA/data_progress.h"
#include "TOOLS/DATA/data_report.h"
#include "WORLD/COMMON/VIRTUAL/virtual_camera.h"
#include "WORLD/COMMON/VIRTUAL/virtual_dynamic_object.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace
{
// The arena the pictures are drawn in.
constexpr const char *DOJO_NAME = "traditional";
constexpr REAL32 FRAME_MARGIN = DATA_PICTURE_STAGE::FRAME_MARGIN;
// The height a standing fighter's head reaches.
constexpr REAL32 BODY_HEIGHT = 1.8f;
// The nodes that bound a fighter's body whatever his pose, and how far his boxes reach beyond
// them (head, hands, feet).
constexpr const char *BOUNDING_NODES[] = {"center",     "atlas",       "left_wrist", "right_wrist",
                                          "left_elbow", "right_elbow", "left_ankle", "right_ankle",
                                          "left_knee",  "right_knee"};
constexpr REAL32 BODY_PAD = DATA_PICTURE_STAGE::BODY_PAD;
// How far along the neck over the atlas the head's middle stands.
constexpr REAL32 HEAD_RISE = 0.12f;
// A portrait framing: the height shown, and how far above the head's node the camera aims (the
// face's middle for the head and shoulders, the chest for the upper body).
struct PORTRAIT_FRAME
{
    REAL32 Height;
    REAL32 TargetRise;
};
constexpr PORTRAIT_FRAME HEAD_AND_SHOULDERS = {0.62f, 0.1f};
constexpr PORTRAIT_FRAME UPPER_BODY = {1.2f, -0.2f};
// The portrait lens: a longer one than the game's, which would see the face awry from so near,
// and a near plane that keeps the face, a few tenths from the lens, in front of it.
constexpr REAL32 PORTRAIT_Y_ANGLE = 0.7f;
constexpr REAL32 PORTRAIT_NEAR_DISTANCE = 0.05f;
// How often the framing samples the motions, and the farthest the camera stands from them.
constexpr REAL32 FRAMING_STEP = 0.04f;
constexpr REAL32 FRAMING_FARTHEST = 40.0f;
// How many times the framing centres the pair and comes nearer.
constexpr INT32 FRAMING_PASS_COUNT = 4;
// The rule of the path framing, which changes whenever the framing does.
constexpr INT32 PATH_FRAMING_RULE = 4;
// The rule of the drawing (lights and shadows), which changes whenever the stage draws a shot
// otherwise: every picture is drawn again.
constexpr INT32 DRAWING_RULE = 2;

// The pair of two roster judokas, built as a mode builds it, with the arena or alone.
class DATA_PICTURE_SEQUENCE : public GAME_COMBAT_SEQUENCE
{
public:
    DATA_PICTURE_SEQUENCE(const INT32 judoka_indices[2], bool it_has_arena) : ItHasArena(it_has_arena)
    {
        DojoName = PRIMITIVE_TEXT(DOJO_NAME);
        JudokaIndices[0] = judoka_indices[0];
        JudokaIndices[1] = judoka_indices[1];
    }
    void StartInLevel(GAME_LEVEL &level) override
    {
        if (ItHasArena)
        {
            BuildArena(level, false);
            // The pictures show the mat and the hall's wall behind, not the crowd.
            for (INT32 index = 0; index < 2; ++index)
                level.RemoveSector(GetPublicStand(index));
        }
        else
        {
            Level = &level;
            CreateJudokaPair(level);
        }
    }
    void Update(const PRIMITIVE_TIME &, GAME_MODE_SERVICES::MENU_SEQUENCE *) override {}

private:
    bool ItHasArena;
};

// The pair heard alone in the motion at the time, evaluated by its blender; false when the pair
// has no such motion.
bool PoseThePair(GAME_JUDOKA_PAIR &pair, const std::string &motion_name, REAL32 time)
{
    if (pair.MotionBlender.IsNull() || motion_name.empty())
        return false;
    GAME_JUDOKA_PAIR_MOTION_BLENDER &blender = *pair.MotionBlender;
    VARIABLE_MOTION_CHANNEL &channel = blender.GetChannel(PRIMITIVE_NAME(motion_name.c_str()));
    if (channel.GetMotion() == nullptr)
        return false;
    for (INT32 index = 0; index < blender.GetChannelCount(); ++index)
        blender.GetChannelAt(index)->Influence.SetValue(0.0f);
    channel.Influence.SetValue(1.0f);
    channel.Time = PRIMITIVE_TIME(time);
    blender.Evaluate();
    return true;
}

// The world position of the pair model's node as the blender last posed it (its matrices
// brought up to date, as a drawn frame would); the origin without it.
MATH_VECTOR_3 GetNodePosition(const GAME_JUDOKA_PAIR &pair, const char *name)
{
    SPATIAL_DYNAMIC_HIERARCHY_NODE *node = pair.FindModelNode(name);
    if (node == nullptr)
        return MATH_VECTOR_3(0.0f, 0.0f, 0.0f);
    VARIABLE_TRANSFORM_MATRIX world;
    node->GetWorldMatrix(world);
    return world.GetValue().GetTranslation();
}

// The horizontal unit vector of the degrees about the vertical from -Z, the way the thrown
// fighter (fighter 1, facing -Z) looks.
MATH_VECTOR_3 GetPullDirection(REAL32 degrees)
{
    const REAL32 radians = degrees * 0.017453292f;
    return MATH_VECTOR_3(-std::sin(radians), 0.0f, -std::cos(radians));
}

// The camera of a picture: where it is and what it looks at.
struct PICTURE_CAMERA
{
    MATH_VECTOR_3 Eye;
    MATH_VECTOR_3 Target;
};

// How far the points, each a body's node with the pad around it, reach in the picture seen from
// the camera: the least and greatest tangents across and up from its axis; not in front when a
// point is too near the eye.
struct FRAME_EXTENT
{
    REAL32 Left = 1e9f;
    REAL32 Right = -1e9f;
    REAL32 Bottom = 1e9f;
    REAL32 Top = -1e9f;
    bool ItIsInFront = true;
};

FRAME_EXTENT GetFrameExtent(const std::vector<MATH_VECTOR_3> &points, const PICTURE_CAMERA &camera)
{
    FRAME_EXTENT extent;
    MATH_VECTOR_3 forward = camera.Target - camera.Eye;
    MATH_VECTOR_3 right = forward.GetCrossProduct(MATH_VECTOR_3(0.0f, 1.0f, 0.0f));
    if (!forward.Normalize() || !right.Normalize())
    {
        extent.ItIsInFront = false;
        return extent;
    }
    const MATH_VECTOR_3 up = right.GetCrossProduct(forward);
    for (const MATH_VECTOR_3 &point : points)
    {
        const MATH_VECTOR_3 way = point - camera.Eye;
        const REAL32 ahead = way.GetDotProduct(forward) - BODY_PAD;
        if (ahead <= BODY_PAD)
        {
            extent.ItIsInFront = false;
            return extent;
        }
        const REAL32 side = way.GetDotProduct(right), height = way.GetDotProduct(up);
        extent.Left = std::min(extent.Left, (side - BODY_PAD) / ahead);
        extent.Right = std::max(extent.Right, (side + BODY_PAD) / ahead);
        extent.Bottom = std::min(extent.Bottom, (height - BODY_PAD) / ahead);
        extent.Top = std::max(extent.Top, (height + BODY_PAD) / ahead);
    }
    return extent;
}

// The camera looking at the target along the view from the distance, at the eye height.
void PlaceEye(PICTURE_CAMERA &camera, const MATH_VECTOR_3 &view, REAL32 distance)
{
    camera.Eye = MATH_VECTOR_3(camera.Target.X - view.X * distance, DATA_PICTURE_STAGE::EYE_HEIGHT,
                               camera.Target.Z - view.Z * distance);
}

// The nearest distance, to a centimetre, from which the points' extent lies within the lens's
// tangents narrowed by the margin.
REAL32 GetNearestDistance(const std::vector<MATH_VECTOR_3> &points, PICTURE_CAMERA &camera,
                          const MATH_VECTOR_3 &view, REAL32 x_tangent, REAL32 y_tangent)
{
    const REAL32 x_limit = x_tangent / (1.0f + FRAME_MARGIN);
    const REAL32 y_limit = y_tangent / (1.0f + FRAME_MARGIN);
    REAL32 near = 0.0f, far = FRAMING_FARTHEST;
    while (far - near > 0.01f)
    {
        const REAL32 distance = (near + far) * 0.5f;
        PlaceEye(camera, view, distance);
        const FRAME_EXTENT extent = GetFrameExtent(points, camera);
        const bool it_fits = extent.ItIsInFront && extent.Left >= -x_limit && extent.Right <= x_limit &&
                             extent.Bottom >= -y_limit && extent.Top <= y_limit;
        (it_fits ? far : near) = distance;
    }
    PlaceEye(camera, view, far);
    return far;
}

// The middle of the fighter's head, along his neck from the atlas, when his skeleton has both:
// the head reaches farther over the atlas than a body's pad.
void AddHeadPoint(std::vector<MATH_VECTOR_3> &points, const GAME_JUDOKA_PAIR &pair,
                  const std::string &fighter)
{
    const std::string atlas = fighter + "atlas", cervical = fighter + "cervical";
    if (pair.FindModelNode(atlas.c_str()) == nullptr || pair.FindModelNode(cervical.c_str()) == nullptr)
        return;
    const MATH_VECTOR_3 top = GetNodePosition(pair, atlas.c_str());
    MATH_VECTOR_3 neck = top - GetNodePosition(pair, cervical.c_str());
    if (neck.Normalize())
        points.push_back(top + neck * HEAD_RISE);
}

// The side-on camera of the framed motions: the fighters' bodies over their whole courses.
bool FramePath(PICTURE_CAMERA &camera, GAME_JUDOKA_PAIR &pair, const DATA_PICTURE_SHOT &shot, REAL32 y_angle)
{
    std::vector<MATH_VECTOR_3> points;
    for (const std::string &motion_name : shot.FramedMotions)
    {
        if (!PoseThePair(pair, motion_name, 0.0f))
            return false;
        const REAL32 duration = pair.MotionBlender->GetChannel(PRIMITIVE_NAME(motion_name.c_str()))
                                    .GetDuration()
                                    .GetSecondCount();
        for (REAL32 time = 0.0f;; time = std::min(time + FRAMING_STEP, duration))
        {
            PoseThePair(pair, motion_name, time);
            for (const char *fighter : {"player_1_", "player_2_"})
            {
                for (const char *node : BOUNDING_NODES)
                    points.push_back(GetNodePosition(pair, (std::string(fighter) + node).c_str()));
                AddHeadPoint(points, pair, fighter);
            }
            if (time >= duration)
                break;
        }
    }
    if (points.empty())
        return false;
    DATA_PICTURE_STAGE::GetPathCamera(points, shot.Direction, y_angle, shot.Width, shot.Height, camera.Eye,
                                      camera.Target);
    return true;
}

// The portrait's camera: in front of fighter 0's head, looking at the frame's height of him.
void FramePortrait(PICTURE_CAMERA &camera, const GAME_JUDOKA_PAIR &pair, const PORTRAIT_FRAME &frame,
                   REAL32 y_angle)
{
    // The head's node, else the highest node of the spine the skeleton has.
    MATH_VECTOR_3 head(0.0f, 0.0f, 0.0f);
    for (const char *name : {"player_1_atlas", "player_1_cervical", "player_1_lumbar", "player_1_center"})
    {
        if (pair.FindModelNode(name) != nullptr)
        {
            head = GetNodePosition(pair, name);
            break;
        }
    }
    // He faces along his left (from the right hip to the left) turned a quarter about the
    // vertical; +Z when his hips tell nothing.
    const MATH_VECTOR_3 left =
        GetNodePosition(pair, "player_1_left_hip") - GetNodePosition(pair, "player_1_right_hip");
    MATH_VECTOR_3 facing(0.0f, 0.0f, 1.0f);
    const REAL32 length = std::sqrt(left.X * left.X + left.Z * left.Z);
    if (length > 0.01f)
        facing = MATH_VECTOR_3(-left.Z / length, 0.0f, left.X / length);
    const MATH_VECTOR_3 target(head.X, head.Y + frame.TargetRise, head.Z);
    const REAL32 distance = frame.Height * 0.5f / std::tan(y_angle * 0.5f);
    camera.Target = target;
    camera.Eye = MATH_VECTOR_3(target.X + facing.X * distance, target.Y, target.Z + facing.Z * distance);
}

// The drawing of the shots that the cache does not hold: the stage of the game over the mounted
// run folder, one pair (and arena) at a time.
class PICTURE_DRAWER
{
public:
    explicit PICTURE_DRAWER(DATA_REPORT &report) : Report(report) {}

    // Draws the shots, in order, into the files; false when any failed, reported.
    bool Draw(const PRIMITIVE_TEXT &run_folder_path, const std::vector<const DATA_PICTURE_SHOT *> &shots,
              DATA_GENERATED_FILE_TABLE &pictures)
    {
        ArenaClearColor = GRAPHIC_SYSTEM::ClearColor;
        return DATA_PICTURE_STAGE::DrawOnGameStage(
            Report, run_folder_path, "preview: ",
            [&](GAME_BOUT_STAGE &stage, std::vector<std::string> &errors)
            { return DrawShots(stage, shots, pictures, errors); });
    }

private:
    // Draws every shot, building the pair again whenever the next one needs another.
    bool DrawShots(GAME_BOUT_STAGE &stage, const std::vector<const DATA_PICTURE_SHOT *> &shots,
                   DATA_GENERATED_FILE_TABLE &pictures, std::vector<std::string> &errors)
    {
        GAME_LEVEL &level = stage.GetApplication().GetLevel();
        std::string built_key;
        COUNTED_REF_TO_<DATA_PICTURE_SEQUENCE> mode;
        bool it_succeeds = true;
        // A long drawing shows its count as it goes.
        std::unique_ptr<DATA_PROGRESS> progress;
        if (shots.size() >= 16)
            progress = std::make_unique<DATA_PROGRESS>(stdout, IsHostTerminal(stdout),
                                                       "datatool: preview: ", shots.size(), "pictures drawn");
        for (const DATA_PICTURE_SHOT *shot : shots)
        {
            const bool it_has_arena = shot->Framing == DATA_PICTURE_SHOT::FRAMING::PATH && !shot->ItIsOutline;
            const std::string key = std::to_string(shot->JudokaIndices[0]) + " " +
                                    std::to_string(shot->JudokaIndices[1]) + (it_has_arena ? " arena" : "");
            if (key != built_key)
            {
                level.StopSequence();
                mode = new DATA_PICTURE_SEQUENCE(shot->JudokaIndices, it_has_arena);
                stage.Start(*mode, errors);
                built_key = key;
            }
            PairKey = key;
            GAME_JUDOKA_PAIR *pair = mode->GetJudokaPair();
            if (pair == nullptr || !pair->HasRepresentation() || !errors.empty())
            {
                std::string reason;
                for (const std::string &error : errors)
                    reason += (reason.empty() ? ": " : "; ") + error;
                Report.AddError("preview: " + shot->Name + ": the pair's models do not load" + reason);
                return false;
            }
            std::vector<UINT8> pixels;
            if (!DrawShot(stage, *pair, *shot, pixels))
            {
                it_succeeds = false;
                continue;
            }
            const DATA_TEXTURE_CANVAS full =
                DATA_PICTURE_STAGE::MakeFullPicture(pixels, shot->Width * 2, shot->Height * 2);
            if (!shot->FullName.empty())
                pictures[shot->FullName + ".dds"] = full.GetDdsBytes(false);
            pictures[shot->Name + ".dds"] = full.GetHalf().GetDdsBytes(false);
            if (progress)
                progress->Advance();
        }
        level.StopSequence();
        return it_succeeds;
    }

    // Poses the pair, places the camera and draws the shot at twice its size into the pixels.
    bool DrawShot(GAME_BOUT_STAGE &stage, GAME_JUDOKA_PAIR &pair, const DATA_PICTURE_SHOT &shot,
                  std::vector<UINT8> &pixels)
    {
        GAME_LEVEL &level = stage.GetApplication().GetLevel();
        SPATIAL_PERSPECTIVE_CAMERA *lens =
            level.Camera.IsNull() ? nullptr : level.Camera->GetPerspectiveCamera();
        if (lens == nullptr)
        {
            Report.AddError("preview: " + shot.Name + ": the level has no camera");
            return false;
        }
        const REAL32 y_angle = lens->PerspectiveMatrix.YAngle.GetValue();
        PICTURE_CAMERA camera;
        if (shot.Framing == DATA_PICTURE_SHOT::FRAMING::PATH)
        {
            // The shots of one path share their framing: it is sampled once for each pair built.
            const FRAMING_KEY framing_key{PairKey,    shot.FramedMotions, shot.Direction,
                                          shot.Width, shot.Height,        y_angle};
            const auto found = PathCameras.find(framing_key);
            if (found != PathCameras.end())
                camera = found->second;
            else if (FramePath(camera, pair, shot, y_angle))
                PathCameras.emplace(framing_key, camera);
            else
            {
                Report.AddError("preview: " + shot.Name + ": a framed motion is not loaded");
                return false;
            }
        }
        if (!shot.MotionName.empty() && !PoseThePair(pair, shot.MotionName, shot.Time))
        {
            Report.AddError("preview: " + shot.Name + ": no motion " + shot.MotionName);
            return false;
        }
        pair.SetMedalVisible(0, shot.ItShowsMedal);
        pair.SetMedalVisible(1, false);
        GRAPHIC_SYSTEM::ClearColor = ArenaClearColor;
        const bool it_is_portrait = shot.Framing == DATA_PICTURE_SHOT::FRAMING::PORTRAIT ||
                                    shot.Framing == DATA_PICTURE_SHOT::FRAMING::UPPER_BODY;
        const REAL32 near_distance = lens->GetNearPlaneDistance()->GetValue();
        if (it_is_portrait)
        {
            FramePortrait(camera, pair,
                          shot.Framing == DATA_PICTURE_SHOT::FRAMING::PORTRAIT ? HEAD_AND_SHOULDERS
                                                                               : UPPER_BODY,
                          PORTRAIT_Y_ANGLE);
            const UINT8 *backdrop = DATA_PICTURE_STAGE::PORTRAIT_BACKDROP;
            GRAPHIC_SYSTEM::ClearColor = RASTER_RGBA_REAL_PIXEL(backdrop[0] / 255.0f, backdrop[1] / 255.0f,
                                                                backdrop[2] / 255.0f, 1.0f);
            WidenBoundingSphere(pair);
            // The frustum follows the angle, not the near plane: the plane first.
            lens->SetNearPlaneDistance(PORTRAIT_NEAR_DISTANCE);
            lens->PerspectiveMatrix.YAngle.SetValue(PORTRAIT_Y_ANGLE);
        }
        if (shot.ItIsOutline)
        {
            const UINT8 *backdrop = DATA_PICTURE_STAGE::OUTLINE_BACKDROP;
            GRAPHIC_SYSTEM::ClearColor = RASTER_RGBA_REAL_PIXEL(backdrop[0] / 255.0f, backdrop[1] / 255.0f,
                                                                backdrop[2] / 255.0f, 1.0f);
        }
        GRAPHIC_SCREEN &screen = *stage.GetApplication().GetScreen();
        screen.BeginOffscreenRendering(shot.Width * 2, shot.Height * 2);
        GRAPHIC_RENDER_TARGET *target = GRAPHIC_SYSTEM::GetRenderTarget(0);
        target->PushCamera(lens);
        lens->ObserverMatrix.ItHasTargetPosition = true;
        level.Camera->EyePosition = camera.Eye;
        level.Camera->TargetPosition = camera.Target;
        level.Camera->RollAngle = 0.0f;
        level.Camera->Update(0.0f);
        INT32 width = 0, height = 0;
        const bool it_is_read = stage.Draw(&pixels, &width, &height);
        lens->SetNearPlaneDistance(near_distance);
        lens->PerspectiveMatrix.YAngle.SetValue(y_angle);
        if (it_is_portrait)
            RestoreBoundingSphere(pair);
        target->PopCamera();
        screen.EndOffscreenRendering();
        ClearPendingError();
        if (!it_is_read || width != shot.Width * 2 || height != shot.Height * 2)
        {
            Report.AddError("preview: " + shot.Name + ": the frame cannot be read back");
            return false;
        }
        return true;
    }

    // The pair's bounding sphere is its bind pose's, the fighters a metre apart: posed farther
    // apart, fighter 0 seen from near lies outside it, and the frame would leave the pair out.
    // Widens it by the way to fighter 0's head, keeping the former.
    void WidenBoundingSphere(GAME_JUDOKA_PAIR &pair)
    {
        SPATIAL_DYNAMIC_OBJECT *object =
            pair.GetRepresentation() != nullptr ? pair.GetRepresentation()->GraphicObject.Get() : nullptr;
        if (object == nullptr)
            return;
        FormerBoundingSphere = object->BoundingSphere.Value;
        const MATH_VECTOR_3 way =
            GetNodePosition(pair, "player_1_center") - object->RootBoundingSphere.Value.Center;
        object->SetBoundingSphere(
            GEOMETRIC_SPHERE(FormerBoundingSphere.Center, FormerBoundingSphere.Radius + way.GetLength()));
    }
    void RestoreBoundingSphere(GAME_JUDOKA_PAIR &pair)
    {
        if (pair.GetRepresentation() != nullptr && pair.GetRepresentation()->GraphicObject.Get() != nullptr)
            pair.GetRepresentation()->GraphicObject->SetBoundingSphere(FormerBoundingSphere);
    }

    // What a path's framing depends on: the pair built, the motions, the direction, the
    // picture's size and the lens's angle.
    using FRAMING_KEY = std::tuple<std::string, std::vector<std::string>, REAL32, INT32, INT32, REAL32>;

    DATA_REPORT &Report;
    // The key of the pair the stage holds.
    std::string PairKey;
    // The cameras of the paths framed so far.
    std::map<FRAMING_KEY, PICTURE_CAMERA> PathCameras;
    // The pair's bounding sphere while a portrait widens it.
    GEOMETRIC_SPHERE FormerBoundingSphere;
    // The clear colour of the pictures in the arena.
    RASTER_RGBA_REAL_PIXEL ArenaClearColor;
};
} // namespace

void DATA_PICTURE_STAGE::GetPathCamera(const std::vector<MATH_VECTOR_3> &points, REAL32 direction,
                                       REAL32 y_angle, INT32 width, INT32 height, MATH_VECTOR_3 &eye,
                                       MATH_VECTOR_3 &target)
{
    const MATH_VECTOR_3 pull = GetPullDirection(direction);
    // The camera looks along the view axis, the pull running across the picture.
    const MATH_VECTOR_3 view(-pull.Z, 0.0f, pull.X);
    const MATH_VECTOR_3 across = pull;
    REAL32 left = 1e9f, right = -1e9f, top = BODY_HEIGHT;
    for (const MATH_VECTOR_3 &point : points)
    {
        const REAL32 side = point.X * across.X + point.Z * across.Z;
        left = std::min(left, side - BODY_PAD);
        right = std::max(right, side + BODY_PAD);
        top = std::max(top, point.Y + BODY_PAD);
    }
    PICTURE_CAMERA camera;
    const REAL32 middle = points.empty() ? 0.0f : (left + right) * 0.5f;
    camera.Target = MATH_VECTOR_3(across.X * middle, top * 0.5f, across.Z * middle);
    // The frame reaches a standing fighter's head whatever nodes the skeleton lacks.
    std::vector<MATH_VECTOR_3> framed = points;
    framed.push_back(MATH_VECTOR_3(camera.Target.X, BODY_HEIGHT - BODY_PAD, camera.Target.Z));
    // The lens's vertical angle, its horizontal one by the picture's proportions.
    const REAL32 y_tangent = std::tan(y_angle * 0.5f);
    const REAL32 x_tangent = y_tangent * REAL32(width) / REAL32(height);
    // Each pass brings the target to the middle of what the camera sees, then the camera nearer.
    for (INT32 pass = 0; pass < FRAMING_PASS_COUNT; ++pass)
    {
        const REAL32 distance = GetNearestDistance(framed, camera, view, x_tangent, y_tangent);
        const FRAME_EXTENT extent = GetFrameExtent(framed, camera);
        if (!extent.ItIsInFront)
            break;
        const REAL32 reach = (camera.Target - camera.Eye).GetLength();
        const REAL32 shift = (extent.Left + extent.Right) * 0.5f * reach;
        camera.Target = MATH_VECTOR_3(camera.Target.X - view.Z * shift,
                                      camera.Target.Y + (extent.Bottom + extent.Top) * 0.5f * reach,
                                      camera.Target.Z + view.X * shift);
        PlaceEye(camera, view, distance);
    }
    GetNearestDistance(framed, camera, view, x_tangent, y_tangent);
    eye = camera.Eye;
    target = camera.Target;
}

std::string DATA_PICTURE_SHOT::GetDescription() const
{
    char numbers[160];
    std::snprintf(numbers, sizeof(numbers),
                  "%dx%d pair %d %d time %.6f medal %d framing %d outline %d direction %.6f", int(Width),
                  int(Height), int(JudokaIndices[0]), int(JudokaIndices[1]), double(Time),
                  ItShowsMedal ? 1 : 0, int(Framing), ItIsOutline ? 1 : 0, double(Direction));
    std::string text = Name + "\n" + numbers + "\nmotion " + MotionName + "\nframed";
    for (const std::string &motion : FramedMotions)
        text += " " + motion;
    // A path's pictures drawn by an earlier rule of its framing are drawn again.
    if (Framing == FRAMING::PATH)
        text += "\nframing rule " + std::to_string(PATH_FRAMING_RULE);
    text += "\ndrawing rule " + std::to_string(DRAWING_RULE);
    return text + "\ninputs " + InputKey + (FullName.empty() ? "" : "\nfull " + FullName) + "\n";
}

std::string DATA_PICTURE_STAGE::GetHashText(const std::string &text)
{
    UINT64 hash = 14695981039346656037ull;
    for (const char character : text)
    {
        hash ^= UINT8(character);
        hash *= 1099511628211ull;
    }
    char digits[17];
    std::snprintf(digits, sizeof(digits), "%016llx", static_cast<unsigned long long>(hash));
    return digits;
}

bool DATA_PICTURE_STAGE::DrawOnGameStage(
    DATA_REPORT &report, const PRIMITIVE_TEXT &run_folder_path, const std::string &prefix,
    const std::function<bool(GAME_BOUT_STAGE &, std::vector<std::string> &)> &draw)
{
    const DATA_GAME_MOUNT_SCOPE mounts(run_folder_path);
    if (!mounts.IsMounted())
    {
        report.AddError(prefix + mounts.GetError());
        return false;
    }
    const GRAPHIC_DEVICE_FACTORY former_factory = GRAPHIC_SYSTEM::SetDeviceFactory(nullptr);
    const RASTER_RGBA_REAL_PIXEL former_clear_color = GRAPHIC_SYSTEM::ClearColor;
    bool it_succeeds = true;
    {
        GAME_BOUT_SETUP setup;
        setup.ItStartsModules = false;
        setup.LanguageName = "french";
        setup.DeviceFactory = &CreateHostGlDevice;
        GAME_BOUT_STAGE stage(setup);
        std::vector<std::string> errors;
        stage.OpenData(errors);
        // The roster of this run folder, whatever the process read before.
        LoadPredefinedJudokaRoster();
        ClearPendingError();
        stage.ReadStartUpData(1, errors);
        stage.MakeApplication(errors);
        if (errors.empty() && stage.GetApplication().GetScreen() != nullptr)
        {
            const DATA_MODEL_POOL_SCOPE pools;
            it_succeeds = draw(stage, errors);
            stage.ReleaseApplication();
        }
        for (const std::string &error : errors)
            report.AddError(prefix + error);
        it_succeeds = it_succeeds && errors.empty();
    }
    // The screen goes, and its device with its window.
    if (GRAPHIC_SCREEN::HasInstance())
        GRAPHIC_SCREEN::SetInstance(nullptr);
    GRAPHIC_SYSTEM::SetDevice(nullptr);
    GRAPHIC_SYSTEM::SetDeviceFactory(former_factory);
    GRAPHIC_SYSTEM::ClearColor = former_clear_color;
    ClearPendingError();
    return it_succeeds;
}

DATA_TEXTURE_CANVAS DATA_PICTURE_STAGE::MakeHalfPicture(const std::vector<UINT8> &pixels, INT32 width,
                                                        INT32 height)
{
    return MakeFullPicture(pixels, width, height).GetHalf();
}

DATA_TEXTURE_CANVAS DATA_PICTURE_STAGE::MakeFullPicture(const std::vector<UINT8> &pixels, INT32 width,
                                                        INT32 height)
{
    DATA_TEXTURE_CANVAS frame(width, height);
    for (INT32 y = 0; y < height; ++y)
    {
        // The frame's bottom row comes first.
        const UINT8 *row = pixels.data() + size_t(height - 1 - y) * size_t(width) * 4;
        for (INT32 x = 0; x < width; ++x)
        {
            const UINT8 *pixel = row + size_t(x) * 4;
            frame.SetPixel(x, y, DATA_TEXTURE_COLOR{pixel[2], pixel[1], pixel[0], 255});
        }
    }
    return frame;
}

bool DATA_PICTURE_STAGE::Run(DATA_REPORT &report, const PRIMITIVE_TEXT &run_folder_path,
                             const std::string &cache_folder_path,
                             const std::vector<DATA_PICTURE_SHOT> &shots, DATA_GENERATED_FILE_TABLE &pictures,
                             bool it_draws)
{
    if (shots.empty())
        return true;
    const std::string cache_folder =
        DATA_FOLDER(GetPrimitiveText(cache_folder_path)).GetPhysicalPath().GetCharacters();
    if (!PERSISTENT_PHYSICAL_SYSTEM::CreateDirectoryPath(GetPrimitiveText(cache_folder)))
    {
        report.AddError("preview: the picture cache cannot be made: " + cache_folder);
        return false;
    }
    // The pictures whose description the cache holds with the same hash are taken from it.
    std::vector<const DATA_PICTURE_SHOT *> to_draw;
    std::map<std::string, std::string> hashes;
    for (const DATA_PICTURE_SHOT &shot : shots)
    {
        const std::string hash = GetHashText(shot.GetDescription());
        hashes[shot.Name] = hash;
        PRIMITIVE_UINT8_ARRAY bytes;
        PRIMITIVE_TEXT cached_hash;
        const PRIMITIVE_TEXT hash_path = GetPrimitiveText(cache_folder + shot.Name + ".hash");
        PRIMITIVE_UINT8_ARRAY full_bytes;
        const PRIMITIVE_TEXT full_path = GetPrimitiveText(cache_folder + shot.FullName + ".dds");
        if (PERSISTENT_PHYSICAL_SYSTEM::HasFile(hash_path) && PhysicalReadText(cached_hash, hash_path) &&
            cached_hash.GetCharacters() == hash + "\n" &&
            PERSISTENT_PHYSICAL_SYSTEM::HasFile(GetPrimitiveText(cache_folder + shot.Name + ".dds")) &&
            PhysicalReadBytes(bytes, GetPrimitiveText(cache_folder + shot.Name + ".dds")) &&
            (shot.FullName.empty() ||
             (PERSISTENT_PHYSICAL_SYSTEM::HasFile(full_path) && PhysicalReadBytes(full_bytes, full_path))))
        {
            pictures[shot.Name + ".dds"] = bytes;
            if (!shot.FullName.empty())
                pictures[shot.FullName + ".dds"] = full_bytes;
        }
        else
            to_draw.push_back(&shot);
    }
    if (to_draw.empty())
        return true;
    if (!it_draws)
    {
        for (const DATA_PICTURE_SHOT *shot : to_draw)
            report.AddError("preview: " + shot->Name +
                            " is not drawn as its inputs now ask: build the run folder again");
        return false;
    }
    // The same pair drawn in a row is built once.
    std::stable_sort(to_draw.begin(), to_draw.end(),
                     [](const DATA_PICTURE_SHOT *left, const DATA_PICTURE_SHOT *right)
                     {
                         return std::make_tuple(left->Framing, left->ItIsOutline, left->JudokaIndices[0],
                                                left->JudokaIndices[1]) <
                                std::make_tuple(right->Framing, right->ItIsOutline, right->JudokaIndices[0],
                                                right->JudokaIndices[1]);
                     });
    DATA_GENERATED_FILE_TABLE drawn;
    const bool it_succeeds = PICTURE_DRAWER(report).Draw(run_folder_path, to_draw, drawn);
    for (const auto &[name, bytes] : drawn)
        pictures[name] = bytes;
    for (const DATA_PICTURE_SHOT *shot : to_draw)
    {
        // A picture is cached with its hash once its files are written.
        bool it_is_written = true;
        for (const std::string &base : {shot->FullName, shot->Name})
        {
            const auto found = drawn.find(base + ".dds");
            if (!base.empty() && found != drawn.end())
                it_is_written =
                    it_is_written &&
                    PhysicalWriteBytes(found->second, GetPrimitiveText(cache_folder + found->first));
        }
        if (drawn.count(shot->Name + ".dds") == 0)
            continue;
        if (!it_is_written || !PhysicalWriteText(GetPrimitiveText(hashes[shot->Name] + "\n"),
                                                 GetPrimitiveText(cache_folder + shot->Name + ".hash")))
            report.AddError("preview: the picture cache cannot be written: " + cache_folder + shot->Name);
    }
    return it_succeeds && !report.HasErrors();
}
