#pragma once
// The game's data by name: decoded pictures and raw bytes (recordings, fonts, vector art).
// The host fills it once at start-up from the embedded container; tests fill it with small fixtures.
// A name that was never added answers with a null picture / empty bytes, so the caller decides
// whether that is an error (start-up) or a placeholder (tests).
//
// Large pictures may be added still encoded: they are decoded when first asked for and let go again
// by releaseUnusedPictures() once nothing else holds them, so only the pictures on screen take
// memory. The largest may also come as partial pictures, which decode only the parts a frame shows.

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QString>
#include <functional>
#include <memory>

#include "engine/PartialPicture.h"

namespace valdorn {

class AssetLibrary {
  public:
    // Decodes encoded bytes; throws std::runtime_error naming what is wrong.
    using Decoder = std::function<QImage(const QByteArray& encoded)>;

    void addImage(const QString& name, QImage image);
    // A picture decoded from `encoded` on first use, and again after it was released.
    void addEncodedImage(const QString& name, QByteArray encoded, Decoder decode);
    void addData(const QString& name, const QByteArray& bytes);
    // The picture `name` read in parts; image(name) still gives it whole.
    void addPartialPicture(const QString& name, std::shared_ptr<const PartialPicture> picture);
    // Makes a partial picture; null when the picture cannot be read in parts.
    using PartialOpener = std::function<std::shared_ptr<const PartialPicture>()>;
    // The same, opened when first asked for: opening may read every byte of the picture, and the
    // first window shown needs none of them.
    void addPartialPicture(const QString& name, PartialOpener open);

    [[nodiscard]] bool hasImage(const QString& name) const { return images_.contains(name); }
    // A null image when absent. The reference stays valid until releaseUnusedPictures().
    [[nodiscard]] const QImage& image(const QString& name) const;
    // The picture for one-off use (a thumbnail made from it): an encoded picture that is not decoded
    // at the moment is decoded for the caller only and not kept.
    [[nodiscard]] QImage imageForOnce(const QString& name) const;
    // Null when the picture does not come in parts.
    [[nodiscard]] std::shared_ptr<const PartialPicture> partialPicture(const QString& name) const;
    // Empty when absent.
    [[nodiscard]] QByteArray data(const QString& name) const { return data_.value(name); }
    [[nodiscard]] QStringList imageNames() const { return images_.keys(); }
    [[nodiscard]] QStringList dataNames() const { return data_.keys(); }

    // Forgets the decoded copy of every encoded picture, and the decoded parts of every partial
    // picture, that nothing outside the library holds.
    void releaseUnusedPictures() const;
    // Forgets the decoded parts of every partial picture, held or not: the parts a screen read are
    // seldom those the next one reads (the scope's sweep, then the shop's blur of the same photograph).
    void forgetPictureParts() const;

  private:
    struct Picture {
        QImage image;
        QByteArray encoded;
        Decoder decode;
    };
    struct Partial {
        std::shared_ptr<const PartialPicture> picture;
        PartialOpener open;  // set until first asked for
    };
    // Decoding and opening are caching: the library stays logically unchanged.
    mutable QHash<QString, Picture> images_;
    mutable QHash<QString, Partial> partial_;
    QHash<QString, QByteArray> data_;
};

}  // namespace valdorn
