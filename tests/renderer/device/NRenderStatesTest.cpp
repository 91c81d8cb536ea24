/*
 * Checks how the state text of a technique pass turns into GL render and sampler state. The static
 * name lookups are tested alone, without a GL context. RenderStates then feeds INI text to a pass,
 * has the renderer apply it and asks GL for the outcome, and SamplerStates adds two cached
 * textures, one of them with mipmaps. GL state lasts from one table row to the next, so the tables
 * set a known starting state before applying each row.
 */
#include <gtest/gtest.h>

#include <GL/glew.h>
#include <cstring>
#include <functional>
#include <string>

#include "DeviceFixture.h"
#include "NGLObjectTechniquePass.h"
#include "NGLObjectTexture.h"
#include "NRenderer.h"
#include "NTexMgr.h"
#include "NTexture.h"

namespace
{
GLint Integer(GLenum parameter)
{
	GLint value = 0;
	glGetIntegerv(parameter, &value);
	return value;
}

GLfloat Float(GLenum parameter)
{
	GLfloat value = 0;
	glGetFloatv(parameter, &value);
	return value;
}

GLint TextureInteger(GLenum parameter)
{
	GLint value = 0;
	glGetTexParameteriv(GL_TEXTURE_2D, parameter, &value);
	return value;
}

// A technique pass whose state file is the given text, made current.
class RenderStates : public DeviceFixture
{
protected:
	// Parses the text, builds both state maps from it, and only then makes the pass current and
	// updates, since the update works from the current pass. One pass takes many texts in a row,
	// and states of an earlier text must not linger: the blend table has rows with one factor that
	// follow rows with two.
	void Apply(const std::string& stateText)
	{
		pass.stateFile.BuildINIFile(stateText.c_str(), static_cast<int>(stateText.size()), true, true);
		pass.BuildRenderStateMap();
		pass.BuildTextureStateMap();
		renderer->currentTechniquePass = &pass;
		renderer->UpdateRenderStates();
	}

	// A member and not a local of Apply, because the renderer keeps a pointer to it after Apply
	// returns.
	NGLObjectTechniquePass pass;
};

NHashedString Name(const char* text)
{
	return NHashedString(text, false);
}
} // namespace

