/*
 * Assembles the music control and keeps its state in the clip's current frame: the two release
 * handlers move the clip, and the action of the frame it enters starts a track, passes on or
 * rests. A frame table supplies those actions, while a separate frame callback swaps the note
 * parts for the off icon. The track action does not stop what is already playing, so both handlers
 * stop all sounds before they leave a playing frame.
 */
#include "hunt/hud/MusicControl.h"

#include "engine/Button.h"
#include "engine/Game.h"
#include "engine/TextObjects.h"
#include "engine/VectorShape.h"
#include "facts/Names.h"
#include "hunt/hud/SoundControlArt.h"

namespace valdorn {
namespace {

// What each frame does on entry: start a track (and rest there), pass on, or go back to frame 1.
struct MusicFrame {
    int frame;
    enum { Track, Passing, BackToFirst, Muted } kind;
    // Value-initialised on the other kinds, where enterFrame does not read it.
    Sound track;  // for Track
};
// Track frames must stay on odd numbers and the passing ones on even numbers: the next-track
// handler tells them apart by parity.
static constexpr MusicFrame kFrames[] = {
    {.frame = 1, .kind = MusicFrame::Track, .track = Sound::Music1},
    {.frame = 2, .kind = MusicFrame::Passing, .track = {}},
    {.frame = 3, .kind = MusicFrame::Track, .track = Sound::Music2},
    {.frame = 4, .kind = MusicFrame::Passing, .track = {}},
    {.frame = 5, .kind = MusicFrame::Track, .track = Sound::Music3},
    {.frame = 6, .kind = MusicFrame::Passing, .track = {}},
    {.frame = 7, .kind = MusicFrame::Track, .track = Sound::Music4},
    {.frame = 8, .kind = MusicFrame::BackToFirst, .track = {}},
    {.frame = 9, .kind = MusicFrame::Muted, .track = {}},
};

constexpr QRectF kLabelBox{-5.2, 15.15 - 5.375, 10.4, 10.75};  // px, centred at (0, 15.15)
constexpr QPointF kNextCentre{9.05, -18.8};                    // px
constexpr double kNextSide = 8.5;                              // px
// 11.2 / 8.5 * 100 is about 131.8.
constexpr double kNextOverScale = 11.2 / 8.5 * 100;            // percent: 11.2 px under the pointer
constexpr double kNextBorder = 0.75;                           // px
constexpr QPointF kSpeakerOrigin{-2.15, 1.85};                 // px
constexpr double kSpeakerMargin = 1.5;  // px around the note's outline: 32.1 x 45.15 in all

std::shared_ptr<VectorShape> nextTrackArt() {
    const double h = kNextSide / 2;
    QPolygonF triangle{{QPointF(-1.9, -2.4), QPointF(2.4, 0), QPointF(-1.9, 2.4)}};
    return makeShape({fillRect(QRectF(-h, -h, kNextSide, kNextSide), Qt::white, QPen(Qt::black, kNextBorder)),
                      fillPolygon(triangle, QColor(34, 34, 34))});
}

std::shared_ptr<Button> makeNextTrackButton() {
    auto over = nextTrackArt();
    over->setScale(kNextOverScale);
    auto down = nextTrackArt();
    down->setScale(kNextOverScale);
    auto button = std::make_shared<Button>(nextTrackArt(), over, down, nextTrackArt());
    button->setName(obj::kNext);
    button->setPosition(kNextCentre);
    return button;
}

std::shared_ptr<Button> makeSpeakerButton() {
    QPainterPathStroker stroker;
    // The stroke is centred on the outline: a width of 3 px puts 1.5 px outside it, and the inner
    // half merges into the note.
    stroker.setWidth(2 * kSpeakerMargin);
    const QPainterPath note = noteOutline();
    // Shifting the area by minus the origin cancels the button's position below, so it still lies
    // exactly over the note.
    const QPainterPath area = note.united(stroker.createStroke(note)).translated(-kSpeakerOrigin);
    auto button = std::make_shared<Button>(nullptr, nullptr, nullptr, makeShape({{area, Qt::black}}));
    button->setName(obj::kSpeaker);
    button->setPosition(kSpeakerOrigin);
    return button;
}

void enterFrame(Game& game, Clip& clip, const MusicFrame& f) {
    switch (f.kind) {
        case MusicFrame::Track:
            // Without this the clip would run on through the passing frame and start another
            // track.
            clip.stop();
            game.playSound(f.track, kMusicRepeats);
            break;
        case MusicFrame::Passing:
            break;
        case MusicFrame::BackToFirst:
            clip.gotoAndStop(1);
            break;
        case MusicFrame::Muted:
            clip.stop();
            break;
    }
}

}  // namespace

std::shared_ptr<Clip> makeMusicControl(Game& game) {
    auto clip = std::make_shared<Clip>(kMusicControlFrames);
    clip->setName(obj::kMusicControl);
    clip->setPosition(kMusicControlOrigin);
    clip->setFilters({controlGlow()});

    auto note = clip->add(makeNoteIcon(), 1);
    auto off = clip->add(makeOffIcon(), 2);
    auto label = clip->add(makeControlLabel("M", kLabelBox), 3);
    auto next = clip->add(makeNextTrackButton(), 4);
    auto speaker = clip->add(makeSpeakerButton(), 5);

    note->setName(obj::kNote);
    off->setName(obj::kOff);
    label->setName(obj::kLabel);

    // A raw pointer, because a shared_ptr captured in callbacks the clip itself holds would be a
    // cycle and keep it alive for ever.
    Clip* self = clip.get();
    clip->onFrameEntered = [note = note.get(), off = off.get(), label = label.get(),
                            next = next.get()](int frame) {
        const bool muted = frame == kMutedFrame;
        note->setVisible(!muted);
        label->setVisible(!muted);
        next->setVisible(!muted);
        off->setVisible(muted);
    };
    // The table row is captured by value, the game by reference.
    for (const MusicFrame& f : kFrames)
        clip->setFrameAction(f.frame, [&game, self, f] { enterFrame(game, *self, f); });

    next->onRelease = [&game, self] {
        const int frame = self->currentFrame();
        if (frame % 2 == 0 || frame == kMutedFrame) return;  // passing frames last less than a tick
        game.stopAllSounds();
        // It must play, not stop: a passing frame's action is empty, so from 3 the clip reaches 5
        // only by running through 4.
        self->gotoAndPlay(frame + 1);
    };
    speaker->onRelease = [&game, self] {
        if (self->currentFrame() == kMutedFrame) {
            self->gotoAndStop(1);
            return;
        }
        // Frame 9's action merely stops the clip; the silence comes from this call.
        game.stopAllSounds();
        self->gotoAndStop(kMutedFrame);
    };
    return clip;
}

}  // namespace valdorn
