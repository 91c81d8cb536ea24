/*
 * Draws sprites cut from generated sheets and checks pixels, shader parameters, frame cutting and
 * the lifetime of sprites and textures. A test starts the engine, writes a sheet of 16-texel cells
 * and builds an entity whose renderable, sprite and animation components work together. The
 * sprite's sheet gives the animation the size it cuts frames from, and the animation's clock then
 * decides the texture matrix the sprite hands to the shader. The last tests take components away
 * in different orders and watch the render group and the texture cache.
 */
#include <string>

#include "AnaglyphComponent.h"
#include "DefinitionXml.h"
#include "LogCapture.h"
#include "MovementWorld.h"
#include "NAnimComponent.h"
#include "NGLObjectTechnique.h"
#include "NRenderableComponent.h"
#include "NShaderParamMapping.h"
#include "NSpatialComponent.h"
#include "NSprite.h"
#include "NSpriteComponent.h"
#include "NTechnique.h"
#include "NTexMgr.h"
#include "SpriteScene.h"

namespace
{
// Adds to the sprite scene the entity most tests draw and a search through the log. Start has to
// come first in a test, before any sheet is written or entity built.
class SpriteDrawGL : public SpriteScene
{
protected:
	// A sprite of that sheet at (120, 104), the middle of the window, with the further components.
	NEntity* Sprite(const char* name, const char* sheet, const std::string& more = "")
	{
		// The further components stand after the sprite, because an animation among them needs the
		// sheet's size to cut its frames. The position is a corner of the sprite: a 16-texel cell
		// covers 120 to 135 across and 104 to 119 up or down.
		return Build("<Thing><Renderable/><Spatial>" + MovementWorld::Vector("Position", NVec3(120, 104, 0)) +
		             "</Spatial><Camera/><Sprite Name='" + name + "' Sheet='" + sheet + "'/>" + more + "</Thing>");
	}

	static NSprite* SpriteOf(NEntity* entity) { return entity->GetComponent<NSpriteComponent>()->sprite; }

