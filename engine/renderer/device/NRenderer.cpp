/*
 * Runs the GL context and the frame cycle, and forwards effect and texture requests to their
 * caches. init creates the context, loads the GL functions and sets the default state. A frame
 * goes Begin, draws, End, Present, guarded by inFrame and presented. The draw methods turn a
 * primitive count into an index count and meet in DrawElements. reset releases dynamic resources
 * and the render targets that no longer fit, builds them again, and calls the registered callbacks
 * before and after unless the device is lost.
 */
#include "NRenderer.h"

#include <GL/glew.h>
#include <cstring>

#include "NColor8.h"
#include "NGLLoader.h"
#include "NGLObjectTexture.h"
#include "NLogger.h"
#include "NMessageBox.h"
#include "NPointerList.h"
#include "NRenderTarget.h"
#include "NResource.h"
#include "NShaderMgr.h"
#include "NStringMgr.h"
#include "NTexMgr.h"

NRenderer* NRenderer::Instance = nullptr;

NRenderer* NRenderer::GetInstance()
{
	if (!Instance)
		Instance = new NRenderer();
	return Instance;
}

// A frame waits at most a clear per target; the list keeps its room so that frames allocate nothing.
NRenderer::NRenderer()
{
	waitingDepthClears.noShrink = true;
}

NRenderer::~NRenderer()
{
	deinit();
	DestroyAllRenderStages();
	// Renderables that outlive the renderer must not reach it.
	if (Instance == this)
		Instance = nullptr;
}

bool NRenderer::init(SDL_Window* targetWindow, int& width, int& height, bool&, bool&,
                     NUtilVector<NHashedString>&)
{
	window = targetWindow;
	// Alpha test and polygon modes need the compatibility profile.
	SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
	context = SDL_GL_CreateContext(window);
	if (!context)
		return ReportStartFailure("The OpenGL context could not be created.", SDL_GetError());
	SDL_GL_MakeCurrent(window, context);
	GLenum glew = LoadGLEntryPoints();
	if (glew != GLEW_OK)
	{
		const char* detail = reinterpret_cast<const char*>(glewGetErrorString(glew));
		// A context without entry points is of no use, so it is taken down and context is null, as
		// when creation fails.
		SDL_GL_MakeCurrent(nullptr, nullptr);
		SDL_GL_DeleteContext(context);
		context = nullptr;
		return ReportStartFailure("GLEW could not be initialised.", detail);
	}
	NLogger::Log("setParams");
	NLogger::Log("setDefaultState");
	setDefaultState();
	NLogger::Log("init succeeded");
	backBufferWidth = targetWidth = width;
	backBufferHeight = targetHeight = height;
	initialised = true;
	return true;
}

bool NRenderer::ReportStartFailure(const char* what, const char* detail)
{
	const char* text = Text("%s\n\n%s", what, detail ? detail : "");
	NLogger::Log(text);
	NMessageBox::Show(text, "Error", NMessageBoxStyle_Error);
	return false;
}

void NRenderer::reset(SDL_Window* targetWindow, int& width, int& height, bool&, bool&)
{
	window = targetWindow;
	if (!deviceLost)
		CallAll(preResetCallbacks);
	deviceLost = false;
	NShaderMgr* effects = NShaderMgr::GetInstance();
	effects->OnLostDevice();
	ReleaseDynamicResources();
	for (NRenderTarget* target : renderTargets)
		if (!RenderTargetFits(target))
			target->free(true);
	effects->OnLostDevice();
	effects->OnResetDevice();
	setDefaultState();
	for (NRenderTarget* target : renderTargets)
	{
		// A target that kept its texture is only cleared; one without a texture is made again.
		if (target->texture)
			ClearRenderTargetAsNew(target);
		else
			target->initTarget(gNullStr, true);
	}
	TryRenewDynamicResourcesAndFullscreen();
	// Otherwise setVertexBuffer and setIndexBuffer would take the same buffer for already bound
	// and skip binding it.
	boundVertexBuffer = nullptr;
	boundIndexBuffer = nullptr;
	if (!deviceLost)
		CallAll(postResetCallbacks);
	backBufferWidth = targetWidth = width;
	backBufferHeight = targetHeight = height;
}

void NRenderer::deinit()
{
	DestroyAllRenderPasses();
	DestroyAllRenderGroups();
	// The context is released from the thread before it is deleted; a second call finds context
	// null and skips the deletion.
	SDL_GL_MakeCurrent(nullptr, nullptr);
	if (context)
		SDL_GL_DeleteContext(context);
	context = nullptr;
	window = nullptr;
}

void NRenderer::setDefaultState()
{
	glFrontFace(GL_CCW);
	glCullFace(GL_BACK);
	glEnable(GL_CULL_FACE);
	glDepthMask(GL_TRUE);
	glEnable(GL_DEPTH_TEST);
}

void NRenderer::CallAll(const NUtilVector<NRendererCallback>& callbacks)
{
	for (NRendererCallback callback : callbacks)
		callback();
}

void NRenderer::Begin()
{
	// A call inside a frame, or before the last frame was presented, leaves both flags as they
	// are.
	if (inFrame || !presented)
		return;
	presented = false;
	inFrame = true;
}

