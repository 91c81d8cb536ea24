#include "HalcyraGame.h"

#include "AssetLifetime.h"
#include "CRTMesh.h"
#include "CRTRef.h"
#include "AnaglyphMaterial.h"
#include "CompositeMaterial.h"
#include "DownsampleMaterial.h"
#include "DynWorldEntity.h"
#include "FullMapContentMaterial.h"
#include "FullMapIndicatorMaterial.h"
#include "FrameQuad.h"
#include "GroupManager.h"
#include "HalcyraBackdropMaterial.h"
#include "HalcyraPreHUDPassMaterial.h"
#include "HalcyraSprite.h"
#include "HalcyraUnderlayMaterial.h"
#include "MinimapBackMaterial.h"
#include "MinimapContentMaterial.h"
#include "MinimapIndicatorMaterial.h"
#include "MonitorMaterial.h"
#include "NCamera.h"
#include "NDefMgr.h"
#include "NDialogBackdrop.h"
#include "NEntityFactory.h"
#include "NAudioMgr.h"
#include "NLogTrace.h"
#include "NMenuMgr.h"
#include "NRenderPass.h"
#include "NRenderableComponent.h"
#include "NRenderableInterface.h"
#include "NRenderTarget.h"
#include "NRenderer.h"
#include "NResSensQuad.h"
#include "NResSensTarget.h"
#include "NStreamingAudio_NMS.h"
#include "NTSCLUT.h"
#include "NTSCMaterial.h"
#include "NoCRTMaterial.h"
#include "Player.h"
#include "ScreenMaterial.h"
#include "SpriteMaterial.h"
#include "StaticMaterial.h"
#include "TileAtlas.h"
#include "TunerBackMaterial.h"
#include "TunerBallMaterial.h"
#include "UpsampleMaterial.h"
#include "WipeMaterial.h"
#include "WorldEntity.h"

// What the game makes once at start-up for its picture and deletes at shut-down: frame targets,
// the signal chain's and the features' quads, sprites, cameras, fonts and the synthesizer.

namespace
{
const int FRAME_WIDTH = 256;
const int FRAME_HEIGHT = 224;
// The bloom's small buffer is this share of the window each way.
const float BLOOM_DOWNSCALE = 0.0625f;
// The world tile atlas, blank until a map is loaded.
const NHashedString WORLD_TILES(TileAtlas::TEXTURE_NAME);

NRenderPass* Pass(const char* name)
{
	return NRenderer::GetInstance()->GetRenderPass(NHashedString(name));
}

NRenderTarget* MakeFrame(const char* name)
{
	return new NRenderTarget(NHashedString(name), FRAME_WIDTH, FRAME_HEIGHT, NTF_RGB, false, true);
}

// The composite pass reads the frame it wrote the frame before; before the first, it reads black.
// Each frame's drawing binds its own targets again.
void ClearToBlack(NRenderTarget* frame)
{
	frame->setAsActiveTarget(0);
	NRenderer::Instance->clear(NColor8(0, 0, 0, 255), 1.0f);
	NRenderer::Instance->restoreBackBuffer();
}

// Every frame pass of one eye draws into that eye's frame; its clear pass clears it first.
void SetUpFramePasses(bool stereo, NRenderTarget* frame, NRenderPassCallback callback)
{
	HalcyraGame::ForEachFramePass(stereo, [frame, callback](NRenderPass& pass, bool clears) {
		pass.targets.push(frame);
		if (clears)
		{
			pass.clearColorFlag = true;
			pass.callback = callback;
		}
	});
}

// The orthographic view of the 256 x 224 frame: centred, y growing downwards, z into the screen.
NCamera* MakeFrameCamera()
{
	NCamera* camera = new NCamera();
	camera->toggleOrthographic(true, (float)FRAME_HEIGHT);
	camera->toggleOrthoQuantized(true);
	camera->useWorldUp = false;
	camera->setPos(NVec3(128.0f, 112.0f, -17.0f));
	camera->setUp(NVec3(0.0f, -1.0f, 0.0f));
	camera->setForward(NVec3(0.0f, 0.0f, 1.0f));
	camera->setNearClip(1.0f);
	camera->setFarClip(33.0f);
	camera->update();
	return camera;
}

// A material of a HUD quad with its placement fields set.
using MakePlacedMaterial = NMaterialInterface* (*)(NHashedString texture, const NVec3& position, const NVec3& size);

template <typename Material> NMaterialInterface* Placed(NHashedString texture, const NVec3& position, const NVec3& size)
{
	return new Material(texture, position, size);
}

// The tuner's materials are made first and placed after.
template <typename Material>
NMaterialInterface* PlacedTuner(NHashedString texture, const NVec3& position, const NVec3& size)
{
	Material* material = new Material();
	material->textureName = texture;
	material->position = position;
	material->size = size;
	return material;
}

struct FeatureQuadPlacement
{
	const char* group;
	const char* texture;
	NVec3 position;
	NVec3 size;
	float z;
	bool visible;
	MakePlacedMaterial material;
};

// In the order of HalcyraGame::FeatureQuad after the two full-frame ones.
const FeatureQuadPlacement HUD_QUADS[] = {
    {"Tuner Back Group", "Tuner Texture (Back)", NVec3(160, 64, 0), NVec3(64, 128, 1), 0.0f, false,
     PlacedTuner<TunerBackMaterial>},
    {"Tuner Ball Group", "Tuner Texture (Ball)", NVec3(0, 0, 0), NVec3(16, 16, 1), 0.0f, false,
     PlacedTuner<TunerBallMaterial>},
    {"Minimap Group (Back)", "Minimap Texture (Back)", NVec3(200, 176, 0), NVec3(40, 32, 1), 0.01f, true,
     Placed<MinimapBackMaterial>},
    {"Minimap Group (Content)", "MINIMAP_TEXTURE", NVec3(0, 0, 0), NVec3(32, 24, 1), 0.01f, true,
     Placed<MinimapContentMaterial>},
    {"Minimap Group (Indicator)", "Minimap Texture (Indicator)", NVec3(218, 186, 0), NVec3(8, 8, 1), 0.01f, true,
     Placed<MinimapIndicatorMaterial>},
    {"Full Map Group (Content)", "MINIMAP_TEXTURE", NVec3(0, 0, 0), NVec3(132, 108, 1), 0.01f, false,
     Placed<FullMapContentMaterial>},
    {"Full Map Group (Indicator)", "FullMap Texture (Indicator)", NVec3(249, 211, 0), NVec3(8, 8, 1), 0.01f, false,
     Placed<FullMapIndicatorMaterial>},
};
} // namespace

