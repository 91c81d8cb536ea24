/*
 * Checks the XML subset of NXMLFile: parsing text into NXMLTree elements, the bounds at which a
 * text is refused, lookup of attributes and children, and writing trees back out. Dump flattens
 * trees into one string and ParseDump does so straight from text, so most parse results are
 * compared as strings. Trees placed in an NXMLFile are left to that object, while those parsed
 * into a bare vector are released with DeleteTrees. The parser is called at two levels:
 * ParseTreesFromText for whole texts, and ParseElement and FindClosingTag for single steps.
 */
#include "NXMLFile.h"
#include "ContentFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

// Name[attributes]{children}"texts", so that a whole parse compares as one string.
std::string Dump(const NXMLTree& tree)
{
	std::string text = std::string(tree.Name.GetText()) + "[";
	for (unsigned int i = 0; i < tree.Attributes.count; i++)
	{
		text += std::string(i ? "," : "") + tree.Attributes.array[i]->Name.GetText() + "=" +
		        tree.Attributes.array[i]->Value.GetText();
	}
	text += "]{";
	for (unsigned int i = 0; i < tree.Children.count; i++)
	{
		text += (i ? " " : "") + Dump(*tree.Children.array[i]);
	}
	text += "}";
	// Texts are listed after all children, so a dump keeps the order within each list but does not
	// show whether a text stood before or after a child.
	for (unsigned int i = 0; i < tree.Texts.count; i++)
	{
		text += std::string("\"") + tree.Texts.array[i].GetText() + "\"";
	}
	return text;
}

// Dumps siblings with one space between them; an empty list gives an empty string.
std::string Dump(const NUtilVector<NXMLTree*>& trees)
{
	std::string text;
	for (unsigned int i = 0; i < trees.count; i++)
	{
		text += (i ? " " : "") + Dump(*trees.array[i]);
	}
	return text;
}

// Parses an exact-size copy with no NUL after it, so that any read past the length shows.
std::string ParseDump(const std::string& text)
{
	std::unique_ptr<char[]> bytes(new char[text.size() ? text.size() : 1]);
	text.copy(bytes.get(), text.size());
	NXMLFile file;
	// The null parent means that text outside the outermost elements has nowhere to go and is
	// dropped.
	NXMLFile::ParseTreesFromText(file.Trees, bytes.get(), (int)text.size(), nullptr);
	return Dump(file.Trees);
}

// One row of the table: the text and the dump its trees must give. The title ends up in the test's
// name and follows the rules for those.
struct XMLCase
{
	const char* title;
	std::string text;
	std::string trees;
};

class XMLParseTable : public testing::TestWithParam<XMLCase>
{
};

TEST_P(XMLParseTable, BuildsTheseTrees)
{
	EXPECT_EQ(ParseDump(GetParam().text), GetParam().trees);
}

