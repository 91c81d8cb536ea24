/*
 * Draws one picture through a chain of full-screen quads, each pass sampling what the pass before
 * it wrote. The constructor builds the shader program, quad and picture once in a second GL
 * context; Frame sizes the intermediate targets, runs the passes and swaps. GL objects and state
 * belong to the context that was current when they were made, so each public path that touches GL
 * switches to this context first and hands the engine's back at the end. Resize and DrawQuad rely
 * on their caller having switched.
 */
#include "PlainGLPeer.h"

#include <GL/glew.h>

#include <vector>

namespace
{
const int PICTURE_WIDTH = 256;
const int PICTURE_HEIGHT = 224;

const char* const VERTEX_SHADER = R"(#version 130
in vec2 corner;
out vec2 uv;
void main()
{
	uv = corner * 0.5 + 0.5;
	gl_Position = vec4(corner, 0.0, 1.0);
}
)";

const char* const FRAGMENT_SHADER = R"(#version 130
uniform sampler2D picture;
in vec2 uv;
out vec4 colour;
void main()
{
	colour = texture(picture, uv);
}
)";

// Returns 0 when the source does not compile, with the shader object already deleted; Link tests
// for that.
GLuint Compile(GLenum kind, const char* source)
{
	const GLuint shader = glCreateShader(kind);
	glShaderSource(shader, 1, &source, nullptr);
	glCompileShader(shader);
	GLint compiled = GL_FALSE;
	glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
	if (compiled != GL_TRUE)
	{
		glDeleteShader(shader);
		return 0;
	}
	return shader;
}

GLuint Link()
{
	const GLuint vertex = Compile(GL_VERTEX_SHADER, VERTEX_SHADER);
	const GLuint fragment = Compile(GL_FRAGMENT_SHADER, FRAGMENT_SHADER);
	GLuint program = glCreateProgram();
	glAttachShader(program, vertex);
	glAttachShader(program, fragment);
	// Attribute locations take effect at link time, so this precedes glLinkProgram. The
	// constructor feeds the corners through attribute 0.
	glBindAttribLocation(program, 0, "corner");
	glLinkProgram(program);
	// The attached shaders are only marked here and go away with the program; a 0 from a failed
	// compile is ignored.
	glDeleteShader(vertex);
	glDeleteShader(fragment);
	GLint linked = GL_FALSE;
	glGetProgramiv(program, GL_LINK_STATUS, &linked);
	// A program of 0 is what makes Ready false and Frame do nothing.
	if (vertex == 0 || fragment == 0 || linked != GL_TRUE)
	{
		glDeleteProgram(program);
		program = 0;
	}
	return program;
}

// Point sampled and clamped, as the engine samples its frames.
GLuint MakeTexture(int width, int height, const void* pixels)
{
	GLuint texture = 0;
	glGenTextures(1, &texture);
	glBindTexture(GL_TEXTURE_2D, texture);
	glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
	glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
	glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
	glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
	// Null pixels allocate the storage without filling it, as Resize wants for its targets.
	glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, width, height, 0, GL_RGB, GL_UNSIGNED_BYTE, pixels);
	return texture;
}
} // namespace

PlainGLPeer::PlainGLPeer(SDL_Window* window, SDL_GLContext engineContext)
    : window(window), engineContext(engineContext)
{
	context = window ? SDL_GL_CreateContext(window) : nullptr;
	if (!context)
		return;
	SDL_GL_MakeCurrent(window, context);
	// The swap interval applies to the current context, so it is set after the switch; 0 keeps the
	// swap from waiting for the display's refresh.
	SDL_GL_SetSwapInterval(0);
	program = Link();
	// Four corners in strip order, two floats each. The vertex shader maps -1 to 0 and 1 to 1 for
	// the texture coordinates.
	const float corners[] = {-1.0f, -1.0f, 1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 1.0f};
	glGenVertexArrays(1, &vertexArray);
	glBindVertexArray(vertexArray);
	glGenBuffers(1, &quad);
	glBindBuffer(GL_ARRAY_BUFFER, quad);
	glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
	glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
	glEnableVertexAttribArray(0);
	std::vector<unsigned char> pixels((size_t)PICTURE_WIDTH * PICTURE_HEIGHT * 3);
	// A repeatable pattern that wraps at a byte: i = 100 gives 3700 / 11 = 336, stored as 80.
	for (size_t i = 0; i < pixels.size(); ++i)
		pixels[i] = (unsigned char)(i * 37 / 11);
	// Rows are packed without padding. 256 * 3 = 768 bytes also suits the default alignment of 4,
	// but a width of 255 would give 765 and need this.
	glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
	picture = MakeTexture(PICTURE_WIDTH, PICTURE_HEIGHT, pixels.data());
	glDisable(GL_DEPTH_TEST);
	glDisable(GL_BLEND);
	glDisable(GL_CULL_FACE);
	SDL_GL_MakeCurrent(window, engineContext);
}

// Tests the context and not Ready, because a failed link still leaves the buffer, vertex array and
// picture to free.
PlainGLPeer::~PlainGLPeer()
{
	if (!context)
		return;
	SDL_GL_MakeCurrent(window, context);
	glDeleteFramebuffers(PASSES - 1, framebuffers);
	glDeleteTextures(PASSES - 1, targets);
	glDeleteTextures(1, &picture);
	glDeleteBuffers(1, &quad);
	glDeleteVertexArrays(1, &vertexArray);
	glDeleteProgram(program);
	SDL_GL_MakeCurrent(window, engineContext);
	SDL_GL_DeleteContext(context);
}

void PlainGLPeer::Resize(int newWidth, int newHeight)
{
	if (newWidth == width && newHeight == height)
		return;
	width = newWidth;
	height = newHeight;
	// On the first call the names are all 0, which GL ignores when deleting. Later calls replace
	// both targets, since their storage has the old size.
	glDeleteFramebuffers(PASSES - 1, framebuffers);
	glDeleteTextures(PASSES - 1, targets);
	glGenFramebuffers(PASSES - 1, framebuffers);
	for (int i = 0; i < PASSES - 1; ++i)
	{
		targets[i] = MakeTexture(width, height, nullptr);
		glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffers[i]);
		glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, targets[i], 0);
	}
}

void PlainGLPeer::DrawQuad(unsigned int texture)
{
	glBindTexture(GL_TEXTURE_2D, texture);
	glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

void PlainGLPeer::Frame(int frameWidth, int frameHeight)
{
	if (!Ready())
		return;
	SDL_GL_MakeCurrent(window, context);
	Resize(frameWidth, frameHeight);
	glUseProgram(program);
	glBindVertexArray(vertexArray);
	glViewport(0, 0, width, height);
	// Each pass reads the previous result: picture into targets[0], that into targets[1], that
	// into the window. The targets need no clear, as the quad covers them whole.
	unsigned int source = picture;
	for (int i = 0; i < PASSES - 1; ++i)
	{
		glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffers[i]);
		DrawQuad(source);
		source = targets[i];
	}
	glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
	glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
	glClear(GL_COLOR_BUFFER_BIT);
	DrawQuad(source);
	SDL_GL_SwapWindow(window);
	SDL_GL_MakeCurrent(window, engineContext);
}
