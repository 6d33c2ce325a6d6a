/*
 * Brings the arena pictures up to date and adds them to a pack. AddToPacks hashes the pack
 * contents that affect the pictures and hands that key to Run, which lists two views per arena
 * kind. Run looks for each picture in the cache folder, then among the copies this process keeps,
 * and has the rest drawn on the game's stage. A hash of the view's description and the input key
 * decides whether a stored picture still holds. The collage comes last, since it is built from the
 * finished quick-play pictures.
 */
#include "TOOLS/DATA/PICTURE/data_arena_picture_stage.h"

#include "COMMON/EXECUTION/game_combat_sequence.h"
#include "COMMON/EXECUTION/game_level.h"
#include "COMMON/EXECUTION/game_mode_services.h"
#include "COMMON/INFORMATION/game_predefined_judoka.h"
#include "COMMON/PRESENTATION/game_bout_stage.h"
#include "HOST/DEVICE/host_gl_adapter.h"
#include "KERNEL/COMMON/PERSISTENT/PHYSICAL/persistent_physical_system.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "KERNEL/COMMON/SPATIAL/spatial_perspective_camera.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_target.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_screen.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_system.h"
#include "TOOLS/DATA/PICTURE/data_picture_stage.h"
#include "TOOLS/DATA/PICTURE/data_texture_canvas.h"
#include "TOOLS/DATA/READER/data_dojo_list.h"
#include "TOOLS/DATA/READER/data_pack_list.h"
#include "TOOLS/DATA/data_folder.h"
#include "TOOLS/DATA/data_game_mount_scope.h"
#include "TOOLS/DATA/data_model_pool_scope.h"
#include "TOOLS/DATA/data_report.h"
#include "WORLD/COMMON/VIRTUAL/virtual_camera.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <utility>

