/*
 * Checks how the uniforms of a loaded effect become parameter mappings, how values and textures
 * set through those mappings reach the GL program, and how informants hand on requests they cannot
 * answer. The fixture loads one effect and keeps the two passes of its first technique, which
 * serve as keys into the effect's wrappers. Tests that write uniforms call Begin first, so that
 * the pass's program is current, and then read the values back from GL. The chain tests need only
 * informants, linked to each other by SetDeferredSPI.
 */
#include <GL/glew.h>

#include <string>
#include <vector>

#include "NGLObjectSampler.h"
#include "NGLObjectShader.h"
#include "NGLObjectShaderParamHandle.h"
#include "NGLObjectTechnique.h"
#include "NGLObjectTechniquePass.h"
#include "NMat4.h"
#include "NRenderTarget.h"
#include "NShader.h"
#include "NShaderParamInformant.h"
#include "NShaderParamSet.h"
#include "NShaderParamSetWrapper.h"
#include "NTechnique.h"
#include "NUtilMapIter.h"
#include "PictureFixture.h"

namespace
{
class ShaderParams : public PictureFixture
{
protected:
	void SetUp() override
	{
		PictureFixture::SetUp();
		effect = Load("PictureTypes.fxo");
		// Without a handle there is no object tree to take the passes from, so set-up stops here.
		ASSERT_NE(effect->handle, nullptr);
		NGLObjectShader* tree = static_cast<NGLObjectShader*>(effect->handle);
		passes[0] = tree->techniques[0]->passes[0];
		passes[1] = tree->techniques[0]->passes[1];
	}

	NShaderParamSetWrapper* WrapperOf(int pass) { return effect->wrappers[passes[pass]]; }

	// The mapping of that uniform in the pass, and the scope it was filed under.
	NShaderParamMapping* Mapping(int pass, const char* uniform, int* scope = nullptr)
	{
		// Searches the scopes in the order of their numbers and stops at the first hit. If the
		// uniform has no mapping, the caller's scope stays untouched, which is why callers start
		// it at -1.
		NShaderParamSetWrapper* wrapper = WrapperOf(pass);
		for (int s = 0; s < EPS_COUNT; ++s)
		{
			for (NShaderParamMapping* mapping : wrapper->sets[s]->mappings)
			{
				if (mapping->name == NHashedString(uniform))
				{
					if (scope)
						*scope = s;
					return mapping;
				}
			}
		}
		return nullptr;
	}

	// Makes the pass current as the frame walk does.
	void Begin(int pass)
	{
		// The order matters: choosing a shader clears the technique, and choosing a technique
		// clears the pass.
		renderer->setShader(effect);
		renderer->setTechnique(effect->GetTechnique(NHashedString("Types"))->handle);
		renderer->beginTechnique();
		renderer->beginPass(static_cast<unsigned>(pass));
	}

	// Reads from the program of pass 0, whichever pass is current. GL writes as many floats as the
	// uniform's type holds, so n must be at least that, for example 9 for a 3x3 matrix. One
	// element of an array is asked for by its own name, such as MA[1].
	std::vector<float> Floats(const char* uniform, int n)
	{
		std::vector<float> values(static_cast<size_t>(n));
		glGetUniformfv(passes[0]->glName, glGetUniformLocation(passes[0]->glName, uniform), values.data());
		return values;
	}

	// Serves int, bool and sampler uniforms alike, since GL returns each of them as integers
	// through this call.
	std::vector<int> Ints(const char* uniform, int n)
	{
		std::vector<int> values(static_cast<size_t>(n));
		glGetUniformiv(passes[0]->glName, glGetUniformLocation(passes[0]->glName, uniform), values.data());
		return values;
	}

