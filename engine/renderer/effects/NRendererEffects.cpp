/*
 * Builds an effect from its files and frees it again. A key without its last four characters gives
 * the base name; an XML list under that name supplies techniques and passes, and each pass then
 * gets its states, two shader objects and a program. The objects are registered with NGLObjMgr
 * when made and released through it when freed. Compile and link failures are shown in a message
 * box but don't stop the build. The handle given out is the NGLObjectShader, or null when no pass
 * was built.
 */
#include "NRenderer.h"

#include <GL/glew.h>
#include <cstring>
#include <strings.h>

#include "NGLObjMgr.h"
#include "NGLObjectSampler.h"
#include "NGLObjectShader.h"
#include "NGLObjectShaderParamHandle.h"
#include "NGLObjectTechnique.h"
#include "NGLObjectTechniquePass.h"
#include "NLogger.h"
#include "NMessageBox.h"
#include "NStreamMgr.h"
#include "NStringMgr.h"
#include "NUtilMapIter.h"
#include "NXMLFile.h"

namespace
{

const char VERTEX_ERROR[] =
    "Error in vertex shader compilation.\n\nSource file: %s\nTechnique: %s\nPass: %s\n\n%s";
const char PIXEL_ERROR[] =
    "Error in pixel shader compilation.\n\nSource file: %s\nTechnique: %s\nPass: %s\n\n%s";
const char LINK_ERROR[] = "Error in shader linking.\n\nSource files: %s / %s\nTechnique: %s\nPass: %s\n\n%s";
const char MISSING_SOURCE[] = "The source file could not be read.";

// The whole file with a NUL after it (new[]), or null when no source has it.
char* ReadEffectFile(const char* name, int& length)
{
	char* text = nullptr;
	length = -1;
	NStreamMgr::GetInstance()->ReadContentsAllocChar(name, text, length, NStreamMgr::SOURCE_CONTENT, true);
	return text;
}

// The value of the last attribute called "name" in any case; empty when none.
NString NameOf(const NXMLTree* element)
{
	NString name;
	for (const NXMLAttribute* attribute : element->Attributes)
	{
		if (strcasecmp(attribute->Name.GetText(), "name") == 0)
			name = attribute->Value;
	}
	return name;
}

bool IsElement(const NXMLTree* element, const char* kind)
{
	return strcasecmp(element->Name.GetText(), kind) == 0;
}

// Returns its argument so that creation and registration fit in one expression; FreePass and
// FreeShader later release the techniques, passes and shaders registered here.
template <class Object> Object* Registered(Object* object)
{
	NGLObjMgr::GetInstance()->AddObject(object);
	return object;
}

NGLObjectTechnique* MakeTechnique(const NXMLTree* element, const NString& name)
{
	NGLObjectTechnique* technique = Registered(new NGLObjectTechnique());
	technique->name = name;
	for (const NXMLTree* child : element->Children)
	{
		NString passName = NameOf(child);
		// Other elements and passes without a name are skipped, since the name becomes part of the
		// pass's file names.
		if (!IsElement(child, "pass") || passName.GetText()[0] == 0)
			continue;
		NGLObjectTechniquePass* pass = Registered(new NGLObjectTechniquePass());
		pass->name = passName;
		technique->passes.push(pass);
	}
	return technique;
}

void ReadTechniqueList(NGLObjectShader* shader, const char* file, char* text, int length)
{
	NUtilVector<NXMLTree*> trees;
	// A non-null result is the reason for a refusal. There is no early return, so the trees are
	// still deleted below.
	if (const char* refusal = NXMLFile::ParseTreesFromText(trees, text, length, nullptr))
		NLogger::Log(
		    Text("The technique list %s was refused: %s; the effect has no techniques", file, refusal));
	for (const NXMLTree* tree : trees)
	{
		NString name = NameOf(tree);
		if (IsElement(tree, "technique") && name.GetText()[0] != 0)
			shader->techniques.push(MakeTechnique(tree, name));
	}
	NXMLTree::DeleteTrees(trees);
}

// Shaders and programs keep their logs alike, behind different getters.
NString InfoLog(GLuint object, PFNGLGETSHADERIVPROC getParameter, PFNGLGETSHADERINFOLOGPROC getLog)
{
	GLint length = 0;
	getParameter(object, GL_INFO_LOG_LENGTH, &length);
	if (length <= 0)
		return NString();
	// GL's length already counts the closing NUL; the extra zeroed byte keeps the text terminated
	// even if the call writes nothing.
	char* log = new char[length + 1]();
	getLog(object, length, nullptr, log);
	NString text(log);
	delete[] log;
	return text;
}

void ShowCompileError(const char* format, const char* file, const NGLObjectTechnique* technique,
                      const NGLObjectTechniquePass* pass, const char* log)
{
	NMessageBox::Show(Text(format, file, technique->name.GetText(), pass->name.GetText(), log),
	                  "GLSL Shader Compile Error", NMessageBoxStyle_Error);
}

// A missing source is reported like a failed compile and never given to GL; the
// shader object still exists so that the link reports the pass as well.
GLuint CompileStage(GLenum type, const char* source, int length, const char* file, const char* errorFormat,
                    const NGLObjectTechnique* technique, const NGLObjectTechniquePass* pass)
{
	GLuint shader = glCreateShader(type);
	if (!source)
	{
		ShowCompileError(errorFormat, file, technique, pass, MISSING_SOURCE);
		return shader;
	}
	glShaderSource(shader, 1, &source, &length);
	glCompileShader(shader);
	GLint status = GL_FALSE;
	glGetShaderiv(shader, GL_COMPILE_STATUS, &status);
	if (status != GL_TRUE)
		ShowCompileError(errorFormat, file, technique, pass,
		                 InfoLog(shader, glGetShaderiv, glGetShaderInfoLog).GetText());
	return shader;
}

GLuint LinkProgram(GLuint vertex, GLuint fragment, const char* vertexFile, const char* fragmentFile,
                   const NGLObjectTechnique* technique, const NGLObjectTechniquePass* pass)
{
	GLuint program = glCreateProgram();
	glAttachShader(program, vertex);
	glAttachShader(program, fragment);
	glLinkProgram(program);
	GLint status = GL_FALSE;
	glGetProgramiv(program, GL_LINK_STATUS, &status);
	if (status != GL_TRUE)
	{
		NMessageBox::Show(Text(LINK_ERROR, vertexFile, fragmentFile, technique->name.GetText(),
		                       pass->name.GetText(),
		                       InfoLog(program, glGetProgramiv, glGetProgramInfoLog).GetText()),
		                  "GLSL Program Link Error", NMessageBoxStyle_Error);
	}
	return program;
}

void BuildPassStates(NGLObjectTechniquePass* pass, const char* fileName)
{
	int length = 0;
	char* text = ReadEffectFile(fileName, length);
	// A missing state file is parsed as empty text and raises no message here, unlike a missing
	// shader source. The parse comes before the three map builders.
	pass->stateFile.BuildINIFile(text ? text : "", text ? length : 0, true, true);
	delete[] text;
	pass->BuildAttributeMap();
	pass->BuildRenderStateMap();
	pass->BuildTextureStateMap();
}

void CompilePass(const NString& base, const NGLObjectTechnique* technique, NGLObjectTechniquePass* pass)
{
	// For base "Water", technique "Main" and pass "P0" the prefix is "Water_Main_P0", and the
	// files read are Water_Main_P0_State.ini, Water_Main_P0_VS.glsl and Water_Main_P0_PS.glsl.
	const char* prefix = Text("%s_%s_%s", base.GetText(), technique->name.GetText(), pass->name.GetText());
	const char* vertexFile = Text("%s_VS.glsl", prefix);
	const char* fragmentFile = Text("%s_PS.glsl", prefix);
	BuildPassStates(pass, Text("%s_State.ini", prefix));
	int vertexLength = 0;
	int fragmentLength = 0;
	char* vertexText = ReadEffectFile(vertexFile, vertexLength);
	char* fragmentText = ReadEffectFile(fragmentFile, fragmentLength);
	pass->vertexShader =
	    CompileStage(GL_VERTEX_SHADER, vertexText, vertexLength, vertexFile, VERTEX_ERROR, technique, pass);
	pass->pixelShader = CompileStage(GL_FRAGMENT_SHADER, fragmentText, fragmentLength, fragmentFile,
	                                 PIXEL_ERROR, technique, pass);
	pass->glName =
	    LinkProgram(pass->vertexShader, pass->pixelShader, vertexFile, fragmentFile, technique, pass);
	// The texts can go now because glShaderSource took its own copy of them.
	delete[] vertexText;
	delete[] fragmentText;
}

void FreePass(NGLObjectTechniquePass* pass)
{
	NGLObjMgr* registry = NGLObjMgr::GetInstance();
	// Detaching first lets GL delete the shaders at once; one that is still attached is only
	// marked for deletion.
	glDetachShader(pass->glName, pass->vertexShader);
	glDetachShader(pass->glName, pass->pixelShader);
	glDeleteProgram(pass->glName);
	glDeleteShader(pass->vertexShader);
	glDeleteShader(pass->pixelShader);
	for (NUtilMapIter<NGLObjectShaderParamHandle*, NHashedString> it(pass->paramHandles); it.isValid();
	     it.next())
	{
		// The sampler is reached through the handle, so it is released first; the pass goes last
		// because its map is being walked.
		registry->ReleaseObject(it.value()->sampler);
		registry->ReleaseObject(it.value());
	}
	registry->ReleaseObject(pass);
}
} // namespace

