#pragma once

#include "NDefaultConfirmationMenu.h"

// The engine's question without the menu backdrop, for resets whose effect is judged on the
// picture behind the question.
class NoBackdropConfirmationMenu : public NDefaultConfirmationMenu
{
public:
	explicit NoBackdropConfirmationMenu(bool hasCancel);

	void OverrideBackdropOpacity(float& opacity) const override;
};
