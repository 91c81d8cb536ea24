/*
 * Reads one line from left to right through a position that moves past what was taken. Take, Name
 * and Integer build on Word, and AtEnd skips blanks before it answers. NameText and FitsRest serve
 * the writing side: they tell whether a text can stand in a line and read back unchanged.
 */
#include "LineWords.h"

#include "SourceWords.h"

namespace
{
const char* const BLANKS = " \t";

bool IsControl(char c)
{
	// The cast keeps UTF-8 bytes from 0x80 up, negative where char is signed, from counting as
	// controls.
	return (unsigned char)c < 0x20 || c == 0x7F;
}
} // namespace

bool LineWords::AtEnd()
{
	SkipBlanks();
	return at >= text.size();
}

bool LineWords::Word(std::string& word)
{
	if (AtEnd())
		return false;
	const size_t end = text.find_first_of(BLANKS, at);
	word = text.substr(at, end - at);
	at = end == std::string::npos ? text.size() : end;
	return true;
}

bool LineWords::Take(const char* keyword)
{
	const size_t before = at;
	std::string word;
	if (Word(word) && word == keyword)
		return true;
	at = before;
	return false;
}

bool LineWords::Name(std::string& name)
{
	if (AtEnd())
		return false;
	if (text[at] != '"')
		return Word(name);
	const size_t close = text.find('"', at + 1);
	if (close == std::string::npos)
		return false;
	name = text.substr(at + 1, close - at - 1);
	at = close + 1;
	return true;
}

bool LineWords::Integer(long low, long high, int32_t& value)
{
	// A word that is no number in range stays taken, unlike in Take. The range must fit 32 bits
	// for the cast below.
	std::string word;
	long read = 0;
	if (!Word(word) || !SourceWords::ReadInteger(word, low, high, read))
		return false;
	value = (int32_t)read;
	return true;
}

std::string LineWords::Rest()
{
	SkipBlanks();
	const std::string rest = SourceWords::Trim(text.substr(at));
	at = text.size();
	return rest;
}

bool LineWords::NameText(const std::string& name, bool bare, std::string& written)
{
	for (char c : name)
	{
		if (c == '"' || IsControl(c))
			return false;
	}
	// An empty name is quoted even when bare is asked for, as Word could not read it back.
	const bool plain = !name.empty() && name.find_first_of(BLANKS) == std::string::npos;
	written = bare && plain ? name : "\"" + name + "\"";
	return true;
}

bool LineWords::FitsRest(const std::string& text)
{
	return text.find('\n') == std::string::npos && SourceWords::Trim(text) == text;
}

void LineWords::SkipBlanks()
{
	const size_t next = text.find_first_not_of(BLANKS, at);
	at = next == std::string::npos ? text.size() : next;
}
