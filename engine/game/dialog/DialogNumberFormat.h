#pragma once

#include "NString.h"

// Numbers in dialog lines formatted with printf formats that come from files: a definition's
// variable format and the translators' play-time texts. Such a format is used only when it holds
// at most one conversion of the value's kind (NNumberFormat's rules): nothing else can read past
// the one argument or write through it.
class DialogNumberFormat
{
public:
	static bool Accepts(const char* format, bool floating);
	// The value in the format; false, with text untouched, for a format refused.
	static bool Format(const NString& format, int value, NString& text);
	static bool Format(const NString& format, float value, NString& text);
	// Seconds as the three "DialogHints" texts of "General" (hours, minutes, seconds) joined; a text
	// refused shows its bare number. Not a number counts as 0, and what lies past an int is clamped.
	static NString PlayTime(float seconds);

private:
	static NString Part(const char* key, int value);
};
