/*
 * Parses the body, referee and head sources into shapes and heads, checked against the skeleton
 * and the roster, and hands them to the model builder. Read comes before WriteFiles, which passes
 * on what the last Read kept. The shapes files go line by line through a SHAPE_READER, which
 * appends good shapes and reports bad ones; the heads are parsed in Read itself. Failure is told
 * by a rise of the report's error count, so a bad line does not stop the reading of the later
 * ones.
 */
#include "TOOLS/DATA/data_model_list.h"

#include "COMMON/EXECUTION/game_judoka_pair_appearance.h"
#include "TOOLS/DATA/data_folder.h"
#include "TOOLS/DATA/data_model_builder.h"
#include "TOOLS/DATA/data_report.h"
#include "TOOLS/DATA/data_skeleton.h"

#include <algorithm>

namespace
{
// Reads the reals of the fields from the first index; false unless each is a decimal number.
bool ReadReals(std::vector<REAL32> &values, const std::vector<std::string> &fields, size_t first)
{
    // There must be at least as many fields as first, or the subtraction wraps round; both callers
    // check the field count before. With 9 fields and first 3, fields 3 to 8 become values 0 to 5.
    values.assign(fields.size() - first, 0.0f);
    for (size_t index = first; index < fields.size(); ++index)
    {
        if (!ReadSourceReal(values[index - first], fields[index]))
            return false;
    }
    return true;
}

// Tells whether the text is one of the words.
bool IsOneOf(const std::string &text, std::initializer_list<const char *> words)
{
    return std::any_of(words.begin(), words.end(), [&](const char *word) { return text == word; });
}

// The reader of one shapes file: every error is reported with its line.
class SHAPE_READER
{
public:
    // The report, the path and the skeleton are kept by reference or pointer, not copied, so they
    // must outlive the reader.
    SHAPE_READER(DATA_REPORT &report, const char *file_path, const DATA_SKELETON &skeleton, bool it_is_body)
        : Report(report), FilePath(file_path), Skeleton(skeleton), ItIsBody(it_is_body)
    {
    }

    // Reads the shape of the line's fields into the list; nothing for a bad line, reported.
    void ReadLine(std::vector<DATA_MODEL_SHAPE> &shapes, const std::vector<std::string> &fields, INT32 line)
    {
        // There must be at least one field, which ReadShapes sees to by skipping blank lines. In
        // the referee's file the body-only kinds fall through to the unknown-shape error.
        DATA_MODEL_SHAPE shape;
        shape.Kind = fields[0];
        shape.Line = line;
        if (shape.Kind == "box" || (ItIsBody && shape.Kind == "shadow"))
            ReadBox(shapes, shape, fields);
        else if (ItIsBody && shape.Kind == "sticker")
            ReadPicture(shapes, shape, fields, 8, "sticker SLOT NODE X Y Z WIDTH HEIGHT");
        else if (ItIsBody && shape.Kind == "medal")
            ReadPicture(shapes, shape, fields, 6, "medal NODE X Y Z SIZE");
        else
            AddError(line, std::string("unknown shape (") +
                               (ItIsBody ? "box, sticker, medal or shadow" : "box") + "): " + shape.Kind);
    }

    // Reports what the whole file lacks.
    void CheckWhole(const std::vector<DATA_MODEL_SHAPE> &shapes)
    {
        const auto count = [&](const char *kind)
        {
            return std::count_if(shapes.begin(), shapes.end(),
                                 [&](const auto &shape) { return shape.Kind == kind; });
        };
        if (count("box") == 0)
            AddError(0, "the model has no box");
        if (!ItIsBody)
            return;
        if (count("medal") != 1)
            AddError(0, "the body has one medal");
        if (count("shadow") == 0)
            AddError(0, "the body has no shadow box");
        // Several stickers may share a slot, but no slot may be left without one.
        for (const char *slot : {"badge_stub", "logo_stub", "flag_stub"})
        {
            if (std::none_of(shapes.begin(), shapes.end(),
                             [&](const auto &shape)
                             { return shape.Kind == "sticker" && shape.Material == slot; }))
                AddError(0, std::string("the body has no sticker ") + slot);
        }
    }

private:
    void AddError(INT32 line, const std::string &what) { Report.AddSourceError(FilePath, line, what); }

