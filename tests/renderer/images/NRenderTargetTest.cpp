/*
 * Runs render targets against a live GL context. Each test builds targets as locals, binds or
 * resets them through the fixture's renderer, and compares three records of the same state: the
 * renderer's own list and sizes, the texture cache entry under the target's name, and what GL
 * reports when queried. The small query helpers read whatever framebuffer is bound at that moment,
 * so binding has to come before reading. Wrapper counts taken from NGLObjMgr before and after show
 * whether GL objects are left over.
 */
#include <gtest/gtest.h>

#include <GL/glew.h>
#include <array>

#include "DeviceFixture.h"
#include "NColor8.h"
#include "NGLObjMgr.h"
#include "NGLObject.h"
#include "NRenderTarget.h"
#include "NTexMgr.h"
#include "NTexture.h"

namespace
{
// The cast from void* is unchecked, so the argument must be non-null and point at an NGLObject.
GLuint NameOf(void* wrapper)
{
	return static_cast<NGLObject*>(wrapper)->glName;
}

GLint Integer(GLenum what)
{
	// GL leaves the variable untouched when it rejects a query, so -1 marks a failure that cannot
	// pass for an object name or a mask.
	GLint value = -1;
	glGetIntegerv(what, &value);
	return value;
}

std::array<GLint, 4> Viewport()
{
	std::array<GLint, 4> viewport = {};
	glGetIntegerv(GL_VIEWPORT, viewport.data());
	return viewport;
}

// Reads one pixel of the current read framebuffer, so ReadFrom has to name the target first.
float DepthAt(int x, int y)
{
	// Depth reads give 0 to 1, so -1 survives only if the read failed.
	float depth = -1.0f;
	glReadPixels(x, y, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
	return depth;
}

// Reads of pixels, depth and stencil come from the target's framebuffer.
void ReadFrom(const NRenderTarget& target)
{
	// Only the read binding moves. The draw binding stays on the active target, so later clears
	// still go there.
	glBindFramebuffer(GL_READ_FRAMEBUFFER, NameOf(target.framebuffer));
}

int StencilAt(int x, int y)
{
	// The tests write 5 and 7 and expect 0 after a clear, so a leftover 99 cannot be mistaken for
	// one of those.
	GLubyte stencil = 99;
	glReadPixels(x, y, 1, 1, GL_STENCIL_INDEX, GL_UNSIGNED_BYTE, &stencil);
	return stencil;
}
} // namespace

class RenderTargets : public DeviceFixture
{
protected:
	// A test's local targets are already destroyed when this runs. The cache is emptied before the
	// base class tears down, while the renderer is still there to be used.
	void TearDown() override
	{
		renderer->restoreBackBuffer();
		glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
		NTexMgr::GetInstance()->freeAll();
		DeviceFixture::TearDown();
	}

	// How often the renderer lists the target, and where it first does.
	int Listed(const NRenderTarget* target, int* index = nullptr) const
	{
		int found = 0;
		// The post-increment sits in the condition so that each match is counted while the index
		// is written for the first one alone: matches at 2 and 5 return 2 and set the index to 2.
		// With no match the index keeps the caller's value, which is why callers start it at -1.
		for (unsigned i = 0; i < renderer->renderTargets.count; ++i)
			if (renderer->renderTargets[i] == target && found++ == 0 && index)
				*index = (int)i;
		return found;
	}

