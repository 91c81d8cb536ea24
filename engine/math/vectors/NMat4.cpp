/*
 * Implements 4 x 4 matrix arithmetic, inversion and the builders for scaling, rotation, projection
 * and viewing. The default constructor gives the identity, and many builders rely on that by
 * writing only the elements that differ. Compound operators do the work for sums and scaling,
 * while the matrix product is computed apart and then assigned. Builders follow two vector
 * conventions, so the layout must be checked before their matrices are combined or applied.
 */
#include "NMat4.h"

#include <cmath>
#include <cstring>

namespace
{
// Needed where untouched elements must be 0, since a new matrix starts as the identity.
NMat4 Zero()
{
	NMat4 r;
	std::memset(r.m, 0, sizeof(r.m));
	return r;
}

// The upper 3 x 3 block of I - scale n nT.
NMat4 IdentityMinusOuter(const NVec3& n, float scale)
{
	const float v[3] = {n.x, n.y, n.z};
	NMat4 r;
	// Subtracts from the identity, leaving the fourth row and column as they were.
	for (int row = 0; row < 3; ++row)
		for (int col = 0; col < 3; ++col)
			r.m[row * 4 + col] -= scale * v[row] * v[col];
	return r;
}
} // namespace

NMat4::NMat4() : m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1} {}

NMat4::NMat4(const float* elements)
{
	// Copies 16 floats, so the source must hold at least that many.
	std::memcpy(m, elements, sizeof(m));
}

NMat4 NMat4::operator+(const NMat4& o) const
{
	NMat4 r(*this);
	return r += o;
}

NMat4 NMat4::operator-(const NMat4& o) const
{
	NMat4 r(*this);
	return r -= o;
}

NMat4& NMat4::operator+=(const NMat4& o)
{
	for (int i = 0; i < 16; ++i)
		m[i] += o.m[i];
	return *this;
}

NMat4& NMat4::operator-=(const NMat4& o)
{
	for (int i = 0; i < 16; ++i)
		m[i] -= o.m[i];
	return *this;
}

NMat4 NMat4::operator*(const NMat4& o) const
{
	// The product goes into a separate matrix because each element needs a whole row and column of
	// the operands; this also lets *= take the matrix itself.
	NMat4 r;
	for (int row = 0; row < 4; ++row)
		for (int col = 0; col < 4; ++col)
			r.m[row * 4 + col] = m[row * 4] * o.m[col] + m[row * 4 + 1] * o.m[4 + col] +
			                     m[row * 4 + 2] * o.m[8 + col] + m[row * 4 + 3] * o.m[12 + col];
	return r;
}

NMat4& NMat4::operator*=(const NMat4& o)
{
	return *this = *this * o;
}

NMat4 NMat4::operator*(float s) const
{
	NMat4 r(*this);
	return r *= s;
}

NMat4& NMat4::operator*=(float s)
{
	for (float& e : m)
		e *= s;
	return *this;
}

NMat4 NMat4::operator/(float s) const
{
	NMat4 r(*this);
	return r /= s;
}

NMat4& NMat4::operator/=(float s)
{
	// One reciprocal serves all elements, so a zero s multiplies them by infinity, and 0 elements
	// become NaN.
	return *this *= 1.0f / s;
}

NVec2 NMat4::operator*(const NVec2& v) const
{
	// With z and w both 1, the third and fourth columns are simply added.
	return NVec2(m[0] * v.x + m[1] * v.y + m[2] + m[3], m[4] * v.x + m[5] * v.y + m[6] + m[7]);
}

NVec3 NMat4::operator*(const NVec3& v) const
{
	// The bottom row is ignored and nothing is divided by w, so this suits affine matrices, not
	// perspective ones.
	return NVec3(m[0] * v.x + m[1] * v.y + m[2] * v.z + m[3], m[4] * v.x + m[5] * v.y + m[6] * v.z + m[7],
	             m[8] * v.x + m[9] * v.y + m[10] * v.z + m[11]);
}

