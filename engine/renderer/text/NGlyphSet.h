#pragma once

#include "NColor8.h"
#include "NGlyph.h"
#include "NHashedString.h"
#include "NMesh.h"
#include "NQuadBuffer.h"
#include "NUtilMap.h"
#include "NUtilVector.h"

// Small named images drawn in line with text from one atlas: controller buttons, interface pieces,
// status icons. Fonts queue them while they lay text out; the set draws its queue when its own
// render group is drawn, so that group must come after the groups of the fonts that use it.
class NGlyphSet : public NMesh
{
public:
	struct QueuedGlyph
	{
		NGlyph glyph;
		// Pen position at queueing, in screen pixels growing downwards.
		float x = 0.0f;
		float y = 0.0f;
		float scaleX = 0.0f;
		float scaleY = 0.0f;
		// Kept with the draw; drawing does not use them.
		float maxWidth = 0.0f;
		float maxHeight = 0.0f;
		NColor8 topColor;
		NColor8 bottomColor;
		float lineHeight = 0.0f;
	};

	// Images drawn per frame; later ones are dropped.
	static const int MAX_QUADS = 256;

	NGlyphSet();
	~NGlyphSet() override;
	NGlyphSet(const NGlyphSet&) = delete;
	NGlyphSet& operator=(const NGlyphSet&) = delete;

	// A name already present keeps its first glyph.
	void AddGlyph(const NGlyph& glyph, NHashedString name);
	void Clear();
	// For a known name, moves x on by the glyph's width; an unknown name changes nothing.
	void MeasureGlyph(NHashedString name, float lineHeight, float& x, float& y, float scaleX, float scaleY,
	                  float maxWidth, float maxHeight);
	// y is the pen's y in the font's negated coordinates. For a known name, queues the image and moves
	// x on by its width; an unknown name queues nothing and changes nothing.
	void DrawGlyph(NHashedString name, float lineHeight, float& x, float& y, float scaleX, float scaleY,
	               NColor8 color, NColor8 color2, bool gradient, float maxWidth, float maxHeight);

	void RenderWith(NRenderer* renderer, NRenderableInst* instance) override;
	void ReleaseDynamic() override;
	void RenewDynamic() override;

	NUtilMap<NGlyph, NHashedString> glyphs;
	NUtilVector<QueuedGlyph> queuedGlyphs;

private:
	void WriteQuad(int quad, const QueuedGlyph& queued);

	NQuadBuffer quads;
};
