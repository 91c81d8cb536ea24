#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "DefinitionXml.h"
#include "DialogBoxGL.h"
#include "DialogBackdropMaterial.h"
#include "DialogBackdropQuad.h"
#include "EngineFrameFixture.h"
#include "NDefaultFont.h"
#include "NDefinedComponent.h"
#include "NDefinitionApplicator.h"
#include "NDialogBackdrop.h"
#include "NDialogConsumerComponent.h"
#include "NDialogProviderComponent.h"
#include "Player.h"
#include "PlayerStepGL.h"
#include "RecordedMapping.h"

// The dialog box as the player sees it, read back from the game's 256 x 224 frame: a line of the
// player's own (so at the top) with two choices from the engine's strings, moved through and
// closed with real keys, and the game's time held while the text shows.

void DialogBoxGL::Open(const char* definition)
{
	provider = player->GetComponent<NDialogProviderComponent>();
	consumer = player->GetComponent<NDialogConsumerComponent>();
	provider->ClearTree();
	provider->ApplyDefinitionData(DefinitionXml(definition));
	provider->textSpeed = 100000.0f;
	provider->partner = consumer->GetHandle();
	ASSERT_TRUE(provider->TryInitFromTemplate());
	consumer->SetProvider(provider);
}

void DialogBoxGL::Tap(KeySym key)
{
	keys.PressKey(key);
	Steps(1);
	keys.ReleaseKey(key);
	Steps(1);
}

int DialogBoxGL::White(const Picture& frame, int left, int top, int right, int bottom, int level)
{
	int count = 0;
	for (int y = top; y < bottom; ++y)
		for (int x = left; x < right; ++x)
		{
			const NColor8 c = frame.At(x, y);
			count += c.r > level && c.g > level && c.b > level;
		}
	return count;
}

namespace
{
const char* const Choices =
    "<DialogProvider><Option Text='FPS' File='General'/><Option Text='RM_Rec' File='General'/>"
    "<Dialog Text='CHOOSE ONE' NoLoc='true'/></DialogProvider>";
} // namespace

TEST_F(DialogBoxGL, ALineWithChoicesShowsInTheBoxAtTheTopAndHoldsGameTime)
{
	StandAt(0, 128, 150);
	Open(Choices);
	Steps(2);
	ASSERT_TRUE(consumer->IsDialogOpen());
	EXPECT_EQ(consumer->GetOptions().count, 2u);
	EXPECT_EQ(consumer->selectedOption, 0);
	EXPECT_EQ(halcyra->dialogTimeScale, 0.0f);
	NDialogBackdrop* backdrop = NDialogBackdrop::Find();
	ASSERT_NE(backdrop, nullptr);
	ASSERT_NE(backdrop->Quad(), nullptr);
	EXPECT_TRUE(backdrop->Quad()->visible);
	const float H = (float)halcyra->GetDefaultInGameFont()->lineHeight;
	ASSERT_GT(H, 0.0f);
	const DialogBackdropMaterial* material = backdrop->Quad()->Material();
	EXPECT_FLOAT_EQ(material->widthFraction, 0.875f) << "the default 208-pixel box";
	EXPECT_EQ(material->anchor, 0);
	const float boxHeight = material->heightFraction * 224.0f;
	EXPECT_GE(boxHeight, 4.0f * H + 4.0f * H) << "a line, two choices and the margins";

	const float gameTime = halcyra->gameTimeTotal;
	Steps(5);
	EXPECT_EQ(halcyra->gameTimeTotal, gameTime) << "game time stands while the text shows";

	Picture frame = TargetPicture(halcyra->cleanFrame);
	// The box spans x 16 to 240 from y 16; its light rim lies one pixel inside its edge.
	const int middle = 16 + (int)(boxHeight / 2.0f);
	EXPECT_GT(White(frame, 16, middle, 19, middle + 1), 0) << "the left rim";
	EXPECT_GT(White(frame, 237, middle, 240, middle + 1), 0) << "the right rim";
	EXPECT_EQ(White(frame, 0, middle, 15, middle + 1), 0) << "left of the box";
	EXPECT_EQ(White(frame, 241, middle, 256, middle + 1), 0) << "right of the box";
	// The accept prompt at the box's lower right, below the choices.
	const int promptTop = (int)std::floor(32.0f + boxHeight - H) - 20;
	EXPECT_GT(White(frame, 128, promptTop, 238, promptTop + (int)H), 5) << "the accept prompt";
	// The text at (32, 32), then the rows of the choices with the marker before the first.
	EXPECT_GT(White(frame, 32, 32, 200, 32 + (int)H), 10) << "the line";
	const int row0 = (int)std::floor(32 + H + H), row1 = (int)std::floor(32 + H + 3 * H);
	// The marker's narrow glyph stands a little either side of the text's left edge, the choice's
	// text well to its right.
	const auto marked = [&](const Picture& picture, int row)
	{ return White(picture, 28, row - 2, 38, row + (int)H); };
	EXPECT_GT(marked(frame, row0), marked(frame, row1)) << "the marker on the selected row only";

	Tap(XK_Down);
	EXPECT_EQ(consumer->selectedOption, 1);
	frame = TargetPicture(halcyra->cleanFrame);
	EXPECT_GT(marked(frame, row1), marked(frame, row0)) << "the marker moved to the second row";
	Tap(XK_Down);
	EXPECT_EQ(consumer->selectedOption, 0) << "round to the first";

	Tap(XK_Escape);
	EXPECT_FALSE(consumer->IsDialogOpen());
	EXPECT_FALSE(backdrop->Quad()->visible);
	EXPECT_EQ(halcyra->dialogTimeScale, 1.0f);
	const float closedAt = halcyra->gameTimeTotal;
	Steps(3);
	EXPECT_GT(halcyra->gameTimeTotal, closedAt) << "game time runs again";
	frame = TargetPicture(halcyra->cleanFrame);
	EXPECT_EQ(White(frame, 16, 16, 240, 40), 0) << "no box, no text";
	EXPECT_EQ(marked(frame, row0) + marked(frame, row1), 0);
}

