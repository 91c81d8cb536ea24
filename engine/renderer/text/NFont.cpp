/*
 * Queues strings during the frame and turns them into textured quads when the font is rendered.
 * DrawText copies the text into textBuffer and queues a record pointing at the copy, so the queue
 * and the buffer have to be emptied together. RenderWith lays the records out in queue order into
 * one shared batch, which is drawn whenever it fills and once at the end. MeasureText and LayOut
 * decode text through ReadStep and find word breaks through PendingWidth; a change to the wrapping
 * in one needs its counterpart in the other, or measured and drawn sizes drift apart.
 */
#include "NFont.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "NCodePoint.h"
#include "NContentReader.h"
#include "NFileHelpers.h"
#include "NGlyphSet.h"
#include "NGlyphSetMgr.h"
#include "NMessageBox.h"
#include "NRenderer.h"

namespace
{
const unsigned char LINE_FEED = 10;
const unsigned char IMAGE_MARKER = 0x7F;
// The marker byte, a 4-byte set id and a 4-byte glyph id.
const int IMAGE_MARKER_BYTES = 9;
// A one-byte code and seven 4-byte fields, 1 + 28; a tagged record has a two-byte code, 2 + 28.
// Both must follow ReadRecord, since ReadHeader checks the file's size with them.
const uint32_t UNTAGGED_RECORD_BYTES = 29;
const uint32_t TAGGED_RECORD_BYTES = 30;

// Bytes that are neither drawn nor advance the pen.
bool IsSkipped(unsigned char b)
{
	// ReadStep asks this of a step's first byte only, so the same values inside a multi-byte
	// character do no harm.
	return (b >= 1 && b < 32 && b != LINE_FEED) || b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 ||
	       b == 0x9D;
}

NHashedString NameWithId(int32_t id)
{
	NHashedString name;
	name.id = id;
	return name;
}

bool ReadFloat(NContentReader& file, float& value)
{
	uint32_t bits = 0;
	if (!file.ReadU32(bits))
		return false;
	memcpy(&value, &bits, sizeof value);
	return true;
}

bool ReadRecord(NContentReader& file, bool tagged, unsigned short& code, NFontMapping& mapping)
{
	uint8_t shortCode = 0;
	uint32_t width = 0;
	int32_t leftSpacing = 0;
	int32_t rightSpacing = 0;
	const bool codeRead = tagged ? file.ReadU16(code) : file.ReadU8(shortCode);
	if (!tagged)
		code = shortCode;
	// The order of these reads is the record's layout, and the first one that fails ends the
	// record.
	if (!codeRead || !file.ReadU32(width) || !ReadFloat(file, mapping.texLeft) ||
	    !ReadFloat(file, mapping.texTop) || !ReadFloat(file, mapping.texRight) ||
	    !ReadFloat(file, mapping.texBottom) || !file.ReadI32(leftSpacing) || !file.ReadI32(rightSpacing))
		return false;
	mapping.width = (float)width;
	mapping.leftSpacing = (float)leftSpacing;
	mapping.rightSpacing = (float)rightSpacing;
	return true;
}

// The header up to the glyph records: an optional "font" tag with its reserved word, the count, the metrics.
bool ReadHeader(NContentReader& file, bool& tagged, uint32_t& count, int32_t* metrics, int metricWords)
{
	unsigned char tag[4];
	if (!file.Read(tag, 4))
		return false;
	// An untagged file begins with the count itself, so the four bytes just read are then decoded
	// as the count.
	tagged = memcmp(tag, "font", 4) == 0;
	if (tagged)
	{
		uint32_t reserved = 0;
		if (!file.ReadU32(reserved) || !file.ReadU32(count))
			return false;
	}
	else
		count = LoadLittleU32(tag);
	for (int i = 0; i < metricWords; ++i)
	{
		if (!file.ReadI32(metrics[i]))
			return false;
	}
	const uint32_t recordBytes = tagged ? TAGGED_RECORD_BYTES : UNTAGGED_RECORD_BYTES;
	// Refuses a count the file cannot hold before any record is read. The product is taken in 64
	// bits because a 32-bit one could wrap and pass.
	return (int64_t)count * recordBytes <= file.Remaining();
}
} // namespace

NFont::NFont() : quads(MAX_QUADS)
{
	queuedStrings.noShrink = true;
	RenewDynamic();
}

