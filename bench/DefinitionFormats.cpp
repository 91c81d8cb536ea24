// Reading the definition formats: XML text into trees, INI text into pairs and cooked
// bytes into definition nodes, on documents shaped like entity definitions.

#include "NDefFile.h"
#include "NINIFileParser.h"
#include "NXMLFile.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace
{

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

void XMLParse(benchmark::State& state)
{
	const std::string text = EntityXML((int)state.range(0));
	for (auto _ : state)
	{
		NXMLFile file;
		NXMLFile::ParseTreesFromText(file.Trees, text.data(), (int)text.size(), nullptr);
		benchmark::DoNotOptimize(file.Trees.count);
	}
	state.SetBytesProcessed(state.iterations() * (int64_t)text.size());
}
BENCHMARK(XMLParse)->Arg(10)->Arg(1000);

void INIParse(benchmark::State& state)
{
	std::string text;
	for (int i = 0; i < state.range(0); i++)
	{
		text += "[Section" + std::to_string(i / 20) + "]\r\nKey" + std::to_string(i) + " = Some value text " +
		        std::to_string(i) + "\r\n";
	}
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

void CookedRead(benchmark::State& state)
{
	NXMLFile xml;
	const std::string text = EntityXML((int)state.range(0));
	NXMLFile::ParseTreesFromText(xml.Trees, text.data(), (int)text.size(), nullptr);
	NDefFileNode source;
	NDefFile::BuildFromXMLFile_TreeArray(source, xml.Trees);
	char* bytes = nullptr;
	size_t size = 0;
	FILE* out = open_memstream(&bytes, &size);
	NDefFile::SaveCooked_Node(out, source);
	fclose(out);
	for (auto _ : state)
	{
		FILE* in = fmemopen(bytes, size, "rb");
		NDefFileNode node;
		NDefFile::LoadCooked_Node(in, node);
		fclose(in);
		benchmark::DoNotOptimize(node.Children.count);
	}
	state.SetBytesProcessed(state.iterations() * (int64_t)size);
	free(bytes);
}
BENCHMARK(CookedRead)->Arg(10)->Arg(1000);

} // namespace
