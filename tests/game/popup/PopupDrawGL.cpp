/*
 * Draws pop-up messages through whole engine frames and reads the pixels back, to check where the
 * text and its dark band land and how they fade. Start opens the window, lays a grey quad of level
 * 128 over it and fetches the backdrop; a test then queues a message, ticks it, calls Render and
 * draws. In the picture 128 means untouched grey, less means the band, and more than 200 means
 * text.
 */
#include <algorithm>
#include <cmath>

#include "EngineFrameFixture.h"
#include "NDefaultFont.h"
#include "NEntity.h"
#include "NPopupBackdrop.h"
#include "NPopupBackdropMaterial.h"
#include "NPopupComponent.h"
#include "NRenderableInterface.h"
#include "NSubroutineMgr.h"

namespace
{
// A pop-up message over a grey screen, with the backdrop the engine makes with its assets.
class PopupDrawGL : public EngineFrameFixture
{
protected:
	void Start(int width, int height)
	{
		StartWindow(width, height);
		NSubroutineMgr::GetInstance()->FinishAllSubroutines();
		AddQuad(game->GetDefaultGroupName(), -1, 1, 1, -1, NColor8(128, 128, 128, 255));
		backdrop = NPopupBackdrop::Find();
		ASSERT_NE(backdrop, nullptr);
		ASSERT_NE(backdrop->Material(), nullptr);
		popup = entity.AddComponent<NPopupComponent>();
		// The height in pixels of a text line at half scale, relative to a screen 768 high: the
		// font's line height times 0.5 at 768 rows and times 0.46875 at 720.
		lineHeight = 0.5f * (float)height / 768.0f * (float)game->GetDefaultFont()->lineHeight;
	}

	// The darkest red level along a row between two columns.
	static int Darkest(const Picture& picture, int y, int from, int to)
	{
		int darkest = 255;
		for (int x = from; x < to; ++x)
			darkest = std::min(darkest, (int)picture.At(x, y).r);
		return darkest;
	}

	NEntity entity;
	NPopupBackdrop* backdrop = nullptr;
	NPopupComponent* popup = nullptr;
	float lineHeight = 0;
};

TEST_F(PopupDrawGL, TheTextSitsInTheFourByThreeAreaOverABandThatFadesWithIt)
{
	Start(1280, 720);
	EXPECT_EQ(backdrop->Material()->deferredSPI, popup);
	popup->QueueMessage(NString("THE LAMP IS LIT"));
	popup->Render();
	Picture frame = DrawFrame();
	EXPECT_FALSE(backdrop->Quad()->visible) << "a fresh message has opacity 0";
	EXPECT_EQ(Darkest(frame, 719, 0, 1280), 128);

	popup->Tick(1.0f);
	popup->Render();
	frame = DrawFrame();
	EXPECT_TRUE(backdrop->Quad()->visible);
	NPopupBackdropMaterial* material = backdrop->Material();
	EXPECT_FLOAT_EQ(material->widthFraction, 0.75f) << "960 of 1280";
	const float bandHeight = material->heightFraction * 720.0f;
	EXPECT_GT(bandHeight, 2 * lineHeight);
	// The 4:3 area of a 720-row screen is 960 wide, leaving (1280 - 960) / 2 = 160 columns on each
	// side, so it spans columns 160 to 1120. The checks outside it stay two columns clear of those
	// edges.
	const int full = Darkest(frame, 715, 160, 1120);
	EXPECT_LT(full, 100) << "the band darkens the 4:3 area";
	EXPECT_EQ(Darkest(frame, 715, 0, 158), 128) << "left of it";
	EXPECT_EQ(Darkest(frame, 715, 1122, 1280), 128) << "right of it";
	EXPECT_EQ(Darkest(frame, (int)(720 - bandHeight) - 3, 0, 1280), 128) << "above it";
	// The start values lie outside the picture, so lowest stays -1 when no text pixel is found.
	int leftmost = 1280, lowest = -1;
	for (int y = 0; y < 720; ++y)
		for (int x = 0; x < 1280; ++x)
			if (frame.At(x, y).r > 200)
			{
				leftmost = std::min(leftmost, x);
				lowest = std::max(lowest, y);
			}
	ASSERT_GE(lowest, 0) << "the text shows";
	// The text begins one line height inside the area's left edge. One column less is allowed for
	// rounding and four more for blank space before the first letter.
	EXPECT_GE(leftmost, 160 + lineHeight - 1);
	EXPECT_LE(leftmost, 160 + lineHeight + 4);
	EXPECT_LT(lowest, 720 - lineHeight);

	// Halfway through the last half second the opacity is 0.5, so the band must lie between its
	// full darkness and the plain grey.
	popup->messages[0].timeLeft = 0.25f;
	popup->Render();
	frame = DrawFrame();
	const int half = Darkest(frame, 715, 160, 1120);
	EXPECT_GT(half, full) << "half faded";
	EXPECT_LT(half, 128);
}

TEST_F(PopupDrawGL, OnAFourByThreeScreenTheTextStartsOneLineHeightFromTheLeft)
{
	Start(1024, 768);
	popup->QueueMessage(NString("HELLO"));
	popup->Tick(1.0f);
	popup->Render();
	const Picture frame = DrawFrame();
	EXPECT_FLOAT_EQ(backdrop->Material()->widthFraction, 1.0f);
	int leftmost = 1024;
	for (int y = 0; y < 768; ++y)
		for (int x = 0; x < 1024; ++x)
			if (frame.At(x, y).r > 200)
				leftmost = std::min(leftmost, x);
	EXPECT_GE(leftmost, lineHeight - 1);
	EXPECT_LE(leftmost, lineHeight + 4);
}

// A minimised window has no size: the band keeps its last fractions instead of non-finite ones.
TEST_F(PopupDrawGL, AScreenOfNoSizeLeavesTheBandAsItWas)
{
	Start(640, 480);
	popup->QueueMessage(NString("HELLO"));
	popup->Tick(1.0f);
	popup->Render();
	NPopupBackdropMaterial* material = backdrop->Material();
	const float width = material->widthFraction, height = material->heightFraction;
	// One side at a time is set to 0 and put back straight after Render. The exact comparisons
	// below show that the fractions were kept, not computed again.
	for (int* side : {&game->logicalWidth, &game->logicalHeight})
	{
		const int kept = *side;
		*side = 0;
		popup->Render();
		*side = kept;
		EXPECT_TRUE(std::isfinite(material->widthFraction) && std::isfinite(material->heightFraction));
		EXPECT_EQ(material->widthFraction, width);
		EXPECT_EQ(material->heightFraction, height);
	}
}

TEST_F(PopupDrawGL, TheLastComponentMadeFeedsTheBandAndEitherEndingUnlinksIt)
{
	Start(640, 480);
	NEntity other;
	NPopupComponent* second = other.AddComponent<NPopupComponent>();
	EXPECT_EQ(backdrop->Material()->deferredSPI, second);
	EXPECT_TRUE(backdrop->Quad()->visible);
	// The first component no longer feeds the band, yet its removal clears the link and hides the
	// quad while the second one is still alive.
	entity.RemoveAllComponents();
	EXPECT_EQ(backdrop->Material()->deferredSPI, nullptr);
	EXPECT_FALSE(backdrop->Quad()->visible);
}
} // namespace
