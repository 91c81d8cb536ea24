/*
 * Drives NRenderer through start-up, frame bookkeeping, indexed drawing, device reset, back buffer
 * restore and texture read-back, then checks the texts for GL error codes. Tests that need a
 * working device use the fixture's renderer and window, while the singleton and context failure
 * tests build their own renderer. Reset callbacks and recording resources append to one shared
 * list, so the order of a whole reset can be compared in a single check. Draw tests put a pass in
 * use and bind both buffers before they count primitives.
 */
#include <gtest/gtest.h>

#include <GL/glew.h>
#include <string>
#include <vector>

#include "DeviceFixture.h"
#include "NColor8.h"
#include "NGLErrorText.h"
#include "NGLObjMgr.h"
#include "NGLObjectTexture.h"
#include "NIndBuf.h"
#include "NRenderer.h"
#include "NResource.h"
#include "NVertBuf.h"

namespace
{
// Global because the reset callbacks are plain functions with no object to write to. Entries stay
// in call order.
std::vector<std::string> gCalls;

void PreReset()
{
	gCalls.push_back("pre");
}

void PostReset()
{
	gCalls.push_back("post");
}

void PostResetSecond()
{
	gCalls.push_back("post2");
}

void LostDevice()
{
	gCalls.push_back("lost");
}

// Logs its label with the event, as in "first release", so that several resources in one reset can
// be told apart.
class RecordingResource : public NResource
{
public:
	explicit RecordingResource(const char* label) : label(label) {}
	void ReleaseDynamic() override { gCalls.push_back(label + " release"); }
	void RenewDynamic() override { gCalls.push_back(label + " renew"); }

private:
	std::string label;
};

class RendererDevice : public DeviceFixture
{
protected:
	void SetUp() override
	{
		DeviceFixture::SetUp();
		// Cleared after the base set-up, so anything logged while the device starts is dropped
		// along with entries from an earlier test.
		gCalls.clear();
	}

	void Reset()
	{
		// The reset test later expects exactly these numbers in backBufferWidth and targetHeight.
		int width = 80;
		int height = 48;
		bool unusedA = false;
		bool unusedB = false;
		renderer->reset(window, width, height, unusedA, unusedB);
	}
};

// This and the next two wrappers give three member functions one signature, so a case table can
// hold them as function pointers.
void DrawRender(NRenderer* renderer, int n)
{
	renderer->render(n);
}

void DrawRenderLines(NRenderer* renderer, int n)
{
	renderer->renderLines(n);
}

void DrawRenderPoints(NRenderer* renderer, int n)
{
	renderer->renderPoints(n);
}

// Runs a sequence of B(egin), E(nd) and P(resent) calls.
void RunFrameCalls(NRenderer& renderer, const std::string& calls)
{
	// Any letter other than B or E runs Present, so a mistyped sequence does not fail by itself.
	for (char call : calls)
	{
		if (call == 'B')
			renderer.Begin();
		else if (call == 'E')
			renderer.End();
		else
			renderer.Present();
	}
}
} // namespace

TEST(RendererSingleton, GetInstanceKeepsOneObjectWithInitialFields)
{
	NRenderer* first = NRenderer::GetInstance();
	EXPECT_EQ(NRenderer::GetInstance(), first);
	EXPECT_EQ(first->window, nullptr);
	EXPECT_EQ(first->context, nullptr);
	EXPECT_FALSE(first->initialised);
	EXPECT_FALSE(first->inFrame);
	EXPECT_TRUE(first->presented);
	EXPECT_TRUE(first->clearDrawQueues);
	EXPECT_EQ(first->boundIndexCount, 0);
	// The instance is deleted by hand and the pointer cleared, so later code in this process does
	// not find a dangling singleton.
	delete NRenderer::Instance;
	NRenderer::Instance = nullptr;
}

