/*
 * Times the passes of a frame with GL queries, one per place in the walk. A frame runs BeginFrame,
 * then Begin and End around each pass, then Collect, which reads the queries of the places begun.
 */
#include "NPassTimes.h"

#include <GL/glew.h>

// glewInit sets these flags, so the object must be made after the entry points are loaded.
NPassTimes::NPassTimes() : timed(GLEW_VERSION_3_3 || GLEW_ARB_timer_query) {}

NPassTimes::~NPassTimes()
{
	if (queries.count > 0)
		glDeleteQueries((GLsizei)queries.count, queries.array);
}

void NPassTimes::BeginFrame()
{
	End();
	begun = 0;
}

void NPassTimes::Begin(NHashedString pass, int width, int height)
{
	// GL allows one active time-elapsed query at a time, so a pass still open is closed first.
	End();
	if (begun == passes.count)
	{
		passes.push(Pass());
		GLuint query = 0;
		if (timed)
			glGenQueries(1, &query);
		queries.push(query);
	}
	Pass& place = passes[begun];
	if (place.name != pass || place.width != width || place.height != height)
		place = Pass{pass, width, height, 0.0, 0};
	if (timed)
		glBeginQuery(GL_TIME_ELAPSED, queries[begun]);
	++begun;
	open = true;
}

void NPassTimes::End()
{
	if (!open)
		return;
	if (timed)
		glEndQuery(GL_TIME_ELAPSED);
	open = false;
}

void NPassTimes::Collect()
{
	End();
	for (unsigned int i = 0; i < begun; ++i)
	{
		GLuint64 elapsed = 0;
		if (timed)
			glGetQueryObjectui64v(queries[i], GL_QUERY_RESULT, &elapsed);
		passes[i].nanoseconds += (double)elapsed;
		++passes[i].frames;
	}
	// A second Collect without a new walk adds nothing.
	begun = 0;
}
