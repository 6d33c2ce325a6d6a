#pragma once

class META_OBJECT;

// What a pass draws each drawable with when it replaces the drawable's own shader: a small
// object held inside the pass.
class GRAPHIC_RENDER_PASS_DRAWER
{
public:
    virtual ~GRAPHIC_RENDER_PASS_DRAWER() = default;

    // Draws the drawable the pass's way; it_is_static tells a static-world node.
    virtual void Draw(META_OBJECT &drawable, bool it_is_static) = 0;
};
