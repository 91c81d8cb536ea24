/*
 * Fetches the prompt's text for a control, measures it and draws it around the given point.
 */
#include "InteractPrompt.h"

#include <cmath>
#include <cstring>

#include "NBaseGame.h"
#include "NCachedControlString.h"
#include "NFont.h"

void DrawInteractPrompt(NCachedControlString& prompt, NHashedString group, NHashedString control, float x, float y)
{
	NBaseGame* game = NBaseGame::GetRunningInstance();
	NFont* font = game ? game->GetDefaultInGameFont() : nullptr;
	if (!font)
		return;
	prompt.group = group;
	prompt.control = control;
	const NString text = prompt.GetString();
	const int length = (int)std::strlen(text.GetText());
	float width = 0.0f;
	float height = 0.0f;
	font->MeasureText(text.GetText(), length, width, height, 1.0f, 1.0f, 0.0f, 0.0f);
	const NColor8 white(255, 255, 255, 255);
	// Half the size is subtracted before flooring: x 128 with width 45 gives 105.5, so the text
	// starts at 105.
	font->DrawShadowedText(text.GetText(), length, std::floor(x - width / 2.0f), std::floor(y - height / 2.0f), 1.0f,
	                       1.0f, white, white, false, 0.0f, 0.0f, 1.0f, 1.0f);
}
