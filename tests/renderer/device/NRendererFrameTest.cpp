/*
 * Runs whole frames through RenderAll and checks what they leave in targets, window, GL state and
 * draw counters. A test creates passes with Pass, which also makes a group of the same name, adds
 * quads to those groups and calls Render; the passes are walked in the order they were created.
 * The meshes and materials count how often they are drawn or asked for a parameter, which shows
 * how the walk batches its work. FrameDump runs the same walk inside a temporary folder, to catch
 * the image files it writes.
 */
#include <GL/glew.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "NGLObject.h"
#include "NImage.h"
#include "NPassTimes.h"
#include "NRenderGroup.h"
#include "NRenderPass.h"
#include "NRenderStage.h"
#include "NRenderTarget.h"
#include "NShader.h"
#include "NShaderMgr.h"
#include "NStreamMgr.h"
#include "PictureFixture.h"
#include "TempFolder.h"

namespace
{
typedef std::array<uint8_t, 4> Rgba;

const Rgba RED = {255, 0, 0, 255};
const Rgba GREEN = {0, 255, 0, 255};
const Rgba BLUE = {0, 0, 255, 255};
const Rgba BLACK = {0, 0, 0, 255};

class FrameWalk : public PictureFixture
{
protected:
	// A pass drawing one group of its own name into the target (null: the default target).
	NRenderPass* Pass(const char* name, NRenderTarget* target)
	{
		NRenderPass* pass = renderer->CreateRenderPass(NHashedString(name));
		if (target)
			pass->targets.push(target);
		// Pass and group are tied together by name, so both are created before they are joined.
		renderer->CreateRenderGroup(NHashedString(name));
		renderer->AddGroupToRenderPass(NHashedString(name), NHashedString(name));
		return pass;
	}

	static void Add(NRenderableInterface* renderable, const char* group)
	{
		NRenderer::GetInstance()->AddRenderableToRenderGroup(renderable, NHashedString(group));
	}

	// A quad in a flat colour.
	PictureMesh* FlatQuad(NVec4 colour)
	{
		PictureMaterial* material = Material(Load("PictureFlat.fxo"), "Flat");
		material->values["FlatColour"] = colour;
		PictureMesh* quad = Quad();
		quad->material = material;
		return quad;
	}

	static void Render(const char* stage = nullptr)
	{
		// Without a stage name every pass is walked, as happens too for a name that matches no
		// stage.
		NRenderer::GetInstance()->RenderAll(NHashedString(stage));
	}

	static Rgba WindowPixel(int x, int y)
	{
		// Binds the window explicitly, because a target may still be bound for reading.
		glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
		return Pixel(x, y);
	}

	void ClearWindow()
	{
		// Must come first, or the clear would go to whichever target was last active.
		renderer->restoreBackBuffer();
		renderer->clearColor(NColor8(0, 0, 0, 255));
	}
};

TEST_F(FrameWalk, QuadDrawnIntoTargetThenTargetDrawnToWindow)
{
	NRenderTarget* frameTarget = Target("PictureFrameTarget", 256, 224);
	NRenderPass* world = Pass("World", frameTarget);
	world->clearColorFlag = true;
	world->clearColorValue = NColor8(0, 0, 255, 255);
	// Covers the left half of the target: 256 * 0.5 = 128, so columns 0 to 127 show the red quad
	// and the rest the blue clear.
	world->viewport = NRenderViewport(0, 0, 0.5f, 1, 0, 1);
	Add(FlatQuad(NVec4(1, 0, 0, 1)), "World");
	// Created after World, so the target already holds its picture when this pass copies it.
	NRenderPass* screen = Pass("Screen", nullptr);
	screen->clearColorFlag = true;
	PictureMaterial* show = Material(Load("PictureCopy.fxo"), "Copy");
	// The material refers to the target by name, like an ordinary texture.
	show->textures["Source"] = "PictureFrameTarget";
	PictureMesh* screenQuad = Quad();
	screenQuad->material = show;
	Add(screenQuad, "Screen");

	Render();

	EXPECT_EQ(TargetPixel(frameTarget, 10, 100), RED);
	EXPECT_EQ(TargetPixel(frameTarget, 127, 0), RED);
	EXPECT_EQ(TargetPixel(frameTarget, 128, 223), BLUE);
	EXPECT_EQ(TargetPixel(frameTarget, 250, 100), BLUE);
	// The copy shrinks 256 columns to 64, which moves the edge from column 128 to column 32.
	EXPECT_EQ(WindowPixel(5, 32), RED);
	EXPECT_EQ(WindowPixel(30, 60), RED);
	EXPECT_EQ(WindowPixel(34, 3), BLUE);
	EXPECT_EQ(WindowPixel(60, 32), BLUE);
	// After the walk the window must be the draw framebuffer again, even though a target was drawn
	// into.
	GLint drawFramebuffer = -1;
	glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawFramebuffer);
	EXPECT_EQ(drawFramebuffer, 0);
}

