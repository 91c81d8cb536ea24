#include <gtest/gtest.h>

#include <string>

#include "DialogBackdropMaterial.h"
#include "DialogBackdropQuad.h"
#include "DialogBoxGL.h"
#include "HalcyraMapWriter.h"
#include "NDataComponent.h"
#include "NDefaultFont.h"
#include "NDefaultHUDMaterial.h"
#include "NDialogBackdrop.h"
#include "NLocMgr.h"
#include "NShaderParamMapping.h"
#include "NStreamMgr.h"
#include "SelectedController.h"
#include "TestValues.h"
#include "TypedRooms.h"

using namespace TypedRooms;

// Conversations with the characters of a real room, opened as a player opens them: E in the
// shown window reaches the character's "OnFrobbed", whose "initdialog" opens its tree on the
// player. The characters are room instances of tests/halcyra/player/definitions (the sage on the
// platform of room 2, the ferryman and the hermit on the floor of room 0), their strings the
// campaign's file "T_Strings" in the rooms' content folder. The box is drawn with the in-game font
// mapped from a test sheet of line height 8 and read back from the game's 256 x 224 frame.

namespace
{
constexpr uint32_t SAGE = 0xd001;
constexpr uint32_t FERRYMAN = 0xd002;
constexpr uint32_t HERMIT = 0xd003;
constexpr int LINE = 8;
// Set on the player by the ferryman's deferred action.
const NHashedString FERRIED("Ferried");

const char* const STRINGS = "[Sage]\nAsk=WHICH WAY?\nLeft=LEFT\nRight=RIGHT\nWentLeft=LEFT IT IS.\n"
                            "WentRight=RIGHT IT IS.\n"
                            "[Ferryman]\nWhere=WHERE TO?\nOver=OVER THE WAY\nDown=DOWN BELOW\nStay=STAY\n"
                            "Stayed=THEN STAY.\nArrived=HERE WE ARE.\n";

// The test font's sheet, placed in pixels of the 256 x 224 frame whatever the window's size, as
// the game's in-game font is placed.
class TestFontMaterial : public NDefaultHUDMaterial
{
public:
	TestFontMaterial()
	{
		SetSources("__ZELM_Default_HUD.fxo", "__Default_Font Shader", "Dialog8.dds", "__Test_Dialog8 Font");
	}

	bool SetParam(NShaderParamMapping* mapping, NHashedString pass, NShaderParamInformant* source) override
	{
		static const NHashedString halfWidth("invHalfScreenWidth"), halfHeight("invHalfScreenHeight");
		if (mapping->name == halfWidth || mapping->name == halfHeight)
		{
			mapping->SetFloatValue(mapping->name == halfWidth ? 1.0f / 128.0f : 1.0f / 112.0f);
			return true;
		}
		return NDefaultHUDMaterial::SetParam(mapping, pass, source);
	}
};

class DialogRoomGL : public DialogBoxGL
{
protected:
	void SetUp() override
	{
		DialogBoxGL::SetUp();
		NStreamMgr::GetInstance()->AddSourceFolder(HALCYRA_TEST_PLAYER_DEFINITIONS);
		NStreamMgr::GetInstance()->AddSourceFolder(HALCYRA_TEST_FONTS);
		folder->Write("T_Strings.txt", STRINGS);
		NLocMgr* loc = NLocMgr::GetInstance();
		loc->AddStringFile("T_Strings.txt");
		loc->SetDefaultPath("", false);
		WriteCellar();
		UseTestFont();
		consumer = player->GetComponent<NDialogConsumerComponent>();
	}

	void TearDown() override
	{
		if (gameFontMaterial)
			halcyra->GetDefaultInGameFont()->material = gameFontMaterial;
		delete testFontMaterial;
		if (NStreamMgr::Instance)
		{
			NStreamMgr::Instance->RemoveSourceFolder(HALCYRA_TEST_FONTS);
			NStreamMgr::Instance->RemoveSourceFolder(HALCYRA_TEST_PLAYER_DEFINITIONS);
		}
		DialogBoxGL::TearDown();
	}