void NRenderer::CompileShader(const char* key, void*& handle)
{
	// Cleared first so that the early returns leave null.
	handle = nullptr;
	if (!key)
		return;
	int keyLength = static_cast<int>(strlen(key));
	// "Water.fxo" has 9 characters, so the first 5 are kept and the base is "Water"; a key of four
	// characters or fewer gives a length of 0.
	const NString base(key, keyLength > 4 ? keyLength - 4 : 0);
	int length = 0;
	const char* listFile = Text("%s_GLSL.xml", base.GetText());
	char* list = ReadEffectFile(listFile, length);
	if (!list)
		return;
	NGLObjectShader* shader = Registered(new NGLObjectShader());
	ReadTechniqueList(shader, listFile, list, length);
	delete[] list;
	for (NGLObjectTechnique* technique : shader->techniques)
	{
		for (NGLObjectTechniquePass* pass : technique->passes)
		{
			CompilePass(base, technique, pass);
			// Set once a pass has been through CompilePass, even if its shaders were refused, so
			// one pass is enough to keep the effect.
			handle = shader;
		}
	}
	if (handle != shader)
	{
		// Nothing refers to an effect without passes.
		void* unused = shader;
		// The handle is already null here, so a local variable carries the object to FreeShader,
		// which takes its argument by reference.
		FreeShader(unused);
	}
}

// Works from the inside out, because passes are reached through their technique and techniques
// through the shader. The handle is nulled at the end, so a second call with it does nothing.
void NRenderer::FreeShader(void*& handle)
{
	NGLObjectShader* shader = static_cast<NGLObjectShader*>(handle);
	if (!shader)
		return;
	NGLObjMgr* registry = NGLObjMgr::GetInstance();
	for (NGLObjectTechnique* technique : shader->techniques)
	{
		for (NGLObjectTechniquePass* pass : technique->passes)
			FreePass(pass);
		registry->ReleaseObject(technique);
	}
	registry->ReleaseObject(shader);
	handle = nullptr;
}
