#pragma once

#include <SDL.h>
#include <cstdio>

#include "EShaderParamType.h"
#include "NCubeFace.h"
#include "NHashedString.h"
#include "NTextureFormat.h"
#include "NUtilVector.h"

class NColor8;
class NColor32f;
class NGLObjectShader;
class NGLObjectShaderParamHandle;
class NGLObjectTechnique;
class NGLObjectTechniquePass;
class NIndBuf;
class NMat4;
class NPassTimes;
class NRenderGroup;
class NRenderPass;
class NRenderStage;
class NRenderTarget;
class NRenderableInterface;
class NResource;
class NShader;
class NTexture;
class NVec4;
class NVertBuf;
struct NVertStr;

typedef void (*NRendererCallback)();

// The one object through which every OpenGL call is made: the context on the
// application's window, the frame flags, the draw calls, buffers, effects,
// render states, the render stages, passes and groups with the frame walk that
// draws them, and the device reset. Main thread only.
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

	// Effect cache forwards.
	NShader* loadShader(const char* file, NHashedString name);
	void unloadShader(NHashedString name);

	// Texture cache forwards.
	NTexture* loadTexture(const char* file, NHashedString name, const char* paletteFile);
	NTexture* makeTexture(int width, int height, NTextureFormat format, NHashedString name, bool openLevels,
	                      bool extraFlag, bool cube);
	void unloadTexture(NHashedString name);
	// The largest texture side GL takes; 0 before the context exists.
	int GetMaxTextureSize() const;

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

	// Effect selection for drawing: each level resets the levels below it.
	void setShader(NShader* shader);
	void setTechnique(const void* technique);
	void beginTechnique();
	void endTechnique() {}
	// Makes pass index current: its program in use and its render states applied.
	void beginPass(unsigned int index);
	void endPass();

	// The first technique of the effect whose name matches ignoring case; null when none.
	void* getShaderTechniqueHandle(NShader* shader, const char* technique);
	void getShaderParamInfo(NShader*, NHashedString, void*&, const char*, unsigned int) {}
	// Creates the effect's techniques and, per pass, its uniform handles and parameter sets.
	void getShaderInfo(NShader* shader, NHashedString name, void*& handle);
	// The pass's handle of the uniform (an array uniform also answers to its bare name); null when none.
	NGLObjectShaderParamHandle* getShaderParamHandle(void* pass, const char* uniform);

	// Uniform setters for the program in use; a null handle sets nothing.
	void setShaderInt(NGLObjectShaderParamHandle* handle, int value);
	void setShaderIntArray(NGLObjectShaderParamHandle* handle, const int* values, int n);
	void setShaderFloat(NGLObjectShaderParamHandle* handle, float value);
	void setShaderFloatArray(NGLObjectShaderParamHandle* handle, const float* values, int n);
	void setShaderVector(NGLObjectShaderParamHandle* handle, const NVec4& value);
	void setShaderVectorArray(NGLObjectShaderParamHandle* handle, const NVec4* values, int n);
	void setShaderMatrix(NGLObjectShaderParamHandle* handle, const NMat4& value);
	void setShaderMatrixArray(NGLObjectShaderParamHandle* handle, const NMat4* values, int n);
	void setShaderBool(NGLObjectShaderParamHandle* handle, bool value);
	void setShaderBoolArray(NGLObjectShaderParamHandle* handle, const bool* values, int n);
	void clearShaderParam(NGLObjectShaderParamHandle*, EShaderParamType) {}
	// Binds the cached texture to the uniform's sampler unit; an uncached name, a
	// null name or a uniform without a sampler changes nothing.
	void setShaderTexture(NGLObjectShaderParamHandle* handle, NHashedString texture);
	void ShaderOnLostDevice(void*) {}
	void ShaderOnResetDevice(void*) {}

	// Render stages, passes and groups: the first of that name; Create makes and
	// appends one when there is none. A pass or group that is destroyed is first
	// taken out of the stages or passes listing it.
	NRenderStage* CreateRenderStage(NHashedString name);
	NRenderPass* CreateRenderPass(NHashedString name);
	NRenderGroup* CreateRenderGroup(NHashedString name);
	NRenderStage* GetRenderStage(NHashedString name) const;
	NRenderPass* GetRenderPass(NHashedString name) const;
	NRenderGroup* GetRenderGroup(NHashedString name) const;
	void DestroyRenderStage(NHashedString name);
	void DestroyRenderPass(NHashedString name);
	void DestroyRenderGroup(NHashedString name);
	void DestroyAllRenderStages();
	void DestroyAllRenderPasses();
	void DestroyAllRenderGroups();
	// Member name first, container name second; nothing when either is missing.
	void AddPassToRenderStage(NHashedString pass, NHashedString stage);
	void RemovePassFromRenderStage(NHashedString pass, NHashedString stage);
	void AddGroupToRenderPass(NHashedString group, NHashedString pass);
	void RemoveGroupFromRenderPass(NHashedString group, NHashedString pass);
	void AddRenderableToRenderGroup(NRenderableInterface* renderable, NHashedString group);
	void RemoveRenderableFromRenderGroup(NRenderableInterface* renderable, NHashedString group);
	void RemoveRenderableFromAll(NRenderableInterface* renderable);

	// Draws the stage of that name, or every pass in creation order when there is none.
	void RenderAll(NHashedString stage);
	void RenderAll_Inner(NHashedString stage);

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
	// True when the target's GL objects already have the size and format a rebuild would give them;
	// a reset then keeps them and clears them to what new ones hold (ClearRenderTargetAsNew).
	bool RenderTargetFits(const NRenderTarget* target) const;
	void ClearRenderTargetAsNew(NRenderTarget* target);
	void setRenderTarget(NRenderTarget* target, int slot);
	void SetDefaultRenderTarget(NRenderTarget* target);
	void clearInternal(bool color, bool depth, NColor8 c, float z);
	void clear(NColor8 c, float z);
	void clearColor(NColor8 c);
	void clearDepth(float z);
	// The bound draw target's depth and stencil cleared as clearDepth does, but only when a draw into
	// it first tests depth or stencil: a target no draw tests is left as it is. A clear of its depth
	// meanwhile, or its deletion, settles what was waiting.
	void clearDepthWhenTested(float z);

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
	NUtilVector<NRenderStage*> renderStages;
	// In creation order: the default stage.
	NUtilVector<NRenderPass*> renderPasses;
	NUtilVector<NRenderGroup*> renderGroups;
	NRenderTarget* defaultRenderTarget = nullptr;
	NUtilVector<NResource*> dynamicResources;
	// Not owned; while set, the frame walk times its passes into it.
	NPassTimes* passTimes = nullptr;

	// Attribute locations the last bound vertex buffer enabled.
	static NUtilVector<int> DebugAttrLocs;

private:
	bool ReportStartFailure(const char* what, const char* detail);
	static void CallAll(const NUtilVector<NRendererCallback>& callbacks);
	int DrawCount(int n, int perPrimitive, int all) const;
	void DrawElements(unsigned int mode, int count);
	void BindElementBufferOf(NIndBuf* ib);
	// The depth clear waiting for the bound draw target, done when the draw about to be made tests
	// depth or stencil.
	void ClearDepthBeforeTestedDraw();
	void ForgetWaitingDepthClear(unsigned int framebuffer);

	struct WaitingDepthClear
	{
		// The GL name of the draw framebuffer, 0 for the window's.
		unsigned int framebuffer;
		float depth;
	};
	NUtilVector<WaitingDepthClear> waitingDepthClears;
	void FeedStream(NVertBuf* vb, int stream, unsigned int program, const char* attribute);
};
