/*
 * Checks how buttons and check boxes turn input frames into a pressed or checked state, a shown
 * texture and messages to their owner. The fixture swaps in its own texture pool and makes
 * controls at one fixed pixel rectangle that report to a recording receiver. The input tests name
 * or set the textures, build the interface objects, pass hand-made frames to ProcessInput, then
 * compare the control's flag, the texture in the sprite's shader and the recorded messages. One
 * more test sets textures directly and looks at their states and at the order of the texture
 * names.
 */
#include "MEDIA/COMMON/DISPLAY/display_button.h"
#include "MEDIA/COMMON/DISPLAY/display_check_box.h"
#include "MEDIA/COMMON/DISPLAY/display_input_data.h"
#include "MEDIA/COMMON/GRAPHIC/INTERFACE/graphic_interface_sprite.h"
#include "MEDIA/COMMON/GRAPHIC/MESH/graphic_mesh.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_fx_shader.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_2d_texture.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_texture_pool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The texture the sprite's shader samples; null before the sprite is built.
GRAPHIC_TEXTURE *GetShownTexture(GRAPHIC_INTERFACE_SPRITE &sprite)
{
    if (sprite.Mesh.IsNull())
        return nullptr;
    // The cast is unchecked, so this helper is only for sprites whose mesh carries a
    // GRAPHIC_FX_SHADER.
    GRAPHIC_FX_SHADER *shader = static_cast<GRAPHIC_FX_SHADER *>(sprite.Mesh->Shader.Get());
    return shader->TextureTable.GetOrAddValue(PRIMITIVE_TEXT("Texture0")).Get();
}

// An owner recording each message with the check box state it sees.
class RECEIVER : public META_OBJECT
{
public:
    void Receive(DISPLAY_USER_INTERFACE *, DISPLAY_CONTROL *control, const DISPLAY_MESSAGE &kind, INT32,
                 INT32)
    {
        // The cast gives null for a button, whose messages are then recorded as the bare number,
        // such as "0". For a check box the state is read during the call, so "0 checked" proves
        // that the box had toggled before its owner was told.
        const DISPLAY_CHECK_BOX *check_box = dynamic_cast<const DISPLAY_CHECK_BOX *>(control);
        Messages.push_back(std::to_string(kind) + (check_box == nullptr     ? ""
                                                   : check_box->ItIsChecked ? " checked"
                                                                            : " unchecked"));
    }
    std::vector<std::string> Messages;
};

// An input frame: the pointer at the pixel, the first button held and clicked as given.
DISPLAY_INPUT_DATA MakeInput(REAL32 x, REAL32 y, bool it_is_down, bool it_is_clicked, bool validate_released)
{
    DISPLAY_INPUT_DATA input;
    // Pixels count down from the top of a 640 by 480 screen, while the pointer position counts up
    // from the bottom in fractions. Pixel (150, 120) becomes (0.234375, 0.75), inside the
    // fixture's control; pixel (300, 300) becomes (0.46875, 0.375), outside it.
    input.PointerPosition = MATH_VECTOR_2(x / 640.0f, (480.0f - y) / 480.0f);
    input.PointerButtonIsDown[0] = it_is_down;
    input.PointerButtonWasClicked[0] = it_is_clicked;
    input.ValidateIsJustReleased = validate_released;
    // Set in each frame made here; the joypad frames below switch it off again, so that the
    // pointer plays no part in them.
    input.PointerHasMoved = true;
    return input;
}

// A fresh texture pool for each test, the former one put back after.
class DisplayButtonTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The former pool is held by a counted reference before the new one takes its place, so
        // the swap cannot release it. With no former pool SavedPool stays null, and TearDown sets
        // that null back.
        if (GRAPHIC_TEXTURE_POOL::HasInstance())
            SavedPool = GRAPHIC_TEXTURE_POOL::GetInstance();
        GRAPHIC_TEXTURE_POOL::SetInstance(new GRAPHIC_TEXTURE_POOL);
        Receiver = new RECEIVER;
    }
    void TearDown() override { GRAPHIC_TEXTURE_POOL::SetInstance(SavedPool.Get()); }

    // A control of the type at (100, 100)-(200, 150) reporting to the receiver.
    template <typename CONTROL> COUNTED_REF_TO_<CONTROL> Make()
    {
        COUNTED_REF_TO_<CONTROL> control(new CONTROL);
        control->SetScreenRectangle(MATH_VECTOR_2(100.0f, 100.0f), MATH_VECTOR_2(200.0f, 150.0f));
        // The callback takes no reference to its receiver, so the fixture has to keep the receiver
        // alive as long as a control may send. The null argument means that no user interface is
        // given as owner.
        control->SetMessageCallback(
            DISPLAY_CONTROL::MESSAGE_CALLBACK::MakeMethodCall(Receiver.Get(), &RECEIVER::Receive), nullptr);
        return control;
    }

    COUNTED_REF_TO_<GRAPHIC_TEXTURE_POOL> SavedPool;
    COUNTED_REF_TO_<RECEIVER> Receiver;
};
} // namespace

