#pragma once

#include <string>
#include <vector>

// A text source read as lines with their surrounding blanks trimmed, walked from the top. Its
// errors name the file and the line.
class SourceLines
{
public:
	struct Line
	{
		int number = 0;
		std::string text;
	};

	// False, with the error set, when the file cannot be read.
	bool Read(const std::string& path);

	// The next line that is neither blank nor a comment ("#" first); false at the end.
	bool Next(Line& line);
	// The lines after the current one up to a blank line, the end or a line that opens, taken as
	// they are: inside a block "#" is an ordinary character.
	std::vector<Line> Block(bool (*opens)(const std::string& text));

	// Keeps "path:line: message" (just "path: message" for line 0) and returns false.
	bool Fail(int line, const std::string& message);
	// Prints "path:line: warning: message" to standard error; the reading goes on.
	void Warn(int line, const std::string& message) const;
	const std::string& Error() const { return error; }

private:
	std::string path;
	std::vector<Line> lines;
	size_t position = 0;
	std::string error;
};
