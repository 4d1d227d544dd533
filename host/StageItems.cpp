/*
 * Walks the display tree from the root and turns what a screen reader should know into a flat list
 * of items. For an interactive object, collect asks controlFor for its name and role, then
 * stageBounds and pressPoint for where it can be pressed; if either the role or the point is
 * missing, the object and everything below it are dropped. Other objects become labels when they
 * carry text or outlined lettering, and the walk goes on into their children. screenDescription
 * stands apart and depends only on the screen number.
 */
#include "host/StageItems.h"

#include <QHash>
#include <optional>

#include "engine/Button.h"
#include "engine/Game.h"
#include "engine/HitTest.h"
#include "engine/TextObjects.h"
#include "facts/Names.h"
#include "facts/ScreenIds.h"
#include "facts/StageFacts.h"
#include "hunt/LevelTable.h"
#include "hunt/hud/MenuControl.h"

namespace valdorn {
namespace {

// Points tried across a control's bounds for one where the pointer takes it: the centre first.
constexpr int kProbeSteps = 8;
// Only what stands on the stage is shown, and only there can the pointer reach it.
constexpr QRectF kStage(0, 0, kStageWidth, kStageHeight);

// What controlFor settles from the object's name and place in the tree; collect adds the geometry
// and the checked state.
struct Control {
    StageItem::Kind kind;
    QString name;
    QString description;
};

QString oneLine(const QString& text) {
    return text.simplified();
}

// The texts below `object`, shown or not (a button's caption may stand in a state not shown now).
QString textsBelow(const DisplayObject& object) {
    QStringList texts;
    // A std::function rather than auto, because the lambda has to call itself by name.
    const std::function<void(const DisplayObject&)> walk = [&](const DisplayObject& o) {
        if (const auto* text = dynamic_cast<const StaticText*>(&o)) texts << oneLine(text->text());
        if (const auto* field = dynamic_cast<const TextField*>(&o)) texts << oneLine(field->text());
        for (const DisplayObject* child : o.children()) walk(*child);
    };
    walk(object);
    // Blank texts and repeats go, so a caption that appears in several button states is read once.
    texts.removeAll(QString());
    texts.removeDuplicates();
    return texts.join(u' ');
}

// A toggle without an off mark counts as switched on, since callers negate this result.
bool offShown(const DisplayObject& toggle) {
    const DisplayObject* off = toggle.child(obj::kOff);
    return off && off->visible();
}

std::optional<Control> levelControl(const QString& name) {
    for (int level = 1; level <= kLevelCount; ++level) {
        if (name == obj::levelButton(level))
            return Control{StageItem::Kind::Button, QStringLiteral("Уровень %1").arg(level),
                           QStringLiteral("Начать уровень %1").arg(level)};
    }
    return std::nullopt;
}

// The controls a reader may press, by the name the game gives them (and where they stand); nullopt
// for everything else that takes the pointer, the hunt's figures and pigeons among them.
std::optional<Control> controlFor(const DisplayObject& object, bool& checked) {
    using K = StageItem::Kind;
    const QString& name = object.name();
    // The order of the tests below matters: buttons of the menu control are recognised by where
    // they stand, before any name is compared, and the first matching name wins.
    const DisplayObject* parent = object.parent();
    // The menu control holds MENU itself, and in its panel the YES and NO buttons (and plain artwork).
    if (dynamic_cast<const MenuControl*>(parent) && dynamic_cast<const Button*>(&object))
        return Control{K::Button, QStringLiteral("MENU"), QStringLiteral("Открыть меню выхода из уровня")};
    if (parent && dynamic_cast<const Button*>(&object)) {
        // Buttons two levels below the menu control sit in its panel. Only identity with yesButton
        // tells them apart; any other button there is taken for NO.
        if (const auto* menu = dynamic_cast<const MenuControl*>(parent->parent())) {
            if (&object == &menu->yesButton())
                return Control{K::Button, QStringLiteral("YES"), QStringLiteral("Выйти из уровня в магазин")};
            return Control{K::Button, QStringLiteral("NO"), QStringLiteral("Остаться на уровне")};
        }
    }
    const QString parentName = parent ? parent->name() : QString();
    if (name == obj::kPlay)
        return Control{K::Button, QStringLiteral("play"),
                       QStringLiteral("Начать игру: магазин улучшений и выбор уровня")};
    if (name == obj::kHow)
        return Control{K::Button, QStringLiteral("how"), QStringLiteral("Как играть: ") + textsBelow(object)};
    if (name == obj::kLogo || name == obj::kLink || name == obj::kLinks)
        return Control{K::Button, QStringLiteral("Сайт квеста"),
                       QStringLiteral("Открыть сайт квеста в браузере")};
    if (name == obj::kMenu)
        return Control{K::Button, QStringLiteral("Return to main menu"),
                       QStringLiteral("Вернуться на титульный экран")};
    if (name == obj::kClear)
        return Control{
            K::Button, oneLine(textsBelow(object)),
            QStringLiteral("Стереть сохранённые успехи: открытым останется только первый уровень")};
    // The upgrade icons share one name, so the panel around them decides which upgrade it is. An
    // icon in any other parent falls through the remaining tests.
    if (name == obj::kIcon) {
        static const QHash<QString, QString> upgrades{
            {QString(obj::kZoomSizePanel), QStringLiteral("Купить прицел побольше")},
            {QString(obj::kZoomPanel), QStringLiteral("Купить увеличение посильнее")},
            {QString(obj::kScopePanel), QStringLiteral("Купить другую сетку прицела")}};
        if (upgrades.contains(parentName))
            return Control{K::Button, upgrades.value(parentName), textsBelow(*parent)};
    }
    // The music control's button has the same name as the one leading to the next level, so this
    // narrower test must come first.
    if (name == obj::kNext && parentName == obj::kMusicControl)
        return Control{K::Button, QStringLiteral("Следующая мелодия"),
                       QStringLiteral("Включить следующую мелодию")};
    if (name == obj::kNext)
        return Control{K::Button, QStringLiteral("next picture"),
                       QStringLiteral("Перейти к следующему уровню")};
    if (name == obj::kChoose)
        return Control{K::Button, QStringLiteral("choose a level"),
                       QStringLiteral("Вернуться в магазин к выбору уровня")};
    if (name == obj::kPlayAgain)
        return Control{K::Button, QStringLiteral("Играть снова"),
                       QStringLiteral("Вернуться в магазин и улучшить снайпера до максимума")};
    // The off mark is a sibling of the speaker, so it is looked up in the parent; the effects
    // toggle below holds its own. These two branches are the only ones that write `checked`.
    if (name == obj::kSpeaker && parent) {
        checked = !offShown(*parent);
        return Control{K::CheckBox, QStringLiteral("Музыка"),
                       QStringLiteral("Включить или выключить музыку")};
    }
    if (name == obj::kEffectsToggle) {
        checked = !offShown(object);
        return Control{K::CheckBox, QStringLiteral("Звуковые эффекты"),
                       QStringLiteral("Включить или выключить звуки выстрелов и попаданий")};
    }
    if (name == obj::kShowMe)
        return Control{K::Button, QStringLiteral("SHOW ME"),
                       QStringLiteral("Подсказка за очки: отметить одного из оставшихся человечков")};
    // Level buttons are matched last, by comparing the name with that of each level in turn; no
    // match means the object is not offered to the reader.
    return levelControl(name);
}

// The headlines drawn as outlines rather than text, which a reader cannot get from the drawing.
QString letteringOf(const Game& game, const DisplayObject& object) {
    // Only a direct child of the root counts, so an object of the same name deeper in the tree is
    // not mistaken for the headline.
    if (object.name() != obj::kTitle || object.parent() != &game.root()) return {};
    if (game.screen() == kFinalScreen) return QStringLiteral("SNIPERS DOWN! MISSION COMPLETE!");
    if (game.screen() == screens::kTitle || game.screen() == screens::kSpareTitle)
        return QStringLiteral("HIDDEN SNIPERS");
    return {};
}

// The box covers the drawing and, where there is one, the hit area. The hit area is mapped by its
// own transform and then by the object's, as if it were a child of the object.
QRectF stageBounds(const DisplayObject& object) {
    const QTransform toStage = object.stageTransform();
    QRectF bounds = toStage.mapRect(object.subtreeBounds());
    if (const DisplayObject* area = object.hitArea())
        bounds |= toStage.mapRect(area->transform().mapRect(area->subtreeBounds()));
    return bounds;
}

// A stage point where the pointer takes `object`; nullopt where something covers it all, or where it
// stands off the stage (sliding in, say).
std::optional<QPointF> pressPoint(Game& game, DisplayObject& object, const QRectF& wholeBounds) {
    // Clipping first keeps the probes on the stage: a control spanning x -20 to 80 is probed
    // within 0 to 80, with its centre at 40.
    const QRectF bounds = wholeBounds & kStage;
    if (bounds.isEmpty()) return std::nullopt;
    if (interactiveObjectAt(game.root(), bounds.center()) == &object) return bounds.center();
    // Steps 1 to 7 of 8 give a grid of 49 points that leaves out the edges: for a width of 80 they
    // lie 10, 20 and so on up to 70 from the left. A covered control is thus found by any grid
    // point where it is the topmost taker, while a gap narrower than the grid can be missed.
    for (int i = 1; i < kProbeSteps; ++i) {
        for (int j = 1; j < kProbeSteps; ++j) {
            const QPointF p(bounds.left() + bounds.width() * i / kProbeSteps,
                            bounds.top() + bounds.height() * j / kProbeSteps);
            if (interactiveObjectAt(game.root(), p) == &object) return p;
        }
    }
    return std::nullopt;
}

void collect(Game& game, DisplayObject& object, std::vector<StageItem>& items) {
    // Returning here drops the whole subtree, as children of a hidden, fully transparent or mask
    // object are not seen either.
    if (!object.visible() || object.alpha() <= 0 || object.isMask()) return;
    if (object.interactive()) {
        bool checked = false;
        const std::optional<Control> control = controlFor(object, checked);
        // An unnamed taker of the pointer ends the walk too, so texts inside it do not turn up as
        // labels.
        if (!control) return;
        const QRectF bounds = stageBounds(object);
        const std::optional<QPointF> point = pressPoint(game, object, bounds);
        if (!point) return;
        // The bounds go in unclipped and may reach past the stage, while the press point lies
        // within it.
        items.push_back({control->kind, object.weak_from_this(), object.serial(), control->name,
                         control->description, checked, bounds, *point});
        // Children of a control are not visited; otherwise its caption would be listed a second
        // time as a label.
        return;
    }
    QString text = letteringOf(game, object);
    // An object's real text replaces any lettering found for it.
    if (const auto* label = dynamic_cast<const StaticText*>(&object)) text = oneLine(label->text());
    if (const auto* field = dynamic_cast<const TextField*>(&object)) text = oneLine(field->text());
    // A label needs only to overlap the stage. Nothing checks whether it is covered, and its press
    // point stays at the default because it is not pressed.
    if (!text.isEmpty() && stageBounds(object).intersects(kStage)) {
        items.push_back({StageItem::Kind::Label, object.weak_from_this(), object.serial(), text, QString(),
                         false, stageBounds(object), QPointF()});
    }
    // Copied: nothing changes while we look, but the list is the tree's own.
    const std::vector<DisplayObject*> children = object.children();
    // The object's own item is added before those of its children, which gives the list its
    // back-to-front order.
    for (DisplayObject* child : children) collect(game, *child, items);
}

}  // namespace

std::vector<StageItem> findStageItems(Game& game) {
    std::vector<StageItem> items;
    collect(game, game.root(), items);
    return items;
}

QString screenDescription(int screen) {
    if (screen == screens::kLoading) return QStringLiteral("Загрузка игры");
    if (screen == screens::kTitle || screen == screens::kSpareTitle)
        return QStringLiteral("Титульный экран: кнопка play начинает игру");
    if (screen == screens::kShop) return QStringLiteral("Магазин улучшений и выбор уровня");
    if (screens::isHuntScreen(screen))
        return QStringLiteral("Уровень %1: охота с прицелом, первое нажатие приближает, второе стреляет")
            .arg(screens::huntLevel(screen));
    // A screen that is no hunt belongs to the hunt just before it: screen 7 asks for the level of
    // screen 6, which is 2. Hunt screens must therefore be tested first.
    if (screen > screens::kShop && screen < kFinalScreen)  // after level L, screen 2L + 3
        return QStringLiteral("Уровень %1 пройден").arg(screens::huntLevel(screen - 1));
    // Whatever matched nothing above is described as the finale.
    return QStringLiteral("Финал: игра пройдена");
}

}  // namespace valdorn
