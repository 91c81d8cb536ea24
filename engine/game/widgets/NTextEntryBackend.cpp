/*
 * Holds a line of UTF-8 text in a fixed buffer with a cursor, both counted in bytes. Between
 * Activate and Deactivate the game has it as a text interface; typed text arrives through
 * InputText, while TickInput polls the editing keys and reports whether the owner should fetch the
 * text again. Changes to text or cursor restart the blink, which the owner reads as the base minus
 * the offset.
 */
#include "NTextEntryBackend.h"

#include <SDL_clipboard.h>
#include <SDL_events.h>

#include <cstring>

#include "NBaseGame.h"
#include "NCodePoint.h"
#include "NInputHandler.h"
#include "NTimer.h"
#include "NUtilVector.h"

NTextEntryBackend::NTextEntryBackend() : NTextEntryBackend(24) {}

NTextEntryBackend::NTextEntryBackend(int size)
{
	SetBufferSize(size);
}

NTextEntryBackend::~NTextEntryBackend()
{
	// Leaves the game's text interfaces before the buffer goes, so that the game keeps no pointer
	// to a destroyed object.
	Deactivate();
	FreeBuffer();
}

void NTextEntryBackend::Activate()
{
	if (NBaseGame* game = NBaseGame::GetRunningInstance())
		game->AddQELTTextInterface(this);
}

void NTextEntryBackend::Deactivate()
{
	if (NBaseGame* game = NBaseGame::GetRunningInstance())
		game->RemoveQELTTextInterface(this);
}

void NTextEntryBackend::SetText(NString const& newText)
{
	if (!buffer)
		return;
	std::memset(buffer, 0, (size_t)bufferSize + 1);
	length = NUTF8Helper::FitLength(newText.GetText(), bufferSize);
	std::memcpy(buffer, newText.GetText(), (size_t)length);
	cursor = length;
	ResetCursorBlinkOffset();
}

NString NTextEntryBackend::GetText() const
{
	return NString(buffer ? buffer : "");
}

void NTextEntryBackend::SetBufferSize(int size)
{
	// The size counts bytes without the NUL, for which CreateBuffer adds one. Changing it discards
	// the text and the cursor; a negative size becomes 0, which leaves room for the empty text
	// alone.
	bufferSize = size > 0 ? size : 0;
	CreateBuffer();
}

void NTextEntryBackend::CreateBuffer()
{
	FreeBuffer();
	buffer = new char[(size_t)bufferSize + 1]();
}

void NTextEntryBackend::FreeBuffer()
{
	delete[] buffer;
	buffer = nullptr;
	cursor = length = 0;
}

void NTextEntryBackend::SetCursorPos(int position)
{
	// With a length of 5, 9 becomes 5 and -1 becomes 0. The position is not moved to a character
	// boundary, so callers must pass one.
	cursor = position < 0 ? 0 : (position > length ? length : position);
	ResetCursorBlinkOffset();
}

float NTextEntryBackend::GetCursorBlinkBase() const
{
	// Without a timer both base and offset are 0, so the cursor stays shown.
	return gTimer ? gTimer->getAbsoluteTime() : 0.0f;
}

void NTextEntryBackend::ResetCursorBlinkOffset()
{
	lastChange = GetCursorBlinkBase();
}

void NTextEntryBackend::EditText(const SDL_TextEditingEvent&) {}

void NTextEntryBackend::InputText(const SDL_TextInputEvent& event)
{
	if (Insert(event.text))
		changed = true;
}

bool NTextEntryBackend::Insert(const char* inserted)
{
	if (!buffer || !NUTF8Helper::InsertWhole(buffer, length, cursor, inserted, bufferSize))
		return false;
	ResetCursorBlinkOffset();
	return true;
}

void NTextEntryBackend::CopyToClipboard()
{
	if (buffer)
		SDL_SetClipboardText(buffer);
}

void NTextEntryBackend::PasteFromClipboard()
{
	char* clipboard = SDL_GetClipboardText();
	if (!clipboard)
		return;
	NUtilVector<NString> lines;
	NString(clipboard).Split(NString("\n"), lines);
	SDL_free(clipboard);
	// Just the first line that is not blank goes in, trimmed: from a blank line, " abc " and
	// "def", the field gets "abc".
	for (const NString& line : lines)
	{
		const NString trimmed = line.Trimmed();
		if (trimmed.GetText()[0])
		{
			Insert(trimmed.GetText());
			return;
		}
	}
}

// Backspace, Delete and the arrows repeat while held through the input handler's one repeat
// register; Home, End and Ctrl+C act once per press.
bool NTextEntryBackend::TickInput()
{
	NInputHandler& input = *NInputHandler::GetInstance();
	// Text typed since the last tick is reported once; the flag is cleared even when there is no
	// buffer.
	bool shown = changed;
	changed = false;
	if (!buffer)
		return shown;
	// KeyActs comes first in the condition, so the key is polled on every tick, even with nothing
	// before the cursor to erase.
	if (input.KeyActs(SDL_SCANCODE_BACKSPACE, true) && cursor > 0)
	{
		NUTF8Helper::EraseBefore(buffer, length, cursor);
		ResetCursorBlinkOffset();
		shown = true;
	}
	if (input.KeyActs(SDL_SCANCODE_DELETE, true) && cursor < length)
	{
		NUTF8Helper::EraseAt(buffer, length, cursor);
		ResetCursorBlinkOffset();
		shown = true;
	}
	// Cursor moves leave the result alone, since the text is unchanged and the widget reads the
	// cursor directly when it draws.
	if (input.KeyActs(SDL_SCANCODE_LEFT, true))
		SetCursorPos(cursor > 0 ? NUTF8Helper::PreviousCharacterStart(buffer, cursor) : 0);
	if (input.KeyActs(SDL_SCANCODE_RIGHT, true))
		SetCursorPos(cursor < length ? NUTF8Helper::NextCharacterEnd(buffer, cursor) : length);
	if (input.KeyActs(SDL_SCANCODE_HOME, false))
		SetCursorPos(0);
	if (input.KeyActs(SDL_SCANCODE_END, false))
		SetCursorPos(length);
	if (!input.IsCtrlDown())
		return shown;
	if (input.KeyActs(SDL_SCANCODE_C, false))
	{
		CopyToClipboard();
		ResetCursorBlinkOffset();
		shown = true;
	}
	if (input.KeyActs(SDL_SCANCODE_V, true))
	{
		// True is returned even if the clipboard gave nothing; the owner then fetches the same
		// text again.
		PasteFromClipboard();
		ResetCursorBlinkOffset();
		return true;
	}
	return shown;
}
