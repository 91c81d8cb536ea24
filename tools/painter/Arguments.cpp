/*
 * Matches the words of a command against its form, position by position, and keeps them as text
 * under the form's names. The getters convert that text without checking it again, so they rely on
 * a Parse that returned true. Each Parse discards the values of the previous one.
 */
#include "Arguments.h"

#include <cstdlib>

#include "SourceWords.h"

namespace
{
// Wide enough for coordinates and for 32-bit seeds.
const int64_t LOWEST_NUMBER = INT32_MIN;
const int64_t HIGHEST_NUMBER = UINT32_MAX;

enum class Slot
{
	Keyword,
	Character,
	Word,
	Number,
};

// The spelling of the name alone decides the sort: in "rect X Y W H A", X to H are numbers and A
// is a character.
Slot SlotOf(const std::string& name)
{
	if (name[0] >= 'a' && name[0] <= 'z')
		return Slot::Keyword;
	if (name == "A" || name == "B")
		return Slot::Character;
	if (name == "NAME" || name == "KIND")
		return Slot::Word;
	return Slot::Number;
}

bool IsNumber(const std::string& text)
{
	long value = 0;
	return SourceWords::ReadInteger(text, LOWEST_NUMBER, HIGHEST_NUMBER, value);
}

bool Fits(Slot slot, const std::string& name, const std::string& word)
{
	switch (slot)
	{
	case Slot::Keyword:
		return word == name;
	case Slot::Character:
		return word.size() == 1;
	case Slot::Number:
		return IsNumber(word);
	case Slot::Word:
		return true;
	}
	return false;
}
} // namespace

bool Arguments::Parse(const std::string& form, const std::vector<std::string>& words, std::string& error)
{
	const std::vector<std::string> names = SourceWords::Split(form);
	values.clear();
	bool fits = words.size() == names.size();
	// Starts at 1 because word 0 is the command itself, which is not compared here. The loop stops
	// at the first misfit, leaving values only partly filled.
	for (size_t i = 1; fits && i < names.size(); ++i)
	{
		fits = Fits(SlotOf(names[i]), names[i], words[i]);
		values[names[i]] = words[i];
	}
	if (!fits)
		error = "expected '" + form + "'";
	return fits;
}

int64_t Arguments::Number(const std::string& name) const
{
	return strtoll(Word(name).c_str(), nullptr, 10);
}

char Arguments::Character(const std::string& name) const
{
	return Word(name)[0];
}

const std::string& Arguments::Word(const std::string& name) const
{
	// Static, so that the reference returned for an unknown name stays valid after the call.
	static const std::string none;
	const auto found = values.find(name);
	return found == values.end() ? none : found->second;
}
