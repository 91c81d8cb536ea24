#include "DialogNumberFormat.h"

#include <climits>
#include <cmath>
#include <cstring>

#include "NLocMgr.h"
#include "NStringMgr.h"

namespace
{
const char* const IntegerConversions = "diuxXoc";
const char* const FloatConversions = "fFeEgGaA";
const int MaxDigits = 2;

const char* SkipDigits(const char* at)
{
	const char* start = at;
	while (*at >= '0' && *at <= '9')
		++at;
	return at - start <= MaxDigits ? at : nullptr;
}
} // namespace

const char* DialogNumberFormat::SkipSpecification(const char* at)
{
	while (*at && std::strchr("-+ #0", *at))
		++at;
	at = SkipDigits(at);
	if (at && *at == '.')
		at = SkipDigits(at + 1);
	return at;
}

bool DialogNumberFormat::Accepts(const char* format, bool floating)
{
	int conversions = 0;
	for (const char* at = format; *at; ++at)
	{
		if (*at != '%')
			continue;
		if (at[1] == '%')
		{
			++at;
			continue;
		}
		at = SkipSpecification(at + 1);
		if (!at || !*at || !std::strchr(floating ? FloatConversions : IntegerConversions, *at))
			return false;
		++conversions;
	}
	return conversions <= 1;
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

int DialogNumberFormat::ClampToInt(double value)
{
	if (std::isnan(value))
		return 0;
	if (value >= (double)INT_MAX)
		return INT_MAX;
	if (value <= (double)INT_MIN)
		return INT_MIN;
	return (int)value;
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
	const double value = std::isnan(seconds) ? 0.0 : (double)seconds;
	const int hours = ClampToInt(value / 60.0 / 60.0);
	const int minutes = ClampToInt(value / 60.0) % 60;
	const int wholeSeconds = ClampToInt(value) % 60;
	return Part("Hours", hours) + Part("Minutes", minutes) + Part("Seconds", wholeSeconds);
}
