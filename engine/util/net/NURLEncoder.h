#pragma once

#include "NString.h"
#include "NUtilMap.h"

// Percent-encoding for URLs and form bodies. Output texts are new[] arrays, freed by the caller
// with delete[], with a NUL after the counted bytes.
class NURLEncoder
{
public:
	// Replaces every character of the encoding table by its code; returns the new length.
	static int Encode(const char* text, int length, char*& out, int& outLength);
	// Turns every "%XX" of two hexadecimal digits back into its byte; any other "%" stays.
	static int Decode(const char* text, int length, char*& out, int& outLength);
	// "name=value" pairs, encoded, in key order, joined by "&".
	static void AllocURLEncodedPOSTData(const NUtilMap<NString, NString>& pairs, NString& out);

	static const int TableSize = 35;
	struct Entry
	{
		char character;
		const char* code;
	};
	static const Entry Table[TableSize];
};