TEST_F(DialogBoxGL, APageThatFitsNothingStillTurnsAndAcceptingGoesOn)
{
	StandAt(0, 128, 150);
	// One word wider than the box.
	Open("<DialogProvider><Dialog Text='WWWWWWWWWWWWWWWWWWWWWWWWWWWWWW' NoLoc='true' NoClose='true'/>"
	     "<Dialog Text='NEXT' NoLoc='true'/></DialogProvider>");
	Steps(2);
	ASSERT_TRUE(consumer->IsDialogOpen());
	EXPECT_LT(consumer->rest.charCount, consumer->text.charCount) << "the page took something";
	for (int page = 0; page < 200 && consumer->text != NString("NEXT"); ++page)
		Tap(XK_Return);
	EXPECT_EQ(consumer->text, NString("NEXT"));
}

// What the box's effect is told, by parameter; a box of no height gives no infinite ratio.
TEST_F(DialogBoxGL, TheMaterialTellsTheEffectTheBoxsPlaceAndSlices)
{
	NDialogBackdrop* backdrop = NDialogBackdrop::Find();
	ASSERT_NE(backdrop, nullptr);
	DialogBackdropMaterial* material = backdrop->Quad()->Material();
	material->widthFraction = 0.5f;
	material->heightFraction = 0.25f;
	const auto ask = [&](const char* name)
	{
		RecordedMapping mapping(name);
		EXPECT_TRUE(material->SetParam(&mapping, NHashedString(), nullptr)) << name;
		return mapping;
	};
	const struct
	{
		const char* name;
		float value;
	} floats[] = {{"AspectRatio", 0.5f * 256 / (0.25f * 224)},
	              {"TexSize", 32},
	              {"TexSplit", 0.25f},
	              {"CornerScale", 8 / (0.25f * 224)},
	              {"CenterScale", 3},
	              {"BackdropOpacity", 0},
	              {"AnaglyphSilhFix", 0},
	              {"AnaglyphDistance", -0.5f * halcyra->HACK_GetAnaglyphDistance()}};
	for (const auto& f : floats)
		EXPECT_FLOAT_EQ(ask(f.name).floatValue, f.value) << f.name;
	EXPECT_EQ(ask("BackdropTexture").stringValue, NHashedString("__Default_HUD_Backdrop Texture"));
	const NVec4 mask = ask("MaskColor").vectorValue;
	EXPECT_EQ(mask.x + mask.y + mask.z + mask.w, 3.0f);
	halcyra->OpaqueDialogBoxes = true;
	EXPECT_EQ(ask("BackdropOpacity").floatValue, 1.0f);

	// The quad's corner (1, 1) lands on the box's top right corner: x 0.875, 16 pixels from the top.
	for (int anchor : {0, 1})
	{
		material->anchor = anchor;
		const NMat4 placement = ask("wvpMat").matrixValue;
		// A row vector (x, y, 0, 1) times the row-major matrix.
		const float y = anchor == 0 ? 1.0f : -1.0f;
		const NVec2 corner(placement.m[0] + y * placement.m[4] + placement.m[12],
		                   placement.m[1] + y * placement.m[5] + placement.m[13]);
		EXPECT_FLOAT_EQ(corner.x, 0.875f) << anchor;
		EXPECT_FLOAT_EQ(corner.y, anchor == 0 ? 1.0f - 1.0f / 7.0f : -1.0f + 1.0f / 7.0f) << anchor;
	}
	material->heightFraction = 0.0f;
	EXPECT_EQ(ask("AspectRatio").floatValue, 0.0f);
	EXPECT_EQ(ask("CornerScale").floatValue, 0.0f);
}

