#include "TOOLS/DATA/READER/data_model_list.h"

#include "COMMON/EXECUTION/game_judoka_pair_appearance.h"
#include "TOOLS/DATA/BUILDER/data_model_builder.h"
#include "TOOLS/DATA/READER/data_skeleton.h"
#include "TOOLS/DATA/data_folder.h"
#include "TOOLS/DATA/data_report.h"

#include <algorithm>

// These word lists drive both the check and the error message in ReadHeadFeatures, so a word added
// here is accepted by the reader at once and whatever consumes the heads must know it.
const std::vector<std::string> DATA_MODEL_HEAD::HAIR_STYLES = {"cropped", "short",    "long", "ponytail",
                                                               "curly",   "receding", "bald"};
const std::vector<std::string> DATA_MODEL_HEAD::EAR_SIZES = {"small", "large"};
const std::vector<std::string> DATA_MODEL_HEAD::BEARDS = {"none", "full", "moustache", "goatee"};
const std::vector<std::string> DATA_MODEL_HEAD::FACES = {"oval", "round", "square", "long"};

// The sizes a file may set, each with the value in metres that holds when it does not. ReadSize
// accepts no other name, and its error message lists them in this order.
const std::vector<std::pair<std::string, REAL32>> DATA_FIGURE_SHAPE::SIZE_NAMES = {
    {"armpit", 1.26f},       {"hand_length", 0.19f}, {"foot_length", 0.26f},
    {"belt_height", 0.965f}, {"belt_width", 0.042f}, {"skirt_end", 0.75f},
    {"v_bottom", 1.17f},     {"v_width", 0.07f},     {"lapel_width", 0.045f}};

// Looks first among the sizes the file gave, then among the defaults: with no "size armpit" line,
// "armpit" gives 1.26. A name in neither gives 0 without any report, so a misspelt name in a
// caller goes unnoticed here.
REAL32 DATA_FIGURE_SHAPE::GetSize(const std::string &name) const
{
    const auto given = Sizes.find(name);
    if (given != Sizes.end())
        return given->second;
    for (const auto &[size_name, value] : SIZE_NAMES)
        if (size_name == name)
            return value;
    return 0.0f;
}

namespace
{
// Reads the reals of the fields from the first index; false unless each is a decimal number.
bool ReadReals(std::vector<REAL32> &values, const std::vector<std::string> &fields, size_t first)
{
    // The caller must have checked the field count: with first beyond the end, the unsigned
    // subtraction would wrap to a huge size. On false, the values from the bad field on are still
    // 0.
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
    // Serves the word lists written in braces at the call; the overload below serves the named
    // vectors.
    return std::any_of(words.begin(), words.end(), [&](const char *word) { return text == word; });
}

bool IsOneOf(const std::string &text, const std::vector<std::string> &words)
{
    return std::find(words.begin(), words.end(), text) != words.end();
}

// The words joined by commas and a last "or".
std::string GetChoices(const std::vector<std::string> &words)
{
    // The last word is joined by "or", the ones between by commas: {"small", "large"} gives "small
    // or large", and four faces give "oval, round, square or long".
    std::string text;
    for (size_t index = 0; index < words.size(); ++index)
        text += (index == 0 ? "" : index + 1 == words.size() ? " or " : ", ") + words[index];
    return text;
}

// Reads a head's features from the fields from the first (SKIN HAIR HAIR_STYLE EARS BEARD
// FACE); the fault, or "" for none.
std::string ReadHeadFeatures(DATA_MODEL_HEAD &head, const std::vector<std::string> &fields, size_t first)
{
    // Needs six fields from the first on, which both callers ensure by asking for exactly seven in
    // the line. The head is filled before it is checked, so on a fault it holds refused words and
    // the callers drop it. The two texture names are taken as written, without a check here.
    head.SkinTexture = fields[first];
    head.HairTexture = fields[first + 1];
    head.HairStyle = fields[first + 2];
    head.Ears = fields[first + 3];
    head.Beard = fields[first + 4];
    head.Face = fields[first + 5];
    if (!IsOneOf(head.HairStyle, DATA_MODEL_HEAD::HAIR_STYLES))
        return "a hair style is " + GetChoices(DATA_MODEL_HEAD::HAIR_STYLES) + ": " + head.HairStyle;
    if (!IsOneOf(head.Ears, DATA_MODEL_HEAD::EAR_SIZES))
        return "ears are " + GetChoices(DATA_MODEL_HEAD::EAR_SIZES) + ": " + head.Ears;
    if (!IsOneOf(head.Beard, DATA_MODEL_HEAD::BEARDS))
        return "a beard is " + GetChoices(DATA_MODEL_HEAD::BEARDS) + ": " + head.Beard;
    if (!IsOneOf(head.Face, DATA_MODEL_HEAD::FACES))
        return "a face is " + GetChoices(DATA_MODEL_HEAD::FACES) + ": " + head.Face;
    return "";
}

// The reader of one shapes file: every error is reported with its line.
class SHAPE_READER
{
public:
    // Keeps references to the caller's figure and head and empties both, so nothing of an earlier
    // read survives and the "given twice" checks start fresh. The report, skeleton, figure and
    // head must outlive the reader.
    SHAPE_READER(DATA_REPORT &report, const char *file_path, const DATA_SKELETON &skeleton, bool it_is_body,
                 DATA_FIGURE_SHAPE &figure, DATA_MODEL_HEAD &head)
        : Report(report), FilePath(file_path), Skeleton(skeleton), ItIsBody(it_is_body), Figure(figure),
          Head(head)
    {
        Figure = DATA_FIGURE_SHAPE();
        Head = DATA_MODEL_HEAD();
    }

