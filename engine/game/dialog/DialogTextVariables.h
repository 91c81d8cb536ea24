#pragma once

#include "NHandle.h"
#include "NString.h"

class GenericData;
class NDialogProviderComponent;

// The templates in dialog texts. A variable in square brackets, [name] or [name:format], becomes
// the value of the logic operand of that name (self the provider, other its partner), formatted
// by its kind, or with the format "loc" the string of that key in the dialog string file, in the
// section the entity's localisation proxy names. A control reference in braces, {group:control},
// becomes the text of the control's current input, and {img:set:image} an inline image. A
// replacement is never scanned again; a bracket without its closing one ends the scan.
class DialogTextVariables
{
public:
	static void ReplaceVariables(NString& text, NDialogProviderComponent& provider);
	static void ReplaceControls(NString& text);

private:
	static NString Replacement(const NString& name, const NString& format,
	                           NDialogProviderComponent& provider);
	static NString LocalizedString(const NString& name, NDialogProviderComponent& provider);
	static NString ValueText(const GenericData& value, const NString& format, const NString& notFound);
	static NString ControlText(const NString& reference, bool& markup);
	// Replaces the text from start to end (the closing mark included) and answers where scanning
	// goes on: after the replacement.
	static int Splice(NString& text, int start, int end, const NString& replacement);
};