TEST(RenderStateNames, NamesGiveTheirGLValuesAndUnknownNamesTheDefault)
{
	struct Case
	{
		unsigned int (*lookup)(NHashedString);
		const char* name;
		unsigned int value;
	};
	// Letter case does not matter, as "lessequal" and "point" show. Unknown names fall back to
	// GL_ALWAYS for comparisons, GL_ONE for blending and GL_FILL for filling; BothInvSrcAlpha and
	// BlendFactor give GL_ONE as well.
	const Case cases[] = {
	    {NRenderer::GetCompareFunc, "Never", GL_NEVER},
	    {NRenderer::GetCompareFunc, "lessequal", GL_LEQUAL},
	    {NRenderer::GetCompareFunc, "GreaterEqual", GL_GEQUAL},
	    {NRenderer::GetCompareFunc, "NotEqual", GL_NOTEQUAL},
	    {NRenderer::GetCompareFunc, "Sometimes", GL_ALWAYS},
	    {NRenderer::GetBlendFunc, "Zero", GL_ZERO},
	    {NRenderer::GetBlendFunc, "InvDestColor", GL_ONE_MINUS_DST_COLOR},
	    {NRenderer::GetBlendFunc, "SrcAlphaSat", GL_SRC_ALPHA_SATURATE},
	    {NRenderer::GetBlendFunc, "BothInvSrcAlpha", GL_ONE},
	    {NRenderer::GetBlendFunc, "BlendFactor", GL_ONE},
	    {NRenderer::GetBlendFunc, "Nonsense", GL_ONE},
	    {NRenderer::GetFillFunc, "Wireframe", GL_LINE},
	    {NRenderer::GetFillFunc, "point", GL_POINT},
	    {NRenderer::GetFillFunc, "Solid", GL_FILL},
	    {NRenderer::GetFillFunc, "Dotted", GL_FILL},
	};
	for (const Case& c : cases)
		EXPECT_EQ(c.lookup(Name(c.name)), c.value) << c.name;

	// A separate type is needed because these lookups return int, which makes their function
	// pointers incompatible with those in Case.
	struct SamplerCase
	{
		int (*lookup)(NHashedString);
		const char* name;
		int value;
	};
	// "None" gives 0, which is no GL mipmap or magnification filter name here, so it can mean that
	// no filter was asked for; the minification test further down depends on that.
	const SamplerCase samplerCases[] = {
	    {NRenderer::GetAddressMode, "Clamp", GL_CLAMP_TO_EDGE},
	    {NRenderer::GetAddressMode, "Border", GL_CLAMP_TO_BORDER},
	    {NRenderer::GetAddressMode, "Mirror", GL_MIRRORED_REPEAT},
	    {NRenderer::GetAddressMode, "MirrorOnce", GL_MIRROR_CLAMP_TO_EDGE},
	    {NRenderer::GetAddressMode, "Tile", GL_REPEAT},
	    {NRenderer::GetFilterMode, "Point", GL_NEAREST},
	    {NRenderer::GetFilterMode, "None", 0},
	    {NRenderer::GetFilterMode, "Anisotropic", GL_LINEAR},
	};
	for (const SamplerCase& c : samplerCases)
		EXPECT_EQ(c.lookup(Name(c.name)), c.value) << c.name;

	// Only the word true switches a state on; "Yes" and "1" count as false.
	EXPECT_TRUE(NRenderer::GetBoolean(Name("true")));
	EXPECT_FALSE(NRenderer::GetBoolean(Name("Yes")));
	EXPECT_FALSE(NRenderer::GetBoolean(Name("1")));

	// 7 is neither a winding nor a flag the function would set, so finding it again proves that an
	// unknown name writes to neither output.
	unsigned int face = 7;
	unsigned char enable = 7;
	NRenderer::GetCullFunc(Name("Sideways"), face, enable);
	EXPECT_EQ(face, 7u);
	EXPECT_EQ(enable, 7);
	// The name tells which winding is culled. Culling clockwise faces makes counter-clockwise ones
	// the front, hence GL_CCW.
	NRenderer::GetCullFunc(Name("CW"), face, enable);
	EXPECT_EQ(face, static_cast<unsigned>(GL_CCW));
	EXPECT_EQ(enable, 1);
}

