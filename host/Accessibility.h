#pragma once
// What screen readers see of the program, beyond what Qt's widgets tell by themselves:
// - the application goes by the program's name, "Вальдорн 5";
// - the windows' push buttons refuse their Press action, and report themselves disabled, while a
//   modal window stands in front of theirs, as the pointer and the keyboard already find them;
// - the game surface lists the current screen's controls and texts as its children (host/StageItems.h):
//   push buttons and check boxes whose Press clicks them as the pointer would, and labels; its
//   description names the screen, and a new screen or new controls are announced.

#include <QAccessibleWidget>
#include <QPointer>
#include <functional>
#include <map>

class GameSurface;
class QWidget;

namespace valdorn {

// Installs the interfaces above; call once, after the application object exists.
void installAccessibility();

// Whether a modal window other than `widget`'s own stands in front of it: input to it is refused.
[[nodiscard]] bool behindModalWindow(const QWidget& widget);

// The game surface as a reader sees it (made by the factory that installAccessibility installs).
class GameSurfaceAccessible : public QAccessibleWidget {
  public:
    explicit GameSurfaceAccessible(GameSurface* surface);
    ~GameSurfaceAccessible() override;

    QString text(QAccessible::Text t) const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;

    // Tells readers what changed since the last call: the screen (a new description) and the
    // children (added, gone, checked or not).
    void announceChanges();

  private:
    QAccessibleInterface* interfaceFor(quint64 serial) const;
    // Lets go of the interfaces of items no longer on the stage, telling `tell` of each first.
    void forgetGoneItems(const std::function<void(QAccessibleInterface*)>& tell) const;

    QPointer<GameSurface> surface_;
    mutable std::map<quint64, QAccessible::Id> ids_;  // by the display object's serial
    int announcedScreen_ = -1;
    std::map<quint64, bool> announcedItems_;  // serial -> checked
};

}  // namespace valdorn