// Each pass the walk draws is timed at its place in the walk, with the size of its target, over the
// frames collected; a pass that comes to stand at another place starts its figures again.
TEST_F(FrameWalk, PassTimesFollowTheWalksPassesOverTheFramesCollected)
{
	NRenderTarget* frameTarget = Target("PictureTimedTarget", 32, 16);
	Pass("World", frameTarget)->clearColorFlag = true;
	Add(FlatQuad(NVec4(1, 0, 0, 1)), "World");
	Pass("Screen", nullptr);
	Add(FlatQuad(NVec4(0, 1, 0, 1)), "Screen");
	NPassTimes times;
	ASSERT_TRUE(times.Timed()) << "the GL has time-elapsed queries";
	renderer->passTimes = &times;
	for (int frame = 0; frame < 2; ++frame)
	{
		Render();
		// Called after each frame to add that frame's timings to the figures of each place.
		times.Collect();
	}
	// Screen has no target of its own, so its timing should carry the renderer's own size.
	const int windowWidth = renderer->targetWidth;
	const int windowHeight = renderer->targetHeight;
	ASSERT_EQ(times.Passes().count, 2u);
	EXPECT_EQ(times.Passes()[0].name, NHashedString("World"));
	EXPECT_EQ(times.Passes()[0].width, 32);
	EXPECT_EQ(times.Passes()[0].height, 16);
	EXPECT_EQ(times.Passes()[1].name, NHashedString("Screen"));
	EXPECT_EQ(times.Passes()[1].width, windowWidth);
	EXPECT_EQ(times.Passes()[1].height, windowHeight);
	for (const NPassTimes::Pass& pass : times.Passes())
	{
		EXPECT_EQ(pass.frames, 2u);
		EXPECT_GT(pass.nanoseconds, 0.0) << pass.name.getString();
	}

	// Screen now moves from place 1 to place 0. Another pass stood there before, so that place
	// starts again at one frame, while place 1 keeps the two frames it had.
	renderer->DestroyRenderPass(NHashedString("World"));
	Render();
	times.Collect();
	// The renderer holds only a pointer to this local object, so it is cleared before the object
	// goes out of scope.
	renderer->passTimes = nullptr;
	ASSERT_EQ(times.Passes().count, 2u) << "the place of a pass no longer drawn is kept";
	EXPECT_EQ(times.Passes()[0].name, NHashedString("Screen"));
	EXPECT_EQ(times.Passes()[0].frames, 1u);
	EXPECT_EQ(times.Passes()[1].frames, 2u);
}