    // Finds the node of the name; false, reported, when the skeleton has none.
    bool FindNode(DATA_MODEL_SHAPE &shape, const std::string &name)
    {
        // On a failure the callers drop the shape, so a negative index does not reach the list.
        shape.NodeIndex = Skeleton.FindNode(name);
        if (shape.NodeIndex < 0)
            AddError(shape.Line, "not a node of the skeleton: " + name);
        return shape.NodeIndex >= 0;
    }

    void ReadBox(std::vector<DATA_MODEL_SHAPE> &shapes, DATA_MODEL_SHAPE &shape,
                 const std::vector<std::string> &fields)
    {
        const bool it_is_box = shape.Kind == "box";
        // A shadow names no material, so its node stands one field earlier. The node and six
        // numbers make 7 fields from there on: 2 + 7 = 9 for a box, 1 + 7 = 8 for a shadow.
        const size_t node_field = it_is_box ? 2 : 1;
        if (fields.size() != node_field + 7)
        {
            AddError(shape.Line, it_is_box ? "expected box MATERIAL NODE X0 Y0 Z0 X1 Y1 Z1"
                                           : "expected shadow NODE X0 Y0 Z0 X1 Y1 Z1");
            return;
        }
        if (it_is_box)
        {
            shape.Material = fields[1];
            // The belt is a material of the body file only; a shadow skips this test and keeps an
            // empty material.
            if (!IsOneOf(shape.Material, {"cloth", "belt", "skin"}) ||
                (!ItIsBody && shape.Material == "belt"))
            {
                AddError(shape.Line, std::string("a box's material is ") +
                                         (ItIsBody ? "cloth, belt or skin" : "cloth or skin") + ": " +
                                         shape.Material);
                return;
            }
        }
        if (!FindNode(shape, fields[node_field]))
            return;
        std::vector<REAL32> values;
        if (!ReadReals(values, fields, node_field + 1))
        {
            AddError(shape.Line, "the corners are six decimal numbers of metres");
            return;
        }
        // The two corners may come in either order: X0 0.2 and X1 -0.1 give the minimum -0.1 and
        // the maximum 0.2. Equal numbers on an axis refuse the box, so a kept one has some extent
        // on all three axes.
        for (INT32 axis = 0; axis < 3; ++axis)
        {
            shape.Minimum[axis] = std::min(values[size_t(axis)], values[size_t(axis) + 3]);
            shape.Maximum[axis] = std::max(values[size_t(axis)], values[size_t(axis) + 3]);
            if (shape.Minimum[axis] == shape.Maximum[axis])
            {
                AddError(shape.Line, "a box is not flat: its corners differ on every axis");
                return;
            }
        }
        shapes.push_back(shape);
    }

