#pragma once

#include "NString.h"
#include "NVec2.h"

struct EMenuMessage;
class NGameMenu;
class NMenuUnderlay;

// What the game's option pages share: Back as their first button, two-valued switches shown as
// spinners, and pages that keep the picture behind them in view.

// "< label: value >" of a switch, both strings from the section of "HalcyraMenus": trueKey's while
// the value is true, falseKey's while it is false.
NString SwitchText(const char* section, const char* labelKey, const char* trueKey, const char* falseKey,
                   bool value);
// The same with the section's "On" and "Off".
NString OnOffText(const char* section, const char* labelKey, bool value);

// Accept on Back (button 0) and Cancel queue the page's close with back navigation.
void CloseOnBackOrCancel(NGameMenu& page, const EMenuMessage& message);

// One panel around every button but Back (button 0), then one around Back alone; answers the
// first.
NMenuUnderlay* AddPanelsBesideBack(NGameMenu& page, NVec2 margin);

// The backdrop of a page shown over the live picture: it fades away as the page arrives from the
// page below and back as it leaves for it, and is 0 the rest of the time.
void PictureBackdropOpacity(float& opacity);
