/*
 * Turns the text states of the current technique pass into GL calls. Names are matched through
 * small tables, with a default for an unknown name, and both render and sampler states are walked
 * as key and value pairs. States that GL takes together, such as the two blend factors, or that
 * depend on the texture, such as the minification filter, are gathered during the walk and applied
 * after it. Whatever a pass leaves out keeps its earlier GL value, since nothing is reset. Sampler
 * states go to the 2D texture bound on the active unit, so the caller must bind it first.
 */
#include "NRenderer.h"

#include <GL/glew.h>
#include <cstdlib>
#include <cstring>

#include "NGLObjectTechniquePass.h"
#include "NRenderTarget.h"
#include "NTexMgr.h"
#include "NTextHelpers.h"
#include "NTexture.h"
#include "NUtilMapIter.h"

namespace
{
// Blend factors and filters use -1 for "not given" because 0 is a real value among them: GL_ZERO
// and the filter "None".
const int NOT_GIVEN = -1;

template <class Value> struct Named
{
	const char* name;
	Value value;
};

typedef Named<int> NamedValue;

// Names interned on first use and the values they stand for.
template <class Value, size_t N> class NameTable
{
public:
	// The array reference lets the compiler deduce both the value type and N, so a new entry in a
	// list needs no size change.
	explicit NameTable(const Named<Value> (&entries)[N])
	{
		for (size_t i = 0; i < N; ++i)
		{
			names[i] = NHashedString(entries[i].name, false);
			values[i] = entries[i].value;
		}
	}

	Value Find(NHashedString name, Value fallback) const
	{
		for (size_t i = 0; i < N; ++i)
		{
			if (names[i] == name)
				return values[i];
		}
		return fallback;
	}

private:
	NHashedString names[N];
	Value values[N] = {};
};

const NamedValue COMPARE_FUNCS[] = {
    {"Always", GL_ALWAYS}, {"Never", GL_NEVER},         {"Less", GL_LESS},       {"LessEqual", GL_LEQUAL},
    {"Equal", GL_EQUAL},   {"GreaterEqual", GL_GEQUAL}, {"Greater", GL_GREATER}, {"NotEqual", GL_NOTEQUAL}};

const NamedValue BLEND_FUNCS[] = {{"Zero", GL_ZERO},
                                  {"One", GL_ONE},
                                  {"SrcColor", GL_SRC_COLOR},
                                  {"InvSrcColor", GL_ONE_MINUS_SRC_COLOR},
                                  {"SrcAlpha", GL_SRC_ALPHA},
                                  {"InvSrcAlpha", GL_ONE_MINUS_SRC_ALPHA},
                                  {"DestAlpha", GL_DST_ALPHA},
                                  {"InvDestAlpha", GL_ONE_MINUS_DST_ALPHA},
                                  {"DestColor", GL_DST_COLOR},
                                  {"InvDestColor", GL_ONE_MINUS_DST_COLOR},
                                  {"SrcAlphaSat", GL_SRC_ALPHA_SATURATE}};

// GetFillFunc answers GL_FILL for other names, so only the two exceptions are listed.
const NamedValue FILL_MODES[] = {{"Wireframe", GL_LINE}, {"Point", GL_POINT}};

const NamedValue ADDRESS_MODES[] = {{"Wrap", GL_REPEAT},
                                    {"Clamp", GL_CLAMP_TO_EDGE},
                                    {"Border", GL_CLAMP_TO_BORDER},
                                    {"Mirror", GL_MIRRORED_REPEAT},
                                    {"MirrorOnce", GL_MIRROR_CLAMP_TO_EDGE}};

const NamedValue FILTER_MODES[] = {{"Linear", GL_LINEAR}, {"Point", GL_NEAREST}, {"None", 0}};

// What a pass gathers while walking its states and applies after the walk.
struct PassStates
{
	int sourceBlend = NOT_GIVEN;
	int destinationBlend = NOT_GIVEN;
	// 0 can mark a missing function because no GL comparison constant is 0; a pass that gives only
	// AlphaRef therefore changes nothing.
	unsigned int alphaFunc = 0;
	float alphaRef = 0.0f;
};

// Clamps a decimal text to 0 to 255 and scales it to 0 to 1: "128" gives about 0.502, "300" gives
// 1, and null or text that doesn't start with a number gives 0.
float AlphaReference(NHashedString value)
{
	const char* text = value.getString();
	long number = text ? strtol(text, nullptr, 10) : 0;
	if (number < 0)
		number = 0;
	if (number > 255)
		number = 255;
	return number / 255.0f;
}

void ApplyCullMode(NHashedString value)
{
	unsigned int frontFace = 0;
	// Starts at 2, a value GetCullFunc doesn't write, to tell an unknown name from on (1) and off
	// (0).
	unsigned char enable = 2;
	NRenderer::GetCullFunc(value, frontFace, enable);
	if (enable > 1)
		return; // an unknown mode keeps culling as it was
	if (enable == 1)
		glEnable(GL_CULL_FACE);
	else
		glDisable(GL_CULL_FACE);
	glFrontFace(frontFace);
}

typedef void (*RenderStateHandler)(NHashedString value, PassStates& gathered);

// A handler either calls GL at once or stores into gathered. The lambdas capture nothing, which
// lets them convert to plain function pointers, so a value needed after the walk has to go through
// gathered. StencilEnable is a known key without effect.
const Named<RenderStateHandler> RENDER_STATE_KEYS[] = {
    {"AlphaBlendEnable", [](NHashedString v, PassStates&) { NRenderer::glToggle(v, GL_BLEND); }},
    {"SrcBlend", [](NHashedString v, PassStates& s) { s.sourceBlend = NRenderer::GetBlendFunc(v); }},
    {"DestBlend", [](NHashedString v, PassStates& s) { s.destinationBlend = NRenderer::GetBlendFunc(v); }},
    {"AlphaTestEnable", [](NHashedString v, PassStates&) { NRenderer::glToggle(v, GL_ALPHA_TEST); }},
    {"AlphaFunc", [](NHashedString v, PassStates& s) { s.alphaFunc = NRenderer::GetCompareFunc(v); }},
    {"AlphaRef", [](NHashedString v, PassStates& s) { s.alphaRef = AlphaReference(v); }},
    {"ZWriteEnable",
     [](NHashedString v, PassStates&) { glDepthMask(NRenderer::GetBoolean(v) ? GL_TRUE : GL_FALSE); }},
    {"ZEnable", [](NHashedString v, PassStates&) { NRenderer::glToggle(v, GL_DEPTH_TEST); }},
    {"ZFunc", [](NHashedString v, PassStates&) { glDepthFunc(NRenderer::GetCompareFunc(v)); }},
    {"StencilEnable", [](NHashedString, PassStates&) {}},
    {"FillMode",
     [](NHashedString v, PassStates&) { glPolygonMode(GL_FRONT_AND_BACK, NRenderer::GetFillFunc(v)); }},
    {"CullMode", [](NHashedString v, PassStates&) { ApplyCullMode(v); }},
};

RenderStateHandler FindRenderStateHandler(NHashedString key)
{
	static const NameTable table(RENDER_STATE_KEYS);
	return table.Find(key, nullptr);
}

// Reads "0xAARRGGBB" as (red, green, blue, alpha); false for a short or malformed text.
bool ParseBorderColour(const char* text, float colour[4])
{
	if (!text || strlen(text) < 10)
		return false;
	int bytes[4];
	for (int i = 0; i < 4; ++i)
	{
		int high = HexCharToInt(text[2 + 2 * i]);
		int low = HexCharToInt(text[3 + 2 * i]);
		if (high < 0 || low < 0)
			return false;
		bytes[i] = high * 16 + low;
	}
	// The bytes come in the order alpha, red, green, blue, so "0x80FF0000" reads as 128, 255, 0, 0
	// and becomes (1, 0, 0, 0.502).
	colour[0] = bytes[1] / 255.0f;
	colour[1] = bytes[2] / 255.0f;
	colour[2] = bytes[3] / 255.0f;
	colour[3] = bytes[0] / 255.0f;
	return true;
}

bool IsMipmapped(NHashedString textureName)
{
	const NTexture* texture = NTexMgr::GetInstance()->get(textureName);
	if (!texture)
		return false;
	// A level count of 1 or -1 isn't taken as a mip chain, so the render target's own flag decides
	// then; a count of 5 is enough by itself.
	if (texture->levelCount != 1 && texture->levelCount != -1)
		return true;
	return texture->renderTarget && texture->renderTarget->mipmapped;
}

// GL folds the minification and mip filters into one constant. "Linear" with "Point" gives
// GL_LINEAR_MIPMAP_NEAREST, and "Linear" with "None" gives plain GL_LINEAR, which reads the first
// level alone. A min filter of "None" gives trilinear filtering whatever the mip filter is.
int CombinedMinFilter(int minFilter, int mipFilter)
{
	if (minFilter == 0)
		return GL_LINEAR_MIPMAP_LINEAR;
	const bool linear = minFilter == GL_LINEAR;
	if (mipFilter == GL_NEAREST)
		return linear ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST;
	if (mipFilter == GL_LINEAR)
		return linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_LINEAR;
	return minFilter;
}

struct SamplerStates
{
	int minFilter = NOT_GIVEN;
	int mipFilter = NOT_GIVEN;
};

// MinFilter and MipFilter are only stored, since GL wants them as one constant and the result must
// not depend on which comes first in the map. Unknown keys are ignored.
void ApplySamplerState(NHashedString key, NHashedString value, SamplerStates& gathered)
{
	static const NHashedString addressU("AddressU", false);
	static const NHashedString addressV("AddressV", false);
	static const NHashedString magFilter("MagFilter", false);
	static const NHashedString minFilter("MinFilter", false);
	static const NHashedString mipFilter("MipFilter", false);
	static const NHashedString borderColor("BorderColor", false);
	if (key == addressU)
		glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, NRenderer::GetAddressMode(value));
	else if (key == addressV)
		glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, NRenderer::GetAddressMode(value));
	else if (key == magFilter)
		glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, NRenderer::GetFilterMode(value));
	else if (key == minFilter)
		gathered.minFilter = NRenderer::GetFilterMode(value);
	else if (key == mipFilter)
		gathered.mipFilter = NRenderer::GetFilterMode(value);
	else if (key == borderColor)
	{
		float colour[4];
		if (ParseBorderColour(value.getString(), colour))
			glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, colour);
	}
}
} // namespace