// Depth is read only by draws that test it: the walk clears it just before the first such draw, and a
// target none of whose draws test it keeps the depth it had.
TEST_F(FrameWalk, ADepthClearWaitsForTheFirstDrawThatTestsDepth)
{
	NRenderTarget* target = Target("PictureDepthWaits", 8, 8);
	auto depthAt = [target](int x, int y)
	{
		glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<NGLObject*>(target->framebuffer)->glName);
		// No depth can be -1, so a read that fails is not mistaken for a real value.
		float depth = -1.0f;
		glReadPixels(x, y, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
		glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
		return depth;
	};
	target->setAsActiveTarget(0);
	// Plants a depth of 0.25, which differs from the 1 that the walk's own clear writes, so it can
	// be seen whether that clear took place.
	renderer->clear(NColor8(0, 0, 0, 255), 0.25f);
	NRenderPass* flat = Pass("Flat", target);
	// The pass does ask for a depth clear; the check below proves that it was held back and not
	// merely switched off.
	ASSERT_TRUE(flat->clearDepthFlag);
	Add(FlatQuad(NVec4(1, 0, 0, 1)), "Flat");
	Render();
	EXPECT_EQ(TargetPixel(target, 4, 4), RED);
	EXPECT_FLOAT_EQ(depthAt(4, 4), 0.25f) << "no draw tested depth";

	// On the same target, so the first pass's clear is the one that holds; drawn at depth 0.5, which
	// passes the test only against the clear's 1.
	NRenderPass* tested = Pass("Tested", target);
	tested->clearDepthFlag = false;
	PictureMaterial* material = Material(Load("PictureDepth.fxo"), "Depth");
	material->values["FlatColour"] = NVec4(0, 1, 0, 1);
	// A QuadDepth of 0 ends up as window depth (0 + 1) / 2 = 0.5.
	material->values["QuadDepth"] = NVec4(0, 0, 0, 0);
	PictureMesh* quad = Quad();
	quad->material = material;
	Add(quad, "Tested");
	Render();
	EXPECT_EQ(TargetPixel(target, 4, 4), GREEN);
	EXPECT_FLOAT_EQ(depthAt(4, 4), 0.5f);
}

// A target's mip chain is built again, after it was drawn into, only for a sampler whose filter reads
// the levels below the first; the picture sampled is the same either way.
TEST_F(FrameWalk, AMipmappedTargetsChainIsBuiltOnlyForASamplerThatReadsIt)
{
	struct Case
	{
		const char* effect;
		bool built;
	};
	// The first effect samples only the top level and the second reads the lower ones, so only the
	// second should cause the chain to be built.
	const Case cases[] = {{"PictureCopy.fxo", false}, {"PictureMipCopy.fxo", true}};
	// Owned by the test, while the pass keeps a bare pointer to it. That is why the passes are
	// destroyed at the end, before the target goes.
	std::unique_ptr<NRenderTarget> target(
	    new NRenderTarget(NHashedString("PictureMipmapped"), 16, 16, NTF_RGBA, true, true));
	NRenderPass* draw = Pass("Draw", target.get());
	draw->clearColorFlag = true;
	draw->clearColorValue = NColor8(255, 0, 0, 255);
	Pass("Show", nullptr);
	PictureMesh* quad = Quad();
	Add(quad, "Show");
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.effect);
		PictureMaterial* copy = Material(Load(c.effect), "Copy");
		copy->textures["Source"] = "PictureMipmapped";
		quad->material = copy;
		// Wipes the red left by the previous case, which would otherwise satisfy the pixel check.
		ClearWindow();
		Render();
		// The Draw pass dirties the target in every frame. The flag stays set when the chain was
		// not rebuilt and is cleared once it was.
		EXPECT_EQ(target->drawnSinceMipmaps, !c.built);
		EXPECT_EQ(WindowPixel(32, 32), RED);
	}
	renderer->DestroyAllRenderPasses();
}

