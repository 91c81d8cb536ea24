/*
 * Lays out and draws the dialog box anew on each call, keeping no state of its own. Measure comes
 * first: it fills the Layout that the drawing steps share and stores what did not fit in the
 * consumer's rest. DrawChoices reads that rest to tell whether the page is the last, so it must
 * follow Measure. The backdrop is placed last, from the same Layout, and also when nothing is
 * shown, which is how it gets hidden.
 */
#include "DialogBox.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "DialogBackdropMaterial.h"
#include "DialogBackdropQuad.h"
#include "NBaseGame.h"
#include "NFont.h"
#include "NDialogBackdrop.h"
#include "NDialogConsumerComponent.h"
#include "NDialogProviderComponent.h"

namespace
{
const NColor8 White(252, 252, 252, 255);
// "» ": a right-pointing double angle quotation mark and a blank.
const char* const Marker = "\xC2\xBB ";

void Draw(NFont& font, const char* text, int bytes, float x, float y, float maxWidth, float maxHeight)
{
	// Rounding down puts the text on whole screen units, whatever fractions the layout yields.
	font.DrawShadowedText(text, bytes, std::floor(x), std::floor(y), 1.0f, 1.0f, White, White, false,
	                      maxWidth, maxHeight, 1.0f, 1.0f);
}

float Width(NFont& font, const char* text, int bytes)
{
	float width = 0.0f, height = 0.0f;
	font.MeasureText(text, bytes, width, height, 1.0f, 1.0f, 0.0f, 0.0f);
	return width;
}
} // namespace

void DialogBox::Render(NDialogConsumerComponent& consumer, int anchor)
{
	NBaseGame* game = NBaseGame::GetRunningInstance();
	NFont* font = game ? game->GetDefaultInGameFont() : nullptr;
	NDialogProviderComponent* provider = Cast<NDialogProviderComponent>(consumer.provider);
	const bool shown = consumer.text.byteLength > 0;
	Layout layout;
	// Without a text or a font the Layout keeps its defaults, the consumer's rest stays as it was,
	// and PlaceBackdrop gets zero heights.
	if (shown && font)
	{
		layout = Measure(consumer, provider, *font, anchor);
		DrawText(consumer, *font, layout);
		DrawChoices(consumer, provider, *font, layout);
		DrawPrompt(consumer, *font, layout);
	}
	PlaceBackdrop(shown, layout, anchor);
	if (game)
		game->dialogTimeScale = shown ? 0.0f : 1.0f;
}

// A page takes at least one character: one that fits nothing would otherwise never turn.
DialogBox::Layout DialogBox::Measure(NDialogConsumerComponent& consumer, NDialogProviderComponent* provider,
                                     NFont& font, int anchor)
{
	Layout layout;
	const float h = layout.lineHeight = (float)font.lineHeight;
	layout.tiles = provider && provider->boxWidth > 0 ? provider->boxWidth : -1;
	// 26 tiles of 8 units make the default width of 208, where the shift is 0. With 20 tiles the
	// box is 160 wide, left is 48 and the shift 24, so the text starts at 72 plus one line height.
	layout.tileShift = layout.tiles > 0 ? (float)(26 - layout.tiles) * 4.0f : 0.0f;
	layout.boxWidth = layout.tiles > 0 ? 8.0f * (float)layout.tiles : 208.0f;
	// Leaves a margin of one line height on either side.
	layout.wrapWidth = layout.boxWidth - 2.0f * h;
	const int lines = provider && provider->lineCount > 0 ? provider->lineCount : 3;
	// Three lines allow 5.5 line heights. By the 2n - 1 spacing used for the minimum height below,
	// three rows need 5 and a fourth would need 7, so the half is slack that lets no further row
	// in.
	layout.maxTextHeight = (2.0f * (float)lines - 0.5f) * h;
	layout.left = (256.0f - layout.boxWidth) / 2.0f;
	layout.textX = layout.left + h + layout.tileShift;

	const NString& text = consumer.text;
	float width = 0.0f, height = 0.0f;
	const char* stop = font.MeasureText(text.GetText(), text.byteLength, width, height, 1.0f, 1.0f,
	                                    layout.wrapWidth, layout.maxTextHeight);
	const char* const start = text.GetText();
	const char* const end = start + text.byteLength;
	// PercToRealLen turns the one character into its length in bytes, so a character of several
	// bytes is not cut in two.
	if (stop == start && text.byteLength > 0)
		stop = start + text.PercToRealLen(1);
	// Kept from frame to frame while the page breaks at the same place: the box is measured every frame.
	const char* const rest = stop >= start && stop < end ? stop : "";
	// A stop at the end of the text, or outside it, gives an empty rest, which DrawChoices takes
	// for the last page.
	if (!(consumer.rest == rest))
		consumer.rest = NString(rest);

	layout.textHeight = height;
	// A minimum of 2 lines keeps the text area at least 3 line heights tall. A count of 0 gives a
	// negative height, which the measured one always beats.
	if (provider)
		layout.textHeight = std::max(height, (2.0f * (float)std::max(provider->minLineCount, 0) - 1.0f) * h);
	const unsigned int options = consumer.GetOptions().count;
	// Each option takes two line heights, counted whether or not DrawChoices draws them yet, so
	// finishing the text does not by itself resize the box.
	layout.optionsHeight = options > 0 ? 2.0f * (float)options * h : 0.0f;
	// At the bottom the text and the options together end at y 192: with heights of 40 and 32 the
	// text starts at 120.
	layout.textY = anchor == 0   ? 32.0f
	               : anchor == 1 ? 192.0f - layout.textHeight - layout.optionsHeight
	                             : 0.0f;
	return layout;
}

