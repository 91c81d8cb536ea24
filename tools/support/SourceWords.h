#pragma once

#include <string>
#include <vector>

// The words of the content tools' text sources: split and trimmed, read as numbers, and numbers
// written back as text that reads the same.
class SourceWords
{
public:
	// The words of the text, between blanks and tabs.
	static std::vector<std::string> Split(const std::string& text);
	// The text without blanks, tabs and carriage returns at either end.
	static std::string Trim(const std::string& text);

	// A whole word as a whole decimal number within the range.
	static bool ReadInteger(const std::string& word, long low, long high, long& value);
	// A whole word as a finite number.
	static bool ReadFloat(const std::string& word, float& value);
	// The shortest text that reads back as the same float.
	static std::string FloatText(float value);
};
