/*
 * Turns optional numbers into field text and back, and keeps only set variables in the map, so a
 * missing key means unset.
 */
#include "engine/SharedVariables.h"

#include <cmath>

namespace valdorn {

QString formatNumber(double value) {
    if (value == 0) return QStringLiteral("0");  // also for -0
    // 15 significant digits hide binary noise (0.1 + 0.2 shows as 0.3).
    return QString::number(value, 'g', 15);
}

QString formatValue(const Value& value) {
    return value ? formatNumber(*value) : QString();
}

Value parseValue(const QString& text) {
    bool ok = false;
    const double number = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(number)) return std::nullopt;
    return number;
}

void SharedVariables::set(const QString& name, Value value) {
    if (get(name) == value) return;
    ++revision_;
    if (value)
        values_.insert(name, *value);
    else
        values_.remove(name);
}

}  // namespace valdorn
