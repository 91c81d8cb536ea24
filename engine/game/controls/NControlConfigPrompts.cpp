/*
 * Picks the input that stands for a control on a device and turns it into localised text, and can
 * list the current values of the whole registry as text. The wording comes from the localisation
 * tables, keyed by what the input reports about itself.
 */
#include "NBaseGame.h"
#include "NControlConfig.h"
#include "NControlGroup.h"
#include "NLocMgr.h"
#include "NNamedControl.h"
#include "NStringMgr.h"

// What prompts show of a control's input, and the diagnostic dump of every value.

NDefinedInput NControlConfig::GetBestInputForControl(NHashedString group, NHashedString control)
{
	const NNamedControl* found = FindControl(group, control);
	return found ? found->input.GetBestInput(primaryDevice) : NDefinedInput();
}

NString NControlConfig::GetStringForControl(bool& isGlyph, NHashedString group, NHashedString control)
{
	const NNamedControl* found = FindControl(group, control);
	if (!found)
	{
		// isGlyph is left untouched here, so the caller must set it beforehand.
		return NString();
	}
	static const NHashedString InputTable("Input");
	NHashedString section;
	NHashedString key;
	found->input.GetBestInput(GetPromptDevice()).GetDisplayString(section, key, isGlyph);
	return NLocMgr::GetInstance()->GetString(InputTable, section, key);
}

NString NControlConfig::GetInputStateString(bool&)
{
	NString text;
	for (const NControlGroup* group : groups)
	{
		for (const NNamedControl* control : group->controls)
		{
			// Reads the field directly, so a control of a blocked group shows its real value where
			// GetValue would answer 0.
			text += Text("%s.%s: %.4f (", group->name.getString(), control->name.getString(), control->value);
			text += ")\n";
		}
	}
	return text;
}

EHighLevelDevice NControlConfig::GetPromptDevice() const
{
	// A demo shows the prompts of the device it was made for.
	const NBaseGame* game = NBaseGame::GetInstance();
	// A DemoModeHLD of 0 or less names no device, and the player's own is used.
	if (game && game->DemoMode && game->DemoModeHLD > 0)
	{
		return (EHighLevelDevice)game->DemoModeHLD;
	}
	return primaryDevice;
}
