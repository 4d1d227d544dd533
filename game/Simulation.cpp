/*
 * Runs a complete game by direct calls and reports what it did. Input calls go straight to the
 * game, tick() moves it on, and the recording services collect its side effects meanwhile.
 * stateJson() then joins the variables, the named objects of the display tree and those recordings
 * into one text, while render() paints the same tree into an image.
 */
#include "game/Simulation.h"

#include <QPainter>

#include "effects/ParticleBurst.h"
#include "engine/Clip.h"
#include "engine/Game.h"
#include "facts/Names.h"
#include "game/JsonObjectWriter.h"
#include "game/Screens.h"

namespace valdorn {
namespace {

// An unset variable becomes JSON null, which keeps it apart from one holding 0.
QJsonValue json(const Value& value) {
    return value ? QJsonValue(*value) : QJsonValue();
}

// Walks the tree depth first, parents before their children. An unnamed object gets no entry, but
// its children are still visited with the prefix unchanged: "b" inside an unnamed object inside
// "a" is listed as "a/b".
void listObjects(const DisplayObject& object, const QString& prefix, QList<JsonObjectWriter>& out) {
    for (DisplayObject* child : object.children()) {
        QString path = prefix;
        if (!child->name().isEmpty()) {
            path = prefix.isEmpty() ? child->name() : prefix + "/" + child->name();
            // The position is in stage coordinates, through the parents' transforms, whereas
            // scale, rotation and alpha below are the object's own.
            const QPointF origin = child->stageTransform().map(QPointF(0, 0));
            JsonObjectWriter entry;
            entry.add("path", path)
                .add("visible", child->visible())
                .add("x", origin.x())
                .add("y", origin.y())
                .add("sx", child->scaleX())
                .add("sy", child->scaleY())
                .add("rotation", child->rotation())
                .add("alpha", child->alpha());
            if (Clip* clip = child->asClip()) entry.add("frame", clip->currentFrame());
            out << entry;
        }
        listObjects(*child, path, out);
    }
}

}  // namespace

// The game is made from the services, so services_ has to stay declared before game_ in the class.
// It is then also destroyed after the game.
Simulation::Simulation(const AssetLibrary& assets, quint64 seed, SaveStore* store)
    : services_(seed, store), game_(makeGame(services_, assets)) {}

// Defined here because the header only declares Game, and unique_ptr needs the full type to delete
// it.
Simulation::~Simulation() = default;

void Simulation::tick(int count) {
    for (int i = 0; i < count; ++i) {
        // Set before the game runs, so what is recorded during a tick carries that tick's number:
        // with 4 ticks done, the next is recorded as 5.
        services_.setTick(game_->tickCount() + 1);
        game_->tick();
    }
}

void Simulation::move(double x, double y) {
    game_->pointerMoved(QPointF(x, y));
}
void Simulation::press() {
    game_->pointerPressed();
}
void Simulation::release() {
    game_->pointerReleased();
}

// Moves first so that the press lands on the new point. No tick passes between the three calls.
void Simulation::click(double x, double y) {
    move(x, y);
    press();
    release();
}

void Simulation::keyDown(int code) {
    game_->keyDown(code);
}
void Simulation::keyUp(int code) {
    game_->keyUp(code);
}

QString Simulation::stateJson() {
    JsonObjectWriter vars;
    for (const QString& name : var::knownNames()) vars.add(name, json(game_->vars().get(name)));
    QList<JsonObjectWriter> objects;
    listObjects(game_->root(), QString(), objects);
    QList<JsonObjectWriter> sounds;
    // Takes the recorded sounds out of the services, so reading the state changes it: a second
    // call with no tick between lists none of them again.
    for (const auto& event : services_.takeSounds()) {
        JsonObjectWriter sound;
        sound.add("tick", event.tick).add("sound", event.sound);
        if (event.sound != "stop-all") sound.add("times", event.times);
        sounds << sound;
    }
    JsonObjectWriter state;
    state.add("tick", game_->tickCount())
        .add("screen", game_->screen())
        .add("vars", vars)
        .add("store", JsonObjectWriter().add("counter", json(services_.saveStore().counter())))
        .add("cursor", game_->cursorVisible() ? "shown" : "hidden")
        .add("objects", objects)
        .add("sounds", sounds)
        .add("urls", services_.urlsOpened())
        .add("particles", liveParticleCount(*game_));
    return state.text();
}

QImage Simulation::render(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    renderer_.render(painter, game_->root(), image.size());
    return image;
}

}  // namespace valdorn
