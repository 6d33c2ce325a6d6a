/*
 * Owns a text box and a background panel that are built once in the constructor and lent out by
 * reference, so they must not be used after this object is gone. Reporting an error does not touch
 * either of them: it only writes the code to the log.
 */
#include "COMMON/PRESENTATION/PANEL/game_persistent_error_callback.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"
#include "MEDIA/COMMON/DISPLAY/display_panel.h"
#include "MEDIA/COMMON/DISPLAY/display_text_box.h"

namespace
{
// The place of the line on the virtual screen.
const MATH_VECTOR_2 LINE_TOP_LEFT(0.0f, 0.0f);
const MATH_VECTOR_2 LINE_BOTTOM_RIGHT(640.0f, 50.0f);
} // namespace

META_DEFINE_CLASS_BUILDER(GAME_PERSISTENT_ERROR_CALLBACK)

void GAME_PERSISTENT_ERROR_CALLBACK::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GAME_PERSISTENT_ERROR_CALLBACK", sizeof(GAME_PERSISTENT_ERROR_CALLBACK),
                        PERSISTENT_ERROR_CALLBACK::GetStaticMetaType());
}

GAME_PERSISTENT_ERROR_CALLBACK::GAME_PERSISTENT_ERROR_CALLBACK()
    : TextBox(new DISPLAY_TEXT_BOX), Panel(new DISPLAY_PANEL)
{
    TextBox->SetFont(PRIMITIVE_TEXT("futuram"), 30);
    TextBox->SetFontColor(RASTER_RGBA_REAL_PIXEL(1.0f, 1.0f, 1.0f, 1.0f));
    TextBox->SetScreenRectangle(LINE_TOP_LEFT, LINE_BOTTOM_RIGHT);
    // The font, colour and rectangle are set before the layout, and the interface objects are
    // created last, once all of these are known.
    TextBox->UpdateLayout();
    TextBox->CreateInterfaceObjects();
    Panel->SetScreenRectangle(LINE_TOP_LEFT, LINE_BOTTOM_RIGHT);
    Panel->TextureName = PRIMITIVE_TEXT("dummy");
    Panel->UpdateLayout();
    Panel->CreateInterfaceObjects();
}

GAME_PERSISTENT_ERROR_CALLBACK::~GAME_PERSISTENT_ERROR_CALLBACK()
{
    Panel.Reset();
    TextBox.Reset();
}

void GAME_PERSISTENT_ERROR_CALLBACK::ReportError(INT32 *error_code)
{
    // A missing code is logged as 0, so a 0 in the log can mean either a null pointer or a code of
    // zero.
    LogFormat("file error %d\n", error_code != nullptr ? int(*error_code) : 0);
}