TEST_F(FrameWalk, ViewportIsPlacedFromTheTopOfTheTarget)
{
	struct Case
	{
		NRenderViewport viewport;
		GLint expected[4];
	};
	// Viewports are given from the top as fractions, whereas GL counts from the bottom. In the
	// first row the lower edge is at (0.1 + 0.8) * 720 = 648, so y is 720 - 648 = 72; in the third
	// it is 720 - 180 = 540.
	const Case cases[] = {
	    {NRenderViewport(0, 0.1f, 1, 0.8f, 0, 1), {0, 72, 1280, 576}},
	    {NRenderViewport(0.25f, 0, 0.5f, 1, 0, 1), {320, 0, 640, 720}},
	    {NRenderViewport(0, 0, 0.5f, 0.25f, 0.25f, 0.75f), {0, 540, 640, 180}},
	};
	NRenderPass* pass = Pass("Letterbox", Target("PictureWide", 1280, 720));
	for (const Case& c : cases)
	{
		pass->viewport = c.viewport;
		Render();
		GLint viewport[4] = {};
		glGetIntegerv(GL_VIEWPORT, viewport);
		// Copied into vectors because comparing the arrays themselves would only compare their
		// addresses.
		EXPECT_EQ(std::vector<GLint>(viewport, viewport + 4), std::vector<GLint>(c.expected, c.expected + 4));
		GLfloat depth[2] = {};
		glGetFloatv(GL_DEPTH_RANGE, depth);
		EXPECT_FLOAT_EQ(depth[0], c.viewport.minZ);
		EXPECT_FLOAT_EQ(depth[1], c.viewport.maxZ);
	}
}

TEST_F(FrameWalk, PassKeepingTheTargetsClearsOnlyWhenAsked)
{
	struct Case
	{
		bool clearWhenSameTargets;
		Rgba expected;
	};
	// The second pass has its colour clear switched on in both cases. As it keeps the first pass's
	// target, that clear is left out unless clearWhenSameTargets is set.
	const Case cases[] = {{false, RED}, {true, BLUE}};
	NRenderTarget* target = Target("PictureShared", 16, 16);
	NRenderPass* first = Pass("First", target);
	first->clearColorFlag = true;
	first->clearColorValue = NColor8(255, 0, 0, 255);
	NRenderPass* second = Pass("Second", target);
	second->clearColorFlag = true;
	second->clearColorValue = NColor8(0, 0, 255, 255);
	second->viewport = NRenderViewport(0, 0, 0.5f, 0.5f, 0, 1);
	for (const Case& c : cases)
	{
		second->clearWhenSameTargets = c.clearWhenSameTargets;
		Render();
		// Column 12 lies outside the second pass's viewport, which spans columns 0 to 7, so blue
		// here also shows that the clear covers the whole target.
		EXPECT_EQ(TargetPixel(target, 12, 3), c.expected);
		// The viewport still follows the second pass.
		GLint viewport[4] = {};
		glGetIntegerv(GL_VIEWPORT, viewport);
		// The viewport is the top half of 16 rows, which in GL's count starts at row 8.
		EXPECT_EQ(viewport[1], 8);
		EXPECT_EQ(viewport[2], 8);
	}
}

TEST_F(FrameWalk, FirstPassClearsEvenWithTheTargetsAlreadyBound)
{
	NRenderTarget* target = Target("PictureOnly", 8, 8);
	NRenderPass* only = Pass("Only", target);
	only->clearColorFlag = true;
	only->clearColorValue = NColor8(0, 255, 0, 255);
	Render();
	only->clearColorValue = NColor8(0, 0, 255, 255);
	// The target is still the one last used, but skipping the clear for unchanged targets applies
	// only between passes of one frame. Green would mean that it had carried over from the frame
	// before.
	Render();
	EXPECT_EQ(TargetPixel(target, 4, 4), BLUE);
}

