#pragma once
// What a screen reader can find on the game's stage: the controls of the current screen that the
// pointer can reach (push buttons, and check boxes for the toggles), named by their captions or by
// what they do, and the texts shown outside them as labels. The hunt's figures and pigeons are left
// out: finding them is the game.

#include <QPointF>
#include <QRectF>
#include <QString>
#include <memory>
#include <vector>

namespace valdorn {

class DisplayObject;
class Game;

struct StageItem {
    enum class Kind { Button, CheckBox, Label };
    Kind kind = Kind::Label;
    std::weak_ptr<DisplayObject> object;
    quint64 serial = 0;  // the object's, unique for the run
    QString name;
    QString description;
    bool checked = false;
    QRectF bounds;       // stage pixels
    QPointF pressPoint;  // where the pointer takes this control (controls only)
};

// The items of the screen the game is on, back to front.
[[nodiscard]] std::vector<StageItem> findStageItems(Game& game);

// What the current screen is, in a few words, for the surface's description.
[[nodiscard]] QString screenDescription(int screen);

}  // namespace valdorn