void DialogBox::DrawText(NDialogConsumerComponent& consumer, NFont& font, const Layout& layout)
{
	const NString& text = consumer.text;
	// revealedCharacters counts characters while the font takes bytes, hence the conversion. The
	// limits are those Measure used, so text past the page is not drawn even if more characters
	// count as revealed.
	Draw(font, text.GetText(), text.PercToRealLen(consumer.revealedCharacters), layout.textX, layout.textY,
	     layout.wrapWidth, layout.maxTextHeight);
}

// The choices show on the last page once it is whole; a line of several pages reaches its choices
// with no selection, which becomes the default then.
void DialogBox::DrawChoices(NDialogConsumerComponent& consumer, NDialogProviderComponent* provider,
                            NFont& font, const Layout& layout)
{
	// The rest is the one Measure set in this same frame. Once it is empty, the whole text is on
	// this page, and its full character count can be held against the revealed one.
	if (!provider || consumer.rest.byteLength > 0 || provider->options.count < 1 ||
	    consumer.revealedCharacters < consumer.text.charCount)
		return;
	if (consumer.selectedOption < 0 || consumer.selectedOption >= (int)provider->options.count)
		consumer.selectedOption = provider->defaultOption;
	const float h = layout.lineHeight;
	const int markerBytes = (int)std::strlen(Marker);
	const float markerWidth = Width(font, Marker, markerBytes);
	for (unsigned int i = 0; i < provider->options.count; ++i)
	{
		// The first option stands one line height below the text area and the others follow two
		// apart: under a text 5 line heights tall they start at 6, 8 and so on.
		const float y = std::floor(layout.textY + layout.textHeight + (2.0f * (float)i + 1.0f) * h);
		if ((int)i == consumer.selectedOption)
			Draw(font, Marker, markerBytes, layout.textX, y, 0.0f, 0.0f);
		// Every option is indented by the marker's width, selected or not, so the texts stay
		// aligned as the selection moves.
		const NString& option = provider->options[i].text;
		Draw(font, option.GetText(), option.byteLength, layout.textX + markerWidth, y, layout.wrapWidth,
		     1.5f * h);
	}
}

void DialogBox::DrawPrompt(NDialogConsumerComponent& consumer, NFont& font, const Layout& layout)
{
	const NString prompt = consumer.acceptPrompt.GetString();
	const float h = layout.lineHeight;
	const float width = Width(font, prompt.GetText(), prompt.byteLength);
	// Right-aligned by its measured width: with left 24, a line height of 8 and a prompt 40 wide,
	// 256 - 24 - 8 - 40 = 184, and the fixed 12 makes it 196.
	const float x = std::floor(256.0f - layout.left - h - width) + 12.0f + layout.tileShift;
	const float y = std::floor(layout.textY + layout.textHeight + layout.optionsHeight + 3.0f * h) - 20.0f;
	Draw(font, prompt.GetText(), prompt.byteLength, x, y, layout.wrapWidth, 1.5f * h);
}

void DialogBox::PlaceBackdrop(bool shown, const Layout& layout, int anchor)
{
	NDialogBackdrop* backdrop = NDialogBackdrop::Find();
	DialogBackdropQuad* quad = backdrop ? backdrop->Quad() : nullptr;
	if (!quad)
		return;
	quad->visible = shown;
	DialogBackdropMaterial* material = quad->Material();
	// Two tiles more than the box are covered, as a share of the 256 wide screen. 26 tiles give 28
	// * 8 / 256 = 0.875, the same as the fixed value for a box without a tile count.
	material->widthFraction = layout.tiles > 0 ? (float)(layout.tiles + 2) * 8.0f / 256.0f : 0.875f;
	// Four line heights are added to the content: a text of 40 without options at a line height of
	// 8 gives 72 / 224, about 0.32.
	material->heightFraction = (layout.optionsHeight + layout.textHeight + 4.0f * layout.lineHeight) / 224.0f;
	material->anchor = anchor;
}
