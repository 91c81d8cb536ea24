// Writes a small seed corpus for the fuzzers from the engine's own writers, the game's packs beside
// this program and the definition sources they are cooked from: one folder per target under the
// folder given, named as the target without its "fuzz_" prefix.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/stat.h>

#include "FuzzDefinitions.h"
#include "FuzzEffect.h"
#include "FuzzFiles.h"
#include "GhostFile.h"
#include "HalcyraMapWriter.h"
#include "HalcyraSheetWriter.h"
#include "HalcyraWorld.h"
#include "ItemLocationTable.h"
#include "M3DFile.h"
#include "MinimapComponent.h"
#include "NBaseGame.h"
#include "NControlConfig.h"
#include "NDefFile.h"
#include "NFileHelpers.h"
#include "NGameConsole.h"
#include "NINIFile.h"
#include "NImage.h"
#include "NInputRecorder.h"
#include "NM3DFileInfo.h"
#include "NMSTune.h"
#include "NPackFile.h"
#include "NSerialResource.h"
#include "NStream.h"
#include "NString.h"
#include "NWaveFileHeader.h"
#include "NXMLFile.h"
#include "PaletteGen.h"
#include "Player.h"
#include "SpeedrunComponent.h"

namespace
{
std::string root;

std::string Seed(const char* target, const char* name)
{
	const std::string folder = root + "/" + target;
	mkdir(folder.c_str(), 0755);
	return folder + "/" + name;
}

void WriteText(const std::string& path, const std::string& text)
{
	FILE* file = fopen(path.c_str(), "wb");
	if (!file)
		return;
	fwrite(text.data(), 1, text.size(), file);
	fclose(file);
}

const char XML_TEXT[] = "<Defs><Thing name=\"a\" value=\"1\"><Child x=\"2.5\"/></Thing><Other>text</Other></Defs>";
const char INI_TEXT[] = "[Section]\nKey=Value\nNumber = 12\n; note\n[Other]\nFlag=1\n";
const char CONFIG_TEXT[] = "Number: 7\r\nScale: 0.500000\r\n\r\n[Video]\r\nFlag: false\r\nName: en\r\n"
                           "Colour: 0.000000, 0.500000, 0.000000, 1.000000\r\n\r\n[Other]\r\n";

void PackSeeds()
{
	NPackFile pack;
	if (!pack.OpenForWrite(Seed("PackFile", "two.npk").c_str()))
		return;
	pack.AddEntryFromData("Defs.xml", XML_TEXT, sizeof(XML_TEXT) - 1);
	pack.AddEntryFromData("Config.ini", INI_TEXT, sizeof(INI_TEXT) - 1);
	pack.Close();
}

void ImageSeeds()
{
	NImage colour;
	colour.init(3, 2, 3, -1);
	colour.setPixel(1, 1, NColor8{10, 20, 30, 255});
	colour.saveBMP(Seed("ImageBMP", "rgb.bmp").c_str());
	colour.saveNCI(Seed("ImageNCI", "rgb.nci").c_str());
	NImage alpha;
	alpha.init(2, 2, 4, -1);
	alpha.saveBMP(Seed("ImageBMP", "rgba.bmp").c_str());
	NImage indexed;
	indexed.init(5, 3, 1, 8);
	indexed.setPixel(2, 1, (uint8_t)7);
	indexed.saveBMP(Seed("ImageBMP", "indexed.bmp").c_str());
	NImage packed;
	packed.init(9, 2, 1, 4);
	packed.saveBMP(Seed("ImageBMP", "packed.bmp").c_str());
}

// The reference palette as the painter writes it: the default signal palette through the
// engine's palette writer.
void PaletteSeeds()
{
	NColor8 colours[PaletteGen::PALETTE_SIZE];
	PaletteGen::MakePalette(colours, PaletteGen::DEFAULT_TINT, PaletteGen::DEFAULT_I_SCALAR,
	                        PaletteGen::DEFAULT_Q_SCALAR);
	NImage holder;
	holder.init(1, 1, 1, -1);
	for (int i = 0; i < PaletteGen::PALETTE_SIZE; ++i)
	{
		uint8_t* entry = holder.palette + 4 * i;
		entry[0] = colours[i].b;
		entry[1] = colours[i].g;
		entry[2] = colours[i].r;
	}
	holder.savePAL(Seed("PaletteLUT", "reference.pal").c_str());
}

void MeshSeeds()
{
	const uint16_t indices[] = {0, 1, 2};
	const float positions[] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
	const float normals[] = {0, 0, 1, 0, 0, 1, 0, 0, 1};
	const float texCoords[] = {0, 0, 1, 0, 0, 1};
	NM3DFileInfo info;
	info.header.vertexCount = 3;
	info.header.indexCount = 3;
	info.header.streamCount = 3;
	info.tangentFlag = 1;
	info.indexInfo = {2, (void*)indices};
	info.streams.push({SU_POSITION, 12, (void*)positions});
	info.streams.push({SU_NORMAL, 12, (void*)normals});
	info.streams.push({SU_TEXCOORD0, 8, (void*)texCoords});
	SaveM3D(Seed("Mesh", "tangents.m3d").c_str(), info);
	info.header.streamCount = 1;
	info.tangentFlag = 0;
	SaveM3D(Seed("Mesh", "positions.m3d").c_str(), info);
	SaveM3D(Seed("CollisionMesh", "positions.m3d").c_str(), info);
	info.header.streamCount = 3;
	SaveM3D(Seed("CollisionMesh", "streams.m3d").c_str(), info);
}

void StreamSeeds()
{
	NStream stream(Seed("Stream", "typed.bin").c_str(), STREAM_MODE_WRITE);
	stream.WriteByte(12);
	stream.WriteHeader(NFileHeader());
	stream.WriteByte(9);
	stream.WriteString(NString("text"));
	stream.WriteByte(8);
	stream.WriteVec4(NVec4(1, 2, 3, 4));
	stream.WriteByte(0);
	stream.WriteInt(-5);
}

const char LOGIC_TEXT[] =
    "<Data><Datum Name='Coins' Type='Int' Value='3'/><Datum Name='At' Type='Vec3' Value='1 2'/>"
    "<Event Name='OnTouch'><Action Text='add Self Coins 1.5'/>"
    "<Action Text=\"defer 'add Other x 1'\" Defer='TRUE'/>"
    "<Action Text='delete Self semiperm'/><Action Text='render Self'/><Action Text='clear'/>"
    "<Query Text='Coins &gt;= 3'><True><Action Text='set Self Name \"a\"'/></True></Query>"
    "</Event><Condition><Combination Logic='OR'><Expression Text='x == 1'/></Combination>"
    "</Condition></Data>";

// A pusher whose touch switches its collision, falling onto a pushable box beside a wall that strips
// itself when touched.
const char MOVEMENT_TEXT[] =
    "<Bodies><Mover><Spatial><Velocity><Vector X='64' Y='-32'/></Velocity>"
    "<Acceleration><Vector Y='-128'/></Acceleration></Spatial><Pusher CanPush='true'/>"
    "<Collision Sweep='3'><Primitive Type='Box' Response='Bounce'><Extents><Vector X='0.5' Y='0.5'/></Extents>"
    "</Primitive><Event Name='OnTouch'><Action Text='collision Self disable'/>"
    "<Action Text='collision Self enable'/><Action Text='initphysics Self'/></Event></Collision><Physics/></Mover>"
    "<Box><Space><Position><Vector X='1.5' Y='-0.5'/></Position></Space><Pusher CanBePushed='TRUE'/>"
    "<Coll><Primitive Type='Box' Filter='2'><Extents><Vector X='0.5' Y='0.5'/></Extents></Primitive></Coll></Box>"
    "<Wall><Spatial><Position><Vector X='3'/></Position></Spatial><Collide Blocker='true'>"
    "<Primitive Type='Box'><Extents><Vector X='0.5' Y='4'/></Extents></Primitive>"
    "<Event Name='OnTouch'><Action Text='strip'/></Event></Collide></Wall></Bodies>";

// Three boxes in one place whose touch switches their own collision on again: each report would
// start another from inside itself.
const char REARMING_TEXT[] =
    "<Bodies><A><Spatial/><Collision><Primitive Type='Box'><Extents><Vector X='1' "
    "Y='1'/></Extents></Primitive>"
    "<Event Name='OnTouch'><Action Text='collision Self enable'/></Event></Collision></A>"
    "<B><Spatial/><Collision><Primitive Type='Box'><Extents><Vector X='1' Y='1'/></Extents></Primitive>"
    "<Event Name='OnTouch'><Action Text='collision Self enable'/></Event></Collision></B>"
    "<C><Spatial/><Collision><Primitive Type='Box'><Extents><Vector X='1' Y='1'/></Extents></Primitive>"
    "<Event Name='OnTouch'><Action Text='collision Self enable'/></Event></Collision></C></Bodies>";

const char SPRITE_TEXT[] =
    "<Things><Walker><Spatial><Velocity><Vector X='-2'/></Velocity></Spatial><Anim>"
    "<Sequence Name='Walk' Duration='0.5' Loop='true' StartPlaying='true'><Frame X='0' Y='16' W='16' H='16' DX='4'/>"
    "<Mod NX='-1' Dot='0' OY='16'/><Finished><Action Text='anim Self play Stop'/></Finished></Sequence>"
    "<Sequence Name='Stop' Duration='0.25'><Frame W='16' H='16' DX='2' DY='3'/>"
    "<Finished><Action Text='strip'/></Finished><Finished><Action Text='anim Self play Walk'/></Finished>"
    "</Sequence></Anim></Walker><Empty><Animate><Sequence Duration='1' StartPlaying='true'/></Animate>"
    "<SPI/></Empty></Things>";

// The game's objects on one entity: bullet streams (one too fast for a step, one refused), a
// character, a pop block with its event and a fully hidden object.
const char GAME_TEXT[] =
    "<GUID GUID='51'/><Spatial><Velocity><Vector X='30'/></Velocity></Spatial><Renderable/><Data/><Delete/>"
    "<Collision Blocker='true'><Primitive Type='Box'><Extents><Vector X='8' Y='8'/></Extents></Primitive></Collision>"
    "<Bullet><Stream Rate='0.5' Phase='0' Speed='60' Angle='45' Gravity='10' Bounces='2'/>"
    "<Stream Rate='1e-9'/><Stream Rate='0'/></Bullet>"
    "<NPC Stationary='true' WalkSpeed='12' Face='right'/>"
    "<Pop><Event Name='OnPop'><Action Text='spawn'/><Action Text='delete Self perm'/></Event></Pop>"
    "<Hidden Fully='TRUE'/><Group Name='Bells'/><Powerup Make='mask' Model='hidden'/>";

// Item locations as the randomizer rewrites them: an unstable pickup, and a stable shop whose slots
// grant through functions, a map counter and dialog texts.
const char RANDOMIZED_TEXT[] =
    "<GUID GUID='f0000000'/><Space/><Renderable/><Powerup Make='aura' Model='red'/>"
    "<Randomizer Stable='false' Reqs='10000000'><Opportunity ID='' Global='false'>"
    "<Grant Definition='KRV_EntInst_f0000001' Function='' Glyph=''/></Opportunity></Randomizer>";
const char STABLE_TEXT[] =
    "<GUID GUID='f0000000'/><MapHelper Name='gem' Count='2'/><Script><Function Name='Sell1'>"
    "<Function Name='Sell1'/><Action Text='powerup Player'/></Function><Function Name='Sell2' Randomized='false'/>"
    "</Script><DialogProvider><Dialog Text='Offer' Section='Shop'><Option Text='Buy' File='KRV_Strings'/>"
    "</Dialog></DialogProvider><Randomizer Stable='true' Reqs='0x10000030'>"
    "<Opportunity ID='tier1' Global='true' GlobalID='tier1'><Grant Definition='KRV_EntInst_f0000001' "
    "Function='Sell1' Glyph='{1}'/></Opportunity><Opportunity ID='tier2' Global='true' GlobalID='tier2'>"
    "<Grant Function='Sell2' Glyph='{2}'/><Grant Function='Sell1'/></Opportunity></Randomizer>"
    "<Randomizer Reqs='1'/>";

// A save with a dead entity, variables and an empty node, and a file of the oldest version.
void SaveFileSeeds()
{
	NSerialResource store;
	NDefFileNode dead;
	NDefFileNode& deletion = dead.AddChild();
	deletion.Name = NHashedString("Delete");
	deletion.Pairs.insert(NString("true"), NHashedString("Dead"));
	store.SetSerialData(5, dead);
	NDefFileNode data;
	NDefFileNode& datum = data.AddChild();
	datum.Name = NHashedString("Data");
	NDefFileNode& value = datum.AddChild();
	value.Name = NHashedString("Datum");
	value.Pairs.insert(NString("Coins"), NHashedString("Name"));
	value.Pairs.insert(NString("Int"), NHashedString("Type"));
	value.Pairs.insert(NString("12"), NHashedString("Value"));
	store.SetSerialData(0x80000003, data);
	store.SetSerialData(7, NDefFileNode());
	store.SaveToDisk(Seed("SaveFile", "autosave.nsd").c_str());
	const char legacy[] = ".nsd\x01\x00\x00\x00\x01\x00\x00\x00\x05\x00\x00\x00\x01\x00\x00\x00"
	                      "\x01\x00\x00\x00k\x01\x00\x00\x00v";
	WriteText(Seed("SaveFile", "legacy.nsd"), std::string(legacy, sizeof(legacy) - 1));
}

// The player's minimap records as the component writes them, and an old node that migrates.
void MinimapSaveSeeds()
{
	MinimapComponent minimap;
	minimap.discoveredRooms[NHashedString("Ice World")][0][0] = MinimapCellDeets{0, 1};
	minimap.discoveredRooms[NHashedString("Ice World")][2][-1] = MinimapCellDeets{3, 3};
	minimap.discoveredRooms[NHashedString("Overworld")];
	NDefFileNode player;
	NDefFileNode& node = player.AddChild();
	node.Name = minimap.GetSerialDataTag();
	minimap.CollateSerialData(node);
	NSerialResource store;
	store.SetSerialData(Player::PLAYER_GUID, player);
	store.SaveToDisk(Seed("MinimapSave", "records.nsd").c_str());
	node.Pairs.insert(NString("1"), NHashedString("Version"));
	store.SetSerialData(Player::PLAYER_GUID, player);
	store.SaveToDisk(Seed("MinimapSave", "version1.nsd").c_str());
}

void ConsoleMemorySeeds()
{
	NGameConsole console;
	const char* lines[] = {"set Video VSync false", "say \"caf\xC3\xA9\" 'a b'", "quit"};
	for (int i = 0; i < 3; ++i)
		snprintf(console.memoryLines[20 + i], NGameConsole::LINE_SIZE, "%s", lines[i]);
	console.SaveMemory(Seed("ConsoleMemory", "ConsoleMemory.txt").c_str());
}

// The engine's controls with their defaults, and a file of another version.
void ControlBindingsSeeds()
{
	// An application object of its own: the seeds before may have made the plain core the instance.
	NBaseGame game;
	NCore* const saved = NCore::Instance;
	NCore::Instance = &game;
	NControlConfig* registry = NControlConfig::GetInstance();
	game.CreateControls();
	registry->ResetToDefaults();
	registry->SaveControlFile(Seed("ControlBindings", "defaults.bnd").c_str());
	const char older[] = "xbnd\x02\x00\x00\x00qelt\x00\x00\x00\x00";
	WriteText(Seed("ControlBindings", "version2.bnd"), std::string(older, sizeof(older) - 1));
	delete registry;
	NCore::Instance = saved;
}

// A recording of a few changes on three channels, and an empty one.
void InputRecordingSeeds()
{
	NInputRecorder recorder;
	recorder.SaveToDisk(Seed("InputRecording", "empty.nir").c_str());
	const RecEvent events[] = {{0, 1.0f, -1}, {1, 0.5f, 0}, {0, 0.0f, 3}, {2, -1.0f, 3}, {1, 0.0f, 9}};
	for (const RecEvent& event : events)
		recorder.events.push(event);
	recorder.SaveToDisk(Seed("InputRecording", "take.nir").c_str());
}

const char DIALOG_TEXT[] =
    "<Talker><Data><Datum Name=\"mood\" Type=\"Int\" Value=\"1\"/></Data>"
    "<DialogProvider Name=\"Ann\"><Event Name=\"OnClosed\"><Action Text=\"set self mood 3\"/></Event>"
    "<TempSrc Name=\"Hi\"><Dialog Text=\"[mood] {Menus:Accept}\" NoLoc=\"true\" NoStop=\"true\"/>"
    "<TempDest Name=\"Hi\"/></TempSrc>"
    "<Dialog Text=\"A\" Section=\"Chat\" File=\"Talk\" NoClose=\"true\">"
    "<Option Text=\"Yes\" Default=\"true\"><Dialog Text=\"C\"/><Action Text=\"initdialog\"/></Option>"
    "<Option Text=\"No\"><TempDest Name=\"Hi\"/></Option><Action Text=\"set self mood 2\"/>"
    "<Query Text=\"mood == 2\"><True><Dialog Text=\"B\" NoStop=\"true\" NoBreak=\"true\"/></True>"
    "<False><Action Text=\"delete self\" Defer=\"true\"/></False></Query></Dialog>"
    "<Dialog Text=\"D\"/><Action Text=\"set self mood 1\"/></DialogProvider></Talker>";

void LogicSeeds()
{
	WriteText(Seed("LogicDefinitions", "data.xml"), LOGIC_TEXT);
	WriteText(Seed("MovementDefinitions", "bodies.xml"), MOVEMENT_TEXT);
	WriteText(Seed("MovementDefinitions", "rearming.xml"), REARMING_TEXT);
	WriteText(Seed("SpriteDefinitions", "sprites.xml"), SPRITE_TEXT);
	WriteText(Seed("GameDefinitions", "objects.xml"), GAME_TEXT);
	WriteText(Seed("GameDefinitions", "randomized.xml"), RANDOMIZED_TEXT);
	WriteText(Seed("GameDefinitions", "stable.xml"), STABLE_TEXT);
	WriteText(Seed("DialogTrees", "talker.xml"), DIALOG_TEXT);
}

// A string file with a key before any section, sections, a language list and a hostile format.
void StringTableSeeds()
{
	const std::string text = "Autoglottonym=English\nFPS=FPS\n[DialogHints]\nHours=%d:\nMinutes=%02d:\n"
	                         "Seconds=%s%n\n[Prefixes]\nParrot=\nPirate=../\n[Main]\nQuit=Quit the game\n"
	                         "Stay=Stay\\nhere\n";
	WriteText(Seed("StringTables", "strings.txt"), text);
	NINIFile file;
	file.BuildINIFile(text.c_str(), (int)text.size(), false, false);
	file.SaveINIFile(Seed("StringTables", "saved.txt").c_str());
}

// A manifest with a section for every item location, as the engine writes INI files, and a small
// one with the forms a hand-written file takes.
void RandomizerManifestSeeds()
{
	static const char* const Reqs[] = {"10000000", "10000002", "0x10000030", "14000000", "10010030", "0"};
	static const char* const Locations[] = {"Ledge {X=1,Y=2}", "{X=0}", "Behind the falls", ""};
	NINIFile manifest;
	for (int row = 0; row < ItemLocationTable::ROWS; ++row)
	{
		const NHashedString section(ItemLocationTable::Digits(row));
		manifest.CreateEntry(section, NHashedString("Reqs"), Reqs[row % 6]);
		manifest.CreateEntry(section, NHashedString("Location"), Locations[row % 4]);
		manifest.CreateEntry(section, NHashedString("MinimapName"), "Ice World");
		manifest.CreateEntry(section, NHashedString("bStable"), row % 2 ? "true" : "false");
	}
	manifest.SaveINIFile(Seed("RandomizerManifest", "campaign.txt").c_str());
	WriteText(Seed("RandomizerManifest", "hand.txt"),
	          "[286b357a]\nReqs=0x10000012\nLocation=Ledge {X=1}\nMinimapName=Ice World\nNumOps=1\nOpsStr=a,b\n"
	          "[2D3CDF64]\nReqs=10010030\n[00eeb92c]\nReqs=zz10010000\nLocation={\n");
}

// No writer makes playtest scripts: the tests' own script and one line of each kind.
void PlaytestScriptSeeds()
{
	WriteText(Seed("PlaytestScript", "every.txt"),
	          "# one of each\n0 key Return down\n2 key Return up\n3 click 512 384\n4 pad start down\n"
	          "5 pad start up\n6 type bcd fgh\n7 shot title\n8 play script.txt\n9 quit\n");
	WriteText(Seed("PlaytestScript", "refused.txt"), "5 key Return down\n4 click 1024 0\n");
}

void DefinitionSeeds()
{
	WriteText(Seed("XMLParser", "defs.xml"), XML_TEXT);
	WriteText(Seed("INIParser", "config.ini"), INI_TEXT);
	WriteText(Seed("ConfigFile", "Config.ini"), CONFIG_TEXT);
	const NDefFileNode root = FuzzDefinitions::Parse(XML_TEXT, sizeof(XML_TEXT) - 1);
	FILE* file = fopen(Seed("CookedReader", "defs.ndd").c_str(), "wb");
	if (!file)
		return;
	NDefFile::SaveCooked_Node(file, root);
	fclose(file);
}

// A plain file of each sample layout the mixer plays.
void WaveSeeds()
{
	const QELTAudioFormat formats[] = {{1, 8, 22050}, {2, 16, 44100}};
	const uint8_t samples[] = {128, 200, 60, 128, 1, 2, 3, 4, 5, 6, 7, 8};
	for (const QELTAudioFormat& format : formats)
	{
		NWaveFileHeader header;
		header.SetPCMFormat(format, sizeof(samples));
		std::string name =
		    std::to_string(format.channels) + "ch" + std::to_string(format.bitsPerSample) + ".wav";
		header.SaveWAV(Seed("WaveFile", name.c_str()).c_str(), samples);
	}
}

// A tune from the engine's writer, and the same voices in the older layout without enables or loop.
void TuneSeeds()
{
	NMSTune tune;
	tune.voiceMask = 0x0B;
	tune.events.push({0.0f, 0x80, 0x80 + 69, 0x80 + 100, 0, 0});
	tune.events.push({0.25f, 0x83, 0x80 + 38, 0x80 + 127, 0x80 + 64, 0});
	tune.events.push({0.5f, 0xC3, 0x80 + 60, 0x80 + 90, 0xFF, 0x81});
	tune.loopEvent = 1;
	tune.SaveToFile(Seed("TuneFile", "written.nms").c_str());
	unsigned char older[48 + 12] = {'N', 'M', 'S', '0'};
	StoreLittleU32(older + 4, 1);
	for (int v = 0; v < NMSTune::VOICES; ++v)
	{
		StoreLittleU32(older + 12 + v * 8, 15);
		StoreLittleU32(older + 16 + v * 8, 2);
	}
	StoreLittleU32(older + 44, 1);
	older[52] = 0x88;
	older[53] = 0x80 + 60;
	older[54] = 0x80 + 64;
	older[56] = 0x80;
	WriteText(Seed("TuneFile", "older.nms"), std::string((const char*)older, sizeof(older)));
}

// Music strings using every command, and the classic statement's letters this reader skips.
void MusicStringSeeds()
{
	WriteText(Seed("MusicString", "scale.txt"), "T120 O4 L4 CDEFG");
	WriteText(Seed("MusicString", "settings.txt"), "T180 L8 O5 C#D.Eb P50 <A>B R4 1R C2. O3 P100 T60 G");
	WriteText(Seed("MusicString", "classic.txt"), "MB T255 L16 O2 CC#DD#EFF#GG#AA#B > C N12 V8 ML c");
}

void HTTPSeeds()
{
	WriteText(Seed("HTTPResponse", "length.txt"),
	          "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 5\r\n\r\nhello");
	WriteText(Seed("HTTPResponse", "chunked.txt"),
	          "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n4\r\nwiki\r\n5;x=y\r\npedia\r\n0\r\n\r\n");
	WriteText(Seed("HTTPResponse", "error.txt"), "HTTP/1.0 404 Not Found\r\nContent-Length: 3\r\n\r\nno!");
}

// Two rooms with cells of every kind, an entity, exits with every field and a region with settings,
// in the oldest, a middle and the newest layout.
void MapSeeds()
{
	HalcyraWorld world;
	world.currentRoomX = 1;
	HalcyraRoom& room = world.rooms[1][0];
	for (int column = 0; column < HalcyraRoom::COLUMNS; ++column)
	{
		for (int row = 0; row < HalcyraRoom::ROWS; ++row)
			room.Cell(HalcyraRoom::BACKGROUND, column, row) =
			    HalcyraTile{column % 5 - 1, row % 4, (column + row) % 4, 0};
	}
	room.entityIds.push(42);
	EdgeTransition& exit = room.exits[HalcyraRoom::EXIT_RIGHT];
	exit.hasRoom = exit.hasMap = exit.hasTarget = exit.hasPosition = exit.door = true;
	exit.roomX = 2;
	exit.mapName = NHashedString("Caves", false);
	exit.targetName = NHashedString("Door", false);
	world.rooms[2][0] = HalcyraRoom::Missing();
	ScrollRegion region;
	region.left = 1;
	region.right = 3;
	region.bottom = 1;
	region.hasColour = true;
	region.metadata = "<Music Name=\"Theme\"/>";
	world.scrollRegions.push(region);
	const HalcyraMapVersion versions[] = {{2, 0}, {3, 1}, {3, 4}};
	for (const HalcyraMapVersion& version : versions)
	{
		const std::string name =
		    std::to_string(version.number) + "." + std::to_string(version.revision) + ".map";
		HalcyraMapWriter(version).Write(world, Seed("MapFile", name.c_str()).c_str());
	}
}
// A sheet's three files: a grid of 4 columns of 3 rows; an animated tile of two frames and one
// without frames; a ghost tile of two states with properties and a one-state tile without any.
void SheetSeeds()
{
	PerPaletteDatum sheet;
	sheet.collisionStride = 3;
	sheet.collisionColumns = 4;
	for (uint8_t type = 0; type < 12; ++type)
		sheet.collision.push(type % 9);
	AnimatedTile water;
	water.name = "Water";
	water.frames.push(AnimatedTileFrame{1, 2});
	water.frames.push(AnimatedTileFrame{3, 0});
	water.period = 0.5f;
	water.randomPhase = 1;
	sheet.animatedTiles.push(water);
	sheet.animatedTiles.push(AnimatedTile());
	CustomTile ghost;
	ghost.name = "Ghost";
	ghost.properties = "<Ghost Aura=\"Red\"/><NoClimb/>";
	CustomTileState state;
	state.name = "Off";
	state.column = 1;
	ghost.states.push(state);
	state.name = "On";
	state.properties = "<Glow Level=\"2\"/>";
	state.row = 2;
	ghost.states.push(state);
	sheet.customTiles.push(ghost);
	CustomTile plain;
	plain.states.push(CustomTileState());
	sheet.customTiles.push(plain);
	HalcyraSheetWriter::WriteCollisionFile(Seed("SheetCollision", "sheet.col").c_str(), sheet);
	HalcyraSheetWriter::WriteAnimationsFile(Seed("SheetAnimations", "sheet.ani").c_str(), sheet);
	HalcyraSheetWriter::WriteCustomsFile(Seed("SheetCustoms", "sheet.cus").c_str(), sheet);
}

// A ghost of a few samples across two rooms, and an empty one.
void GhostSeeds()
{
	NUtilVector<GhostSample> samples;
	GhostFile::Write(Seed("GhostFile", "empty.vgd").c_str(), 0, 0, samples);
	const GhostSample recorded[] = {{0.0f, 0, 0, 24.0f, 192.0f, 2},
	                                {0.25f, 0, 0, 60.5f, 180.0f, 2},
	                                {0.5f, 1, -1, -3.0f, 170.0f, 1},
	                                {0.5f, 1, -1, -3.0f, 170.0f, 1},
	                                {1.75f, 1, -1, 200.0f, 192.0f, 2}};
	for (const GhostSample& sample : recorded)
		samples.push(sample);
	GhostFile::Write(Seed("GhostFile", "run.vgd").c_str(), 1750, 2, samples);
}

// The player's speedrun node of a run in progress with its equipment and two course results, and of
// results alone, as the save store writes them. Saving a run writes its ghost into the per-user
// folder, which is one of the seed folder's here.
void SpeedrunSaveSeeds()
{
	const std::string user = root + "/.user";
	mkdir(user.c_str(), 0755);
	setenv("XDG_DATA_HOME", user.c_str(), 1);
	SpeedrunComponent run;
	run.results[NHashedString("Gallery")] = SpeedrunResult{61.25f, 3, 7};
	run.results[NHashedString("Bonehoard")].time = 40.5f;
	for (bool onCourse : {false, true})
	{
		if (onCourse)
		{
			run.SetProps(true, true, NHashedString("Gallery"));
			run.elapsed = 12.5f;
			run.deaths = 2;
			run.GrantEquipment(NString("20002"));
		}
		NDefFileNode player;
		run.SaveToSerialData(player);
		NSerialResource store;
		store.SetSerialData(Player::PLAYER_GUID, player);
		store.SaveToDisk(Seed("SpeedrunSave", onCourse ? "running.nsd" : "results.nsd").c_str());
	}
	run.SetProps(false, false, NHashedString());
}

// Every entry of the game's packs, by name, with its bytes.
void ForEachPackedFile(void (*visit)(NPackFile& pack, const char* name, const std::string& bytes))
{
	for (const char* file : {"Engine.npk", "Halcyra.npk", "HalcyraVersion.npk"})
	{
		NPackFile pack;
		if (!pack.OpenForRead((FuzzFiles::ExecutableFolder() + file).c_str()))
			continue;
		NUtilVector<NString> names;
		pack.ListFiles(names, "*");
		for (const NString& name : names)
		{
			void* data = nullptr;
			int length = 0;
			if (!pack.GetEntry(name.GetText(), data, length))
				continue;
			visit(pack, name.GetText(), std::string((const char*)data, length));
			delete[](char*) data;
		}
		pack.Close();
	}
}

bool EndsWith(const std::string& text, const std::string& end)
{
	return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

std::string Packed(NPackFile& pack, const std::string& name)
{
	void* data = nullptr;
	int length = 0;
	if (!pack.GetEntry(name.c_str(), data, length))
		return std::string();
	std::string bytes((const char*)data, length);
	delete[](char*) data;
	return bytes;
}

// Cooked definitions and campaigns as the packs carry them; each effect's list with the files of its
// first pass.
void PackedSeeds()
{
	ForEachPackedFile(
	    [](NPackFile& pack, const char* name, const std::string& bytes)
	    {
		    const std::string file = name;
		    if (EndsWith(file, ".ndd") || EndsWith(file, ".vdd"))
			    WriteText(Seed("CookedFile", name), bytes);
		    if (EndsWith(file, ".vdd"))
			    WriteText(Seed("Campaign", name), bytes);
		    if (file == "HalcyraVersion.npk" || !EndsWith(file, "_GLSL.xml"))
			    return;
		    const auto passes = FuzzEffect::Passes(bytes);
		    if (passes.empty())
			    return;
		    const std::string prefix =
		        file.substr(0, file.size() - 9) + "_" + passes[0].first + "_" + passes[0].second;
		    FuzzEffect::Parts parts{bytes, Packed(pack, prefix + "_VS.glsl"),
		                            Packed(pack, prefix + "_PS.glsl"), Packed(pack, prefix + "_State.ini")};
		    WriteText(Seed("EffectFiles", name), FuzzEffect::Join(parts));
	    });
	const std::string version = FuzzFiles::Read(FuzzFiles::ExecutableFolder() + "HalcyraVersion.npk");
	WriteText(Seed("StreamSources", "HalcyraVersion.npk"), version);
}

// The definition sources the game's packs are cooked from, read as the fuzzer reads XML.
void DefinitionSourceSeeds()
{
	const std::filesystem::path content = std::filesystem::path(HALCYRA_SOURCE_DIR) / "content";
	for (const auto& entry : std::filesystem::recursive_directory_iterator(content))
	{
		const std::string name = entry.path().filename().string();
		if (EndsWith(name, ".ndd.xml"))
			WriteText(Seed("GameDefinitions", name.c_str()), FuzzFiles::Read(entry.path().string()));
	}
}

// The test campaigns, cooked as defcook --unwrap cooks them: the only top-level element is the root.
void CampaignSourceSeeds()
{
	const std::filesystem::path tests = std::filesystem::path(HALCYRA_SOURCE_DIR) / "tests" / "halcyra";
	for (const auto& entry : std::filesystem::recursive_directory_iterator(tests))
	{
		if (entry.path().parent_path().filename() != "campaigns" || entry.path().extension() != ".xml")
			continue;
		NXMLFile xml;
		xml.LoadXMLFile(entry.path().c_str(), true);
		NDefFile campaign;
		NDefFile::BuildFromXMLFile_TreeArray(campaign.Root, xml.Trees);
		if (campaign.Root.Children.count != 1)
			continue;
		const NDefFileNode root = campaign.Root.Children[0];
		campaign.Root = root;
		campaign.SaveCooked(Seed("Campaign", (entry.path().stem().string() + ".vdd").c_str()).c_str());
	}
}

// Packs whose directories list ".vpk" names: a plain one, and names reaching through a path.
void StreamSourceSeeds()
{
	NPackFile pack;
	if (!pack.OpenForWrite(Seed("StreamSources", "listing.npk").c_str()))
		return;
	pack.AddEntryFromData("Fuzz.vpk", XML_TEXT, sizeof(XML_TEXT) - 1);
	pack.AddEntryFromData("sub/Inner.vpk", "", 0);
	pack.AddEntryFromData("../Outside.vpk", "", 0);
	pack.AddEntryFromData("/tmp/Absolute.vpk", "", 0);
	pack.AddEntryFromData("Defs.xml", XML_TEXT, sizeof(XML_TEXT) - 1);
	pack.AddEntryFromData("DEFS.XML", INI_TEXT, sizeof(INI_TEXT) - 1);
	pack.Close();
}
} // namespace

int main(int argc, char** argv)
{
	if (argc != 2)
	{
		fprintf(stderr, "usage: fuzz_seeds <folder>\n");
		return 1;
	}
	root = argv[1];
	mkdir(root.c_str(), 0755);
	PackSeeds();
	ImageSeeds();
	PaletteSeeds();
	MeshSeeds();
	StreamSeeds();
	DefinitionSeeds();
	StringTableSeeds();
	RandomizerManifestSeeds();
	PlaytestScriptSeeds();
	WaveSeeds();
	TuneSeeds();
	MusicStringSeeds();
	HTTPSeeds();
	MapSeeds();
	SheetSeeds();
	LogicSeeds();
	SaveFileSeeds();
	MinimapSaveSeeds();
	ConsoleMemorySeeds();
	ControlBindingsSeeds();
	InputRecordingSeeds();
	GhostSeeds();
	SpeedrunSaveSeeds();
	PackedSeeds();
	DefinitionSourceSeeds();
	CampaignSourceSeeds();
	StreamSourceSeeds();
	return 0;
}
