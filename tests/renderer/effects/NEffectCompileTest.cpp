/*
 * Compiles effects by key and checks the techniques and passes they yield, the colours those
 * passes paint, the message boxes shown on failure and the release of GL objects. A compiled
 * shader holds techniques, which hold passes, and a pass is put in use before a quad is drawn and
 * one pixel read back. Tests that look at message boxes create the capture before compiling.
 * Object counts taken before and after show whether wrappers were left behind.
 */
#include <gtest/gtest.h>

#include <GL/glew.h>
#include <string>
#include <vector>

#include "DeviceFixture.h"
#include "NGLObjMgr.h"
#include "NGLObjectShader.h"
#include "NGLObjectTechnique.h"
#include "NGLObjectTechniquePass.h"
#include "NIndBuf.h"
#include "NVertBuf.h"

namespace
{
// Both titles are searched for in the captured text, where they mark the start of a box.
const char COMPILE_TITLE[] = "Message box \"GLSL Shader Compile Error\": ";
const char LINK_TITLE[] = "Message box \"GLSL Program Link Error\": ";

class EffectCompile : public DeviceFixture
{
protected:
	// The colour a pass paints over the whole window.
	std::array<uint8_t, 4> PaintWith(NGLObjectTechniquePass* pass)
	{
		UsePass(pass);
		// The corners run from -1 to 1, the full clip space, so a vertex shader that passes
		// positions through covers the window, including the centre pixel read below.
		float positions[4 * 3] = {-1, -1, 0, 1, -1, 0, -1, 1, 0, 1, 1, 0};
		NVertStr stream = Stream(positions, 12, SU_POSITION);
		NVertBuf quad(&stream, 1, 4, false);
		unsigned short indices[6] = {0, 1, 2, 2, 1, 3};
		NIndBuf triangles(indices, 6, false);
		// With culling and depth testing off, neither the winding nor old depth values can hide
		// the quad.
		glDisable(GL_CULL_FACE);
		glDisable(GL_DEPTH_TEST);
		// The clear colour has alpha 0, unlike the colours the tests expect, so a draw that paints
		// nothing cannot pass.
		glClearColor(0, 0, 0, 0);
		glClear(GL_COLOR_BUFFER_BIT);
		renderer->setVertexBuffer(&quad);
		renderer->setIndexBuffer(&triangles);
		renderer->render(-1);
		std::array<uint8_t, 4> colour = Pixel(WIDTH / 2, HEIGHT / 2);
		quad.free();
		triangles.free();
		return colour;
	}

	// Compiles an effect that is expected to yield nothing.
	void ExpectNoEffect(const char* key)
	{
		// Null is one of the tested keys, and the failure messages need printable text for it.
		const char* shown = key ? key : "(null)";
		unsigned before = NGLObjMgr::GetInstance()->objects.count;
		// Starts as a non-null value, so finding null afterwards proves that CompileShader wrote
		// to the handle.
		void* handle = reinterpret_cast<void*>(1);
		renderer->CompileShader(key, handle);
		EXPECT_EQ(handle, nullptr) << shown;
		EXPECT_EQ(NGLObjMgr::GetInstance()->objects.count, before) << shown;
	}
};

// Returns a std::string so that EXPECT_EQ compares the characters and not two pointers.
std::string PassName(NGLObjectShader* shader, unsigned technique, unsigned pass)
{
	return shader->techniques[technique]->passes[pass]->name.GetText();
}
} // namespace

