#include "Arguments.h"

#include <cerrno>
#include <cstdlib>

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
	if (text.empty() || text.size() > 12)
		return false;
	char* end = nullptr;
	errno = 0;
	const long long value = strtoll(text.c_str(), &end, 10);
	return errno == 0 && *end == 0 && value >= LOWEST_NUMBER && value <= HIGHEST_NUMBER;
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

std::vector<std::string> Arguments::Split(const std::string& text)
{
	std::vector<std::string> words;
	size_t at = 0;
	while ((at = text.find_first_not_of(" \t", at)) != std::string::npos)
	{
		const size_t end = text.find_first_of(" \t", at);
		words.push_back(text.substr(at, end - at));
		at = end;
	}
	return words;
}

std::string Arguments::Trim(const std::string& text)
{
	const char* blanks = " \t\r";
	const size_t first = text.find_first_not_of(blanks);
	if (first == std::string::npos)
		return std::string();
	return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

bool Arguments::Parse(const std::string& form, const std::vector<std::string>& words, std::string& error)
{
	const std::vector<std::string> names = Split(form);
	values.clear();
	bool fits = words.size() == names.size();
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
	static const std::string none;
	const auto found = values.find(name);
	return found == values.end() ? none : found->second;
}
