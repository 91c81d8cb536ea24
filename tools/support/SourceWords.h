#pragma once

#include <cstddef>
#include <string>
#include <vector>

// The words of the content tools' text sources: split and trimmed, read as numbers, numbers
// written back as text that reads the same, and the commands that lines start with.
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

	// The entry of a source's table of commands whose name is the word; null when none is.
	template <class Command, size_t N>
	static const Command* Named(const Command (&table)[N], const std::string& word)
	{
		for (const Command& command : table)
		{
			if (word == command.name)
				return &command;
		}
		return nullptr;
	}
};
