#pragma once

struct SDL_TextEditingEvent;
struct SDL_TextInputEvent;

// A receiver of typed text: the application hands text to the receiver on top of its stack.
class QELTTextInput
{
public:
	virtual ~QELTTextInput() = default;
	// Text being composed by an input method, not yet committed.
	virtual void EditText(const SDL_TextEditingEvent& event) = 0;
	// Committed text, UTF-8.
	virtual void InputText(const SDL_TextInputEvent& event) = 0;
};
