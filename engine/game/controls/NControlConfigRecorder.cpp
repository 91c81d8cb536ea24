/*
 * Maps controls to recorder channels by their positions in the registry. The header export lays
 * the channels out once, the frame export refreshes them in place, and the import writes one back.
 */
#include "NControlConfig.h"
#include "NControlGroup.h"
#include "NNamedControl.h"
#include "NPointerList.h"

// The input recorder's channels over the controls.

void NControlConfig::ExportRecordableDataHeader(NUtilVector<RecChannel>& channels,
                                                const NUtilVector<NHashedString>& excludedGroups)
{
	channels.clear();
	for (unsigned int g = 0; g < groups.count; ++g)
	{
		if (ListContains(excludedGroups, groups[g]->name))
		{
			continue;
		}
		for (unsigned int c = 0; c < groups[g]->controls.count; ++c)
		{
			RecChannel channel;
			// The index is the registry's, not a count of exported groups: with group 1 of three
			// excluded, the channels carry 0 and 2.
			channel.groupIndex = (int)g;
			channel.controlIndex = (int)c;
			channels.push(channel);
		}
	}
}

void NControlConfig::ExportRecordableDataFrameDelta(NUtilVector<RecChannel>& channels)
{
	for (RecChannel& channel : channels)
	{
		if (const NNamedControl* control = ControlAt(channel.groupIndex, channel.controlIndex))
		{
			channel.value = control->value;
			// A value going from 0.2 to 0.7 gives a delta of 0.5.
			channel.delta = control->value - control->previousValue;
			channel.previousValue = control->previousValue;
		}
	}
}

void NControlConfig::ImportRecordableDataFrame(const RecChannel& channel)
{
	if (NNamedControl* control = ControlAt(channel.groupIndex, channel.controlIndex))
	{
		// Both values are imposed so that edge queries see the recorded change; delta is not
		// needed, as it follows from them.
		control->value = channel.value;
		control->previousValue = channel.previousValue;
	}
}