namespace
{
// The quick-play view: how far from the mat's middle it stands at most, how high and how far
// aside for that distance, the point it looks at and its field of view.
constexpr REAL32 MAT_VIEW_DISTANCE = 16.0f;
// The rise and the aside are shares of the distance, so the eye keeps its direction when a small
// hall brings it closer: at the full distance of 16 it stands 8 high and 5.6 aside.
constexpr REAL32 MAT_VIEW_RISE = 0.5f;
constexpr REAL32 MAT_VIEW_ASIDE = 0.35f;
constexpr REAL32 MAT_VIEW_TARGET_HEIGHT = 0.5f;
constexpr REAL32 MAT_VIEW_DEGREES = 55.0f;

// The pictures this process drew, by their hashes, while it keeps them.
struct DATA_KEPT_ARENA_PICTURES
{
    bool ItKeeps = false;
    // Keyed by the hash of description and input key, not by name, so a picture made from other
    // inputs is not found under the new hash.
    std::map<std::string, PRIMITIVE_UINT8_ARRAY> Pictures;
};

// The one table that Run and KeepPicturesInProcess share; it is made at the first call and lasts
// as long as the process.
DATA_KEPT_ARENA_PICTURES &GetKeptPictures()
{
    static DATA_KEPT_ARENA_PICTURES kept;
    return kept;
}

// Reads the first level of a DDS file of 32-bit pixels as the canvas writes it (a header of 128
// bytes, then B, G, R, A bytes from the top row) into the canvas of its size; false otherwise.
bool ReadDdsFirstLevel(DATA_TEXTURE_CANVAS &canvas, const PRIMITIVE_UINT8_ARRAY &bytes)
{
    constexpr INT32 HEADER_SIZE = 128;
    const UINT8 *data = bytes.GetItemArray();
    const auto read_word = [&](INT32 offset)
    {
        return INT32(data[offset]) | INT32(data[offset + 1]) << 8 | INT32(data[offset + 2]) << 16 |
               INT32(data[offset + 3]) << 24;
    };
    // The length is tested first because read_word does not check its offsets. The canvas must
    // already have the expected size: for 256 x 128 the file needs at least 128 + 131072 bytes,
    // and further levels after the first are ignored.
    if (bytes.GetItemCount() < HEADER_SIZE || read_word(12) != canvas.GetHeight() ||
        read_word(16) != canvas.GetWidth() ||
        bytes.GetItemCount() < HEADER_SIZE + canvas.GetWidth() * canvas.GetHeight() * 4)
        return false;
    const UINT8 *pixel = data + HEADER_SIZE;
    for (INT32 y = 0; y < canvas.GetHeight(); ++y)
        for (INT32 x = 0; x < canvas.GetWidth(); ++x, pixel += 4)
            canvas.SetPixel(x, y, DATA_TEXTURE_COLOR{pixel[2], pixel[1], pixel[0], pixel[3]});
    return true;
}

// The arena of one kind alone, without fighters or referee.
class DATA_ARENA_PICTURE_SEQUENCE : public GAME_COMBAT_SEQUENCE
{
public:
    explicit DATA_ARENA_PICTURE_SEQUENCE(const std::string &kind_name)
    {
        DojoName = PRIMITIVE_TEXT(kind_name.c_str());
    }
    // Loads the arena by its kind name and nothing else. Together with the empty Update this keeps
    // the scene still, so that several views can be drawn from one start.
    void StartInLevel(GAME_LEVEL &level) override
    {
        Level = &level;
        LoadDojo(DojoName, level);
    }
    void Update(const PRIMITIVE_TIME &, GAME_MODE_SERVICES::MENU_SEQUENCE *) override {}
};

// Draws the views over the run folder, one arena at a time; false when any failed, reported.
bool DrawViews(DATA_REPORT &report, const PRIMITIVE_TEXT &run_folder_path,
               const std::vector<const DATA_ARENA_VIEW *> &views, DATA_GENERATED_FILE_TABLE &pictures)
{
    return DATA_PICTURE_STAGE::DrawOnGameStage(
        report, run_folder_path, "arena pictures: ",
        [&](GAME_BOUT_STAGE &stage, std::vector<std::string> &errors)
        {
            bool it_succeeds = true;
            GAME_LEVEL &level = stage.GetApplication().GetLevel();
            std::string built_kind;
            COUNTED_REF_TO_<DATA_ARENA_PICTURE_SEQUENCE> mode;
            for (const DATA_ARENA_VIEW *view : views)
            {
                // MakeViews puts the views of a kind next to each other, so each arena is loaded
                // once for both. The former sequence is stopped before mode is reassigned, because
                // the assignment drops this reference to it.
                if (view->KindName != built_kind)
                {
                    level.StopSequence();
                    mode = new DATA_ARENA_PICTURE_SEQUENCE(view->KindName);
                    stage.Start(*mode, errors);
                    built_kind = view->KindName;
                }
                SPATIAL_PERSPECTIVE_CAMERA *lens =
                    level.Camera.IsNull() ? nullptr : level.Camera->GetPerspectiveCamera();
                // Ends the whole loop, unlike a frame that cannot be read back, which costs only
                // its own picture. The list of errors is not emptied between arenas, so a failed
                // start would stop the following views too.
                if (lens == nullptr || mode->GetDojo() == nullptr || !errors.empty())
                {
                    report.AddError("arena pictures: " + view->Name +
                                    ": the arena or the camera does not load");
                    it_succeeds = false;
                    break;
                }
                // The lens belongs to the level's camera and is used again by the next view, so
                // its angle is saved here and put back after the draw. The view's angle is in
                // degrees: 55 becomes about 0.96 radians.
                const REAL32 former_angle = lens->PerspectiveMatrix.YAngle.GetValue();
                lens->PerspectiveMatrix.YAngle.SetValue(view->FieldOfView * 0.017453292f);
                GRAPHIC_SCREEN &screen = *stage.GetApplication().GetScreen();
                screen.BeginOffscreenRendering(view->Width * 2, view->Height * 2);
                GRAPHIC_RENDER_TARGET *target = GRAPHIC_SYSTEM::GetRenderTarget(0);
                target->PushCamera(lens);
                lens->ObserverMatrix.ItHasTargetPosition = true;
                level.Camera->EyePosition = view->Eye;
                level.Camera->TargetPosition = view->Target;
                level.Camera->RollAngle = 0.0f;
                level.Camera->Update(0.0f);
                std::vector<UINT8> pixels;
                INT32 width = 0, height = 0;
                const bool it_is_read = stage.Draw(&pixels, &width, &height);
                // The camera, the offscreen target and the angle are put back before the result is
                // tested, so the path that continues after a failed frame leaves nothing changed
                // for the next view.
                target->PopCamera();
                screen.EndOffscreenRendering();
                lens->PerspectiveMatrix.YAngle.SetValue(former_angle);
                ClearPendingError();
                // The frame must have exactly the doubled size, as 512 x 256 for a 256 x 128
                // picture, or halving it would give a picture of the wrong size.
                if (!it_is_read || width != view->Width * 2 || height != view->Height * 2)
                {
                    report.AddError("arena pictures: " + view->Name + ": the frame cannot be read back");
                    it_succeeds = false;
                    continue;
                }
                pictures[view->Name + ".dds"] =
                    DATA_PICTURE_STAGE::MakeHalfPicture(pixels, width, height).GetDdsBytes();
            }
            level.StopSequence();
            return it_succeeds;
        });
}
} // namespace