TEST_F(RenderStates, EachStateReachesGL)
{
	struct Case
	{
		const char* states;
		std::function<void()> opposite; // GL state the pass must change
		std::function<bool()> holds;
	};
	// The words "On" and "Yes" are not true, so those rows expect the state to be switched off. In
	// the last two rows AlphaFunc alone takes a reference of 0, while AlphaRef alone changes
	// neither the function nor the reference.
	const Case cases[] = {
	    {"AlphaBlendEnable = True", [] { glDisable(GL_BLEND); }, [] { return glIsEnabled(GL_BLEND); }},
	    {"AlphaBlendEnable = On", [] { glEnable(GL_BLEND); }, [] { return !glIsEnabled(GL_BLEND); }},
	    {"AlphaTestEnable = TRUE", [] { glDisable(GL_ALPHA_TEST); },
	     [] { return glIsEnabled(GL_ALPHA_TEST); }},
	    {"ZEnable = False", [] { glEnable(GL_DEPTH_TEST); }, [] { return !glIsEnabled(GL_DEPTH_TEST); }},
	    {"ZWriteEnable = true", [] { glDepthMask(GL_FALSE); },
	     [] { return Integer(GL_DEPTH_WRITEMASK) == GL_TRUE; }},
	    {"ZWriteEnable = Yes", [] { glDepthMask(GL_TRUE); },
	     [] { return Integer(GL_DEPTH_WRITEMASK) == GL_FALSE; }},
	    {"ZFunc = GreaterEqual", [] { glDepthFunc(GL_LESS); },
	     [] { return Integer(GL_DEPTH_FUNC) == GL_GEQUAL; }},
	    {"FillMode = Wireframe", [] { glPolygonMode(GL_FRONT_AND_BACK, GL_FILL); },
	     []
	     {
		     // GL_POLYGON_MODE may write two values, front and back, so the one-value Integer
		     // helper would not have room for it.
		     GLint modes[2] = {};
		     glGetIntegerv(GL_POLYGON_MODE, modes);
		     return modes[0] == GL_LINE && modes[1] == GL_LINE;
	     }},
	    {"CullMode = None",
	     []
	     {
		     glEnable(GL_CULL_FACE);
		     // CullMode None also puts the front face back to GL_CCW, so the test starts from the
		     // other winding.
		     glFrontFace(GL_CW);
	     },
	     [] { return !glIsEnabled(GL_CULL_FACE) && Integer(GL_FRONT_FACE) == GL_CCW; }},
	    {"CullMode = CCW",
	     []
	     {
		     glDisable(GL_CULL_FACE);
		     glFrontFace(GL_CCW);
	     },
	     [] { return glIsEnabled(GL_CULL_FACE) && Integer(GL_FRONT_FACE) == GL_CW; }},
	    {"CullMode = CW",
	     []
	     {
		     glDisable(GL_CULL_FACE);
		     glFrontFace(GL_CW);
	     },
	     [] { return glIsEnabled(GL_CULL_FACE) && Integer(GL_FRONT_FACE) == GL_CCW; }},
	    {"AlphaFunc = Greater\nAlphaRef = 128", [] { glAlphaFunc(GL_NEVER, 0.5f); },
	     [] {
		     // AlphaRef runs from 0 to 255 and is scaled to 0 to 1. The rows below show the edges:
		     // 300 is clamped to 1.0, -5 to 0.0, and "51abc" is read as 51, which gives 51 / 255 =
		     // 0.2.
		     return Integer(GL_ALPHA_TEST_FUNC) == GL_GREATER && Float(GL_ALPHA_TEST_REF) == 128.0f / 255.0f;
	     }},
	    {"AlphaFunc = Less\nAlphaRef = 300", [] { glAlphaFunc(GL_NEVER, 0.5f); },
	     [] { return Float(GL_ALPHA_TEST_REF) == 1.0f; }},
	    {"AlphaFunc = Less\nAlphaRef = -5", [] { glAlphaFunc(GL_NEVER, 0.5f); },
	     [] { return Float(GL_ALPHA_TEST_REF) == 0.0f; }},
	    {"AlphaFunc = Less\nAlphaRef = 51abc", [] { glAlphaFunc(GL_NEVER, 0.5f); },
	     [] { return Float(GL_ALPHA_TEST_REF) == 0.2f; }},
	    {"AlphaFunc = Equal", [] { glAlphaFunc(GL_NEVER, 0.5f); },
	     [] { return Integer(GL_ALPHA_TEST_FUNC) == GL_EQUAL && Float(GL_ALPHA_TEST_REF) == 0.0f; }},
	    {"AlphaRef = 200", [] { glAlphaFunc(GL_NEVER, 0.5f); },
	     [] { return Integer(GL_ALPHA_TEST_FUNC) == GL_NEVER && Float(GL_ALPHA_TEST_REF) == 0.5f; }},
	};
	for (const Case& c : cases)
	{
		// Runs before Apply, so that a state already holding from an earlier row cannot pass for
		// one the pass has set.
		c.opposite();
		Apply(std::string("[RenderStates]\n") + c.states + "\n");
		EXPECT_TRUE(c.holds()) << c.states;
	}
}

TEST_F(RenderStates, BlendFunctionIsSetOnlyWhenBothFactorsAreNamed)
{
	struct Case
	{
		const char* states;
		GLint source;
		GLint destination;
	};
	// Rows naming one factor or none expect the preset pair to survive. The last row names both
	// with words the lookup does not know, which still counts as named, so both become GL_ONE.
	const Case cases[] = {
	    {"SrcBlend = SrcAlpha\nDestBlend = InvSrcAlpha", GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA},
	    {"SrcBlend = One\nDestBlend = Zero", GL_ONE, GL_ZERO},
	    {"SrcBlend = Zero\nDestBlend = SrcColor", GL_ZERO, GL_SRC_COLOR},
	    {"SrcBlend = DestColor", GL_DST_COLOR, GL_ONE_MINUS_DST_ALPHA},
	    {"DestBlend = One", GL_DST_COLOR, GL_ONE_MINUS_DST_ALPHA},
	    {"ZEnable = True", GL_DST_COLOR, GL_ONE_MINUS_DST_ALPHA},
	    {"SrcBlend = Whatever\nDestBlend = BothSrcAlpha", GL_ONE, GL_ONE},
	};
	for (const Case& c : cases)
	{
		// In the row with only SrcBlend = DestColor the source equals this preset, so the
		// destination is what would reveal an unwanted update.
		glBlendFunc(GL_DST_COLOR, GL_ONE_MINUS_DST_ALPHA);
		Apply(std::string("[RenderStates]\n") + c.states + "\n");
		EXPECT_EQ(Integer(GL_BLEND_SRC_RGB), c.source) << c.states;
		EXPECT_EQ(Integer(GL_BLEND_DST_RGB), c.destination) << c.states;
	}
}

