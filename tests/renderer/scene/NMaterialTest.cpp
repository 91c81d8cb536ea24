/*
 * Checks how materials choose techniques and how templates and their instances keep track of each
 * other. A material answers with the technique set for a pass and otherwise with its default, and
 * an instance answers with what its template gives. Each attach raises the template's
 * instanceCount and each release lowers it; the hooks run when it leaves zero and when it returns
 * there. The tests follow these counts through copying, assignment, resetting and destruction of
 * either side.
 */
#include <memory>

#include "NShader.h"
#include "NTechnique.h"
#include "PictureFixture.h"

namespace
{
// A template that counts its two hooks.
class HookedMaterial : public NMaterial
{
public:
	void OnFirstInstanceAdded() override { ++firsts; }
	void OnLastInstanceReleased() override { ++lasts; }
	int firsts = 0;
	int lasts = 0;
};

class Materials : public PictureFixture
{
protected:
	void SetUp() override
	{
		PictureFixture::SetUp();
		effect = Load("PictureScopes.fxo");
		two = effect->GetTechnique(NHashedString("Two"));
		one = effect->GetTechnique(NHashedString("One"));
		ASSERT_NE(two, nullptr);
		ASSERT_NE(one, nullptr);
	}

	NShader* effect = nullptr;
	NTechnique* two = nullptr;
	NTechnique* one = nullptr;
	const NHashedString world = NHashedString("World");
	const NHashedString hud = NHashedString("Hud");
};

TEST_F(Materials, TechniquesComeFromThePassOrTheDefault)
{
	NMaterial material;
	EXPECT_EQ(material.GetTechniqueForPass(world), nullptr);
	// The name in lower case still finds Two, so the lookup ignores case.
	material.SetDefaultTechnique(effect, NHashedString("two"));
	EXPECT_EQ(material.GetTechniqueForPass(world), two);
	EXPECT_EQ(material.GetTechniqueForPass(hud), two);
	// A name the effect does not have leaves the earlier default in place.
	material.SetDefaultTechnique(effect, NHashedString("Missing"));
	EXPECT_EQ(material.GetTechniqueForPass(world), two);

	material.AddTechniqueForPass(effect, NHashedString("Two"), hud);
	// The second technique for the same pass replaces the first.
	material.AddTechniqueForPass(effect, NHashedString("One"), hud);
	material.AddTechniqueForPass(effect, NHashedString("Missing"), world);
	EXPECT_EQ(material.GetTechniqueForPass(hud), one);
	EXPECT_EQ(material.GetTechniqueForPass(world), two);

	NMaterialInst instance;
	EXPECT_EQ(instance.GetTechniqueForPass(hud), nullptr);
	EXPECT_EQ(instance.GetTemplate(), nullptr);
	instance.FlushParams();
	instance.SetTemplate(&material);
	EXPECT_EQ(instance.GetTechniqueForPass(hud), one);
	EXPECT_EQ(instance.GetTemplate(), &material);
	EXPECT_EQ(instance.GetInstance(), &instance);
	EXPECT_EQ(material.GetInstance(), nullptr);
	EXPECT_EQ(material.GetTemplate(), &material);

	// A copy keeps the pass techniques only; assignment keeps the target's default.
	NMaterial copy(material);
	EXPECT_EQ(copy.GetTechniqueForPass(hud), one);
	EXPECT_EQ(copy.GetTechniqueForPass(world), nullptr);
	EXPECT_EQ(copy.instanceCount, 0);
	NMaterial assigned;
	assigned.SetDefaultTechnique(effect, NHashedString("One"));
	assigned = material;
	EXPECT_EQ(assigned.GetTechniqueForPass(world), one);
	EXPECT_EQ(assigned.GetTechniqueForPass(hud), one);
}

TEST_F(Materials, FlushMakesTheEffectsForgetTheirParameters)
{
	NMaterial material;
	NShader* flat = Load("PictureFlat.fxo");
	material.SetDefaultTechnique(flat, NHashedString("Flat"));
	material.AddTechniqueForPass(effect, NHashedString("One"), hud);
	NMaterialInst instance;
	instance.SetTemplate(&material);
	// Cleared first, so that a selection left from loading cannot satisfy the check below.
	renderer->currentShader = nullptr;
	instance.FlushParams();
	// The pass technique's effect was cleared last, which leaves it selected.
	EXPECT_EQ(renderer->currentShader, effect->handle);
}

TEST_F(Materials, HooksRunAtTheFirstAttachAndTheLastRelease)
{
	HookedMaterial material;
	auto first = std::unique_ptr<NMaterialInst>(material.CreateInstance());
	NMaterialInst second;
	NMaterialInst third;
	second.SetTemplate(&material);
	material.AddInstance(&third);
	EXPECT_EQ(material.instanceCount, 3);
	EXPECT_EQ(material.firsts, 1);
	// The three releases take three ways: destruction, a null template and Deinitialize. Only the
	// last of them brings the count to 0 and runs the hook.
	first.reset();
	second.SetTemplate(nullptr);
	EXPECT_EQ(second.GetTemplate(), nullptr);
	EXPECT_EQ(material.lasts, 0);
	third.Deinitialize();
	EXPECT_EQ(material.instanceCount, 0);
	EXPECT_EQ(material.lasts, 1);
	second.SetTemplate(&material);
	EXPECT_EQ(material.firsts, 2);
	// Setting the same template again passes through both hooks.
	second.SetTemplate(&material);
	EXPECT_EQ(material.firsts, 3);
	EXPECT_EQ(material.lasts, 2);
	EXPECT_EQ(material.instanceCount, 1);
}

TEST_F(Materials, CopiesOfAnInstanceShareItsTemplate)
{
	HookedMaterial material;
	NMaterialInst original;
	original.SetTemplate(&material);
	{
		NMaterialInst copy(original);
		EXPECT_EQ(copy.GetTemplate(), &material);
		EXPECT_EQ(material.instanceCount, 2);
		NMaterialInst assigned;
		assigned = original;
		EXPECT_EQ(material.instanceCount, 3);
		// A repeated assignment must not count the same instance twice.
		assigned = original;
		EXPECT_EQ(material.instanceCount, 3);
	}
	EXPECT_EQ(material.instanceCount, 1);
	EXPECT_EQ(material.lasts, 0);
}

TEST_F(Materials, DeletingATemplateDetachesItsInstances)
{
	// Declared outside the block so that both instances outlive the template they are attached to.
	NMaterialInst kept;
	NMaterialInst moved;
	NMaterial other;
	{
		NMaterial doomed;
		kept.SetTemplate(&doomed);
		moved.SetTemplate(&doomed);
		// Copying attaches to the other's template without releasing the first.
		NMaterialInst source;
		source.SetTemplate(&other);
		moved.CopyFrom(source);
		EXPECT_EQ(moved.GetTemplate(), &other);
		// The count still includes moved, although moved now points to the other template.
		EXPECT_EQ(doomed.instanceCount, 2);
	}
	EXPECT_EQ(kept.GetTemplate(), nullptr);
	EXPECT_EQ(kept.GetTechniqueForPass(world), nullptr);
	// The dying template may clear only instances that still point to it, so moved keeps its new
	// one.
	EXPECT_EQ(moved.GetTemplate(), &other);
	// Source and moved had made this 2; source went with the block.
	EXPECT_EQ(other.instanceCount, 1);
}
} // namespace
