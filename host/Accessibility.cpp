/*
 * Supplies Qt with accessibility interfaces for the application object, the push buttons of host
 * dialogs and the game surface, leaving other objects to Qt. Stage items are not QObjects, so
 * GameSurfaceAccessible creates their interfaces by hand, registers them with Qt and keeps their
 * ids by serial in ids_. An item's interface stores just the surface and the serial and looks the
 * item up again at each query. announceChanges compares the stage with the record of its previous
 * call, so it has to run after the stage has changed for readers to hear of it.
 */
#include "host/Accessibility.h"

#include <QAccessibleObject>
#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

#include "host/Application.h"
#include "host/GameSurface.h"
#include "host/StageItems.h"
#include "host/windows/HostDialog.h"

namespace valdorn {
namespace {

class ApplicationAccessible : public QAccessibleApplication {
  public:
    QString text(QAccessible::Text t) const override {
        // Qt would give the executable's name; the program's name is the application title.
        if (t == QAccessible::Name) return kApplicationTitle;
        return QAccessibleApplication::text(t);
    }
};

// A push button of the program's windows: as Qt's own, but refusing behind a modal window.
class HostButtonAccessible : public QAccessibleWidget {
  public:
    explicit HostButtonAccessible(QPushButton* button) : QAccessibleWidget(button, QAccessible::Button) {}

    QString text(QAccessible::Text t) const override {
        QString text = QAccessibleWidget::text(t);
        // Used only when Qt finds no name of its own. The ampersand marks the shortcut letter and
        // is not to be read out: "&Start" becomes "Start".
        if (t == QAccessible::Name && text.isEmpty()) text = button()->text().remove(u'&');
        return text;
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        // A modal window in front does not change the button's own enabled flag, so the state is
        // corrected here.
        if (behindModalWindow(*button())) state.disabled = true;
        state.defaultButton = button()->isDefault();
        state.pressed = button()->isDown();
        return state;
    }
    QStringList actionNames() const override {
        // Press comes first, followed by what Qt offers for any widget; doAction hands those
        // others back to the base class.
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override {
        if (behindModalWindow(*button()) || !button()->isEnabled()) return;
        // animateClick shows the button going down and clicks it a moment later, so the click
        // handler does not run inside the reader's call.
        if (action == pressAction())
            button()->animateClick();
        else
            QAccessibleWidget::doAction(action);
    }

  private:
    // The constructor accepts nothing but a QPushButton, which makes the static cast valid.
    QPushButton* button() const { return static_cast<QPushButton*>(widget()); }
};

// One item of the stage (a control or a text), found again by its display object's serial each time,
// since the screens replace their objects.
class StageItemAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
  public:
    StageItemAccessible(GameSurface* surface, quint64 serial) : surface_(surface), serial_(serial) {}

    // Valid until the surface lets it go, after telling readers it is gone; an item that left the
    // stage meanwhile reads as empty.
    bool isValid() const override { return surface_ != nullptr; }
    // With no QObject behind an item, Qt cannot find this interface by object; it is reached
    // through its registered id and its parent.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return surface_ ? surface_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(surface_); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

    QString text(QAccessible::Text t) const override {
        const StageItem* found = item();
        if (!found) return {};
        if (t == QAccessible::Name) return found->name;
        if (t == QAccessible::Description) return found->description;
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        const StageItem* found = item();
        // Bounds are kept in stage coordinates, while readers expect screen coordinates.
        return found ? surface_->stageRectOnScreen(found->bounds) : QRect();
    }
    QAccessible::Role role() const override {
        const StageItem* found = item();
        if (!found) return QAccessible::NoRole;
        switch (found->kind) {
            case StageItem::Kind::Button:
                return QAccessible::Button;
            case StageItem::Kind::CheckBox:
                return QAccessible::CheckBox;
            case StageItem::Kind::Label:
                return QAccessible::StaticText;
        }
        return QAccessible::NoRole;
    }
    QAccessible::State state() const override {
        QAccessible::State state;
        const StageItem* found = item();
        if (!found) {
            // An interface can outlive its item until forgetGoneItems removes it, and reports
            // itself invalid in the meantime.
            state.invalid = true;
            return state;
        }
        state.invisible = !surface_->isVisible();
        state.disabled = refused();
        if (found->kind == StageItem::Kind::CheckBox) {
            state.checkable = true;
            state.checked = found->checked;
        }
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        const StageItem* found = item();
        // Labels offer no actions. The cast matters because the action interface is a second base
        // class at its own address, and a plain void pointer to this would point at the wrong one.
        if (type == QAccessible::ActionInterface && found && found->kind != StageItem::Kind::Label)
            return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }

    QStringList actionNames() const override {
        const StageItem* found = item();
        if (found && found->kind == StageItem::Kind::CheckBox) return {toggleAction()};
        return {pressAction()};
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }
    void doAction(const QString& action) override {
        // Either name is taken for either kind of item, since both end in the same click.
        if (action != pressAction() && action != toggleAction()) return;
        // As input comes: after the reader's call has been answered, and refused as the pointer is.
        QTimer::singleShot(0, surface_, [surface = surface_, serial = serial_] {
            // Tested when the timer fires, not when the reader asked: the surface may have been
            // destroyed or hidden, or a modal window opened, in between. The lambda holds copies,
            // so it does not need this interface to be alive still.
            if (!surface || !surface->isVisible() || behindModalWindow(*surface)) return;
            for (const StageItem& i : surface->stageItems()) {
                // The serial is matched afresh because the item may have gone by now. Returning
                // straight after the click keeps the loop from going on over a list that the click
                // may have changed.
                if (i.serial == serial && i.kind != StageItem::Kind::Label)
                    return surface->clickStage(i.object, i.pressPoint);
            }
        });
    }

  private:
    // The result points into the surface's own list, so use it at once and do not keep it. Null
    // means that the surface or the item is gone.
    const StageItem* item() const {
        if (!surface_) return nullptr;
        for (const StageItem& i : surface_->stageItems()) {
            if (i.serial == serial_) return &i;
        }
        return nullptr;
    }
    // Needs a live surface; state calls it only after item has found something, which proves there
    // is one.
    bool refused() const { return !surface_->isVisible() || behindModalWindow(*surface_); }