	// The window size passed is the same on each call, so a target comes back with another size
	// only if its own width and height were changed beforehand.
	void Reset()
	{
		int width = WIDTH;
		int height = HEIGHT;
		bool a = false;
		bool b = false;
		renderer->reset(window, width, height, a, b);
	}
};

TEST_F(RenderTargets, CleanFrameIsCachedListedAndSetsTheViewport)
{
	NRenderTarget frame(NHashedString("Clean Frame"), 256, 224, NTF_RGB, false, true);
	EXPECT_EQ(frame.name, NHashedString("Clean Frame"));
	EXPECT_TRUE(frame.hasDepthStencil);
	EXPECT_FALSE(frame.drawnSinceMipmaps);
	EXPECT_EQ(Listed(&frame), 1);

	NTexture* texture = NTexMgr::GetInstance()->get(NHashedString("Clean Frame"));
	ASSERT_NE(texture, nullptr);
	// The cache entry shares the target's texture wrapper, so the pointers themselves must be
	// equal.
	EXPECT_EQ(texture->handle, frame.texture);
	EXPECT_EQ(texture->renderTarget, &frame);

	// Binding to slot 0 is enough to set the drawn flag; nothing has been rendered yet at this
	// point.
	frame.setAsActiveTarget(0);
	EXPECT_TRUE(frame.drawnSinceMipmaps);
	EXPECT_EQ(renderer->targetWidth, 256);
	EXPECT_EQ(renderer->targetHeight, 224);
	EXPECT_EQ(Viewport(), (std::array<GLint, 4>{0, 0, 256, 224}));
	EXPECT_EQ(Integer(GL_DRAW_FRAMEBUFFER_BINDING), (GLint)NameOf(frame.framebuffer));
	EXPECT_EQ(glCheckFramebufferStatus(GL_DRAW_FRAMEBUFFER), (GLenum)GL_FRAMEBUFFER_COMPLETE);

	// Depth is checked by the kind of object attached and stencil by its name. The packed format
	// checked below is what lets a single renderbuffer serve both attachments.
	GLint type = 0;
	GLint attached = 0;
	glGetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, GL_DEPTH_ATTACHMENT,
	                                      GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &type);
	glGetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, GL_STENCIL_ATTACHMENT,
	                                      GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME, &attached);
	EXPECT_EQ(type, GL_RENDERBUFFER);
	EXPECT_EQ((GLuint)attached, NameOf(frame.depthStencil));
	// The format query works on the bound renderbuffer, so it is bound just for this and released
	// again.
	glBindRenderbuffer(GL_RENDERBUFFER, NameOf(frame.depthStencil));
	GLint storage = 0;
	glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_INTERNAL_FORMAT, &storage);
	glBindRenderbuffer(GL_RENDERBUFFER, 0);
	EXPECT_EQ(storage, GL_DEPTH24_STENCIL8);
	glGetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0,
	                                      GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME, &attached);
	EXPECT_EQ((GLuint)attached, NameOf(frame.texture));
}

TEST_F(RenderTargets, OtherSlotsBindButKeepTheViewport)
{
	NRenderTarget first(NHashedString("First"), 32, 16, NTF_RGBA, false, true);
	NRenderTarget second(NHashedString("Second"), 8, 8, NTF_RGBA, false, true);
	first.setAsActiveTarget(0);
	// Slot 1 takes over the draw framebuffer, but the size and viewport must remain the 32 x 16
	// set through slot 0, not become 8 x 8.
	second.setAsActiveTarget(1);
	EXPECT_EQ(Integer(GL_DRAW_FRAMEBUFFER_BINDING), (GLint)NameOf(second.framebuffer));
	EXPECT_EQ(renderer->targetWidth, 32);
	EXPECT_EQ(renderer->targetHeight, 16);
	EXPECT_EQ(Viewport(), (std::array<GLint, 4>{0, 0, 32, 16}));
	EXPECT_TRUE(second.drawnSinceMipmaps);

	renderer->SetDefaultRenderTarget(&second);
	EXPECT_EQ(renderer->defaultRenderTarget, &second);
	EXPECT_EQ(Integer(GL_DRAW_FRAMEBUFFER_BINDING), (GLint)NameOf(second.framebuffer));
	// The second target is a local, so the renderer's default is set back to null before that
	// target's lifetime ends.
	renderer->SetDefaultRenderTarget(nullptr);
}

TEST_F(RenderTargets, AResetRebuildsInPlaceAndDeletesTheOldObjects)
{
	const unsigned before = NGLObjMgr::GetInstance()->objects.count;
	NRenderTarget a(NHashedString("Clean Frame"), 256, 224, NTF_RGB, false, true);
	NRenderTarget b(NHashedString("Bloom"), 64, 32, NTF_RGBA, true, true);
	int indexA = -1;
	int indexB = -1;
	Listed(&a, &indexA);
	Listed(&b, &indexB);
	// The GL names are copied as plain numbers, because the wrappers they came from may be
	// replaced by the reset.
	const GLuint oldTexture = NameOf(a.texture);
	const GLuint oldFrame = NameOf(a.framebuffer);
	const GLuint oldDepth = NameOf(a.depthStencil);

	Reset();

	int newIndexA = -1;
	int newIndexB = -1;
	EXPECT_EQ(Listed(&a, &newIndexA), 1);
	EXPECT_EQ(Listed(&b, &newIndexB), 1);
	EXPECT_EQ(newIndexA, indexA);
	EXPECT_EQ(newIndexB, indexB);
	EXPECT_EQ(a.name, NHashedString("Clean Frame"));
	EXPECT_EQ(a.width, 256);
	NTexture* texture = NTexMgr::GetInstance()->get(NHashedString("Clean Frame"));
	ASSERT_NE(texture, nullptr);
	EXPECT_EQ(texture->handle, a.texture);
	// Each target holds three wrappers (texture, framebuffer and depth-stencil), so two targets
	// make 2 x 3 = 6. A rebuild that left old wrappers behind would give more.
	EXPECT_EQ(NGLObjMgr::GetInstance()->objects.count, before + 6);
	// The old names are gone, unless GL handed the same name out again for the rebuilt object.
	EXPECT_TRUE(!glIsTexture(oldTexture) || oldTexture == NameOf(a.texture) ||
	            oldTexture == NameOf(b.texture));
	EXPECT_TRUE(!glIsFramebuffer(oldFrame) || oldFrame == NameOf(a.framebuffer) ||
	            oldFrame == NameOf(b.framebuffer));
	EXPECT_TRUE(!glIsRenderbuffer(oldDepth) || oldDepth == NameOf(a.depthStencil) ||
	            oldDepth == NameOf(b.depthStencil));

	a.setAsActiveTarget(0);
	EXPECT_EQ(glCheckFramebufferStatus(GL_DRAW_FRAMEBUFFER), (GLenum)GL_FRAMEBUFFER_COMPLETE);
}