// Malformed input gives a fixed result instead of an error. In "<a><b></c></b></a><z/>" the stray
// </c> lowers the depth, so neither b nor a meets its own end tag where it counts. Both take the
// rest as content: z lands inside b, and the three end tags stay as the texts "/c>", "/b>" and
// "/a>". A comment ends at its first '>', so the rest of it is text; within an element it also
// keeps the end tag from matching, which is why t lands inside r in the last case.
INSTANTIATE_TEST_SUITE_P(
    Subset, XMLParseTable,
    testing::Values(
        XMLCase{"DeclarationCommentAndDoctypeSkipped",
                "<?xml version=\"1.0\"?>\n<!-- note -->\n<!DOCTYPE x>\n<Root a=\"1\"/>", "Root[a=1]{}"},
        XMLCase{"CommentWithGreaterThanLeavesItsRestAsDroppedText", "<!-- a > b --><R/>", "R[]{}"},
        XMLCase{"EmptyElementThenSibling", "<A/><B x='1' /><C></C>", "A[]{} B[x=1]{} C[]{}"},
        XMLCase{"QuoteKinds", "<E d=\"a 'q' b\" s='a \"q\" b' bare=v1 e=\"\" />",
                "E[d=a 'q' b,s=a \"q\" b,bare=v1,e=]{}"},
        XMLCase{"BareValueEndsAtSlashOrGreaterThan", "<E a=x/><F b=y>t</F>", "E[a=x]{} F[b=y]{}\"t\""},
        XMLCase{"AttributeWithoutEquals", "<E flag other=2/>", "E[flag=,other=2]{}"},
        XMLCase{"SpacesAroundEquals", "<E a = \"1\"\tb\n=\n2/>", "E[a=1,b=2]{}"},
        XMLCase{"DuplicateAttributesKept", "<E a='1' a='2'/>", "E[a=1,a=2]{}"},
        XMLCase{"SameNameNests", "<A><A><A/></A><A>x</A></A>", "A[]{A[]{A[]{}} A[]{}\"x\"}"},
        XMLCase{"TextsTrimmedAndInOrder", "<P>\n  one \n<C/>\ttwo\t<C/>  three  </P>",
                "P[]{C[]{} C[]{}}\"one\"\"two\"\"three\""},
        XMLCase{"EntitiesStayAsWritten", "<P a=\"&amp;\">&lt;&amp;</P>", "P[a=&amp;]{}\"&lt;&amp;\""},
        XMLCase{"TopLevelTextDropped", "junk <A/> more junk <B/> tail", "A[]{} B[]{}"},
        XMLCase{"NamesAreCaseSensitive", "<a><A></A></a>", "a[]{A[]{}}"},
        XMLCase{"EndTagOfAnotherNameStillLowersTheDepth", "<a><b></c></b></a><z/>",
                "a[]{b[]{z[]{}}\"/c>\"\"/b>\"\"/a>\"}"},
        XMLCase{"StrayEndTagAtTopLevelIsText", "</x><A/>", "A[]{}"},
        XMLCase{"EmptyNameIsNotAnElement", "<>text<A/>< />", "A[]{}"},
        XMLCase{"UnterminatedElementTakesTheRestAsContent", "<R><A x='1'/>tail", "R[]{A[x=1]{}}\"tail\""},
        XMLCase{"TextEndingInsideAStartTag", "<R a='1' b", "R[a=1,b=]{}"},
        XMLCase{"TextEndingInsideAName", "<Ro", "Ro[]{}"},
        XMLCase{"UnterminatedQuotedValueRunsToTheEnd", "<R a='open>", "R[a=open>]{}"},
        XMLCase{"UnterminatedComment", "<!-- never closed", ""}, XMLCase{"LoneLessThan", "<", ""},
        XMLCase{"ByteOrderMarkIsDroppedText", "\xEF\xBB\xBF<R/>", "R[]{}"},
        XMLCase{"NulEndsTheText", std::string("<A/>\0<B/>", 9), "A[]{}"},
        XMLCase{"NulInsideAnElement", std::string("<A>x\0</A>", 9), "A[]{}\"x\""},
        XMLCase{"EmptyText", "", ""},
        // Elements inside an outermost one find their end tags among the tags its search met.
        XMLCase{"NestedSiblingsAtSeveralDepths", "<r><a><b><c/></b><b><c>t</c></b></a><a/><b></b></r>",
                "r[]{a[]{b[]{c[]{}} b[]{c[]{}\"t\"}} a[]{} b[]{}}"},
        XMLCase{"GreaterThanQuotedInANestedStartTag", "<r><a x=\"1>2\"><b><c/></b>t</a><d/></r>",
                "r[]{a[x=1>2]{b[]{c[]{}}}\"t\" d[]{}}"},
        XMLCase{"TagQuotedInANestedStartTagCountsInTheSearch", "<r><a y=\"<b>\"><b/></a><b>u</b></r>",
                "r[]{a[y=<b>]{b[]{}} b[]{}\"u\"}"},
        XMLCase{"NestedEndTagOfAnotherNameLowersTheDepth", "<r><a></b><a></a>x</a><s/></r>",
                "r[]{a[]{a[]{}}\"/b>\" s[]{}}\"x\"\"/a>\"\"/r>\""},
        XMLCase{"CommentWithGreaterThanInsideAnElement", "<r><!-- a > b --><s/></r><t/>",
                "r[]{s[]{} t[]{}}\"b -->\"\"/r>\""}),
    [](const testing::TestParamInfo<XMLCase>& info) { return std::string(info.param.title); });