void NRenderer::End()
{
	inFrame = false;
}

void NRenderer::Present()
{
	if (inFrame)
		return;
	presented = true;
	SDL_GL_SwapWindow(window);
}

int NRenderer::DrawCount(int n, int perPrimitive, int all) const
{
	// n counts primitives: 10 triangles want 30 indices, but with 24 bound the result is 24. For
	// -1, renderPoints asks for one index per vertex and is limited in the same way.
	int wanted = n == -1 ? all : perPrimitive * n;
	if (wanted > boundIndexCount)
		wanted = boundIndexCount;
	return wanted;
}

void NRenderer::DrawElements(unsigned int mode, int count)
{
	// The set methods and the buffers' free put the bound counts at 0 when nothing is bound, which
	// ends the draw here.
	if (count <= 0 || boundVertexCount <= 0)
		return;
	// This must precede the draw, which would otherwise test against the old depth.
	if (waitingDepthClears.count > 0)
		ClearDepthBeforeTestedDraw();
	// The type matches the 16-bit indices of NIndBuf, and the null pointer means offset 0 in the
	// bound element buffer.
	glDrawElements(mode, count, GL_UNSIGNED_SHORT, nullptr);
}

void NRenderer::render(int n)
{
	DrawElements(GL_TRIANGLES, DrawCount(n, 3, boundIndexCount));
}

void NRenderer::renderLines(int n)
{
	DrawElements(GL_LINES, DrawCount(n, 2, boundIndexCount));
}

void NRenderer::renderPoints(int n)
{
	DrawElements(GL_POINTS, DrawCount(n, 1, boundVertexCount));
}

void NRenderer::SetLostDevice(bool lost)
{
	// Callbacks run only on the change to lost, and before deviceLost is set, so they still read
	// false.
	if (lost && !deviceLost)
		CallAll(lostDeviceCallbacks);
	deviceLost = lost;
}

void NRenderer::RegisterDynamicResource(NResource* resource)
{
	// Registering twice keeps one entry, so one Unregister call is enough to remove the resource.
	ListAddUnique(dynamicResources, resource);
}

void NRenderer::UnregisterDynamicResource(NResource* resource)
{
	ListRemoveFirst(dynamicResources, resource);
}

void NRenderer::ReleaseDynamicResources()
{
	for (NResource* resource : dynamicResources)
		resource->ReleaseDynamic();
}

void NRenderer::RenewDynamicResources()
{
	for (NResource* resource : dynamicResources)
		resource->RenewDynamic();
}

void NRenderer::TryRenewDynamicResourcesAndFullscreen()
{
	NLogger::Log("BEGIN NRenderer::TryRenewDynamicResourcesAndFullscreen");
	// While the device is lost nothing is renewed; the resources wait for a later call.
	if (!deviceLost)
	{
		NLogger::Log("!bDeviceLost, calling RenewDynamicResources");
		RenewDynamicResources();
		NLogger::Log("Finished calling RenewDynamicResources");
	}
	NLogger::Log("END NRenderer::TryRenewDynamicResourcesAndFullscreen");
}

void NRenderer::restoreBackBuffer()
{
	// Only the draw binding changes; a framebuffer bound for reading stays bound. Target size and
	// viewport follow the back buffer.
	glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
	targetWidth = backBufferWidth;
	targetHeight = backBufferHeight;
	glViewport(0, 0, backBufferWidth, backBufferHeight);
}

void NRenderer::CopySurfaceToBuffer(void* surface, NColor8* dst, unsigned int bytes, NHashedString)
{
	NGLObjectTexture* texture = static_cast<NGLObjectTexture*>(surface);
	unsigned char* pixels = texture->Lock();
	glBindTexture(GL_TEXTURE_2D, texture->glName);
	glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
	glBindTexture(GL_TEXTURE_2D, 0);
	unsigned int available = texture->byteSize > 0 ? static_cast<unsigned int>(texture->byteSize) : 0u;
	// Copies the smaller of the two sizes: a request for 4096 bytes from a texture of 1024 copies
	// 1024 and leaves the rest of dst untouched.
	memcpy(dst, pixels, bytes < available ? bytes : available);
	texture->Unlock();
}

NShader* NRenderer::loadShader(const char* file, NHashedString name)
{
	return NShaderMgr::GetInstance()->loadShader(file, name);
}

void NRenderer::unloadShader(NHashedString name)
{
	NShaderMgr::GetInstance()->unloadShader(name);
}

NTexture* NRenderer::loadTexture(const char* file, NHashedString name, const char* paletteFile)
{
	return NTexMgr::GetInstance()->loadTexture(file, name, paletteFile);
}

NTexture* NRenderer::makeTexture(int width, int height, NTextureFormat format, NHashedString name,
                                 bool openLevels, bool extraFlag, bool cube)
{
	return NTexMgr::GetInstance()->makeTexture(width, height, format, name, openLevels, extraFlag, cube);
}

void NRenderer::unloadTexture(NHashedString name)
{
	NTexMgr::GetInstance()->unloadTexture(name);
}
