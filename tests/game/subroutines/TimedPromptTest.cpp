#include <SDL.h>

#include <gtest/gtest.h>

#include <cstring>

#include "EngineFrameFixture.h"
#include "NControlConfig.h"
#include "NDefaultFont.h"
#include "NInputHandler.h"
#include "NSubroutineMgr.h"
#include "NTimedSubroutine.h"

// The skip prompt of a timed subroutine, queued in the engine's menu font in the lower right of
// the 1024 x 768 menu layer while it shows.

namespace
{
class TimedPromptGL : public EngineFrameFixture
{
protected:
	void SetUp() override
	{
		StartWindow(320, 240);
		// The intro splash is not what this tests.
		NSubroutineMgr::GetInstance()->FinishAllSubroutines();
		timed = new NTimedSubroutine();
		timed->inGameTime = false;
		timed->skipAfter = 0.0f;
		timed->confirmWindow = 1.0f;
		NSubroutineMgr::GetInstance()->RunSubroutine(timed, NHashedString("Prompted"), 0);
		font = game->GetDefaultMenuFont();
		ASSERT_NE(font, nullptr);
	}

	// One engine pass with Escape pressed in it, read through the "Menus" controls.
	void PressEscape()
	{
		NInputHandler* input = NInputHandler::GetInstance();
		input->previous.keys[SDL_SCANCODE_ESCAPE] = 0;
		input->current.keys[SDL_SCANCODE_ESCAPE] = 1;
		NControlConfig::GetInstance()->Tick(0.0625f, 0.0625f, 1);
		font->queuedStrings.clear();
		NSubroutineMgr::Instance->Update_Engine(0.0625f, 0.0625f);
	}

	NTimedSubroutine* timed = nullptr;
	NFont* font = nullptr;
};
} // namespace

TEST_F(TimedPromptGL, ThePromptSitsInTheLowerRightCornerWithItsShadow)
{
	PressEscape();
	ASSERT_GT(timed->confirmTimer, 0.0f);
	const char* text = timed->promptText.GetText();
	ASSERT_GT(std::strlen(text), 0u);
	const float scale = 56.0f / (float)font->lineHeight * 0.65f;
	float width = 0, height = 0;
	font->MeasureText(text, (int)std::strlen(text), width, height, scale, scale, 0, 0);
	ASSERT_EQ(font->queuedStrings.count, 2u) << "the shadow, then the text";
	const NFont::QueuedString& shadow = font->queuedStrings[0];
	const NFont::QueuedString& prompt = font->queuedStrings[1];
	EXPECT_STREQ(prompt.text, text);
	EXPECT_FLOAT_EQ(prompt.x, 992.0f - width);
	EXPECT_FLOAT_EQ(prompt.y, 736.0f - height);
	EXPECT_FLOAT_EQ(prompt.scaleX, scale);
	EXPECT_FLOAT_EQ(prompt.scaleY, scale);
	EXPECT_EQ(prompt.topColor, NColor8(255, 255, 255, 255));
	EXPECT_FLOAT_EQ(shadow.x, prompt.x + 2.0f);
	EXPECT_FLOAT_EQ(shadow.y, prompt.y + 2.0f);
	EXPECT_EQ(shadow.topColor, NColor8(0, 0, 0, 255));
}

TEST_F(TimedPromptGL, AFontWithoutASizeShowsNoPrompt)
{
	const int size = font->lineHeight;
	font->lineHeight = 0;
	PressEscape();
	EXPECT_GT(timed->confirmTimer, 0.0f) << "the prompt is open all the same";
	EXPECT_EQ(font->queuedStrings.count, 0u);
	font->lineHeight = size;
}
