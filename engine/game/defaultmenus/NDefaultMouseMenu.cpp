/*
 * Fills the slider page with one row, the mouse speed.
 */
#include "NDefaultMouseMenu.h"

NDefaultMouseMenu::NDefaultMouseMenu() : NDefaultSliderMenu("MouseMenu")
{
	AddSettingSlider(320.0f, "Input", "MouseScalar", "MouseSpeed", "%+.2f");
	AddPanel();
}
