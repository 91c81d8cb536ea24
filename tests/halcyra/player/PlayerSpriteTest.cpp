/*
 * Puts the player into chosen states and checks which cell of the sprite sheet results, first as
 * numbers and then as drawn pixels. Apply writes a State into the player and its components; Frame
 * and Float then ask for shader parameters through a RecordedMapping, which keeps the answer for
 * the test to read. The sprite answers for the sheet itself and passes other questions on to the
 * player. No game step may run between Apply and a check, since it would work the state out again.
 */
#include <gtest/gtest.h>

#include "AnaglyphComponent.h"
#include "NImage.h"
#include "NPhysicsComponent.h"
#include "NRenderableComponent.h"
#include "NSpatialComponent.h"
#include "PlayerRoomsGL.h"
#include "PlayerSprite.h"
#include "RecordedMapping.h"

// The player's sprite: the sheet it shows, the frame the player picks for each state, and the
// quad as drawn into the game's frame.

namespace
{
// The defaults describe a player standing on the ground, facing right, with no timer running, so a
// case spells out only what differs.
struct State
{
	const char* name;
	bool overworld = false;
	bool grounded = true;
	bool facingLeft = false;
	NVec2 velocity;
	float deathTimer = 0.0f;
	float landTimer = 0.0f;
	float walkPhase = 0.0f;
	bool crouching = false;
	float idleAnimTimer = 0.0f;
	bool touchingWall = false;
	NVec2 facing{0.0f, 1.0f};
	float overworldAnimTimer = 0.0f;
};

State Named(const char* name)
{
	State state;
	state.name = name;
	return state;
}

class PlayerSpriteGL : public PlayerRoomsGL
{
protected:
	// Writes every field of the State but its name, so nothing is left over from the case before.
	void Apply(const State& s)
	{
		// Sets the flag alone, without SetOverworld, whose set-up would also reset the facing and
		// change the physics.
		OVERWORLD_MOTION = s.overworld;
		NPhysicsComponent& physics = *player->physicsComp;
		physics.grounded = s.grounded;
		physics.touchingWall = s.touchingWall;
		// Switched on in every case, so that touchingWall decides whether the hugging frame is
		// allowed.
		physics.wallHugEnabled = true;
		player->facingLeft = s.facingLeft;
		player->spatialComp->currentState.velocity = NVec3(s.velocity.x, s.velocity.y, 0.0f);
		player->deathTimer = s.deathTimer;
		player->landTimer = s.landTimer;
		player->walkPhase = s.walkPhase;
		player->crouching = s.crouching;
		player->idleAnimTimer = s.idleAnimTimer;
		player->facing = s.facing;
		player->overworldAnimTimer = s.overworldAnimTimer;
	}

	// The frame matrix the player answers, or what the sprite passes on to it.
	NMat4 Frame(NShaderParamInformant* asked)
	{
		RecordedMapping uv("uvMat");
		EXPECT_TRUE(asked->SetParam(&uv, NHashedString(), asked));
		return uv.matrixValue;
	}

	float Float(const char* name)
	{
		RecordedMapping mapping(name);
		EXPECT_TRUE(player->SetParam(&mapping, NHashedString(), player));
		return mapping.floatValue;
	}

	PlayerSprite* Sprite()
	{
		// Null if the renderable is of another type; the caller has to check.
		return dynamic_cast<PlayerSprite*>(player->renderableComp->GetRenderableByName(NHashedString()));
	}

	// A 128 x 256 sheet whose 16 x 24 cells each have a colour of their own.
	void WriteFrameSheet()
	{
		NImage sheet;
		sheet.init(128, 256, 3, 24);
		// Eight columns fit exactly, but 256 / 24 leaves a partial eleventh row, numbered 10. Its
		// green value is 216, still within a byte.
		for (int y = 0; y < 256; ++y)
			for (int x = 0; x < 128; ++x)
				sheet.setPixel(x, y, CellColour(x / 16, y / 24));
		ASSERT_TRUE(sheet.saveBMP(folder->Path("frames.bmp").c_str()));
	}

