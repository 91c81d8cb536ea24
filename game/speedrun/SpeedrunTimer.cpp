/*
 * Builds the timer's printf format from the localized parts, then fills it with a time split into
 * minutes, seconds and milliseconds.
 */
#include "SpeedrunTimer.h"

#include <climits>
#include <cstdio>

#include "NLocMgr.h"
#include "NNumberFormat.h"

NString SpeedrunTimer::BuildFormat()
{
	static const NHashedString file("General");
	static const NHashedString section("DialogHints");
	NString format("");
	for (const char* key : {"Minutes", "Seconds", "Millisecs"})
	{
		const NString part = NLocMgr::GetInstance()->GetString(file, section, NHashedString(key));
		// Each part must consume exactly one int, or the arguments in Text would shift.
		format += NNumberFormat::AcceptsOne(part.GetText(), NNumberFormat::Integer) ? part : NString("%d");
	}
	return format;
}

const char* SpeedrunTimer::Text(const NString& format, float elapsed)
{
	static char text[TEXT_SIZE];
	// The saved times are mended before they get here; this keeps the conversion defined for any.
	const float clamped = elapsed > 0.0f ? elapsed : 0.0f;
	// INT_MAX rounds up to 2147483648 as a float, so the strict comparison keeps the cast in
	// range.
	const bool inRange = clamped < (float)INT_MAX;
	const int whole = inRange ? (int)clamped : INT_MAX;
	const int milliseconds = inRange ? (int)((clamped - (float)whole) * 1000.0f) : 0;
	// 75.25 s gives 1, 15 and 250.
	snprintf(text, sizeof text, format.GetText(), whole / 60, whole % 60, milliseconds);
	return text;
}
