/*
 * Feeds literal documents to the XML reader and checks the nodes that come back through root(),
 * then sends awkward text through escape() and the parser to see that it survives the round trip.
 */
#include "runtime/io/Xml.h"

#include <gtest/gtest.h>

TEST(Xml, ReadsElementsAttributesAndText) {
    auto doc = rt::xml::Document::parse(
        "<?xml version='1.0'?><root><item id='a'>one</item><other/><item id=\"b\"><![CDATA[<two> & more]]></item>"
        "<item>  </item></root>");
    ASSERT_TRUE(doc.ok()) << doc.error();
    auto root = doc.root();
    EXPECT_EQ(root.name(), "root");
    auto items = root.children("item");
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].attribute("id"), "a");
    EXPECT_EQ(items[0].text(), "one");
    EXPECT_EQ(items[1].text(), "<two> & more");
    // Text of spaces alone reads as empty.
    EXPECT_EQ(items[2].text(), "");
    EXPECT_FALSE(items[2].hasAttribute("id"));
    EXPECT_EQ(items[2].attribute("id", "none"), "none");
    // Without a name, children() counts the three items and the one other element.
    EXPECT_EQ(root.children().size(), 4u);
    // Missing elements are empty nodes all the way down.
    EXPECT_FALSE(root.child("missing"));
    EXPECT_EQ(root.child("missing").child("deeper").text(), "");
    EXPECT_TRUE(root.child("missing").children("x").empty());
}

TEST(Xml, MalformedTextGivesAReasonAndAnEmptyRoot) {
    // In turn: nothing at all, text without an element, tags closed out of order, a tag left open,
    // and a declaration without a root.
    for (const char* bad : {"", "not xml", "<a><b></a>", "<a>", "<?xml version='1.0'?>"}) {
        auto doc = rt::xml::Document::parse(bad);
        EXPECT_FALSE(doc.ok()) << bad;
        EXPECT_FALSE(doc.error().empty()) << bad;
        EXPECT_FALSE(doc.root()) << bad;
    }
}

TEST(Xml, EscapedTextReadsBackAsWritten) {
    // XML 1.0 has no way to carry the control character \x01, so the expected strings below lack
    // it. Both quote marks are in the text because it is also tried inside each kind of quoted
    // attribute.
    const std::string hostile = "a'b\"c<d>e&f]]>g\x01h\n";
    for (const char* quote : {"'", "\""}) {
        auto doc = rt::xml::Document::parse(std::string("<r v=") + quote + rt::xml::escape(hostile) + quote + ">" +
                                            rt::xml::escape(hostile) + "</r>");
        ASSERT_TRUE(doc.ok()) << doc.error();
        EXPECT_EQ(doc.root().text(), "a'b\"c<d>e&f]]>gh\n");
        EXPECT_EQ(doc.root().attribute("v"), "a'b\"c<d>e&f]]>gh ");  // attribute values normalise line breaks
    }
}