TEST_F(RenderStates, AnUnknownCullModeKeepsCullingAsItWas)
{
	// Culling on and a clockwise front are both the reverse of GL's defaults, so a fall back to
	// the defaults would be noticed.
	glEnable(GL_CULL_FACE);
	glFrontFace(GL_CW);
	// StencilEnable and UnknownState go along with the unknown cull mode to show that such lines
	// do not upset culling either.
	Apply("[RenderStates]\nCullMode = Sideways\nStencilEnable = True\nUnknownState = True\n");
	EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
	EXPECT_EQ(Integer(GL_FRONT_FACE), GL_CW);
}

// Adds two small cached textures. They need names in the cache because UpdateTextureStates is
// given a texture's name and not the texture itself.
class SamplerStates : public RenderStates
{
protected:
	void SetUp() override
	{
		RenderStates::SetUp();
		NTexMgr* cache = NTexMgr::GetInstance();
		single = cache->makeTexture(4, 4, NTF_RGBA, Name("SamplerStates single"), false, false, false);
		// Differs from the other texture in the first flag, which makes it the one with mipmaps.
		open = cache->makeTexture(4, 4, NTF_RGBA, Name("SamplerStates open"), true, false, false);
		ASSERT_NE(single, nullptr);
		ASSERT_NE(open, nullptr);
	}

	void TearDown() override
	{
		// The textures are unloaded before the base TearDown, which counts the GL objects still
		// registered.
		glBindTexture(GL_TEXTURE_2D, 0);
		NTexMgr::GetInstance()->unloadTexture(Name("SamplerStates single"));
		NTexMgr::GetInstance()->unloadTexture(Name("SamplerStates open"));
		RenderStates::TearDown();
	}

	// Binds the texture, resets its filter and wrap, and applies the sampler's states.
	void Sample(NTexture* texture, const std::string& samplerStates)
	{
		Apply("[Sampler]\n" + samplerStates + "\n");
		// UpdateTextureStates works on whatever is bound to GL_TEXTURE_2D, so the bind has to come
		// first.
		glBindTexture(GL_TEXTURE_2D, static_cast<NGLObjectTexture*>(texture->handle)->glName);
		// Filter and wrap belong to the texture object and would carry over from the row before.
		// Rows that should change nothing expect this very filter afterwards.
		glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST_MIPMAP_LINEAR);
		glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
		renderer->UpdateTextureStates(Name("Sampler"), texture->name);
	}

	NTexture* single = nullptr;
	NTexture* open = nullptr;
};

