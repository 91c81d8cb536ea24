#pragma once

// Whose object supplies a shader parameter when a pass draws.
enum EParamScope
{
	EPS_MATERIAL = 0,
	EPS_MATINST = 1,
	EPS_RENDERABLE = 2,
	EPS_RENDINST = 3,
	EPS_COUNT = 4
};
