/*
 * Asks the registry for the control's best input on every call, but builds the localised text
 * again only when that input differs from the cached one.
 */
#include "NCachedControlString.h"

#include "NControlConfig.h"

const NString& NCachedControlString::GetString(bool* changed)
{
	if (changed)
	{
		*changed = false;
	}
	NControlConfig* registry = NControlConfig::GetInstance();
	const NDefinedInput best = registry->GetBestInputForControl(group, control);
	if (best.IsSameInput(cachedInput))
	{
		return text;
	}
	cachedInput = best;
	if (changed)
	{
		*changed = true;
	}
	// Needs a starting value, as GetStringForControl returns without writing it for an unknown
	// control.
	bool isGlyph = false;
	text = registry->GetStringForControl(isGlyph, group, control);
	if (isGlyph)
	{
		text = NString::ResolveMarkup(text);
	}
	else if (bracketed)
	{
		text = NString("[") + text + "]";
	}
	return text;
}

void NCachedControlString::OnLanguageChanged()
{
	cachedInput = NDefinedInput();
}
