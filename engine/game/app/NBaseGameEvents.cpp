#include "NBaseGame.h"

#include <SDL.h>

#include <cstdio>

#include "NPointerList.h"
#include "QELTTextInput.h"
#include "NWindowSub.h"

// SDL's event queue, drained once per frame by the loop's test; the devices are read from their
// state, so events other than these are dropped.
bool NBaseGame::isRunning()
{
	bool running = !WantsToQuit;
	SDL_Event event;
	while (SDL_PollEvent(&event))
	{
		switch (event.type)
		{
		case SDL_WINDOWEVENT:
			running = HandleWindowEvent(event.window) && running;
			break;
		case SDL_QUIT:
			// Ctrl+C, SIGTERM or the desktop's request: as a window close.
			if (!WantsToQuit)
			{
				QuitGame();
			}
			running = false;
			break;
		case SDL_TEXTEDITING:
			EditTextInterface(event.edit);
			break;
		case SDL_TEXTINPUT:
			CacheTextInput(event.text);
			break;
		default:
			break;
		}
	}
	return running;
}

bool NBaseGame::HandleWindowEvent(const SDL_WindowEvent& event)
{
	switch (event.event)
	{
	case SDL_WINDOWEVENT_MAXIMIZED:
		windowMaximized = true;
		HandleResize();
		break;
	case SDL_WINDOWEVENT_RESTORED:
		windowMaximized = false;
		HandleResize();
		break;
	case SDL_WINDOWEVENT_RESIZED:
		HandleResize();
		break;
	case SDL_WINDOWEVENT_CLOSE:
		// SDL follows the close of the last window with a quit event; the game quits once.
		if (!WantsToQuit)
		{
			QuitGame();
		}
		return false;
	default:
		break;
	}
	return true;
}

void NBaseGame::HandleResize()
{
	if (!window)
	{
		return;
	}
	int width = 0;
	int height = 0;
	SDL_GetWindowSize(window->window, &width, &height);
	SetAllVideoOptions(width, height, VSync, Fullscreen, FullscreenWindowed, FullscreenWindowedStretch, FXAA, Tate);
	ResetRenderer();
}

// SDL cuts long text and input-method commits into several events of one time stamp; only an
// event repeating the last one's time stamp and text is dropped.
void NBaseGame::CacheTextInput(const SDL_TextInputEvent& event)
{
	if (event.timestamp == lastTextInputTime && lastTextInputText == event.text)
	{
		return;
	}
	lastTextInputTime = event.timestamp;
	lastTextInputText = event.text;
	SDLTextInputMirror mirror;
	mirror.text = event.text;
	cachedTextInput.push(mirror);
}

// Typed text reaches its receiver after the frame has been drawn.
void NBaseGame::DispatchCachedSDLEvents()
{
	for (const SDLTextInputMirror& cached : cachedTextInput)
	{
		SDL_TextInputEvent event = {};
		event.type = SDL_TEXTINPUT;
		event.timestamp = SDL_GetTicks();
		// Each text came from one SDL event, so it fits.
		snprintf(event.text, sizeof(event.text), "%s", cached.text.GetText());
		InputTextInterface(event);
	}
	cachedTextInput.count = 0;
}

int NBaseGame::AddQELTTextInterface(QELTTextInput* input)
{
	for (unsigned int i = 0; i < textInputs.count; ++i)
	{
		if (textInputs[i] == input)
		{
			return (int)i;
		}
	}
	textInputs.push(input);
	return (int)textInputs.count;
}

void NBaseGame::RemoveQELTTextInterface(QELTTextInput* input)
{
	ListRemoveFirst(textInputs, input);
}

void NBaseGame::EditTextInterface(const SDL_TextEditingEvent& event)
{
	if (textInputs.count > 0)
	{
		textInputs[textInputs.count - 1]->EditText(event);
	}
}

void NBaseGame::InputTextInterface(const SDL_TextInputEvent& event)
{
	if (textInputs.count > 0)
	{
		textInputs[textInputs.count - 1]->InputText(event);
	}
}
