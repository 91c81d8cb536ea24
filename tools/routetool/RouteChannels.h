#pragma once

#include <string>
#include <vector>

// The input recorder's channels by name, "Group/Control", in the recorder's channel order: the
// registry the game makes at start-up, without starting the game.
class RouteChannels
{
public:
	RouteChannels();

	// The channel's number, or -1 for a name that is no channel.
	int Find(const std::string& name) const;
	// Whether some channel belongs to the group.
	bool HasGroup(const std::string& group) const;
	// The channel's name; a number that is no channel gives "#<number>".
	std::string Name(int channel) const;

private:
	std::vector<std::string> names;
};
