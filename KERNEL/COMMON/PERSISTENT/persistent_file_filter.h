#pragma once

#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_wild_card.h"

// A wild-card filter of file paths built from one path: DIR\name.ext accepts name.ext in DIR,
// DIR\...name.ext accepts it in DIR or below, and the name and extension may hold '*' and '?'.
// A path is accepted when each non-empty pattern matches the path's own part: the directory
// pattern its directory part, the base-name pattern its base name, the extension pattern its
// extension (with the dot).
class PERSISTENT_FILE_FILTER
{
public:
    // Splits the path into the directory text and the three patterns.
    explicit PERSISTENT_FILE_FILTER(const PRIMITIVE_TEXT &path);
    virtual ~PERSISTENT_FILE_FILTER() = default;

    // The directory pattern, the base-name pattern and the extension pattern, joined.
    PRIMITIVE_TEXT GetText() const;
    // True when the directory pattern is empty or holds '*'.
    bool HasWildDirectory() const;
    // True when every non-empty pattern matches its part of the path.
    bool IsAccepting(const PRIMITIVE_TEXT &path) const;

    // The directory part of the path the filter was built from.
    const PRIMITIVE_TEXT &GetDirectoryText() const { return DirectoryText; }
    const PRIMITIVE_WILD_CARD &GetDirectoryPattern() const { return DirectoryPattern; }
    const PRIMITIVE_WILD_CARD &GetBaseNamePattern() const { return BaseNamePattern; }
    const PRIMITIVE_WILD_CARD &GetExtensionPattern() const { return ExtensionPattern; }

private:
    PRIMITIVE_TEXT DirectoryText;
    PRIMITIVE_WILD_CARD DirectoryPattern;
    PRIMITIVE_WILD_CARD BaseNamePattern;
    PRIMITIVE_WILD_CARD ExtensionPattern;
};