NFont::~NFont()
{
	quads.Retire(*this);
}

bool NFont::LoadMapping(const char* path)
{
	NContentReader file(path);
	if (!file.IsOpen())
		return false;
	bool tagged = false;
	uint32_t count = 0;
	int32_t metrics[1 + EXTRA_METRICS];
	if (!ReadHeader(file, tagged, count, metrics, 1 + EXTRA_METRICS))
		return false;
	// Records gather in a map of their own, so a failure halfway leaves the font's glyphs and
	// metrics untouched.
	NUtilMap<NFontMapping, unsigned short> read;
	for (uint32_t i = 0; i < count; ++i)
	{
		unsigned short code = 0;
		NFontMapping mapping;
		if (!ReadRecord(file, tagged, code, mapping))
			return false;
		read.insert(mapping, code);
	}
	lineHeight = metrics[0];
	memcpy(extraMetrics, metrics + 1, sizeof extraMetrics);
	glyphMap.CopyDataFrom(read);
	RefreshCommonGlyphs();
	return true;
}

void NFont::ForgetMapping()
{
	lineHeight = 0;
	memset(extraMetrics, 0, sizeof extraMetrics);
	glyphMap.clear();
	RefreshCommonGlyphs();
}

// commonGlyphs points at values inside glyphMap, so this has to run after the map is changed;
// otherwise the table would keep pointers to entries that were moved or removed.
void NFont::RefreshCommonGlyphs()
{
	for (unsigned int code = 0; code < COMMON_CODES; ++code)
	{
		const auto* found = glyphMap.find((unsigned short)code);
		commonGlyphs[code] = found ? &found->entry.value : nullptr;
	}
}

const NFontMapping* NFont::MappingOf(unsigned short code) const
{
	if (code < COMMON_CODES)
		return commonGlyphs[code];
	const auto* found = glyphMap.find(code);
	return found ? &found->entry.value : nullptr;
}

void NFont::DrawText(const char* text, int len, float x, float y, float scaleX, float scaleY, NColor8 color,
                     NColor8 color2, bool gradient, float maxWidth, float maxHeight)
{
	if (!text || len < 1)
		return;
	const char* copy = ReusableCopy(text, len);
	if (!copy)
	{
		// The extra byte is for the NUL: with 8190 bytes used, a string of 1 still fits (8192) and
		// one of 2 does not. The sum is 64-bit so that a huge len cannot wrap.
		if ((int64_t)textUsed + len + 1 > (int64_t)TEXT_BUFFER_SIZE)
		{
			if (!overflowReported)
				NMessageBox::Show("Font rendering exceeded maximum characters per frame.", "Dev Error",
				                  NMessageBoxStyle_Error);
			overflowReported = true;
			return;
		}
		char* target = textBuffer + textUsed;
		// memmove, unlike memcpy, also allows text that already lies in textBuffer.
		memmove(target, text, (size_t)len);
		target[len] = 0;
		lastSource = text;
		lastLength = (unsigned int)len + 1;
		textUsed += lastLength;
		copy = target;
	}
	QueuedString queued;
	queued.text = copy;
	queued.x = x;
	queued.y = y;
	queued.scaleX = scaleX;
	queued.scaleY = scaleY;
	queued.maxWidth = maxWidth;
	queued.maxHeight = maxHeight;
	queued.topColor = color;
	queued.bottomColor = gradient ? color2 : color;
	// lastLength is len + 1 on both paths: just set for a new copy, or compared by ReusableCopy
	// for a shared one.
	queued.length = lastLength - 1;
	queuedStrings.push(queued);
}

// The previous copy, when the caller hands the same text again (a shadow and its text); a buffer
// refilled with other text is copied anew.
const char* NFont::ReusableCopy(const char* text, int len) const
{
	if (!lastSource || text != lastSource || (unsigned int)len + 1 != lastLength)
		return nullptr;
	// Copies are appended, so the latest one ends at textUsed: with 50 bytes used and a lastLength
	// of 6 it starts at 44. A string dropped for lack of room changes neither value.
	const char* previous = textBuffer + textUsed - lastLength;
	return memcmp(previous, text, (size_t)len) == 0 ? previous : nullptr;
}

