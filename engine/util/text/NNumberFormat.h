#pragma once

// The printf formats of one number that come from files (string tables, dialog lines). Such text
// must never decide what printf reads or writes, so a format is used only when it holds exactly
// one conversion of the value's own kind.
class NNumberFormat
{
public:
	enum Kind
	{
		Integer,
		Float,
	};

	// True when the format holds exactly one conversion of the kind (d, i, u, x, X, o, c for an int;
	// f, F, e, E, g, G, a, A for a double), with flags from "-+ #0", a width and a precision of at
	// most two digits each, and besides it only plain text and "%%". Flags and precisions that
	// printf leaves undefined for the conversion ("#" on d, "0" or a precision on c) are refused.
	static bool AcceptsOne(const char* format, Kind kind);
	// The same rules, but a format of plain text with no conversion passes too.
	static bool AcceptsAtMostOne(const char* format, Kind kind);

private:
	// How many conversions the format holds, or -1 when one of them breaks the rules.
	static int CountConversions(const char* format, Kind kind);
	// Reads one conversion after its "%": true and the position after it when it is one of the kind.
	static bool ReadConversion(const char*& at, Kind kind);
};