TEST_F(RenderTargets, DestroyingUnlistsAndReleasesTheEntry)
{
	const unsigned before = NGLObjMgr::GetInstance()->objects.count;
	NRenderTarget kept(NHashedString("Kept"), 4, 4, NTF_RGBA, false, true);
	{
		// The inner scope destroys these two in reverse order while the outer target lives on, so
		// the list has to shrink from 3 to 1 and still hold the right pointer at index 0.
		NRenderTarget gone(NHashedString("Gone"), 4, 4, NTF_RGBA, false, true);
		NRenderTarget last(NHashedString("Last"), 4, 4, NTF_RGBA, false, true);
		EXPECT_EQ(renderer->renderTargets.count, 3u);
	}
	EXPECT_EQ(renderer->renderTargets.count, 1u);
	EXPECT_EQ(renderer->renderTargets[0], &kept);
	EXPECT_FALSE(NTexMgr::GetInstance()->isLoaded(NHashedString("Gone")));
	EXPECT_TRUE(NTexMgr::GetInstance()->isLoaded(NHashedString("Kept")));
	EXPECT_EQ(NGLObjMgr::GetInstance()->objects.count, before + 3);

	// Freeing twice does nothing the second time; the target can then be built anew.
	kept.free(false);
	kept.free(false);
	EXPECT_EQ(kept.framebuffer, nullptr);
	EXPECT_EQ(renderer->renderTargets.count, 0u);
	EXPECT_EQ(NGLObjMgr::GetInstance()->objects.count, before);
	// The freed object is built again under another name, so the cache must know the new name and
	// no longer the old one.
	kept.ConstructExternally(NHashedString("Rebuilt"), 16, 8, NTF_RGBA, true, true);
	EXPECT_EQ(Listed(&kept), 1);
	EXPECT_TRUE(kept.mipmapped);
	EXPECT_EQ(kept.width, 16);
	EXPECT_TRUE(NTexMgr::GetInstance()->isLoaded(NHashedString("Rebuilt")));
	EXPECT_FALSE(NTexMgr::GetInstance()->isLoaded(NHashedString("Kept")));
}

TEST_F(RenderTargets, ANullNameIsDrawnIntoButNotCached)
{
	NRenderTarget target(NHashedString(), 4, 2, NTF_RGBA, false, true);
	EXPECT_EQ(NTexMgr::GetInstance()->textures.count, 0u);
	EXPECT_EQ(Listed(&target), 1);
	target.setAsActiveTarget(0);
	renderer->clearColor(NColor8(10, 20, 30, 40));
	glFinish();
	NColor8 pixels[8];
	// The 4 x 2 target fills the eight array entries exactly; the size is passed in bytes.
	target.CopyToBuffer(pixels, sizeof(pixels), NHashedString());
	for (const NColor8& p : pixels)
		EXPECT_EQ(p, NColor8(10, 20, 30, 40));
}