// A character of the room talks when interacted with: its "OnFrobbed" event opens its tree on the
// player's consumer, with the main campaign's string file for lines that name none.
TEST_F(DialogBoxGL, AnInteractedCharacterOpensItsDialogOnThePlayer)
{
	halcyra->campaignPrefix = "KRV_";
	// On the platform of room 2, above the view's middle: another speaker's box goes to the bottom.
	StandAt(2, 128, 100);
	NEntity keeper;
	const NDefFileNode definition = DefinitionXml(
	    "<Keeper><DialogProvider Name='Keeper'><Event Name='OnFrobbed'><Action Text='initdialog'/></Event>"
	    "<Dialog Text='String0001' Section='NPC (Keeper)'/></DialogProvider></Keeper>");
	for (const NDefFileNode& node : definition.Children)
		if (NDefinedComponent* component = NDefinitionApplicator::GetComponent(&keeper, node.Name))
			component->ApplyDefinitionData(node);
	NDialogProviderComponent* talker = keeper.GetComponent<NDialogProviderComponent>();
	ASSERT_NE(talker, nullptr);
	talker->RunEvent(NHashedString("OnFrobbed"), keeper.GetHandle(), player->GetHandle());
	consumer = player->GetComponent<NDialogConsumerComponent>();
	ASSERT_TRUE(consumer->IsDialogOpen());
	EXPECT_EQ(consumer->text, NString("The lantern keeps your place. The stone takes you home."));
	EXPECT_EQ(static_cast<NRTTIBase*>(talker->partner), consumer);
	Steps(2);
	EXPECT_EQ(halcyra->dialogTimeScale, 0.0f);
	EXPECT_GT(consumer->revealedCharacters, 0) << "revealed at 64 a second";
	EXPECT_LT(consumer->revealedCharacters, consumer->text.charCount);
	const DialogBackdropMaterial* material = NDialogBackdrop::Find()->Quad()->Material();
	EXPECT_EQ(material->anchor, 1);
	Steps(60);
	ASSERT_EQ(consumer->revealedCharacters, consumer->text.charCount);
	// The text ends above y 192, the box's bottom 16 pixels above the screen's with its rim inside.
	const float H = (float)halcyra->GetDefaultInGameFont()->lineHeight;
	const float boxHeight = material->heightFraction * 224.0f;
	const Picture frame = TargetPicture(halcyra->cleanFrame);
	const int textTop = (int)std::floor(192.0f - (boxHeight - 4.0f * H));
	EXPECT_GT(White(frame, 32, textTop, 220, 192), 20) << "the text above y 192";
	EXPECT_EQ(White(frame, 32, 32, 220, 32 + (int)H), 0) << "nothing at the top";
	EXPECT_GT(White(frame, 100, 205, 140, 208), 0) << "the bottom rim";
	EXPECT_EQ(White(frame, 100, 209, 140, 224), 0) << "below the box";
	Tap(XK_Escape);
	EXPECT_FALSE(consumer->IsDialogOpen());
	EXPECT_EQ(static_cast<NRTTIBase*>(talker->partner), nullptr);
}
