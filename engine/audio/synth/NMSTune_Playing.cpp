#include "NMSTune_Playing.h"

#include <algorithm>

NMSTune_Playing::NMSTune_Playing(const NMSTune& tune, NHashedString name, NMSTuneUsage usage, bool exclusive)
{
	Start(tune, name, usage, exclusive);
}

void NMSTune_Playing::Start(const NMSTune& tune, NHashedString tuneName, NMSTuneUsage tuneUsage, bool tuneExclusive)
{
	// Every field as a new tune has it, but for the events' storage, which a plain reset would free.
	NUtilVector<NMSEvent> storage;
	storage.swap(events);
	*this = NMSTune_Playing();
	events.swap(storage);
	events.noShrink = true;
	events.setSize(tune.events.count);
	std::copy(tune.events.begin(), tune.events.end(), events.begin());
	priority = tune.priority;
	voiceMask = tune.voiceMask;
	loopEvent = tune.loopEvent;
	for (int v = 0; v < NMSTune::VOICES; ++v)
	{
		volume[v] = tune.volume[v];
		duty[v] = tune.duty[v];
	}
	name = tuneName;
	usage = tuneUsage;
	exclusive = tuneExclusive;
}