	void Furnish(HalcyraRoom& room, int x) override
	{
		DialogBoxGL::Furnish(room, x);
		if (x == 0)
		{
			room.entityIds.push(FERRYMAN);
			room.entityIds.push(HERMIT);
		}
		if (x != 2)
			return;
		room.entityIds.push(SAGE);
		// The world is drawn over the dialog box: the floor would cross the box at the bottom.
		FillRow(room, 20, TILE_EMPTY);
	}

	// The map "Cellar": one room with a floor.
	void WriteCellar()
	{
		HalcyraWorld cellar;
		AddTypeSheet(cellar);
		FillRow(AddRoom(cellar, 0, 0), 20, TILE_SOLID);
		ScrollRegion region;
		region.right = 1;
		region.bottom = 1;
		cellar.scrollRegions.push(region);
		ASSERT_TRUE(HalcyraMapWriter().Write(cellar, folder->Path("cellar.map").c_str()));
	}

	void UseTestFont()
	{
		NFont* font = halcyra->GetDefaultInGameFont();
		ASSERT_NE(font, nullptr);
		font->LoadMapping("Dialog8.uv");
		ASSERT_EQ(font->lineHeight, LINE) << "Dialog8.uv";
		testFontMaterial = new TestFontMaterial();
		testFontMaterial->Init();
		gameFontMaterial = font->material;
		font->material = testFontMaterial;
	}

	// As StandAt, with the room's characters built as a transition into it builds them.
	void StandAmongCharacters(int room, float x, float y)
	{
		StandAt(room, x, y);
		halcyra->PostTransitionCreateEntities(false);
		Steps(1);
	}

	void Talk()
	{
		Tap(XK_e);
		// 64 characters a second: any line here is out within a second.
		Steps(60);
	}

	void TapPad(SelectedController& pad, SDL_GameControllerButton button)
	{
		pad.Press(button, true);
		Steps(1);
		pad.Press(button, false);
		Steps(1);
	}

	std::string Shown() const { return consumer->text.GetText(); }

	// Pixels of the test font's small, smoothed glyphs: anything but the box's black fill.
	static int Lit(const Picture& frame, int left, int top, int right, int bottom)
	{
		return White(frame, left, top, right, bottom, 40);
	}

	// The marker's column on the choice row that starts at y.
	static int Marker(const Picture& frame, int y) { return Lit(frame, 28, y, 38, y + LINE); }

	NMaterialInterface* gameFontMaterial = nullptr;
	TestFontMaterial* testFontMaterial = nullptr;
};
} // namespace