void NFont::DrawShadowedText(const char* text, int len, float x, float y, float scaleX, float scaleY,
                             NColor8 color, NColor8 color2, bool gradient, float maxWidth, float maxHeight,
                             float shadowX, float shadowY)
{
	const NColor8 shadow(0, 0, 0, color.a);
	const NColor8 shadow2(0, 0, 0, color2.a);
	// Queued first so that the text is laid out after it and lies on top. The second call finds
	// the same text and shares the copy.
	DrawText(text, len, x + shadowX, y + shadowY, scaleX, scaleY, shadow, shadow2, false, maxWidth,
	         maxHeight);
	DrawText(text, len, x, y, scaleX, scaleY, color, color2, gradient, maxWidth, maxHeight);
}

// Decodes one step without moving at. Only the image branch looks at end; other text is ended by
// its NUL, which DrawText puts behind each copy.
NFont::Step NFont::ReadStep(const unsigned char* at, const unsigned char* end) const
{
	Step step;
	const unsigned char b = *at;
	if (b == 0)
		return step;
	step.bytes = 1;
	if (b == LINE_FEED)
		step.kind = STEP_LINE_FEED;
	else if (b == IMAGE_MARKER)
	{
		// A marker cut short by the end of the text ends the text.
		if (end - at < IMAGE_MARKER_BYTES)
			return Step();
		step.kind = STEP_IMAGE;
		// The nine bytes are taken as one step, so a zero byte inside an id does not end the text.
		step.bytes = IMAGE_MARKER_BYTES;
		step.set = NameWithId((int32_t)LoadLittleU32(at + 1));
		step.glyph = NameWithId((int32_t)LoadLittleU32(at + 5));
	}
	else if (IsSkipped(b))
		step.kind = STEP_SKIPPED;
	else
	{
		int length = 0;
		const int code = NUTF8Helper::GetCodePoint(at, &length);
		// A byte that starts no character is passed over alone.
		step.kind = length > 0 ? STEP_CHARACTER : STEP_SKIPPED;
		// At least one byte is consumed, so the loops over the text move on even past malformed
		// bytes.
		step.bytes = std::max(length, 1);
		step.mapping = length > 0 ? MappingOf((unsigned short)(code & 0xFFFF)) : nullptr;
	}
	return step;
}

float NFont::AdvanceOf(const Step& step, float scaleX) const
{
	if (!step.mapping)
		return 0.0f;
	// Must equal the distance AddQuad moves the pen: spacings 1 and 2 around a width of 8 at scale
	// 2 give 22. Unmapped characters count 0 here and move no pen there.
	return (step.mapping->leftSpacing + step.mapping->width + step.mapping->rightSpacing) * scaleX;
}

// The character here and those after it up to the next whitespace, control byte, image or skipped byte;
// wordEnd is left just past them.
float NFont::WordWidth(const unsigned char* at, const unsigned char* end, float scaleX,
                       const unsigned char*& wordEnd) const
{
	float width = 0.0f;
	for (Step step = ReadStep(at, end); step.kind == STEP_CHARACTER; step = ReadStep(at, end))
	{
		width += AdvanceOf(step, scaleX);
		const bool space = *at == ' ';
		at += step.bytes;
		// A space is a word of its own: "ab cd" is measured as "ab", " " and "cd", so a line can
		// break on either side of the space.
		if (space || *at == ' ')
			break;
	}
	wordEnd = at;
	return width;
}

// What a step adds to the line before it is taken: the word it starts, or 0 for anything else and for
// the rest of a word already found to fit, which is not measured again.
float NFont::PendingWidth(const Step& step, const unsigned char* at, const unsigned char* end, float scaleX,
                          const unsigned char* fitted, const unsigned char*& wordEnd) const
{
	wordEnd = at;
	if (step.kind != STEP_CHARACTER || at < fitted)
		return 0.0f;
	return WordWidth(at, end, scaleX, wordEnd);
}

NGlyphSet* NFont::GlyphSetFor(NHashedString set)
{
	return NGlyphSetMgr::GetInstance()->GetGlyphSet(set, glyphSetVariants[set]);
}