// Run hashes this text, so a field that shapes the picture must appear in it, or a change to that
// field would leave the cached picture in use. Numbers are written with six decimals, which is the
// finest change that is sure to show.
std::string DATA_ARENA_VIEW::GetDescription() const
{
    char numbers[256];
    std::snprintf(numbers, sizeof(numbers), "%dx%d eye %.6f %.6f %.6f target %.6f %.6f %.6f angle %.6f",
                  int(Width), int(Height), double(Eye.X), double(Eye.Y), double(Eye.Z), double(Target.X),
                  double(Target.Y), double(Target.Z), double(FieldOfView));
    return Name + "\n" + KindName + "\n" + numbers + "\n";
}

// MakeViews names the picture through this method and Run finds it again for the collage the same
// way, so the naming rule stands in one place.
std::string DATA_ARENA_PICTURE_STAGE::GetMenuPictureName(const std::string &kind_name)
{
    return "quickplay_menu_" + kind_name + (kind_name == "traditional" ? "_dojo" : "_dojo_locked");
}

// Fills only the camera; the caller adds the name, the size and the kind.
DATA_ARENA_VIEW DATA_ARENA_PICTURE_STAGE::MakeMatView(const DATA_DOJO_ARENA &arena)
{
    DATA_ARENA_VIEW view;
    const REAL32 room = arena.ItHasSky ? arena.GetSkyRadius() : arena.Hall.Z * 0.5f;
    // Keeps the eye one unit inside the sky or the hall's end wall. A hall 24 deep gives a room of
    // 12 and a distance of 11, so the eye is at 3.85, 5.5, -11; a hall 40 deep would allow 19 and
    // is held to 16.
    const REAL32 distance = std::min(room - 1.0f, MAT_VIEW_DISTANCE);
    view.Eye = MATH_VECTOR_3(distance * MAT_VIEW_ASIDE, distance * MAT_VIEW_RISE, -distance);
    view.Target = MATH_VECTOR_3(0.0f, MAT_VIEW_TARGET_HEIGHT, 0.0f);
    view.FieldOfView = MAT_VIEW_DEGREES;
    return view;
}

std::vector<DATA_ARENA_VIEW> DATA_ARENA_PICTURE_STAGE::MakeViews(const DATA_DOJO_LIST &dojos)
{
    std::vector<DATA_ARENA_VIEW> views;
    for (const DATA_DOJO_KIND &kind : dojos.GetKinds())
    {
        // Each kind needs at least one flight key, since front has no meaning on an empty list.
        const DATA_DOJO_FLIGHT_KEY &first = kind.Arena.Flight.front();
        DATA_ARENA_VIEW loading;
        loading.Name = "loading_" + kind.Name + "_dojo";
        loading.Width = LOADING_SIZE[0];
        loading.Height = LOADING_SIZE[1];
        loading.KindName = kind.Name;
        loading.Eye = first.Eye;
        loading.Target = first.Target;
        loading.FieldOfView = first.FieldOfView;
        views.push_back(loading);
        DATA_ARENA_VIEW menu = MakeMatView(kind.Arena);
        menu.Name = GetMenuPictureName(kind.Name);
        menu.Width = MENU_SIZE[0];
        menu.Height = MENU_SIZE[1];
        menu.KindName = kind.Name;
        views.push_back(menu);
    }
    return views;
}

// Splits the pictures over two rows, the upper one taking the extra picture when the count is odd.
// Five pictures in 256 x 128 give three above, from 0 to 85, 85 to 170 and 170 to 256, and two
// below, each 128 wide; both rows are 64 high.
DATA_TEXTURE_CANVAS DATA_ARENA_PICTURE_STAGE::MakeCollage(const std::vector<DATA_TEXTURE_CANVAS> &pictures,
                                                          INT32 width, INT32 height)
{
    DATA_TEXTURE_CANVAS collage(width, height);
    const INT32 count = INT32(pictures.size());
    const INT32 top_count = (count + 1) / 2;
    for (INT32 index = 0; index < count; ++index)
    {
        const bool it_is_on_top = index < top_count;
        const INT32 row_count = it_is_on_top ? top_count : count - top_count;
        const INT32 column = it_is_on_top ? index : index - top_count;
        // Both edges come from the same formula, so one picture's right edge is the next one's
        // left edge and integer division leaves no gap between them.
        const INT32 left = width * column / row_count;
        const INT32 right = width * (column + 1) / row_count;
        // A single picture has no lower row, so it takes the full height.
        const INT32 top = it_is_on_top || count == 1 ? 0 : height / 2;
        const INT32 bottom = it_is_on_top && count > 1 ? height / 2 : height;
        collage.DrawCanvas(pictures[size_t(index)].GetScaled(right - left, bottom - top), left, top);
    }
    return collage;
}

