/*
 * Serializes motions into a meta stream, either in memory or in a file, with the same routine for
 * both so that the bytes agree. Each entry point first refuses a list with a null motion, then
 * does its stream work inside an error trap that turns a pending engine error into false and a
 * message. Errors are therefore looked for through the pending state and not through return values
 * of the stream calls.
 */
#include "TOOLS/MOTION/motion_list_writer.h"

#include "KERNEL/COMMON/PERSISTENT/PHYSICAL/FILE/persistent_physical_replacing_file.h"
#include "KERNEL/COMMON/PERSISTENT/persistent_memory_stream.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"

namespace
{
// Writes the count and the motions into the open stream.
void WriteMotions(META_STREAM &stream, const std::vector<VARIABLE_MOTION_REF> &motions)
{
    stream.WriteUINT32(UINT32(motions.size()));
    META_TYPE *reference_type = VARIABLE_MOTION_REF::GetStaticMetaType();
    for (const VARIABLE_MOTION_REF &motion : motions)
    {
        // Serialize takes a pointer it may write through, while the list is const, so it is given
        // a local copy of the reference.
        VARIABLE_MOTION_REF reference(motion);
        reference_type->Serialize(&reference, stream);
    }
}

// Tells whether every motion is there; the message names the first missing one.
bool HasEveryMotion(std::string &message, const std::vector<VARIABLE_MOTION_REF> &motions)
{
    for (size_t index = 0; index < motions.size(); ++index)
    {
        if (motions[index].IsNull())
        {
            message = "motion " + std::to_string(index) + " of the motion list is missing";
            return false;
        }
    }
    return true;
}

// Runs the work in a guarded region; false with the error's message when it fails.
template <typename WORK> bool RunListWork(std::string &message, const char *what, const WORK &work)
{
    // Success is judged below by whether an error is pending, so an older error would be taken for
    // a failure of this work.
    if (IsErrorPending())
    {
        message = std::string(what) + " : an error is already pending";
        return false;
    }
    EnterErrorTrap();
    work();
    const bool it_succeeds = !IsErrorPending();
    if (!it_succeeds)
        message = std::string(what) + " : " + GetPendingError()->GetMessage();
    // The trap is left only after the message has been copied out of the pending error.
    LeaveErrorTrap();
    return it_succeeds;
}
} // namespace

bool WriteMotionList(PRIMITIVE_UINT8_ARRAY &bytes, std::string &message,
                     const std::vector<VARIABLE_MOTION_REF> &motions)
{
    if (!HasEveryMotion(message, motions))
        return false;
    // The stream is declared outside the work because its bytes are read after the work has ended.
    PERSISTENT_MEMORY_STREAM stream;
    if (!RunListWork(message, "could not write the motion list",
                     [&]
                     {
                         stream.OpenMetaOutput(false);
                         WriteMotions(stream, motions);
                         // A stream that already failed is not closed as if complete; an error
                         // raised by Close itself is still seen by RunListWork.
                         if (!IsErrorPending())
                             stream.Close();
                     }))
        return false;
    const PRIMITIVE_ROPE_OF_<UINT8> &rope = stream.GetByteRope();
    bytes.SetItemCount(rope.GetItemCount());
    for (INT32 index = 0; index < rope.GetItemCount(); ++index)
        bytes[index] = rope[index];
    return true;
}

bool SaveMotionList(std::string &message, const std::vector<VARIABLE_MOTION_REF> &motions,
                    const PRIMITIVE_TEXT &path)
{
    if (!HasEveryMotion(message, motions))
        return false;
    return RunListWork(message, (std::string("could not write ") + path.GetCharacters()).c_str(),
                       [&]
                       {
                           // The file lives inside the work, so its destructor has run before
                           // RunListWork looks for an error.
                           PERSISTENT_PHYSICAL_REPLACING_FILE file;
                           file.OpenMetaOutput(path, false);
                           WriteMotions(file, motions);
                           if (!IsErrorPending())
                               file.Close();
                       });
}
