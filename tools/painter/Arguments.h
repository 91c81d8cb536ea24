#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// The words of one command line read against the command's form, such as "rect X Y W H A": the
// first word is the command; lower-case words are keywords given as they stand; A and B are
// legend characters; NAME and KIND are words; any other upper-case name is a whole number.
class Arguments
{
public:
	// False, with the reason in error, when the words do not follow the form.
	bool Parse(const std::string& form, const std::vector<std::string>& words, std::string& error);

	// Values by the names of the form; the caller asks only for names its form has.
	int64_t Number(const std::string& name) const;
	char Character(const std::string& name) const;
	const std::string& Word(const std::string& name) const;

private:
	std::map<std::string, std::string> values;
};