TEST(XMLFile, EveryPrefixOfADocumentParsesWithinItsLength)
{
	const std::string text = "\xEF\xBB\xBF<?xml version='1.0'?><!-- c > d --><Root a=\"1\" b='2' c=3 d>"
	                         "text<Child x='y'/><Child><Inner/>more</Child><Other></Wrong></Root>";
	// Nothing is compared here: the cuts fall inside the mark, declaration, comment, names, quoted
	// values and end tags, and ParseDump's exact-size buffer has no byte to spare behind any of
	// them.
	for (size_t length = 0; length <= text.size(); length++)
	{
		ParseDump(text.substr(0, length));
	}
}

// The steps that read element by element take the text up to its length or a NUL themselves: long
// runs before a NUL, wherever it falls among the bytes passed together, end the text there.
TEST(XMLFile, StepsStopAtANulAnywhereInALongRun)
{
	// Lengths 0 to 19 move the NUL through different offsets from the start of the run.
	for (int run = 0; run < 20; run++)
	{
		const std::string content(run, 'x');
		// The text starts just behind the '<', where ParseElement expects its cursor. The NUL is
		// followed by a real end tag, then by <b/> and another end tag, none of which may be
		// noticed; the 9 counts the NUL and the 8 characters after it.
		const std::string text = "a>" + content + std::string("\0</a><b/>", 9) + "</a>";
		const char* cursor = text.data();
		NUtilVector<NXMLTree*> trees;
		NXMLFile::ParseElement(cursor, (int)text.size(), trees);
		ASSERT_EQ(trees.count, 1u);
		// With a run of 0 there is no text at all, not an empty one.
		EXPECT_EQ(Dump(*trees.array[0]), run ? "a[]{}\"" + content + "\"" : "a[]{}") << run;
		NXMLTree::DeleteTrees(trees);

		NXMLTree element(NString("a"));
		const std::string closed = content + std::string("\0</a>", 5) + "</a>";
		cursor = closed.data();
		// Two matching end tags lie behind the NUL, yet the search must fail, and a failed search
		// leaves the cursor where it was.
		EXPECT_EQ(NXMLFile::FindClosingTag(cursor, closed.data() + closed.size(), &element), nullptr) << run;
		EXPECT_EQ(cursor, closed.data()) << run;
	}
}