const char* NFont::MeasureText(const char* text, int len, float& width, float& height, float scaleX,
                               float scaleY, float maxWidth, float maxHeight)
{
	const float line = lineHeight * scaleY;
	const float lineAdvance = line * leadingScale;
	const bool wrap = maxWidth > 0.0f || maxHeight > 0.0f;
	float lineWidth = 0.0f;
	width = 0.0f;
	height = line;
	if (!text)
		return text;
	const unsigned char* at = (const unsigned char*)text;
	const unsigned char* end = at + std::max(len, 0);
	const unsigned char* fitted = at;
	for (int count = 0; count < len;)
	{
		const Step step = ReadStep(at, end);
		if (step.kind == STEP_END)
		{
			// Steps past a NUL, but stays on the marker byte of an image cut short.
			at += *at == 0 ? 1 : 0;
			break;
		}
		if (wrap)
		{
			// height already includes the line being filled, so that line is taken off again when
			// it does not fit: with lines of 20 and a limit of 50, 60 goes back to 40.
			if (height > maxHeight)
			{
				height = std::max(height - lineAdvance, 0.0f);
				break;
			}
			const unsigned char* wordEnd = at;
			const float word = PendingWidth(step, at, end, scaleX, fitted, wordEnd);
			if (word + lineWidth > maxWidth)
			{
				width = std::max(width, lineWidth);
				// An empty line that still cannot take the word ends the loop, which would
				// otherwise retry forever. With lines of 20 in a box 50 high, a height of 20 grows
				// by floor(30 / 20) = 1 line to 40.
				if (lineWidth == 0.0f)
				{
					// No line can take the word: every further line only fills the box's height.
					if (lineAdvance > 0.0f)
						height = std::max(
						    height + std::floor((maxHeight - height) / lineAdvance) * lineAdvance, 0.0f);
					break;
				}
				lineWidth = 0.0f;
				height += lineAdvance;
				// Neither at nor count has moved, so the same step is tried again on the new line.
				continue;
			}
			// Marks the word as placed; its remaining characters then have no pending width and
			// cannot be split from it by a wrap.
			fitted = std::max(fitted, wordEnd);
		}
		if (step.kind == STEP_LINE_FEED)
		{
			width = std::max(width, lineWidth);
			lineWidth = 0.0f;
			height += lineAdvance;
		}
		else if (step.kind == STEP_IMAGE)
		{
			// Nothing reads scratch: an inline image leaves the height of its line as it is.
			float scratch = 0.0f;
			if (NGlyphSet* set = GlyphSetFor(step.set))
				set->MeasureGlyph(step.glyph, (float)lineHeight, lineWidth, scratch, scaleX, scaleY, 0.0f,
				                  0.0f);
		}
		else
			lineWidth += AdvanceOf(step, scaleX);
		at += step.bytes;
		++count;
	}
	width = std::max(width, lineWidth);
	return (const char*)at;
}

void NFont::RenderWith(NRenderer* renderer, NRenderableInst*)
{
	batchQuads = 0;
	for (unsigned int i = 0; i < queuedStrings.count; ++i)
		LayOut(renderer, queuedStrings[i], i + 1 < queuedStrings.count);
	quads.Draw(renderer, batchQuads);
	batchQuads = 0;
	// A queue kept for a second picture keeps its text too.
	if (renderer->clearDrawQueues)
	{
		queuedStrings.clear();
		ForgetText();
	}
}

void NFont::LayOut(NRenderer* renderer, const QueuedString& string, bool anotherFollows)
{
	const float line = lineHeight * string.scaleY;
	const bool wrap = string.maxWidth > 0.0f || string.maxHeight > 0.0f;
	const unsigned char* at = (const unsigned char*)string.text;
	const unsigned char* end = at + string.length;
	const unsigned char* fitted = at;
	Pen pen;
	pen.x = string.x;
	// Positions grow upwards here while the queued y grows downwards: text at y 100 starts at
	// -100, and a line of 20 reaches down to -120.
	pen.y = -string.y;
	pen.lineStart = batchQuads;
	for (Step step = ReadStep(at, end); step.kind != STEP_END; step = ReadStep(at, end))
	{
		if (wrap && step.kind != STEP_LINE_FEED)
		{
			// Stops when the line's bottom would pass the box's: at y 100 with a height of 50 and
			// lines of 20, the third line would reach -160, below -150.
			if (pen.y - line < -(string.y + string.maxHeight))
			{
				if (justify && anotherFollows)
					Justify(string, pen);
				return;
			}
			const unsigned char* wordEnd = at;
			const float word = PendingWidth(step, at, end, string.scaleX, fitted, wordEnd);
			if (pen.x + word > string.x + string.maxWidth)
			{
				// A word no line can take would only wrap until the box's height runs out.
				if (pen.x == string.x)
					return;
				// Only a line that wraps is spread here; one ended by a line feed or by the end of
				// the text keeps its natural spacing.
				if (justify)
					Justify(string, pen);
				NewLine(string, pen);
				// at stays put, so the step that did not fit opens the new line, even if it is a
				// space.
				continue;
			}
			fitted = std::max(fitted, wordEnd);
		}
		if (step.kind == STEP_LINE_FEED)
			NewLine(string, pen);
		else if (step.kind == STEP_IMAGE)
		{
			if (NGlyphSet* set = GlyphSetFor(step.set))
				set->DrawGlyph(step.glyph, (float)lineHeight, pen.x, pen.y, string.scaleX, string.scaleY,
				               string.topColor, string.bottomColor, true, string.maxWidth, string.maxHeight);
		}
		else if (step.mapping)
			AddQuad(renderer, string, *step.mapping, pen);
		at += step.bytes;
	}
}