TEST_F(FrameWalk, PassSettingTheDefaultTargetRedirectsLaterPasses)
{
	struct Case
	{
		bool redirect;
		bool setterEnabled;
	};
	// The last row disables the pass that sets the default target and expects the same outcome as
	// the row before, since the redirection applies even when the pass itself is not drawn.
	const Case cases[] = {{false, true}, {true, true}, {true, false}};
	NRenderTarget* own = Target("PictureOwn", 8, 8);
	NRenderTarget* redirected = Target("PictureRedirected", 8, 8);
	for (const Case& c : cases)
	{
		SCOPED_TRACE(testing::Message() << "redirect " << c.redirect << ", enabled " << c.setterEnabled);
		redirected->setAsActiveTarget(0);
		// Fully transparent black is a colour no pass here is given, so it marks a target that was
		// left alone.
		renderer->clearColor(NColor8(0, 0, 0, 0));
		ClearWindow();
		renderer->defaultRenderTarget = nullptr;
		NRenderPass* first = Pass("Own", own);
		first->clearColorFlag = true;
		first->clearColorValue = NColor8(255, 0, 0, 255);
		NRenderPass* setter = Pass("Setter", nullptr);
		setter->setsDefaultTarget = true;
		setter->newDefaultTarget = c.redirect ? redirected : nullptr;
		setter->enabled = c.setterEnabled;
		setter->clearColorFlag = true;
		NRenderPass* last = Pass("Last", nullptr);
		last->clearColorFlag = true;
		last->clearColorValue = NColor8(0, 255, 0, 255);

		Render();

		EXPECT_EQ(TargetPixel(own, 4, 4), RED);
		EXPECT_EQ(renderer->defaultRenderTarget, c.redirect ? redirected : nullptr);
		// With the redirection the last pass's green lands in the target and the window stays
		// black; without it the green goes to the window.
		EXPECT_EQ(TargetPixel(redirected, 4, 4), c.redirect ? GREEN : Rgba({0, 0, 0, 0}));
		EXPECT_EQ(WindowPixel(4, 4), c.redirect ? BLACK : GREEN);
		// The next row reuses the same names, so passes and groups are removed. The default target
		// is reset separately because it outlasts the pass that set it.
		renderer->DestroyAllRenderPasses();
		renderer->DestroyAllRenderGroups();
		renderer->defaultRenderTarget = nullptr;
	}
}

TEST_F(FrameWalk, TwoPassTechniqueDrawsEachRenderableOncePerPass)
{
	PictureMaterial* material = Material(Load("PictureScopes.fxo"), "Two");
	material->values["MatColour"] = NVec4(0.125f, 0, 0, 1);
	material->values["InstColour"] = NVec4(1, 1, 1, 1);
	Pass("Scene", nullptr);
	std::vector<PictureMesh*> quads;
	for (int i = 0; i < 3; ++i)
	{
		quads.push_back(Quad());
		quads.back()->material = material;
		quads.back()->values["RendColour"] = NVec4(0, 0, 0, 0);
		Add(quads.back(), "Scene");
	}
	// The technique blends additively, so the sum checked at the end needs a black start.
	ClearWindow();

	const unsigned primitives = PrimitivesDrawn([] { Render(); });

	// Three quads, two technique passes and two triangles to a quad make 12.
	EXPECT_EQ(primitives, 3u * 2u * 2u);
	for (PictureMesh* quad : quads)
	{
		EXPECT_EQ(quad->draws, 2);
		EXPECT_EQ(quad->asked["RendColour"], 2);
		EXPECT_EQ(quad->asked["RendInstColour"], 2);
		// These meshes are group members themselves and are not drawn on behalf of an instance, so
		// both draws record null.
		EXPECT_EQ(quad->drawnFor, std::vector<NRenderableInst*>(2, nullptr));
	}
	// A parameter of the material is asked for once per technique pass, so 2 times. One that
	// belongs to the instance is asked for at every draw: 3 quads * 2 passes = 6.
	EXPECT_EQ(material->asked["MatColour"], 2);
	EXPECT_EQ(material->asked["InstColour"], 6);
	for (NHashedString pass : material->passes)
		EXPECT_EQ(pass, NHashedString("Scene"));
	// Additive blending: six draws of an eighth of full red.
	EXPECT_NEAR(WindowPixel(32, 32)[0], 192, 2);
	EXPECT_EQ(renderer->currentTechniquePass, nullptr);
}