// Texts past a bound are refused whole: nothing of them is appended, not even what came before the
// bound, and the parse stops there rather than reading on; just within each bound everything is read.
TEST(XMLFile, TextsBeyondTheBoundsAreRefusedWhole)
{
	// Gives depth elements inside one another; without closed the end tags are missing, so each
	// element takes the rest as its content.
	const auto nested = [](int depth, bool closed)
	{
		std::string text;
		for (int i = 0; i < depth; i++)
			text += "<n>";
		for (int i = 0; closed && i < depth; i++)
			text += "</n>";
		return text;
	};
	// The complete <First/> ahead of <Area makes a refusal visible: it was already parsed when the
	// bound is met and still must not be handed over.
	const auto attributes = [](int count)
	{
		std::string text = "<First/><Area";
		for (int i = 0; i < count; i++)
			text += " a" + std::to_string(i) + "=''";
		return text + "/>";
	};
	const auto elements = [](int count)
	{
		std::string text;
		for (int i = 0; i < count; i++)
			text += "<e/>";
		return text;
	};
	// Each case is a text with the refusal expected for it, null where it must be accepted. The
	// outermost element does not count as a level, so MAX_NESTING + 1 nested elements pass and one
	// more fails. Three million attributes take 15 bytes of frame, 5 bytes each and 19888890
	// digits, 34888905 in all, and the size is what gets reported although the attribute bound is
	// broken too. In the last case the size exceeds the bound, but the text ends at the NUL after
	// 4 bytes and is accepted.
	const struct
	{
		const char* what;
		std::string text;
		const char* refusal;
	} cases[] = {
	    {"nesting at the bound", nested(NXMLFile::MAX_NESTING + 1, true), nullptr},
	    {"nesting past the bound", nested(NXMLFile::MAX_NESTING + 2, true),
	     "its elements nest more than 256 levels deep"},
	    {"unclosed nesting", nested(100000, false), "its elements nest more than 256 levels deep"},
	    {"attributes at the bound", attributes(NXMLFile::MAX_ATTRIBUTES_PER_ELEMENT), nullptr},
	    {"attributes past the bound", attributes(NXMLFile::MAX_ATTRIBUTES_PER_ELEMENT + 1),
	     "the element <Area> has more than 1024 attributes"},
	    {"three million attributes", attributes(3000000), "its 34888905 bytes are more than 4194304"},
	    {"items at the bound", elements(NXMLFile::MAX_ITEMS), nullptr},
	    {"items past the bound", elements(NXMLFile::MAX_ITEMS + 1),
	     "it holds more than 262144 elements, attributes and texts"},
	    {"bytes past the bound", "<a>" + std::string(NXMLFile::MAX_TEXT_BYTES, ' ') + "</a>",
	     "its 4194311 bytes are more than 4194304"},
	    {"bytes past the bound after a NUL",
	     "<a/>" + std::string(1, '\0') + std::string(NXMLFile::MAX_TEXT_BYTES, ' '), nullptr},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.what);
		NXMLTree parent;
		// Seeds both outputs with something that was there before the parse, so that a refusal can
		// be seen to leave them at one item each and an accepted text to add to them.
		parent.Texts.push(NString("before"));
		NUtilVector<NXMLTree*> trees;
		trees.push(new NXMLTree(NString("Before")));
		const char* refusal = NXMLFile::ParseTreesFromText(trees, c.text.data(), (int)c.text.size(), &parent);
		if (c.refusal)
		{
			ASSERT_NE(refusal, nullptr);
			EXPECT_STREQ(refusal, c.refusal);
			EXPECT_EQ(trees.count, 1u);
			EXPECT_EQ(parent.Texts.count, 1u);
		}
		else
		{
			EXPECT_EQ(refusal, nullptr) << refusal;
			EXPECT_GT(trees.count, 1u);
		}
		NXMLTree::DeleteTrees(trees);
	}
	// Acceptance alone does not show that the deepest elements were kept, so this follows the
	// single child downwards and counts; the innermost element has no children, which ends the
	// walk.
	int levels = 0;
	NXMLFile file;
	const std::string deepest = nested(NXMLFile::MAX_NESTING + 1, true);
	NXMLFile::ParseTreesFromText(file.Trees, deepest.data(), (int)deepest.size(), nullptr);
	for (const NUtilVector<NXMLTree*>* trees = &file.Trees; trees->count == 1;
	     trees = &trees->array[0]->Children)
		levels++;
	EXPECT_EQ(levels, NXMLFile::MAX_NESTING + 1);

	// Cutting 13 characters removes "<First/><Area", and the "a" put in front gives an element as
	// ParseElement takes it, without its '<'. The attribute bound must hold in this direct call
	// too, with nothing appended.
	const std::string element = "a" + attributes(NXMLFile::MAX_ATTRIBUTES_PER_ELEMENT + 1).substr(13);
	const char* cursor = element.data();
	NUtilVector<NXMLTree*> trees;
	EXPECT_STREQ(NXMLFile::ParseElement(cursor, (int)element.size(), trees),
	             "the element <a> has more than 1024 attributes");
	EXPECT_EQ(trees.count, 0u);
}