void HalcyraGame::CreateAssets()
{
	LogTrace("CreateAssets");
	if (RendererReady())
	{
		worldTilesHeld = NRenderer::Instance->loadTexture("blank.bmp", WORLD_TILES, nullptr) != nullptr;
		CreateFrames();
		CreateBloom();
		SetUpPasses();
	}
	if (NCamera* camera = GetCamera())
	{
		camera->setUp(NVec3(0.0f, 0.0f, 1.0f));
		camera->useWorldUp = false;
		camera->setNearClip(1.0f);
		camera->setFarClip(5000.0f);
		camera->setTargetAspectRatio(1.333333f);
		camera->setPos(NVec3(-2.35f, 0.0f, 0.0f));
		camera->setForward(NVec3(1.0f, 0.0f, 0.0f));
		OnSetFOV();
	}
	if (RendererReady())
	{
		// Before the NTSC quad, whose material takes the texture.
		ntscLUT = new NTSCLUT();
		ConfigCallback_RebuildNTSCLUT();
		CreateQuads();
	}
	LoadMenuSound();
	if (RendererReady())
	{
		spriteMaterial = new SpriteMaterial();
		spriteTemplate = new HalcyraSprite();
	}
	roomCamera = MakeFrameCamera();
	transitionCamera = MakeFrameCamera();
	// After the sprite and the cameras: its sprite and camera component take them.
	player = new Player();
	player->PostApplySerialData();
	player->ApplyCheckpointData();
	// After the cameras: their camera components take the room camera. Their meshes need GL.
	if (RendererReady())
	{
		worldEntity = new WorldEntity();
		NEntityFactory::PostBuildEntity(worldEntity, NHashedString(), NHandle());
		dynWorldEntity = new DynWorldEntity();
		NEntityFactory::PostBuildEntity(dynWorldEntity, NHashedString(), NHandle());
		CreateReferencePicture();
	}
	// The dialog box's backdrop, found by its name.
	if (RendererReady())
		persistentEntities.insert(new NDialogBackdrop(NHashedString("HUD Backdrop Group")), NDialogBackdrop::Name());
	// The group values of the last autosave come back with it.
	groupManager = new GroupManager();
	NEntityFactory::PostBuildEntity(groupManager, NHashedString(), NHandle());
	// From here on every definition the cache reads passes the randomizer before it is kept.
	NDefMgr::GetInstance()->Delegate = Randomization::DelegateTarget;
	musicSynth = NStreamingAudio_NMS::Load();
	if (musicSynth)
		musicSynth->Play(true);
	ConfigCallback_Reverb();
	ConfigCallback_Anaglyph3D();
	ConfigCallback_Minimap();
}

