/*
 * Loads a text file whole into numbered, trimmed lines and walks them with one position. Next and
 * Block both move that position, so a Block call starts right after the line Next last returned.
 */
#include "SourceLines.h"

#include <cstdio>

#include "NFileHelpers.h"
#include "SourceWords.h"

bool SourceLines::Read(const std::string& sourcePath)
{
	path = sourcePath;
	lines.clear();
	position = 0;
	if (!FileExists(path.c_str()))
		return Fail(0, "cannot read the file");
	char* buffer = nullptr;
	int length = 0;
	ReadDiskFile(path.c_str(), buffer, length);
	const std::string text(buffer ? buffer : "", (size_t)length);
	delete[] buffer;
	size_t start = 0;
	for (int number = 1; start < text.size(); ++number)
	{
		size_t end = text.find('\n', start);
		if (end == std::string::npos)
			end = text.size();
		// Blank and comment lines are stored too, since Block needs to see them.
		lines.push_back(Line{number, SourceWords::Trim(text.substr(start, end - start))});
		start = end + 1;
	}
	return true;
}

bool SourceLines::Next(Line& line)
{
	while (position < lines.size())
	{
		const Line& candidate = lines[position++];
		if (!candidate.text.empty() && candidate.text[0] != '#')
		{
			line = candidate;
			return true;
		}
	}
	return false;
}

std::vector<SourceLines::Line> SourceLines::Block(bool (*opens)(const std::string& text))
{
	std::vector<Line> block;
	// The line that ends the block is not consumed, so the following Next can return it.
	while (position < lines.size() && !lines[position].text.empty() && !opens(lines[position].text))
		block.push_back(lines[position++]);
	return block;
}

bool SourceLines::Fail(int line, const std::string& message)
{
	// Only the first error is kept; later calls still return false.
	if (error.empty())
		error = line > 0 ? path + ":" + std::to_string(line) + ": " + message : path + ": " + message;
	return false;
}

void SourceLines::Warn(int line, const std::string& message) const
{
	std::fprintf(stderr, "%s:%d: warning: %s\n", path.c_str(), line, message.c_str());
}