// On the platform the player stands above the view's middle, so the sage's box goes to the
// bottom. One line (h 8) and two choices (o 32): the text top at 192 - 8 - 32 = 152, the choices'
// rows at 168 and 184, the prompt at 152 + 8 + 32 + 24 - 20 = 196, and the box 32 + 8 + 32 = 72
// high from 136 to its bottom at 208, 16 pixels above the screen's, across x 16 to 240.
TEST_F(DialogRoomGL, TheSagesBoxAtTheBottomHasTheFiguresOfItsFontAndTakesKeysAndThePad)
{
	SelectedController pad("Pad");
	StandAmongCharacters(2, 128, 100);
	ASSERT_NE(RoomInstance(SAGE), nullptr) << "built with the room";
	NDialogProviderComponent* sage = RoomInstance(SAGE)->GetComponent<NDialogProviderComponent>();
	Talk();
	ASSERT_TRUE(consumer->IsDialogOpen()) << "E reached the sage's OnFrobbed";
	EXPECT_EQ(static_cast<NRTTIBase*>(consumer->provider), sage);
	EXPECT_EQ(Shown(), "WHICH WAY?") << "the campaign's string file";
	ASSERT_EQ(consumer->revealedCharacters, consumer->text.charCount);
	ASSERT_EQ(consumer->GetOptions().count, 2u);
	EXPECT_EQ(consumer->selectedOption, 0);

	DialogBackdropMaterial* material = NDialogBackdrop::Find()->Quad()->Material();
	EXPECT_EQ(material->anchor, 1);
	EXPECT_FLOAT_EQ(material->heightFraction * 224.0f, 72.0f);
	EXPECT_FLOAT_EQ(material->widthFraction, 0.875f);
	NTechnique* technique = material->defaultTechnique;
	ASSERT_NE(technique, nullptr) << "anag_backdrop.fxo has BackdropTech";
	EXPECT_EQ(UniformValues(technique, *material, EPS_MATERIAL, "CornerScale", 1),
	          std::vector<float>{8.0f / 72.0f});
	EXPECT_EQ(UniformValues(technique, *material, EPS_MATERIAL, "AspectRatio", 1),
	          std::vector<float>{0.875f * 256.0f / 72.0f});

	Picture frame = TargetPicture(halcyra->cleanFrame);
	// The rim lies just inside the box's edges; nothing is drawn outside them.
	EXPECT_GT(White(frame, 100, 206, 140, 207), 0) << "the bottom rim";
	EXPECT_EQ(Lit(frame, 16, 208, 240, 224), 0) << "below the box";
	EXPECT_GT(White(frame, 100, 137, 140, 138), 0) << "the top rim";
	EXPECT_EQ(Lit(frame, 16, 124, 240, 136), 0) << "above the box";
	EXPECT_GT(White(frame, 17, 170, 18, 171), 0) << "the left rim";
	EXPECT_EQ(Lit(frame, 8, 136, 16, 208), 0) << "left of the box";
	EXPECT_GT(White(frame, 238, 170, 239, 171), 0) << "the right rim";
	EXPECT_EQ(Lit(frame, 240, 136, 248, 208), 0) << "right of the box";
	// The text row, the two choice rows and the prompt, with nothing in the gaps between.
	EXPECT_GT(Lit(frame, 32, 152, 120, 160), 20) << "the line";
	EXPECT_EQ(Lit(frame, 20, 138, 236, 152), 0) << "above the line";
	EXPECT_EQ(Lit(frame, 20, 160, 236, 168), 0) << "between the line and the first choice";
	EXPECT_GT(Lit(frame, 40, 168, 120, 176), 10) << "the first choice";
	EXPECT_EQ(Lit(frame, 20, 176, 236, 184), 0) << "between the choices";
	EXPECT_GT(Lit(frame, 40, 184, 120, 192), 10) << "the second choice";
	EXPECT_EQ(Lit(frame, 20, 192, 236, 196), 0) << "between the choices and the prompt";
	EXPECT_GT(Lit(frame, 130, 196, 236, 204), 10) << "the prompt";
	EXPECT_EQ(Lit(frame, 236, 196, 238, 204), 0) << "the prompt ends at 256 - 24 - 8 + 12";
	EXPECT_EQ(Lit(frame, 20, 204, 236, 206), 0) << "under the prompt";
	EXPECT_GT(Marker(frame, 168), 0);
	EXPECT_EQ(Marker(frame, 184), 0) << "the marker on the selected row only";

	const float gameTime = halcyra->gameTimeTotal;
	// Up wraps to the last choice, Down comes back; the D-pad does the same.
	const struct
	{
		const char* input;
		KeySym key;
		SDL_GameControllerButton button;
		int selected;
	} moves[] = {{"Up", XK_Up, SDL_CONTROLLER_BUTTON_INVALID, 1},
	             {"Down", XK_Down, SDL_CONTROLLER_BUTTON_INVALID, 0},
	             {"pad down", 0, SDL_CONTROLLER_BUTTON_DPAD_DOWN, 1},
	             {"pad down", 0, SDL_CONTROLLER_BUTTON_DPAD_DOWN, 0},
	             {"pad up", 0, SDL_CONTROLLER_BUTTON_DPAD_UP, 1},
	             {"pad up", 0, SDL_CONTROLLER_BUTTON_DPAD_UP, 0}};
	for (const auto& move : moves)
	{
		if (move.key)
			Tap(move.key);
		else
			TapPad(pad, move.button);
		EXPECT_EQ(consumer->selectedOption, move.selected) << move.input;
		frame = TargetPicture(halcyra->cleanFrame);
		EXPECT_EQ(Marker(frame, 168) > 0, move.selected == 0) << move.input;
		EXPECT_EQ(Marker(frame, 184) > 0, move.selected == 1) << move.input;
	}
	EXPECT_EQ(halcyra->gameTimeTotal, gameTime) << "game time stands while the text shows";

	Tap(XK_Return);
	EXPECT_EQ(Shown(), "LEFT IT IS.") << "Enter takes the first choice";
	Tap(XK_Escape);
	EXPECT_FALSE(consumer->IsDialogOpen());
	Steps(2);
	EXPECT_GT(halcyra->gameTimeTotal, gameTime) << "game time runs again";
	EXPECT_FALSE(NDialogBackdrop::Find()->Quad()->visible);
	EXPECT_EQ(White(TargetPicture(halcyra->cleanFrame), 16, 136, 240, 208), 0) << "no box, no text";

	Talk();
	ASSERT_TRUE(consumer->IsDialogOpen()) << "a second conversation";
	TapPad(pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN);
	TapPad(pad, SDL_CONTROLLER_BUTTON_A);
	EXPECT_EQ(Shown(), "RIGHT IT IS.") << "A takes the second choice";
	Steps(30);
	TapPad(pad, SDL_CONTROLLER_BUTTON_A);
	EXPECT_FALSE(consumer->IsDialogOpen()) << "nothing follows its answer";
	EXPECT_EQ(static_cast<NRTTIBase*>(sage->partner), nullptr);
}

