#pragma once

#include "NString.h"
#include "QELTTextInput.h"

// The editing behind a one-line text field: a buffer of at most a fixed number of bytes with a
// cursor, fed typed text by the application while it is on the application's stack of text inputs,
// and reading the editing keys itself. It holds whole UTF-8 characters only: a character that does
// not fit whole is not taken, and the keys move over and remove whole characters.
class NTextEntryBackend : public QELTTextInput
{
public:
	NTextEntryBackend();
	explicit NTextEntryBackend(int size);
	// Off the stack of text inputs, so that no text is typed into a freed field.
	~NTextEntryBackend() override;
	NTextEntryBackend(const NTextEntryBackend&) = delete;
	NTextEntryBackend& operator=(const NTextEntryBackend&) = delete;

	// Onto and off the application's stack of text inputs; once at most.
	void Activate();
	void Deactivate();
	// The longest start of the text that holds whole characters within the buffer; the cursor at
	// its end.
	void SetText(NString const& newText);
	NString GetText() const;
	// A new empty buffer of the size, or none.
	void SetBufferSize(int size);
	void CreateBuffer();
	void FreeBuffer();
	void SetCursorPos(int position);
	int GetCursorPos() const { return cursor; }
	float GetCursorBlinkBase() const;
	float GetCursorBlinkOffset() const { return lastChange; }
	void ResetCursorBlinkOffset();
	void EditText(const SDL_TextEditingEvent& event) override;
	void InputText(const SDL_TextInputEvent& event) override;
	// The text onto the system clipboard.
	void CopyToClipboard();
	// The first line of the system clipboard that is not empty once trimmed, at the cursor.
	void PasteFromClipboard();
	// The editing keys of this frame; true when the text should be shown again.
	bool TickInput();

	// The text inserted at the cursor as far as whole characters fit; false when none did.
	bool Insert(const char* inserted);

	int bufferSize = 24;
	// bufferSize + 1 bytes, zero beyond the text; null once freed.
	char* buffer = nullptr;
	int cursor = 0;
	int length = 0;
	// Absolute time of the last change to the text or the cursor; the cursor blinks from it.
	float lastChange = 0.0f;
	// Typed text arrived since TickInput last looked.
	bool changed = false;
};
