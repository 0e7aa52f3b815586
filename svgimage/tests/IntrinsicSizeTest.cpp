// The intrinsic size of a document: absolute width and height, else the
// viewBox, else the drawing's extent; and what real documents give.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "IntrinsicSize.h"
#include "CaseName.h"
#include "RsvgPicture.h"

namespace svgimage {
namespace {

using svgimage_test::CaseName;

// One row feeds ComputeIntrinsicSize plain numbers, with no SVG parsed. `fromDrawing` is expected
// true just where the size was taken from the drawing's extent, so a 0 x 0 result with nothing to
// measure expects false.
struct RuleCase {
  const char* name;
  SvgDimensions dimensions;
  double width, height;
  bool fromDrawing;
};

// An empty optional means the side is absent, which is not the same as 0: two absent sides fall
// through to the viewBox, while two zeros are kept as the answer. The drawing's extent defaults to
// 0 x 0, so a row that leaves it out has no drawing to fall back on. For Dimensions(40, {}, 20,
// 10) the missing height follows the viewBox aspect: 40 x 10 / 20 = 20.
SvgDimensions Dimensions(std::optional<double> w, std::optional<double> h, std::optional<double> vbw,
                         std::optional<double> vbh, double dw = 0, double dh = 0) {
  SvgDimensions d;
  d.width = w;
  d.height = h;
  d.viewBoxWidth = vbw;
  d.viewBoxHeight = vbh;
  d.drawingWidth = dw;
  d.drawingHeight = dh;
  return d;
}

SVGIMAGE_PRINT_CASE_BY_NAME(RuleCase)

const RuleCase kRuleCases[] = {
    {"absolute sides win over the viewBox", Dimensions(100, 50, 10, 10), 100, 50, false},
    {"viewBox alone", Dimensions({}, {}, 20, 10), 20, 10, false},
    {"absolute width keeps the viewBox aspect", Dimensions(40, {}, 20, 10), 40, 20, false},
    {"absolute height keeps the viewBox aspect", Dimensions({}, 30, 20, 10), 60, 30, false},
    {"empty viewBox falls to the drawing", Dimensions({}, {}, 0, 10, 7, 8), 7, 8, true},
    {"one absolute side without viewBox uses the drawing", Dimensions(40, {}, {}, {}, 7, 8), 7, 8, true},
    {"nothing at all", Dimensions({}, {}, {}, {}), 0, 0, false},
    {"absolute zero stays zero", Dimensions(0, 0, 20, 10), 0, 0, false},
};

class IntrinsicRuleTest : public ::testing::TestWithParam<RuleCase> {};

TEST_P(IntrinsicRuleTest, PicksTheRightSource) {
  const RuleCase& c = GetParam();
  const IntrinsicSize size = ComputeIntrinsicSize(c.dimensions);
  EXPECT_DOUBLE_EQ(size.width, c.width);
  EXPECT_DOUBLE_EQ(size.height, c.height);
  EXPECT_EQ(size.fromDrawing, c.fromDrawing);
}

INSTANTIATE_TEST_SUITE_P(Cases, IntrinsicRuleTest, ::testing::ValuesIn(kRuleCases),
                         CaseName());

// One row is a whole document, so units are resolved by the parser before the size rules apply.
// Absolute units come out at 96 to the inch: 72pt is one inch, hence 96. The em rows expect a font
// size of 12 where none is given, with an ex half of that: 10em is 120 and 5ex is 30; with
// font-size 20 they become 200 and 50.
struct DocumentCase {
  const char* name;
  const char* rootAttributes;
  const char* content;
  float width, height;
};

SVGIMAGE_PRINT_CASE_BY_NAME(DocumentCase)

const DocumentCase kDocumentCases[] = {
    {"pixels", R"(width="100" height="50")", "", 100, 50},
    {"explicit px", R"(width="100px" height="50px")", "", 100, 50},
    {"inches and points", R"(width="1in" height="72pt")", "", 96, 96},
    {"centimetres and millimetres", R"(width="2.54cm" height="25.4mm")", "", 96, 96},
    {"picas", R"(width="6pc" height="3pc")", "", 96, 48},
    {"percent takes the viewBox", R"(width="100%" height="100%" viewBox="0 0 30 20")", "", 30, 20},
    {"no size takes the viewBox", R"(viewBox="5 5 64 32")", "", 64, 32},
    {"em and ex by the font size", R"(width="10em" height="5ex")", "", 120, 30},
    {"em and ex win over the viewBox", R"(width="10em" height="5em" viewBox="0 0 8 4")", "", 120, 60},
    {"em and ex by the root's own font size", R"(width="10em" height="5ex" font-size="20")", "", 200, 50},
    {"em beside inches", R"(width="2em" height="1in")", "", 24, 96},
    {"one side in em keeps the viewBox aspect", R"(width="10em" viewBox="0 0 8 4")", "", 120, 60},
    {"one side in ex keeps the viewBox aspect", R"(width="100%" height="4ex" viewBox="0 0 8 4")", "", 48, 24},
    {"drawing extent", "", R"(<rect x="200" y="100" width="40" height="30"/>)", 40, 30},
    {"empty drawing has no size", "", "", 0, 0},
    {"huge width overflows the float", R"(width="3e38in" height="10")", "", INFINITY, 10},
    {"width beyond any float is ignored", R"(width="1e39" height="10")", "", 0, 0},
};

class DocumentSizeTest : public ::testing::TestWithParam<DocumentCase> {};

TEST_P(DocumentSizeTest, ReportsTheIntrinsicSize) {
  const DocumentCase& c = GetParam();
  // The opening literal ends in a space, so the root tag stays well formed whether or not the row
  // has attributes.
  const std::string text = std::string(R"(<svg xmlns="http://www.w3.org/2000/svg" )") + c.rootAttributes + ">" +
                           c.content + "</svg>";
  const auto picture = RsvgPicture::Parse(reinterpret_cast<const uint8_t*>(text.data()), text.size());
  // The assertion ends the test here on a failed parse, since the checks below dereference the
  // picture.
  ASSERT_TRUE(picture) << text;
  // Sizes are compared as floats: 3e38 inches at 96 each is 2.88e40, past the largest float of
  // about 3.4e38, so that row expects infinity, which the macro accepts as equal to itself.
  EXPECT_FLOAT_EQ(static_cast<float>(picture->Size().width), c.width);
  EXPECT_FLOAT_EQ(static_cast<float>(picture->Size().height), c.height);
}

INSTANTIATE_TEST_SUITE_P(Cases, DocumentSizeTest, ::testing::ValuesIn(kDocumentCases),
                         CaseName());

TEST(RsvgPicture, RefusesWhatIsNoSvg) {
  // The four inputs fail at different stages: no bytes at all, text without markup, a root tag cut
  // off before it closes, and well-formed XML whose root element is not an svg.
  for (const std::string& text : {std::string(), std::string("not xml at all"), std::string("<svg"),
                                 std::string("<html xmlns=\"http://www.w3.org/1999/xhtml\"/>")}) {
    EXPECT_FALSE(RsvgPicture::Parse(reinterpret_cast<const uint8_t*>(text.data()), text.size()))
        << "'" << text << "'";
  }
}

}  // namespace
}  // namespace svgimage