	NShader* effect = nullptr;
	NGLObjectTechniquePass* passes[2] = {};
};

TEST_F(ShaderParams, UniformsAreFiledByDeclaredScopeTypeAndCount)
{
	struct Case
	{
		const char* uniform;
		int scope;
		EShaderParamType type;
		int count;
	};
	// The count is the array length and not the number of components: FA has 3, while V4 and M4
	// have 1. Odd gets no usable type, ESPT_NONE, but still a mapping that keeps its count of 2.
	const Case cases[] = {
	    {"V2", EPS_MATERIAL, ESPT_VECTOR, 1},     {"V3", EPS_MATINST, ESPT_VECTOR, 1},
	    {"V4", EPS_RENDINST, ESPT_VECTOR, 1},     {"M2", EPS_MATERIAL, ESPT_MATRIX, 1},
	    {"M3", EPS_RENDERABLE, ESPT_MATRIX, 1},   {"M4", EPS_RENDINST, ESPT_MATRIX, 1},
	    {"F", EPS_MATERIAL, ESPT_FLOAT, 1},       {"I", EPS_MATERIAL, ESPT_INT, 1},
	    {"B", EPS_MATINST, ESPT_BOOL, 1},         {"FA", EPS_MATERIAL, ESPT_FLOAT, 3},
	    {"Alpha", EPS_MATERIAL, ESPT_TEXTURE, 1}, {"Odd", EPS_RENDERABLE, ESPT_NONE, 2},
	};
	for (const Case& c : cases)
	{
		int scope = -1;
		NShaderParamMapping* mapping = Mapping(0, c.uniform, &scope);
		ASSERT_NE(mapping, nullptr) << c.uniform;
		EXPECT_EQ(scope, c.scope) << c.uniform;
		EXPECT_EQ(mapping->type, c.type) << c.uniform;
		EXPECT_EQ(mapping->count, c.count) << c.uniform;
		EXPECT_NE(mapping->handle, nullptr) << c.uniform;
	}
	// Listed but not in the program: no mapping. In the program but not listed: a handle only.
	EXPECT_EQ(Mapping(0, "Ghost"), nullptr);
	EXPECT_EQ(Mapping(0, "Unlisted"), nullptr);
	EXPECT_NE(renderer->getShaderParamHandle(passes[0], "Unlisted"), nullptr);
	// Handles are looked up by the exact case of the name.
	EXPECT_EQ(renderer->getShaderParamHandle(passes[0], "unlisted"), nullptr);
	int scope = -1;
	ASSERT_NE(Mapping(1, "Beta", &scope), nullptr);
	EXPECT_EQ(scope, EPS_MATINST);
	// A scope without uniforms still has its set, only an empty one.
	EXPECT_EQ(WrapperOf(1)->sets[EPS_MATERIAL]->mappings.count, 0u);
}

TEST_F(ShaderParams, TextureUnitsFollowInternedOrderAndRestartPerPass)
{
	// How two interned names compare is not known beforehand, so the test asks. If Alpha sorts
	// before Beta, Alpha gets unit 0 and Beta unit 1, and the same numbers come again in the
	// second pass.
	const bool alphaFirst = NHashedString("Alpha", true) < NHashedString("Beta", true);
	for (int pass = 0; pass < 2; ++pass)
	{
		NGLObjectShaderParamHandle* alpha = Mapping(pass, "Alpha")->handle;
		NGLObjectShaderParamHandle* beta = Mapping(pass, "Beta")->handle;
		ASSERT_NE(alpha->sampler, nullptr);
		ASSERT_NE(beta->sampler, nullptr);
		EXPECT_EQ(alpha->sampler->textureUnit, alphaFirst ? 0 : 1);
		EXPECT_EQ(beta->sampler->textureUnit, alphaFirst ? 1 : 0);
		EXPECT_EQ(alpha->sampler->name, NHashedString("Alpha", true));
	}
	EXPECT_EQ(Mapping(0, "V4")->handle->sampler, nullptr);
}

TEST_F(ShaderParams, SettersWriteWhatTheUniformTypeHolds)
{
	float stored[16];
	// The values 1 to 16 differ from each other, so the read-back shows which elements of the
	// matrix were sent.
	for (int i = 0; i < 16; ++i)
		stored[i] = static_cast<float>(i + 1);
	const NMat4 matrix(stored);
	NMat4 matrices[2] = {matrix, matrix};
	// Makes the second matrix differ from the first, so a read of MA[1] can't pass by finding a
	// copy of element 0.
	matrices[1].m[12] = 99.0f;
	const NVec4 vectors[2] = {NVec4(1, 2, 3, 4), NVec4(5, 6, 7, 8)};
	const float floats[3] = {0.5f, 1.5f, 2.5f};
	const bool bools[3] = {true, false, true};
	const int ints[2] = {-3, 9};
	// GL uniform calls write to the current program, so pass 0 has to be begun before any setter
	// runs.
	Begin(0);

	Mapping(0, "V2")->SetVectorValue(NVec4(1, 2, 3, 4));
	Mapping(0, "V3")->SetVectorValue(NVec4(5, 6, 7, 8));
	Mapping(0, "V4")->SetVectorValue(NVec4(9, 10, 11, 12));
	Mapping(0, "M2")->SetMatrixValue(matrix);
	Mapping(0, "M3")->SetMatrixValue(matrix);
	Mapping(0, "M4")->SetMatrixValue(matrix);
	Mapping(0, "F")->SetFloatValue(0.25f);
	Mapping(0, "I")->SetIntValue(-7);
	Mapping(0, "B")->SetBoolValue(true);
	Mapping(0, "FA")->SetFloatArrayValue(floats, 3);
	Mapping(0, "VA")->SetVectorArrayValue(vectors, 2);
	Mapping(0, "MA")->SetMatrixArrayValue(matrices, 2);
	Mapping(0, "BA")->SetBoolArrayValue(bools, 3);
	Mapping(0, "IA")->SetIntArrayValue(ints, 2);

	EXPECT_EQ(Floats("V2", 2), (std::vector<float>{1, 2}));
	EXPECT_EQ(Floats("V3", 3), (std::vector<float>{5, 6, 7}));
	EXPECT_EQ(Floats("V4", 4), (std::vector<float>{9, 10, 11, 12}));
	// A smaller matrix takes the upper left corner of the 4x4 one and not its first elements: M2
	// gets indices 0, 1, 4 and 5, which hold 1, 2, 5 and 6.
	EXPECT_EQ(Floats("M2", 4), (std::vector<float>{1, 2, 5, 6}));
	EXPECT_EQ(Floats("M3", 9), (std::vector<float>{1, 2, 3, 5, 6, 7, 9, 10, 11}));
	EXPECT_EQ(Floats("M4", 16), std::vector<float>(stored, stored + 16));
	EXPECT_EQ(Floats("F", 1), (std::vector<float>{0.25f}));
	EXPECT_EQ(Ints("I", 1), (std::vector<int>{-7}));
	EXPECT_EQ(Ints("B", 1), (std::vector<int>{1}));
	EXPECT_EQ(Floats("FA[2]", 1), (std::vector<float>{2.5f}));
	EXPECT_EQ(Floats("VA[1]", 4), (std::vector<float>{5, 6, 7, 8}));
	EXPECT_EQ(Floats("MA[1]", 16)[12], 99.0f);
	EXPECT_EQ(Ints("BA[0]", 1)[0] != 0, true);
	EXPECT_EQ(Ints("BA[1]", 1)[0], 0);
	EXPECT_EQ(Ints("BA[2]", 1)[0] != 0, true);
	EXPECT_EQ(Ints("IA[1]", 1), (std::vector<int>{9}));
}

TEST_F(ShaderParams, TextureBindsToTheSamplersUnit)
{
	NRenderTarget* target = Target("PictureSampled", 4, 4);
	NRenderTarget* mipmapped =
	    new NRenderTarget(NHashedString("PictureMipmapped"), 4, 4, NTF_RGBA, true, true);
	// Making it the active target is enough to mark its mipmaps as out of date, even though
	// nothing is drawn.
	mipmapped->setAsActiveTarget(0);
	renderer->restoreBackBuffer();
	Begin(0);
	NShaderParamMapping* beta = Mapping(0, "Beta");
	const int unit = beta->handle->sampler->textureUnit;
	// Leaves the sampler's unit active, because GL reports a binding just for the active unit.
	auto boundOnUnit = [unit]
	{
		GLint bound = -1;
		glActiveTexture(GL_TEXTURE0 + unit);
		glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
		return bound;
	};
	glActiveTexture(GL_TEXTURE0 + unit);
	// Starting from no texture makes the two failing lookups below visible: an unknown or an empty
	// name must leave the unit at 0.
	glBindTexture(GL_TEXTURE_2D, 0);

	beta->SetStringValue(NHashedString("PictureNotCached"));
	EXPECT_EQ(boundOnUnit(), 0);
	beta->SetStringValue(NHashedString());
	EXPECT_EQ(boundOnUnit(), 0);
	beta->SetStringValue(NHashedString("PictureSampled"));
	EXPECT_EQ(boundOnUnit(), static_cast<GLint>(static_cast<NGLObject*>(target->texture)->glName));
	// The sampler uniform holds the number of the unit, not the name of the texture.
	EXPECT_EQ(Ints("Beta", 1), (std::vector<int>{unit}));

	EXPECT_TRUE(mipmapped->drawnSinceMipmaps);
	// Binding a target for sampling is the moment its mipmaps are brought up to date, so the flag
	// drops here.
	beta->SetStringValue(NHashedString("PictureMipmapped"));
	EXPECT_FALSE(mipmapped->drawnSinceMipmaps);
	glActiveTexture(GL_TEXTURE0);
	delete mipmapped;
}

TEST_F(ShaderParams, AssignParamsReportsWhetherTheScopeHadMappings)
{
	PictureMaterial supplier;
	struct Case
	{
		EParamScope scope;
		void* pass;
		bool expected;
	};
	// The refused cases cover an empty scope, a null pass and EPS_COUNT, which lies one past the
	// last scope.
	const Case cases[] = {
	    {EPS_MATERIAL, passes[1], false},  {EPS_MATINST, passes[1], true}, {EPS_RENDERABLE, passes[1], false},
	    {EPS_RENDERABLE, passes[0], true}, {EPS_MATINST, nullptr, false},  {EPS_COUNT, passes[0], false},
	};
	for (const Case& c : cases)
	{
		bool assigned = false;
		effect->AssignParams(c.scope, &supplier, NHashedString("Scene"), assigned, c.pass);
		EXPECT_EQ(assigned, c.expected) << c.scope;
		// The flag may be raised but not lowered, so a caller can gather one answer over several
		// scopes.
		bool kept = true;
		effect->AssignParams(c.scope, &supplier, NHashedString("Scene"), kept, c.pass);
		EXPECT_TRUE(kept);
	}
	// Each case asks twice. Alpha is reached just through EPS_MATINST of pass 1 and M3 just
	// through EPS_RENDERABLE of pass 0, which gives 2 requests for each.
	EXPECT_EQ(supplier.asked["Alpha"], 2);
	EXPECT_EQ(supplier.asked["M3"], 2);
}

TEST_F(ShaderParams, CopiedSetsOwnClonesOfTheMappings)
{
	const NShaderParamSet& source = *WrapperOf(0)->sets[EPS_MATERIAL];
	NShaderParamSet copy(source);
	NShaderParamSet assigned;
	assigned = copy;
	// The target already holds mappings by now, so this assignment must replace them. Adding to
	// them would double the count.
	assigned = source;
	ASSERT_EQ(copy.mappings.count, source.mappings.count);
	ASSERT_EQ(assigned.mappings.count, source.mappings.count);
	for (unsigned i = 0; i < source.mappings.count; ++i)
	{
		// The mapping objects are separate, but the clones point to the same GL handle as their
		// source.
		EXPECT_NE(copy.mappings[i], source.mappings[i]);
		EXPECT_EQ(copy.mappings[i]->handle, source.mappings[i]->handle);
		EXPECT_EQ(assigned.mappings[i]->name, source.mappings[i]->name);
		EXPECT_EQ(assigned.mappings[i]->type, source.mappings[i]->type);
		EXPECT_EQ(assigned.mappings[i]->count, source.mappings[i]->count);
	}
	copy.Deinitialize();
	EXPECT_EQ(copy.mappings.count, 0u);
}

// An informant that answers one name.
class Answerer : public NShaderParamInformant
{
public:
	explicit Answerer(const char* known) : known(known) {}
	bool SetParam(NShaderParamMapping* mapping, NHashedString pass, NShaderParamInformant* source) override
	{
		if (mapping->name == known)
		{
			sources.push_back(source);
			return true;
		}
		// The base class passes the request to the deferred informant, or returns false when there
		// is none.
		return NShaderParamInformant::SetParam(mapping, pass, source);
	}
	NHashedString known;
	std::vector<NShaderParamInformant*> sources;
};

TEST_F(ShaderParams, UnansweredRequestsGoDownTheDeferredChain)
{
	Answerer front("V2");
	Answerer back("V3");
	NShaderParamInformant plain;
	NShaderParamMapping* v2 = Mapping(0, "V2");
	NShaderParamMapping* v3 = Mapping(0, "V3");
	NShaderParamMapping* v4 = Mapping(0, "V4");
	EXPECT_FALSE(front.SetParam(v3, gNullStr, &front));
	EXPECT_FALSE(plain.SetParam(v3, gNullStr, &plain));
	// Builds front -> plain -> back. V2 stops at front, V3 passes plain and is answered by back,
	// and V4 runs off the end and fails.
	ASSERT_TRUE(front.SetDeferredSPI(&plain));
	ASSERT_TRUE(plain.SetDeferredSPI(&back));
	EXPECT_TRUE(front.SetParam(v2, gNullStr, &front));
	EXPECT_TRUE(front.SetParam(v3, gNullStr, &front));
	EXPECT_FALSE(front.SetParam(v4, gNullStr, &front));
	// The source stays the informant where the request began, not the one that handed it on last.
	EXPECT_EQ(back.sources, std::vector<NShaderParamInformant*>{&front});
}

TEST(ShaderParamInformant, LinksThatWouldLoopOrGrowTooLongAreRefused)
{
	NShaderParamInformant chain[12];
	// chain[i] -> chain[i + 1]: the chain from chain[1] holds 11 informants, from chain[2] 10.
	for (int i = 1; i < 11; ++i)
		ASSERT_TRUE(chain[i].SetDeferredSPI(&chain[i + 1]));
	NShaderParamInformant head;
	// With head in front the chain would hold 12 informants, which is refused, while the 11 from
	// chain[2] onwards are accepted. A refused link leaves the old one in place.
	EXPECT_FALSE(head.SetDeferredSPI(&chain[1]));
	EXPECT_EQ(head.deferredSPI, nullptr);
	EXPECT_TRUE(head.SetDeferredSPI(&chain[2]));
	EXPECT_EQ(head.deferredSPI, &chain[2]);

	NShaderParamInformant a;
	NShaderParamInformant b;
	EXPECT_FALSE(a.SetDeferredSPI(&a));
	EXPECT_TRUE(a.SetDeferredSPI(&b));
	EXPECT_FALSE(b.SetDeferredSPI(&a));
	EXPECT_EQ(b.deferredSPI, nullptr);
	// Null unlinks. After that a no longer leads to b, so the link from b to a, refused above as a
	// loop, is allowed.
	EXPECT_TRUE(a.SetDeferredSPI(nullptr));
	EXPECT_EQ(a.deferredSPI, nullptr);
	EXPECT_TRUE(b.SetDeferredSPI(&a));

	// Copies start unlinked; assignment keeps the target's link.
	NShaderParamInformant copy(b);
	EXPECT_EQ(copy.deferredSPI, nullptr);
	copy = b;
	EXPECT_EQ(copy.deferredSPI, nullptr);
}
} // namespace
