#pragma once

#include "EPinLocation.h"
#include "NHashedString.h"
#include "NString.h"

struct EMenuMessage;
class NGameMenu;
class NMenuButton;
class NMenuLabel;

// The layout every default menu follows: texts from the string file "Menus", widgets placed by a
// pin location (mostly their centre) in the application's menu font.

// The text of the key in the section of "Menus".
NString MenuString(const char* section, const char* key);
// Gives the widget its text, places it by the pin location, sets the menu font and the scale.
void SetUpWidget(NMenuButton& widget, const NString& text, EPinLocation pin, float x, float y, float scale);
// As SetUpWidget, then names it and adds it to the menu; answers it.
NMenuButton* AddWidget(NGameMenu& menu, NMenuButton* widget, const NString& text, EPinLocation pin, float x,
                       float y, float scale = 1.0f, NHashedString name = NHashedString());
// AddWidget pinned at the centre.
NMenuButton* AddCentred(NGameMenu& menu, NMenuButton* widget, const NString& text, float x, float y,
                        float scale = 1.0f, NHashedString name = NHashedString());
// A centred button whose clicks arrive as left or right by the half clicked.
NMenuButton* AddSpinner(NGameMenu& menu, const NString& text, float x, float y, NHashedString name);
// "< label: value >"; the label and the value reach the text only as arguments, so a "%" in a
// string file is shown, never read as a conversion.
NString SpinnerText(const NString& label, const NString& value);
// A button whose name is the key of its text in the section.
NMenuButton* AddNamedButton(NGameMenu& menu, const char* section, const char* key, float x, float y);
// The selected widget's name when the message accepts it; the null name otherwise.
NHashedString AcceptedName(const NGameMenu& menu, const EMenuMessage& message);
// The prompt's new text, and the menu's one panel made again around it and every widget.
void RefitPrompt(NGameMenu& menu, NMenuLabel& prompt, const NString& text);

// A settings page's leaving: it closes at once while nothing is pending, else it asks the section's
// "ConfirmChanges" with Yes, No and Cancel, calling the page back on Yes and No.
void LeaveConfirmingChanges(NGameMenu& page, const char* section, void (*accepted)(NGameMenu*),
                            void (*rejected)(NGameMenu*));

// The margin the default menus leave around their widgets.
constexpr float PANEL_MARGIN_X = 80.0f;
constexpr float PANEL_MARGIN_Y = 64.0f;
