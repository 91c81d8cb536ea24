/*
 * Builds the atlas in 8-bit indices and converts it to colours at the end. Build loads the sheets,
 * lets AtlasLayout place them by size, copies each into one square image and has Upload write that
 * image to the texture. Files, images and placements are matched by index, so a sheet that fails
 * to load must keep its slot.
 */
#include "TileAtlas.h"

#include <cstring>
#include <string>

#include "NBlitter.h"
#include "NImage.h"
#include "NLogger.h"
#include "NMessageBox.h"
#include "NRenderer.h"
#include "NTexture.h"

namespace
{
void LogSheet(const NString& file, const char* what)
{
	NLogger::Log((std::string("Tile sheet \"") + file.GetText() + "\" " + what).c_str());
}

// Only 8-bit indexed images carry the palette indices the atlas copies; anything else is empty.
void LoadSheet(const NString& file, NImage& image)
{
	if (!image.loadBMP(file.GetText()))
		LogSheet(file, "cannot be read as a BMP image; it stays empty");
	else if (image.bytesPerPixel != 1 || image.infoHeader.bitCount != 8)
		LogSheet(file, "is not an 8-bit indexed image; it stays empty");
	else
		return;
	image.free();
}

std::vector<AtlasLayout::Size> SizesOf(const std::vector<NImage>& images)
{
	std::vector<AtlasLayout::Size> sizes;
	// Empty images are listed too, which keeps the sizes in step with the files.
	for (const NImage& image : images)
		sizes.push_back(AtlasLayout::Size{image.width, image.height});
	return sizes;
}

void ReportLeftOut(const std::vector<NString>& files, const AtlasLayout& layout)
{
	NMessageBox::Show("Dev Error: Texture atlas out of space.", "Dev Error", NMessageBoxStyle_Error);
	for (size_t i = 0; i < files.size(); ++i)
	{
		if (!layout.Placements()[i].placed)
			LogSheet(files[i], "does not fit into the tile atlas and is left out");
	}
}

// The cache hands back a texture already held under the name as it is, whatever its size.
void Upload(const NImage& atlas)
{
	const int side = atlas.width;
	NTexture* texture = NRenderer::GetInstance()->makeTexture(
	    side, side, NTF_RGBA, NHashedString(TileAtlas::TEXTURE_NAME), false, false, false);
	// The loop below writes side x side pixels of four bytes, so a texture of another size must
	// not be locked and filled.
	if (!texture || texture->width != side || texture->height != side)
	{
		NLogger::Log((std::string("The tile atlas texture \"") + TileAtlas::TEXTURE_NAME +
		              "\" is held at another size (" + std::to_string(side) + " x " + std::to_string(side) +
		              " wanted); nothing is written")
		                 .c_str());
		return;
	}
	uint8_t* out = static_cast<uint8_t*>(texture->lock(0, false));
	if (!out)
		return;
	for (int y = 0; y < side; ++y)
	{
		for (int x = 0; x < side; ++x)
		{
			// The palette lookup happens here. Alpha is fixed at 255, so transparency depends on
			// the colour itself.
			const NColor8 colour = atlas.getPixel(x, y);
			*out++ = colour.r;
			*out++ = colour.g;
			*out++ = colour.b;
			*out++ = 255;
		}
	}
	texture->unlock(0);
}
} // namespace

AtlasLayout TileAtlas::Build(const std::vector<NString>& sheetFiles, int32_t maxSide)
{
	// Has to come first: a texture still cached under this name would be handed back to Upload,
	// perhaps at the old size.
	NRenderer::GetInstance()->unloadTexture(NHashedString(TEXTURE_NAME));
	std::vector<NImage> sheets(sheetFiles.size());
	for (size_t i = 0; i < sheetFiles.size(); ++i)
		LoadSheet(sheetFiles[i], sheets[i]);
	AtlasLayout layout(SizesOf(sheets), maxSide);
	if (layout.Overflowed())
		ReportLeftOut(sheetFiles, layout);

	NImage atlas;
	atlas.init(layout.Side(), layout.Side(), 1, 8);
	// Filled before the copying, so whatever no sheet covers keeps this index. The pitch is used
	// because a row can be longer than its pixels.
	memset(atlas.pixels, UNCOVERED_INDEX, (size_t)atlas.height * atlas.pitch);
	atlas.loadPAL(PALETTE_FILE);
	for (size_t i = 0; i < sheets.size(); ++i)
	{
		const AtlasLayout::Placement& at = layout.Placements()[i];
		// Sheets left out have only a nominal position, and copying there would overwrite others
		// or leave the image.
		if (at.placed && sheets[i].width > 0 && sheets[i].height > 0)
			NBlitter::Blit(atlas, sheets[i], at.x, at.y, 0, 0, sheets[i].width, sheets[i].height, true);
	}
	sheets.clear();
	Upload(atlas);
	return layout;
}
