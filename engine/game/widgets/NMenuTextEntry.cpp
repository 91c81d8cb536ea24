/*
 * Shows and edits one line of text held by a backend. A Draw message ticks the backend's keys and
 * copies changed text into the widget; Accept or Cancel settles the text through this class's
 * SetText and tells the menu that the edit has ended. The base SetText changes just what is shown,
 * while this one also resets the backend and the committed text, so the two cannot be swapped.
 */
#include "NMenuTextEntry.h"

#include <cstring>

#include "NBaseGame.h"
#include "NFont.h"
#include "NSineTable.h"

namespace
{
const char* const OPEN = "[ ";
const char* const CLOSE = " ]";
const char* const CURSOR = "_";
const char* const NO_CURSOR = " ";
constexpr float SHADOW_OFFSET = 2.0f;
// cos(x) = sin(x + pi/2).
constexpr float QUARTER_TURN = 1.57079633f;

int Bytes(const NString& text)
{
	return text.byteLength > 0 ? text.byteLength : 0;
}

float WidthOf(NFont* font, const char* text, int bytes, float scale)
{
	float width = 0.0f;
	float height = 0.0f;
	font->MeasureText(text, bytes, width, height, scale, scale, 0.0f, 0.0f);
	return width;
}

float WidthOf(NFont* font, const char* text, float scale)
{
	return WidthOf(font, text, (int)std::strlen(text), scale);
}

// The field reads its keys only while the menus hold the game and the console is not taking them.
bool KeysForTheField()
{
	NBaseGame* game = NBaseGame::GetRunningInstance();
	return game && game->GamePaused() && !game->console.isOpen;
}
} // namespace

void NMenuTextEntry::Handle(EMenuMessage const& message, void* payload)
{
	NMenuButton::Handle(message, payload);
	switch (message.kind)
	{
	case EMenuMessage::Accept:
	case EMenuMessage::Cancel:
		if (!editing)
			return;
		SetText(message.kind == EMenuMessage::Accept ? text : committed);
		if (owner)
			owner->Handle(EMenuMessage{EMenuMessage::EditEnd}, nullptr);
		return;
	case EMenuMessage::Draw:
		// The base SetText is called so that the committed text survives typing; with this class's
		// own, Cancel would have nothing older to go back to and the cursor would jump to the end.
		if (KeysForTheField() && backend.TickInput())
			NMenuButton::SetText(backend.GetText());
		return;
	case EMenuMessage::EditStart:
		NMenuButton::SetText(backend.GetText());
		return;
	default:
		return;
	}
}

void NMenuTextEntry::SetText(NString newText)
{
	backend.SetText(newText);
	committed = backend.GetText();
	NMenuButton::SetText(committed);
}

bool NMenuTextEntry::Selectable() const
{
	return selectable;
}

bool NMenuTextEntry::Editable() const
{
	return selectable;
}

void NMenuTextEntry::Draw(NColor8 color, NColor8 color2, bool gradient)
{
	if (!font)
		return;
	const NString shown = GetDisplayText();
	const auto draw = [&](const char* piece, int bytes, float x)
	{
		font->DrawShadowedText(piece, bytes, left + x, top, scale, scale, color, color2, gradient, 0.0f, 0.0f,
		                       SHADOW_OFFSET, SHADOW_OFFSET);
	};
	const float open = WidthOf(font, OPEN, scale);
	const float textWidth = WidthOf(font, shown.GetText(), Bytes(shown), scale);
	draw(OPEN, 2, 0.0f);
	draw(shown.GetText(), Bytes(shown), open);
	if (!editing)
	{
		draw(CLOSE, 2, open + textWidth);
		return;
	}
	// The cursor is a byte offset into the backend's text, so what is shown while editing must be
	// that same text. The closing bracket keeps room for the cursor even while it is dark: with
	// widths of 20, 100 and 10 for bracket, text and cursor it stays at 130.
	draw(CursorShown() ? CURSOR : NO_CURSOR, 1, open + WidthOf(font, shown.GetText(), backend.cursor, scale));
	draw(CLOSE, 2, open + WidthOf(font, CURSOR, scale) + textWidth);
}

bool NMenuTextEntry::CursorShown() const
{
	const float since = backend.GetCursorBlinkBase() - backend.GetCursorBlinkOffset();
	// Right after a change the time is 0 and the cosine 1, so the cursor shows at once while
	// typing. It goes dark at about 0.2 on the timer, returns at about 0.59, and repeats every
	// 0.785.
	return TableSine(8.0f * since + QUARTER_TURN) > 0.0f;
}

void NMenuTextEntry::SetEditing(bool on)
{
	editing = on;
	if (on)
		backend.Activate();
	else
		backend.Deactivate();
	// Editing adds the cursor's width and replaces an empty field's hint with the empty text, so
	// the box has to be measured again.
	UpdateInternal();
}

void NMenuTextEntry::UpdateInternal()
{
	UpdateMeasure();
	if (width > maximumWidth)
	{
		// A width of 1280 against a maximum of 1024 multiplies the scale by 0.8. The second
		// measure brings the box's size in line with the new scale before it is placed.
		scale *= maximumWidth / width;
		UpdateMeasure();
	}
	Place();
}

void NMenuTextEntry::MeasureAtScale(float& measuredWidth, float& measuredHeight, float atScale) const
{
	if (!font)
		return;
	const NString shown = GetDisplayText();
	float height = 0.0f;
	float textWidth = 0.0f;
	font->MeasureText(shown.GetText(), Bytes(shown), textWidth, height, atScale, atScale, 0.0f, 0.0f);
	measuredWidth = WidthOf(font, OPEN, atScale) + WidthOf(font, CLOSE, atScale) + textWidth +
	                (editing ? WidthOf(font, CURSOR, atScale) : 0.0f);
	measuredHeight = height;
}

void NMenuTextEntry::SetHintText(NString newHint)
{
	hint = newHint;
}

NString NMenuTextEntry::GetDisplayText() const
{
	if (!text.GetText()[0] && !editing)
		return hint;
	return text;
}