// The screen simulation's reference card, kept out of reach of the clearing of dynamic entities and
// hidden until "crtref".
void HalcyraGame::CreateReferencePicture()
{
	CRTRef* reference = new CRTRef();
	persistentEntities.insert(reference, CRTRef::Name());
	if (NRenderableInterface* quad = reference->GetComponent<NRenderableComponent>()->GetRenderableByName(gNullStr))
		quad->visible = false;
}

// What the menus play on an accept and a move.
void HalcyraGame::LoadMenuSound()
{
	static const NHashedString boop("Boop");
	ReleaseMenuSound();
	menuSoundHeld = NAudioMgr::GetInstance()->LoadSound("menu.wav", boop, GetAudioGroupSFX(), false) != nullptr;
	NMenuMgr::GetInstance()->menuSound = boop;
}

// Once only, as the synthesizer: a second teardown must not drop a reference that is someone else's.
void HalcyraGame::ReleaseMenuSound()
{
	if (menuSoundHeld && NAudioMgr::Instance)
		NAudioMgr::Instance->UnloadSound(NHashedString("Boop"));
	menuSoundHeld = false;
}

void HalcyraGame::CreateFrames()
{
	cleanFrame = MakeFrame("Clean Frame");
	cln3DFrame = MakeFrame("Cln3D Frame");
	ntscFrame = MakeFrame("NTSC Frame");
	compositeFrame1 = MakeFrame("Composite Frame 1");
	compositeFrame2 = MakeFrame("Composite Frame 2");
	ClearToBlack(compositeFrame1);
	ClearToBlack(compositeFrame2);
	compositeFrameToggle = false;
}

void HalcyraGame::CreateBloom()
{
	downsampledBuffer = new NResSensTarget(BLOOM_DOWNSCALE, BLOOM_DOWNSCALE, NHashedString("Downsampled Buffer"),
	                                       NTF_RGB, false, false);
	upsampledBuffer = new NResSensTarget(NHashedString("Upsampled Buffer"), NTF_RGB, false, false);
	if (NRenderPass* down = Pass("Downsample Pass"))
		down->targets.push(downsampledBuffer);
	if (NRenderPass* up = Pass("Upsample Pass"))
		up->targets.push(upsampledBuffer);
	downsampleQuad = new NResSensQuad(BLOOM_DOWNSCALE, BLOOM_DOWNSCALE, false);
	NRenderer::Instance->AddRenderableToRenderGroup(downsampleQuad, NHashedString("Downsample Group"));
	downsampleQuad->material = new DownsampleMaterial();
	upsampleQuad = new NResSensQuad();
	NRenderer::Instance->AddRenderableToRenderGroup(upsampleQuad, NHashedString("Upsample Group"));
	upsampleQuad->material = new UpsampleMaterial();
}

void HalcyraGame::SetUpPasses()
{
	SetUpFramePasses(false, cleanFrame, BeganRegularFrame);
	SetUpFramePasses(true, cln3DFrame, BeganAnaglyphFrame);
	if (NRenderPass* anaglyph = Pass("Anaglyph Pass"))
	{
		anaglyph->targets.push(cleanFrame);
		anaglyph->enabled = true;
	}
	if (NRenderPass* ntsc = Pass("NTSC Pass"))
	{
		ntsc->targets.push(ntscFrame);
		ntsc->enabled = CRTSim;
	}
	if (NRenderPass* composite = Pass("Composite Pass"))
	{
		composite->targets.push(compositeFrame1);
		composite->enabled = CRTSim;
	}
	// Nothing else draws beside the television's glass while its cabinet is hidden: the scene starts
	// black each frame instead of keeping what was drawn there before.
	if (NRenderPass* scene = NRenderer::Instance->GetRenderPass(GetDefaultPassName()))
	{
		scene->clearColorFlag = true;
		scene->clearColorValue = NColor8(0, 0, 0, 255);
	}
	// The end of the intro shows the one of the two that CRTSim selects.
	ShowRenderGroup("Screen Group", false);
	ShowRenderGroup("No CRT Group", false);
}

