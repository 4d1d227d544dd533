// The driver's JSON objects: members stay in the order they were added (QJsonObject would sort
// them), strings are escaped so that any text reads back, numbers show as the game shows them.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <limits>

#include "game/JsonObjectWriter.h"

using namespace valdorn;

namespace {

TEST(JsonObjectWriter, membersKeepTheOrderTheyWereAddedIn) {
    JsonObjectWriter inner;
    // A default-constructed QJsonValue is JSON null. "z" goes in before "a", so a writer that
    // sorted its keys would swap them.
    inner.add("z", 1).add("a", QJsonValue());
    JsonObjectWriter first, second;
    first.add("b", true);
    second.add("a", false);
    JsonObjectWriter outer;
    outer.add("tick", 7)
        .add("vars", inner)
        .add("list", QList<JsonObjectWriter>{first, second})
        .add("end", "x");
    // The raw text is compared because parsing it into a QJsonObject would lose the very order
    // under test.
    EXPECT_EQ(outer.text(),
              R"({"tick":7,"vars":{"z":1,"a":null},"list":[{"b":true},{"a":false}],"end":"x"})");
    // Empty containers still write their brackets: an empty list keeps its key, and a writer with
    // no members is a whole object.
    EXPECT_EQ(JsonObjectWriter().add("none", QList<JsonObjectWriter>{}).text(), R"({"none":[]})");
    EXPECT_EQ(JsonObjectWriter().text(), "{}");
}

TEST(JsonObjectWriter, numbersShowAsTheGameShowsThemAndNonFiniteOnesAsNull) {
    // These rows bound the precision: -118.90761582101 needs 14 significant digits to survive,
    // while 0.1 + 0.2 would show its rounding error at 17. A million stays in plain digits but
    // 1e20 takes an exponent. JSON has no literal for infinity or NaN, hence null.
    const std::pair<double, const char*> cases[] = {{0, "0"},
                                                    {-0.0, "0"},
                                                    {200, "200"},
                                                    {0.1 + 0.2, "0.3"},
                                                    {-1.5, "-1.5"},
                                                    {1e6, "1000000"},
                                                    {612.25, "612.25"},
                                                    {-118.90761582101, "-118.90761582101"},
                                                    {1e20, "1e+20"},
                                                    {0.0005, "0.0005"},
                                                    {std::numeric_limits<double>::infinity(), "null"},
                                                    {std::numeric_limits<double>::quiet_NaN(), "null"}};
    for (const auto& [value, text] : cases)
        EXPECT_EQ(JsonObjectWriter().add("n", value).text(), QString(R"({"n":%1})").arg(text)) << value;
    // Too large for 32 bits, so a narrowed integer would show here.
    EXPECT_EQ(JsonObjectWriter().add("tick", qint64(123456789012)).text(), R"({"tick":123456789012})");
}

// Quotes, backslashes, control characters and non-ASCII text in keys and values all read back as
// they were written.
TEST(JsonObjectWriter, stringsAndKeysReadBackUnchanged) {
    const QString texts[] = {"plain",           "say \"hi\"", "back\\slash", "line\nbreak\ttab",
                             QString(QChar(1)), "Вальдорн",   "a/b"};
    for (const QString& text : texts) {
        // The same text serves as key and value, so both must be escaped. Character 1 may not
        // stand raw inside a JSON string.
        const QString written = JsonObjectWriter().add(text, text).text();
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(written.toUtf8(), &error);
        ASSERT_EQ(error.error, QJsonParseError::NoError) << written.toStdString();
        // A damaged key makes the lookup yield an empty string, which matches none of the texts,
        // so key errors fail here too.
        EXPECT_EQ(document.object().value(text).toString(), text) << written.toStdString();
    }
    // JSON also allows an escaped slash, which would read back the same, so only the exact text
    // shows that it is written bare.
    EXPECT_EQ(JsonObjectWriter().add("path", "play/up").text(), R"({"path":"play/up"})");
}

}  // namespace
