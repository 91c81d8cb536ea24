/*
 * Builds the name list once, in the constructor, by letting a recorder number the controls of a
 * temporary game; the lookups then work from that list alone. An entry's index is its channel
 * number, so entries must stay in the recorder's order.
 */
#include "RouteChannels.h"

#include "HalcyraGame.h"
#include "NControlConfig.h"
#include "NHashedString.h"
#include "NInputRecorder.h"

RouteChannels::RouteChannels()
{
	HalcyraGame game;
	NCore* before = NCore::Instance;
	// CreateControls runs with the temporary game as the current instance; the previous one is put
	// back at the end.
	NCore::Instance = &game;
	game.CreateControls();
	NInputRecorder recorder;
	recorder.PopulateRecChannels();
	NControlConfig* registry = NControlConfig::GetInstance();
	for (const RecChannel& channel : recorder.channels)
	{
		const NHashedString group = registry->GetGroupName(channel.groupIndex);
		const NHashedString control = registry->GetControlName(group, channel.controlIndex);
		names.push_back(std::string(group.getString()) + "/" + control.getString());
	}
	delete NControlConfig::Instance;
	NControlConfig::Instance = nullptr;
	NCore::Instance = before;
}

int RouteChannels::Find(const std::string& name) const
{
	for (size_t i = 0; i < names.size(); ++i)
		if (names[i] == name)
			return (int)i;
	return -1;
}

bool RouteChannels::HasGroup(const std::string& group) const
{
	// The slash keeps "Play" from matching "Player/Jump".
	const std::string prefix = group + "/";
	for (const std::string& name : names)
		if (name.compare(0, prefix.size(), prefix) == 0)
			return true;
	return false;
}

std::string RouteChannels::Name(int channel) const
{
	if (channel >= 0 && (size_t)channel < names.size())
		return names[(size_t)channel];
	return "#" + std::to_string(channel);
}
