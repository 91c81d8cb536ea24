/*
 * Keeps loaded sounds in a table by name and carries them from asset to buffer to playable sound,
 * while SDL pulls the output through the mixer's callback. LoadSound picks an asset kind,
 * LoadSoundFromAsset builds and registers the sound, and UnloadSound drops references until it can
 * go. Streamed sounds are shared with the music thread, so they are handed over only when finished
 * and are deleted by that thread, or after it has ended. Start-up runs init, then the settings,
 * then postinit; deinit undoes it and leaves the in-memory sounds to the destructor.
 */
#include "NAudioMgr.h"

#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <cstring>

#include "NAudioInterface.h"
#include "NLogger.h"
#include "NMultiSynth.h"
#include "NOggVorbisFile.h"
#include "NPCSpeaker.h"
#include "NPointerList.h"
#include "NSoundAsset.h"
#include "NSoundGroup.h"
#include "NStreamingAudio.h"
#include "NStreamingAudioMgr.h"
#include "NStreamingAudio_NMS.h"
#include "NStreamingAudio_PCS.h"
#include "NWaveFile.h"
#include "QELTAudioBuffer.h"
#include "QELTAudioMixer.h"

NAudioMgr* NAudioMgr::Instance = nullptr;

namespace
{
// The device request: 44100 Hz signed 16-bit little-endian stereo, blocks of 1024 frames.
const int DEVICE_RATE = (int)QELTAudioBuffer::OUTPUT_RATE;
const Uint8 DEVICE_CHANNELS = 2;
const Uint16 DEVICE_BLOCK_FRAMES = 1024;

// Reads SDL_GetError, so it is called straight after the SDL call that failed.
void LogSilent(const char* what)
{
	char line[600];
	snprintf(line, sizeof(line), "NAudioMgr: %s (%s), sound stays silent", what, SDL_GetError());
	NLogger::Log(line);
}

void LogRefusedLoad(NHashedString name, const char* path, const char* reason)
{
	const char* const nameText = name.getString();
	char line[600];
	// A null name or path is printed as empty text, since "%s" must not be given a null pointer.
	snprintf(line, sizeof(line), "NAudioMgr: cannot load sound \"%s\" from \"%s\": %s",
	         nameText ? nameText : "", path ? path : "", reason);
	NLogger::Log(line);
}

// The value within [low, high] (a value that is no number gives low), logged when it differs.
float ClampSetting(const char* setting, float value, float low, float high)
{
	// fmax returns its other argument for a NaN, which gives low. NaN also differs from every
	// value, so the test below logs it. With bounds 0.05 and 10, 12 becomes 10.
	float const used = std::fmin(std::fmax(value, low), high);
	if (used != value)
	{
		char line[200];
		snprintf(line, sizeof(line), "NAudioMgr: %s %g is out of range, %g is used", setting, value, used);
		NLogger::Log(line);
	}
	return used;
}

// The extension is matched exactly as written: ".WAV" is no WAV.
bool EndsIn(const char* path, const char* extension)
{
	// The length test keeps the comparison from starting before the string. Exactly four
	// characters are compared, so the extension must have that length.
	size_t const length = strlen(path);
	return length >= 4 && memcmp(path + length - 4, extension, 4) == 0;
}
} // namespace

NAudioMgr::NAudioMgr() {}

NAudioMgr::~NAudioMgr()
{
	// Comes first: it ends the music thread and takes the streamed sounds out of both lists, so
	// the loops below delete only in-memory sounds and none twice.
	deinit();
	for (auto* node = sounds.first(); node; node = node->next())
		delete node->entry.value;
	sounds.clear();
	for (NAudioInterface* sound : forgotten)
		delete sound;
	forgotten.clear();
	// A manager built directly, not through GetInstance, must not clear the shared pointer.
	if (Instance == this)
		Instance = nullptr;
}

NAudioMgr* NAudioMgr::GetInstance()
{
	if (!Instance)
		Instance = new NAudioMgr();
	return Instance;
}

