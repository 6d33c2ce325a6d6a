#pragma once

#include "HOST/WINDOW/host_window.h"

// Shows a message box with the caption, the text and an OK button, and waits for the button.
// With no display to show it on, writes "<caption>: <text>" and a line feed to standard error
// and returns at once.
void ShowHostMessageBox(HOST_WINDOW *window, const char *caption, const char *text);