    void ReadPicture(std::vector<DATA_MODEL_SHAPE> &shapes, DATA_MODEL_SHAPE &shape,
                     const std::vector<std::string> &fields, size_t field_count, const char *form)
    {
        // The exact count is what makes the fixed indexes below valid: a sticker's 8 fields leave
        // 5 values after the node, a medal's 6 leave 4.
        if (fields.size() != field_count)
        {
            AddError(shape.Line, std::string("expected ") + form);
            return;
        }
        const bool it_is_sticker = shape.Kind == "sticker";
        if (it_is_sticker)
        {
            shape.Material = fields[1];
            if (!IsOneOf(shape.Material, {"badge_stub", "logo_stub", "flag_stub"}))
            {
                AddError(shape.Line,
                         "a sticker's slot is badge_stub, logo_stub or flag_stub: " + shape.Material);
                return;
            }
        }
        const size_t node_field = it_is_sticker ? 2 : 1;
        if (!FindNode(shape, fields[node_field]))
            return;
        std::vector<REAL32> values;
        if (!ReadReals(values, fields, node_field + 1))
        {
            AddError(shape.Line, "the place and size are decimal numbers of metres");
            return;
        }
        const REAL32 width = values[3];
        // A medal is square, so its one size serves both ways.
        const REAL32 height = it_is_sticker ? values[4] : values[3];
        if (width <= 0.0f || height <= 0.0f)
        {
            AddError(shape.Line, "a picture's size is above 0");
            return;
        }
        // The place given is the picture's centre: X 0.1 with a width of 0.2 spans 0.0 to 0.2. Z
        // is the same in both corners.
        shape.Minimum[0] = values[0] - width * 0.5f;
        shape.Maximum[0] = values[0] + width * 0.5f;
        shape.Minimum[1] = values[1] - height * 0.5f;
        shape.Maximum[1] = values[1] + height * 0.5f;
        shape.Minimum[2] = shape.Maximum[2] = values[2];
        shapes.push_back(shape);
    }

    DATA_REPORT &Report;
    const char *FilePath;
    const DATA_SKELETON &Skeleton;
    bool ItIsBody;
};

// Reads the shapes of the file; false when it reported an error.
bool ReadShapes(DATA_REPORT &report, const DATA_FOLDER &data_folder, const DATA_SKELETON &skeleton,
                const char *file_path, bool it_is_body, std::vector<DATA_MODEL_SHAPE> &shapes)
{
    // Emptied before the file is opened, so a failed read leaves no shapes of an earlier one.
    shapes.clear();
    std::vector<std::string> lines;
    if (!data_folder.ReadLines(report, file_path, lines))
        return false;
    // Errors reported before this point, by other files, do not count against this one.
    const INT32 error_count = report.GetErrorCount();
    SHAPE_READER reader(report, file_path, skeleton, it_is_body);
    for (size_t index = 0; index < lines.size(); ++index)
    {
        const std::vector<std::string> fields = GetLineFields(lines[index]);
        // Lines are numbered from 1, and blank ones count, so the number matches the source file.
        if (!fields.empty())
            reader.ReadLine(shapes, fields, INT32(index + 1));
    }
    // The whole is checked only when no line was refused; otherwise a medal with a typing error
    // would also be reported as lacking.
    if (report.GetErrorCount() == error_count)
        reader.CheckWhole(shapes);
    return report.GetErrorCount() == error_count;
}
} // namespace