NVec4 NMat4::operator*(const NVec4& v) const
{
	return NVec4(m[0] * v.x + m[1] * v.y + m[2] * v.z + m[3] * v.w,
	             m[4] * v.x + m[5] * v.y + m[6] * v.z + m[7] * v.w,
	             m[8] * v.x + m[9] * v.y + m[10] * v.z + m[11] * v.w,
	             m[12] * v.x + m[13] * v.y + m[14] * v.z + m[15] * v.w);
}

NMat4 NMat4::getTranspose() const
{
	NMat4 r;
	for (int row = 0; row < 4; ++row)
		for (int col = 0; col < 4; ++col)
			r.m[row * 4 + col] = m[col * 4 + row];
	return r;
}

float NMat4::cofactor(int row, int column) const
{
	// The three rows and columns that remain once row and column are struck out.
	int rs[3];
	int cs[3];
	for (int i = 0, r = 0, c = 0; i < 4; ++i)
	{
		// Row offsets are stored already multiplied by 4: striking row 1 leaves 0, 8 and 12.
		// Columns stay plain indices. Both arguments must be 0 to 3, or more than three entries
		// would be written.
		if (i != row)
			rs[r++] = i * 4;
		if (i != column)
			cs[c++] = i;
	}
	const float* a = m + rs[0];
	const float* b = m + rs[1];
	const float* c = m + rs[2];
	const float minor = a[cs[0]] * (b[cs[1]] * c[cs[2]] - b[cs[2]] * c[cs[1]]) -
	                    a[cs[1]] * (b[cs[0]] * c[cs[2]] - b[cs[2]] * c[cs[0]]) +
	                    a[cs[2]] * (b[cs[0]] * c[cs[1]] - b[cs[1]] * c[cs[0]]);
	// Signs alternate like a chessboard, so cofactor(0, 1) is the negated minor.
	return (row + column) % 2 ? -minor : minor;
}

float NMat4::getDeterminant() const
{
	// Expansion along the first row.
	return m[0] * cofactor(0, 0) + m[1] * cofactor(0, 1) + m[2] * cofactor(0, 2) + m[3] * cofactor(0, 3);
}

NMat4 NMat4::getInverse() const
{
	// The adjugate over determinant, with the 2 x 2 minors of the upper and lower
	// row pairs shared between the cofactors.
	const float* a = m;
	// The s values come from rows 0 and 1, the c values from rows 2 and 3. Equal numbers mean
	// equal columns: s0 and c0 use columns 0 and 1, s5 and c5 use 2 and 3.
	const float s0 = a[0] * a[5] - a[4] * a[1];
	const float s1 = a[0] * a[6] - a[4] * a[2];
	const float s2 = a[0] * a[7] - a[4] * a[3];
	const float s3 = a[1] * a[6] - a[5] * a[2];
	const float s4 = a[1] * a[7] - a[5] * a[3];
	const float s5 = a[2] * a[7] - a[6] * a[3];
	const float c5 = a[10] * a[15] - a[14] * a[11];
	const float c4 = a[9] * a[15] - a[13] * a[11];
	const float c3 = a[9] * a[14] - a[13] * a[10];
	const float c2 = a[8] * a[15] - a[12] * a[11];
	const float c1 = a[8] * a[14] - a[12] * a[10];
	const float c0 = a[8] * a[13] - a[12] * a[9];
	// Each s is paired with the c of the two other columns, so the numbers in a pair add up to 5.
	const float determinant = s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
	// Listed already transposed, so the array can be taken as rows without a further step.
	const float adjugate[16] = {
	    a[5] * c5 - a[6] * c4 + a[7] * c3,     -a[1] * c5 + a[2] * c4 - a[3] * c3,
	    a[13] * s5 - a[14] * s4 + a[15] * s3,  -a[9] * s5 + a[10] * s4 - a[11] * s3,
	    -a[4] * c5 + a[6] * c2 - a[7] * c1,    a[0] * c5 - a[2] * c2 + a[3] * c1,
	    -a[12] * s5 + a[14] * s2 - a[15] * s1, a[8] * s5 - a[10] * s2 + a[11] * s1,
	    a[4] * c4 - a[5] * c2 + a[7] * c0,     -a[0] * c4 + a[1] * c2 - a[3] * c0,
	    a[12] * s4 - a[13] * s2 + a[15] * s0,  -a[8] * s4 + a[9] * s2 - a[11] * s0,
	    -a[4] * c3 + a[5] * c1 - a[6] * c0,    a[0] * c3 - a[1] * c1 + a[2] * c0,
	    -a[12] * s3 + a[13] * s1 - a[14] * s0, a[8] * s3 - a[9] * s1 + a[10] * s0,
	};
	return NMat4(adjugate) * (1.0f / determinant);
}