void NAudioMgr::init(SDL_Window*, NUtilVector<NHashedString>&)
{
	// The mixer mutex must exist before the device can call back.
	if (!mixer)
	{
		mixer = new QELTAudioMixer();
		mixer->Init();
	}
	// Each part checks whether it already exists, so a second init does not make a second mixer,
	// device or music thread.
	OpenDevice();
	if (!streaming)
	{
		streaming = new NStreamingAudioMgr();
		NStreamingAudioMgr::MnT_Init();
	}
}

void NAudioMgr::OpenDevice()
{
	if (audioStarted)
		return;
	if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
	{
		LogSilent("no audio driver");
		return;
	}
	// Set as soon as the subsystem is up, even if the device then fails to open, so that deinit
	// still balances SDL_InitSubSystem.
	audioStarted = true;
	SDL_AudioSpec wanted;
	SDL_zero(wanted);
	wanted.freq = DEVICE_RATE;
	wanted.format = AUDIO_S16LSB;
	wanted.channels = DEVICE_CHANNELS;
	wanted.samples = DEVICE_BLOCK_FRAMES;
	wanted.callback = &QELTAudioMixer::MixerFunc;
	wanted.userdata = nullptr;
	// The null name asks for the default device. With no changes allowed, SDL converts to the
	// hardware's format itself and the callback keeps getting the one requested here.
	device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
	if (device == 0)
	{
		LogSilent("cannot open the audio device");
		return;
	}
	// SDL opens devices paused; the callback begins with this call.
	SDL_PauseAudioDevice(device, 0);
}

void NAudioMgr::postinit()
{
	if (streaming)
		NStreamingAudioMgr::MnT_PostInit();
}

void NAudioMgr::SetStreamLength(float seconds)
{
	// Relaxed order is enough, because the setting is read by itself and publishes no other data.
	streamLength.store(ClampSetting("StreamLength", seconds, 0.05f, 10.0f), std::memory_order_relaxed);
}

void NAudioMgr::SetStreamUpdatePercent(float fraction)
{
	streamUpdatePercent.store(ClampSetting("StreamUpdatePercent", fraction, 0.05f, 0.95f),
	                          std::memory_order_relaxed);
}

void NAudioMgr::Update()
{
	// Walks the table only; sounds moved to the forgotten list are no longer updated, and the
	// volume and stop loops below do not reach them either.
	for (auto* node = sounds.first(); node; node = node->next())
		node->entry.value->Update();
}

void NAudioMgr::SetMasterVolume(float volume)
{
	// Stored before the loop, so GetMasterVolume already gives the new value while the sounds are
	// touched.
	masterVolume = volume;
	for (auto* node = sounds.first(); node; node = node->next())
		node->entry.value->TouchVolume();
}

void NAudioMgr::StopAllSounds()
{
	for (auto* node = sounds.first(); node; node = node->next())
		node->entry.value->Stop();
}

NSoundAsset* NAudioMgr::MakeAsset(const char* path, NHashedString name)
{
	// Without a path the name picks a built-in synthesizer.
	if (!path && name == NHashedString(NStreamingAudio_NMS::SOUND_NAME))
		return new NMultiSynth();
	if (!path && name == NHashedString(NStreamingAudio_PCS::SOUND_NAME))
		return new NPCSpeaker();
	if (path && EndsIn(path, ".wav"))
		return new NWaveFile();
	if (path && EndsIn(path, ".ogg"))
		return new NOggVorbisFile();
	LogRefusedLoad(name, path,
	               path ? "only \".wav\" and \".ogg\" files are supported"
	                    : "no file, and no built-in sound has that name");
	return nullptr;
}

// Takes over the asset: every null return has deleted it, so callers must not touch it afterwards.
// The description is read only after the file has been loaded and PostInit has been told whether
// to stream.
NAudioInterface* NAudioMgr::BuildSound(NSoundAsset* asset, const char* path, bool stream)
{
	if (!asset->InitFromFile(path))
	{
		delete asset;
		return nullptr;
	}
	asset->PostInit(stream);
	asset->SetBuffer(CreateBufferFromDesc(asset->GetDesc()));
	// Regions stay empty when the lock is refused, so nothing is written then.
	void* first = nullptr;
	void* second = nullptr;
	uint32_t firstLength = 0;
	uint32_t secondLength = 0;
	asset->InitBuffer(first, firstLength, second, secondLength);
	asset->PreFillBuffer(first, firstLength, second, secondLength);
	asset->PostInitBuffer(first, firstLength, second, secondLength);
	NAudioInterface* const sound = asset->GetAudioInterface();
	if (!sound)
	{
		delete asset;
		return nullptr;
	}
	sound->SetAsset(asset);
	return sound;
}

