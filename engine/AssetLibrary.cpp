/*
 * Keeps pictures and raw bytes under names and puts off decoding or opening them until the first
 * request. Lookups may change the stored entries although they are const: the decoded image, or
 * the opened partial picture, stays in its entry. The encoded bytes and decoder stay too, so a
 * released picture can be decoded again.
 */
#include "engine/AssetLibrary.h"

namespace valdorn {

void AssetLibrary::addImage(const QString& name, QImage image) {
    images_.insert(name, Picture{std::move(image), {}, {}});
}

void AssetLibrary::addEncodedImage(const QString& name, QByteArray encoded, Decoder decode) {
    images_.insert(name, Picture{QImage(), std::move(encoded), std::move(decode)});
}

void AssetLibrary::addPartialPicture(const QString& name, std::shared_ptr<const PartialPicture> picture) {
    partial_.insert(name, Partial{std::move(picture), {}});
}

void AssetLibrary::addPartialPicture(const QString& name, PartialOpener open) {
    partial_.insert(name, Partial{nullptr, std::move(open)});
}

std::shared_ptr<const PartialPicture> AssetLibrary::partialPicture(const QString& name) const {
    auto it = partial_.find(name);
    if (it == partial_.end()) return nullptr;
    Partial& partial = it.value();
    if (partial.open) {
        // The opener runs once and is then dropped, even when it gives null; if it throws, it
        // stays for the next request.
        partial.picture = partial.open();
        partial.open = nullptr;
    }
    return partial.picture;
}

void AssetLibrary::addData(const QString& name, const QByteArray& bytes) {
    data_.insert(name, bytes);
}

const QImage& AssetLibrary::image(const QString& name) const {
    static const QImage none;
    auto it = images_.find(name);
    if (it == images_.end()) return none;
    Picture& picture = it.value();
    if (picture.image.isNull() && picture.decode) picture.image = picture.decode(picture.encoded);
    return picture.image;
}

QImage AssetLibrary::imageForOnce(const QString& name) const {
    auto it = images_.constFind(name);
    if (it == images_.constEnd()) return {};
    const Picture& picture = it.value();
    // Nothing is stored, so repeated calls decode again until image() has kept a copy.
    if (picture.image.isNull() && picture.decode) return picture.decode(picture.encoded);
    return picture.image;
}

void AssetLibrary::releaseUnusedPictures() const {
    // Pictures added already decoded have no decoder and are kept, as nothing here could bring
    // them back.
    for (Picture& picture : images_) {
        // Detached: this is the only reference, so no object on any screen draws it.
        if (picture.decode && !picture.image.isNull() && picture.image.isDetached()) picture.image = QImage();
    }
    for (const Partial& partial : partial_)
        if (partial.picture && partial.picture.use_count() == 1) partial.picture->forgetParts();
}

void AssetLibrary::forgetPictureParts() const {
    // Entries not opened yet have no picture and are passed over, not opened.
    for (const Partial& partial : partial_)
        if (partial.picture) partial.picture->forgetParts();
}

}  // namespace valdorn
