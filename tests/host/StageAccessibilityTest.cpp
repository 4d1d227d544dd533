// The game surface as a screen reader finds it: the current screen's controls as push buttons and
// check boxes named by caption or purpose, whose Press clicks them as the pointer would; the texts as
// labels; the hunt's figures nowhere; and nothing pressed while the surface cannot take input.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAccessible>
#include <QTest>

#include "engine/AssetLibrary.h"
#include "engine/Game.h"
#include "facts/Names.h"
#include "facts/ScreenIds.h"
#include "host/Accessibility.h"
#include "host/GameSurface.h"

namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::IsSupersetOf;
using ::testing::Not;

// Each test drives a real, shown surface through two doors: the game itself, to jump to a screen,
// and the accessibility tree, to read that screen and press its controls. The surface's own
// interface is the root of that tree, and the helpers search only its direct children, anew on
// every call, because the children change with the screen.
class StageAccessibility : public ::testing::Test {
  protected:
    void SetUp() override {
        // Installed before the surface exists and before its interface is asked for, since Qt
        // keeps the interface it first makes for an object.
        valdorn::installAccessibility();
        surface_.emplace(assets_);
        surface_->resize(708, 554);
        surface_->show();
        // A hidden surface reports its controls as disabled, so no test may start before the
        // window is exposed.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&*surface_));
        // Qt's accessibility cache owns this interface and drops it with the widget; the fixture
        // only borrows it.
        face_ = QAccessible::queryAccessibleInterface(&*surface_);
        ASSERT_NE(face_, nullptr);
    }

    // Jumps straight to a screen without playing up to it, then runs one tick so that the game
    // acts on the request before the test reads the tree.
    void goTo(int screen) {
        surface_->game().goToScreen(screen);
        surface_->game().tick();
    }

    // Gives the names in child order, duplicates kept; a null child is passed over here, while the
    // screen listing test fails on one.
    QStringList names(QAccessible::Role role) const {
        QStringList found;
        for (int i = 0; i < face_->childCount(); ++i) {
            QAccessibleInterface* child = face_->child(i);
            if (child && child->role() == role) found << child->text(QAccessible::Name);
        }
        return found;
    }

    // The first child with exactly this name, whatever its role, or null when the screen has none.
    // Look a control up again after a screen change instead of keeping the pointer.
    QAccessibleInterface* child(const QString& name) const {
        for (int i = 0; i < face_->childCount(); ++i) {
            QAccessibleInterface* child = face_->child(i);
            if (child && child->text(QAccessible::Name) == name) return child;
        }
        return nullptr;
    }

    // Presses `name` through its accessible action, as a reader does, and lets the press arrive.
    void press(const QString& name) {
        QAccessibleInterface* control = child(name);
        ASSERT_NE(control, nullptr) << name.toStdString() << " is not on screen " << surface_->screen();
        ASSERT_NE(control->actionInterface(), nullptr);
        const QStringList actions = control->actionInterface()->actionNames();
        ASSERT_FALSE(actions.isEmpty());
        // A button and a check box may name their main action differently, so the first one
        // offered is used, and one helper serves both.
        control->actionInterface()->doAction(actions.front());
        // The pointer rests on the control until it takes the click, as the game's clock runs.
        QCoreApplication::processEvents();
        // Real time has to pass for the click to be taken, so this sleeps in steps of 20 ms with
        // the event loop running, at most 250 of them (5000 / 20), and stops as soon as nothing is
        // pending.
        for (int waited = 0; surface_->clickPending() && waited < 5000; waited += 20) QTest::qWait(20);
        // A failed ASSERT leaves only this helper, not the test that called it; the screen checks
        // after a press are what stop the test there.
        ASSERT_FALSE(surface_->clickPending()) << name.toStdString() << " never took the click";
        surface_->game().tick();
    }

    // Declared before the surface built from it, so it is destroyed after it.
    valdorn::AssetLibrary assets_;
    // Optional so that construction waits for SetUp, after the accessibility support is installed.
    std::optional<GameSurface> surface_;
    QAccessibleInterface* face_ = nullptr;
};

// One screen and the least it must offer: the lists need not be complete, and an empty list
// demands nothing.
struct ScreenReading {
    const char* name;
    int screen;
    std::vector<QString> buttons;
    std::vector<QString> checkBoxes;
    std::vector<QString> labels;
    const char* described;  // part of the surface's description
};
void PrintTo(const ScreenReading& r, std::ostream* out) {
    *out << r.name;
}

class StageScreens : public StageAccessibility, public ::testing::WithParamInterface<ScreenReading> {};

// The shop's clear control stands below the stage, out of the pointer's reach: it is not offered.
TEST_P(StageScreens, listTheScreensControlsByNameAndRole) {
    const ScreenReading& r = GetParam();
    goTo(r.screen);
    // A superset check, so a screen may hold further controls without failing; what must be absent
    // needs its own check, as below.
    EXPECT_THAT(names(QAccessible::Button), IsSupersetOf(r.buttons));
    EXPECT_THAT(names(QAccessible::CheckBox), IsSupersetOf(r.checkBoxes));
    EXPECT_THAT(names(QAccessible::StaticText), IsSupersetOf(r.labels));
    EXPECT_THAT(names(QAccessible::Button), Not(Contains(QStringLiteral("Clear save game data."))));
    EXPECT_THAT(face_->text(QAccessible::Description).toStdString(), HasSubstr(r.described));
    // Every child stands inside the surface, and says what it is.
    const QRect surfaceOnScreen(surface_->mapToGlobal(QPoint(0, 0)), surface_->size());
    for (int i = 0; i < face_->childCount(); ++i) {
        QAccessibleInterface* child = face_->child(i);
        ASSERT_NE(child, nullptr);
        // Index and parent must agree with the walk downwards, because a reader also moves from a
        // control to its siblings and back up.
        EXPECT_EQ(face_->indexOfChild(child), i);
        EXPECT_EQ(child->parent(), face_);
        EXPECT_FALSE(child->text(QAccessible::Name).isEmpty());
        // Both rectangles are in screen coordinates. Overlap is enough: a control cut by the
        // surface's edge passes, one wholly outside fails.
        EXPECT_TRUE(surfaceOnScreen.intersects(child->rect()))
            << child->text(QAccessible::Name).toStdString();
    }
}

