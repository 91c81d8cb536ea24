/*
 * Counts a subroutine's running time and ends it by duration or by a skip press. Each update runs
 * the prompt timer down, looks for a press against the time elapsed before this step, draws the
 * prompt if it is open, and only then adds the step. A skip merely sets the finished flag, which
 * the manager acts on after the update.
 */
#include "NTimedSubroutine.h"

#include <cmath>
#include <cstring>

#include "NBaseGame.h"
#include "NColor8.h"
#include "NControlConfig.h"
#include "NDefaultFont.h"
#include "NInputHandler.h"
#include "NLocMgr.h"

NHashedString NTimedSubroutine::lastSkipControl;

namespace
{
// The first of Accept, Cancel and Click that was pressed in the group, or the null name.
NHashedString PressedSkipControl(NHashedString group)
{
	static const NHashedString controls[] = {NHashedString("Accept"), NHashedString("Cancel"),
	                                         NHashedString("Click")};
	NControlConfig* registry = NControlConfig::GetInstance();
	for (const NHashedString& control : controls)
	{
		if (registry->IsDownEdge(group, control, 0.5f))
		{
			return control;
		}
	}
	return NHashedString();
}

const NHashedString& MenusGroup()
{
	static const NHashedString name("Menus");
	return name;
}
} // namespace

void NTimedSubroutine::Init()
{
	elapsed = 0.0f;
}

bool NTimedSubroutine::Update(float, float delta)
{
	// The guard leaves the initial -1 alone and stops the count once it drops below zero: 0.01
	// less a step of 0.02 gives -0.01, and the prompt stays closed.
	if (confirmTimer >= 0.0f)
	{
		confirmTimer -= delta;
	}
	CheckSkip();
	if (confirmTimer > 0.0f)
	{
		DrawPrompt();
	}
	elapsed += delta;
	if (duration >= 0.0f && elapsed >= duration)
	{
		finished = true;
		return false;
	}
	return !finished;
}

void NTimedSubroutine::CheckSkip()
{
	static const NHashedString gameTimeGroup("GameTimeSubs");
	NBaseGame* game = NBaseGame::GetRunningInstance();
	// The limit itself counts: with skipAfter at 2, a press at 1.9 seconds is ignored and one at
	// 2.0 is taken.
	if (skipAfter < 0.0f || elapsed < skipAfter || (game && game->GamePaused()))
	{
		return;
	}
	if (PressedSkipControl(inGameTime ? gameTimeGroup : MenusGroup()) == NHashedString() ||
	    NInputHandler::GetInstance()->IsAltDown())
	{
		return;
	}
	// With a window of 3, the first press falls through and sets the timer to 3; a press while it
	// is still above 0 finishes. Without a window the first press finishes.
	if (confirmWindow <= 0.0f || confirmTimer > 0.0f)
	{
		finished = true;
		return;
	}
	confirmTimer = confirmWindow;
	// The prompt names a control of the "Menus" group, so a press seen only in the game-time group
	// leaves the earlier shared control in place.
	const NHashedString shown = PressedSkipControl(MenusGroup());
	if (shown != NHashedString())
	{
		lastSkipControl = shown;
	}
}

// Lower right of the 1024 x 768 menu layer, 32 units in from both edges.
void NTimedSubroutine::DrawPrompt()
{
	static const NHashedString general("General");
	static const NHashedString confirm("Confirm");
	skipControlString.group = MenusGroup();
	skipControlString.control = lastSkipControl;
	bool rebuilt = false;
	const NString control = skipControlString.GetString(&rebuilt);
	if (rebuilt)
	{
		// Replaced as it stands: the table's text is never a format.
		promptText = NLocMgr::GetInstance()->GetString(general, NHashedString(), confirm).Replace("%s", control);
	}
	NFont* font = NBaseGame::RunningMenuFont();
	// A font without a size draws no prompt rather than dividing by it.
	if (!font || font->lineHeight <= 0)
	{
		return;
	}
	// Dividing by the line height keeps the prompt the same size in any font: a height of 56 gives
	// 0.65 and 112 gives 0.325, both 36.4 units tall.
	const float scale = 56.0f / (float)font->lineHeight * 0.65f;
	float width = 0.0f;
	float height = 0.0f;
	const char* text = promptText.GetText();
	const int length = (int)std::strlen(text);
	font->MeasureText(text, length, width, height, scale, scale, 0.0f, 0.0f);
	const NColor8 white(255, 255, 255, 255);
	font->DrawShadowedText(text, length, 992.0f - width, 736.0f - height, scale, scale, white, white,
	                       false, 0.0f, 0.0f, 2.0f, 2.0f);
}

float NTimedSubroutine::GetElapsedTime()
{
	return elapsed;
}

bool NTimedSubroutine::NeedsRecord()
{
	// The magnitude is tested so that an endless subroutine, with its duration of -1, still gets a
	// record.
	return std::fabs(duration) > 0.0001f;
}