    QPointer<GameSurface> surface_;
    quint64 serial_;
};

// Qt takes ownership of what is returned. Null means no interface from here, and Qt goes on to its
// other factories and its own classes.
QAccessibleInterface* programInterfaces(const QString& className, QObject* object) {
    if (object == qApp) return new ApplicationAccessible;
    if (className == u"GameSurface") return new GameSurfaceAccessible(static_cast<GameSurface*>(object));
    if (className == u"QPushButton") {
        auto* button = static_cast<QPushButton*>(object);
        // Buttons in other windows, such as message boxes, keep Qt's standard interface.
        if (qobject_cast<HostDialog*>(button->window())) return new HostButtonAccessible(button);
    }
    return nullptr;
}

}  // namespace

void installAccessibility() {
    QAccessible::installFactory(programInterfaces);
}

// False when no modal window is open or when the widget sits in the active one. With two modal
// windows stacked, the lower one's widgets count as behind.
bool behindModalWindow(const QWidget& widget) {
    const QWidget* modal = QApplication::activeModalWidget();
    return modal && modal != widget.window();
}

GameSurfaceAccessible::GameSurfaceAccessible(GameSurface* surface)
    : QAccessibleWidget(surface, QAccessible::Pane), surface_(surface) {}

GameSurfaceAccessible::~GameSurfaceAccessible() {
    // The items' interfaces are registered separately with Qt and would not go away with this one.
    for (const auto& [serial, id] : ids_) QAccessible::deleteAccessibleInterface(id);
}

QString GameSurfaceAccessible::text(QAccessible::Text t) const {
    // The description follows the screen, which says how to play where it matters.
    if (t == QAccessible::Description && surface_) return screenDescription(surface_->screen());
    return QAccessibleWidget::text(t);
}

int GameSurfaceAccessible::childCount() const {
    return surface_ ? int(surface_->stageItems().size()) : 0;
}

QAccessibleInterface* GameSurfaceAccessible::child(int index) const {
    if (!surface_) return nullptr;
    const std::vector<StageItem>& items = surface_->stageItems();
    if (index < 0 || index >= int(items.size())) return nullptr;
    return interfaceFor(items[size_t(index)].serial);
}

// Compares ids and creates nothing: an item without an entry in ids_ has never been handed out, so
// it cannot be the child asked about.
int GameSurfaceAccessible::indexOfChild(const QAccessibleInterface* child) const {
    if (!surface_ || !child) return -1;
    const QAccessible::Id id = QAccessible::uniqueId(const_cast<QAccessibleInterface*>(child));
    const std::vector<StageItem>& items = surface_->stageItems();
    for (size_t i = 0; i < items.size(); ++i) {
        const auto known = ids_.find(items[i].serial);
        if (known != ids_.end() && known->second == id) return int(i);
    }
    return -1;
}

QAccessibleInterface* GameSurfaceAccessible::childAt(int x, int y) const {
    if (!surface_) return nullptr;
    // Front to back, as the pointer finds them.
    const std::vector<StageItem>& items = surface_->stageItems();
    for (auto i = items.rbegin(); i != items.rend(); ++i) {
        // Both the tested rectangle and the given point are in screen coordinates.
        if (surface_->stageRectOnScreen(i->bounds).contains(x, y)) return interfaceFor(i->serial);
    }
    return nullptr;
}

QAccessibleInterface* GameSurfaceAccessible::interfaceFor(quint64 serial) const {
    // While readers listen, an item is let go only after they have been told (announceChanges).
    if (!QAccessible::isActive()) forgetGoneItems({});
    const auto known = ids_.find(serial);
    if (known != ids_.end()) return QAccessible::accessibleInterface(known->second);
    auto* created = new StageItemAccessible(surface_, serial);
    // Registration passes ownership to Qt, and from then on the interface is fetched and deleted
    // through its id. Keeping one per serial gives readers the same object for the same item each
    // time.
    ids_[serial] = QAccessible::registerAccessibleInterface(created);
    return created;
}

// Const, with ids_ mutable, because it also runs from plain queries by way of interfaceFor. An
// empty function means that nobody is told.
void GameSurfaceAccessible::forgetGoneItems(const std::function<void(QAccessibleInterface*)>& tell) const {
    if (!surface_) return;
    const std::vector<StageItem>& items = surface_->stageItems();
    for (auto i = ids_.begin(); i != ids_.end();) {
        const quint64 serial = i->first;
        const bool present = std::any_of(items.begin(), items.end(),
                                         [serial](const StageItem& item) { return item.serial == serial; });
        if (present) {
            ++i;
            continue;
        }
        // Telling comes before deleting, since the event refers to an interface that must still
        // exist.
        if (tell) tell(QAccessible::accessibleInterface(i->second));
        QAccessible::deleteAccessibleInterface(i->second);
        // erase returns the next entry; advancing the erased iterator would be invalid.
        i = ids_.erase(i);
    }
}

void GameSurfaceAccessible::announceChanges() {
    if (!surface_) return;
    std::map<quint64, bool> now;
    for (const StageItem& item : surface_->stageItems()) now[item.serial] = item.checked;
    // Readers that keep a copy of the tree (libatspi does) learn of each child that comes and goes.
    forgetGoneItems([](QAccessibleInterface* gone) {
        QAccessibleEvent destroyed(gone, QAccessible::ObjectDestroyed);
        QAccessible::updateAccessibility(&destroyed);
    });
    // If the last call saw items 1 and 2 unchecked and now there are 2 checked and 3 unchecked,
    // then 1 was reported gone above if it had an interface, 2 is reported as toggled and 3 as
    // created.
    for (const auto& [serial, checked] : now) {
        const auto before = announcedItems_.find(serial);
        if (before == announcedItems_.end()) {
            QAccessibleEvent created(interfaceFor(serial), QAccessible::ObjectCreated);
            QAccessible::updateAccessibility(&created);
        } else if (before->second != checked) {
            QAccessible::State changed;
            // In this event the flag says that the checked state changed, not that it is now on;
            // readers ask the item for the new value.
            changed.checked = true;
            QAccessibleStateChangeEvent toggled(interfaceFor(serial), changed);
            QAccessible::updateAccessibility(&toggled);
        }
    }
    if (surface_->screen() != announcedScreen_) {
        QAccessibleEvent described(this, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&described);
    }
    // Recorded last, because the comparisons above need the previous values.
    announcedScreen_ = surface_->screen();
    announcedItems_ = std::move(now);
}

}  // namespace valdorn
