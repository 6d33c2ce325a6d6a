#pragma once

#include "KERNEL/COMMON/META/OBJECT/meta_object.h"
#include "KERNEL/COMMON/META/STREAM/meta_stream.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"

// A counted object that is at the same time a serialisation stream: the base of every open
// file. The stream part owns the byte index, the byte count, the direction and the header;
// subclasses supply its physical hooks.
class PERSISTENT_STREAM : public META_OBJECT, public META_STREAM
{
public:
    // A closed stream.
    PERSISTENT_STREAM() = default;
    // Destroys the stream part; subclasses close an open stream first.
    ~PERSISTENT_STREAM() override = default;

    // Returns the physical path of the bytes; "" for a plain stream.
    virtual const PRIMITIVE_TEXT &GetFilePath() const;
    // Gives the physical path that serves the path and answers whether it can be served; a
    // plain stream serves nothing.
    virtual bool FindPhysicalFilePath(PRIMITIVE_TEXT &physical_path, const PRIMITIVE_TEXT &path);
    // Reads the whole file of the path as text and answers whether it could; a plain stream
    // reads nothing.
    virtual bool ReadTextFile(PRIMITIVE_TEXT &text, const PRIMITIVE_TEXT &path);

    META_DECLARE_CLASS()
};
