/*
 * Sets the backdrop's opacity to zero, whatever value came in.
 */
#include "NoBackdropConfirmationMenu.h"

NoBackdropConfirmationMenu::NoBackdropConfirmationMenu(bool hasCancel) : NDefaultConfirmationMenu(hasCancel)
{
}

void NoBackdropConfirmationMenu::OverrideBackdropOpacity(float& opacity) const
{
	opacity = 0.0f;
}