// Each element and attribute a parse makes is owned on its own: kept ones outlive the rest of their
// document, moved into trees made by hand or taken out of theirs, and documents parsed one after
// another, with the trees of one deleted while the next is read, keep every element apart.
TEST(XMLFile, ElementsAndAttributesOutliveTheRestOfTheirDocument)
{
	std::string text;
	for (int i = 0; i < 3000; i++)
	{
		text += "<E n='" + std::to_string(i) + "' k='v'><S a='" + std::to_string(i) + "'/>t" + std::to_string(i) +
		        "</E>";
	}
	NXMLTree* kept = new NXMLTree(NString("Kept"));
	NUtilVector<NXMLTree*> detached;
	{
		NXMLFile file;
		NXMLFile::ParseTreesFromText(file.Trees, text.data(), (int)text.size(), nullptr);
		ASSERT_EQ(file.Trees.count, 3000u);
		// Goes downwards so that erasing an element does not shift the ones still to be taken.
		// From 2999 to 99 in steps of 100 makes 30 elements, and 2970 stay in the file.
		for (int i = 2999; i >= 0; i -= 100)
		{
			detached.push(file.Trees.array[i]);
			file.Trees.erase((unsigned int)i);
		}
		for (unsigned int i = 0; i < file.Trees.count; i += 70)
		{
			NXMLTree* tree = file.Trees.array[i];
			// The attribute is pushed to its new owner and then erased from the old one, so just
			// one tree holds it when file is destroyed; the child below is moved in the same way.
			// Steps of 70 through 2970 elements make 43 moves.
			kept->Attributes.push(tree->Attributes.array[0]);
			tree->Attributes.erase(0);
			kept->Children.push(tree->Children.array[0]);
			tree->Children.erase(0);
		}
		NXMLFile next;
		// Reads a second document while the first still exists. The cut at 500 bytes falls in a
		// later element: the first two take 31 bytes each, so the one checked is complete.
		NXMLFile::ParseTreesFromText(next.Trees, text.data(), 500, nullptr);
		EXPECT_EQ(Dump(*next.Trees.array[1]), "E[n=1,k=v]{S[a=1]{}}\"t1\"");
	}
	ASSERT_EQ(detached.count, 30u);
	for (unsigned int i = 0; i < detached.count; i++)
	{
		const std::string n = std::to_string(2999 - 100 * i);
		EXPECT_EQ(Dump(*detached.array[i]), "E[n=" + n + ",k=v]{S[a=" + n + "]{}}\"t" + n + "\"");
	}
	ASSERT_EQ(kept->Attributes.count, 43u);
	// Index 41 was taken from position 41 * 70 = 2870. Each hundred had lost its last element, so
	// 28 full groups of 99 cover 2772 positions, and the 98 left over lead to the original number
	// 2898.
	EXPECT_TRUE(kept->Attributes.array[41]->Value == "2898");
	EXPECT_EQ(Dump(*kept->Children.array[41]), "S[a=2898]{}");
	// By now both documents are gone, so these elements, and those under kept, have to be released
	// here.
	NXMLTree::DeleteTrees(detached);
	delete kept;
}

TEST(XMLFile, TextsGoToTheGivenParent)
{
	NXMLTree parent(NString("P"));
	NUtilVector<NXMLTree*> trees;
	const char text[] = "  lead  <C/>  trail ";
	NXMLFile::ParseTreesFromText(trees, text, sizeof(text) - 1, &parent);
	ASSERT_EQ(trees.count, 1u);
	// With a parent given, text outside the elements is kept there, trimmed, where a null parent
	// would have lost it.
	ASSERT_EQ(parent.Texts.count, 2u);
	EXPECT_TRUE(parent.Texts.array[0] == "lead");
	EXPECT_TRUE(parent.Texts.array[1] == "trail");
	NXMLTree::DeleteTrees(trees);
}