void NMat4::GetAxes(NVec3& a, NVec3& b, NVec3& c) const
{
	// Reads the rows, matching the builder that takes three axes; the fourth column is left out.
	a = NVec3(m[0], m[1], m[2]);
	b = NVec3(m[4], m[5], m[6]);
	c = NVec3(m[8], m[9], m[10]);
}

NMat4 CreateScaleMatrix(const NVec3& s)
{
	NMat4 r;
	r.m[0] = s.x;
	r.m[5] = s.y;
	r.m[10] = s.z;
	return r;
}

NMat4 CreateScaleMatrix(float s)
{
	return CreateScaleMatrix(NVec3(s, s, s));
}

NMat4 CreateRotationMatrixX(float angle)
{
	const float c = std::cos(angle);
	const float s = std::sin(angle);
	NMat4 r;
	// A quarter turn has c 0 and s 1, taking +y to +z.
	r.m[5] = c;
	r.m[6] = -s;
	r.m[9] = s;
	r.m[10] = c;
	return r;
}

NMat4 CreateRotationMatrixY(float angle)
{
	const float c = std::cos(angle);
	const float s = std::sin(angle);
	NMat4 r;
	// The signs sit opposite to the X and Z builders because a quarter turn takes +z to +x.
	r.m[0] = c;
	r.m[2] = s;
	r.m[8] = -s;
	r.m[10] = c;
	return r;
}

NMat4 CreateRotationMatrixZ(float angle)
{
	const float c = std::cos(angle);
	const float s = std::sin(angle);
	NMat4 r;
	// A quarter turn takes +x to +y.
	r.m[0] = c;
	r.m[1] = -s;
	r.m[4] = s;
	r.m[5] = c;
	return r;
}

NMat4 CreateRotationMatrix(const NVec3& axis, float angle)
{
	// The formula below holds only for a unit axis, so callers may pass one of another length.
	const NVec3 n = Normalize(axis);
	const float c = std::cos(angle);
	const float s = std::sin(angle);
	const float t = 1.0f - c;
	NMat4 r;
	// Rodrigues' formula: c keeps the part across the axis, t restores the part along it and s
	// adds the sideways turn. For axis z the terms reduce to those of CreateRotationMatrixZ.
	r.m[0] = c + t * n.x * n.x;
	r.m[1] = t * n.x * n.y - s * n.z;
	r.m[2] = t * n.x * n.z + s * n.y;
	r.m[4] = t * n.x * n.y + s * n.z;
	r.m[5] = c + t * n.y * n.y;
	r.m[6] = t * n.y * n.z - s * n.x;
	r.m[8] = t * n.x * n.z - s * n.y;
	r.m[9] = t * n.y * n.z + s * n.x;
	r.m[10] = c + t * n.z * n.z;
	return r;
}

