#pragma once

#include <SDL.h>
#include <cstdio>

#include "NCubeFace.h"
#include "NHashedString.h"
#include "NTextureFormat.h"
#include "NUtilVector.h"

class NColor8;
class NColor32f;
class NGLObjectShader;
class NGLObjectTechnique;
class NGLObjectTechniquePass;
class NIndBuf;
class NRenderTarget;
class NResource;
class NTexture;
class NVertBuf;
struct NVertStr;

typedef void (*NRendererCallback)();

// The one object through which every OpenGL call is made: the context on the
// application's window, the frame flags, the draw calls, buffers, effects,
// render states and the device reset. Main thread only.
class NRenderer
{
public:
	static NRenderer* GetInstance();
	static NRenderer* Instance;

	NRenderer();
	~NRenderer();
	NRenderer(const NRenderer&) = delete;
	NRenderer& operator=(const NRenderer&) = delete;

	// Creates the context on the window. A context or GLEW that fails is reported
	// (log and message box) and leaves the renderer uninitialised: false.
	bool init(SDL_Window* window, int& width, int& height, bool& unusedA, bool& unusedB,
	          NUtilVector<NHashedString>& warnings);
	void reset(SDL_Window* window, int& width, int& height, bool& unusedA, bool& unusedB);
	void deinit();
	void setDefaultState();

	// Frames: Begin starts one only after the previous frame was presented.
	void Begin();
	void End();
	void Present();

	// Draws from the bound index buffer: n triangles, lines or points, or all with -1.
	void render(int n);
	void renderLines(int n);
	void renderPoints(int n);

	// Device loss and the resources rebuilt on reset.
	void SetLostDevice(bool lost);
	void RegisterDynamicResource(NResource* resource);
	void UnregisterDynamicResource(NResource* resource);
	void ReleaseDynamicResources();
	void RenewDynamicResources();
	void TryRenewDynamicResourcesAndFullscreen();
	void restoreBackBuffer();

	// Level 0 of an NGLObjectTexture as RGBA bytes, bottom row first.
	void CopySurfaceToBuffer(void* surface, NColor8* dst, unsigned int bytes, NHashedString name);

	// Texture cache forwards.
	NTexture* loadTexture(const char* file, NHashedString name, const char* paletteFile);
	NTexture* makeTexture(int width, int height, NTextureFormat format, NHashedString name, bool openLevels,
	                      bool extraFlag, bool cube);
	void unloadTexture(NHashedString name);

	// Vertex and index buffers; buffers travel as their NGLObject wrappers.
	void CreateVertexBuffer(unsigned int bytes, bool dynamic, bool unused, void*& out);
	void CreateIndexBuffer(unsigned int bytes, bool unused, bool dynamic, void*& out);
	// Map the whole buffer; null when GL refuses the mapping.
	void* LockVertexBuffer(void* buffer, unsigned int offset, unsigned int size, bool writeOnly, bool unused);
	void* LockIndexBuffer(void* buffer, unsigned int offset, unsigned int size);
	void UnlockVertexBuffer(void* buffer);
	void UnlockIndexBuffer(void* buffer);
	void FreeVertexBuffer(void*& buffer);
	void FreeIndexBuffer(void*& buffer);
	void CreateVertexDeclaration(NVertStr* streams, int count, void*& out);
	void FreeVertexDeclaration(void*& declaration);
	// Bind for drawing against the current technique pass's attributes.
	void setVertexBuffer(NVertBuf* vb);
	void setIndexBuffer(NIndBuf* ib);

	// Effects: compiles the files a ".fxo" key names into an NGLObjectShader tree
	// (null when the key yields no pass); FreeShader deletes the tree and its GL objects.
	void CompileShader(const char* key, void*& handle);
	void FreeShader(void*& handle);

	// Render and sampler states from their names to GL values.
	static unsigned int GetCompareFunc(NHashedString name);
	static unsigned int GetBlendFunc(NHashedString name);
	static void GetCullFunc(NHashedString name, unsigned int& frontFace, unsigned char& enable);
	static unsigned int GetFillFunc(NHashedString name);
	static bool GetBoolean(NHashedString name);
	static int GetAddressMode(NHashedString name);
	static int GetFilterMode(NHashedString name);
	static void glToggle(NHashedString value, unsigned int capability);
	// Apply the current technique pass's render states, or one sampler's states to
	// the texture bound to GL_TEXTURE_2D.
	void UpdateRenderStates();
	void UpdateTextureStates(NHashedString sampler, NHashedString texture);

