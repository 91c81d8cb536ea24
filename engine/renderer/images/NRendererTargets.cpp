/*
 * Builds, binds, clears and frees the framebuffers behind render targets, and can hold a depth
 * clear back until a draw needs it. Waiting clears are kept by GL framebuffer name, so a real
 * depth clear or the freeing of a framebuffer also drops its waiting entry.
 * ClearDepthBeforeTestedDraw has to run once the draw's target and test states are set, since it
 * reads both from GL. The list of targets changes when one is first built or finally freed, not
 * during a rebuild.
 */
#include <GL/glew.h>

#include "NColor32f.h"
#include "NColor8.h"
#include "NGLObjMgr.h"
#include "NGLObjectRenderBuffer.h"
#include "NGLObjectRenderTarget.h"
#include "NGLObjectTexture.h"
#include "NRenderTarget.h"
#include "NRenderer.h"

namespace
{
// Asks GL for the binding, so it holds whichever function bound last. The answer 0 is the default
// framebuffer, which can have a waiting clear like any other.
unsigned int BoundDrawFramebuffer()
{
	GLint bound = 0;
	glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &bound);
	return (unsigned int)bound;
}

// Deletes the GL object a wrapper names with the given GL call, then the wrapper.
void Release(void*& handle, void (*deleteNames)(GLsizei, const GLuint*))
{
	NGLObject* object = static_cast<NGLObject*>(handle);
	if (!object)
		return;
	// The GL name lives in the wrapper, so it is used before the wrapper goes. The nulled handle
	// turns a second release into a no-op.
	deleteNames(1, &object->glName);
	NGLObjMgr::GetInstance()->ReleaseObject(object);
	handle = nullptr;
}

// GLEW reaches this call through a pointer loaded at run time, so a plain function gives Release
// an ordinary address to take.
void DeleteRenderbuffers(GLsizei n, const GLuint* names)
{
	glDeleteRenderbuffers(n, names);
}

void DeleteFramebuffers(GLsizei n, const GLuint* names)
{
	glDeleteFramebuffers(n, names);
}
} // namespace

void NRenderer::initRenderTarget(NRenderTarget* target, void*& framebuffer, void*& texture,
                                 void*& depthStencil, bool rebuild)
{
	int levelCount = 0;
	// Zero levels gives storage to level 0 alone and leaves the level range open, so a mip chain
	// can be built later. No file is passed, so no picture is loaded.
	CreateTexture(target->width, target->height, target->format, 0, true, texture, levelCount, nullptr, 0,
	              false);

	NGLObjectRenderTarget* frame = new NGLObjectRenderTarget();
	glGenFramebuffers(1, &frame->glName);
	// Attaching through GL_FRAMEBUFFER acts on the draw binding, so this framebuffer must stay
	// bound until depth, stencil and colour are all attached.
	glBindFramebuffer(GL_DRAW_FRAMEBUFFER, frame->glName);
	NGLObjMgr::GetInstance()->AddObject(frame);
	target->hasDepthStencil = true;

	NGLObjectRenderBuffer* buffer = new NGLObjectRenderBuffer();
	glGenRenderbuffers(1, &buffer->glName);
	NGLObjMgr::GetInstance()->AddObject(buffer);
	depthStencil = buffer;
	glBindRenderbuffer(GL_RENDERBUFFER, buffer->glName);
	glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, target->width, target->height);
	glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, buffer->glName);
	glBindRenderbuffer(GL_RENDERBUFFER, 0);

	glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
	                       static_cast<NGLObjectTexture*>(texture)->glName, 0);
	glCheckFramebufferStatus(GL_FRAMEBUFFER);
	glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
	framebuffer = frame;
	// A rebuilt target is still listed. A second entry would outlive the target, because
	// freeRenderTarget erases just one.
	if (!rebuild)
		renderTargets.push(target);
}

void NRenderer::freeRenderTarget(NRenderTarget* target, void*& framebuffer, void*& texture,
                                 void*& depthStencil, bool rebuild)
{
	// GL may give the name to the next framebuffer made.
	if (const NGLObject* frame = static_cast<NGLObject*>(framebuffer))
		ForgetWaitingDepthClear(frame->glName);
	// The handles are the target's own fields, passed by reference. Each is nulled as its object
	// goes, which is how NRenderTarget::free knows that nothing is left.
	FreeTexture(texture);
	Release(depthStencil, DeleteRenderbuffers);
	Release(framebuffer, DeleteFramebuffers);
	if (rebuild)
		return;
	for (unsigned int i = 0; i < renderTargets.count; ++i)
		if (renderTargets[i] == target)
		{
			renderTargets.erase(i, 1);
			break;
		}
}

// Tells whether the existing GL objects still match the target's description. The texture
// remembers the size and internal format it was made with, so a target changed from 512 to 1024
// wide fails here until it is rebuilt.
bool NRenderer::RenderTargetFits(const NRenderTarget* target) const
{
	const NGLObjectTexture* texture = static_cast<const NGLObjectTexture*>(target->texture);
	return texture && target->framebuffer && target->depthStencil && texture->width == target->width &&
	       texture->height == target->height && texture->glFormat == (unsigned int)GetGLFormat(target->format);
}

