#pragma once

#include <string>
#include <vector>

#include "RecEvent.h"
#include "RouteChannels.h"

// A route as text, one change a line: "<step> <Group>/<Control> <value>", or
// "hold <Group>/<Control> <from> <to>" for 1 from step <from> and 0 again at step <to>. Blank
// lines and lines starting with '#' are passed over.
class RouteText
{
public:
	explicit RouteText(const RouteChannels& channels) : channels(channels) {}

	// The route's events in step order, then channel order; false with the refusal in `error`,
	// naming the file and line.
	bool Parse(const std::string& file, const std::string& text, std::vector<RecEvent>& events,
	           std::string& error) const;
	// One line a change: steps ascending, controls by name within a step.
	std::string Format(const std::vector<RecEvent>& events) const;

private:
	// One line's events, or its refusal.
	std::string ParseLine(const std::string& line, std::vector<RecEvent>& events) const;
	std::string ParseChannel(const std::string& word, int& channel) const;

	const RouteChannels& channels;
};
