#pragma once
// One JSON object, written member by member in the order the members are added. The driver's state
// line promises its keys in a fixed order and QJsonObject would sort them, so objects are put
// together here. Keys, strings, booleans and null are written by Qt's JSON writer; numbers as the
// game shows them (formatNumber: 15 significant digits, so binary noise such as 0.30000000000000004
// stays out of the output), and a number that is not finite as null.

#include <QJsonValue>
#include <QList>
#include <QString>

namespace valdorn {

class JsonObjectWriter {
  public:
    // `value` holds a scalar: null, a boolean, a number or a string.
    JsonObjectWriter& add(const QString& key, const QJsonValue& value);
    JsonObjectWriter& add(const QString& key, const JsonObjectWriter& object);
    // An array of objects.
    JsonObjectWriter& add(const QString& key, const QList<JsonObjectWriter>& objects);

    // The object's text, on one line.
    [[nodiscard]] QString text() const { return '{' + members_ + '}'; }

  private:
    JsonObjectWriter& addText(const QString& key, const QString& valueText);

    QString members_;
};

}  // namespace valdorn
