/*
 * Turns route text into recorder events and recorder events back into text. Parse hands each line
 * to ParseLine, which resolves the control through the channel table, reads the numbers and
 * appends events only once the whole line is accepted. The helpers report by returned string:
 * empty means success, otherwise it is the refusal. Parse stops at the first refusal and puts the
 * file and line in front of it.
 */
#include "RouteText.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace
{
std::string ParseStep(const std::string& word, int& step)
{
	// strtol signals overflow through errno but never clears it, so an old value has to be wiped
	// first.
	errno = 0;
	char* end = nullptr;
	const long value = std::strtol(word.c_str(), &end, 10);
	// The int limits matter where long is wider: 3000000000 fits a 64-bit long but not a step.
	if (word.empty() || *end != '\0' || errno == ERANGE || value > INT_MAX || value < INT_MIN)
		return "\"" + word + "\" is not a step number";
	if (value < 0)
		return "the step " + word + " is negative";
	step = (int)value;
	return "";
}

std::string ParseValue(const std::string& word, float& value)
{
	char* end = nullptr;
	value = std::strtof(word.c_str(), &end);
	if (word.empty() || *end != '\0')
		return "\"" + word + "\" is not a value";
	// Catches "inf" and "nan", which strtof accepts, and overflow such as "1e50", which it returns
	// as infinity.
	if (!std::isfinite(value))
		return "the value " + word + " is not finite";
	return "";
}

// Enough digits that the text reads back as the same float.
std::string ValueText(float value)
{
	char text[32];
	std::snprintf(text, sizeof(text), "%.9g", (double)value);
	return text;
}
} // namespace

bool RouteText::Parse(const std::string& file, const std::string& text, std::vector<RecEvent>& events,
                      std::string& error) const
{
	events.clear();
	std::istringstream lines(text);
	std::string line;
	for (int number = 1; std::getline(lines, line); ++number)
	{
		const std::string refusal = ParseLine(line, events);
		if (!refusal.empty())
		{
			error = file + ":" + std::to_string(number) + ": " + refusal;
			return false;
		}
	}
	// Stable, so changes to one channel at the same step keep their text order: a hold ending at
	// 10 followed by one starting at 10 gives 0, then 1.
	std::stable_sort(events.begin(), events.end(), [](const RecEvent& a, const RecEvent& b) {
		return a.frame != b.frame ? a.frame < b.frame : a.channel < b.channel;
	});
	return true;
}

std::string RouteText::ParseLine(const std::string& line, std::vector<RecEvent>& events) const
{
	std::istringstream in(line);
	std::vector<std::string> words;
	for (std::string word; in >> word;)
		words.push_back(word);
	if (words.empty() || words[0][0] == '#')
		return "";
	if (words.size() != (words[0] == "hold" ? 4u : 3u))
		return "expected \"<step> <Group>/<Control> <value>\" or \"hold <Group>/<Control> <from> <to>\"";
	int channel = 0;
	std::string refusal = ParseChannel(words[1], channel);
	if (!refusal.empty())
		return refusal;
	if (words[0] == "hold")
	{
		int from = 0;
		int to = 0;
		refusal = ParseStep(words[2], from);
		if (refusal.empty())
			refusal = ParseStep(words[3], to);
		if (refusal.empty() && to <= from)
			refusal = "the hold ends at step " + words[3] + ", not after it starts at " + words[2];
		if (refusal.empty())
		{
			// "hold G/C 10 25" becomes 1 at step 10 and 0 at step 25, so step 24 is the last one
			// held. The fields go channel, value, frame.
			events.push_back(RecEvent{channel, 1.0f, from});
			events.push_back(RecEvent{channel, 0.0f, to});
		}
		return refusal;
	}
	RecEvent event{channel, 0.0f, 0};
	refusal = ParseStep(words[0], event.frame);
	if (refusal.empty())
		refusal = ParseValue(words[2], event.value);
	if (refusal.empty())
		events.push_back(event);
	return refusal;
}

std::string RouteText::ParseChannel(const std::string& word, int& channel) const
{
	const size_t slash = word.find('/');
	if (slash == std::string::npos)
		return "\"" + word + "\" is not \"<Group>/<Control>\"";
	const std::string group = word.substr(0, slash);
	// The group is checked on its own only to tell a wrong group from a wrong control; the lookup
	// below uses the full word.
	if (!channels.HasGroup(group))
		return "there is no recorded group \"" + group + "\"";
	channel = channels.Find(word);
	if (channel < 0)
		return "the group \"" + group + "\" has no control \"" + word.substr(slash + 1) + "\"";
	return "";
}

std::string RouteText::Format(const std::vector<RecEvent>& events) const
{
	std::vector<RecEvent> sorted = events;
	// Sorts a copy by control name, so the order within a step can differ from the channel order
	// Parse gives.
	std::stable_sort(sorted.begin(), sorted.end(), [this](const RecEvent& a, const RecEvent& b) {
		return a.frame != b.frame ? a.frame < b.frame : channels.Name(a.channel) < channels.Name(b.channel);
	});
	std::string text;
	for (const RecEvent& event : sorted)
		text += std::to_string(event.frame) + " " + channels.Name(event.channel) + " " + ValueText(event.value) + "\n";
	return text;
}
