/*
 * Turns a seed into a full set of placements. Run shuffles the key items into a progression order,
 * works out what the player holds at each step, places those items one by one, and then deals the
 * rest and copies the shop slots. The steps share the pool of free locations, which shrinks with
 * each key item placed, and one generator. Adding, removing or reordering a draw therefore changes
 * what existing seeds produce.
 */
#include "RandomizerRoll.h"

#include <utility>

#include "CandidateBatch.h"
#include "NDefMgr.h"
#include "NStringMgr.h"

namespace
{
const NDefFileNode& MinimapDefinitions()
{
	return NDefMgr::GetInstance()->GetDefMapRef(NHashedString("Minimaps.ndd")).Root;
}

constexpr int OTHER_ITEMS = ItemLocationTable::ROWS - ItemLocationTable::KEY_ITEMS;
} // namespace

RandomizerRoll::RandomizerRoll(uint32_t seed) : generator(seed), regions(MinimapDefinitions())
{
	RandomizerManifest manifest;
	manifest.Load();
	for (int row = 0; row < ItemLocationTable::ROWS; ++row)
	{
		pool.push(row);
		locations[row] = ItemLocationTable::Location(row);
		hasSection[row] = manifest.Find(ItemLocationTable::Digits(row), sections[row]);
	}
	// The key items must be the table's first rows: they start here as rows 0 to KEY_ITEMS - 1,
	// and DealOtherItems takes the other items from KEY_ITEMS on.
	for (int position = 0; position < ItemLocationTable::KEY_ITEMS; ++position)
		keyItems[position] = position;
}

bool RandomizerRoll::Run()
{
	ShuffleKeyItems();
	// The masks follow the shuffled order, so this has to come after the shuffle.
	ComputePriorMasks();
	// Items are placed in a different order from the progression. That works because each is
	// judged by the mask of its progression position, not by what has been placed so far.
	for (const int position : ProcessingOrder())
	{
		if (!PlaceKeyItem(position))
		{
			unplaceable = ItemLocationTable::ItemName(keyItems[position]);
			// Items placed before the failure are dropped, so a failed roll exposes no partial
			// result.
			placements.clear();
			return false;
		}
	}
	JoinLines();
	DealOtherItems();
	CopyShopMirrors();
	return true;
}

// Within the groups of eight major items, the Catalyst and the Ticket, the Skeleton Key and the first
// five Heart Pieces; the sixth stays last.
void RandomizerRoll::ShuffleKeyItems()
{
	for (int i = 7; i >= 1; --i)
		std::swap(keyItems[i], keyItems[generator.GetRand(i + 1, 0)]);
	std::swap(keyItems[9], keyItems[8 + generator.GetRand(2, 0)]);
	// At i = 15 the draw covers six values and picks from slots 10 to 15; at i = 11 it covers two
	// and picks 10 or 11.
	for (int i = 15; i >= 11; --i)
		std::swap(keyItems[i], keyItems[10 + generator.GetRand(i - 9, 0)]);
}

void RandomizerRoll::ComputePriorMasks()
{
	uint32_t prior = 0;
	for (int position = 0; position < ItemLocationTable::KEY_ITEMS; ++position)
	{
		// The mask is stored before the item's own bit is added, so position 0 gets 0 and position
		// 2 gets the bits of the items at 0 and 1. No item can count towards reaching itself.
		priorMasks[position] = prior;
		prior |= ItemLocationTable::ItemBit(keyItems[position]);
	}
}

int RandomizerRoll::PositionOf(int row) const
{
	for (int position = 0; position < ItemLocationTable::KEY_ITEMS; ++position)
	{
		if (keyItems[position] == row)
			return position;
	}
	return -1;
}

// The most constrained first: the last Heart Piece, then the Catalyst and the Ticket in a drawn order.
NUtilVector<int> RandomizerRoll::ProcessingOrder()
{
	const int last = ItemLocationTable::KEY_ITEMS - 1;
	// Both rows have to be key items, since PositionOf gives -1 for other rows and the result is
	// used as an array index.
	const int catalyst = PositionOf(ItemLocationTable::STEELSKIN_CATALYST);
	const int ticket = PositionOf(ItemLocationTable::UNDERWORLD_TICKET);
	NUtilVector<int> order;
	order.push(last);
	const bool catalystFirst = generator.GetRand(2, 0) == 0;
	order.push(catalystFirst ? catalyst : ticket);
	order.push(catalystFirst ? ticket : catalyst);
	for (int position = 0; position < last; ++position)
	{
		if (position != catalyst && position != ticket)
			order.push(position);
	}
	return order;
}