// Zero colour, depth and stencil, as in the GL objects a rebuild makes, for far less than making them:
// the driver fills new storage page by page. Its mips are built again from the cleared level before
// a filter reads them.
void NRenderer::ClearRenderTargetAsNew(NRenderTarget* target)
{
	glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<NGLObject*>(target->framebuffer)->glName);
	// A scissor box would limit the clear to part of the target, so the test is switched off and
	// put back afterwards.
	const GLboolean scissored = glIsEnabled(GL_SCISSOR_TEST);
	glDisable(GL_SCISSOR_TEST);
	GLint stencilMask = 0;
	glGetIntegerv(GL_STENCIL_WRITEMASK, &stencilMask);
	// clearInternal opens the colour and depth masks but takes the stencil mask as it finds it, so
	// every stencil bit is opened here first.
	glStencilMask(~0u);
	clearInternal(true, true, NColor8(0, 0, 0, 0), 0.0f);
	glStencilMask((GLuint)stencilMask);
	if (scissored)
		glEnable(GL_SCISSOR_TEST);
	// The default framebuffer is left bound, not the one bound on entry, so the caller must bind
	// its own target before drawing.
	glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
	if (target->mipmapped)
		target->drawnSinceMipmaps = true;
}

void NRenderer::setRenderTarget(NRenderTarget* target, int slot)
{
	NGLObject* frame = static_cast<NGLObject*>(target->framebuffer);
	// A target without GL objects falls back to the default framebuffer.
	glBindFramebuffer(GL_DRAW_FRAMEBUFFER, frame ? frame->glName : 0);
	// Other slots change the binding alone; the viewport and the stored target size follow slot 0.
	if (slot != 0)
		return;
	targetWidth = target->width;
	targetHeight = target->height;
	glViewport(0, 0, target->width, target->height);
}

void NRenderer::SetDefaultRenderTarget(NRenderTarget* target)
{
	defaultRenderTarget = target;
}

// The write masks of the current pass must not stop a clear, and survive it.
void NRenderer::clearInternal(bool color, bool depth, NColor8 c, float z)
{
	GLbitfield mask = 0;
	if (color)
		mask |= GL_COLOR_BUFFER_BIT;
	if (depth)
	{
		mask |= GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
		// This clear replaces the waiting one, which would otherwise wipe depth drawn in between.
		// The count is checked first to spare a GL query when nothing waits.
		if (waitingDepthClears.count > 0)
			ForgetWaitingDepthClear(BoundDrawFramebuffer());
	}
	const NColor32f f(c);
	GLboolean colourMask[4];
	GLboolean depthMask;
	GLint stencilMask;
	glGetBooleanv(GL_COLOR_WRITEMASK, colourMask);
	glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
	glGetIntegerv(GL_STENCIL_WRITEMASK, &stencilMask);
	glDepthMask(GL_TRUE);
	glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
	glClearColor(f.r, f.g, f.b, f.a);
	glClearDepth(z);
	glClearStencil(0);
	glClear(mask);
	glDepthMask(depthMask);
	glColorMask(colourMask[0], colourMask[1], colourMask[2], colourMask[3]);
	glStencilMask((GLuint)stencilMask);
}

void NRenderer::clear(NColor8 c, float z)
{
	clearInternal(true, true, c, z);
}

void NRenderer::clearColor(NColor8 c)
{
	// The depth value reaches GL's clear state but no buffer, as the mask has no depth bit.
	clearInternal(true, false, c, 1.0f);
}

void NRenderer::clearDepth(float z)
{
	clearInternal(false, true, NColor8(0, 0, 0, 255), z);
}

// Depth and stencil are read only by draws that test them; the picture of a target that none of
// its draws test is the same without the clear.
void NRenderer::clearDepthWhenTested(float z)
{
	const unsigned int framebuffer = BoundDrawFramebuffer();
	// Keeps at most one entry per framebuffer, and the latest depth wins: requests for 1.0 and
	// then 0.5 leave a single clear to 0.5.
	ForgetWaitingDepthClear(framebuffer);
	waitingDepthClears.push(WaitingDepthClear{framebuffer, z});
}

void NRenderer::ClearDepthBeforeTestedDraw()
{
	// With both tests off the entry stays waiting for a later draw.
	if (!glIsEnabled(GL_DEPTH_TEST) && !glIsEnabled(GL_STENCIL_TEST))
		return;
	const unsigned int framebuffer = BoundDrawFramebuffer();
	for (const WaitingDepthClear& waiting : waitingDepthClears)
	{
		if (waiting.framebuffer == framebuffer)
		{
			// clearDepth erases this very entry through ForgetWaitingDepthClear, so the loop must
			// end here: the reference and the iteration are no longer valid.
			clearDepth(waiting.depth);
			return;
		}
	}
}

void NRenderer::ForgetWaitingDepthClear(unsigned int framebuffer)
{
	for (unsigned int i = 0; i < waitingDepthClears.count; ++i)
	{
		if (waitingDepthClears[i].framebuffer == framebuffer)
		{
			waitingDepthClears.erase(i, 1);
			// There is one entry at most for a framebuffer, so the search can stop; when there is
			// none, nothing changes.
			return;
		}
	}
}