// A choice whose action, not deferred, teleports the player: the room the ferryman stands in is
// compiled away (or the whole map) in the middle of the walk. The conversation ends with the
// ferryman gone, and the deferred action met before the question still runs at the close.
TEST_F(DialogRoomGL, AChoiceThatTeleportsEndsTheTalkWithItsSpeakerGone)
{
	const struct
	{
		int choice;
		const char* map;
		int room;
		bool ferrymanStays;
		const char* shown;
	} cases[] = {
	    {0, "Rooms", 2, false, ""},
	    {1, "Cellar", 0, false, ""},
	    {2, "Rooms", 0, true, "THEN STAY."},
	};
	for (const auto& c : cases)
	{
		halcyra->LoadMap("Rooms");
		StandAmongCharacters(0, 128, 150);
		NDataComponent* data = player->GetComponent<NDataComponent>();
		data->CreateMappedValue(FERRIED);
		data->SetValue(FERRIED, IntValue(0));
		ASSERT_NE(RoomInstance(FERRYMAN), nullptr) << c.choice;
		Talk();
		ASSERT_TRUE(consumer->IsDialogOpen()) << c.choice;
		EXPECT_EQ(Shown(), "WHERE TO?") << c.choice;
		EXPECT_EQ(NDialogBackdrop::Find()->Quad()->Material()->anchor, 0)
		    << "the player below the view's middle: another speaker's box at the top";
		for (int i = 0; i < c.choice; ++i)
			Tap(XK_Down);
		Tap(XK_Return);
		EXPECT_EQ(std::string(halcyra->world.mapName.getString()), c.map) << c.choice;
		EXPECT_EQ(halcyra->world.currentRoomX, c.room) << c.choice;
		EXPECT_EQ(RoomInstance(FERRYMAN) != nullptr, c.ferrymanStays) << c.choice;
		EXPECT_EQ(consumer->IsDialogOpen(), c.ferrymanStays) << c.choice;
		EXPECT_EQ(Shown(), c.shown) << c.choice;
		if (c.ferrymanStays)
			Tap(XK_Escape);
		GenericData ferried;
		data->GetValue(FERRIED, ferried);
		EXPECT_EQ(Describe(ferried), "int 1") << c.choice << ": the deferred action ran at the close";
		Steps(2);
		EXPECT_FALSE(NDialogBackdrop::Find()->Quad()->visible) << c.choice;
		EXPECT_EQ(halcyra->dialogTimeScale, 1.0f) << c.choice;
	}
}