	// Whether a line of the log holds the text; logging is on from the start of the test.
	static bool Logged(const char* text)
	{
		for (const std::string& line : LogLines())
			if (line.find(text) != std::string::npos)
				return true;
		return false;
	}
};

// The four cells of the sheet's second row, one per quarter second, through the real frame walk.
TEST_F(SpriteDrawGL, AnAnimatedSpriteShowsItsFramesAsRenderTicksAdvance)
{
	Start();
	WriteSheet("Walk.bmp", 4, 4);
	Sprite("Walker", "Walk.bmp",
	       "<Anim><Sequence Name='Walk' Duration='1' Loop='true' StartPlaying='true'>"
	       "<Frame X='0' Y='16' W='16' H='16' DX='4'/></Sequence></Anim>");
	// Four frames in one second make a quarter second per frame, so each render tick moves on by
	// exactly one cell.
	game->gameDelta = 0.25f;
	// Six ticks go past the end: ticks 4 and 5 show cells 0 and 1 again, which proves the loop.
	for (int tick = 0; tick < 6; ++tick)
	{
		SCOPED_TRACE(tick);
		const Picture window = DrawFrame();
		// The middle of the sprite, then a pixel just inside its corner. A cell cut too wide or
		// shifted would bring a neighbour's colour to the second one.
		EXPECT_EQ(window.At(128, 112), CellColour(tick % 4, 1));
		EXPECT_EQ(window.At(135, 105), CellColour(tick % 4, 1)) << "the whole cell, no neighbour";
		EXPECT_NE(window.At(117, 112), CellColour(tick % 4, 1)) << "nothing left of the sprite";
		// Drawn before the clock moves, so tick 0 shows the first frame.
		game->update_render();
	}
}

TEST_F(SpriteDrawGL, TheSpriteAndItsComponentAnswerTheirParameters)
{
	Start();
	WriteSheet("Sheet.bmp", 4, 4);
	NEntity* entity = Sprite("Deep", "Sheet.bmp",
	                         "<Anim><Sequence Name='Walk' Duration='1' StartPlaying='true'>"
	                         "<Frame X='0' Y='16' W='16' H='16' DX='4'/></Sequence></Anim>");
	entity->AddComponent<AnaglyphComponent>()->ApplyDefinitionData(DefinitionXml("<Anaglyph Depth='2'/>"));
	// The stereo values are set on the game, not on the entity, and are read back through the
	// sprite below.
	spriteGame->anaglyphDistance = 3.0f;
	spriteGame->anaglyphOffset = 0.5f;
	spriteGame->anaglyphDesat = 0.25f;
	spriteGame->anaglyphColor = NVec4(1, 0, 0, 1);
	spriteGame->anaglyphGamma = NVec4(0.5f, 1, 1, 1);
	// Half a second into four frames is frame 2: u = 2 * 16 / 64 = 0.5 and v = 16 / 64 = 0.25, the
	// last row of the expected matrix.
	entity->GetComponent<NAnimComponent>()->elapsed = 0.5f;
	NSprite& sprite = *SpriteOf(entity);

	const std::vector<float> uv = Uniform(draw, sprite, "uvMat", 16);
	const std::vector<float> expectedUv = {0.25f, 0, 0, 0, 0, 0.25f, 0, 0, 0, 0, 1, 0, 0.5f, 0.25f, 0, 1};
	EXPECT_EQ(uv, expectedUv);
	NSpatialComponent* spatial = entity->GetComponent<NSpatialComponent>();
	// Built from the same calls in the same order, so the floats can be compared exactly. The
	// plain, unquantized world matrix could differ.
	const NMat4 wvp = spatial->GetWorldMatrixQuantized(true, spriteGame->ortho.pos) * spriteGame->ortho.getViewProjMatrix();
	EXPECT_EQ(Uniform(draw, sprite, "wvpMat", 16), std::vector<float>(wvp.m, wvp.m + 16));
	// The texture is cached under the sprite's name, not under its file name.
	EXPECT_EQ(SampledTexture(draw.GetTechniqueForPass(NHashedString()), sprite, EPS_RENDINST, "DiffuseMap"),
	          CachedTexture("Deep"));
	const struct
	{
		const char* uniform;
		std::vector<float> value;
	} stereo[] = {
	    {"AnaglyphDistance", {3.0f}},
	    {"AnaglyphDistanceOffset", {0.5f}},
	    {"AnaglyphSilhFix", {0.0f}},
	    {"AnaglyphDesat", {0.25f}},
	    {"AnaglyphColor", {1, 0, 0, 1}},
	    {"AnaglyphGamma", {0.5f, 1, 1, 1}},
	};
	for (const auto& s : stereo)
	{
		SCOPED_TRACE(s.uniform);
		EXPECT_EQ(Uniform(readback, sprite, s.uniform, (int)s.value.size()), s.value);
	}

	// Only the sprite knows its texture.
	NShaderParamInformant& component = *entity->GetComponent<NSpriteComponent>();
	NTechnique* technique = draw.GetTechniqueForPass(NHashedString());
	// A mapping made by hand for the first pass, so that the component and the sprite can be asked
	// directly and their answers told apart.
	NShaderParamMapping diffuse("DiffuseMap", static_cast<NGLObjectTechnique*>(technique->handle)->passes[0],
	                            ESPT_TEXTURE, 1);
	EXPECT_FALSE(component.SetParam(&diffuse, NHashedString(), &component));
	EXPECT_TRUE(sprite.SetParam(&diffuse, NHashedString(), &sprite));
	// The stereo parameters, in contrast, are answered by the component without the sprite.
	EXPECT_EQ(Uniform(readback, component, "AnaglyphDistance", 1), std::vector<float>{3.0f});
}

// Without the components that supply them, the per-sprite parameters are still answered.
TEST_F(SpriteDrawGL, MissingComponentsGiveTheNeutralAnswers)
{
	Start();
	WriteSheet("Sheet.bmp", 4, 4);
	NEntity* entity = Build("<Thing><Renderable/><Sprite Name='Bare' Sheet='Sheet.bmp'/></Thing>");
	spriteGame->anaglyphDistance = 3.0f;
	NSprite& sprite = *SpriteOf(entity);
	const NMat4 identity;
	const std::vector<float> identityValues(identity.m, identity.m + 16);
	// No animation component means no frame to cut, so the whole texture is used.
	EXPECT_EQ(Uniform(draw, sprite, "uvMat", 16), identityValues);
	EXPECT_EQ(Uniform(draw, sprite, "wvpMat", 16), identityValues);
	// The game's distance is 3, yet this entity answers 0, so the setting is not passed on to it.
	EXPECT_EQ(Uniform(readback, sprite, "AnaglyphDistance", 1), std::vector<float>{0.0f});
}

// Frames and modifiers are cut from the sheet's size in texels.
TEST_F(SpriteDrawGL, FramesAndModifiersAreCutFromTheSheet)
{
	Start();
	WriteSheet("Square.bmp", 4, 4);
	const struct
	{
		const char* label;
		const char* frame;
		std::vector<AnimFrame> frames;
	} cases[] = {
	    {"four across",
	     "X='0' Y='16' W='16' H='16' DX='4'",
	     {{0, 0.25f, 0.25f, 0.25f}, {0.25f, 0.25f, 0.25f, 0.25f}, {0.5f, 0.25f, 0.25f, 0.25f}, {0.75f, 0.25f, 0.25f, 0.25f}}},
	    {"no steps", "X='16' Y='32' W='16' H='8' DX='0'", {{0.25f, 0.5f, 0.25f, 0.125f}}},
	    {"two across, three down",
	     "X='0' Y='0' W='16' H='16' DX='2' DY='3'",
	     {{0, 0, 0.25f, 0.25f}, {0.25f, 0.25f, 0.25f, 0.25f}, {0, 0.5f, 0.25f, 0.25f}}},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.label);
		NEntity* entity = Sprite("Square", "Square.bmp",
		                         std::string("<Anim><Sequence Name='S'><Frame ") + c.frame + "/></Sequence></Anim>");
		const AnimSequence& sequence = entity->GetComponent<NAnimComponent>()->sequences[NHashedString("S")];
		ASSERT_EQ(sequence.frames.count, c.frames.size());
		for (unsigned int i = 0; i < sequence.frames.count; ++i)
		{
			SCOPED_TRACE(i);
			EXPECT_EQ(sequence.frames[i].u, c.frames[i].u);
			EXPECT_EQ(sequence.frames[i].v, c.frames[i].v);
			EXPECT_EQ(sequence.frames[i].w, c.frames[i].w);
			EXPECT_EQ(sequence.frames[i].h, c.frames[i].h);
		}
		Delete(entity);
	}