unsigned int NRenderer::GetCompareFunc(NHashedString name)
{
	static const NameTable table(COMPARE_FUNCS);
	return table.Find(name, GL_ALWAYS);
}

unsigned int NRenderer::GetBlendFunc(NHashedString name)
{
	static const NameTable table(BLEND_FUNCS);
	return table.Find(name, GL_ONE);
}

// The name is the winding to be dropped, so the front face is the opposite one: "CW" makes
// counter-clockwise the front, and GL's default back-face culling then removes clockwise
// triangles. An unknown name leaves both outputs untouched, so callers must set them beforehand.
void NRenderer::GetCullFunc(NHashedString name, unsigned int& frontFace, unsigned char& enable)
{
	static const NHashedString none("None", false);
	static const NHashedString clockwise("CW", false);
	static const NHashedString counterClockwise("CCW", false);
	if (name == none || name == clockwise)
	{
		enable = name == clockwise ? 1 : 0;
		frontFace = GL_CCW;
	}
	else if (name == counterClockwise)
	{
		enable = 1;
		frontFace = GL_CW;
	}
}

unsigned int NRenderer::GetFillFunc(NHashedString name)
{
	static const NameTable table(FILL_MODES);
	return table.Find(name, GL_FILL);
}

bool NRenderer::GetBoolean(NHashedString name)
{
	static const NHashedString trueName("True", false);
	return name == trueName;
}