TEST_F(EffectCompile, TechniquesAndPassesFollowTheListAndReadTheirOwnFiles)
{
	BoxCapture boxes;
	NGLObjectShader* shader = Compile("Multi.fxo");
	ASSERT_NE(shader, nullptr);
	EXPECT_EQ(boxes.Text(), "") << "a skipped technique or pass had its files read";
	ASSERT_EQ(shader->techniques.count, 2u);
	EXPECT_STREQ(shader->techniques[0]->name.GetText(), "First");
	EXPECT_STREQ(shader->techniques[1]->name.GetText(), "Second");
	ASSERT_EQ(shader->techniques[0]->passes.count, 2u);
	ASSERT_EQ(shader->techniques[1]->passes.count, 1u);
	EXPECT_EQ(PassName(shader, 0, 0), "A");
	EXPECT_EQ(PassName(shader, 0, 1), "B");
	EXPECT_EQ(PassName(shader, 1, 0), "A");

	struct Case
	{
		unsigned technique;
		unsigned pass;
		std::array<uint8_t, 4> colour;
	};
	// Pass "A" exists in both techniques, red in the first and blue in the second, so the colours
	// prove that the technique name takes part in choosing the source files.
	const Case cases[] = {
	    {0, 0, {255, 0, 0, 255}},
	    {0, 1, {0, 255, 0, 255}},
	    {1, 0, {0, 0, 255, 255}},
	};
	for (const Case& c : cases)
	{
		NGLObjectTechniquePass* pass = PassOf(shader, c.technique, c.pass);
		EXPECT_NE(pass->vertexShader, 0u);
		EXPECT_NE(pass->pixelShader, 0u);
		EXPECT_EQ(PaintWith(pass), c.colour) << "technique " << c.technique << " pass " << c.pass;
	}
}

TEST_F(EffectCompile, TheKeyLosesItsLastFourCharacters)
{
	struct Case
	{
		const char* key;
		unsigned techniques;
	};
	// The first three keys all shorten to "Multi", whatever the four dropped characters are.
	// "Streams.fxo" has one technique, which shows that the rest of the key selects the effect.
	const Case cases[] = {{"Multi.fxo", 2}, {"Multi.abc", 2}, {"Multi1234", 2}, {"Streams.fxo", 1}};
	for (const Case& c : cases)
	{
		NGLObjectShader* shader = Compile(c.key);
		ASSERT_NE(shader, nullptr) << c.key;
		EXPECT_EQ(shader->techniques.count, c.techniques) << c.key;
	}
	// "Multi.fx" shortens to "Mult" and "Multi" to "M", which name no effect. "abc" and the empty
	// key are shorter than the four characters to drop, and "MULTI.fxo" shows that case matters.
	for (const char* missing :
	     {"Multi", "Multi.fx", "", "abc", "Absent.fxo", "MULTI.fxo", (const char*)nullptr})
		ExpectNoEffect(missing);
}

TEST_F(EffectCompile, AListWithoutPassesYieldsNoEffect)
{
	// An effect without passes is not reported as an error, so the capture has to stay empty.
	BoxCapture boxes;
	ExpectNoEffect("NoPass.fxo");
	EXPECT_EQ(boxes.Text(), "");
}

TEST_F(EffectCompile, EachFailureShowsItsBoxInTheOrderVertexFragmentLink)
{
	struct Case
	{
		const char* key;
		std::vector<std::string> boxes;
	};
	// Source names join effect, technique, pass and stage, as in BadVertex_Tech_Pass_VS.glsl. A
	// failed stage stops neither the other stage nor the link, so BadBoth shows three boxes. An
	// unreadable file is reported as a compile error with its own reason.
	const Case cases[] = {
	    {"BadVertex.fxo",
	     {COMPILE_TITLE,
	      "Error in vertex shader compilation.\n\nSource file: BadVertex_Tech_Pass_VS.glsl\n"
	      "Technique: Tech\nPass: Pass\n\n",
	      LINK_TITLE,
	      "Error in shader linking.\n\nSource files: BadVertex_Tech_Pass_VS.glsl / "
	      "BadVertex_Tech_Pass_PS.glsl\nTechnique: Tech\nPass: Pass\n\n"}},
	    {"BadBoth.fxo",
	     {COMPILE_TITLE, "Error in vertex shader compilation.\n\nSource file: BadBoth_Tech_Pass_VS.glsl\n",
	      COMPILE_TITLE, "Error in pixel shader compilation.\n\nSource file: BadBoth_Tech_Pass_PS.glsl\n",
	      LINK_TITLE, "Error in shader linking."}},
	    {"MissingVertex.fxo",
	     {COMPILE_TITLE,
	      "Error in vertex shader compilation.\n\nSource file: MissingVertex_Tech_Pass_VS.glsl\n"
	      "Technique: Tech\nPass: Pass\n\nThe source file could not be read.",
	      LINK_TITLE, "Error in shader linking."}},
	};
	for (const Case& c : cases)
	{
		BoxCapture boxes;
		NGLObjectShader* shader = Compile(c.key);
		const std::string& report = boxes.Text();
		std::vector<size_t> found = boxes.Find(c.boxes);
		for (size_t i = 0; i < found.size(); ++i)
			EXPECT_NE(found[i], std::string::npos) << c.key << ": box text " << i << " missing in\n"
			                                       << report;
		// The search starts at the last expected text, which belongs to the link box, so a compile
		// title found from there on would mean a box shown after linking.
		EXPECT_EQ(report.find(COMPILE_TITLE, found.back()), std::string::npos)
		    << c.key << ": boxes after the link";
		// The pass keeps its unusable program; nothing is retried.
		NGLObjectTechniquePass* pass = PassOf(shader, 0, 0);
		ASSERT_NE(pass, nullptr) << c.key;
		EXPECT_TRUE(glIsProgram(pass->glName)) << c.key;
		// Starts at the opposite of the expected value, so a query that writes nothing cannot pass
		// the check.
		GLint linked = GL_TRUE;
		glGetProgramiv(pass->glName, GL_LINK_STATUS, &linked);
		EXPECT_EQ(linked, GL_FALSE) << c.key;
	}
}