TEST(XMLTree, GetAttributeInEveryForm)
{
	NXMLFile file;
	const char text[] = "<E n='12abc' f='2.5' b='yes' h='MixedName' s=' spaced ' dup='1' dup='2'/>";
	NXMLFile::ParseTreesFromText(file.Trees, text, sizeof(text) - 1, nullptr);
	ASSERT_EQ(file.Trees.count, 1u);
	const NXMLTree& e = *file.Trees.array[0];

	int number = -1;
	// Leading digits are enough for a number: "12abc" gives 12.
	EXPECT_TRUE(e.GetAttribute("n", number));
	EXPECT_EQ(number, 12);
	float real = 0;
	EXPECT_TRUE(e.GetAttribute("f", real));
	EXPECT_FLOAT_EQ(real, 2.5f);
	bool flag = false;
	EXPECT_TRUE(e.GetAttribute("b", flag));
	EXPECT_TRUE(flag);
	NHashedString name;
	EXPECT_TRUE(e.GetAttribute("h", name));
	// The attribute's value is compared without regard to case here, unlike attribute names, which
	// must match exactly: "N" further down does not find "n".
	EXPECT_EQ(name, NHashedString("mixedname"));
	NString raw;
	EXPECT_TRUE(e.GetAttribute("s", raw));
	// The raw form keeps the spaces around the value.
	EXPECT_TRUE(raw == " spaced ");
	EXPECT_TRUE(e.GetAttribute("dup", number));
	// Of two attributes with the same name the first one counts.
	EXPECT_EQ(number, 1);

	// Misses and a name in another case leave every output as it was.
	number = 7;
	real = 7;
	flag = true;
	raw = "keep";
	EXPECT_FALSE(e.GetAttribute("missing", number));
	EXPECT_FALSE(e.GetAttribute("N", number));
	EXPECT_FALSE(e.GetAttribute("missing", real));
	EXPECT_FALSE(e.GetAttribute("missing", flag));
	EXPECT_FALSE(e.GetAttribute("missing", raw));
	EXPECT_FALSE(e.GetAttribute("missing", name));
	EXPECT_EQ(number, 7);
	EXPECT_EQ(real, 7);
	EXPECT_TRUE(flag);
	EXPECT_TRUE(raw == "keep");
	EXPECT_EQ(name, NHashedString("mixedname"));
}

TEST(XMLTree, FindersWalkMatchesWithAPosition)
{
	NXMLFile file;
	const char text[] = "<A/><B/><A k='1' k='2' j='3'/><C/>";
	NXMLFile::ParseTreesFromText(file.Trees, text, sizeof(text) - 1, nullptr);
	// The position is where the search starts, and it is set to one past a match, so the same call
	// can be repeated to visit each match. From 0 the A at index 0 gives 1, the A at index 2 gives
	// 3, and the miss after that leaves the count, 4.
	int position = 0;
	EXPECT_EQ(file.FindTreeByElementName(NString("A"), &position), file.Trees.array[0]);
	EXPECT_EQ(position, 1);
	EXPECT_EQ(file.FindTreeByElementName(NString("A"), &position), file.Trees.array[2]);
	EXPECT_EQ(position, 3);
	EXPECT_EQ(file.FindTreeByElementName(NString("A"), &position), nullptr);
	EXPECT_EQ(position, 4);
	// A start beyond the end finds nothing and is not pulled back to the count.
	position = 9;
	EXPECT_EQ(file.FindTreeByElementName(NString("A"), &position), nullptr);
	EXPECT_EQ(position, 9);
	// Without a position the search covers the whole list from its start.
	EXPECT_EQ(file.FindTreeByElementName(NString("C")), file.Trees.array[3]);
	EXPECT_EQ(file.FindTreeByElementName(NString("a")), nullptr);

	const NXMLTree& a = *file.Trees.array[2];
	position = 0;
	EXPECT_EQ(a.FindAttributeByName(NString("k"), &position), a.Attributes.array[0]);
	EXPECT_EQ(a.FindAttributeByName(NString("k"), &position), a.Attributes.array[1]);
	EXPECT_EQ(a.FindAttributeByName(NString("k"), &position), nullptr);
	// The third attribute, j, was passed over by the failed search, so the position ends at the
	// count of 3.
	EXPECT_EQ(position, 3);
	EXPECT_EQ(a.FindTreeByElementName(NString("x")), nullptr);
}