// The first walk, run by "initdialog" inside the hermit's own "OnFrobbed", teleports the player and
// compiles the hermit away: nothing opens, and the player stands in the other room.
TEST_F(DialogRoomGL, AConversationWhoseFirstWalkTeleportsOpensNothing)
{
	StandAmongCharacters(0, 128, 150);
	Tap(XK_Left);
	ASSERT_NE(RoomInstance(HERMIT), nullptr);
	Talk();
	EXPECT_EQ(halcyra->world.currentRoomX, 2);
	EXPECT_EQ(RoomInstance(HERMIT), nullptr);
	EXPECT_FALSE(consumer->IsDialogOpen());
	EXPECT_EQ(Shown(), "");
	EXPECT_FALSE(NDialogBackdrop::Find()->Quad()->visible);
	EXPECT_EQ(halcyra->dialogTimeScale, 1.0f);
}

// A line of several pages, one row each, with two choices, the second the default: no choice shows
// or moves before the last page, which offers them from the default, and accepting takes it. The
// last page's row at 32, the choices' rows at 48 and 64; before it the box ends at 56.
TEST_F(DialogRoomGL, ALineOfSeveralPagesOffersItsChoicesOnItsLastPageFromTheDefault)
{
	StandAt(0, 128, 150);
	Open("<DialogProvider><Option Text='Left' Section='Sage'><Dialog Text='WentLeft' Section='Sage'/></Option>"
	     "<Option Text='Right' Section='Sage' Default='true'><Dialog Text='WentRight' Section='Sage'/></Option>"
	     "<Dialog NoLoc='true' Text='THE FIRST PAGE OF THIS LINE GOES ON AND ON, THE SECOND PAGE AS WELL "
	     "GOES ON AND ON, AND THEN THE LAST.'/></DialogProvider>");
	provider->lineCount = 1;
	Steps(2);
	int pages = 1;
	for (; consumer->rest.byteLength > 0 && pages < 10; ++pages)
	{
		EXPECT_EQ(consumer->GetOptions().count, 0u) << pages;
		EXPECT_FALSE(consumer->MoveSelectedOption(1)) << pages;
		const Picture frame = TargetPicture(halcyra->cleanFrame);
		EXPECT_GT(Lit(frame, 32, 32, 200, 40), 20) << pages << ": the page's row";
		EXPECT_FLOAT_EQ(NDialogBackdrop::Find()->Quad()->Material()->heightFraction * 224.0f, 40.0f)
		    << pages << ": a box of one row";
		EXPECT_EQ(Lit(frame, 28, 57, 120, 72), 0) << pages << ": no choices under it";
		Tap(XK_Return);
		Steps(1);
	}
	ASSERT_GE(pages, 3) << "the line took several pages";
	ASSERT_EQ(consumer->GetOptions().count, 2u);
	EXPECT_EQ(consumer->selectedOption, 1) << "the default";
	const Picture frame = TargetPicture(halcyra->cleanFrame);
	EXPECT_GT(Lit(frame, 40, 48, 120, 56), 10) << "the first choice";
	EXPECT_GT(Lit(frame, 40, 64, 120, 72), 10) << "the second choice";
	EXPECT_EQ(Marker(frame, 48), 0);
	EXPECT_GT(Marker(frame, 64), 0) << "the marker on the default";
	Steps(10);
	Tap(XK_Return);
	EXPECT_EQ(Shown(), "RIGHT IT IS.");
}