bool DATA_MODEL_LIST::Read(DATA_REPORT &report, const DATA_FOLDER &data_folder, const DATA_SKELETON &skeleton)
{
    // Only the heads' members are reset here, as ReadShapes empties the shape lists.
    Heads.clear();
    HeadNodeIndex = -1;
    // Both shapes files are read before either answer is looked at, so one run reports the errors
    // of both.
    const bool it_has_body = ReadShapes(report, data_folder, skeleton, BODY_FILE_PATH, true, BodyShapes);
    const bool it_has_referee =
        ReadShapes(report, data_folder, skeleton, REFEREE_FILE_PATH, false, RefereeShapes);
    std::vector<std::string> lines;
    if (!data_folder.ReadLines(report, HEAD_FILE_PATH, lines))
        return false;
    // Counted from here, the errors are those of the head file alone; the two flags remember the
    // other files.
    const INT32 error_count = report.GetErrorCount();
    const auto add_error = [&](INT32 line, const std::string &what)
    { report.AddSourceError(HEAD_FILE_PATH, line, what); };
    for (size_t index = 0; index < lines.size(); ++index)
    {
        const INT32 line = INT32(index + 1);
        const std::vector<std::string> fields = GetLineFields(lines[index]);
        if (fields.empty())
            continue;
        if (fields[0] == "node")
        {
            // A second node line is refused, and so is one that follows a kept head. The next
            // condition also assigns the index; an unknown name leaves it negative.
            if (fields.size() != 2 || HeadNodeIndex >= 0 || !Heads.empty())
                add_error(line, "one \"node NODE\" line comes first");
            else if ((HeadNodeIndex = skeleton.FindNode(fields[1])) < 0)
                add_error(line, "not a node of the skeleton: " + fields[1]);
            continue;
        }
        if (fields.size() != 6)
        {
            add_error(line, "expected FIRST_NAME SKIN HAIR HAIR_STYLE EARS BEARD");
            continue;
        }
        // The two texture names are taken as written; only the first name, hair style, ears and
        // beard are checked below.
        const DATA_MODEL_HEAD head{fields[0], fields[1], fields[2], fields[3], fields[4], fields[5], line};
        const char *const *names = GAME_JUDOKA_PAIR_APPEARANCE::FirstNameTable;
        // The std::string searched for makes std::find compare the text of the names and not their
        // pointers; the match is exact, letter case included.
        if (std::find(names, names + GAME_JUDOKA_PAIR_APPEARANCE::JUDOKA_COUNT, head.FirstName) ==
            names + GAME_JUDOKA_PAIR_APPEARANCE::JUDOKA_COUNT)
            add_error(line, "not the first name of a roster judoka: " + head.FirstName);
        else if (std::any_of(Heads.begin(), Heads.end(),
                             [&](const auto &other) { return other.FirstName == head.FirstName; }))
            add_error(line, "head given twice: " + head.FirstName);
        else if (!IsOneOf(head.HairStyle, {"short", "long", "bald"}))
            add_error(line, "a hair style is short, long or bald: " + head.HairStyle);
        else if (!IsOneOf(head.Ears, {"small", "large"}))
            add_error(line, "ears are small or large: " + head.Ears);
        else if (!IsOneOf(head.Beard, {"none", "full"}))
            add_error(line, "a beard is none or full: " + head.Beard);
        else
            Heads.push_back(head);
    }
    // Skipped after a refused line, whose head would otherwise be reported a second time as
    // missing.
    if (report.GetErrorCount() == error_count)
    {
        if (HeadNodeIndex < 0)
            add_error(0, "no \"node NODE\" line");
        // Together with the refusal of repeated names, this leaves exactly one head for each
        // roster name.
        for (INT32 index = 0; index < GAME_JUDOKA_PAIR_APPEARANCE::JUDOKA_COUNT; ++index)
        {
            const std::string name = GAME_JUDOKA_PAIR_APPEARANCE::FirstNameTable[index];
            if (std::none_of(Heads.begin(), Heads.end(),
                             [&](const auto &head) { return head.FirstName == name; }))
                add_error(0, "no head for the roster judoka " + name);
        }
    }
    // Roster order, whatever the file's.
    std::stable_sort(Heads.begin(), Heads.end(),
                     [](const DATA_MODEL_HEAD &first, const DATA_MODEL_HEAD &second)
                     {
                         // Kept names were all found in the roster above, so each search ends
                         // inside the table, and the place found there is the sort key.
                         const char *const *names = GAME_JUDOKA_PAIR_APPEARANCE::FirstNameTable;
                         const auto end = names + GAME_JUDOKA_PAIR_APPEARANCE::JUDOKA_COUNT;
                         return std::find(names, end, first.FirstName) <
                                std::find(names, end, second.FirstName);
                     });
    return it_has_body && it_has_referee && report.GetErrorCount() == error_count;
}

bool DATA_MODEL_LIST::WriteFiles(DATA_REPORT &report, const DATA_SKELETON &skeleton,
                                 DATA_GENERATED_FILE_TABLE &generated) const
{
    // The three calls run in this order and stop at the first failure, so after a false answer the
    // table must not be taken as holding all the models.
    return WriteJudokaModels(report, skeleton, BodyShapes, generated) &&
           WriteHeadModels(report, skeleton, HeadNodeIndex, Heads, generated) &&
           WriteRefereeModel(report, skeleton, RefereeShapes, generated);
}
