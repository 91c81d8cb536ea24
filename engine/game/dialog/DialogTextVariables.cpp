/*
 * Expands the references in a dialog line in two passes over the same string: variables in square
 * brackets, then controls in braces. Both passes find a pair, work out its text and let Splice put
 * it in and say where to go on. Variables are read through the provider and its partner, and
 * ValueText turns the typed result into words. The second pass also gathers whether anything
 * inserted needs markup resolved.
 */
#include "DialogTextVariables.h"

#include "DialogNumberFormat.h"
#include "NBaseGame.h"
#include "NControlConfig.h"
#include "NDialogProviderComponent.h"
#include "NEntity.h"
#include "NLocMgr.h"
#include "NLocProxyComponent.h"
#include "NLogicCore.h"
#include "NStringMgr.h"
#include "NTextHelpers.h"

namespace
{
// The part before the first ":" and the part after it; the whole and "" without one.
void SplitAtColon(const NString& text, NString& before, NString& after)
{
	// "gold:roman" gives "gold" and "roman"; "a:b:c" gives "a" and "b:c", which can be split
	// again.
	const int colon = text.Find(NString(":"), 0);
	before = colon >= 0 ? text.Left(colon) : text;
	after = colon >= 0 ? text.Mid((unsigned int)colon + 1, (unsigned int)(text.byteLength - colon - 1))
	                   : NString();
}
} // namespace

int DialogTextVariables::Splice(NString& text, int start, int end, const NString& replacement)
{
	// The end is the index of the closing bracket itself. In "Hi [x]!", with start 3 and end 5,
	// putting in "Bob" gives "Hi Bob!" and returns 6, so the search resumes at "!" and does not
	// read the inserted text again.
	text = text.Left(start) + replacement + text.Right(text.byteLength - end - 1);
	return start + replacement.byteLength;
}

void DialogTextVariables::ReplaceVariables(NString& text, NDialogProviderComponent& provider)
{
	const NString open("["), close("]");
	for (int at = 0;;)
	{
		// An opening bracket with no closing one after it ends the pass, and the rest stays as
		// written.
		const int start = text.Find(open, (unsigned int)at);
		const int end = start >= 0 ? text.Find(close, (unsigned int)start) : -1;
		if (end < 0)
			break;
		// Without a conversation (a template being built) a variable stays as written.
		if (!static_cast<NRTTIBase*>(provider.partner))
		{
			// The text is unchanged here, so without this step the same bracket would be found
			// forever.
			at = end + 1;
			continue;
		}
		NString name, format;
		SplitAtColon(text.Mid((unsigned int)start + 1, (unsigned int)(end - start - 1)), name, format);
		at = Splice(text, start, end, Replacement(name, format, provider));
	}
	// Runs with or without a conversation. Since it follows the variables, braces inside a
	// variable's value are expanded too.
	ReplaceControls(text);
}

NString DialogTextVariables::Replacement(const NString& name, const NString& format,
                                         NDialogProviderComponent& provider)
{
	if (format ^ "loc")
		return LocalizedString(name, provider);
	GenericData value;
	NLogicCore::GetDataFromLiteralOrVariable(provider.GetHandle(), provider.partner, name, value);
	return ValueText(value, format, NString(Text("['%s' not found]", name.GetText())));
}

NString DialogTextVariables::LocalizedString(const NString& name, NDialogProviderComponent& provider)
{
	const NHashedString key(name.GetText());
	// Stays empty when there is no proxy or it has no entry for the key, and the lookup then goes
	// ahead with the empty section.
	NHashedString section;
	if (const NLocProxyComponent* proxy = Resolve<NLocProxyComponent>(&provider))
	{
		if (const auto* entry = proxy->sections.find(key))
			section = entry->entry.value;
	}
	NBaseGame* game = NBaseGame::GetRunningInstance();
	return NLocMgr::GetInstance()->GetString(game ? game->GetDialogLocFilename() : NHashedString(), section,
	                                         key);
}

NString DialogTextVariables::ValueText(const GenericData& value, const NString& format,
                                       const NString& notFound)
{
	// Format leaves its output untouched when it refuses a format, so this text appears for a
	// refused format as well as for a type not listed below.
	NString text = notFound;
	switch (value.type)
	{
	case GenericData::Int:
		if (format ^ "roman")
			return RomanNumeral(value.data.intValue);
		DialogNumberFormat::Format(format.byteLength > 0 ? format : NString("%d"), value.data.intValue, text);
		return text;
	case GenericData::Float:
		if (format ^ "time")
			return DialogNumberFormat::PlayTime(value.data.floatValue);
		DialogNumberFormat::Format(format.byteLength > 0 ? format : NString("%f"), value.data.floatValue,
		                           text);
		return text;
	case GenericData::Bool:
		return NString(value.data.boolValue ? "true" : "false");
	case GenericData::String:
		return value.data.stringValue;
	case GenericData::HashedString:
		return NString(value.data.nameValue);
	default:
		return text;
	}
}

void DialogTextVariables::ReplaceControls(NString& text)
{
	const NString open("{"), close("}");
	bool markup = false;
	for (int at = 0;;)
	{
		const int start = text.Find(open, (unsigned int)at);
		const int end = start >= 0 ? text.Find(close, (unsigned int)start) : -1;
		if (end < 0)
			break;
		const NString reference = text.Mid((unsigned int)start + 1, (unsigned int)(end - start - 1));
		at = Splice(text, start, end, ControlText(reference, markup));
	}
	// Done once over the finished line, and only if a reference asked for it.
	if (markup)
		text = NString::ResolveMarkup(text);
}

NString DialogTextVariables::ControlText(const NString& reference, bool& markup)
{
	NString group, control;
	SplitAtColon(reference, group, control);
	// SplitAtColon returns the whole text as the group when there is no colon. Clearing both keeps
	// a bare "img" from being taken for a picture.
	if (reference.Find(NString(":"), 0) < 0)
		group = control = NString();
	if (group ^ "img")
	{
		// "img:ui:coin" arrives here with "ui:coin" as the control, which splits into the set "ui"
		// and the image "coin".
		NString set, image;
		SplitAtColon(control, set, image);
		markup = true;
		return NString("<img>") + set + ":" + image + "<img>";
	}
	return NControlConfig::GetInstance()->GetStringForControl(
	    markup, NDialogProviderComponent::LocName(group), NDialogProviderComponent::LocName(control));
}
