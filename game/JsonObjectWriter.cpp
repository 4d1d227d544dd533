/*
 * Builds a JSON object as plain text: each add() turns its value into JSON text and hands it to
 * addText(), which appends one member to `members_`. A nested object goes in as the text it has at
 * that moment, so it must be complete before it is added.
 */
#include "game/JsonObjectWriter.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QStringList>
#include <cmath>

#include "engine/SharedVariables.h"

namespace valdorn {
namespace {

QString scalarText(const QJsonValue& value) {
    Q_ASSERT_X(!value.isArray() && !value.isObject(), "JsonObjectWriter", "not a scalar");
    if (value.isDouble()) {
        const double number = value.toDouble();
        return std::isfinite(number) ? formatNumber(number) : QStringLiteral("null");
    }
    // Qt writes whole documents only: the value is written as an array's one element, then unwrapped.
    const QByteArray array = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    // Drops the two brackets: `[true]` is 6 bytes, and the 4 from index 1 are `true`.
    return QString::fromUtf8(array.mid(1, array.size() - 2));
}

}  // namespace

JsonObjectWriter& JsonObjectWriter::add(const QString& key, const QJsonValue& value) {
    return addText(key, scalarText(value));
}

JsonObjectWriter& JsonObjectWriter::add(const QString& key, const JsonObjectWriter& object) {
    return addText(key, object.text());
}

JsonObjectWriter& JsonObjectWriter::add(const QString& key, const QList<JsonObjectWriter>& objects) {
    QStringList texts;
    texts.reserve(objects.size());
    for (const JsonObjectWriter& object : objects) texts << object.text();
    // An empty list gives `[]`.
    return addText(key, '[' + texts.join(',') + ']');
}

JsonObjectWriter& JsonObjectWriter::addText(const QString& key, const QString& valueText) {
    // The comma goes before a member, so the first has none and no text ends in one.
    if (!members_.isEmpty()) members_ += ',';
    members_ += scalarText(key) + ':' + valueText;
    return *this;
}

}  // namespace valdorn
