#pragma once

#include <cstdint>
#include <string>

// The words of one line of a map or sheet source, read in turn: bare words between blanks, names
// in double quotes (which may hold blanks) or bare, whole numbers, and the rest of the line.
class LineWords
{
public:
	explicit LineWords(const std::string& text) : text(text) {}

	bool AtEnd();
	// The next bare word; false at the end of the line.
	bool Word(std::string& word);
	// The next word when it is the keyword, which is then taken; false, nothing taken, otherwise.
	bool Take(const char* keyword);
	// A name in double quotes, or a bare word; false at the end or at a quote left open.
	bool Name(std::string& name);
	// The next word as a whole decimal number within the range.
	bool Integer(long low, long high, int32_t& value);
	// The rest of the line without its surrounding blanks; the line is at its end afterwards.
	std::string Rest();

	// The name as Name reads it back: bare when it is one word that needs no quotes, or always
	// quoted. False for a name no line can hold: one with a double quote or a control character.
	static bool NameText(const std::string& name, bool bare, std::string& written);
	// Whether Rest reads the text back as it is, at the end of a line: it has no line break and
	// nothing Rest would trim off.
	static bool FitsRest(const std::string& text);

private:
	std::string text;
	size_t at = 0;

	void SkipBlanks();
};