	// Textures and render targets, done with the texture cache and NRenderTarget.
	static int GetGLFormat(NTextureFormat format);
	void CreateTexture(int width, int height, NTextureFormat format, int levels, bool extraFlag,
	                   void*& handle, int& levelCount, FILE* file, int unitBytes, bool blocks);
	void* LockTexture(void* handle, unsigned int level, bool flag);
	void UnlockTexture(void* handle, unsigned int level);
	void FreeTexture(void*& handle);
	void HandleDDSTexture(const char* file, void*& handle, int& width, int& height, int& levelCount,
	                      bool& cube);
	void CreateCubeMap(int size, NTextureFormat format, int levels, bool flag, void*& handle,
	                   int& levelCount);
	void* LockCubeMap(void* handle, NCubeFace face, unsigned int level, bool flag);
	void UnlockCubeMap(void* handle, NCubeFace face, unsigned int level);
	void FreeCubeMap(void*& handle);
	void initRenderTarget(NRenderTarget* target, void*& framebuffer, void*& texture, void*& depthStencil,
	                      bool rebuild);
	void freeRenderTarget(NRenderTarget* target, void*& framebuffer, void*& texture, void*& depthStencil,
	                      bool rebuild);
	void setRenderTarget(NRenderTarget* target, int slot);
	void SetDefaultRenderTarget(NRenderTarget* target);
	void clearInternal(bool color, bool depth, NColor8 c, float z);
	void clear(NColor8 c, float z);
	void clearColor(NColor8 c);
	void clearDepth(float z);

	// Kept for a complete interface; this renderer has nothing to do in them.
	void TestCaps() {}
	void setParams() {}
	void validateDispMode() {}
	void saveBackBuffer() {}
	void freeBackBuffer() {}
	void makeDefaultDepthStencilSurface() {}
	void saveDepthStencilSurface() {}
	void restoreDepthStencilSurface() {}
	void freeDepthStencilSurface() {}
	void createEventQuery(void*&) {}
	void freeEventQuery(void*&) {}
	void setTextureToTarget(NRenderTarget*, const char*) {}
	void copySurfaceToSurface(void*, void*) {}
	void ClearTextureBindings() {}
	void DeleteSavedTempSurfaces() {}
	void CopySurfaceToBuffer(void*, NColor32f*, unsigned int, NHashedString) {}
	void CopyBufferToSurface(void*, NColor8*, unsigned int, NHashedString) {}
	void CopyBufferToSurface(void*, NColor32f*, unsigned int, NHashedString) {}
	void CreateTextureWithFormat() {}
	void CreateCubeMapWithFormat() {}

	SDL_Window* window = nullptr;
	SDL_GLContext context = nullptr;
	unsigned int techniquePassCount = 0;
	bool deviceLost = false;
	bool initialised = false;
	bool inFrame = false;
	bool presented = true;
	int backBufferWidth = 0;
	int backBufferHeight = 0;
	int targetWidth = 0;
	int targetHeight = 0;
	int boundVertexCount = 0;
	int boundIndexCount = 0;
	NVertBuf* boundVertexBuffer = nullptr;
	NIndBuf* boundIndexBuffer = nullptr;
	NGLObjectShader* currentShader = nullptr;
	NGLObjectTechnique* currentTechnique = nullptr;
	NGLObjectTechniquePass* currentTechniquePass = nullptr;
	NUtilVector<NRendererCallback> preResetCallbacks;
	NUtilVector<NRendererCallback> postResetCallbacks;
	NUtilVector<NRendererCallback> lostDeviceCallbacks;
	NUtilVector<NRenderTarget*> renderTargets;
	bool clearDrawQueues = true;
	bool outputRenderTargets = false;
	int renderTargetDumpCounter = 0;
	NRenderTarget* defaultRenderTarget = nullptr;
	NUtilVector<NResource*> dynamicResources;

	// Attribute locations the last bound vertex buffer enabled.
	static NUtilVector<int> DebugAttrLocs;

private:
	bool ReportStartFailure(const char* what, const char* detail);
	static void CallAll(const NUtilVector<NRendererCallback>& callbacks);
	int DrawCount(int n, int perPrimitive, int all) const;
	void DrawElements(unsigned int mode, int count);
	void BindElementBufferOf(NIndBuf* ib);
	void FeedStream(NVertBuf* vb, int stream, unsigned int program, const char* attribute);
};