TEST_F(FrameWalk, HiddenMembersAreSkippedInEveryPass)
{
	PictureMaterial* material = Material(Load("PictureScopes.fxo"), "Two");
	Pass("Scene", nullptr);
	PictureMesh* shared = Quad();
	shared->material = material;
	PictureRenderableInst first;
	PictureRenderableInst second;
	// Both instances draw through the same mesh, whose drawnFor list records the instance each
	// draw was made for.
	first.SetTemplate(shared);
	second.SetTemplate(shared);
	PictureMesh* single = Quad();
	single->material = material;
	for (NRenderableInterface* member : std::vector<NRenderableInterface*>{&first, single, &second})
		Add(member, "Scene");

	// Hides one instance only. The shared mesh must still be drawn for the other, once in each of
	// the two passes.
	second.visible = false;
	Render();
	EXPECT_EQ(shared->drawnFor, std::vector<NRenderableInst*>(2, &first));
	EXPECT_EQ(single->draws, 2);

	// Emptied so that only the next frame's draws are seen; the draw counter of the single quad
	// runs on from 2 to 4.
	shared->drawnFor.clear();
	// Hiding the template hides the instances built on it, although the first one is itself still
	// visible.
	shared->visible = false;
	Render();
	EXPECT_TRUE(shared->drawnFor.empty());
	EXPECT_EQ(single->draws, 4);
}

TEST_F(FrameWalk, RunsFollowTheTechniqueOfEachMember)
{
	PictureMaterial* twoPasses = Material(Load("PictureScopes.fxo"), "Two");
	PictureMaterial* onePass = Material(Load("PictureScopes.fxo"), "One");
	PictureMaterial* flat = Material(Load("PictureFlat.fxo"), "Flat");
	// Quads with the same material stand three places apart, so they only share work if the walk
	// gathers them by technique.
	PictureMaterial* materials[] = {twoPasses, flat, onePass, twoPasses, flat, onePass};
	// The draws follow the number of passes in each quad's technique: two for "Two", one for the
	// others.
	const int expectedDraws[] = {2, 1, 1, 2, 1, 1};
	Pass("Scene", nullptr);
	std::vector<PictureMesh*> quads;
	for (PictureMaterial* material : materials)
	{
		quads.push_back(Quad());
		quads.back()->material = material;
		Add(quads.back(), "Scene");
	}
	Render();
	for (size_t i = 0; i < quads.size(); ++i)
		EXPECT_EQ(quads[i]->draws, expectedDraws[i]) << i;
	// One material template per technique pass: its parameters are sent once per pass.
	EXPECT_EQ(twoPasses->asked["MatColour"], 2);
	// Each material is on two quads, yet one request per pass shows that both were drawn in a
	// single run.
	EXPECT_EQ(onePass->asked["MatColour"], 1);
	EXPECT_EQ(flat->asked["FlatColour"], 1);
}

TEST_F(FrameWalk, MembersWithoutTechniqueAreNotDrawn)
{
	// The effect has no technique of this name, so the material has nothing to draw with. The bare
	// quad below lacks a material altogether.
	PictureMaterial* none = Material(Load("PictureScopes.fxo"), "Missing");
	PictureMaterial* flat = Material(Load("PictureFlat.fxo"), "Flat");
	Pass("Scene", nullptr);
	PictureMesh* lacking = Quad();
	lacking->material = none;
	PictureMesh* bare = Quad();
	PictureMesh* drawn = Quad();
	drawn->material = flat;
	for (PictureMesh* quad : {lacking, bare, drawn})
		Add(quad, "Scene");
	Render();
	EXPECT_EQ(lacking->draws, 0);
	EXPECT_EQ(bare->draws, 0);
	// Added last, so its draw proves that the walk goes on past the members it skips.
	EXPECT_EQ(drawn->draws, 1);
}