// Returns exactly the bytes that WriteTreesToFile produces for the given depth.
std::string Written(const NUtilVector<NXMLTree*>& trees, int depth)
{
	TempFolder folder;
	const std::string path = folder.File("out.xml");
	// Binary mode keeps the line ends as written, without translation on Windows.
	FILE* file = fopen(path.c_str(), "wb");
	NXMLFile::WriteTreesToFile(trees, file, depth);
	// Closing comes before reading back, since buffered output may not be in the file until then.
	fclose(file);
	return ReadBytes(path);
}

TEST(XMLFile, WritesTabIndentedElements)
{
	NXMLFile file;
	const char text[] = "<x a=\"1\" empty=\"\">t<b/></x><y/>";
	NXMLFile::ParseTreesFromText(file.Trees, text, sizeof(text) - 1, nullptr);
	// The empty attribute is left out, and b is written before the text t although it came after
	// it in the source, as children precede texts. Depth 0 also puts a blank line between the two
	// elements.
	EXPECT_EQ(Written(file.Trees, 0), "<x a=\"1\">\r\n\t<b />\r\n\tt\r\n</x>\r\n\r\n<y />\r\n");
	// Depth 1 shifts every line by one tab and has no blank line between siblings.
	EXPECT_EQ(Written(file.Trees, 1), "\t<x a=\"1\">\r\n\t\t<b />\r\n\t\tt\r\n\t</x>\r\n\t<y />\r\n");
	// Depth -1 writes no tabs, and the text is followed directly by the end tag.
	EXPECT_EQ(Written(file.Trees, -1), "<x a=\"1\">\r\n<b />\r\nt</x>\r\n<y />\r\n");
}

TEST(XMLFile, WrittenTreesReadBackTheSame)
{
	NXMLFile file;
	const char text[] =
	    "<Root a='1' b=\"two words\"><Item k='v'><Sub/>inner</Item>outer<Item/></Root><Next/>";
	NXMLFile::ParseTreesFromText(file.Trees, text, sizeof(text) - 1, nullptr);
	const std::string written = Written(file.Trees, 0);
	// The dumps can agree because this source has no empty attributes, which writing drops, and
	// because indentation is trimmed from the texts on reading.
	EXPECT_EQ(ParseDump(written), Dump(file.Trees));
}

TEST(XMLFile, LoadsFromDiskAndFromTheContentSources)
{
	ContentFolder content;
	content.Write("defs.xml", "<A v='1'><B/></A>");
	content.Write("empty.xml", "");
	NXMLFile file;
	file.LoadXMLFile(content.Path("defs.xml").c_str(), true);
	EXPECT_EQ(Dump(file.Trees), "A[v=1]{B[]{}}");
	file.LoadXMLFile("defs.xml", false);
	// Still one A: a load replaces the earlier trees and does not append to them.
	EXPECT_EQ(Dump(file.Trees), "A[v=1]{B[]{}}");
	for (const char* missing : {"empty.xml", "missing.xml"})
	{
		file.LoadXMLFile(missing, false);
		EXPECT_EQ(file.Trees.count, 0u) << missing;
		// Fills the trees again, so that the direct load that follows has something to drop when
		// its file is empty or absent.
		file.LoadXMLFile("defs.xml", false);
		file.LoadXMLFile(content.Path(missing).c_str(), true);
		EXPECT_EQ(file.Trees.count, 0u) << missing;
	}
}

} // namespace