NAudioInterface* NAudioMgr::LoadSound(const char* path, NHashedString name, NHashedString group, bool stream)
{
	// A name already loaded wins: path, group and stream are then ignored, and the caller gets the
	// existing sound with one more reference.
	if (NAudioInterface* const loaded = GetSound(name))
	{
		loaded->IncRefCt();
		return loaded;
	}
	NSoundAsset* const asset = MakeAsset(path, name);
	return asset ? LoadSoundFromAsset(asset, path, name, group, stream) : nullptr;
}

NAudioInterface* NAudioMgr::LoadSoundFromAsset(NSoundAsset* asset, const char* path, NHashedString name,
                                               NHashedString group, bool stream)
{
	// Looked up again because callers can come here directly with their own asset, which is not
	// needed when the name is taken.
	if (NAudioInterface* const loaded = GetSound(name))
	{
		delete asset;
		loaded->IncRefCt();
		return loaded;
	}
	NAudioInterface* const sound = BuildSound(asset, path, stream);
	// BuildSound has deleted the asset by now, and nothing has entered the table or a group.
	if (!sound)
		return nullptr;
	sound->SetVolume(1.0f);
	sound->SetPan(0.0f);
	sounds.insert(sound, name);
	if (group != gNullStr)
	{
		NSoundGroup* const found = GetSoundGroup(group);
		(found ? found : CreateSoundGroup(group))->AddSound(sound);
	}
	// The caller's reference, to be given back with one UnloadSound.
	sound->IncRefCt();
	// The music thread reads the asset from its next pass on: it gets the sound only now.
	if (NStreamingAudio* const streamed = sound->GetStreamingSound())
		NStreamingAudioMgr::MnT_AddSound(streamed);
	return sound;
}

NAudioInterface* NAudioMgr::GetSound(NHashedString name) const
{
	auto* const node = sounds.find(name);
	return node ? node->entry.value : nullptr;
}

void NAudioMgr::UnloadSound(NHashedString name)
{
	NAudioInterface* const sound = GetSound(name);
	if (!sound || sound->DecRefCt() != 0)
		return;
	// Taken out of the table before it is destroyed, so GetSound cannot return a deleted sound.
	sounds.remove(name);
	DestroySound(sound);
}

void NAudioMgr::UnloadAllSounds()
{
	// The table still holds pointers to destroyed sounds until the clear below, so nothing in this
	// loop may look a sound up by name.
	for (auto* node = sounds.first(); node; node = node->next())
	{
		NAudioInterface* const sound = node->entry.value;
		if (sound->DecRefCt() == 0)
			DestroySound(sound);
		else
			forgotten.push(sound);
	}
	sounds.clear();
}

void NAudioMgr::DestroySound(NAudioInterface* sound)
{
	// The music thread may be reading a streamed sound at this moment, so that thread does the
	// deletion.
	if (NStreamingAudio* const streamed = sound->GetStreamingSound())
		NStreamingAudioMgr::MnT_RemoveSound(streamed);
	else
		delete sound;
}

NAudioInterface* NAudioMgr::PlaySound(NHashedString name, bool loop)
{
	NAudioInterface* const sound = GetSound(name);
	return sound ? sound->Play(loop) : nullptr;
}

void NAudioMgr::PauseSound(NHashedString name)
{
	if (NAudioInterface* const sound = GetSound(name))
		sound->Pause();
}

void NAudioMgr::StopSound(NHashedString name)
{
	if (NAudioInterface* const sound = GetSound(name))
		sound->Stop();
}

