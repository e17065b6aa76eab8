/*
 * Tests the navigation text helpers. Parse splits a text into an absolute flag, path segments and
 * a query of key and value pairs. BuildQuery and QueryPairText produce texts that Parse reads back
 * to the same values. ApplyQuery writes query values only into properties that a view model
 * declares for those keys.
 */
#include "platform/toolkit/NavigationText.h"

#include "RecordingViewModel.h"

#include <gtest/gtest.h>

// Parsing and building navigation texts, and handing query values to a view model.
namespace {

using nav::Query;

TEST(NavigationText, ParsesRoutesBackSectionsAndQueries)
{
    // The expected query lists the pairs in the order the text holds them.
    struct Case { QString text; bool valid; bool absolute; QStringList segments; Query query; };
    // Notable rows: in "a%3Db=1&&=2&c&d=x=y&id=%2" the empty pair and the pair with an empty key
    // are dropped, "c" gets an empty value, "d" splits only at its first '=', and the incomplete
    // escape "%2" stays as written. A '+' decodes to itself, not to a space. Invalid texts still
    // report what was parsed, such as the query of "?id=1" or the ".." of "//..".
    const Case cases[] = {
        {"Route", true, false, {"Route"}, {}},
        {"Route?id=1&kind=2", true, false, {"Route"}, {{"id", "1"}, {"kind", "2"}}},
        {"..?id=5", true, false, {".."}, {{"id", "5"}}},
        {"../..", true, false, {"..", ".."}, {}},
        {"../Route?x=1", true, false, {"..", "Route"}, {{"x", "1"}}},
        {"//Section", true, true, {"Section"}, {}},
        {"//Section/Route?id=0", true, true, {"Section", "Route"}, {{"id", "0"}}},
        {"Route?id=a%26b%3Dc", true, false, {"Route"}, {{"id", "a&b=c"}}},
        {"Route?a%3Db=1&&=2&c&d=x=y&id=%2", true, false, {"Route"}, {{"a=b", "1"}, {"c", ""}, {"d", "x=y"}, {"id", "%2"}}},
        {"Route?name=%E2%82%AC+1", true, false, {"Route"}, {{"name", "€+1"}}},
        {"", false, false, {}, {}},
        {"?id=1", false, false, {}, {{"id", "1"}}},
        {"//", false, true, {}, {}},
        {"//..", false, true, {".."}, {}},
        {"Two words", false, false, {"Two words"}, {}},
    };
    for (const Case& c : cases) {
        const nav::NavigationRequest r = nav::Parse(c.text);
        EXPECT_EQ(r.valid, c.valid) << c.text.toStdString();
        EXPECT_EQ(r.absolute, c.absolute) << c.text.toStdString();
        EXPECT_EQ(r.segments, c.segments) << c.text.toStdString();
        EXPECT_EQ(r.query, c.query) << c.text.toStdString();
    }
}

TEST(NavigationText, BuiltQueriesSurviveAnyValue)
{
    const QString hostile[] = {"a&Secret=x", "=", "%41", "?id=2", "x#y", "Über 1+1", "", "../..", "&&"};
    // Each value mixes query or path syntax ('&', '=', '%', '?', '#', "../..") into the data;
    // encoding must keep it from being read as syntax.
    for (const QString& value : hostile) {
        const QString text = nav::BuildQuery("Route", {{"id", value}, {"kind", "K"}});
        const nav::NavigationRequest r = nav::Parse(text);
        ASSERT_TRUE(r.valid) << text.toStdString();
        EXPECT_EQ(r.segments, QStringList{"Route"});
        EXPECT_EQ(r.query, (Query{{"id", value}, {"kind", "K"}})) << text.toStdString();
        // The QueryPairText fragment appends directly after an existing query, so the text parses
        // as exactly two pairs.
        const nav::NavigationRequest appended = nav::Parse("Route?id=1" + nav::QueryPairText("name", value));
        EXPECT_EQ(appended.query, (Query{{"id", "1"}, {"name", value}})) << value.toStdString();
    }
    // With no pairs, no '?' is added.
    EXPECT_EQ(nav::BuildQuery("Route", {}), "Route");
    EXPECT_EQ(nav::BuildQuery("Route", {{"id", "0"}}), "Route?id=0");
    // A space becomes %20, not '+'; '/' is escaped; é is escaped as its two UTF-8 bytes.
    EXPECT_EQ(nav::EncodeValue("a b&c=d/é"), "a%20b%26c%3Dd%2F%C3%A9");
}

TEST(NavigationText, ApplyQueryWritesOnlyDeclaredPropertiesInOrder)
{
    RecordingViewModel vm;
    // Keys n, id and kind are declared for Number, RecordKey and RecordKeyKind. Secret, the
    // property name RecordKey used as a key, and queryProperties are skipped. The pairs are
    // applied in order, so id is written twice and k2 is the value left.
    const int written = nav::ApplyQuery(&vm, {{"n", "12"}, {"Secret", "s"}, {"RecordKey", "direct"}, {"id", "k"},
                                              {"queryProperties", "x"}, {"n", "1.5"}, {"kind", "K"}, {"id", "k2"}});
    // Four writes: "12" converts to the int Number, "1.5" does not, so the second n is never
    // passed to the setter.
    EXPECT_EQ(written, 4);
    EXPECT_EQ(vm.log, QStringList({"Number=12", "RecordKey=k", "RecordKeyKind=K", "RecordKey=k2"}));
    EXPECT_EQ(nav::ApplyQuery(nullptr, {{"id", "1"}}), 0);
    // DeclaredQueryProperties maps a declared key to the name of its property.
    EXPECT_EQ(nav::DeclaredQueryProperties(&vm).value("kind").toString(), "RecordKeyKind");

    QObject plain; // declares nothing: nothing is written, even to a dynamic property of that name
    plain.setProperty("id", "before");
    EXPECT_EQ(nav::ApplyQuery(&plain, {{"id", "after"}}), 0);
    EXPECT_EQ(plain.property("id").toString(), "before");
}

} // namespace
