#pragma once

#include "NVec4.h"

// 4 x 4 float matrix, row-major: element k is row k / 4, column k % 4.
// Applied to a vector, the vector is a column (translation from elements 3, 7
// and 11); the translation, view and projection builders are laid out for row
// vectors instead (elements 12-14), which is what GLSL reads when the 16 floats
// are uploaded unchanged.
class NMat4
{
public:
	float m[16];

	NMat4();
	explicit NMat4(const float* elements);

	NMat4 operator+(const NMat4& o) const;
	NMat4 operator-(const NMat4& o) const;
	NMat4& operator+=(const NMat4& o);
	NMat4& operator-=(const NMat4& o);
	NMat4 operator*(const NMat4& o) const;
	NMat4& operator*=(const NMat4& o);
	NMat4 operator*(float s) const;
	NMat4& operator*=(float s);
	NMat4 operator/(float s) const;
	NMat4& operator/=(float s);
	bool operator==(const NMat4&) const = default;

	// The vector is taken as (x, y, 1, 1).
	NVec2 operator*(const NVec2& v) const;
	// The vector is taken as (x, y, z, 1).
	NVec3 operator*(const NVec3& v) const;
	NVec4 operator*(const NVec4& v) const;

	NMat4 getTranspose() const;
	float cofactor(int row, int column) const;
	float getDeterminant() const;
	// Not finite when the determinant is 0.
	NMat4 getInverse() const;
	void GetAxes(NVec3& a, NVec3& b, NVec3& c) const;
};

NMat4 CreateScaleMatrix(const NVec3& s);
NMat4 CreateScaleMatrix(float s);
// Rotations turn counter-clockwise looking from the positive axis, as matrix x vector.
NMat4 CreateRotationMatrixX(float angle);
NMat4 CreateRotationMatrixY(float angle);
NMat4 CreateRotationMatrixZ(float angle);
NMat4 CreateRotationMatrix(const NVec3& axis, float angle);
NMat4 CreateRotationMatrix(const NVec3& a, const NVec3& b, const NVec3& c);
NMat4 CreateTranslationMatrix(const NVec3& t);
// Upper 3 x 3 is I - n nT; n is used as given.
NMat4 CreateProjectionMatrix(const NVec3& n);
// Upper 3 x 3 is I - 2 n nT; n is used as given.
NMat4 CreateReflectionMatrix(const NVec3& n);
NMat4 CreateViewMatrix(const NVec3& eye, const NVec3& forward, const NVec3& side, const NVec3& up);
// Right-handed perspective with depth 0 at near and 1 at far. A screen narrower than
// minAspect keeps the horizontal view of minAspect and sees more vertically.
NMat4 CreateProjMatrix(float fov, float aspect, float nearZ, float farZ, float minAspect);
NMat4 CreateOrthoMatrix(float left, float right, float top, float bottom, float nearZ, float farZ);