// Searches by pointer, as the table is keyed by name. Null is ignored.
void NAudioMgr::DeleteSound(NAudioInterface* sound)
{
	if (!sound)
		return;
	for (auto* node = sounds.first(); node; node = node->next())
	{
		if (node->entry.value == sound)
		{
			// Copied out first, because the removal frees the node holding the key; the loop then
			// stops and does not step on from that node.
			NHashedString const name = node->entry.key;
			sounds.remove(name);
			break;
		}
	}
	// The sound may have been let go by UnloadAllSounds; left in this list, it would be deleted
	// again by the destructor.
	ListRemoveFirst(forgotten, sound);
	DestroySound(sound);
}

NSoundGroup* NAudioMgr::CreateSoundGroup(NHashedString name)
{
	// A group made again under a taken name replaces the old one, whose members are let go.
	DestroySoundGroup(name);
	NSoundGroup* const group = new NSoundGroup(name);
	groups.insert(group, name);
	return group;
}

NSoundGroup* NAudioMgr::GetSoundGroup(NHashedString name) const
{
	auto* const node = groups.find(name);
	return node ? node->entry.value : nullptr;
}

void NAudioMgr::AddSoundToGroup(NAudioInterface* sound, NHashedString groupName)
{
	// Unlike LoadSound, this does not make a missing group; an unknown name or a null sound
	// changes nothing.
	NSoundGroup* const group = GetSoundGroup(groupName);
	if (group && sound)
		group->AddSound(sound);
}

void NAudioMgr::RemoveSoundFromGroup(NAudioInterface* sound, NHashedString groupName)
{
	NSoundGroup* const group = GetSoundGroup(groupName);
	if (group && sound)
		group->RemoveSound(sound);
}

void NAudioMgr::DestroySoundGroup(NHashedString name)
{
	NSoundGroup* const group = GetSoundGroup(name);
	if (!group)
		return;
	// The entry goes before the group, so no lookup can find a deleted group.
	groups.remove(name);
	delete group;
}

void NAudioMgr::DestroyAllSoundGroups()
{
	for (auto* node = groups.first(); node; node = node->next())
		delete node->entry.value;
	groups.clear();
}

QELTAudioBuffer* NAudioMgr::CreateBufferFromDesc(const QELTAudioBufferDesc& desc)
{
	return QELTAudioBuffer::CreateFromDesc(desc);
}

QELTAudioBuffer* NAudioMgr::CreateDuplicate(const QELTAudioBuffer* source)
{
	return QELTAudioBuffer::CreateDuplicate(source);
}

void NAudioMgr::ForgetStreamedSounds()
{
	// Names are gathered first and removed afterwards, since removing a node during the walk would
	// break the step to the next one.
	NUtilVector<NHashedString> names;
	for (auto* node = sounds.first(); node; node = node->next())
	{
		if (node->entry.value->GetStreamingSound())
			names.push(node->entry.key);
	}
	for (NHashedString name : names)
		sounds.remove(name);
	// After an erase another element stands at index i, so the index moves on only when nothing
	// was removed.
	for (unsigned int i = 0; i < forgotten.count;)
	{
		if (forgotten[i]->GetStreamingSound())
			forgotten.erase(i);
		else
			++i;
	}
}

void NAudioMgr::ShutDownStreamingSounds()
{
	if (streaming)
	{
		NStreamingAudioMgr::MnT_Deinit();
		// Waits until the thread reports it is finished with its data, giving up the time slice on
		// each turn. Deleting the streaming object earlier would pull it from under a running
		// pass.
		while (!NStreamingAudioMgr::MnT_SafeToDelete())
			SDL_Delay(0);
		delete streaming;
		streaming = nullptr;
	}
	// No thread runs now: what it left, or all when none ran, is deleted here.
	ForgetStreamedSounds();
	NStreamingAudioMgr::MnT_DeleteStreams();
	delete mixer;
	mixer = nullptr;
}

void NAudioMgr::deinit()
{
	// Groups go first, while their member sounds still exist to be let go.
	DestroyAllSoundGroups();
	ShutDownStreamingSounds();
	if (device != 0)
	{
		SDL_CloseAudioDevice(device);
		device = 0;
	}
	// Tested apart from the device, since the subsystem can be running with no device open.
	// Resetting both fields lets a later init open audio again.
	if (audioStarted)
	{
		SDL_QuitSubSystem(SDL_INIT_AUDIO);
		audioStarted = false;
	}
}
