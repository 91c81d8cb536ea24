/*
 * Tests how meshes and their instances behave: what a mesh draws for its primitive type, what
 * copying keeps, when an instance borrows its template's material, when the attach and release
 * hooks run, and that a destroyed renderable leaves its groups. The draw tests begin an effect's
 * pass first, because they call RenderWith directly and not through a frame. The last test locks
 * the buffers of a generated full-screen quad and reads its data back.
 */
#include <memory>

#include "LogCapture.h"
#include "NIndBuf.h"
#include "NRenderGroup.h"
#include "NShader.h"
#include "NTechnique.h"
#include "NVertBuf.h"
#include "PictureFixture.h"

namespace
{
// Counts the hook calls instead of setting flags, so a hook that runs twice is noticed.
class HookedRenderable : public NRenderable
{
public:
	void OnFirstInstanceAdded() override { ++firsts; }
	void OnLastInstanceReleased() override { ++lasts; }
	int firsts = 0;
	int lasts = 0;
};

class Renderables : public PictureFixture
{
protected:
	// Makes the flat effect's pass current, as the frame walk does before drawing.
	void BeginFlat()
	{
		// The technique's handle comes from this shader, so the shader is made current first, then
		// the technique, then its pass 0.
		NShader* flat = Load("PictureFlat.fxo");
		renderer->setShader(flat);
		renderer->setTechnique(flat->GetTechnique(NHashedString("Flat"))->handle);
		renderer->beginTechnique();
		renderer->beginPass(0);
	}
};

const char UNKNOWN_TYPE[] = "Dev Error: Unknown render primitive type.";

// The expected counts fit the 6 indices: three per primitive for type 0 (6 / 3 = 2), two for type
// 1 (6 / 2 = 3), and one primitive for each index after the first two for type 2 (6 - 2 = 4).
TEST_F(Renderables, PrimitiveTypeChoosesTheDraw)
{
	struct Case
	{
		int type;
		unsigned primitives;
		bool logged;
	};
	// The quad: 4 vertices, 6 indices.
	const Case cases[] = {{0, 2, false}, {1, 3, false}, {2, 4, false}, {7, 0, true}, {-1, 0, true}};
	PictureMesh* quad = Quad();
	BeginFlat();
	for (const Case& c : cases)
	{
		quad->primitiveType = c.type;
		// Each case gets its own capture, so a message logged for one type can't count for the
		// next.
		LogCapture log;
		EXPECT_EQ(PrimitivesDrawn([&] { quad->RenderWith(renderer, nullptr); }), c.primitives) << c.type;
		EXPECT_EQ(log.Text().find(UNKNOWN_TYPE) != std::string::npos, c.logged) << c.type;
		EXPECT_EQ(renderer->boundVertexBuffer, quad->vertexBuffer);
		EXPECT_EQ(renderer->boundIndexBuffer, quad->indexBuffer);
	}
}

TEST_F(Renderables, NewMeshIsVisibleEmptyAndDrawsNothing)
{
	NMesh mesh;
	EXPECT_TRUE(mesh.visible);
	EXPECT_EQ(mesh.GetMaterial(), nullptr);
	EXPECT_EQ(mesh.vertexBuffer, nullptr);
	EXPECT_EQ(mesh.indexBuffer, nullptr);
	EXPECT_EQ(mesh.primitiveType, 0);
	EXPECT_EQ(mesh.GetTemplate(), &mesh);
	EXPECT_EQ(mesh.GetInstance(), nullptr);
	// With a pass begun, the count of 0 is due to the missing buffers and not to a missing effect.
	BeginFlat();
	EXPECT_EQ(PrimitivesDrawn([&] { mesh.RenderWith(renderer, nullptr); }), 0u);
	EXPECT_EQ(renderer->boundVertexBuffer, nullptr);
	mesh.FlushParams();
	// Type 7 logs an error on a mesh that has buffers. Without buffers the type isn't reported at
	// all, so the log stays empty.
	mesh.primitiveType = 7;
	LogCapture log;
	mesh.RenderWith(renderer, nullptr);
	EXPECT_EQ(log.Text(), "");
}

TEST_F(Renderables, CopiedMeshSharesItsBuffersOnly)
{
	PictureMesh* quad = Quad();
	PictureMaterial material;
	quad->material = &material;
	quad->visible = false;
	quad->primitiveType = 1;
	// Gives the source an instance count of 1, so that a copy taking over the count would show.
	NRenderableInst* instance = quad->CreateInstance();
	NMesh copy(*quad);
	EXPECT_EQ(copy.vertexBuffer, quad->vertexBuffer);
	EXPECT_EQ(copy.indexBuffer, quad->indexBuffer);
	EXPECT_EQ(copy.primitiveType, 1);
	EXPECT_TRUE(copy.visible);
	EXPECT_EQ(copy.GetMaterial(), nullptr);
	EXPECT_EQ(copy.instanceCount, 0);
	NMesh assigned;
	assigned.primitiveType = 2;
	assigned = *quad;
	EXPECT_EQ(assigned.primitiveType, 1);
	EXPECT_EQ(assigned.vertexBuffer, quad->vertexBuffer);
	// Deinitialize puts the primitive type back to 0 but leaves the buffer pointer, which is
	// shared with the quad.
	assigned.Deinitialize();
	EXPECT_EQ(assigned.primitiveType, 0);
	EXPECT_EQ(assigned.vertexBuffer, quad->vertexBuffer);
	// The caller owns what CreateInstance returns, and deletes it here while its template is still
	// alive.
	delete instance;
}

TEST_F(Renderables, InstanceFallsBackOnItsTemplatesMaterial)
{
	NMesh mesh;
	PictureMaterial shared;
	PictureMaterial own;
	mesh.material = &shared;
	NRenderableInst first;
	NRenderableInst second;
	// With neither a material nor a template there is nothing to fall back on.
	EXPECT_EQ(first.GetMaterial(), nullptr);
	first.SetTemplate(&mesh);
	second.SetTemplate(&mesh);
	second.material = &own;
	EXPECT_EQ(first.GetMaterial(), &shared);
	EXPECT_EQ(second.GetMaterial(), &own);
	EXPECT_EQ(first.GetTemplate(), &mesh);
	EXPECT_EQ(first.GetInstance(), &first);

	// Copies attach to the same template; visibility and material are their own.
	second.visible = false;
	// The copy takes over the template but not the material, so it answers with the template's
	// shared one although its source has its own.
	NRenderableInst copy(second);
	EXPECT_EQ(copy.GetTemplate(), &mesh);
	EXPECT_TRUE(copy.visible);
	EXPECT_EQ(copy.GetMaterial(), &shared);
	// Attached now are first, second and copy; the assignment below brings the count to 4.
	EXPECT_EQ(mesh.instanceCount, 3);
	NRenderableInst assigned;
	assigned.visible = false;
	assigned = second;
	EXPECT_FALSE(assigned.visible);
	EXPECT_EQ(mesh.instanceCount, 4);
}

TEST_F(Renderables, HooksRunAtTheFirstAttachAndTheLastRelease)
{
	HookedRenderable renderable;
	NRenderableInst* first = renderable.CreateInstance();
	EXPECT_TRUE(first->visible);
	EXPECT_EQ(first->material, nullptr);
	EXPECT_EQ(renderable.firsts, 1);
	// Attaches while first still holds on, so no hook runs, and deleting first only lowers the
	// count from 2 to 1.
	NRenderableInst second;
	second.SetTemplate(&renderable);
	delete first;
	EXPECT_EQ(renderable.lasts, 0);
	// Setting a null template releases the old one just as deletion does: the count falls from 1
	// to 0 and the last hook runs.
	second.SetTemplate(nullptr);
	EXPECT_EQ(renderable.instanceCount, 0);
	EXPECT_EQ(renderable.lasts, 1);
	EXPECT_EQ(renderable.firsts, 1);
}

TEST_F(Renderables, DeletedRenderablesLeaveEveryGroup)
{
	NRenderGroup* groups[] = {renderer->CreateRenderGroup(NHashedString("One")),
	                          renderer->CreateRenderGroup(NHashedString("Two"))};
	NMesh kept;
	NRenderableInst instance;
	{
		// The mesh dies at the end of this block, while both groups still list it and the instance
		// still points to it.
		auto mesh = std::make_unique<NMesh>();
		instance.SetTemplate(mesh.get());
		for (NRenderGroup* group : groups)
		{
			group->AddRenderable(mesh.get());
			group->AddRenderable(&instance);
			group->AddRenderable(&kept);
		}
	}
	// The template is gone: its instance is detached, and no group lists it.
	EXPECT_EQ(instance.GetTemplate(), nullptr);
	EXPECT_EQ(instance.GetMaterial(), nullptr);
	for (NRenderGroup* group : groups)
	{
		// Only the mesh is taken out. The instance stays listed without a template, and the two
		// that remain keep their order. The count is asserted because the entries are indexed
		// next.
		ASSERT_EQ(group->renderables.count, 2u);
		EXPECT_EQ(group->renderables[0], &instance);
		EXPECT_EQ(group->renderables[1], &kept);
	}
}

TEST_F(Renderables, FullscreenQuadSpansClipSpace)
{
	struct Case
	{
		bool flipV;
		float v[4];
	};
	// The corners run lower left, lower right, upper right, upper left. Unflipped, v is 0 at y =
	// -1 and 1 at y = 1; flipped, it is the other way round, while u stays the same.
	const Case cases[] = {{false, {0, 0, 1, 1}}, {true, {1, 1, 0, 0}}};
	const float positions[12] = {-1, -1, 0, 1, -1, 0, 1, 1, 0, -1, 1, 0};
	const float u[4] = {0, 1, 1, 0};
	for (const Case& c : cases)
	{
		NMesh mesh;
		// Differs from the default 0, so the check after filling shows that the generator leaves
		// the type alone.
		mesh.primitiveType = 2;
		FillQuad(mesh, c.flipV);
		ASSERT_NE(mesh.vertexBuffer, nullptr);
		ASSERT_NE(mesh.indexBuffer, nullptr);
		EXPECT_EQ(mesh.primitiveType, 2);
		NVertBuf* vertices = mesh.vertexBuffer;
		EXPECT_EQ(vertices->vertexCount, 4);
		ASSERT_EQ(vertices->streamCount, 2);
		EXPECT_EQ(vertices->usages[0], SU_POSITION);
		EXPECT_EQ(vertices->usages[1], SU_TEXCOORD0);
		const float* position = static_cast<const float*>(vertices->lockStream(0, false, false));
		ASSERT_NE(position, nullptr);
		EXPECT_EQ(std::vector<float>(position, position + 12), std::vector<float>(positions, positions + 12));
		vertices->unlockStream(0);
		const float* texCoord = static_cast<const float*>(vertices->lockStream(1, false, false));
		ASSERT_NE(texCoord, nullptr);
		for (int vertex = 0; vertex < 4; ++vertex)
		{
			EXPECT_EQ(texCoord[vertex * 2], u[vertex]);
			EXPECT_EQ(texCoord[vertex * 2 + 1], c.v[vertex]);
		}
		vertices->unlockStream(1);
		EXPECT_EQ(mesh.indexBuffer->indexCount, 6);
		const unsigned short* indices = static_cast<const unsigned short*>(mesh.indexBuffer->lock());
		ASSERT_NE(indices, nullptr);
		// Two triangles that share the diagonal from vertex 0 to vertex 2.
		EXPECT_EQ(std::vector<unsigned short>(indices, indices + 6),
		          (std::vector<unsigned short>{0, 1, 2, 0, 2, 3}));
		mesh.indexBuffer->unlock();
	}
}
} // namespace
