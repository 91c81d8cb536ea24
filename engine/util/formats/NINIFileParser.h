#pragma once

#include "NString.h"
#include "NUtilMap.h"

// Receives one name/value pair; section is null for pairs before the first header.
// The texts are only valid during the call.
typedef void (*NINIParserCallback)(const char* section, const char* name, const char* value, void* userData);

// Section text -> (name text -> value text); pairs before any header go to the empty section.
typedef NUtilMap<NUtilMap<NString, NString>, NString> NINITextMap;

// Reader of the engine's INI dialect: one item per line, ";" comments, "[section]"
// headers, name and value split at the first "=" or ":". Any byte sequence parses;
// lines it does not understand are dropped.
class NINIFileParser
{
public:
	// The longest INI text its readers take: every name in a text is interned, so a larger one is
	// refused whole, never parsed.
	static constexpr int MAX_TEXT_BYTES = 1 << 20;

	static constexpr int LINE_BUFFER_SIZE = 320;
	static constexpr int SECTION_BUFFER_SIZE = 64;
	static constexpr int NAME_BUFFER_SIZE = 64;
	static constexpr int VALUE_BUFFER_SIZE = 256;

	NINIFileParser();
	~NINIFileParser();
	NINIFileParser(const NINIFileParser&) = delete;
	NINIFileParser& operator=(const NINIFileParser&) = delete;

	void ParseINIFileText(const char* text, int length, NINIParserCallback callback, void* userData);
	void ParseINIFileTextToMap(const char* text, int length, NINITextMap& map);
	static void MapParserCallback(const char* section, const char* name, const char* value, void* userData);

	// Copies the line starting at position into the line buffer; position stops at its terminator.
	void GetNextLine(const char* text, int& position, int length, char*& line, int& lineLength);
	static void AdvanceToNextLine(const char* text, int& position, int length);
	static bool IsComment(const char* line, int length);
	static bool IsSection(const char* line, int length);
	// Sets section to the name between "[" and "]" (or the end of the line), untrimmed.
	void GetSection(const char* line, int length, char*& section);
	static bool HasNameValueSeparator(const char* line, int length);
	static void FindNameValuePair(const char* line, int length, int& nameStart, int& nameLength,
	                              int& valueStart, int& valueLength);
	void GetNameValuePair(const char* line, int length, char*& name, char*& value);
	// Cuts trailing white space by writing a NUL; returns the first character that is not white space.
	static char* TrimWhitespace(char* text, int length);
	static bool IsWithin(const void* pointer, const void* buffer, int bufferLength);

private:
	// A fixed buffer that serves ordinary items; a longer item gets a heap buffer of
	// its own, released when the item is done with.
	struct Scratch
	{
		char* fixed;
		int size;
		char* current;

		explicit Scratch(int bufferSize);
		~Scratch();
		char* Hold(const char* source, int length);
		void Release();
	};

	Scratch lineBuffer;
	Scratch sectionBuffer;
	Scratch nameBuffer;
	Scratch valueBuffer;
};