void HalcyraGame::CreateQuads()
{
	anaglyphQuad = FrameQuad::FullFrame(new AnaglyphMaterial(), NHashedString("Anaglyph Group"), false);
	ntscQuad = FrameQuad::FullFrame(new NTSCMaterial(), NHashedString("NTSC Group"), false);
	compositeMaterial = new CompositeMaterial();
	compositeQuad = FrameQuad::FullFrame(compositeMaterial, NHashedString("Composite Group"), false);
	staticMaterial = new StaticMaterial();
	featureQuads[STATIC_QUAD] = FrameQuad::FullFrame(staticMaterial, NHashedString("Static Group"), true);
	featureQuads[WIPE_QUAD] = FrameQuad::FullFrame(new WipeMaterial(), NHashedString("Wipe Group"), true);
	int index = TUNER_BACK_QUAD;
	for (const FeatureQuadPlacement& placement : HUD_QUADS)
	{
		FrameQuad* quad = FrameQuad::Unit(
		    placement.material(NHashedString(placement.texture), placement.position, placement.size),
		    NHashedString(placement.group), placement.z);
		quad->visible = placement.visible;
		featureQuads[index++] = quad;
	}
	const NHashedString television("Screen Group");
	screenMaterial = new ScreenMaterial();
	screenMesh = new CRTMesh("Screen.m3d", screenMaterial, television);
	monitorMaterial = new MonitorMaterial();
	monitorMesh = new CRTMesh("Monitor2.m3d", monitorMaterial, television);
	monitorMesh->visible = ShowBorder;
	noCRTQuad = new NResSensQuad();
	noCRTQuad->material = new NoCRTMaterial();
	NRenderer::Instance->AddRenderableToRenderGroup(noCRTQuad, NHashedString("No CRT Group"));
}

// No pass may draw into or sample a target that is gone.
template <typename Target> void HalcyraGame::DeleteTarget(Target*& target)
{
	ForgetTarget(target);
	Delete(target);
}

void HalcyraGame::DeleteAssets()
{
	LogTrace("DeleteAssets");
	DeleteBloom();
	for (NRenderTarget** frame : {&ntscFrame, &compositeFrame1, &compositeFrame2, &cleanFrame, &cln3DFrame})
		DeleteTarget(*frame);
	compositeMaterial = nullptr;
	screenMaterial = nullptr;
	monitorMaterial = nullptr;
	staticMaterial = nullptr;
	Delete(anaglyphQuad);
	Delete(ntscQuad);
	Delete(compositeQuad);
	for (FrameQuad*& quad : featureQuads)
		Delete(quad);
	// The reference card lives as long as the assets, not until the persistent entities go.
	DeletePersistentEntity<CRTRef>(persistentEntities, CRTRef::Name());
	Delete(screenMesh);
	Delete(noCRTQuad);
	Delete(monitorMesh);
	DeleteTextAssets();
	// The player's sprite and the sprites of the room's entities and effects are instances of the
	// sprite quad in the sprite material: they go first.
	ClearDynamicEntities(false);
	Delete(player);
	Delete(spriteTemplate);
	Delete(spriteMaterial);
	Delete(roomCamera);
	Delete(transitionCamera);
	Delete(worldEntity);
	Delete(dynWorldEntity);
	ReleaseMenuSound();
	// QuitGame may have let the synthesizer go already.
	ReleaseSynth();
	if (worldTilesHeld && RendererReady())
		NRenderer::Instance->unloadTexture(WORLD_TILES);
	worldTilesHeld = false;
	Delete(ntscLUT);
	NEntityFactory::SaveEntity(groupManager);
	Delete(groupManager);
}

void HalcyraGame::DeleteBloom()
{
	DeleteTarget(downsampledBuffer);
	Delete(downsampleQuad);
	DeleteTarget(upsampledBuffer);
	Delete(upsampleQuad);
}

// Every pass that lists the target lets it go.
void HalcyraGame::ForgetTarget(NRenderTarget* target)
{
	if (!target || !NRenderer::Instance)
		return;
	for (NRenderPass* pass : NRenderer::Instance->renderPasses)
	{
		for (unsigned int i = pass->targets.count; i > 0; --i)
		{
			if (pass->targets[i - 1] == target)
				pass->targets.erase(i - 1, 1);
		}
	}
}

void HalcyraGame::deinit()
{
	DeleteAssets();
	NBaseGame::deinit();
}

StaticMaterial* HalcyraGame::GetShownStatic() const
{
	const FrameQuad* quad = featureQuads[STATIC_QUAD];
	return quad && quad->visible ? staticMaterial : nullptr;
}

NMaterialInterface* HalcyraGame::GetNewPreHUDPassMaterial()
{
	return new HalcyraPreHUDPassMaterial(FXAA);
}

NMaterialInterface* HalcyraGame::GetNewDepthBackdropMaterial()
{
	return new HalcyraBackdropMaterial();
}

NMaterialInterface* HalcyraGame::GetMeshUnderlayMaterial()
{
	HalcyraUnderlayMaterial* material = new HalcyraUnderlayMaterial();
	material->Init();
	return material;
}

NRenderable* HalcyraGame::GetSpriteRenderableTemplate()
{
	return spriteTemplate;
}

NMaterialInterface* HalcyraGame::GetSpriteRenderableMaterial()
{
	return spriteMaterial;
}
