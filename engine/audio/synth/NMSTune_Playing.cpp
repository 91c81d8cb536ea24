#include "NMSTune_Playing.h"

NMSTune_Playing::NMSTune_Playing(const NMSTune& tune, NHashedString name, NMSTuneUsage usage, bool exclusive)
    : events(tune.events), priority(tune.priority), voiceMask(tune.voiceMask), loopEvent(tune.loopEvent),
      name(name), usage(usage), exclusive(exclusive)
{
	for (int v = 0; v < NMSTune::VOICES; ++v)
	{
		volume[v] = tune.volume[v];
		duty[v] = tune.duty[v];
	}
}