PlacementJudge::Candidate RandomizerRoll::Judge(int position, int poolIndex) const
{
	const int row = pool[poolIndex];
	return PlacementJudge::Judge(poolIndex, hasSection[row] ? &sections[row] : nullptr, priorMasks[position],
	                             locations[keyItems[position]], locations[row]);
}

bool RandomizerRoll::AnyLocationAccepts(int position) const
{
	for (unsigned int i = 0; i < pool.count; ++i)
	{
		if (Judge(position, static_cast<int>(i)).accepted)
			return true;
	}
	return false;
}

// Batches are drawn until one holds an accepted location, which the check before makes sure of.
bool RandomizerRoll::PlaceKeyItem(int position)
{
	// Without this check the loop below could run forever. It makes no draws, so it leaves the
	// generator's sequence as it was.
	if (!AnyLocationAccepts(position))
		return false;
	int chosen = -1;
	while (chosen < 0)
	{
		NUtilVector<PlacementJudge::Candidate> batch;
		for (const int poolIndex : CandidateBatch::Draw(generator, static_cast<int>(pool.count)))
			batch.push(Judge(position, poolIndex));
		// Choose answers with an index into the batch, negative when nothing in it qualifies; the
		// candidate's poolIndex leads back to the pool.
		const int best = PlacementJudge::Choose(batch);
		if (best >= 0)
			chosen = batch[best].poolIndex;
	}
	// The row is read before the erase below, after which pool indexes may stand for other rows.
	const int row = pool[chosen];
	lines[position] = Line(position, row);
	// The item is the value and the location is the key, as insert takes the value first.
	placements.insert(locations[keyItems[position]], locations[row]);
	pool.erase(chosen);
	return true;
}

NString RandomizerRoll::Line(int position, int row) const
{
	const RandomizerManifest::Entry& section = sections[row];
	const NString where =
	    regions.Title(section.minimapName) + RandomizerManifest::LocationTail(section.location);
	const char* item = ItemLocationTable::ItemName(keyItems[position]);
	const char* key = ItemLocationTable::Key(row);
	if (*key)
		return NString(
		    Text("Assigned %s to %s \"%s\", %s", item, ItemLocationTable::Digits(row), key, where.GetText()));
	return NString(Text("Assigned %s to %s, %s", item, ItemLocationTable::Digits(row), where.GetText()));
}

void RandomizerRoll::JoinLines()
{
	criticalPath = NString();
	for (int position = 0; position < ItemLocationTable::KEY_ITEMS; ++position)
	{
		if (position > 0)
			criticalPath += "\n";
		criticalPath += lines[position];
	}
}

// The others carry no requirements: a shuffle of the locations left, without checks.
void RandomizerRoll::DealOtherItems()
{
	int perm[OTHER_ITEMS];
	for (int k = 0; k < OTHER_ITEMS; ++k)
		perm[k] = k;
	for (int i = OTHER_ITEMS - 1; i >= 1; --i)
		std::swap(perm[i], perm[generator.GetRand(i + 1, 0)]);
	// Each key item took one location, so the pool now holds exactly OTHER_ITEMS rows. If perm[0]
	// is 3, the first of the other items goes to the fourth location left.
	for (int k = 0; k < OTHER_ITEMS; ++k)
	{
		placements.insert(locations[ItemLocationTable::KEY_ITEMS + k], locations[pool[perm[k]]]);
	}
}

void RandomizerRoll::CopyShopMirrors()
{
	// Both slots must already have their items, so this runs last. A slot is looked up by the row
	// of the item that lies there in the unrandomized game, which is why the ticket's row names
	// the second tier.
	const MappedRandomOpportunity tier1 = placements[locations[ItemLocationTable::SHOP_TIER1]];
	const MappedRandomOpportunity tier2 = placements[locations[ItemLocationTable::UNDERWORLD_TICKET]];
	for (int mirror = 0; mirror < ItemLocationTable::MIRRORS; ++mirror)
	{
		placements.insert(tier1, ItemLocationTable::Mirror(mirror, "tier1"));
		placements.insert(tier2, ItemLocationTable::Mirror(mirror, "tier2"));
	}
}