NMat4 CreateRotationMatrix(const NVec3& a, const NVec3& b, const NVec3& c)
{
	// The axes become rows, so matrix x vector yields the vector's dot product with each axis.
	const float e[16] = {a.x, a.y, a.z, 0, b.x, b.y, b.z, 0, c.x, c.y, c.z, 0, 0, 0, 0, 1};
	return NMat4(e);
}

NMat4 CreateTranslationMatrix(const NVec3& t)
{
	NMat4 r;
	r.m[12] = t.x;
	r.m[13] = t.y;
	r.m[14] = t.z;
	return r;
}

NMat4 CreateProjectionMatrix(const NVec3& n)
{
	// For n = (0, 0, 1) the z diagonal becomes 1 - 1 = 0, flattening onto the xy plane.
	return IdentityMinusOuter(n, 1.0f);
}

NMat4 CreateReflectionMatrix(const NVec3& n)
{
	// For the same n the z diagonal becomes 1 - 2 = -1, mirroring z. A plane through the origin is
	// assumed, as no translation is set.
	return IdentityMinusOuter(n, 2.0f);
}

NMat4 CreateViewMatrix(const NVec3& eye, const NVec3& forward, const NVec3& side, const NVec3& up)
{
	// The last row cancels the eye position, so the eye itself lands on the origin. Points ahead
	// get a negative z, as CreateProjMatrix expects. The axes are used as given and should be
	// perpendicular unit vectors for a rigid view.
	const float e[16] = {-side.x,        up.x,          -forward.x,        0, //
	                     -side.y,        up.y,          -forward.y,        0, //
	                     -side.z,        up.z,          -forward.z,        0, //
	                     Dot(side, eye), -Dot(up, eye), Dot(forward, eye), 1};
	return NMat4(e);
}

NMat4 CreateProjMatrix(float fov, float aspect, float nearZ, float farZ, float minAspect)
{
	const float halfTan = std::tan(fov / 2.0f);
	float xScale;
	float yScale;
	if (aspect >= minAspect)
	{
		// Here fov, in radians, is the vertical angle, and a wider screen shows more at the sides.
		yScale = 1.0f / halfTan;
		xScale = yScale / aspect;
	}
	else
	{
		// The width is fixed as if the aspect were minAspect. With halfTan 1, minAspect 1.5 and
		// aspect 1, both scales are 1 / 1.5, so the vertical half tangent grows from 1 to 1.5.
		// Both branches agree when the aspects are equal.
		xScale = 1.0f / std::tan(std::atan(minAspect * halfTan));
		yScale = aspect * xScale;
	}
	// Starts from zero because w must come from -z alone; the identity's last element would add 1
	// to it.
	NMat4 r = Zero();
	r.m[0] = xScale;
	r.m[5] = yScale;
	// With near 1 and far 3, this is -1.5 and element 14 is also -1.5. At z -1 depth is (1.5 -
	// 1.5) / 1 = 0, and at z -3 it is (4.5 - 1.5) / 3 = 1.
	r.m[10] = farZ / (nearZ - farZ);
	r.m[11] = -1.0f;
	r.m[14] = nearZ * farZ / (nearZ - farZ);
	return r;
}

NMat4 CreateOrthoMatrix(float left, float right, float top, float bottom, float nearZ, float farZ)
{
	NMat4 r;
	// Left and right map to -1 and 1, bottom and top likewise. For 0 to 800 the scale is 0.0025
	// and the offset -1, so 800 gives 2 - 1 = 1. Opposite edges must differ, or the divisions
	// fail.
	r.m[0] = 2.0f / (right - left);
	r.m[5] = 2.0f / (top - bottom);
	// Depth runs from 0 at z -nearZ to 1 at z -farZ, linearly, since w stays 1.
	r.m[10] = 1.0f / (nearZ - farZ);
	r.m[12] = (left + right) / (left - right);
	r.m[13] = (top + bottom) / (bottom - top);
	r.m[14] = nearZ / (nearZ - farZ);
	return r;
}
