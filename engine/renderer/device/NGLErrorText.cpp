/*
 * Translates OpenGL error codes into text for diagnostics. Both public functions look the code up
 * in one constant table through Find and take a different column of the row, so name and
 * description stay in step. A code without a row gives a fallback text rather than null, so the
 * result can be printed directly.
 */
#include "NGLErrorText.h"

#include <GL/glew.h>

namespace
{
struct GLErrorText
{
	unsigned int code;
	const char* name;
	const char* description;
};

// GL_NO_ERROR has a row too, so code 0 gives its name and not the fallback.
const GLErrorText ERROR_TEXTS[] = {
    {GL_NO_ERROR, "GL_NO_ERROR",
     "No error has been recorded. The value of this symbolic constant is guaranteed to be zero."},
    {GL_INVALID_ENUM, "GL_INVALID_ENUM",
     "An unacceptable value is specified for an enumerated argument. The offending function is ignored, "
     "having "
     "no side effect other than to set the error flag."},
    {GL_INVALID_VALUE, "GL_INVALID_VALUE",
     "A numeric argument is out of range. The offending function is ignored, having no side effect other "
     "than to "
     "set the error flag."},
    {GL_INVALID_OPERATION, "GL_INVALID_OPERATION",
     "The specified operation is not allowed in the current state. The offending function is ignored, having "
     "no "
     "side effect other than to set the error flag."},
    {GL_STACK_OVERFLOW, "GL_STACK_OVERFLOW",
     "This function would cause a stack overflow. The offending function is ignored, having no side effect "
     "other "
     "than to set the error flag."},
    {GL_STACK_UNDERFLOW, "GL_STACK_UNDERFLOW",
     "This function would cause a stack underflow. The offending function is ignored, having no side effect "
     "other than to set the error flag."},
    {GL_OUT_OF_MEMORY, "GL_OUT_OF_MEMORY",
     "There is not enough memory left to execute the function. The state of OpenGL is undefined, except for "
     "the "
     "state of the error flags, after this error is recorded."},
};

// The order of the rows carries no meaning, so a new code needs only a new row. Null means that no
// row has the code.
const GLErrorText* Find(unsigned int code)
{
	for (const GLErrorText& text : ERROR_TEXTS)
	{
		if (text.code == code)
			return &text;
	}
	return nullptr;
}
} // namespace

const char* GLGetErrorString(unsigned int code)
{
	const GLErrorText* text = Find(code);
	// Both texts are string literals, so callers must not free them.
	return text ? text->name : "Unknown GL error code";
}

const char* GLGetErrorDescription(unsigned int code)
{
	const GLErrorText* text = Find(code);
	return text ? text->description : "Unknown GL error";
}
