/*
 * Rewrites a loaded location definition in memory so that it grants another item. Apply loads the
 * item's definition, gathers the Randomizer records of both sides and then picks one of two ways:
 * a stable location has its count, function and glyph texts exchanged, while any other has its
 * components replaced. The checks all come before the first change, which is why a refusal leaves
 * the location as it was loaded.
 */
#include "LocationRewrite.h"

#include "NFileHelpers.h"
#include "NLogger.h"
#include "NStringMgr.h"
#include "Randomization.h"

NUtilSet<NHashedString> LocationRewrite::reported;

namespace
{
const NHashedString SpaceTag("Space"), GUIDTag("GUID"), MapHelperTag("MapHelper"), CountKey("Count");

// These nodes stay with the location when its entity is replaced and are not taken from the
// source.
bool IsPlaceNode(const NDefFileNode& node)
{
	return node.Name == SpaceTag || node.Name == GUIDTag;
}

// The children that make the entity what it is, beside where and who it is.
unsigned int ComponentCount(const NDefFileNode& root)
{
	unsigned int count = 0;
	for (const NDefFileNode& child : root.Children)
		count += IsPlaceNode(child) ? 0 : 1;
	return count;
}
} // namespace

LocationRewrite::LocationRewrite(NDefFile& location, const MappedRandomOpportunity& opportunity,
                                 const MappedRandomOpportunity& item)
    : location(location), opportunity(opportunity), item(item)
{
}

void LocationRewrite::Apply()
{
	NDefFile itemDefinition;
	itemDefinition.LoadCooked(item.File.getString());
	NUtilVector<RandomizerData> own, items;
	Randomization::RecGatherGrants(location.Root, own, opportunity.File);
	Randomization::RecGatherGrants(itemDefinition.Root, items, item.File);
	// Both counts must be tested before FirstGrant and the Stable checks, which read the first
	// record without looking.
	if (items.count == 0)
		return Refuse(item.File, "cannot be read or has no Randomizer node");
	if (own.count == 0)
		return Refuse(opportunity.File, "has no Randomizer node left");
	const GrantData* ownGrant = FirstGrant(own, opportunity.ID);
	const GrantData* itemGrant = FirstGrant(items, item.ID);
	if (!ownGrant)
		return Refuse(opportunity.File, "has an opportunity without a Grant");
	if (!itemGrant)
		return Refuse(item.File, "has an opportunity without a Grant");
	// The location's stability decides first; the item's own matters only when the location is
	// unstable.
	if (own[0].Stable)
		return RewriteStable(itemDefinition.Root, *ownGrant, *itemGrant);
	if (!items[0].Stable)
		return ReplaceEntity(itemDefinition.Root);
	// A stable item's definition is not copied into the location; the definition named by its
	// grant supplies the components instead.
	NDefFile grantDefinition;
	if (ReadGrantDefinition(*itemGrant, grantDefinition))
		ReplaceEntity(grantDefinition.Root);
}

const GrantData* LocationRewrite::FirstGrant(const NUtilVector<RandomizerData>& records, NHashedString id)
{
	const auto* found = records[0].Opportunities.find(id);
	return found && found->entry.value.Grants.count > 0 ? &found->entry.value.Grants[0] : nullptr;
}

// The new list is built apart and moved in at the end, so the location's children are not changed
// while they are being read. Place nodes come first, then the source's components in their order.
void LocationRewrite::ReplaceEntity(const NDefFileNode& source)
{
	NUtilVector<NDefFileNode> children;
	for (const NDefFileNode& child : location.Root.Children)
	{
		if (IsPlaceNode(child))
			children.push(child);
	}
	for (const NDefFileNode& child : source.Children)
	{
		if (!IsPlaceNode(child))
			children.push(child);
	}
	location.Root.Children = std::move(children);
}

// Names from definitions are read as content only, never as paths of their own.
bool LocationRewrite::ReadGrantDefinition(const GrantData& grant, NDefFile& definition) const
{
	const NString name = grant.Definition + ".ndd";
	// The emptiness test looks at the Definition itself, because name already carries the
	// extension and would read ".ndd".
	if (grant.Definition.GetText()[0] == 0 || !IsContainedRelativePath(name.GetText()))
	{
		Refuse(item.File, "grants through a Definition that is no content name");
		return false;
	}
	definition.LoadCooked(name.GetText());
	// A root with nothing but "Space" and "GUID" counts 0 and is refused too, as it would leave
	// the location without components.
	if (ComponentCount(definition.Root) == 0)
	{
		Refuse(NHashedString(name.GetText()), "cannot be read or holds no component");
		return false;
	}
	return true;
}

// Adds the item's count to the location's first "MapHelper" node: an item count of 3 and a
// location count of 2 give 5. A location without that node is left alone.
void LocationRewrite::AddMapCount(const NDefFileNode& itemRoot)
{
	NDefFileNode* counter = nullptr;
	for (NDefFileNode& child : location.Root.Children)
	{
		if (child.Name == MapHelperTag)
		{
			counter = &child;
			break;
		}
	}
	if (!counter)
		return;
	const NDefFileNode& itemCounter = itemRoot.GetChildByName(MapHelperTag);
	int count = 0;
	// An item's "MapHelper" without a "Count" stands for one; an item without the node adds
	// nothing.
	if (!itemCounter.isDummy)
		count = itemCounter.Pairs.find(CountKey) ? itemCounter.GetKeyValue(CountKey).GetInt() : 1;
	if (counter->Pairs.find(CountKey))
		count += counter->GetKeyValue(CountKey).GetInt();
	counter->Pairs.insert(NString(Text("%d", count)), CountKey);
}

void LocationRewrite::RewriteStable(const NDefFileNode& itemRoot, const GrantData& locationGrant,
                                    const GrantData& itemGrant)
{
	static const NHashedString FunctionTag("function"), NameKey("name"), OptionTag("option"),
	    DialogTag("dialog"), TextKey("text");
	AddMapCount(itemRoot);
	const NDefFileNode function =
	    Randomization::RecFindNode(itemRoot, FunctionTag, NameKey, itemGrant.Function);
	// The search uses the location's old function name and glyph, while the replacement comes from
	// the item's grant; swapping the two would look for text the location does not hold.
	Randomization::RecReplaceMarkup(location.Root, FunctionTag, NameKey, locationGrant.Function, function);
	Randomization::RecReplaceMarkup(location.Root, OptionTag, TextKey, locationGrant.Glyph, itemGrant.Glyph);
	Randomization::RecReplaceMarkup(location.Root, DialogTag, TextKey, locationGrant.Glyph, itemGrant.Glyph);
}

// The set is shared by all rewrites, so a second failure of the same file is silent even when its
// reason differs.
void LocationRewrite::Refuse(NHashedString file, const char* why)
{
	if (reported.exists(file))
		return;
	reported.insert(file);
	NLogger::Log(
	    Text("Randomizer: %s %s; the location it serves keeps what it grants", file.getString(), why));
}
