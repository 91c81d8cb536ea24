#pragma once

// Something the renderer rebuilds after a device reset: it drops its GPU data in
// ReleaseDynamic and builds it again in RenewDynamic. Owners delete their objects
// through their own types, never through this interface.
class NResource
{
public:
	virtual void ReleaseDynamic() = 0;
	virtual void RenewDynamic() = 0;

protected:
	~NResource() = default;
};