// The short name becomes the test's name, so it has to be unique and made of ASCII letters, digits
// or underscores; the Russian captions could not serve.
INSTANTIATE_TEST_SUITE_P(
    Screens, StageScreens,
    ::testing::Values(
        ScreenReading{
            "title", valdorn::screens::kTitle, {"play", "how"}, {}, {"HIDDEN SNIPERS"}, "Титульный экран"},
        ScreenReading{"shop",
                      valdorn::screens::kShop,
                      {"Уровень 1", "Return to main menu", "Купить прицел побольше"},
                      {},
                      {"Очки:", "Размер прицела", "Требуется очков:"},
                      "Магазин"},
        ScreenReading{"level1",
                      valdorn::screens::huntScreen(1),
                      {"MENU", "Сайт квеста", "SHOW ME"},
                      {"Музыка", "Звуковые эффекты"},
                      {},
                      "Уровень 1"},
        ScreenReading{"levelComplete",
                      valdorn::screens::huntScreen(1) + 1,
                      {"next picture", "choose a level"},
                      {},
                      {},
                      "Уровень 1 пройден"},
        ScreenReading{"final",
                      valdorn::kFinalScreen,
                      {"Играть снова"},
                      {},
                      {"SNIPERS DOWN! MISSION COMPLETE!",
                       "Click here to play again and upgrade your sniper to the max!"},
                      "Финал"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(StageAccessibility, pressingThroughTheReaderPlaysFromTheTitleToALevelAndBackThroughTheMenu) {
    goTo(valdorn::screens::kTitle);
    press(QStringLiteral("play"));
    ASSERT_EQ(surface_->screen(), valdorn::screens::kShop);
    EXPECT_THAT(names(QAccessible::Button), Contains(QStringLiteral("Уровень 1")));
    // The title's button must leave the tree along with its screen, or a reader could still press
    // it from the shop.
    EXPECT_THAT(names(QAccessible::Button), Not(Contains(QStringLiteral("play"))));

    press(QStringLiteral("Уровень 1"));
    ASSERT_EQ(surface_->screen(), valdorn::screens::huntScreen(1));
    // The hunt's figures are the game: none is offered.
    for (int i = 0; i < face_->childCount(); ++i)
        EXPECT_FALSE(face_->child(i)->text(QAccessible::Name).startsWith(u'n'));

    // The menu's question opens over the level: NO takes it away and stays on the hunt screen, YES
    // leads to the shop. NO goes first, so the second MENU press also shows that the question can
    // be opened again.
    press(QStringLiteral("MENU"));
    EXPECT_THAT(names(QAccessible::Button), IsSupersetOf({QStringLiteral("YES"), QStringLiteral("NO")}));
    press(QStringLiteral("NO"));
    EXPECT_THAT(names(QAccessible::Button), Not(Contains(QStringLiteral("YES"))));
    EXPECT_EQ(surface_->screen(), valdorn::screens::huntScreen(1));
    press(QStringLiteral("MENU"));
    press(QStringLiteral("YES"));
    EXPECT_EQ(surface_->screen(), valdorn::screens::kShop);
}

TEST_F(StageAccessibility, aToggleIsACheckBoxThatReadsAndFlipsItsState) {
    goTo(valdorn::screens::huntScreen(1));
    QAccessibleInterface* effects = child(QStringLiteral("Звуковые эффекты"));
    ASSERT_NE(effects, nullptr);
    EXPECT_TRUE(effects->state().checkable);
    EXPECT_TRUE(effects->state().checked);
    press(QStringLiteral("Звуковые эффекты"));
    EXPECT_FALSE(child(QStringLiteral("Звуковые эффекты"))->state().checked);
    // The variable runs opposite to the box: it holds 1 once the effects are unticked.
    EXPECT_EQ(surface_->game().vars().get(valdorn::var::kSoundFx), std::optional<double>(1));
    press(QStringLiteral("Звуковые эффекты"));
    EXPECT_TRUE(child(QStringLiteral("Звуковые эффекты"))->state().checked);
}

TEST_F(StageAccessibility, aHiddenSurfaceRefusesPresses) {
    goTo(valdorn::screens::kTitle);
    // Taken while the surface is visible and used again after it is hidden, as a reader holding on
    // to a control would do.
    QAccessibleInterface* play = child(QStringLiteral("play"));
    ASSERT_NE(play, nullptr);
    EXPECT_FALSE(play->state().disabled);
    surface_->hide();
    EXPECT_TRUE(play->state().disabled);
    // Called directly, since the press helper would wait for a click to be taken. The events and
    // the tick that follow give a wrongly accepted press its chance to change the screen, so that
    // staying on the title means something.
    play->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCoreApplication::processEvents();
    surface_->game().tick();
    EXPECT_EQ(surface_->screen(), valdorn::screens::kTitle);
}

}  // namespace
