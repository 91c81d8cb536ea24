/*
 * Sets up the minimap's texture and pictures and switches between minimaps. Init stores the
 * layout, loads both pictures when the name differs from the current one, and leaves the repaint
 * to OnChange. Clearing the current name therefore makes the next named Init load again.
 */
#include "MinimapComponent.h"

#include "AssetLifetime.h"
#include "NFileHelpers.h"
#include "NLogger.h"
#include "NRenderer.h"
#include "NStringMgr.h"
#include "NTexMgr.h"

namespace
{
const char* const MARKER_PICTURE = "minimapflash.bmp";

// The same picture at four bytes a pixel, so that pixels copy between pictures as colours.
NImage AsColour(const NImage& picture)
{
	NImage colour;
	colour.init(picture.width, picture.height, 4, -1);
	for (int y = 0; y < picture.height; ++y)
	{
		for (int x = 0; x < picture.width; ++x)
			colour.setPixel(x, y, picture.getPixel(x, y));
	}
	return colour;
}
} // namespace

MinimapComponent::MinimapComponent()
{
	if (RendererReady())
		minimapTexture = NRenderer::Instance->makeTexture(TEXTURE_SIDE, TEXTURE_SIDE, NTF_RGBA,
		                                                  NHashedString(TEXTURE_NAME), false, false, false);
	if (!markerImage.loadBMP(MARKER_PICTURE))
		NLogger::Log(Text("The minimap's gem marker \"%s\" cannot be read; no marker is painted", MARKER_PICTURE));
}

MinimapComponent::~MinimapComponent()
{
	// The texture is given back by name, and only if this component got one and the texture
	// manager still exists.
	if (minimapTexture && NTexMgr::Instance)
		NTexMgr::Instance->unloadTexture(NHashedString(TEXTURE_NAME));
}

NHashedString MinimapComponent::GetSerialDataTag()
{
	static const NHashedString Tag("Minimap");
	return Tag;
}

void MinimapComponent::ClearData()
{
	discoveredRooms.clear();
	originX = 0;
	originY = 0;
	currentMinimap = NHashedString();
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
	// Compared before OnChange runs, because OnChange makes the new name current.
	if (name != currentMinimap)
	{
		LoadPicture(baseImage, base);
		LoadPicture(overlayImage, overlay);
		if (w < 0 || h < 0 || px < 0 || py < 0)
		{
			// Cells are 6 texels apart, so a base picture 61 texels wide holds 10 cells; dropping
			// one at each edge leaves 8, starting at cell 1.
			viewX = viewY = 1;
			viewWidth = baseImage.width / 6 - 2;
			viewHeight = baseImage.height / 6 - 2;
		}
	}
	// Comes last, since the repaint uses the origin and pictures set above.
	OnChange(name);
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
		image = AsColour(loaded);
		return;
	}
	// Reached after a refused name or a failed read; emptying the image keeps the previous
	// minimap's picture from being painted under the new name.
	image = NImage();
}

void MinimapComponent::CountGemsInCollection(int& collected, int& total, NHashedString collection)
{
	// The counter takes any list of instances, so a collection is counted by the same rules as a
	// room.
	CountGemsInRoom(collected, total, collectionInstances[collection]);
}