bool DATA_ARENA_PICTURE_STAGE::Run(DATA_REPORT &report, const PRIMITIVE_TEXT &run_folder_path,
                                   const std::string &cache_folder_path, const DATA_DOJO_LIST &dojos,
                                   const std::string &input_key, DATA_GENERATED_FILE_TABLE &pictures,
                                   bool it_draws)
{
    const std::string cache_folder =
        DATA_FOLDER(GetPrimitiveText(cache_folder_path)).GetPhysicalPath().GetCharacters();
    if (!PERSISTENT_PHYSICAL_SYSTEM::CreateDirectoryPath(GetPrimitiveText(cache_folder)))
    {
        report.AddError("arena pictures: the picture cache cannot be made: " + cache_folder);
        return false;
    }
    // The list must not change after this, because to_draw and unkept hold pointers into it.
    const std::vector<DATA_ARENA_VIEW> views = MakeViews(dojos);
    std::vector<const DATA_ARENA_VIEW *> to_draw;
    std::map<std::string, std::string> hashes;
    for (const DATA_ARENA_VIEW &view : views)
    {
        const std::string hash = DATA_PICTURE_STAGE::GetHashText(view.GetDescription() + input_key);
        hashes[view.Name] = hash;
        PRIMITIVE_UINT8_ARRAY bytes;
        PRIMITIVE_TEXT cached_hash;
        const PRIMITIVE_TEXT hash_path = GetPrimitiveText(cache_folder + view.Name + ".hash");
        const PRIMITIVE_TEXT picture_path = GetPrimitiveText(cache_folder + view.Name + ".dds");
        // A cached picture counts only when its hash file holds exactly this hash and a line break
        // and the picture itself can be read. Anything else, including a missing file, sends the
        // view to be drawn.
        if (PERSISTENT_PHYSICAL_SYSTEM::HasFile(hash_path) && PhysicalReadText(cached_hash, hash_path) &&
            cached_hash.GetCharacters() == hash + "\n" && PERSISTENT_PHYSICAL_SYSTEM::HasFile(picture_path) &&
            PhysicalReadBytes(bytes, picture_path))
            pictures[view.Name + ".dds"] = bytes;
        else
            to_draw.push_back(&view);
    }
    // Names every outdated picture before giving up, so that one run shows them all.
    if (!to_draw.empty() && !it_draws)
    {
        for (const DATA_ARENA_VIEW *view : to_draw)
            report.AddError("arena pictures: " + view->Name +
                            " is not drawn as its inputs now ask: build the run folder again");
        return false;
    }
    bool it_succeeds = true;
    if (!to_draw.empty())
    {
        DATA_KEPT_ARENA_PICTURES &kept = GetKeptPictures();
        DATA_GENERATED_FILE_TABLE drawn;
        std::vector<const DATA_ARENA_VIEW *> unkept;
        for (const DATA_ARENA_VIEW *view : to_draw)
        {
            // With keeping off the table is not searched, even if it still holds pictures from an
            // earlier time, and the view counts as not kept.
            const auto found = kept.ItKeeps ? kept.Pictures.find(hashes[view->Name]) : kept.Pictures.end();
            if (found == kept.Pictures.end())
                unkept.push_back(view);
            else
                drawn[view->Name + ".dds"] = found->second;
        }
        if (!unkept.empty())
            it_succeeds = DrawViews(report, run_folder_path, unkept, drawn);
        // Runs even when DrawViews failed, so the pictures that did succeed reach the cache and
        // the next run has only the others to draw. Pictures taken from the process's copies are
        // written here too.
        for (const auto &[name, bytes] : drawn)
        {
            pictures[name] = bytes;
            // Takes off the four characters of ".dds" to get back the view's name, under which its
            // hash is stored.
            const std::string base = name.substr(0, name.size() - 4);
            if (kept.ItKeeps)
                kept.Pictures[hashes[base]] = bytes;
            // The picture is written before its hash, and the hash is not written when the picture
            // fails. In the other order a failure could leave the new hash beside an older
            // picture, which would then pass as current.
            if (!PhysicalWriteBytes(bytes, GetPrimitiveText(cache_folder + name)) ||
                !PhysicalWriteText(GetPrimitiveText(hashes[base] + "\n"),
                                   GetPrimitiveText(cache_folder + base + ".hash")))
                report.AddError("arena pictures: the picture cache cannot be written: " + cache_folder +
                                name);
        }
    }
    // The collage of the quick-play pictures, read back from their DDS files' first level.
    std::vector<DATA_TEXTURE_CANVAS> menus;
    // The collage is not cached but made anew on each run, from all the quick-play pictures,
    // whichever way they were obtained. A single missing one fails the run.
    for (const DATA_DOJO_KIND &kind : dojos.GetKinds())
    {
        const auto found = pictures.find(GetMenuPictureName(kind.Name) + ".dds");
        DATA_TEXTURE_CANVAS menu(MENU_SIZE[0], MENU_SIZE[1]);
        if (found == pictures.end() || !ReadDdsFirstLevel(menu, found->second))
        {
            report.AddError("arena pictures: " + GetMenuPictureName(kind.Name) + " is missing");
            return false;
        }
        menus.push_back(menu);
    }
    pictures[std::string(RANDOM_PICTURE_NAME) + ".dds"] =
        MakeCollage(menus, MENU_SIZE[0], MENU_SIZE[1]).GetDdsBytes();
    // A failed cache write leaves it_succeeds alone and shows only in the report, so both are
    // needed for the answer.
    return it_succeeds && !report.HasErrors();
}