	NEntity* entity = Sprite("Square", "Square.bmp",
	                         "<Anim><Sequence Name='S' StartPlaying='true'><Frame W='16' H='16'/>"
	                         "<Mod NX='-1' NY='0' Dot='0' OY='16'/><Mod NX='2' NY='0' Dot='2' OX='64'/></Sequence></Anim>");
	NAnimComponent* anim = entity->GetComponent<NAnimComponent>();
	const AnimSequence& sequence = anim->sequences[NHashedString("S")];
	ASSERT_EQ(sequence.mods.count, 2u);
	EXPECT_EQ(sequence.mods[0].oy, 0.25f);
	// Unlike a modifier added through AddMod, one read from a definition has its direction brought
	// to length 1, so 2 becomes 1.
	EXPECT_EQ(sequence.mods[1].nx, 1.0f) << "normalised";
	EXPECT_EQ(sequence.mods[1].ox, 1.0f);
	NSpatialComponent* spatial = entity->GetComponent<NSpatialComponent>();
	const struct
	{
		float vx;
		float v;
	} facing[] = {{0, 0.25f}, {-2, 0.25f}, {2, 0}};
	for (const auto& f : facing)
	{
		SCOPED_TRACE(f.vx);
		spatial->currentState.velocity = NVec3(f.vx, 0, 0);
		EXPECT_EQ(anim->GetSeqCoords(), NVec2(0, f.v));
	}
}

// Steps and sizes come from files: a node's frames are capped, and huge numbers stay finite.
TEST_F(SpriteDrawGL, FrameNodesFromFilesAreBounded)
{
	Start();
	// Switched on before the entity is built, because the message is written while the definition
	// is read.
	game->DoLoggingPref = true;
	WriteSheet("Square.bmp", 4, 4);
	NEntity* entity = Sprite("Square", "Square.bmp",
	                         "<Anim><Sequence Name='Huge'><Frame X='2147483647' W='99999999999' H='16' DX='99999999999'/>"
	                         "</Sequence></Anim>");
	const AnimSequence& sequence = entity->GetComponent<NAnimComponent>()->sequences[NHashedString("Huge")];
	ASSERT_EQ(sequence.frames.count, (unsigned int)NAnimComponent::MaxFramesPerNode);
	const AnimFrame& last = sequence.frames[sequence.frames.count - 1];
	// The width is too large for an int and is held at 2147483647. The sum is made in floats; in
	// ints, the second frame's start would already overflow.
	EXPECT_EQ(last.u, (2147483647.0f + 2147483647.0f * (NAnimComponent::MaxFramesPerNode - 1)) / 64.0f);
	EXPECT_GT(last.u, 0.0f) << "no wrap-around";
	EXPECT_TRUE(Logged("frames; 1024 are made"));
}