TEST_F(RenderTargets, ClearsIgnoreAndRestoreTheWriteMasks)
{
	NRenderTarget target(NHashedString("Masks"), 4, 4, NTF_RGBA, false, true);
	target.setAsActiveTarget(0);
	ReadFrom(target);
	renderer->clear(NColor8(255, 0, 0, 255), 0.25f);
	EXPECT_EQ(Pixel(1, 1), (std::array<uint8_t, 4>{255, 0, 0, 255}));
	EXPECT_NEAR(DepthAt(1, 1), 0.25f, 1e-6);

	// A pass that switched depth and colour writes off, with stencil 5 in the buffer.
	glClearStencil(5);
	glClear(GL_STENCIL_BUFFER_BIT);
	// glClear obeys the write masks, so the renderer's clears have to lift them to have an effect
	// and then put them back.
	glDepthMask(GL_FALSE);
	glColorMask(GL_FALSE, GL_TRUE, GL_FALSE, GL_TRUE);
	renderer->clearDepth(1.0f);
	EXPECT_EQ(Pixel(1, 1), (std::array<uint8_t, 4>{255, 0, 0, 255}));
	EXPECT_NEAR(DepthAt(1, 1), 1.0f, 1e-6);
	EXPECT_EQ(StencilAt(1, 1), 0);
	GLboolean depthMask = GL_TRUE;
	GLboolean colourMask[4] = {};
	glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
	glGetBooleanv(GL_COLOR_WRITEMASK, colourMask);
	EXPECT_EQ(depthMask, GL_FALSE);
	EXPECT_EQ(colourMask[0], GL_FALSE);
	EXPECT_EQ(colourMask[1], GL_TRUE);

	// Red and blue are the masked channels and also the two that differ between the old and new
	// colour. A clear that obeyed the mask would leave (255, 0, 0, 255) in place.
	renderer->clearColor(NColor8(0, 0, 255, 255));
	EXPECT_EQ(Pixel(1, 1), (std::array<uint8_t, 4>{0, 0, 255, 255}));
	EXPECT_NEAR(DepthAt(1, 1), 1.0f, 1e-6);
	glDepthMask(GL_TRUE);
	glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

// A reset keeps the GL objects of a target whose size and format stay and clears them; what a later
// pass reads must be what a target made new would hold, whatever the last pass left in the buffers
// and in the scissor and stencil state.
TEST_F(RenderTargets, AResetLeavesEachTargetAsANewOneOfItsSizeWouldBe)
{
	struct Case
	{
		const char* name;
		int width, height;
		NTextureFormat format;
		bool mipmapped;
		int resizedWidth, resizedHeight;
	};
	const Case cases[] = {
	    {"Same RGB", 256, 224, NTF_RGB, false, 256, 224},
	    {"Same RGBA mipmapped", 64, 32, NTF_RGBA, true, 64, 32},
	    {"Resized", 64, 32, NTF_RGBA, false, 32, 16},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		NRenderTarget target(NHashedString(c.name), c.width, c.height, c.format, c.mipmapped, true);
		target.setAsActiveTarget(0);
		// Conspicuous values fill the whole target first, while no scissor is set, so contents
		// that outlive the reset can show up against the fresh target.
		glClearColor(1.0f, 0.5f, 0.25f, 0.75f);
		glClearDepth(0.5);
		glClearStencil(7);
		glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
		// A clear during the reset that obeyed this box would reach pixel (0, 0) alone, and the
		// stencil mask would limit it to the low four bits.
		glScissor(0, 0, 1, 1);
		glEnable(GL_SCISSOR_TEST);
		glStencilMask(0x0F);
		// The reset takes the target's size from these fields; the third case goes from 64 x 32 to
		// 32 x 16.
		target.width = c.resizedWidth;
		target.height = c.resizedHeight;

		Reset();

		EXPECT_TRUE(glIsEnabled(GL_SCISSOR_TEST));
		EXPECT_EQ(Integer(GL_STENCIL_WRITEMASK), 0x0F);
		// The state is lifted only after it was checked, and before the comparison target is
		// built, so that it cannot affect that target or the next case.
		glDisable(GL_SCISSOR_TEST);
		glStencilMask(0xFF);
		EXPECT_EQ(Listed(&target), 1);
		GLint width = 0;
		glBindTexture(GL_TEXTURE_2D, NameOf(target.texture));
		glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
		glBindTexture(GL_TEXTURE_2D, 0);
		EXPECT_EQ(width, c.resizedWidth);
		NRenderTarget fresh(NHashedString("Fresh"), c.resizedWidth, c.resizedHeight, c.format, c.mipmapped, true);
		const int x = c.resizedWidth - 1;
		const int y = c.resizedHeight - 1;
		ReadFrom(fresh);
		// The three reference values are taken before the read binding moves on to the reset
		// target.
		const auto freshPixel = Pixel(x, y);
		const float freshDepth = DepthAt(x, y);
		const int freshStencil = StencilAt(x, y);
		ReadFrom(target);
		// Pixel (0, 0) lies inside the scissor box and the far corner, (255, 223) in the first
		// case, outside it, so a partial clear shows as a difference.
		EXPECT_EQ(Pixel(0, 0), freshPixel);
		EXPECT_EQ(Pixel(x, y), freshPixel);
		EXPECT_EQ(DepthAt(x, y), freshDepth);
		EXPECT_EQ(StencilAt(x, y), freshStencil);
	}
}
