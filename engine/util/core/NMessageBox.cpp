/*
 * Shows an SDL message box or, on a headless run, sends the words to the log and stderr. Show
 * turns away null strings before it picks a route, so Report can measure both without checking
 * them.
 */
#include "NMessageBox.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "NLogger.h"

bool NMessageBox::IsHeadless()
{
	const char* value = getenv("HALCYRA_HEADLESS");
	// Unset, empty and "0" mean not headless; any other text, even "00" or "no", means headless.
	return value != nullptr && value[0] != 0 && strcmp(value, "0") != 0;
}

unsigned int NMessageBox::FlagsFor(NMessageBoxStyle style)
{
	switch (style)
	{
	case NMessageBoxStyle_Error:
		return SDL_MESSAGEBOX_ERROR;
	case NMessageBoxStyle_Warning:
		return SDL_MESSAGEBOX_WARNING;
	case NMessageBoxStyle_Information:
		return SDL_MESSAGEBOX_INFORMATION;
	}
	return 0;
}

int NMessageBox::Report(const char* text, const char* title)
{
	static const char format[] = "Message box \"%s\": %s";
	// sizeof(format) already counts the terminator, so the line is not cut.
	size_t size = sizeof(format) + strlen(title) + strlen(text);
	char* line = new char[size];
	snprintf(line, size, format, title, text);
	NLogger::Log(line);
	fprintf(stderr, "%s\n", line);
	delete[] line;
	return 0;
}

int NMessageBox::Show(const char* text, const char* title, NMessageBoxStyle style)
{
	if (text == nullptr || title == nullptr)
	{
		return -1;
	}
	if (IsHeadless())
	{
		return Report(text, title);
	}
	return SDL_ShowSimpleMessageBox(FlagsFor(style), title, text, nullptr);
}