// Turning it off does not empty the table, so pictures kept before are found again once it is
// turned back on. The answer lets a caller restore the former setting.
bool DATA_ARENA_PICTURE_STAGE::KeepPicturesInProcess(bool it_keeps)
{
    DATA_KEPT_ARENA_PICTURES &kept = GetKeptPictures();
    const bool it_kept = kept.ItKeeps;
    kept.ItKeeps = it_keeps;
    return it_kept;
}

std::string DATA_ARENA_PICTURE_STAGE::GetInputKey(const DATA_PACK_LIST &packs)
{
    // This text starts the hashed input, so changing it makes every cached picture count as
    // outdated.
    std::string inputs = "arena pictures 1";
    for (const DATA_PACK &pack : packs.GetPacks())
    {
        // A search from the end limited to position 0 matches only at the start, so this tests a
        // prefix. Every entry of such a pack counts, while other packs count only with the four
        // directories below; an entry of theirs in another directory leaves the key as it was.
        const bool it_is_arena = pack.Path.rfind("DOJO_PAK\\", 0) == 0;
        for (const PAK_ARCHIVE_ENTRY &entry : pack.Entries)
        {
            const std::string directory = entry.LogicalDirectory.GetCharacters();
            if (!it_is_arena && directory != "TEXTURE\\" && directory != "EFFECT\\" &&
                directory != "CONFIGURATION\\" && directory != "DOJO\\")
                continue;
            inputs += std::string(entry.LogicalFileName.GetCharacters()) + " ";
            // Appended with an explicit length, since the bytes may contain zeros that would end a
            // C string early.
            inputs.append(reinterpret_cast<const char *>(entry.Bytes.GetItemArray()),
                          size_t(entry.Bytes.GetItemCount()));
        }
    }
    return DATA_PICTURE_STAGE::GetHashText(inputs);
}

bool DATA_ARENA_PICTURE_STAGE::AddToPacks(DATA_REPORT &report, DATA_PACK_LIST &packs,
                                          const DATA_DOJO_LIST &dojos, const PRIMITIVE_TEXT &run_folder_path,
                                          const std::string &cache_folder_path, bool it_draws)
{
    DATA_GENERATED_FILE_TABLE pictures;
    // The key is worked out before the pictures are added to the packs, so they are not part of
    // their own key in this call.
    if (!Run(report, run_folder_path, cache_folder_path, dojos, GetInputKey(std::as_const(packs)), pictures,
             it_draws))
        return false;
    if (!packs.AddRootEntries(ARCHIVE, pictures))
    {
        report.AddError(std::string("arena pictures: ") + ARCHIVE + " is not declared");
        return false;
    }
    return true;
}
