#pragma once

#include "NHashedString.h"
#include "NString.h"

class NGameMenu;
class NMenuButton;
class NMenuLabel;

// The layout every default menu follows: texts from the string file "Menus", widgets pinned at
// their centre in the application's menu font.

// The text of the key in the section of "Menus".
NString MenuString(const char* section, const char* key);
// Gives the widget its text, places it, sets the menu font and the scale, names it and adds it to
// the menu; answers it.
NMenuButton* AddCentred(NGameMenu& menu, NMenuButton* widget, const NString& text, float x, float y,
                        float scale = 1.0f, NHashedString name = NHashedString());
// A button whose name is the key of its text in the section.
NMenuButton* AddNamedButton(NGameMenu& menu, const char* section, const char* key, float x, float y);
// The prompt's new text, and the menu's one panel made again around it and every widget.
void RefitPrompt(NGameMenu& menu, NMenuLabel& prompt, const NString& text);

// The margin the default menus leave around their widgets.
constexpr float PANEL_MARGIN_X = 80.0f;
constexpr float PANEL_MARGIN_Y = 64.0f;