void NFont::NewLine(const QueuedString& string, Pen& pen) const
{
	pen.x = string.x;
	// leadingScale changes the distance between lines, not the size of the glyphs.
	pen.y -= lineHeight * string.scaleY * leadingScale;
	pen.lineStart = batchQuads;
}

void NFont::AddQuad(NRenderer* renderer, const QueuedString& string, const NFontMapping& mapping, Pen& pen)
{
	if (batchQuads == MAX_QUADS)
	{
		quads.Draw(renderer, batchQuads);
		batchQuads = 0;
		// Keeps quad - lineStart equal to the quad's place in its line: a line begun at 500 now
		// starts at -12, and the next quad, index 0, is still its number 12 counted from 0.
		pen.lineStart -= MAX_QUADS;
	}
	const float line = (float)lineHeight;
	const float left = pen.x + string.scaleX * mapping.leftSpacing;
	const float right = left + string.scaleX * mapping.width;
	// Centres the glyph's width in a cell one line height wide: width 16 in a line of 32 gives
	// 0.25 to 0.75. The test avoids dividing by zero when no metrics are loaded.
	const float cell = line > 0.0f ? (line - mapping.width) / (2.0f * line) : 0.0f;
	quads.SetPositions(batchQuads, left, pen.y, right, pen.y - line * string.scaleY);
	quads.SetTexCoords(batchQuads, mapping.texLeft, mapping.texTop, mapping.texRight, mapping.texBottom);
	quads.SetCells(batchQuads, cell, 1.0f - cell);
	quads.SetColours(batchQuads, string.topColor, string.bottomColor);
	++batchQuads;
	pen.x = left + string.scaleX * (mapping.width + mapping.rightSpacing);
}

// Spreads the line's quads over the box width; quads of the line already drawn in an earlier batch
// keep their place.
void NFont::Justify(const QueuedString& string, const Pen& pen)
{
	// Gaps lie between quads, so letters move apart as well as words. Five quads have four gaps;
	// with 20 pixels to spare they move by 0, 5, 10, 15 and 20. A single quad has no gap to widen.
	const int gaps = batchQuads - pen.lineStart - 1;
	if (gaps < 1)
		return;
	const float extra = string.maxWidth - (pen.x - string.x);
	for (int quad = std::max(pen.lineStart, 0); quad < batchQuads; ++quad)
		quads.MoveRight(quad, (quad - pen.lineStart) * extra / gaps);
}

void NFont::ReleaseDynamic()
{
	quads.ReleaseFor(*this);
}

void NFont::RenewDynamic()
{
	ForgetText();
	quads.BuildFor(*this);
}

void NFont::Tick_CalcUpdate(float, unsigned char) {}

// Clears what RenderWith left queued, such as strings kept for a second picture or never rendered;
// otherwise they would pile up in the fixed buffer.
void NFont::Tick_CommitUpdate(float, unsigned char)
{
	queuedStrings.clear();
	ForgetText();
}

void NFont::ForgetText()
{
	textUsed = 0;
	lastLength = 0;
	// Without this the next DrawText could match a copy whose place in the buffer is about to be
	// reused. overflowReported is left set, so the message is not repeated each frame.
	lastSource = nullptr;
}