TEST(RendererStart, ContextFailureIsReportedAndLeavesTheRendererUninitialised)
{
	ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
	// A window made without OpenGL cannot carry a GL context.
	SDL_Window* window = SDL_CreateWindow("plain", 0, 0, 16, 16, SDL_WINDOW_HIDDEN);
	ASSERT_NE(window, nullptr) << SDL_GetError();
	NRenderer renderer;
	int width = 16;
	int height = 16;
	bool unusedA = false;
	bool unusedB = false;
	NUtilVector<NHashedString> warnings;
	// Must exist before init runs, since the error box appears during that call.
	BoxCapture boxes;
	EXPECT_FALSE(renderer.init(window, width, height, unusedA, unusedB, warnings));
	EXPECT_NE(boxes.Text().find("Message box \"Error\": The OpenGL context could not be created."),
	          std::string::npos)
	    << boxes.Text();
	EXPECT_FALSE(renderer.initialised);
	EXPECT_EQ(renderer.context, nullptr);
	// A width of 16 was passed in, so reading 0 shows that a failed init does not record the size.
	EXPECT_EQ(renderer.backBufferWidth, 0);
	// Runs on a renderer that never got a context, so deinit has to cope with a null one.
	renderer.deinit();
	SDL_DestroyWindow(window);
	SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST_F(RendererDevice, InitSetsTheDefaultStateAndSizes)
{
	EXPECT_TRUE(renderer->initialised);
	EXPECT_EQ(renderer->window, window);
	EXPECT_EQ(renderer->backBufferWidth, WIDTH);
	EXPECT_EQ(renderer->targetHeight, HEIGHT);
	EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
	EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
	GLint value = 0;
	glGetIntegerv(GL_FRONT_FACE, &value);
	EXPECT_EQ(value, GL_CCW);
	glGetIntegerv(GL_CULL_FACE_MODE, &value);
	EXPECT_EQ(value, GL_BACK);
	GLboolean depthWrites = GL_FALSE;
	glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
	EXPECT_EQ(depthWrites, GL_TRUE);
	GLint profile = 0;
	glGetIntegerv(GL_CONTEXT_PROFILE_MASK, &profile);
	// The profile is a bit mask, hence the test of one bit instead of an equality check.
	EXPECT_TRUE(profile & GL_CONTEXT_COMPATIBILITY_PROFILE_BIT);
}

TEST_F(RendererDevice, FrameFlagsPairBeginEndAndPresent)
{
	struct Case
	{
		const char* calls;
		bool inFrame;
		bool presented;
	};
	// In "BEBP" the first B gives inFrame true and presented false, and E clears inFrame. The
	// second B is ignored because the finished frame was not yet presented, so P ends at false and
	// true. In "BP" the Present is ignored because the frame is still open.
	const Case cases[] = {
	    {"B", true, false},    {"BE", false, false},    {"BEP", false, true}, {"BEPB", true, false},
	    {"BEB", false, false}, {"BEBP", false, true},   {"BP", true, false},  {"BPE", false, false},
	    {"EP", false, true},   {"BEPBEP", false, true},
	};
	for (const Case& c : cases)
	{
		// Forces the idle state by hand, because a sequence such as "B" leaves a frame open for
		// the next case.
		renderer->inFrame = false;
		renderer->presented = true;
		RunFrameCalls(*renderer, c.calls);
		EXPECT_EQ(renderer->inFrame, c.inFrame) << c.calls;
		EXPECT_EQ(renderer->presented, c.presented) << c.calls;
	}
}

TEST_F(RendererDevice, DrawCallsDrawTheAskedPrimitivesOfTheBoundIndices)
{
	NGLObjectTechniquePass* pass = PassOf(Compile("Multi.fxo"), 0, 0);
	ASSERT_NE(pass, nullptr);
	UsePass(pass);
	// All eight positions may stay zero, because the test counts primitives and does not look at
	// pixels. The stride of 12 below is three floats.
	float positions[8 * 3] = {};
	NVertStr stream = Stream(positions, 12, SU_POSITION);
	NVertBuf vertices(&stream, 1, 8, false);
	unsigned short six[6] = {0, 1, 2, 2, 1, 3};
	unsigned short eight[8] = {0, 1, 2, 3, 4, 5, 6, 7};
	NIndBuf sixIndices(six, 6, false);
	NIndBuf eightIndices(eight, 8, false);

	// The field n is a number of primitives, not of indices, and -1 asks for the whole index
	// buffer.
	struct Case
	{
		NIndBuf* indices;
		void (*draw)(NRenderer*, int);
		int n;
		unsigned primitives;
	};
	// With -1, six indices give 6 / 3 = 2 triangles, and eight give 8 / 2 = 4 lines or 8 points.
	// Asking for 5 triangles from six indices is cut down to the 2 that exist.
	const Case cases[] = {
	    {&sixIndices, DrawRender, -1, 2},        {&sixIndices, DrawRender, 1, 1},
	    {&sixIndices, DrawRender, 5, 2},         {&eightIndices, DrawRenderLines, -1, 4},
	    {&eightIndices, DrawRenderLines, 2, 2},  {&eightIndices, DrawRenderPoints, -1, 8},
	    {&eightIndices, DrawRenderPoints, 3, 3}, {&sixIndices, DrawRenderPoints, -1, 6},
	};
	// Bound once for all cases, so the vertex binding also has to survive each change of index
	// buffer.
	renderer->setVertexBuffer(&vertices);
	for (const Case& c : cases)
	{
		renderer->setIndexBuffer(c.indices);
		EXPECT_EQ(PrimitivesDrawn([&] { c.draw(renderer, c.n); }), c.primitives)
		    << "n " << c.n << " with " << c.indices->indexCount << " indices";
	}
	vertices.free();
	sixIndices.free();
	eightIndices.free();
}

TEST_F(RendererDevice, NothingIsDrawnFromEmptyBuffers)
{
	NGLObjectTechniquePass* pass = PassOf(Compile("Multi.fxo"), 0, 0);
	ASSERT_NE(pass, nullptr);
	UsePass(pass);
	float positions[4 * 3] = {};
	NVertStr stream = Stream(positions, 12, SU_POSITION);
	NVertBuf vertices(&stream, 1, 4, false);
	NVertBuf noVertices(&stream, 1, 0, false);
	unsigned short six[6] = {0, 1, 2, 2, 1, 3};
	NIndBuf indices(six, 6, false);
	NIndBuf noIndices(six, 0, false);

	renderer->setVertexBuffer(&vertices);
	renderer->setIndexBuffer(&indices);
	// A control draw: it proves that the pass and buffers work, so a later zero comes from the
	// empty buffer and not from a broken set-up.
	ASSERT_EQ(PrimitivesDrawn([&] { renderer->render(-1); }), 2u);
	renderer->setIndexBuffer(&noIndices);
	EXPECT_EQ(PrimitivesDrawn([&] { renderer->render(-1); }), 0u) << "empty index buffer";
	// The full index buffer goes back first, so that the vertex buffer is the one empty input in
	// the next two draws.
	renderer->setIndexBuffer(&indices);
	renderer->setVertexBuffer(&noVertices);
	EXPECT_EQ(PrimitivesDrawn([&] { renderer->render(-1); }), 0u) << "empty vertex buffer";
	EXPECT_EQ(PrimitivesDrawn([&] { renderer->renderPoints(-1); }), 0u) << "empty vertex buffer";
	vertices.free();
	noVertices.free();
	indices.free();
	noIndices.free();
}

TEST_F(RendererDevice, ResetReleasesAndRenewsEachResourceOnceAndCallsBothLists)
{
	RecordingResource first("first");
	RecordingResource second("second");
	renderer->RegisterDynamicResource(&first);
	renderer->RegisterDynamicResource(&second);
	// A repeated registration must not add an entry, or "first" would be released and renewed
	// twice in one reset.
	renderer->RegisterDynamicResource(&first);
	EXPECT_EQ(renderer->dynamicResources.count, 2u);
	renderer->preResetCallbacks.push(PreReset);
	renderer->postResetCallbacks.push(PostReset);
	renderer->postResetCallbacks.push(PostResetSecond);
	// Any non-null value serves here, since the check is that reset drops the old binding.
	renderer->boundVertexBuffer = reinterpret_cast<NVertBuf*>(&first);

	Reset();

	// Both releases come before the first renewal, each in registration order. Post-reset
	// callbacks follow the renewals in the order they were pushed.
	const std::vector<std::string> expected = {
	    "pre", "first release", "second release", "first renew", "second renew", "post", "post2"};
	EXPECT_EQ(gCalls, expected);
	EXPECT_EQ(renderer->boundVertexBuffer, nullptr);
	EXPECT_EQ(renderer->backBufferWidth, 80);
	EXPECT_EQ(renderer->targetHeight, 48);
	renderer->UnregisterDynamicResource(&first);
	// Removing a resource that is already gone must change nothing. The count stays 1 and the
	// remaining entry is still the second resource.
	renderer->UnregisterDynamicResource(&first);
	ASSERT_EQ(renderer->dynamicResources.count, 1u);
	EXPECT_EQ(renderer->dynamicResources[0], &second);
}

TEST_F(RendererDevice, ResetOfALostDeviceSkipsOnlyThePreResetCallbacks)
{
	RecordingResource resource("resource");
	renderer->RegisterDynamicResource(&resource);
	renderer->preResetCallbacks.push(PreReset);
	renderer->postResetCallbacks.push(PostReset);
	renderer->lostDeviceCallbacks.push(LostDevice);

	// The callback runs on a change from false to true. The repeated true adds nothing, and going
	// to false and back to true adds the second "lost".
	renderer->SetLostDevice(true);
	renderer->SetLostDevice(true);
	renderer->SetLostDevice(false);
	renderer->SetLostDevice(true);
	Reset();

	// No "pre" entry appears although PreReset was pushed, while release, renewal and the post
	// callback still run.
	const std::vector<std::string> expected = {"lost", "lost", "resource release", "resource renew", "post"};
	EXPECT_EQ(gCalls, expected);
	EXPECT_FALSE(renderer->deviceLost);
}

TEST_F(RendererDevice, RestoreBackBufferBindsTheWindowAndItsViewport)
{
	// Wrong target sizes and an odd viewport are set first, so that the checks fail unless
	// restoreBackBuffer writes each of these values itself.
	renderer->targetWidth = 7;
	renderer->targetHeight = 9;
	glViewport(1, 2, 3, 4);
	renderer->restoreBackBuffer();
	GLint viewport[4] = {};
	glGetIntegerv(GL_VIEWPORT, viewport);
	EXPECT_EQ(viewport[0], 0);
	EXPECT_EQ(viewport[1], 0);
	EXPECT_EQ(viewport[2], WIDTH);
	EXPECT_EQ(viewport[3], HEIGHT);
	EXPECT_EQ(renderer->targetWidth, WIDTH);
	EXPECT_EQ(renderer->targetHeight, HEIGHT);
}

TEST_F(RendererDevice, CopySurfaceToBufferReadsLevelZeroBottomRowFirst)
{
	// Sixteen different bytes make a swapped row, pixel or channel visible. GL takes the first row
	// as the bottom one, so an equal copy means that rows come back bottom first.
	const unsigned char pixels[2 * 2 * 4] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
	NGLObjectTexture texture;
	glGenTextures(1, &texture.glName);
	glBindTexture(GL_TEXTURE_2D, texture.glName);
	glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
	// Unbound so that the copy cannot rely on the texture still being bound from the upload.
	glBindTexture(GL_TEXTURE_2D, 0);
	// The wrapper is filled by hand because the texture was created with direct GL calls: 2 * 2
	// pixels of 4 bytes give a byteSize of 16.
	texture.width = 2;
	texture.height = 2;
	texture.byteSize = sizeof(pixels);

	NColor8 copy[4];
	renderer->CopySurfaceToBuffer(&texture, copy, sizeof(copy), NHashedString());
	EXPECT_EQ(memcmp(copy, pixels, sizeof(pixels)), 0);
	// The copy must not leave a lock buffer behind on the texture.
	EXPECT_EQ(texture.lockBuffer, nullptr);
	glDeleteTextures(1, &texture.glName);
}

TEST(GLErrorText, NamesEveryErrorCodeAndAnUnknownOne)
{
	struct Case
	{
		unsigned int code;
		const char* name;
		const char* descriptionStart;
	};
	// The last row, 0x0506, takes the fallback name and description.
	const Case cases[] = {
	    {0, "GL_NO_ERROR", "No error has been recorded."},
	    {0x0500, "GL_INVALID_ENUM", "An unacceptable value is specified for an enumerated argument."},
	    {0x0501, "GL_INVALID_VALUE", "A numeric argument is out of range."},
	    {0x0502, "GL_INVALID_OPERATION", "The specified operation is not allowed in the current state."},
	    {0x0503, "GL_STACK_OVERFLOW", "This function would cause a stack overflow."},
	    {0x0504, "GL_STACK_UNDERFLOW", "This function would cause a stack underflow."},
	    {0x0505, "GL_OUT_OF_MEMORY", "There is not enough memory left to execute the function."},
	    {0x0506, "Unknown GL error code", "Unknown GL error"},
	};
	for (const Case& c : cases)
	{
		EXPECT_STREQ(GLGetErrorString(c.code), c.name);
		// A result of 0 from rfind with start 0 means that the description begins with the
		// expected text, and whatever follows it is left open.
		EXPECT_EQ(std::string(GLGetErrorDescription(c.code)).rfind(c.descriptionStart, 0), 0u) << c.name;
	}
}
