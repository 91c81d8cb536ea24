#include "NURLEncoder.h"

#include "NTextHelpers.h"
#include "NUtilMapIter.h"

// Codes are compared letter for letter: "%0a" is the only one written in lower case.
const NURLEncoder::Entry NURLEncoder::Table[TableSize] = {
    {' ', "%20"},  {'!', "%21"}, {'"', "%22"}, {'#', "%23"}, {'$', "%24"}, {'%', "%25"}, {'&', "%26"},
    {'\'', "%27"}, {'(', "%28"}, {')', "%29"}, {'*', "%2A"}, {'+', "%2B"}, {',', "%2C"}, {'-', "%2D"},
    {'.', "%2E"},  {'/', "%2F"}, {':', "%3A"}, {';', "%3B"}, {'=', "%3D"}, {'?', "%3F"}, {'@', "%40"},
    {'[', "%5B"},  {']', "%5D"}, {'<', "%3C"}, {'>', "%3E"}, {'\\', "%5C"}, {'^', "%5E"}, {'_', "%5F"},
    {'`', "%60"},  {'{', "%7B"}, {'|', "%7C"}, {'}', "%7D"}, {'~', "%7E"}, {'\r', "%0D"}, {'\n', "%0a"}};

namespace
{
const char* CodeOf(char character)
{
	for (const NURLEncoder::Entry& entry : NURLEncoder::Table)
	{
		if (entry.character == character)
		{
			return entry.code;
		}
	}
	return nullptr;
}

// The byte of a "%XX" at text[i], or -1 when no two hexadecimal digits follow within length.
int EscapedByte(const char* text, int i, int length)
{
	if (i + 2 >= length)
	{
		return -1;
	}
	int high = HexCharToInt(text[i + 1]);
	int low = HexCharToInt(text[i + 2]);
	return high < 0 || low < 0 ? -1 : high * 16 + low;
}

NString Encoded(const NString& text)
{
	char* out = nullptr;
	int outLength = 0;
	NURLEncoder::Encode(text.GetText(), text.byteLength, out, outLength);
	NString result(out, outLength);
	delete[] out;
	return result;
}
} // namespace

int NURLEncoder::Encode(const char* text, int length, char*& out, int& outLength)
{
	outLength = 0;
	for (int i = 0; i < length; ++i)
	{
		outLength += CodeOf(text[i]) ? 3 : 1;
	}
	out = new char[outLength + 1];
	char* write = out;
	for (int i = 0; i < length; ++i)
	{
		const char* code = CodeOf(text[i]);
		if (code)
		{
			*write++ = code[0];
			*write++ = code[1];
			*write++ = code[2];
		}
		else
		{
			*write++ = text[i];
		}
	}
	*write = 0;
	return outLength;
}

// Every table code is its character's value in hexadecimal, so reading the digits decodes the
// table's codes and any other well-formed escape alike.
int NURLEncoder::Decode(const char* text, int length, char*& out, int& outLength)
{
	out = new char[(length > 0 ? length : 0) + 1];
	outLength = 0;
	for (int i = 0; i < length; ++i)
	{
		int escaped = text[i] == '%' ? EscapedByte(text, i, length) : -1;
		if (escaped >= 0)
		{
			out[outLength++] = (char)escaped;
			i += 2;
		}
		else
		{
			out[outLength++] = text[i];
		}
	}
	out[outLength] = 0;
	return outLength;
}

void NURLEncoder::AllocURLEncodedPOSTData(const NUtilMap<NString, NString>& pairs, NString& out)
{
	out = NString();
	for (NUtilMapIter<const NString, NString> pair(pairs); pair.isValid(); pair.next())
	{
		if (out.byteLength > 0)
		{
			out += "&";
		}
		out += Encoded(pair.key()) + "=" + Encoded(pair.value());
	}
}