TEST_F(EffectCompile, TheEngineEffectBuildsItsPassesFromItsStateFiles)
{
	BoxCapture boxes;
	NGLObjectShader* shader = Compile("__ZELM_Unlit.fxo");
	ASSERT_NE(shader, nullptr);
	EXPECT_EQ(boxes.Text(), "");
	ASSERT_EQ(shader->techniques.count, 2u);
	EXPECT_STREQ(shader->techniques[1]->name.GetText(), "Textured");
	NGLObjectTechniquePass* textured = PassOf(shader, 1, 0);
	ASSERT_NE(textured, nullptr);
	EXPECT_EQ(textured->attributeMap.count, 3u);
	EXPECT_EQ(textured->attributeMap[SU_TEXCOORD0], NHashedString("TexCoord", true));
	EXPECT_EQ(textured->renderStateMap.count, 7u);
	// Asserted before the lookup below, so the test stops here if the name is not in the map.
	ASSERT_TRUE(textured->textureStateMap.exists(NHashedString("DiffuseMap", true)));
	EXPECT_EQ(textured->textureStateMap[NHashedString("DiffuseMap", true)].count, 5u);
	for (unsigned technique = 0; technique < 2; ++technique)
	{
		GLint linked = GL_FALSE;
		glGetProgramiv(PassOf(shader, technique, 0)->glName, GL_LINK_STATUS, &linked);
		EXPECT_EQ(linked, GL_TRUE) << technique;
	}
}

TEST_F(EffectCompile, FreeingAnEffectDeletesItsProgramsAndWrappers)
{
	unsigned before = NGLObjMgr::GetInstance()->objects.count;
	void* handle = nullptr;
	renderer->CompileShader("Multi.fxo", handle);
	ASSERT_NE(handle, nullptr);
	// Multi has one shader, two techniques and three passes, two in the first technique and one in
	// the second, which makes six new objects.
	EXPECT_EQ(NGLObjMgr::GetInstance()->objects.count, before + 1 + 2 + 3) << "shader, techniques and passes";
	NGLObjectTechniquePass* pass = PassOf(static_cast<NGLObjectShader*>(handle), 0, 0);
	// The GL names are copied now because the pass must not be read once FreeShader has run.
	GLuint program = pass->glName;
	GLuint vertex = pass->vertexShader;
	renderer->FreeShader(handle);
	EXPECT_EQ(handle, nullptr);
	EXPECT_EQ(NGLObjMgr::GetInstance()->objects.count, before);
	EXPECT_FALSE(glIsProgram(program));
	// GL keeps a deleted shader alive while it is attached to a program, so false here means that
	// nothing holds it any more.
	EXPECT_FALSE(glIsShader(vertex));
	// The handle is null by now, so this call checks that freeing a null handle is accepted.
	renderer->FreeShader(handle);
}
