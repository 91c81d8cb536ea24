/*
 * Compares a region's metadata elements with the settings RoomSettings knows and puts the outcome
 * in words. Refusal answers for the single wrapper that hides everything inside it, and Dropped
 * lists what else goes unread; both only look at the node tree and leave it as it is.
 */
#include "RegionMetaCheck.h"

#include "NDefFileNode.h"
#include "RoomSettings.h"

namespace
{
std::string Tag(const NDefFileNode& node)
{
	return std::string("<") + node.Name.getString() + ">";
}
} // namespace

std::string RegionMetaCheck::Refusal(const NDefFileNode& metadata)
{
	// With no element or with several there is no lone wrapper, so nothing is refused here and
	// Dropped names the strays.
	if (metadata.Children.count != 1)
		return std::string();
	const NDefFileNode& only = metadata.Children[0];
	// An unknown element without children hides nothing, so it only earns a line from Dropped.
	if (RoomSettings::IsRegionSetting(only.Name) || only.Children.count == 0)
		return std::string();
	return "the region's meta is one " + Tag(only) + " around " + Tag(only.Children[0]) +
	       ", which the game never reads: it reads the settings " + SettingNames() +
	       " as top-level elements, so write them without " + Tag(only);
}

std::vector<std::string> RegionMetaCheck::Dropped(const NDefFileNode& metadata)
{
	std::vector<std::string> dropped;
	for (const NDefFileNode& element : metadata.Children)
	{
		if (!RoomSettings::IsRegionSetting(element.Name))
		{
			dropped.push_back("the region's meta element " + Tag(element) +
			                  " is no setting the game reads (" + SettingNames() + ")");
			// The children of an unknown element get no lines of their own, as they go with it.
			continue;
		}
		for (const NDefFileNode& inner : element.Children)
			dropped.push_back("the region's meta element " + Tag(inner) + " inside " + Tag(element) +
			                  " is never read: a setting is read by its keys alone");
	}
	return dropped;
}

std::string RegionMetaCheck::SettingNames()
{
	std::string names;
	for (const char* setting : RoomSettings::REGION_SETTINGS)
		names += (names.empty() ? "" : ", ") + std::string(setting);
	return names;
}
