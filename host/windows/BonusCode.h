#pragma once
// The stage's last bonus code, shown in the completion window. Its pieces: a prefix, then the
// alphabet's characters at four positions in this order. The code is put together only when it is
// shown and is kept nowhere whole.

#include <QString>
#include <QStringView>
#include <algorithm>
#include <array>

namespace valdorn {

inline constexpr QStringView CodePrefix = u"VK5R";
// Capitals and digits without the look-alikes O/0 and I/1, so the code reads unambiguously.
inline constexpr QStringView CodeAlphabet = u"H3MXQ9WT2ZCB6RFJ8YNDPK4LG5ASE7VU";
inline constexpr std::array<qsizetype, 4> CodePositions{11, 4, 27, 18};
static_assert(CodePrefix.size() == 4);
static_assert(std::ranges::all_of(CodePositions,
                                  [](qsizetype at) { return at >= 0 && at < CodeAlphabet.size(); }));

// The 8-character bonus code.
[[nodiscard]] QString bonusCode();

}  // namespace valdorn
