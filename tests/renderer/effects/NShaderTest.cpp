/*
 * Checks how long effects live in the shader cache and how the renderer's choice of shader,
 * technique and pass nests. An effect is cached under its name with a count of its users, and its
 * GL objects go when the last user does. The cache and the object registry are shared by the whole
 * process, so the tests compare the registry's size before and after instead of expecting fixed
 * numbers.
 */
#include <GL/glew.h>

#include "NGLObjMgr.h"
#include "NGLObjectShader.h"
#include "NGLObjectTechnique.h"
#include "NGLObjectTechniquePass.h"
#include "NShader.h"
#include "NShaderMgr.h"
#include "NTechnique.h"
#include "PictureFixture.h"

namespace
{
class Shaders : public PictureFixture
{
protected:
	static NShaderMgr* Cache() { return NShaderMgr::GetInstance(); }
	// Counts the GL objects listed in the registry, whoever made them, so only differences between
	// two calls mean something.
	static unsigned Wrappers() { return NGLObjMgr::GetInstance()->objects.count; }
	static int CountOf(NHashedString name) { return Cache()->shaders[name].count; }
};

TEST_F(Shaders, OneEffectNameIsCompiledOnceWhateverFileALaterLoadNames)
{
	const NHashedString name("PictureShared");
	const unsigned before = Wrappers();
	NShader* first = renderer->loadShader("PictureFlat.fxo", name);
	const unsigned compiled = Wrappers();
	// The name is already cached, so this file is not compiled. The object count stays the same,
	// and the techniques are those of the first file: Flat is found and Two is not.
	NShader* second = renderer->loadShader("PictureScopes.fxo", name);
	EXPECT_GT(compiled, before);
	EXPECT_EQ(Wrappers(), compiled);
	EXPECT_EQ(second, first);
	EXPECT_EQ(CountOf(name), 2);
	EXPECT_NE(first->GetTechnique(NHashedString("Flat")), nullptr);
	EXPECT_EQ(first->GetTechnique(NHashedString("Two")), nullptr);

	// The first unload keeps the effect but leaves it selected with no technique.
	renderer->setShader(nullptr);
	renderer->unloadShader(name);
	EXPECT_TRUE(Cache()->isLoaded(name));
	EXPECT_EQ(CountOf(name), 1);
	// The shader was deselected just before, so it was the unload that selected it again.
	EXPECT_EQ(renderer->currentShader, first->handle);
	EXPECT_EQ(renderer->currentTechnique, nullptr);
	renderer->unloadShader(name);
	EXPECT_FALSE(Cache()->isLoaded(name));
	EXPECT_EQ(Cache()->get(name), nullptr);
	EXPECT_EQ(Wrappers(), before);
	EXPECT_EQ(renderer->currentShader, nullptr);
}

TEST_F(Shaders, MissingFilesAndNamesAreNotErrors)
{
	// A null file name gives no effect and leaves no cache entry, unlike a file that can't be
	// found, which is tested below.
	EXPECT_EQ(renderer->loadShader(nullptr, NHashedString("PictureNull")), nullptr);
	EXPECT_FALSE(Cache()->isLoaded(NHashedString("PictureNull")));
	Cache()->unloadShader(NHashedString("PictureNeverLoaded"));
	Cache()->free(NHashedString("PictureNeverLoaded"));
	EXPECT_EQ(Cache()->get(NHashedString("PictureNeverLoaded")), nullptr);

	// A file that does not exist still yields an effect object, without a handle or techniques.
	NShader* missing = Cache()->loadShader("PictureNoSuchEffect.fxo", NHashedString("PictureMissing"));
	ASSERT_NE(missing, nullptr);
	EXPECT_EQ(missing->handle, nullptr);
	EXPECT_EQ(missing->techniqueMap.count, 0u);
	EXPECT_EQ(missing->wrappers.count, 1u);
	// The failed load keeps its place in the cache, so a good file loaded later under that name
	// gets the same empty effect back.
	EXPECT_EQ(Cache()->loadShader("PictureFlat.fxo", NHashedString("PictureMissing")), missing);
}

TEST_F(Shaders, FreeAllEmptiesTheCache)
{
	// Effects cached earlier would be freed by the second freeAll and spoil the comparison, so the
	// cache is emptied before counting.
	Cache()->freeAll();
	const unsigned before = Wrappers();
	Load("PictureFlat.fxo");
	Load("PictureScopes.fxo");
	// These calls run over two loaded effects. What is checked is that the cache still empties
	// completely afterwards.
	Cache()->ClearAllParams();
	Cache()->OnLostDevice();
	Cache()->OnResetDevice();
	Cache()->freeAll();
	EXPECT_EQ(Cache()->get(NHashedString("PictureFlat.fxo")), nullptr);
	EXPECT_EQ(Cache()->get(NHashedString("PictureScopes.fxo")), nullptr);
	EXPECT_EQ(Cache()->shaders.count, 0u);
	EXPECT_EQ(Wrappers(), before);
}

TEST_F(Shaders, FreeReleasesTheGLObjectsWhenTheLastUserGoes)
{
	const unsigned before = Wrappers();
	NShader* effect = Load("PictureFlat.fxo");
	// The second load adds a user, so the first free below only lowers the count and the second
	// releases the effect.
	Load("PictureFlat.fxo");
	Cache()->free(NHashedString("PictureFlat.fxo"));
	EXPECT_NE(effect->handle, nullptr);
	Cache()->free(NHashedString("PictureFlat.fxo"));
	EXPECT_FALSE(Cache()->isLoaded(NHashedString("PictureFlat.fxo")));
	EXPECT_EQ(effect->handle, nullptr);
	EXPECT_EQ(effect->name, NHashedString());
	EXPECT_EQ(Wrappers(), before);
	// The cache lets go of the object without deleting it.
	delete effect;
}

TEST_F(Shaders, TechniquesAreFoundIgnoringCase)
{
	NShader* effect = Load("PictureCase.fxo");
	NGLObjectShader* tree = static_cast<NGLObjectShader*>(effect->handle);
	ASSERT_EQ(tree->techniques.count, 2u);
	EXPECT_EQ(renderer->getShaderTechniqueHandle(effect, "spritetech"), tree->techniques[0]);
	EXPECT_EQ(renderer->getShaderTechniqueHandle(effect, "SpriteTech"), tree->techniques[0]);
	EXPECT_EQ(renderer->getShaderTechniqueHandle(effect, "Other"), nullptr);
	// The tree has two techniques but the map has one entry, and the lookups, whatever their case,
	// lead to techniques[0]. The first technique keeps the entry.
	EXPECT_EQ(effect->techniqueMap.count, 1u);
	NTechnique* technique = effect->GetTechnique(NHashedString("SPRITEtech"));
	ASSERT_NE(technique, nullptr);
	EXPECT_EQ(technique->handle, tree->techniques[0]);
	EXPECT_EQ(technique->shader, effect);
	EXPECT_EQ(renderer->getShaderTechniqueHandle(Load("PictureNoSuchEffect.fxo"), "Any"), nullptr);
}

TEST_F(Shaders, FreeLeavesNothingToFind)
{
	NShader* effect = Load("PictureScopes.fxo");
	// The effect is selected first to show that free also clears the renderer's selection, which
	// would otherwise keep pointing at a released shader.
	renderer->setShader(effect);
	effect->free();
	EXPECT_EQ(effect->GetTechnique(NHashedString("Two")), nullptr);
	EXPECT_EQ(effect->name, NHashedString());
	EXPECT_EQ(effect->handle, nullptr);
	EXPECT_EQ(renderer->currentShader, nullptr);
	// Freeing twice is allowed, and afterwards the effect has no mappings to assign, so the flag
	// stays false.
	effect->free();
	bool assigned = false;
	PictureMaterial supplier;
	effect->AssignParams(EPS_MATERIAL, &supplier, gNullStr, assigned, nullptr);
	EXPECT_FALSE(assigned);
}

TEST_F(Shaders, SelectionResetsTheLevelsBelow)
{
	NShader* effect = Load("PictureScopes.fxo");
	NTechnique* two = effect->GetTechnique(NHashedString("Two"));
	renderer->setShader(effect);
	renderer->setTechnique(two->handle);
	renderer->beginTechnique();
	EXPECT_EQ(renderer->techniquePassCount, 2u);
	NGLObjectTechnique* technique = static_cast<NGLObjectTechnique*>(two->handle);
	for (unsigned pass = 0; pass < 2; ++pass)
	{
		renderer->beginPass(pass);
		EXPECT_EQ(renderer->currentTechniquePass, technique->passes[pass]);
		GLint program = 0;
		glGetIntegerv(GL_CURRENT_PROGRAM, &program);
		// The glName of a pass is its linked program, which beginPass makes current.
		EXPECT_EQ(static_cast<unsigned>(program), technique->passes[pass]->glName);
		EXPECT_TRUE(glIsEnabled(GL_BLEND));
		// Ending a pass clears only the pass. The technique stays selected, so the next beginPass
		// needs no new set-up.
		renderer->endPass();
		EXPECT_EQ(renderer->currentTechniquePass, nullptr);
	}
	renderer->beginPass(0);
	// Selecting the technique that is already current still drops the pass. The same holds for
	// setShader below, which drops the technique too.
	renderer->setTechnique(two->handle);
	EXPECT_EQ(renderer->currentTechniquePass, nullptr);
	renderer->beginPass(1);
	renderer->setShader(effect);
	EXPECT_EQ(renderer->currentTechnique, nullptr);
	EXPECT_EQ(renderer->currentTechniquePass, nullptr);
	// With no technique selected this is not an error, it just gives 0 passes.
	renderer->beginTechnique();
	EXPECT_EQ(renderer->techniquePassCount, 0u);
}
} // namespace