int NRenderer::GetAddressMode(NHashedString name)
{
	static const NameTable table(ADDRESS_MODES);
	return table.Find(name, GL_REPEAT);
}

int NRenderer::GetFilterMode(NHashedString name)
{
	static const NameTable table(FILTER_MODES);
	return table.Find(name, GL_LINEAR);
}

void NRenderer::glToggle(NHashedString value, unsigned int capability)
{
	if (GetBoolean(value))
		glEnable(capability);
	else
		glDisable(capability);
}

void NRenderer::UpdateRenderStates()
{
	if (!currentTechniquePass)
		return;
	PassStates gathered;
	for (NUtilMapIter<NHashedString, NHashedString> it(currentTechniquePass->renderStateMap); it.isValid();
	     it.next())
	{
		if (RenderStateHandler apply = FindRenderStateHandler(it.key()))
			apply(it.value(), gathered);
	}
	// "Zero" is a factor like any other; only a pass naming both factors sets them.
	if (gathered.sourceBlend != NOT_GIVEN && gathered.destinationBlend != NOT_GIVEN)
		glBlendFunc(gathered.sourceBlend, gathered.destinationBlend);
	if (gathered.alphaFunc != 0)
		glAlphaFunc(gathered.alphaFunc, gathered.alphaRef);
}

void NRenderer::UpdateTextureStates(NHashedString sampler, NHashedString texture)
{
	if (!currentTechniquePass)
		return;
	const auto* samplerNode = currentTechniquePass->textureStateMap.find(sampler);
	if (!samplerNode)
		return;
	SamplerStates gathered;
	for (NUtilMapIter<const NHashedString, NHashedString> it(samplerNode->entry.value); it.isValid();
	     it.next())
		ApplySamplerState(it.key(), it.value(), gathered);
	// Unless both filters were given, the minification filter stays as it is, though the address,
	// magnification and border states have been applied already.
	if (gathered.minFilter == NOT_GIVEN || gathered.mipFilter == NOT_GIVEN)
		return;
	int filter =
	    IsMipmapped(texture) ? CombinedMinFilter(gathered.minFilter, gathered.mipFilter) : gathered.minFilter;
	// GL refuses a minification filter of 0 ("None" without mipmaps): keep the previous one.
	if (filter != 0)
		glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
}
