// What waits for the gate's first paint: once the gate has painted, with nothing asking for the other
// windows, every face of the game data is registered and the other windows are made.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontDatabase>
#include <QTest>
#include <algorithm>

#include "data/GameData.h"
#include "engine/AssetLibrary.h"
#include "host/windows/AccessGateWindow.h"
#include "host/windows/GameWindow.h"
#include "host/windows/HostWindows.h"

namespace valdorn {
namespace {

int gameWindowsMade() {
    const QWidgetList windows = QApplication::topLevelWidgets();
    return int(
        std::ranges::count_if(windows, [](QWidget* w) { return qobject_cast<GameWindow*>(w) != nullptr; }));
}

TEST(AfterGateTest, theGatesFirstPaintRegistersTheFacesAndMakesTheOtherWindows) {
    AssetLibrary assets;
    ASSERT_FALSE(loadGameData(assets));
    HostWindows windows(assets);
    EXPECT_EQ(gameWindowsMade(), 0) << "made before the gate painted";

    windows.gate().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&windows.gate()));
    QTRY_COMPARE(gameWindowsMade(), 1);

    // Faces only the other windows draw with.
    for (const QString& family : {QStringLiteral("Kaushan Script"), QStringLiteral("Allerta")})
        EXPECT_TRUE(QFontDatabase::families().contains(family)) << family.toStdString();
    windows.gate().close();
}

}  // namespace
}  // namespace valdorn
