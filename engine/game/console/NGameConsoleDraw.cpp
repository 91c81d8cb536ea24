#include "NGameConsole.h"

#include <cstdio>
#include <cstring>
#include <numbers>

#include "NBaseGame.h"
#include "NColor8.h"
#include "NConsoleBackdrop.h"
#include "NFont.h"
#include "NSineTable.h"
#include "NTimer.h"

namespace
{
const NColor8 White(255, 255, 255, 255);
const NColor8 HintGrey(128, 128, 128, 255);
const NColor8 NameGrey(192, 192, 192, 255);

// The caret shows for half of each turn of 8 radians a second, from the moment of the last edit.
bool CaretShown(float sinceEdit)
{
	return TableSine(sinceEdit * 8.0f + std::numbers::pi_v<float> / 2.0f) > 0.0f;
}

void DrawLine(NFont& font, const char* text, float x, float y, NColor8 colour)
{
	font.DrawText(text, (int)std::strlen(text), x, y, 1.0f, 1.0f, colour, White, false, 0.0f, 0.0f);
}

void DrawShadowedLine(NFont& font, const char* text, float x, float y, NColor8 colour)
{
	font.DrawShadowedText(text, (int)std::strlen(text), x, y, 1.0f, 1.0f, colour, White, false, 0.0f, 0.0f,
	                      1.0f, 1.0f);
}

float TextWidth(NFont& font, const char* text)
{
	float width = 0.0f;
	float height = 0.0f;
	font.MeasureText(text, (int)std::strlen(text), width, height, 1.0f, 1.0f, 0.0f, 0.0f);
	return width;
}
} // namespace

void NGameConsole::Draw()
{
	ReadInput();
	// The output with the input line, and as many line feeds with the input up to the caret: the
	// second measures where the caret goes.
	static char display[DRAW_TEXT_SIZE];
	static char sizing[DRAW_TEXT_SIZE];
	int displayLength = 0;
	int sizingLength = 0;
	int rows = 3;
	for (const char* line : outputLines)
	{
		if (line[0])
		{
			displayLength +=
			    snprintf(display + displayLength, sizeof(display) - (size_t)displayLength, "%s\n", line);
			sizing[sizingLength++] = '\n';
			++rows;
		}
	}
	snprintf(display + displayLength, sizeof(display) - (size_t)displayLength, "> %s", inputLine);
	snprintf(sizing + sizingLength, sizeof(sizing) - (size_t)sizingLength, "> %.*s", cursor, inputLine);
	NBaseGame* game = NBaseGame::GetRunningInstance();
	NFont* font = game ? game->GetDefaultConsoleFont() : nullptr;
	if (!font)
	{
		return;
	}
	const float lineHeight = (float)font->lineHeight;
	if (backdrop)
	{
		backdrop->SetHeight(lineHeight * (float)rows);
	}
	DrawLine(*font, display, lineHeight, lineHeight, White);
	float width = 0.0f;
	float height = 0.0f;
	font->MeasureText(sizing, (int)std::strlen(sizing), width, height, 1.0f, 1.0f, 0.0f, 0.0f);
	const float caretX = lineHeight + width;
	DrawLine(*font, CaretShown(gTimer->getAbsoluteTime() - lastEditTime) ? "_" : " ", caretX, height, White);
	DrawLine(*font, completionHint, caretX, height, HintGrey);
	DrawMatches(*font, lineHeight, rows);
}

// Below the input, a line each: the name, then its argument help a blank further on.
void NGameConsole::DrawMatches(NFont& font, float lineHeight, int rows)
{
	// An interned name holds at most 255 bytes.
	char named[257];
	for (unsigned int i = 0; i < matches.count; ++i)
	{
		const ConsoleCommandMatch& match = matches[i];
		const float y = (float)(rows + 1 + (int)i) * lineHeight;
		DrawShadowedLine(font, match.name.getString(), lineHeight, y, NameGrey);
		snprintf(named, sizeof(named), "%s ", match.name.getString());
		DrawShadowedLine(font, match.help.getString(), lineHeight + TextWidth(font, named), y, HintGrey);
	}
}