TEST_F(FrameWalk, LoadedEffectStillDrawsAfterAReset)
{
	NRenderTarget* target = Target("PictureResetTarget", 16, 16);
	NRenderPass* pass = Pass("Scene", target);
	pass->clearColorFlag = true;
	pass->clearColorValue = NColor8(0, 0, 255, 255);
	pass->viewport = NRenderViewport(0, 0, 0.5f, 1, 0, 1);
	PictureMaterial* material = Material(Load("PictureFlat.fxo"), "Flat");
	material->values["FlatColour"] = NVec4(1, 0, 0, 1);
	PictureMesh* quad = Quad();
	quad->material = material;
	Add(quad, "Scene");
	Render();
	// Establishes that the effect worked before the reset; without this a failure further down
	// could not be blamed on it.
	ASSERT_EQ(TargetPixel(target, 4, 8), RED);

	int width = WIDTH;
	int height = HEIGHT;
	bool unusedA = false;
	bool unusedB = false;
	renderer->reset(window, width, height, unusedA, unusedB);
	// The rebuilt target starts empty; the effect and its parameters must still reach it.
	material->values["FlatColour"] = NVec4(0, 1, 0, 1);
	Render();

	EXPECT_TRUE(NShaderMgr::GetInstance()->isLoaded(NHashedString("PictureFlat.fxo")));
	EXPECT_EQ(quad->draws, 2);
	// The viewport covers columns 0 to 7, so column 4 shows the quad in its new colour and column
	// 12 the clear, which proves that both still work on the rebuilt target.
	EXPECT_EQ(TargetPixel(target, 4, 8), GREEN);
	EXPECT_EQ(TargetPixel(target, 12, 8), BLUE);
}

// Global because the callbacks are plain functions and cannot carry a reference to the test. The
// tests empty it before each walk they check.
std::vector<std::string> gCalls;

// Records clearDrawQueues as it finds it and then lowers it, so a callback that runs later in the
// same walk reports ":keep".
void FirstCallback(void* argument)
{
	gCalls.push_back(std::string("first:") + (argument ? "arg" : "null") +
	                 (NRenderer::GetInstance()->clearDrawQueues ? ":queues" : ":keep"));
	NRenderer::GetInstance()->clearDrawQueues = false;
}

void SecondCallback(void* argument)
{
	gCalls.push_back(std::string("second:") + (argument ? "arg" : "null") +
	                 (NRenderer::GetInstance()->clearDrawQueues ? ":queues" : ":keep"));
}

TEST_F(FrameWalk, CallbacksRunAtEachPassAndMayKeepTheDrawQueues)
{
	gCalls.clear();
	NRenderPass* first = Pass("LeftEye", nullptr);
	first->callback = FirstCallback;
	// A disabled pass is not drawn, but its callback is still expected to run.
	first->enabled = false;
	Pass("Between", nullptr);
	NRenderPass* second = Pass("RightEye", nullptr);
	second->callback = SecondCallback;
	// Starts lowered, so the ":queues" seen by the first callback proves that the walk raises the
	// flag before any callback runs.
	renderer->clearDrawQueues = false;
	Render();
	EXPECT_EQ(gCalls, (std::vector<std::string>{"first:null:queues", "second:null:keep"}));
	// The walk leaves the flag as the callbacks left it, for the caller to read afterwards.
	EXPECT_FALSE(renderer->clearDrawQueues);

	gCalls.clear();
	// With nothing to lower the flag, it stays raised through the walk and after it.
	first->callback = nullptr;
	Render();
	EXPECT_EQ(gCalls, (std::vector<std::string>{"second:null:queues"}));
	EXPECT_TRUE(renderer->clearDrawQueues);
}