	// Red tells the column and green the row, so a wrong pixel shows which cell was drawn: column
	// 3, row 3 gives (112, 76, 160).
	static NColor8 CellColour(int column, int row)
	{
		return NColor8((uint8_t)(column * 32 + 16), (uint8_t)(row * 20 + 16), 160, 255);
	}
};

TEST_F(PlayerSpriteGL, EachStatePicksItsFrameOfTheSheet)
{
	// The cases also fix which state wins. Dying comes before being in the air, landing before
	// crouching, and in the air the landing timer is ignored. The walk wraps after six frames:
	// phase 7.3 shows column 1. That case moves left with facingLeft unset and stays in the upper
	// half, so the flag picks the side, not the speed.
	const struct
	{
		State state;
		// The column times 16 / 128: walk phase 4.7 is column 4, so 0.5.
		float u;
		// The row times 24 / 256, plus 0.5 when facing left: the late dying frame is 0.09375 + 0.5
		// = 0.59375.
		float v;
	} cases[] = {
	    {Named("standing"), 0.0f, 0.0f},
	    {[] { State s = Named("standing facing left"); s.facingLeft = true; return s; }(), 0.0f, 0.5f},
	    {[] { State s = Named("crouching"); s.crouching = true; return s; }(), 0.125f, 0.0f},
	    {[] { State s = Named("crouching facing left"); s.crouching = true; s.facingLeft = true; return s; }(),
	     0.125f, 0.5f},
	    {[] { State s = Named("walking"); s.velocity.x = 50.0f; s.walkPhase = 4.7f; return s; }(), 0.5f,
	     0.1875f},
	    {[] { State s = Named("walking past six"); s.velocity.x = -50.0f; s.walkPhase = 7.3f; return s; }(),
	     0.125f, 0.1875f},
	    {[] { State s = Named("landing"); s.landTimer = 0.1f; s.crouching = true; return s; }(), 0.375f,
	     0.28125f},
	    {[] { State s = Named("idle 5.2 s"); s.idleAnimTimer = 5.2f; return s; }(), 0.0f, 0.1875f},
	    {[] { State s = Named("idle 5.6 s"); s.idleAnimTimer = 5.6f; return s; }(), 0.0f, 0.0f},
	    {[] { State s = Named("idle 7.1 s"); s.idleAnimTimer = 7.1f; return s; }(), 0.375f, 0.28125f},
	    {[] { State s = Named("idle 3.5 s"); s.idleAnimTimer = 3.5f; return s; }(), 0.0f, 0.0f},
	    {[] { State s = Named("hugging a wall"); s.grounded = false; s.touchingWall = true; return s; }(), 0.25f,
	     0.09375f},
	    {[] { State s = Named("rising slowly"); s.grounded = false; s.velocity.y = -70.0f; return s; }(), 0.0f,
	     0.28125f},
	    {[] { State s = Named("rising"); s.grounded = false; s.velocity.y = -90.0f; return s; }(), 0.125f,
	     0.28125f},
	    {[] { State s = Named("falling"); s.grounded = false; s.velocity.y = 90.0f; s.landTimer = 1.0f; return s; }(),
	     0.25f, 0.28125f},
	    {[] { State s = Named("dying 0.5 s"); s.deathTimer = 0.5f; s.grounded = false; return s; }(), 0.125f,
	     0.09375f},
	    {[] { State s = Named("dying 0.25 s"); s.deathTimer = 0.25f; return s; }(), 0.125f, 0.09375f},
	    {[] { State s = Named("dying 0.2 s"); s.deathTimer = 0.2f; s.facingLeft = true; return s; }(), 0.0f,
	     0.59375f},
	};
	for (const auto& c : cases)
	{
		Apply(c.state);
		const NMat4 frame = Frame(player);
		// Elements 12 and 13 hold the offset of the cell and 0 and 5 its size. All are multiples
		// of 1/32, exact as floats, so plain equality will do.
		EXPECT_EQ(frame.m[12], c.u) << c.state.name;
		EXPECT_EQ(frame.m[13], c.v) << c.state.name;
		EXPECT_EQ(frame.m[0], 0.125f) << c.state.name;
		EXPECT_EQ(frame.m[5], 0.09375f) << c.state.name;
	}
}

TEST_F(PlayerSpriteGL, OnTheOverworldTheFacingPicksTheColumnAndTheTimerTheStep)
{
	// The sheet has four columns, for down, right, left and up, and two rows. The timers fit a
	// step that changes every quarter of a second and begins in the lower row: 0 and 0.5 give 0.5,
	// while 0.3 and 0.75 give 0. An exact diagonal of (0.6, 0.6) takes the column for down.
	const struct
	{
		NVec2 facing;
		float timer;
		float u;
		float v;
	} cases[] = {
	    {NVec2(0, -1), 0.0f, 0.75f, 0.5f}, {NVec2(0, 1), 0.3f, 0.0f, 0.0f},  {NVec2(-1, 0), 0.5f, 0.5f, 0.5f},
	    {NVec2(1, 0), 0.75f, 0.25f, 0.0f}, {NVec2(0.6f, 0.6f), 0.0f, 0.0f, 0.5f},
	};
	for (const auto& c : cases)
	{
		State state = Named("overworld");
		state.overworld = true;
		state.facing = c.facing;
		state.overworldAnimTimer = c.timer;
		// In side view these two would choose an airborne or dying frame; on the overworld they
		// must change nothing.
		state.grounded = false;
		state.deathTimer = 1.0f;
		Apply(state);
		const NMat4 frame = Frame(player);
		EXPECT_EQ(frame.m[12], c.u) << c.facing.x << " " << c.facing.y;
		EXPECT_EQ(frame.m[13], c.v) << c.timer;
		EXPECT_EQ(frame.m[0], 0.25f);
		EXPECT_EQ(frame.m[5], 0.5f);
	}
}

TEST_F(PlayerSpriteGL, TheSpriteAnswersTheSheetAndPassesTheRestToThePlayer)
{
	PlayerSprite* sprite = Sprite();
	ASSERT_NE(sprite, nullptr);
	RecordedMapping diffuse("DiffuseMap");
	EXPECT_TRUE(sprite->SetParam(&diffuse, NHashedString(), sprite));
	EXPECT_EQ(diffuse.stringValue, NHashedString("Texture_PlayerSprite_Default"));
	player->SetSprite("alt.bmp");
	EXPECT_TRUE(sprite->SetParam(&diffuse, NHashedString(), sprite));
	EXPECT_EQ(diffuse.stringValue, NHashedString("Texture_PlayerSprite_Alternate_alt.bmp"));
	player->SetSprite("");
	EXPECT_TRUE(sprite->SetParam(&diffuse, NHashedString(), sprite));
	EXPECT_EQ(diffuse.stringValue, NHashedString("Texture_PlayerSprite_Default")) << "the mode's own sheet";
	// The sheet fallen back on depends on the mode at the time of the call, so the mode is
	// switched first.
	player->SetOverworld(true);
	player->SetSprite("");
	EXPECT_TRUE(sprite->SetParam(&diffuse, NHashedString(), sprite));
	EXPECT_EQ(diffuse.stringValue, NHashedString("Texture_PlayerSprite_Overworld"));

	Apply([] { State s = Named("overworld up"); s.overworld = true; s.facing = NVec2(0, -1); return s; }());
	EXPECT_EQ(Frame(sprite).m[12], 0.75f) << "the frame comes from the player";
}

TEST_F(PlayerSpriteGL, TheStereoDistanceIsHalfTheDepthAndBiasTimesTheGamesDistance)
{
	halcyra->Anaglyph3D = true;
	halcyra->eyeDistance = 3.0f;
	// Distance is (depth + bias) / 2 times the eye distance of 3: (2 + 1) / 2 * 3 = 4.5, and a
	// depth of -1 is cancelled by a bias of 1.
	const struct
	{
		float depth;
		float bias;
		float distance;
	} cases[] = {{2.0f, 0.0f, 3.0f}, {2.0f, 1.0f, 4.5f}, {0.0f, 0.0f, 0.0f}, {-1.0f, 1.0f, 0.0f}};
	for (const auto& c : cases)
	{
		player->GetComponent<AnaglyphComponent>()->depth = c.depth;
		AnaglyphComponent::DepthBias = c.bias;
		EXPECT_EQ(Float("AnaglyphDistance"), c.distance) << c.depth << " " << c.bias;
	}
	// The bias is static and would carry over into later tests.
	AnaglyphComponent::DepthBias = 0.0f;

	for (bool fix : {false, true})
	{
		halcyra->eyeSilhouetteFix = fix;
		EXPECT_EQ(Float("AnaglyphSilhFix"), fix ? 1.0f : 0.0f);
	}
	halcyra->eyeDistanceOffset = 0.25f;
	EXPECT_EQ(Float("AnaglyphDistanceOffset"), 0.25f);
	RecordedMapping other("SomethingElse");
	EXPECT_FALSE(player->SetParam(&other, NHashedString(), player)) << "no answer of the player's own";
}

TEST_F(PlayerSpriteGL, TheDrawnQuadShowsTheChosenFrameWhereThePlayerStands)
{
	WriteFrameSheet();
	// Entered before the sprite is set, because a room's settings can change the sheet; this room
	// names none.
	Enter(1);
	player->SetSprite("frames.bmp");
	player->spatialComp->currentState.position = NVec3(128.0f, 112.0f, 0.0f);
	player->spatialComp->Init();
	// The pixel read is the middle of the quad. Facing left starts at v 0.5, which is pixel row
	// 128 and no cell boundary; 12 pixels further down is 140, and 140 / 24 falls in row 5.
	const struct
	{
		State state;
		int column;
		int row;
	} cases[] = {
	    {Named("standing"), 0, 0},
	    {[] { State s = Named("crouching"); s.crouching = true; return s; }(), 1, 0},
	    {[] { State s = Named("standing facing left"); s.facingLeft = true; return s; }(), 0, 5},
	    {[] { State s = Named("landing"); s.landTimer = 0.5f; return s; }(), 3, 3},
	};
	for (const auto& c : cases)
	{
		Apply(c.state);
		// Drawn without a game step, which would move the player and work its state out anew.
		halcyra->update_render();
		halcyra->prerender();
		halcyra->render();
		halcyra->postrender();
		const Picture frame = TargetPicture(halcyra->cleanFrame);
		// The pixel is addressed with the player's own coordinates, which holds only if the frame
		// has one pixel per world unit.
		ASSERT_EQ(frame.width, 256);
		const NColor8 centre = frame.At(128, 112);
		const NColor8 expected = CellColour(c.column, c.row);
		EXPECT_EQ(centre.r, expected.r) << c.state.name;
		EXPECT_EQ(centre.g, expected.g) << c.state.name;
		EXPECT_EQ(centre.b, expected.b) << c.state.name;
	}
}
} // namespace
