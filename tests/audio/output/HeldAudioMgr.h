#pragma once

#include "NAudioMgr.h"
#include "QELTAudioMixer.h"

// A fresh audio manager, made on first use, in place of the process's for as long as this lives;
// the process's manager comes back afterwards.
class HeldAudioMgr
{
public:
	HeldAudioMgr() : saved(NAudioMgr::Instance)
	{
		NAudioMgr::Instance = nullptr;
		QELTAudioMixer().Init();
	}
	~HeldAudioMgr()
	{
		delete NAudioMgr::Instance;
		NAudioMgr::Instance = saved;
	}
	HeldAudioMgr(const HeldAudioMgr&) = delete;
	HeldAudioMgr& operator=(const HeldAudioMgr&) = delete;

private:
	NAudioMgr* saved;
};
