#pragma once

// Face of a cube-map texture.
enum NCubeFace : int
{
	NCF_POSITIVE_X = 0,
	NCF_NEGATIVE_X = 1,
	NCF_POSITIVE_Y = 2,
	NCF_NEGATIVE_Y = 3,
	NCF_POSITIVE_Z = 4,
	NCF_NEGATIVE_Z = 5,
};
