// Reading the definition formats: XML text into trees, INI text into pairs and cooked
// bytes into definition nodes, on documents shaped like entity definitions and levels.
// The XML reader runs beside pugixml and the INI parser beside inih on the same text.

#include "NDefFile.h"
#include "NINIFileParser.h"
#include "NPackFile.h"
#include "NStreamMgr.h"
#include "NXMLFile.h"

#include <benchmark/benchmark.h>
#include <ini.h>
#include <pugixml.hpp>

#include <cstdio>
#include <string>
#include <unistd.h>

namespace
{

// 1,048,576 bytes. The builders test the size only before adding a whole room or chain, so their
// texts end slightly above it.
const size_t LEVEL_BYTES = 1 << 20;

// The entities stand side by side with no element around them, so the text has as many top-level
// elements as entities.
std::string EntityXML(int entities)
{
	std::string text = "<?xml version=\"1.0\"?>\n";
	for (int i = 0; i < entities; i++)
	{
		text += "<Entity Name=\"Thing" + std::to_string(i) +
		        "\" Solid=\"true\">\n"
		        "\t<Component Type=\"Sprite\" Sheet=\"thing.vtb\" Frames=\"4\" Speed=\"0.25\"/>\n"
		        "\t<Component Type=\"Health\" Max=\"3\"><Event On=\"Death\" Do=\"Spawn "
		        "Explosion\"/></Component>\n"
		        "</Entity>\n";
	}
	return text;
}

// A level of about 1 MB: rooms holding tile layers as text and entities with components, four
// elements deep.
std::string LevelXML()
{
	std::string text = "<?xml version=\"1.0\"?>\n<Level Name=\"Bench\" Width=\"32\" Height=\"28\">\n";
	std::string tiles;
	// Gives 64 different tile numbers of one to three digits: i = 36 gives 252, and i = 37 wraps
	// from 259 to 3.
	for (int i = 0; i < 64; i++)
		tiles += std::to_string(i * 7 % 256) + " ";
	for (int room = 0; text.size() < LEVEL_BYTES; room++)
	{
		// Rooms are laid out 16 to a row: room 35 gets X 3 and Y 2.
		text += "\t<Room X=\"" + std::to_string(room % 16) + "\" Y=\"" + std::to_string(room / 16) +
		        "\" Palette=\"palette_3\" Music=\"tune_4.ntu\">\n"
		        "\t\t<Layer Name=\"Background\" Sheet=\"tiles_bg.vtb\">" +
		        tiles + "</Layer>\n\t\t<Layer Name=\"Foreground\" Sheet=\"tiles_fg.vtb\">" + tiles +
		        "</Layer>\n";
		for (int entity = 0; entity < 6; entity++)
		{
			text += "\t\t<Entity Type=\"Door\" X=\"" + std::to_string(entity * 40) + "\" Y=\"" +
			        std::to_string(entity * 16) + "\" Target=\"Room_" + std::to_string(room + 1) +
			        "\">\n\t\t\t<Component Type=\"Trigger\" On=\"Touch\" Do=\"Open\"/>\n"
			        "\t\t\t<Component Type=\"Sprite\" Sheet=\"door.vtb\" Frames=\"4\"/>\n\t\t</Entity>\n";
		}
		text += "\t</Room>\n";
	}
	return text + "</Level>\n";
}

// About 1 MB of chains of elements nested depth deep, each level with two attributes and a text.
std::string NestedXML(int depth)
{
	std::string text = "<?xml version=\"1.0\"?>\n";
	while (text.size() < LEVEL_BYTES)
	{
		// Each element is left open after its text, so the next one becomes its child. The leaf
		// then sits inside all of them, and the second loop writes one closing tag per level. A
		// depth of 2 gives two open nodes, the leaf and two closing tags.
		for (int level = 0; level < depth; level++)
			text += "<Node Level=\"" + std::to_string(level) + "\" Kind=\"nested\">text " +
			        std::to_string(level);
		text += "<Leaf Value=\"end\"/>";
		for (int level = 0; level < depth; level++)
			text += "</Node>";
		text += "\n";
	}
	return text;
}

// Both document benchmarks take their text from here, so equal arguments mean equal input for the
// two readers.
std::string BenchXML(int64_t kind)
{
	return kind == 0 ? LevelXML() : NestedXML((int)kind);
}

void XMLParse(benchmark::State& state)
{
	const std::string text = EntityXML((int)state.range(0));
	for (auto _ : state)
	{
		// Built and destroyed inside the loop, so the time covers freeing the trees as well as
		// making them.
		NXMLFile file;
		NXMLFile::ParseTreesFromText(file.Trees, text.data(), (int)text.size(), nullptr);
		benchmark::DoNotOptimize(file.Trees.count);
	}
	state.SetBytesProcessed(state.iterations() * (int64_t)text.size());
}
BENCHMARK(XMLParse)->Arg(10)->Arg(1000);

// The argument is 0 for the level, else the nesting depth.
void XMLDocument(benchmark::State& state)
{
	const std::string text = BenchXML(state.range(0));
	for (auto _ : state)
	{
		NXMLFile file;
		NXMLFile::ParseTreesFromText(file.Trees, text.data(), (int)text.size(), nullptr);
		benchmark::DoNotOptimize(file.Trees.count);
	}
	state.SetBytesProcessed(state.iterations() * (int64_t)text.size());
}

// load_buffer parses a private copy of the text, which leaves the original intact for the next
// iteration; the cost of that copy is part of the time.
void PugiXMLDocument(benchmark::State& state)
{
	const std::string text = BenchXML(state.range(0));
	for (auto _ : state)
	{
		pugi::xml_document document;
		benchmark::DoNotOptimize(document.load_buffer(text.data(), text.size()).status);
	}
	state.SetBytesProcessed(state.iterations() * (int64_t)text.size());
}
BENCHMARK(XMLDocument)->ArgName("depth")->Arg(0)->Arg(4)->Arg(64)->Unit(benchmark::kMillisecond);
BENCHMARK(PugiXMLDocument)->ArgName("depth")->Arg(0)->Arg(4)->Arg(64)->Unit(benchmark::kMillisecond);

// Writes a section header before every key, so each count adds two lines of text. The section
// number changes after 20 keys: 100 gives Section0 to Section4, each header repeated 20 times.
std::string INIText(int64_t lines)
{
	std::string text;
	for (int i = 0; i < lines; i++)
	{
		text += "[Section" + std::to_string(i / 20) + "]\r\nKey" + std::to_string(i) + " = Some value text " +
		        std::to_string(i) + "\r\n";
	}
	return text;
}

// Includes the cost of storing the pairs in a map, which INIParsePairs leaves out on the same
// text.
void INIParse(benchmark::State& state)
{
	const std::string text = INIText(state.range(0));
	for (auto _ : state)
	{
		NINITextMap map;
		NINIFileParser parser;
		parser.ParseINIFileTextToMap(text.data(), (int)text.size(), map);
		benchmark::DoNotOptimize(map.count);
	}
	state.SetBytesProcessed(state.iterations() * (int64_t)text.size());
}
BENCHMARK(INIParse)->Arg(100)->Arg(5000);

// The parsers alone: each pair only counted.
void CountPair(const char*, const char*, const char*, void* count)
{
	++*static_cast<int*>(count);
}

// inih takes a non-zero return as success; returning 0 would mark the line as an error.
int CountInihPair(void* count, const char*, const char*, const char*)
{
	++*static_cast<int*>(count);
	return 1;
}

void INIParsePairs(benchmark::State& state)
{
	const std::string text = INIText(state.range(0));
	for (auto _ : state)
	{
		int pairs = 0;
		NINIFileParser parser;
		parser.ParseINIFileText(text.data(), (int)text.size(), CountPair, &pairs);
		benchmark::DoNotOptimize(pairs);
	}
	state.SetBytesProcessed(state.iterations() * (int64_t)text.size());
}

// ini_parse_string takes no length and reads up to the terminating zero, hence c_str().
void InihParsePairs(benchmark::State& state)
{
	const std::string text = INIText(state.range(0));
	for (auto _ : state)
	{
		int pairs = 0;
		ini_parse_string(text.c_str(), CountInihPair, &pairs);
		benchmark::DoNotOptimize(pairs);
	}
	state.SetBytesProcessed(state.iterations() * (int64_t)text.size());
}
BENCHMARK(INIParsePairs)->Arg(100)->Arg(5000);
BENCHMARK(InihParsePairs)->Arg(100)->Arg(5000);

// Goes from text to trees, to definition nodes, to cooked bytes. The benchmarks call it before
// their loops, so none of this is timed.
std::string CookedEntities(int entities)
{
	NXMLFile xml;
	const std::string text = EntityXML(entities);
	NXMLFile::ParseTreesFromText(xml.Trees, text.data(), (int)text.size(), nullptr);
	NDefFileNode source;
	NDefFile::BuildFromXMLFile_TreeArray(source, xml.Trees);
	char* bytes = nullptr;
	size_t size = 0;
	FILE* out = open_memstream(&bytes, &size);
	NDefFile::SaveCooked_Node(out, source);
	// The stream sets bytes and size only when flushed or closed, so it must be closed before they
	// are read.
	fclose(out);
	// The size is passed because cooked bytes may contain zeros, at which a plain C string would
	// end.
	std::string cooked(bytes, size);
	// open_memstream allocates the buffer with malloc and leaves it to the caller to free.
	free(bytes);
	return cooked;
}

// One node read from an open file, as the save store reads its entities.
void CookedRead(benchmark::State& state)
{
	// Not const, because fmemopen takes a pointer to writable memory even for reading.
	std::string bytes = CookedEntities((int)state.range(0));
	for (auto _ : state)
	{
		// Opened anew in each iteration so that reading starts at the first byte; opening and
		// closing are therefore timed too.
		FILE* in = fmemopen(bytes.data(), bytes.size(), "rb");
		NDefFileNode node;
		NDefFile::LoadCooked_Node(in, node);
		fclose(in);
		benchmark::DoNotOptimize(node.Children.count);
	}
	state.SetBytesProcessed(state.iterations() * (int64_t)bytes.size());
}
BENCHMARK(CookedRead)->Arg(10)->Arg(1000);

// A whole .ndd file read from a content pack through the stream manager, as definitions load.
void CookedLoad(benchmark::State& state)
{
	// The explicit length keeps the zero bytes, since the constructor without one would stop at
	// the first. The header is added here because CookedEntities writes only the node.
	const std::string header("\x2E\x6E\x64\x64\x01\x00\x02\x00", 8);
	const std::string bytes = header + CookedEntities((int)state.range(0));
	// mkdtemp replaces the X characters in place, so this must be a writable array. The unique
	// folder keeps runs at the same time apart.
	char folderTemplate[] = "/tmp/halcyra-bench-XXXXXX";
	const std::string folder = mkdtemp(folderTemplate);
	const std::string path = folder + "/Cooked.npk";
	NPackFile writer;
	writer.OpenForWrite(path.c_str());
	writer.AddEntryFromData("Bench.ndd", bytes.data(), (int)bytes.size());
	// The pack is closed before the stream manager is given its path, so that it is complete on
	// disk when read.
	writer.Close();
	NStreamMgr::GetInstance()->AddSourcePack(path.c_str());
	for (auto _ : state)
	{
		NDefFile file;
		file.LoadCooked("Bench.ndd");
		benchmark::DoNotOptimize(file.Root.Children.count);
	}
	state.SetBytesProcessed(state.iterations() * (int64_t)bytes.size());
	// The function runs again for the other size, and may run several times for one, with a pack
	// holding the same entry name. Closing the sources keeps an earlier pack from staying
	// registered after its file is gone.
	NStreamMgr::GetInstance()->CloseAllSources();
	// The file goes first, because rmdir removes only an empty folder.
	unlink(path.c_str());
	rmdir(folder.c_str());
}
BENCHMARK(CookedLoad)->Arg(10)->Arg(1000);

} // namespace