TEST_F(SamplerStates, MinificationCombinesWithTheMipFilterOnlyOnMipmappedTextures)
{
	struct Case
	{
		const char* states;
		bool mipmapped;
		GLint filter;
	};
	// With mipmaps, Linear and Point combine to GL_LINEAR_MIPMAP_NEAREST; without them MinFilter
	// is used alone. MipFilter None also leaves MinFilter alone. MinFilter None gives
	// GL_LINEAR_MIPMAP_LINEAR on a mipmapped texture, whatever the mip filter, and changes nothing
	// on a plain one. Unless both filters are named, the filter stays as it was.
	const Case cases[] = {
	    {"MinFilter = Linear\nMipFilter = Point", true, GL_LINEAR_MIPMAP_NEAREST},
	    {"MinFilter = Linear\nMipFilter = Point", false, GL_LINEAR},
	    {"MinFilter = Point\nMipFilter = Linear", true, GL_NEAREST_MIPMAP_LINEAR},
	    {"MinFilter = Point\nMipFilter = Point", true, GL_NEAREST_MIPMAP_NEAREST},
	    {"MinFilter = Linear\nMipFilter = Linear", true, GL_LINEAR_MIPMAP_LINEAR},
	    {"MinFilter = Point\nMipFilter = None", true, GL_NEAREST},
	    {"MinFilter = None\nMipFilter = Point", true, GL_LINEAR_MIPMAP_LINEAR},
	    {"MinFilter = Point\nMipFilter = Point", false, GL_NEAREST},
	    {"MinFilter = None\nMipFilter = None", false, GL_NEAREST_MIPMAP_LINEAR},
	    {"MinFilter = Linear", true, GL_NEAREST_MIPMAP_LINEAR},
	    {"MipFilter = Linear", true, GL_NEAREST_MIPMAP_LINEAR},
	};
	for (const Case& c : cases)
	{
		Sample(c.mipmapped ? open : single, c.states);
		EXPECT_EQ(TextureInteger(GL_TEXTURE_MIN_FILTER), c.filter)
		    << c.states << (c.mipmapped ? " mipmapped" : "");
	}
}

TEST_F(SamplerStates, AddressModesMagnificationAndBorderColourReachTheBoundTexture)
{
	// The border colour is written as alpha, red, green, blue: 0x80FF0000 has alpha 0x80 = 128 and
	// red 0xFF = 255. GL returns red first, so the alpha is found in border[3] as 128 / 255.
	Sample(single, "AddressU = Clamp\nAddressV = Mirror\nMagFilter = Point\nBorderColor = 0x80FF0000");
	EXPECT_EQ(TextureInteger(GL_TEXTURE_WRAP_S), GL_CLAMP_TO_EDGE);
	EXPECT_EQ(TextureInteger(GL_TEXTURE_WRAP_T), GL_MIRRORED_REPEAT);
	EXPECT_EQ(TextureInteger(GL_TEXTURE_MAG_FILTER), GL_NEAREST);
	GLfloat border[4] = {};
	glGetTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, border);
	EXPECT_FLOAT_EQ(border[0], 1.0f);
	EXPECT_FLOAT_EQ(border[1], 0.0f);
	EXPECT_FLOAT_EQ(border[2], 0.0f);
	EXPECT_FLOAT_EQ(border[3], 128.0f / 255.0f);

	// Too few digits, a letter that is not hexadecimal and a plain word must all leave the border
	// colour alone. Sample does not reset the border, so the first colour is still there to
	// compare with.
	for (const char* malformed : {"0x80FF00", "0x80FF00G0", "red", ""})
	{
		Sample(single, std::string("BorderColor = ") + malformed);
		glGetTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, border);
		EXPECT_FLOAT_EQ(border[0], 1.0f) << malformed;
		EXPECT_FLOAT_EQ(border[3], 128.0f / 255.0f) << malformed;
	}
}

TEST_F(SamplerStates, SamplersTheStateFileDoesNotNameAndUncachedTexturesAreSafe)
{
	Sample(single, "AddressU = Clamp");
	// Puts the wrap back by hand, so that states of "Sampler" wrongly applied for another sampler
	// would be seen.
	glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
	renderer->UpdateTextureStates(Name("OtherSampler"), single->name);
	EXPECT_EQ(TextureInteger(GL_TEXTURE_WRAP_S), GL_REPEAT);
	// Looking up a sampler the file does not name must not create an entry for it.
	EXPECT_FALSE(pass.textureStateMap.exists(Name("OtherSampler")));

	Apply("[Sampler]\nMinFilter = Linear\nMipFilter = Point\n");
	// The plain texture is still bound, but the name given is not in the cache. It is then treated
	// as having no mipmaps, so the result is GL_LINEAR and not GL_LINEAR_MIPMAP_NEAREST.
	renderer->UpdateTextureStates(Name("Sampler"), Name("SamplerStates not cached"));
	EXPECT_EQ(TextureInteger(GL_TEXTURE_MIN_FILTER), GL_LINEAR);
}