// Without a renderable component the sprite loads no sheet: the animation cuts nothing from a
// size of 0 and says why.
TEST_F(SpriteDrawGL, ASheetWithoutSizeMakesNoFrames)
{
	Start();
	game->DoLoggingPref = true;
	WriteSheet("Square.bmp", 4, 4);
	NEntity* entity = Build("<Thing><Sprite Name='Unloaded' Sheet='Square.bmp'/><Anim><Sequence Name='S' "
	                        "StartPlaying='true'><Frame W='16' H='16' DX='4'/><Mod OX='16'/></Sequence></Anim></Thing>");
	NAnimComponent* anim = entity->GetComponent<NAnimComponent>();
	EXPECT_EQ(entity->GetComponent<NSpriteComponent>()->GetTextureDimensions(), NVec2(0, 0));
	// Dividing by a size of 0 would give infinite or NaN coordinates, so both lists stay empty and
	// the matrix is the identity.
	EXPECT_EQ(anim->sequences[NHashedString("S")].frames.count, 0u);
	EXPECT_EQ(anim->sequences[NHashedString("S")].mods.count, 0u);
	EXPECT_EQ(anim->GetTextureMatrix(), NMat4());
	EXPECT_TRUE(Logged("sheet has no size yet"));
}

TEST_F(SpriteDrawGL, ASecondDefinitionReplacesTheSpriteAndSharedNamesShareTheTexture)
{
	Start();
	WriteSheet("First.bmp", 4, 1);
	WriteSheet("Second.bmp", 2, 1);
	const NHashedString group = game->GetSpriteRenderableGroupName();
	NEntity* first = Sprite("Shared", "First.bmp");
	NSpriteComponent* component = first->GetComponent<NSpriteComponent>();
	component->ApplyDefinitionData(DefinitionXml("<Sprite Name='Shared' Sheet='First.bmp'/>"));
	component->ApplyDefinitionData(DefinitionXml("<Sprite Name='Shared'/>"));
	// Read after the last definition, since each one replaces the sprite and an earlier pointer
	// would be stale.
	NSprite* sprite = component->sprite;
	// Three definitions have been applied, and still one sprite is in the group and one in the
	// renderable's list.
	EXPECT_EQ(InGroup(group, sprite), 1);
	EXPECT_EQ(first->GetComponent<NRenderableComponent>()->renderables.count, 1u);

	NEntity* second = Sprite("Shared", "Second.bmp");
	EXPECT_EQ(SpriteOf(second)->texture, sprite->texture) << "the first file loaded under the name";
	// First.bmp is four cells wide, so 64 by 16. Second.bmp would have given 32 by 16.
	EXPECT_EQ(SpriteOf(second)->GetTextureDimensions(), NVec2(64, 16));
	first->GetComponent<NRenderableComponent>()->DeleteRenderables();
	EXPECT_EQ(component->sprite, nullptr) << "told of its sprite's end";
	// The second sprite still holds the texture, so losing the first does not unload it.
	EXPECT_TRUE(NTexMgr::GetInstance()->isLoaded(NHashedString("Shared")));
	Delete(first);
	second->GetComponent<NRenderableComponent>()->DeleteRenderables();
	// With the last sprite under the name gone, the texture goes too.
	EXPECT_FALSE(NTexMgr::GetInstance()->isLoaded(NHashedString("Shared")));
}

// The sprite asks its component for most parameters. An entity's components go in the order of
// their class names' ids; whichever of the two goes first, no sprite is left asking a freed
// component, and none is left that nobody would destroy.
TEST_F(SpriteDrawGL, ASpriteComponentThatGoesFirstLeavesNoSpriteAskingIt)
{
	Start();
	WriteSheet("Sheet.bmp", 4, 1);
	const NHashedString group = game->GetSpriteRenderableGroupName();

	NEntity* both = Sprite("Both", "Sheet.bmp");
	NSprite* sprite = SpriteOf(both);
	// The removal order hangs on how the two ids compare, so the test works it out and covers
	// whichever branch applies.
	const bool spriteFirst = NSpriteComponent::StaticGetClassName() < NRenderableComponent::StaticGetClassName();
	both->RemoveAllComponents();
	// Only in this branch does the sprite still exist. Otherwise the renderable component has
	// destroyed it, and the pointer must not be dereferenced.
	if (spriteFirst)
	{
		// The register held it when its component went: left to the register's owner.
		EXPECT_EQ(sprite->deferredSPI, nullptr);
		EXPECT_EQ(InGroup(group, sprite), 1);
		// The frame walk meets the sprite while its component is gone, and has to get through
		// without one.
		DrawFrame();
		delete sprite;
	}
	EXPECT_EQ(InGroup(group, sprite), 0);

	// Without a renderable component no register owns the sprite, yet it is in the render group,
	// so its own component has to destroy it.
	NEntity* alone = Build("<Thing><Sprite Name='Alone' Sheet='Sheet.bmp'/></Thing>");
	sprite = SpriteOf(alone);
	EXPECT_EQ(InGroup(group, sprite), 1);
	Delete(alone);
	EXPECT_EQ(InGroup(group, sprite), 0) << "nobody else would have destroyed it";
	// A sprite left behind in the group would be reached by this draw after it was freed.
	DrawFrame();
}
} // namespace
