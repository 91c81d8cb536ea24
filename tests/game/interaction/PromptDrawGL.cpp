#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "EngineFrameFixture.h"
#include "NCamera.h"
#include "NCameraComponent.h"
#include "NControlConfig.h"
#include "NDefaultFont.h"
#include "NEntity.h"
#include "NFrobComponent.h"
#include "NSpatialComponent.h"
#include "NSubroutineMgr.h"

namespace
{
using PromptDrawGL = EngineFrameFixture;

bool White(NColor8 c)
{
	return c.r > 200 && c.g > 200 && c.b > 200;
}

bool Black(NColor8 c)
{
	return c.r < 30 && c.g < 30 && c.b < 30;
}

// The glyphs' soft edges blend: a pixel under the text or its shadow is grey, the blue behind
// showing through little.
bool Covered(NColor8 c)
{
	return (int)c.b - (int)c.r < 100;
}

// The prompt of the bound "Interact" key over a target, seen by a frobber whose camera stands at
// (100, 50): white text on blue, its shadow one pixel right and down, centred 16 pixels above the
// anchor.
TEST_F(PromptDrawGL, ThePromptIsWhiteOnAOnePixelShadowCentredAboveTheTarget)
{
	StartWindow(512, 448);
	NSubroutineMgr::GetInstance()->FinishAllSubroutines();
	AddQuad(game->GetDefaultGroupName(), -1, 1, 1, -1, NColor8(0, 0, 255, 255));
	const NHashedString gameplay("Gameplay");
	const NHashedString interact("Interact");
	NControlConfig* registry = NControlConfig::GetInstance();
	registry->RegisterGroup(gameplay, true, false, false, false);
	ASSERT_NE(registry->RegisterControl(gameplay, interact, false), nullptr);
	registry->AddInputForControl(gameplay, interact,
	                             NDefinedInput::Button(NDefinedInput::Button_Key, SDL_SCANCODE_E));

	NEntity frobber;
	NFrobComponent* frob = frobber.AddComponent<NFrobComponent>();
	NCamera camera;
	camera.pos = NVec3(100, 50, 0);
	frobber.AddComponent<NCameraComponent>()->camera = &camera;
	NEntity target;
	target.AddComponent<NFrobComponent>();
	target.AddComponent<NSpatialComponent>()->renderState.position = NVec3(228.3f, 200, 0);
	frob->target = target.GetHandle();
	frob->Render();
	const Picture frame = DrawFrame();

	const NString text = frob->prompt.GetString();
	ASSERT_GT(std::strlen(text.GetText()), 0u);
	float width = 0, height = 0;
	game->GetDefaultInGameFont()->MeasureText(text.GetText(), (int)std::strlen(text.GetText()), width, height,
	                                          1, 1, 0, 0);
	const float anchorX = 256, anchorY = 246; // floor(228.3 - 100 + 128 + 0.5), floor(-16 + 262 + 0.5)
	const float left = std::floor(anchorX - width / 2), top = std::floor(anchorY - height / 2);
	int whites = 0, shadows = 0;
	for (int y = 0; y + 1 < frame.height; ++y)
		for (int x = 0; x + 1 < frame.width; ++x)
		{
			const NColor8 c = frame.At(x, y);
			if (Black(c))
			{
				++shadows;
				EXPECT_TRUE(x >= left + 1 && x <= left + width + 1 && y >= top + 1 && y <= top + height + 1)
				    << "shadow at " << x << ", " << y;
			}
			if (!White(c))
				continue;
			++whites;
			EXPECT_TRUE(x >= left && x < left + width && y >= top && y < top + height)
			    << "text at " << x << ", " << y;
			const NColor8 below = frame.At(x + 1, y + 1);
			EXPECT_TRUE(Covered(below)) << "one pixel right and down of " << x << ", " << y << ": "
			                            << (int)below.r << " " << (int)below.g << " " << (int)below.b;
		}
	// "[E]": the key's name from the engine's string files, three small glyphs.
	EXPECT_GT(whites, 8);
	EXPECT_GT(shadows, 8);

	frob->target = NHandle();
	frob->Render();
	const Picture empty = DrawFrame();
	EXPECT_TRUE(std::none_of(empty.pixels.begin(), empty.pixels.end(), White)) << "no target, no prompt";
}
} // namespace