TEST_F(FrameWalk, StageNameChoosesThePasses)
{
	gCalls.clear();
	Pass("LeftEye", nullptr)->callback = FirstCallback;
	Pass("RightEye", nullptr)->callback = SecondCallback;
	renderer->CreateRenderStage(NHashedString("Right"));
	renderer->AddPassToRenderStage(NHashedString("RightEye"), NHashedString("Right"));
	// The stage holds only RightEye. The LeftEye callback does not run and so cannot lower the
	// flag, hence ":queues".
	Render("Right");
	EXPECT_EQ(gCalls, (std::vector<std::string>{"second:null:queues"}));
	gCalls.clear();
	// An unknown stage falls back to walking all the passes instead of none.
	Render("NoSuchStage");
	EXPECT_EQ(gCalls, (std::vector<std::string>{"first:null:queues", "second:null:keep"}));
}

// The dump files go to the current directory, so each test moves into a temporary folder and moves
// back in TearDown, before the folder member is destroyed.
class FrameDump : public FrameWalk
{
protected:
	void SetUp() override
	{
		FrameWalk::SetUp();
		ASSERT_NE(getcwd(saved, sizeof(saved)), nullptr);
		ASSERT_EQ(chdir(folder.Path().c_str()), 0);
	}

	void TearDown() override
	{
		EXPECT_EQ(chdir(saved), 0);
		FrameWalk::TearDown();
	}

	bool Exists(const char* name) const { return access(folder.File(name).c_str(), F_OK) == 0; }

	TempFolder folder;
	char saved[4096] = {};
};

TEST_F(FrameDump, TargetsAreWrittenUprightWhenTheWalkLeavesThem)
{
	NRenderPass* a = Pass("A", Target("PictureA", 8, 4));
	a->clearColorFlag = true;
	a->clearColorValue = NColor8(0, 0, 255, 255);
	// Only the top half is drawn: rows 0 and 1 become red and rows 2 and 3 keep the blue clear, so
	// an upside-down file would show the colours swapped.
	a->viewport = NRenderViewport(0, 0, 1, 0.5f, 0, 1);
	Add(FlatQuad(NVec4(1, 0, 0, 1)), "A");
	NRenderPass* b = Pass("B", Target("PictureB", 4, 4));
	b->clearColorFlag = true;
	b->clearColorValue = NColor8(0, 255, 0, 255);
	// Makes the walk leave B, which is when B is written. The window itself produces no file, so
	// the counter stops at 2.
	Pass("Window", nullptr);
	// The counter numbers the files, so starting at 0 fixes the names looked for below.
	renderer->renderTargetDumpCounter = 0;
	renderer->outputRenderTargets = true;

	Render();

	// The request holds for one frame only; the walk lowers the flag once it has written the
	// targets.
	EXPECT_FALSE(renderer->outputRenderTargets);
	EXPECT_EQ(renderer->renderTargetDumpCounter, 2);
	EXPECT_FALSE(Exists("RENDER_TARGET_OUTPUT_0002.bmp"));
	// The image is loaded by bare name through the stream manager, so the temporary folder has to
	// be one of its sources.
	NStreamMgr::GetInstance()->AddSourceFolder(folder.Path().c_str());
	NImage first;
	ASSERT_TRUE(first.loadBMP("RENDER_TARGET_OUTPUT_0000.bmp"));
	EXPECT_EQ(first.width, 8);
	EXPECT_EQ(first.height, 4);
	const NColor8 top = first.getPixel(1, 0);
	const NColor8 bottom = first.getPixel(1, 3);
	// The alpha is filled in by hand, so only the three colour channels are compared.
	EXPECT_EQ(Rgba({top.r, top.g, top.b, 255}), RED);
	EXPECT_EQ(Rgba({bottom.r, bottom.g, bottom.b, 255}), BLUE);
	NImage second;
	ASSERT_TRUE(second.loadBMP("RENDER_TARGET_OUTPUT_0001.bmp"));
	const NColor8 green = second.getPixel(2, 2);
	EXPECT_EQ(Rgba({green.r, green.g, green.b, 255}), GREEN);

	Render();
	// A second frame without a new request must write nothing, so the counter stays where it was.
	EXPECT_EQ(renderer->renderTargetDumpCounter, 2);
}
} // namespace