// A pointer inside the button sets the pressed state from the held button; a pointer outside
// leaves the state as it was. The steps share one button and depend on their order, each starting
// from the state the former one left.
TEST_F(DisplayButtonTest, TheLookFollowsThePointerInsideAndStaysPressedOutside)
{
    const struct
    {
        const char *Name;
        DISPLAY_INPUT_DATA Input;
        bool Pressed;
    } steps[] = {
        {"held inside: pressed", MakeInput(150.0f, 120.0f, true, false, false), true},
        {"held outside: stays pressed", MakeInput(300.0f, 300.0f, true, false, false), true},
        {"released outside: stays pressed", MakeInput(300.0f, 300.0f, false, false, false), true},
        {"released inside: normal", MakeInput(150.0f, 120.0f, false, true, false), false},
    };
    // The second pass leaves out the selected texture, to show that the pressed state and the
    // message do not depend on having a pressed look.
    for (const bool it_has_selected_name : {true, false})
    {
        COUNTED_REF_TO_<DISPLAY_BUTTON> button = Make<DISPLAY_BUTTON>();
        // This name has no file extension and the selected one has; a texture is expected from
        // both forms.
        button->TextureName = "button_normal";
        if (it_has_selected_name)
            button->SelectedTextureName = "button_pressed.tga";
        button->CreateInterfaceObjects();
        ASSERT_NE(button->GetTexture(), nullptr);
        ASSERT_EQ(button->GetSelectedTexture() != nullptr, it_has_selected_name);
        EXPECT_EQ(GetShownTexture(*button->InterfaceSprite), button->GetTexture());
        for (const auto &step : steps)
        {
            // A copy is passed, so the table stays as written for the second pass.
            DISPLAY_INPUT_DATA input = step.Input;
            DISPLAY_CONTROL::ProcessInput(*button, input);
            EXPECT_EQ(button->ItIsPressed, step.Pressed) << step.Name;
            // A pressed button without a selected texture goes on showing its normal one.
            EXPECT_EQ(GetShownTexture(*button->InterfaceSprite), step.Pressed && it_has_selected_name
                                                                     ? button->GetSelectedTexture()
                                                                     : button->GetTexture())
                << step.Name << (it_has_selected_name ? "" : " (no selected texture)");
        }
        // The click inside activates, with or without a pressed look.
        EXPECT_EQ(Receiver->Messages, std::vector<std::string>{"0"});
        // Both passes share the receiver; without this the second would find two messages instead
        // of one.
        Receiver->Messages.clear();
    }
}

// With the joypad focus, the frame in which validate is released presses the button and sends the
// message. The next frame brings the button back to normal without a further release.
TEST_F(DisplayButtonTest, AFocusedButtonIsPressedForTheFrameValidateIsReleasedIn)
{
    COUNTED_REF_TO_<DISPLAY_BUTTON> button = Make<DISPLAY_BUTTON>();
    button->TextureName = "button_normal";
    button->SelectedTextureName = "button_pressed";
    button->ItHasJoypadFocus = true;
    button->CreateInterfaceObjects();

    // Pixel (0, 0) lies outside the button, so only the focus and the validate release can cause
    // the press.
    DISPLAY_INPUT_DATA release = MakeInput(0.0f, 0.0f, false, false, true);
    release.PointerHasMoved = false;
    DISPLAY_CONTROL::ProcessInput(*button, release);
    EXPECT_TRUE(button->ItIsPressed);
    EXPECT_EQ(GetShownTexture(*button->InterfaceSprite), button->GetSelectedTexture());
    EXPECT_EQ(Receiver->Messages, std::vector<std::string>{"0"});

    DISPLAY_INPUT_DATA next = MakeInput(0.0f, 0.0f, false, false, false);
    next.PointerHasMoved = false;
    next.HorizontalDirection = 0;
    next.VerticalDirection = 0;
    // A validate press, unlike a release, does not make the button pressed, so the look returns to
    // normal even in this frame.
    next.ValidateIsJustPressed = true;
    DISPLAY_CONTROL::ProcessInput(*button, next);
    EXPECT_FALSE(button->ItIsPressed);
    EXPECT_EQ(GetShownTexture(*button->InterfaceSprite), button->GetTexture());
}

