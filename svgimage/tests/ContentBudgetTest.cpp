// The look at a document's XML before librsvg gets it: entities that
// multiply text and attributes, and <use> elements and markers that lay out
// text or draw shapes again a thousandfold, are refused; text and shapes
// that stand in the file pass however long they are.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "CaseName.h"
#include "SvgContentBudget.h"
#include "SvgLimits.h"
#include "TestFiles.h"

namespace svgimage {
namespace {

using svgimage_test::CaseName;
using Outcome = ContentBudgetVerdict::Outcome;

// Gives an empty string for 0 times. The cases use it both for many sibling elements and for long
// lists of points, so the repeated text has to carry its own separator, as in "1,2 ".
std::string Repeat(const std::string& text, size_t times) {
  std::string out;
  for (size_t i = 0; i < times; ++i) {
    out += text;
  }
  return out;
}

// A document with an internal subset and the given content.
std::string Document(const std::string& declarations, const std::string& content) {
  // The declarations go inside the DOCTYPE's brackets, where entities must stand to be known in
  // the content; an empty string leaves a valid empty subset. Both arguments are inserted as they
  // are, which lets a case hold an undeclared entity. The root declares only the SVG namespace, so
  // a case that writes xlink:href has to declare that prefix on its own element, or the document
  // would not be well formed.
  return "<?xml version=\"1.0\"?><!DOCTYPE svg [" + declarations +
         "]><svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\">" + content + "</svg>";
}

// The value is put between double quotes without escaping, so it must not hold a double quote
// itself. A reference inside the value is expanded when the entity is used, which is how the
// nested case grows: "b" is ten times the 2000 letters of "a", 20000 bytes, and 60 uses make
// 1200000, above the limit of 1048576 although the file itself is short.
std::string Entity(const std::string& name, const std::string& value) {
  return "<!ENTITY " + name + " \"" + value + "\">";
}

// Used by several cases: 60 uses in <desc> or in attributes add 60 * 20000 = 1200000 bytes, past
// 1048576, and 1000 uses in text pass the smaller limit of 131072 by far. This string and the
// marker below are built at start-up in the order they are written, so they must stay above the
// table that copies them.
const std::string kLongEntity = Entity("a", std::string(20000, 'x'));
// A marker "m" holding 100 letters of text.
const std::string kMarker100 = "<marker id=\"m\"><text>" + std::string(100, 'x') + "</text></marker>";

// A document and the verdict it must get. Text is not budgeted by its plain sum: 40 uses of a
// 1000-letter text, 40000 bytes, must be refused, while 1200 uses of a 31-letter text, 37200
// bytes, and 20 uses of the 1000-letter one must pass. Likewise 30 uses of a 1000-letter entity in
// one run are refused at 30000 bytes. A change that only adds up lengths against 131072 would
// break these cases.
struct BudgetCase {
  const char* name;
  std::string document;
  Outcome outcome;
  // Only a part, so that a case can name the limit it hits without repeating the whole sentence.
  // It is empty for the outcomes that need no reason.
  const char* reason;  // part of the reason, when over budget
};

// Markers multiply by vertices: 100 letters at 2000 points make 200000, too much, and a marker
// inside a marker gives 50 * 50 * 100 = 250000. The decimal case guards the counting of points:
// 1200 points with 100 letters stay at about 120000, but taking "1.25,2.75" for four numbers would
// double that and refuse it. A marker-start counts at one vertex only, so 3000 points do no harm
// there.
SVGIMAGE_PRINT_CASE_BY_NAME(BudgetCase)

const BudgetCase kBudgetCases[] = {
    {"plain picture", Document("", "<rect width=\"10\" height=\"10\"/><text y=\"50\">Hello</text>"), Outcome::kFits,
     ""},
    {"entities used within reason", Document(Entity("a", std::string(1000, 'x')), Repeat("<desc>&a;</desc>", 20)),
     Outcome::kFits, ""},
    {"long entity used a thousand times in text",
     Document(kLongEntity, "<text y=\"50\">" + Repeat("&a;", 1000) + "</text>"), Outcome::kOverBudget,
     "entities add more than 131072 bytes to its text"},
    {"short entity used many times in text",
     Document(Entity("a", std::string(100, 'x')), Repeat("<text>&a;</text>", 2000)), Outcome::kOverBudget,
     "entities add more than 131072 bytes to its text"},
    {"entities making one long run in text",
     Document(Entity("a", std::string(1000, 'x')), "<text>" + Repeat("&a;", 30) + "</text>"), Outcome::kOverBudget,
     "entities add more than 131072 bytes to its text"},
    {"entity used a few times in text", Document(Entity("a", std::string(600, 'x')), "<text>&a;&a;</text>"),
     Outcome::kFits, ""},
    {"long entity repeated outside any text", Document(kLongEntity, Repeat("<desc>&a;</desc>", 60)),
     Outcome::kOverBudget, "entities add more than 1048576 bytes to its text and attributes"},
    {"long entity repeated in attributes", Document(kLongEntity, Repeat("<g id=\"&a;\"/>", 60)),
     Outcome::kOverBudget, "entities add more than"},
    {"nested entities", Document(Entity("a", std::string(2000, 'x')) + Entity("b", Repeat("&a;", 10)),
                                 Repeat("<desc>&b;</desc>", 60)),
     Outcome::kOverBudget, "entities add more than"},
    {"a paragraph of 20000 letters in one run", Document("", "<text>" + std::string(20000, 'x') + "</text>"),
     Outcome::kFits, ""},
    {"long text in spans", Document("", "<text>" + Repeat("<tspan>" + std::string(1000, 'x') + "</tspan>", 100) +
                                            "</text>"),
     Outcome::kFits, ""},
    {"thousands of labels", Document("", Repeat("<text x=\"5\" y=\"5\">label of a box</text>", 5000)),
     Outcome::kFits, ""},
    {"long text outside <text> is no text to lay out",
     Document("", "<desc>" + std::string(100000, 'x') + "</desc><style>" + std::string(100000, ' ') + "</style>"),
     Outcome::kFits, ""},
    {"text laid out again by many uses",
     Document("", "<defs><text id=\"t\">" + std::string(1000, 'x') + "</text></defs>" +
                      Repeat("<use href=\"#t\"/>", 40)),
     Outcome::kOverBudget, "<use> elements and patterns lay out more than 131072 bytes of its text again"},
    {"uses of a group holding text, by xlink:href",
     Document("", "<g id=\"g\"><text><tspan>" + std::string(1000, 'x') + "</tspan></text></g>" +
                      Repeat("<use xmlns:xlink=\"http://www.w3.org/1999/xlink\" xlink:href=\"#g\"/>", 40)),
     Outcome::kOverBudget, "of its text again"},
    {"uses that multiply each other",
     Document("", "<text id=\"t\">" + std::string(200, 'x') + "</text><g id=\"a\">" +
                      Repeat("<use href=\"#t\"/>", 10) + "</g><g id=\"b\">" + Repeat("<use href=\"#a\"/>", 10) +
                      "</g>" + Repeat("<use href=\"#b\"/>", 10)),
     Outcome::kOverBudget, "of its text again"},
    {"a use referring forward", Document("", Repeat("<use href=\"#t\"/>", 40) + "<text id=\"t\">" +
                                                 std::string(1000, 'x') + "</text>"),
     Outcome::kOverBudget, "of its text again"},
    {"text used a few times", Document("", "<text id=\"t\">" + std::string(1000, 'x') + "</text>" +
                                               Repeat("<use href=\"#t\"/>", 20)),
     Outcome::kFits, ""},
    {"much text beside a text used a few times",
     Document("", Repeat("<text>" + std::string(1000, 'y') + "</text>", 100) + "<text id=\"t\">" +
                      std::string(1000, 'x') + "</text>" + Repeat("<use href=\"#t\"/>", 20)),
     Outcome::kFits, ""},
    {"a group holding a short text used 1200 times",
     Document("", "<defs><g id=\"g\"><text>Lorem ipsum dolor sit amet, con</text></g></defs>" +
                      Repeat("<use href=\"#g\"/>", 1200)),
     Outcome::kFits, ""},
    {"many uses of shapes", Document("", "<text>Title</text><rect id=\"r\" width=\"1\" height=\"1\"/>" +
                                             Repeat("<use href=\"#r\"/>", 5000)),
     Outcome::kFits, ""},
    {"uses in a circle count once",
     Document("", "<g id=\"a\"><text>" + std::string(1000, 'x') + "</text><use href=\"#b\"/></g>"
                  "<g id=\"b\"><use href=\"#a\"/></g><use href=\"#a\"/>"),
     Outcome::kFits, ""},
    {"text in a marker at every vertex of a polyline",
     Document("", "<marker id=\"m\"><text>" + std::string(1000, 'x') + "</text></marker><polyline points=\"" +
                      Repeat("1,2 ", 40) + "\" marker-mid=\"url(#m)\"/>"),
     Outcome::kOverBudget, "its text inside <marker> elements, laid out at the vertices of its shapes, is longer"},
    {"text in a marker at the vertices of a path",
     Document("", "<path d=\"M0 0" + Repeat(" L1 2", 4000) + "\" style=\"marker-mid:url(#m)\"/>"
                  "<marker id=\"m\"><text><tspan>" + std::string(100, 'x') + "</tspan></text></marker>"),
     Outcome::kOverBudget, "laid out at the vertices"},
    {"marked shapes drawn again by uses",
     Document("", "<marker id=\"m\"><text>" + std::string(100, 'x') + "</text></marker><polyline id=\"p\" "
                  "points=\"" + Repeat("1,2 ", 20) + "\" marker-mid=\"url(#m)\"/>" + Repeat("<use href=\"#p\"/>", 100)),
     Outcome::kOverBudget, "laid out at the vertices"},
    {"text in a marker given by a group to its shapes",
     Document("", kMarker100 + "<g marker-mid=\"url(#m)\"><polyline points=\"" + Repeat("1,2 ", 2000) + "\"/></g>"),
     Outcome::kOverBudget, "laid out at the vertices"},
    {"text in a marker given by a style sheet",
     Document("", kMarker100 + "<style>polyline { marker-mid: url(#m) }</style><polyline points=\"" +
                      Repeat("1,2 ", 2000) + "\"/>"),
     Outcome::kOverBudget, "laid out at the vertices"},
    {"text in a marker given by a use to what it draws",
     Document("", kMarker100 + "<defs><polyline id=\"p\" points=\"" + Repeat("1,2 ", 2000) +
                      "\"/></defs><use href=\"#p\" style=\"marker-mid: url('#m')\"/>"),
     Outcome::kOverBudget, "laid out at the vertices"},
    {"text in a marker placed by the shapes of another marker",
     Document("", kMarker100 + "<marker id=\"outer\"><polyline points=\"" + Repeat("1,2 ", 50) +
                      "\" marker-mid=\"url(#m)\"/></marker><polyline points=\"" + Repeat("1,2 ", 50) +
                      "\" marker-mid=\"url(#outer)\"/>"),
     Outcome::kOverBudget, "laid out at the vertices"},
    {"a marker reference this reading cannot follow",
     Document("", kMarker100 + "<polyline points=\"" + Repeat("1,2 ", 2000) + "\" style=\"marker-mid: url(\\23 m)\"/>"),
     Outcome::kOverBudget, "laid out at the vertices"},
    {"a label in a marker at the end of one line beside a long polyline",
     Document("", "<marker id=\"m\"><text>Label</text></marker><line x2=\"50\" y2=\"50\" marker-end=\"url(#m)\"/>"
                  "<polyline points=\"" + Repeat("1.25,2.5 ", 3000) + "\"/>"),
     Outcome::kFits, ""},
    {"a label at the start of a long polyline",
     Document("", kMarker100 + "<polyline points=\"" + Repeat("1,2 ", 3000) + "\" marker-start=\"url(#m)\" "
                               "style=\"marker-mid: none\"/>"),
     Outcome::kFits, ""},
    {"a marker on a long polyline decimal points count once",
     Document("", kMarker100 + "<polyline points=\"" + Repeat("1.25,2.75 ", 1200) + "\" marker-mid=\"url(#m)\"/>"),
     Outcome::kFits, ""},
    {"a short label in a marker on a few vertices",
     Document("", "<marker id=\"m\"><text>A</text></marker><polyline points=\"" + Repeat("1,2 ", 100) +
                      "\" marker-mid=\"url(#m)\"/>"),
     Outcome::kFits, ""},
    {"markers without text on many vertices",
     Document("", "<text>Title</text><marker id=\"m\"><circle r=\"1\"/></marker><path d=\"M0 0" +
                      Repeat(" L1 2", 5000) + "\" marker-mid=\"url(#m)\"/>"),
     Outcome::kFits, ""},
    {"uses of uses multiply a long path",
     Document("", "<path id=\"a0\" d=\"M0 0" + Repeat(" L1 2", 3000) + "\"/><g id=\"a1\">" +
                      Repeat("<use href=\"#a0\"/>", 60) + "</g><g id=\"a2\">" + Repeat("<use href=\"#a1\"/>", 60) +
                      "</g>" + Repeat("<use href=\"#a2\"/>", 60)),
     Outcome::kOverBudget, "<use> elements draw shapes of more than 16777216 vertices again"},
    {"a symbol used a thousand times",
     Document("", "<symbol id=\"s\"><path d=\"M0 0" + Repeat(" L1 2", 200) + "\"/></symbol>" +
                      Repeat("<use href=\"#s\"/>", 1000)),
     Outcome::kFits, ""},
    {"text in a pattern painted 300 times",
     Document("", "<pattern id=\"p\" width=\"9\" height=\"9\" patternUnits=\"userSpaceOnUse\"><text>" +
                      std::string(1000, 'x') + "</text></pattern>" + Repeat("<rect width=\"1\" height=\"1\"/>", 1) +
                      "<g fill=\"url(#p)\">" + Repeat("<rect width=\"1\" height=\"1\"/>", 300) + "</g>"),
     Outcome::kOverBudget, "<use> elements and patterns lay out more than 131072 bytes of its text again"},
    {"text in a pattern painted a few times",
     Document("", "<pattern id=\"p\" width=\"9\" height=\"9\"><text>Label</text></pattern>" +
                      Repeat("<rect width=\"1\" height=\"1\" style=\"fill: url('#p')\"/>", 300)),
     Outcome::kFits, ""},
    {"an SVG document in a data: URL of a use",
     Document("", "<use href=\"data:image/svg+xml;utf8,%3Csvg xmlns='http://www.w3.org/2000/svg'/%3E#a\"/>"),
     Outcome::kOverBudget, "its <use> draws an SVG document from a data: URL"},
    {"an SVG document in a data: URL of an image",
     Document("", "<image width=\"9\" height=\"9\" href=\"data:image/png;base64,PHN2Zy8+\"/>"),
     Outcome::kOverBudget, "its <image> draws an SVG document from a data: URL"},
    {"an SVG document in a data: URL of a filter's image",
     Document("", "<filter id=\"f\"><feImage xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
                  "xlink:href=\"data:image/svg+xml,%3Csvg/%3E\"/></filter>"),
     Outcome::kOverBudget, "its <feImage> draws an SVG document from a data: URL"},
    {"an image of no known kind in a data: URL",
     Document("", "<image width=\"9\" height=\"9\" href=\"data:image/tiff;base64,SUkqAA==\"/>"),
     Outcome::kOverBudget, "of no image kind known here"},
    {"a GIF image in a data: URL",
     Document("", "<image width=\"9\" height=\"9\" href=\"data:image/gif;base64,R0lGODlhAQABAAAAACw=\"/>"),
     Outcome::kFits, ""},
    {"an empty data: URL draws nothing", Document("", "<image width=\"9\" height=\"9\" href=\"data:,\"/>"),
     Outcome::kFits, ""},
    {"undeclared entity", Document("", "<text>&nothing;</text>"), Outcome::kNotWellFormed, ""},
    {"compressed bytes", std::string("\x1f\x8b\x08\x00\x00\x00\x00\x00", 8), Outcome::kNotWellFormed, ""},
    {"empty", "", Outcome::kNotWellFormed, ""},
};

// Shapes have a limit of their own, 16777216 vertices drawn again. Three levels of 60 uses draw a
// path of 3001 vertices 60 * 60 * 60 = 216000 times, about 648 million, and are refused; a symbol
// of 201 vertices used 1000 times makes about 201000 and passes. Uses that refer to each other in
// a circle must neither loop forever nor count without end.
class ContentBudgetTest : public ::testing::TestWithParam<BudgetCase> {};

// Two groups of cases turn on how references are read. A marker reference that cannot be followed
// is refused when the marker's text would be too much at those vertices, so doubt counts against
// the document. For a data: URL the declared type does not settle the matter: one case is labelled
// image/png and still has to be refused as an SVG document, while an empty data: URL passes
// because it draws nothing.
TEST_P(ContentBudgetTest, RefusesWhatWouldExhaustLibrsvg) {
  const BudgetCase& c = GetParam();
  // The length is passed along because the bytes need not be text: the compressed case contains
  // zeros and would be cut short if it were measured as a C string.
  const ContentBudgetVerdict verdict =
      CheckContentBudget(reinterpret_cast<const uint8_t*>(c.document.data()), c.document.size());
  EXPECT_EQ(verdict.outcome, c.outcome);
  // An empty `reason` is found in any string, so for documents that fit or are not well formed
  // this line checks nothing, and the outcome alone decides.
  EXPECT_NE(verdict.reason.find(c.reason), std::string::npos) << verdict.reason;
}

INSTANTIATE_TEST_SUITE_P(Cases, ContentBudgetTest, ::testing::ValuesIn(kBudgetCases), CaseName());

// The external entity names a file of the test's own, which a reader that
// loaded it would find and lay out.
TEST(ContentBudget, AnExternalEntityIsNotLoaded) {
  // A fresh folder, so that the entity's path names a file that really exists. With a missing file
  // the test would pass even for a reader that tries to load it.
  const std::string folder = mivu::test_files::MakeTempFolder("svg-entity");
  ASSERT_FALSE(folder.empty());
  // The stream is a temporary that closes at the end of this statement, so the text is on disk
  // before the document is checked.
  std::ofstream(folder + "/entity.txt") << "outside text";
  // The path is absolute, so that a reader could find the file whatever the current folder is.
  const std::string document = Document("<!ENTITY e SYSTEM \"" + folder + "/entity.txt\">", "<text>&e;</text>");
  const ContentBudgetVerdict verdict =
      CheckContentBudget(reinterpret_cast<const uint8_t*>(document.data()), document.size());
  // The reference stays without a value and is treated like an undeclared entity. A reader that
  // loaded the file would see a short text well within the limits and answer kFits.
  EXPECT_EQ(verdict.outcome, Outcome::kNotWellFormed);
  // The check above is an EXPECT, which lets the test go on after a failure, so the folder is
  // removed in that case too.
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace svgimage
