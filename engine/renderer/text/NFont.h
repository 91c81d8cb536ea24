#pragma once

#include <cstdint>

#include "NColor8.h"
#include "NFontMapping.h"
#include "NHashedString.h"
#include "NMesh.h"
#include "NQuadBuffer.h"
#include "NTickableEngine.h"
#include "NUtilMap.h"
#include "NUtilVector.h"

class NGlyphSet;

// Text drawn from a bitmap font sheet described by a ".uv" mapping file. Text queued during a frame
// is copied into a fixed buffer; when the font's render group is drawn the queue is laid out into
// one quad per glyph, wrapped inside an optional box, with inline glyph-set images, and drawn in
// batches. The sheet texture belongs to the font's material. The engine tick's commit phase
// empties the queue, so text is queued after it, every frame it is to be seen.
class NFont : public NMesh, public NTickableEngine
{
public:
	struct QueuedString
	{
		const char* text = nullptr;
		// Top-left of the first line, in screen pixels growing downwards.
		float x = 0.0f;
		float y = 0.0f;
		float scaleX = 0.0f;
		float scaleY = 0.0f;
		// The wrap box; 0 admits nothing once either limit is set.
		float maxWidth = 0.0f;
		float maxHeight = 0.0f;
		NColor8 topColor;
		NColor8 bottomColor;
		// Bytes of the copy before its NUL, so that an inline image cut short never reads past it.
		unsigned int length = 0;
	};

	static const unsigned int TEXT_BUFFER_SIZE = 8192;
	static const int MAX_QUADS = 512;
	static const int EXTRA_METRICS = 13;
	// Characters below this are found in a flat table beside glyphMap.
	static const unsigned int COMMON_CODES = 256;

	NFont();
	~NFont() override;
	NFont(const NFont&) = delete;
	NFont& operator=(const NFont&) = delete;

	// Adds the file's glyphs to those held and takes its metrics. A file that cannot be opened or is
	// cut short leaves the font unchanged and answers false.
	bool LoadMapping(const char* path);
	// Drops every glyph and the metrics: the font measures 0 x 0 and draws nothing.
	void ForgetMapping();

	// Queues len bytes of text. A full text buffer drops the string; the first time, a box says so.
	void DrawText(const char* text, int len, float x, float y, float scaleX, float scaleY, NColor8 color,
	              NColor8 color2, bool gradient, float maxWidth, float maxHeight);
	// The text in black (the colours' alpha kept) moved by the shadow offsets, then the text itself.
	void DrawShadowedText(const char* text, int len, float x, float y, float scaleX, float scaleY,
	                      NColor8 color, NColor8 color2, bool gradient, float maxWidth, float maxHeight,
	                      float shadowX, float shadowY);
	// The size the text takes when drawn; the result is where measuring stopped (one past the NUL when
	// the text ended). Measuring stops once len characters, inline images and control bytes are
	// counted; an inline image must also lie within the first len bytes, so that one cut short at the
	// end of the text is never read past it.
	const char* MeasureText(const char* text, int len, float& width, float& height, float scaleX,
	                        float scaleY, float maxWidth, float maxHeight);

	void RenderWith(NRenderer* renderer, NRenderableInst* instance) override;
	void ReleaseDynamic() override;
	void RenewDynamic() override;
	void Tick_CalcUpdate(float time, unsigned char mask) override;
	void Tick_CommitUpdate(float time, unsigned char mask) override;

	// The metrics block of the mapping file: the line height in pixels, then words layout does not read.
	int32_t lineHeight = 0;
	int32_t extraMetrics[EXTRA_METRICS] = {};
	// Filled by LoadMapping, which keeps the flat table of common characters in step with it.
	NUtilMap<NFontMapping, unsigned short> glyphMap;
	// Glyph set name -> the variant of that set this font draws with; filled by the font's owner.
	NUtilMap<NHashedString, NHashedString> glyphSetVariants;
	bool justify = false;
	float leadingScale = 1.0f;
	NUtilVector<QueuedString> queuedStrings;
	unsigned int lastLength = 0;
	const char* lastSource = nullptr;
	char textBuffer[TEXT_BUFFER_SIZE] = {};
	unsigned int textUsed = 0;
	bool overflowReported = false;

private:
	enum StepKind
	{
		STEP_END,
		STEP_LINE_FEED,
		STEP_IMAGE,
		STEP_SKIPPED,
		STEP_CHARACTER
	};

	// What the text holds at one position, and how many bytes it takes.
	struct Step
	{
		StepKind kind = STEP_END;
		int bytes = 0;
		// Null for a character the font does not map.
		const NFontMapping* mapping = nullptr;
		NHashedString set;
		NHashedString glyph;
	};

	// Where layout stands within one queued string and the current batch of quads.
	struct Pen
	{
		float x = 0.0f;
		float y = 0.0f;
		// Index in the batch of the line's first quad; below 0 once part of the line was drawn.
		int lineStart = 0;
	};

	const NFontMapping* MappingOf(unsigned short code) const;
	void RefreshCommonGlyphs();
	Step ReadStep(const unsigned char* at, const unsigned char* end) const;
	float WordWidth(const unsigned char* at, const unsigned char* end, float scaleX,
	                const unsigned char*& wordEnd) const;
	float PendingWidth(const Step& step, const unsigned char* at, const unsigned char* end, float scaleX,
	                   const unsigned char* fitted, const unsigned char*& wordEnd) const;
	float AdvanceOf(const Step& step, float scaleX) const;
	NGlyphSet* GlyphSetFor(NHashedString set);
	const char* ReusableCopy(const char* text, int len) const;
	void ForgetText();
	void LayOut(NRenderer* renderer, const QueuedString& string, bool anotherFollows);
	void NewLine(const QueuedString& string, Pen& pen) const;
	void AddQuad(NRenderer* renderer, const QueuedString& string, const NFontMapping& mapping, Pen& pen);
	void Justify(const QueuedString& string, const Pen& pen);

	NQuadBuffer quads;
	int batchQuads = 0;
	// The mappings of glyphMap's common characters, null where the font has none: text is laid out
	// a character at a time, often twice when it wraps.
	const NFontMapping* commonGlyphs[COMMON_CODES] = {};
};
