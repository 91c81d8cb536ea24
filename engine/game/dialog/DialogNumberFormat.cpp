/*
 * Formats numbers with formats taken from data, each checked against the argument's type before it
 * is used. PlayTime splits seconds into three numbers and sends each through Part, which falls
 * back to plain digits.
 */
#include "DialogNumberFormat.h"

#include <cmath>

#include "NLocMgr.h"
#include "NMath.h"
#include "NNumberFormat.h"
#include "NStringMgr.h"

bool DialogNumberFormat::Accepts(const char* format, bool floating)
{
	return NNumberFormat::AcceptsAtMostOne(format, floating ? NNumberFormat::Float : NNumberFormat::Integer);
}

bool DialogNumberFormat::Format(const NString& format, int value, NString& text)
{
	if (!Accepts(format.GetText(), false))
		return false;
	text = Text(format.GetText(), value);
	return true;
}

bool DialogNumberFormat::Format(const NString& format, float value, NString& text)
{
	if (!Accepts(format.GetText(), true))
		return false;
	text = Text(format.GetText(), (double)value);
	return true;
}

NString DialogNumberFormat::Part(const char* key, int value)
{
	static const NHashedString General("General"), Hints("DialogHints");
	const NString format = NLocMgr::GetInstance()->GetString(General, Hints, NHashedString(key));
	NString text;
	if (!Format(format, value, text))
		text = Text("%d", value);
	return text;
}

NString DialogNumberFormat::PlayTime(float seconds)
{
	// Replaced here because converting a value that is not a number to an integer is undefined.
	const double value = std::isnan(seconds) ? 0.0 : (double)seconds;
	// 3725 seconds give 1 hour, 62 % 60 = 2 minutes and 5 seconds. Hours are not wrapped into
	// days, so 90000 seconds show 25.
	const int hours = SaturatingInt(value / 60.0 / 60.0);
	const int minutes = SaturatingInt(value / 60.0) % 60;
	const int wholeSeconds = SaturatingInt(value) % 60;
	return Part("Hours", hours) + Part("Minutes", minutes) + Part("Seconds", wholeSeconds);
}
