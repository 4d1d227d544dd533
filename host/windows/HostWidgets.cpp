/*
 * Builds controls at fixed bounds as children of the given widget, so Qt deletes them with their
 * parent and callers hold plain pointers.
 */
#include "host/windows/HostWidgets.h"

#include <QLabel>
#include <QPushButton>

#include "engine/AssetLibrary.h"
#include "host/windows/Glyphs.h"

namespace valdorn {

QLabel* makeBanner(const AssetLibrary& assets, const QRect& bounds, QWidget* parent) {
    auto* banner = new QLabel(parent);
    banner->setGeometry(bounds);
    banner->setScaledContents(true);
    setAccessibleTexts(banner, QStringLiteral("Баннер команды Vortel"));
    if (const QImage& picture = assets.image(QStringLiteral("banner.jpg")); !picture.isNull())
        banner->setPixmap(QPixmap::fromImage(picture));
    return banner;
}

QPushButton* makeGlyphButton(const QIcon& glyph, const QString& caption, const QRect& bounds,
                             QWidget* parent) {
    auto* button = new QPushButton(glyph, caption, parent);
    button->setGeometry(bounds);
    button->setIconSize(glyphs::kGlyphSize);
    return button;
}

// Both texts are written on each call: leaving out the description clears an earlier one, and an
// empty name leaves the control to its own default.
void setAccessibleTexts(QWidget* control, const QString& name, const QString& description) {
    control->setAccessibleName(name);
    control->setAccessibleDescription(description);
}

}  // namespace valdorn
