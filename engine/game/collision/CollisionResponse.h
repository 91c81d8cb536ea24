#pragma once

// What a moving shape does at a blocking contact. Any other value stops, as CollisionResponse_Stop.
enum CollisionResponse : int
{
	CollisionResponse_Stop = 0,
	CollisionResponse_Slide = 1,
	// Slides exactly as CollisionResponse_Slide; movers tell the two apart for their own purposes.
	CollisionResponse_SlideAlt = 2,
	CollisionResponse_Bounce = 3,
	// Goes on from just beyond the contact.
	CollisionResponse_PassThrough = 4,
};
