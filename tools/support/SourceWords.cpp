/*
 * Cuts text into words and converts words to numbers and back. Both readers accept a word only as
 * a whole and leave the output untouched when they refuse it.
 */
#include "SourceWords.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

std::vector<std::string> SourceWords::Split(const std::string& text)
{
	std::vector<std::string> words;
	size_t at = 0;
	while ((at = text.find_first_not_of(" \t", at)) != std::string::npos)
	{
		const size_t end = text.find_first_of(" \t", at);
		// For the last word end is npos: substr then takes the rest, and the next search from npos
		// ends the loop.
		words.push_back(text.substr(at, end - at));
		at = end;
	}
	return words;
}

std::string SourceWords::Trim(const std::string& text)
{
	const char* blanks = " \t\r";
	const size_t first = text.find_first_not_of(blanks);
	if (first == std::string::npos)
		return std::string();
	return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

bool SourceWords::ReadInteger(const std::string& word, long low, long high, long& value)
{
	char* end = nullptr;
	errno = 0;
	long const number = strtol(word.c_str(), &end, 10);
	if (word.empty() || *end != 0 || errno != 0 || number < low || number > high)
		return false;
	value = number;
	return true;
}

bool SourceWords::ReadFloat(const std::string& word, float& value)
{
	char* end = nullptr;
	float const number = strtof(word.c_str(), &end);
	if (word.empty() || *end != 0 || !std::isfinite(number))
		return false;
	value = number;
	return true;
}

std::string SourceWords::FloatText(float value)
{
	char text[64];
	// Tries one digit more each time: 0.1f stops at "0.1". Nine digits are enough for any finite
	// float.
	for (int digits = 1; digits <= 9; ++digits)
	{
		snprintf(text, sizeof(text), "%.*g", digits, (double)value);
		if (strtof(text, nullptr) == value)
			break;
	}
	return text;
}
