// libFuzzer target: any text as the randomizer manifest "KRV_RndMnfst.txt" must give every table
// location its section, place text and region title, and a roll over it must end (placing every
// item or nothing) without fault or hang, whatever the requirement masks and texts hold.

#include <cstdint>

#include "FuzzFiles.h"
#include "ItemLocationTable.h"
#include "Randomization.h"
#include "RandomizerManifest.h"
#include "RegionNames.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	FuzzFiles::Write(RandomizerManifest::FILE_NAME, data, size);
	RandomizerManifest manifest;
	manifest.Load();
	const RegionNames regions{NDefFileNode()};
	for (int row = 0; row < ItemLocationTable::ROWS; ++row)
	{
		RandomizerManifest::Entry entry;
		if (manifest.Find(ItemLocationTable::Digits(row), entry))
		{
			RandomizerManifest::LocationTail(entry.location);
			RegionNames::Prettify(entry.location);
			regions.Title(entry.minimapName);
		}
	}
	Randomization randomization;
	randomization.RollRandomizer(size > 0 ? data[0] : 0);
	const unsigned int placed = randomization.Placements.count;
	if (placed != 0 && placed != 166)
		__builtin_trap();
	return 0;
}
