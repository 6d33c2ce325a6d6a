/*
 * Hands texts to Lua as counted heap copies: PushToLua stores a copy in a Lua block, and
 * ReleaseLuaText, given to the class binding, later drops it.
 */
#include "KERNEL/COMMON/META/OBJECT/meta_lua_class_binding.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"

namespace
{
// "__gc": drops the copy's one reference, which destroys and frees it.
int ReleaseLuaText(lua_State *state)
{
    PRIMITIVE_TEXT *text = static_cast<PRIMITIVE_TEXT *>(TakeLuaBlockAddress(state, ReleaseLuaText));
    if (text != nullptr)
        text->Release();
    return 0;
}

[[maybe_unused]] const INT32 LuaBindingIndex = RegisterLuaBinding(PRIMITIVE_TEXT::GetLuaBinding());
} // namespace

void PRIMITIVE_TEXT::PushToLua(lua_State *state)
{
    void **block = PushLuaBlock(state, "PRIMITIVE_TEXT");
    PRIMITIVE_TEXT *copy = new PRIMITIVE_TEXT(*this);
    // This is the reference that ReleaseLuaText drops; the block holds a raw pointer, which counts
    // nothing itself.
    copy->AddReference();
    *block = copy;
    EnterLuaBlock(state);
}

const META_LUA_BINDING &PRIMITIVE_TEXT::GetLuaBinding()
{
    static const META_LUA_CLASS_BINDING binding("PRIMITIVE_TEXT", ReleaseLuaText, "\"\"");
    return binding;
}
