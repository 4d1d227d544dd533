/*
 * Builds a fresh string per call, appending alphabet characters by index.
 */
#include "host/windows/BonusCode.h"

namespace valdorn {

QString bonusCode() {
    QString code = CodePrefix.toString();
    for (const qsizetype at : CodePositions) code += CodeAlphabet[at];
    return code;
}

}  // namespace valdorn