    // Reads the shape or figure line of the line's fields; nothing for a bad line, reported.
    void ReadLine(std::vector<DATA_MODEL_SHAPE> &shapes, const std::vector<std::string> &fields, INT32 line)
    {
        // The first word picks the reader. Shadow, sticker and medal belong to the body file alone
        // and head to the referee's file alone; in the wrong file they fall through to the unknown
        // line error, whose list of words changes to match. Only boxes, shadows, stickers and
        // medals become entries of shapes; the other lines fill the figure or the head.
        DATA_MODEL_SHAPE shape;
        shape.Kind = fields[0];
        shape.Line = line;
        if (shape.Kind == "box" || (ItIsBody && shape.Kind == "shadow"))
            ReadBox(shapes, shape, fields);
        else if (ItIsBody && shape.Kind == "sticker")
            ReadPicture(shapes, shape, fields, 7, "sticker SLOT NODE X Y WIDTH HEIGHT");
        else if (ItIsBody && shape.Kind == "medal")
            ReadPicture(shapes, shape, fields, 5, "medal NODE X Y SIZE");
        else if (shape.Kind == "dress")
            ReadDress(fields, line);
        else if (shape.Kind == "figure")
            ReadFigure(fields, line);
        else if (shape.Kind == "ring")
            ReadRing(fields, line);
        else if (shape.Kind == "size")
            ReadSize(fields, line);
        else if (!ItIsBody && shape.Kind == "head")
            ReadHead(fields, line);
        else
            AddError(line, std::string("unknown line (") +
                               (ItIsBody ? "dress, figure, ring, size, box, sticker, medal or shadow"
                                         : "dress, figure, ring, size, head or box") +
                               "): " + shape.Kind);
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
        CheckFigure();
        if (!ItIsBody)
        {
            // Line numbers start at 1, so a Line of 0 means that no head line was accepted.
            if (Head.Line == 0)
                AddError(0, "no \"head SKIN HAIR HAIR_STYLE EARS BEARD FACE\" line");
            return;
        }
        // Exactly one: both a missing medal and a second one are errors, while shadow boxes may be
        // many.
        if (count("medal") != 1)
            AddError(0, "the body has one medal");
        if (count("shadow") == 0)
            AddError(0, "the body has no shadow box");
        // Each slot needs at least one sticker; several stickers may share a slot.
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

    void ReadDress(const std::vector<std::string> &fields, INT32 line)
    {
        if (fields.size() != 2 || !IsOneOf(fields[1], {"judogi", "suit"}))
            AddError(line, "expected dress judogi|suit");
        else if (!Figure.Dress.empty())
            AddError(line, "the dress is given twice");
        else
            Figure.Dress = fields[1];
    }

    // Stores the skeleton nodes of the torso or of one limb, in the order of the line. The torso
    // takes one node or more, a limb exactly three.
    void ReadFigure(const std::vector<std::string> &fields, INT32 line)
    {
        static const char *const limbs[] = {"left_arm", "right_arm", "left_leg", "right_leg"};
        const std::string part = fields.size() >= 2 ? fields[1] : "";
        std::vector<INT32> *nodes = part == "torso" ? &Figure.TorsoNodes : nullptr;
        // Indexes 0 and 1 are the arms and 2 and 3 the legs, left before right: "right_leg" is
        // index 3 and fills LegNodes[1]. A part that matches nothing leaves the pointer null,
        // which the next test reports.
        for (INT32 index = 0; index < 4; ++index)
            if (part == limbs[index])
                nodes = index < 2 ? &Figure.ArmNodes[index] : &Figure.LegNodes[index - 2];
        if (nodes == nullptr || fields.size() < 3 || (part != "torso" && fields.size() != 5))
        {
            AddError(line,
                     "expected figure torso NODE... or figure left_arm|right_arm|left_leg|right_leg NODE "
                     "NODE NODE");
            return;
        }
        if (!nodes->empty())
        {
            AddError(line, "the figure's " + part + " is given twice");
            return;
        }
        // Gathered apart and stored only when every name is found, so a faulty line leaves the
        // part empty and a later correct line is not taken for a repeat.
        std::vector<INT32> found;
        for (size_t index = 2; index < fields.size(); ++index)
        {
            const INT32 node = Skeleton.FindNode(fields[index]);
            if (node < 0)
            {
                AddError(line, "not a node of the skeleton: " + fields[index]);
                return;
            }
            found.push_back(node);
        }
        *nodes = found;
    }

    // Adds one cross-section to the torso, the arms or the legs. Both arms share one list of
    // rings, and so do both legs. The order of lines in the file is the order of the rings.
    void ReadRing(const std::vector<std::string> &fields, INT32 line)
    {
        std::vector<REAL32> values;
        // Seven fields make a plain ring and eight a ring with a closing "hem"; any other eighth
        // word is refused.
        if (fields.size() < 7 || fields.size() > 8 || !IsOneOf(fields[1], {"torso", "arm", "leg"}) ||
            !IsOneOf(fields[6], {"cloth", "skin"}) || (fields.size() == 8 && fields[7] != "hem"))
        {
            AddError(line, "expected ring torso|arm|leg AT HALF_WIDTH HALF_DEPTH FORWARD cloth|skin [hem]");
            return;
        }
        // Fields 2 to 5 are cut out because ReadReals reads to the end of what it gets and would
        // stumble over "cloth" or "skin".
        const std::vector<std::string> numbers(fields.begin() + 2, fields.begin() + 6);
        if (!ReadReals(values, numbers, 0))
        {
            AddError(line, "a ring's place and sizes are four decimal numbers of metres");
            return;
        }
        DATA_FIGURE_RING ring;
        ring.At = values[0];
        ring.HalfWidth = values[1];
        ring.HalfDepth = values[2];
        ring.Forward = values[3];
        ring.ItIsBare = fields[6] == "skin";
        ring.ItIsHem = fields.size() == 8;
        ring.Line = line;
        // A reference, so that the checks below compare with the last accepted ring of the same
        // part and push_back reaches the figure itself.
        std::vector<DATA_FIGURE_RING> &rings = fields[1] == "torso" ? Figure.TorsoRings
                                               : fields[1] == "arm" ? Figure.ArmRings
                                                                    : Figure.LegRings;
        // The first broken rule is the one reported, and a refused ring is not added, so the next
        // is compared with the last accepted one. Places must rise strictly within a part; rings
        // of different parts may be interleaved in the file. After a hem the gap counts too: with
        // a hem at 0.50, a ring at 0.51 is refused and one at 0.53 passes. The conditions on the
        // half sizes are negated as a whole, so a value that fails every comparison is refused as
        // well.
        if (!(ring.HalfWidth > 0.005f && ring.HalfDepth > 0.005f && ring.HalfWidth < 0.5f &&
              ring.HalfDepth < 0.5f))
            AddError(line, "a ring's half sizes lie between 0.005 and 0.5 m");
        else if (!rings.empty() && !(ring.At > rings.back().At))
            AddError(line, "a part's rings follow each other up the torso or down the limb");
        else if (ring.ItIsHem && (ring.ItIsBare || fields[1] == "torso"))
            AddError(line, "a hem ends the cloth of a sleeve or a trouser leg");
        else if (!rings.empty() && rings.back().ItIsHem && ring.At < rings.back().At + 0.02f)
            AddError(line, "the ring after a hem lies at least 0.02 m beyond it");
        else
            rings.push_back(ring);
    }

    // Records one override of a default size. The name is checked first, then the value, then
    // whether it was given before, so Sizes holds only known names with values strictly between 0
    // and 3.
    void ReadSize(const std::vector<std::string> &fields, INT32 line)
    {
        REAL32 value = 0.0f;
        const bool it_is_known =
            fields.size() == 3 &&
            std::any_of(DATA_FIGURE_SHAPE::SIZE_NAMES.begin(), DATA_FIGURE_SHAPE::SIZE_NAMES.end(),
                        [&](const auto &size) { return size.first == fields[1]; });
        if (!it_is_known)
        {
            std::vector<std::string> names;
            for (const auto &size : DATA_FIGURE_SHAPE::SIZE_NAMES)
                names.push_back(size.first);
            AddError(line, "expected size NAME VALUE, the name " + GetChoices(names));
        }
        else if (!ReadSourceReal(value, fields[2]) || !(value > 0.0f && value < 3.0f))
            AddError(line, "a size is a decimal number of metres above 0 and below 3");
        else if (Figure.Sizes.count(fields[1]) != 0)
            AddError(line, "the size " + fields[1] + " is given twice");
        else
            Figure.Sizes[fields[1]] = value;
    }

    // Reads the referee's head, whose features start at field 1 just as in the heads file.
    void ReadHead(const std::vector<std::string> &fields, INT32 line)
    {
        if (fields.size() != 7)
        {
            AddError(line, "expected head SKIN HAIR HAIR_STYLE EARS BEARD FACE");
            return;
        }
        if (Head.Line != 0)
        {
            AddError(line, "the head is given twice");
            return;
        }
        // Filled as a local copy and assigned only when it has no fault, so a refused line leaves
        // Head.Line at 0. The line carries no first name, hence the fixed "referee".
        DATA_MODEL_HEAD head;
        head.FirstName = "referee";
        head.Line = line;
        const std::string fault = ReadHeadFeatures(head, fields, 1);
        if (!fault.empty())
            AddError(line, fault);
        else
            Head = head;
    }

    // Reports what the figure lacks: its torso, a neck, the rings of a limb it has, a hem's
    // last ring.
    void CheckFigure()
    {
        // Called once all the lines are in, because a limb's nodes and rings may come in any order
        // relative to each other.
        if (Figure.Dress.empty())
            AddError(0, "no \"dress judogi|suit\" line");
        // Having two rings or more is settled here first, which is what lets the next branch call
        // front and back.
        if (Figure.TorsoNodes.empty() || Figure.TorsoRings.size() < 2)
            AddError(0, "the figure has no torso: a \"figure torso\" line and two torso rings at least");
        else if (!Figure.TorsoRings.back().ItIsBare || Figure.TorsoRings.front().ItIsBare)
            AddError(0, "the torso's rings rise from the dress to the neck's skin, the last one skin");
        for (const char *part : {"arm", "leg"})
        {
            const bool it_is_arm = std::string(part) == "arm";
            // Points at the pair of node lists, left then right, so that one set of checks serves
            // arms and legs.
            const std::vector<INT32> *nodes = it_is_arm ? Figure.ArmNodes : Figure.LegNodes;
            const std::vector<DATA_FIGURE_RING> &rings = it_is_arm ? Figure.ArmRings : Figure.LegRings;
            // A limb kind is whole or absent: nodes for both sides with rings, or neither. Nodes
            // for the left arm alone give the first error; nodes for both arms without an arm ring
            // give the second. A hem as the last ring is refused because a further ring must
            // follow it.
            if (nodes[0].empty() != nodes[1].empty())
                AddError(0, std::string("the figure has one ") + part + ": give both or none");
            else if (nodes[0].empty() != rings.empty())
                AddError(0, std::string("the figure's ") + part + "s come with their rings and nodes both");
            else if (!rings.empty() && rings.back().ItIsHem)
                AddError(rings.back().Line, "a hem is followed by the ring where the limb goes on");
        }
        // The arms leave the torso through windows of three rows of its rings from the armpit up,
        // all dressed.
        const std::vector<DATA_FIGURE_RING> &torso = Figure.TorsoRings;
        // Finds the first torso ring at or above the armpit. This relies on ReadRing keeping the
        // places in rising order.
        const auto armpit =
            std::find_if(torso.begin(), torso.end(),
                         [&](const DATA_FIGURE_RING &ring) { return ring.At >= Figure.GetSize("armpit"); });
        // Three rows need four rings to bound them. The count is tested before armpit + 4 is
        // formed, which could otherwise pass the end of the list. With the armpit at 1.26 and
        // rings at 1.20, 1.28, 1.34, 1.40 and 1.46, the four from 1.28 up include the last one; as
        // that is the neck's skin, the figure is refused until one more dressed ring is added. A
        // figure without arms skips the test.
        if (!Figure.ArmNodes[0].empty() && !Figure.ArmNodes[1].empty() && !Figure.ArmRings.empty() &&
            (torso.end() - armpit < 4 ||
             std::any_of(armpit, armpit + 4, [](const DATA_FIGURE_RING &ring) { return ring.ItIsBare; })))
            AddError(0,
                     "the arms leave the torso between four of its dressed rings from the armpit up: there "
                     "are fewer");
    }

    // Finds the node of the name; false, reported, when the skeleton has none.
    bool FindNode(DATA_MODEL_SHAPE &shape, const std::string &name)
    {
        shape.NodeIndex = Skeleton.FindNode(name);
        if (shape.NodeIndex < 0)
            AddError(shape.Line, "not a node of the skeleton: " + name);
        return shape.NodeIndex >= 0;
    }

    // Reads a box or a shadow, which differ only in the material field that a shadow lacks.
    void ReadBox(std::vector<DATA_MODEL_SHAPE> &shapes, DATA_MODEL_SHAPE &shape,
                 const std::vector<std::string> &fields)
    {
        const bool it_is_box = shape.Kind == "box";
        // The material pushes a box's node to field 2. From the node on both have seven fields,
        // the node and six coordinates: nine in all for a box and eight for a shadow.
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
            // The belt is a material of the body only; in the referee's file it is refused, and
            // the message leaves it out.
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
        // The two corners may be given in any order: X0 0.2 with X1 -0.1 is stored as minimum -0.1
        // and maximum 0.2. The shape is added only after all three axes have some extent.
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

    // Reads a sticker or a medal, both placed by their centre on a node. The caller gives the
    // field count and the form quoted in the error, and the two must agree: "medal NODE X Y SIZE"
    // is five fields.
    void ReadPicture(std::vector<DATA_MODEL_SHAPE> &shapes, DATA_MODEL_SHAPE &shape,
                     const std::vector<std::string> &fields, size_t field_count, const char *form)
    {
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
        // After X and Y a sticker has a width and a height, a medal a single size used for both,
        // so values[3] exists for a sticker only.
        const REAL32 width = values[2];
        const REAL32 height = it_is_sticker ? values[3] : values[2];
        if (width <= 0.0f || height <= 0.0f)
        {
            AddError(shape.Line, "a picture's size is above 0");
            return;
        }
        // Turns the centre and size into edges: X 0.10 with a width of 0.08 runs from 0.06 to
        // 0.14. Only the first two axes are set here; a picture line gives no depth.
        shape.Minimum[0] = values[0] - width * 0.5f;
        shape.Maximum[0] = values[0] + width * 0.5f;
        shape.Minimum[1] = values[1] - height * 0.5f;
        shape.Maximum[1] = values[1] + height * 0.5f;
        shapes.push_back(shape);
    }

    DATA_REPORT &Report;
    const char *FilePath;
    const DATA_SKELETON &Skeleton;
    bool ItIsBody;
    DATA_FIGURE_SHAPE &Figure;
    DATA_MODEL_HEAD &Head;
};

// Reads the shapes of the file; false when it reported an error.
bool ReadShapes(DATA_REPORT &report, const DATA_FOLDER &data_folder, const DATA_SKELETON &skeleton,
                const char *file_path, bool it_is_body, std::vector<DATA_MODEL_SHAPE> &shapes,
                DATA_FIGURE_SHAPE &figure, DATA_MODEL_HEAD &head)
{
    // Emptied before the file is opened, so an unreadable file does not leave the shapes of an
    // earlier read.
    shapes.clear();
    std::vector<std::string> lines;
    if (!data_folder.ReadLines(report, file_path, lines))
        return false;
    // Counted from here because the report is shared: errors of files read earlier must not make
    // this one fail.
    const INT32 error_count = report.GetErrorCount();
    SHAPE_READER reader(report, file_path, skeleton, it_is_body, figure, head);
    for (size_t index = 0; index < lines.size(); ++index)
    {
        const std::vector<std::string> fields = GetLineFields(lines[index]);
        if (!fields.empty())
            reader.ReadLine(shapes, fields, INT32(index + 1));
    }
    // With a faulty line already reported, the checks of the whole are left out, as the things
    // they miss may be on that very line.
    if (report.GetErrorCount() == error_count)
        reader.CheckWhole(shapes);
    return report.GetErrorCount() == error_count;
}
} // namespace

// Reads the three files in turn. The answer is true only when all are faultless, and then Heads
// has exactly one head for each roster judoka, in roster order.
bool DATA_MODEL_LIST::Read(DATA_REPORT &report, const DATA_FOLDER &data_folder, const DATA_SKELETON &skeleton)
{
    Heads.clear();
    HeadNodeIndex = -1;
    // The body's reader needs a head to refer to, but a head line is unknown in the body file, so
    // this one stays empty and is dropped.
    DATA_MODEL_HEAD no_head;
    // Both results are kept rather than returned at once, so that a fault in the body file does
    // not hide those of the referee and the heads.
    const bool it_has_body =
        ReadShapes(report, data_folder, skeleton, BODY_FILE_PATH, true, BodyShapes, BodyFigure, no_head);
    const bool it_has_referee = ReadShapes(report, data_folder, skeleton, REFEREE_FILE_PATH, false,
                                           RefereeShapes, RefereeFigure, RefereeHead);
    std::vector<std::string> lines;
    if (!data_folder.ReadLines(report, HEAD_FILE_PATH, lines))
        return false;
    // Taken after the two shapes files, so it covers the heads file alone; their own results are
    // joined in at the end.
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
            // The node line is accepted once and only while no head has been stored. The lookup
            // below assigns HeadNodeIndex inside the condition; an unknown name leaves it
            // negative, as if no node had been given.
            if (fields.size() != 2 || HeadNodeIndex >= 0 || !Heads.empty())
                add_error(line, "one \"node NODE\" line comes first");
            else if ((HeadNodeIndex = skeleton.FindNode(fields[1])) < 0)
                add_error(line, "not a node of the skeleton: " + fields[1]);
            continue;
        }
        if (fields.size() != 7)
        {
            add_error(line, "expected FIRST_NAME SKIN HAIR HAIR_STYLE EARS BEARD FACE");
            continue;
        }
        DATA_MODEL_HEAD head;
        head.FirstName = fields[0];
        head.Line = line;
        // Worked out before the name is checked but reported last: each line gives one error, and
        // a wrong or repeated name comes before a wrong feature.
        const std::string fault = ReadHeadFeatures(head, fields, 1);
        const char *const *names = GAME_JUDOKA_PAIR_APPEARANCE::FirstNameTable;
        if (std::find(names, names + GAME_JUDOKA_PAIR_APPEARANCE::JUDOKA_COUNT, head.FirstName) ==
            names + GAME_JUDOKA_PAIR_APPEARANCE::JUDOKA_COUNT)
            add_error(line, "not the first name of a roster judoka: " + head.FirstName);
        else if (std::any_of(Heads.begin(), Heads.end(),
                             [&](const auto &other) { return other.FirstName == head.FirstName; }))
            add_error(line, "head given twice: " + head.FirstName);
        else if (!fault.empty())
            add_error(line, fault);
        else
            Heads.push_back(head);
    }
    // Lacking heads are looked for only in a file without faulty lines, since a refused line would
    // otherwise also count as a missing judoka.
    if (report.GetErrorCount() == error_count)
    {
        if (HeadNodeIndex < 0)
            add_error(0, "no \"node NODE\" line");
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
                         // Compares the places of the two names in the roster table. Every stored
                         // head passed the roster check, so both searches find their name.
                         const char *const *names = GAME_JUDOKA_PAIR_APPEARANCE::FirstNameTable;
                         const auto end = names + GAME_JUDOKA_PAIR_APPEARANCE::JUDOKA_COUNT;
                         return std::find(names, end, first.FirstName) <
                                std::find(names, end, second.FirstName);
                     });
    return it_has_body && it_has_referee && report.GetErrorCount() == error_count;
}

// Writes what Read stored, so it is to be called after a Read that answered true. The heads and
// the judoka models both take the body's figure, and the referee takes the node that the heads
// file names, having none of its own.
bool DATA_MODEL_LIST::WriteFiles(DATA_REPORT &report, const DATA_SKELETON &skeleton,
                                 DATA_GENERATED_FILE_TABLE &generated) const
{
    // The writers run in this order and the first failure stops the rest, so files may already
    // have been added to the table when the answer is false.
    return WriteJudokaModels(report, skeleton, BodyShapes, BodyFigure, HeadNodeIndex, Heads, generated) &&
           WriteHeadModels(report, skeleton, BodyFigure, HeadNodeIndex, Heads, generated) &&
           WriteRefereeModel(report, skeleton, RefereeFigure, HeadNodeIndex, RefereeHead, generated);
}
