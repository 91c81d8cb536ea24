#include "MinimapComponent.h"

#include "NFileHelpers.h"
#include "NLogger.h"
#include "NStringMgr.h"

NHashedString MinimapComponent::GetSerialDataTag()
{
	static const NHashedString Tag("Minimap");
	return Tag;
}

void MinimapComponent::CollateSerialData(NDefFileNode&) {}

void MinimapComponent::SeedMinimap(const NUtilVector<NDefFileNode>&) {}

void MinimapComponent::ClearData()
{
	roomGems.clear();
	exploredRooms.clear();
}

void MinimapComponent::InvalidateID()
{
	currentMinimap = NHashedString();
}

void MinimapComponent::Init(NString const& base, NString const& overlay, int ox, int oy, int w, int h, int px,
                            int py, NHashedString name)
{
	originX = ox;
	originY = oy;
	viewWidth = w;
	viewHeight = h;
	viewX = px;
	viewY = py;
	if (name == currentMinimap)
		return;
	LoadPicture(baseImage, base);
	LoadPicture(overlayImage, overlay);
	if (w < 0 || h < 0 || px < 0 || py < 0)
	{
		viewX = viewY = 1;
		viewWidth = baseImage.width / 6 - 2;
		viewHeight = baseImage.height / 6 - 2;
	}
	currentMinimap = name;
}

void MinimapComponent::LoadPicture(NImage& image, NString const& name)
{
	NImage loaded;
	// The name comes from a definition file: it may only name content.
	if (!IsContainedRelativePath(name.GetText()))
		NLogger::Log(
		    Text("The minimap picture \"%s\" is not a content name; it is left empty", name.GetText()));
	else if (loaded.loadBMP(name.GetText()))
	{
		image = loaded;
		return;
	}
	image = NImage();
}

void MinimapComponent::CountGemsInCollection(int& collected, int& total, NHashedString collection)
{
	CountGemsInRoom(collected, total, collectionInstances[collection]);
}

void MinimapComponent::SetMinimapCollection(NHashedString minimap, NHashedString collection)
{
	minimapCollections.insert(collection, minimap);
}

void MinimapComponent::SetCollectionTitleKey(NHashedString collection, NHashedString key)
{
	collectionTitleKeys.insert(key, collection);
}

void MinimapComponent::AddCollectionInstance(NHashedString collection, EntityInstance instance)
{
	NUtilVector<EntityInstance>& instances = collectionInstances[collection];
	for (const EntityInstance known : instances)
	{
		if (known == instance)
			return;
	}
	instances.push(instance);
}
