/*
 * Queues named atlas images while text is laid out, then turns the queue into quads and draws them
 * together. DrawGlyph copies the glyph, pen position and colours into queuedGlyphs; RenderWith has
 * WriteQuad place the entries and passes their number to the quad buffer. RenderWith empties the
 * queue only when the renderer's clearDrawQueues is set; otherwise the next draw shows the same
 * images again.
 */
#include "NGlyphSet.h"

#include "NGlyphSetMgr.h"
#include "NRenderer.h"

NGlyphSet::NGlyphSet() : quads(MAX_QUADS)
{
	queuedGlyphs.noShrink = true;
	RenewDynamic();
}

NGlyphSet::~NGlyphSet()
{
	// Fonts find sets through the registry, which must never hand out one that is gone.
	if (NGlyphSetMgr::Instance)
		NGlyphSetMgr::Instance->RemoveGlyphSet(this);
	quads.Retire(*this);
}

void NGlyphSet::AddGlyph(const NGlyph& glyph, NHashedString name)
{
	if (!glyphs.exists(name))
		glyphs.insert(glyph, name);
}

void NGlyphSet::Clear()
{
	glyphs.clear();
}

void NGlyphSet::MeasureGlyph(NHashedString name, float lineHeight, float& x, float&, float scaleX, float,
                             float, float)
{
	if (const auto* found = glyphs.find(name))
		x += lineHeight * found->entry.value.width * scaleX;
}

void NGlyphSet::DrawGlyph(NHashedString name, float lineHeight, float& x, float& y, float scaleX,
                          float scaleY, NColor8 color, NColor8 color2, bool gradient, float maxWidth,
                          float maxHeight)
{
	const auto* found = glyphs.find(name);
	if (!found)
		return;
	QueuedGlyph queued;
	queued.glyph = found->entry.value;
	queued.x = x;
	// The font's y is negated screen y: a pen at -40 is stored as 40, and WriteQuad negates it
	// back.
	queued.y = -y;
	queued.scaleX = scaleX;
	queued.scaleY = scaleY;
	queued.maxWidth = maxWidth;
	queued.maxHeight = maxHeight;
	queued.topColor = color;
	queued.bottomColor = gradient ? color2 : color;
	queued.lineHeight = lineHeight;
	queuedGlyphs.push(queued);
	// Must match MeasureGlyph, or measured and drawn text would differ: width 1.5 at line height
	// 20 and scale 2 moves x by 60.
	x += scaleX * queued.glyph.width * lineHeight;
}

void NGlyphSet::RenderWith(NRenderer* renderer, NRenderableInst*)
{
	// The quad buffer has room for MAX_QUADS and no more.
	const int drawn = queuedGlyphs.count < (unsigned int)MAX_QUADS ? (int)queuedGlyphs.count : MAX_QUADS;
	for (int i = 0; i < drawn; ++i)
		WriteQuad(i, queuedGlyphs[i]);
	quads.Draw(renderer, drawn);
	if (renderer->clearDrawQueues)
		queuedGlyphs.clear();
}

void NGlyphSet::WriteQuad(int quad, const QueuedGlyph& queued)
{
	const NGlyph& glyph = queued.glyph;
	const float line = queued.lineHeight;
	const float left = queued.x + line * queued.scaleX * glyph.offsetX;
	const float right = left + line * queued.scaleX * glyph.width;
	// With y 100, line height 20, scale 1, offsetY 0.25 and height 1, top is -105 and bottom -125.
	const float top = -queued.y - line * queued.scaleY * glyph.offsetY;
	const float bottom = top - line * queued.scaleY * glyph.height;
	quads.SetPositions(quad, left, top, right, bottom);
	quads.SetTexCoords(quad, glyph.texLeft, glyph.texTop, glyph.texLeft + glyph.texWidth,
	                   glyph.texTop + glyph.texHeight);
	quads.SetCells(quad, 0.0f, 1.0f);
	quads.SetColours(quad, queued.topColor, queued.bottomColor);
}

void NGlyphSet::ReleaseDynamic()
{
	quads.ReleaseFor(*this);
}

void NGlyphSet::RenewDynamic()
{
	quads.BuildFor(*this);
}