// SetTexture copies the states of the texture being replaced onto the new one, so a look set up
// once survives a change of texture. The name table leaves out empty names.
TEST_F(DisplayButtonTest, ANewTextureTakesTheReplacedOnesStatesAndTheNamesListNormalFirst)
{
    COUNTED_REF_TO_<DISPLAY_BUTTON> button = Make<DISPLAY_BUTTON>();
    GRAPHIC_TEXTURE_REF first(new GRAPHIC_2D_TEXTURE);
    // The two textures get different bias values, so the checks can tell whose states were kept.
    first->TextureStates.MipmapBias = 2.5f;
    first->TextureStates.MagnificationFilter = GRAPHIC_TEXTURE_FILTER_MODE(0);
    GRAPHIC_TEXTURE_REF second(new GRAPHIC_2D_TEXTURE);
    second->TextureStates.MipmapBias = -1.0f;
    button->SetTexture(first.Get());
    EXPECT_EQ(first->TextureStates.MipmapBias, 2.5f) << "nothing replaced: its own states";
    // The second texture's own bias of -1 is overwritten with 2.5, taken from the first.
    button->SetTexture(second.Get());
    EXPECT_EQ(button->GetTexture(), second.Get());
    EXPECT_EQ(second->TextureStates.MipmapBias, 2.5f);
    EXPECT_EQ(second->TextureStates.MagnificationFilter, GRAPHIC_TEXTURE_FILTER_MODE(0));

    PRIMITIVE_ARRAY_OF_<PRIMITIVE_TEXT> names;
    button->GetTextureNameTable(names);
    EXPECT_EQ(names.GetItemCount(), 0);
    button->TextureName = "normal";
    button->SelectedTextureName = "pressed";
    // The array is still empty after the first call, so the count of 2 comes from this call alone.
    button->GetTextureNameTable(names);
    ASSERT_EQ(names.GetItemCount(), 2);
    EXPECT_STREQ(names[0].GetCharacters(), "normal");
    EXPECT_STREQ(names[1].GetCharacters(), "pressed");
}

// A click inside, or a validate release with the focus, flips the box first and sends the message
// after. The whole sequence runs with and without a separate checked texture.
TEST_F(DisplayButtonTest, ACheckBoxTogglesBeforeItsOwnerHearsAndShowsTheStatesTexture)
{
    for (const bool it_has_selected_texture : {true, false})
    {
        Receiver->Messages.clear();
        COUNTED_REF_TO_<DISPLAY_CHECK_BOX> check_box = Make<DISPLAY_CHECK_BOX>();
        check_box->Texture = new GRAPHIC_2D_TEXTURE;
        if (it_has_selected_texture)
            check_box->SelectedTexture = new GRAPHIC_2D_TEXTURE;
        check_box->CreateInterfaceObjects();
        // Without a selected texture the box shows its ordinary one in both states, so only the
        // flag and the messages tell them apart.
        GRAPHIC_TEXTURE *checked_look =
            it_has_selected_texture ? check_box->SelectedTexture.Get() : check_box->Texture.Get();
        const char *name = it_has_selected_texture ? "with a checked look" : "without a checked look";

        // A click outside, a held button inside without a click: nothing.
        for (const DISPLAY_INPUT_DATA &input :
             {MakeInput(300.0f, 300.0f, false, true, false), MakeInput(150.0f, 120.0f, true, false, false)})
        {
            DISPLAY_INPUT_DATA frame = input;
            DISPLAY_CONTROL::ProcessInput(*check_box, frame);
        }
        EXPECT_FALSE(check_box->ItIsChecked) << name;

        DISPLAY_INPUT_DATA click = MakeInput(150.0f, 120.0f, false, true, false);
        DISPLAY_CONTROL::ProcessInput(*check_box, click);
        EXPECT_TRUE(check_box->ItIsChecked) << name;
        EXPECT_EQ(GetShownTexture(*check_box->InterfaceSprite), checked_look) << name;
        EXPECT_EQ(Receiver->Messages, std::vector<std::string>{"0 checked"}) << name;
        Receiver->Messages.clear();

        // Two validate releases in successive frames toggle twice.
        check_box->ItHasJoypadFocus = true;
        // The click left the box checked, so the first release unchecks it and the second checks
        // it again. No frame without a release is needed between them.
        for (const bool expected : {false, true})
        {
            DISPLAY_INPUT_DATA release = MakeInput(0.0f, 0.0f, false, false, true);
            release.PointerHasMoved = false;
            DISPLAY_CONTROL::ProcessInput(*check_box, release);
            EXPECT_EQ(check_box->ItIsChecked, expected) << name;
            EXPECT_EQ(GetShownTexture(*check_box->InterfaceSprite),
                      expected ? checked_look : check_box->Texture.Get())
                << name;
        }
        EXPECT_EQ(Receiver->Messages, std::vector<std::string>({"0 unchecked", "0 checked"})) << name;

        // SetChecked sets the state rather than flipping it: the box is already checked here and
        // stays so, and the repeated false below keeps it unchecked.
        check_box->SetChecked(true);
        EXPECT_TRUE(check_box->ItIsChecked);
        check_box->SetChecked(false);
        check_box->SetChecked(false);
        EXPECT_FALSE(check_box->ItIsChecked);
    }
}
