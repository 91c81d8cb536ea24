/*
 * Draws no frame of its own: it builds the pre-HUD and final pass materials in a small window and
 * reads back their lens uniforms, expecting scales of 1 and centre and offset of 0.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "EngineFrameFixture.h"
#include "NFinalPassMaterial.h"
#include "NPreHUDPassMaterial.h"

namespace
{
using RiftAwarePassMaterialGL = EngineFrameFixture;
} // namespace

// No head-mounted display is driven: both full-screen passes get lens values that change nothing.
TEST_F(RiftAwarePassMaterialGL, BothPassesGetNeutralLensValues)
{
	StartWindow(160, 120);
	struct Lens
	{
		const char* uniform;
		// The number of floats here also tells UniformValues how many to read: one for most
		// entries, four for HmdWarpParam.
		std::vector<float> value;
	};
	const Lens lens[] = {
	    {"LensCenter", {0}}, {"Rift_Scale", {1}}, {"Rift_Offset", {0}},
	    {"VertScale", {1}},  {"FOVScale", {1}},   {"HmdWarpParam", {1, 0, 0, 0}},
	};
	std::unique_ptr<NMaterial> materials[] = {std::make_unique<NPreHUDPassMaterial>(1),
	                                          std::make_unique<NFinalPassMaterial>()};
	for (const std::unique_ptr<NMaterial>& material : materials)
	{
		// Fatal, because the loop below dereferences the technique.
		ASSERT_NE(material->defaultTechnique, nullptr);
		for (const Lens& l : lens)
		{
			SCOPED_TRACE(l.uniform);
			EXPECT_EQ(UniformValues(material->defaultTechnique, *material, EPS_MATERIAL, l.uniform,
			                        (int)l.value.size()),
			          l.value);
		}
	}
}
